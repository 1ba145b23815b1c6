// Merged drawing of a MeshBatch, on the game's own car model: the same picture as part by
// part, fewer draws once the parts stand still, and every change shown at once.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "General/Enums.h"
#include "Visuals/CarModel.h"
#include "engine/image/Bitmap.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBatch.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderEnvironment.h"
#include "engine/render/Renderer.h"
#include "engine/scene/World.h"
#include "engine_render/RenderTestSupport.h"

namespace {

// The share of pixels whose colour differs by more than `tolerance` in some channel.
double DifferingShare(const engine::Bitmap& a, const engine::Bitmap& b, int tolerance) {
    // Both bitmaps must have the same size and at least one pixel: b is read at a's coordinates,
    // and the share divides by a's area.
    int differing = 0;
    for (int y = 0; y < a.Height(); ++y) {
        for (int x = 0; x < a.Width(); ++x) {
            // Subtracting in signed ints keeps a negative difference intact for abs. Alpha is
            // computed too but left out of the maximum below.
            glm::ivec4 d = glm::abs(glm::ivec4(a.At(x, y)) - glm::ivec4(b.At(x, y)));
            if (std::max({d.r, d.g, d.b}) > tolerance) ++differing;
        }
    }
    // At the fixture's 320 x 200 there are 64000 pixels, so the limit of 0.002 used by the tests
    // is 128 pixels.
    return static_cast<double>(differing) / (a.Width() * a.Height());
}

// A sedan under the sun, seen from the front left, at high quality.
class CarBatch : public ::testing::Test {
protected:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 200;

    CarBatch() {
        renderer.SetQuality(engine::GraphicsQuality::High);
        // The templates have to be in the world before Instantiate can find the sedan by its name.
        CarModel::RegisterTemplates(world);
        car = world.Instantiate(CarModel::TemplateName(VehicleType::Sedan), nullptr);
        engine::SceneObject* eye = world.CreateObject("MainCamera");
        camera = eye->AddComponent<engine::Camera>();
        // Position comes before LookAt, because the direction to the target depends on where the
        // eye stands.
        eye->GetTransform().SetPosition({-4.0f, 2.2f, 5.0f});
        eye->GetTransform().LookAt({0, 0.7f, 0});
        world.CreateObject("Environment")->AddComponent<engine::RenderEnvironment>();
        engine::SceneObject* sun = world.CreateObject("Sun");
        sun->AddComponent<engine::Light>();
        sun->GetTransform().SetRotation(engine::Transform::LookRotation({0.4f, -1.0f, 0.3f}));
    }

    engine::Bitmap Take() { return rendertest::TakeOpaque(renderer, world, *camera, kWidth, kHeight); }
    // Pictures until the batch has settled; the last one.
    engine::Bitmap Settled() {
        // kSettleFrames pictures let the parts count as still; the one after them is the first
        // that must be merged.
        for (int i = 0; i < engine::MeshBatchCache::kSettleFrames; ++i) Take();
        return Take();
    }
    // The same world drawn part by part.
    engine::Bitmap PartByPart() {
        // Switches the batch off for one picture and on again. Afterwards LastStats() describes
        // this unmerged picture, so callers that want the merged numbers must read them first.
        engine::MeshBatch* batch = car->GetComponent<engine::MeshBatch>();
        batch->SetEnabled(false);
        engine::Bitmap image = Take();
        // Proves that the reference picture really was drawn without merging; otherwise the
        // comparisons would set a merged picture against another.
        EXPECT_EQ(renderer.LastStats().batchesMerged, 0);
        batch->SetEnabled(true);
        return image;
    }

    engine::Renderer renderer;
    engine::World world;
    // Plain pointers to things that live in world, valid only as long as world keeps them.
    engine::SceneObject* car = nullptr;
    engine::Camera* camera = nullptr;
};

TEST_F(CarBatch, TheCarModelIsABatchWhoseWheelsStayOut) {
    ASSERT_NE(car, nullptr);
    EXPECT_TRUE(car->GetComponent<engine::MeshBatch>() != nullptr &&
                car->GetComponent<engine::MeshBatch>()->IsEnabled());
    engine::SceneObject* wheels = car->Find("Wheels");
    ASSERT_NE(wheels, nullptr);
    ASSERT_NE(wheels->GetComponent<engine::MeshBatch>(), nullptr);
    // The wheels carry a batch of their own that is switched off. This keeps them out of the car's
    // batch, so they can turn without unsettling it.
    EXPECT_FALSE(wheels->GetComponent<engine::MeshBatch>()->IsEnabled());
}

TEST_F(CarBatch, AStillCarIsDrawnMergedWithFewerDrawsAndTheSamePicture) {
    const engine::Bitmap first = Take();
    // Copied now, since the next picture replaces the renderer's statistics.
    const int partDraws = renderer.LastStats().drawCalls;
    EXPECT_EQ(renderer.LastStats().batchesMerged, 0) << "parts just seen are drawn one by one";
    const engine::Bitmap merged = Settled();
    EXPECT_EQ(renderer.LastStats().batchesMerged, 1);
    // The merged picture must need less than half the draws: if the parts took 41, at most 20 are
    // allowed.
    EXPECT_LT(renderer.LastStats().drawCalls * 2, partDraws) << "one draw per look instead of per part";
    EXPECT_LT(DifferingShare(first, merged, 24), 0.002);
    EXPECT_LT(DifferingShare(PartByPart(), merged, 24), 0.002);
}

TEST_F(CarBatch, AnOpenedDoorAndARepaintedPanelShowAtOnce) {
    // Starts from the merged state, so the first change has to break up a batch that has already
    // settled.
    Settled();
    engine::SceneObject* door = CarModel::FindPart(*car, VehiclePartType::FrontLeftDoor);
    engine::SceneObject* bonnet = CarModel::FindPart(*car, VehiclePartType::Bonnet);
    ASSERT_NE(door, nullptr);
    ASSERT_NE(bonnet, nullptr);
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    // The changes add up: the door is still off when the bonnet is painted, and the bonnet is red
    // under its overlay. Their order matters, as hiding the bonnet first would leave the later
    // changes with nothing to show.
    const Change changes[] = {
        {"the door comes off",
         [&] {
             door->GetTransform().SetLocalPosition(door->GetTransform().LocalPosition() +
                                                   glm::vec3(-1.0f, 0.5f, 0));
         }},
        {"the bonnet is painted red",
         [&] {
             // GetMaterial gives the bonnet its own instance, so other parts that share the paint
             // keep their colour.
             bonnet->GetComponent<engine::MeshRenderer>()->GetMaterial(0)->SetMainColor(
                 engine::Color(1, 0, 0));
         }},
        {"an overlay slot tints the bonnet",
         [&] {
             auto* part = bonnet->GetComponent<engine::MeshRenderer>();
             // Using the count as the index adds a slot on top and leaves the bonnet's own paint
             // in place.
             part->SetSharedMaterial(engine::Material::CreateHighlight(engine::Color(0, 1, 0, 0.8f)),
                                     part->MaterialCount());
         }},
        {"the bonnet is hidden", [&] { bonnet->SetActive(false); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        // Still merged here, after the settling above or at the end of the previous round.
        const engine::Bitmap before = Take();
        change.apply();
        const engine::Bitmap now = Take();
        EXPECT_GT(DifferingShare(before, now, 24), 0.002) << "the change shows in the very next picture";
        // The unmerged picture is the truth to compare with: it shows that the change was drawn
        // correctly, not merely that something changed.
        EXPECT_LT(DifferingShare(PartByPart(), now, 24), 0.002);
        // And once it stands still again, merged, it still looks the same.
        const engine::Bitmap settled = Settled();
        EXPECT_EQ(renderer.LastStats().batchesMerged, 1);
        EXPECT_LT(DifferingShare(now, settled, 24), 0.002);
    }
}

TEST_F(CarBatch, TwoCarsOfOneTypeShareTheirMergedMesh) {
    engine::SceneObject* other = world.Instantiate(CarModel::TemplateName(VehicleType::Sedan), nullptr);
    other->GetTransform().SetPosition({3.0f, 0, -2.0f});
    // A different colour for the whole of the second car's shell.
    for (engine::MeshRenderer* r : other->GetComponentsInChildren<engine::MeshRenderer>()) {
        // Asking for instances makes this car's materials its own, so repainting them cannot reach
        // the first car. Instances are named "Paint... (Instance)", which is why the name is
        // tested by its beginning; empty slots give null.
        for (int slot = 0; slot < r->MaterialCount(); ++slot) {
            engine::Material* m = r->GetMaterial(slot);
            if (m != nullptr && m->Name().rfind("Paint", 0) == 0)
                m->SetMainColor(engine::Color(0.1f, 0.6f, 0.2f));
        }
    }
    // A separate cache, fed with frame numbers by hand, shows the merged data directly without
    // drawing a picture.
    engine::MeshBatchCache cache;
    const engine::MeshBatch& a = *car->GetComponent<engine::MeshBatch>();
    const engine::MeshBatch& b = *other->GetComponent<engine::MeshBatch>();
    const engine::MeshBatchCache::Merged* ma = nullptr;
    const engine::MeshBatchCache::Merged* mb = nullptr;
    // Frames 1 to kSettleFrames + 1, one more than the settling time. Both batches are updated in
    // each frame, and only the results of the last one are looked at.
    for (std::uint64_t frame = 1; frame <= engine::MeshBatchCache::kSettleFrames + 1; ++frame) {
        ma = cache.Update(a, frame);
        mb = cache.Update(b, frame);
    }
    ASSERT_NE(ma, nullptr);
    ASSERT_NE(mb, nullptr);
    // Compares pointers: two equal but separate meshes would fail.
    EXPECT_EQ(ma->mesh, mb->mesh) << "one geometry for both";
    ASSERT_NE(ma->farMesh, nullptr);
    EXPECT_EQ(ma->farMesh, mb->farMesh) << "and one far look";
    EXPECT_NE(ma->farMesh, ma->mesh);
    EXPECT_FALSE(ma->members.empty());
    bool colourDiffers = false;
    // Groups are compared by index. One differing pair is enough, since parts that are not painted
    // look alike on both cars.
    for (std::size_t i = 0; i < ma->groups.size() && i < mb->groups.size(); ++i) {
        colourDiffers |=
            ma->groups[i].material->MainColor().ToVec4() != mb->groups[i].material->MainColor().ToVec4();
    }
    EXPECT_TRUE(colourDiffers) << "each keeps its own colours";
}

// Merges the car's batch in a cache of its own until it settles, from `frame` on.
const engine::MeshBatchCache::Merged* Merge(engine::MeshBatchCache& cache, const engine::MeshBatch& batch,
                                            std::uint64_t& frame) {
    const engine::MeshBatchCache::Merged* merged = nullptr;
    // Runs kSettleFrames + 1 updates. The frame is raised before use, so starting from 0 the first
    // update is frame 1, and because it is passed by reference a later call carries on with rising
    // numbers.
    for (int i = 0; i <= engine::MeshBatchCache::kSettleFrames; ++i) merged = cache.Update(batch, ++frame);
    return merged;
}

TEST_F(CarBatch, TheMergedCarHasAFarLookMadeOfItsPartsFarMeshes) {
    engine::MeshBatchCache cache;
    const engine::MeshBatch& batch = *car->GetComponent<engine::MeshBatch>();
    std::uint64_t frame = 0;
    const engine::MeshBatchCache::Merged* merged = Merge(cache, batch, frame);
    ASSERT_NE(merged, nullptr);
    ASSERT_NE(merged->farMesh, nullptr);
    EXPECT_EQ(merged->farMesh->SubmeshCount(), merged->mesh->SubmeshCount()) << "one submesh per group";
    EXPECT_LT(merged->farMesh->TriangleCount() * 2, merged->mesh->TriangleCount());
    EXPECT_FLOAT_EQ(merged->farDistance, CarModel::kFarDistance);
    for (int axis = 0; axis < 3; ++axis) {
        // The far meshes are simpler shapes, so the outlines may differ by up to 0.02, but no part
        // may be missing at the edges.
        EXPECT_NEAR(merged->farMesh->GetBounds().min[axis], merged->mesh->GetBounds().min[axis], 0.02f);
        EXPECT_NEAR(merged->farMesh->GetBounds().max[axis], merged->mesh->GetBounds().max[axis], 0.02f);
    }

    // A new far mesh on one panel is merged in once it stands still; with none left there is no far look.
    engine::MeshRenderer* bonnet =
        CarModel::FindPart(*car, VehiclePartType::Bonnet)->GetComponent<engine::MeshRenderer>();
    // Kept as a number because the next merge replaces the far mesh it came from.
    const std::size_t before = merged->farMesh->TriangleCount();
    engine::MeshBuilder plain;
    plain.AddBox({0, 0, 0}, {0.1f, 0.1f, 0.1f});
    // Must be read before SetFarMesh below replaces the bonnet's far mesh.
    const std::size_t bonnetFar = bonnet->FarMesh()->TriangleCount();
    bonnet->SetFarMesh(plain.Build("Plain"), CarModel::kFarDistance - 5.0f);
    merged = Merge(cache, batch, frame);
    ASSERT_NE(merged->farMesh, nullptr);
    // The box has 6 sides of 2 triangles, hence 12. With 1000 triangles before and 40 of them the
    // bonnet's, 972 would be expected.
    EXPECT_EQ(merged->farMesh->TriangleCount(), before - bonnetFar + 12);
    EXPECT_FLOAT_EQ(merged->farDistance, CarModel::kFarDistance - 5.0f) << "the nearest part's distance";
    // Covers all the renderers under the car, because a single part with a far mesh left could
    // still give the batch a far look.
    for (engine::MeshRenderer* r : car->GetComponentsInChildren<engine::MeshRenderer>())
        r->SetFarMesh(nullptr, 0);
    merged = Merge(cache, batch, frame);
    ASSERT_NE(merged, nullptr);
    EXPECT_EQ(merged->farMesh, nullptr);
}

TEST_F(CarBatch, EachLookOfAMergedCarDrawsFromItsOwnStretchOfVertices) {
    // A software renderer shades every vertex between a draw's lowest and highest index.
    engine::MeshBatchCache cache;
    std::uint64_t frame = 0;
    const engine::MeshBatchCache::Merged* merged =
        Merge(cache, *car->GetComponent<engine::MeshBatch>(), frame);
    ASSERT_NE(merged, nullptr);
    for (const std::shared_ptr<engine::Mesh>& mesh : {merged->mesh, merged->farMesh}) {
        ASSERT_NE(mesh, nullptr);
        SCOPED_TRACE(mesh->Name());
        // With fewer submeshes there would be hardly any stretches to tell apart.
        ASSERT_GT(mesh->SubmeshCount(), 2);
        std::uint32_t next = 0;  // each submesh's vertices follow the last one's
        for (int submesh = 0; submesh < mesh->SubmeshCount(); ++submesh) {
            const std::vector<std::uint32_t>& indices = mesh->Indices(submesh);
            // An empty list would make minmax_element return the end, which must not be
            // dereferenced below.
            ASSERT_FALSE(indices.empty());
            const auto [lowest, highest] = std::minmax_element(indices.begin(), indices.end());
            // If the first submesh uses vertices 0 to 23, next becomes 24 and the second must
            // start exactly there: no overlap and no gap.
            EXPECT_EQ(*lowest, next) << "submesh " << submesh;
            next = *highest + 1;
        }
        // The last stretch must end at the last vertex, so none are left over after the final
        // submesh.
        EXPECT_EQ(next, mesh->Vertices().size());
    }
}

TEST_F(CarBatch, AFarCarIsDrawnWithItsFarLookWhereTheQualityAllowsIt) {
    // The same picture from 30 m through a narrow lens, so the far look is seen large.
    const glm::vec3 target{0, 0.7f, 0};
    const glm::vec3 near = camera->GetTransform().Position();
    // Moves the eye out along the same line of sight, so the car is seen from the same angle.
    const glm::vec3 far = target + glm::normalize(near - target) * 30.0f;
    const float nearFov = camera->fieldOfView;
    // The visible height at the target is proportional to tan(fov / 2) times the distance, and
    // this keeps it constant. The eye starts about 6.58 m away, so a 60 degree lens would become 2
    // * atan(0.577 * 6.58 / 30), about 14.4 degrees.
    const float farFov = glm::degrees(
        2.0f * std::atan(std::tan(glm::radians(nearFov) * 0.5f) * glm::distance(near, target) / 30.0f));
    struct Case {
        engine::GraphicsQuality quality;
        bool fromFar;
        bool farLook;
    };
    // The far look needs both distance and a quality below High: Low shows it only from far, and
    // High not even then.
    const Case cases[] = {
        {engine::GraphicsQuality::Low, false, false},
        {engine::GraphicsQuality::Low, true, true},
        {engine::GraphicsQuality::Medium, true, true},
        {engine::GraphicsQuality::High, true, false},
    };
    // The wheels (drawn on their own) keep their full look here, so only the car's far look counts.
    for (engine::MeshRenderer* r : car->Find("Wheels")->GetComponentsInChildren<engine::MeshRenderer>())
        r->SetFarMesh(nullptr, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(engine::QualityName(c.quality)) + (c.fromFar ? " from far" : " from near"));
        renderer.SetQuality(c.quality);
        // The eye is placed before it is aimed, and the lens is changed along with it so the car
        // keeps its size in the picture.
        camera->GetTransform().SetPosition(c.fromFar ? far : near);
        camera->GetTransform().LookAt(target);
        camera->fieldOfView = c.fromFar ? farFov : nearFov;
        const engine::Bitmap merged = Settled();
        EXPECT_EQ(renderer.LastStats().batchesMerged, 1);
        EXPECT_EQ(renderer.LastStats().farMeshesDrawn > 0, c.farLook);
        // Part by part, each part stands in with its own far mesh: the same picture.
        const engine::RenderStats merging = renderer.LastStats();
        const engine::Bitmap parts = PartByPart();
        // Merged, one far mesh stands for the whole car; unmerged, the parts count one by one, so
        // the number must rise. Where no far look is allowed both are 0 and the comparison is
        // false, as expected.
        EXPECT_EQ(renderer.LastStats().farMeshesDrawn > merging.farMeshesDrawn, c.farLook);
        EXPECT_LT(DifferingShare(parts, merged, 24), 0.002);
    }
    // Seen large, the far look is still the car: it differs from the full look only at the rounded edges.
    renderer.SetQuality(engine::GraphicsQuality::Low);
    const engine::Bitmap farLook = Settled();
    for (engine::MeshRenderer* r : car->GetComponentsInChildren<engine::MeshRenderer>())
        r->SetFarMesh(nullptr, 0);
    // Same camera and quality, but with no far meshes left to stand in, the full ones are drawn.
    const engine::Bitmap fullLook = Settled();
    EXPECT_EQ(renderer.LastStats().farMeshesDrawn, 0);
    const double share = DifferingShare(farLook, fullLook, 24);
    // Two identical pictures would mean that the full look had been compared with itself.
    EXPECT_GT(share, 0.0) << "the far look is drawn";
    EXPECT_LT(share, 0.02);
}

}  // namespace

/*
 * Checks that the visual templates build models that can be drawn, then renders a whole showcase
 * scene and samples its pixels. The template tests share a fixture whose world has the templates
 * registered before the test body runs, so a body instantiates by name and inspects the tree it
 * gets back. ExpectDrawable searches such a tree for meshes and materials. The pose tests also
 * step the world before they read the limbs' transforms. The showcase test builds its own world
 * and uses the camera's projection to find the pixels it checks.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "General/Enums.h"
#include "Visuals/CarModel.h"
#include "Visuals/PersonModel.h"
#include "Visuals/PersonPose.h"
#include "Visuals/StreetProps.h"
#include "Visuals/VisualShowcase.h"
#include "Visuals/VisualTemplates.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/scene/World.h"

namespace {

// Every renderer under `root` draws a real mesh with a material in each of its slots.
void ExpectDrawable(const engine::SceneObject& root, const std::string& what) {
    std::vector<engine::MeshRenderer*> renderers = root.GetComponentsInChildren<engine::MeshRenderer>(true);
    // A failed ASSERT returns from this helper only; the test that called it goes on with its next
    // statement.
    ASSERT_FALSE(renderers.empty()) << what;
    for (engine::MeshRenderer* r : renderers) {
        ASSERT_NE(r->GetMesh(), nullptr) << what << " " << r->GetObject().Path();
        EXPECT_GT(r->GetMesh()->TriangleCount(), 0u) << what << " " << r->GetObject().Path();
        for (int slot = 0; slot < r->GetMesh()->SubmeshCount(); ++slot) {
            // An empty slot draws nothing, so it may go without a material.
            if (r->GetMesh()->Indices(slot).empty()) continue;
            EXPECT_NE(r->GetSharedMaterial(slot), nullptr)
                << what << " " << r->GetObject().Path() << " slot " << slot;
        }
    }
}

class VisualTemplatesTest : public ::testing::Test {
protected:
    // The world member is constructed before this body runs, and gtest makes a new fixture for
    // each test, so no test sees objects left by another.
    VisualTemplatesTest() { VisualTemplates::RegisterAll(world); }
    engine::World world;
};

TEST_F(VisualTemplatesTest, EveryCarHasItsShellWheelsAndTwelvePartsWithMaterialsOfTheirOwn) {
    for (const EnumEntry<VehicleType>& entry : EnumEntries<VehicleType>()) {
        if (entry.value == VehicleType::none) continue;
        std::string name = CarModel::TemplateName(entry.value);
        ASSERT_EQ(name, "Visual/Car/" + std::string(entry.name));
        engine::SceneObject* car = world.Instantiate(name);
        ASSERT_NE(car, nullptr) << name;
        ExpectDrawable(*car, name);
        for (const char* part : {"Body", "Cabin", "Windows", "Wheels/Wheel_FL", "Wheels/Wheel_FR",
                                 "Wheels/Wheel_RL", "Wheels/Wheel_RR"}) {
            EXPECT_NE(car->Find(part), nullptr) << name << " has no " << part;
        }
        std::set<const engine::Material*> materials;
        for (const EnumEntry<VehiclePartType>& part : EnumEntries<VehiclePartType>()) {
            engine::SceneObject* object = CarModel::FindPart(*car, part.value);
            ASSERT_NE(object, nullptr) << name << " has no " << part.name;
            EXPECT_EQ(object->Name(), part.name);
            auto* renderer = object->GetComponent<engine::MeshRenderer>();
            ASSERT_NE(renderer, nullptr) << name << " " << part.name;
            materials.insert(renderer->GetSharedMaterial().get());
        }
        // Two parts with one material between them would insert the same address twice and leave
        // 11. The loop must therefore meet twelve part types, each with its own material.
        EXPECT_EQ(materials.size(), 12u) << name << ": body parts share materials";
        // Adding the body's paint must grow the set to 13; it would stay at 12 if a part used that
        // same object.
        materials.insert(car->Find("Body")->GetComponent<engine::MeshRenderer>()->GetSharedMaterial().get());
        EXPECT_EQ(materials.size(), 13u) << name << ": a body part shares the body's paint";
        // The wheels touch the ground and the car stands on it.
        engine::SceneObject* wheel = car->Find("Wheels/Wheel_FL");
        // The lowest point of the mesh is relative to the wheel's own origin, so the wheel's
        // height is added: a wheel placed at 0.35 whose mesh reaches down to -0.35 gives 0.
        float bottom = wheel->GetComponent<engine::MeshRenderer>()->GetMesh()->GetBounds().min.y;
        EXPECT_NEAR(wheel->GetTransform().LocalPosition().y + bottom, 0.0f, 1e-3f) << name;
    }
}

TEST_F(VisualTemplatesTest, TwoCarsOfOneTypeShareMeshesButNotPaint) {
    engine::SceneObject* a = world.Instantiate(CarModel::TemplateName(VehicleType::Sedan));
    engine::SceneObject* b = world.Instantiate(CarModel::TemplateName(VehicleType::Sedan));
    auto* doorA =
        CarModel::FindPart(*a, VehiclePartType::FrontLeftDoor)->GetComponent<engine::MeshRenderer>();
    auto* doorB =
        CarModel::FindPart(*b, VehiclePartType::FrontLeftDoor)->GetComponent<engine::MeshRenderer>();
    EXPECT_EQ(doorA->GetMesh(), doorB->GetMesh());
    // The pointers are compared, not the look: with one shared material, recolouring one car would
    // recolour the other as well.
    EXPECT_NE(doorA->GetSharedMaterial(), doorB->GetSharedMaterial());
    EXPECT_EQ(doorA->GetSharedMaterial()->Name(), "Paint");
    EXPECT_EQ(doorA->GetSharedMaterial()->GetColorText("_Color"), "#C0C0C0FF");
}

TEST_F(VisualTemplatesTest, EveryOtherModelInstantiatesAndDraws) {
    std::vector<std::string> names = {"Visual/Garage",
                                      "Visual/Bus",
                                      "Visual/Ground",
                                      PersonModel::TemplateName(0),
                                      PersonModel::TemplateName(3),
                                      "Visual/House/0",
                                      "Visual/House/3"};
    // The names come from StreetProps itself, so a prop or tree added to its lists is tested
    // without a change here.
    for (std::string_view prop : StreetProps::PropNames())
        names.push_back("Visual/Prop/" + std::string(prop));
    for (std::string_view tree : StreetProps::TreeNames())
        names.push_back("Visual/Tree/" + std::string(tree));
    for (const std::string& name : names) {
        ASSERT_TRUE(world.HasTemplate(name)) << name;
        engine::SceneObject* object = world.Instantiate(name);
        ASSERT_NE(object, nullptr) << name;
        ExpectDrawable(*object, name);
    }
    engine::SceneObject* garage = world.Instantiate("Visual/Garage");
    EXPECT_NE(garage->Find("Shutter"), nullptr);
    EXPECT_NE(garage->Find("Door"), nullptr);
}

struct PoseCase {
    const char* state;
    float hipsBelow;     // the body's height must be below this
    float legPitchFrom;  // and the left leg's pitch (degrees, -180..180) within this range
    float legPitchTo;
};

// VisualTemplatesTest already derives from testing::Test, so only the parameter interface is
// added; TestWithParam would bring in a second Test base.
class PersonPoses : public VisualTemplatesTest, public ::testing::WithParamInterface<PoseCase> {};

// Folds the angle into the signed range the cases use: 275 becomes -85, while 20 and 180 stay as
// they are.
float SignedPitch(const engine::SceneObject& object) {
    float pitch = object.GetTransform().LocalEulerAngles().x;
    return pitch > 180.0f ? pitch - 360.0f : pitch;
}

TEST_P(PersonPoses, EachStateHasItsPose) {
    engine::SceneObject* person = world.Instantiate(PersonModel::TemplateName(1));
    auto* pose = person->GetComponent<PersonPose>();
    ASSERT_NE(pose, nullptr);
    // The state is set before the frames run; nine frames of 1/60 s give it 0.15 s to take effect,
    // and a walk is then caught in mid swing.
    pose->SetState(GetParam().state);
    // A quarter of a walking step in, the legs are apart.
    for (int i = 0; i < 9; ++i) world.Step(1.0f / 60.0f);
    EXPECT_EQ(pose->State(), GetParam().state);
    EXPECT_LT(person->Find("Body")->GetTransform().LocalPosition().y, GetParam().hipsBelow);
    float pitch = SignedPitch(*person->Find("LegLeft"));
    EXPECT_GE(pitch, GetParam().legPitchFrom) << GetParam().state;
    EXPECT_LE(pitch, GetParam().legPitchTo) << GetParam().state;
}

// Idle and Talk keep the leg within one degree of straight, Walk must have it swung 5 to 30
// degrees, and Sit folds it nearly level with the body below 0.6. The state doubles as the test's
// name, so it must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Visuals, PersonPoses,
                         ::testing::Values(PoseCase{"Idle", 1.0f, -1.0f, 1.0f},
                                           PoseCase{"Talk", 1.0f, -1.0f, 1.0f},
                                           PoseCase{"Walk", 1.1f, 5.0f, 30.0f},
                                           PoseCase{"Sit", 0.6f, -90.0f, -80.0f}),
                         [](const auto& param) { return std::string(param.param.state); });

TEST_F(VisualTemplatesTest, AnUnknownPoseFallsBackToIdle) {
    auto* pose = world.Instantiate(PersonModel::TemplateName(0))->GetComponent<PersonPose>();
    // Sit comes first so that the fallback shows: if the unknown name were just ignored, the state
    // would still read Sit.
    pose->SetState("Sit");
    pose->SetState("Backflip");
    EXPECT_EQ(pose->State(), "Idle");
}

TEST(VisualShowcaseTest, PlacesACameraASunAndAPictureWorthLookingAt) {
    engine::World world;
    // The test registers no templates itself, so Build has to see to everything the scene needs.
    VisualShowcase::Build(world);
    engine::Camera* camera = engine::Camera::FindMain(world);
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->GetObject().Name(), "MainCamera");
    EXPECT_TRUE(camera->GetObject().CompareTag("MainCamera"));
    ASSERT_NE(engine::Light::FindSun(world), nullptr);
    for (const char* part :
         {"VisualShowcase/Ground", "VisualShowcase/Garage", "VisualShowcase/Car", "VisualShowcase/Person"}) {
        EXPECT_NE(world.Find(part), nullptr) << part;
    }

    engine::Renderer renderer;
    const int w = 320;
    const int h = 180;
    engine::CaptureResult shot = renderer.CaptureFrame(world, w, h, nullptr);
    ASSERT_TRUE(shot.Ok()) << shot.error;
    // The car and the garage are in the picture, where the camera says they are, and not sky.
    const engine::Color sky = camera->backgroundColor;
    for (const char* target : {"VisualShowcase/Car/Cabin", "VisualShowcase/Garage/Shutter"}) {
        engine::SceneObject* object = world.Find(target);
        ASSERT_NE(object, nullptr) << target;
        // The centre of the mesh bounds is taken from the object's space to the world's, since an
        // object's origin may lie on the edge of its mesh or outside it.
        glm::vec3 centre = object->GetTransform().TransformPoint(
            object->GetComponent<engine::MeshRenderer>()->GetMesh()->GetBounds().Center());
        glm::vec3 pixel = camera->WorldToScreenPoint(centre, {w, h});
        // Depth is checked first because a point behind the camera can still project to
        // coordinates inside the picture.
        ASSERT_GT(pixel.z, 0.0f) << target << " is behind the camera";
        ASSERT_TRUE(pixel.x >= 0 && pixel.x < w && pixel.y >= 0 && pixel.y < h)
            << target << " is off the picture";
        glm::u8vec4 p = shot.image->At(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
        // Sums the differences in red, green and blue, with the sky scaled from 0..1 to 0..255.
        // Differences of 13 in each give 39 and still count as sky; 20, 15 and 10 give 45 and
        // pass.
        int distance = std::abs(p.r - static_cast<int>(sky.r * 255)) +
                       std::abs(p.g - static_cast<int>(sky.g * 255)) +
                       std::abs(p.b - static_cast<int>(sky.b * 255));
        EXPECT_GT(distance, 40) << target << " shows sky";
    }
    // Over a hundred renderers, most of them in the picture (the rest are culled outside it).
    const engine::RenderStats& stats = renderer.LastStats();
    EXPECT_GT(stats.renderersDrawn + stats.renderersCulledByFrustum, 100);
    EXPECT_GT(stats.renderersDrawn, stats.renderersCulledByFrustum);
    EXPECT_GT(renderer.LastStats().shadowCasters, 0);
}

}  // namespace

/*
 * Checks the view frustum in three stages: the planes taken from a matrix, the tests of points and
 * boxes against them, and the effect of culling on rendered pictures and statistics. CameraFrustum
 * supplies the planes of a fixed camera to the table-driven box tests, while CulledCapture goes
 * through the whole renderer. CullingSwitch drives a scene renderer directly, so it can draw one
 * world with culling on and off and require identical pictures. Its context, cache and scene
 * renderer are shared by its tests and must be created and destroyed in a fixed order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "Visuals/VisualShowcase.h"
#include "engine/image/Bitmap.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/GpuCache.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/RenderEnvironment.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/World.h"
#include "engine_render/RenderTestSupport.h"

namespace {

using engine::Bounds;
using engine::Frustum;

// Width over height. With the 60 degree view, the half height at z = 10 is 10 * tan(30) = 5.77 and
// the half width 1.5 times that, 8.66; the box tables below are built around these numbers.
constexpr float kAspect = 1.5f;

// Turns a centre and a full size into the two corners: centre 10 with size 2 gives 9 to 11. A size
// of 0 is allowed and gives a flat box.
Bounds Box(const glm::vec3& centre, const glm::vec3& size) {
    return {centre - size * 0.5f, centre + size * 0.5f};
}

// A camera at the origin looking along +Z: 60 degrees high, 1.5 wide, clip planes 0.1 and 100.
class CameraFrustum : public ::testing::Test {
protected:
    CameraFrustum() {
        camera = world.CreateObject("Eye")->AddComponent<engine::Camera>();
        camera->fieldOfView = 60.0f;
        camera->nearClip = 0.1f;
        camera->farClip = 100.0f;
    }
    // Projection times view takes world points to clip space, so the planes come out in world
    // space. They are computed anew on each call and follow later changes to the camera.
    Frustum Make() const {
        return Frustum::FromViewProjection(camera->ProjectionMatrix(kAspect) * camera->ViewMatrix());
    }

    engine::World world;
    engine::Camera* camera = nullptr;
};

// Relative to the size of the value: the far plane's distance comes out of a small difference.
void ExpectPlane(const glm::vec4& got, const glm::vec4& expected, const char* side) {
    for (int i = 0; i < 4; ++i) {
        // The margin is 1e-4 for components up to 1 and grows with larger ones: the far plane's
        // offset of 100 may be off by 0.01.
        EXPECT_NEAR(got[i], expected[i], 1e-4f * std::max(1.0f, std::abs(expected[i])))
            << side << " component " << i;
    }
}

TEST_F(CameraFrustum, PlanesFaceInwardWithUnitNormals) {
    // A 90 degree square view puts the side planes at 45 degrees, so their normals have two equal
    // parts of sqrt(0.5). A plane holds its normal in xyz and its offset in w, and a point is
    // inside when dot(normal, point) + w is not negative. On the left edge x = -z, which gives -s
    // * z + s * z = 0.
    camera->fieldOfView = 90.0f;
    Frustum f = Frustum::FromViewProjection(camera->ProjectionMatrix(1.0f) * camera->ViewMatrix());
    const float s = std::sqrt(0.5f);
    // +X is screen right and +Y screen up for a camera looking along +Z.
    ExpectPlane(f.Plane(Frustum::kLeft), {s, 0, s, 0}, "left");
    ExpectPlane(f.Plane(Frustum::kRight), {-s, 0, s, 0}, "right");
    ExpectPlane(f.Plane(Frustum::kBottom), {0, s, s, 0}, "bottom");
    ExpectPlane(f.Plane(Frustum::kTop), {0, -s, s, 0}, "top");
    // A point at z = 0.1 gives 0.1 - 0.1 = 0 and lies on the near plane. The far normal points
    // back towards the camera, so -z + 100 stays positive up to z = 100.
    ExpectPlane(f.Plane(Frustum::kNear), {0, 0, 1, -0.1f}, "near");
    ExpectPlane(f.Plane(Frustum::kFar), {0, 0, -1, 100.0f}, "far");
}

TEST(Frustum, OrthographicPlanesAreTheBoxFaces) {
    // GL's ortho looks down -Z: near 1 and far 10 are z = -1 and z = -10.
    Frustum f = Frustum::FromViewProjection(glm::ortho(-2.0f, 2.0f, -3.0f, 3.0f, 1.0f, 10.0f));
    // No view matrix is involved, so the offsets are the box limits themselves: the left plane
    // reads x + 2 >= 0, true from x = -2 on. The near plane reads -z - 1 >= 0, true from z = -1
    // downwards.
    ExpectPlane(f.Plane(Frustum::kLeft), {1, 0, 0, 2}, "left");
    ExpectPlane(f.Plane(Frustum::kRight), {-1, 0, 0, 2}, "right");
    ExpectPlane(f.Plane(Frustum::kBottom), {0, 1, 0, 3}, "bottom");
    ExpectPlane(f.Plane(Frustum::kTop), {0, -1, 0, 3}, "top");
    ExpectPlane(f.Plane(Frustum::kNear), {0, 0, -1, -1}, "near");
    ExpectPlane(f.Plane(Frustum::kFar), {0, 0, 1, 10}, "far");
}

TEST(Frustum, ContainsAgreesWithTheClipVolumeOfTurnedViews) {
    // One perspective and one orthographic view, both turned away from the axes so that mixed-up
    // rows or signs in the plane extraction would show. The orthographic one has a negative near
    // distance, so its volume begins behind the eye.
    const glm::mat4 matrices[] = {
        glm::perspective(glm::radians(50.0f), 1.7f, 0.5f, 40.0f) *
            glm::lookAt(glm::vec3(3, 4, -5), glm::vec3(-2, 0, 6), glm::vec3(0, 1, 0)),
        glm::ortho(-7.0f, 5.0f, -3.0f, 9.0f, -6.0f, 12.0f) *
            glm::lookAt(glm::vec3(0), glm::normalize(glm::vec3(0.4f, -1.0f, 0.3f)), glm::vec3(0, 1, 0)),
    };
    for (const glm::mat4& m : matrices) {
        Frustum f = Frustum::FromViewProjection(m);
        int inside = 0;
        int outside = 0;
        // The uneven steps give about 27,500 points that do not line up with the planes.
        for (float x = -20.0f; x <= 20.0f; x += 1.3f) {
            for (float y = -20.0f; y <= 20.0f; y += 1.7f) {
                for (float z = -20.0f; z <= 20.0f; z += 1.1f) {
                    glm::vec4 clip = m * glm::vec4(x, y, z, 1.0f);
                    // In GL clip space a point is inside when x, y and z each lie between -w and
                    // w. The margin is the smallest slack of the three, so it is positive inside,
                    // and its sign is an answer found without using the planes.
                    float margin = std::min(
                        {clip.w - std::abs(clip.x), clip.w - std::abs(clip.y), clip.w - std::abs(clip.z)});
                    if (std::abs(margin) < 1e-3f) continue;  // on a face: either answer is fine
                    bool expected = margin > 0.0f;
                    EXPECT_EQ(f.Contains({x, y, z}), expected) << x << "," << y << "," << z;
                    ++(expected ? inside : outside);
                }
            }
        }
        // The grid must have tried both answers for the comparison to mean anything.
        EXPECT_GT(inside, 50);
        EXPECT_GT(outside, 50);
    }
}

TEST(Frustum, ADefaultFrustumHoldsEverything) {
    // A frustum that was given no matrix must reject nothing, so that using it leaves a scene
    // unculled. The values are far beyond the reach of the views tested here.
    Frustum f;
    EXPECT_TRUE(f.Contains({1e6f, -1e6f, 3.0f}));
    EXPECT_TRUE(f.Intersects(Box({0, 0, -1e5f}, {1, 1, 1})));
}

// A world-space box and whether the camera of CameraFrustum should keep it.
struct BoxCase {
    const char* name;
    Bounds box;
    bool visible;
};

class WorldBoxes : public CameraFrustum, public ::testing::WithParamInterface<BoxCase> {};

// At z = 10 the view reaches x = +-8.66 and y = +-5.77.
TEST_P(WorldBoxes, BoxesOutsideOnePlaneAreCulledAndTheRestKept) {
    EXPECT_EQ(Make().Intersects(GetParam().box), GetParam().visible);
}

// The culled boxes lie wholly outside at least one plane: Left spans x from -13 to -11, while the
// view reaches only 9.53 even at the box's far side, z = 11. WideBehindCamera is so wide that each
// side plane has some of it on its inner side, so only the near plane can reject it.
// HugeAroundTheCamera has no corner in view and must still be kept, and FlatGroundBelow shows that
// a box without height is handled.
INSTANTIATE_TEST_SUITE_P(
    Frustum, WorldBoxes,
    ::testing::Values(BoxCase{"Ahead", Box({0, 0, 10}, {2, 2, 2}), true},
                      BoxCase{"Left", Box({-12, 0, 10}, {2, 2, 2}), false},
                      BoxCase{"Right", Box({12, 0, 10}, {2, 2, 2}), false},
                      BoxCase{"Above", Box({0, 9, 10}, {2, 2, 2}), false},
                      BoxCase{"Below", Box({0, -9, 10}, {2, 2, 2}), false},
                      BoxCase{"BeyondFar", Box({0, 0, 110}, {2, 2, 2}), false},
                      BoxCase{"BehindCamera", Box({0, 0, -10}, {2, 2, 2}), false},
                      BoxCase{"WideBehindCamera", Box({0, 0, -6}, {400, 400, 2}), false},
                      BoxCase{"BeforeNearPlane", Box({0, 0, 0.05f}, {0.02f, 0.02f, 0.02f}), false},
                      BoxCase{"AcrossLeftEdge", Box({-8.66f, 0, 10}, {2, 2, 2}), true},
                      BoxCase{"AcrossTopEdge", Box({0, 5.77f, 10}, {2, 2, 2}), true},
                      BoxCase{"AcrossFarPlane", Box({0, 0, 100}, {4, 4, 4}), true},
                      BoxCase{"AroundTheCamera", Box({0, 0, 0}, {1, 1, 1}), true},
                      BoxCase{"HugeAroundTheCamera", Box({0, 0, 0}, {5000, 5000, 5000}), true},
                      BoxCase{"FlatGroundBelow", Box({0, -2, 50}, {200, 0, 200}), true}),
    [](const ::testing::TestParamInfo<BoxCase>& param) { return std::string(param.param.name); });

// A box in its object's own space, the placement applied to it, and whether the result should be
// kept.
struct PlacedCase {
    const char* name;
    Bounds local;
    glm::vec3 position;
    glm::vec3 eulerDegrees;
    glm::vec3 scale;
    bool visible;
};

class PlacedBoxes : public CameraFrustum, public ::testing::WithParamInterface<PlacedCase> {};

TEST_P(PlacedBoxes, TheModelMatrixMovesTurnsAndScalesTheBox) {
    const PlacedCase& c = GetParam();
    // Scale is applied first, then the turn, then the move. MirroredIntoView depends on this
    // order: its x range of 29 to 31 is flipped to -31 to -29 and then moved by 30 to -1 to 1, in
    // front of the camera.
    glm::mat4 model = glm::translate(glm::mat4(1.0f), c.position) *
                      glm::mat4_cast(engine::Transform::FromEuler(c.eulerDegrees)) *
                      glm::scale(glm::mat4(1.0f), c.scale);
    EXPECT_EQ(Make().Intersects(c.local, model), c.visible);
}

// At z = 10 the view ends at y = 5.77. The upright pole spans y from 14 - 10 = 4 to 24 and dips
// into it; laid along Z it stays near y = 14, while the view reaches only 11.55 at its far end, z
// = 20. ScaledUpIntoView grows to x from 0 to 40, and ScaledDownOutOfView shrinks to 18.5 to 21.5,
// past the edge at 8.66.
INSTANTIATE_TEST_SUITE_P(
    Frustum, PlacedBoxes,
    ::testing::Values(
        // A 20 m pole standing above the view reaches down into it; laid along Z it stays above.
        PlacedCase{"PoleUpright", Box({0, 0, 0}, {0.2f, 20, 0.2f}), {0, 14, 10}, {0, 0, 0}, {1, 1, 1}, true},
        PlacedCase{
            "PoleLaidAlongZ", Box({0, 0, 0}, {0.2f, 20, 0.2f}), {0, 14, 10}, {90, 0, 0}, {1, 1, 1}, false},
        PlacedCase{
            "OffCentreBoxMovedIn", Box({30, 0, 0}, {2, 2, 2}), {-30, 0, 10}, {0, 0, 0}, {1, 1, 1}, true},
        PlacedCase{
            "OffCentreBoxLeftOut", Box({30, 0, 0}, {2, 2, 2}), {0, 0, 10}, {0, 0, 0}, {1, 1, 1}, false},
        PlacedCase{"ScaledUpIntoView", Box({0, 0, 0}, {1, 1, 1}), {20, 0, 10}, {0, 0, 0}, {40, 1, 1}, true},
        PlacedCase{
            "ScaledDownOutOfView", Box({0, 0, 0}, {30, 1, 1}), {20, 0, 10}, {0, 0, 0}, {0.1f, 1, 1}, false},
        PlacedCase{"MirroredIntoView", Box({30, 0, 0}, {2, 2, 2}), {30, 0, 10}, {0, 0, 0}, {-1, 1, 1}, true},
        PlacedCase{
            "TurnedBehindTheCamera", Box({0, 0, 10}, {2, 2, 2}), {0, 0, 0}, {0, 180, 0}, {1, 1, 1}, false}),
    [](const ::testing::TestParamInfo<PlacedCase>& param) { return std::string(param.param.name); });

// Comparisons with NaN are false, so no plane can prove the box to be outside and it is kept: a
// broken matrix costs a draw instead of making an object vanish. The box is placed behind the
// camera, where a valid matrix that left it there would have it culled.
TEST_F(CameraFrustum, AModelMatrixThatIsNotANumberKeepsTheBox) {
    glm::mat4 model(std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(Make().Intersects(Box({0, 0, -10}, {1, 1, 1}), model));
}

using rendertest::AddBox;
using rendertest::Unlit;

// Through the engine's renderer: what lies outside the view is counted as culled, not drawn.
class CulledCapture : public ::testing::Test {
protected:
    // The renderer is a member here, so its statistics and outlined object start anew with each
    // test and need no reset.
    CulledCapture() {
        camera = world.CreateObject("MainCamera")->AddComponent<engine::Camera>();
        world.CreateObject("Environment")->AddComponent<engine::RenderEnvironment>()->fogEnabled = false;
    }
    engine::Bitmap Take() {
        engine::CaptureOptions options;
        options.width = 96;
        options.height = 64;
        engine::CaptureResult result = renderer.Capture(world, *camera, options);
        EXPECT_TRUE(result.Ok()) << result.error;
        return result.Ok() ? *result.image : engine::Bitmap();
    }

    engine::Renderer renderer;
    engine::World world;
    engine::Camera* camera = nullptr;
};

TEST_F(CulledCapture, OnlyTheBoxInViewIsDrawn) {
    const engine::Color blue = engine::Color::FromHex(0x3080C0);
    AddBox(world, "Ahead", {0, 0, 5}, {2, 2, 2}, Unlit(blue));
    AddBox(world, "Behind", {0, 0, -5}, {2, 2, 2}, Unlit(engine::Color(1, 0, 0)));
    AddBox(world, "FarRight", {40, 0, 5}, {2, 2, 2}, Unlit(engine::Color(0, 1, 0)));
    engine::Bitmap image = Take();
    const engine::RenderStats& stats = renderer.LastStats();
    // The three boxes must add up: one drawn and two culled, one of them behind the camera and the
    // other 40 m to the side at a depth of 5.
    EXPECT_EQ(stats.renderersDrawn, 1);
    EXPECT_EQ(stats.renderersCulledByFrustum, 2);
    EXPECT_EQ(stats.drawCalls, 2);  // its depth, then its colour
    // The pixel is widened to int for the comparison. The colour 0x3080C0 has red 0x30 = 48 and
    // blue 0xC0 = 192, which neither the red nor the green box could produce.
    glm::ivec4 centre(image.At(48, 32));
    EXPECT_NEAR(centre.b, 192, 3);
    EXPECT_NEAR(centre.r, 48, 3);
}

TEST_F(CulledCapture, TheOutlinedObjectKeepsItsOutlinePassOutOfView) {
    engine::SceneObject* aside = AddBox(world, "Aside", {9, 0, 5}, {2, 2, 2}, Unlit(engine::Color(1, 0, 0)));
    renderer.SetOutlinedObject(aside);
    Take();
    // The box is culled from the normal pass and still counted in the outline pass, so the outline
    // draws do not depend on the frustum result.
    EXPECT_EQ(renderer.LastStats().renderersDrawn, 0);
    EXPECT_EQ(renderer.LastStats().renderersCulledByFrustum, 1);
    EXPECT_GT(renderer.LastStats().outlinedDraws, 0);
}

// A scene renderer of its own on a headless context, so culling can be switched off and the
// two pictures compared.
class CullingSwitch : public ::testing::Test {
protected:
    // Runs once before the tests of this suite. The order matters: the cache needs the context's
    // API and the scene renderer needs both. A failed ASSERT leaves the later pointers null, which
    // the teardown copes with. The context is released from its unique_ptr, so the teardown has to
    // delete it.
    static void SetUpTestSuite() {
        std::string error;
        context = engine::OffscreenContext::Create(&error).release();
        ASSERT_NE(context, nullptr) << error;
        ASSERT_TRUE(context->MakeCurrent());
        cache = new engine::GpuCache(context->Api());
        scene = new engine::SceneRenderer(context->Api(), *cache);
        ASSERT_TRUE(scene->Initialize(&error)) << error;
    }
    static void TearDownTestSuite() {
        // The context is made current first because freeing GL objects works on the current
        // context. Deletion then runs in the reverse order of creation, since the scene renderer
        // holds a reference to the cache; deleting a null pointer does nothing.
        if (context != nullptr) context->MakeCurrent();
        delete scene;
        delete cache;
        delete context;
        scene = nullptr;
        cache = nullptr;
        context = nullptr;
    }

    // Draws the fixture's world into a target of its own and returns the pixels, with the counters
    // in stats. Culling is set on every call because the scene renderer is shared and would
    // otherwise keep the choice of the previous one.
    engine::Bitmap Draw(const engine::Camera& eye, bool culling, engine::RenderStats& stats, int width = 160,
                        int height = 100) {
        // Other renderers in the program use contexts of their own, so this one may no longer be
        // current.
        EXPECT_TRUE(context->MakeCurrent());
        engine::RenderTarget target(context->Api());
        std::string error;
        EXPECT_TRUE(target.Create(width, height, 0, &error)) << error;
        scene->SetFrustumCulling(culling);
        // The counters start from zero, so a caller may pass the same struct again without sums
        // from an earlier picture.
        stats = engine::RenderStats{};
        scene->Render(world, eye, {target.Framebuffer(), width, height, false}, engine::OutlineSettings{},
                      stats);
        // The pixels are read into a bitmap while the target still exists; it is destroyed when
        // the function returns.
        engine::Bitmap image = target.Read();
        cache->Collect();
        return image;
    }

    static engine::OffscreenContext* context;
    static engine::GpuCache* cache;
    static engine::SceneRenderer* scene;
    engine::World world;
};

// Static members need a definition outside the class. They stay null until the suite's setup has
// run.
engine::OffscreenContext* CullingSwitch::context = nullptr;
engine::GpuCache* CullingSwitch::cache = nullptr;
engine::SceneRenderer* CullingSwitch::scene = nullptr;

TEST_F(CullingSwitch, ACasterOutOfViewStillThrowsItsShadowIntoIt) {
    engine::SceneObject* eye = world.CreateObject("Eye");
    eye->GetTransform().SetPosition({0, 1, 0});
    eye->GetTransform().LookAt({0, 0, 8});
    auto* camera = eye->AddComponent<engine::Camera>();
    engine::SceneObject* sunObject = world.CreateObject("Sun");
    // The light drops 1 m for every 2 m it moves to +X. The pillar's top at y = 5 is 6 m above the
    // ground's surface at y = -1, so its shadow stretches 12 m to the right, from x = -14 to about
    // x = -2, which is in view at z = 8.
    sunObject->GetTransform().SetRotation(engine::Transform::LookRotation(glm::vec3(1.0f, -0.5f, 0.0f)));
    auto* sun = sunObject->AddComponent<engine::Light>();
    // Full strength makes the shadow as dark as it can be, so that losing it would change the
    // pixels.
    sun->shadowStrength = 1.0f;
    world.CreateObject("Environment")->AddComponent<engine::RenderEnvironment>()->fogEnabled = false;
    auto grey = std::make_shared<engine::Material>("Grey", engine::Color::FromHex(0xC0C0C0));
    AddBox(world, "Ground", {0, -1.1f, 15}, {60, 0.2f, 40}, grey);
    AddBox(world, "Ahead", {2, 0, 10}, {1, 2, 1}, grey);
    // Left of the view; the sun lays its shadow rightwards across the ground in view.
    engine::SceneObject* pillar = AddBox(world, "Pillar", {-14, 2, 8}, {1, 6, 1}, grey);
    // Far behind, outside the sun's volume as well.
    AddBox(world, "Distant", {0, 0, -300}, {1, 1, 1}, grey);

    engine::RenderStats on;
    engine::RenderStats off;
    engine::Bitmap culled = Draw(*camera, true, on);
    engine::Bitmap full = Draw(*camera, false, off);
    // The two pictures must match pixel for pixel, since culling may leave out only what cannot be
    // seen.
    EXPECT_TRUE(culled == full) << "culling changed the picture";
    // With culling, the ground and the box ahead are drawn while the pillar and the distant box
    // are not. The shadow pass makes its own choice: it keeps the pillar as the third caster and
    // drops only the distant box. Without culling, all four objects go through both passes.
    EXPECT_EQ(on.renderersDrawn, 2);
    EXPECT_EQ(on.renderersCulledByFrustum, 2);
    EXPECT_EQ(on.shadowCasters, 3);
    EXPECT_EQ(on.shadowCastersCulled, 1);
    EXPECT_EQ(off.renderersDrawn, 4);
    EXPECT_EQ(off.renderersCulledByFrustum, 0);
    EXPECT_EQ(off.shadowCasters, 4);
    EXPECT_EQ(off.shadowCastersCulled, 0);

    // The pillar's shadow is really in the picture: without it the picture changes.
    pillar->SetActive(false);
    engine::RenderStats without;
    EXPECT_FALSE(Draw(*camera, true, without) == culled) << "the pillar's shadow does not reach the view";
}

TEST_F(CullingSwitch, TheShowcasePictureIsTheSameWithAndWithoutCulling) {
    VisualShowcase::Build(world);
    engine::Camera* camera = engine::Camera::FindMain(world);
    // The camera is dereferenced below, so the test has to stop here if the showcase built none.
    ASSERT_NE(camera, nullptr);
    engine::RenderStats on;
    engine::RenderStats off;
    engine::Bitmap culled = Draw(*camera, true, on, 320, 180);
    engine::Bitmap full = Draw(*camera, false, off, 320, 180);
    EXPECT_TRUE(culled == full) << "culling changed the picture";
    // Each renderer must be either drawn or culled, so the two counts together equal what is drawn
    // without culling. The number of draw calls may be equal as well, if everything happens to be
    // in view.
    EXPECT_EQ(on.renderersDrawn + on.renderersCulledByFrustum, off.renderersDrawn);
    EXPECT_LE(on.drawCalls, off.drawCalls);
}

}  // namespace

// The graphics quality levels, the choice for software GL, and what the scene renderer does
// with them: the shadow map drawn again only when it changed, its size, the draw distance,
// far meshes standing in for what is far away.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/image/Bitmap.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsQuality.h"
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

// Names and levels must map both ways. The refused strings cover an empty name, an unknown one, a
// capital letter, a trailing space and a number, so the match has to be exact, with no trimming or
// case folding.
TEST(GraphicsQuality, NamesReadBackAndAnythingElseIsRefused) {
    for (engine::GraphicsQuality quality :
         {engine::GraphicsQuality::Low, engine::GraphicsQuality::Medium, engine::GraphicsQuality::High}) {
        EXPECT_EQ(engine::ParseQuality(engine::QualityName(quality)), quality);
    }
    for (const char* bad : {"", "ultra", "Low", "high ", "2"}) {
        EXPECT_FALSE(engine::ParseQuality(bad).has_value()) << bad;
    }
}

TEST(GraphicsQuality, LowerLevelsDrawLessAndHighDrawsAsBefore) {
    const auto low = engine::QualitySettings::For(engine::GraphicsQuality::Low);
    const auto medium = engine::QualitySettings::For(engine::GraphicsQuality::Medium);
    const auto high = engine::QualitySettings::For(engine::GraphicsQuality::High);
    EXPECT_LE(low.samples, medium.samples);
    EXPECT_LE(medium.samples, high.samples);
    EXPECT_LT(low.shadowMapSize, high.shadowMapSize);
    EXPECT_LE(medium.shadowMapSize, high.shadowMapSize);
    // Zero stands for no limit, as High shows below. Without this check a Low distance of zero
    // would pass the next comparison as the smallest value while really drawing the farthest.
    EXPECT_GT(low.drawDistance, 0.0f);
    EXPECT_LT(low.drawDistance, medium.drawDistance);
    // High keeps the renderer's full picture: 4x multisampling, a 2048 map every change, no limit.
    EXPECT_EQ(high.samples, 4);
    EXPECT_EQ(high.shadowMapSize, 2048);
    EXPECT_EQ(high.drawDistance, 0.0f);
    EXPECT_EQ(high.shadowInterval, 1);
    EXPECT_TRUE(high.softShadows);
    EXPECT_FALSE(high.farMeshes);
    EXPECT_TRUE(low.farMeshes);
}

TEST(GraphicsQuality, SoftwareRenderersAreRecognisedByTheirGlRendererText) {
    struct Case {
        const char* renderer;
        bool software;
    };
    // The Radeon text names LLVM and the Intel one names Mesa although both are hardware, so
    // neither word alone may decide the answer. An empty text, as when no window exists, counts as
    // not software.
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Google SwiftShader", true},
        {"Software Rasterizer", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
        {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::IsSoftwareRenderer(c.renderer), c.software) << c.renderer;
}

// The level in use and the chosen level are separate: with nothing chosen, the renderer here falls
// back to High. Passing nullopt withdraws a choice, so the level returns to High instead of
// staying at Low.
TEST(GraphicsQuality, WithoutAWindowTheRendererDrawsAtHighUntilTold) {
    engine::Renderer renderer;
    EXPECT_FALSE(renderer.ChosenQuality().has_value());
    EXPECT_EQ(renderer.Quality(), engine::GraphicsQuality::High);
    EXPECT_TRUE(renderer.WindowRendererName().empty());
    renderer.SetQuality(engine::GraphicsQuality::Low);
    EXPECT_EQ(renderer.Quality(), engine::GraphicsQuality::Low);
    renderer.SetQuality(std::nullopt);
    EXPECT_EQ(renderer.Quality(), engine::GraphicsQuality::High);
}

// The sum runs from 0 to 765 and leaves alpha out. The margin of 120 used by the shadow checks is
// on this scale, which is 40 per channel on a grey surface.
int Brightness(glm::u8vec4 p) { return p.r + p.g + p.b; }

// Gives the largest gap in any one colour channel at any pixel, so 0 means the colours are
// identical; alpha is not compared. The channels are widened to int before subtracting, because in
// unsigned bytes 10 - 12 would wrap to 254. Both pictures must have the same size, since b is read
// at a's coordinates.
int Difference(const engine::Bitmap& a, const engine::Bitmap& b) {
    int largest = 0;
    for (int y = 0; y < a.Height(); ++y) {
        for (int x = 0; x < a.Width(); ++x) {
            glm::ivec4 d = glm::abs(glm::ivec4(a.At(x, y)) - glm::ivec4(b.At(x, y)));
            largest = std::max({largest, d.r, d.g, d.b});
        }
    }
    return largest;
}

// A lit box over a ground under a sun, seen from above and in front.
class QualityScene : public ::testing::Test {
protected:
    static constexpr int kWidth = 160;
    static constexpr int kHeight = 120;

    // The light falls at 45 degrees, so a ray through the box's centre at height 1.5 reaches the
    // ground 1.5 m further along X. That makes (1.5, 0, 0) the middle of the shadow and (-3, 0, 0)
    // open ground, the two points the tests compare. Fog is off so that distance does not tint the
    // brightness read there.
    QualityScene() {
        engine::SceneObject* eye = world.CreateObject("MainCamera");
        camera = eye->AddComponent<engine::Camera>();
        camera->fieldOfView = 60.0f;
        camera->farClip = 500.0f;
        eye->GetTransform().SetPosition({0, 7, -7});
        eye->GetTransform().LookAt({0, 0, 0});
        auto* environment = world.CreateObject("Environment")->AddComponent<engine::RenderEnvironment>();
        environment->fogEnabled = false;
        engine::MeshBuilder ground;
        ground.AddGroundQuad({0, 0, 0}, {30, 30});
        white = std::make_shared<engine::Material>("Ground", engine::Color(0.9f, 0.9f, 0.9f));
        world.CreateObject("Ground")->AddComponent<engine::MeshRenderer>(ground.Build("Ground"), white);
        box = rendertest::AddBox(world, "Box", {0, 1.5f, 0}, {1, 1, 1}, white);
        engine::SceneObject* sun = world.CreateObject("Sun");
        sun->AddComponent<engine::Light>();
        sun->GetTransform().SetRotation(engine::Transform::LookRotation({1, -1, 0}));  // shadow 1.5 m to +X
    }

    // The same renderer serves each call in a test, so its shadow map carries over from one
    // picture to the next, and LastStats must be read before the next Take.
    engine::Bitmap Take() { return rendertest::TakeOpaque(renderer, world, *camera, kWidth, kHeight); }

    // Projects with the camera's present pose, so it has to be called after the camera is moved.
    // The result is cut to whole pixels and not clamped: the point must lie inside the picture.
    glm::ivec2 PixelOf(const glm::vec3& point) const {
        glm::vec3 p =
            camera->WorldToScreenPoint(point, {static_cast<float>(kWidth), static_cast<float>(kHeight)});
        return {static_cast<int>(p.x), static_cast<int>(p.y)};
    }
    // Reads whatever was drawn at that pixel. If something stands between the camera and the
    // point, the brightness is that of the object in front, so the points chosen have to be in
    // plain view.
    int BrightnessAt(const engine::Bitmap& image, const glm::vec3& point) const {
        glm::ivec2 pixel = PixelOf(point);
        return Brightness(image.At(pixel.x, pixel.y));
    }

    engine::Renderer renderer;
    engine::World world;
    // The world owns the camera and the box; these pointers are valid only as long as it keeps
    // those objects.
    engine::Camera* camera = nullptr;
    engine::SceneObject* box = nullptr;
    std::shared_ptr<engine::Material> white;
};

TEST_F(QualityScene, AnUnchangedShadowMapIsReusedAndAMovedCasterRedrawsIt) {
    engine::Bitmap first = Take();
    EXPECT_TRUE(renderer.LastStats().shadowMapRedrawn) << "the first picture draws the map";
    EXPECT_GT(renderer.LastStats().shadowCasters, 0);
    engine::Bitmap again = Take();
    EXPECT_FALSE(renderer.LastStats().shadowMapRedrawn) << "nothing moved";
    EXPECT_EQ(renderer.LastStats().shadowCasters, 0);
    // The counters alone would not show a stale or damaged map, so the picture is compared as
    // well. The next check makes sure there is a shadow in it at all, since two pictures without
    // one would also be equal.
    EXPECT_EQ(Difference(first, again), 0) << "the reused map gives the same picture";
    EXPECT_LT(BrightnessAt(again, {1.5f, 0, 0}) + 120, BrightnessAt(again, {-3.0f, 0, 0}));

    // The box moves 3 m to -X: its shadow goes with it.
    box->GetTransform().SetPosition({-3.0f, 1.5f, 0});
    engine::Bitmap moved = Take();
    EXPECT_TRUE(renderer.LastStats().shadowMapRedrawn);
    // The new shadow centre is -3 + 1.5 = -1.5. The old centre at 1.5 is now the bright side of
    // the comparison, so a shadow left behind there would fail it.
    EXPECT_LT(BrightnessAt(moved, {-1.5f, 0, 0}) + 120, BrightnessAt(moved, {1.5f, 0, 0}));

    // So does a caster's mesh changing in place.
    engine::MeshBuilder wide;
    wide.AddBox({0, 0, 0}, {4, 1, 1});
    // Set changes the contents of the mesh the renderer already holds. The object's position and
    // the mesh pointer stay the same, so a check on those two alone would wrongly keep the old
    // map.
    box->GetComponent<engine::MeshRenderer>()->GetMesh()->Set(wide.Build("Wide")->Vertices(),
                                                              {wide.Build("Wide")->Indices(0)});
    Take();
    EXPECT_TRUE(renderer.LastStats().shadowMapRedrawn) << "a new mesh version";
}

TEST_F(QualityScene, EveryLevelCastsTheShadowAndSwitchingLevelsRemakesTheMap) {
    // Each step changes the map's size (low and medium share one).
    for (engine::GraphicsQuality quality : {engine::GraphicsQuality::High, engine::GraphicsQuality::Low,
                                            engine::GraphicsQuality::High, engine::GraphicsQuality::Medium}) {
        SCOPED_TRACE(std::string(engine::QualityName(quality)));
        renderer.SetQuality(quality);
        engine::Bitmap image = Take();
        EXPECT_TRUE(renderer.LastStats().shadowMapRedrawn) << "a map of another size is drawn anew";
        EXPECT_LT(BrightnessAt(image, {1.5f, 0, 0}) + 120, BrightnessAt(image, {-3.0f, 0, 0}));
    }
}

TEST_F(QualityScene, LowLeavesOutWhatIsBeyondItsDrawDistance) {
    const float low = engine::QualitySettings::For(engine::GraphicsQuality::Low).drawDistance;
    // A tall red tower straight ahead, farther than low draws; the camera looks at it.
    camera->GetTransform().SetPosition({0, 2, 0});
    camera->GetTransform().LookAt({0, 2, 10});
    // The camera stands at z = 0, and the tower is 2 m deep, so its near face is 39 m past Low's
    // limit. It must still be inside the camera's far clip of 500 m, or High would lose it too.
    const float z = low + 40.0f;
    rendertest::AddBox(world, "Tower", {0, 20, z}, {30, 40, 2}, rendertest::Unlit(engine::Color(1, 0, 0)));
    // Taken after the camera has turned. The tower spans heights 0 to 40, so a point at height 4
    // falls on its face and clear of the ground.
    const glm::ivec2 pixel = PixelOf({0, 4, z});
    for (auto [quality, drawn] :
         {std::pair{engine::GraphicsQuality::High, true}, std::pair{engine::GraphicsQuality::Medium, true},
          std::pair{engine::GraphicsQuality::Low, false}}) {
        SCOPED_TRACE(std::string(engine::QualityName(quality)));
        renderer.SetQuality(quality);
        engine::Bitmap image = Take();
        glm::u8vec4 p = image.At(pixel.x, pixel.y);
        // The tower is unlit, so light and shadow cannot alter its red, and the colour alone tells
        // whether it was drawn. The count below ties its absence to the distance limit and not to
        // some other cause.
        EXPECT_EQ(p.r > 200 && p.g < 40, drawn) << int(p.r) << "," << int(p.g) << "," << int(p.b);
        EXPECT_EQ(renderer.LastStats().renderersCulledByDistance > 0, !drawn);
    }
}

TEST_F(QualityScene, AFarMeshStandsInBeyondItsDistanceWhereTheQualityAllowsIt) {
    // The far look is red and long along Z, so both its colour and its shadow tell it apart.
    engine::MeshBuilder far;
    far.SetColor(engine::Color(1, 0, 0));
    // Centred on the box, this mesh reaches 2.5 m either way along Z, against 0.5 m for the box
    // itself. Its shadow therefore covers z = 2, where the box's own shadow does not reach.
    far.AddBox({0, 0, 0}, {1, 1, 5});
    auto* renderer3d = box->GetComponent<engine::MeshRenderer>();
    const glm::vec3 top{0, 2.0f, 0};            // the box's top face, about 9 m from the camera
    const glm::vec3 beyondNear{1.5f, 0, 2.0f};  // in the far mesh's shadow only
    struct Case {
        engine::GraphicsQuality quality;
        float farDistance;
        bool farSeen;
        bool farShadow;
    };
    // The colour seen and the shadow cast are decided separately. In the second case the box is
    // nearer than 100 m, so it is seen in its own white, yet at Low its shadow already comes from
    // the far mesh.
    const Case cases[] = {
        {engine::GraphicsQuality::Low, 2.0f, true, true},
        {engine::GraphicsQuality::Low, 100.0f, false, true},  // near: seen in full, shadow from the far mesh
        {engine::GraphicsQuality::Medium, 2.0f, true, true},
        {engine::GraphicsQuality::High, 2.0f, false, false},  // high draws every mesh in full
    };
    // The reference is taken before a far mesh is set, while this point is still sunlit. The
    // shadow checks below measure against it.
    const int lit = BrightnessAt(Take(), beyondNear);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(engine::QualityName(c.quality)) + " at " + std::to_string(c.farDistance));
        renderer3d->SetFarMesh(far.Build("Far"), c.farDistance);
        renderer.SetQuality(c.quality);
        engine::Bitmap image = Take();
        glm::u8vec4 p = image.At(PixelOf(top).x, PixelOf(top).y);
        // A grey pixel has equal red and green, so it cannot pass: 150 is not above 2 * 150 + 20.
        // Only the red far mesh can, however brightly it is lit.
        EXPECT_EQ(p.r > 2 * p.g + 20, c.farSeen) << int(p.r) << "," << int(p.g) << "," << int(p.b);
        EXPECT_EQ(BrightnessAt(image, beyondNear) + 120 < lit, c.farShadow)
            << BrightnessAt(image, beyondNear);
    }
    // Without a far mesh the renderer's own mesh is drawn at every level.
    renderer3d->SetFarMesh(nullptr, 2.0f);
    renderer.SetQuality(engine::GraphicsQuality::Low);
    engine::Bitmap image = Take();
    glm::u8vec4 p = image.At(PixelOf(top).x, PixelOf(top).y);
    // These are the opposite outcomes to the far cases above: the top is grey again, and the
    // ground at z = 2 is within 120 of its sunlit value.
    EXPECT_LT(p.r, p.g + 20);
    EXPECT_GT(BrightnessAt(image, beyondNear) + 120, lit);
}

TEST_F(QualityScene, SoftAndHardShadowEdgesComeFromTheirOwnShaders) {
    std::string error;
    std::unique_ptr<engine::OffscreenContext> context = engine::OffscreenContext::Create(&error);
    // The context must be current before the GL objects below are made. Being declared first, it
    // is also destroyed last, after the target, the scene and the cache that were built on its
    // API.
    ASSERT_TRUE(context != nullptr && context->MakeCurrent()) << error;
    const engine::GlApi& gl = context->Api();
    engine::GpuCache cache(gl);
    engine::SceneRenderer scene(gl, cache);
    engine::RenderTarget target(gl);
    ASSERT_TRUE(scene.Initialize(&error) && target.Create(kWidth, kHeight, 0, &error)) << error;
    // Only softShadows differs between the two calls; the rest stays at High. A difference between
    // the pictures can then come only from the edge filter, not from the map's size or the draw
    // distance.
    auto take = [&](bool soft) {
        engine::QualitySettings settings = engine::QualitySettings::For(engine::GraphicsQuality::High);
        settings.softShadows = soft;
        scene.SetQuality(settings);
        engine::RenderStats stats;
        scene.Render(world, *camera, engine::ViewTarget{target.Framebuffer(), kWidth, kHeight, false},
                     engine::OutlineSettings{}, stats);
        return target.Read();
    };
    const engine::Bitmap soft = take(true);
    const engine::Bitmap hard = take(false);
    // The same shadow, with edges filtered over more texels in one of them.
    EXPECT_LT(BrightnessAt(hard, {1.5f, 0, 0}) + 120, BrightnessAt(hard, {-3.0f, 0, 0}));
    // In the middle of the shadow the filter finds nothing but shadowed texels, so both ways give
    // the same value. The difference demanded next has to come from the edges.
    EXPECT_EQ(BrightnessAt(hard, {1.5f, 0, 0}), BrightnessAt(soft, {1.5f, 0, 0}));
    EXPECT_GT(Difference(soft, hard), 0);
    EXPECT_EQ(Difference(take(true), soft), 0) << "switching back gives the soft picture again";
}

TEST_F(QualityScene, WithAnIntervalAMovedCasterRedrawsTheMapOnlyThatOften) {
    std::string error;
    std::unique_ptr<engine::OffscreenContext> context = engine::OffscreenContext::Create(&error);
    ASSERT_TRUE(context != nullptr && context->MakeCurrent()) << error;
    const engine::GlApi& gl = context->Api();
    engine::GpuCache cache(gl);
    engine::SceneRenderer scene(gl, cache);
    engine::RenderTarget target(gl);
    ASSERT_TRUE(scene.Initialize(&error) && target.Create(kWidth, kHeight, 0, &error)) << error;
    engine::QualitySettings settings = engine::QualitySettings::For(engine::GraphicsQuality::Low);
    // The interval is set by hand so that the expected pattern below does not depend on the value
    // Low happens to carry.
    settings.shadowInterval = 3;
    scene.SetQuality(settings);
    const engine::ViewTarget view{target.Framebuffer(), kWidth, kHeight, false};
    // Draws one frame and tells whether the shadow map was redrawn in it. Each call counts towards
    // the interval, so an extra call would shift the patterns expected below.
    auto frame = [&] {
        engine::RenderStats stats;
        scene.Render(world, *camera, view, engine::OutlineSettings{}, stats);
        return stats.shadowMapRedrawn;
    };
    EXPECT_TRUE(frame()) << "the first frame draws the map";
    std::vector<bool> redrawn;
    for (int i = 0; i < 5; ++i) {
        box->GetTransform().SetPosition({-0.2f * static_cast<float>(i + 1), 1.5f, 0});  // moves every frame
        redrawn.push_back(frame());
    }
    // Counting the first frame as 0, the map is drawn at frame 0 and next at frame 3, which is the
    // third entry here. Frames 4 and 5 wait again although the box moved in both.
    EXPECT_EQ(redrawn, (std::vector<bool>{false, false, true, false, false}));
    // Once it stops, the map catches up when the interval is over and then stays.
    redrawn.clear();
    for (int i = 0; i < 4; ++i) redrawn.push_back(frame());
    // Frame 6 ends the interval that began at frame 3. The map still lacks the last two moves, so
    // it is redrawn once; after that nothing has changed, and the end of another interval at frame
    // 9 is no reason to draw it again.
    EXPECT_EQ(redrawn, (std::vector<bool>{true, false, false, false}));
    // The box stands at x = -1: its shadow falls 1.5 m to +X of it.
    engine::Bitmap image = target.Read();
    EXPECT_LT(BrightnessAt(image, {0.5f, 0, 0}) + 120, BrightnessAt(image, {-4.0f, 0, 0}));
}

}  // namespace

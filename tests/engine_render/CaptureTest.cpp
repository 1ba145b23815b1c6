/*
 * Renders small scenes off screen and checks single pixels, draw statistics and error texts, and
 * also tests camera projection and the choice of the main camera. The Capture fixture gives each
 * of its tests a new world with a fogless environment and a 60 degree camera. A test adds boxes
 * and lights, calls Take and reads pixels, with PixelOf telling where a world point lands. Take
 * goes through one renderer that outlives the fixtures, so settings such as the outlined object
 * last until they are changed. The tests that count render targets or context attempts build their
 * own renderer.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/image/Bitmap.h"
#include "engine/render/Camera.h"
#include "engine/render/GlContext.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderEnvironment.h"
#include "engine/render/Renderer.h"
#include "engine/scene/World.h"
#include "engine_render/RenderTestSupport.h"

namespace {

// The size sets where the sampled pixels fall: the centre is column 48, row 32, and with a 60
// degree view the front of a 2 m box at z = 5 reaches about 14 pixels from it each way. Changing
// the size or the field of view moves the fixed coordinates used below.
constexpr int kWidth = 96;
constexpr int kHeight = 64;
const engine::Color kBoxColor = engine::Color::FromHex(0x3080C0);

// One headless renderer for the whole file: OSMesa contexts are cheap, shaders less so.
engine::Renderer& SharedRenderer() {
    // Built on the first call and kept until the program ends, so a setting made by one test is
    // still there in the next.
    static engine::Renderer renderer;
    return renderer;
}

// Compares a pixel with a float colour one channel at a time, after rounding the colour to 0..255:
// 0.5 becomes 127.5 + 0.5 = 128. Alpha counts as a channel too, so a transparent pixel never
// matches an opaque colour, whatever its red, green and blue are.
bool Near(glm::u8vec4 pixel, const engine::Color& color, int tolerance) {
    glm::ivec4 expected(static_cast<int>(color.r * 255.0f + 0.5f), static_cast<int>(color.g * 255.0f + 0.5f),
                        static_cast<int>(color.b * 255.0f + 0.5f), static_cast<int>(color.a * 255.0f + 0.5f));
    glm::ivec4 got(pixel);
    for (int i = 0; i < 4; ++i) {
        if (std::abs(got[i] - expected[i]) > tolerance) return false;
    }
    return true;
}

// The sum runs from 0 to 765 and leaves alpha out. The 8-bit channels are promoted to int before
// they are added, so a white pixel does not wrap around.
int Brightness(glm::u8vec4 p) { return p.r + p.g + p.b; }

::testing::AssertionResult HasOpaquePixel(const engine::Bitmap& image) {
    // One pixel with alpha above 0 is enough, even a half-transparent one. A bitmap without pixels
    // never enters the loops and gives the failure.
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            if (image.At(x, y).a > 0) return ::testing::AssertionSuccess();
        }
    }
    return ::testing::AssertionFailure() << "every pixel is transparent";
}

// A camera at the origin looking along +Z, no fog, and helpers to put boxes in front of it.
class Capture : public ::testing::Test {
protected:
    // Fog is switched off because it would tint the box colours that the tests compare within a
    // few steps. The outlined object is cleared because the renderer is shared: a pointer set by
    // an earlier test would refer to an object of a world that is gone.
    Capture() {
        engine::SceneObject* eye = world.CreateObject("MainCamera");
        camera = eye->AddComponent<engine::Camera>();
        camera->fieldOfView = 60.0f;
        auto* environment = world.CreateObject("Environment")->AddComponent<engine::RenderEnvironment>();
        environment->fogEnabled = false;
        SharedRenderer().SetOutlinedObject(nullptr);
    }

    static std::shared_ptr<engine::Material> Unlit(const engine::Color& color) {
        return rendertest::Unlit(color);
    }
    engine::SceneObject* AddBox(const char* name, const glm::vec3& position, const glm::vec3& size,
                                std::shared_ptr<engine::Material> material) {
        return rendertest::AddBox(world, name, position, size, std::move(material));
    }

    // Failures are reported with EXPECT because the ASSERT macros need a function that returns
    // void. After a failed capture the caller goes on with a default bitmap, so a test that
    // depends on the size should assert it first, as the first test does.
    engine::Bitmap Take(int width = kWidth, int height = kHeight) {
        engine::CaptureOptions options;
        options.width = width;
        options.height = height;
        engine::CaptureResult result = SharedRenderer().Capture(world, *camera, options);
        EXPECT_TRUE(result.Ok()) << result.error;
        return result.Ok() ? *result.image : engine::Bitmap();
    }

    // Gives the pixel, counted from the top left, that shows a world point. The fraction is cut
    // off, so 67.8 gives column 67, and the depth in z is dropped. Width and height must be those
    // of the capture being read, as they decide both the scale and the aspect ratio.
    glm::ivec2 PixelOf(const glm::vec3& point, int width = kWidth, int height = kHeight) const {
        glm::vec3 p =
            camera->WorldToScreenPoint(point, {static_cast<float>(width), static_cast<float>(height)});
        return {static_cast<int>(p.x), static_cast<int>(p.y)};
    }

    engine::World world;
    engine::Camera* camera = nullptr;
};

// The front face is at z = 4, where the view reaches 4 * tan(30) = 2.31 m up. The face reaches 1
// m, or 1 / 2.31 * 32 = 13.9 pixels from the centre, so it covers the middle and stays far from
// the corners.
TEST_F(Capture, ABoxInFrontOfTheCameraFillsTheCentreAndLeavesTheCornersClear) {
    AddBox("Box", {0, 0, 5}, {2, 2, 2}, Unlit(kBoxColor));
    engine::Bitmap image = Take();
    ASSERT_EQ(image.Width(), kWidth);
    ASSERT_EQ(image.Height(), kHeight);
    EXPECT_TRUE(HasOpaquePixel(image));
    glm::u8vec4 centre = image.At(kWidth / 2, kHeight / 2);
    EXPECT_TRUE(Near(centre, kBoxColor, 3)) << glm::ivec4(centre).r << "," << glm::ivec4(centre).g << ","
                                            << glm::ivec4(centre).b << "," << glm::ivec4(centre).a;
    // Capture leaves alpha 0 where nothing was drawn, instead of painting the camera's background
    // as CaptureFrame does.
    for (glm::ivec2 corner : {glm::ivec2(0, 0), glm::ivec2(kWidth - 1, 0), glm::ivec2(0, kHeight - 1),
                              glm::ivec2(kWidth - 1, kHeight - 1)}) {
        EXPECT_EQ(image.At(corner.x, corner.y).a, 0) << corner.x << "," << corner.y;
    }
}

TEST_F(Capture, RightIsRightAndUpIsUp) {
    const engine::Color red(1, 0, 0);
    const engine::Color green(0, 1, 0);
    AddBox("Right", {2.0f, 0, 6}, {0.8f, 0.8f, 0.8f}, Unlit(red));
    AddBox("Up", {0, 1.5f, 6}, {0.8f, 0.8f, 0.8f}, Unlit(green));
    engine::Bitmap image = Take();
    // The points lie on the front faces, at z = 6 - 0.4 = 5.6, since that is the surface the
    // camera sees. They land near column 67, row 32 and column 48, row 17; the mirrored spots
    // checked at the end are column 95 - 67 = 28 and row 63 - 17 = 46.
    glm::ivec2 right = PixelOf({2.0f, 0, 5.6f});
    glm::ivec2 up = PixelOf({0, 1.5f, 5.6f});
    EXPECT_GT(right.x, kWidth / 2);
    EXPECT_LT(up.y, kHeight / 2);
    EXPECT_TRUE(Near(image.At(right.x, right.y), red, 3));
    EXPECT_TRUE(Near(image.At(up.x, up.y), green, 3));
    // Nothing was drawn where the mirror images would be.
    EXPECT_EQ(image.At(kWidth - 1 - right.x, right.y).a, 0);
    EXPECT_EQ(image.At(up.x, kHeight - 1 - up.y).a, 0);
}

// One object layer with one camera mask: bit n of the mask lets layer n through.
struct LayerCase {
    int layer;
    std::uint32_t mask;
    bool drawn;
};

// Takes the world, camera and Take from Capture and adds the parameter, so each case starts with a
// world of its own.
class LayerCulling : public Capture, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(LayerCulling, AnObjectIsDrawnOnlyWhenTheMaskHasItsLayer) {
    AddBox("Box", {0, 0, 5}, {2, 2, 2}, Unlit(kBoxColor))->SetLayer(GetParam().layer);
    camera->cullingMask = GetParam().mask;
    engine::Bitmap image = Take();
    EXPECT_EQ(image.At(kWidth / 2, kHeight / 2).a > 0, GetParam().drawn);
    // The statistics describe the latest capture, so they are read after Take. The box is the only
    // renderer in the world, which is why it has to appear in exactly one of the two counters.
    EXPECT_EQ(SharedRenderer().LastStats().renderersDrawn, GetParam().drawn ? 1 : 0);
    EXPECT_EQ(SharedRenderer().LastStats().renderersCulledByLayer, GetParam().drawn ? 0 : 1);
}

// The cases cover a full mask, a mask with only the box's bit missing, one with only that bit set,
// and an empty one. Layer 31 uses the top bit of the mask, where a signed shift or comparison
// would show up; the literals are unsigned for the same reason.
INSTANTIATE_TEST_SUITE_P(Capture, LayerCulling,
                         ::testing::Values(LayerCase{0, 0xFFFFFFFFu, true}, LayerCase{8, ~(1u << 8), false},
                                           LayerCase{8, 1u << 8, true}, LayerCase{31, 1u << 31, true},
                                           LayerCase{31, 0x7FFFFFFFu, false}, LayerCase{3, 0u, false}));

TEST_F(Capture, TheOutlinedObjectGetsARimOfTheOutlineColour) {
    engine::SceneObject* box = AddBox("Box", {0, 0, 5}, {2, 2, 2}, Unlit(kBoxColor));
    int row = kHeight / 2;
    // Walks right from the centre along the middle row to the first pixel that is no longer solid
    // box colour. It stops at the last column at the latest, so the walk cannot leave the image.
    auto firstOutside = [&](const engine::Bitmap& image) {
        int x = kWidth / 2;
        while (x < kWidth - 1 && image.At(x, row).a == 255 && Near(image.At(x, row), kBoxColor, 3)) ++x;
        return x;
    };
    engine::Bitmap plain = Take();
    // The edge comes out near column 62, about 14 to the right of the centre. That pixel may be
    // only partly covered, so the comparisons start one column further out, which has to be empty
    // before the outline is turned on.
    int edge = firstOutside(plain);
    ASSERT_LT(edge, kWidth - 6);
    EXPECT_EQ(plain.At(edge + 1, row).a, 0);

    const engine::Color outline = engine::Color::FromHex(0xFFC93C);
    SharedRenderer().SetOutlineColor(outline);
    // With a width of 4, the column at edge + 1 lies inside the rim and the one at edge + 8 well
    // beyond it.
    SharedRenderer().SetOutlineWidth(4.0f);
    SharedRenderer().SetOutlinedObject(box);
    engine::Bitmap outlined = Take();
    // Cleared before the checks so that the shared renderer does not carry the box into later
    // captures. The statistics read at the end still belong to the outlined capture, because
    // changing the setting draws nothing.
    SharedRenderer().SetOutlinedObject(nullptr);
    EXPECT_TRUE(Near(outlined.At(edge + 1, row), outline, 8));
    EXPECT_TRUE(Near(outlined.At(kWidth / 2, row), kBoxColor, 3));  // the object itself is untouched
    EXPECT_EQ(outlined.At(edge + 8, row).a, 0);                     // and the rim is only a few pixels wide
    EXPECT_GT(SharedRenderer().LastStats().outlinedDraws, 0);
}

TEST_F(Capture, AHighlightIsSeeThrough) {
    AddBox("Marker", {0, 0, 5}, {2, 2, 0.1f},
           engine::Material::CreateHighlight(engine::Color(0.3f, 0.85f, 1.0f, 0.4f)));
    engine::Bitmap image = Take();
    // An alpha of 0.4 is 102 on the 8-bit scale. The wide limits leave room for the way the
    // surface is blended, while ruling out both a marker that was not drawn (0) and a solid one
    // (255).
    int alpha = image.At(kWidth / 2, kHeight / 2).a;
    EXPECT_GT(alpha, 60);
    EXPECT_LT(alpha, 230);
}

TEST_F(Capture, SurfacesFacingTheSunAreBrighterThanThoseFacingAway) {
    AddBox("Box", {0, 0, 5}, {2, 2, 2},
           std::make_shared<engine::Material>("Lit", engine::Color(0.8f, 0.8f, 0.8f)));
    engine::SceneObject* sun = world.CreateObject("Sun");
    auto* light = sun->AddComponent<engine::Light>();
    // Without shadows, the direction of the light is the only thing that differs between the two
    // captures.
    light->castShadows = false;
    // The light travels along the sun's forward: towards -Z it lights the box's far side only.
    sun->GetTransform().SetRotation(engine::Transform::LookRotation({0, 0, -1}));
    int away = Brightness(Take().At(kWidth / 2, kHeight / 2));
    sun->GetTransform().SetRotation(engine::Transform::LookRotation({0, 0, 1}));  // from behind the camera
    int facing = Brightness(Take().At(kWidth / 2, kHeight / 2));
    EXPECT_GT(away, 30);  // the ambient term keeps the shaded side visible
    // The margin is on the summed scale of 0 to 765, so 150 means about 50 steps in each channel
    // of this grey box.
    EXPECT_GT(facing, away + 150);
}

TEST_F(Capture, ALightGivenToTheCaptureLightsItInsteadOfTheSun) {
    AddBox("Box", {0, 0, 5}, {2, 2, 2},
           std::make_shared<engine::Material>("Lit", engine::Color(0.8f, 0.8f, 0.8f)));
    // The sun lights the far side only; the capture's own light shines from behind the camera.
    engine::SceneObject* sun = world.CreateObject("Sun");
    sun->AddComponent<engine::Light>()->castShadows = false;
    sun->GetTransform().SetRotation(engine::Transform::LookRotation({0, 0, -1}));
    engine::SceneObject* lamp = world.CreateObject("Lamp");
    auto* studio = lamp->AddComponent<engine::Light>();
    studio->castShadows = false;
    lamp->GetTransform().SetRotation(engine::Transform::LookRotation({0, 0, 1}));
    // Two lights are in the world, so the test first makes sure that the search picks the sun. If
    // it picked the lamp, the capture without a given light would already be the bright one and
    // the comparison would prove nothing.
    ASSERT_EQ(engine::Light::FindSun(world), sun->GetComponent<engine::Light>());

    const int bySun = Brightness(Take().At(kWidth / 2, kHeight / 2));
    engine::CaptureOptions options;
    options.width = kWidth;
    options.height = kHeight;
    // The light belongs to the options of a single call. Take does not set it, so this capture is
    // made directly and the later Take goes back to the light found in the world.
    options.light = studio;
    engine::CaptureResult lit = SharedRenderer().Capture(world, *camera, options);
    ASSERT_TRUE(lit.Ok()) << lit.error;
    const int byLamp = Brightness(lit.image->At(kWidth / 2, kHeight / 2));
    EXPECT_GT(byLamp, bySun + 150);
    // The next capture without one is lit by the sun again.
    EXPECT_EQ(Brightness(Take().At(kWidth / 2, kHeight / 2)), bySun);
}

TEST_F(Capture, ABoxThrowsItsShadowOnTheGround) {
    camera->GetTransform().SetPosition({0, 7, -7});
    camera->GetTransform().LookAt({0, 0, 0});
    engine::MeshBuilder ground;
    ground.AddGroundQuad({0, 0, 0}, {30, 30});
    auto white = std::make_shared<engine::Material>("Ground", engine::Color(0.9f, 0.9f, 0.9f));
    world.CreateObject("Ground")->AddComponent<engine::MeshRenderer>(ground.Build("Ground"), white);
    AddBox("Box", {0, 1.5f, 0}, {1, 1, 1}, white);
    engine::SceneObject* sun = world.CreateObject("Sun");
    auto* light = sun->AddComponent<engine::Light>();
    sun->GetTransform().SetRotation(
        engine::Transform::LookRotation({1, -1, 0}));  // the shadow falls 1.5 m to +X

    // This size is not the default one, so it has to be passed to both PixelOf and Take for the
    // coordinates to fit the picture.
    const int w = 160;
    const int h = 120;
    glm::ivec2 shadowSpot = PixelOf({1.5f, 0, 0}, w, h);
    glm::ivec2 sunnySpot = PixelOf({-3.0f, 0, 0}, w, h);
    engine::Bitmap shadowed = Take(w, h);
    int inShadow = Brightness(shadowed.At(shadowSpot.x, shadowSpot.y));
    int inSun = Brightness(shadowed.At(sunnySpot.x, sunnySpot.y));
    EXPECT_LT(inShadow + 120, inSun);

    // With shadows off, the same spot must be as bright as the sunny one in the first picture.
    // This shows that the darkness came from the shadow and not from the angle or distance of the
    // ground.
    light->castShadows = false;
    engine::Bitmap unshadowed = Take(w, h);
    EXPECT_NEAR(Brightness(unshadowed.At(shadowSpot.x, shadowSpot.y)), inSun, 12);
}

TEST_F(Capture, TheFrameCaptureDrawsTheInterfaceOverTheScene) {
    engine::UITexture stripes;
    // The id links the texture to the quads: the second quad ends with 7, while the first ends
    // with 0 and is filled with its plain colour. The pixels are four bytes each, one black texel
    // and then one white.
    stripes.id = 7;
    stripes.width = 2;
    stripes.height = 1;
    stripes.rgba = {0, 0, 0, 255, 255, 255, 255, 255};
    stripes.version = 1;
    engine::UIDrawList list;
    list.quads.push_back({{4, 4}, {24, 14}, {0, 0}, {1, 1}, {1, 0, 0, 1}, 0});
    // The quad is 40 pixels wide and shows two texels, so their centres fall at x = 50 and x = 70.
    // The checks sample there, where blending between the texels has little effect, and the
    // tolerance of 40 covers the rest.
    list.quads.push_back({{40, 30}, {80, 50}, {0, 0}, {1, 1}, {1, 1, 1, 1}, 7});
    list.textures.push_back(&stripes);
    AddBox("Box", {0, 0, 5}, {2, 2, 2}, Unlit(kBoxColor));
    engine::CaptureResult result = SharedRenderer().CaptureFrame(world, kWidth, kHeight, &list);
    ASSERT_TRUE(result.Ok()) << result.error;
    const engine::Bitmap& image = *result.image;
    EXPECT_TRUE(Near(image.At(10, 8), engine::Color(1, 0, 0), 3));            // top-left stays top-left
    EXPECT_TRUE(Near(image.At(50, 40), engine::Color(0, 0, 0), 40));          // the texture's left texel
    EXPECT_TRUE(Near(image.At(70, 40), engine::Color(1, 1, 1), 40));          // and its right one
    // Row 20 is inside the box, which spans about rows 18 to 46, but above the striped quad, which
    // starts at row 30.
    EXPECT_TRUE(Near(image.At(kWidth / 2, 20), kBoxColor, 3));                // the scene under it
    EXPECT_TRUE(Near(image.At(1, kHeight - 2), camera->backgroundColor, 3));  // a screenshot has its sky
}

TEST_F(Capture, RepeatedCapturesReuseOneTargetUntilTheSizeOrSamplesChange) {
    // A renderer of its own starts the count of targets at zero, which the shared one could not
    // promise.
    engine::Renderer renderer;
    engine::SceneObject* box = AddBox("Box", {0, 0, 5}, {2, 2, 2}, Unlit(kBoxColor));
    engine::CaptureOptions options;
    options.width = kWidth;
    options.height = kHeight;
    // The options are captured by reference, so the size and sample changes made later reach the
    // next call. A failed capture yields a bitmap of the requested size, which keeps the pixel
    // reads that follow inside an image.
    auto take = [&] {
        engine::CaptureResult result = renderer.Capture(world, *camera, options);
        EXPECT_TRUE(result.Ok()) << result.error;
        return result.Ok() ? *result.image : engine::Bitmap(options.width, options.height);
    };
    for (int i = 0; i < 3; ++i) {
        engine::Bitmap image = take();
        EXPECT_TRUE(Near(image.At(kWidth / 2, kHeight / 2), kBoxColor, 3)) << "capture " << i;
    }
    EXPECT_EQ(renderer.CaptureTargetsMade(), 1);

    // The reused target starts each picture clear: nothing of the box is left once it is gone.
    box->SetActive(false);
    engine::Bitmap empty = take();
    EXPECT_EQ(empty.At(kWidth / 2, kHeight / 2).a, 0);
    EXPECT_EQ(renderer.CaptureTargetsMade(), 1);

    struct Change {
        int width;
        int height;
        int samples;
        // The total number of targets made so far, not the number added by this step.
        int made;
    };
    // The first change makes target 2 and its repeat reuses it. Going back to 96x64 makes a third,
    // which shows that the earlier target of that size was not kept, and a change of samples alone
    // makes the fourth.
    for (const Change& c : {Change{64, 48, 0, 2}, Change{64, 48, 0, 2}, Change{kWidth, kHeight, 0, 3},
                            Change{kWidth, kHeight, 4, 4}, Change{kWidth, kHeight, 4, 4}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " samples " +
                     std::to_string(c.samples));
        options.width = c.width;
        options.height = c.height;
        options.samples = c.samples;
        engine::Bitmap image = take();
        EXPECT_EQ(image.Width(), c.width);
        EXPECT_EQ(image.Height(), c.height);
        EXPECT_EQ(renderer.CaptureTargetsMade(), c.made);
    }
}

// A capture size that must be refused, with the text that has to appear in the error. The name
// becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
struct FailureCase {
    const char* name;
    int width;
    int height;
    const char* mentions;
};

class CaptureFailure : public Capture, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(CaptureFailure, IsReportedWithAReasonAndNoImage) {
    engine::CaptureOptions options;
    options.width = GetParam().width;
    options.height = GetParam().height;
    engine::CaptureResult result = SharedRenderer().Capture(world, *camera, options);
    EXPECT_FALSE(result.Ok());
    // The image is an optional and must be left empty on failure, so a caller cannot take a blank
    // picture for a result.
    EXPECT_FALSE(result.image.has_value());
    EXPECT_NE(result.error.find(GetParam().mentions), std::string::npos) << result.error;
}

// The last case is one pixel over the limit in width only, which shows that each side is checked
// separately; its text fixes the limit at 8192.
INSTANTIATE_TEST_SUITE_P(
    Capture, CaptureFailure,
    ::testing::Values(FailureCase{"ZeroSize", 0, 0, "0x0"}, FailureCase{"ZeroHeight", 64, 0, "64x0"},
                      FailureCase{"Negative", -5, 10, "-5x10"},
                      FailureCase{"TooLarge", engine::Renderer::kMaxCaptureSize + 1, 8, "8193x8"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(Capture, WithoutAGlContextTheCaptureSaysWhyAndDoesNotRetry) {
    int attempts = 0;
    // The factory stands in for a machine without a display: it fills in the reason and returns
    // null. It counts its calls through a reference to attempts, which is declared first and
    // therefore outlives the renderer.
    engine::Renderer renderer([&](std::string* error) -> std::unique_ptr<engine::GlContext> {
        ++attempts;
        *error = "no display here";
        return nullptr;
    });
    engine::CaptureOptions options;
    options.width = 32;
    options.height = 32;
    for (int i = 0; i < 2; ++i) {
        engine::CaptureResult result = renderer.Capture(world, *camera, options);
        EXPECT_FALSE(result.Ok());
        EXPECT_NE(result.error.find("no GL context"), std::string::npos) << result.error;
        EXPECT_NE(result.error.find("no display here"), std::string::npos) << result.error;
    }
    // Two captures led to one attempt, so the failure is remembered and its reason is given again
    // the second time.
    EXPECT_EQ(attempts, 1);
    EXPECT_FALSE(renderer.RenderFrame(world, 32, 32, nullptr));  // no window either
}

TEST(CameraProjection, TheRayThroughAPointsPixelPassesThroughThePoint) {
    engine::World world;
    engine::SceneObject* eye = world.CreateObject("Eye");
    eye->GetTransform().SetPosition({1, 2, 3});
    eye->GetTransform().LookAt({4, 1, 9});
    auto* camera = eye->AddComponent<engine::Camera>();
    const glm::vec2 screen(1280, 720);
    for (glm::vec3 point : {glm::vec3(4, 1, 9), glm::vec3(6, 3, 12), glm::vec3(-1, 0, 10)}) {
        glm::vec3 pixel = camera->WorldToScreenPoint(point, screen);
        engine::Ray ray = camera->ScreenPointToRay({pixel.x, pixel.y}, screen);
        glm::vec3 toPoint = point - ray.origin;
        // The cross product of two unit vectors has the sine of their angle as its length, so a
        // value near 0 means that the ray runs along the line to the point.
        EXPECT_NEAR(glm::length(glm::cross(glm::normalize(toPoint), ray.direction)), 0.0f, 1e-4f);
        // The z of a screen point is its depth along the camera's forward direction, not its
        // straight distance from the eye.
        EXPECT_NEAR(pixel.z, glm::dot(toPoint, eye->GetTransform().Forward()), 1e-3f);
    }
    // The camera looks straight at this point, so it must land in the middle of the 1280x720
    // screen.
    EXPECT_NEAR(camera->WorldToScreenPoint({4, 1, 9}, screen).x, 640.0f, 0.01f);
    EXPECT_NEAR(camera->WorldToScreenPoint({4, 1, 9}, screen).y, 360.0f, 0.01f);
}

// Each camera added here outranks the ones before it, so the expected answer changes at every
// step. Disabling the tagged one at the end must bring back the named camera, which shows that a
// disabled camera is passed over even when its tag matches.
TEST(CameraMain, TheTaggedCameraWinsThenTheNamedOneThenAnyOther) {
    engine::World world;
    auto* other = world.CreateObject("Photo")->AddComponent<engine::Camera>();
    EXPECT_EQ(engine::Camera::FindMain(world), other);
    auto* named = world.CreateObject("MainCamera")->AddComponent<engine::Camera>();
    EXPECT_EQ(engine::Camera::FindMain(world), named);
    engine::SceneObject* taggedObject = world.CreateObject("Eye");
    taggedObject->SetTag("MainCamera");
    auto* tagged = taggedObject->AddComponent<engine::Camera>();
    EXPECT_EQ(engine::Camera::FindMain(world), tagged);
    tagged->SetEnabled(false);
    EXPECT_EQ(engine::Camera::FindMain(world), named);
}

}  // namespace

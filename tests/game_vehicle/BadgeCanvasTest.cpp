// The ownership badge above a car of the player's in the game's own scene: a world-space
// canvas the renderer draws where the badge is, readable from the camera.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/CommandLine.h"
#include "engine/image/Png.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIDrawList.h"
#include "engine/ui/UIText.h"
#include "support/HeadlessSession.h"

namespace {

// Scene path of the car that SetUp spawns; the badge and its texts are found below it.
constexpr const char* kCar = "Garage/SpawnedVehicles/Varrow_Pipkin";

// Runs the real application without a window and drives it through console commands. Each test
// gets a fresh application and its own temporary directory.
class BadgeInTheScene : public ::testing::Test {
protected:
    void SetUp() override {
        app::CommandLine cl = testsupport::HeadlessCommandLine(dir.Path(), 5);
        app = std::make_unique<app::Application>(cl);
        // A failure here ends SetUp and the test body is not run, so the tests can use the
        // application without checking it again.
        ASSERT_TRUE(app->Start());
        // Down the street, clear of the garage's region, and the player in front of it.
        Run("frames 90\ntestpanel tutorial-done\nframes 30\ntestpanel car 0 -34 20 90\nframes 60\ngoto " +
            std::string(kCar) + "\nframes 20");
    }

    // Feeds the commands, one per line, to the console and returns all it printed. The added
    // newline ends the last command, so callers can leave it out.
    std::string Run(const std::string& commands) {
        std::istringstream in(commands + "\n");
        std::ostringstream out;
        app->RunConsole(in, out);
        return out.str();
    }

    // Writes a frame to a file through the console and reads it back. The result is empty when the
    // console does not report success, which the caller uses to detect that nothing can be
    // rendered.
    std::optional<engine::Bitmap> Screenshot(const std::string& name) {
        const std::filesystem::path file = dir.Path() / name;
        const std::string answer = Run("screenshot " + file.string());
        if (answer.find("\"ok\":true") == std::string::npos) return std::nullopt;
        std::ifstream in(file, std::ios::binary);
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
        std::string error;
        return engine::DecodePng(bytes, &error);
    }

    // Declared before the application, so it is destroyed after it and the directory object
    // outlives its user.
    testsupport::TempDir dir;
    std::unique_ptr<app::Application> app;
};

TEST_F(BadgeInTheScene, PurchasedIsDrawnAboveTheCarFacingTheCamera) {
    engine::World& world = app->World();
    engine::SceneObject* badge = world.Find(std::string(kCar) + "/OwnershipBadge");
    ASSERT_NE(badge, nullptr);
    ASSERT_TRUE(badge->IsActiveInHierarchy());
    auto* canvas = badge->GetComponent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr) << "the badge has no canvas to draw its texts on";
    EXPECT_EQ(canvas->Mode(), engine::CanvasMode::World);
    engine::SceneObject* title = world.Find(std::string(kCar) + "/OwnershipBadge/Purchased/Title/Text");
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->IsActiveInHierarchy());
    EXPECT_EQ(title->GetComponent<engine::UIText>()->Text(), "Purchased");
    engine::UIDrawList list;
    canvas->BuildDrawList(list);
    EXPECT_GT(list.quads.size(), 20u);  // the card and the glyphs of its lines

    const engine::Camera* camera = engine::Camera::FindMain(world);
    ASSERT_NE(camera, nullptr);
    // The projected corners are later compared with screenshot pixels, so this size has to match
    // the screenshots.
    const glm::vec2 screen(1280, 720);
    // Readable: the canvas's left edge appears left of its right edge, its top above its bottom.
    const glm::vec3 left = camera->WorldToScreenPoint(canvas->CanvasToWorld({0, 125}), screen);
    // The four points are the midpoints of the sides of a 600x250 canvas. A badge turned away from
    // the camera would appear mirrored and swap left with right.
    const glm::vec3 right = camera->WorldToScreenPoint(canvas->CanvasToWorld({600, 125}), screen);
    const glm::vec3 top = camera->WorldToScreenPoint(canvas->CanvasToWorld({300, 0}), screen);
    const glm::vec3 bottom = camera->WorldToScreenPoint(canvas->CanvasToWorld({300, 250}), screen);
    EXPECT_LT(left.x, right.x);
    // Screen y grows downwards, so the top has the smaller value.
    EXPECT_LT(top.y, bottom.y);
    ASSERT_GT(left.z, 0.0f);  // in front of the camera

    std::optional<engine::Bitmap> shown = Screenshot("shown.png");
    if (!shown) GTEST_SKIP() << "no offscreen rendering here";
    // Hiding the badge is the only change the test makes between the pictures, so a differing
    // pixel is put down to it.
    badge->SetActive(false);
    std::optional<engine::Bitmap> hidden = Screenshot("hidden.png");
    // The first screenshot worked, so a missing second one is a failure and no reason to skip.
    ASSERT_TRUE(hidden.has_value());

    // The frame changes inside the badge's projected rectangle, and only there.
    const glm::vec2 min(std::min(left.x, right.x), std::min(top.y, bottom.y));
    const glm::vec2 max(std::max(left.x, right.x), std::max(top.y, bottom.y));
    int inside = 0;
    int changedInside = 0;
    int changedOutside = 0;
    // Every second pixel in both directions is enough and cuts the work to a quarter.
    for (int y = 0; y < shown->Height(); y += 2) {
        for (int x = 0; x < shown->Width(); x += 2) {
            const glm::ivec4 a(shown->At(x, y));
            const glm::ivec4 b(hidden->At(x, y));
            // A pixel counts as changed when at least one channel differs by more than 12, which
            // ignores small rendering differences.
            const bool changed = glm::any(glm::greaterThan(glm::abs(a - b), glm::ivec4(12)));
            // The rectangle is shrunk by 2 pixels here and grown by 3 below. Samples in the band
            // between count as neither inside nor outside, since edge pixels may go either way.
            const bool in = x >= min.x + 2 && x <= max.x - 2 && y >= min.y + 2 && y <= max.y - 2;
            const bool near = x >= min.x - 3 && x <= max.x + 3 && y >= min.y - 3 && y <= max.y + 3;
            inside += in ? 1 : 0;
            changedInside += in && changed ? 1 : 0;
            changedOutside += !near && changed ? 1 : 0;
        }
    }
    // Rules out a badge too small to judge. Each sample stands for four pixels, so 1000 samples
    // are about 4000 pixels.
    ASSERT_GT(inside, 1000);
    // More than nine tenths must change and not all, because parts of the badge may resemble the
    // scene behind it.
    EXPECT_GT(changedInside, inside * 9 / 10);
    EXPECT_EQ(changedOutside, 0);
}

// Counts layout passes, taking the counters at the start as the base, since starting the scene has
// already run some.
TEST_F(BadgeInTheScene, AnUnchangedBadgeIsNotLaidOutEachFrameAndAChangeIsDrawnAtOnce) {
    engine::World& world = app->World();
    engine::SceneObject* badge = world.Find(std::string(kCar) + "/OwnershipBadge");
    ASSERT_NE(badge, nullptr);
    ASSERT_TRUE(badge->IsActiveInHierarchy());
    auto* canvas = badge->GetComponent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    std::vector<engine::Canvas*> screens = engine::Canvas::ScreenCanvasesTopFirst(world);
    ASSERT_FALSE(screens.empty());
    engine::Canvas* screen = screens.front();

    // Frames with nothing drawn: the badge is not walked, the screen interface still is.
    const std::uint64_t badgePasses = canvas->LayoutPasses();
    const std::uint64_t screenPasses = screen->LayoutPasses();
    for (int i = 0; i < 3; ++i) world.Step(1.0f / 60.0f);
    EXPECT_EQ(canvas->LayoutPasses(), badgePasses);
    // The screen canvas is the control: its three passes prove that the frames really ran while
    // the badge stayed still.
    EXPECT_EQ(screen->LayoutPasses(), screenPasses + 3);

    engine::UIDrawList purchased;
    canvas->BuildDrawList(purchased);
    // The badge is laid out when its draw list is built, not when the world steps.
    EXPECT_EQ(canvas->LayoutPasses(), badgePasses + 1);
    ASSERT_FALSE(purchased.quads.empty());

    // A change made in a frame is in that frame's drawing: another card, another text.
    world.Find(std::string(kCar) + "/OwnershipBadge/Purchased")->SetActive(false);
    // Both cards are switched before the single step, so the next drawing has to pick up two
    // changes together.
    world.Find(std::string(kCar) + "/OwnershipBadge/ForSale")->SetActive(true);
    world.Step(1.0f / 60.0f);
    engine::UIDrawList forSale;
    canvas->BuildDrawList(forSale);
    // Step and drawing together add just one pass: the change is not laid out once in the frame
    // and again for the draw.
    EXPECT_EQ(canvas->LayoutPasses(), badgePasses + 2);
    ASSERT_FALSE(forSale.quads.empty());
    // The first quad and the number of quads are compared separately, so both the card's colour
    // and the amount of text must differ.
    EXPECT_NE(forSale.quads.front().color, purchased.quads.front().color);
    EXPECT_NE(forSale.quads.size(), purchased.quads.size());

    // A hidden badge costs nothing either.
    badge->SetActive(false);
    for (int i = 0; i < 3; ++i) world.Step(1.0f / 60.0f);
    // Hiding the badge is a change too, yet with no drawing requested the count stays where the
    // last draw left it.
    EXPECT_EQ(canvas->LayoutPasses(), badgePasses + 2);
}

}  // namespace

// The HUD of the game's own scene on different screens: scaled from the reference canvas, no
// two parts on top of each other, touch-sized on a phone, clear of a display cut-out, and
// drawn where its rectangles say.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "Scene/HudBuilder.h"
#include "app/Application.h"
#include "app/CommandLine.h"
#include "engine/image/Png.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRect.h"
#include "support/HeadlessSession.h"
#include "support/LogCatcher.h"

namespace {

// A headless game on a pretend device, run until the scene's interface has started.
class Game {
public:
    explicit Game(std::vector<std::pair<std::string, std::string>> device) {
        app::CommandLine cl = testsupport::HeadlessCommandLine(dir_.Path(), 5);
        for (auto& fact : device) cl.deviceOverrides.push_back(std::move(fact));
        app_ = std::make_unique<app::Application>(cl);
        EXPECT_TRUE(app_->Start());
        Run("frames 3");
        // The driving controls are open too, as while driving: they share the screen with the HUD.
        engine::SceneObject* canvas = World().Find("Canvas");
        World().Instantiate("Panel/VehicleControls", canvas)->SetName("VehicleControls");
        World().Find("Canvas/HUD/Interact")->SetActive(true);
        World().Find("Canvas/VehicleControls/ExitVehicle")->SetActive(true);
        Run("frames 2");
        Canvas().UpdateLayout();
    }

    std::string Run(const std::string& commands) {
        std::istringstream in(commands + "\n");
        std::ostringstream out;
        app_->RunConsole(in, out);
        return out.str();
    }
    engine::World& World() { return app_->World(); }
    engine::Canvas& Canvas() { return *World().Find("Canvas")->GetComponent<engine::Canvas>(); }
    engine::PixelRect RectOf(const std::string& path) {
        engine::SceneObject* object = World().Find(path);
        EXPECT_NE(object, nullptr) << path;
        return object != nullptr ? object->GetComponent<engine::UIRect>()->Rect() : engine::PixelRect{};
    }
    const std::filesystem::path& Dir() const { return dir_.Path(); }

private:
    testsupport::TempDir dir_;
    std::unique_ptr<app::Application> app_;
};

// What the player sees at once while walking and driving (Talk takes Interact's place).
const std::vector<std::string> kParts = {
    "Canvas/HUD/Cash",
    "Canvas/HUD/Coins",
    "Canvas/HUD/Level",
    "Canvas/HUD/Tab",
    "Canvas/HUD/Pause",
    "Canvas/HUD/Interact",
    "Canvas/VehicleControls/SteerLeft",
    "Canvas/VehicleControls/SteerRight",
    "Canvas/VehicleControls/Throttle",
    "Canvas/VehicleControls/Brake",
    "Canvas/VehicleControls/HandBrake",
    "Canvas/VehicleControls/ExitVehicle",
    "Canvas/VehicleControls/Gauge",
};
const std::vector<std::string> kButtons = {"Canvas/HUD/Tab",
                                           "Canvas/HUD/Pause",
                                           "Canvas/HUD/Interact",
                                           "Canvas/HUD/Talk",
                                           "Canvas/VehicleControls/SteerLeft",
                                           "Canvas/VehicleControls/Throttle",
                                           "Canvas/VehicleControls/ExitVehicle"};

bool Overlap(const engine::PixelRect& a, const engine::PixelRect& b) { return !a.Intersect(b).IsEmpty(); }

std::string Describe(const engine::PixelRect& r) {
    return "(" + std::to_string(r.min.x) + ", " + std::to_string(r.min.y) + ")-(" + std::to_string(r.max.x) +
           ", " + std::to_string(r.max.y) + ")";
}

struct Screen {
    const char* size;
    const char* dpi;
    float scale;  // pixels per reference unit
};

class HudOnScreens : public ::testing::TestWithParam<Screen> {};

TEST_P(HudOnScreens, PartsScaleWithTheScreenAndNeverOverlap) {
    const Screen screen = GetParam();
    Game game({{"screen", screen.size}, {"dpi", screen.dpi}});
    engine::Canvas& canvas = game.Canvas();
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), screen.scale);
    const glm::vec2 pixels = canvas.Size();
    const engine::PixelRect whole{glm::vec2(0.0f), pixels};

    std::vector<engine::PixelRect> rects;
    for (const std::string& part : kParts) rects.push_back(game.RectOf(part));
    for (std::size_t i = 0; i < kParts.size(); ++i) {
        EXPECT_FALSE(rects[i].IsEmpty()) << kParts[i];
        EXPECT_EQ(rects[i].Intersect(whole), rects[i])
            << kParts[i] << " leaves the screen: " << Describe(rects[i]);
        for (std::size_t j = i + 1; j < kParts.size(); ++j) {
            EXPECT_FALSE(Overlap(rects[i], rects[j]))
                << kParts[i] << " " << Describe(rects[i]) << " overlaps " << kParts[j] << " "
                << Describe(rects[j]);
        }
    }
    // The same on every screen: the pause button is its reference size scaled, and keeps to
    // the top-right corner by the scaled margin (plus the tall phones' inset).
    const engine::PixelRect pause = game.RectOf("Canvas/HUD/Pause");
    EXPECT_NEAR(pause.Height(), 128.0f * screen.scale, 0.5f);
    EXPECT_NEAR(pause.min.y, 40.0f * screen.scale, 0.5f);
    const float ratio = pixels.x / pixels.y;
    const float inset = ratio > 1.9f && ratio < 2.3f ? 60.0f : 0.0f;
    EXPECT_NEAR(pixels.x - pause.max.x, (40.0f + inset) * screen.scale, 0.5f);

    // Big enough for a finger: 48 density-independent pixels (160 a inch) each way.
    const float dpi = std::stof(screen.dpi);
    for (const std::string& path : kButtons) {
        const engine::PixelRect r = game.RectOf(path);
        EXPECT_GE(std::min(r.Width(), r.Height()) * 160.0f / dpi, 48.0f) << path << " " << Describe(r);
    }

    // A tap lands on what is drawn: the console taps the centre of Pause's screen rectangle.
    EXPECT_NE(game.Run("tap Canvas/HUD/Pause").find("\"ok\":true"), std::string::npos);
    EXPECT_TRUE(game.World().Find("Canvas/PauseView")->IsActiveSelf());
}

TEST_P(HudOnScreens, TheFrameShowsTheButtonsWhereTheirRectanglesAre) {
    const Screen screen = GetParam();
    Game game({{"screen", screen.size}, {"dpi", screen.dpi}});
    const std::filesystem::path shot = game.Dir() / "hud.png";
    const std::string answer = game.Run("screenshot " + shot.string());
    if (answer.find("\"ok\":true") == std::string::npos) GTEST_SKIP() << "no offscreen rendering: " << answer;
    std::ifstream file(shot, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), {});
    std::string error;
    std::optional<engine::Bitmap> image = engine::DecodePng(bytes, &error);
    ASSERT_TRUE(image.has_value()) << error;
    EXPECT_EQ(glm::vec2(image->Width(), image->Height()), game.Canvas().Size());
    for (const char* path : {"Canvas/HUD/Tab", "Canvas/HUD/Pause", "Canvas/HUD/Interact"}) {
        const engine::PixelRect r = game.RectOf(path);
        // Inside the button's corners, clear of its label: the button's blue.
        for (glm::vec2 at : {r.min + glm::vec2(4.0f), glm::vec2(r.max.x - 5.0f, r.min.y + 4.0f)}) {
            glm::u8vec4 p = image->At(static_cast<int>(at.x), static_cast<int>(at.y));
            EXPECT_NEAR(p.r, 41, 25) << path;
            EXPECT_NEAR(p.b, 219, 25) << path;
        }
        // Just outside its left edge there is no button blue (the scene, or a gap).
        glm::u8vec4 outside = image->At(static_cast<int>(r.min.x - 4.0f), static_cast<int>(r.Center().y));
        EXPECT_FALSE(std::abs(outside.r - 41) < 25 && std::abs(outside.g - 107) < 25 &&
                     std::abs(outside.b - 219) < 25)
            << path;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, HudOnScreens,
                         ::testing::Values(Screen{"960x540", "96", 0.5f},
                                           Screen{"1280x720", "96", 2.0f / 3.0f},
                                           Screen{"2400x1080", "420", 1.0f},
                                           // 4:3 is narrower than the reference: matched by the width.
                                           Screen{"2048x1536", "264", 2048.0f / 1920.0f}),
                         [](const auto& param) {
                             std::string name = param.param.size;
                             return name.replace(name.find('x'), 1, "by");
                         });

struct CutOut {
    const char* orientation;
    float left;   // the first pixel column the interface may use
    float right;  // the column past the last it may use
};

class HudWithCutOut : public ::testing::TestWithParam<CutOut> {};

TEST_P(HudWithCutOut, NothingSitsInTheCutOutOrOutsideTheSafeArea) {
    const CutOut c = GetParam();
    Game game({{"screen", "2340x1080"},
               {"dpi", "400"},
               {"safe-area", "100,0,2240,1080"},
               {"orientation", c.orientation}});
    for (const std::string& part : kParts) {
        const engine::PixelRect r = game.RectOf(part);
        EXPECT_GE(r.min.x, c.left) << part << " " << Describe(r);
        EXPECT_LE(r.max.x, c.right) << part << " " << Describe(r);
    }
}

INSTANTIATE_TEST_SUITE_P(Orientations, HudWithCutOut,
                         ::testing::Values(
                             // The HUD gives up 6 % of the width on the cut-out's side; the
                             // safe area's left 100 pixels stay clear either way.
                             CutOut{"right", 100.0f, 2340.0f * 0.94f},
                             CutOut{"left", 2340.0f * 0.06f, 2340.0f}),
                         [](const auto& param) { return std::string(param.param.orientation); });

TEST(HudDisplays, CashAndCoinsEachShowTheirIconBeforeTheirValue) {
    Game game({});
    struct Case {
        const char* display;
        const char* sprite;
    };
    for (const Case& c : {Case{"Cash", "Money"}, Case{"Coins", "Coin"}}) {
        SCOPED_TRACE(c.display);
        const std::string base = std::string("Canvas/HUD/") + c.display;
        engine::SceneObject* icon = game.World().Find(base + "/Icon");
        ASSERT_NE(icon, nullptr);
        const engine::Image* image = icon->GetComponent<engine::Image>();
        ASSERT_NE(image, nullptr);
        ASSERT_TRUE(image->GetSprite().has_value());
        EXPECT_EQ(image->GetSprite()->name, c.sprite);
        const engine::PixelRect chip = game.RectOf(base);
        const engine::PixelRect iconRect = game.RectOf(base + "/Icon");
        const engine::PixelRect value = game.RectOf(base + "/Value");
        EXPECT_EQ(chip.Intersect(iconRect), iconRect);
        EXPECT_EQ(chip.Intersect(value), value);
        EXPECT_LE(iconRect.max.x, value.min.x);
    }
}

TEST(HudLayoutSlots, TheTopRowHasRoomForOneMoreButtonAndUnknownPartsGetNoPlace) {
    // On the reference canvas (every screen shows at least its 1920 units across).
    float displaysEnd = 0.0f;
    for (const auto& [name, width] : HudLayout::kDisplays) {
        const std::optional<HudSlot> slot = HudLayout::SlotOf(name);
        ASSERT_TRUE(slot.has_value()) << name;
        displaysEnd = std::max(displaysEnd, slot->position.x + slot->size.x);
    }
    const float buttons = static_cast<float>(HudLayout::kTopButtons.size() + 1);
    const float buttonsStart =
        1920.0f - HudLayout::kMargin - buttons * HudLayout::kTopButton.x - (buttons - 1.0f) * HudLayout::kGap;
    EXPECT_LE(displaysEnd + HudLayout::kGap, buttonsStart);

    engine::World world;
    engine::SceneObject* stray = world.CreateObject("Stray");
    stray->AddComponent<engine::UIRect>();
    enginetest::LogCatcher log;
    EXPECT_FALSE(HudLayout::SlotOf("Stray").has_value());
    EXPECT_FALSE(HudBuilder::Place(*stray));
    EXPECT_TRUE(log.Contains("HudBuilder", "no place on the HUD for Stray"));
}

}  // namespace

// Screen adaptation: which screens get which layout nudges, and the safe-area fit of
// NotchAwareUI following the device's facts and orientation changes.

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "General/GeneralData.h"
#include "UI/LayoutAdjustmentProfile.h"
#include "UI/NotchAwareUI.h"
#include "UI/UIScreenRatioAdjuster.h"
#include "engine/core/DeviceFacts.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/storage/MemoryPreferences.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIRect.h"
#include "support/LogCatcher.h"

namespace {

using Orientation = engine::DeviceFacts::Orientation;

// Checks two ways the interface adapts to a screen: layout profiles that shift elements by screen
// category, and anchors that keep a rectangle off the cut-out side. The fixture supplies a world
// with a 2340 by 1080 canvas and a DeviceFacts service that tests change through Override. For the
// safe area, those facts reach GeneralData only when ApplyDeviceFacts is called, and NotchAwareUI
// takes its fit from GeneralData; some tests write to GeneralData directly to leave the facts out.
// GeneralData outlives a single test, so the fixture sets it up and resets it each time.
class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        GeneralData::SetPreferences(&prefs);
        GeneralData::RefreshGeneralData();
        world.SetService<engine::DeviceFacts>(&facts);
        canvas = world.CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>()->SetSize({2340.0f, 1080.0f});
    }
    // GeneralData holds a pointer to prefs, a member of this fixture, so it is detached before the
    // fixture dies. The reset keeps one test's safe area and orientation from leaking into the
    // next.
    void TearDown() override {
        GeneralData::SetPreferences(nullptr);
        GeneralData::ResetForTests();
    }
    // The command-line overrides, as the app applies them.
    void Override(const char* name, const char* value) {
        std::string error;
        // A failed ASSERT in a helper leaves only the helper: the test records the failure and
        // carries on with the previous value.
        ASSERT_TRUE(facts.ApplyOverride(name, value, &error)) << error;
    }
    engine::UIRect* Element(const std::string& name) {
        auto* rect = world.CreateObject(name, canvas)->AddComponent<engine::UIRect>();
        // With no size of its own, the element covers exactly the area between its anchors once
        // its position is zero. That lets a test compare Rect() with anchor fractions of the
        // canvas width.
        rect->SetSizeDelta({0.0f, 0.0f});
        return rect;
    }
    int CountLinesEndingWith(const std::string& tail) const {
        int n = 0;
        for (const std::string& line : log.lines) {
            // Adds 1 for a match and 0 otherwise. The length test must come first, because the
            // unsigned subtraction would wrap around on a line shorter than tail.
            n +=
                line.size() >= tail.size() && line.compare(line.size() - tail.size(), tail.size(), tail) == 0;
        }
        return n;
    }

    // prefs and facts are declared before world, so they are destroyed after it and the service
    // pointer the world holds stays valid throughout its life.
    engine::MemoryPreferences prefs;
    engine::DeviceFacts facts;
    engine::World world;
    engine::SceneObject* canvas = nullptr;
    enginetest::LogCatcher log;
};

TEST(ScreenRatio, ScreensAreSortedByRatioAndSize) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        int width;
        int height;
        float dpi;
        std::optional<DeviceCategory> category;
    };
    // The ratio is width over height. A tall phone lies strictly between 1.9 and 2.3, whatever its
    // dpi. The tablet rows also need a physical size: 2048x1536 has a diagonal of 2560 pixels, so
    // 264 dpi gives 2560 / 264 = 9.7 inches, while 426.67 dpi gives 6 and no category. A zero,
    // negative or NaN dpi gives no usable size, so it never makes a tablet.
    const std::vector<Case> cases = {
        {2340, 1080, 400.0f, DeviceCategory::PhoneAndroid},   // r ~ 2.17
        {2340, 1080, 0.0f, DeviceCategory::PhoneAndroid},     // the ratio alone decides a tall phone
        {1920, 1080, 96.0f, std::nullopt},                    // r ~ 1.78
        {2048, 1536, 264.0f, DeviceCategory::TabletAndroid},  // r ~ 1.33, 9.7 inches
        {2048, 1536, 2560.0f / 6.0f, std::nullopt},           // the same ratio at 6 inches
        {2048, 1536, 0.0f, std::nullopt},                     // unknown size: not large
        {2048, 1536, -264.0f, std::nullopt},
        {2048, 1536, nan, std::nullopt},
        {1900, 1000, 96.0f, std::nullopt},                    // r = 1.9 exactly is not tall
        {2300, 1000, 96.0f, std::nullopt},                    // nor is 2.3
        {1536, 2048, 264.0f, DeviceCategory::TabletAndroid},  // r = 0.75 on a 10-inch screen
        {0, 1080, 96.0f, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " at " +
                     std::to_string(c.dpi));
        EXPECT_EQ(UIScreenRatioAdjuster::CategoryFor(c.width, c.height, c.dpi), c.category);
    }
    // The same 2560-pixel diagonal at 7.01 and 6.99 inches pins the limit for a large screen at
    // about 7 inches.
    EXPECT_TRUE(UIScreenRatioAdjuster::IsLargeScreen(2048, 1536, 2560.0f / 7.01f));
    EXPECT_FALSE(UIScreenRatioAdjuster::IsLargeScreen(2048, 1536, 2560.0f / 6.99f));
    EXPECT_FALSE(UIScreenRatioAdjuster::IsLargeScreen(2048, 1536, 0.0f));
}

TEST_F(ScreenTest, ProfilesOfTheScreensCategoryMoveTheirElementsOncePerStart) {
    struct Case {
        const char* screen;
        const char* dpi;
        glm::vec2 phoneTarget;
        glm::vec2 tabletTarget;
        int lines;
    };
    // Offsets add to the starting position. On the phone, (10, 0) and (5, 5) give (15, 5) and two
    // log lines; on the tablet, (100, 0) plus (0, -30) gives (100, -30) and one line. The last two
    // screens have no category, so nothing moves.
    const std::vector<Case> cases = {
        {"2340x1080", "400", {15.0f, 5.0f}, {100.0f, 0.0f}, 2},
        {"2048x1536", "264", {0.0f, 0.0f}, {100.0f, -30.0f}, 1},
        {"1920x1080", "96", {0.0f, 0.0f}, {100.0f, 0.0f}, 0},
        {"2048x1536", "426.67", {0.0f, 0.0f}, {100.0f, 0.0f}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.screen) + " at " + c.dpi);
        // The rows share one log, so lines from the row before would spoil this row's count.
        log.Clear();
        Override("screen", c.screen);
        Override("dpi", c.dpi);
        engine::UIRect* phoneTarget = Element("PhoneTarget");
        engine::UIRect* tabletTarget = Element("TabletTarget");
        // Starts away from zero so that adding an offset can be told from overwriting the
        // position.
        tabletTarget->SetAnchoredPosition({100.0f, 0.0f});
        auto* adjuster = world.CreateObject("Adjuster")->AddComponent<UIScreenRatioAdjuster>();
        adjuster->_layoutProfiles = {
            {DeviceCategory::PhoneAndroid, phoneTarget, {10.0f, 0.0f}, {1.0f, 1.0f}},
            {DeviceCategory::TabletAndroid, tabletTarget, {0.0f, -30.0f}, {2.0f, 2.0f}},
            {DeviceCategory::PhoneAndroid,
             phoneTarget,
             {5.0f, 5.0f},
             {1.0f, 1.0f}},  // listed twice: moves twice
            {DeviceCategory::PhoneIOS, tabletTarget, {999.0f, 999.0f}, {1.0f, 1.0f}},
        };
        // Three frames, not one: an adjuster that applied its profiles every frame would push the
        // phone target to (45, 15).
        for (int frame = 0; frame < 3; ++frame) world.Step(0.02f);
        EXPECT_EQ(phoneTarget->AnchoredPosition(), c.phoneTarget);
        EXPECT_EQ(tabletTarget->AnchoredPosition(), c.tabletTarget);
        const std::string category = c.phoneTarget != glm::vec2(0.0f) ? "PhoneAndroid" : "TabletAndroid";
        EXPECT_EQ(CountLinesEndingWith("UI adjusted for " + category), c.lines);
        // Leaves the next row with only its own adjuster in the world.
        world.Destroy(&adjuster->GetObject());
    }
}

TEST_F(ScreenTest, AProfileWithoutItsElementIsSkippedWithALogLine) {
    UIScreenRatioAdjuster* adjuster = world.CreateObject("Adjuster")->AddComponent<UIScreenRatioAdjuster>();
    engine::UIRect* target = Element("Target");
    adjuster->_layoutProfiles = {{DeviceCategory::PhoneAndroid, nullptr, {10.0f, 0.0f}, {1.0f, 1.0f}},
                                 {DeviceCategory::PhoneAndroid, target, {3.0f, 4.0f}, {1.0f, 1.0f}}};
    log.Clear();
    // Called directly, without stepping the world. The return value counts the profiles applied,
    // so the one with a null element is left out, and the valid one after it still moves its
    // target.
    EXPECT_EQ(adjuster->ApplyCategory(DeviceCategory::PhoneAndroid), 1);
    EXPECT_EQ(target->AnchoredPosition(), glm::vec2(3.0f, 4.0f));
    // One line for the skipped profile and one for the applied one.
    EXPECT_EQ(log.lines.size(), 2u);
}

TEST_F(ScreenTest, SafeAreaFitFollowsTheCutOutSide) {
    struct Case {
        GeneralData::ScreenRect safeArea;
        Orientation orientation;
        glm::vec2 anchorMin;
        glm::vec2 anchorMax;
    };
    // Presets that match none of the fitted anchors, so a row that expects them back proves the
    // anchors were left alone.
    const glm::vec2 preset0(0.2f, 0.3f);
    const glm::vec2 preset1(0.7f, 0.8f);
    // The inset is a fixed 6 % of the width, not the measured cut-out: 80 / 2340 is about 3.4 %,
    // yet the left anchor becomes 0.06. The orientation picks the side, and a full or unmeasured
    // safe area gives the whole canvas. Portrait keeps the anchors.
    const std::vector<Case> cases = {
        {{0.0f, 0.0f, 2340.0f, 1080.0f}, Orientation::LandscapeLeft, {0.0f, 0.0f}, {1.0f, 1.0f}},
        {{0.0f, 0.0f, 2340.0f, 1080.0f}, Orientation::LandscapeRight, {0.0f, 0.0f}, {1.0f, 1.0f}},
        {{0.0f, 0.0f, 0.0f, 0.0f}, Orientation::LandscapeLeft, {0.0f, 0.0f}, {1.0f, 1.0f}},  // not measured
        {{80.0f, 0.0f, 2260.0f, 1080.0f}, Orientation::LandscapeLeft, {0.06f, 0.0f}, {1.0f, 1.0f}},
        {{0.0f, 0.0f, 2260.0f, 1080.0f}, Orientation::LandscapeRight, {0.0f, 0.0f}, {0.94f, 1.0f}},
        {{80.0f, 0.0f, 2260.0f, 1080.0f}, Orientation::Portrait, preset0, preset1},
    };
    Override("screen", "2340x1080");
    GeneralData& data = GeneralData::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(engine::ToString(c.orientation)) + " safe x " +
                     std::to_string(c.safeArea.x) + " width " + std::to_string(c.safeArea.width));
        data.screenSafeArea = c.safeArea;
        data.currentOrientation = c.orientation;
        engine::UIRect* rect = Element("Safe");
        rect->SetAnchors(preset0, preset1);
        rect->SetAnchoredPosition({12.0f, -7.0f});
        // Added after the data is set, so the fit made during the step below already sees this
        // row's values.
        rect->GetObject().AddComponent<NotchAwareUI>();
        world.Step(0.02f);
        EXPECT_EQ(rect->AnchorMin(), c.anchorMin);
        EXPECT_EQ(rect->AnchorMax(), c.anchorMax);
        // The offset is cleared in every row, Portrait included, although the anchors stay there.
        EXPECT_EQ(rect->AnchoredPosition(), glm::vec2(0.0f));
    }
}

TEST_F(ScreenTest, DeviceFactsAndOrientationChangesRefitTheRectangle) {
    Override("screen", "2340x1080");
    Override("safe-area", "80,0,2260,1080");
    Override("orientation", "left");
    int raised = 0;
    // Declared after raised, so it disconnects before the counter it refers to goes away.
    engine::Event::ScopedSubscription counting =
        GeneralData::Instance().OnOrientationChange.Connect([&raised] { ++raised; });

    engine::UIRect* rect = Element("Safe");
    rect->GetObject().AddComponent<NotchAwareUI>();
    // The component has not been stepped yet; the fit checked below comes after the world's step.
    EXPECT_TRUE(NotchAwareUI::ApplyDeviceFacts(world));
    EXPECT_EQ(raised, 1);
    world.Step(0.02f);
    EXPECT_EQ(rect->AnchorMin(), glm::vec2(0.06f, 0.0f));
    EXPECT_NEAR(rect->Rect().min.x, 0.06f * 2340.0f, 0.01f) << "starts at 6 % of the width";

    Override("orientation", "right");
    EXPECT_TRUE(NotchAwareUI::ApplyDeviceFacts(world));
    EXPECT_EQ(raised, 2);
    EXPECT_EQ(GeneralData::Instance().currentOrientation, Orientation::LandscapeRight);
    // No step in between: the notice itself makes the component refit. The safe area still starts
    // at x = 80, but the inset moves to the right because the orientation decides the side.
    EXPECT_EQ(rect->AnchorMin(), glm::vec2(0.0f, 0.0f));
    EXPECT_EQ(rect->AnchorMax(), glm::vec2(0.94f, 1.0f));
    EXPECT_NEAR(rect->Rect().max.x, 0.94f * 2340.0f, 0.01f) << "ends at 94 % of the width";

    EXPECT_FALSE(NotchAwareUI::ApplyDeviceFacts(world)) << "nothing changed: no notice";
    EXPECT_EQ(raised, 2);

    Override("safe-area", "0,0,2340,1080");  // window resized past the cut-out
    // Only the safe area differs this time, and that alone is enough to raise the notice.
    EXPECT_TRUE(NotchAwareUI::ApplyDeviceFacts(world));
    EXPECT_EQ(raised, 3);
    EXPECT_EQ(rect->AnchorMax(), glm::vec2(1.0f, 1.0f));
}

TEST_F(ScreenTest, RegainingFocusRefits) {
    Override("screen", "2340x1080");
    engine::UIRect* rect = Element("Safe");
    rect->GetObject().AddComponent<NotchAwareUI>();
    world.Step(0.02f);
    EXPECT_EQ(rect->AnchorMin(), glm::vec2(0.0f, 0.0f));

    GeneralData& data = GeneralData::Instance();
    data.screenSafeArea = {80.0f, 0.0f, 2260.0f, 1080.0f};
    data.currentOrientation = Orientation::LandscapeLeft;  // set without a notice
    // Losing focus must not refit; only the return does, and at once, without a step.
    world.SetApplicationFocus(false);
    EXPECT_EQ(rect->AnchorMin(), glm::vec2(0.0f, 0.0f));
    world.SetApplicationFocus(true);
    EXPECT_EQ(rect->AnchorMin(), glm::vec2(0.06f, 0.0f));
}

TEST_F(ScreenTest, WithoutDeviceFactsNothingIsAppliedAndItSaysSo) {
    // A world of its own, because the fixture's world has the DeviceFacts service registered.
    engine::World bare;
    log.Clear();
    EXPECT_FALSE(NotchAwareUI::ApplyDeviceFacts(bare));
    EXPECT_EQ(log.lines.size(), 1u);
}

}  // namespace

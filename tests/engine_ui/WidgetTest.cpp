/*
 * Drives sliders, toggles, toggle groups and buttons through their public calls and compares what
 * listeners heard with the state left behind. Listeners record into local vectors, so the order
 * and number of notifications count, including those raised when a listener sets its own widget
 * again. The widgets hang under the fixture's canvas root, so a case can hide them through the
 * parent or press them by canvas position. Group cases also step the world, because the group
 * turns its first toggle on when it starts.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UITestSupport.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UIToggle.h"
#include "support/LogCatcher.h"

namespace {

using enginetest::LogCatcher;
using uitest::CanvasFixture;

class Widgets : public CanvasFixture {
protected:
    engine::UISlider* MakeSlider() {
        return world.CreateObject("Slider", root)->AddComponent<engine::UISlider>();
    }
    engine::UIToggle* MakeToggle(const std::string& name) {
        return world.CreateObject(name, root)->AddComponent<engine::UIToggle>();
    }
};

TEST_F(Widgets, SliderNotifiesRealChangesFromCodeAndFromClamping) {
    engine::UISlider* slider = MakeSlider();
    slider->SetRange(0, 100);
    std::vector<float> heard;
    slider->onValueChanged.AddListener([&](float v) { heard.push_back(v); });
    slider->SetValue(40);
    slider->SetValue(40);                                       // no change
    slider->SetValue(500);                                      // clamped to 100
    slider->SetValue(std::numeric_limits<float>::quiet_NaN());  // to the minimum
    slider->SetValueWithoutNotify(70);
    slider->SetRange(0, 50);  // 70 no longer fits
    slider->SetRange(10, 0);  // reversed bounds are sorted; 50 clamps to 10
    // Set as a plain field while the value is 10, so nothing is heard until 3.4 is rounded to 3.
    // In the range 0 to 10 that gives the normalized 0.3.
    slider->wholeNumbers = true;
    slider->SetValue(3.4f);
    EXPECT_EQ(heard, (std::vector<float>{40, 100, 0, 50, 10, 3}));
    EXPECT_FLOAT_EQ(slider->Value(), 3.0f);
    EXPECT_FLOAT_EQ(slider->NormalizedValue(), 0.3f);
}

TEST_F(Widgets, SliderSetFromItsOwnListenerSettlesWithoutRecursion) {
    engine::UISlider* slider = MakeSlider();
    slider->SetRange(0, 10);
    std::vector<float> first;
    std::vector<float> second;
    // Counts listener calls still running. A maximum of 1 shows that SetValue inside the listener
    // returned before the new value was announced.
    int depth = 0;
    int maxDepth = 0;
    // Snaps to even values from inside the listener.
    slider->onValueChanged.AddListener([&](float v) {
        ++depth;
        maxDepth = std::max(maxDepth, depth);
        first.push_back(v);
        // Integer division drops the odd unit: 7 / 2 * 2 is 6. In the second round 6 maps to
        // itself, SetValue sees no change and the notifying ends.
        float even = static_cast<float>(static_cast<int>(v) / 2 * 2);
        slider->SetValue(even);
        --depth;
    });
    slider->onValueChanged.AddListener([&](float v) { second.push_back(v); });
    slider->SetValue(7);
    EXPECT_EQ(maxDepth, 1);
    EXPECT_FLOAT_EQ(slider->Value(), 6.0f);
    // The last value every listener heard is the final one.
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    EXPECT_FLOAT_EQ(first.back(), 6.0f);
    EXPECT_FLOAT_EQ(second.back(), 6.0f);
    EXPECT_EQ(first, (std::vector<float>{7, 6}));

    // A listener that never settles is cut off and logged.
    LogCatcher log;
    engine::UISlider* restless = MakeSlider();
    restless->SetRange(0, 1000);
    int calls = 0;
    restless->onValueChanged.AddListener([&](float v) {
        ++calls;
        restless->SetValue(v + 1);
    });
    // Starts at 1 and each call adds 1, so after kMaxNotifyRounds calls the value is 1 +
    // kMaxNotifyRounds. That last value is kept although no listener heard it.
    restless->SetValue(1);
    EXPECT_EQ(calls, engine::UISlider::kMaxNotifyRounds);
    EXPECT_EQ(log.Count("listeners keep changing the value"), 1u);
    EXPECT_FLOAT_EQ(restless->Value(), static_cast<float>(1 + engine::UISlider::kMaxNotifyRounds));
}

TEST_F(Widgets, SliderAnchorsItsFillAndHandle) {
    engine::UISlider* slider = MakeSlider();
    slider->GetObject().AddComponent<engine::UIRect>()->Place({0, 0}, {0, 0}, {200, 20});
    engine::SceneObject* area = world.CreateObject("Area", &slider->GetObject());
    auto* fill = world.CreateObject("Fill", area)->AddComponent<engine::UIRect>();
    auto* handle = world.CreateObject("Handle", area)->AddComponent<engine::UIRect>();
    slider->SetFillRect(fill);
    slider->SetHandleRect(handle);
    // The starting direction fills along x from the left: at 0.25 the fill ends, and the handle
    // sits, a quarter of the way across.
    slider->SetNormalizedValue(0.25f);
    EXPECT_EQ(fill->AnchorMax(), glm::vec2(0.25f, 1.0f));
    EXPECT_EQ(handle->AnchorMin(), glm::vec2(0.25f, 0.0f));
    // Changing direction anchors the fill again without a new value. Anchor y grows downwards, so
    // a quarter filled from the bottom covers 0.75 to 1.
    slider->SetDirection(engine::UISlider::Direction::BottomToTop);
    EXPECT_EQ(fill->AnchorMin(), glm::vec2(0.0f, 0.75f));
    EXPECT_EQ(fill->AnchorMax(), glm::vec2(1.0f, 1.0f));
}

TEST_F(Widgets, ToggleGroupKeepsOneOn) {
    auto* group = world.CreateObject("Tabs", root)->AddComponent<engine::ToggleGroup>();
    engine::UIToggle* cars = MakeToggle("Cars");
    engine::UIToggle* parts = MakeToggle("Parts");
    engine::UIToggle* tools = MakeToggle("Tools");
    std::vector<std::string> events;
    for (engine::UIToggle* t : {cars, parts, tools}) {
        t->SetGroup(group);
        t->onValueChanged.AddListener(
            [&events, t](bool on) { events.push_back(t->GetObject().Name() + (on ? "+" : "-")); });
    }
    world.Step(1.0f / 60);  // the group starts: the first toggle comes on
    EXPECT_TRUE(cars->IsOn());
    events.clear();
    parts->SetIsOn(true);
    EXPECT_EQ(events, (std::vector<std::string>{"Cars-", "Parts+"}));  // others hear it first
    EXPECT_FALSE(cars->IsOn());
    parts->SetIsOn(false);  // the last one on cannot be switched off
    EXPECT_TRUE(parts->IsOn());
    group->SetAllowSwitchOff(true);
    parts->SetIsOn(false);
    EXPECT_FALSE(group->AnyTogglesOn());
    tools->SetIsOnWithoutNotify(true);
    cars->SetIsOnWithoutNotify(true);  // quietly turns tools off
    EXPECT_FALSE(tools->IsOn());
    EXPECT_EQ(group->ActiveToggles(), (std::vector<engine::UIToggle*>{cars}));
    group->SetAllowSwitchOff(false);
    // This call may empty the group even though switching off the last toggle by itself is
    // forbidden again.
    group->SetAllTogglesOff();
    EXPECT_FALSE(group->AnyTogglesOn());
    // A toggle joining while on takes over.
    tools->SetGroup(nullptr);
    // Outside the group tools no longer competes with parts, so both can be on until it joins
    // again.
    tools->SetIsOn(true);
    parts->SetIsOn(true);
    tools->SetGroup(group);
    EXPECT_TRUE(tools->IsOn());
    EXPECT_FALSE(parts->IsOn());
    // A destroyed member leaves the group.
    world.Destroy(&tools->GetObject());
    world.Step(1.0f / 60);
    EXPECT_EQ(group->Toggles().size(), 2u);
}

TEST_F(Widgets, ToggleChangedFromItsListenerIsDeliveredAfterTheRound) {
    engine::UIToggle* toggle = MakeToggle("Sound");
    std::vector<bool> heard;
    toggle->onValueChanged.AddListener([&](bool on) {
        heard.push_back(on);
        // The condition ends the exchange: the round for false changes nothing, so two entries are
        // heard and the toggle is off when the outer SetIsOn returns.
        if (on) toggle->SetIsOn(false);  // refuses to stay on
    });
    toggle->SetIsOn(true);
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

TEST_F(Widgets, ButtonClickNeedsInteractableEnabledAndShown) {
    auto* button = world.CreateObject("Buy", root)->AddComponent<engine::UIButton>();
    int clicks = 0;
    button->onClick.Subscribe([&] { ++clicks; });
    EXPECT_TRUE(button->Click());
    button->SetInteractable(false);
    EXPECT_FALSE(button->Click());
    button->SetInteractable(true);
    button->SetEnabled(false);
    EXPECT_FALSE(button->Click());
    button->SetEnabled(true);
    // Hides the button through its parent while its own flags still allow a click.
    root->SetActive(false);
    EXPECT_FALSE(button->Click());
    EXPECT_EQ(clicks, 1);
}

TEST_F(Widgets, PressAndDisabledStatesTintTheTargetGraphic) {
    // A null parent means the canvas root, so the panel covers x 0 to 100 and y 0 to 50, and the
    // press at (10, 10) lands on it.
    engine::Image* image = Panel("Sell", nullptr, {0, 0}, {100, 50});
    auto* button = image->GetObject().AddComponent<engine::UIButton>();
    engine::UIColorStates colors;
    colors.pressed = {0.5f, 0.5f, 0.5f, 1.0f};
    colors.disabled = {1.0f, 1.0f, 1.0f, 0.25f};
    button->SetColorStates(colors);
    button->SetTargetGraphic(image);
    canvas->PointerDown(1, {10, 10});
    EXPECT_EQ(image->Tint(), colors.pressed);
    canvas->PointerUp(1, {10, 10});
    EXPECT_EQ(image->Tint(), colors.normal);
    button->SetInteractable(false);
    EXPECT_EQ(image->Tint(), colors.disabled);
    EXPECT_EQ(image->Color(), glm::vec4(1.0f));  // the game's own colour is left alone
}

}  // namespace

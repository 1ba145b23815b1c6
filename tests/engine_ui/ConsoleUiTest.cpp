/*
 * Sends text commands to the automation console and checks both the JSON reply and the state of
 * the UI components behind it. The fixture builds buttons, sliders and toggles on a canvas, runs
 * `ui`, `tap`, `slide` or `toggle`, and parses the answer. On a canvas, a command has to be
 * refused with a reason when a touch could not reach the element, and a refusal must leave the
 * element as it was. Elements outside a canvas have no rectangle and are operated directly.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "UITestSupport.h"
#include "engine/automation/CommandResult.h"
#include "engine/automation/Console.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UIToggle.h"

namespace {

using Json = nlohmann::json;
using uitest::CanvasFixture;

class ConsoleUi : public CanvasFixture {
protected:
    // `world` comes from the base fixture, so it is constructed before the console that uses it
    // and destroyed after it.
    ConsoleUi() : console(world, 1.0f / 60.0f) {}

    // Json::parse throws on malformed text, so a reply that is not JSON fails the test without a
    // separate check.
    Json Run(const std::string& line) { return Json::parse(console.Execute(line)); }
    // Puts the text on a child object, so finding a button by its label means looking below the
    // button. The click handler keeps the `clicks` pointer, so the counter must outlive every tap.
    engine::UIButton* LabelledButton(const std::string& name, const std::string& label, glm::vec2 position,
                                     int* clicks) {
        engine::Image* image = Panel(name, nullptr, position, {200, 80});
        auto* button = image->GetObject().AddComponent<engine::UIButton>();
        button->onClick.Subscribe([clicks] { ++*clicks; });
        engine::UIRect* labelRect = Box("Label", &image->GetObject(), {0, 0}, {200, 80});
        labelRect->GetObject().AddComponent<engine::UIText>()->SetText(label);
        return button;
    }

    engine::Console console;
};

TEST_F(ConsoleUi, ListsElementsWithTheirRectangles) {
    int clicks = 0;
    LabelledButton("Buy", "Buy car", {100, 50}, &clicks);
    auto* slider = Panel("Price", nullptr, {0, 300}, {400, 20})->GetObject().AddComponent<engine::UISlider>();
    slider->SetRange(0, 10);
    Json answer = Run("ui");
    ASSERT_TRUE(answer["ok"]);
    ASSERT_EQ(answer["elements"].size(), 2u);  // the label is reported with its button
    const Json& button = answer["elements"][0];
    EXPECT_EQ(button["path"], "Canvas/Buy");
    EXPECT_EQ(button["kind"], "button");
    EXPECT_EQ(button["text"], "Buy car");
    EXPECT_EQ(button["interactable"], true);
    // The array holds x, y, width and height, not two corners: the far corner would be 300, 130.
    EXPECT_EQ(button["rect"], Json::array({100, 50, 200, 80}));
    EXPECT_EQ(answer["elements"][1]["kind"], "slider");
    EXPECT_EQ(answer["elements"][1]["value"], 0);
}

TEST_F(ConsoleUi, TapGoesThroughTheTouchRouting) {
    int buy = 0;
    int sell = 0;
    LabelledButton("Buy", "Buy car", {100, 50}, &buy);
    engine::UIButton* sellButton = LabelledButton("Sell", "Sell car", {500, 50}, &sell);
    EXPECT_TRUE(Run("tap Buy car")["ok"]);      // by label
    EXPECT_TRUE(Run("tap Canvas/Sell")["ok"]);  // by path
    EXPECT_EQ(buy, 1);
    EXPECT_EQ(sell, 1);

    // Each case makes the Sell button unreachable in one way, and tearDown undoes it so that the
    // next case sees its own reason only. `error` is matched as part of the message.
    struct Case {
        const char* name;
        std::function<void()> setUp;
        std::function<void()> tearDown;
        const char* error;
    };
    // Declared outside the table because one lambda creates the popup and another destroys it;
    // both refer to this pointer.
    engine::Image* cover = nullptr;
    const Case cases[] = {
        {"covered by a later sibling",
         [&] {
             cover = Panel("Popup", nullptr, {450, 0}, {400, 300});
         },
         [&] { world.Destroy(&cover->GetObject()); }, "button 'Sell car' is covered by 'Canvas/Popup'"},
        {"touches off", [&] { canvas->SetTouchEnabled(false); }, [&] { canvas->SetTouchEnabled(true); },
         "button 'Sell car' cannot be touched: touches are off on canvas 'Canvas'"},
        {"group lets touches through",
         [&] { sellButton->GetObject().AddComponent<engine::CanvasGroup>()->SetBlocksRaycasts(false); },
         [&] { world.Destroy(sellButton->GetObject().GetComponent<engine::CanvasGroup>()); },
         "button 'Sell car' does not take touches"},
        {"not interactable", [&] { sellButton->SetInteractable(false); },
         [&] { sellButton->SetInteractable(true); }, "button 'Sell car' is not interactable"},
        {"off screen",
         [&] {
             sellButton->GetObject().GetComponent<engine::UIRect>()->SetAnchoredPosition({1500, 50});
         },
         [&] {
             sellButton->GetObject().GetComponent<engine::UIRect>()->SetAnchoredPosition({500, 50});
         },
         "button 'Sell car' is off screen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.setUp();
        // Quotes keep the two words together as one argument; the unquoted form was used above.
        Json answer = Run("tap \"Sell car\"");
        EXPECT_FALSE(answer["ok"]);
        EXPECT_NE(answer.value("error", "").find(c.error), std::string::npos) << answer.dump();
        c.tearDown();
        // Carries out the pending destroys now, so that a popup or group from this case cannot
        // block the tap in the next one.
        world.FlushDestroyed();
    }
    // Still the single click from before the table, so no refused tap reached the button. The tap
    // that follows succeeds only if every tearDown restored it.
    EXPECT_EQ(sell, 1);
    EXPECT_TRUE(Run("tap \"Sell car\"")["ok"]);
    EXPECT_EQ(sell, 2);
}

TEST_F(ConsoleUi, SlideAndToggleCheckReachabilityAndReportValues) {
    auto* slider = Panel("Volume", nullptr, {0, 0}, {400, 20})->GetObject().AddComponent<engine::UISlider>();
    slider->SetRange(0, 10);
    auto* toggle = Panel("Music", nullptr, {0, 100}, {40, 40})->GetObject().AddComponent<engine::UIToggle>();
    Json answer = Run("slide Volume 7.5");
    ASSERT_TRUE(answer["ok"]) << answer.dump();
    EXPECT_FLOAT_EQ(answer["value"].get<float>(), 7.5f);
    answer = Run("toggle Music on");
    EXPECT_TRUE(answer["value"]);
    EXPECT_TRUE(toggle->IsOn());
    // A tap would flip the toggle off, so asking for a state it already has must do nothing and
    // still report true.
    EXPECT_TRUE(Run("toggle Music on")["value"]);  // already on: no tap
    // Added after the slider and the toggle, so it lies above both; its 1000x500 area covers them
    // completely.
    Panel("Shade", nullptr, {0, 0}, {1000, 500});
    answer = Run("slide Volume 2");
    EXPECT_FALSE(answer["ok"]);
    EXPECT_NE(answer.value("error", "").find("slider 'Volume' is covered by 'Canvas/Shade'"),
              std::string::npos);
    EXPECT_FLOAT_EQ(slider->Value(), 7.5f);
    EXPECT_FALSE(Run("toggle Music off")["ok"]);
    EXPECT_TRUE(toggle->IsOn());
}

TEST_F(ConsoleUi, SlideTakesOnlyValuesInTheSlidersRange) {
    auto* slider = Panel("Volume", nullptr, {0, 0}, {400, 20})->GetObject().AddComponent<engine::UISlider>();
    slider->SetRange(0, 10);
    // Starting from 10 makes a wrongly accepted line visible, because -0 or 0x5 would move the
    // slider away from it.
    ASSERT_TRUE(Run("slide Volume 10")["ok"]);
    // 11 and -1 lie outside the range, and 1e39 is beyond the largest float, about 3.4e38.
    // Negative zero and hexadecimal are refused although their values would fit between 0 and 10.
    for (const char* line :
         {"slide Volume 11", "slide Volume -1", "slide Volume -0", "slide Volume 1e39", "slide Volume 0x5"}) {
        const Json answer = Run(line);
        EXPECT_FALSE(answer["ok"]) << line;
        EXPECT_FLOAT_EQ(slider->Value(), 10.0f) << line;
    }
    EXPECT_NE(Run("slide Volume 11")["error"].get<std::string>().find("takes 0.0 to 10.0"),
              std::string::npos);
}

// Uses a plain TEST because the fixture would supply a canvas. Without one there is no layout to
// report, hence the null rectangle, and the tap still has to fire onClick.
TEST(ConsoleUiWithoutCanvas, ElementsOutsideACanvasAreOperatedDirectly) {
    engine::World world;
    engine::Console console(world, 1.0f / 60.0f);
    engine::SceneObject* hud = world.CreateObject("HUD");
    auto* button = world.CreateObject("Pause", hud)->AddComponent<engine::UIButton>();
    int clicks = 0;
    button->onClick.Subscribe([&] { ++clicks; });
    Json listed = Json::parse(console.Execute("ui"));
    ASSERT_EQ(listed["elements"].size(), 1u);
    EXPECT_TRUE(listed["elements"][0]["rect"].is_null());
    EXPECT_TRUE(Json::parse(console.Execute("tap HUD/Pause"))["ok"]);
    EXPECT_EQ(clicks, 1);
}

}  // namespace

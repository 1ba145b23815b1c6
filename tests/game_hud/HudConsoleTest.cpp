// The HUD through the automation console: the `alerts` report and the built-in `ui` and `tap`
// reaching the HUD's buttons.

#include <nlohmann/json.hpp>

#include "UI/HudConsole.h"
#include "engine/automation/CommandResult.h"
#include "engine/automation/Console.h"
#include "game_hud/HudTestSupport.h"

namespace {

// Puts a console on the same world as the HUD fixture, so a test can send a command and check its
// effect through the fixture's pointers.
class HudConsoleTest : public hud_test::HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        HudConsole::Register(world, console);
    }
    // Every answer has to be valid JSON: parse throws on anything else, which gtest reports as a
    // failure.
    nlohmann::json Run(const std::string& line) { return nlohmann::json::parse(console.Execute(line)); }

    // `world` comes from a base class, so it is constructed before the console that uses it.
    engine::Console console{world, 0.05f};
};

TEST_F(HudConsoleTest, AlertsReportsTheShownAlertAndTheQueue) {
    nlohmann::json a = Run("alerts");
    ASSERT_TRUE(a["ok"]) << a.dump();
    EXPECT_FALSE(a["showing"]);
    EXPECT_EQ(a["pending"], 0);

    alert->ShowAlert("Nothing to Repair", -1);
    // The second alert waits behind the first. `pending` counts only the waiting ones, so it is 1
    // here and not 2.
    alert->ShowConfirmationAlert("Are you sure you want to remove vehicle from sale?", "Remove", "No");
    a = Run("alerts");
    ASSERT_TRUE(a["ok"]) << a.dump();
    EXPECT_TRUE(a["showing"]);
    EXPECT_EQ(a["shown"]["text"], "Nothing to Repair");
    EXPECT_EQ(a["shown"]["buttons"], nlohmann::json::array({"Got It"}));
    EXPECT_EQ(a["pending"], 1);
    EXPECT_EQ(a["queue"][0]["buttons"], nlohmann::json::array({"Remove", "No"}));

    EXPECT_TRUE(Run("tap Got It")["ok"]);
    // The tap closed the first alert and the queued one took its place, without the test running a
    // frame in between.
    a = Run("alerts");
    EXPECT_EQ(a["shown"]["text"], "Are you sure you want to remove vehicle from sale?");
    EXPECT_TRUE(Run("tap Remove")["ok"]) << "the yes button answers to its current title";
    EXPECT_FALSE(Run("alerts")["showing"]);
    // The command takes no arguments and reports an error for extra ones.
    EXPECT_FALSE(Run("alerts extra")["ok"]);
}

TEST_F(HudConsoleTest, TapAndUiReachTheHudButtons) {
    EXPECT_FALSE(Run("tap Interact")["ok"]) << "hidden until something is aimed at";
    // The kind of target decides what the button opens: Computer leads to panel_computer, checked
    // below.
    hud->Set_CurrentInteractable(InteractableObjectType::Computer,
                                 Target("pc", InteractableObjectType::Computer));
    nlohmann::json ui = Run("ui");
    ASSERT_TRUE(ui["ok"]);
    EXPECT_NE(ui.dump().find("HUD/Interact"), std::string::npos);
    nlohmann::json tapped = Run("tap HUD/Interact");
    ASSERT_TRUE(tapped["ok"]) << tapped.dump();
    EXPECT_TRUE(PanelOpen(resources->panel_computer));

    hud->Show_InsufficientCashAlert();
    EXPECT_TRUE(Run("tap InsufficientCashAlert/Box/Close")["ok"]);
    EXPECT_FALSE(Shown(hud->_alert_insufficientCash.Get()));
}

}  // namespace

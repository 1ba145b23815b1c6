// The shared alert box: the queue, each alert's own callbacks and buttons, and the order of
// hiding and calling back when an alert closes.

#include <string>
#include <vector>

#include "game_hud/HudTestSupport.h"

namespace {

// Shows alerts and clicks their buttons to check which text, buttons and callbacks are in force at
// each moment. A request made while an alert is up waits in Pending(); a click hides the current
// alert, runs the callback of the clicked button and then brings up the next one in line. Each
// request carries its own texts and callbacks; plain alerts use GotIt, confirmations use Yes and
// No. Callbacks append to calls, whose order the tests compare.
class AlertTest : public hud_test::HudTest {
protected:
    engine::UIButton* GotIt() const { return Button("Canvas/Alert/Box/GotIt"); }
    engine::UIButton* Yes() const { return Button("Canvas/Alert/Box/Yes"); }
    engine::UIButton* No() const { return Button("Canvas/Alert/Box/No"); }
    void ExpectButtons(bool gotIt, bool yesNo) const {
        EXPECT_EQ(Shown(&GotIt()->GetObject()), gotIt);
        EXPECT_EQ(Shown(&Yes()->GetObject()), yesNo);
        EXPECT_EQ(Shown(&No()->GetObject()), yesNo);
    }
    std::vector<std::string> calls;
};

TEST_F(AlertTest, TwoRewardedAlertsRunTheirCallbacksInOrderOneAfterTheOther) {
    int alertClicks = 0;
    alert->playClickSound = [&alertClicks] { ++alertClicks; };
    alert->ShowAlert("First reward", -1, [this] {
        calls.push_back("first");
        // With the second alert already waiting, this also shows that the queue moves on only
        // after the callback has run.
        EXPECT_FALSE(alert->IsShowing()) << "the closed alert is hidden before its callback runs";
    });
    alert->ShowAlert("Second reward", 0, [this] { calls.push_back("second"); });
    ASSERT_TRUE(alert->IsShowing());
    EXPECT_EQ(AlertText(), "First reward");
    // Pending leaves out the alert on screen: two were asked for, one is showing, one waits.
    EXPECT_EQ(alert->Pending().size(), 1u);
    ExpectButtons(true, false);

    ASSERT_TRUE(GotIt()->Click());
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    ASSERT_TRUE(alert->IsShowing()) << "the queued alert comes up once the first closes";
    EXPECT_EQ(AlertText(), "Second reward");
    EXPECT_TRUE(alert->Pending().empty());

    ASSERT_TRUE(GotIt()->Click());
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    EXPECT_FALSE(alert->IsShowing());
    EXPECT_EQ(alertClicks, 2);
}

TEST_F(AlertTest, AnAlertShownByACloseCallbackStaysVisible) {
    // The new alert is asked for while the old one is closing. If hiding came after the callback,
    // it would take the new alert away with the old.
    alert->ShowAlert("No advertisement", -1, [this] {
        alert->ShowAlert("Reward granted", -1, [this] { calls.push_back("granted closed"); });
    });
    ASSERT_TRUE(GotIt()->Click());
    ASSERT_TRUE(alert->IsShowing());
    EXPECT_EQ(AlertText(), "Reward granted");
    // Two more frames would reveal a hide that comes late.
    Frames(2);
    EXPECT_TRUE(alert->IsShowing());
    ASSERT_TRUE(GotIt()->Click());
    EXPECT_EQ(calls, (std::vector<std::string>{"granted closed"}));
    EXPECT_FALSE(alert->IsShowing());
}

TEST_F(AlertTest, ACallbackAlertWaitsBehindAlertsQueuedBeforeIt) {
    // C is requested inside A's callback, when B is already waiting, so it goes to the end of the
    // line and does not take the place A has left.
    alert->ShowAlert("A", -1, [this] {
        calls.push_back("A");
        alert->ShowAlert("C", -1, [this] { calls.push_back("C"); });
    });
    alert->ShowAlert("B", -1, [this] { calls.push_back("B"); });
    for (const char* expected : {"A", "B", "C"}) {
        ASSERT_TRUE(alert->IsShowing());
        EXPECT_EQ(AlertText(), expected);
        ASSERT_TRUE(GotIt()->Click());
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_FALSE(alert->IsShowing());
}

TEST_F(AlertTest, ConfirmationRunsOnlyTheChosenCallback) {
    struct Case {
        const char* button;
        const char* expected;
    };
    for (const Case& c : {Case{"Yes", "yes"}, Case{"No", "no"}}) {
        SCOPED_TRACE(c.button);
        calls.clear();
        alert->ShowConfirmationAlert(
            "Are you sure you want to remove vehicle from sale?", "Remove", "No",
            [this] { calls.push_back("yes"); }, [this] { calls.push_back("no"); });
        ASSERT_TRUE(alert->IsShowing());
        EXPECT_EQ(AlertText(), "Are you sure you want to remove vehicle from sale?");
        EXPECT_EQ(Label(Yes()), "Remove");
        EXPECT_EQ(Label(No()), "No");
        ExpectButtons(false, true);
        ASSERT_TRUE(Button(std::string("Canvas/Alert/Box/") + c.button)->Click());
        // Comparing the whole list also shows that the other button's callback did not run.
        EXPECT_EQ(calls, (std::vector<std::string>{c.expected}));
        EXPECT_FALSE(alert->IsShowing());
    }
}

TEST_F(AlertTest, QueuedAlertsKeepTheirOwnKindTextsAndCallbacks) {
    alert->ShowConfirmationAlert(
        "You Left without Completing the tutorial, Do You Want to Replay Tutorial ?", "Replay Tutorial",
        "No Thanks", [this] { calls.push_back("replay"); }, [this] { calls.push_back("no thanks"); });
    alert->ShowAlert("Nothing to Repair", -1, [this] { calls.push_back("ok"); });
    // The yes callback may be empty: clicking Yes closes this alert and adds nothing to calls, so
    // the list ends at ok.
    alert->ShowConfirmationAlert("Sell?", "Sell", "Keep", {}, [this] { calls.push_back("keep"); });

    ASSERT_TRUE(No()->Click());
    EXPECT_EQ(AlertText(), "Nothing to Repair");
    // The box changes from Yes and No to GotIt and back as the queue moves on, so the buttons are
    // set anew for each alert.
    ExpectButtons(true, false);
    ASSERT_TRUE(GotIt()->Click());
    EXPECT_EQ(AlertText(), "Sell?");
    EXPECT_EQ(Label(Yes()), "Sell");
    EXPECT_EQ(Label(No()), "Keep");
    ExpectButtons(false, true);
    ASSERT_TRUE(Yes()->Click());  // no yes callback: closes quietly
    EXPECT_EQ(calls, (std::vector<std::string>{"no thanks", "ok"}));
    EXPECT_FALSE(alert->IsShowing());
}

TEST_F(AlertTest, TheAlertDrawsOverPanelsOpenedAfterIt) {
    engine::SceneObject* panel = UIBuilder::MakeFullPanel(world, canvas, "LatePanel");
    // Confirms the starting order: the later panel is above the alert, so the check after
    // ShowAlert can pass only if showing moved the alert.
    ASSERT_GT(panel->GetSiblingIndex(), alert->GetObject().GetSiblingIndex());
    alert->ShowAlert("No free parking space to put vehicle on sale", -1);
    EXPECT_GT(alert->GetObject().GetSiblingIndex(), panel->GetSiblingIndex());
    ASSERT_TRUE(GotIt()->Click());  // no callback
    EXPECT_FALSE(alert->IsShowing());
}

}  // namespace

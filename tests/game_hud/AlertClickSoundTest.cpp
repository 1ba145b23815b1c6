// Every button of the alert boxes plays the button-click sound first, in the game's own scene.
// The click clip is taken away, so each click request shows as the sound handler's log line
// naming its operation.

#include <string>

#include <gtest/gtest.h>

#include "Audio/SFXHandler_Gameplay.h"
#include "UI/AlertsAndPopups/SimpleAlertView.h"
#include "UI/InterfaceManager.h"
#include "support/GameInProcess.h"
#include "support/LogCatcher.h"

namespace {

TEST(AlertClickSound, EveryAlertButtonClicks) {
    testsupport::TempDir dir;
    testsupport::GameInProcess game(dir.Path(), 5);
    engine::Console& console = game.Application().Console();
    console.Execute("frames 200");
    // Looked up after the frames have run, and asserted because the pointers are dereferenced from
    // here on.
    SFXHandler_Gameplay* sfx = SFXHandler_Gameplay::Instance.Get();
    ASSERT_NE(sfx, nullptr);
    sfx->_button_click.reset();
    InterfaceManager* hud = InterfaceManager::Instance();
    ASSERT_NE(hud, nullptr);
    SimpleAlertView* alert = hud->simpleAlertView.Get();
    ASSERT_NE(alert, nullptr);

    enginetest::LogCatcher log;
    // The text includes the canPlaySFX value, so only a request logged with True is counted.
    const std::string click = "SFXHandler > Play_Button_Click_Sound > canPlaySFX: True";
    struct Case {
        const char* name;
        // Lambdas without captures convert to this plain function pointer, so the HUD and the
        // alert are passed as arguments.
        void (*show)(InterfaceManager& hud, SimpleAlertView& alert);
        const char* tap;
    };
    const Case cases[] = {
        {"acknowledge", [](InterfaceManager&, SimpleAlertView& a) { a.ShowAlert("Nothing to Repair", -1); },
         "tap \"Got It\""},
        {"yes",
         [](InterfaceManager&, SimpleAlertView& a) { a.ShowConfirmationAlert("Sure?", "Remove", "No"); },
         "tap Remove"},
        {"no",
         [](InterfaceManager&, SimpleAlertView& a) { a.ShowConfirmationAlert("Sure?", "Remove", "No"); },
         "tap Alert/Box/No"},
        {"low-cash close", [](InterfaceManager& h, SimpleAlertView&) { h.Show_InsufficientCashAlert(); },
         "tap InsufficientCashAlert/Box/Close"},
        {"low-cash offer", [](InterfaceManager& h, SimpleAlertView&) { h.Show_InsufficientCashAlert(); },
         "tap InsufficientCashAlert/Box/GetCashWithAd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.show(*hud, *alert);
        console.Execute("frames 1");
        // Cleared once the alert is up, so that only lines caused by the tap are counted.
        log.Clear();
        std::string answer = console.Execute(c.tap);
        // Proves the tap reached a button; otherwise a count of 0 could just mean a wrong name in
        // the table.
        EXPECT_NE(answer.find("\"ok\":true"), std::string::npos) << answer;
        // Exactly one, so a button that requested the sound twice would fail as well.
        EXPECT_EQ(log.Count(click), 1u) << log.All();
        // Closing one alert can bring up the next in the queue, hence a loop below and not a
        // single call. Each case then starts with no alert showing.
        console.Execute("frames 1");
        while (alert->IsShowing()) alert->CloseAlert();  // an alert the offer itself showed
    }
}

}  // namespace

// The player's cash from the console to the HUD, in the game's own scene: `testpanel cash`
// goes through the wallet the scene built, which counts the HUD's cash display from the old
// balance to the new one once its bills have flown; a change made straight in the settings
// store shows on the display at once.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "General/CashHandler.h"
#include "General/GeneralData.h"
#include "General/ReferenceManager.h"
#include "UI/ValueViews.h"
#include "engine/scene/World.h"
#include "engine/ui/UIText.h"
#include "support/GameInProcess.h"
#include "support/HeadlessGame.h"

namespace {

class CashInTheGame : public ::testing::Test {
protected:
    void SetUp() override { game.UntilRunning(); }

    // The HUD's cash display: the only one in the scene.
    CashView* Display() {
        std::vector<CashView*> views = game.World().FindObjectsOfType<CashView>(true);
        return views.size() == 1 ? views[0] : nullptr;
    }
    std::string Shown() {
        CashView* view = Display();
        return view != nullptr && view->TextField() != nullptr ? view->TextField()->Text() : "(no display)";
    }
    int ShownNumber() {
        std::string digits;
        for (char c : Shown()) {
            if (c >= '0' && c <= '9') digits += c;
        }
        return digits.empty() ? -1 : std::stoi(digits);
    }

    testsupport::TempDir dir;
    testsupport::GameInProcess game{dir.Path()};
};

TEST_F(CashInTheGame, TheConsoleChangesCountOnTheHudThroughTheScenesWallet) {
    ASSERT_NE(Display(), nullptr);
    CashHandler* wallet = ReferenceManager::Instance()->cashHandler.Get();
    ASSERT_NE(wallet, nullptr);
    EXPECT_EQ(Shown(), "12,000");

    struct Case {
        const char* command;
        int balance;         // answered, and stored at once
        const char* before;  // the display while the bills fly
        float midway;        // seconds after the command at which the count is under way
        const char* after;   // the display once the count is done (3 s later)
    };
    const Case cases[] = {
        // Earning: the count starts when the first bill lands (1.3 s) and lasts as long.
        {"testpanel cash 1500", 13500, "12,000", 2.0f, "13,500"},
        // Spending: the count starts at once and lasts the last earning's 1.3 s.
        {"testpanel cash -2000", 11500, "13,500", 0.6f, "11,500"},
        // More than the balance leaves nothing.
        {"testpanel cash -20000", 0, "11,500", 0.6f, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        const int from = ShownNumber();
        const nlohmann::json answer = game.Run(c.command);
        ASSERT_TRUE(answer["ok"]) << answer.dump();
        EXPECT_EQ(answer["cash"], c.balance);
        EXPECT_EQ(GeneralData::Instance().Cash(), c.balance);
        EXPECT_EQ(Shown(), c.before) << "the wallet, not the change notice, writes the digits";
        EXPECT_EQ(wallet->Target(), Display()) << "the wallet counts the HUD's display";

        game.Wait(c.midway);
        const int between = ShownNumber();
        EXPECT_GT(between, std::min(from, c.balance));
        EXPECT_LT(between, std::max(from, c.balance));
        EXPECT_FALSE(Display()->canChangeText);

        game.Wait(3.0f - c.midway);
        EXPECT_EQ(Shown(), c.after);
        EXPECT_TRUE(Display()->canChangeText) << "the display follows the change notices again";
        EXPECT_EQ(wallet->Target(), nullptr);
    }
}

TEST_F(CashInTheGame, AChangeOutsideTheWalletShowsAtOnce) {
    ASSERT_TRUE(GeneralData::Instance().SetCash(4321));
    EXPECT_EQ(Shown(), "4,321");
    // Zero through the console changes nothing and animates nothing.
    const nlohmann::json answer = game.Run("testpanel cash 0");
    ASSERT_TRUE(answer["ok"]) << answer.dump();
    EXPECT_EQ(answer["cash"], 4321);
    EXPECT_EQ(Shown(), "4,321");
    EXPECT_EQ(ReferenceManager::Instance()->cashHandler->Target(), nullptr);
}

}  // namespace

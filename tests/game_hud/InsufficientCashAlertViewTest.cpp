// The insufficient-cash alert: the level's offer in its title, the grant through the wallet,
// and closing without a grant.

#include <functional>

#include "game_hud/HudTestSupport.h"

namespace {

// Opens the alert through the interface manager and checks the title it writes, the cash it adds
// and when it closes. The fixture supplies a wallet through refs and counts click sounds, so a
// test sees the grant in General().Cash(), which starts at 12000. The level is set through the
// prefs before the alert opens, since the title and the amount depend on it.
class InsufficientCashTest : public hud_test::HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        wallet = world.CreateObject("CashHandler", canvas)->AddComponent<CashHandler>();
        refs->cashHandler = wallet;
        view = hud->_alert_insufficientCash->GetComponent<InsufficientCashAlertView>();
        view->playClickSound = [this] { ++clicks; };
        Frames(1);
    }
    // The prefs are written before the refresh; the other way round the refresh would run with the
    // old level.
    void SetLevel(int level) {
        prefs.SetInt("LevelNumber", level);
        GeneralData::RefreshGeneralData();
    }
    std::string Title() const { return view->_txt_getCashWithAdTitle->Text(); }
    bool Open() const { return Shown(hud->_alert_insufficientCash.Get()); }

    CashHandler* wallet = nullptr;
    InsufficientCashAlertView* view = nullptr;
};

TEST_F(InsufficientCashTest, TheTitleOffersTheLevelsAmountReadEachTimeItOpens) {
    struct Case {
        int level;
        const char* title;
    };
    // Both amounts fit 350 plus 50 per level: 350 + 3 * 50 = 500.
    for (const Case& c : {Case{0, "Get <sprite=0> 350"}, Case{3, "Get <sprite=0> 500"}}) {
        SetLevel(c.level);
        hud->Show_InsufficientCashAlert();
        ASSERT_TRUE(Open());
        EXPECT_EQ(Title(), c.title);
        ASSERT_TRUE(Button("Canvas/InsufficientCashAlert/Box/Close")->Click());
        EXPECT_FALSE(Open());
    }
    EXPECT_EQ(General().Cash(), 12000) << "closing grants nothing";
    EXPECT_EQ(clicks, 2);
}

TEST_F(InsufficientCashTest, TakingTheOfferEarnsTheCashAndCloses) {
    SetLevel(1);
    hud->Show_InsufficientCashAlert();
    ASSERT_TRUE(Button("Canvas/InsufficientCashAlert/Box/GetCashWithAd")->Click());
    // Level 1 earns 400, so 12000 becomes 12400.
    EXPECT_EQ(General().Cash(), 12400);
    EXPECT_FALSE(Open());
    EXPECT_EQ(clicks, 1) << "the close after a grant plays no second click";
}

TEST_F(InsufficientCashTest, TheRewardWaitsForTheRewardedGrant) {
    std::function<void()> pending;
    // Keeps the callback instead of running it, so the time between asking and being rewarded can
    // be checked.
    view->showRewardedGrant = [&pending](std::function<void()> onRewarded) {
        pending = std::move(onRewarded);
    };
    hud->Show_InsufficientCashAlert();
    view->GetCashWithAd();
    EXPECT_EQ(General().Cash(), 12000);
    EXPECT_TRUE(Open());
    ASSERT_TRUE(pending);
    pending();
    // No level was set here, and the grant is the 350 of level 0.
    EXPECT_EQ(General().Cash(), 12350);
    EXPECT_FALSE(Open());
}

TEST_F(InsufficientCashTest, WithoutAWalletTheGrantIsLoggedAndTheAlertCloses) {
    refs->cashHandler.Reset();
    hud->Show_InsufficientCashAlert();
    view->GetCashWithAd();
    EXPECT_EQ(General().Cash(), 12000);
    EXPECT_FALSE(Open());
    EXPECT_TRUE(log.Contains("InsufficientCashAlertView", "AdReward > no wallet"));
}

}  // namespace

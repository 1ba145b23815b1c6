// Rewarded grants without an advertising service: the loading display for the wait in real time,
// then the free-reward alert, the reward granted when that alert is acknowledged. Quick requests
// each get their own alert in turn, and the loading display stays up while any still waits.

#include <string>
#include <vector>

#include "General/AdvertisementHandler.h"
#include "Other/AnimatedLoading.h"
#include "game_progression/ProgressionTestSupport.h"

namespace {

// Sets up a handler with a plain loading panel and a list of the rewards paid out. Tests move real
// time forward, close alerts and read the list.
class AdvertisementHandlerTest : public progression_test::ProgressionTest {
protected:
    void SetUp() override {
        ProgressionTest::SetUp();
        ads = world.CreateObject("AdvertisementHandler", canvas)->AddComponent<AdvertisementHandler>();
        loading = UIBuilder::MakeFullPanel(world, canvas, "Loading");
        // Hidden at first, so a panel that is visible later was shown by the handler.
        loading->SetActive(false);
        ads->_loadingPanel = loading;
        Frames(1);
    }
    // Makes a reward callback that writes down its name. The name is copied into the callback
    // because it runs seconds later, and the list keeps the order of the grants.
    std::function<void()> Grant(const std::string& name) {
        return [this, name] { granted.push_back(name); };
    }
    bool AlertUp() const { return alert->IsShowing(); }

    AdvertisementHandler* ads = nullptr;
    engine::SceneObject* loading = nullptr;
    std::vector<std::string> granted;
};

TEST_F(AdvertisementHandlerTest, StartValues) {
    EXPECT_TRUE(ads->sdk_key.empty());
    EXPECT_EQ(ads->_rewardedDelaySeconds, 5);
    EXPECT_FALSE(ads->CanShowAd());
    EXPECT_FALSE(ads->IsTestMode());
    EXPECT_TRUE(ads->CanShowAppOpen());
    EXPECT_EQ(ads->MrecWidth(), 320);
    EXPECT_EQ(ads->SavedTimeScale(), 1.0f);
    EXPECT_EQ(ads->_adUnitIds_android.RewardedAd_Id, "ENTER_REWARD_AD_UNIT_ID_HERE");
    for (const std::string* id : {&ads->InterstitialAdUnitId(), &ads->RewardedAdUnitId(),
                                  &ads->AppOpenAdUnitId(), &ads->BannerAdUnitId(), &ads->MrecAdUnitId()}) {
        ASSERT_EQ(id->size(), 16u) << *id;
        // Finding no other character means that the whole id is made of lowercase hex digits.
        EXPECT_EQ(id->find_first_not_of("0123456789abcdef"), std::string::npos) << *id;
    }
}

TEST_F(AdvertisementHandlerTest, WaitsFiveRealSecondsEvenWhilePausedThenGrantsOnAcknowledge) {
    // The game clock stands still from here on, so only a wait counted in real time can end.
    world.GetClock().SetTimeScale(0.0f);
    ads->DisplayRewardedAd(Grant("tickets"), false);
    EXPECT_TRUE(ads->IsLoadingShown());
    RealSeconds(4.9);
    EXPECT_TRUE(ads->IsLoadingShown());
    EXPECT_FALSE(AlertUp());
    // The two waits bracket the delay of 5 seconds: nothing at 4.9, the alert at 5.1.
    RealSeconds(0.2);
    EXPECT_FALSE(ads->IsLoadingShown());
    ASSERT_TRUE(AlertUp());
    EXPECT_EQ(alert->Current().description, AdvertisementHandler::kFreeRewardText);
    EXPECT_EQ(AlertText(), "No advertisement is available at the moment. A free reward has been provided.");
    EXPECT_TRUE(granted.empty()) << "granted only when the alert is acknowledged";
    alert->CloseAlert();
    EXPECT_EQ(granted, std::vector<std::string>{"tickets"});
    // Longer than another full delay, to show that one request never pays twice.
    RealSeconds(6.0);
    EXPECT_EQ(granted.size(), 1u);
}

TEST_F(AdvertisementHandlerTest, TwoQuickRequestsShowTwoAlertsInTurnAndGrantBoth) {
    ads->DisplayRewardedAd(Grant("first"), false);
    RealSeconds(1.0);
    ads->DisplayRewardedAd(Grant("second"), false);
    EXPECT_EQ(ads->PendingRequests(), 2);
    // The time is now 5.2 seconds. The first request was due at 5, the second, made at 1, is due
    // at 6.
    RealSeconds(4.2);  // the first is due, the second still waits
    ASSERT_TRUE(AlertUp());
    EXPECT_EQ(ads->PendingRequests(), 1);
    EXPECT_TRUE(ads->IsLoadingShown()) << "the loading display stays while a request still waits";
    RealSeconds(1.0);
    EXPECT_EQ(ads->PendingRequests(), 0);
    EXPECT_FALSE(ads->IsLoadingShown());
    ASSERT_TRUE(AlertUp());
    // Both alerts exist now: one is on screen and the other waits behind it.
    EXPECT_EQ(alert->Pending().size(), 1u);
    alert->CloseAlert();
    EXPECT_EQ(granted, std::vector<std::string>{"first"});
    // The waiting alert is looked for one frame after the first was closed.
    Frames(1);
    ASSERT_TRUE(AlertUp());
    EXPECT_EQ(alert->Current().description, AdvertisementHandler::kFreeRewardText);
    alert->CloseAlert();
    EXPECT_EQ(granted, (std::vector<std::string>{"first", "second"}));
    EXPECT_FALSE(AlertUp());
}

TEST_F(AdvertisementHandlerTest, RequestsMadeTogetherAreAllGranted) {
    // All three fall due together, yet each needs its own acknowledgement, and they are paid in
    // the order they were asked for.
    for (const char* name : {"a", "b", "c"}) ads->DisplayRewardedAd(Grant(name), false);
    RealSeconds(5.2);
    EXPECT_FALSE(ads->IsLoadingShown());
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(AlertUp()) << i;
        alert->CloseAlert();
        Frames(1);
    }
    EXPECT_EQ(granted, (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(AdvertisementHandlerTest, ASetServiceKeyIsLoggedAndStillGrants) {
    // Any text will do: a key that is set only adds a log line, and the reward still comes through
    // the free alert.
    ads->sdk_key = "some-key";
    ads->DisplayRewardedAd(Grant("coins"), false);
    RealSeconds(5.2);
    ASSERT_TRUE(AlertUp());
    alert->CloseAlert();
    EXPECT_EQ(granted, std::vector<std::string>{"coins"});
    EXPECT_TRUE(log.Contains("AdvertisementHandler > DisplayRewardedAd > a service key is set"));
}

TEST_F(AdvertisementHandlerTest, WithoutTheAlertBoxTheRewardIsGrantedAtOnceWhenDue) {
    // With no alert to acknowledge, the handler calls the reward itself. The delay still holds:
    // nothing after 4 seconds, paid by 5.2.
    hud->simpleAlertView = nullptr;
    ads->DisplayRewardedAd(Grant("coins"), false);
    RealSeconds(4.0);
    EXPECT_TRUE(granted.empty());
    RealSeconds(1.2);
    EXPECT_EQ(granted, std::vector<std::string>{"coins"});
    EXPECT_TRUE(log.Contains("no alert box"));
}

TEST_F(AdvertisementHandlerTest, InsufficientCashOfferGoesThroughTheGrant) {
    // Starts with no cash, so the 350 at the end can only come from the reward.
    SetStored(0, 0, 0);
    auto* cashAlert = hud->_alert_insufficientCash->GetComponent<InsufficientCashAlertView>();
    engine::Ref<AdvertisementHandler> handler(ads);
    cashAlert->showRewardedGrant = [handler](std::function<void()> onRewarded) {
        // The handler is looked up when the offer is taken, and a null result skips the request.
        if (AdvertisementHandler* h = handler.Get()) h->DisplayRewardedAd(std::move(onRewarded), false);
    };
    hud->Show_InsufficientCashAlert();
    cashAlert->GetCashWithAd();
    RealSeconds(2.0);
    EXPECT_EQ(General().Cash(), 0);
    // Together with the 2 seconds above this makes 5.2, just past the delay.
    RealSeconds(3.2);
    ASSERT_TRUE(AlertUp());
    alert->CloseAlert();
    EXPECT_EQ(General().Cash(), 350);
}

TEST_F(AdvertisementHandlerTest, TheBuiltHandlerShowsItsWaitingDisplayDuringTheWait) {
    // This handler comes from the game's own panel builder and has its own loading panel, apart
    // from the one made in SetUp. It shares the alert box, so its reward is acknowledged in the
    // same way.
    AdvertisementHandler* built = ProgressionPanels::BuildAdvertisementHandler(world, *canvas);
    Frames(1);
    ASSERT_NE(built->_loadingPanel.Get(), nullptr);
    EXPECT_FALSE(built->IsLoadingShown());
    EXPECT_EQ(built->_loadingPanel->GetComponent<AnimatedLoading>()->_allBlocks.size(), 10u);
    built->DisplayRewardedAd(Grant("built"), false);
    Frames(1);
    EXPECT_TRUE(built->IsLoadingShown());
    RealSeconds(5.2);
    EXPECT_FALSE(built->IsLoadingShown());
    ASSERT_TRUE(AlertUp());
    alert->CloseAlert();
    EXPECT_EQ(granted, std::vector<std::string>{"built"});
}

}  // namespace

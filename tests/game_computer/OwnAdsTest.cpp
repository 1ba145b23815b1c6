// The player's own ads in the game's scene: the price rules, the ad editor from the car list to
// posting (coins, sale bay, thumbnail, refusals, the coin grant), update mode, the photo picker,
// the cars offered and deleting an ad. The photo studio is stood in for by the console's
// made-up photos, or by a fake set on the editor.

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string_view>

#include "Computer/OnlinePortal/OnlinePortal_CreateNewAd.h"
#include "Computer/OnlinePortal/UserAdsView.h"
#include "ComputerTestSupport.h"
#include "General/GamePlayManager.h"
#include "General/GeneralData.h"
#include "General/OnBoardingHandler.h"
#include "General/ReferenceManager.h"
#include "General/SavedDataHandler.h"
#include "Location/GarageHandler.h"
#include "Other/PhotoCaptureManager.h"
#include "Player_User/InteractableObject.h"
#include "Player_User/PlayerHandler.h"
#include "UI/AlertsAndPopups/SimpleAlertView.h"
#include "UI/InterfaceManager.h"
#include "UI/VehicleInteractionView.h"
#include "Vehicle/Vehicle.h"
#include "Vehicle/VehiclePhysicalStatus.h"
#include "engine/storage/DataFolder.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UIToggle.h"

namespace computertest {
namespace {

using Editor = OnlinePortal_CreateNewAd;
using Json = nlohmann::json;

// These are the numbers handed to GiveCar, positions in the catalogue and not tier numbers: 9
// gives a Tier_5 car and 15 a Tier_7 one. The coins and prices expected below depend on them, so a
// reordered catalogue needs new values here.
constexpr int kTier1 = 0;  // catalogue entries by tier
constexpr int kTier5 = 9;
constexpr int kTier7 = 15;

// ---------------------------------------------------------------- the rules alone

TEST(OwnAdPriceRules, WorthMarketAndSliderByTierAndCosts) {
    struct Case {
        const char* name;
        VehiclePriceTier tier;
        int costs;
        int worth, market, min, max;
    };
    // A clean Tier_1 car bought for 10000 has a market price 14 % above its worth, 11400, and a
    // top price 25 % above that, 14250. For Tier_5 the top is a fifth above 10599, 12718.8 cut to
    // 12718. With 3000 of costs the worth is 7000 and the market price 7980; 25 % more is only
    // 9975, below the purchase price, so the top is raised to 10000 and the slider has a single
    // value.
    const Case cases[] = {
        {"Tier_1 clean", VehiclePriceTier::Tier_1, 0, 10000, 11400, 10000, 14250},
        {"Tier_5 clean", VehiclePriceTier::Tier_5, 0, 10000, 10599, 10000, 12718},
        {"Tier_1 fee 3000: one value at cost", VehiclePriceTier::Tier_1, 3000, 7000, 7980, 10000, 10000},
    };
    for (const Case& c : cases) {
        const Editor::PriceRange r = Editor::PriceRules(10000, c.costs, c.tier, 5200);
        EXPECT_EQ(r.buyPrice, 10000) << c.name;
        EXPECT_EQ(r.carWorth, c.worth) << c.name;
        EXPECT_EQ(r.marketPrice, c.market) << c.name;
        EXPECT_EQ(r.minPrice, c.min) << c.name;
        EXPECT_EQ(r.maxPrice, c.max) << c.name;
    }
    // The one-value slider reads 1 %.
    EXPECT_EQ(Editor::SellChancePercent(Editor::SellChance(10000, 10000, 10000)), 1);
    // A car that cost nothing still gets a price above 0.
    EXPECT_EQ(Editor::PriceRules(0, 0, VehiclePriceTier::Tier_1, 5200).minPrice, 1);
}

// The chance falls in a straight line from 1 at the lowest price to 0 at the highest: (max -
// price) / (max - min). The percentage shown is cut to a whole number and held at 1 or more, so
// even the top price does not read 0 %.
TEST(OwnAdPriceRules, SellChanceAlongTheSliderAndTheTutorialLimit) {
    struct Case {
        int price;
        int percent;
    };
    // The range here is 4250 wide. 10001 gives 4249 / 4250, which is cut to 99 and not rounded up
    // to 100; 11487 gives 2763 / 4250, just over 65 %; 14249 gives a fiftieth of a percent, which
    // the lower bound lifts to 1.
    const Case cases[] = {{10000, 100}, {10001, 99}, {11487, 65}, {12125, 50}, {14249, 1}, {14250, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(Editor::SellChancePercent(Editor::SellChance(c.price, 10000, 14250)), c.percent) << c.price;
    EXPECT_FLOAT_EQ(Editor::SellChance(9000, 10000, 14250), 1.0f) << "below cost is capped";
    EXPECT_FLOAT_EQ(Editor::SellChance(15000, 10000, 14250), 0.0f) << "above the top is 0";
    // The limit is the price at which the chance is still 65 %: 10000 + 0.35 * 4250 = 11487.5, cut
    // to 11487. The tutorial test at the end expects the same number from the real slider.
    EXPECT_EQ(Editor::TutorialSliderLimit(10000, 14250), 11487);
}

// ---------------------------------------------------------------- in the game

class OwnAdsInTheGame : public ComputerInTheGame {
protected:
    // Runs a console command that has to succeed. A failed ASSERT in a helper returns from the
    // helper only, so the test goes on after it; the command and its answer are printed to show
    // which step broke first.
    void Ok(const std::string& line) {
        const Json answer = Run(line);
        ASSERT_TRUE(answer["ok"].get<bool>()) << line << ": " << answer.dump();
    }
    // A car of catalogue entry `registry` in the garage, bought for `cost`, clean.
    int GiveCar(int registry, int cost = 10000) {
        const Json given = Run("testpanel car " + std::to_string(registry));
        // EXPECT and not ASSERT, because a fatal assertion can only be used in a function that
        // returns void and this one returns the index.
        EXPECT_TRUE(given["ok"].get<bool>()) << given.dump();
        Wait(1.0f);
        const int index = given["savedVehicleDataIndex"].get<int>();
        SavedVehicleData* record = Saved().RecordForTests(index);
        // The record is edited directly so that the price tests start from round numbers. The dirt
        // is set to 0 because washing counts as a cost and would lower the worth and the market
        // price; a test that wants costs adds damage afterwards.
        record->totalCost = cost;
        record->dirtyValue = 0;
        return index;
    }
    void Wait(float seconds) { game->Wait(seconds); }
    static SavedDataHandler& Saved() { return *SavedDataHandler::Instance; }
    // Gives null when the record has no car placed in the world, a state one of the delete tests
    // brings about on purpose. The car is looked up again on each call, so no pointer is kept
    // between steps.
    static Vehicle* Car(int index) { return GarageHandler::Instance()->GetvehicleFromSavedDataIndex(index); }
    // The answer is a snapshot of the moment of the call. A test that runs another command has to
    // ask again before it checks the result.
    Json EditorState() { return Run("state adEditor")["adEditor"]; }
    Json AdsState() { return Run("state ownAds")["ownAds"]; }
    // The argument true makes the search include inactive objects, which is needed while the photo
    // studio hides the computer and the editor with it.
    Editor* TheEditor() { return World().FindObjectOfType<Editor>(true); }
    UserAdsView* TheAds() { return World().FindObjectOfType<UserAdsView>(true); }
    static int Coins() { return GeneralData::Instance().Coins(); }
    // The saved index of the ad being edited, or -1 when there is none. Several tests check that
    // it returns to -1, since a leftover index would make the next visit to the editor start from
    // the wrong car.
    static int SelectedForAd() { return GamePlayManager::Instance()->selectedVehicleForOnlineAd; }

    // Goes the way a player does, through the list of own ads, because the create command belongs
    // to that page. The two frames let the editor open before its state is read.
    void OpenEditor() {
        OpenWithTab();
        Ok("ad ads");
        Ok("ad create");
        Run("frames 2");
    }
    // The computer opened on the player's ads.
    void OpenAds() {
        OpenWithTab();
        Ok("ad ads");
        Run("frames 2");
    }
    // The player walks to the car and aims at it, so it is the car held.
    void AimAt(Vehicle& car) {
        // The player has to be moved beside the car before aiming, and the aim goes to the car's
        // InteractableObject and not to its root. Tests that drive the car or use its interaction
        // panel depend on the car being held after this.
        Run("goto " + car.GetObject().Path());
        auto* marker = car.GetObject().GetComponentInChildren<InteractableObject>(true);
        ASSERT_NE(marker, nullptr);
        ASSERT_TRUE(refs->playerHandler->AimAt(&marker->GetObject()));
        Ok("tap Interact");
    }
    // Chooses the car (unless it is chosen already), picks four of `photos` made-up photos and
    // uploads them.
    void ChooseWithPhotos(int index, int photos = 4, bool choose = true) {
        // Pass false for `choose` when the computer was opened straight on a car's editor, where
        // the car is already chosen. `photos` must be at least 4, since photos 0 to 3 are picked
        // below.
        if (choose) Ok("ad car " + std::to_string(index));
        Ok("ad fakephotos " + std::to_string(photos));
        Ok("ad photos");
        for (int i = 0; i < 4; ++i) Ok("ad photo " + std::to_string(i));
        Ok("ad upload");
        Wait(0.2f);  // the slider takes moves after 0.15 s
    }
    // Posts an ad for a new car at `price`, acknowledges the message and closes the computer.
    int PostedCar(int registry, int price) {
        // Each call leaves a car on sale, takes a bay and spends the ad's coins, 2 for Tier_1.
        // Calls can follow one another because the computer is closed again at the end.
        const int index = GiveCar(registry);
        OpenEditor();
        ChooseWithPhotos(index);
        Ok("ad price " + std::to_string(price));
        Ok("ad post");
        CloseMessageAndComputer();
        return index;
    }
    void CloseMessageAndComputer() {
        // The message in the browser is closed before Exit is tapped, after a short wait for it to
        // be up. The browser is checked for null first, so the helper also works when the view is
        // already gone.
        Wait(0.6f);
        if (OnlinePortalView* browser = refs->onlinePortalView.Get()) browser->CloseSimpleAlertPanel();
        Ok("tap Exit");
        Run("frames 2");
    }
    // Reads the message inside the computer's browser. It is a different alert from the one
    // HudAlert returns, which belongs to the game's interface and can show with the computer
    // closed, so a test has to look at the right one. Without a browser the text is empty.
    std::string AlertText() {
        const OnlinePortalView* browser = refs->onlinePortalView.Get();
        return browser != nullptr ? browser->_txt_simpleAlert_message->Text() : std::string();
    }
    SimpleAlertView* HudAlert() { return InterfaceManager::Instance()->simpleAlertView.Get(); }
    // Acknowledges the rewarded grant's alert once its wait is over.
    void AcknowledgeGrant() {
        // The alert cannot be acknowledged at once, so the wait has to be longer than its delay.
        // Closing the alert is what hands out the coins, and the frames after it let the result
        // reach the editor.
        Wait(5.5f);
        ASSERT_TRUE(HudAlert()->IsShowing());
        HudAlert()->CloseAlert();
        Run("frames 2");
    }
};

TEST_F(OwnAdsInTheGame, PriceSectionOfARealCarFollowsItsTierAndTheSlider) {
    struct Case {
        int registry;
        int market, max, coins;
    };
    // The same steps run for two tiers because the tier sets the market price, the top of the
    // slider and the coins. Both cars cost 10000, so the lowest price is the same and only the
    // tier's numbers differ.
    for (const Case c : {Case{kTier1, 11400, 14250, 2}, Case{kTier5, 10599, 12718, 4}}) {
        const int index = GiveCar(c.registry);
        OpenEditor();
        Ok("ad car " + std::to_string(index));
        // The photo steps are written out here instead of calling ChooseWithPhotos, which ends
        // with a wait of 0.2 s. That wait would hide the short time after opening in which the
        // slider ignores moves, and line by line the state is checked inside it.
        Ok("ad fakephotos 4");
        Ok("ad photos");
        for (int i = 0; i < 4; ++i) Ok("ad photo " + std::to_string(i));
        Ok("ad upload");
        Json s = EditorState();
        EXPECT_EQ(s["section"], "price");
        EXPECT_EQ(s["marketPrice"], c.market);
        EXPECT_EQ(s["minPrice"], 10000);
        EXPECT_EQ(s["maxPrice"], c.max);
        // The slider opens at its lowest price, where the sell chance is 100 % and the profit is
        // 0. The profit is the asking price less the purchase price, so at the top it is 4250 for
        // the Tier_1 car and 2718 for the Tier_5 one.
        EXPECT_EQ(s["sellPrice"], 10000) << "starts at the cost";
        EXPECT_EQ(s["sellChanceText"], "100%");
        EXPECT_EQ(s["profitText"], "<sprite=0> 0");
        EXPECT_EQ(s["coins"], c.coins);
        EXPECT_EQ(s["postButton"], "Post Ad <sprite=0> " + std::to_string(c.coins));
        Ok("ad price 12000");
        EXPECT_EQ(EditorState()["sellPrice"], 10000) << "moves in the first 0.15 s are ignored";
        Wait(0.2f);
        Ok("ad price " + std::to_string(c.max));
        s = EditorState();
        EXPECT_EQ(s["sellPrice"], c.max);
        EXPECT_EQ(s["sellChanceText"], "1%");
        EXPECT_EQ(s["profit"], c.max - 10000);
        Ok("ad back");
        Ok("ad back");
        Ok("tap Exit");
        Run("frames 2");
    }
}

TEST_F(OwnAdsInTheGame, ADamagedCarShowsItsPartsAndPaysItsRepairOutOfItsWorth) {
    const int index = GiveCar(kTier1);
    const Json hit = Run("damage " + Car(index)->GetObject().Path() + " Bonnet FrontLeftDoor");
    ASSERT_TRUE(hit["ok"].get<bool>()) << hit.dump();
    // The fee is read from the car before the editor opens and is not written as a number, so the
    // test holds when repair prices change. It must be above 0, or the checks on the costs below
    // would prove nothing.
    const int fee = Car(index)->PhysicalStatus()->DamageFixPrice();
    ASSERT_GT(fee, 0);
    OpenEditor();
    Ok("ad car " + std::to_string(index));
    Editor* editor = TheEditor();
    // Goes through the whole list of overlays and not just the two damaged parts, so a part lit by
    // mistake fails as well. The position in the list must equal the VehiclePartType value; the
    // parent's name is compared with the enum's name to catch overlays wired in another order.
    for (std::size_t type = 0; type < editor->_partOverlays.size(); ++type) {
        const bool damaged = type == static_cast<std::size_t>(VehiclePartType::Bonnet) ||
                             type == static_cast<std::size_t>(VehiclePartType::FrontLeftDoor);
        EXPECT_EQ(editor->_partOverlays[type]->IsActiveSelf(), damaged) << "part type " << type;
        EXPECT_EQ(editor->_partOverlays[type]->Parent()->Name(),
                  EnumName(static_cast<VehiclePartType>(type)));
    }
    EXPECT_EQ(editor->_txt_damagePercentage->Text(), "0%") << "it counts up after 0.5 s";
    Wait(1.0f);
    // The share is weighted: 2 / (12 * 1.24) is 0.1344, shown as 13 % after the fraction is cut.
    // An even share of 2 in 12 would have read 16 %.
    EXPECT_EQ(editor->_txt_damagePercentage->Text(), "13%") << "2 of 12 parts";
    EXPECT_NEAR(editor->_img_damageBarFilled->GetFillAmount(), 2.0f / (12 * 1.24f), 1e-4f)
        << "the bar shows the damage itself, not the truncated percentage";
    Ok("ad fakephotos 4");
    Ok("ad photos");
    for (int i = 0; i < 4; ++i) Ok("ad photo " + std::to_string(i));
    Ok("ad upload");
    const Json s = EditorState();
    EXPECT_EQ(s["repairAndWashCosts"], fee);
    // The car was cleaned by GiveCar, so the repair fee is the only cost. It lowers the worth and
    // the market price, but the lowest asking price stays at the 10000 paid, and the top may not
    // fall below that.
    EXPECT_EQ(s["carWorth"], 10000 - fee);
    EXPECT_EQ(s["marketPrice"], Editor::PriceRules(10000, fee, VehiclePriceTier::Tier_1, 0).marketPrice);
    EXPECT_EQ(s["minPrice"], 10000);
    EXPECT_GE(s["maxPrice"].get<int>(), 10000);
}

TEST_F(OwnAdsInTheGame, PostingChargesByTierTakesABayWritesTheThumbnailAndRefreshesTheAds) {
    struct Case {
        int registry;
        int coins;
    };
    // The first ad stays up while the second is posted, so the number of ads and cards grows with
    // each round. Comparing with this counter shows that the list is rebuilt without losing or
    // doubling a card.
    int posted = 0;
    for (const Case c : {Case{kTier1, 2}, Case{kTier7, 6}}) {
        const int coinsBefore = Coins();
        const int index = GiveCar(c.registry);
        OpenEditor();
        ChooseWithPhotos(index);
        Ok("ad price 12000");
        Ok("ad post");
        Run("frames 2");
        ++posted;
        // The coins depend on the tier and not on the asking price: both cars are offered at
        // 12000, but the first costs 2 and the second 6.
        EXPECT_EQ(Coins(), coinsBefore - c.coins);
        const SavedVehicleData* record = Saved().RecordAt(index);
        EXPECT_EQ(record->salePrice, 12000);
        EXPECT_EQ(record->currentMarketValue, EditorState()["marketPrice"].get<int>())
            << "the market price is what the record gets";
        EXPECT_GE(record->onlineAdIndex, 0);
        EXPECT_GE(record->vehicleBayIndex, 0);
        // The bay is stored twice, in the saved record and on the car in the world. The two must
        // agree, or the car would stand in one bay while the save names another.
        EXPECT_EQ(Car(index)->currentVehicleBayIndex, record->vehicleBayIndex);
        EXPECT_EQ(Saved().Total_onlineAds(), posted);
        EXPECT_EQ(SelectedForAd(), -1);
        EXPECT_EQ(AlertText(), Editor::kAdLiveMessage);
        const Json ads = AdsState();
        EXPECT_TRUE(ads["open"].get<bool>()) << "back on the player's ads";
        ASSERT_EQ(ads["cards"].size(), static_cast<std::size_t>(posted)) << "made afresh with the new ad";
        // A new ad's card comes last in the list, so the ad just posted is found at posted - 1.
        const Json& card = ads["cards"][posted - 1];
        EXPECT_EQ(card["savedIndex"], index);
        EXPECT_TRUE(card["thumbnailExists"].get<bool>()) << card.dump();
        CloseMessageAndComputer();
        // Checked only after the message and the computer are closed, on the car itself and not on
        // its record.
        EXPECT_TRUE(Car(index)->SpawningBuyers()) << "buyers are on their way";
    }
}

TEST_F(OwnAdsInTheGame, TooFewCoinsShowsThePopUpAndTheGrantPostsTheAd) {
    const int index = GiveCar(kTier1);
    // One coin is one short of the 2 that a Tier_1 ad costs. The refused post must change nothing:
    // the coin is still there, the car is not on sale and no ad is counted, until the grant is
    // acknowledged.
    ASSERT_TRUE(GeneralData::Instance().SetCoins(1));
    OpenEditor();
    ChooseWithPhotos(index);
    Ok("ad post");
    EXPECT_EQ(EditorState()["section"], "coins");
    EXPECT_EQ(Coins(), 1);
    EXPECT_FALSE(Saved().RecordAt(index)->IsOnSale());
    EXPECT_EQ(Saved().Total_onlineAds(), 0);

    Ok("ad coins");
    AcknowledgeGrant();
    EXPECT_EQ(Coins(), 1) << "granted 2, then 2 paid";
    EXPECT_TRUE(Saved().RecordAt(index)->IsOnSale());
    EXPECT_EQ(Saved().Total_onlineAds(), 1);
}

TEST_F(OwnAdsInTheGame, AGrantAfterTheComputerClosedGivesTheCoinsAndPostsNothing) {
    const int index = GiveCar(kTier1);
    ASSERT_TRUE(GeneralData::Instance().SetCoins(0));
    OpenEditor();
    ChooseWithPhotos(index);
    Ok("ad post");
    Ok("ad coins");
    // The computer is closed while the grant is still waiting. The chosen car is forgotten at that
    // moment, but the grant's alert lives outside the computer and can still be acknowledged. The
    // 2 coins are then kept and not spent, because there is no open ad left to post.
    Ok("tap Exit");
    Run("frames 2");
    EXPECT_EQ(SelectedForAd(), -1);
    AcknowledgeGrant();
    EXPECT_EQ(Coins(), 2);
    EXPECT_FALSE(Saved().RecordAt(index)->IsOnSale());
    EXPECT_EQ(Saved().Total_onlineAds(), 0);
}

TEST_F(OwnAdsInTheGame, WithEverySaleBayTakenNothingIsPostedAndTheComputerCloses) {
    // Fills the bays with one new car each, up to the number the garage reports, so the test does
    // not depend on how many bays the scene has.
    for (int i = 0; i < GarageHandler::Instance()->TotalVehicleBays(); ++i) {
        const int other = GiveCar(kTier1);
        Ok("onsale " + std::to_string(other) + " 12000");
    }
    Run("frames 2");
    const int index = GiveCar(kTier1);
    const int coins = Coins();
    // Read after the bays are filled, so the comparison at the end measures only the refused post
    // and not what the helper command did to the count.
    const int ads = Saved().Total_onlineAds();
    OpenEditor();
    ChooseWithPhotos(index);
    Ok("ad post");
    Run("frames 2");
    ASSERT_TRUE(HudAlert()->IsShowing());
    // This refusal is shown in the game's interface and not in the browser, because the computer
    // closes with it. No coins are taken and no ad number is given to the record, so the bay must
    // be found before either is touched.
    EXPECT_EQ(HudAlert()->Current().description, Editor::kNoFreeBayMessage);
    EXPECT_EQ(Computers(), 0) << "the computer closed";
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(Saved().Total_onlineAds(), ads);
    EXPECT_FALSE(Saved().RecordAt(index)->IsOnSale());
    EXPECT_EQ(Saved().RecordAt(index)->onlineAdIndex, -1);
}

TEST_F(OwnAdsInTheGame, AnOwnAdReopensInUpdateModeAndChangesItsPriceForFree) {
    const int index = PostedCar(kTier1, 12000);
    const int coins = Coins();
    OpenAds();
    Ok("ad open " + std::to_string(index));
    Run("frames 2");
    Json s = EditorState();
    EXPECT_EQ(s["mode"], "update");
    EXPECT_EQ(s["title"], Editor::kPostedAdTitle);
    EXPECT_EQ(s["section"], "price");
    EXPECT_EQ(s["sellPrice"], 12000) << "the slider starts at the current price";
    EXPECT_EQ(s["slider"], 12000.0);
    EXPECT_EQ(s["postButton"], Editor::kUpdateAdCaption);
    // Update mode opens on the price section without any photos, so the rule of four photos
    // applies to new ads only.
    EXPECT_EQ(s["photosUploaded"], 0);
    EXPECT_EQ(SelectedForAd(), index);

    // The slider's short pause after opening applies in update mode too; without this wait the
    // move to 13000 would be ignored and the old price posted again.
    Wait(0.2f);
    Ok("ad price 13000");
    Ok("ad post");
    Run("frames 2");
    EXPECT_EQ(Coins(), coins) << "no coins";
    EXPECT_EQ(Saved().RecordAt(index)->salePrice, 13000);
    EXPECT_EQ(Saved().Total_onlineAds(), 1);
    EXPECT_EQ(SelectedForAd(), -1);
    EXPECT_EQ(AlertText(), Editor::kAdLiveMessage);
    const Json ads = AdsState();
    ASSERT_EQ(ads["cards"].size(), 1u);
    EXPECT_EQ(ads["cards"][0]["price"], "$13,000") << "the card shows the new price at once";
}

TEST_F(OwnAdsInTheGame, LeavingAnOwnAdAnyWayForgetsItSoCreateStartsANewAd) {
    const int index = PostedCar(kTier1, 12000);
    // A second car without an ad is needed to tell the two modes apart: create must offer this car
    // only, while the posted one can be reached just through its own ad.
    const int fresh = GiveCar(kTier1);
    // Back from the editor, then create.
    OpenAds();
    Ok("ad open " + std::to_string(index));
    Ok("ad back");
    EXPECT_EQ(SelectedForAd(), -1);
    Ok("ad create");
    Run("frames 2");
    Json s = EditorState();
    EXPECT_EQ(s["mode"], "new");
    EXPECT_EQ(s["section"], "list");
    EXPECT_EQ(s["listedCars"], Json::array({fresh})) << "the car on sale is not offered";
    // Closing the computer from update mode.
    Ok("ad back");
    // The ad is opened again and its index is checked before leaving, so the -1 after Exit is
    // known to come from closing the computer and not from a command that did nothing.
    Ok("ad open " + std::to_string(index));
    ASSERT_EQ(SelectedForAd(), index);
    Ok("tap Exit");
    Run("frames 2");
    EXPECT_EQ(SelectedForAd(), -1);
    // A stale choice on a car with no ad runs the new-ad flow.
    GamePlayManager::Instance()->selectedVehicleForOnlineAd = fresh;
    // A leftover index alone does not select update mode; the record must have an ad as well. This
    // car has none, so the editor clears the index and starts with the list.
    OpenEditor();
    s = EditorState();
    EXPECT_EQ(s["mode"], "new");
    EXPECT_EQ(s["section"], "list");
    EXPECT_EQ(SelectedForAd(), -1);
}

TEST_F(OwnAdsInTheGame, PickerOpensThePriceAtFourLocksTheRestAndResetsSilently) {
    const int index = GiveCar(kTier1);
    OpenEditor();
    Ok("ad car " + std::to_string(index));
    Ok("ad fakephotos 6");
    Ok("ad photos");
    EXPECT_EQ(EditorState()["photosOffered"], 6);
    for (int i = 0; i < 3; ++i) Ok("ad photo " + std::to_string(i));
    EXPECT_EQ(EditorState()["pickerTitle"], "Select 3/4 Photos");
    EXPECT_FALSE(Run("ad upload")["ok"].get<bool>()) << "upload is unusable below four";
    Editor* editor = TheEditor();
    // The method is called directly to get past the unusable button and test its own check on the
    // count. With three photos it puts them on the page but does not open the price section.
    editor->UploadSelectedImages();
    Json s = EditorState();
    EXPECT_EQ(s["photosUploaded"], 3) << "three are shown";
    EXPECT_EQ(s["section"], "car") << "but the price waits for four";

    Ok("ad photos");
    EXPECT_EQ(EditorState()["pickerTitle"], "Select 3/4 Photos") << "the choice is kept";
    Ok("ad photo 3");
    EXPECT_EQ(EditorState()["pickerTitle"], "Select 4/4 Photos");
    EXPECT_FALSE(Run("ad photo 4")["ok"].get<bool>()) << "the others lock at four";
    // With photos 0 to 3 on, the rest are locked. Switching photo 0 off brings the count to three
    // and frees the others, so 4 can be taken; the upload then holds photos 1, 2, 3 and 4.
    Ok("ad photo 0");
    Ok("ad photo 4");  // switching one off unlocks them
    Ok("ad upload");
    s = EditorState();
    EXPECT_EQ(s["section"], "price");
    EXPECT_EQ(s["photosUploaded"], 4);

    // Choosing a car again switches every photo off without counting down below zero.
    Ok("ad back");
    Ok("ad create");
    Ok("ad car " + std::to_string(index));
    EXPECT_EQ(EditorState()["photosSelected"], 0);
    for (const engine::Ref<engine::UIToggle>& toggle : editor->_allImageToggles) EXPECT_FALSE(toggle->IsOn());
    // Tells the editor that a photo was switched off while none is selected, as can happen when a
    // reset switches off toggles that were already off. The count has to stay at 0, or four later
    // picks would no longer reach four.
    editor->SelectImage(false, 0);
    EXPECT_EQ(editor->SelectedPhotoCount(), 0) << "never negative";
}

TEST_F(OwnAdsInTheGame, PhotosAreOfferedOnlyForTheStudiosCarAndSavedUnderThePostedRecord) {
    const int other = GiveCar(kTier1);
    const int index = GiveCar(kTier1);
    OpenEditor();
    Ok("ad car " + std::to_string(index));
    Editor* editor = TheEditor();
    std::vector<int> savedFor;
    // Starts at -2 because -1 already means a record without an ad. A save that was not called at
    // all can so be told from one that came before the ad number was set.
    int adIndexWhenSaved = -2;
    editor->studio.capturedPhotos = [] { return std::vector<std::vector<std::uint8_t>>(4, {1, 2, 3}); };
    // The photos are the same throughout, and only the car the studio reports changes. With the
    // other car the picker must offer nothing, and with the chosen car it offers the four photos.
    editor->studio.selectedVehicle = [other] { return Car(other); };
    editor->studio.savePhotos = [&](int saved) {
        savedFor.push_back(saved);
        adIndexWhenSaved = Saved().RecordAt(saved)->onlineAdIndex;
        return Editor::PhotoSaveResult{};
    };
    Ok("ad photos");
    Json s = EditorState();
    EXPECT_EQ(s["photosOffered"], 0) << "another car's photos";
    EXPECT_TRUE(editor->_noImagesTakenTextObject->IsActiveSelf());
    Ok("ad close");

    editor->studio.selectedVehicle = [index] { return Car(index); };
    Ok("ad photos");
    EXPECT_EQ(EditorState()["photosOffered"], 4);
    EXPECT_FALSE(editor->_noImagesTakenTextObject->IsActiveSelf());
    for (int i = 0; i < 4; ++i) Ok("ad photo " + std::to_string(i));
    // The three bytes are not an image, so decoding fails. The picture is made fully transparent
    // instead of showing a blank square, and the photo can still be picked and uploaded.
    EXPECT_EQ(editor->_allImages[0]->Color().a, 0.0f) << "a photo that cannot be decoded shows no picture";
    Ok("ad upload");
    Ok("ad post");
    // Comparing the whole list also proves that the photos were saved once and for the chosen car
    // only. The ad number must be set by then, because the photos are stored per ad.
    ASSERT_EQ(savedFor, std::vector<int>{index});
    EXPECT_GE(adIndexWhenSaved, 0) << "after the record got its ad number";
}

TEST_F(OwnAdsInTheGame, BackFromTheStudioThePickerOpensWithTheNewPhotos) {
    const int index = GiveCar(kTier1);
    OpenEditor();
    Ok("ad car " + std::to_string(index));
    Editor* editor = TheEditor();
    // Shared between two of the fakes: it is empty until the fake studio is entered, so the picker
    // first offers 0 photos and then 4. The second fake holds its own share of the list.
    auto photos = std::make_shared<std::vector<std::vector<std::uint8_t>>>();
    Vehicle* inStudio = nullptr;
    engine::SceneObject* computer = &refs->computerView->GetObject();
    // The studio hides the interface, the computer with it, and takes photos of the car.
    editor->studio.setupCar = [&](Vehicle& car) {
        inStudio = &car;
        computer->SetActive(false);
        photos->assign(4, std::vector<std::uint8_t>{1});
        return true;
    };
    editor->studio.capturedPhotos = [photos] { return *photos; };
    editor->studio.selectedVehicle = [&inStudio] { return inStudio; };
    Ok("ad photos");
    EXPECT_EQ(EditorState()["photosOffered"], 0);
    Ok("ad studio");
    EXPECT_EQ(inStudio, Car(index));
    // Hiding the computer looks the same to the editor as closing it. This flag tells the two
    // apart, so the chosen car is kept and the picker opens when the computer is shown again.
    EXPECT_TRUE(editor->TakingPhotos());
    EXPECT_FALSE(editor->GetObject().IsActiveInHierarchy());
    computer->SetActive(true);  // the studio gives the interface back
    Run("frames 2");
    const Json s = EditorState();
    EXPECT_EQ(s["section"], "picker");
    EXPECT_EQ(s["photosOffered"], 4);
    EXPECT_EQ(s["chosenRecord"], index) << "the car stays chosen";
    EXPECT_FALSE(s["takingPhotos"].get<bool>());

    // A car the studio refuses leaves the editor where it was.
    editor->studio.setupCar = [](Vehicle&) { return false; };
    Ok("ad studio");
    EXPECT_FALSE(editor->TakingPhotos());
    EXPECT_TRUE(editor->GetObject().IsActiveInHierarchy());
}

TEST_F(OwnAdsInTheGame, AFailedThumbnailWriteIsReportedNotAnsweredAsSuccess) {
    const int index = GiveCar(kTier1);
    OpenEditor();
    Ok("ad car " + std::to_string(index));
    Editor* editor = TheEditor();
    editor->studio.capturedPhotos = [] { return std::vector<std::vector<std::uint8_t>>(4, {1}); };
    editor->studio.selectedVehicle = [index] { return Car(index); };
    // Only the photo save fails here. By then the ad is already in the record, so the message must
    // name the reason in place of the success text, while the car stays on sale.
    editor->studio.savePhotos = [](int) { return Editor::PhotoSaveResult{false, "the disk is full"}; };
    Ok("ad photos");
    for (int i = 0; i < 4; ++i) Ok("ad photo " + std::to_string(i));
    Ok("ad upload");
    Ok("ad post");
    EXPECT_NE(AlertText(), Editor::kAdLiveMessage);
    EXPECT_NE(AlertText().find("the disk is full"), std::string::npos) << AlertText();
    EXPECT_TRUE(Saved().RecordAt(index)->IsOnSale()) << "the ad itself stands";
}

TEST_F(OwnAdsInTheGame, AGarageFileThatCannotBeWrittenIsReportedWhenPostingAndUpdating) {
    const int index = GiveCar(kTier1);
    OpenEditor();
    ChooseWithPhotos(index);
    // The hook is asked before a step on a file and answers with an error number, or 0 to let the
    // step pass. Only writes to names containing .json fail, as on a full disk, so the garage file
    // is hit while other files are still written.
    auto fullDisk = [](std::string_view step, std::string_view name) {
        return step == "write" && name.find(".json") != std::string_view::npos ? ENOSPC : 0;
    };
    engine::DataFolder::SetFaultHookForTests(fullDisk);
    const Json posted = Run("ad post");
    // The hook applies to the whole program, so it is removed straight after the one command under
    // test. Left in place, it would make later saves fail in this test and in those that run after
    // it.
    engine::DataFolder::SetFaultHookForTests({});
    EXPECT_FALSE(posted["ok"].get<bool>()) << "the console answers the failed save too";
    EXPECT_NE(AlertText(), Editor::kAdLiveMessage);
    EXPECT_NE(AlertText().find("could not be saved"), std::string::npos) << AlertText();
    EXPECT_TRUE(Saved().RecordAt(index)->IsOnSale()) << "the ad stands in memory";
    while (HudAlert()->IsShowing()) HudAlert()->CloseAlert();  // the storage alert
    CloseMessageAndComputer();

    OpenAds();
    Ok("ad open " + std::to_string(index));
    Wait(0.2f);
    Ok("ad price 13000");
    engine::DataFolder::SetFaultHookForTests(fullDisk);
    // Run is used instead of Ok because the save is meant to fail. The new price still stands in
    // the record in memory, and only the success message must be missing.
    Run("ad post");
    engine::DataFolder::SetFaultHookForTests({});
    EXPECT_NE(AlertText(), Editor::kAdLiveMessage) << "an update that was not written is no success";
    EXPECT_EQ(Saved().RecordAt(index)->salePrice, 13000);
}

TEST_F(OwnAdsInTheGame, TheListOffersGarageCarsWithoutAnAdThatAreNeitherDrivenNorUnderRepair) {
    const int plain = GiveCar(kTier1);
    const int repairing = GiveCar(kTier1);
    const int away = GiveCar(kTier1);
    const int onSale = GiveCar(kTier1);
    Ok("onsale " + std::to_string(onSale) + " 12000");
    // Three cars are each left out for one reason: a repair in progress, which takes both flags,
    // another region, and an ad already running. Only the plain car may remain, and the list is
    // compared as a whole.
    Car(repairing)->vehicleIsInRepairShop = true;
    Car(repairing)->vehicleIsBusy = true;
    Car(away)->currentRegion = Regions::District;
    OpenEditor();
    EXPECT_EQ(EditorState()["listedCars"], Json::array({plain}));
    // Busy alone (the tutorial's car) or in the shop but done is still offered.
    Car(repairing)->vehicleIsBusy = false;
    // In the shop but not busy means the repair is done. The second argument is the tutorial's
    // sale step, which lets a car through even while it is under repair.
    EXPECT_TRUE(Editor::OfferedForAd(*Car(repairing), false));
    Car(repairing)->vehicleIsBusy = true;
    EXPECT_FALSE(Editor::OfferedForAd(*Car(repairing), false));
    EXPECT_TRUE(Editor::OfferedForAd(*Car(repairing), true)) << "the tutorial's sale step";
    Car(plain)->vehicleIsBusy = true;
    EXPECT_TRUE(Editor::OfferedForAd(*Car(plain), false));
    EXPECT_FALSE(Run("ad car " + std::to_string(away))["ok"].get<bool>());
}

TEST_F(OwnAdsInTheGame, TheCarBeingDrivenIsNotOffered) {
    const int driven = GiveCar(kTier1);
    AimAt(*Car(driven));
    Ok("tap Drive");
    Wait(2.0f);
    ASSERT_TRUE(Car(driven)->IsDrivenByPlayer());
    EXPECT_FALSE(Editor::OfferedForAd(*Car(driven), false));
    // The exception for the tutorial covers repairs only; a car with the player at the wheel is
    // refused in both cases.
    EXPECT_FALSE(Editor::OfferedForAd(*Car(driven), true));
}

TEST_F(OwnAdsInTheGame, DeletingAnAdRemovesItsFolderTakesTheCarOffSaleAndDropsTheCard) {
    const int index = PostedCar(kTier1, 12000);
    const int kept = PostedCar(kTier1, 11000);
    OpenAds();
    Json ads = AdsState();
    ASSERT_EQ(ads["cards"].size(), 2u);
    // The folder is worked out from the card's thumbnail before anything is deleted, since the
    // card and its path are gone afterwards. Checking that it exists first gives the later check
    // for its absence a meaning.
    const std::filesystem::path folder =
        std::filesystem::path(ads["cards"][0]["thumbnail"].get<std::string>()).parent_path();
    ASSERT_TRUE(std::filesystem::is_directory(folder));

    Ok("ad delete " + std::to_string(index));
    EXPECT_TRUE(AdsState()["deleteAlert"].get<bool>());
    Ok("ad cancel");
    EXPECT_TRUE(Saved().RecordAt(index)->IsOnSale()) << "cancel deletes nothing";
    Ok("ad delete " + std::to_string(index));
    Ok("ad confirm");
    Run("frames 2");
    EXPECT_FALSE(std::filesystem::exists(folder));
    // The record itself outlives the ad. Its ad number and its bay both return to -1, so the bay
    // is free again and the car can be offered once more.
    const SavedVehicleData* record = Saved().RecordAt(index);
    EXPECT_FALSE(record->IsOnSale());
    EXPECT_EQ(record->onlineAdIndex, -1);
    EXPECT_EQ(record->vehicleBayIndex, -1);
    EXPECT_EQ(Saved().Total_onlineAds(), 1);
    ads = AdsState();
    EXPECT_FALSE(ads["deleteAlert"].get<bool>());
    ASSERT_EQ(ads["cards"].size(), 1u);
    EXPECT_EQ(ads["cards"][0]["savedIndex"], kept);
    EXPECT_TRUE(Saved().RecordAt(kept)->IsOnSale());
}

TEST_F(OwnAdsInTheGame, DeletingTheAdOfACarThatIsNotPlacedStillTakesItsRecordOffSale) {
    const int index = PostedCar(kTier1, 12000);
    OpenAds();
    const Json ads = AdsState();
    ASSERT_EQ(ads["cards"].size(), 1u);
    const std::filesystem::path folder =
        std::filesystem::path(ads["cards"][0]["thumbnail"].get<std::string>()).parent_path();
    // Removes the car from the world but leaves its record on sale. The two checks below confirm
    // this state, so the deletion that follows has to work from the record alone.
    World().Destroy(&Car(index)->GetObject());
    Run("frames 2");
    ASSERT_EQ(Car(index), nullptr);
    ASSERT_TRUE(Saved().RecordAt(index)->IsOnSale());
    Ok("ad delete " + std::to_string(index));
    Ok("ad confirm");
    Run("frames 2");
    EXPECT_FALSE(Saved().RecordAt(index)->IsOnSale());
    EXPECT_EQ(Saved().RecordAt(index)->onlineAdIndex, -1);
    EXPECT_EQ(Saved().Total_onlineAds(), 0);
    EXPECT_FALSE(std::filesystem::exists(folder));
    EXPECT_TRUE(AdsState()["cards"].empty());
}

TEST_F(OwnAdsInTheGame, AnAdAndItsThumbnailAreThereAfterARestart) {
    const int index = PostedCar(kTier1, 12000);
    game->Restart();
    game->UntilRunning();
    // The restart builds the game's objects anew, so the pointer taken before it must be replaced
    // before the computer is opened again.
    refs = ReferenceManager::Instance();
    OpenAds();
    const Json ads = AdsState();
    ASSERT_EQ(ads["cards"].size(), 1u);
    EXPECT_EQ(ads["cards"][0]["savedIndex"], index);
    EXPECT_EQ(ads["cards"][0]["price"], "$12,000");
    EXPECT_TRUE(ads["cards"][0]["thumbnailExists"].get<bool>());
    EXPECT_EQ(ads["liveAds"], 1);
}

TEST_F(OwnAdsInTheGame, PutOnSaleOpensTheComputerOnThatCarsEditor) {
    const int index = GiveCar(kTier1);
    AimAt(*Car(index));
    engine::SceneObject* panel = InterfaceManager::Instance()->_vehicleInteractionView.Get();
    ASSERT_NE(panel, nullptr);
    // Calls the panel's own method for putting the car on sale, which uses the car the player is
    // holding; that is why AimAt comes first.
    panel->GetComponent<VehicleInteractionView>()->PutVehicleOnSale();
    Wait(2.0f);
    ASSERT_EQ(Computers(), 1);
    const Json s = EditorState();
    EXPECT_EQ(s["section"], "car");
    EXPECT_EQ(s["mode"], "new");
    // The computer skips the list of ads and the list of cars and opens on this car. Its mode must
    // still be new, since the car has no ad yet.
    EXPECT_EQ(s["chosenRecord"], index);
    EXPECT_EQ(s["totalCostText"], "$10000");

    ChooseWithPhotos(index, 4, false);
    Ok("ad post");
    Run("frames 2");
    EXPECT_TRUE(Saved().RecordAt(index)->IsOnSale());
    // The request to open on this car must be cleared once used, or the next visit to the computer
    // would jump to an editor again.
    EXPECT_FALSE(GamePlayManager::Instance()->openPutOnSalePanelDirectly);
    EXPECT_EQ(refs->playerHandler->GetVehicle(), nullptr) << "the car reference is dropped";
}

TEST_F(OwnAdsInTheGame, TheOnSaleHelperValuesTheCarByTheEditorsRules) {
    const int index = GiveCar(kTier1);
    const Json answer = Run("onsale " + std::to_string(index) + " 12000");
    ASSERT_TRUE(answer["ok"].get<bool>()) << answer.dump();
    // The value comes from the purchase price and the tier, 10000 plus 14 %, and not from the
    // asking price of 12000 given to the command.
    EXPECT_EQ(answer["currentMarketValue"], 11400);
    EXPECT_EQ(Saved().RecordAt(index)->currentMarketValue, 11400);
}

namespace computertest {
namespace {

TEST_F(OwnAdsInTheGame, TheTutorialsSaleStepLeadsThroughTheEditorAndStopsTheSliderAtItsLimit) {
    const int index = GiveCar(kTier1);
    ASSERT_TRUE(GeneralData::Instance().SetOnBoardingComplete(false));
    OnBoardingHandler* tutorial = OnBoardingHandler::Instance();
    ASSERT_NE(tutorial, nullptr);
    // Both settings are needed before the computer opens: the tutorial has to be unfinished and
    // its sale step in progress. The mask then moves with each action, and the checks below follow
    // it from button to button.
    tutorial->markFirstVehicleForSale_InProgress = true;
    OpenWithTab();
    Ok("ad ads");
    Run("frames 2");
    EXPECT_EQ(tutorial->MaskedObject(), &TheAds()->CreateNewAdButton()->GetObject());
    Ok("ad create");
    Run("frames 2");
    Editor* editor = TheEditor();
    EXPECT_EQ(EditorState()["section"], "list");
    EXPECT_EQ(tutorial->MaskedObject(), editor->SelectCarObject());
    Ok("ad car " + std::to_string(index));
    EXPECT_EQ(tutorial->MaskedObject(), &editor->Btn_addImages()->GetObject());
    Ok("ad fakephotos 4");
    Ok("ad photos");
    EXPECT_EQ(tutorial->MaskedObject(), &editor->Btn_takePhotos()->GetObject());
    EXPECT_FALSE(Run("ad close")["ok"].get<bool>()) << "the picker cannot be closed in the tutorial";
    for (int i = 0; i < 4; ++i) Ok("ad photo " + std::to_string(i));
    Ok("ad upload");
    EXPECT_FALSE(editor->Btn_addImages()->IsInteractable());
    Json s = EditorState();
    EXPECT_EQ(s["limitSlider"], 11487);
    EXPECT_TRUE(editor->_onBoardingHandle->IsActiveSelf()) << "the hand shows the way";
    Wait(0.2f);
    // The move is aimed well past the limit to show that the slider is pulled back to 11487, where
    // the chance of a sale is still 65 %. Reaching the limit also locks the slider, hides the hand
    // and moves the mask on to the post button.
    Ok("ad price 13000");
    s = EditorState();
    EXPECT_EQ(s["sellPrice"], 11487) << "sliding past the limit stops there";
    EXPECT_EQ(s["slider"], 11487.0);
    EXPECT_FALSE(editor->_onBoardingHandle->IsActiveSelf());
    EXPECT_FALSE(Run("ad price 12000")["ok"].get<bool>()) << "the slider is locked";
    EXPECT_EQ(tutorial->MaskedObject(), &editor->_btn_postAd->GetObject());
    Ok("ad post");
    EXPECT_EQ(Saved().RecordAt(index)->salePrice, 11487);
    EXPECT_EQ(Saved().RecordAt(index)->currentMarketValue, 11400);
}

}  // namespace
}  // namespace computertest

TEST_F(OwnAdsInTheGame, PhotosTakenInTheGamesStudioArePickedAndTheFirstBecomesTheThumbnail) {
    const int index = GiveCar(kTier1);
    OpenEditor();
    Ok("ad car " + std::to_string(index));
    Ok("ad photos");
    Ok("ad studio");
    EXPECT_FALSE(TheEditor()->GetObject().IsActiveInHierarchy()) << "the studio hides the computer";
    Run("frames 2");  // the studio's panel starts
    for (int i = 0; i < 4; ++i) Ok("studio photo");
    // The bytes are copied now because posting empties the studio's list. Using at() makes the
    // test fail with an exception if no photo was taken, instead of reading past the end.
    const std::vector<std::uint8_t> first = refs->photoCaptureManager->CapturedPhotos().at(0);
    Ok("studio back");
    Run("frames 2");
    const Json s = EditorState();
    EXPECT_EQ(s["section"], "picker");
    EXPECT_EQ(s["photosOffered"], 4) << s.dump();
    // No fakes are set in this test, so the photos go from the real studio through the picker to
    // the file on disk. The picks are made in order, which makes photo 0 the first and so the
    // thumbnail.
    for (int i = 0; i < 4; ++i) Ok("ad photo " + std::to_string(i));
    Ok("ad upload");
    Wait(0.2f);
    Ok("ad price 11000");
    Ok("ad post");
    Run("frames 2");

    const Json card = AdsState()["cards"].at(0);
    ASSERT_TRUE(card["thumbnailExists"].get<bool>()) << card.dump();
    const std::string path = card["thumbnail"].get<std::string>();
    // Opened as binary so the bytes arrive unchanged on every platform. If the file could not be
    // opened, the vector would be empty and the comparison would fail.
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> written{std::istreambuf_iterator<char>(in), {}};
    EXPECT_EQ(written, first) << "the first photo taken is the ad's thumbnail";
    EXPECT_TRUE(refs->photoCaptureManager->CapturedPhotos().empty()) << "posted photos are dropped";
}

}  // namespace
}  // namespace computertest

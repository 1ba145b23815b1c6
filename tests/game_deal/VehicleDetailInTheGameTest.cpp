// The car's detail card and the inspection in the game's own scene: a street seller placed
// the way the game places one, the card built into the deal panel, the inspection sequence on
// the game's clock; and the owned-car panel on a car of the player's.

#include "game_deal/DealTestSupport.h"

#include <functional>
#include <vector>

#include "Computer/OnlinePortal/OnlinePortalManager.h"
#include "General/AdvertisementHandler.h"
#include "General/SavedVehicleData.h"
#include "Meeting/MeetingPoint.h"
#include "Meeting/MeetingPointsHandler.h"
#include "Player_User/PlayerHandler.h"
#include "UI/AlertsAndPopups/SimpleAlertView.h"
#include "UI/AlertsAndPopups/TicketAlertViews.h"
#include "UI/VehicleDetailView.h"
#include "UI/VehicleInteractionView.h"
#include "Vehicle/EmptySpot.h"
#include "Vehicle/VehiclePart.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Format.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIText.h"

namespace dealtest {
namespace {

// One row of the table: the parts broken, the parts in all, and the whole percentage expected for
// them.
struct DamageCase {
    int broken;
    int total;
    int percentage;
};

TEST(VehicleDetailDamage, ThePercentageOfBrokenPartsOverOnePointTwoFourTimesTheParts) {
    // The divisor is 1.24 times the parts, so twelve parts give 14.88. One broken part is 6.72
    // percent and shows as 6, because the result is cut down and not rounded; five are 33.6 and
    // show as 33; all twelve reach just 80. A car with no parts counts as undamaged instead of
    // dividing by zero, and 40 of 12, which would be 269 percent, is held at 100.
    const DamageCase cases[] = {{0, 12, 0},   {1, 12, 6}, {3, 12, 20}, {5, 12, 33},
                                {12, 12, 80}, {3, 0, 0},  {0, 0, 0},   {40, 12, 100}};
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.broken) + " of " + std::to_string(c.total));
        EXPECT_EQ(VehiclePhysicalStatus::DamagePercentage(c.broken, c.total), c.percentage);
        // The fraction feeds the fill of a bar, so it needs its own upper limit and can't rely on
        // the one seen in the percentage.
        EXPECT_LE(VehiclePhysicalStatus::DamageFraction(c.broken, c.total), 1.0f);
    }
}

// Adds to the deal fixture the ways these tests read the card: directly through its widgets, and
// through the inspection part of the console's state.
class VehicleDetailInTheGame : public DealInTheGame {
protected:
    // Looks the card up afresh on each call, through the deal panel that is open now. Without a
    // deal panel, or with an empty slot, it gives null, so tests assert on the result before using
    // it.
    VehicleDetailView* Card() const {
        engine::SceneObject* slot = Deal() != nullptr ? Deal()->vehicleDetailView.Get() : nullptr;
        return slot != nullptr ? slot->GetComponent<VehicleDetailView>() : nullptr;
    }
    // A missing text widget gives a marker string, so the comparison fails with a readable message
    // instead of a null access.
    static std::string Text(const engine::Ref<engine::UIText>& text) {
        return text ? text->Text() : "<none>";
    }
    // The row is the grandparent of its value text, so moving the text in the card's hierarchy
    // breaks this helper. It reads the row's own flag, which stays true even when something above
    // the row is hidden.
    static bool RowShown(const engine::Ref<engine::UIText>& text) {
        return text->GetObject().Parent()->Parent()->IsActiveSelf();
    }
    // A snapshot taken at the call. Fetch it again after a wait or a tap, since an older copy
    // doesn't follow the scan.
    nlohmann::json Inspection() { return State()["inspection"]; }

    // Twelve intact parts, one of each type in type order.
    static std::vector<VehiclePartIntegrity> TwelveIntactParts() {
        // The type equals the index, so a test can damage a known part by its position, such as 2
        // for the bonnet. The hit points keep their default, which the card counts as intact.
        std::vector<VehiclePartIntegrity> parts(12);
        for (int i = 0; i < 12; ++i)
            parts[static_cast<std::size_t>(i)].vehiclePartType = static_cast<VehiclePartType>(i);
        return parts;
    }
    // The card of a street seller's car, the seller placed and talked to (null when that failed).
    VehicleDetailView* OpenSellersCard() {
        // Stops before the chat when no seller could be placed, so the caller's single null check
        // covers both failures.
        if (PlaceSeller(0) == nullptr) return nullptr;
        OpenBuyingChat();
        return Card();
    }

    // The seller's car with `broken` parts below 100 hit points (by the condition's own parts).
    void BreakParts(Vehicle& car, int broken) {
        // The assertion below leaves just this helper. The calling test runs on, and notices
        // through its own expectations.
        VehiclePhysicalStatus* status = car.PhysicalStatus();
        ASSERT_NE(status, nullptr);
        int n = 0;
        for (const auto& part : status->VehicleParts()) {
            // Sets every part the car has, so damage it was created with can't disturb the count.
            // With 3 asked for, the first three parts get 60 and the rest 100. Empty entries are
            // skipped without using up a number.
            if (part) part->SetHitPoints(n++ < broken ? 60 : 100);
        }
    }
};

TEST_F(VehicleDetailInTheGame, AnUninspectedSellersCarShowsQuestionMarksTheCoverAndTheInspectButton) {
    AI_Vendor* seller = PlaceSeller(0);
    ASSERT_NE(seller, nullptr);
    // With inspection unlocked the card would show the condition at once, so the question marks
    // below depend on this being false.
    ASSERT_FALSE(Data().InspectionUnlocked());
    OpenBuyingChat();
    VehicleDetailView* card = Card();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->ShownVehicle(), seller->DealVehicle());
    for (const auto* text : {&card->_txt_retailPrice, &card->_txt_bestPrice, &card->_txt_dirtyPercentage,
                             &card->_txt_damagePercentage})
        EXPECT_EQ(Text(*text), "?");
    // The bars are checked as well as the texts, because a filled bar would give the hidden
    // condition away.
    EXPECT_EQ(card->_img_damageBarFilled->GetFillAmount(), 0.0f);
    EXPECT_EQ(card->_img_dirtyBarFilled->GetFillAmount(), 0.0f);
    EXPECT_TRUE(card->_partsDetailLocked->IsActiveSelf());
    EXPECT_TRUE(card->_lockedOverlay->IsActiveSelf());
    EXPECT_TRUE(card->_inspectButton->IsActiveSelf()) << "the tutorial is complete";
    EXPECT_FALSE(card->_crossButton->IsActiveSelf()) << "in a talk";
    // When the player buys, the rows are the asking price and the best price. Value and expense
    // belong to cars of his own, and their rows are hidden.
    EXPECT_TRUE(RowShown(card->_txt_demandPrice));
    EXPECT_TRUE(RowShown(card->_txt_bestPrice));
    EXPECT_FALSE(RowShown(card->_txt_retailPrice));
    EXPECT_FALSE(RowShown(card->_txt_totalExpense));
    // The chat's asking-price line replays the demand highlight, which counts up to the asking price.
    Wait(1.5f);
    EXPECT_EQ(Text(card->_txt_demandPrice), engine::Format("<sprite=0> {0:N0}", {seller->initialPrice}));
    // The console's state has to agree with the widgets, since other tests read the card through
    // it alone.
    const nlohmann::json shown = Inspection()["card"];
    EXPECT_EQ(shown["damage"], "?");
    EXPECT_TRUE(shown["partsLocked"].get<bool>());
}

// The inspection paid for at a meeting point stays with the meeting: its record (stored) and its car.
TEST_F(VehicleDetailInTheGame, InspectingAMeetingsCarAtTheMeetingPointKeepsItInTheStoredMeeting) {
    ASSERT_TRUE(Data().SetHaggleUnlocked(true));
    nlohmann::json scheduled;
    for (int listing = 0; listing < 4; ++listing) {  // at most two are sold out
        // Stops at the first listing that accepts a meeting. If all four refuse, the assertion
        // after the loop prints the last answer.
        scheduled = Run("meeting schedule " + std::to_string(listing));
        if (scheduled["ok"].get<bool>()) break;
    }
    ASSERT_TRUE(scheduled["ok"].get<bool>()) << scheduled.dump();
    Wait(6.5f);  // the seller's answer, then the seller and car placed
    const OnlinePortalManager* marketplace = OnlinePortalManager::Instance();
    ASSERT_EQ(marketplace->ScheduledMeetings().size(), 1u);
    const ScheduledMeeting& meeting = marketplace->ScheduledMeetings()[0];
    ASSERT_FALSE(meeting.isvehicleInspected);
    // The meeting stores indices and no pointer, so the spot is found by meeting point first and
    // then by the location within it.
    EmptySpot* spot = MeetingPointsHandler::Instance()
                          ->GetMeetingPoint(meeting.meetingPointIndex)
                          ->SpotAt(meeting.locationIndex);
    ASSERT_NE(spot, nullptr);
    ASSERT_GT(spot->vendorPosition->ChildCount(), 0u);
    // PlaceSeller isn't used here, so the path of the seller the meeting brought is set by hand
    // before the chat is opened.
    sellerPath = spot->vendorPosition->Child(0)->Path();
    OpenBuyingChat();
    Data().SetInspectionTickets(1);
    ASSERT_TRUE(Run("tap Inspect")["ok"].get<bool>());
    ASSERT_TRUE(Run("tap InspectWithTicket")["ok"].get<bool>());
    // The mark is checked in three places: the marketplace's list, the stored text and the car
    // itself. If one were missed, they would disagree about whether the inspection had been paid
    // for.
    EXPECT_TRUE(marketplace->ScheduledMeetings()[0].isvehicleInspected);
    // The stored text writes the flag as a capitalised word between commas, and with a single
    // meeting scheduled the match can't come from another one.
    EXPECT_NE(Data().ScheduledMeetings().find(",True,"), std::string::npos);
    ASSERT_GT(spot->vehiclePosition->ChildCount(), 0u);
    EXPECT_TRUE(spot->vehiclePosition->Child(0)->GetComponent<Vehicle>()->vehicleInspected);
}

TEST_F(VehicleDetailInTheGame, WithInspectionUnlockedTheConditionAndTheBestPriceShowAtOnce) {
    // The unlock, the broken parts and the dirt are all set before the chat opens, because the
    // card's buttons and covers are checked straight after opening, with no wait for a refresh.
    ASSERT_TRUE(Data().SetInspectionUnlocked(true));
    AI_Vendor* seller = PlaceSeller(0);
    ASSERT_NE(seller, nullptr);
    BreakParts(*seller->DealVehicle(), 3);
    seller->DealVehicle()->PhysicalStatus()->SetDirtyValue(45);
    OpenBuyingChat();
    VehicleDetailView* card = Card();
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(card->_inspectButton->IsActiveSelf());
    EXPECT_FALSE(card->_partsDetailLocked->IsActiveSelf());
    EXPECT_FALSE(card->_lockedOverlay->IsActiveSelf());
    Wait(2.0f);
    // The best price is the seller's lowest price plus one. A lowest price of 900, for instance,
    // would show as 901.
    EXPECT_EQ(Text(card->_txt_bestPrice),
              engine::Format("<sprite=0> {0:N0}", {seller->finalPriceForHaggle + 1}))
        << "one more than the seller's lowest price";
    EXPECT_EQ(Text(card->_txt_dirtyPercentage), "45%");
    EXPECT_FLOAT_EQ(card->_img_dirtyBarFilled->GetFillAmount(), 0.45f);
    // The number of parts comes from the car, as it depends on which one the seller brought. The
    // expected text uses the same formula that the table test pins down.
    const int total = seller->DealVehicle()->PhysicalStatus()->TotalVehicleParts();
    EXPECT_EQ(Text(card->_txt_damagePercentage),
              std::to_string(VehiclePhysicalStatus::DamagePercentage(3, total)) + "%");
    EXPECT_EQ(Inspection()["card"]["damagedParts"].size(), 3u);
}

TEST_F(VehicleDetailInTheGame, TheConditionOfTwelvePartsCountsUpAfterHalfASecond) {
    VehicleDetailView* card = OpenSellersCard();
    ASSERT_NE(card, nullptr);
    std::vector<VehiclePartIntegrity> parts = TwelveIntactParts();
    // Hit points of 40, 99 and 0 each count as one broken part: anything below 100 is damage, and
    // how far below makes no difference.
    parts[2].hitPoints = 40;  // bonnet
    parts[8].hitPoints = 99;  // front left door
    parts[11].hitPoints = 0;  // rear right door
    // The data goes straight into the card, so the result doesn't depend on the car the seller
    // brought.
    card->LoadDamagedPartData(parts, 45);
    EXPECT_EQ(Text(card->_txt_damagePercentage), "0%");
    EXPECT_EQ(Text(card->_txt_dirtyPercentage), "0%");
    Wait(0.3f);
    EXPECT_EQ(Text(card->_txt_damagePercentage), "0%") << "not before 0.5 s";
    Wait(1.5f);
    EXPECT_EQ(Text(card->_txt_damagePercentage), "20%");
    // The bar keeps the exact fraction, 3 / 14.88 = 0.2016, while the text beside it is cut to 20
    // percent.
    EXPECT_NEAR(card->_img_damageBarFilled->GetFillAmount(), 3.0f / (1.24f * 12.0f), 1e-4f);
    EXPECT_EQ(Text(card->_txt_dirtyPercentage), "45%");
    EXPECT_FLOAT_EQ(card->_img_dirtyBarFilled->GetFillAmount(), 0.45f);
    const nlohmann::json markers = Inspection()["card"]["damagedParts"];
    EXPECT_EQ(markers, nlohmann::json::array({"Bonnet", "FrontLeftDoor", "RearRightDoor"}));

    // An undamaged car: nothing animates, the damage stays "0%".
    for (auto& part : parts) part.hitPoints = 100;
    // Loading over a card that already shows 20 percent also proves that the old bar, text and
    // part markers are cleared.
    card->LoadDamagedPartData(parts, 0);
    Wait(2.0f);
    EXPECT_EQ(Text(card->_txt_damagePercentage), "0%");
    EXPECT_EQ(card->_img_damageBarFilled->GetFillAmount(), 0.0f);
    EXPECT_TRUE(Inspection()["card"]["damagedParts"].empty());
    // A car without parts shows no damage either.
    card->LoadDamagedPartData({}, 0);
    // An empty list makes the total zero, the case in which the formula must not divide.
    Wait(1.0f);
    EXPECT_EQ(Text(card->_txt_damagePercentage), "0%");
}

TEST_F(VehicleDetailInTheGame, AResetWhileCountingStopsTheCountsAndAnUndamagedDirtyCarCountsOnlyItsDirt) {
    VehicleDetailView* card = OpenSellersCard();
    ASSERT_NE(card, nullptr);
    std::vector<VehiclePartIntegrity> parts = TwelveIntactParts();
    // Half the parts are damaged and the dirt is high, so both counts have far to go and are still
    // running when the reset comes.
    for (int i : {0, 1, 2, 3, 4, 5}) parts[static_cast<std::size_t>(i)].hitPoints = 10;
    card->LoadDamagedPartData(parts, 90);
    Wait(0.7f);
    // Guards the test itself: if nothing had started counting by 0.7 s, the reset below would have
    // nothing to stop and the zeros would prove nothing.
    ASSERT_NE(Text(card->_txt_dirtyPercentage), "0%") << "counting";
    card->ResetDamagedPartData();
    // Longer than the counts need to finish. One left running would write over the zeros in this
    // time.
    Wait(2.5f);
    for (const auto* text : {&card->_txt_damagePercentage, &card->_txt_dirtyPercentage})
        EXPECT_EQ(Text(*text), "0%");
    EXPECT_EQ(card->_img_damageBarFilled->GetFillAmount(), 0.0f);
    EXPECT_EQ(card->_img_dirtyBarFilled->GetFillAmount(), 0.0f);
    EXPECT_TRUE(Inspection()["card"]["damagedParts"].empty());

    // Damage and dirt count separately. With no broken part the damage stays at zero, and that
    // must not hold back the dirt.
    for (auto& part : parts) part.hitPoints = 100;
    card->LoadDamagedPartData(parts, 30);
    Wait(1.5f);
    EXPECT_EQ(Text(card->_txt_damagePercentage), "0%");
    EXPECT_EQ(card->_img_damageBarFilled->GetFillAmount(), 0.0f);
    EXPECT_EQ(Text(card->_txt_dirtyPercentage), "30%");
    EXPECT_FLOAT_EQ(card->_img_dirtyBarFilled->GetFillAmount(), 0.3f);
}

TEST_F(VehicleDetailInTheGame, OneTicketInspectsOnceAndTheScanEndsWithTheCardRefreshedAndTheBodyAsBefore) {
    AI_Vendor* seller = PlaceSeller(0);
    ASSERT_NE(seller, nullptr);
    OpenBuyingChat();
    VehicleDetailView* card = Card();
    ASSERT_NE(card, nullptr);
    Vehicle* car = seller->DealVehicle();
    engine::MeshRenderer* body = car->PhysicalStatus()->Vehicle_skinnedMesh();
    ASSERT_NE(body, nullptr);
    // The layer and materials are remembered before the scan, because the scan changes both on the
    // body and has to put them back.
    const int layer = body->GetObject().Layer();
    std::vector<std::shared_ptr<engine::Material>> materials;
    for (int i = 0; i < body->MaterialCount(); ++i) materials.push_back(body->GetSharedMaterial(i));
    Data().SetInspectionTickets(1);

    ASSERT_TRUE(Run("tap Inspect")["ok"].get<bool>());
    EXPECT_TRUE(card->_inspectionPopup->GetObject().IsActiveSelf());
    ASSERT_TRUE(Run("tap InspectWithTicket")["ok"].get<bool>());
    // The ticket is taken and the car marked at the tap, before the scan has run. The scan is a
    // show that follows the payment, and the result doesn't wait for its end.
    EXPECT_EQ(Data().InspectionTickets(), 0);
    EXPECT_TRUE(car->vehicleInspected);
    EXPECT_FALSE(card->_inspectionPopup->GetObject().IsActiveSelf());
    EXPECT_TRUE(Game().InspectionRunning());

    Wait(1.0f);
    nlohmann::json mid = Inspection();
    // Step 2 is the running scan and step 0, checked at the end, means that no sequence is
    // running.
    EXPECT_EQ(mid["step"], 2);
    EXPECT_EQ(body->GetObject().Layer(), refs->layer_vehicleInspection);
    // The grid is added as one extra material at the end of the list, so the body's own materials
    // keep their slots. A body with two would have three during the scan.
    EXPECT_EQ(body->MaterialCount(), static_cast<int>(materials.size()) + 1);
    EXPECT_EQ(body->GetSharedMaterial(body->MaterialCount() - 1), refs->mat_grid);
    EXPECT_TRUE(mid["scanner"]["shown"].get<bool>());
    EXPECT_EQ(mid["liveCamera"], seller->EmptySpot()->vc_inspect->GetObject().Path());

    // A second request during the scan starts nothing and spends nothing.
    Data().SetInspectionTickets(1);
    card->InspectVehicle();
    card->InspectRewardForwatchingRV();
    // The grant still adds its tickets while the scan runs, but none is spent. With one ticket
    // held and two for a grant, three would remain.
    EXPECT_EQ(Data().InspectionTickets(), 1 + Data().InspectionTicketsForRV()) << "the tickets stay";
    EXPECT_EQ(Inspection()["step"], 2);

    // The two waits bracket the end of the scan: about 7 s after the tap the cover is still on,
    // and about 8.2 s after it the card is refreshed. Changing the length of a step in the
    // sequence means changing these.
    Wait(6.0f);
    EXPECT_TRUE(Card()->_partsDetailLocked->IsActiveSelf()) << "still scanning";
    Wait(1.2f);
    const nlohmann::json after = Inspection();
    EXPECT_EQ(after["step"], 0);
    EXPECT_FALSE(after["scanner"]["shown"].get<bool>());
    // The spot's inspection camera must give up the view, or the player would stay looking at the
    // car from there.
    EXPECT_NE(after["liveCamera"], seller->EmptySpot()->vc_inspect->GetObject().Path());
    EXPECT_FALSE(card->_partsDetailLocked->IsActiveSelf()) << "the card is refreshed";
    EXPECT_FALSE(card->_inspectButton->IsActiveSelf());
    EXPECT_EQ(body->GetObject().Layer(), layer);
    // Asserted, not just expected, because the loop below uses the body's count to index the
    // remembered materials.
    ASSERT_EQ(body->MaterialCount(), static_cast<int>(materials.size()));
    for (int i = 0; i < body->MaterialCount(); ++i)
        EXPECT_EQ(body->GetSharedMaterial(i), materials[static_cast<std::size_t>(i)]);
    // The best price starts to count up with the refresh, so it needs its own wait after the scan.
    Wait(1.5f);
    EXPECT_EQ(Text(card->_txt_bestPrice),
              engine::Format("<sprite=0> {0:N0}", {seller->finalPriceForHaggle + 1}));
}

TEST_F(VehicleDetailInTheGame, WithNoTicketTheGrantAddsOneAndTheInspectionSpendsIt) {
    AI_Vendor* seller = PlaceSeller(0);
    ASSERT_NE(seller, nullptr);
    OpenBuyingChat();
    // With no ticket in hand, the inspection can be paid for just by the one the grant adds. The
    // count goes 0, 1, and back to 0.
    Data().SetInspectionTickets(0);
    ASSERT_TRUE(Data().SetInspectionTicketsForRV(1));
    ASSERT_TRUE(Run("tap Inspect")["ok"].get<bool>());
    ASSERT_TRUE(Run("tap InspectWithAd")["ok"].get<bool>());
    EXPECT_FALSE(seller->DealVehicle()->vehicleInspected) << "not before the grant";
    // The delay is read from the handler's setting, so the test still holds when that changes. The
    // half second lets the delay run out and the box appear.
    Run("wait " + std::to_string(refs->advertisementHandler->_rewardedDelaySeconds + 0.5f));
    SimpleAlertView* box = InterfaceManager::Instance()->simpleAlertView.Get();
    ASSERT_TRUE(box->IsShowing());
    ASSERT_TRUE(box->_gotIt_Button->Click());
    EXPECT_TRUE(seller->DealVehicle()->vehicleInspected);
    EXPECT_EQ(Data().InspectionTickets(), 0);
    EXPECT_TRUE(Game().InspectionRunning());
}

// The card's pop-up asks for the grant; a ticket is spent only if the car can still be inspected then.
TEST_F(VehicleDetailInTheGame, TheInspectionGrantComesThroughThePopUpAndSpendsOnlyOnACarStillUninspected) {
    VehicleDetailView* card = OpenSellersCard();
    ASSERT_NE(card, nullptr);
    Vehicle* car = card->ShownVehicle();
    ASSERT_NE(car, nullptr);
    std::function<void()> pending;
    // Keeps the reward callback instead of running the grant, so the test chooses when the reward
    // arrives and can change the car in between.
    card->_inspectionPopup->showRewardedGrant = [&pending](std::function<void()> onRewarded) {
        pending = std::move(onRewarded);
    };
    // Two tickets for each grant tell the outcomes apart: 2 left means none was spent, 1 left
    // means one was.
    ASSERT_TRUE(Data().SetInspectionTicketsForRV(2));
    // Starts each round from no tickets and no stored callback, so a callback left from the first
    // round can't pass for a new request. Its assertions leave just the lambda.
    auto askForTheGrant = [&] {
        pending = nullptr;
        Data().SetInspectionTickets(0);
        const nlohmann::json tapped = Run("tap Inspect");
        ASSERT_TRUE(tapped["ok"].get<bool>()) << tapped.dump();
        ASSERT_TRUE(Run("tap InspectWithAd")["ok"].get<bool>());
        ASSERT_TRUE(pending) << "the pop-up asks for the grant";
        EXPECT_FALSE(car->vehicleInspected) << "not before the grant";
        EXPECT_EQ(Data().InspectionTickets(), 0);
    };

    // Inspected another way while the grant ran: the granted tickets stay the player's.
    askForTheGrant();
    car->vehicleInspected = true;
    pending();
    // The car is checked again when the reward arrives and not just when the pop-up opened.
    // Without that second check a ticket would go on a car already inspected.
    EXPECT_EQ(Data().InspectionTickets(), 2);
    EXPECT_FALSE(Game().InspectionRunning());

    // Still uninspected: one granted ticket is spent and the scan starts.
    car->vehicleInspected = false;
    askForTheGrant();
    pending();
    EXPECT_EQ(Data().InspectionTickets(), 1);
    EXPECT_TRUE(car->vehicleInspected);
    EXPECT_TRUE(Game().InspectionRunning());
    EXPECT_FALSE(card->_inspectionPopup->GetObject().IsActiveSelf());
}

TEST_F(VehicleDetailInTheGame, SellingShowsTheCarsExpenseValueConditionAndItsAskingPrice) {
    Vehicle* car = CarOnSale(0, 12000, 10000);
    ASSERT_NE(car, nullptr);
    PlaceBuyer(*car, 10701, 11000);
    Talk("FixtureBuyer");
    Wait(1.0f);
    VehicleDetailView* card = Card();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->ShownVehicle(), car);
    // The amounts count up from the moment the card opens, so they are read after this wait.
    Wait(1.5f);
    // Expense and value are compared with the car's saved record, which the card must agree with,
    // and not with fixed numbers.
    const SavedVehicleData* record = car->SavedVehicleData();
    EXPECT_EQ(Text(card->_txt_demandPrice), engine::Format("<sprite=0> {0:N0}", {12000})) << "the sale price";
    EXPECT_EQ(Text(card->_txt_totalExpense), engine::Format("<sprite=0> {0:N0}", {record->totalCost}));
    EXPECT_EQ(Text(card->_txt_retailPrice),
              engine::Format("<sprite=0> {0:N0}", {record->currentMarketValue}));
    EXPECT_TRUE(RowShown(card->_txt_demandPrice));
    // The best price is a buyer's hint, so its row is hidden when the player is the one selling.
    // The asking-price row now carries his own sale price.
    EXPECT_FALSE(RowShown(card->_txt_bestPrice));
    EXPECT_FALSE(card->_inspectButton->IsActiveSelf());
    EXPECT_FALSE(card->_partsDetailLocked->IsActiveSelf());
    EXPECT_FALSE(card->_crossButton->IsActiveSelf());
    EXPECT_EQ(Text(card->_txt_damagePercentage), "0%");
}

// Runs on a game of its own without the deal fixture, since it needs a spot and its camera but no
// seller or chat.
TEST(EmptySpotInspection, SwitchingTheCameraOffLeavesTheSweepAndSwitchingOnReplacesIt) {
    testsupport::TempDir dir;
    testsupport::GameInProcess game(dir.Path());
    game.UntilRunning();
    // Passing true includes inactive objects, so a hidden spot will do.
    EmptySpot* spot = game.World().FindObjectsOfType<EmptySpot>(true).front();
    ASSERT_NE(spot, nullptr);
    ASSERT_TRUE(spot->vc_inspect);
    spot->Toggle_InspectCamera(true);
    // The handle is copied, so it still names the first sweep after the spot has replaced its own.
    const engine::TweenHandle first = spot->ScannerTween();
    EXPECT_TRUE(first.IsActive());
    EXPECT_FALSE(first.IsPlaying()) << "prepared paused";
    EXPECT_EQ(spot->vc_inspect->Priority(), EmptySpot::kInspectPriority);
    spot->Toggle_InspectCamera(false);
    EXPECT_EQ(spot->vc_inspect->Priority(), 0);
    // Switching off lowers the camera's priority and leaves the tween alone. The same handle must
    // come back, still active.
    EXPECT_EQ(spot->ScannerTween(), first) << "no new paused sweep when switched off";
    EXPECT_TRUE(first.IsActive());
    spot->Toggle_InspectCamera(true);
    // Two live sweeps would both move the same scanner, so preparing a new one has to end the old
    // one first.
    EXPECT_FALSE(first.IsActive()) << "the previous sweep is killed";
    EXPECT_TRUE(spot->ScannerTween().IsActive());
}

}  // namespace
}  // namespace dealtest

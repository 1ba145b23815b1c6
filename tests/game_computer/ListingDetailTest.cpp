// The marketplace's listing detail in the game's scene: what it shows before and after an
// inspection, the scheduling with its waiting panel, alerts and one charge, the coin grant, the
// two-press cancel and the countdown that turns the detail back when the meeting ends.

#include "ComputerTestSupport.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "Computer/OnlinePortal/OnlinePortalManager.h"
#include "Computer/OnlinePortal/OnlinePortal_CarDetailView.h"
#include "General/AdvertisementHandler.h"
#include "General/GeneralData.h"
#include "General/OnBoardingHandler.h"
#include "General/SaveStatus.h"
#include "Meeting/MeetingPoint.h"
#include "Meeting/MeetingPointsHandler.h"
#include "UI/AlertsAndPopups/SimpleAlertView.h"
#include "UI/AlertsAndPopups/TicketAlertViews.h"
#include "UI/InterfaceManager.h"
#include "Vehicle/EmptySpot.h"
#include "Vehicle/Vehicle.h"
#include "Vehicle/VehiclePhysicalStatus.h"
#include "engine/core/Format.h"
#include "engine/core/Random.h"
#include "engine/storage/MemoryPreferences.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIText.h"
#include "support/LogCatcher.h"

namespace computertest {
namespace {

using Detail = OnlinePortal_CarDetailView;

// Plays the marketplace's listing detail as a player would and checks it against the game's data.
// A test sets coins, tickets or meetings, opens a listing, presses buttons and then compares the
// JSON state with the stored values, the manager's meetings and the card. Waiting is part of the
// checks: the waits have to outlast the seller's answer, the counting texts and the countdown's
// steps. Most tests use the computer's own browser, while the damage test builds browsers from a
// fixed listing. The last two tests cover the tutorial's meeting step and a settings store that
// refuses to write.
const char* kTwoMeetings =
    "You have already scheduled\n<b>two meetings</b>. Cancel a scheduled meeting or wait until it expires";
// Compared as a whole, line break included, so a change of this wording in the game has to be made
// here too.
const char* kNoOwner = "Car owner is not available at this moment,\nHe will be available in 20 mins";

// Shortcuts for reaching the open detail and for bringing meetings and grants about. Browser and
// TheDetail look their object up at every call, because closing the computer destroys the browser
// and opening it makes another; a pointer kept across an exit must not be used.
class ListingDetailInTheGame : public ComputerInTheGame {
protected:
    GeneralData& Data() { return GeneralData::Instance(); }
    OnlinePortalManager& Manager() { return *OnlinePortalManager::Instance(); }
    OnlinePortalView* Browser() { return refs->onlinePortalView.Get(); }
    // Takes the browser as an argument so that it also serves one made by MakeBrowser. A missing
    // browser, detail object or component gives null.
    static Detail* DetailOf(OnlinePortalView* browser) {
        engine::SceneObject* object =
            browser != nullptr ? browser->_onlinePortal_CarDetailView.Get() : nullptr;
        return object != nullptr ? object->GetComponent<Detail>() : nullptr;
    }
    Detail* TheDetail() { return DetailOf(Browser()); }
    // A snapshot, not a live view: after a press or a wait it has to be fetched again.
    nlohmann::json DetailState() { return Run("state marketplace")["marketplace"]["detail"]; }

    // Opens the computer and the detail of the first listing that is not sold out.
    VehicleAdView* OpenListing(bool withTab = true) {
        if (withTab) {
            OpenWithTab();
        } else {  // as the desk computer's Interact does, which the tutorial leaves usable
            // Loads the computer directly, without the HUD's Tab button; the tutorial test comes
            // in this way.
            EXPECT_NE(ResourceHandler::Instance()->Load_Computer(&InterfaceManager::Instance()->GetObject()),
                      nullptr);
            Run("frames 2");
        }
        OnlinePortalView* browser = Browser();
        EXPECT_NE(browser, nullptr);
        if (browser == nullptr) return nullptr;
        const auto& cards = browser->OtherVehicleAds();
        // The position in the browser's list is also the number the listing command takes, so a
        // skipped card still counts: if card 0 is sold out, the command asks for 1.
        for (std::size_t i = 0; i < cards.size(); ++i) {
            if (cards[i]->soldOut) continue;
            const nlohmann::json opened = Run("listing open other " + std::to_string(i));
            EXPECT_TRUE(opened["ok"].get<bool>()) << opened.dump();
            return cards[i].Get();
        }
        // Records the failure without ending the test; the callers assert that the returned card
        // is not null.
        ADD_FAILURE() << "every listing is sold out";
        return nullptr;
    }
    // Until the seller has answered and the alert is up (at most 4 s of contact and 0.6 s).
    void WaitForAnswer() {
        // Looks every 0.1 s, so it goes on soon after the answer. The 60 steps make 6 s, more than
        // the longest contact, and keep the loop from running forever if no answer comes.
        for (int i = 0; i < 60 && TheDetail()->SchedulingShown(); ++i) Run("wait 0.1");
        EXPECT_FALSE(TheDetail()->SchedulingShown());
        Run("wait 0.7");
    }
    // A meeting made at once, as the scheduling does after its wait.
    int ScheduleNow(int catalogueIndex) {
        // The seed follows from the catalogue index, for example 12 for entry 1, so a car draws
        // the same listing in each run.
        engine::Random random(static_cast<std::uint64_t>(catalogueIndex) + 11);
        VehicleAdData card = MarketplaceListings::DrawListing(
            VehicleRegistryData::Of(World()).vehicleRegistries[static_cast<std::size_t>(catalogueIndex)],
            catalogueIndex, random, false);
        // Asks both conditions before making the meeting and gives -1 if one fails. Otherwise the
        // result is the meeting's index, which callers expect to be 0 for the first and 1 for the
        // second.
        if (!Manager().CanScheduleMeeting() || !Manager().IsMeetingPointAvailable()) return -1;
        return Manager().MeetingScheduled(card);
    }
    // Waits out the rewarded grant's loading and acknowledges its alert.
    void AcknowledgeGrant() {
        // The delay is read from the handler and half a second is added, so the wait follows if
        // the loading time is changed.
        Run("wait " + std::to_string(refs->advertisementHandler->_rewardedDelaySeconds + 0.5f));
        SimpleAlertView* box = InterfaceManager::Instance()->simpleAlertView.Get();
        // An ASSERT that fails here leaves this helper but not the calling test, which then goes
        // on to its own checks.
        ASSERT_TRUE(box->IsShowing());
        ASSERT_TRUE(box->_gotIt_Button->Click());
        Run("wait 0.1");
    }
    // The names of the buttons in their order. Comparing the whole list also catches a button too
    // many or a changed order.
    static std::vector<std::string> AlertButtons(const nlohmann::json& detail) {
        return detail["alert"]["buttons"].get<std::vector<std::string>>();
    }
};

// Two coins are the lowest balance that is accepted: the charge takes 2 to 0. The refusal test
// covers one coin less.
TEST_F(ListingDetailInTheGame, ExactlyTheMeetingPriceSchedulesOnceAndNamesTheMeetingPoint) {
    ASSERT_TRUE(Data().SetCoins(2));
    // Read beforehand so that the check is on the increase by one and not on a fixed total.
    const int total = Data().TotalMeetingsScheduled();
    VehicleAdView* card = OpenListing();
    ASSERT_NE(card, nullptr);
    nlohmann::json detail = DetailState();
    ASSERT_TRUE(detail["shown"].get<bool>());
    EXPECT_EQ(detail["texts"]["coinAmount"], "2x");
    EXPECT_TRUE(detail["scheduleButton"]["shown"].get<bool>());
    EXPECT_FALSE(detail["cancelButton"]["shown"].get<bool>());

    ASSERT_TRUE(Run("tap CarDetail/ScheduleMeeting")["ok"].get<bool>());
    // The waiting panel covers the computer; a second press meanwhile is ignored.
    ASSERT_TRUE(TheDetail()->ScheduleMeetingButton()->Click());
    // Short of the time the contact takes, so the waiting panel must still be up and the coins
    // untouched.
    Run("wait 1.5");
    detail = DetailState();
    EXPECT_TRUE(detail["waitingShown"].get<bool>());
    EXPECT_FALSE(detail["alert"]["shown"].get<bool>());
    EXPECT_EQ(Data().Coins(), 2) << "nothing is charged before the meeting exists";
    EXPECT_NE(Run("tap CarDetail/ScheduleMeeting")["ok"].get<bool>(), true) << "covered by the waiting panel";

    WaitForAnswer();
    detail = DetailState();
    // The first meeting in a fresh game is expected at point 0, whose name the alert has to show.
    const std::string point = MeetingPointsHandler::Instance()->GetMeetingPoint(0)->MeetingPointName();
    EXPECT_EQ(detail["alert"]["title"], "Your Meeting point is <color=#F6C603>" + point + "</color>");
    EXPECT_EQ(detail["alert"]["description"],
              "Exit Online Marketplace, follow directions\nand see meeting point marked on map");
    EXPECT_EQ(AlertButtons(detail), (std::vector<std::string>{"close", "exitComputer"}));
    EXPECT_EQ(Data().Coins(), 0);
    EXPECT_EQ(Data().TotalMeetingsScheduled(), total + 1);
    ASSERT_EQ(Manager().ScheduledMeetings().size(), 1u) << "one press, one meeting";
    EXPECT_EQ(Manager().ScheduledMeetings()[0].vehicleRegistryIndex, card->vehicleRegistryIndex);
    // The card now holds its meeting's index in the manager's list; a card without a meeting holds
    // -1.
    EXPECT_EQ(card->scheduledMeetingIndex, 0);
    EXPECT_EQ(detail["card"]["list"], "meeting");
    EXPECT_FALSE(detail["scheduleButton"]["shown"].get<bool>());
    EXPECT_TRUE(detail["cancelButton"]["shown"].get<bool>());
    EXPECT_TRUE(detail["cancelButton"]["usable"].get<bool>());
    EXPECT_EQ(detail["texts"]["remainingTime"], "Expires in 20 mins");
    EXPECT_TRUE(detail["lastSchedule"]["stored"].get<bool>());

    // The alert covers the whole computer until it is closed.
    EXPECT_EQ(TheDetail()->_meetingScheduleAlert->Parent(), &refs->computerView->GetObject());
    ASSERT_TRUE(Run("tap AlertClose")["ok"].get<bool>());
    EXPECT_FALSE(TheDetail()->MeetingAlertShowing());
    EXPECT_EQ(TheDetail()->_meetingScheduleAlert->Parent(), &TheDetail()->GetObject());
}

// What a refusal case sets up before the listing is opened.
enum class Before { Nothing, TwoMeetings, EverySpotTaken };

// One refusal: the state it starts from, when the answer comes, and the alert's exact text and
// buttons.
struct RefusalCase {
    const char* name;
    int coins;
    Before before;
    bool atOnce;  // answered without the waiting panel
    const char* message;
    std::vector<std::string> buttons;
};

// The cases run one after another in the same game, so each has to undo its meetings, fillers and
// open computer before the next begins. Too few coins is answered at once; the other two refusals
// come after the waiting panel.
TEST_F(ListingDetailInTheGame, RefusalsAreAlertsWithTheirExactTextsAndChargeNothing) {
    const RefusalCase cases[] = {
        {"one coin", 1, Before::Nothing, true, "You do not have enough coins", {"close", "buyCoins"}},
        {"two meetings already", 5, Before::TwoMeetings, false, kTwoMeetings, {"close", "exitComputer"}},
        {"no free spot at any point", 5, Before::EverySpotTaken, false, kNoOwner, {"close", "exitComputer"}},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<engine::SceneObject*> fillers;
        if (c.before == Before::TwoMeetings) {
            // The returned indexes 0 and 1 prove that both meetings were made, which is the limit
            // the refusal speaks of.
            ASSERT_EQ(ScheduleNow(1), 0);
            ASSERT_EQ(ScheduleNow(4), 1);
        }
        if (c.before == Before::EverySpotTaken) {
            MeetingPointsHandler& points = *MeetingPointsHandler::Instance();
            for (int p = 0; p < points.Count(); ++p) {
                MeetingPoint* point = points.GetMeetingPoint(p);
                // An object under a spot's vendor position makes the spot count as taken. Each
                // spot of each point gets one, since a single free spot would let the meeting be
                // scheduled.
                for (int s = 0; s < point->SpotCount(); ++s)
                    fillers.push_back(World().CreateObject("Filler", point->SpotAt(s)->vendorPosition.Get()));
            }
        }
        // Coins are set and the counts read after the setup, so that the meetings made above are
        // not mistaken for a result of the press.
        ASSERT_TRUE(Data().SetCoins(c.coins));
        const int total = Data().TotalMeetingsScheduled();
        const std::size_t meetings = Manager().ScheduledMeetings().size();
        ASSERT_NE(OpenListing(), nullptr);
        ASSERT_TRUE(Run("tap CarDetail/ScheduleMeeting")["ok"].get<bool>());
        // Read before any waiting, because this is the moment that tells an immediate refusal from
        // one that follows the contact.
        nlohmann::json detail = DetailState();
        EXPECT_EQ(detail["alert"]["shown"].get<bool>(), c.atOnce);
        EXPECT_EQ(detail["waitingShown"].get<bool>(), !c.atOnce);
        if (!c.atOnce) WaitForAnswer();
        detail = DetailState();
        EXPECT_EQ(detail["alert"]["title"], "Cannot Schedule Meeting");
        EXPECT_EQ(detail["alert"]["description"], c.message);
        EXPECT_EQ(AlertButtons(detail), c.buttons);
        EXPECT_EQ(Data().Coins(), c.coins);
        EXPECT_EQ(Data().TotalMeetingsScheduled(), total);
        EXPECT_EQ(Manager().ScheduledMeetings().size(), meetings);
        // A refusal leaves the listing as it was, with scheduling still on offer.
        EXPECT_TRUE(detail["scheduleButton"]["shown"].get<bool>());

        for (engine::SceneObject* filler : fillers) World().Destroy(filler);
        // Counting up relies on a removed meeting keeping its place in the list as one that is not
        // real. If the list shrank, removing index 0 of two would end the loop with the second
        // still there.
        for (std::size_t i = 0; i < Manager().ScheduledMeetings().size(); ++i)
            Manager().RemoveMeetingAndRemoveSeller(static_cast<int>(i));
        refs->computerView->ExitComputer(false);
        // Gives the computer time to close before the next case opens it again through the HUD.
        Run("wait 1.5");
    }
}

// The grant adds the price of one meeting, so 1 coin becomes 3, and the scheduling that follows
// takes 2 and leaves 1.
TEST_F(ListingDetailInTheGame, TheCoinGrantAddsTheMeetingPriceAndSchedulesAgain) {
    ASSERT_TRUE(Data().SetCoins(1));
    ASSERT_NE(OpenListing(), nullptr);
    ASSERT_TRUE(Run("tap CarDetail/ScheduleMeeting")["ok"].get<bool>());
    ASSERT_TRUE(Run("tap AlertBuyCoins")["ok"].get<bool>());
    EXPECT_FALSE(TheDetail()->MeetingAlertShowing());
    // The coins are added and the scheduling starts again without a second press of the schedule
    // button.
    AcknowledgeGrant();
    EXPECT_EQ(Data().Coins(), 3);
    EXPECT_TRUE(TheDetail()->SchedulingShown()) << "the scheduling starts again";
    WaitForAnswer();
    EXPECT_EQ(DetailState()["lastSchedule"]["outcome"], "scheduled");
    EXPECT_EQ(Data().Coins(), 1);
    EXPECT_EQ(Manager().ScheduledMeetings().size(), 1u);
}

// The grant is asked for from the detail but arrives once that is destroyed. The coins belong to
// the player's data and are kept, 1 + 2 = 3, while nothing is left to schedule for.
TEST_F(ListingDetailInTheGame, ACoinGrantArrivingAfterTheDetailIsGoneKeepsTheCoinsAndSchedulesNothing) {
    ASSERT_TRUE(Data().SetCoins(1));
    ASSERT_NE(OpenListing(), nullptr);
    ASSERT_TRUE(Run("tap CarDetail/ScheduleMeeting")["ok"].get<bool>());
    ASSERT_TRUE(Run("tap AlertBuyCoins")["ok"].get<bool>());
    refs->computerView->ExitComputer(false);
    Run("frames 2");
    // Makes sure the browser, and the detail with it, is gone before the grant is acknowledged;
    // otherwise this would repeat the test before.
    ASSERT_EQ(Browser(), nullptr);
    AcknowledgeGrant();
    EXPECT_EQ(Data().Coins(), 3);
    EXPECT_FALSE(Manager().SchedulingInProgress());
    // Longer than the longest contact of 4 s and the 0.6 s to the alert, so a scheduling started
    // by mistake would show in the checks below.
    Run("wait 5");
    EXPECT_TRUE(Manager().ScheduledMeetings().empty());
    EXPECT_EQ(Data().Coins(), 3);
}

// With inspection locked and one ticket left, the ticket must still be accepted and the count must
// end at 0.
TEST_F(ListingDetailInTheGame, AnInspectionWithTheLastTicketRevealsTheConditionAndThePrices) {
    ASSERT_TRUE(Data().SetInspectionTickets(1));
    ASSERT_FALSE(Data().InspectionUnlocked());
    VehicleAdView* card = OpenListing();
    ASSERT_NE(card, nullptr);
    // The copies have to be there before the inspection, or the check of the other cards at the
    // end would have nothing to find.
    Run("wait 1.1");  // the cheap and featured copies exist
    nlohmann::json detail = DetailState();
    EXPECT_EQ(detail["texts"]["damage"], "?");
    EXPECT_EQ(detail["texts"]["dirt"], "?");
    EXPECT_TRUE(detail["lockShown"].get<bool>());
    EXPECT_FALSE(detail["priceRowShown"].get<bool>());
    EXPECT_TRUE(detail["texts"]["idealPrice"].is_null());
    EXPECT_TRUE(detail["inspectButtonShown"].get<bool>());
    // The expected texts are built from the catalogue entry and the card, because the listing is
    // drawn by the game and not fixed by the test.
    const VehicleRegistry* entry = VehicleRegistryData::Of(World()).Get(card->vehicleRegistryIndex);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(detail["texts"]["name"], entry->vehicleName);
    // N0 groups thousands and drops decimals, so 5001 is written as 5,001.
    EXPECT_EQ(detail["texts"]["mileage"], engine::Format("{0:N0} km", {entry->mileage}));
    EXPECT_EQ(detail["texts"]["price"], engine::Format("${0:N0}", {card->initialPrice}));

    ASSERT_TRUE(Run("tap CarDetail/Inspect")["ok"].get<bool>());
    EXPECT_TRUE(TheDetail()->InspectionPopupShown());
    ASSERT_TRUE(Run("tap InspectionPopup/Box/InspectWithTicket")["ok"].get<bool>());
    EXPECT_FALSE(TheDetail()->InspectionPopupShown());
    EXPECT_EQ(Data().InspectionTickets(), 0);
    EXPECT_TRUE(card->vehicleInspected);
    Run("wait 2");  // prices count for 1.25 s, the condition for at most 2.1 s
    detail = DetailState();
    EXPECT_FALSE(detail["lockShown"].get<bool>());
    EXPECT_TRUE(detail["priceRowShown"].get<bool>());
    EXPECT_FALSE(detail["inspectButtonShown"].get<bool>());
    // The ideal price is shown one above the card's best price: a best price of 5000 reads 5,001.
    EXPECT_EQ(detail["texts"]["idealPrice"], engine::Format("{0:N0}", {card->bestPrice + 1}));
    EXPECT_EQ(detail["texts"]["marketPrice"], engine::Format("{0:N0}", {card->retailPrice}));
    int damaged = 0;
    // A part counts as damaged as soon as it is below 100 hit points; the comparison adds 1 or 0.
    for (const VehiclePartIntegrity& part : card->vehiclePartsIntegrity) damaged += part.hitPoints < 100;
    EXPECT_EQ(detail["texts"]["damage"], std::to_string(VehiclePhysicalStatus::DamagePercentage(
                                             damaged, static_cast<int>(card->vehiclePartsIntegrity.size()))) +
                                             "%");
    EXPECT_EQ(detail["texts"]["dirt"], "0%");
    // Another card of the same car (a cheap or featured copy) is inspected too.
    int inspectedCards = 0;
    for (const engine::Ref<VehicleAdView>& other : Browser()->OtherVehicleAds())
        inspectedCards +=
            other->vehicleRegistryIndex == card->vehicleRegistryIndex && other->vehicleInspected;
    int sameCar = 0;
    for (const engine::Ref<VehicleAdView>& other : Browser()->OtherVehicleAds())
        sameCar += other->vehicleRegistryIndex == card->vehicleRegistryIndex;
    // The inspection reaches the opened card and at most one other of the same car. One card of
    // the car gives 1, two give 2, and three still give 2.
    EXPECT_EQ(inspectedCards, std::min(sameCar, 2));
}

// With zero tickets there is none to spend, so a shown condition can come from the unlock alone.
TEST_F(ListingDetailInTheGame, WithInspectionUnlockedTheConditionShowsWithoutATicket) {
    ASSERT_TRUE(Data().SetInspectionUnlocked(true));
    ASSERT_TRUE(Data().SetInspectionTickets(0));
    VehicleAdView* card = OpenListing();
    ASSERT_NE(card, nullptr);
    // The figures count up from the opening here, since no inspection has to be pressed first.
    Run("wait 2");
    const nlohmann::json detail = DetailState();
    EXPECT_FALSE(detail["lockShown"].get<bool>());
    EXPECT_FALSE(detail["inspectButtonShown"].get<bool>());
    EXPECT_EQ(detail["texts"]["idealPrice"], engine::Format("{0:N0}", {card->bestPrice + 1}));
    EXPECT_NE(detail["texts"]["damage"], "?");
}

// The grant pays out a set number of tickets and the inspection takes one of them straight away,
// so one less than that number remains.
TEST_F(ListingDetailInTheGame, WithoutATicketTheGrantGivesTicketsAndTheInspectionSpendsOne) {
    ASSERT_TRUE(Data().SetInspectionTickets(0));
    VehicleAdView* card = OpenListing();
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(Run("tap CarDetail/Inspect")["ok"].get<bool>());
    ASSERT_TRUE(Run("tap InspectionPopup/Box/InspectWithAd")["ok"].get<bool>());
    // Pressing the button is not enough: the car stays uninspected until the grant has come and
    // its alert is acknowledged.
    EXPECT_FALSE(card->vehicleInspected);
    AcknowledgeGrant();
    EXPECT_TRUE(card->vehicleInspected);
    EXPECT_EQ(Data().InspectionTickets(), Data().InspectionTicketsForRV() - 1);
    EXPECT_FALSE(DetailState()["lockShown"].get<bool>());
}

// The inspection has to arrive in three places: the manager's meeting, its stored text and the car
// already standing at the meeting point.
TEST_F(ListingDetailInTheGame, InspectingAMeetingsCarKeepsTheInspectionInTheStoredMeetingAndOnTheCar) {
    ASSERT_TRUE(Data().SetInspectionTickets(1));
    ASSERT_EQ(ScheduleNow(1), 0);
    Run("wait 2.5");  // the seller and car are placed
    OpenWithTab();
    ASSERT_TRUE(Run("listing open meeting 0")["ok"].get<bool>());
    EXPECT_TRUE(DetailState()["cancelButton"]["shown"].get<bool>());
    ASSERT_TRUE(Run("tap CarDetail/Inspect")["ok"].get<bool>());
    ASSERT_TRUE(Run("tap InspectWithTicket")["ok"].get<bool>());
    EXPECT_TRUE(Manager().ScheduledMeetings()[0].isvehicleInspected);
    // The stored text holds its fields between commas and writes a set flag as True, with a
    // capital letter.
    EXPECT_NE(Data().ScheduledMeetings().find(",True,"), std::string::npos);
    const ScheduledMeeting& meeting = Manager().ScheduledMeetings()[0];
    EmptySpot* spot = MeetingPointsHandler::Instance()
                          ->GetMeetingPoint(meeting.meetingPointIndex)
                          ->SpotAt(meeting.locationIndex);
    ASSERT_NE(spot, nullptr);
    // The meeting's car is the first child of the spot's vehicle position, and the seller stands
    // under the vendor position. Checking the count first keeps Child(0) in range.
    ASSERT_GT(spot->vehiclePosition->ChildCount(), 0u);
    const auto* car = spot->vehiclePosition->Child(0)->GetComponent<Vehicle>();
    ASSERT_NE(car, nullptr);
    EXPECT_TRUE(car->vehicleInspected);
}

// A car with a given number of parts, some of them broken, and the text and bar expected for it.
// The text is in whole percent, the bar a share from 0 to 1.
struct DamageCase {
    const char* name;
    int parts;
    std::vector<int> damaged;  // positions with 0 hit points
    const char* text;
    float bar;
};

// The share is damaged / (1.24 * parts). For twelve parts the divisor is 14.88, so two broken give
// 0.134 and the text 13%. Twelve broken give 0.806 and the text 80%, which shows that the text
// drops the fraction instead of rounding to 81. With its parts all broken a car stays at that 80%,
// however many it has.
TEST_F(ListingDetailInTheGame, DamageIsTheDamagedShareOfOnePointTwoFourTimesThePartsWithOneOverlayEach) {
    const DamageCase cases[] = {
        {"two of twelve", 12, {0, 5}, "13%", 2.0f / 14.88f},
        {"none", 12, {}, "0%", 0.0f},
        {"all twelve", 12, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, "80%", 12.0f / 14.88f},
        {"one of one", 1, {0}, "80%", 1.0f / 1.24f},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        VehicleAdView::Listing listing = ListingOf(1, 6000);
        listing.bestPrice = 5000;
        listing.dirtyValue = 30;
        // Already inspected, so the condition and the prices show without a ticket or an unlock.
        listing.vehicleInspected = true;
        // The part's type is its position in the list, which lets the overlay check below use the
        // same index for both.
        for (int i = 0; i < c.parts; ++i)
            listing.vehiclePartsIntegrity.push_back({static_cast<VehiclePartType>(i), 100});
        for (int i : c.damaged) listing.vehiclePartsIntegrity[static_cast<std::size_t>(i)].hitPoints = 0;
        // The source has to be in place before the browser starts, so the frames that start it are
        // run afterwards.
        OnlinePortalView* view = MakeBrowser(ListingsSource({listing}));
        ASSERT_NE(view, nullptr);
        Run("frames 2");
        Detail* detail = DetailOf(view);
        ASSERT_NE(detail, nullptr);
        ASSERT_EQ(view->OtherVehicleAds().size(), 1u);
        // This browser hangs on the HUD's canvas and not in the computer, so the card is opened by
        // a direct call and the results are read from the detail's own objects.
        view->OtherVehicleAds()[0]->ShowCarDetail();
        EXPECT_EQ(detail->_txt_damagePercentage->Text(), "0%") << "it counts up after 0.5 s";
        Run("wait 2.5");
        EXPECT_EQ(detail->_txt_damagePercentage->Text(), c.text);
        // The bar keeps the exact share where the text drops its fraction: 0.1344 beside 13%.
        EXPECT_NEAR(detail->_img_damageBarFilled->GetFillAmount(), c.bar, 1e-3f);
        EXPECT_EQ(detail->_txt_dirtyPercentage->Text(), "30%");
        EXPECT_NEAR(detail->_img_dirtyBarFilled->GetFillAmount(), 0.3f, 1e-3f);
        EXPECT_EQ(detail->_txt_idealPrice->Text(), "5,001");
        // Goes through twelve overlays even for the car with one part, so overlays of parts the
        // listing does not have must stay hidden.
        for (int i = 0; i < 12; ++i) {
            const bool damaged = std::find(c.damaged.begin(), c.damaged.end(), i) != c.damaged.end();
            EXPECT_EQ(detail->Overlay(static_cast<VehiclePartType>(i))->IsActiveSelf(), damaged)
                << "part " << i;
        }
        // The browser is removed and a frame run so that the next case starts without the old one.
        World().Destroy(&view->GetObject());
        Run("frames 1");
    }
}

// Scheduling takes 4 coins to 2, and the balance must still be 2 after the cancel.
TEST_F(ListingDetailInTheGame, CancellingTakesTwoPressesEndsTheMeetingAndRefundsNothing) {
    ASSERT_TRUE(Data().SetCoins(4));
    VehicleAdView* card = OpenListing();
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(Run("tap CarDetail/ScheduleMeeting")["ok"].get<bool>());
    WaitForAnswer();
    ASSERT_TRUE(Run("tap AlertClose")["ok"].get<bool>());
    Run("wait 2");  // the seller is placed
    ASSERT_EQ(Data().Coins(), 2);
    // Copied, not referenced: cancelling clears the manager's entry, while the point and spot
    // indexes are needed to find the place where the seller stood.
    const ScheduledMeeting meeting = Manager().ScheduledMeetings()[0];
    EmptySpot* spot = MeetingPointsHandler::Instance()
                          ->GetMeetingPoint(meeting.meetingPointIndex)
                          ->SpotAt(meeting.locationIndex);
    // Shows that a seller is there at all; without this the empty spot expected after the cancel
    // would prove nothing.
    ASSERT_GT(spot->vendorPosition->ChildCount(), 0u);

    ASSERT_TRUE(Run("tap CarDetail/CancelMeeting")["ok"].get<bool>());
    nlohmann::json detail = DetailState();
    EXPECT_EQ(detail["alert"]["title"], "Cancel Meeting");
    EXPECT_EQ(detail["alert"]["description"], "Do you want to cancel the scheduled meeting?");
    EXPECT_EQ(AlertButtons(detail), (std::vector<std::string>{"noThanks", "cancelMeeting"}));
    EXPECT_TRUE(Manager().ScheduledMeetings()[0].IsReal()) << "the first press only asks";
    // Declining must leave the meeting standing and allow the cancel button to be pressed a second
    // time.
    ASSERT_TRUE(Run("tap AlertNoThanks")["ok"].get<bool>());
    EXPECT_TRUE(Manager().ScheduledMeetings()[0].IsReal());

    ASSERT_TRUE(Run("tap CarDetail/CancelMeeting")["ok"].get<bool>());
    ASSERT_TRUE(Run("tap AlertCancelMeeting")["ok"].get<bool>());
    // The entry keeps its place at index 0 but is no longer real, and the stored text becomes
    // empty.
    EXPECT_FALSE(Manager().ScheduledMeetings()[0].IsReal());
    EXPECT_EQ(Data().ScheduledMeetings(), "");
    EXPECT_EQ(Data().Coins(), 2) << "no refund";
    detail = DetailState();
    EXPECT_FALSE(detail["shown"].get<bool>());
    EXPECT_FALSE(detail["alert"]["shown"].get<bool>());
    EXPECT_TRUE(Browser()->_allVehicleAds->IsActiveSelf());
    // Cancelling goes back to the grids and marks the listings for a refresh; the card itself
    // gives up its meeting index later.
    EXPECT_TRUE(Browser()->refreshVehicleAds);
    Run("frames 2");
    EXPECT_EQ(spot->vendorPosition->ChildCount(), 0u) << "the seller left";
    // Just over ten seconds, so that one full step of the countdown has passed and the card has
    // let go of the meeting.
    Run("wait 10.5");
    EXPECT_EQ(card->scheduledMeetingIndex, -1) << "the card is an ordinary listing again";
}

// The detail is not told that the meeting ended; it finds out at its own countdown, which looks
// every ten seconds.
TEST_F(ListingDetailInTheGame, TheCountdownTurnsTheDetailBackToSchedulingWhenTheMeetingEnds) {
    ASSERT_EQ(ScheduleNow(1), 0);
    OpenWithTab();
    ASSERT_TRUE(Run("listing open meeting 0")["ok"].get<bool>());
    // The card is kept so that the same one can be checked after it has changed from a meeting
    // back to a listing.
    VehicleAdView* card = TheDetail()->Card();
    ASSERT_NE(card, nullptr);
    nlohmann::json detail = DetailState();
    EXPECT_EQ(detail["texts"]["remainingTime"], "Expires in 20 mins");
    EXPECT_FALSE(detail["scheduleButton"]["shown"].get<bool>());
    // Ends the meeting through the manager, past the cancel button, as happens when it ends by
    // itself.
    Manager().RemoveMeetingAndRemoveSeller(0);  // ended while the detail is shown
    Run("wait 5");
    EXPECT_TRUE(DetailState()["cancelButton"]["shown"].get<bool>()) << "noticed at the next 10 s step";
    // With the 5 s before, this makes 10.5 s, just past the ten-second step.
    Run("wait 5.5");
    detail = DetailState();
    // The minutes are written with two digits, so nothing left reads 00.
    EXPECT_EQ(detail["texts"]["remainingTime"], "Expires in 00 mins");
    EXPECT_FALSE(detail["cancelButton"]["shown"].get<bool>());
    EXPECT_FALSE(detail["cancelButton"]["usable"].get<bool>());
    EXPECT_TRUE(detail["scheduleButton"]["shown"].get<bool>());
    EXPECT_EQ(card->scheduledMeetingIndex, -1);
    EXPECT_EQ(detail["card"]["list"], "other");
}

// Going back hides the detail and keeps the computer open, while the exit destroys the computer
// and its browser.
TEST_F(ListingDetailInTheGame, BackShowsTheGridsAndExitClosesTheComputer) {
    ASSERT_NE(OpenListing(), nullptr);
    EXPECT_FALSE(Browser()->_allVehicleAds->IsActiveSelf());
    ASSERT_TRUE(Run("tap CarDetail/Back")["ok"].get<bool>());
    EXPECT_FALSE(DetailState()["shown"].get<bool>());
    EXPECT_TRUE(Browser()->_allVehicleAds->IsActiveSelf());
    EXPECT_FALSE(TheDetail()->_allImages[0]->GetSprite().has_value()) << "hidden, it lets its pictures go";

    // The second listing is tried if the first cannot be opened, as when it is sold out; opening
    // the first successfully skips the other command.
    ASSERT_TRUE(Run("listing open other 0")["ok"].get<bool>() ||
                Run("listing open other 1")["ok"].get<bool>());
    TheDetail()->ExitComputer();
    Run("frames 2");
    EXPECT_EQ(Computers(), 0);
    EXPECT_EQ(Browsers(), 0);
}

// Covers both ways a slot gets its picture: the car's own render when it is found, and the sample
// when it is not.
TEST_F(ListingDetailInTheGame, EachPictureSlotShowsItsRenderOrTheSampleRender) {
    VehicleAdView* card = OpenListing();
    ASSERT_NE(card, nullptr);
    Detail* detail = TheDetail();
    ASSERT_EQ(detail->_allImages.size(), 3u);
    const VehicleRegistry* entry = VehicleRegistryData::Of(World()).Get(card->vehicleRegistryIndex);
    ResourceHandler* resources = ResourceHandler::Instance();
    for (std::size_t i = 0; i < 3; ++i) {
        ASSERT_TRUE(detail->_allImages[i]->GetSprite().has_value());
        // Renders are numbered from 1 and slots from 0, so slot 0 takes render 1 and slot 2 takes
        // render 3.
        const std::optional<engine::Sprite> render = resources->Pictures().Find(resources->VehicleRenderPath(
            entry->manufacturerName, entry->vehicleName, static_cast<int>(i) + 1));
        ASSERT_TRUE(render.has_value());
        EXPECT_EQ(detail->_allImages[i]->GetSprite()->texture, render->texture) << "slot " << i;
        // The shadow behind a picture uses the same texture as the picture.
        EXPECT_EQ(detail->_allShadows[i]->GetSprite()->texture, render->texture) << "slot " << i;
    }
    // Without the car's renders every slot logs the miss and shows the "Sample" render.
    ASSERT_TRUE(Run("tap CarDetail/Back")["ok"].get<bool>());
    const std::filesystem::path sampleFolder = dir.Path() / "renders" / "VehicleRenders" / "Sample";
    std::filesystem::create_directories(sampleFolder);
    // The sample is the one file in the new folder, so once that folder is the sole root the car's
    // renders can no longer be found.
    std::filesystem::copy_file(
        std::filesystem::path(USEDCARS_BUILD_DIR) / "baked/VehicleRenders/Sample/Sample2.png",
        sampleFolder / "Sample2.png");
    resources->SetPictureRoots({dir.Path() / "renders"});
    // Has to exist before the detail is shown again, because the messages are logged during that
    // call.
    enginetest::LogCatcher log;
    card->ShowCarDetail();
    // The three slots share this one sample, whatever their own number is.
    const std::optional<engine::Sprite> sample = resources->Pictures().Find("VehicleRenders/Sample/Sample2");
    ASSERT_TRUE(sample.has_value());
    for (std::size_t i = 0; i < 3; ++i) {
        ASSERT_TRUE(detail->_allImages[i]->GetSprite().has_value());
        EXPECT_EQ(detail->_allImages[i]->GetSprite()->texture, sample->texture) << "slot " << i;
    }
    // The path of render 3 belongs to the last slot, so the miss was still reported after the
    // slots before it.
    EXPECT_TRUE(log.Contains("Image " +
                             resources->VehicleRenderPath(entry->manufacturerName, entry->vehicleName, 3) +
                             " not found in Resources folder"));
}

}  // namespace
}  // namespace computertest

namespace computertest {
namespace {

// Opens the computer twice in the tutorial's meeting step: leaving without a meeting must not
// start the first purchase, and leaving with one must. The masked object serves as the sign of
// progress, since the tutorial clears it when it goes on.
TEST_F(ListingDetailInTheGame, DuringTheTutorialsMeetingStepTheAlertAndTheExitLetTheTutorialGoOn) {
    ASSERT_TRUE(Data().SetOnBoardingComplete(false));
    OnBoardingHandler* tutorial = OnBoardingHandler::Instance();
    ASSERT_NE(tutorial, nullptr);
    tutorial->scheduleMeeting_InProgress = true;
    bool firstPurchase = false;

    // Leaving with no meeting yet does not start the first purchase.
    ASSERT_NE(OpenListing(false), nullptr);
    // Replaces the detail's hook with one that just notes the call, so the purchase step itself
    // does not run. It belongs to this detail and has to be set again on the next one.
    TheDetail()->showBuyFirstVehicleOnBoarding = [&firstPurchase] { firstPurchase = true; };
    // Set to something by hand, so that finding null afterwards shows the exit cleared it.
    tutorial->SetMaskedObject(&TheDetail()->GetObject());
    TheDetail()->ExitComputer();
    EXPECT_EQ(tutorial->MaskedObject(), nullptr) << "the exit lets the tutorial go on";
    EXPECT_FALSE(firstPurchase);
    Run("wait 1.5");

    ASSERT_NE(OpenListing(false), nullptr);
    Run("wait 1.1");  // the browser's sections take the tutorial's highlight first
    Detail* detail = TheDetail();
    detail->showBuyFirstVehicleOnBoarding = [&firstPurchase] { firstPurchase = true; };
    // The tutorial's meeting step draws two damaged parts on every listing.
    int damaged = 0;
    for (const VehiclePartIntegrity& part : detail->Card()->vehiclePartsIntegrity)
        damaged += part.hitPoints < 100;
    // The tutorial fixes the number at two, unlike ordinary listings, so it can be checked
    // exactly.
    EXPECT_EQ(damaged, 2);
    tutorial->SetMaskedObject(&detail->GetObject());
    ASSERT_TRUE(detail->ScheduleMeetingButton()->Click());
    // Still within the contact time: the press alone must leave the mask in place.
    Run("wait 1");
    EXPECT_EQ(tutorial->MaskedObject(), &detail->GetObject())
        << "nothing goes on while the seller is contacted";
    WaitForAnswer();
    ASSERT_EQ(Manager().ScheduledMeetings().size(), 1u);
    EXPECT_EQ(tutorial->MaskedObject(), nullptr) << "the meeting's alert lets the tutorial go on";

    // The alert has just cleared the mask, so it is set once more to see that the alert's exit
    // button clears it as well.
    tutorial->SetMaskedObject(&detail->GetObject());
    ASSERT_TRUE(detail->MeetingAlert_exitComputerButton()->Click());
    EXPECT_EQ(tutorial->MaskedObject(), nullptr);
    EXPECT_TRUE(firstPurchase) << "one meeting and no car bought from one: the first purchase starts";
    Run("frames 2");
    EXPECT_EQ(Computers(), 0);
}

// A settings store that refuses every write while `refusing` holds, as a full disk does.
class RefusingStore : public engine::MemoryPreferences {
public:
    // Off at first, so that a test can store its starting values and then turn the refusals on
    // partway through.
    bool refusing = false;
    bool SetInt(const std::string& key, int value) override {
        // While refusing, the write does not reach the memory store, so the old value stays
        // readable and the caller gets false.
        return !refusing && MemoryPreferences::SetInt(key, value);
    }
    bool SetFloat(const std::string& key, float value) override {
        return !refusing && MemoryPreferences::SetFloat(key, value);
    }
    bool SetString(const std::string& key, const std::string& value) override {
        return !refusing && MemoryPreferences::SetString(key, value);
    }
    // The reason given here is what the test later looks for in the alert shown to the player.
    std::string WriteProblem() const override { return "the disk is full"; }
};

// The game's settings store is `store` while it lives.
class StoreSwap {
public:
    // The present store is remembered before it is replaced. The new one is held by pointer, so it
    // has to outlive this object.
    explicit StoreSwap(engine::PreferencesStore& store) : original_(&GeneralData::Preferences()) {
        GeneralData::RefreshGeneralData();
        GeneralData::SetPreferences(&store);
    }
    // The same two calls in the same order put the earlier store back, also when an assertion ends
    // the test early.
    ~StoreSwap() {
        GeneralData::RefreshGeneralData();
        GeneralData::SetPreferences(original_);
    }
    // A copy would put the original store back when it is destroyed, while the first object still
    // counts on the swap.
    StoreSwap(const StoreSwap&) = delete;
    StoreSwap& operator=(const StoreSwap&) = delete;

private:
    // Not owned; it is kept so that it can be put back.
    engine::PreferencesStore* original_;
};

// Separates what the session holds from what was stored: the meeting and the charge stand, but the
// answer, the state and an alert must say that saving failed.
TEST_F(ListingDetailInTheGame, ARefusedChargeIsNotAnsweredAsStoredAndThePlayerIsTold) {
    RefusingStore store;
    // Declared after the store and so destroyed before it, which means the game has let go of the
    // store by the time it ends.
    StoreSwap swap(store);
    // The new store does not have the tutorial mark the fixture set in the earlier one, so it is
    // set again here.
    ASSERT_TRUE(Data().SetOnBoardingComplete(true));
    ASSERT_TRUE(Data().SetCoins(2));
    ASSERT_NE(OpenListing(), nullptr);
    ASSERT_TRUE(TheDetail()->ScheduleMeetingButton()->Click());
    // Turned on after the press, while the seller is being contacted, so that the charge at the
    // end of the contact is what gets refused.
    store.refusing = true;
    bool answeredFailure = false;
    // The same polling as WaitForAnswer, written out because the answer of each wait is needed:
    // the failure is reported by the command during which the charge fell.
    for (int i = 0; i < 60 && TheDetail()->SchedulingShown(); ++i) {
        const nlohmann::json answer = Run("wait 0.1");
        if (!answer["ok"].get<bool>()) answeredFailure = true;
    }
    ASSERT_FALSE(TheDetail()->SchedulingShown());
    EXPECT_TRUE(answeredFailure) << "the command during which the charge was refused answers ok:false";
    Run("wait 0.7");
    const nlohmann::json detail = DetailState();
    EXPECT_EQ(detail["lastSchedule"]["outcome"], "scheduled") << "the meeting exists";
    EXPECT_FALSE(detail["lastSchedule"]["stored"].get<bool>());
    EXPECT_EQ(Data().Coins(), 0) << "the charge stands for the session";
    // The balance in memory is 0 while the store still has 2, because the refused write never
    // reached it. The default of -1 would show a missing key.
    EXPECT_EQ(store.GetInt("Coins", -1), 2) << "the store kept what it had";
    EXPECT_TRUE(SaveStatus::Instance().Failing(SaveStatus::kSettings));
    const std::vector<std::string>& alerts = SaveStatus::Instance().Alerts();
    EXPECT_NE(std::find(alerts.begin(), alerts.end(), SaveStatus::FailureAlert("the disk is full")),
              alerts.end());
    // Lets writes through again before the swap is undone at the end of the test.
    store.refusing = false;
}

}  // namespace
}  // namespace computertest

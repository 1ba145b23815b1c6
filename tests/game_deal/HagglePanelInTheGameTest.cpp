// The haggle panel, the haggle alert and the deal banner in the game's own scene.

#include "game_deal/DealTestSupport.h"

#include "General/AdvertisementHandler.h"
#include "General/ResourceHandler.h"
#include "UI/AlertsAndPopups/SimpleAlertView.h"
#include "UI/AlertsAndPopups/TicketAlertViews.h"
#include "Vehicle/HaggleHandler.h"
#include "Vehicle/VehicleRegistry.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UIText.h"

namespace dealtest {
namespace {

// Checks how haggling starts, which offers the panel lets through and what a ticket pays for, both
// when buying and when selling. A haggling test opens a talk, sets the ticket count, presses
// Haggle and answers the alert, which leads to the panel at once with a ticket or after a grant
// with the ad button. The tickets have to be set before Haggle is pressed, since the alert shows
// its buttons by their number. The last tests open the deal panel without a talk and follow the
// banner until it is gone.
class HaggleInTheGame : public DealInTheGame {
protected:
    HaggleAlertView* Alert() {
        engine::SceneObject* object = InterfaceManager::Instance()->_alert_haggle.Get();
        return object != nullptr ? object->GetComponent<HaggleAlertView>() : nullptr;
    }
    // Searches the scene anew at each call, because a closed panel is gone from it; a pointer
    // taken before closing must be fetched again after reopening.
    HaggleHandler* Panel() { return World().FindObjectOfType<HaggleHandler>(false); }
    // Waits out the rewarded grant's loading and acknowledges its alert.
    void AcknowledgeGrant() {
        // Built from the handler's own delay, so the wait stays long enough if that delay changes;
        // the extra half second leaves room for the alert to appear.
        Run("wait " + std::to_string(refs->advertisementHandler->_rewardedDelaySeconds + 0.5f));
        SimpleAlertView* box = InterfaceManager::Instance()->simpleAlertView.Get();
        ASSERT_TRUE(box->IsShowing());
        ASSERT_TRUE(box->_gotIt_Button->Click());
        Wait(0.1f);
    }
};

TEST_F(HaggleInTheGame, ThePanelOpensAtTheAskingPriceAndANewOfferMustBeatThePreviousOne) {
    AI_Vendor* seller = PlaceSeller(0);
    ASSERT_NE(seller, nullptr);
    OpenBuyingChat();
    // Two tickets tell closing from placing: the count must still be 2 after the panel closes and
    // drop to 1 after one offer.
    Data().SetHaggleTickets(2);
    const int asking = seller->initialPrice;
    // The floor depends on the car and the asking price, so it is asked of the registry. The later
    // steps go up to floor + 300, which must not exceed the slider's maximum of asking - 1.
    const int floor = seller->DealVehicle()->VehicleRegistry()->HaggleSliderFloor(asking);

    ASSERT_TRUE(Run("deal haggle")["ok"].get<bool>());
    ASSERT_TRUE(Alert()->GetObject().IsActiveSelf());
    EXPECT_TRUE(Alert()->_bargainWithTicketButton->IsActiveSelf());
    EXPECT_FALSE(Alert()->_bargainWithAdButton->IsActiveSelf());
    EXPECT_EQ(Alert()->_txt_bargainTicketsAvailable->Text(), "2");
    ASSERT_TRUE(Alert()->_bargainWithTicketButton->GetComponent<engine::UIButton>()->Click());
    EXPECT_FALSE(Alert()->GetObject().IsActiveSelf());
    HaggleHandler* panel = Panel();
    ASSERT_NE(panel, nullptr);
    nlohmann::json haggle = State()["haggle"];
    EXPECT_EQ(haggle["title"], "Bargain With Seller");
    EXPECT_EQ(haggle["_minValue"].get<int>(), floor);
    EXPECT_EQ(haggle["_maxValue"].get<int>(), asking - 1);
    EXPECT_EQ(haggle["_current_offer"].get<int>(), asking - 1) << "opens at one below the asking price";
    EXPECT_EQ(haggle["chance"], "100%");
    // The profit is the asking price less the offer: asking - (asking - 1) = 1.
    EXPECT_EQ(haggle["profit"], "<sprite=0> +1");
    EXPECT_FALSE(panel->_recentHaggleOffer->GetObject().IsActiveSelf()) << "no previous offer yet";

    panel->_priceRangeSlider->SetValue(static_cast<float>(floor - 500));
    haggle = State()["haggle"];
    EXPECT_EQ(haggle["_current_offer"].get<int>(), floor) << "the slider stops at its floor";
    EXPECT_EQ(haggle["chance"], "1%") << "no chance still shows 1 %";

    // Closing costs nothing; placing costs one ticket.
    panel->ClosePanel(true);
    Wait(0.1f);
    EXPECT_EQ(Panel(), nullptr);
    EXPECT_EQ(Data().HaggleTickets(), 2);
    const nlohmann::json placed = Run("offer " + std::to_string(floor + 100));
    ASSERT_TRUE(placed["ok"].get<bool>()) << placed.dump();
    EXPECT_EQ(Data().HaggleTickets(), 1);
    Wait(2.1f);

    // Reopened, the panel starts one above the previous offer, and the slider cannot go below it.
    ASSERT_TRUE(Run("deal haggle")["ok"].get<bool>());
    ASSERT_TRUE(Alert()->_bargainWithTicketButton->GetComponent<engine::UIButton>()->Click());
    panel = Panel();
    ASSERT_NE(panel, nullptr);
    haggle = State()["haggle"];
    // The limit is the previous offer itself, and the lowest new offer is one above it: after
    // floor + 100 the panel opens at floor + 101.
    EXPECT_EQ(haggle["_limitSlider"].get<int>(), floor + 100);
    EXPECT_EQ(haggle["_current_offer"].get<int>(), floor + 101);
    EXPECT_TRUE(panel->_recentHaggleOffer->GetObject().IsActiveSelf()) << "the previous offer is marked";
    // Within the slider's range but under the previous offer, so both the offer and the slider's
    // value jump to floor + 101. The later floor + 300 beats the previous offer and is kept as
    // set.
    panel->_priceRangeSlider->SetValue(static_cast<float>(floor + 10));
    EXPECT_EQ(panel->CurrentOffer(), floor + 101);
    EXPECT_FLOAT_EQ(panel->_priceRangeSlider->Value(), static_cast<float>(floor + 101)) << "moved back";
    panel->_priceRangeSlider->SetValue(static_cast<float>(floor + 300));
    EXPECT_EQ(panel->CurrentOffer(), floor + 300);
}

// Selling mirrors the limits: the minimum follows the buyer's bid upward and the maximum follows
// the player's last ask downward. The range starts as 9001 to 12000 and, after one countered ask,
// is 9117 to 11999.
TEST_F(HaggleInTheGame, SellingTheSliderRunsFromTheBidToTheAskingPriceAndAnAskMustComeDown) {
    Vehicle* car = CarOnSale(0, 12000, 10000);
    ASSERT_NE(car, nullptr);
    FixtureBuyer* buyer = PlaceBuyer(*car, 9000, 9350);
    Talk("FixtureBuyer");
    Wait(2.6f);
    ASSERT_TRUE(Run("deal continue")["ok"].get<bool>());
    // By the end of this wait the asking price and the bid have been spoken and the buttons are
    // there to press.
    Wait(3.6f);
    Data().SetHaggleTickets(3);
    ASSERT_TRUE(Run("deal haggle")["ok"].get<bool>());
    ASSERT_TRUE(Alert()->_bargainWithTicketButton->GetComponent<engine::UIButton>()->Click());
    nlohmann::json haggle = State()["haggle"];
    EXPECT_EQ(haggle["title"], "Bargain With Buyer");
    EXPECT_EQ(haggle["_minValue"].get<int>(), 9001);
    EXPECT_EQ(haggle["_maxValue"].get<int>(), 12000);
    // When selling, this value is what the car cost the player according to its saved record, not
    // the buyer's bid or the price it is on sale for.
    EXPECT_EQ(haggle["_initialPrice"].get<int>(),
              SavedDataHandler::Instance->RecordAt(car->savedVehicleDataIndex)->totalCost);
    EXPECT_EQ(haggle["_current_offer"].get<int>(), 9001) << "opens at one above the bid";
    EXPECT_EQ(haggle["chance"], "100%");
    Panel()->ClosePanel(false);
    Wait(0.1f);

    // Asking the full price has no chance: the buyer comes up one step.
    const nlohmann::json placed = Run("offer 12000");
    ASSERT_TRUE(placed["ok"].get<bool>()) << placed.dump();
    EXPECT_EQ(placed["chance"].get<int>(), 0);
    Wait(2.1f);
    // The buyer comes up a third of the way to the limit, having a limit of three haggles: 9000 +
    // (9350 - 9000) / 3 = 9116, the fraction dropped.
    EXPECT_EQ(buyer->updatedOffer, 9116);
    EXPECT_EQ(Deal()->RevisedOffer(), 9116);

    ASSERT_TRUE(Run("deal haggle")["ok"].get<bool>());
    ASSERT_TRUE(Alert()->_bargainWithTicketButton->GetComponent<engine::UIButton>()->Click());
    HaggleHandler* panel = Panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->MinValue(), 9117) << "above the buyer's new bid";
    EXPECT_EQ(panel->CurrentOffer(), 11999) << "one below the previous ask";
    panel->_priceRangeSlider->SetValue(12000.0f);
    EXPECT_EQ(panel->CurrentOffer(), 11999) << "an ask must come down";
    panel->ClosePanel(false);
    Wait(0.1f);

    // An ask the buyer can pay is taken; Sell settles at it.
    ASSERT_TRUE(Run("offer 9350")["ok"].get<bool>());
    Wait(2.1f);
    EXPECT_EQ(Deal()->RevisedOffer(), 9350);
    EXPECT_FALSE(State()["deal"]["buttons"]["Haggle"]["pressable"].get<bool>());
    const int cash = Data().Cash();
    ASSERT_TRUE(Run("deal sell")["ok"].get<bool>());
    EXPECT_EQ(Data().Cash(), cash + 9350);
    // Three tickets less the offers of 12000 and 9350 leave one; the two panels closed without an
    // offer cost nothing.
    EXPECT_EQ(Data().HaggleTickets(), 1);
}

TEST_F(HaggleInTheGame, WithoutTicketsTheGrantGivesExactlyOneWhichTheNextOfferSpends) {
    AI_Vendor* seller = PlaceSeller(0);
    ASSERT_NE(seller, nullptr);
    OpenBuyingChat();
    Data().SetHaggleTickets(0);
    ASSERT_TRUE(Run("deal haggle")["ok"].get<bool>());
    EXPECT_FALSE(Alert()->_bargainWithTicketButton->IsActiveSelf());
    EXPECT_TRUE(Alert()->_bargainWithAdButton->IsActiveSelf()) << "only the ad button";
    EXPECT_EQ(Alert()->_txt_bargainTicketsAvailable->Text(), "0");
    ASSERT_TRUE(Alert()->_btn_getMoreBargains->Click());
    EXPECT_EQ(Panel(), nullptr) << "not before the grant";
    AcknowledgeGrant();
    EXPECT_EQ(Data().HaggleTickets(), 1);
    HaggleHandler* panel = Panel();
    ASSERT_NE(panel, nullptr) << "the grant opens the haggle panel";
    ASSERT_TRUE(panel->Loaded());
    // Places the offer the panel opened with, without moving the slider.
    panel->PlaceOffer();
    EXPECT_EQ(Data().HaggleTickets(), 0);
    Wait(2.1f);
    // The sum allows for either answer: a countered offer gives 1 + 0 and an accepted one 0 + 1,
    // while a second counter would make it 2.
    EXPECT_EQ(seller->haggleCount + (seller->negotiationClosed ? 1 : 0), 1) << "one offer answered";
}

// The order matters: the grant is requested during the talk, the player leaves while it is still
// loading, and it is acknowledged after that. By then there is no seller left to haggle with, but
// the ticket is still earned.
TEST_F(HaggleInTheGame, AGrantArrivingAfterTheTalkEndedClosesThePanelAndKeepsTheTicket) {
    AI_Vendor* seller = PlaceSeller(0);
    ASSERT_NE(seller, nullptr);
    OpenBuyingChat();
    Data().SetHaggleTickets(0);
    ASSERT_TRUE(Run("deal haggle")["ok"].get<bool>());
    ASSERT_TRUE(Alert()->_btn_getMoreBargains->Click());
    ASSERT_TRUE(Run("deal leave")["ok"].get<bool>());
    Wait(0.1f);
    ASSERT_FALSE(Game().talkingToAI);
    AcknowledgeGrant();
    Wait(0.1f);
    EXPECT_EQ(Panel(), nullptr) << "no haggle panel without a talk";
    EXPECT_FALSE(ResourceHandler::Instance()->panel_haggle.IsLoaded());
    EXPECT_EQ(Data().HaggleTickets(), 1) << "the granted ticket stays";
    EXPECT_EQ(seller->haggleCount, 0);
    EXPECT_TRUE(refs->controls->IsActiveInHierarchy());
}

TEST_F(HaggleInTheGame, ADetailOnlyOpeningHidesTheChatAndReadsNoCharacter) {
    ASSERT_FALSE(Game().talkingToAI);
    engine::SceneObject* panelObject =
        ResourceHandler::Instance()->Load_SalePurchaseHandler(&InterfaceManager::Instance()->GetObject());
    ASSERT_NE(panelObject, nullptr);
    // Longer than the 1.2 s after which a buying talk waits for its continue tap, so a chat opened
    // by mistake would have lines on screen by now.
    Wait(1.5f);
    ASSERT_NE(Deal(), nullptr);
    EXPECT_FALSE(Deal()->ChatShowing());
    EXPECT_TRUE(Deal()->_closeButton->GetObject().IsActiveInHierarchy());
    EXPECT_TRUE(State()["deal"]["chatShown"].empty());
    // A haggle panel without a talk closes; Buy without a seller does nothing.
    ResourceHandler::Instance()->Load_Haggle(&InterfaceManager::Instance()->GetObject());
    Wait(0.1f);
    EXPECT_EQ(Panel(), nullptr);
    const int cash = Data().Cash();
    // Called directly, past the Buy button, so the handler itself has to leave the cash alone when
    // there is no seller.
    Deal()->BuyVehicle();
    EXPECT_EQ(Data().Cash(), cash);
    ASSERT_TRUE(Run("deal close")["ok"].get<bool>());
    Wait(0.1f);
    EXPECT_EQ(Deal(), nullptr);
}

TEST_F(HaggleInTheGame, TheBannerFadesAndTakesItsConfettiFromUnderTheCamera) {
    AI_Vendor* seller = PlaceSeller(0);
    ASSERT_NE(seller, nullptr);
    OpenBuyingChat();
    // No cash is set here, so the starting cash must cover the asking price. The command's ok only
    // tells that the button was pressed; the banner's text below is what shows the purchase.
    ASSERT_TRUE(Run("deal buy")["ok"].get<bool>());
    Wait(0.1f);
    engine::Camera* camera = refs->mainCamera.Get();
    ASSERT_NE(camera, nullptr);
    engine::SceneObject* confetti = camera->GetObject().Find("Confetti_1");
    ASSERT_NE(confetti, nullptr) << "fired in front of the camera";
    EXPECT_TRUE(confetti->IsActiveSelf());
    EXPECT_NE(camera->GetObject().Find("Confetti_2"), nullptr);
    // A Ref reads as null once its object is destroyed, while the plain pointer could not be used
    // to check that.
    engine::Ref<engine::SceneObject> confettiRef = confetti;
    const nlohmann::json banner = State()["banner"];
    EXPECT_EQ(banner["title"], AskingPriceBanner(*seller));
    EXPECT_EQ(banner["detail"], "You have purchased the car for \n<sprite=0> <b><color=green>" +
                                    std::to_string(seller->initialPrice) + "</color></b>");
    // About 3.6 s after the purchase the banner is still there but partly transparent; at about
    // 4.6 s it and the confetti must be gone.
    Wait(3.5f);
    EXPECT_LT(State()["banner"]["alpha"].get<float>(), 1.0f) << "fading after 3 s";
    Wait(1.0f);
    EXPECT_TRUE(State()["banner"].is_null());
    EXPECT_EQ(confettiRef.Get(), nullptr) << "gone with the banner";
    EXPECT_FALSE(ResourceHandler::Instance()->panel_afterDealFinalize.IsLoaded());
}

}  // namespace
}  // namespace dealtest

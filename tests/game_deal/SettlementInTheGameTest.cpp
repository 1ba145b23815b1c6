// Settling deals in the game's own scene: buying from a seller placed the way the game places
// one, and selling to a buyer at the player's car, on the game's clock.

#include "game_deal/DealTestSupport.h"

#include "engine/scene/SceneObject.h"
#include "support/LogCatcher.h"

namespace dealtest {
namespace {

// Follows deals from the first talk to the cash, saved cars, experience points and banner they
// leave behind, and covers leaving and refusing as well. Each test places a seller, or puts a car
// on sale with a buyer beside it, and works the deal through console commands. These depend on the
// stage of the chat: offers and purchases come after the buttons are shown, and a further offer
// after the last one is answered. The state of the haggling stays with the character, so it
// outlasts a closed deal panel.
TEST_F(DealInTheGame, BuyingSpendsNothingWithoutTheCashAndThePriceOnceWithIt) {
    AI_Vendor* seller = PlaceSeller(0);
    ASSERT_NE(seller, nullptr);
    OpenBuyingChat();
    const int price = seller->initialPrice;
    const int carsBefore = SavedDataHandler::Instance->SavedVehiclesCount();

    // One short of the price is the tightest case for a refusal. The command still reports ok for
    // the press, so the cash, the car count and the open panel have to show that nothing was
    // bought.
    Data().SetCash(price - 1);
    ASSERT_TRUE(Run("deal buy")["ok"].get<bool>());
    Wait(0.1f);
    engine::SceneObject* alert = InterfaceManager::Instance()->_alert_insufficientCash.Get();
    EXPECT_TRUE(alert->IsActiveSelf()) << "the insufficient-cash alert";
    EXPECT_EQ(Data().Cash(), price - 1);
    EXPECT_EQ(SavedDataHandler::Instance->SavedVehiclesCount(), carsBefore);
    EXPECT_NE(Deal(), nullptr) << "the deal panel stays open";
    EXPECT_TRUE(Game().talkingToAI);
    // Hidden by hand so that the second attempt starts without the alert on screen.
    alert->SetActive(false);

    // The surplus makes the charge readable: price + 500 - price = 500, an amount that a double
    // charge could not leave.
    Data().SetCash(price + 500);
    const int experience = Data().CurrentExperiencePoints();
    ASSERT_TRUE(Run("deal buy")["ok"].get<bool>());
    Wait(0.1f);
    EXPECT_EQ(Data().Cash(), 500) << "the price, once";
    ASSERT_EQ(SavedDataHandler::Instance->SavedVehiclesCount(), carsBefore + 1);
    // A bought car is appended, so its record sits at the old count: with 2 cars before, the new
    // one has index 2.
    EXPECT_EQ(SavedDataHandler::Instance->RecordAt(carsBefore)->totalCost, price);
    // Read back from disk to show that the purchase was written out and not just kept in memory.
    // The file holds an array with one entry per car, the new one last.
    const auto file = nlohmann::json::parse(GarageFileText());
    ASSERT_EQ(file.size(), static_cast<std::size_t>(carsBefore + 1));
    EXPECT_EQ(file.back()["totalCost"].get<int>(), price);
    EXPECT_TRUE(seller->DealVehicle()->owned);
    EXPECT_FALSE(Game().talkingToAI);
    EXPECT_EQ(Deal(), nullptr) << "the deal panel closed";
    // The expected deal is worked out from this very seller, because the drawn condition of the
    // car can change the verdict from run to run.
    EXPECT_EQ(Game().lastDealData.dealAmount, AskingPriceVerdict(*seller).dealAmount);
    EXPECT_FALSE(Game().lastDealData.greatDeal);
    EXPECT_EQ(State()["banner"]["title"], AskingPriceBanner(*seller));

    // Counted from the purchase, 0.1 + 1.6 = 1.7 s is before the points are due and 2.2 s is
    // after; the 3 s that follow would reveal a second grant.
    Wait(1.6f);
    EXPECT_EQ(Data().CurrentExperiencePoints(), experience) << "not before 2 s";
    Wait(0.5f);
    EXPECT_EQ(Data().CurrentExperiencePoints(), experience + GeneralData::ExperiencePointsForSaleAndPurchase);
    Wait(3.0f);
    EXPECT_EQ(Data().CurrentExperiencePoints(), experience + GeneralData::ExperiencePointsForSaleAndPurchase)
        << "granted once";
    EXPECT_EQ(Data().Cash(), 500);

    // The car is the player's now: its seller has left and cannot sell it a second time.
    EXPECT_FALSE(Run("aim " + sellerPath + "/Interaction")["ok"].get<bool>());
    EXPECT_EQ(SavedDataHandler::Instance->SavedVehiclesCount(), carsBefore + 1);
}

TEST_F(DealInTheGame, EachPlacedOfferSpendsOneTicketAndTheFourthHaggleClosesHaggling) {
    AI_Vendor* seller = PlaceSeller(0);
    ASSERT_NE(seller, nullptr);
    OpenBuyingChat();
    const int asking = seller->initialPrice;
    const int limit = seller->finalPriceForHaggle;
    Data().SetHaggleTickets(4);

    // Offers at the slider's floor have no chance, so each one is countered.
    std::vector<int> counters;
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE("haggle " + std::to_string(n));
        // An offer of 1 is far below the slider's range and is raised to the lowest offer the
        // panel takes, so the test needs no knowledge of the car's floor.
        const nlohmann::json placed = Run("offer 1");
        ASSERT_TRUE(placed["ok"].get<bool>()) << placed.dump();
        EXPECT_EQ(placed["chance"].get<int>(), 0);
        // The ticket is taken when the offer is placed, not when it is answered: 3 are left after
        // the first offer, then 2, then 1.
        EXPECT_EQ(Data().HaggleTickets(), 4 - n);
        const nlohmann::json locked = State()["deal"]["buttons"];
        EXPECT_FALSE(locked["Buy"]["pressable"].get<bool>()) << "locked until the answer";
        EXPECT_FALSE(locked["Haggle"]["pressable"].get<bool>());
        Wait(2.1f);
        counters.push_back(seller->updatedOffer);
        EXPECT_EQ(seller->haggleCount, n);
        EXPECT_EQ(Deal()->RevisedOffer(), seller->updatedOffer) << "the counter-offer is Buy's price";
        EXPECT_TRUE(State()["deal"]["buttons"]["Buy"]["pressable"].get<bool>());
        EXPECT_TRUE(State()["deal"]["buttons"]["Haggle"]["pressable"].get<bool>());
    }
    // The counters move from the asking price to the limit in three steps, and the third must be
    // the limit itself, whatever rounding the first two had.
    EXPECT_EQ(counters, (std::vector<int>{CounterOfferAfter(asking, limit, 1, 3),
                                          CounterOfferAfter(asking, limit, 2, 3), limit}));
    EXPECT_GT(Deal()->LastOfferByPlayer(), 0);

    // The fourth haggle exists; its answer repeats the limit and ends haggling.
    ASSERT_TRUE(Run("offer 1")["ok"].get<bool>());
    Wait(2.1f);
    EXPECT_EQ(seller->haggleCount, 4);
    EXPECT_EQ(seller->updatedOffer, limit);
    EXPECT_FALSE(seller->HaggleAllowed());
    EXPECT_FALSE(State()["deal"]["buttons"]["Haggle"]["pressable"].get<bool>());
    EXPECT_TRUE(State()["deal"]["buttons"]["Buy"]["pressable"].get<bool>());
    EXPECT_EQ(Data().HaggleTickets(), 0);
    EXPECT_FALSE(Run("offer 1")["ok"].get<bool>()) << "Haggle is not pressable any more";
    EXPECT_EQ(Data().HaggleTickets(), 0);

    // Every line is in the seller's conversation: three opening lines, then two per haggle.
    EXPECT_EQ(seller->Conversation().size(), 3u + 2u * 4u);

    // With exactly the asking price in hand, the remainder tells which price was paid: asking -
    // limit is left after paying the counter-offer, but 0 after paying the asking price.
    Data().SetCash(asking);
    ASSERT_TRUE(Run("deal buy")["ok"].get<bool>());
    EXPECT_EQ(Data().Cash(), asking - limit);
    EXPECT_TRUE(Game().lastDealData.greatDeal) << "bought at the limit after haggling";
    EXPECT_EQ(State()["banner"]["title"], "Smart Buy!");
}

TEST_F(DealInTheGame, AnOfferAtTheLimitIsAcceptedAndBuyPaysIt) {
    AI_Vendor* seller = PlaceSeller(0);
    ASSERT_NE(seller, nullptr);
    OpenBuyingChat();
    Data().SetHaggleTickets(1);
    const int limit = seller->finalPriceForHaggle;
    ASSERT_TRUE(Run("offer " + std::to_string(limit))["ok"].get<bool>());
    // The checks fall on both sides of the 0.5 s mark: at 0.4 s only the three opening lines
    // exist, at 0.6 s the offer has joined them, and at 2.1 s the answer is in.
    Wait(0.4f);
    EXPECT_EQ(seller->Conversation().size(), 3u);
    Wait(0.2f);
    EXPECT_EQ(seller->Conversation().size(), 4u) << "the player's offer after 0.5 s";
    Wait(1.5f);
    EXPECT_TRUE(seller->negotiationClosed);
    EXPECT_EQ(seller->updatedOffer, limit);
    EXPECT_EQ(Deal()->RevisedOffer(), limit);
    const nlohmann::json buttons = State()["deal"]["buttons"];
    EXPECT_TRUE(buttons["Buy"]["pressable"].get<bool>());
    EXPECT_TRUE(buttons["Leave"]["pressable"].get<bool>());
    EXPECT_FALSE(buttons["Haggle"]["pressable"].get<bool>()) << "an accepted offer ends haggling";
    // Exactly the limit, so the purchase can go through only if Buy asks for the accepted offer
    // and not the higher asking price.
    Data().SetCash(limit);
    ASSERT_TRUE(Run("deal buy")["ok"].get<bool>());
    EXPECT_EQ(Data().Cash(), 0);
}

TEST_F(DealInTheGame, LeavingKeepsTheNegotiationAndTalkingAgainRestoresTheChatAtOnce) {
    AI_Vendor* seller = PlaceSeller(0);
    ASSERT_NE(seller, nullptr);
    OpenBuyingChat();
    Data().SetHaggleTickets(1);
    ASSERT_TRUE(Run("offer 1")["ok"].get<bool>());
    Wait(2.1f);
    // Kept as a copy, so that it can be compared with the conversation after the talk is reopened.
    // It holds three opening lines and two for the haggle.
    const std::vector<std::string> lines = seller->Conversation();
    ASSERT_EQ(lines.size(), 5u);
    const int counter = seller->updatedOffer;

    ASSERT_TRUE(Run("deal leave")["ok"].get<bool>());
    Wait(0.1f);
    EXPECT_FALSE(Game().talkingToAI);
    EXPECT_EQ(Deal(), nullptr);
    EXPECT_TRUE(refs->controls->IsActiveInHierarchy()) << "the walking controls are back";
    EXPECT_EQ(seller->updatedOffer, counter);
    EXPECT_EQ(seller->haggleCount, 1);
    Wait(1.2f);

    Talk(sellerPath);
    // Far shorter than a first opening, and with no continue tap, so the buttons can be there only
    // if the chat was restored and not played again.
    Wait(0.1f);
    const nlohmann::json deal = State()["deal"];
    EXPECT_TRUE(deal["buttonsShown"].get<bool>()) << "the buttons at once";
    EXPECT_FALSE(deal["waitingForContinue"].get<bool>());
    EXPECT_EQ(deal["chat"].get<std::vector<std::string>>(), lines) << "the same lines, in order";
    const auto shown = deal["chatShown"].get<std::vector<std::string>>();
    ASSERT_FALSE(shown.empty());
    // The screen may hold fewer lines than the conversation, so the two are compared backwards
    // from the newest line.
    EXPECT_TRUE(std::equal(shown.rbegin(), shown.rend(), lines.rbegin())) << "the newest lines on screen";
    EXPECT_EQ(seller->Conversation().size(), lines.size()) << "restoring adds no lines";
    EXPECT_EQ(deal["_revisedOffer"].get<int>(), 0) << "a new opening starts afresh";
    // Alternating, the seller first.
    ChatView* chat = Chat();
    ASSERT_NE(chat, nullptr);
    for (std::size_t i = 0; i < chat->_chatBubbles_ai.size(); ++i) {
        const ChatBubble* bubble = chat->_chatBubbles_ai[i].Get();
        if (i < 3) {
            EXPECT_EQ(bubble->Message(), lines[2 * i]) << i;
        }
    }
    EXPECT_EQ(chat->_chatBubbles_player[0]->Message(), lines[1]);
    EXPECT_EQ(chat->_chatBubbles_player[1]->Message(), lines[3]);
    // The only ticket went on the first offer, so the button depends on the seller still being
    // open to haggling and not on the tickets left.
    EXPECT_TRUE(State()["deal"]["buttons"]["Haggle"]["pressable"].get<bool>()) << "follows HaggleAllowed";

    // The panel's revised offer is 0 after reopening, so a remainder of 0 shows that the price
    // came from the counter-offer kept by the seller.
    Data().SetCash(counter);
    ASSERT_TRUE(Run("deal buy")["ok"].get<bool>());
    EXPECT_EQ(Data().Cash(), 0) << "Buy pays the seller's current price";
}

TEST_F(DealInTheGame, SellingEndsTheTalkPaysThePriceAndRemovesTheCar) {
    Vehicle* car = CarOnSale(0, 12000, 10000);
    ASSERT_NE(car, nullptr);
    FixtureBuyer* buyer = PlaceBuyer(*car, 10701, 11000);
    Talk("FixtureBuyer");
    Wait(1.0f + 1.6f);
    EXPECT_TRUE(State()["deal"]["waitingForContinue"].get<bool>());
    EXPECT_EQ(State()["deal"]["side"], "selling");
    ASSERT_TRUE(Run("deal continue")["ok"].get<bool>());
    Wait(3.6f);
    const nlohmann::json deal = State()["deal"];
    ASSERT_TRUE(deal["buttonsShown"].get<bool>());
    EXPECT_TRUE(deal["buttons"]["Sell"]["shown"].get<bool>());
    EXPECT_TRUE(deal["buttons"]["Refuse"]["shown"].get<bool>());
    EXPECT_FALSE(deal["buttons"]["Buy"]["shown"].get<bool>());
    // The player speaks first when selling: the opening, the asking price; the buyer bids.
    const std::vector<std::string>& lines = buyer->Conversation();
    // The lines alternate from the player's opening, so index 2 is the player's asking price and
    // index 3 the buyer's bid, both written with a thousands separator.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_NE(lines[2].find("12,000"), std::string::npos) << lines[2];
    EXPECT_NE(lines[3].find("10,701"), std::string::npos) << lines[3];

    // Read right before the sale, so that the differences below come from the sale alone.
    const int cash = Data().Cash();
    const int experience = Data().CurrentExperiencePoints();
    const int cars = SavedDataHandler::Instance->SavedVehiclesCount();
    ASSERT_TRUE(Run("deal sell")["ok"].get<bool>());
    Wait(0.1f);
    EXPECT_FALSE(Game().talkingToAI) << "the talk ends although the sale sends the buyer away";
    EXPECT_EQ(SavedDataHandler::Instance->SavedVehiclesCount(), cars - 1);
    EXPECT_EQ(Data().Cash(), cash + 10701);
    EXPECT_TRUE(Game().lastDealData.greatDeal);
    EXPECT_EQ(State()["banner"]["title"], "Great Deal!");
    EXPECT_EQ(Deal(), nullptr);
    // A sale grants its points later than a purchase does: 0.1 + 3.0 = 3.1 s is still before the 4
    // s mark, and one more second makes 4.1 s.
    Wait(3.0f);
    EXPECT_EQ(Data().CurrentExperiencePoints(), experience) << "not before 4 s";
    Wait(1.0f);
    EXPECT_EQ(Data().CurrentExperiencePoints(), experience + GeneralData::ExperiencePointsForSaleAndPurchase);
}

TEST_F(DealInTheGame, RefusingSendsTheBuyerAwayAndKeepsTheCar) {
    Vehicle* car = CarOnSale(0, 12000, 10000);
    ASSERT_NE(car, nullptr);
    FixtureBuyer* buyer = PlaceBuyer(*car, 9000, 9350);
    Talk("FixtureBuyer");
    Wait(2.6f);
    Run("deal continue");
    Wait(3.6f);
    const int cars = SavedDataHandler::Instance->SavedVehiclesCount();
    ASSERT_TRUE(Run("deal refuse")["ok"].get<bool>());
    Wait(0.1f);
    // The fixture only counts the call, so a 1 shows that the buyer was told of the refusal
    // exactly once.
    EXPECT_EQ(buyer->refused, 1);
    EXPECT_FALSE(Game().talkingToAI);
    EXPECT_EQ(Deal(), nullptr);
    EXPECT_EQ(SavedDataHandler::Instance->SavedVehiclesCount(), cars);
    // No deal was settled earlier in this test, so the amount must still be 0.
    EXPECT_EQ(Game().lastDealData.dealAmount, 0) << "no deal";
}

}  // namespace
}  // namespace dealtest

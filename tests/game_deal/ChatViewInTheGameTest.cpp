// The chat in the deal panel: pool reuse, the sale's opening when the buyer pays the asking
// price, the tickets of the inspection alert, and timers that follow the game clock.

#include "game_deal/DealTestSupport.h"

#include "UI/AlertsAndPopups/TicketAlertViews.h"
#include "UI/Chat/ConversationDialogues.h"
#include "engine/ui/UIText.h"

namespace dealtest {
namespace {

// Plays deals in a running game and checks what the chat, the buttons and the player's data show
// afterwards. The deal cases place a character, start the conversation with Talk or
// OpenBuyingChat, move it on with Run commands or AddDialogue, and let Wait pass the time replies
// need before reading the results. The inspection alert is assembled by hand and called directly.
TEST_F(DealInTheGame, MoreLinesThanBubblesReuseThePoolsOldestBubbleAtTheBottom) {
    AI_Vendor* seller = PlaceSeller(0);
    ASSERT_NE(seller, nullptr);
    OpenBuyingChat();
    ChatView* chat = Chat();
    ASSERT_NE(chat, nullptr);
    const std::size_t pool = chat->_chatBubbles_ai.size();
    // The test uses pool - 2 and bubble 1; the subtraction is unsigned and would wrap to a huge
    // index for a smaller pool.
    ASSERT_GE(pool, 2u);
    // Two seller lines so far; enough more to wrap the seller's pool once.
    std::vector<std::string> written;
    for (std::size_t i = 0; i < pool; ++i) {
        chat->AddDialogue({"Line " + std::to_string(i) + " at $", -1}, true, 1000 + static_cast<int>(i));
        // Read back from the seller because the stored line already has its price written in place
        // of the $.
        written.push_back(seller->Conversation().back());
    }
    Wait(0.5f);
    // The third seller line of the chat went into bubble 2, so the wrap puts line pool-2 into bubble 0.
    const ChatBubble* reused = chat->_chatBubbles_ai[0].Get();
    EXPECT_EQ(reused->Message(), written[pool - 2]);
    const ChatBubble* newest = chat->_chatBubbles_ai[1].Get();
    EXPECT_EQ(newest->Message(), written.back());
    // Starts below any sibling index, so the check fails if no bubble is active. Both pools are
    // scanned, since a player's bubble could also sit below the newest line.
    int lastRow = -1;
    for (const auto* bubbles : {&chat->_chatBubbles_ai, &chat->_chatBubbles_player}) {
        for (const auto& bubble : *bubbles) {
            if (bubble->GetObject().IsActiveSelf())
                lastRow = std::max(lastRow, bubble->GetObject().GetSiblingIndex());
        }
    }
    EXPECT_EQ(newest->GetObject().GetSiblingIndex(), lastRow) << "the newest line is last";
    EXPECT_TRUE(newest->GetObject().IsActiveSelf());
    EXPECT_EQ(State()["deal"]["chatShown"].back(), written.back());
    // The last offer is 1000 + pool - 1, for example 1,005 with 6 bubbles. Joining "1,00" and one
    // digit holds for pools of up to ten bubbles.
    EXPECT_NE(written.back().find("1,00" + std::to_string(pool - 1)), std::string::npos) << written.back();
}

TEST_F(DealInTheGame, ABuyerPayingTheAskingPriceAgreesWithoutAPrice) {
    Vehicle* car = CarOnSale(0, 12000, 10000);
    ASSERT_NE(car, nullptr);
    FixtureBuyer* buyer = PlaceBuyer(*car, 12000, 12000);
    Talk("FixtureBuyer");
    Wait(2.6f);
    ASSERT_TRUE(Run("deal continue")["ok"].get<bool>());
    Wait(3.6f);
    ASSERT_EQ(buyer->Conversation().size(), 4u);
    const std::string& agreed = buyer->Conversation().back();
    const ConversationDialogues lines = ConversationDialogues::LoadDefault();
    bool isAcceptance = false;
    // The acceptance is one of several lines, so the spoken one may match any entry of the list.
    for (const ConversationDialogue& line : lines.haggle_accept) isAcceptance |= line.message == agreed;
    EXPECT_TRUE(isAcceptance) << agreed;
    EXPECT_TRUE(State()["deal"]["buttonsShown"].get<bool>());
    ChatView* chat = Chat();
    EXPECT_EQ(chat->_chatBubbles_ai[0]->_txt_title->Text(), "CUSTOMER");
    EXPECT_EQ(chat->_txt_mainTitle->Text(), "Deal With Buyer");
}

TEST_F(DealInTheGame, ABuyerWhoDoesNotHaggleLeavesHaggleLocked) {
    Vehicle* car = CarOnSale(0, 12000, 10000);
    ASSERT_NE(car, nullptr);
    FixtureBuyer* buyer = PlaceBuyer(*car, 11000, 11000);
    // Set before Talk, so the whole conversation runs with haggling closed.
    buyer->_haggleAllowed = false;
    Talk("FixtureBuyer");
    Wait(2.6f);
    ASSERT_TRUE(Run("deal continue")["ok"].get<bool>());
    Wait(3.6f);
    const nlohmann::json buttons = State()["deal"]["buttons"];
    EXPECT_TRUE(buttons["Haggle"]["shown"].get<bool>());
    EXPECT_FALSE(buttons["Haggle"]["pressable"].get<bool>());
    EXPECT_TRUE(buttons["Sell"]["pressable"].get<bool>());
    // The command is refused as well, so the lock does not rest on the button alone.
    EXPECT_FALSE(Run("offer 11500")["ok"].get<bool>());
}

TEST_F(DealInTheGame, TheDealsTimersWaitWhileGameTimeStands) {
    AI_Vendor* seller = PlaceSeller(0);
    ASSERT_NE(seller, nullptr);
    OpenBuyingChat();
    Data().SetHaggleTickets(1);
    ASSERT_TRUE(Run("offer 1")["ok"].get<bool>());
    // Counted after the offer, so the two lines expected later are those that arrive once the
    // clock runs again.
    const std::size_t lines = seller->Conversation().size();
    Run("timescale 0");
    // Longer than the 2.1 that is enough at normal speed, so a timer that ignored the time scale
    // would have answered by now.
    Wait(3.0f);
    EXPECT_EQ(seller->Conversation().size(), lines) << "no answer while the game stands";
    Run("timescale 1");
    Wait(2.1f);
    EXPECT_EQ(seller->Conversation().size(), lines + 2);
    const int experience = Data().CurrentExperiencePoints();
    ASSERT_TRUE(Run("deal buy")["ok"].get<bool>());
    Run("timescale 0");
    Wait(3.0f);
    EXPECT_EQ(Data().CurrentExperiencePoints(), experience);
    Run("timescale 1");
    Wait(2.1f);
    EXPECT_EQ(Data().CurrentExperiencePoints(), experience + GeneralData::ExperiencePointsForSaleAndPurchase);
}

TEST_F(DealInTheGame, TheInspectionAlertSpendsOneTicketAndTheGrantAddsItsTickets) {
    engine::SceneObject* object = World().CreateObject("InspectionAlert");
    auto* alert = object->AddComponent<InspectionAlertView>();
    engine::SceneObject* withTicket = World().CreateObject("WithTicket", object);
    engine::SceneObject* withAd = World().CreateObject("WithAd", object);
    engine::SceneObject* count = World().CreateObject("Count", object);
    alert->_inspectWithTicketButton = withTicket;
    alert->_inspectWithAdButton = withAd;
    alert->_txt_inpectionTicketsAvailable = count->AddComponent<engine::UIText>();
    int inspections = 0;
    const auto inspect = [&inspections] { ++inspections; };

    Data().SetInspectionTickets(0);
    alert->Refresh();
    EXPECT_FALSE(withTicket->IsActiveSelf());
    EXPECT_TRUE(withAd->IsActiveSelf());
    EXPECT_FALSE(alert->InspectWithTicket(inspect)) << "no ticket, no inspection";
    EXPECT_EQ(inspections, 0);
    std::function<void()> pendingReward;
    // Holds the reward back, which lets the test look at the moment between the request and the
    // grant.
    alert->showRewardedGrant = [&pendingReward](std::function<void()> reward) {
        pendingReward = std::move(reward);
    };
    alert->InspectWithRV(inspect);
    EXPECT_EQ(inspections, 0) << "not before the grant";
    // Calling an empty std::function throws, so the test stops here if no reward was handed over.
    ASSERT_TRUE(pendingReward);
    pendingReward();
    EXPECT_EQ(inspections, 1);
    // The count was 0; the grant adds its tickets and the inspection takes one, so a grant of 3
    // would leave 2.
    EXPECT_EQ(Data().InspectionTickets(), Data().InspectionTicketsForRV() - 1);

    Data().SetInspectionTickets(2);
    alert->Refresh();
    EXPECT_TRUE(withTicket->IsActiveSelf());
    EXPECT_FALSE(withAd->IsActiveSelf());
    EXPECT_EQ(alert->_txt_inpectionTicketsAvailable->Text(), "2");
    EXPECT_TRUE(alert->InspectWithTicket(inspect));
    EXPECT_EQ(inspections, 2);
    EXPECT_EQ(Data().InspectionTickets(), 1);
    // The test calls no Refresh in between, so InspectWithTicket has to update the count's text
    // itself.
    EXPECT_EQ(alert->_txt_inpectionTicketsAvailable->Text(), "1");
}

}  // namespace
}  // namespace dealtest

// The deal's tutorial steps: where the deal panel and the chat let the waiting step go on, and
// the first purchase's banner.

#include "game_deal/DealTestSupport.h"

#include "General/OnBoardingHandler.h"

namespace dealtest {
namespace {

class DealTutorial : public DealInTheGame {
protected:
    void SetUp() override {
        DealInTheGame::SetUp();
        tutorial = OnBoardingHandler::Instance();
        ASSERT_NE(tutorial, nullptr);
        seller = PlaceSeller(0);
        ASSERT_NE(seller, nullptr);
        Data().SetOnBoardingComplete(false);
        tutorial->buyFirstVehicle_InProgress = true;
        marker = World().CreateObject("TutorialTarget");
    }
    // A highlight target that a step which releases its objects lets go of.
    void Mark() { tutorial->SetMaskedObject(marker); }
    bool Released() const { return tutorial->MaskedObject() == nullptr; }

    OnBoardingHandler* tutorial = nullptr;
    AI_Vendor* seller = nullptr;
    engine::SceneObject* marker = nullptr;
};

TEST_F(DealTutorial, TheFirstPurchaseGoesOnAtEachStepAndReadsAsADecentDeal) {
    Mark();
    Talk(sellerPath);
    EXPECT_TRUE(Released()) << "the deal panel opening goes on";
    Wait(1.2f);
    ASSERT_TRUE(State()["deal"]["waitingForContinue"].get<bool>());
    Mark();
    ASSERT_TRUE(Run("deal continue")["ok"].get<bool>());
    EXPECT_TRUE(Released()) << "the continue tap goes on";
    Mark();
    Wait(2.2f);
    EXPECT_FALSE(Released()) << "the asking price goes on without releasing";
    EXPECT_TRUE(State()["deal"]["buttonsShown"].get<bool>());

    // An offer at the seller's limit is taken, which would be a smart buy.
    Data().SetHaggleTickets(1);
    ASSERT_TRUE(Run("offer " + std::to_string(seller->finalPriceForHaggle))["ok"].get<bool>());
    Wait(2.1f);
    ASSERT_TRUE(seller->negotiationClosed);
    Mark();
    ASSERT_TRUE(Run("deal buy")["ok"].get<bool>());
    EXPECT_TRUE(Released()) << "the purchase goes on";
    EXPECT_TRUE(Game().lastDealData.greatDeal);
    EXPECT_EQ(State()["banner"]["title"], "Decent Deal") << "the tutorial's first purchase";
}

TEST_F(DealTutorial, WithNoStepInProgressNothingGoesOn) {
    tutorial->buyFirstVehicle_InProgress = false;
    Mark();
    Talk(sellerPath);
    Wait(1.2f);
    Run("deal continue");
    Wait(2.2f);
    ASSERT_TRUE(State()["deal"]["buttonsShown"].get<bool>());
    Run("deal buy");
    EXPECT_FALSE(Released());
}

}  // namespace
}  // namespace dealtest

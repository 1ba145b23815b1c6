// The buyer schedule of a car on sale, on game time.

#include <gtest/gtest.h>

#include "game_vehicle/VehicleTestSupport.h"

namespace {

using vehicle_test::kFrame;

// Holds one car from saved record 0, ready but not yet on sale, so each test decides when the
// schedule starts. PutOnSale stores that moment in start, and Until and BuyerAt work relative to
// it. The arrivals are read from buyerTimes, buyers and buyerTemplates of the base fixture, which
// share one index per buyer.
class BuyerSchedule : public vehicle_test::VehicleTest {
protected:
    void SetUp() override {
        VehicleTest::SetUp();
        TutorialDone();
        StartScene({vehicle_test::Record(0)});
        car = placed.at(0);
        UntilReady(*car);
    }
    // Puts the car on sale and starts its schedule; times below are measured from here.
    void PutOnSale(int extraDelay = 0) {
        // The price goes straight into the record, so the car is on sale without passing through
        // the ad functions that later tests call.
        saved->RecordForTests(0)->salePrice = 5000;
        car->StartSpawningBuyers(extraDelay);
        start = Now();
    }
    // Runs until `seconds` after the start of the schedule.
    void Until(double seconds) { Seconds(start + seconds - Now()); }
    // at() throws when buyer i has not come, so the tests assert the number of arrivals first.
    double BuyerAt(std::size_t i) const { return buyerTimes.at(i) - start; }

    Vehicle* car = nullptr;
    double start = 0.0;
};

// The arrival times are in seconds after the start. The rows fit a first delay of 8 s and an
// interval of 80, 60 or 40 s at level 0, 3 or 9, with extraDelay added to both. Level 9 with 2 s
// extra gives 8 + 2 = 10, then 10 + 40 + 2 = 52. With spawnEarly the buyers come at 2 and 4 s.
struct TimingCase {
    int level;
    int extraDelay;
    bool spawnEarly;
    double first;
    double second;
};

class BuyerTiming : public BuyerSchedule, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(BuyerTiming, FirstBuyerAfterTheFirstDelayThenOnePerInterval) {
    const TimingCase& c = GetParam();
    General().SetLevelNumber(c.level);
    General().spawnBuyerEarly = c.spawnEarly;
    PutOnSale(c.extraDelay);
    // Stopping 0.1 s short, two frames of 0.05 s, shows that nobody comes early.
    Until(c.first - 0.1);
    EXPECT_TRUE(buyerTimes.empty());
    Until(c.second + 0.5);
    ASSERT_EQ(buyerTimes.size(), 2u);
    EXPECT_NEAR(BuyerAt(0), c.first, kFrame);
    EXPECT_NEAR(BuyerAt(1), c.second, kFrame);
    EXPECT_EQ(car->NumberOfBuyers(), 2);
}

INSTANTIATE_TEST_SUITE_P(Levels, BuyerTiming,
                         ::testing::Values(TimingCase{0, 0, false, 8, 88}, TimingCase{0, 3, false, 11, 94},
                                           TimingCase{3, 0, false, 8, 68}, TimingCase{9, 2, false, 10, 52},
                                           TimingCase{0, 0, true, 2, 4}));

TEST_F(BuyerSchedule, NeverMoreThanTwoBuyersAtTheCar) {
    PutOnSale();
    // The buyers of 8 and 88 s fill the car. The third stays due from 168 s on, so once a place is
    // free it comes within about 2 s and not after another interval.
    Until(200);
    EXPECT_EQ(buyerTimes.size(), 2u) << "the third buyer, due at 168 s, waits";
    EXPECT_TRUE(car->BuyerDue());
    car->RemoveAndDeleteBuyer(*buyers[0]);
    Until(202.1);
    ASSERT_EQ(buyerTimes.size(), 3u);
    EXPECT_GT(BuyerAt(2), 200.0);
    EXPECT_EQ(car->NumberOfBuyers(), 2);
    // The templates come round in the garage's rotation.
    EXPECT_NE(buyerTemplates[0], buyerTemplates[1]);
}

TEST_F(BuyerSchedule, FrozenGameTimeHoldsTheSchedule) {
    PutOnSale();
    Until(5);
    world.GetClock().SetTimeScale(0.0f);
    // Frames are counted here because game time stands still, and Until would see no progress.
    for (int i = 0; i < 400; ++i) world.Step(kFrame);  // 20 s of real time
    EXPECT_TRUE(buyerTimes.empty());
    world.GetClock().SetTimeScale(1.0f);
    // The 5 s from before the freeze still count, so 3 more seconds of game time bring the buyer
    // at 8 s.
    Until(8.5);
    ASSERT_EQ(buyerTimes.size(), 1u);
    EXPECT_NEAR(BuyerAt(0), 8.0, kFrame);
}

TEST_F(BuyerSchedule, SendingANewBuyerDoesNothingWhenTheCarHasNoSchedule) {
    car->SendNewBuyerRightNow();
    Seconds(10);
    EXPECT_TRUE(buyerTimes.empty());
    EXPECT_FALSE(car->IsRoutineRunning(Vehicle::kBuyerSchedule));
}

// A price change sends the buyers away, which stops the car's routines, and must still bring
// a new buyer at the first check, not at the next interval.
TEST_F(BuyerSchedule, APriceChangeBringsANewBuyerAtOnce) {
    PutOnSale();
    Until(10);
    ASSERT_EQ(buyerTimes.size(), 1u);
    ASSERT_TRUE(saved->UpdateOnlineAd(0, 6000));
    EXPECT_EQ(buyers[0]->refused, 1);
    // The price changed at 10 s and the next check is 2 s later, hence 12 s; waiting for the
    // interval would give 88 s.
    Until(12.2);
    ASSERT_EQ(buyerTimes.size(), 2u);
    EXPECT_NEAR(BuyerAt(1), 12.0, kFrame);
}

TEST_F(BuyerSchedule, APriceChangeSparesTheBuyerThePlayerTalksTo) {
    PutOnSale();
    Until(89);
    ASSERT_EQ(buyers.size(), 2u);
    manager->talkingToAI = true;
    player->_ai = buyers[1];
    saved->UpdateOnlineAd(0, 6000);
    EXPECT_EQ(buyers[0]->refused, 1);
    EXPECT_EQ(buyers[1]->refused, 0);
    // A refused buyer still takes up a place here until RemoveAndDeleteBuyer is called, so the
    // buyer owed for the price change can come only after 95 s.
    Until(95);
    EXPECT_EQ(buyerTimes.size(), 2u) << "both buyers are still at the car";
    car->RemoveAndDeleteBuyer(*buyers[0]);
    Until(97.1);
    EXPECT_EQ(buyerTimes.size(), 3u);
}

TEST_F(BuyerSchedule, NoBuyerComesWhileThePhotoStudioHidesTheStandPoints) {
    PutOnSale();
    Until(9);
    ASSERT_EQ(buyers.size(), 1u);
    car->Toggle_AI_StandPoints(false);
    EXPECT_EQ(buyers[0]->remembered, 1);
    EXPECT_FALSE(car->_ai_standPoints[0]->IsActiveSelf());
    Until(100);
    EXPECT_EQ(buyerTimes.size(), 1u) << "the buyer due at 88 s waits for the stand points";
    car->Toggle_AI_StandPoints(true);
    Until(102.1);
    ASSERT_EQ(buyerTimes.size(), 2u);
    EXPECT_GT(BuyerAt(1), 100.0);
}

TEST_F(BuyerSchedule, TakingTheCarOffSaleSendsBuyersAwayAndEndsTheSchedule) {
    PutOnSale();
    Until(9);
    ASSERT_TRUE(saved->RemoveVehicleFromSale(0));
    EXPECT_EQ(buyers[0]->refused, 1);
    EXPECT_FALSE(car->SpawningBuyers());
    car->SendNewBuyerRightNow();
    // Running to 200 s passes both 88 and 168 s, the times at which a live schedule would have
    // brought buyers.
    Until(200);
    EXPECT_EQ(buyerTimes.size(), 1u);
}

TEST_F(BuyerSchedule, BuyersTakeTheFirstFreeStandPoint) {
    ASSERT_EQ(car->_ai_standPoints.size(), 4u);
    EXPECT_EQ(car->Get_EmptyStandPoint(), car->_ai_standPoints[0].Get());
    // A child object under a stand point marks it as taken; with a child under all four the answer
    // is null.
    world.CreateObject("Buyer", car->_ai_standPoints[0].Get());
    EXPECT_EQ(car->Get_EmptyStandPoint(), car->_ai_standPoints[1].Get());
    for (std::size_t i = 1; i < 4; ++i) world.CreateObject("Buyer", car->_ai_standPoints[i].Get());
    EXPECT_EQ(car->Get_EmptyStandPoint(), nullptr);
}

TEST_F(BuyerSchedule, ASavedCarOnSaleStartsItsScheduleWithAShortExtraDelay) {
    SavedDataHandler::PurchasedVehicle bought;
    bought.vehicleRegistryIndex = 1;
    const int index = saved->VehiclePurchased(bought, 100);
    saved->RecordForTests(index)->salePrice = 7000;
    Vehicle* onSale = PlaceOwned(1, index);
    UntilReady(*onSale);
    EXPECT_TRUE(onSale->SpawningBuyers());
    EXPECT_GE(onSale->ExtraDelayTime(), 1);
    EXPECT_LE(onSale->ExtraDelayTime(), 4);
    // The extra delay is part of the first gap: 3 s extra make it 11 s.
    EXPECT_EQ(onSale->NextCustomerSpawnTime() - onSale->LastCustomerSpawnTime(),
              8.0 + onSale->ExtraDelayTime());
}

}  // namespace

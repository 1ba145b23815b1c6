// The garage: buyer templates, sale bays, parking, the shutter, and how it joins the cars to
// the saved garage file.

#include <algorithm>

#include <gtest/gtest.h>

#include "game_vehicle/VehicleTestSupport.h"

namespace {

// The fixture adds two sale bays to the vehicle scene of its base class. Tests that call
// StartScene themselves run without bays. Those calling StartWithBays get bay0 as index 0 and bay1
// as index 1, ten units apart on the x axis.
class Garage : public vehicle_test::VehicleTest {
protected:
    // The scene with two bays; the saved cars are placed in the first frame and start up
    // 0.1 s later, so the bays are there when they look for theirs.
    void StartWithBays(const std::vector<SavedVehicleData>& records = {}) {
        StartScene(records);
        // The order of these two calls fixes the indices: the tests expect Get_VehicleBay(1) to be
        // the bay added second.
        bay0 = AddBay({20.0f, 0.0f, 0.0f});
        bay1 = AddBay({30.0f, 0.0f, 0.0f});
    }
    // Moves a placed car to a point and waits until it is ready there.
    Vehicle* ReadyAt(Vehicle* car, glm::vec3 at) {
        // The move has to come before the wait, because a car takes its bay index from where it
        // stands when it becomes ready.
        car->GetTransform().SetPosition(at);
        UntilReady(*car);
        return car;
    }
    static glm::vec3 BayPoint(const VehicleBay* bay) { return bay->GetTransform().Position(); }

    // Both stay null until StartWithBays has run.
    VehicleBay* bay0 = nullptr;
    VehicleBay* bay1 = nullptr;
};

TEST_F(Garage, BuyerTemplatesComeRoundInTheirShuffledOrder) {
    StartScene();
    // The shuffled order can't be known beforehand, so it is copied here and only its sorted form
    // is compared with fixed names.
    const std::vector<std::string> order = garage->_assetReferences_buyersToSpawn;
    std::vector<std::string> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<std::string>{"Buyer/A", "Buyer/B", "Buyer/C"}));
    // Two rounds make six calls. With the order B, C, A they must give B, C, A, B, C, A, which
    // shows that the list wraps round and is not shuffled again in between.
    for (int round = 0; round < 2; ++round) {
        for (const std::string& expected : order) EXPECT_EQ(garage->GetBuyerToSpawn(), expected);
    }
}

TEST_F(Garage, WithoutBuyerTemplatesThereIsNoBuyer) {
    StartScene();
    // Cleared after the start, since the scene comes with three templates.
    garage->_assetReferences_buyersToSpawn.clear();
    EXPECT_EQ(garage->GetBuyerToSpawn(), std::nullopt);
    // A car on sale then logs that no buyer comes instead of placing one.
    TutorialDone();
    SavedDataHandler::PurchasedVehicle bought;
    const int index = saved->VehiclePurchased(bought, 100);
    Vehicle* car = PlaceOwned(0, index);
    UntilReady(*car);
    // The price is written straight into the record, which starts no buyers, so the next line
    // starts them by hand.
    saved->RecordForTests(index)->salePrice = 5000;
    car->StartSpawningBuyers(0);
    // The first buyer is due after 8 s (GeneralData::FirstBuyerSpawnDelay), so nine seconds take
    // in the attempt that finds no template.
    Seconds(9);
    EXPECT_TRUE(buyerTimes.empty());
    EXPECT_TRUE(log.Contains("Vehicle", "no buyer templates"));
}

TEST_F(Garage, BayIndicesOutsideTheListNameNoBay) {
    StartWithBays();
    // One index below the list, the first one past its two bays, and one far beyond.
    for (int index : {-1, 2, 7}) EXPECT_EQ(garage->Get_VehicleBay(index), nullptr) << index;
    EXPECT_EQ(garage->Get_VehicleBay(1), bay1);
    EXPECT_EQ(garage->Get_VehicleBayIndex(*bay1), 1);
    // This bay exists in the world but was not added to the garage, so the search ends with -1 and
    // not with some bay's index.
    VehicleBay* elsewhere = world.CreateObject("OtherBay")->AddComponent<VehicleBay>();
    EXPECT_EQ(garage->Get_VehicleBayIndex(*elsewhere), -1);
}

TEST_F(Garage, TheFirstFreeBayUntilTheGarageIsFull) {
    StartWithBays();
    EXPECT_EQ(garage->GetFreeVehicleBay(nullptr), 0);
    Vehicle* first = ReadyAt(Place(0), BayPoint(bay0));
    EXPECT_EQ(garage->GetFreeVehicleBay(nullptr), 1);
    EXPECT_EQ(garage->GetFreeVehicleBay(first), 0) << "a bay holding only the car asking is free for it";
    EXPECT_EQ(bay0->NumberOfVehiclesInside(first), 0);
    // With nullptr no car is left out of the count, so the same bay that was empty for its own car
    // now holds one.
    EXPECT_EQ(bay0->NumberOfVehiclesInside(nullptr), 1);
    ReadyAt(Place(1), BayPoint(bay1));
    EXPECT_EQ(garage->GetFreeVehicleBay(nullptr), -1);
}

TEST_F(Garage, AClosedBayIsNeverFreeNorTheBayACarStandsIn) {
    StartWithBays();
    bay0->SetOpen(false);
    // A closed bay answers -1 and not 0, which keeps it apart from an open bay that is empty.
    EXPECT_EQ(bay0->NumberOfVehiclesInside(nullptr), -1);
    EXPECT_EQ(garage->GetFreeVehicleBay(nullptr), 1);
    // Both cars are placed alike and differ only in where they stand, so the index must come from
    // the position: -1 in the closed bay, 1 in the open one.
    Vehicle* inClosed = ReadyAt(PlaceOwned(0, -1), BayPoint(bay0));
    EXPECT_EQ(inClosed->currentVehicleBayIndex, -1);
    Vehicle* inOpen = ReadyAt(PlaceOwned(0, -1), BayPoint(bay1));
    EXPECT_EQ(inOpen->currentVehicleBayIndex, 1);
}

TEST_F(Garage, ParkingMovesACarToItsBayOrHidesIt) {
    StartWithBays({vehicle_test::Record(0), vehicle_test::Record(1)});
    ASSERT_EQ(placed.size(), 2u);
    int dropped = 0;
    // The hook is counted because it must run once for each parked car, whether the car is moved
    // to a bay or hidden.
    garage->hooks.dropAllRef = [&dropped] { ++dropped; };
    Vehicle* inBay = ReadyAt(placed[0], {5.0f, 0.0f, 5.0f});
    Vehicle* noBay = ReadyAt(placed[1], {-5.0f, 0.0f, 5.0f});
    // The car stands at (5, 0, 5), outside both bays. Setting the index by hand shows that parking
    // goes by the index and carries the car to (30, 0, 0).
    inBay->currentVehicleBayIndex = 1;
    garage->PutVehicleInsideGarage(*inBay, false);
    EXPECT_EQ(inBay->GetTransform().Position(), BayPoint(bay1));
    EXPECT_EQ(inBay->GetObject().Parent(), garage->SpawnedVehicleParent());
    // The saved record has to follow the move, or the next load would put the car back at its old
    // place.
    EXPECT_EQ(saved->Get_SavedVehicleData(0)->vehiclePosition->Get_VehiclePosition(), BayPoint(bay1));
    garage->PutVehicleInsideGarage(*noBay, false);
    EXPECT_FALSE(noBay->GetObject().IsActiveSelf());
    EXPECT_EQ(dropped, 2);
    // The records are parsed from the raw file and not asked from the handler, whose copy in
    // memory would look right even if nothing had been written.
    const std::vector<SavedVehicleData> onDisk = [&] {
        std::vector<SavedVehicleData> records;
        auto json = engine::ParseJson(storage_test::ReadRaw(scratch.Path() / "TallowbyData.json"), nullptr);
        for (const auto& element : *json)
            records.push_back(SavedVehicleData::FromJson(element, "test", nullptr));
        return records;
    }();
    ASSERT_EQ(onDisk.size(), 2u);
    EXPECT_EQ(onDisk[0].vehiclePosition->Get_VehiclePosition(), BayPoint(bay1)) << "the file was written";
}

TEST_F(Garage, GoingOnSaleHidesTheBayMarkingsAndASaleShowsThemAgain) {
    TutorialDone();
    SavedVehicleData record = vehicle_test::Record(0);
    record.vehicleBayIndex = 0;
    StartWithBays({record, vehicle_test::Record(1), vehicle_test::Record(2)});
    ASSERT_EQ(placed.size(), 3u);
    Vehicle* car = ReadyAt(placed[0], BayPoint(bay0));
    ReadyAt(placed[2], {-8.0f, 0.0f, 0.0f});
    EXPECT_FALSE(bay0->AreaIndicatorShown()) << "a saved car with a bay takes it at start";
    // Taking the bay at start has already hidden the markings. They are switched on again so that
    // the sale has something to hide.
    bay0->Set_AreaIndicator_ActiveState(true);
    // This one call on the saved data has to reach the garage and the car: the markings go, the
    // count rises to 1 and buyers start.
    ASSERT_TRUE(saved->MarkVehicleForSale(0, 12000, 11000));
    EXPECT_FALSE(bay0->AreaIndicatorShown());
    EXPECT_EQ(garage->NumberOfVehiclesOnSale, 1);
    EXPECT_TRUE(car->SpawningBuyers());
    // Just past the 8 s before the first buyer, so exactly one has come.
    Seconds(8.5);
    ASSERT_EQ(buyers.size(), 1u);

    // The sale looks for the buyer the player is talking to, so both the flag and the player's
    // partner are set before it.
    manager->talkingToAI = true;
    player->_ai = buyers[0];
    // The raw pointer would dangle once the car is destroyed. The Ref turns false instead and can
    // still be tested.
    engine::Ref<Vehicle> sold(car);
    ASSERT_TRUE(saved->VehicleSold(0, 12000));
    EXPECT_EQ(buyers[0]->purchased, 1);
    EXPECT_EQ(buyers[0]->refused, 1);
    EXPECT_TRUE(bay0->AreaIndicatorShown());
    EXPECT_EQ(garage->NumberOfVehiclesOnSale, 0);
    // Destruction takes effect with the next frame, so the Ref is tested only after it.
    Frames(1);
    EXPECT_FALSE(sold) << "without a content loader the sold car is destroyed directly";
    // The cars after it move down one saved index.
    EXPECT_EQ(placed[2]->savedVehicleDataIndex, 1);
    EXPECT_EQ(garage->GetvehicleFromSavedDataIndex(1), placed[2]);
    EXPECT_EQ(garage->AllPlayerVehicles().size(), 2u);
}

TEST_F(Garage, TakingACarOffSaleShowsItsBayAgain) {
    TutorialDone();
    SavedVehicleData record = vehicle_test::Record(0, 9000, 1);
    record.onlineAdIndex = 3;
    StartWithBays({record});
    Vehicle* car = ReadyAt(placed[0], BayPoint(bay1));
    // Set by hand so that the drop to 0 starts from a known count.
    garage->NumberOfVehiclesOnSale = 1;
    EXPECT_FALSE(bay1->AreaIndicatorShown());
    ASSERT_TRUE(saved->RemoveVehicleFromSale(0));
    EXPECT_TRUE(bay1->AreaIndicatorShown());
    EXPECT_EQ(car->currentVehicleBayIndex, 1);
    EXPECT_EQ(garage->NumberOfVehiclesOnSale, 0);
    EXPECT_FALSE(car->SpawningBuyers());
}

TEST_F(Garage, ASavedCarNamingNoCatalogueEntryIsSkippedAndKept) {
    // Record 42 matches no catalogue entry. No car is placed for it, yet both records stay, so the
    // player's saved car is not lost.
    StartWithBays({vehicle_test::Record(0), vehicle_test::Record(42)});
    EXPECT_EQ(placed.size(), 1u);
    EXPECT_EQ(saved->SavedVehiclesCount(), 2);
    EXPECT_TRUE(log.Contains("GarageHandler", "catalogue entry 42"));
}

TEST_F(Garage, TheShutterSoundsOnlyOnAChange) {
    StartScene();
    garage->_shutterObject = world.CreateObject("Shutter");
    garage->_shutterObject->GetTransform().SetLocalPosition({0.0f, 3.0f, 0.0f});
    int sounds = 0;
    garage->hooks.playShutterSound = [&sounds] { ++sounds; };
    // The shutter starts closed, so closing it changes nothing and stays silent. Of the two
    // openings that follow only the first is a change, and the last closing brings the count to 2.
    garage->Toggle_Shutter_ActiveState(false);
    EXPECT_EQ(sounds, 0);
    garage->Toggle_Shutter_ActiveState(true);
    garage->Toggle_Shutter_ActiveState(true);
    EXPECT_EQ(sounds, 1);
    EXPECT_TRUE(garage->ShutterOpen());
    garage->Toggle_Shutter_ActiveState(false);
    EXPECT_EQ(sounds, 2);
}

TEST_F(Garage, AfterTheTutorialTheShutterOpensTwoRealSecondsAfterStart) {
    TutorialDone();
    StartScene();
    // The wait runs from the garage's own start, so the scene's garage is replaced by a new one
    // that has its shutter object before it starts.
    world.Destroy(&garage->GetObject());
    Frames(1);
    engine::SceneObject* shutter = world.CreateObject("Shutter");
    shutter->GetTransform().SetLocalPosition({0.0f, 3.0f, 0.0f});
    garage = world.CreateObject("Garage2")->AddComponent<GarageHandler>();
    garage->_shutterObject = shutter;
    // Game time stands still from here on, so only real time can open the shutter. Thirty steps
    // reach 1.5 s, and twelve more make 2.1 s, just past the two seconds.
    world.GetClock().SetTimeScale(0.0f);
    for (int i = 0; i < 30; ++i) world.Step(vehicle_test::kFrame);  // 1.5 s
    EXPECT_FALSE(garage->ShutterOpen());
    for (int i = 0; i < 12; ++i) world.Step(vehicle_test::kFrame);
    EXPECT_TRUE(garage->ShutterOpen()) << "real time, so a paused game still opens it";
    world.GetClock().SetTimeScale(1.0f);
    // ShutterOpen is already true by now. The end pose, y down from 3 to 0 and the height halved,
    // is checked after the movement has had time to finish.
    Seconds(1.2);
    EXPECT_NEAR(shutter->GetTransform().LocalPosition().y, 0.0f, 1e-4f);
    EXPECT_NEAR(shutter->GetTransform().LocalScale().y, 0.5f, 1e-4f);
}

TEST_F(Garage, BuyerCountsNeverGoBelowZero) {
    StartScene();
    garage->SetNumberOfBuyersInGarage(2);
    // The negative count is ignored as a whole: the result is neither clamped to 0 nor taken as a
    // change that would give 1.
    garage->SetNumberOfBuyersInGarage(-1);
    EXPECT_EQ(garage->NumberOfBuyersInGarage(), 2);
}

}  // namespace

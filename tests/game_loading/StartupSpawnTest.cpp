/*
 * Checks how saved cars are placed when a scene starts. Each test builds save records, starts a
 * scene from them, steps the world until the manager has been told that the initial cars are
 * spawned, and then compares the loader's list, the live asset handles, the log and the save. The
 * loader's routine works through a queue and sends that report at its end, so most checks wait for
 * the report first. Three tests also take the file's text before stepping, to show that placing
 * cars, or leaving them out, does not rewrite it.
 */
#include <cmath>

#include "game_loading/LoadingTestSupport.h"

namespace loading_test {
namespace {

float Yaw(const engine::SceneObject& object) { return object.GetTransform().EulerAngles().y; }

TEST_F(LoadingTest, StartUpSkipsAFailedLoadAndABadCatalogueIndexAndStillReports) {
    // Record 0 loads, record 1's template is missing, record 2 names no catalogue entry.
    StartScene({Record(0, {4.0f, 0.0f, 2.0f}, 90.0f), Record(1, {8.0f, 0.0f, 2.0f}, 0.0f),
                Record(7, {12.0f, 0.0f, 2.0f}, 0.0f)});
    const std::string fileBefore = FileText();
    // The garage leaves the unknown entry out of the queue; the loader checks it too.
    loader->AddVehicleForSpawn(2, 99, nullptr);
    // Two entries come from records 0 and 1, and the third is the one added by hand with catalogue
    // entry 99. Had record 7 been queued as well, there would be four.
    ASSERT_EQ(loader->VehiclesToSpawn().size(), 3u);

    ASSERT_TRUE(StepUntil([&] { return manager->AreInitialVehiclesSpawned(); }));
    const std::vector<Vehicle*> cars = PlacedCars();
    ASSERT_EQ(cars.size(), 1u);
    ASSERT_NE(cars[0], nullptr);
    EXPECT_EQ(cars[0]->savedVehicleDataIndex, 0);
    EXPECT_EQ(cars[0]->vehicleRegistryIndex, 0);
    EXPECT_TRUE(cars[0]->owned);
    EXPECT_EQ(cars[0]->GetObject().Parent(), garage->SpawnedVehicleParent());
    // The delay is 6 seconds until the report reaches the manager and 3 after it, so 3 here shows
    // that the failed car did not hold the report back.
    EXPECT_EQ(manager->DelayToLoadLocation(), 3);
    // Only the placed car keeps a handle: the failed one was released.
    EXPECT_EQ(Assets().LiveHandles(), 1u);
    EXPECT_TRUE(loader->Vehicles()[0].operationHandle.Succeeded());
    EXPECT_TRUE(LogHas("saved car 1 did not load"));
    EXPECT_TRUE(LogHas("names catalogue entry 99, which does not exist"));

    // The routine is the only caller of the report, and it is over.
    Seconds(1.1);
    EXPECT_TRUE(loader->VehiclesToSpawn().empty());
    EXPECT_FALSE(loader->IsRoutineRunning(AssetLoadHandler::kSpawnRoutine));
    EXPECT_EQ(saved->SavedVehiclesCount(), 3);  // every record stays
    EXPECT_EQ(FileText(), fileBefore);
}

TEST_F(LoadingTest, StartUpLeavesRecordsWithUnusableIndexesUnplacedAndTheirValuesInTheFile) {
    // Record 1's catalogue index is not a whole number, record 2's ad number is near int's limit.
    SavedVehicleData fraction = Record(0, {8.0f, 0.0f, 2.0f}, 0.0f);
    // The typed member holds -1 while the unusable text is carried in keptMembers, and the file
    // shows that text, 1.5.
    fraction.vehicleRegistryIndex = -1;
    fraction.keptMembers = {{"vehicleRegistryIndex", "1.5"}};
    SavedVehicleData nearTheLimit = Record(0, {12.0f, 0.0f, 2.0f}, 0.0f);
    nearTheLimit.onlineAdIndex = -1;
    nearTheLimit.keptMembers = {{"onlineAdIndex", "2147483647"}};
    StartScene({Record(0, {4.0f, 0.0f, 2.0f}, 0.0f), fraction, nearTheLimit});
    const std::string fileBefore = FileText();
    ASSERT_NE(fileBefore.find(R"("vehicleRegistryIndex":1.5)"), std::string::npos) << fileBefore;
    ASSERT_NE(fileBefore.find(R"("onlineAdIndex":2147483647)"), std::string::npos) << fileBefore;

    ASSERT_TRUE(StepUntil([&] { return manager->AreInitialVehiclesSpawned(); }));
    const std::vector<Vehicle*> cars = PlacedCars();
    ASSERT_EQ(cars.size(), 1u);
    EXPECT_EQ(cars[0]->savedVehicleDataIndex, 0);
    // Record 2 has a usable catalogue index, 0; its ad number alone is enough to leave it
    // unplaced.
    EXPECT_TRUE(LogHas("saved car 2 holds a value this build cannot use (onlineAdIndex)")) << log.All();
    // 2147483647 is the largest 32-bit int, so one more would overflow. The record must not reach
    // the ad count or the current ad index at all.
    EXPECT_EQ(saved->Total_onlineAds(), 0);
    EXPECT_EQ(saved->CurrentOnlineAdIndex(), -1);
    EXPECT_EQ(saved->SavedVehiclesCount(), 3);
    EXPECT_EQ(FileText(), fileBefore);
    // A later save writes the values back as they were.
    ASSERT_TRUE(saved->SaveDataToFile());
    EXPECT_EQ(FileText(), fileBefore);
}

TEST_F(LoadingTest, OneStartPlacesABoundedNumberOfSavedCarsAndSaysWhatItLeft) {
    const std::size_t bound = AssetLoadHandler::kMaxSavedVehiclesPlaced;
    std::vector<SavedVehicleData> records;
    // Rows of 40, 4 units apart, so no two cars share a place: i = 41 stands at x = 4, z = 4.
    for (std::size_t i = 0; i < bound + 3; ++i)
        records.push_back(
            Record(0, {4.0f * static_cast<float>(i % 40), 0.0f, 4.0f * static_cast<float>(i / 40)}, 0.0f));
    StartScene(records);
    const std::string fileBefore = FileText();

    ASSERT_TRUE(StepUntil([&] { return manager->AreInitialVehiclesSpawned(); }, static_cast<int>(bound) * 4));
    EXPECT_EQ(PlacedCars().size(), bound);
    // Saved cars are numbered from 0, so the first one left out carries the bound itself as its
    // number. With a bound of 10, cars 0 to 9 would be placed and the message would say "from
    // saved car 10 on".
    EXPECT_TRUE(LogHas("one start places at most " + std::to_string(bound) +
                       " saved cars; 3 more, from saved car " + std::to_string(bound) +
                       " on, are not placed"))
        << log.All();
    EXPECT_EQ(saved->SavedVehiclesCount(), static_cast<int>(bound) + 3);
    EXPECT_EQ(FileText(), fileBefore);
}

TEST_F(LoadingTest, TheReportComesAFifthOfASecondAfterTheLastCar) {
    StartScene({Record(0, {4.0f, 0.0f, 2.0f}, 0.0f)});
    ASSERT_TRUE(StepUntil([&] { return !loader->Vehicles().empty(); }));
    const double placedAt = world.GetClock().Time();
    ASSERT_TRUE(StepUntil([&] { return manager->AreInitialVehiclesSpawned(); }));
    const double waited = world.GetClock().Time() - placedAt;
    // Summed frame times carry a small rounding error, hence the 1e-4. The upper limit allows two
    // extra frames, because the end of the wait can only be noticed on a frame.
    EXPECT_GE(waited, AssetLoadHandler::kInitialSpawnedDelay - 1e-4);
    EXPECT_LT(waited, AssetLoadHandler::kInitialSpawnedDelay + 2.0 * kFrame);
}

TEST_F(LoadingTest, AnEmptyGarageIsReportedOnceAndShowsTheHint) {
    // The hint needs both a finished tutorial and the garage as the current region, so both are
    // set before the report can come.
    GeneralData::Instance().SetOnBoardingComplete(true);
    GeneralData::Instance().currentRegion = Regions::Garage;
    StartScene();
    Seconds(1.0);
    // Placing begins one second after the start and the report follows 0.2 seconds later, at about
    // 1.2 seconds: not yet at 1.0, done at 1.25.
    EXPECT_FALSE(manager->AreInitialVehiclesSpawned());
    Seconds(0.25);
    EXPECT_TRUE(manager->AreInitialVehiclesSpawned());
    // Long enough for the hint, which comes a second after the report, and for a repeated report
    // to show up as a second hint.
    Seconds(3.0);
    EXPECT_EQ(guidesShown, 1);
    EXPECT_EQ(Assets().LiveHandles(), 0u);
}

TEST_F(LoadingTest, SavedCarsStandAtTheirSavedPlaceOrInTheirBay) {
    // The second car is assigned to bay 0, which overrules its saved place (1, 1) and heading 10:
    // it must stand at the bay's position with a yaw of 45.
    StartScene({Record(0, {4.0f, 0.0f, 2.0f}, 90.0f), Record(0, {1.0f, 0.0f, 1.0f}, 10.0f, 0)}, 1);
    ASSERT_TRUE(StepUntil([&] { return loader->Vehicles().size() == 2; }));
    const std::vector<Vehicle*> cars = PlacedCars();
    ASSERT_EQ(cars.size(), 2u);
    const engine::Transform& free = cars[0]->GetTransform();
    EXPECT_NEAR(free.Position().x, 4.0f, 1e-3f);
    EXPECT_NEAR(free.Position().z, 2.0f, 1e-3f);
    EXPECT_NEAR(Yaw(cars[0]->GetObject()), 90.0f, 1e-2f);
    const engine::Transform& bay = garage->_vehicleBays[0]->GetTransform();
    EXPECT_NEAR(cars[1]->GetTransform().Position().x, bay.Position().x, 1e-3f);
    EXPECT_NEAR(cars[1]->GetTransform().Position().z, bay.Position().z, 1e-3f);
    EXPECT_NEAR(Yaw(cars[1]->GetObject()), 45.0f, 1e-2f);
}

}  // namespace
}  // namespace loading_test

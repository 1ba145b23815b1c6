/*
 * Checks how the loader replaces one model of a car by another, reports loads that fail, and
 * brings buyers to cars on sale. A swap hides the old car, loads the other model, and then either
 * unloads the old car and hands over the new one or shows the old car again and calls the failure
 * callback. A buyer's load is checked against the car and its sale price when it ends, not only
 * when it is asked for. The tests step frames until a callback has run and then count live
 * handles, since a handle left over or released too early would show there.
 */
#include "game_loading/LoadingTestSupport.h"

namespace loading_test {
namespace {

// A saved car of catalogue entry `registry`, placed at start-up.
class SwapTest : public LoadingTest {
protected:
    // Returns null when the report does not come in time or no car was placed, so callers must
    // assert the result before using it. A salePrice of 0 means the car is not on sale.
    engine::SceneObject* StartWithCar(int registry, int salePrice = 0) {
        StartScene({Record(registry, {3.0f, 0.0f, 3.0f}, 30.0f, -1, salePrice)});
        if (!StepUntil([&] { return manager->AreInitialVehiclesSpawned(); }) || loader->Vehicles().empty()) {
            return nullptr;
        }
        return loader->Vehicles()[0].mainObject.Get();
    }
};

TEST_F(SwapTest, ASwapPlacesTheNewModelThenUnloadsTheOldOne) {
    engine::SceneObject* parked = StartWithCar(0);
    ASSERT_NE(parked, nullptr);
    // A raw pointer cannot tell that its object is gone; this reference turns null when the old
    // car is destroyed, which the check below relies on.
    engine::Ref<engine::SceneObject> old(parked);
    int placed = 0;
    int failed = 0;
    engine::Ref<engine::SceneObject> drivable;
    ASSERT_TRUE(loader->SwapVehicle(
        *parked, true, {3.0f, 0.0f, 3.0f}, {0.0f, 30.0f, 0.0f},
        [&](engine::SceneObject& car) {
            ++placed;
            drivable = &car;
        },
        [&] { ++failed; }));
    EXPECT_FALSE(parked->IsActiveSelf());  // out of reach while the new model loads
    ASSERT_TRUE(StepUntil([&] { return placed + failed > 0; }));
    // Destruction is queued and not immediate, so the old car needs one more frame to disappear.
    Frames(1);
    EXPECT_EQ(placed, 1);
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(old.Get(), nullptr);
    ASSERT_NE(drivable.Get(), nullptr);
    const Vehicle* car = drivable->GetComponent<Vehicle>();
    ASSERT_NE(car, nullptr);
    // Passing true to SwapVehicle asks for the drivable model, which is recognised by its
    // controllable part.
    EXPECT_NE(car->Controllable(), nullptr);
    EXPECT_TRUE(car->owned);
    EXPECT_EQ(car->savedVehicleDataIndex, 0);
    EXPECT_EQ(drivable->Parent(), garage->SpawnedVehicleParent());
    EXPECT_EQ(world.Find("SpawnedVehicles/VehicleHolder"), nullptr);
    ASSERT_EQ(loader->Vehicles().size(), 1u);
    EXPECT_EQ(loader->Vehicles()[0].mainObject.Get(), drivable.Get());
    // One handle for the new model; the old model's handle went with the old car.
    EXPECT_EQ(Assets().LiveHandles(), 1u);
}

TEST_F(SwapTest, AFailedSwapPutsTheOldCarBackAndTellsTheCaller) {
    // Entry 2 has no drivable model, entry 1 no parked one.
    // Parked car of entry 2 whose drivable model is missing.
    engine::SceneObject* parked = StartWithCar(2);
    ASSERT_NE(parked, nullptr);
    int placed = 0;
    int failed = 0;
    ASSERT_TRUE(loader->SwapVehicle(
        *parked, true, {3.0f, 0.0f, 3.0f}, {0.0f, 30.0f, 0.0f}, [&](engine::SceneObject&) { ++placed; },
        [&] { ++failed; }));
    ASSERT_TRUE(StepUntil([&] { return placed + failed > 0; }));
    // Exactly one of the two callbacks may run for a swap, and only once.
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(placed, 0);
    EXPECT_TRUE(parked->IsActiveSelf());
    ASSERT_EQ(loader->Vehicles().size(), 1u);
    EXPECT_EQ(loader->Vehicles()[0].mainObject.Get(), parked);
    EXPECT_EQ(Assets().LiveHandles(), 1u);  // the old car's own

    // A drivable car of entry 1, whose parked model is missing, going back to parked.
    engine::Ref<engine::SceneObject> drivable;
    loader->LoadAndInstantiateControllableVehicle(0, 1, {6.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f},
                                                  [&](engine::SceneObject& car) { drivable = &car; });
    ASSERT_TRUE(StepUntil([&] { return drivable.Get() != nullptr; }));
    // The wait below ends when placed + failed is above 0. With the 1 from the first swap still in
    // failed it would end at once, before the second swap had been tried.
    failed = 0;
    ASSERT_TRUE(loader->SwapVehicle(
        *drivable, false, {6.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, [&](engine::SceneObject&) { ++placed; },
        [&] { ++failed; }));
    ASSERT_TRUE(StepUntil([&] { return placed + failed > 0; }));
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(placed, 0);
    EXPECT_TRUE(drivable->IsActiveSelf());
    // Both old cars are still listed and each keeps its own handle, which makes two; the failed
    // loads must have released theirs.
    EXPECT_EQ(loader->Vehicles().size(), 2u);
    EXPECT_EQ(Assets().LiveHandles(), 2u);
    EXPECT_TRUE(LogHas("the old car is back"));
}

TEST_F(SwapTest, ALoadThatCannotStartReportsFailureAndAnUnrecordedCarIsNotSwapped) {
    StartScene();
    int failed = 0;
    int placed = 0;
    loader->LoadAndInstantiateVehicle(
        0, 42, {}, {}, [&](engine::SceneObject&) { ++placed; }, [&] { ++failed; });
    // Entry 42 does not exist, so the failure callback has run before the call returns; no frame
    // was stepped. Entry 1 below does start a load and fails only when its parked model turns out
    // to be missing, so that one has to be waited for.
    EXPECT_EQ(failed, 1);
    loader->LoadAndInstantiateVehicle(
        0, 1, {}, {}, [&](engine::SceneObject&) { ++placed; }, [&] { ++failed; });
    ASSERT_TRUE(StepUntil([&] { return failed == 2; }));
    EXPECT_EQ(placed, 0);
    EXPECT_TRUE(loader->Vehicles().empty());
    EXPECT_EQ(Assets().LiveHandles(), 0u);
    // Created directly in the world, so the loader has no record of it. A swap needs the record of
    // the old car, and without one it must return false and leave the car visible.
    engine::SceneObject* stranger = world.Instantiate(VehicleRegistryData::ParkedTemplateName(0));
    EXPECT_FALSE(loader->SwapVehicle(*stranger, true, {}, {}, nullptr, nullptr));
    EXPECT_TRUE(stranger->IsActiveSelf());
    // Unloading what was never recorded changes nothing but still asks to free unused assets.
    const int requests = Assets().UnloadRequests();
    loader->Unload_Vehicle(*stranger);
    loader->Unload_AI_Buyer(*stranger);
    Frames(1);
    EXPECT_FALSE(stranger->IsDestroyQueued());
    EXPECT_EQ(Assets().UnloadRequests(), requests + 2);
}

TEST_F(SwapTest, ABuyerComesOnlyToACarStillOnSale) {
    // What happens to the car between the request for the buyer and the end of the buyer's load.
    enum class Meanwhile { Nothing, TakenOffSale, Sold };
    struct Case {
        const char* name;
        Meanwhile meanwhile;
        bool placed;
    };
    // The order matters: the sold case unloads the only car, so it has to come last.
    const Case cases[] = {{"still on sale", Meanwhile::Nothing, true},
                          {"taken off sale", Meanwhile::TakenOffSale, false},
                          {"sold and gone", Meanwhile::Sold, false}};
    engine::SceneObject* car = StartWithCar(0, 15000);
    ASSERT_NE(car, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::SceneObject* target =
            loader->Vehicles().empty() ? nullptr : loader->Vehicles()[0].mainObject.Get();
        ASSERT_NE(target, nullptr);
        const std::size_t buyersBefore = loader->VehicleBuyers().size();
        const int initializedBefore = buyersInitialized;
        loader->LoadAndInstantiateBuyer(engine::AssetReference("Buyer"), *target->GetComponent<Vehicle>(),
                                        {1.0f, 0.0f, -4.0f}, BuyerType::Average);
        // The load is in flight here, so the changes below reach the car or its record before the
        // buyer is placed.
        EXPECT_EQ(loader->PendingLoads(), 1u);
        SavedVehicleData* record = saved->RecordForTests(0);
        ASSERT_NE(record, nullptr);
        // Setting the price in every case also undoes the case before. The sold case starts with
        // the 0 left by "taken off sale" and is put back to 15000, so only the missing car can
        // turn that buyer away.
        record->salePrice = c.meanwhile == Meanwhile::TakenOffSale ? 0 : 15000;
        if (c.meanwhile == Meanwhile::Sold) loader->Unload_Vehicle(*target);
        Frames(2);
        EXPECT_EQ(loader->PendingLoads(), 0u);
        if (c.placed) {
            ASSERT_EQ(loader->VehicleBuyers().size(), buyersBefore + 1);
            const engine::SceneObject* buyer = loader->VehicleBuyers().back().mainObject.Get();
            ASSERT_NE(buyer, nullptr);
            EXPECT_EQ(buyer->GetTransform().Position(), glm::vec3(1.0f, 0.0f, -4.0f));
            EXPECT_NEAR(buyer->GetTransform().EulerAngles().y, 180.0f, 1e-2f);
            EXPECT_EQ(buyersInitialized, initializedBefore + 1);
        } else {
            EXPECT_EQ(loader->VehicleBuyers().size(), buyersBefore);
            EXPECT_EQ(buyersInitialized, initializedBefore);
        }
    }
    // Only the first buyer and the car (until it went) held handles.
    loader->Unload_AI_Buyer(*loader->VehicleBuyers()[0].mainObject.Get());
    Frames(1);
    // Only the first case listed a buyer, so the two buyers who were turned away must have had
    // their handles released by the loader itself.
    EXPECT_EQ(Assets().LiveHandles(), 0u);
    EXPECT_EQ(Assets().TrackedInstances(), 0u);
}

}  // namespace
}  // namespace loading_test

// A parked car in the game's own scene knows whether it stands on the ground: it looks again
// after it moved (lifted off the street, put back), and not while it rests, so the physics
// work of a frame does not grow with the saved cars standing in the garage.

#include <gtest/gtest.h>

#include <string>

#include <fstream>
#include <vector>

#include "General/SavedVehicleData.h"
#include "Vehicle/Vehicle.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneObject.h"
#include "support/GameInProcess.h"
#include "support/HeadlessSession.h"
#include "support/SavedGameFixture.h"

namespace {

TEST(GroundContact, AParkedCarLooksAgainAfterItMovedAndKeepsWhatItFoundAtRest) {
    testsupport::TempDir dir;
    testsupport::GameInProcess game(dir.Path());
    game.UntilRunning();
    const nlohmann::json spawned = game.Run("spawn 1 -10 0 -60");
    ASSERT_TRUE(spawned["ok"]) << spawned.dump();
    game.Wait(1.0f);
    engine::SceneObject* object = game.World().Find(spawned["object"].get<std::string>());
    ASSERT_NE(object, nullptr);
    Vehicle* car = object->GetComponent<Vehicle>();
    ASSERT_TRUE(car != nullptr && car->VehicleReady());
    EXPECT_TRUE(car->OnGround());

    const glm::vec3 parked = object->GetTransform().Position();
    object->GetTransform().SetPosition(parked + glm::vec3(0.0f, 3.0f, 0.0f));
    game.Wait(0.1f);
    EXPECT_FALSE(car->OnGround()) << "lifted 3 m off the ground";
    game.Wait(1.0f);
    EXPECT_FALSE(car->OnGround()) << "still up there";

    object->GetTransform().SetPosition(parked);
    game.Wait(0.1f);
    EXPECT_TRUE(car->OnGround()) << "put back";
}

// The physics counts of two seconds of play with `cars` saved cars parked in rows north of
// the main street.
engine::PhysicsStats TwoSecondsWithParkedCars(int cars) {
    testsupport::TempDir dir;
    std::vector<SavedVehicleData> records;
    for (int i = 0; i < cars; ++i) {
        SavedVehicleData record;
        record.vehicleRegistryIndex = i % 4;
        record.totalCost = 1000;
        record.vehiclePosition =
            VehiclePosition({-60.0f + 4.0f * static_cast<float>(i % 30), 0.0f, 60.0f + 7.0f * (i / 30)});
        records.push_back(record);
    }
    std::ofstream(dir.Path() / gametest::kGarageFileName) << gametest::GarageFileText(records);
    testsupport::GameInProcess game(dir.Path());
    game.UntilRunning();
    EXPECT_EQ(game.Run("state")["vehicles"]["placed"].size(), static_cast<std::size_t>(cars));
    game.Wait(2.0f);  // every car ready and at rest
    const engine::PhysicsStats before = engine::Physics(game.World()).Stats();
    game.Wait(2.0f);
    const engine::PhysicsStats after = engine::Physics(game.World()).Stats();
    return {after.queries - before.queries, after.fullSyncs - before.fullSyncs,
            after.posesRead - before.posesRead};
}

TEST(GroundContact, CarsAtRestAddNoQueriesAndNoPoseReadsToAFrame) {
    const engine::PhysicsStats none = TwoSecondsWithParkedCars(0);
    const engine::PhysicsStats forty = TwoSecondsWithParkedCars(40);
    ASSERT_GT(none.queries, 0u) << "the player's own queries";
    EXPECT_EQ(forty.queries, none.queries) << "no ground rays from cars at rest";
    EXPECT_EQ(forty.fullSyncs, none.fullSyncs) << "one full sync per step, whatever the cars";
    EXPECT_LT(forty.posesRead, none.posesRead + 40) << "the cars' poses are not read again and again";
}

}  // namespace

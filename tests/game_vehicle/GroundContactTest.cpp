// A parked car in the game's own scene knows whether it stands on the ground: it looks again
// after it moved (lifted off the street, put back), and not while it rests.

#include <gtest/gtest.h>

#include <string>

#include "Vehicle/Vehicle.h"
#include "engine/scene/SceneObject.h"
#include "support/GameInProcess.h"
#include "support/HeadlessSession.h"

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

}  // namespace

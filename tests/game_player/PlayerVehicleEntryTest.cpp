// The places the player is let out of a car at, in the order they are tried: both sides front
// to back, then behind and in front, each clear of the car's box by the player's half width.

#include <iterator>

#include <gtest/gtest.h>

#include "Player_User/PlayerVehicleEntry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "support/VecExpect.h"

namespace {

TEST(PlayerVehicleEntry, ExitPlacesGoRoundTheCarInTheirOrder) {
    engine::World world;
    engine::SceneObject* car = world.CreateObject("Car");
    car->GetTransform().SetPosition({10.0f, 0.0f, -4.0f});
    car->GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    auto* box = car->AddComponent<engine::BoxCollider>();
    box->size = {2.0f, 1.5f, 4.0f};
    box->center = {0.0f, 0.75f, 0.0f};
    const float scale = 1.0f;

    const engine::Transform& t = car->GetTransform();
    const glm::vec3 c = t.Position() + box->center;
    const glm::vec3 right = t.Right();
    const glm::vec3 forward = t.Forward();
    const float side = 2.0f * 0.55f + 0.51f;  // half the width plus a little, plus the player's half width
    const float end = 2.0f + 0.51f;           // half the length plus the player's half width
    const glm::vec3 expected[] = {
        c - right * side,
        c - right * side - forward * 1.0f,
        c - right * side - forward * 2.0f,
        c - right * side + forward * 1.0f,
        c - right * side + forward * 2.0f,
        c + right * side,
        c + right * side - forward * 1.0f,
        c + right * side - forward * 2.0f,
        c + right * side + forward * 1.0f,
        c + right * side + forward * 2.0f,
        c - forward * end,
        c + forward * end,
    };
    ASSERT_EQ(PlayerVehicleEntry::kExitPlaces.size(), std::size(expected));
    for (int i = 0; i < static_cast<int>(std::size(expected)); ++i) {
        SCOPED_TRACE(i);
        enginetest::ExpectNear(PlayerVehicleEntry::ExitPlacePosition(*box, scale, i), expected[i]);
    }
    // Past the table: none, which ends the search.
    for (int i : {-1, 12, 40})
        EXPECT_EQ(PlayerVehicleEntry::ExitPlacePosition(*box, scale, i), glm::vec3(0.0f));
}

}  // namespace

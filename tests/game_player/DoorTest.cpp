/*
 * Walks up to the garage door in a running game, opens it with the Interact button and shuts it
 * with a direct call, comparing its heading with the closed one each time.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Other/Door.h"
#include "support/GameInProcess.h"

namespace {

// Maps 0 to 360 onto -180 to 180, so 350 reads as -10 and a door near zero doesn't seem to jump a
// full turn.
float Heading(const engine::SceneObject& object) {
    float y = object.GetTransform().LocalEulerAngles().y;
    return y > 180.0f ? y - 360.0f : y;
}

TEST(DoorInTheGame, InteractOnTheGarageDoorSwingsItOpenAndShutAgain) {
    testsupport::TempDir dir;
    testsupport::GameInProcess game(dir.Path(), 1);
    engine::Console& console = game.Application().Console();
    engine::SceneObject* doorObject = game.World().Find("Garage/Building/Door");
    ASSERT_NE(doorObject, nullptr);
    Door* door = doorObject->GetComponent<Door>();
    ASSERT_NE(door, nullptr);
    const float closed = Heading(*doorObject);

    console.Execute("goto Garage/Building/Door");
    console.StepFrames(3);
    EXPECT_NE(console.Execute("tap Interact").find("\"ok\":true"), std::string::npos);
    EXPECT_TRUE(door->IsOpen());
    console.StepFrames(150);  // 90 degrees at 50 a second
    EXPECT_FALSE(door->IsMoving());
    // Absolute, since the door may swing either way.
    EXPECT_NEAR(std::fabs(Heading(*doorObject) - closed), 90.0f, 0.5f);

    door->ToggleDoorState(glm::vec3(0.0f));
    console.StepFrames(70);
    EXPECT_FALSE(door->IsOpen());
    EXPECT_NEAR(Heading(*doorObject), closed, 0.5f);
}

}  // namespace

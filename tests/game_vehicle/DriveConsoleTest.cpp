/*
 * Drives cars through console commands and judges the game by the JSON answers. The first test
 * sends a whole script to a headless session and reads one answer per line. The others keep a game
 * running and send commands one at a time, taking a state answer before and after a drive. Cars
 * are recognised by their object path: PlacedAt finds a car in a state by that path, and Distance
 * tells how far it moved. Time passes in waits and timed drives, while a held input returns at
 * once.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Location/GarageHandler.h"
#include "Vehicle/Vehicle.h"
#include "support/GameInProcess.h"
#include "support/HeadlessSession.h"

namespace {

using nlohmann::json;

// The answers follow the script: a refused drive, the spawn, the wait, 3 s of full throttle, 3 s
// of braking and a drive with a bad number.
TEST(DriveConsole, ThrottleMovesTheDrivableCarAndBrakesStopIt) {
    testsupport::TempDir dir;
    auto a =
        testsupport::RunSession(dir.Path(),
                                "drive 1 0 1\nspawn 3 2 0.6 12 drivable\nwait 1\ndrive 1 0 3\ndrive 0 0 3 1\n"
                                "drive 1 0 abc\n");
    ASSERT_EQ(a.size(), 6u);
    EXPECT_FALSE(a[0]["ok"]);  // nothing to drive yet
    ASSERT_TRUE(a[1]["ok"]) << a[1].dump();
    EXPECT_TRUE(a[1]["drivable"]);
    ASSERT_TRUE(a[3]["ok"]) << a[3].dump();
    EXPECT_GT(a[3]["speedKmh"].get<float>(), 10.0f);
    EXPECT_GE(a[3]["gear"].get<int>(), 1);
    // These are the x and z given to the spawn command.
    float startX = 2.0f, startZ = 12.0f;
    float movedX = a[3]["position"][0].get<float>() - startX;
    float movedZ = a[3]["position"][2].get<float>() - startZ;
    // The squared distance is compared, so 4 means more than 2 units in any direction.
    EXPECT_GT(movedX * movedX + movedZ * movedZ, 4.0f);
    EXPECT_LT(std::abs(a[4]["speedKmh"].get<float>()), 1.0f);  // braked to a stop
    EXPECT_FALSE(a[5]["ok"]);
}

// Measures on the ground plane only. Height, at index 1, is left out, so a car settling from its
// spawn height does not count as having moved.
float Distance(const json& a, const json& b) {
    const float x = a[0].get<float>() - b[0].get<float>();
    const float z = a[2].get<float>() - b[2].get<float>();
    return std::sqrt(x * x + z * z);
}

// The placed car at `path` in a state answer.
json PlacedAt(const json& state, const std::string& path) {
    // When no placed car has the path, the result is a null value, and reading a position from it
    // throws and fails the test instead of comparing wrong numbers.
    for (const json& car : state["vehicles"]["placed"]) {
        if (car["object"] == path) return car;
    }
    return nullptr;
}

TEST(DriveConsole, DriveTakesTheCarThePlayerIsInNotTheFirstDrivableOne) {
    testsupport::TempDir dir;
    testsupport::GameInProcess game(dir.Path());
    game.UntilRunning();
    // A drivable car placed first, on open ground south of the garage.
    const json stranger = game.Run("spawn 3 -30 0.6 -60 drivable");
    ASSERT_TRUE(stranger["ok"]) << stranger.dump();
    const std::string strangerPath = stranger["object"];
    ASSERT_TRUE(game.Run("testpanel car 0")["ok"]);
    game.Wait(1.0f);
    Vehicle* owned = GarageHandler::Instance()->GetvehicleFromSavedDataIndex(0);
    ASSERT_NE(owned, nullptr);
    // The player has to aim at the car's Interaction child before enter can find it.
    ASSERT_TRUE(game.Run("aim " + owned->GetObject().Path() + "/Interaction")["ok"]);
    const json entered = game.Run("enter");
    ASSERT_TRUE(entered["ok"]) << entered.dump();
    game.Wait(1.0f);
    const json before = game.Run("state");
    ASSERT_TRUE(before["player"]["driving"]) << before["player"].dump();
    const std::string playersCar = before["player"]["vehicle"];
    // The final checks compare two cars, so they would mean nothing if both paths were the same.
    ASSERT_NE(playersCar, strangerPath);

    const json driven = game.Run("drive 1 0 2");
    ASSERT_TRUE(driven["ok"]) << driven.dump();
    EXPECT_EQ(driven["object"], playersCar);
    const json after = game.Run("state");
    EXPECT_GT(Distance(PlacedAt(after, playersCar)["position"], PlacedAt(before, playersCar)["position"]),
              4.0f)
        << "the player's car drove";
    // The allowance of 0.1 leaves room for slight settling but not for driving.
    EXPECT_LT(Distance(PlacedAt(after, strangerPath)["position"], PlacedAt(before, strangerPath)["position"]),
              0.1f)
        << "the other drivable car stayed";
}

TEST(DriveConsole, DrivecarDrivesSpawnedCarsByTheirPathsAtOnce) {
    testsupport::TempDir dir;
    testsupport::GameInProcess game(dir.Path());
    game.UntilRunning();
    const json first = game.Run("spawn 3 -30 0.6 -60 drivable");
    const json second = game.Run("spawn 3 -20 0.6 -60 drivable");
    const json parked = game.Run("spawn 1 -10 0 -60");
    ASSERT_TRUE(first["ok"] && second["ok"] && parked["ok"]);
    const std::string a = first["object"];
    const std::string b = second["object"];
    EXPECT_EQ(b, a + "_2") << "a second car of a model gets its own path";
    game.Wait(1.0f);
    // Taken after a second of settling and before any input, this is the starting point for the
    // distances below.
    const json start = game.Run("state");

    // With the player on foot and two drivable cars, `drive` cannot tell which one is meant.
    const json ambiguous = game.Run("drive 1 0 1");
    EXPECT_FALSE(ambiguous["ok"]);
    EXPECT_NE(ambiguous["error"].get<std::string>().find("drivecar"), std::string::npos) << ambiguous.dump();

    // Held inputs: no frame passes, and both cars drive together through the wait.
    const json heldA = game.Run("drivecar " + a + " 1 0 hold");
    const json heldB = game.Run("drivecar " + b + " 1 0.6 hold");
    ASSERT_TRUE(heldA["ok"]) << heldA.dump();
    ASSERT_TRUE(heldB["ok"]) << heldB.dump();
    EXPECT_TRUE(heldA["held"]);
    EXPECT_EQ(heldA["object"], a);
    EXPECT_EQ(heldB["object"], b);
    EXPECT_LT(Distance(heldA["position"], PlacedAt(start, a)["position"]), 0.05f) << "no frame passed";
    // Both inputs were set before any time passed, so these 3 s move the two cars together; had
    // the second command released the first car, its distance would fall short.
    game.Wait(3.0f);
    const json moving = game.Run("state");
    EXPECT_GT(Distance(PlacedAt(moving, a)["position"], PlacedAt(start, a)["position"]), 4.0f);
    EXPECT_GT(Distance(PlacedAt(moving, b)["position"], PlacedAt(start, b)["position"]), 4.0f);
    // -20 is the x at which the second car was spawned.
    const float sideways = PlacedAt(moving, b)["position"][0].get<float>() - (-20.0f);
    EXPECT_GT(std::abs(sideways), 1.0f) << "the second car steered";

    // For SECONDS the car drives, then lets go: braking with the handbrake stops it.
    const json braked = game.Run("drivecar " + a + " 0 0 3 1 1");
    ASSERT_TRUE(braked["ok"]) << braked.dump();
    EXPECT_FALSE(braked["held"]);
    EXPECT_LT(std::abs(braked["speedKmh"].get<float>()), 1.0f);

    struct Bad {
        std::string line;
        std::string says;
    };
    // Each refusal must name its own cause: an unknown path, a car that exists but is parked, a
    // steering value that is no number, missing seconds, and 700 s, where the message gives the
    // limit of 600.
    for (const Bad& bad :
         {Bad{"drivecar Nowhere 1 0 1", "no object"},
          Bad{"drivecar " + parked["object"].get<std::string>() + " 1 0 1", "not a drivable"},
          Bad{"drivecar " + a + " 1 x 1", "not a number"}, Bad{"drivecar " + a + " 1 0", "usage"},
          Bad{"drivecar " + a + " 1 0 700", "600"}}) {
        const json answer = game.Run(bad.line);
        EXPECT_FALSE(answer["ok"]) << bad.line;
        EXPECT_NE(answer["error"].get<std::string>().find(bad.says), std::string::npos)
            << bad.line << ": " << answer.dump();
    }
}

}  // namespace

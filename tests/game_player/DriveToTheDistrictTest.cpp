// The whole trip through the console, as a player makes it with the on-screen buttons: aim at a
// saved car on the street, get in with Interact and the owned-car panel's Drive, drive into the district,
// stop, get out with Exit.

#include <gtest/gtest.h>

#include <string>

#include "game_player/StreetCar.h"
#include "support/HeadlessSession.h"

namespace {

TEST(DriveToTheDistrict, InteractGetsInTheThrottleDrivesAndExitLeavesTheCarSaved) {
    testsupport::TempDir dir;
    playertest::WriteStreetCar(dir.Path());
    const std::string car = "Garage/SpawnedVehicles/Varrow_Pipkin";
    // Look down at the bonnet, get in, drive west, try Exit at speed (hidden), brake, get out.
    auto a = testsupport::RunSession(dir.Path(), R"(wait 3
goto Garage/SpawnedVehicles/Varrow_Pipkin
look 0 20
wait 0.2
state
tap Interact
tap Drive
wait 2
state
drive 1 0 2
tap ExitVehicle
drive 0 0 1 1
wait 0.2
tap ExitVehicle
wait 0.5
state
)");
    ASSERT_EQ(a.size(), 16u);
    for (int i : {0, 1, 5, 6, 9, 11, 13}) ASSERT_TRUE(a[i]["ok"]) << i << ": " << a[i].dump();

    const auto& aiming = a[4]["player"];
    EXPECT_EQ(aiming["aimedType"], "Vehicle");
    EXPECT_EQ(aiming["vehicle"], car);
    EXPECT_EQ(aiming["buttons"], nlohmann::json::array({"interact"}));

    const auto& seated = a[8];
    EXPECT_TRUE(seated["player"]["driving"]);
    EXPECT_TRUE(seated["game"]["DrivingVehicle"]);
    EXPECT_EQ(seated["player"]["buttons"], nlohmann::json::array());
    ASSERT_EQ(seated["vehicles"]["placed"].size(), 1u);
    EXPECT_TRUE(seated["vehicles"]["placed"][0]["drivable"]);

    EXPECT_GT(a[9]["speedKmh"].get<float>(), 30.0f) << a[9].dump();
    EXPECT_LT(a[9]["position"][0].get<float>(), -34.0f);  // past the district's eastern edge
    EXPECT_FALSE(a[10]["ok"]) << "the Exit button is hidden at speed";
    EXPECT_LT(std::abs(a[11]["speedKmh"].get<float>()), 2.0f);

    const auto& out = a[15];
    EXPECT_FALSE(out["player"]["driving"]);
    EXPECT_FALSE(out["game"]["DrivingVehicle"]);
    EXPECT_EQ(out["player"]["region"], "District");
    const auto& placed = out["vehicles"]["placed"][0];
    EXPECT_EQ(placed["currentRegion"], "District");
    const auto& record = out["garage"]["vehicles"][0]["vehiclePosition"];
    EXPECT_NEAR(record["x_value"].get<float>(), placed["position"][0].get<float>(), 0.05f);
    EXPECT_NEAR(record["z_value"].get<float>(), placed["position"][2].get<float>(), 0.05f);
    EXPECT_LT(record["x_value"].get<float>(), -34.0f);
    // Standing beside the car, on the ground.
    const float dx = out["player"]["position"][0].get<float>() - placed["position"][0].get<float>();
    const float dz = out["player"]["position"][2].get<float>() - placed["position"][2].get<float>();
    EXPECT_GT(dx * dx + dz * dz, 1.0f);
    EXPECT_LT(dx * dx + dz * dz, 16.0f);
}

TEST(DriveToTheDistrict, TheWorldsEdgeStopsACarThatKeepsGoing) {
    testsupport::TempDir dir;
    playertest::WriteStreetCar(dir.Path());
    auto a =
        testsupport::RunSession(dir.Path(),
                                "wait 3\ngoto Garage/SpawnedVehicles/Varrow_Pipkin\nlook 0 20\nwait 0.2\n"
                                "tap Interact\ntap Drive\nwait 2\ndrive 1 0 10\nwait 2\nstate vehicles\n");
    ASSERT_EQ(a.size(), 10u);
    ASSERT_TRUE(a[7]["ok"]) << a[7].dump();
    const auto& position = a[9]["vehicles"]["placed"][0]["position"];
    EXPECT_GT(position[0].get<float>(), -120.0f);
    EXPECT_GT(position[1].get<float>(), -0.5f);  // still on the ground
}

}  // namespace

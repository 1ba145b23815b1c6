// The game's own scene, through the console: the player's car driven into a house of the
// district, what getting out leaves in the garage file and on the car, getting into a car on
// sale, and the chase camera beside a tree.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

#include "General/SavedVehicleData.h"
#include "support/HeadlessSession.h"
#include "support/SavedGameFixture.h"

namespace {

using nlohmann::json;

const std::string kCar = "Garage/SpawnedVehicles/Varrow_Pipkin";

// One owned car of catalogue entry 0, every part intact.
SavedVehicleData Car(glm::vec3 at, float heading, float fuel) {
    SavedVehicleData record;
    record.vehicleRegistryIndex = 0;
    record.totalCost = 1000;
    record.yEulerAngle = heading;
    record.fuelAmount = fuel;
    record.vehiclePosition = VehiclePosition(at);
    std::vector<VehiclePartIntegrity> parts;
    for (int t = 0; t < 12; ++t) parts.emplace_back(static_cast<VehiclePartType>(t), 100);
    record.vehiclePartsIntegrity = parts;
    return record;
}

void WriteGarage(const std::filesystem::path& dir, const SavedVehicleData& record) {
    std::ofstream(dir / gametest::kGarageFileName) << gametest::GarageFileText({record});
}

// A first short session that only completes the tutorial (stored in the preferences), so the
// next one starts with the car free to be driven and damaged.
void CompleteTheTutorial(const std::filesystem::path& dir) {
    auto a = testsupport::RunSession(dir, "wait 1\ntestpanel tutorial-done\n");
    ASSERT_EQ(a.size(), 2u);
    ASSERT_TRUE(a[1]["ok"]) << a[1].dump();
}

const json& Placed(const json& state) { return state["vehicles"]["placed"][0]; }
const json& Saved(const json& state) { return state["garage"]["vehicles"][0]; }

int DamagedParts(const json& record) {
    int damaged = 0;
    for (const json& part : record["vehiclePartsIntegrity"]) damaged += part["hitPoints"].get<int>() < 100;
    return damaged;
}

TEST(DriveCrashAndExit, AHardCrashIntoAHouseBreaksPiecesAndGettingOutRecordsItAll) {
    testsupport::TempDir dir;
    CompleteTheTutorial(dir.Path());
    // Behind the first house of the district's south row (its back wall at z = 1), facing it.
    WriteGarage(dir.Path(), Car({-42.0f, 0.0f, -58.0f}, 0.0f, 40.0f));
    auto a =
        testsupport::RunSession(dir.Path(), "wait 3\naim " + kCar +
                                                "/Interaction\nenter\nwait 2\nstate\n"
                                                "drive 1 0 3\ndrive 1 0 2\nstate\nexit\nwait 0.5\nstate\n");
    ASSERT_EQ(a.size(), 11u);
    for (std::size_t i = 0; i < a.size(); ++i) ASSERT_TRUE(a[i]["ok"]) << i << ": " << a[i].dump();
    ASSERT_TRUE(a[4]["player"]["driving"]);
    EXPECT_EQ(Placed(a[4])["brokenPieces"], 0);

    // Still short of the house and fast, and faster still when it gets there.
    EXPECT_GT(a[5]["speedKmh"].get<float>(), 70.0f) << a[5].dump();
    EXPECT_LT(a[5]["position"][2].get<float>(), -8.0f) << a[5].dump();
    EXPECT_LT(std::abs(a[6]["speedKmh"].get<float>()), 5.0f) << "the house stopped the car";
    const float stoppedZ = a[6]["position"][2].get<float>();
    EXPECT_GT(stoppedZ, -5.0f);
    EXPECT_LT(stoppedZ, 1.0f);
    const json& crashed = Placed(a[7]);
    EXPECT_GE(crashed["brokenPieces"].get<int>(), 1);
    EXPECT_GT(crashed["repairFee"].get<int>(), 0);
    EXPECT_FALSE(crashed["damagedLook"]) << "the damaged look waits until the player gets out";
    EXPECT_EQ(DamagedParts(Saved(a[7])), crashed["brokenPieces"].get<int>());
    EXPECT_FLOAT_EQ(Saved(a[7])["fuelAmount"].get<float>(), 40.0f) << "fuel is recorded on getting out";

    const json& out = a[10];
    EXPECT_FALSE(out["player"]["driving"]);
    EXPECT_TRUE(Placed(out)["damagedLook"]);
    const json& record = Saved(out);
    const float fuel = record["fuelAmount"].get<float>();
    EXPECT_LT(fuel, 40.0f) << "a 55 m drive burns fuel";
    EXPECT_GT(fuel, 39.0f);
    EXPECT_NEAR(record["vehiclePosition"]["z_value"].get<float>(), Placed(out)["position"][2].get<float>(),
                0.05f);
    EXPECT_EQ(DamagedParts(record), crashed["brokenPieces"].get<int>());

    // The next start places the car as it was left: damaged, with the fuel it had.
    auto b = testsupport::RunSession(dir.Path(),
                                     "wait 3\nstate\naim " + kCar + "/Interaction\nenter\nwait 2\nstate\n");
    ASSERT_EQ(b.size(), 6u);
    EXPECT_EQ(Placed(b[1])["brokenPieces"], crashed["brokenPieces"]);
    EXPECT_TRUE(Placed(b[1])["damagedLook"]);
    EXPECT_FLOAT_EQ(Saved(b[1])["fuelAmount"].get<float>(), fuel);
    ASSERT_TRUE(b[5]["player"]["driving"]) << b[4].dump();
    EXPECT_TRUE(Placed(b[5])["damagedLook"]) << "the drivable model shows it too";
}

TEST(DriveCrashAndExit, GettingIntoACarOnSaleRecordsWhereItStands) {
    testsupport::TempDir dir;
    CompleteTheTutorial(dir.Path());
    SavedVehicleData record = Car(glm::vec3(0.0f), 0.0f, 40.0f);
    record.salePrice = 5000;
    record.currentMarketValue = 4000;
    record.vehicleBayIndex = 0;
    WriteGarage(dir.Path(), record);
    auto a = testsupport::RunSession(dir.Path(),
                                     "wait 3\nstate\naim " + kCar + "/Interaction\nenter\nwait 2\nstate\n");
    ASSERT_EQ(a.size(), 6u);
    for (std::size_t i = 0; i < a.size(); ++i) ASSERT_TRUE(a[i]["ok"]) << i << ": " << a[i].dump();
    const json& inBay = Placed(a[1])["position"];
    ASSERT_GT(std::abs(inBay[0].get<float>()) + std::abs(inBay[2].get<float>()), 1.0f)
        << "the bay is not at 0, 0";
    ASSERT_TRUE(a[5]["player"]["driving"]);
    const json& taken = Saved(a[5]);
    EXPECT_EQ(taken["salePrice"], 0);
    EXPECT_EQ(taken["vehicleBayIndex"], -1);
    EXPECT_NEAR(taken["vehiclePosition"]["x_value"].get<float>(), inBay[0].get<float>(), 0.05f);
    EXPECT_NEAR(taken["vehiclePosition"]["z_value"].get<float>(), inBay[2].get<float>(), 0.05f);
}

TEST(DriveCrashAndExit, TheChaseCameraStaysOutOfATreesCrown) {
    testsupport::TempDir dir;
    // Parked 6.5 m in front of the round tree by the garage (-9, 0, 3.5), facing away from it:
    // the camera's place behind the car is in the crown (centre 3.05 m up, 1.35 m round).
    WriteGarage(dir.Path(), Car({-9.0f, 0.0f, 10.0f}, 0.0f, 40.0f));
    // Then turn out onto the pavement's edge and stop there, the car's origin below the kerb.
    auto a = testsupport::RunSession(dir.Path(),
                                     "wait 3\naim " + kCar +
                                         "/Interaction\nenter\nwait 2\nobjects MainCamera\n"
                                         "drive 0.4 0.6 2\ndrive 0 0 1 1\nwait 0.5\nobjects MainCamera\n");
    ASSERT_EQ(a.size(), 9u);
    ASSERT_TRUE(a[2]["ok"]) << a[2].dump();
    const json& at = a[4]["objects"][0]["position"];
    const glm::vec3 camera(at[0].get<float>(), at[1].get<float>(), at[2].get<float>());
    EXPECT_GT(glm::distance(camera, glm::vec3(-9.0f, 3.05f, 3.5f)), 1.35f) << "in the crown";
    EXPECT_GT(camera.z, 3.5f) << "between the tree and the car";
    EXPECT_GT(camera.y, 1.5f) << "still above the car";

    const json& car = a[6]["position"];
    const json& later = a[8]["objects"][0]["position"];
    EXPECT_GT(later[1].get<float>(), 1.5f) << "the kerb does not pull the camera down to the car";
    const float dx = later[0].get<float>() - car[0].get<float>();
    const float dz = later[2].get<float>() - car[2].get<float>();
    EXPECT_GT(dx * dx + dz * dz, 9.0f) << "still behind the car";
}

TEST(DriveCrashAndExit, GettingOutUnderATreesCrownTakesTheFirstPlaceBesideTheCar) {
    testsupport::TempDir dir;
    // Behind the garage, the driver's side 0.8 m from the pine's trunk (-10.5, 0, -5), under
    // its crown: the crown is no obstacle to stepping out, only the trunk would be.
    WriteGarage(dir.Path(), Car({-8.15f, 0.0f, -5.0f}, 0.0f, 40.0f));
    auto a = testsupport::RunSession(
        dir.Path(), "wait 3\naim " + kCar + "/Interaction\nenter\nwait 1.5\nexit\nwait 0.3\nstate\n");
    ASSERT_EQ(a.size(), 7u);
    for (std::size_t i = 0; i < a.size(); ++i) ASSERT_TRUE(a[i]["ok"]) << i << ": " << a[i].dump();
    const json& player = a[6]["player"];
    ASSERT_FALSE(player["driving"]);
    const json& car = Placed(a[6])["position"];
    EXPECT_LT(player["position"][0].get<float>(), car[0].get<float>() - 1.0f) << "on the driver's side";
    EXPECT_NEAR(player["position"][2].get<float>(), car[2].get<float>(), 0.3f) << "level with the middle";
}

}  // namespace

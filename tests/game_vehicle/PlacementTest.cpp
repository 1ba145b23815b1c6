// Cars in the game's own scene never end up under the world: a car is placed only where there
// is room (beside a taken place, or refused), a car that falls below the floor is put back on a
// road or a parking spot, and a record never takes a position outside the world.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "General/SavedDataHandler.h"
#include "General/SavedVehicleData.h"
#include "Vehicle/Vehicle.h"
#include "Vehicle/VehiclePlacement.h"
#include "Vehicle/VehicleRegistryData.h"
#include "Visuals/CarShape.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "support/GameInProcess.h"
#include "support/LogCatcher.h"

namespace {

using nlohmann::json;

// The car's path comes from the object name of catalogue entry 0. goto, aim and World().Find all
// use it, so a new name for that entry breaks the tests that drive the car.
const std::string kCar = "Garage/SpawnedVehicles/Varrow_Pipkin";

// Takes a JSON array of x, y and z in metres. The array must hold three numbers, because indexing
// a const array does not check its bounds.
glm::vec3 Vec(const json& v) { return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()}; }

// The main street and its pavements, where the test car goes by default.
bool OnTheMainStreet(const glm::vec3& p) { return p.z > 15.0f && p.z < 29.0f && p.y > -0.2f && p.y < 0.5f; }

// Each test plays in its own running game with its own temporary folder. Steps go in as console
// lines through game.Run, whose JSON answer carries "ok" or an error, and the tests let frames or
// seconds pass before they look at the result.
class Placement : public ::testing::Test {
protected:
    void SetUp() override { game.UntilRunning(); }

    // A free test car on the street, then the player gets in and out again, so it is the
    // drivable model with its own dynamic body.
    void TestCarDrivenOnce() {
        const json car = game.Run("testpanel car 0");
        ASSERT_TRUE(car["ok"]) << car.dump();
        // The new car gets half a minute's worth of no play at all, only 30 frames, before the
        // player is sent to it. The order after that matters: go to the car, aim at its
        // Interaction object, then enter.
        game.Run("frames 30");
        ASSERT_TRUE(game.Run("goto " + kCar)["ok"]);
        ASSERT_TRUE(game.Run("aim " + kCar + "/Interaction")["ok"]);
        ASSERT_TRUE(game.Run("enter")["ok"]);
        // The car is held for 60 frames before the player gets out, and another 60 follow, so
        // callers start with the change of model behind them.
        game.Run("frames 60");
        const json out = game.Run("exit");
        ASSERT_TRUE(out["ok"]) << out.dump();
        game.Run("frames 60");
    }

    // Declared before the game because the game is built from its path. Members are destroyed in
    // reverse order, so the folder also outlives the game.
    testsupport::TempDir dir;
    testsupport::GameInProcess game{dir.Path()};
};

// Both cars are asked for without a position, so the second one aims at the place where the first
// stands. The five seconds that follow give a car with nothing under it time to drop out of the
// height band that is checked.
TEST_F(Placement, ATestCarPlacedOnACarThePlayerHasBeenInGoesBesideItAndNeitherFalls) {
    TestCarDrivenOnce();
    const json second = game.Run("testpanel car 0");
    ASSERT_TRUE(second["ok"]) << second.dump();
    EXPECT_TRUE(second["movedAside"]) << second.dump();
    game.Wait(5.0f);

    const json state = game.Run("state");
    const json& placed = state["vehicles"]["placed"];
    ASSERT_EQ(placed.size(), 2u);
    const glm::vec3 a = Vec(placed[0]["position"]);
    const glm::vec3 b = Vec(placed[1]["position"]);
    EXPECT_TRUE(OnTheMainStreet(a)) << placed[0].dump();
    EXPECT_TRUE(OnTheMainStreet(b)) << placed[1].dump();
    // Two cars standing side by side have their positions at least one width apart, while a car
    // put inside the other would be closer than that.
    EXPECT_GT(glm::distance(a, b), CarShape::For(VehicleType::Sedan).width)
        << "side by side, not one in the other";
    // The saved records are checked as well as the objects, since a car can stand correctly in the
    // scene while its record holds another height.
    for (const json& record : state["garage"]["vehicles"]) {
        EXPECT_GT(record["vehiclePosition"]["y_value"].get<float>(), -0.5f) << record.dump();
    }
}

// Spawns at one point until the game says no. The first car gets the point itself, the later ones
// are moved aside, and the places must lie close to the point without overlapping.
TEST_F(Placement, SpawnedCarsFillTheRowsAroundATakenPointThenAreRefused) {
    const glm::vec3 point(-20.0f, 0.0f, -90.0f);
    std::vector<glm::vec3> placed;
    json refused;
    // The limit of 60 is above the 49 places expected, so the refusal should come at i = 49. If it
    // never comes, the loop still ends and the check on refused fails.
    for (int i = 0; i < 60 && refused.is_null(); ++i) {
        const json answer = game.Run("spawn 1 -20 0 -90");
        if (!answer["ok"].get<bool>()) {
            refused = answer;
            break;
        }
        EXPECT_EQ(answer["movedAside"].get<bool>(), i > 0) << answer.dump();
        placed.push_back(Vec(answer["position"]));
    }
    ASSERT_FALSE(refused.is_null()) << "some point is refused once the rows are full";
    EXPECT_NE(refused["error"].get<std::string>().find("no room"), std::string::npos) << refused.dump();
    // Three rows on every side of the point make a square of 7 by 7 places, which is 49 with the
    // point itself.
    EXPECT_EQ(placed.size(), 49u) << "the point and three rows of places round it";
    const CarShape& shape =
        CarShape::For(VehicleRegistryData::Of(game.World()).vehicleRegistries[1].vehicleType);
    // The farthest place is a corner of the square, one diagonal step per ring. The step is taken
    // as the car's size plus 1 m each way, and the comparison is strict, so the real spacing has
    // to be tighter than that.
    const float reach = static_cast<float>(VehiclePlacement::kSearchRings) *
                        glm::length(glm::vec2(shape.width + 1.0f, shape.length + 1.0f));
    for (std::size_t i = 0; i < placed.size(); ++i) {
        EXPECT_LT(glm::distance(placed[i], point), reach) << i;
        for (std::size_t j = 0; j < i; ++j) {
            // The cars stand parallel to the axes, so being clear along one axis is enough. Two
            // cars in one row may have a z gap of 0 as long as their x gap is at least a width.
            const glm::vec3 d = glm::abs(placed[i] - placed[j]);
            EXPECT_TRUE(d.x >= shape.width || d.z >= shape.length) << i << " overlaps " << j;
        }
    }
    game.Wait(1.0f);
    for (const json& car : game.Run("state")["vehicles"]["placed"]) {
        EXPECT_NEAR(Vec(car["position"]).y, 0.0f, 0.05f) << car.dump();
    }
}

TEST_F(Placement, APointOutsideTheWorldIsRefusedWithTheReason) {
    struct Case {
        const char* line;
        const char* says;
    };
    // Each of the two commands that place a car has to refuse by itself. The state read after the
    // loop shows that no refused line left a car behind.
    for (const Case& c :
         {Case{"spawn 1 500 0 0", "outside the world"}, Case{"spawn 1 0 -30 0", "outside the world"},
          Case{"testpanel car 0 -300 20 0", "outside the world"}}) {
        SCOPED_TRACE(c.line);
        const json answer = game.Run(c.line);
        EXPECT_FALSE(answer["ok"].get<bool>()) << answer.dump();
        // value() gives an empty string when there is no "error" key, so a wrong answer fails this
        // check instead of throwing.
        EXPECT_NE(answer.value("error", std::string()).find(c.says), std::string::npos) << answer.dump();
    }
    EXPECT_TRUE(game.Run("state")["vehicles"]["placed"].empty());
}

struct FallCase {
    const char* name;
    bool drivenOnce;  // the test car the player has been in, else a parked car that is nobody's
};

// Runs the same fall for both kinds of car, with the fixture's game and one FallCase per test.
class FallenCar : public Placement, public ::testing::WithParamInterface<FallCase> {};

TEST_P(FallenCar, IsPutBackOnARoadOrParkingSpotWithALogLine) {
    std::string path;
    if (GetParam().drivenOnce) {
        TestCarDrivenOnce();
        path = kCar;
    } else {
        const json spawned = game.Run("spawn 1 30 0 22");
        ASSERT_TRUE(spawned["ok"]) << spawned.dump();
        path = spawned["object"].get<std::string>();
        game.Wait(0.5f);
    }
    engine::SceneObject* car = game.World().Find(path);
    ASSERT_NE(car, nullptr);
    // Set up before the drop, so it is already listening when the fall is noticed.
    enginetest::LogCatcher log;
    // At x 30, z 60 the car is outside both areas accepted below. Lifting it straight up to the
    // ground would therefore not pass; it has to be moved to a road or parking spot.
    car->GetTransform().SetPosition({30.0f, -40.0f, 60.0f});
    game.Wait(2.0f);

    const glm::vec3 now = car->GetTransform().Position();
    EXPECT_GT(now.y, -0.5f) << "back on the ground";
    EXPECT_LT(now.y, 1.0f);
    EXPECT_TRUE(log.ContainsAll({path, "fell below the world's floor", "put back on"}));
    const bool onStreet = OnTheMainStreet(now);
    const bool inTheGarage = std::abs(now.x) < 12.0f && now.z > -5.0f && now.z < 15.0f;
    EXPECT_TRUE(onStreet || inTheGarage) << now.x << " " << now.y << " " << now.z;
    // Only the test car has a saved record here, at index 0. The spawned car belongs to nobody, so
    // there is nothing to look up for it.
    if (GetParam().drivenOnce) {
        const SavedVehicleData* record = SavedDataHandler::Instance->Get_SavedVehicleData(0);
        ASSERT_NE(record, nullptr);
        ASSERT_TRUE(record->vehiclePosition.has_value());
        EXPECT_GT(record->vehiclePosition->Get_VehiclePosition().y, -0.5f);
    }
}

// The names become part of the test names, so they must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Placement, FallenCar,
                         ::testing::Values(FallCase{"TheCarThePlayerHasBeenIn", true},
                                           FallCase{"AParkedCar", false}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(Placement, ARecordNeverTakesAPositionOutsideTheWorld) {
    ASSERT_TRUE(game.Run("testpanel car 0")["ok"]);
    SavedDataHandler* saved = SavedDataHandler::Instance;
    ASSERT_NE(saved, nullptr);
    // Reads the record afresh at each call, so a comparison sees what the latest save left. The
    // record must exist and have a position.
    auto recorded = [&] { return saved->Get_SavedVehicleData(0)->vehiclePosition->Get_VehiclePosition(); };
    const glm::vec3 good(3.0f, 0.02f, 21.0f);
    ASSERT_TRUE(saved->SaveVehiclePosAndRot(0, good, 90.0f, std::nullopt, false, true));
    ASSERT_EQ(recorded(), good);

    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        glm::vec3 position;
    };
    // Each case spoils one coordinate and leaves the others good, so every bound is tested alone.
    // The NaN case matters because comparisons with NaN are false, and a check for "below the
    // minimum or above the maximum" would let it through.
    for (const Case& c :
         {Case{"fallen through", {3.0f, -1382721.0f, 21.0f}}, Case{"beyond the edge", {500.0f, 0.0f, 21.0f}},
          Case{"far up", {3.0f, 5000.0f, 21.0f}}, Case{"not a number", {nan, 0.0f, 21.0f}},
          Case{"infinite", {3.0f, -std::numeric_limits<float>::infinity(), 21.0f}}}) {
        SCOPED_TRACE(c.name);
        enginetest::LogCatcher log;
        // The call answers true even though the position is turned down, so the result does not
        // tell a caller that the position was stored. The heading sent is 180 against the stored
        // 90, which would show if it were saved alone.
        EXPECT_TRUE(saved->SaveVehiclePosAndRot(0, c.position, 180.0f, std::nullopt, false, true));
        EXPECT_EQ(recorded(), good) << "the last good position is kept";
        EXPECT_EQ(saved->Get_SavedVehicleData(0)->yEulerAngle, 90.0f) << "and the heading with it";
        EXPECT_TRUE(log.ContainsAll({"SaveVehiclePosAndRot", "outside the world"}));
    }

    // A new record has no earlier place: it is given the nearest one inside.
    SavedDataHandler::PurchasedVehicle bought;
    // Two axes are outside and x is inside. Each axis is brought in by itself: x stays 3, y rises
    // to at least -0.5 and z comes down from 400 to at most 120.
    bought.position = {3.0f, -1382721.0f, 400.0f};
    const int index = saved->VehiclePurchased(bought, 0);
    const glm::vec3 clamped = saved->Get_SavedVehicleData(index)->vehiclePosition->Get_VehiclePosition();
    EXPECT_EQ(clamped.x, 3.0f);
    EXPECT_GE(clamped.y, -0.5f);
    EXPECT_LE(clamped.z, 120.0f);
}

}  // namespace

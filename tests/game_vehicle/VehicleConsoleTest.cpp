// The console's spawn command and the "vehicles" section of its state snapshot.

#include <gtest/gtest.h>

#include "Vehicle/VehicleConsole.h"
#include "engine/automation/CommandResult.h"
#include "engine/automation/Console.h"
#include "game_vehicle/VehicleTestSupport.h"

namespace {

// Puts the vehicle commands on a console over the fixture's world, so a test can send a line and
// then compare the answer with the objects in that world.
class VehicleCommands : public vehicle_test::VehicleTest {
protected:
    // The base fixture is set up and the scene started before the commands are registered on that
    // world.
    void SetUp() override {
        VehicleTest::SetUp();
        StartScene();
        VehicleConsole::Register(world, console);
    }
    // Good and bad lines alike must answer with JSON; anything else makes parse throw and fails
    // the test.
    nlohmann::json Run(const std::string& line) { return nlohmann::json::parse(console.Execute(line)); }

    engine::Console console{world, vehicle_test::kFrame};
};

// The arguments are the catalogue entry and then x, y and z. The position is compared exactly, so
// the car must not be moved aside or settled on spawning.
TEST_F(VehicleCommands, SpawnPlacesTheParkedModelOfAnEntry) {
    nlohmann::json answer = Run("spawn 2 4 0 -3");
    ASSERT_TRUE(answer["ok"].get<bool>()) << answer.dump();
    EXPECT_EQ(answer["vehicleRegistryIndex"], 2);
    EXPECT_EQ(answer["name"], "Testmaker Wagon");
    engine::SceneObject* car = world.Find(answer["object"].get<std::string>());
    ASSERT_NE(car, nullptr);
    ASSERT_NE(car->GetComponent<Vehicle>(), nullptr);
    EXPECT_EQ(car->GetComponent<Vehicle>()->vehicleRegistryIndex, 2);
    EXPECT_EQ(car->GetTransform().Position(), glm::vec3(4.0f, 0.0f, -3.0f));

    // The car needs a few frames before the state can report it as ready.
    Frames(5);
    nlohmann::json state = Run("state");
    ASSERT_TRUE(state["ok"].get<bool>()) << state.dump();
    const nlohmann::json& vehicles = state["vehicles"];
    EXPECT_EQ(vehicles["catalogue"], 3);
    ASSERT_EQ(vehicles["placed"].size(), 1u);
    EXPECT_EQ(vehicles["placed"][0]["vehicleRegistryIndex"], 2);
    EXPECT_EQ(vehicles["placed"][0]["ready"], true);
    EXPECT_EQ(vehicles["placed"][0]["owned"], false);
    EXPECT_EQ(vehicles["garage"]["bays"], 0);
}

TEST_F(VehicleCommands, BadArgumentsAnswerWithAnError) {
    struct Case {
        const char* line;
        const char* says;
    };
    // A position is given whole or not at all, so two coordinates are a usage error. -1 is read as
    // a whole number and fails only at the catalogue, which holds entries 0 to 2.
    for (const Case& c :
         {Case{"spawn", "usage"}, Case{"spawn x", "whole number"}, Case{"spawn 0 1 2", "usage"},
          Case{"spawn 0 1 y 2", "not a number"}, Case{"spawn 3", "no catalogue entry 3"},
          Case{"spawn -1", "no catalogue entry -1"}}) {
        SCOPED_TRACE(c.line);
        nlohmann::json answer = Run(c.line);
        EXPECT_FALSE(answer["ok"].get<bool>());
        EXPECT_NE(answer["error"].get<std::string>().find(c.says), std::string::npos) << answer.dump();
    }
    EXPECT_TRUE(world.FindObjectsOfType<Vehicle>(true).empty());
}

}  // namespace

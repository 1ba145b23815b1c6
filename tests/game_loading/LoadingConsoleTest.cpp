/*
 * Sends text commands to the loading console in a stepped test world and checks the JSON that
 * comes back. One test reads the state twice, while a seller is still loading and after everything
 * is in place; the other moves the player with goto. The commands have to be registered on the
 * console before the first Execute.
 */
#include <cmath>

#include "General/LoadingConsole.h"
#include "engine/automation/CommandResult.h"
#include "engine/automation/Console.h"
#include "game_loading/LoadingTestSupport.h"

namespace loading_test {
namespace {

using Json = nlohmann::json;

TEST_F(LoadingTest, TheStateListsLoadedInstancesWithTheirHandles) {
    engine::Console console(world, kFrame);
    LoadingConsole::Register(world, console);
    StartScene({Record(0, {4.0f, 0.0f, 2.0f}, 0.0f)});
    EmptySpot* spot = MakeSpot("Spot");
    loader->LoadAndInstantiateVendor(0, *spot, false, false, -1);
    // No frame has run since the load was requested, so the seller is listed as in flight and its
    // handle is still "None".
    Json early = Json::parse(console.Execute("state"))["loaded"];
    ASSERT_EQ(early["vendors"].size(), 1u);
    EXPECT_TRUE(early["vendors"][0]["inFlight"]);
    EXPECT_EQ(early["vendors"][0]["vendor"]["handle"], "None");

    ASSERT_TRUE(
        StepUntil([&] { return manager->AreInitialVehiclesSpawned() && !loader->Vendors()[0]->inFlight; }));
    Json loaded = Json::parse(console.Execute("state"))["loaded"];
    ASSERT_EQ(loaded["vehicles"].size(), 1u);
    EXPECT_EQ(loaded["vehicles"][0]["handle"], "Succeeded");
    // rfind with a start of 0 can match at the very beginning and nowhere else, so a result of 0
    // means the path starts with this prefix.
    EXPECT_EQ(loaded["vehicles"][0]["object"].get<std::string>().rfind("SpawnedVehicles/", 0), 0u);
    EXPECT_EQ(loaded["vendors"][0]["vendor"]["object"], "Spot/Vendor/Seller");
    EXPECT_EQ(loaded["vendors"][0]["vehicle"]["handle"], "Succeeded");
    EXPECT_EQ(loaded["vendors"][0]["chair"]["handle"], "None");
    // The three are the saved car, the seller and the seller's car. The chair was not loaded, so
    // it adds none.
    EXPECT_EQ(loaded["liveHandles"], 3);
    EXPECT_EQ(loaded["pendingLoads"], 0);
}

TEST_F(LoadingTest, GotoPutsThePlayerInFrontOfTheObjectFacingIt) {
    engine::Console console(world, kFrame);
    LoadingConsole::Register(world, console);
    StartScene();
    engine::SceneObject* target = world.CreateObject("Target");
    target->GetTransform().SetPosition({10.0f, 0.0f, 5.0f});
    target->GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f});  // faces +X
    Json answer = Json::parse(console.Execute("goto Target"));
    ASSERT_TRUE(answer["ok"]) << answer.dump();
    const engine::Transform& player = world.Find("Player")->GetTransform();
    // The target faces +X, so in front of it means a larger x with z still at 5, and the player
    // has to look back along -X.
    EXPECT_NEAR(player.Position().x, 10.0f + LoadingConsole::kGotoDistance, 1e-4f);
    EXPECT_NEAR(player.Position().z, 5.0f, 1e-4f);
    const glm::vec3 toTarget = glm::normalize(target->GetTransform().Position() - player.Position());
    EXPECT_NEAR(glm::dot(player.Forward(), toTarget), 1.0f, 1e-4f);

    EXPECT_FALSE(Json::parse(console.Execute("goto Nowhere"))["ok"]);
    EXPECT_FALSE(Json::parse(console.Execute("goto"))["ok"]);
}

}  // namespace
}  // namespace loading_test

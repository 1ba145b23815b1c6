/*
 * Plays short console scripts against the game on temporary data folders and checks what starting,
 * restarting, wiping, pausing and speeding up leave in its state. RunSession takes commands
 * separated by newlines and gives back one JSON answer per command, so a[i] belongs to command i
 * counted from 0, and a command added in the middle shifts the indexes after it. A second session
 * on the same folder plays the part of a restart. The wipe test drives GameInProcess one command
 * at a time instead, because it has to look at the disk between commands.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/GameInProcess.h"
#include "support/HeadlessSession.h"

namespace {

using Json = nlohmann::json;
using testsupport::RunSession;
using testsupport::TempDir;

TEST(Startup, FreshDataFolderStartsWithDefaultsAndReachesTheRunningState) {
    TempDir dir;
    // The waits fall on both sides of the one-second start delay: a[2] is taken 0.5 s in, a[4]
    // after 0.5 + 1 = 1.5 s.
    auto a = RunSession(dir.Path(), "state\nwait 0.5\nstate\nwait 1\nstate\n");
    ASSERT_EQ(a.size(), 5u);
    EXPECT_EQ(a[0]["settings"]["Cash"], 12000);
    EXPECT_EQ(a[0]["settings"]["Coins"], 10);
    EXPECT_EQ(a[0]["garage"]["vehicles"], Json::array());
    EXPECT_FALSE(a[2]["game"]["running"]);  // Initialize waits one second
    EXPECT_EQ(a[2]["game"]["delayToLoadLocation"], 6);
    EXPECT_TRUE(a[4]["game"]["running"]);
    EXPECT_EQ(a[4]["game"]["delayToLoadLocation"], 3);
    std::ifstream file(dir.Path() / "TallowbyData.json");
    std::string text((std::istreambuf_iterator<char>(file)), {});
    EXPECT_EQ(text, "[]");
}

TEST(Startup, ValuesSetThroughTheConsoleSurviveARestartOfTheProcess) {
    TempDir dir;
    auto first =
        RunSession(dir.Path(),
                   "testpanel cash 500\ntestpanel coins -20\ntestpanel inspection 3\ntestpanel haggle 2\n"
                   "testpanel tutorial-done\n");
    // Amounts are added to the balance, not set: 12000 + 500 = 12500, while the coins would go to
    // 10 - 20 = -10.
    EXPECT_EQ(first[0]["cash"], 12500);
    EXPECT_EQ(first[1]["coins"], 0);  // clamped, never negative
    auto second = RunSession(dir.Path(), "state\n");
    EXPECT_EQ(second[0]["settings"]["Cash"], 12500);
    EXPECT_EQ(second[0]["settings"]["Coins"], 0);
    EXPECT_EQ(second[0]["settings"]["InspectionTickets"], 3);
    EXPECT_EQ(second[0]["settings"]["HaggleTickets"], 2);
    EXPECT_EQ(second[0]["settings"]["OnBoardingComplete"], true);
}

TEST(Startup, CashNeverOverflowsIntoNegative) {
    TempDir dir;
    // The first amount alone already passes the 32-bit limit on top of the starting 12000, so the
    // second one is added to a full wallet and must leave it at the limit.
    auto a = RunSession(dir.Path(), "testpanel cash 2147483647\ntestpanel cash 1000\n");
    EXPECT_EQ(a[1]["cash"], 2147483647);
}

TEST(Startup, TheTestCarIsAFreeOwnedCarThatIsThereAgainAfterARestart) {
    TempDir dir;
    // Refused while the garage file is still being read (the record would be dropped).
    auto a =
        RunSession(dir.Path(),
                   "testpanel car 0\nwait 2\ntestpanel car 3\ntestpanel car 1 5 30 90\ntestpanel car 999\n"
                   "testpanel car\ntestpanel car 2 5\ntestpanel car x\nwait 1\nstate\n");
    // Answers by index: 0 the early refusal, 1 a wait, 2 and 3 the two good cars, 4 to 7 the bad
    // arguments, 8 a wait, 9 the state.
    ASSERT_EQ(a.size(), 10u);
    EXPECT_FALSE(a[0]["ok"]) << a[0].dump();
    // The refused first command left no record behind, so the first accepted car still gets index
    // 0.
    EXPECT_EQ(a[2]["savedVehicleDataIndex"], 0);
    EXPECT_EQ(a[3]["savedVehicleDataIndex"], 1);
    for (int i : {4, 5, 6, 7}) EXPECT_FALSE(a[i]["ok"]) << a[i].dump();
    const Json& state = a[9];
    EXPECT_EQ(state["settings"]["Cash"], 12000);  // free
    ASSERT_EQ(state["vehicles"]["placed"].size(), 2u);
    const Json& placed = state["vehicles"]["placed"][1];
    EXPECT_TRUE(placed["owned"]);
    EXPECT_EQ(placed["vehicleRegistryIndex"], 1);
    EXPECT_NEAR(placed["position"][0].get<float>(), 5.0f, 0.01f);
    EXPECT_NEAR(placed["position"][2].get<float>(), 30.0f, 0.01f);

    // Records keep the order in which they were added, so car 3 comes back at index 0.
    auto again = RunSession(dir.Path(), "wait 2\nstate\n");
    ASSERT_EQ(again[1]["garage"]["vehicles"].size(), 2u);
    EXPECT_EQ(again[1]["garage"]["vehicles"][0]["vehicleRegistryIndex"], 3);
    EXPECT_EQ(again[1]["vehicles"]["placed"].size(), 2u);
}

TEST(Startup, WipeReturnsEveryValueToItsDefaultAndRepeatsTheStartUp) {
    TempDir dir;
    auto a = RunSession(dir.Path(),
                        "testpanel cash 900\nwait 2\ntestpanel wipe\nframes 1\nstate\nwait 2\nstate\n");
    EXPECT_TRUE(a[2]["ok"]);
    // One scene load for the start and one for the wipe. A single frame is too short for the start
    // delay, so the game is not running again until the second wait.
    EXPECT_EQ(a[4]["sceneLoads"], 2);
    EXPECT_EQ(a[4]["settings"]["Cash"], 12000);
    EXPECT_FALSE(a[4]["game"]["running"]);
    EXPECT_TRUE(a[6]["game"]["running"]);
}

// The wipe is over when its answer comes: the old scene is gone before the data is deleted, so
// a command right after it reaches the new scene and nothing of the old one writes again.
TEST(Startup, AWipeIsCompleteBeforeTheNextCommandRuns) {
    TempDir dir;
    const std::filesystem::path garageFile = dir.Path() / "TallowbyData.json";
    {
        // The inner block ends this game before the next one opens the same folder.
        testsupport::GameInProcess game(dir.Path());
        game.UntilRunning();
        ASSERT_TRUE(game.Run("testpanel car 0")["ok"]);
        ASSERT_TRUE(game.Run("testpanel car 1")["ok"]);
        ASSERT_TRUE(game.Run("testpanel coins 5")["ok"]);
        ASSERT_TRUE(game.Run("testpanel wipe")["ok"]);

        const Json state = game.Run("state");
        EXPECT_EQ(state["sceneLoads"], 2);
        EXPECT_FALSE(state["game"]["running"]);
        EXPECT_EQ(state["settings"]["Coins"], 10);
        EXPECT_EQ(state["garage"]["vehicles"], Json::array()) << "the old garage still answers";
        // The refusal shows that the command reached the new garage: the old one had long read its
        // file and would have accepted the car.
        const Json car = game.Run("testpanel car 2");
        EXPECT_FALSE(car["ok"]) << "the new garage has not read its file yet: " << car.dump();
        EXPECT_FALSE(std::filesystem::exists(garageFile))
            << "something wrote the garage into the wiped folder";
        EXPECT_EQ(game.Run("testpanel coins 1")["coins"], 11) << "a new player's coins and one";

        game.UntilRunning();
        std::ifstream file(garageFile);
        EXPECT_EQ(std::string((std::istreambuf_iterator<char>(file)), {}), "[]");
        EXPECT_EQ(game.Run("state")["vehicles"]["placed"], Json::array());
    }
    // The next start reads the wiped garage.
    testsupport::GameInProcess again(dir.Path());
    again.UntilRunning();
    const Json state = again.Run("state");
    EXPECT_EQ(state["garage"]["vehicles"], Json::array());
    EXPECT_EQ(state["settings"]["Coins"], 11);
}

TEST(Startup, PausePanelFreezesGameTimeAndRestartRestoresIt) {
    TempDir dir;
    auto a = RunSession(dir.Path(),
                        "tap Pause\nframes 2\nstate\ntap Resume\nstate\n"
                        "tap Pause\nframes 2\ntap Restart\nframes 1\nstate\n");
    // Answers 2, 4 and 9 are the three states. The second Pause makes the Restart happen at time
    // scale 0, which the new scene must not inherit.
    EXPECT_FLOAT_EQ(a[2]["timeScale"].get<float>(), 0.0f);
    EXPECT_TRUE(a[2]["panels"]["pause"]);
    EXPECT_TRUE(a[2]["game"]["gamePaused"]);
    EXPECT_FLOAT_EQ(a[4]["timeScale"].get<float>(), 1.0f);
    EXPECT_FALSE(a[4]["panels"]["pause"]);
    EXPECT_FALSE(a[4]["game"]["gamePaused"]);
    EXPECT_FLOAT_EQ(a[9]["timeScale"].get<float>(), 1.0f);
    EXPECT_EQ(a[9]["sceneLoads"], 2);
    EXPECT_FALSE(a[9]["panels"]["pause"]);
}

TEST(Startup, SpeedTenRunsGameTimeTenTimesFaster) {
    TempDir dir;
    auto a = RunSession(dir.Path(), "testpanel speed 10\nwait 0.2\nstate\ntestpanel speed 3\n");
    // 0.2 s at speed 10 is 2 game seconds, past the one-second start delay.
    EXPECT_TRUE(a[2]["game"]["running"]);  // one game second passed in a fifth of a real one
    EXPECT_FALSE(a[3]["ok"]);
}

TEST(Determinism, TheSameSeedAndCommandsGiveTheSameState) {
    const std::string script = "testpanel cash 77\nwait 3\ntap Pause\nframes 3\ntap Resume\nwait 1\nstate\n";
    // Each run needs its own folder; in a shared one the second run would start from the cash
    // saved by the first.
    TempDir first;
    TempDir second;
    Json a = RunSession(first.Path(), script, 99).back();
    Json b = RunSession(second.Path(), script, 99).back();
    EXPECT_EQ(a.dump(), b.dump());
}

}  // namespace

namespace {

std::string ElementText(const nlohmann::json& ui, const std::string& path) {
    for (const auto& e : ui["elements"]) {
        // The first element with this exact path wins. The marker returned for an absent one
        // matches no expected text, so the check fails with a readable message.
        if (e["path"] == path) return e["text"];
    }
    return "<missing>";
}

TEST(Startup, EarningThroughTheConsoleCountsTheHudCounterAfterTheBills) {
    testsupport::TempDir dir;
    auto a = testsupport::RunSession(dir.Path(), "ui\ntestpanel cash 500\nframes 60\nui\nwait 3\nui\n");
    const std::string cash = "Canvas/HUD/Cash/Value/Text";
    EXPECT_EQ(ElementText(a[0], cash), "12,000");
    EXPECT_EQ(a[1]["cash"], 12500);                // the balance is final at once
    EXPECT_EQ(ElementText(a[3], cash), "12,000");  // the bills are still flying
    EXPECT_EQ(ElementText(a[5], cash), "12,500");
    EXPECT_EQ(ElementText(a[5], "Canvas/HUD/Level/Points/Text"), "00/20");
}

}  // namespace

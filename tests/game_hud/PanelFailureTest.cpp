// A panel the loader cannot open leaves nothing hidden: the Tab button in the game's own scene
// through the console, and the interact and talk buttons whose panels are missing.

#include <string>
#include <vector>

#include "General/ResourceHandler.h"
#include "game_hud/HudTestSupport.h"
#include "support/GameInProcess.h"
#include "support/LogCatcher.h"

namespace {

using Type = InteractableObjectType;

// Points a panel's asset at a path that names nothing, then opens the panel and checks that the
// player can still act. The first test does so in the whole game, sending console commands and
// reading their JSON answers; Element finds an entry of the ui answer by its path and gives null
// if there is none. The other tests work on the HUD fixture. In both, the failure must show in the
// log while the HUD, the walking controls and the buttons stay usable, and a talk that had started
// is undone.
const nlohmann::json* Element(const nlohmann::json& ui, const std::string& path) {
    for (const nlohmann::json& e : ui["elements"]) {
        if (e["path"] == path) return &e;
    }
    return nullptr;
}

TEST(PanelFailure, TabWithoutAComputerPanelKeepsTheWholeHudInTheGameScene) {
    testsupport::TempDir dir;
    // The directory is declared before the game, so it is destroyed after it and still exists
    // while the game shuts down.
    testsupport::GameInProcess game(dir.Path());
    game.Run("frames 200");
    // The computer's template gone (a content path that names nothing).
    ASSERT_NE(ResourceHandler::Instance(), nullptr);
    ResourceHandler::Instance()->panel_computer = ResourceAsset("Panel/NotThere");
    enginetest::LogCatcher log;
    // The empty first entry makes the indices match the commands counted from one: answers[3] and
    // answers[8] are the two ui dumps and answers[10] is the state.
    std::vector<nlohmann::json> answers = {nlohmann::json::object()};
    for (const char* line : {"tap Tab", "frames 2", "ui", "objects HUD/Controls", "key Escape", "key E",
                             "frames 2", "ui", "tap Pause", "state"})
        answers.push_back(game.Run(line));
    ASSERT_EQ(answers.size(), 11u);
    ASSERT_TRUE(answers[1]["ok"]) << answers[1].dump();
    // The first dump follows the failed Tab tap; the second also follows Escape and E, so neither
    // key may have hidden the HUD.
    for (std::size_t i : {3u, 8u}) {
        SCOPED_TRACE(i);
        const nlohmann::json* pause = Element(answers[i], "Canvas/HUD/Pause");
        ASSERT_NE(pause, nullptr) << "the HUD is hidden: " << answers[i].dump();
        EXPECT_TRUE((*pause)["interactable"]);
        const nlohmann::json* tab = Element(answers[i], "Canvas/HUD/Tab");
        ASSERT_NE(tab, nullptr);
        EXPECT_TRUE((*tab)["interactable"]);
    }
    ASSERT_FALSE(answers[4]["objects"].empty());
    EXPECT_EQ(answers[4]["objects"][0]["path"], "Canvas/HUD/Controls");
    EXPECT_TRUE(answers[4]["objects"][0]["active"]) << "the walking controls stay";
    EXPECT_TRUE(answers[9]["ok"]) << answers[9].dump();
    EXPECT_TRUE(answers[10]["panels"]["pause"]) << "the Pause button opens the pause panel";
    EXPECT_TRUE(log.ContainsAll({"OpenTab", "computer panel did not open"}));
}

class PanelFailureTest : public hud_test::HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        hud->resumeInteractableDetection = [this] { ++resumes; };
    }
    int resumes = 0;
    enginetest::LogCatcher log;
};

TEST_F(PanelFailureTest, InteractOnAComputerWithoutItsPanelHidesNothing) {
    resources->panel_computer = ResourceAsset("Panel/NoSuchComputer");
    Aim(Type::Computer, Target("pc", Type::Computer));
    ASSERT_TRUE(Button("Canvas/HUD/Interact")->Click());
    EXPECT_TRUE(Shown(hudPanel));
    EXPECT_TRUE(FpsShown());
    EXPECT_TRUE(InteractShown());
    EXPECT_EQ(clicks, 1);
    // Detection is resumed once even though the panel failed, so the player can aim again.
    EXPECT_EQ(resumes, 1);
    EXPECT_TRUE(log.ContainsAll({"InteractionButtonWasClicked", "computer panel did not open"}));

    // A tutorial freeze (controls hidden) is given back as well.
    refs->controls->SetActive(false);
    hud->OpenTab();
    EXPECT_TRUE(FpsShown());
    EXPECT_TRUE(Shown(hudPanel));
}

TEST_F(PanelFailureTest, TalkWithoutItsPanelLeavesTheTalkAndGivesBackControl) {
    struct Case {
        Type type;
        // A pointer to member, so each case names the panel to break and the loop reaches it as
        // resources->*c.panel.
        ResourceAsset ResourceHandler::*panel;
        int buyerTimerToggles;  // paused and resumed again
    };
    const Case cases[] = {{Type::AI_Vendor, &ResourceHandler::panel_salePurchaseHandler, 0},
                          {Type::AI_Buyer, &ResourceHandler::panel_salePurchaseHandler, 2},
                          {Type::AI_RepairManager, &ResourceHandler::panel_repair, 0}};
    // One car with two broken pieces passes the repair manager's own checks; otherwise an alert
    // would come up and the missing panel would not be reached.
    hud->numberOfVehiclesInRepairShop = [] { return 1; };
    hud->brokenPiecesOfVehicleToRepair = [] { return 2; };
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumName(c.type));
        // Copied before it is overwritten and put back at the end of the round, so that one panel
        // is broken at a time.
        const ResourceAsset working = resources->*c.panel;
        resources->*c.panel = ResourceAsset("Panel/NoSuchPanel");
        int timerToggles = 0;
        hud->toggleBuyerWaitTimer = [&timerToggles](engine::SceneObject&) { ++timerToggles; };
        resumes = 0;
        pauses.clear();
        log.Clear();
        refs->controls->SetActive(true);
        manager->talkingToAI = false;
        Aim(c.type, Target("character", c.type));
        ASSERT_TRUE(TalkShown());

        ASSERT_TRUE(Button("Canvas/HUD/Talk")->Click());
        EXPECT_FALSE(manager->talkingToAI) << "still talking with no panel to talk in";
        EXPECT_TRUE(FpsShown());
        EXPECT_TRUE(TalkShown()) << "the player may try again";
        EXPECT_TRUE(Shown(hudPanel));
        EXPECT_EQ(pauses, (std::vector<float>{-1.0f}));
        EXPECT_EQ(resumes, 1) << "detection stays paused";
        // For a buyer the click toggles the timer once and the failure toggles it back, which
        // makes 2.
        EXPECT_EQ(timerToggles, c.buyerTimerToggles);
        EXPECT_TRUE(log.Contains("TalkButtonClicked > the "));
        resources->*c.panel = working;
    }
}

}  // namespace

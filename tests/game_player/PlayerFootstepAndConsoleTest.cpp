// Footstep picks, and the automation console's player commands.

#include "Player_User/InteractableObject.h"
#include "Player_User/PlayerConsole.h"
#include "engine/audio/AudioClip.h"
#include "engine/automation/CommandResult.h"
#include "engine/automation/Console.h"
#include "engine/physics/CharacterController.h"
#include "game_hud/HudTestSupport.h"

namespace {

using Json = nlohmann::json;

// Feeds the player clip lists of chosen lengths to check how a footstep is picked, and sends typed
// console lines to check what the player commands answer. Both fixtures build on the HUD test's
// world and player. The console half registers its commands on a console of its own, and every
// reply is parsed as JSON.
class PlayerFootstepTest : public hud_test::HudTest {
protected:
    // Names count up from Step0, so within a list no two clips share a name and a repeat can be
    // told by name.
    void SetClips(int count) {
        player->_footstepClips.clear();
        for (int i = 0; i < count; ++i) {
            player->_footstepClips.push_back(
                engine::AudioClip::Create("Step" + std::to_string(i), 1, 8000, std::vector<float>(80, 0.0f)));
        }
    }
};

TEST_F(PlayerFootstepTest, APickStaysInRangeAndNeverRepeatsTheLastClip) {
    // An empty list must give -1. With a single clip a repeat can't be avoided, so the no-repeat
    // check starts at two.
    for (int count : {0, 1, 2, 3, 5}) {
        SCOPED_TRACE(count);
        SetClips(count);
        std::string last;
        for (int step = 0; step < 40; ++step) {
            const int picked = player->PlayFootstep();
            if (count == 0) {
                EXPECT_EQ(picked, -1);
                continue;
            }
            EXPECT_GE(picked, 0);
            EXPECT_LT(picked, count);
            // The clip just played now sits in slot 0.
            const std::string played = player->_footstepClips[0]->Name();
            if (count >= 2) {
                EXPECT_NE(played, last);
            }
            last = played;
            // Picking reorders the list, so the size shows that no clip was lost or doubled on the
            // way.
            EXPECT_EQ(static_cast<int>(player->_footstepClips.size()), count);
        }
    }
}

class PlayerConsoleTest : public hud_test::HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        PlayerConsole::Register(world, console);
    }
    Json Run(const std::string& line) { return Json::parse(console.Execute(line)); }
    engine::Console console{world, vehicle_test::kFrame};
};

TEST_F(PlayerConsoleTest, BadArgumentsAreRefusedWithTheirUsage) {
    const char* lines[] = {"move 1", "move a b c",  "move 0 1 -2", "look 10", "look x 1",
                           "aim",    "aim Nowhere", "enter",       "exit"};
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        const Json answer = Run(line);
        // The default is true, so an answer without an "ok" field fails here too.
        EXPECT_FALSE(answer.value("ok", true));
    }
}

TEST_F(PlayerConsoleTest, AimAndLookShowInTheState) {
    engine::SceneObject* computer = world.CreateObject("Computer");
    computer->AddComponent<InteractableObject>()->_interactableObjectType = InteractableObjectType::Computer;
    Frames(1);
    EXPECT_TRUE(Run("aim Computer").value("ok", false));
    Json state = Run("state");
    // The player's section is accepted under "data" or at the top level.
    const Json& section = state.contains("data") ? state["data"]["player"] : state["player"];
    EXPECT_EQ(section["aimed"], "Computer");
    ASSERT_EQ(section["buttons"].size(), 1u);
    EXPECT_EQ(section["buttons"][0], "interact");
    EXPECT_EQ(section["driving"], false);
    EXPECT_EQ(section["region"], "none");
    const Json look = Run("look 90 0");
    EXPECT_TRUE(look.value("ok", false));
    // The first number of look is the yaw in degrees.
    EXPECT_NEAR(player->GetTransform().EulerAngles().y, 90.0f, 0.01f);
}

}  // namespace

// A level-up panel that does not open is not waited for: the next gain of experience asks for
// it again (in the game's own scene).

#include <gtest/gtest.h>

#include "General/ExperienceHandler.h"
#include "General/ReferenceManager.h"
#include "General/ResourceHandler.h"
#include "support/GameInProcess.h"
#include "support/LogCatcher.h"

namespace {

// Runs the whole game in process and swaps the panel's asset for a path that does not exist, so
// the level-up is due but nothing opens. The handler must log this and fall back to the None
// state. With the asset put back, one more gain must open the panel.
TEST(LevelUpPanelFailure, AMissingPanelDoesNotBlockTheNextLevelUp) {
    testsupport::TempDir dir;
    testsupport::GameInProcess game(dir.Path(), 5);
    engine::Console& console = game.Application().Console();
    console.Execute("frames 100");
    ResourceHandler* resources = ResourceHandler::Instance();
    ReferenceManager* refs = ReferenceManager::Instance();
    ASSERT_NE(resources, nullptr);
    ASSERT_NE(refs, nullptr);
    ExperienceHandler* experience = refs->experienceHandler.Get();
    ASSERT_NE(experience, nullptr);

    // Kept as a copy, because the next line overwrites the only entry the game loads the panel
    // from.
    const ResourceAsset working = resources->panel_level_up;
    resources->panel_level_up = ResourceAsset("Panel/NoSuchLevelUp");
    enginetest::LogCatcher log;
    experience->GainExperience(nullptr, 25);
    console.Execute("wait 10");
    EXPECT_TRUE(log.Contains("the level-up panel did not open")) << log.All();
    EXPECT_EQ(experience->GetLevelUpState(), ExperienceHandler::LevelUpState::None)
        << "still waiting for a panel that never opened";

    resources->panel_level_up = working;
    // One point is enough: the 25 gained earlier still count, so the level-up is still due and
    // this gain only asks again.
    experience->GainExperience(nullptr, 1);
    console.Execute("wait 10");
    EXPECT_EQ(experience->GetLevelUpState(), ExperienceHandler::LevelUpState::Open);
    EXPECT_TRUE(resources->panel_level_up.IsLoaded());
}

}  // namespace

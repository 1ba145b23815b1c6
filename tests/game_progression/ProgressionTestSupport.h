#pragma once
// Support for the progression tests: the HUD scene (alert box, panel loader, game manager) with
// the wallet and the experience handler in the reference manager, the progression panels'
// templates registered, and a helper that steps real time frame by frame.

#include <string>

#include <gtest/gtest.h>

#include "GameProgression/LevelUpView.h"
#include "General/CashHandler.h"
#include "General/ExperienceHandler.h"
#include "General/GeneralData.h"
#include "Scene/ProgressionPanels.h"
#include "game_hud/HudTestSupport.h"

namespace progression_test {

class ProgressionTest : public hud_test::HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        ProgressionPanels::RegisterTemplates(world);
        resources->panel_level_up = ResourceAsset(ProgressionPanels::kLevelUpTemplate);
        resources->panel_no_internet = ResourceAsset(ProgressionPanels::kNoInternetTemplate);
        wallet = world.CreateObject("CashHandler", canvas)->AddComponent<CashHandler>();
        refs->cashHandler = wallet;
        experience = world.CreateObject("ExperienceHandler", canvas)->AddComponent<ExperienceHandler>();
        refs->experienceHandler = experience;
        experience->load_LevelUp = [this] { resources->Load_LevelUp(canvas); };
        Frames(1);
    }

    // Whole frames covering about `seconds` of real time (the frame loop's real clock).
    void RealSeconds(double seconds) {
        const int frames = static_cast<int>(seconds / vehicle_test::kFrame + 0.5);
        Frames(frames);
    }
    LevelUpView* OpenLevelUpView() const {
        for (const engine::Ref<engine::SceneObject>& o : resources->panel_level_up.spawnedObjects) {
            if (o.Get() != nullptr && !o->IsDestroyQueued()) return o->GetComponent<LevelUpView>();
        }
        return nullptr;
    }
    void SetStored(int level, int points, int cash) {
        prefs.SetInt("LevelNumber", level);
        prefs.SetInt("CurrentExperiencePoints", points);
        prefs.SetInt("Cash", cash);
        GeneralData::RefreshGeneralData();
    }

    CashHandler* wallet = nullptr;
    ExperienceHandler* experience = nullptr;
};

}  // namespace progression_test

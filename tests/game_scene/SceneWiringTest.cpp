// The wiring of the game's own scene: every hook the scene fills is filled once GameSession has
// built it (the list in game/Scene/README.md), so a part that calls a hook reaches the part that
// answers it instead of doing nothing; and the pause panel's restart goes through the game's.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "General/AssetLoadHandler.h"
#include "General/CashHandler.h"
#include "General/ExperienceHandler.h"
#include "General/GamePlayManager.h"
#include "General/GeneralData.h"
#include "General/PauseView.h"
#include "General/ReferenceManager.h"
#include "General/SavedDataHandler.h"
#include "Location/GarageHandler.h"
#include "Scene/HudBuilder.h"
#include "UI/AlertsAndPopups/InsufficientCashAlertView.h"
#include "UI/InterfaceManager.h"
#include "UI/VehicleControlsView.h"
#include "engine/scene/World.h"
#include "support/GameInProcess.h"
#include "support/HeadlessSession.h"

namespace {

// Starts an in-process game for each test and inspects the objects its scene has built. Named
// reduces a callback field to a label and a filled flag, the tests gather these into one list, and
// ExpectAllFilled reports the empty ones. No listed hook is called, so a pass proves that
// something is assigned, not that it does the right thing. The last test goes through a restart
// instead, and fetches its managers again afterwards because the old pointers belong to the
// earlier scene.
struct Hook {
    std::string name;
    bool filled;
};

// The flag is a snapshot taken at the call, so a hook filled or cleared later does not change the
// result. F is deduced from the argument, which therefore has to be a std::function itself, of
// whatever signature; a bare lambda would not compile.
template <class F>
Hook Named(std::string name, const std::function<F>& hook) {
    return {std::move(name), static_cast<bool>(hook)};
}

// EXPECT rather than ASSERT keeps the loop going, so one run names all the empty hooks instead of
// stopping at the first.
void ExpectAllFilled(const std::vector<Hook>& hooks) {
    for (const Hook& hook : hooks) EXPECT_TRUE(hook.filled) << hook.name << " is empty in the game scene";
}

class SceneWiring : public ::testing::Test {
protected:
    // The game member is already constructed here. The wait lets the scene run a little before a
    // test reads it, so hooks filled during start-up count too.
    void SetUp() override { game.Wait(0.2f); }

    // Dereferences the instance unchecked, so it needs a built scene. It asks again on each call
    // and keeps no pointer that a restart could leave stale.
    ReferenceManager& Refs() { return *ReferenceManager::Instance(); }

    // Must stay above game: members are built in order and destroyed in reverse, so the folder
    // exists before the game gets its path and outlives the game.
    testsupport::TempDir dir;
    testsupport::GameInProcess game{dir.Path()};
};

TEST_F(SceneWiring, TheManagersHooksAreFilled) {
    CashHandler* cash = Refs().cashHandler.Get();
    ExperienceHandler* experience = Refs().experienceHandler.Get();
    GarageHandler* garage = GarageHandler::Instance();
    SavedDataHandler* saved = SavedDataHandler::Instance;
    GamePlayManager* manager = GamePlayManager::Instance();
    // Building the list below reads fields through these pointers, so a missing manager has to end
    // the test here instead of crashing it.
    ASSERT_NE(cash, nullptr);
    ASSERT_NE(experience, nullptr);
    ASSERT_NE(garage, nullptr);
    ASSERT_NE(saved, nullptr);
    ASSERT_NE(manager, nullptr);
    ExpectAllFilled({
        Named("CashHandler::playCashRegisterSound", cash->playCashRegisterSound),
        Named("CashHandler::playBillSlideSound", cash->playBillSlideSound),
        Named("ExperienceHandler::playExperienceGainSound", experience->playExperienceGainSound),
        Named("ExperienceHandler::playBillSlideSound", experience->playBillSlideSound),
        Named("ExperienceHandler::load_LevelUp", experience->load_LevelUp),
        Named("GarageHandler::hooks.dropAllRef", garage->hooks.dropAllRef),
        Named("GarageHandler::hooks.playShutterSound", garage->hooks.playShutterSound),
        Named("GarageHandler::hooks.addVehicleForSpawn", garage->hooks.addVehicleForSpawn),
        Named("GarageHandler::hooks.loadAndInstantiateBuyer", garage->hooks.loadAndInstantiateBuyer),
        Named("GarageHandler::hooks.loadAndInstantiateVehicle", garage->hooks.loadAndInstantiateVehicle),
        Named("GarageHandler::hooks.unloadVehicle", garage->hooks.unloadVehicle),
        Named("GarageHandler::hooks.unloadAIBuyer", garage->hooks.unloadAIBuyer),
        Named("GarageHandler::hooks.vehiclePurchasedByPlayer", garage->hooks.vehiclePurchasedByPlayer),
        Named("SavedDataHandler::hooks.onSpendCash", saved->hooks.onSpendCash),
        Named("SavedDataHandler::hooks.onRemoveMeeting", saved->hooks.onRemoveMeeting),
        Named("SavedDataHandler::hooks.onRemoveSavedFilesForCar", saved->hooks.onRemoveSavedFilesForCar),
        Named("GamePlayManager::spawnListedVehicles", manager->spawnListedVehicles),
        Named("AssetLoadHandler::hooks.initializeBuyer", Refs().assetLoadHandler->hooks.initializeBuyer),
    });
    // The garage has buyers to send, each a template the content loader can place.
    ASSERT_GE(garage->_assetReferences_buyersToSpawn.size(), 2u);
    // Each name in the garage's list is looked up among the world's templates, so a name that was
    // never registered fails with that name in the message.
    for (const std::string& buyer : garage->_assetReferences_buyersToSpawn)
        EXPECT_TRUE(game.World().HasTemplate(buyer)) << buyer;
}

TEST_F(SceneWiring, TheInterfacesHooksAreFilled) {
    InterfaceManager* hud = InterfaceManager::Instance();
    ASSERT_NE(hud, nullptr);
    engine::SceneObject* alert = hud->_alert_insufficientCash.Get();
    // A missing alert object and a missing view component both end up as null here, so the single
    // ASSERT below covers the two cases.
    auto* cashAlert = alert != nullptr ? alert->GetComponent<InsufficientCashAlertView>() : nullptr;
    ASSERT_NE(cashAlert, nullptr);
    PauseView* pause = Refs().pauseView.Get();
    ASSERT_NE(pause, nullptr);
    // The driving controls are a template the panel loader opens; one made from it is wired too.
    engine::SceneObject* controls = game.World().Instantiate(HudBuilder::kVehicleControlsTemplate);
    auto* driving = controls != nullptr ? controls->GetComponent<VehicleControlsView>() : nullptr;
    ASSERT_NE(driving, nullptr);
    ExpectAllFilled({
        Named("InterfaceManager::playClickSound", hud->playClickSound),
        Named("InterfaceManager::isTutorialStepInProgress", hud->isTutorialStepInProgress),
        Named("InterfaceManager::pauseInteractableDetection", hud->pauseInteractableDetection),
        Named("InterfaceManager::resumeInteractableDetection", hud->resumeInteractableDetection),
        Named("InterfaceManager::stopPlayerMotion", hud->stopPlayerMotion),
        Named("InterfaceManager::disableOutline", hud->disableOutline),
        Named("InterfaceManager::toggleDoor", hud->toggleDoor),
        Named("InterfaceManager::driveHeldVehicle", hud->driveHeldVehicle),
        Named("InterfaceManager::toggleBuyerWaitTimer", hud->toggleBuyerWaitTimer),
        Named("InsufficientCashAlertView::playClickSound", cashAlert->playClickSound),
        Named("InsufficientCashAlertView::showRewardedGrant", cashAlert->showRewardedGrant),
        Named("PauseView::reloadScene", pause->reloadScene),
        Named("VehicleControlsView::playClickSound", driving->playClickSound),
        Named("VehicleControlsView::interactWithVehicle", driving->interactWithVehicle),
        Named("VehicleControlsView::isTutorialStepInProgress", driving->isTutorialStepInProgress),
    });
    // This copy was made only for the check. Its flags were already read into the list, so nothing
    // needs it any more.
    game.World().Destroy(controls);
}

TEST_F(SceneWiring, RestartFromThePausePanelBuildsTheSceneAfreshAtNormalSpeed) {
    // A marker that only this test creates. Building the scene does not bring it back, so its
    // absence after the restart shows that the old contents are gone.
    game.World().CreateObject("FromTheFirstScene");
    PauseView* pause = Refs().pauseView.Get();
    ASSERT_NE(pause, nullptr);
    pause->GetObject().SetActive(true);
    // The time scale is checked after a frame has run with the panel active.
    game.Run("frames 1");
    EXPECT_EQ(game.World().GetClock().TimeScale(), 0.0f) << "the shown panel stops the time";
    // The last use of pause: the panel belongs to the scene being replaced, so the checks below
    // reach the new one through a freshly fetched ReferenceManager.
    pause->RestartGame();
    game.Run("frames 2");
    EXPECT_EQ(game.World().Find("FromTheFirstScene"), nullptr) << "the scene was built afresh";
    ReferenceManager* after = ReferenceManager::Instance();
    ASSERT_NE(after, nullptr);
    // The scale was 0 when the restart was asked for; if that carried over, the new scene would
    // begin frozen.
    EXPECT_EQ(game.World().GetClock().TimeScale(), 1.0f);
    ASSERT_NE(after->pauseView.Get(), nullptr);
    // A panel that came up shown would stop the time again.
    EXPECT_FALSE(after->pauseView->GetObject().IsActiveSelf());
}

}  // namespace

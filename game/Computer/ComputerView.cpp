/*
 * Registers the computer panel with the game's shared handlers when it is enabled and undoes that
 * when the player leaves. OnEnable and ExitComputer are the two halves: what the first pauses or
 * switches off, the second restores, then it asks for the panel to be unloaded. Handlers are
 * looked up at each use and skipped when null.
 */
#include "Computer/ComputerView.h"

#include "Audio/SFXHandler_Gameplay.h"
#include "General/GamePlayManager.h"
#include "General/GeneralData.h"
#include "General/OnBoardingHandler.h"
#include "General/ReferenceManager.h"
#include "General/ResourceHandler.h"
#include "Other/CoinAnimation.h"
#include "Player_User/PlayerHandler.h"
#include "UI/InterfaceManager.h"
#include "engine/ui/UIButton.h"

namespace {

PlayerHandler* Player() {
    const ReferenceManager* refs = ReferenceManager::Instance();
    return refs != nullptr ? refs->playerHandler.Get() : nullptr;
}

}  // namespace

engine::UIButton* ComputerView::ExitComputerButton() const { return _exitComputerButton.Get(); }
CoinAnimation* ComputerView::GetCoinAnimation() const { return _coinAnimation.Get(); }

void ComputerView::OnEnable() {
    if (ReferenceManager* refs = ReferenceManager::Instance()) refs->computerView = this;
    // The negative time stands for a pause with no set end; ExitComputer later replaces it with a
    // timed one.
    if (PlayerHandler* player = Player()) player->PauseInteractableDetection(-1.0f);
    if (GamePlayManager* game = GamePlayManager::Instance()) game->Set_MainCameraEnableState(false, false);
}

void ComputerView::OnDestroy() {
    ReferenceManager* refs = ReferenceManager::Instance();
    // The entry is cleared only while it still points here, so a panel registered since then keeps
    // its place.
    if (refs != nullptr && refs->computerView.Get() == this) refs->computerView = nullptr;
}

void ComputerView::Toggle_ComingSoonObject(bool activeState) {
    if (engine::SceneObject* placeholder = _comingSoonObject.Get()) placeholder->SetActive(activeState);
}

void ComputerView::ExitComputer(bool playSound) {
    if (playSound) {
        if (SFXHandler_Gameplay* sfx = SFXHandler_Gameplay::Instance.Get())
            sfx->Play_Button_Click_Sound(1.0f);
    }
    if (InterfaceManager* hud = InterfaceManager::Instance()) {
        hud->Change_MainGameplayPanel_ActiveState(true);
        hud->Change_FPS_Controls_ActiveState(true);
    }
    ReferenceManager* refs = ReferenceManager::Instance();
    if (refs != nullptr && refs->computerView.Get() == this) refs->computerView = nullptr;
    GamePlayManager* game = GamePlayManager::Instance();
    if (game != nullptr) {
        // Both values are reset on leaving, so a pending sale choice does not carry over to the
        // next visit.
        game->openPutOnSalePanelDirectly = false;
        game->selectedVehicleForOnlineAd = -1;
        game->Set_MainCameraEnableState(true, false);
    }
    if (PlayerHandler* player = Player()) player->PauseInteractableDetection(kResumeDetectionSeconds);
    if (refs != nullptr) refs->Toggle_ComputerCamera(false);
    OnBoardingHandler* tutorial = OnBoardingHandler::Instance();
    // Leaving the computer completes this tutorial step, but only while that step is the one in
    // progress.
    if (tutorial != nullptr && !GeneralData::Instance().OnBoardingComplete() &&
        tutorial->IsStepInProgress("markFirstVehicleForSale_InProgress"))
        tutorial->Continue(true);
    // Unloading comes last because the steps above still use this component.
    if (ResourceHandler* resources = ResourceHandler::Instance()) resources->Unload_Computer();
}

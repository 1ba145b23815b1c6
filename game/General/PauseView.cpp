#include "General/PauseView.h"

#include "Audio/SFXHandler_Gameplay.h"
#include "General/GamePlayManager.h"
#include "General/GameSession.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace {

void Click() {
    if (SFXHandler_Gameplay* sfx = SFXHandler_Gameplay::Instance.Get()) sfx->Play_Button_Click_Sound(1.0f);
}

}  // namespace

void PauseView::OnEnable() {
    Click();
    if (GamePlayManager* manager = GamePlayManager::Instance()) manager->Toggle_GamePause(true);
}

void PauseView::Update() { GetWorld()->GetClock().SetTimeScale(0.0f); }

void PauseView::ResumeGame() {
    Click();
    if (GamePlayManager* manager = GamePlayManager::Instance()) manager->Toggle_GamePause(false);
    GetWorld()->GetClock().SetTimeScale(1.0f);
    GetObject().SetActive(false);
}

void PauseView::RestartGame() {
    Click();
    GetObject().SetActive(false);
    GetWorld()->GetClock().SetTimeScale(1.0f);
    GameSession::Restart(*GetWorld());
}

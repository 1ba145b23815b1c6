#include "General/PauseView.h"

#include "General/GamePlayManager.h"
#include "General/GameSession.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

void PauseView::OnEnable() {
    if (GamePlayManager* manager = GamePlayManager::Instance()) manager->Toggle_GamePause(true);
}

void PauseView::Update() { GetWorld()->GetClock().SetTimeScale(0.0f); }

void PauseView::ResumeGame() {
    if (GamePlayManager* manager = GamePlayManager::Instance()) manager->Toggle_GamePause(false);
    GetWorld()->GetClock().SetTimeScale(1.0f);
    GetObject().SetActive(false);
}

void PauseView::RestartGame() {
    GetObject().SetActive(false);
    GetWorld()->GetClock().SetTimeScale(1.0f);
    GameSession::Restart(*GetWorld());
}

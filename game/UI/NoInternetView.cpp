/*
 * Hooks the retry button up when the component is created; a press runs Retry, which finds a
 * connectivity checker and hands the network test over to it.
 */
#include "UI/NoInternetView.h"

#include "Audio/SFXHandler_Gameplay.h"
#include "General/ConnectivityChecker.h"
#include "General/ReferenceManager.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/UIButton.h"

void ConnectivityCheckerView::OnCreate() {
    if (engine::UIButton* button = _btn_retry.Get()) {
        // The handler holds a Ref, not the bare pointer, so a press that comes after the view is
        // gone does nothing.
        engine::Ref<ConnectivityCheckerView> self(this);
        Listen(button->onClick, [self] {
            if (ConnectivityCheckerView* view = self.Get()) view->Retry();
        });
    }
}

void ConnectivityCheckerView::Retry() {
    if (SFXHandler_Gameplay* sfx = SFXHandler_Gameplay::Instance.Get()) sfx->Play_Button_Click_Sound(1.0f);
    ConnectivityChecker* checker = GetObject().GetComponentInParent<ConnectivityChecker>();
    // The scene-wide reference is used just when no parent has a checker; it can be empty too,
    // hence the second null test.
    if (const ReferenceManager* refs = ReferenceManager::Instance(); checker == nullptr && refs != nullptr)
        checker = refs->connectivityChecker.Get();
    if (checker == nullptr) {
        engine::Log::Write("ConnectivityCheckerView", "Retry > no connectivity checker in the scene");
        return;
    }
    checker->CheckInternetAvailability();
}

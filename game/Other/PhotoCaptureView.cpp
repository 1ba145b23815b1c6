/*
 * Every action here goes through the studio manager found above this object, and the panel keeps
 * no photo state of its own. Start registers the panel there and sets the first look; Bind
 * connects the two buttons, whose handlers end in TakePhoto and BackButtonClicked. TakePhoto lets
 * the manager capture and then rereads its count for the label.
 */
#include "Other/PhotoCaptureView.h"

#include <string>

#include "Audio/SFXHandler_Gameplay.h"
#include "General/OnBoardingHandler.h"
#include "General/ResourceHandler.h"
#include "Input/TouchInput.h"
#include "Other/PhotoCaptureManager.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIText.h"

namespace {

// Takes the sound as a member pointer, so callers share one null test; without a sound handler the
// call is silent.
void PlaySound(void (SFXHandler_Gameplay::*play)(float)) {
    if (SFXHandler_Gameplay* sfx = SFXHandler_Gameplay::Instance.Get()) (sfx->*play)(1.0f);
}

}  // namespace

TouchInput* PhotoCaptureView::GetTouchInput() const { return touchInput.Get(); }

PhotoCaptureManager* PhotoCaptureView::Manager() const {
    return GetObject().GetComponentInParent<PhotoCaptureManager>(true);
}

void PhotoCaptureView::Bind() {
    // The handlers keep a handle instead of a raw pointer, so a click that arrives after the panel
    // is gone does nothing.
    engine::Ref<PhotoCaptureView> self = this;
    if (engine::UIButton* shutter = _btn_takePhoto.Get()) {
        shutter->onClick.Subscribe([self] {
            if (PhotoCaptureView* view = self.Get()) view->TakePhoto();
        });
    }
    if (engine::UIButton* back = _btn_back.Get()) {
        back->onClick.Subscribe([self] {
            if (PhotoCaptureView* view = self.Get()) view->BackButtonClicked();
        });
    }
}

void PhotoCaptureView::Start() {
    if (PhotoCaptureManager* manager = Manager()) {
        manager->SetPhotoCaptureView(this);
    } else {
        engine::Log::Write("PhotoCaptureView", "Start > not under the photo studio; the panel does nothing");
    }
    if (engine::SceneObject* full = _memoryFullObject.Get()) full->SetActive(false);
    if (engine::Image* flash = _cameraShutterEffectObject.Get()) flash->GetObject().SetActive(false);
    ChangePhotoCount();
    const OnBoardingHandler* tutorial = OnBoardingHandler::Instance();
    // Set either way, so a hint left on in the panel's content is hidden outside that tutorial
    // step.
    if (engine::SceneObject* hint = _onBoardingInstruction.Get())
        hint->SetActive(tutorial != nullptr && tutorial->markFirstVehicleForSale_InProgress);
}

void PhotoCaptureView::OnDestroy() {
    _flash.Kill();
    PhotoCaptureManager* manager = Manager();
    // Clears the registration only while it is still this panel's; after the back button, or once
    // another panel has registered, it is left alone.
    if (manager != nullptr && manager->photoCaptureView() == this) manager->SetPhotoCaptureView(nullptr);
}

void PhotoCaptureView::ChangePhotoCount() {
    engine::UIText* text = _txt_photosTaken.Get();
    const PhotoCaptureManager* manager = Manager();
    if (text == nullptr || manager == nullptr) return;
    text->SetText("Photos: " + std::to_string(manager->ImageCount()) + "/" +
                  std::to_string(manager->MaxImages()));
}

void PhotoCaptureView::TakePhoto() {
    PhotoCaptureManager* manager = Manager();
    if (manager == nullptr) return;
    if (!manager->CanTakePhotos()) {
        PlaySound(&SFXHandler_Gameplay::Play_Glitch_Sound);
        if (engine::SceneObject* full = _memoryFullObject.Get()) full->SetActive(true);
        return;
    }
    if (engine::Image* flash = _cameraShutterEffectObject.Get()) {
        // A quick second shot must stop the earlier fade first, or that fade would go on lowering
        // the alpha that is set back to 1 here.
        _flash.Kill();
        flash->GetObject().SetActive(true);
        flash->SetAlpha(1.0f);
        engine::Ref<engine::Image> flashRef = flash;
        _flash = engine::Tweens(GetWorldRef()).Fade(*flash, 0.0f, kFlashSeconds).OnComplete([flashRef] {
            if (engine::Image* image = flashRef.Get()) image->GetObject().SetActive(false);
        });
    }
    manager->CapturePhoto();
    // Read after the capture: a failed photo leaves the manager's count, and so the label,
    // unchanged.
    ChangePhotoCount();
    PlaySound(&SFXHandler_Gameplay::Play_CameraShot_Sound);
}

void PhotoCaptureView::BackButtonClicked() {
    PlaySound(&SFXHandler_Gameplay::Play_Button_Click_Sound);
    PhotoCaptureManager* manager = Manager();
    if (manager != nullptr) {
        // The car goes back while the panel still exists; unloading comes last.
        manager->ReleaseCar();
        manager->SetPhotoCaptureView(nullptr);
    }
    if (ResourceHandler* resources = ResourceHandler::Instance()) resources->Unload_PhotCapture();
}

#pragma once
// PhotoCaptureView: the photo studio's panel — the swipe area that turns the car, the photo
// counter ("Photos: 2/6"), the shutter button with its flash, the memory-full message shown when
// no more photos may be taken, the tutorial's hint, and the back button. Loaded under the studio
// (PhotoCaptureManager) while a car is in it; it registers itself there when it starts and is
// unloaded by its back button.

#include <functional>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class Image;
class UIButton;
class UIText;
}  // namespace engine
class PhotoCaptureManager;
class TouchInput;

class PhotoCaptureView : public engine::Component {
public:
    static constexpr float kFlashSeconds = 0.35f;

    engine::Ref<engine::UIText> _txt_photosTaken;
    engine::Ref<engine::Image> _cameraShutterEffectObject;  // the flash
    engine::Ref<engine::SceneObject> _memoryFullObject;
    engine::Ref<engine::SceneObject> _onBoardingInstruction;
    engine::Ref<TouchInput> touchInput;  // the swipe area
    engine::Ref<engine::UIButton> _btn_takePhoto;
    engine::Ref<engine::UIButton> _btn_back;

    TouchInput* GetTouchInput() const;

    // The shutter button: a photo and its flash, or the memory-full message.
    void TakePhoto();
    // "Photos: {taken}/{allowed}".
    void ChangePhotoCount();
    // Back to the ad editor: the car goes back and this panel is unloaded.
    void BackButtonClicked();
    // Subscribes the buttons to the three calls above.
    void Bind();

    std::string_view TypeName() const override { return "PhotoCaptureView"; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    PhotoCaptureManager* Manager() const;

    engine::TweenHandle _flash;
};

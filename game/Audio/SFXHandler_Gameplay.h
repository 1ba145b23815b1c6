#pragma once
// SFXHandler_Gameplay: the one player of the game's short interface and world sounds. It holds
// one clip per sound and one play operation per clip; every other part reaches it through
// Instance and asks for the sound it needs with a volume factor (1 almost everywhere, 2 for
// the bill slide of flying money and experience icons).
//
// Clips not set on the component when it is created are filled with sounds made in code
// (ClipPresets and ClipSynth), so a scene without recorded sounds still clicks, rings and
// slams. Each play operation behaves as SFXHandler::PlayClip describes.

#include <memory>
#include <string_view>

#include "Audio/SFXHandler.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/Ref.h"

class SFXHandler_Gameplay : public SFXHandler {
public:
    using Clip = std::shared_ptr<const engine::AudioClip>;

    // Set when created, cleared when destroyed.
    inline static engine::Ref<SFXHandler_Gameplay> Instance;

    // General
    Clip _button_click;
    Clip _wake_up;
    Clip _cash_register;
    Clip _woosh;
    Clip _bill_slide;
    Clip _gain_something;
    Clip _error;
    Clip _coin;
    Clip _text_message;
    Clip _enter_bell;
    Clip _xp_gain;
    Clip _gridAppear;
    Clip _scan;
    // Door & Shutter
    Clip _door_wooden_open;
    Clip _door_wooden_close;
    Clip _shutter;
    // Vehicle
    Clip _vehicle_door;
    // Photo Capture
    Clip _cameraShot;
    Clip _glitch;

    // Fills every clip that is not set with the sound made in code for it.
    void UseBuiltInClips();

    void Play_Button_Click_Sound(float volumeScale = 1.0f);
    // The button click through the scene's handler; nothing when there is none.
    static void PlayClick();
    void Play_Wake_Up_Sound(float volumeScale = 1.0f);
    void Play_Cash_Register_Sound(float volumeScale = 1.0f);
    void Play_Woosh_Sound(float volumeScale = 1.0f);
    void Play_Bill_Slide_Sound(float volumeScale = 1.0f);
    void Play_Gain_Something_Sound(float volumeScale = 1.0f);
    void Play_Error_Sound(float volumeScale = 1.0f);
    void Play_Coin_Sound(float volumeScale = 1.0f);
    void Play_Text_Message_Sound(float volumeScale = 1.0f);
    void Play_Enter_Bell_Sound(float volumeScale = 1.0f);
    void Play_XP_Gain_Sound(float volumeScale = 1.0f);
    void Play_GridAppear_Sound(float volumeScale = 1.0f);
    void Play_Scan_Sound(float volumeScale = 1.0f);
    void Play_Wooden_Door_Open_Sound(float volumeScale = 1.0f);
    void Play_Wooden_Door_Close_Sound(float volumeScale = 1.0f);
    void Play_Shutter_Sound(float volumeScale = 1.0f);
    void Play_Vehicle_Door_Sound(float volumeScale = 1.0f);
    void Play_CameraShot_Sound(float volumeScale = 1.0f);
    void Play_Glitch_Sound(float volumeScale = 1.0f);

    std::string_view TypeName() const override { return "SFXHandler_Gameplay"; }

protected:
    void OnCreate() override;
    void OnDestroy() override;
};

#pragma once
// VehicleControlsView: the driving controls, loaded by the panel loader when the player enters a
// car and unloaded when the player leaves it. Hold buttons feed the car controller's throttle,
// brake and handbrake (1 while held, 0 when released), the steering buttons its steering (-1,
// 0, +1); every frame while driving it shows the speed, the RPM bar and the gear, and offers
// the exit button only when the car stands still with no pedal fully pressed.
//
// When created it registers itself as `vehicleControlsView` of the scene references (cleared
// when it goes); its car is the one the panel loader's caller sets with SetVehicle, else, found
// once before its first frame, the one the player drives.

#include <functional>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class UIButton;
class UIGraphic;
class UIText;
class VehicleController;
}  // namespace engine
class ControllableVehicle;

class VehicleControlsView : public engine::Component {
public:
    static constexpr float kExitMaxSpeedKmh = 2.0f;
    static constexpr float kKeyAxisThreshold = 0.5f;  // movement-axis share that counts as a press
    // The gear display: the forward gear's number (first gear is 1), "N" or "R".
    static std::string GearLabel(int gear);

    engine::Ref<engine::UIButton> _btn_exitVehicle;
    // A filled image (its fill amount is set).
    engine::Ref<engine::UIGraphic> _img_rpm_bar;
    engine::Ref<engine::UIText> _txt_speed;
    engine::Ref<engine::UIText> _txt_gear;
    // Hold and steering buttons; polled for their pressed state each frame.
    engine::Ref<engine::UIButton> _btn_throttle;
    engine::Ref<engine::UIButton> _btn_brake;
    engine::Ref<engine::UIButton> _btn_handBrake;
    engine::Ref<engine::UIButton> _btn_steerLeft;
    engine::Ref<engine::UIButton> _btn_steerRight;

    // ---- Hooks ----
    std::function<void()> playClickSound;
    // Player controller: leave the car (InteractWithVehicle).
    std::function<void()> interactWithVehicle;
    // Repair shop: hide its off-screen indicator.
    std::function<void()> hideRepairShopIndicator;
    // Tutorial sequencer: step flag by field name, advance, mask an object.
    std::function<bool(std::string_view step)> isTutorialStepInProgress;
    std::function<void(bool)> continueTutorial;
    std::function<void(engine::SceneObject* masked)> setMaskedObject;

    void SetVehicle(ControllableVehicle* vehicle);
    ControllableVehicle* GetVehicle() const;

    void ThrottleInput(bool pressed);
    void BrakeInput(bool pressed);
    void HandBrakeInput(bool pressed);
    void SteerInput(int input);
    void ExitVehicle();
    void Change_ExitButton_ActiveState(bool activeState);

    std::string_view TypeName() const override { return "VehicleControlsView"; }

protected:
    void OnCreate() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    ControllableVehicle* FindDrivenVehicle() const;
    engine::VehicleController* Controller() const;
    bool TutorialActive(std::string_view step) const;
    int BrokenPieces() const;
    void PollButtons();
    void RefreshDisplay();

    engine::Ref<ControllableVehicle> _vehicle;
    bool _throttleHeld = false;
    bool _brakeHeld = false;
    bool _handBrakeHeld = false;
    int _steer = 0;
};

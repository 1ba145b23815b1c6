/*
 * Passes driving input to the car's physics controller and shows that controller's state on the
 * panel. Each frame polls buttons and keys first and sends changes through the input setters,
 * which remember the held state and write it to the controller; the display follows while the game
 * reports driving. All of this reaches the car through one reference, set by SetVehicle or filled
 * in Start, and without a car or controller the writes and the display do nothing. The exit button
 * and the interact key both end in ExitVehicle, which hands control back and unloads the panel.
 */
#include "UI/VehicleControlsView.h"

#include <algorithm>
#include <cmath>

#include "General/GamePlayManager.h"
#include "General/GeneralData.h"
#include "General/ReferenceManager.h"
#include "General/ResourceHandler.h"
#include "UI/InterfaceManager.h"
#include "Vehicle/ControllableVehicle.h"
#include "Vehicle/VehiclePhysicalStatus.h"
#include "engine/core/Format.h"
#include "engine/input/Input.h"
#include "engine/physics/VehicleController.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/tween/FillTarget.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGraphic.h"
#include "engine/ui/UIText.h"

namespace {

// A button that is not set counts as released, so the keys alone can still drive.
bool Pressed(const engine::Ref<engine::UIButton>& button) {
    const engine::UIButton* b = button.Get();
    return b != nullptr && b->IsPressed();
}

}  // namespace

std::string VehicleControlsView::GearLabel(int gear) {
    if (gear < 0) return "R";
    if (gear == 0) return "N";
    return std::to_string(gear);
}

void VehicleControlsView::OnCreate() {
    if (ReferenceManager* refs = ReferenceManager::Instance()) refs->vehicleControlsView = this;
    if (engine::UIButton* b = _btn_exitVehicle.Get()) Listen(b->onClick, [this] { ExitVehicle(); });
}

// Clears the registration only if it still points here. ExitVehicle may have cleared it already,
// or another panel may have taken the slot, and that entry must stay.
void VehicleControlsView::OnDestroy() {
    ReferenceManager* refs = ReferenceManager::Instance();
    if (refs != nullptr && refs->vehicleControlsView.Get() == this) refs->vehicleControlsView.Reset();
}

void VehicleControlsView::Start() {
    // The car is found once, when the panel loads: the one set, else the one the player drives.
    if (_vehicle.Get() == nullptr) _vehicle = FindDrivenVehicle();
    // The rest of Start is for onboarding only, and only when the repair step begins with a car
    // that has broken pieces.
    if (GeneralData::Instance().OnBoardingComplete()) return;
    if (!TutorialActive("repairAndTakeVehicleToGarage_InProgress") || BrokenPieces() <= 0) return;
    if (setMaskedObject) {
        setMaskedObject(_btn_exitVehicle ? &_btn_exitVehicle->GetObject() : nullptr);
    }
    if (continueTutorial) continueTutorial(false);
}

void VehicleControlsView::SetVehicle(ControllableVehicle* vehicle) { _vehicle = vehicle; }

ControllableVehicle* VehicleControlsView::GetVehicle() const { return _vehicle.Get(); }

// Takes the first car that reports the player as its driver. With none the result is null, and
// Controller then returns null too.
ControllableVehicle* VehicleControlsView::FindDrivenVehicle() const {
    for (ControllableVehicle* vehicle : GetWorldRef().FindObjectsOfType<ControllableVehicle>()) {
        if (vehicle->IsDrivenByPlayer()) return vehicle;
    }
    return nullptr;
}

engine::VehicleController* VehicleControlsView::Controller() const {
    ControllableVehicle* vehicle = GetVehicle();
    return vehicle != nullptr ? vehicle->physicsController.Get() : nullptr;
}

// An unset hook counts as a step that is not running, so the tutorial branches are skipped.
bool VehicleControlsView::TutorialActive(std::string_view step) const {
    return isTutorialStepInProgress && isTutorialStepInProgress(step);
}

// A missing car or status counts as zero broken pieces, which callers treat the same as a repaired
// car.
int VehicleControlsView::BrokenPieces() const {
    ControllableVehicle* vehicle = GetVehicle();
    const VehiclePhysicalStatus* status = vehicle != nullptr ? vehicle->PhysicalStatus() : nullptr;
    return status != nullptr ? status->BrokenPiecesCount() : 0;
}

void VehicleControlsView::Update() {
    PollButtons();
    const GamePlayManager* game = GamePlayManager::Instance();
    if (game != nullptr && game->DrivingVehicle()) RefreshDisplay();
}

void VehicleControlsView::PollButtons() {
    // The on-screen buttons, or on a desktop the movement keys (W S A D, arrows, d-pad, stick)
    // and Space for the handbrake. Only changes are passed on, so code (or the console) may set
    // the inputs meanwhile.
    const engine::Input& input = GetWorldRef().GetInput();
    const glm::vec2 move = input.MoveAxis();
    // The comparison is with the last state sent, not with the controller's value. Pressing W
    // while the throttle button is down keeps held at true, so nothing is sent; an axis value of
    // exactly 0.5 is not a press.
    if (bool held = Pressed(_btn_throttle) || move.y > kKeyAxisThreshold; held != _throttleHeld)
        ThrottleInput(held);
    if (bool held = Pressed(_btn_brake) || move.y < -kKeyAxisThreshold; held != _brakeHeld) BrakeInput(held);
    if (bool held = Pressed(_btn_handBrake) || input.GetKey("Space"); held != _handBrakeHeld)
        HandBrakeInput(held);
    // Right minus left gives -1, 0 or 1, so holding both sides cancels out to straight ahead.
    const int steer = (Pressed(_btn_steerRight) || move.x > kKeyAxisThreshold ? 1 : 0) -
                      (Pressed(_btn_steerLeft) || move.x < -kKeyAxisThreshold ? 1 : 0);
    if (steer != _steer) SteerInput(steer);
    // E (or the pad's A) leaves the car while the exit button may be pressed.
    const engine::UIButton* exit = _btn_exitVehicle.Get();
    // The key obeys the same rule as the button: while RefreshDisplay keeps the button hidden at
    // speed, or the tutorial has made it non-interactable, pressing the key does nothing.
    if (input.IsInteractPressed() && exit != nullptr && exit->GetObject().IsActiveInHierarchy() &&
        exit->IsInteractable()) {
        ExitVehicle();
    }
}

void VehicleControlsView::RefreshDisplay() {
    const engine::VehicleController* controller = Controller();
    if (controller == nullptr) return;
    // Reversing reads negative: the display and the exit rule go by how fast, not which way.
    const float speed = std::fabs(controller->SpeedKmh());
    if (engine::UIText* text = _txt_speed.Get()) text->SetText(engine::Format("{0:F0} <size=50>KM/H", speed));
    if (auto* bar = dynamic_cast<engine::FillTarget*>(_img_rpm_bar.Get())) {
        const float maxRpm = controller->tuning.maxEngineRpm;
        // The share of the maximum, kept within 0 to 1: 3000 of 6000 rpm fills half the bar. A
        // maximum of zero gives an empty bar instead of a division by zero.
        bar->SetFillAmount(maxRpm > 0.0f ? std::clamp(controller->EngineRpm() / maxRpm, 0.0f, 1.0f) : 0.0f);
    }
    if (engine::UIText* text = _txt_gear.Get()) text->SetText(GearLabel(controller->Gear()));
    // At 2.0 km/h the button may still show, at 2.1 it hides. Only a pedal at exactly 1 blocks it,
    // which is what the held inputs write; the handbrake does not count.
    Change_ExitButton_ActiveState(speed <= kExitMaxSpeedKmh && controller->throttle != 1.0f &&
                                  controller->brake != 1.0f);
}

void VehicleControlsView::ThrottleInput(bool pressed) {
    _throttleHeld = pressed;
    if (engine::VehicleController* c = Controller()) c->throttle = pressed ? 1.0f : 0.0f;
}

void VehicleControlsView::BrakeInput(bool pressed) {
    _brakeHeld = pressed;
    if (engine::VehicleController* c = Controller()) c->brake = pressed ? 1.0f : 0.0f;
}

void VehicleControlsView::HandBrakeInput(bool pressed) {
    _handBrakeHeld = pressed;
    if (engine::VehicleController* c = Controller()) c->handbrake = pressed ? 1.0f : 0.0f;
}

void VehicleControlsView::SteerInput(int input) {
    // Callers may pass any number; 5 becomes 1, so the controller gets only -1, 0 or 1.
    _steer = std::clamp(input, -1, 1);
    if (engine::VehicleController* c = Controller()) c->steering = static_cast<float>(_steer);
}

void VehicleControlsView::Change_ExitButton_ActiveState(bool activeState) {
    engine::UIButton* button = _btn_exitVehicle.Get();
    // Called every frame while driving, but works only when the shown state changes. The tutorial
    // rules below are therefore checked at the moment the button is about to appear, not
    // continuously.
    if (button == nullptr || button->GetObject().IsActiveSelf() == activeState) return;
    if (activeState && !GeneralData::Instance().OnBoardingComplete()) {
        const ControllableVehicle* vehicle = GetVehicle();
        const bool inGarage = vehicle != nullptr && vehicle->currentRegion == Regions::Garage;
        if (TutorialActive("repairAndTakeVehicleToGarage_InProgress")) {
            const bool inShop = vehicle != nullptr && vehicle->vehicleIsInRepairShop;
            // Once nothing is broken, the player may get out only in the garage during this step.
            if (BrokenPieces() <= 0) {
                button->SetInteractable(inGarage);
            } else if (inShop && !button->IsInteractable()) {
                button->SetInteractable(true);
                if (continueTutorial) continueTutorial(false);
            } else if (!inShop && button->IsInteractable()) {
                button->SetInteractable(false);
                if (continueTutorial) continueTutorial(false);
            }
        } else if (TutorialActive("buySecondVehicle_InProgress")) {
            button->SetInteractable(inGarage);
        }
    }
    button->GetObject().SetActive(activeState);
}

void VehicleControlsView::ExitVehicle() {
    if (playClickSound) playClickSound();
    // Fetched before the hook makes the player leave, for the busy mark further down.
    ControllableVehicle* vehicle = GetVehicle();
    if (interactWithVehicle) interactWithVehicle();
    if (InterfaceManager* hud = InterfaceManager::Instance()) hud->Change_FPS_Controls_ActiveState(true);
    if (hideRepairShopIndicator) hideRepairShopIndicator();
    if (!GeneralData::Instance().OnBoardingComplete() &&
        TutorialActive("repairAndTakeVehicleToGarage_InProgress")) {
        if (continueTutorial) continueTutorial(true);
        if (ReferenceManager* refs = ReferenceManager::Instance()) {
            if (engine::SceneObject* controls = refs->controls.Get()) controls->SetActive(true);
        }
        if (vehicle != nullptr) {
            const VehiclePhysicalStatus* status = vehicle->PhysicalStatus();
            // During the repair step a car left with broken pieces is marked busy; a car without
            // any keeps its flag as it was.
            if (status != nullptr && status->BrokenPiecesCount() > 0) vehicle->vehicleIsBusy = true;
        }
    }
    if (ReferenceManager* refs = ReferenceManager::Instance();
        refs != nullptr && refs->vehicleControlsView.Get() == this) {
        // Dropped before the unload, so nobody finds this panel through the scene references while
        // it goes away.
        refs->vehicleControlsView.Reset();
    }
    if (ResourceHandler* resources = ResourceHandler::Instance()) resources->Unload_VehicleControls();
}

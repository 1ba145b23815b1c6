/*
 * Runs the repair shop from a car's arrival to its return. Trigger events keep the list of cars
 * inside, and RepairPaid accepts a repair only when exactly one damaged car is there.
 * PrepareVehicleForRepair then claims that car in _vehicleInRepair, sets it on the bay and starts
 * LiftRoutine; StartRepairing later begins the timed work, and RepairRoutine lowers the car and
 * ends in HandBack. _phase follows these stages from Lifting through Repairing and Lowering back
 * to Idle. The routines fetch the car again after their waits, and Abandon resets the shop if it
 * has gone.
 */
#include "Repair/RepairHandler.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "AI_Bots/AI_RepairManager.h"
#include "General/Enums.h"
#include "General/GamePlayManager.h"
#include "General/GeneralData.h"
#include "General/OnBoardingHandler.h"
#include "General/SavedDataHandler.h"
#include "Other/HelperExtensions.h"
#include "Vehicle/Vehicle.h"
#include "Vehicle/VehicleBay.h"
#include "Vehicle/VehiclePhysicalStatus.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"

namespace {

constexpr const char* kLabel = "RepairHandler";
constexpr const char* kTutorialRepairStep = "repairAndTakeVehicleToGarage_InProgress";
constexpr float kLiftClearance = 0.074f;  // m below the body's floor, where the arms take the car

bool TutorialRepairStep() {
    const OnBoardingHandler* tutorial = OnBoardingHandler::Instance();
    return tutorial != nullptr && tutorial->IsStepInProgress(kTutorialRepairStep);
}

void ContinueTutorial() {
    if (OnBoardingHandler* tutorial = OnBoardingHandler::Instance()) tutorial->Continue(true);
}

bool PlayerDriving() {
    const GamePlayManager* manager = GamePlayManager::Instance();
    return manager != nullptr && manager->DrivingVehicle();
}

// A car without a physical status counts as undamaged, so CanRepair turns it down.
int BrokenPieces(const Vehicle& vehicle) {
    const VehiclePhysicalStatus* status = vehicle.PhysicalStatus();
    return status != nullptr ? status->BrokenPiecesCount() : 0;
}

// The world-space bounds of a box collider: its centre and half extents.
void WorldBounds(const engine::BoxCollider& box, glm::vec3& center, glm::vec3& extents) {
    const engine::Transform& t = box.GetObject().GetTransform();
    // The bounds start inverted so that the first corner replaces both. It has to be lowest() for
    // the upper one, since min() of a float is the smallest positive value and would be wrong for
    // negative coordinates.
    glm::vec3 lo(std::numeric_limits<float>::max());
    glm::vec3 hi(std::numeric_limits<float>::lowest());
    // The three low bits of i choose the sign on x, y and z. For example i = 5 is binary 101 and
    // gives the corner +x, -y, +z.
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 corner =
            box.center +
            0.5f * box.size * glm::vec3(i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f, i & 4 ? 1.0f : -1.0f);
        // Corners are transformed one by one because a turned box needs larger axis-aligned
        // bounds: a 2 by 2 footprint turned by 45 degrees has half extents of about 1.41 instead
        // of 1.
        const glm::vec3 world = t.TransformPoint(corner);
        lo = glm::min(lo, world);
        hi = glm::max(hi, world);
    }
    center = (lo + hi) * 0.5f;
    extents = (hi - lo) * 0.5f;
}

}  // namespace

// Time grows with the damage but never drops below that of two parts. At 3 seconds per part, 5
// broken pieces take 15 seconds and 1 piece takes 6, not 3. Negative inputs count as zero, and the
// tutorial repair has its own fixed time.
float RepairHandler::RepairSeconds(int brokenPieces, int secondsPerPart, bool tutorialRepair) {
    if (tutorialRepair) return kTutorialRepairSeconds;
    const int perPart = std::max(0, secondsPerPart);
    return static_cast<float>(std::max(perPart * std::max(0, brokenPieces), 2 * perPart));
}

// Only a collider whose own object carries the player vehicle tag is considered. The search then
// climbs from that object through at most kParentsSearched parents, as the Vehicle may sit above
// the part that was hit.
Vehicle* RepairHandler::VehicleOfCollider(const engine::Collider& collider) {
    const engine::SceneObject& object = collider.GetObject();
    if (!object.CompareTag(EnumName(GeneralTags::PlayerVehicle))) return nullptr;
    const engine::SceneObject* at = &object;
    for (int level = 0; at != nullptr && level <= kParentsSearched; ++level, at = at->Parent()) {
        if (Vehicle* vehicle = at->GetComponent<Vehicle>()) return vehicle;
    }
    return nullptr;
}

void RepairHandler::OnCreate() { instance_ = this; }

AI_RepairManager* RepairHandler::Ai_RepairManager() const { return _ai_RepairManager.Get(); }

Vehicle* RepairHandler::VehicleInRepair() const { return _vehicleInRepair.Get(); }

// The reference doubles as the shop's lock. It also reads as free once the car has been destroyed,
// even if _phase has not yet returned to Idle.
bool RepairHandler::RepairInProgress() const { return _vehicleInRepair.Get() != nullptr; }

void RepairHandler::OnDestroy() {
    // Clears the pointer only if it still refers to this object, so a newer handler that has taken
    // over stays registered.
    if (instance_ == this) instance_ = nullptr;
}

// ---------------------------------------------------------------- the shop list

int RepairHandler::NumberOfVehiclesInRepairShop() {
    // Destroyed cars are dropped before counting, so calling this also tidies the list. The
    // trigger methods rely on that side effect.
    std::erase_if(_vehiclesInRepairShop, [](const engine::Ref<Vehicle>& v) { return v.Get() == nullptr; });
    return static_cast<int>(_vehiclesInRepairShop.size());
}

Vehicle* RepairHandler::Get_VehicleToRepair() {
    // The count runs first and removes dead references, so front() is a live car.
    return NumberOfVehiclesInRepairShop() > 0 ? _vehiclesInRepairShop.front().Get() : nullptr;
}

void RepairHandler::TriggerEnter(const engine::Collider& collider) {
    Vehicle* vehicle = VehicleOfCollider(collider);
    if (vehicle == nullptr) return;
    NumberOfVehiclesInRepairShop();
    const engine::Ref<Vehicle> ref(vehicle);
    // One car can send several enter events through different colliders, and this check keeps it
    // in the list once.
    if (std::find(_vehiclesInRepairShop.begin(), _vehiclesInRepairShop.end(), ref) ==
        _vehiclesInRepairShop.end()) {
        _vehiclesInRepairShop.push_back(ref);
        vehicle->vehicleIsInRepairShop = true;
    }
    // The hint is shown only to a player at the wheel of a damaged car; an intact car gets none.
    if (PlayerDriving() && BrokenPieces(*vehicle) > 0) Guide(kGuideExitAndTalk);
}

void RepairHandler::TriggerExit(const engine::Collider& collider) {
    if (NumberOfVehiclesInRepairShop() == 0) return;
    Vehicle* vehicle = VehicleOfCollider(collider);
    if (vehicle == nullptr) return;
    const engine::Ref<Vehicle> ref(vehicle);
    auto it = std::find(_vehiclesInRepairShop.begin(), _vehiclesInRepairShop.end(), ref);
    if (it == _vehiclesInRepairShop.end()) return;
    _vehiclesInRepairShop.erase(it);
    vehicle->vehicleIsInRepairShop = false;
    if (!PlayerDriving()) return;
    // Outside the tutorial's repair step, leaving just hides the hint. During the step, a car that
    // is still damaged brings up the hint to drive back to the shop.
    if (GeneralData::Instance().OnBoardingComplete() || !TutorialRepairStep()) {
        HideGuide();
    } else if (BrokenPieces(*vehicle) > 0) {
        Guide(kGuideDriveToShop);
    }
}

// Takes a car off the list without a trigger event. Unlike TriggerExit it leaves the guide text
// alone, and a car that is not listed is ignored.
void RepairHandler::RemoveVehicleFromShopList(Vehicle& vehicle) {
    auto it =
        std::find(_vehiclesInRepairShop.begin(), _vehiclesInRepairShop.end(), engine::Ref<Vehicle>(&vehicle));
    if (it == _vehiclesInRepairShop.end()) return;
    _vehiclesInRepairShop.erase(it);
    vehicle.vehicleIsInRepairShop = false;
}

void RepairHandler::Change_OffScreenIndicator_ActiveState(bool activeState) {
    if (engine::SceneObject* marker = _offScreenIndicator.Get()) marker->SetActive(activeState);
}

void RepairHandler::Guide(const std::string& message) {
    GamePlayManager* manager = GamePlayManager::Instance();
    // The callback may be unset, and calling an empty std::function would throw.
    if (manager != nullptr && manager->showGuide) manager->showGuide(message);
}

void RepairHandler::HideGuide() {
    GamePlayManager* manager = GamePlayManager::Instance();
    if (manager != nullptr && manager->hideGuide) manager->hideGuide();
}

// ---------------------------------------------------------------- paying and preparing

bool RepairHandler::CanRepair() {
    if (RepairInProgress()) return false;
    // With two cars inside it would be unclear which one the payment is for, so anything but one
    // is refused.
    if (NumberOfVehiclesInRepairShop() != 1) return false;
    const Vehicle* vehicle = Get_VehicleToRepair();
    return vehicle != nullptr && BrokenPieces(*vehicle) > 0;
}

// Checks everything again before recording, so a car that left or a repair that began in the
// meantime costs no entry in the saved data. False means that nothing was started.
bool RepairHandler::RepairPaid(int feeCharged) {
    if (!CanRepair()) {
        engine::Log::Write(kLabel, "RepairPaid > no repair can start now; nothing recorded");
        return false;
    }
    Vehicle* vehicle = Get_VehicleToRepair();
    SavedDataHandler* saved = SavedDataHandler::Instance;
    // The record is written only for an owned car with a valid index. Any other car is still
    // repaired, just without an entry.
    if (saved != nullptr && vehicle->owned && vehicle->savedVehicleDataIndex >= 0) {
        saved->VehicleWasFixed(vehicle->savedVehicleDataIndex, feeCharged);
    } else {
        engine::Log::Write(kLabel, "RepairPaid > " + vehicle->GetObject().Name() +
                                       " has no saved record to note the repair in");
    }
    _feeCharged = feeCharged;
    return PrepareVehicleForRepair();
}

// Claims the car, sets it on the bay, measures it for the lift and fixes the repair time, all
// before the mechanic is sent and the lift starts. Both of those depend on the state set here.
bool RepairHandler::PrepareVehicleForRepair() {
    Vehicle* vehicle = Get_VehicleToRepair();
    if (vehicle == nullptr || RepairInProgress()) {
        engine::Log::Write(kLabel, vehicle == nullptr ? "PrepareVehicleForRepair > no car in the shop"
                                                      : "PrepareVehicleForRepair > a repair already runs");
        return false;
    }
    _vehicleInRepair = vehicle;
    if (VehicleBay* bay = _vehicleBay.Get()) {
        // Once the car is a child of the bay, resetting its local transform puts it exactly at the
        // bay's origin and orientation.
        vehicle->GetObject().SetParent(&bay->GetObject(), true);
        HelperExtensions::ResetLocalTransform(vehicle->GetTransform(), true, true, true);
    }
    vehicle->vehicleIsBusy = false;
    if (SavedDataHandler* saved = SavedDataHandler::Instance;
        saved != nullptr && vehicle->savedVehicleDataIndex >= 0) {
        const engine::Transform& t = vehicle->GetTransform();
        // Saved after the car was moved, so the record holds its place on the bay and not where
        // the player stopped.
        saved->SaveVehiclePosAndRot(vehicle->savedVehicleDataIndex, t.Position(), t.EulerAngles().y,
                                    std::nullopt, false, false);
    }
    if (VehicleBay* bay = _vehicleBay.Get()) bay->Set_AreaIndicator_ActiveState(false);
    vehicle->vehicleIsBusy = true;

    // A drivable car could still be rolling. Freezing the body and clearing both velocities keeps
    // physics from pulling it away from the lift.
    if (vehicle->Controllable() != nullptr) {
        if (auto* body = vehicle->GetObject().GetComponent<engine::Rigidbody>()) {
            body->constraints = engine::Rigidbody::FreezeAll;
            body->SetVelocity(glm::vec3(0.0f));
            body->SetAngularVelocity(glm::vec3(0.0f));
        }
    }
    if (const engine::BoxCollider* box = vehicle->_boundaryBox.Get()) {
        glm::vec3 center;
        glm::vec3 extents;
        WorldBounds(*box, center, extents);
        // For a box standing above world height zero, the absolute difference is the height of its
        // lowest point. With a centre at 1.0 and a half height of 0.7 that is 0.3, and the arms
        // stop at 0.3 - 0.074 = 0.226.
        _vehicleLiftPosition = std::abs(extents.y - center.y) - kLiftClearance;
    } else {
        _vehicleLiftPosition = 0.0f;
    }
    // Worked out once here and kept. The timer, the countdown and the sound all use this value, so
    // they agree even if the tutorial step changes later.
    _timeToCompleteRepair = RepairSeconds(BrokenPieces(*vehicle), _timeToRepairOnePart, TutorialRepairStep());
    _repairEndsAt = 0.0;
    _phase = Phase::Lifting;

    if (AI_RepairManager* mechanic = _ai_RepairManager.Get()) mechanic->GoAndRepairVehicle();
    vehicle->Change_VehicleOwnershipBadge_ActiveStatus(false);
    StartRoutine(LiftRoutine(engine::Ref<Vehicle>(vehicle)), kLiftRoutine);
    return true;
}

// ---------------------------------------------------------------- the lift

void RepairHandler::MoveColumns(float x, float seconds) {
    engine::TweenManager& tweens = engine::Tweens(GetWorldRef());
    // The columns mirror each other: an x of 2 sends the first to 2 and the second to -2, with
    // their local y and z unchanged.
    int side = 1;
    for (engine::SceneObject* column : {_forkliftBase_1.Get(), _forkliftBase_2.Get()}) {
        if (column != nullptr) {
            glm::vec3 local = column->GetTransform().LocalPosition();
            local.x = x * static_cast<float>(side);
            // A move still running on the column is ended first, otherwise two tweens would fight
            // over its position.
            tweens.KillByTarget(column);
            tweens.MoveLocal(*column, local, seconds).SetOwner(&GetObject());
        }
        // Flipped even when a column is missing, so the other one keeps its own side.
        side = -side;
    }
}

// Sends both arms to height y at constant speed, so the duration depends on the distance. With
// local set, y is relative to the arm's parent, otherwise it is a world height.
void RepairHandler::MoveArms(float y, bool local) {
    engine::TweenManager& tweens = engine::Tweens(GetWorldRef());
    auto move = [&](engine::SceneObject* arm, engine::TweenHandle& handle) {
        // The old move ends before the new one begins, and also when the arm is missing, so the
        // handle does not report a stale movement.
        if (handle.IsActive()) handle.Kill();
        if (arm == nullptr) return;
        if (local) {
            glm::vec3 to = arm->GetTransform().LocalPosition();
            to.y = y;
            handle = tweens.MoveLocalAtSpeed(*arm, to, kArmSpeed).SetOwner(&GetObject());
        } else {
            glm::vec3 to = arm->GetTransform().Position();
            to.y = y;
            handle = tweens.MoveAtSpeed(*arm, to, kArmSpeed).SetOwner(&GetObject());
        }
    };
    move(_forkliftArm_1.Get(), _armTween_1);
    move(_forkliftArm_2.Get(), _armTween_2);
}

// Watches the first arm alone. If there is no such arm the waiting loops end at once instead of
// hanging.
bool RepairHandler::ArmMoving() const { return _armTween_1.IsActive(); }

// Brings the columns in, raises the arms to the car's underside, then attaches the car and lifts
// it. It ends as the arms start to rise; the repair itself waits for StartRepairing.
engine::Routine RepairHandler::LiftRoutine(engine::Ref<Vehicle> vehicle) {
    // An arm that was not assigned is taken from the first child of its column.
    if (_forkliftArm_1.Get() == nullptr) {
        engine::SceneObject* base = _forkliftBase_1.Get();
        if (base != nullptr && base->ChildCount() > 0) _forkliftArm_1 = base->Child(0);
    }
    if (_forkliftArm_2.Get() == nullptr) {
        engine::SceneObject* base = _forkliftBase_2.Get();
        if (base != nullptr && base->ChildCount() > 0) _forkliftArm_2 = base->Child(0);
    }
    MoveColumns(kColumnInX, 0.3f);
    // Slightly longer than the 0.3 second column move, so the arms start only once the columns are
    // in place.
    co_await engine::Wait::Seconds(0.4f);
    MoveArms(_vehicleLiftPosition, false);
    while (ArmMoving()) co_await engine::Wait::Seconds(kPollSeconds);
    Vehicle* car = vehicle.Get();
    if (car == nullptr) {
        Abandon("the car went before the lift took it");
        co_return;
    }
    // Attached only now, when the arm has reached the car, so that the car rises with it and keeps
    // its world pose.
    if (engine::SceneObject* arm = _forkliftArm_1.Get()) car->GetObject().SetParent(arm, true);
    MoveArms(kArmRaisedHeight, true);
}

// ---------------------------------------------------------------- the repair

void RepairHandler::StartRepairing() {
    if (!RepairInProgress()) {
        // No car while the phase is not Idle means it vanished after being accepted, so the lift
        // must be reset. In Idle there is nothing to undo and a log line is enough.
        if (_phase != Phase::Idle) {
            Abandon("the car went before its repair started");
        } else {
            engine::Log::Write(kLabel, "StartRepairing > no car on the lift");
        }
        return;
    }
    _phase = Phase::Repairing;
    // An absolute end time on the world clock lets SecondsLeft work out the remainder without a
    // counter of its own.
    _repairEndsAt = GetWorldRef().GetClock().Time() + _timeToCompleteRepair;
    // Routines left from an earlier start are stopped first, so that two of them cannot work on
    // the same car.
    StopRoutine(kRepairRoutine);
    StopRoutine(kSoundRoutine);
    StartRoutine(RepairRoutine(_vehicleInRepair), kRepairRoutine);
    StartRoutine(RepairSoundRoutine(), kSoundRoutine);
}

float RepairHandler::SecondsLeft() const {
    // Zero outside the Repairing phase, so the countdown shows nothing while the car is lifted or
    // lowered.
    if (_phase != Phase::Repairing || _repairEndsAt <= 0.0) return 0.0f;
    return static_cast<float>(std::max(0.0, _repairEndsAt - GetWorldRef().GetClock().Time()));
}

// Waits out the repair, sends the mechanic away, restores the car's look, then plays the lift
// backwards. The car can be destroyed during any wait, so it is fetched from the reference again
// before use.
engine::Routine RepairHandler::RepairRoutine(engine::Ref<Vehicle> vehicle) {
    co_await engine::Wait::Seconds(_timeToCompleteRepair);
    if (AI_RepairManager* mechanic = _ai_RepairManager.Get()) mechanic->GoAndStandAtIdlePoint();
    co_await engine::Wait::Seconds(2.0f);
    Vehicle* car = vehicle.Get();
    if (car == nullptr) {
        Abandon("the car went during its repair");
        co_return;
    }
    if (VehiclePhysicalStatus* status = car->PhysicalStatus()) status->RemoveCrashedMat();
    _phase = Phase::Lowering;
    _repairEndsAt = 0.0;
    co_await engine::Wait::Seconds(1.0f);
    // Back to the world height at which the car was picked up, which puts it on the ground again.
    MoveArms(_vehicleLiftPosition, false);
    while (ArmMoving()) co_await engine::Wait::Seconds(kPollSeconds);
    car = vehicle.Get();
    if (car == nullptr) {
        Abandon("the car went while it was let down");
        co_return;
    }
    if (VehicleBay* bay = _vehicleBay.Get()) {
        // The car must leave the arm before the arms drop to zero, or it would be dragged down
        // with them. The reset also removes any drift from the ride.
        car->GetObject().SetParent(&bay->GetObject(), true);
        HelperExtensions::ResetLocalTransform(car->GetTransform(), true, true, true);
    }
    MoveArms(0.0f, true);
    while (ArmMoving()) co_await engine::Wait::Seconds(kPollSeconds);
    MoveColumns(kColumnOutX, 1.0f);
    // Shorter than the column move of 1 second, so the car is handed back while the columns are
    // still sliding out.
    co_await engine::Wait::Seconds(0.5f);
    car = vehicle.Get();
    if (car == nullptr) {
        Abandon("the car went before it was handed back");
        co_return;
    }
    HandBack(*car);
}

// Undoes the claim made in PrepareVehicleForRepair: the car can be entered again, its badge and
// the bay's indicator return, and the shop is free.
void RepairHandler::HandBack(Vehicle& vehicle) {
    vehicle.vehicleIsBusy = false;
    if (VehicleBay* bay = _vehicleBay.Get()) bay->Set_AreaIndicator_ActiveState(true);
    vehicle.Change_VehicleOwnershipBadge_ActiveStatus(true);
    // Cleared before the mechanic refreshes, so that anything asking RepairInProgress from there
    // already gets the answer no.
    _vehicleInRepair.Reset();
    _phase = Phase::Idle;
    // The repair was recorded with its payment; the shop is free again.
    if (AI_RepairManager* mechanic = _ai_RepairManager.Get()) mechanic->RefreshTalkable();
    if (TutorialRepairStep()) ContinueTutorial();
}

// Returns the shop to its resting state when the car is gone, so there is no car to reset here.
// The routines that call it end themselves straight afterwards.
void RepairHandler::Abandon(const char* why) {
    engine::Log::Write(kLabel, std::string("the repair ends early: ") + why);
    // The sound runs in its own routine and would otherwise go on to its loop and end clips after
    // the speaker was stopped.
    StopRoutine(kSoundRoutine);
    if (engine::AudioSource* speaker = _audioSource_repair.Get()) speaker->Stop();
    MoveArms(0.0f, true);
    MoveColumns(kColumnOutX, 1.0f);
    if (VehicleBay* bay = _vehicleBay.Get()) bay->Set_AreaIndicator_ActiveState(true);
    _vehicleInRepair.Reset();
    _phase = Phase::Idle;
    _repairEndsAt = 0.0;
    if (AI_RepairManager* mechanic = _ai_RepairManager.Get()) {
        // A mechanic still at work is sent back, since the normal dismissal in RepairRoutine is
        // not reached on this path.
        if (mechanic->IsRepairing()) mechanic->GoAndStandAtIdlePoint();
        mechanic->RefreshTalkable();
    }
}

// Plays the start clip, loops the work sound, then closes with the end clip. Without a speaker or
// a start clip the whole sequence is silent.
engine::Routine RepairHandler::RepairSoundRoutine() {
    engine::AudioSource* speaker = _audioSource_repair.Get();
    if (speaker == nullptr || !_repair_start) co_return;
    const float startLength = static_cast<float>(_repair_start->DurationSeconds());
    speaker->SetLoop(false);
    speaker->PlayOneShot(_repair_start);
    // The loop comes in 0.1 seconds before the start clip ends, which avoids a gap between them.
    // The clamp covers clips shorter than that.
    co_await engine::Wait::Seconds(std::max(0.0f, startLength - 0.1f));
    if ((speaker = _audioSource_repair.Get()) == nullptr) co_return;
    if (_repair_loop) {
        speaker->SetClip(_repair_loop);
        speaker->SetLoop(true);
        speaker->Play();
    }
    // With a start clip of 1.5 seconds and a repair of 10, the waits are 1.4 + 8.5 = 9.9 seconds,
    // so the end clip begins just before the repair time is up.
    co_await engine::Wait::Seconds(std::max(0.0f, _timeToCompleteRepair - startLength));
    if ((speaker = _audioSource_repair.Get()) == nullptr) co_return;
    speaker->SetLoop(false);
    speaker->Stop();
    if (_repair_end) speaker->PlayOneShot(_repair_end);
}

std::string_view RepairHandler::PhaseName(Phase phase) {
    switch (phase) {
        case Phase::Lifting:
            return "lifting";
        case Phase::Repairing:
            return "repairing";
        case Phase::Lowering:
            return "lowering";
        // Leaves the switch for the shared return below, which also covers a value outside the
        // enum.
        case Phase::Idle:
            break;
    }
    return "idle";
}

// ---------------------------------------------------------------- the trigger

void RepairShopTrigger::OnTriggerEnter(engine::Collider& other) {
    // The trigger keeps no state and only passes the event on, doing nothing when no shop is
    // attached.
    if (RepairHandler* shop = repairHandler.Get()) shop->TriggerEnter(other);
}

void RepairShopTrigger::OnTriggerExit(engine::Collider& other) {
    if (RepairHandler* shop = repairHandler.Get()) shop->TriggerExit(other);
}

/*
 * Makes a placed car drivable and keeps its camera, wheel models, fuel and damage in step with the
 * physics controller. InitializeVehicle does the setup: it builds the camera, tunes the engine,
 * fills the tank, finds a speaker and hooks the collision callback. From then on the controller is
 * the source: its impacts arrive through that callback in CollisionReported, LateUpdate copies its
 * wheel poses to the models, and PlayerGotOut reads its fuel for the saved record. A missing
 * controller is tolerated throughout; the steps that depend on it are skipped.
 */
#include "Vehicle/ControllableVehicle.h"

#include <algorithm>
#include <cmath>

#include "General/GeneralData.h"
#include "General/ReferenceManager.h"
#include "General/SavedDataHandler.h"
#include "Vehicle/VehiclePhysicalStatus.h"
#include "Vehicle/VehicleReferences.h"
#include "Vehicle/VehicleRegistry.h"
#include "Vehicle/VehicleSounds.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/VehicleController.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace {

constexpr const char* kLabel = "ControllableVehicle";
// Behind and above the car, in its own axes, for a scene without a camera template.
const glm::vec3 kDefaultFollowOffset{0.0f, 1.6f, -6.0f};

}  // namespace

void ControllableVehicle::InitializeVehicle() {
    CreateVirtualCamera();
    if (currentRegion == Regions::Garage && GeneralData::Instance().OnBoardingComplete()) {
        if (ReferenceManager* refs = ReferenceManager::Instance())
            refs->Change_Garage_OffScreenIndicator_ActiveState(true);
    }
    if (auto* body = GetObject().GetComponentInChildren<engine::MeshRenderer>(true)) {
        body->GetObject().SetLayer(VehicleReferences::Layer_lightEnabled());
    }
    SetEngine();
    TakeFuelFromRecord();
    // A speaker that is already set is kept, and one already on the car is preferred to a new one,
    // so running this again does not add a second source.
    if (_collisionAudio.Get() == nullptr) {
        engine::AudioSource* speaker = GetObject().GetComponent<engine::AudioSource>();
        _collisionAudio = speaker != nullptr ? speaker : GetObject().AddComponent<engine::AudioSource>();
    }
    if (engine::VehicleController* controller = physicsController.Get()) {
        // The controller stores this callback, so it holds a Ref instead of a bare pointer and
        // looks up the car and its controller again at each impact. If either is null, the report
        // is dropped.
        engine::Ref<ControllableVehicle> self(this);
        controller->onCollision = [self](engine::SceneObject& hitPart, const engine::Collision& collision) {
            ControllableVehicle* car = self.Get();
            engine::VehicleController* c = car != nullptr ? car->physicsController.Get() : nullptr;
            // The controller still reads the speed it went into the impact with.
            if (c != nullptr)
                car->CollisionReported(hitPart, collision.object.Get(), collision.relativeSpeed,
                                       c->SpeedKmh());
        };
    }
    // Needs the camera made at the top of this method. The camera gets driving priority here only
    // if the controller already accepts control.
    ToggleVirtualCamera();
}

void ControllableVehicle::TakeFuelFromRecord() {
    engine::VehicleController* controller = physicsController.Get();
    if (controller == nullptr) return;
    // The leading :: picks the type; inside the class the plain name finds the member function
    // VehicleRegistry(). The tank size is set before the record is looked up, so a car without a
    // record still gets the capacity of its type.
    if (const ::VehicleRegistry* entry = VehicleRegistry())
        controller->tuning.fuelTankLitres = GeneralData::FuelTankCapacity(entry->vehicleType);
    const ::SavedVehicleData* record = SavedVehicleData();
    if (record == nullptr) return;
    if (record->fuelAmount > 0.0f) {
        controller->SetFuelLitres(record->fuelAmount);
    } else {
        // No car of the game runs dry, so an empty record is one that never held the fuel.
        engine::Log::Write(kLabel,
                           GetObject().Name() + " > the saved record holds no fuel; the tank is full");
    }
}

// Clones the scene's camera template next to the car, or builds a plain camera when that fails.
// Both routes then share the same follow, look-at and obstacle setup, which adjusts the offsets
// the camera already carries.
void ControllableVehicle::CreateVirtualCamera() {
    engine::World& world = *GetWorld();
    engine::SceneObject* parent = GetObject().Parent();
    const engine::SceneObject* cameraTemplate = VehicleReferences::VC_Vehicle(world);
    engine::SceneObject* object = cameraTemplate != nullptr ? world.Clone(*cameraTemplate, parent) : nullptr;
    engine::VirtualCamera* camera =
        object != nullptr ? object->GetComponent<engine::VirtualCamera>() : nullptr;
    // Covers a missing template as well as a clone without a VirtualCamera. The useless clone is
    // destroyed first, or it would stay behind in the scene.
    if (camera == nullptr) {
        if (object != nullptr) world.Destroy(object);
        object = world.CreateObject(VehicleReferences::kVehicleCameraName, parent);
        camera = object->AddComponent<engine::VirtualCamera>(0);
        camera->SetFollow(nullptr, kDefaultFollowOffset, engine::VirtualCamera::FollowSpace::Target);
    }
    const engine::BoxCollider* box = _boundaryBox.Get();
    const float height = box != nullptr ? box->size.y : 0.0f;
    // Raises the camera by the height of the car, so tall bodies don't fill the view. With the
    // default offset of 1.6 and a box 1.5 high it follows at 3.1; without a box the offset stays
    // as it was.
    camera->SetFollow(&GetObject(), camera->FollowOffset() + glm::vec3(0.0f, height, 0.0f),
                      camera->GetFollowSpace());
    camera->SetLookAt(&GetObject(), camera->LookAtOffset());
    // Cast from just above the roof: clear of the ground, the kerbs and the car itself.
    const float roof = box != nullptr ? box->center.y + box->size.y * 0.5f : height;
    // For a box 1.5 high centred at 0.75 the roof is at 1.5 and the cast starts at 1.9, which
    // leaves 0.1 between the roof and the 0.3 radius.
    camera->SetObstacleAvoidance(_cameraObstacleLayers, kCameraObstacleRadius,
                                 {0.0f, roof + kCameraObstacleRadius + 0.1f, 0.0f});
    object->SetName(std::string(VehicleReferences::kVehicleCameraName) + "_" + GetObject().Name());
    _virtualCamera = camera;
}

void ControllableVehicle::SetEngine() {
    engine::VehicleController* controller = physicsController.Get();
    const ::VehicleRegistry* entry = VehicleRegistry();
    if (controller == nullptr || entry == nullptr) {
        engine::Log::Write(kLabel,
                           GetObject().Name() + " > SetEngine: no controller or catalogue entry; left as is");
        return;
    }
    engine::VehicleTuning& tuning = controller->tuning;
    tuning.speedLimitKmh = static_cast<float>(entry->maxSpeed);
    // Catalogue values outside the range are pulled to its ends: 200 becomes 350 and 2500 becomes
    // 2000.
    tuning.engineTorque = static_cast<float>(std::clamp(entry->torqueOutput, kMinTorque, kMaxTorque));
    tuning.brakeTorque = kBrakeTorque;
    tuning.minEngineRpm = static_cast<float>(entry->minRotation);
    tuning.maxEngineRpm = static_cast<float>(entry->maxRotation);
    // A maximum of 6500 rpm puts peak torque, and with it the upshift, at 5000 rpm.
    tuning.maxTorqueRpm = static_cast<float>(entry->maxRotation - kMaxTorqueBelowMaxRotation);
    tuning.shiftUpRpm = tuning.maxTorqueRpm;
    // Keeps the two shift points at least 1000 rpm apart by lowering the downshift only. With an
    // upshift at 5000, a downshift at 4500 drops to 4000, while one at 3000 is left alone.
    if (tuning.shiftUpRpm - tuning.shiftDownRpm < 1000.0f) tuning.shiftDownRpm = tuning.shiftUpRpm - 1000.0f;
    tuning.gearRatios = {3.5f, 2.2f, 1.55f, 1.2f, 0.97f, 0.8f};
    controller->RebuildGears();
}

engine::VirtualCamera* ControllableVehicle::VirtualCamera() const { return _virtualCamera.Get(); }

// Reads canControl only at the moment of the call, so whoever switches control has to call this
// afterwards for the camera to follow.
void ControllableVehicle::ToggleVirtualCamera() {
    engine::VirtualCamera* camera = _virtualCamera.Get();
    if (camera == nullptr) return;
    const engine::VehicleController* controller = physicsController.Get();
    camera->SetPriority(controller != nullptr && controller->canControl ? kDrivingCameraPriority : 0);
}

// Sound and damage are decided in turn, each check narrowing the last. A car rolling at 4 km/h
// that is struck at 10 m/s sounds a crash at half volume but takes no damage.
void ControllableVehicle::CollisionReported(engine::SceneObject& hitPart, const engine::SceneObject* other,
                                            float relativeSpeed, float ownSpeedKmh) {
    if (!_collisionSoundEnabled || relativeSpeed < kMinImpactSpeed) return;
    PlayCrash(relativeSpeed);
    if (other == nullptr || other->Layer() == kNoDamageLayer) return;
    const int layer = other->Layer();
    // The range check must come before the shift: shifting a 32-bit value by a negative count or
    // by 32 or more is undefined in C++.
    if (layer < 0 || layer > 31 || (_damagingLayers & (1u << layer)) == 0) return;
    if (std::abs(ownSpeedKmh) <= kMinOwnSpeedKmh || &hitPart == &GetObject()) return;
    if (VehiclePhysicalStatus* status = PhysicalStatus()) status->VehiclePartWasHit(hitPart);
}

engine::AudioSource* ControllableVehicle::CollisionAudio() const { return _collisionAudio.Get(); }

// Volume is the closing speed divided by 20 m/s: 5 gives 0.25, 10 gives 0.5, and 20 or more gives
// 1. The lower clamp matches the quietest impact CollisionReported lets through.
void ControllableVehicle::PlayCrash(float relativeSpeed) {
    engine::AudioSource* speaker = _collisionAudio.Get();
    if (speaker == nullptr || !speaker->IsActiveAndEnabled()) return;
    if (!_crashClip) _crashClip = VehicleSounds::Crash();
    speaker->PlayOneShot(_crashClip, std::clamp(relativeSpeed / kLoudestImpactSpeed, 0.25f, 1.0f));
}

std::optional<float> ControllableVehicle::FuelAmount() const {
    const engine::VehicleController* controller = physicsController.Get();
    if (controller == nullptr) return std::nullopt;
    return controller->FuelLitres();
}

void ControllableVehicle::PlayerGotOut() {
    // A negative index means the car has no saved record, so only the saving is skipped; the bay,
    // damage and badge steps below still run.
    if (SavedDataHandler* saved = SavedDataHandler::Instance;
        saved != nullptr && savedVehicleDataIndex >= 0) {
        const engine::Transform& t = GetTransform();
        // Until the car is ready its fuel is passed as nullopt, not as a reading from the
        // controller.
        saved->SaveVehiclePosAndRot(savedVehicleDataIndex, t.Position(), t.EulerAngles().y,
                                    VehicleReady() ? FuelAmount() : std::nullopt, vehicleIsBusy, true);
    }
    CheckIfInsideVehicleBay();
    if (VehiclePhysicalStatus* status = PhysicalStatus()) status->CheckIfVehicleWasDamaged();
    Change_VehicleOwnershipBadge_ActiveStatus(true);
}

void ControllableVehicle::LateUpdate() {
    const engine::VehicleController* controller = physicsController.Get();
    if (controller == nullptr) return;
    // Bullet's wheel frame at rest is the car's own, so the model takes its pose as it is.
    const int count = std::min(controller->WheelCount(), static_cast<int>(_wheels.size()));
    for (int i = 0; i < count; ++i) {
        if (engine::SceneObject* wheel = _wheels[static_cast<std::size_t>(i)].Get()) {
            wheel->GetTransform().SetPositionAndRotation(controller->WheelPosition(i),
                                                         controller->WheelRotation(i));
        }
    }
}

void ControllableVehicle::OnDestroy() {
    if (engine::VirtualCamera* camera = _virtualCamera.Get()) GetWorld()->Destroy(&camera->GetObject());
    Vehicle::OnDestroy();
}

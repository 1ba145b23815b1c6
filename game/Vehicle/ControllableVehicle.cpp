#include "Vehicle/ControllableVehicle.h"

#include <algorithm>
#include <cmath>

#include "General/GeneralData.h"
#include "General/ReferenceManager.h"
#include "Vehicle/VehiclePhysicalStatus.h"
#include "Vehicle/VehicleReferences.h"
#include "Vehicle/VehicleRegistry.h"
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
    if (engine::VehicleController* controller = physicsController.Get()) {
        engine::Ref<ControllableVehicle> self(this);
        controller->onCollision = [self](engine::SceneObject& hitPart, float relativeSpeed) {
            ControllableVehicle* car = self.Get();
            engine::VehicleController* c = car != nullptr ? car->physicsController.Get() : nullptr;
            if (c != nullptr) car->CollisionReported(hitPart, relativeSpeed, c->SpeedKmh());
        };
    }
    ToggleVirtualCamera();
}

void ControllableVehicle::CreateVirtualCamera() {
    engine::World& world = *GetWorld();
    engine::SceneObject* parent = GetObject().Parent();
    const engine::SceneObject* cameraTemplate = VehicleReferences::VC_Vehicle(world);
    engine::SceneObject* object = cameraTemplate != nullptr ? world.Clone(*cameraTemplate, parent) : nullptr;
    engine::VirtualCamera* camera =
        object != nullptr ? object->GetComponent<engine::VirtualCamera>() : nullptr;
    if (camera == nullptr) {
        if (object != nullptr) world.Destroy(object);
        object = world.CreateObject(VehicleReferences::kVehicleCameraName, parent);
        camera = object->AddComponent<engine::VirtualCamera>(0);
        camera->SetFollow(nullptr, kDefaultFollowOffset, engine::VirtualCamera::FollowSpace::Target);
    }
    const engine::BoxCollider* box = _boundaryBox.Get();
    const float height = box != nullptr ? box->size.y : 0.0f;
    camera->SetFollow(&GetObject(), camera->FollowOffset() + glm::vec3(0.0f, height, 0.0f),
                      camera->GetFollowSpace());
    camera->SetLookAt(&GetObject(), camera->LookAtOffset());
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
    tuning.engineTorque = static_cast<float>(std::clamp(entry->torqueOutput, kMinTorque, kMaxTorque));
    tuning.brakeTorque = kBrakeTorque;
    tuning.minEngineRpm = static_cast<float>(entry->minRotation);
    tuning.maxEngineRpm = static_cast<float>(entry->maxRotation);
    tuning.shiftUpRpm = static_cast<float>(entry->maxRotation - 1500);
    if (tuning.shiftUpRpm - tuning.shiftDownRpm < 1000.0f) tuning.shiftDownRpm = tuning.shiftUpRpm - 1000.0f;
    tuning.gearRatios = {3.5f, 2.2f, 1.55f, 1.2f, 0.97f, 0.8f};
    controller->RebuildGears();
}

engine::VirtualCamera* ControllableVehicle::VirtualCamera() const { return _virtualCamera.Get(); }

void ControllableVehicle::ToggleVirtualCamera() {
    engine::VirtualCamera* camera = _virtualCamera.Get();
    if (camera == nullptr) return;
    const engine::VehicleController* controller = physicsController.Get();
    camera->SetPriority(controller != nullptr && controller->canControl ? kDrivingCameraPriority : 0);
}

void ControllableVehicle::CollisionReported(engine::SceneObject& hitPart, float relativeSpeed,
                                            float ownSpeedKmh) {
    if (relativeSpeed < kMinImpactSpeed || std::abs(ownSpeedKmh) <= kMinOwnSpeedKmh) return;
    if (&hitPart == &GetObject()) return;
    if (VehiclePhysicalStatus* status = PhysicalStatus()) status->VehiclePartWasHit(hitPart);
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

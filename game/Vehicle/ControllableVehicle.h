#pragma once
// ControllableVehicle: the drivable model of a car. It sets the vehicle-physics controller up
// from the catalogue entry, owns the car's follow camera (shown while the player drives) and
// turns the controller's collision reports into body damage; its wheel models follow the
// controller's wheels.
//
// The controller accepts control only while the player drives this car (the player controller
// switches it); that is what IsDrivenByPlayer and the camera read. The follow camera is a copy
// made next to the car, not under it, so the car destroys it when it goes itself.

#include <string_view>

#include "Vehicle/Vehicle.h"
#include "engine/scene/Ref.h"

namespace engine {
class SceneObject;
class VehicleController;
class VirtualCamera;
}  // namespace engine

class ControllableVehicle : public Vehicle {
public:
    static constexpr int kMinTorque = 350;
    static constexpr int kMaxTorque = 2000;
    static constexpr float kBrakeTorque = 3000.0f;
    // A collision damages the body from this closing speed (m/s) while the car itself moves
    // faster than kMinOwnSpeedKmh.
    static constexpr float kMinImpactSpeed = 5.0f;
    static constexpr float kMinOwnSpeedKmh = 5.0f;
    static constexpr int kDrivingCameraPriority = 2;

    engine::Ref<engine::VehicleController> physicsController;
    engine::Ref<engine::SceneObject> _arrowPointerPosition;

    void InitializeVehicle();
    void SetEngine();
    void ToggleVirtualCamera();
    engine::VirtualCamera* VirtualCamera() const;

    // The controller's report of a hit on `hitPart`; damages the part when the impact and the
    // car's own speed are high enough and the part is not the car's own object.
    void CollisionReported(engine::SceneObject& hitPart, float relativeSpeed, float ownSpeedKmh);

    std::string_view TypeName() const override { return "ControllableVehicle"; }

protected:
    void OnDestroy() override;
    // The wheel models follow the controller's wheels: suspension travel, steering and spin.
    void LateUpdate() override;

private:
    void CreateVirtualCamera();

    engine::Ref<engine::VirtualCamera> _virtualCamera;
};

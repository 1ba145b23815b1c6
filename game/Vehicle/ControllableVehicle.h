#pragma once
// ControllableVehicle: the drivable model of a car. It sets the vehicle-physics controller up
// from the catalogue entry, owns the car's follow camera (shown while the player drives) and
// turns the controller's collision reports into body damage; its wheel models follow the
// controller's wheels.
//
// The controller accepts control only while the player drives this car (the player controller
// switches it); that is what IsDrivenByPlayer and the camera read. The follow camera is a copy
// made next to the car, not under it, so the car destroys it when it goes itself; it is kept
// out of static geometry (walls, tree crowns) on `_cameraObstacleLayers`.
//
// Collisions: every impact of at least kMinImpactSpeed sounds a crash on the car's own speaker
// (louder the harder it is) while the collision sound is on; with the sound off nothing is
// reported at all. An impact damages the part it names when, as well, the other object's
// layer is one of `_damagingLayers` and not kNoDamageLayer, the car itself was going faster
// than kMinOwnSpeedKmh, and the part is not the car's own object.
//
// An owned car takes its fuel from its saved record when it is placed; PlayerGotOut records
// what getting out leaves behind (place, heading, fuel; the damaged look).

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "Vehicle/Vehicle.h"
#include "Vehicle/VehicleReferences.h"
#include "engine/scene/Ref.h"

namespace engine {
class AudioClip;
class AudioSource;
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
    // Objects on this layer never damage a car.
    static constexpr int kNoDamageLayer = 2;
    // The engine's speed of maximum torque lies this far below its maximum speed (rpm).
    static constexpr int kMaxTorqueBelowMaxRotation = 1500;
    static constexpr int kDrivingCameraPriority = 2;
    static constexpr float kCameraObstacleRadius = 0.3f;
    // Impacts this hard (m/s) and harder sound at full volume.
    static constexpr float kLoudestImpactSpeed = 20.0f;

    engine::Ref<engine::VehicleController> physicsController;
    engine::Ref<engine::SceneObject> _arrowPointerPosition;
    // Layers whose objects damage the car: the world's solids (layer 0) and other cars.
    std::uint32_t _damagingLayers = 1u | VehicleReferences::LayerMask_vehicle();
    // Static layers the follow camera stays out of: the world's solids and tree crowns.
    std::uint32_t _cameraObstacleLayers = 1u | (1u << VehicleReferences::kLayer_cameraObstacle);
    bool _collisionSoundEnabled = true;
    std::shared_ptr<const engine::AudioClip> _crashClip;  // the built-in crash when not set

    void InitializeVehicle();
    void SetEngine();
    void ToggleVirtualCamera();
    engine::VirtualCamera* VirtualCamera() const;

    // The controller's report of a hit on `hitPart` by `other` (null when it is gone): the
    // crash sound, and the damage when the rules above allow it.
    void CollisionReported(engine::SceneObject& hitPart, const engine::SceneObject* other,
                           float relativeSpeed, float ownSpeedKmh);
    // The speaker the crash sounds on (made with the car), or null.
    engine::AudioSource* CollisionAudio() const;

    // Fuel in the tank (litres), or nullopt without a controller.
    std::optional<float> FuelAmount() const;
    // After the player got out: the place, heading and fuel go to the saved record (written),
    // the garage bay is looked for, the damaged look goes on if parts are damaged, and the
    // ownership badge shows.
    void PlayerGotOut();

    std::string_view TypeName() const override { return "ControllableVehicle"; }

protected:
    void OnDestroy() override;
    // The wheel models follow the controller's wheels: suspension travel, steering and spin.
    void LateUpdate() override;

private:
    void CreateVirtualCamera();
    void TakeFuelFromRecord();
    void PlayCrash(float relativeSpeed);

    engine::Ref<engine::VirtualCamera> _virtualCamera;
    engine::Ref<engine::AudioSource> _collisionAudio;
};

#pragma once
// VehicleController: a drivable car on Bullet's raycast vehicle.
//
// Needs a Rigidbody on its object (it adds one if missing) and sets its mass and centre of
// mass from the tuning; the car's colliders (on the object or its children) make the body.
// The wheels are rays, so only the body collides. Inputs are plain fields read at every
// physics step and clamped there: throttle 0..1, brake 0..1, handbrake 0..1, steering -1..1
// (+1 turns right). With canControl false the inputs are ignored (kept as set) and the brakes
// are fully applied. A stopped engine, or one out of fuel, gives no drive torque; the brakes
// still work. Above speedLimitKmh the drive fades out.
//
// The gearbox and fuel are set up from the tuning when first needed; after changing the gear
// list or the gearbox mode call RebuildGears(). In automatic mode SetGear(-1 / 0 / 1) is the
// selector (reverse, neutral, drive) and the forward gears change by themselves; in manual mode
// only ShiftUp, ShiftDown and SetGear change gear. Gear() is 1 for first gear, 0 for neutral
// and -1 for reverse; tuning.brakeReverses lets the pedals choose drive or reverse. onCollision
// is called, after the physics step, when the car's body starts touching something: with the
// child part (marked with VehiclePartMarker) nearest to the contact point, or the car's own
// object when it has none.
// Everything runs on the fixed physics step, so the same inputs drive the same way every run.

#include <functional>
#include <string_view>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/CollisionListener.h"
#include "engine/physics/VehicleEngine.h"
#include "engine/physics/VehicleGearbox.h"
#include "engine/physics/VehicleTuning.h"
#include "engine/scene/Component.h"

namespace engine {

class Rigidbody;
class SceneObject;
class VehicleRig;

class VehicleController : public Component, public CollisionListener {
public:
    VehicleTuning tuning;
    bool canControl = true;
    float throttle = 0.0f;
    float brake = 0.0f;
    float handbrake = 0.0f;
    float steering = 0.0f;
    std::function<void(SceneObject& hitPart, const Collision& collision)> onCollision;

    // --- reads ---
    // Along the car's forward axis: negative when rolling backwards.
    float SpeedKmh() const { return speedKmh_; }
    float EngineRpm() const { return engine_.Rpm(); }
    int Gear() const { return gearbox_.Gear(); }
    int GearCount() const;
    bool IsAutomatic() const;
    float FuelLitres() const { return engine_.Fuel(tuning); }
    // Current angle of the steered wheels, degrees (+ right).
    float SteeringAngle() const { return steeringAngle_; }

    // --- engine, fuel, gears ---
    bool StartEngine();  // false without fuel
    void StopEngine();
    bool IsEngineRunning() const { return engine_.IsRunning(); }
    void SetFuelLitres(float litres);  // clamped to the tank
    void RebuildGears();
    bool ShiftUp();
    bool ShiftDown();
    bool SetGear(int gear);

    // --- wheels (for the wheel models; world space, after the last step) ---
    int WheelCount() const;
    bool IsWheelGrounded(int wheel) const;
    glm::vec3 WheelPosition(int wheel) const;
    glm::quat WheelRotation(int wheel) const;

    void OnCollisionEnter(const Collision& collision) override;
    std::string_view TypeName() const override { return "VehicleController"; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsScene;
    // Copies mass and centre of mass to the Rigidbody (before the scene applies body settings).
    void ConfigureBody(Rigidbody& body) const;
    // One physics step of engine, gearbox, brakes and steering, handed to the wheels.
    void StepDrivetrain(float seconds, VehicleRig& rig);
    VehicleRig* Rig() const;
    void EnsureGears();
    // Automatic with brakeReverses: picks drive or reverse from the pedals at a standstill and,
    // in reverse, swaps them (the brake drives, the throttle brakes).
    void SelectDirection(float& throttleIn, float& brakeIn);
    SceneObject& PartAt(const Collision& collision);

    int physicsId_ = -1;  // record in the physics scene while registered
    VehicleGearbox gearbox_;
    VehicleEngine engine_;
    float speedKmh_ = 0.0f;
    float steeringAngle_ = 0.0f;
    bool reverseArmed_ = false;  // the brake was let go at a standstill
};

}  // namespace engine

/*
 * Turns the driver's inputs into wheel forces once per physics step. StepDrivetrain refreshes the
 * rig and the speed, settles the direction, then runs the gearbox before the engine, because the
 * engine speed follows from the gear just chosen. The resulting torque is limited, split over the
 * driven wheels and handed to the rig. Wheel reads ask the physics scene for the rig and fall back
 * to plain defaults without one. Collisions are traced to a marked part and passed to the hook.
 */
#include "engine/physics/VehicleController.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/VehiclePartMarker.h"
#include "engine/physics/VehicleRig.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {

constexpr float kLimiterBandKmh = 3.0f;  // the drive fades out over this much below the limit
constexpr float kGravity = 9.81f;
constexpr float kStandstillKmh = 1.0f;  // slower than this either way the car counts as standing
constexpr float kRadiansPerSecondToRpm = 60.0f / 6.2831853f;

}  // namespace

void VehicleController::OnCreate() {
    if (GetObject().GetComponent<Rigidbody>() == nullptr) GetObject().AddComponent<Rigidbody>();
}

void VehicleController::OnEnable() { Physics(GetWorldRef()).Scene().AddVehicle(*this); }

void VehicleController::OnDisable() {
    if (PhysicsWorld* physics = GetWorldRef().GetSystem<PhysicsWorld>())
        physics->Scene().RemoveVehicle(*this);
}

void VehicleController::ConfigureBody(Rigidbody& body) const {
    body.mass = tuning.mass;
    body.centerOfMass = tuning.centerOfMass;
}

VehicleRig* VehicleController::Rig() const {
    PhysicsWorld* physics = GetWorldRef().GetSystem<PhysicsWorld>();
    return physics != nullptr ? physics->Scene().RigOf(*this) : nullptr;
}

// An unbuilt gearbox has no ratios: SetGear would refuse every forward gear, and Ratio() in first
// gear would index an empty vector. Hence the call before each gear change and step.
void VehicleController::EnsureGears() {
    if (!gearbox_.IsBuilt()) gearbox_.Rebuild(tuning);
}

// A const read cannot build the gearbox, so until it is built the tuning answers with the list the
// build will copy.
int VehicleController::GearCount() const {
    return gearbox_.IsBuilt() ? gearbox_.GearCount() : static_cast<int>(tuning.gearRatios.size());
}

bool VehicleController::IsAutomatic() const {
    return gearbox_.IsBuilt() ? gearbox_.IsAutomatic() : tuning.automatic;
}

bool VehicleController::StartEngine() { return engine_.Start(tuning); }

void VehicleController::StopEngine() { engine_.Stop(); }

void VehicleController::SetFuelLitres(float litres) { engine_.SetFuel(tuning, litres); }

void VehicleController::RebuildGears() { gearbox_.Rebuild(tuning); }

bool VehicleController::ShiftUp() {
    EnsureGears();
    return gearbox_.ShiftUp();
}

bool VehicleController::ShiftDown() {
    EnsureGears();
    return gearbox_.ShiftDown();
}

bool VehicleController::SetGear(int gear) {
    EnsureGears();
    return gearbox_.SetGear(gear);
}

void VehicleController::SelectDirection(float& throttleIn, float& brakeIn) {
    const bool standing = std::fabs(speedKmh_) < kStandstillKmh;
    if (gearbox_.Gear() >= 0) {
        // Braking down to a stop holds the car; only a new press at a standstill reverses.
        if (brakeIn == 0.0f) {
            reverseArmed_ = standing;
        } else if (!standing) {
            reverseArmed_ = false;
        }
        // Holding the brake from 50 km/h down to 0 leaves the flag false, so the car stays put;
        // letting go arms it, and the next press gets past this line.
        if (!reverseArmed_ || !standing || brakeIn == 0.0f || throttleIn > 0.0f) return;
        gearbox_.SetGear(-1);
        reverseArmed_ = false;
    } else if (standing && throttleIn > 0.0f && brakeIn == 0.0f) {
        gearbox_.SetGear(1);
        return;
    }
    // Reached in reverse, and also in the step that selects it, so the brake press that chose
    // reverse already acts as throttle.
    std::swap(throttleIn, brakeIn);
}

void VehicleController::StepDrivetrain(float seconds, VehicleRig& rig) {
    EnsureGears();
    rig.Configure(tuning);
    const float forward = rig.ForwardSpeed();
    speedKmh_ = forward * 3.6f;

    float throttleIn = canControl ? std::clamp(throttle, 0.0f, 1.0f) : 0.0f;
    // Without control the brake is forced to 1. SelectDirection must be skipped then, or in
    // reverse it would swap that brake into the throttle.
    float brakeIn = canControl ? std::clamp(brake, 0.0f, 1.0f) : 1.0f;
    const float handbrakeIn = canControl ? std::clamp(handbrake, 0.0f, 1.0f) : 0.0f;
    const float steeringIn = canControl ? std::clamp(steering, -1.0f, 1.0f) : 0.0f;
    if (canControl && tuning.brakeReverses && gearbox_.IsAutomatic()) SelectDirection(throttleIn, brakeIn);

    const float target = steeringIn * tuning.maxSteeringAngle;
    const float turn = tuning.steeringSpeed * seconds;
    const float previousAngle = steeringAngle_;
    // Moves towards the target without overshooting: at 90 degrees per second and a 1/60 s step,
    // by at most 1.5 degrees.
    steeringAngle_ += std::clamp(target - steeringAngle_, -turn, turn);

    // Engine speed the wheels impose through the current gear (negative in neutral).
    const float radius = std::max(tuning.wheelRadius, 0.05f);
    const float wheelRpm = std::fabs(forward) / radius * kRadiansPerSecondToRpm;
    // Reads the ratio at the time of the call, so the second call below sees a gear changed by the
    // gearbox update. At 10 m/s with a 0.5 m radius the wheels turn at about 191 rpm; a ratio of 3
    // and a final drive of 4 then impose about 2292 rpm.
    auto imposedRpm = [&] {
        const float ratio = gearbox_.Ratio();
        return ratio != 0.0f ? wheelRpm * std::fabs(ratio) * tuning.finalDrive : -1.0f;
    };
    gearbox_.Update(tuning, seconds, std::max(imposedRpm(), 0.0f));
    const float ratio = gearbox_.Ratio();
    engine_.Update(tuning, seconds, throttleIn, imposedRpm());

    float torque = engine_.Torque(tuning, throttleIn);
    if (tuning.speedLimitKmh > 0.0f && ratio != 0.0f) {
        // Speed counted in the direction of the gear, so the limit holds in reverse too. With a
        // limit of 100, 98.5 km/h leaves half the torque and 100 km/h none.
        const float along = ratio > 0.0f ? speedKmh_ : -speedKmh_;
        torque *= std::clamp((tuning.speedLimitKmh - along) / kLimiterBandKmh, 0.0f, 1.0f);
    }
    const float driveForce = torque * ratio * tuning.finalDrive / radius;

    const int wheelCount = static_cast<int>(tuning.wheels.size());
    const auto drivenCount = static_cast<int>(
        std::count_if(tuning.wheels.begin(), tuning.wheels.end(), [](const auto& w) { return w.driven; }));
    const float rolling =
        tuning.rollingResistance * tuning.mass * kGravity / static_cast<float>(std::max(wheelCount, 1));
    const bool engineBrakes = engine_.IsRunning() && ratio != 0.0f && throttleIn == 0.0f && drivenCount > 0;
    const float engineDrag =
        engineBrakes ? tuning.engineBraking * std::fabs(ratio) * tuning.finalDrive / radius / drivenCount
                     : 0.0f;
    const float steer = glm::radians(steeringAngle_);
    for (int i = 0; i < wheelCount; ++i) {
        const VehicleTuning::Wheel& wheel = tuning.wheels[static_cast<std::size_t>(i)];
        float brakeForce = brakeIn * tuning.brakeTorque / radius;
        if (wheel.handbrake) brakeForce += handbrakeIn * tuning.handbrakeTorque / radius;
        // The raycast vehicle brakes a wheel only while it is not driven.
        const float engineForce = wheel.driven && brakeForce <= 0.0f ? driveForce / drivenCount : 0.0f;
        const float resistance = rolling + (wheel.driven ? engineDrag : 0.0f);
        const float brakeImpulse = engineForce != 0.0f ? 0.0f : (brakeForce + resistance) * seconds;
        rig.SetWheelInput(i, engineForce, brakeImpulse, wheel.steered ? steer : 0.0f);
    }

    const glm::vec3 velocity = rig.Velocity();
    const float speed = glm::length(velocity);
    // Drag opposes the motion and grows with the square of the speed: airDrag 0.4 at 30 m/s gives
    // 360 N.
    if (speed > 0.0f && tuning.airDrag > 0.0f) rig.AddCentralForce(-velocity * (speed * tuning.airDrag));
    // A resting car with neither drive nor steering movement is left asleep; waking it every step
    // would never let it sleep.
    if (driveForce != 0.0f || steeringAngle_ != previousAngle) rig.WakeUp();
}

int VehicleController::WheelCount() const {
    VehicleRig* rig = Rig();
    return rig != nullptr ? rig->WheelCount() : 0;
}

bool VehicleController::IsWheelGrounded(int wheel) const {
    VehicleRig* rig = Rig();
    return rig != nullptr && rig->IsWheelGrounded(wheel);
}

glm::vec3 VehicleController::WheelPosition(int wheel) const {
    VehicleRig* rig = Rig();
    return rig != nullptr ? rig->WheelPose(wheel).position : GetTransform().Position();
}

glm::quat VehicleController::WheelRotation(int wheel) const {
    VehicleRig* rig = Rig();
    return rig != nullptr ? rig->WheelPose(wheel).rotation : GetTransform().Rotation();
}

// The closest marked object at or above the collider that was hit wins, even if another part's
// origin is nearer to the contact. Distance decides only when the collider is gone or no marked
// object is found below the car.
SceneObject& VehicleController::PartAt(const Collision& collision) {
    SceneObject& car = GetObject();
    if (const Collider* own = collision.thisCollider.Get()) {
        for (SceneObject* at = &own->GetObject(); at != nullptr && at != &car; at = at->Parent()) {
            if (at->GetComponent<VehiclePartMarker>() != nullptr) return *at;
        }
    }
    SceneObject* part = &car;
    float best = std::numeric_limits<float>::infinity();
    for (VehiclePartMarker* marker : car.GetComponentsInChildren<VehiclePartMarker>()) {
        const glm::vec3 d = marker->GetTransform().Position() - collision.point;
        const float distance = glm::dot(d, d);
        // Squared distances order the same way as distances; on a tie the first marker stays, and
        // without markers the car itself is returned.
        if (distance < best) {
            best = distance;
            part = &marker->GetObject();
        }
    }
    return *part;
}

void VehicleController::OnCollisionEnter(const Collision& collision) {
    if (!onCollision) return;
    SceneObject& part = PartAt(collision);
    auto hook = onCollision;  // the hook may replace itself
    hook(part, collision);
}

}  // namespace engine

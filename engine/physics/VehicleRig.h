#pragma once
// VehicleRig: the Bullet raycast vehicle under a VehicleController, owned by the physics scene.
//
// The chassis is the car's own btRigidBody. The rig is not a Bullet action: the scene updates
// it just before each step, and skips it while the chassis sleeps (a sleeping chassis would
// otherwise gather suspension impulses it never integrates). Wheel rays ignore the car itself,
// triggers and layers the car's layer does not collide with. Internal to the physics layer.

#include <memory>
#include <vector>

#include "engine/physics/BulletMath.h"
#include "engine/physics/VehicleTuning.h"

namespace engine {

class PhysicsScene;

class VehicleRig {
public:
    VehicleRig(PhysicsScene& scene, btRigidBody& chassis);
    ~VehicleRig();
    VehicleRig(const VehicleRig&) = delete;
    VehicleRig& operator=(const VehicleRig&) = delete;

    // Copies the tuning into the wheels; rebuilds them when their number changed.
    void Configure(const VehicleTuning& tuning);
    // Drive force (N), brake (largest impulse per step, N·s) and steering (radians, + right).
    void SetWheelInput(int wheel, float engineForce, float brakeImpulse, float steering);
    void Update(float seconds);
    void RefreshWheelPoses();
    void WakeUp();
    void AddCentralForce(const glm::vec3& force);

    // Chassis velocity along its forward axis (m/s) and its world velocity.
    float ForwardSpeed() const;
    glm::vec3 Velocity() const;
    int WheelCount() const;
    bool IsWheelGrounded(int wheel) const;
    Pose WheelPose(int wheel) const;

private:
    class Raycaster;
    void BuildWheels(const VehicleTuning& tuning);

    PhysicsScene& scene_;
    btRigidBody& chassis_;
    std::unique_ptr<Raycaster> raycaster_;
    std::unique_ptr<btRaycastVehicle> vehicle_;
    btRaycastVehicle::btVehicleTuning defaults_;
};

}  // namespace engine

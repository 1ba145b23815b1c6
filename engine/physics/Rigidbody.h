#pragma once
// Rigidbody: puts its object under the physics simulation.
//
// The colliders on the object and on descendants without a Rigidbody of their own make up the
// body's shape. A dynamic body is moved by gravity, forces and contacts, and after each
// physics step its pose is written to the object's transform. A kinematic body (isKinematic)
// is moved only by its transform: each step it travels to where the transform says, pushing
// dynamic bodies on the way. Setting the transform of a dynamic body teleports it (its
// velocity is kept). The settings below are read before every physics step, so they may be
// changed at any time. A disabled Rigidbody leaves the simulation and its colliders become
// static.
//
// constraints is a bit mask of the Freeze* values below: frozen position axes (world X, Y, Z)
// do not move, and frozen rotation axes (world X, Y, Z) do not turn, whatever the forces.

#include <string_view>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace engine {

class PhysicsScene;

enum class ForceMode {
    Force,           // newtons, over the next physics step
    Acceleration,    // m/s², over the next physics step, whatever the mass
    Impulse,         // N·s, at once
    VelocityChange,  // m/s, at once, whatever the mass
};

class Rigidbody : public Cloneable<Rigidbody> {
public:
    static constexpr int FreezeNone = 0;
    static constexpr int FreezePositionX = 2;
    static constexpr int FreezePositionY = 4;
    static constexpr int FreezePositionZ = 8;
    static constexpr int FreezeRotationX = 16;
    static constexpr int FreezeRotationY = 32;
    static constexpr int FreezeRotationZ = 64;
    static constexpr int FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ;
    static constexpr int FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ;
    static constexpr int FreezeAll = FreezePosition | FreezeRotation;

    Rigidbody() = default;
    Rigidbody(const Rigidbody& other);
    ~Rigidbody() override;

    float mass = 1.0f;          // kg; values below 0.0001 count as 0.0001
    float drag = 0.0f;          // linear damping, 1/s
    float angularDrag = 0.05f;  // angular damping, 1/s
    bool useGravity = true;
    bool isKinematic = false;
    int constraints = FreezeNone;
    glm::vec3 centerOfMass{0.0f};  // in the object's local space
    float sleepThreshold = 0.05f;  // m/s (and rad/s) under which a resting body may fall asleep

    // World velocity of the body (m/s); settable at any time, also before the first step.
    glm::vec3 Velocity() const;
    void SetVelocity(const glm::vec3& velocity);
    // World angular velocity (rad/s).
    glm::vec3 AngularVelocity() const;
    void SetAngularVelocity(const glm::vec3& velocity);

    // Forces act on dynamic bodies only and wake them up.
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint,
                            ForceMode mode = ForceMode::Force);
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);

    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

    std::string_view TypeName() const override { return "Rigidbody"; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsScene;
    PhysicsScene* SceneIfAny() const;
    void ApplyForce(const glm::vec3& force, const glm::vec3* worldPoint, ForceMode mode);

    int physicsId_ = -1;  // record in the physics scene while registered
    // Held until the body is built (it is built lazily, before the next step or query).
    glm::vec3 pendingVelocity_{0.0f};
    glm::vec3 pendingAngularVelocity_{0.0f};
};

}  // namespace engine

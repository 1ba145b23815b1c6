/*
 * Connects a Rigidbody component to its btRigidBody, which PhysicsScene owns and this code looks
 * up afresh on each call. Enabling registers the component and disabling removes it. Velocities
 * set while there is no body are held in the pending fields, whereas forces, torques and sleep
 * requests are then dropped. Changes to a dynamic body also wake it, since Bullet does not move a
 * sleeping one.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/physics/PhysicsScene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {

// The built body of a registered Rigidbody, or null.
btRigidBody* BodyOf(const Rigidbody& rigidbody, PhysicsScene* scene) {
    // The scene builds the body on demand, so even a plain getter can trigger a build.
    return scene != nullptr ? scene->BodyOf(rigidbody) : nullptr;
}

}  // namespace

// Copies settings only. The record id and pending velocities keep their defaults, so a clone never
// claims the original's physics record.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Cloneable(other),
      mass(other.mass),
      drag(other.drag),
      angularDrag(other.angularDrag),
      useGravity(other.useGravity),
      isKinematic(other.isKinematic),
      constraints(other.constraints),
      centerOfMass(other.centerOfMass),
      sleepThreshold(other.sleepThreshold) {}

Rigidbody::~Rigidbody() = default;

// Uses GetSystem instead of Physics(), so asking for a velocity never adds physics to a world
// without it.
PhysicsScene* Rigidbody::SceneIfAny() const {
    PhysicsWorld* physics = GetWorldRef().GetSystem<PhysicsWorld>();
    return physics != nullptr ? &physics->Scene() : nullptr;
}

void Rigidbody::OnEnable() { Physics(GetWorldRef()).Scene().AddBody(*this); }

void Rigidbody::OnDisable() {
    if (PhysicsWorld* physics = GetWorldRef().GetSystem<PhysicsWorld>()) physics->Scene().RemoveBody(*this);
}

glm::vec3 Rigidbody::Velocity() const {
    btRigidBody* body = BodyOf(*this, SceneIfAny());
    return body != nullptr ? ToGlm(body->getLinearVelocity()) : pendingVelocity_;
}

void Rigidbody::SetVelocity(const glm::vec3& velocity) {
    btRigidBody* body = BodyOf(*this, SceneIfAny());
    if (body == nullptr) {
        pendingVelocity_ = velocity;
        return;
    }
    // The product is per component, so an axis with factor 0 gets no velocity: (3, 2, 1) with
    // factor (0, 1, 1) becomes (0, 2, 1).
    body->setLinearVelocity(ToBullet(velocity) * body->getLinearFactor());
    if (!isKinematic) body->activate(true);
}

glm::vec3 Rigidbody::AngularVelocity() const {
    btRigidBody* body = BodyOf(*this, SceneIfAny());
    return body != nullptr ? ToGlm(body->getAngularVelocity()) : pendingAngularVelocity_;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& velocity) {
    btRigidBody* body = BodyOf(*this, SceneIfAny());
    if (body == nullptr) {
        pendingAngularVelocity_ = velocity;
        return;
    }
    body->setAngularVelocity(ToBullet(velocity) * body->getAngularFactor());
    if (!isKinematic) body->activate(true);
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) { ApplyForce(force, nullptr, mode); }

void Rigidbody::AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint, ForceMode mode) {
    ApplyForce(force, &worldPoint, mode);
}

void Rigidbody::ApplyForce(const glm::vec3& force, const glm::vec3* worldPoint, ForceMode mode) {
    if (isKinematic) return;
    btRigidBody* body = BodyOf(*this, SceneIfAny());
    // The flag above is the component's current setting, while the inverse mass is what Bullet
    // holds now; the two can differ until the next sync. This check also protects the division
    // below.
    if (body == nullptr || body->getInvMass() == 0.0f) return;
    btVector3 f = ToBullet(force);
    // Multiplies by the mass to cancel Bullet's own division: 3 m/s² on 1200 kg becomes 3600 N.
    if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) f *= 1.0f / body->getInvMass();
    // Bullet expects the offset from the centre of mass in world axes; a zero arm produces no
    // spin.
    const btVector3 arm =
        worldPoint != nullptr ? ToBullet(*worldPoint) - body->getCenterOfMassPosition() : btVector3(0, 0, 0);
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration) {
        body->applyForce(f, arm);
    } else {
        body->applyImpulse(f, arm);
    }
    body->activate(true);
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
    if (isKinematic) return;
    btRigidBody* body = BodyOf(*this, SceneIfAny());
    if (body == nullptr || body->getInvMass() == 0.0f) return;
    btVector3 t = ToBullet(torque);
    if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) {
        // Scale by the inertia so the change in angular velocity ignores it.
        t = body->getInvInertiaTensorWorld().inverse() * t;
    }
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration) {
        body->applyTorque(t);
    } else {
        body->applyTorqueImpulse(t);
    }
    body->activate(true);
}

bool Rigidbody::IsSleeping() const {
    btRigidBody* body = BodyOf(*this, SceneIfAny());
    // A body that Bullet merely considers ready for sleep still counts as awake.
    return body != nullptr && body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::Sleep() {
    if (isKinematic) return;
    btRigidBody* body = BodyOf(*this, SceneIfAny());
    if (body == nullptr) return;
    // Clears the motion first, otherwise a later wake-up would resume the old velocities.
    body->setLinearVelocity(btVector3(0, 0, 0));
    body->setAngularVelocity(btVector3(0, 0, 0));
    body->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    btRigidBody* body = BodyOf(*this, SceneIfAny());
    if (body != nullptr && !isKinematic) body->activate(true);
}

}  // namespace engine

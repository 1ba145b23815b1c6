/*
 * Apply compares each setting with the value stored in the BodyRecord by the last call, pushes
 * those that differ and stores the new value, so the record has to mirror what Bullet holds. Mass
 * and the kinematic switch are handled together, because Bullet expects mass 0 for a body that
 * forces do not move.
 */
#include "engine/physics/BodySettings.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Rigidbody.h"
#include "engine/time/Clock.h"

namespace engine {

namespace {

// Bullet damps by (1 - d)^dt each step; the drag of a Rigidbody is 1/s, as v' = v / (1 + drag dt).
float DampingFromDrag(float drag) {
    if (drag <= 0.0f) return 0.0f;
    const float dt = Clock::FixedDeltaTime;
    // Solves (1 - d)^dt = 1 / (1 + drag dt) for d. With a dt of 0.02 and a drag of 1, d = 1 - (1 /
    // 1.02)^50, about 0.63.
    return std::clamp(1.0f - std::pow(1.0f / (1.0f + drag * dt), 1.0f / dt), 0.0f, 1.0f);
}

}  // namespace

void BodySettings::SetKinematicFlags(btCollisionObject& object, bool kinematic) {
    int flags = object.getCollisionFlags();
    if (kinematic) {
        flags = (flags & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT;
    } else {
        flags &= ~btCollisionObject::CF_KINEMATIC_OBJECT;
    }
    object.setCollisionFlags(flags);
}

bool BodySettings::Apply(BodyRecord& record, const btVector3& worldGravity) {
    Rigidbody& rigidbody = *record.rigidbody;
    btRigidBody& body = *record.body;
    const bool kinematic = rigidbody.isKinematic;
    // `dynamic` holds the opposite of kinematic, so equal values mean the switch flipped since the
    // last call.
    const bool kinematicChanged = kinematic == record.info.dynamic;
    // The floor keeps a mass of zero or less from reaching Bullet, which would take the body for
    // an immovable one.
    const float mass = std::max(rigidbody.mass, 0.0001f);
    if (mass != record.mass || kinematicChanged) {
        btVector3 inertia(0, 0, 0);
        if (!kinematic) {
            if (record.compound->getNumChildShapes() > 0) {
                record.compound->calculateLocalInertia(mass, inertia);
            } else {
                // An empty compound gives no inertia to compute, and zero would stop the body from
                // turning. A solid ball has 0.4 m r^2, which is 0.1 m for a radius of 0.5.
                inertia = btVector3(1, 1, 1) * (0.1f * mass);  // a half-metre ball
            }
        }
        body.setMassProps(kinematic ? 0.0f : mass, inertia);
        body.updateInertiaTensor();
        // Must follow setMassProps, which marks a body of mass 0 as static; this turns that mark
        // into the kinematic one.
        SetKinematicFlags(body, kinematic);
        record.mass = mass;
    }
    record.info.dynamic = !kinematic;
    if (rigidbody.drag != record.drag || rigidbody.angularDrag != record.angularDrag) {
        body.setDamping(DampingFromDrag(rigidbody.drag), DampingFromDrag(rigidbody.angularDrag));
        record.drag = rigidbody.drag;
        record.angularDrag = rigidbody.angularDrag;
    }
    if (rigidbody.constraints != record.constraints) {
        const int c = rigidbody.constraints;
        // Bullet multiplies motion by these factors, so freezing only Y gives (1, 0, 1).
        auto free = [c](int bit) { return (c & bit) != 0 ? 0.0f : 1.0f; };
        body.setLinearFactor(btVector3(free(Rigidbody::FreezePositionX), free(Rigidbody::FreezePositionY),
                                       free(Rigidbody::FreezePositionZ)));
        body.setAngularFactor(btVector3(free(Rigidbody::FreezeRotationX), free(Rigidbody::FreezeRotationY),
                                        free(Rigidbody::FreezeRotationZ)));
        // The gyroscopic term bypasses the angular factor; frozen axes must not drift through it.
        int flags = body.getFlags();
        // One frozen rotation axis is enough to switch the term off for the whole body.
        if ((c & Rigidbody::FreezeRotation) != 0) {
            flags &= ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY;
        } else {
            flags |= BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY;
        }
        body.setFlags(flags);
        record.constraints = c;
    }
    const btVector3 gravity = rigidbody.useGravity ? worldGravity : btVector3(0, 0, 0);
    // Comparing with the body's own gravity also catches a change of the world's gravity.
    if (rigidbody.useGravity != record.useGravity || body.getGravity() != gravity) {
        // Without this flag Bullet would set the world's gravity on the body again when it is
        // added to the world.
        body.setFlags(rigidbody.useGravity ? body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY
                                           : body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(gravity);
        record.useGravity = rigidbody.useGravity;
    }
    if (rigidbody.sleepThreshold != record.sleepThreshold) {
        body.setSleepingThresholds(rigidbody.sleepThreshold, rigidbody.sleepThreshold);
        record.sleepThreshold = rigidbody.sleepThreshold;
    }
    return kinematicChanged;
}

}  // namespace engine

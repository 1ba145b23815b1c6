#pragma once
// BodySettings: copies a Rigidbody's settings onto its btRigidBody, touching Bullet only for
// the ones that changed since the last time. Internal to the physics layer.

#include "engine/physics/PhysicsScene.h"

namespace engine {

class BodySettings {
public:
    BodySettings() = delete;
    // Mass, kinematic switch, drag, constraints, gravity and sleep threshold. True when the
    // kinematic switch flipped: the body must then be put back into the world.
    static bool Apply(BodyRecord& record, const btVector3& worldGravity);
    static void SetKinematicFlags(btCollisionObject& object, bool kinematic);
};

}  // namespace engine

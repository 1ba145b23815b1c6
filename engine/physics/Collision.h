#pragma once
// Collision: what a CollisionListener is told about a new contact, seen from the receiver.
//
// The velocities are those the two bodies had before the physics step in which they met, so
// relativeSpeed is the closing speed of the impact rather than what is left after it.

#include <glm/glm.hpp>

#include "engine/scene/Ref.h"

namespace engine {

class Collider;
class Rigidbody;
class SceneObject;

struct Collision {
    Ref<SceneObject> object;             // the other collider's object
    Ref<Collider> collider;              // the other collider
    Ref<Rigidbody> rigidbody;            // the Rigidbody the other collider moves with, if any
    Ref<Collider> thisCollider;          // the receiver's own collider in the contact
    glm::vec3 point{0.0f};               // world contact point
    glm::vec3 normal{0.0f, 1.0f, 0.0f};  // unit, from the other collider towards the receiver
    glm::vec3 relativeVelocity{0.0f};    // receiver's velocity minus the other's, at the point (m/s)
    float relativeSpeed = 0.0f;          // length of relativeVelocity
};

}  // namespace engine

#pragma once
// RaycastHit: one hit of a ray cast against the physics world.

#include <glm/glm.hpp>

#include "engine/scene/Ref.h"

namespace engine {

class Collider;
class Rigidbody;
class SceneObject;

struct RaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};  // surface normal at the hit, facing the ray's origin
    float distance = 0.0f;               // from the ray's origin along its direction
    Ref<Collider> collider;
    Ref<SceneObject> object;   // the collider's object
    Ref<Rigidbody> rigidbody;  // the Rigidbody the collider moves with, if any
};

}  // namespace engine

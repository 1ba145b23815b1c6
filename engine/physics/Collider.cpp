/*
 * Keeps a collider registered with the physics scene while it is enabled, and finds the Rigidbody
 * that moves it.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsScene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"

namespace engine {

// physicsId_ is not copied and stays -1, so the copy gets its own record when it is enabled.
Collider::Collider(const Collider& other)
    : Component(other), isTrigger(other.isTrigger), center(other.center) {}

Collider::~Collider() = default;

Rigidbody* Collider::AttachedRigidbody() const {
    Rigidbody* body = GetObject().GetComponentInParent<Rigidbody>();
    return body != nullptr && body->IsActiveAndEnabled() ? body : nullptr;
}

void Collider::OnEnable() { Physics(GetWorldRef()).Scene().AddCollider(*this); }

void Collider::OnDisable() {
    // Without a PhysicsWorld there is no record to remove.
    if (PhysicsWorld* physics = GetWorldRef().GetSystem<PhysicsWorld>())
        physics->Scene().RemoveCollider(*this);
}

}  // namespace engine

#pragma once
// CollisionListener: implemented by components that want to hear when their object starts
// touching another solid collider.
//
// Delivered to components on the collider's object and on the object of the Rigidbody it
// moves with, once per pair of colliders when their contact begins (a pair must separate
// before it can enter again). Calls come after the physics step, on the main thread.

#include "engine/physics/Collision.h"

namespace engine {

class CollisionListener {
public:
    virtual ~CollisionListener() = default;
    virtual void OnCollisionEnter(const Collision& collision) = 0;
};

}  // namespace engine

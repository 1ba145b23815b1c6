#pragma once
// Collider: the base of every shape that takes part in physics.
//
// A collider moves with the nearest enabled Rigidbody on its object or an ancestor; without
// one it is static, and if its object is moved it follows as a moving static (it pushes bodies
// but is never pushed). A trigger (isTrigger) has no contact response: it reports overlaps
// to TriggerListener components instead. Trigger events need a moving side: at least one of
// the two colliders must move with a Rigidbody or be a CharacterController. Colliders join
// the physics world while enabled and active, and leave it (silently: no exit events) when
// disabled, hidden or destroyed. Shape fields may change at any time; the new shape is
// built before the next physics step or query. The object's world scale scales the shape.

#include <string_view>

#include <glm/glm.hpp>

#include "engine/physics/ColliderShape.h"
#include "engine/scene/Component.h"

namespace engine {

class Rigidbody;

class Collider : public Component {
public:
    Collider() = default;
    Collider(const Collider& other);
    ~Collider() override;

    bool isTrigger = false;
    glm::vec3 center{0.0f};  // offset of the shape in the object's local space

    // The enabled Rigidbody this collider moves with, or null for a static collider.
    Rigidbody* AttachedRigidbody() const;
    // The shape in the object's local space (before scaling).
    virtual ColliderShape Shape() const = 0;

    std::string_view TypeName() const override { return "Collider"; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsScene;
    int physicsId_ = -1;  // record in the physics scene while registered
};

}  // namespace engine

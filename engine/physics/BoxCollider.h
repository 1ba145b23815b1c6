#pragma once
// BoxCollider: a box in its object's local space, centred on `center`.
//
// The box turns with its object and is scaled by the object's world scale on each axis.

#include <glm/glm.hpp>

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Cloneable<BoxCollider, Collider> {
public:
    glm::vec3 size{1.0f};  // full size along each local axis

    ColliderShape Shape() const override;
    std::string_view TypeName() const override { return "BoxCollider"; }
};

}  // namespace engine

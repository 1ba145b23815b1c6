#pragma once
// ShapeFactory: turns a collider's shape description and world scale into a Bullet shape.
// Internal to the physics layer.

#include <glm/glm.hpp>

#include "engine/physics/ColliderShape.h"
#include "engine/physics/PhysicsScene.h"

namespace engine {

class ShapeFactory {
public:
    ShapeFactory() = delete;
    // Sizes are clamped to a millimetre so a zero-sized collider still yields a valid shape;
    // a mesh without a whole triangle yields an empty shape that touches nothing.
    static ShapeStorage Build(const ColliderShape& shape, const glm::vec3& scale);
    // The shape's centre offset in its object's rotated frame, scale applied.
    static glm::vec3 ScaledCenter(const ColliderShape& shape, const glm::vec3& scale) {
        return shape.center * scale;
    }
};

}  // namespace engine

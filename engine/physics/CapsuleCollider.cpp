/*
 * Describes the capsule from its current fields, in local terms and before any scaling.
 */
#include "engine/physics/CapsuleCollider.h"

namespace engine {

ColliderShape CapsuleCollider::Shape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Capsule;
    shape.center = center;
    shape.radius = radius;
    shape.height = height;
    shape.axis = axis;
    return shape;
}

}  // namespace engine

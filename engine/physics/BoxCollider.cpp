/*
 * Describes the box in local, unscaled terms, from its current fields.
 */
#include "engine/physics/BoxCollider.h"

namespace engine {

ColliderShape BoxCollider::Shape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Box;
    shape.center = center;
    shape.size = size;
    return shape;
}

}  // namespace engine

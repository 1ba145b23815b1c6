/*
 * Packs the collider's centre and radius, unscaled, into a description of sphere kind.
 */
#include "engine/physics/SphereCollider.h"

namespace engine {

ColliderShape SphereCollider::Shape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Sphere;
    shape.center = center;
    shape.radius = radius;
    return shape;
}

}  // namespace engine

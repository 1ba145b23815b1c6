#pragma once
// SphereCollider: a sphere centred on `center`.
//
// Under a non-uniform scale the radius follows the largest scale axis, so the sphere stays a
// sphere that covers the scaled object.

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Cloneable<SphereCollider, Collider> {
public:
    float radius = 0.5f;

    ColliderShape Shape() const override;
    std::string_view TypeName() const override { return "SphereCollider"; }
};

}  // namespace engine

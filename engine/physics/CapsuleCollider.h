#pragma once
// CapsuleCollider: a capsule centred on `center`, along one local axis.
//
// `height` is measured end to end, caps included; a height below twice the radius gives a
// sphere. The radius is scaled by the larger of the two other axes' scales.

#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Cloneable<CapsuleCollider, Collider> {
public:
    static constexpr int AxisX = 0;
    static constexpr int AxisY = 1;
    static constexpr int AxisZ = 2;

    float radius = 0.5f;
    float height = 2.0f;
    int axis = AxisY;

    ColliderShape Shape() const override;
    std::string_view TypeName() const override { return "CapsuleCollider"; }
};

}  // namespace engine

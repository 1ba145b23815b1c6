#pragma once
// GizmoCube: a box description placed on an object — its centre and size in the object's
// local space and the colours an editor view draws it in. Nothing draws it in the game; the
// parts that need a box read it (a seller spot's car box). When a box collider is named for
// the bounds, its centre and size are the box.

#include <string_view>

#include <glm/glm.hpp>

#include "engine/physics/BoxCollider.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class GizmoCube : public engine::Component {
public:
    bool colorFilled = false;
    engine::Ref<engine::BoxCollider> boxColliderForBounds;
    glm::vec3 center{0.0f};
    glm::vec3 boxSize{1.0f};
    glm::vec4 mainColor{1.0f, 1.0f, 1.0f, 1.0f};

    // The box's centre and size in local space: the collider's when one is named, else ours.
    glm::vec3 LocalCenter() const;
    glm::vec3 Size() const;
    // The centre in world space.
    glm::vec3 WorldCenter() const;

    std::string_view TypeName() const override { return "GizmoCube"; }
};

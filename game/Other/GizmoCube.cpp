/*
 * Answers box queries from the named collider while it exists, else from its own fields, and
 * converts the centre to world space.
 */
#include "Other/GizmoCube.h"

#include "engine/scene/Transform.h"

glm::vec3 GizmoCube::LocalCenter() const {
    if (const engine::BoxCollider* box = boxColliderForBounds.Get()) return box->center;
    return center;
}

glm::vec3 GizmoCube::Size() const {
    if (const engine::BoxCollider* box = boxColliderForBounds.Get()) return box->size;
    return boxSize;
}

glm::vec3 GizmoCube::WorldCenter() const { return GetTransform().TransformPoint(LocalCenter()); }

/*
 * Derives a facing direction from the positions of object and target, then replaces the object's
 * rotation with it.
 */
#include "engine/animation/AimConstraint.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine {

void AimConstraint::Apply() {
    SceneObject* target = target_.Get();
    if (target == nullptr) return;
    Transform& t = GetTransform();
    glm::vec3 direction = target->GetTransform().Position() - t.Position();
    if (verticalAxisOnly_) direction.y = 0.0f;
    // This is a squared length; once flattened, a target straight overhead also stops here.
    if (glm::dot(direction, direction) < 1e-10f) return;
    if (aimAway_) direction = -direction;
    t.SetRotation(Transform::LookRotation(direction));
}

}  // namespace engine

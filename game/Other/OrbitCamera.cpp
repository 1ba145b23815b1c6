/*
 * Computes an orbiting camera's pose from the target's position at the moment of the call, so
 * following a moving target takes a new call to UpdateCameraPosition after each move.
 */
#include "Other/OrbitCamera.h"

#include "engine/scene/Transform.h"

void OrbitCamera::RotationAngleY(float value) {
    angleOffset.y = value;
    UpdateCameraPosition();
}

void OrbitCamera::UpdateCameraPosition() {
    const engine::SceneObject* around = target.Get();
    if (around == nullptr) return;
    const glm::quat rotation = engine::Transform::FromEuler(angleOffset);
    engine::Transform& t = GetTransform();
    t.SetPosition(around->GetTransform().Position() + posOffset + rotation * glm::vec3(0.0f, 0.0f, -radius));
    t.SetRotation(rotation);
}

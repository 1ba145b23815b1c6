/*
 * Turns a camera's transform and lens values into matrices, and converts between screen pixels and
 * world space with the same clamped field of view, so picking agrees with drawing. FindMain
 * chooses the camera in one walk over the world.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace engine {

bool Camera::SeesLayer(int layer) const {
    // The range test comes first because shifting by a negative count or by 32 or more is
    // undefined.
    return layer >= 0 && layer < 32 && (cullingMask & (1u << static_cast<unsigned>(layer))) != 0;
}

glm::mat4 Camera::ViewMatrix() const {
    const Transform& t = GetTransform();
    glm::mat4 cameraToWorld = glm::translate(glm::mat4(1.0f), t.Position()) * glm::mat4_cast(t.Rotation());
    // A point 5 units ahead has z = 5 after the inverse and -5 after the flip. The flip also
    // mirrors handedness, which reverses triangle winding.
    return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(cameraToWorld);
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
    float fov = glm::clamp(fieldOfView, 1.0f, 179.0f);
    float nearPlane = glm::max(nearClip, 1e-4f);
    // Far is kept beyond near, since equal planes would divide by zero in the projection.
    float farPlane = glm::max(farClip, nearPlane * 1.001f);
    return glm::perspective(glm::radians(fov), aspect > 0.0f ? aspect : 1.0f, nearPlane, farPlane);
}

Ray Camera::ScreenPointToRay(const glm::vec2& pixel, const glm::vec2& screenSize) const {
    float aspect = screenSize.y > 0.0f ? screenSize.x / screenSize.y : 1.0f;
    // On an 800x600 screen, pixel (400, 300) gives (0, 0) and the top-right corner (800, 0) gives
    // (1, 1).
    glm::vec2 ndc(pixel.x / screenSize.x * 2.0f - 1.0f, 1.0f - pixel.y / screenSize.y * 2.0f);
    float tanHalf = std::tan(glm::radians(glm::clamp(fieldOfView, 1.0f, 179.0f)) * 0.5f);
    glm::vec3 local(ndc.x * tanHalf * aspect, ndc.y * tanHalf, 1.0f);
    const Transform& t = GetTransform();
    return {t.Position(), glm::normalize(t.Rotation() * local)};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world, const glm::vec2& screenSize) const {
    float aspect = screenSize.y > 0.0f ? screenSize.x / screenSize.y : 1.0f;
    glm::vec4 view = ViewMatrix() * glm::vec4(world, 1.0f);
    glm::vec4 clip = ProjectionMatrix(aspect) * view;
    // Avoids dividing by zero in the camera's own plane. Behind the camera w is negative and
    // mirrors x and y, so check the sign of the returned z first.
    float w = std::abs(clip.w) > 1e-8f ? clip.w : 1e-8f;
    glm::vec2 ndc(clip.x / w, clip.y / w);
    return {(ndc.x * 0.5f + 0.5f) * screenSize.x, (0.5f - ndc.y * 0.5f) * screenSize.y, -view.z};
}

Camera* Camera::FindMain(const World& world) {
    Camera* tagged = nullptr;
    Camera* named = nullptr;
    Camera* any = nullptr;
    world.ForEachObject([&](SceneObject& object) {
        // Once a tagged camera is found, later objects are passed over; the named and any
        // candidates keep their first match.
        if (tagged != nullptr || !object.IsActiveInHierarchy() || object.IsDestroyQueued()) return;
        for (Camera* camera : object.GetComponents<Camera>()) {
            if (!camera->IsEnabled()) continue;
            if (object.CompareTag("MainCamera")) {
                tagged = camera;
                return;
            }
            if (named == nullptr && object.Name() == "MainCamera") named = camera;
            if (any == nullptr) any = camera;
        }
    });
    return tagged != nullptr ? tagged : named != nullptr ? named : any;
}

}  // namespace engine

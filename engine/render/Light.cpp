/*
 * Derives the light's travel direction from its transform and picks the sun from the world's
 * objects.
 */
#include "engine/render/Light.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace engine {

glm::vec3 Light::Direction() const { return glm::normalize(GetTransform().Forward()); }

Light* Light::FindSun(const World& world) {
    Light* found = nullptr;
    world.ForEachObject([&](SceneObject& object) {
        // Returning leaves only this callback, so the first match is kept by skipping the objects
        // visited after it.
        if (found != nullptr || !object.IsActiveInHierarchy() || object.IsDestroyQueued()) return;
        for (Light* light : object.GetComponents<Light>()) {
            if (light->IsEnabled()) {
                found = light;
                return;
            }
        }
    });
    return found;
}

}  // namespace engine

/*
 * Walks the world's objects and returns the first enabled environment component on an object that
 * is active in the hierarchy and not queued for destruction, or null without one.
 */
#include "engine/render/RenderEnvironment.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace engine {

const RenderEnvironment* RenderEnvironment::Find(const World& world) {
    const RenderEnvironment* found = nullptr;
    world.ForEachObject([&](SceneObject& object) {
        if (found != nullptr || !object.IsActiveInHierarchy() || object.IsDestroyQueued()) return;
        if (auto* environment = object.GetComponent<RenderEnvironment>();
            environment && environment->IsEnabled()) {
            found = environment;
        }
    });
    return found;
}

}  // namespace engine

#pragma once
// AssetLoader: loads the world template behind an AssetReference asynchronously and keeps
// count of what is held, so that unused templates can be let go.
//
// Load starts an operation and returns its handle at once; the operation completes during the
// loader's frame work (step 4 of the frame, World.h) of a later frame — at least one frame
// after the request, `LoadFrames()` frames by default — and completions of one frame are
// delivered in request order. A load succeeds when the world has the template at completion
// time and fails (logged) otherwise. Every handle stays live until it is released; LiveHandles
// lets tests see leaks. Instances made through Instantiate are tracked against their template
// until ReleaseInstance; a template stays resident while a live succeeded handle or a tracked
// instance uses it, and UnloadUnusedAssets lets the others go. Main thread only.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/assets/AssetReference.h"
#include "engine/assets/LoadOperation.h"
#include "engine/scene/Ref.h"
#include "engine/scene/World.h"

namespace engine {

class SceneObject;

class AssetLoader : public WorldSystem {
public:
    explicit AssetLoader(World& world);
    ~AssetLoader() override;

    // The world's loader, added on first use.
    static AssetLoader& Of(World& world);

    LoadOperation Load(const AssetReference& reference);
    // Ends the operation: its handles turn invalid and an unfinished load calls no observer.
    // Resets `handle`. False (nothing done) for a handle that is already invalid.
    bool Release(LoadOperation& handle);

    // An instance of a succeeded load's template, at a world pose under `parent` (or at the
    // template's own pose, local to `parent`), tracked until ReleaseInstance. Null, logged,
    // when the handle has not succeeded.
    SceneObject* Instantiate(const LoadOperation& handle, const glm::vec3& position,
                             const glm::quat& rotation, SceneObject* parent = nullptr);
    SceneObject* Instantiate(const LoadOperation& handle, SceneObject* parent = nullptr);
    // Stops tracking an instance (it does not destroy it; the caller does). False when the
    // object is not a tracked instance. An instance that is deleted is forgotten by itself.
    bool ReleaseInstance(const SceneObject& instance);
    bool IsTrackedInstance(const SceneObject& instance) const;

    // Lets go of every resident template nothing uses; returns how many went.
    int UnloadUnusedAssets();
    bool IsResident(std::string_view templateName) const;
    int UnloadRequests() const { return unloadRequests_; }

    // Frames from a request to its completion (at least 1).
    void SetLoadFrames(int frames);
    int LoadFrames() const { return loadFrames_; }

    std::size_t LiveHandles() const;
    std::size_t LoadsInProgress() const;
    std::size_t TrackedInstances() const { return instances_.size(); }

    void OnFrame() override;
    void OnDestroyed(const Registered& dying) override;

private:
    struct TrackedInstance {
        Ref<SceneObject> object;
        SlotId slot;
        std::string templateName;
    };
    bool InUse(std::string_view templateName) const;

    World& world_;
    std::shared_ptr<AssetLoaderCore> core_;
    std::vector<TrackedInstance> instances_;
    std::vector<std::string> resident_;
    int loadFrames_ = 1;
    int unloadRequests_ = 0;
};

}  // namespace engine

#pragma once
// VirtualCameraRegistry: the world's list of enabled virtual cameras.
//
// Cameras join when they are enabled and shown and leave when they stop being so, so a
// brain never walks the scene tree to find them. Each join, and each raise of a camera's
// priority, takes the next activation number; among cameras of equal priority the highest
// number (the newest) goes live. Get it with VirtualCameras(world), which adds it on first use.

#include <cstdint>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/World.h"

namespace engine {

class VirtualCamera;

class VirtualCameraRegistry : public WorldSystem {
public:
    // Enabled cameras, in the order they joined.
    std::vector<VirtualCamera*> Cameras() const;
    // The live pick: highest priority, then highest activation; null when there is none.
    VirtualCamera* Best() const;
    void OnSceneUnloading() override { cameras_.clear(); }

private:
    friend class VirtualCamera;
    void Add(VirtualCamera& camera);
    void Remove(const VirtualCamera& camera);
    std::uint64_t NextActivation() { return ++activations_; }

    std::vector<Ref<VirtualCamera>> cameras_;
    std::uint64_t activations_ = 0;
};

VirtualCameraRegistry& VirtualCameras(World& world);

}  // namespace engine

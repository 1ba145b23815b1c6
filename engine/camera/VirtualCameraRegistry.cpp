/*
 * Cameras enter and leave through their own enable and disable hooks, and brains read the list
 * back. Cameras returns a fresh vector of pointers, so a change to the registry does not disturb a
 * loop over it. Best scans such a vector on each call and caches nothing, so a new priority counts
 * at once.
 */
#include "engine/camera/VirtualCameraRegistry.h"

#include <algorithm>

#include "engine/camera/VirtualCamera.h"

namespace engine {

VirtualCameraRegistry& VirtualCameras(World& world) {
    if (VirtualCameraRegistry* registry = world.GetSystem<VirtualCameraRegistry>()) return *registry;
    return world.AddSystem<VirtualCameraRegistry>();
}

std::vector<VirtualCamera*> VirtualCameraRegistry::Cameras() const {
    std::vector<VirtualCamera*> live;
    live.reserve(cameras_.size());
    for (const Ref<VirtualCamera>& ref : cameras_) {
        if (VirtualCamera* camera = ref.Get(); camera != nullptr && camera->IsActiveAndEnabled())
            live.push_back(camera);
    }
    return live;
}

VirtualCamera* VirtualCameraRegistry::Best() const {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* camera : Cameras()) {
        // With priority and activation of 10/3, 10/5 and 8/9, the second wins: activation matters
        // only between equal priorities.
        if (best == nullptr || camera->Priority() > best->Priority() ||
            (camera->Priority() == best->Priority() && camera->Activation() > best->Activation())) {
            best = camera;
        }
    }
    return best;
}

void VirtualCameraRegistry::Add(VirtualCamera& camera) {
    Ref<VirtualCamera> ref(&camera);
    if (std::find(cameras_.begin(), cameras_.end(), ref) == cameras_.end()) cameras_.push_back(ref);
}

void VirtualCameraRegistry::Remove(const VirtualCamera& camera) {
    cameras_.erase(std::remove_if(cameras_.begin(), cameras_.end(),
                                  [&](const Ref<VirtualCamera>& ref) {
                                      const VirtualCamera* c = ref.Get();
                                      // Entries whose camera is gone are swept out in the same
                                      // pass.
                                      return c == nullptr || c == &camera;
                                  }),
                   cameras_.end());
}

}  // namespace engine

#pragma once
// CollisionFilter: decides which collision objects may touch, and holds the layer matrix.
//
// Installed as the broadphase's pair filter, so Bullet never even pairs objects that cannot
// interact: two colliders of one body; layers the matrix keeps apart; two solids of which
// neither is a dynamic body; a trigger pair without a moving side (a Rigidbody or a
// character). Wheel rays and character sweeps ask CanTouch, which keeps only the first two
// rules. Internal to the physics layer.

#include <array>
#include <cstdint>

#include "engine/physics/PhysicsScene.h"

namespace engine {

class CollisionFilter : public btOverlapFilterCallback {
public:
    explicit CollisionFilter(const PhysicsScene& scene);

    // Layers 0..31; others are ignored and always collide.
    void SetLayerCollision(int layerA, int layerB, bool collide);
    bool CanLayersCollide(int layerA, int layerB) const;

    bool ShouldPair(const ProxyInfo& a, const ProxyInfo& b) const;
    bool CanTouch(const ProxyInfo& a, const ProxyInfo& b) const;

    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;

private:
    const PhysicsScene& scene_;
    std::array<std::uint32_t, 32> masks_;
};

}  // namespace engine

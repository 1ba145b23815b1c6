/*
 * Decides which pairs of physics objects may meet, from layer masks, a shared owner and whether
 * either side moves. Bullet's broadphase callback hands the question to the scene, while
 * ShouldPair here holds the rules on ProxyInfo.
 */
#include "engine/physics/CollisionFilter.h"

namespace engine {

namespace {

// One bit per layer in a 32-bit mask; a shift outside this range would be undefined.
bool IsLayer(int layer) { return layer >= 0 && layer <= 31; }

}  // namespace

CollisionFilter::CollisionFilter(const PhysicsScene& scene) : scene_(scene) { masks_.fill(0xFFFFFFFFu); }

// Writes both masks, because CanLayersCollide reads only the first layer's. Layers 3 and 5 change
// bit 5 of masks_[3] and bit 3 of masks_[5].
void CollisionFilter::SetLayerCollision(int layerA, int layerB, bool collide) {
    if (!IsLayer(layerA) || !IsLayer(layerB)) return;
    const std::uint32_t bitA = 1u << layerA;
    const std::uint32_t bitB = 1u << layerB;
    if (collide) {
        masks_[layerA] |= bitB;
        masks_[layerB] |= bitA;
    } else {
        masks_[layerA] &= ~bitB;
        masks_[layerB] &= ~bitA;
    }
}

bool CollisionFilter::CanLayersCollide(int layerA, int layerB) const {
    if (!IsLayer(layerA) || !IsLayer(layerB)) return true;
    return (masks_[layerA] & (1u << layerB)) != 0;
}

bool CollisionFilter::CanTouch(const ProxyInfo& a, const ProxyInfo& b) const {
    // A negative owner means none, so two ownerless objects are not taken for parts of one body.
    if (a.owner >= 0 && a.owner == b.owner) return false;
    return CanLayersCollide(a.layer, b.layer);
}

bool CollisionFilter::ShouldPair(const ProxyInfo& a, const ProxyInfo& b) const {
    if (!CanTouch(a, b)) return false;
    if (a.trigger || b.trigger) return a.mover || b.mover;
    return a.dynamic || b.dynamic;
}

bool CollisionFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
    return scene_.ShouldPair(static_cast<const btCollisionObject*>(proxy0->m_clientObject),
                             static_cast<const btCollisionObject*>(proxy1->m_clientObject));
}

}  // namespace engine

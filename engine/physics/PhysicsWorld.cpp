/*
 * Puts a thin front on PhysicsScene, which owns the simulation; no physics state lives here.
 * Settings and counters are forwarded as they come. Each query first brings Bullet up to date
 * through SyncForQuery and then runs on a PhysicsQuery made for that one call. A step runs the
 * simulation first and hands out its contact events afterwards.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/physics/PhysicsQuery.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/time/Clock.h"

namespace engine {

PhysicsWorld::PhysicsWorld(World& world) : scene_(std::make_unique<PhysicsScene>(world)) {}

// Defined here because the header only forward-declares PhysicsScene, and unique_ptr needs the
// complete type to delete it.
PhysicsWorld::~PhysicsWorld() = default;

glm::vec3 PhysicsWorld::Gravity() const { return scene_->Gravity(); }

void PhysicsWorld::SetGravity(const glm::vec3& gravity) { scene_->SetGravity(gravity); }

float PhysicsWorld::FixedStep() const { return Clock::FixedDeltaTime; }

std::uint64_t PhysicsWorld::StepCount() const { return scene_->StepCount(); }

void PhysicsWorld::SetLayerCollision(int layerA, int layerB, bool collide) {
    scene_->SetLayerCollision(layerA, layerB, collide);
}

bool PhysicsWorld::CanLayersCollide(int layerA, int layerB) const {
    return scene_->CanLayersCollide(layerA, layerB);
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                                float maxDistance, std::uint32_t layerMask,
                                                bool hitTriggers) {
    scene_->SyncForQuery();
    // The final false is the only difference from the call in RaycastAll; the front element
    // becomes the answer, and an empty list becomes nullopt.
    std::vector<RaycastHit> hits =
        PhysicsQuery(*scene_).Ray(origin, direction, maxDistance, layerMask, hitTriggers, false);
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                                 float maxDistance, std::uint32_t layerMask,
                                                 bool hitTriggers) {
    scene_->SyncForQuery();
    return PhysicsQuery(*scene_).Ray(origin, direction, maxDistance, layerMask, hitTriggers, true);
}

std::optional<RaycastHit> PhysicsWorld::SphereCast(const glm::vec3& origin, float radius,
                                                   const glm::vec3& direction, float maxDistance,
                                                   std::uint32_t layerMask, bool staticOnly) {
    scene_->SyncForQuery();
    return PhysicsQuery(*scene_).SphereCast(origin, radius, direction, maxDistance, layerMask, staticOnly);
}

std::vector<Ref<Collider>> PhysicsWorld::OverlapBox(const glm::vec3& centre, const glm::vec3& halfExtents,
                                                    const glm::quat& rotation, std::uint32_t layerMask,
                                                    bool includeTriggers) {
    scene_->SyncForQuery();
    return PhysicsQuery(*scene_).OverlapBox(centre, halfExtents, rotation, layerMask, includeTriggers);
}

// Runs the full Sync rather than SyncForQuery, so changed settings are picked up along with moved
// poses.
void PhysicsWorld::SyncTransforms() { scene_->Sync(); }

PhysicsStats PhysicsWorld::Stats() const { return scene_->Stats(); }

void PhysicsWorld::OnPhysicsStep(float fixedSeconds) {
    scene_->Step(fixedSeconds);
    // Must follow Step: listeners may destroy objects, which must not happen while Bullet is
    // iterating over them.
    scene_->Contacts().Deliver();
}

void PhysicsWorld::OnDestroyed(const Registered& dying) { scene_->Forget(dying); }

void PhysicsWorld::OnSceneUnloading() { scene_->Contacts().Clear(); }

// Looks for an existing system first, so repeated calls for one world share a single simulation.
PhysicsWorld& Physics(World& world) {
    if (PhysicsWorld* physics = world.GetSystem<PhysicsWorld>()) return *physics;
    return world.AddSystem<PhysicsWorld>(world);
}

}  // namespace engine

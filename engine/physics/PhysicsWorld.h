#pragma once
// PhysicsWorld: the world system that runs the Bullet simulation and answers physics queries.
//
// Get it with Physics(world), which adds it on first use (the physics components do so when
// they are enabled). It steps once per fixed step of World.h (0.02 s of game time, none at
// time scale 0): before the step, moved transforms are pushed into Bullet (kinematic bodies
// travel, others teleport); after it, dynamic bodies write their pose back to their objects.
// Trigger and collision events found in a step are delivered right after it, on the main
// thread: trigger exits, then enters, then stays, then collision enters, each group in a
// fixed order (by the colliders' registry slots); listeners may destroy objects. An object
// destroyed, hidden or disabled inside a trigger gets no exit; one placed or teleported
// inside gets an enter at the next step. Nothing reads a wall clock, and Bullet is stepped in a
// fixed order, so the same scene and the same inputs give the same motion on every run.
//
// Layers: every pair of layers collides unless SetLayerCollision turns it off; the matrix
// also filters wheel rays and character sweeps. A body collides on the layer of its
// Rigidbody's object; query masks look at the layer of each collider's own object. Queries
// push moved transforms first (only what moved: nothing while no transform changed since the
// last sync), so they see objects moved, placed or destroyed earlier in the same frame; a
// changed setting (a collider's size, a trigger flag, a body's mass) reaches them after the
// next step or SyncTransforms(). Layer masks have bit N for layer N.

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/RaycastHit.h"
#include "engine/scene/Ref.h"
#include "engine/scene/World.h"

namespace engine {

class Collider;
class PhysicsScene;

// Counts since the world's physics began, for tests and profiling: how the work grows with
// the scene.
struct PhysicsStats {
    std::uint64_t queries = 0;    // rays, sphere casts, box overlaps and character moves
    std::uint64_t fullSyncs = 0;  // every record checked: one per step, and on structure changes
    std::uint64_t posesRead = 0;  // world poses read to be compared with Bullet's copy (moved objects)
};

class PhysicsWorld : public WorldSystem {
public:
    static constexpr std::uint32_t AllLayers = 0xFFFFFFFFu;
    static constexpr float Unlimited = std::numeric_limits<float>::infinity();

    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // --- settings ---
    glm::vec3 Gravity() const;
    void SetGravity(const glm::vec3& gravity);
    // Seconds simulated by each step.
    float FixedStep() const;
    std::uint64_t StepCount() const;
    // Layers 0..31; others are ignored (and always collide).
    void SetLayerCollision(int layerA, int layerB, bool collide);
    bool CanLayersCollide(int layerA, int layerB) const;

    // --- queries ---
    // The nearest hit along the ray within maxDistance (a zero direction hits nothing). Rays
    // starting inside a collider do not hit it. Triggers are hit only with hitTriggers.
    std::optional<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                      float maxDistance = Unlimited, std::uint32_t layerMask = AllLayers,
                                      bool hitTriggers = false);
    // Every hit along the ray, nearest first; one per collider.
    std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                       float maxDistance = Unlimited, std::uint32_t layerMask = AllLayers,
                                       bool hitTriggers = false);
    // The first solid collider a sphere of `radius` meets travelling from `origin` along
    // `direction` within maxDistance; `distance` is how far the sphere's centre got. Triggers
    // are never hit; with staticOnly neither are colliders that move with a Rigidbody, nor
    // characters (a camera kept out of walls, not out of cars). A sphere that starts inside a
    // collider does not hit it.
    std::optional<RaycastHit> SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                                         float maxDistance = Unlimited, std::uint32_t layerMask = AllLayers,
                                         bool staticOnly = false);
    // Colliders touching or inside a box, in registration order.
    std::vector<Ref<Collider>> OverlapBox(const glm::vec3& centre, const glm::vec3& halfExtents,
                                          const glm::quat& rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
                                          std::uint32_t layerMask = AllLayers, bool includeTriggers = false);
    // Pushes moved transforms and changed settings into Bullet now (queries do it themselves).
    void SyncTransforms();
    PhysicsStats Stats() const;

    // --- world system ---
    void OnPhysicsStep(float fixedSeconds) override;
    void OnDestroyed(const Registered& dying) override;
    void OnSceneUnloading() override;

private:
    friend class CharacterController;
    friend class Collider;
    friend class Rigidbody;
    friend class VehicleController;
    PhysicsScene& Scene() { return *scene_; }

    std::unique_ptr<PhysicsScene> scene_;
};

// The world's physics, added on first use.
PhysicsWorld& Physics(World& world);

}  // namespace engine

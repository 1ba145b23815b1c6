#pragma once
// PhysicsQuery: ray casts, overlaps and shape sweeps against a synced physics scene.
// Internal to the physics layer; PhysicsWorld and CharacterController use it.

#include <cstdint>
#include <optional>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/PhysicsScene.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class PhysicsQuery {
public:
    struct SweepHit {
        float distance = 0.0f;
        glm::vec3 point{0.0f};
        glm::vec3 normal{0.0f, 1.0f, 0.0f};  // faces against the sweep
    };

    explicit PhysicsQuery(PhysicsScene& scene) : scene_(scene) {}

    std::vector<RaycastHit> Ray(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                std::uint32_t layerMask, bool hitTriggers, bool all) const;
    std::vector<Ref<Collider>> OverlapBox(const glm::vec3& centre, const glm::vec3& halfExtents,
                                          const glm::quat& rotation, std::uint32_t layerMask,
                                          bool includeTriggers) const;
    // The first solid collider a sphere of `radius` meets moving from `origin` along
    // `direction` within `maxDistance`; triggers never count. With staticOnly, colliders that
    // move with a Rigidbody and characters are passed through.
    std::optional<RaycastHit> SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                                         float maxDistance, std::uint32_t layerMask, bool staticOnly) const;
    // The first solid surface `shape` meets moving from `from` along unit `direction`, within
    // `distance`; skips `self` and anything its layer does not collide with.
    std::optional<SweepHit> Sweep(const btConvexShape& shape, const glm::vec3& from,
                                  const glm::vec3& direction, float distance,
                                  const btCollisionObject& self) const;
    // How far to move `shape` at `at` to leave the solid surfaces it sinks into (deepest first).
    glm::vec3 Depenetration(const btConvexShape& shape, const glm::vec3& at,
                            const btCollisionObject& self) const;

private:
    PhysicsScene& scene_;
};

}  // namespace engine

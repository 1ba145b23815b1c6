/*
 * Measures the box around the scene's ground colliders and tells whether a position lies in it or
 * where to bring it back to. The queries call Measure themselves, and it scans the scene only when
 * the cached result no longer holds, so callers need no set-up step. Until ground is found, the
 * bounds are infinite and limit nothing.
 */
#include "Location/WorldExtent.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "General/Enums.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace {
constexpr float kInfinity = std::numeric_limits<float>::infinity();
}  // namespace

WorldExtent& WorldExtent::Of(engine::World& world) { return world.AddSystem<WorldExtent>(world); }

void WorldExtent::Measure() {
    // Kept for the scene once ground was found; a scene still without ground looks again in a
    // later frame (the ground may be built after the first question).
    const std::uint64_t scene = static_cast<std::uint64_t>(world_.SceneLoadCount());
    const std::uint64_t frame = world_.GetClock().FrameCount();
    // Once ground is found the result holds until the scene load count changes; without ground,
    // repeated questions cost one scan per frame.
    if (measuredScene_ == scene && (known_ || measuredFrame_ == frame)) return;
    measuredScene_ = scene;
    measuredFrame_ = frame;
    known_ = false;
    const std::string ground = EnumName(GeneralTags::Ground);
    for (const engine::BoxCollider* box : world_.FindObjectsOfType<engine::BoxCollider>()) {
        const engine::SceneObject& object = box->GetObject();
        if (box->isTrigger || !object.CompareTag(ground)) continue;
        const engine::Transform& transform = object.GetTransform();
        const glm::vec3 half = box->size * 0.5f;
        // The bits of corner pick the signs: 5 is binary 101 and gives +x, -y, +z. All eight are
        // transformed because a rotated box can have its extremes at any corner.
        for (int corner = 0; corner < 8; ++corner) {
            const glm::vec3 sign((corner & 1) != 0 ? 1.0f : -1.0f, (corner & 2) != 0 ? 1.0f : -1.0f,
                                 (corner & 4) != 0 ? 1.0f : -1.0f);
            const glm::vec3 point = transform.TransformPoint(box->center + sign * half);
            min_ = known_ ? glm::min(min_, point) : point;
            max_ = known_ ? glm::max(max_, point) : point;
            known_ = true;
        }
    }
    if (known_) {
        // Saved before the headroom is added, since GroundTop and Clamp need the surface height
        // itself.
        groundTop_ = max_.y;
        max_.y = groundTop_ + kHeadroom;
    }
}

bool WorldExtent::Known() {
    Measure();
    return known_;
}

float WorldExtent::Floor() {
    Measure();
    return known_ ? min_.y : -kInfinity;
}

float WorldExtent::GroundTop() {
    Measure();
    return known_ ? groundTop_ : 0.0f;
}

glm::vec3 WorldExtent::Min() {
    Measure();
    return known_ ? min_ : glm::vec3(-kInfinity);
}

glm::vec3 WorldExtent::Max() {
    Measure();
    return known_ ? max_ : glm::vec3(kInfinity);
}

bool WorldExtent::Contains(const glm::vec3& position) {
    // Rejected even while no ground is known, when every finite position counts as inside.
    if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(position.z)) return false;
    Measure();
    if (!known_) return true;
    return glm::all(glm::greaterThanEqual(position, min_)) && glm::all(glm::lessThanEqual(position, max_));
}

glm::vec3 WorldExtent::Clamp(const glm::vec3& position) {
    Measure();
    glm::vec3 clamped = position;
    for (int axis = 0; axis < 3; ++axis) {
        if (!std::isfinite(position[axis])) {
            // A coordinate that is not finite becomes the ground top for height and the middle of
            // the range otherwise: x bounds of -50 and 150 give 50.
            clamped[axis] = !known_ ? 0.0f : axis == 1 ? groundTop_ : (min_[axis] + max_[axis]) * 0.5f;
        } else if (known_) {
            clamped[axis] = std::clamp(position[axis], min_[axis], max_[axis]);
        }
    }
    return clamped;
}

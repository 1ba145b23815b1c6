/*
 * Moves the capsule by sweeping it in three legs: up by the rise and step height, across with
 * sliding, then down by the step and the fall. Each leg starts where the last one ended and aims
 * to stop a skin width short of what it hits. Move tracks the capsule's centre and converts back
 * to an object position at the end. The grounded state it stores feeds the next call, since only a
 * grounded character that moves sideways gets the step height.
 */
#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsQuery.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace engine {

namespace {

// Each pass deals with one surface, so a corner of two walls takes two; the cap ends the back and
// forth in a narrow wedge.
constexpr int kSlideIterations = 4;
const glm::vec3 kUp{0.0f, 1.0f, 0.0f};

}  // namespace

CharacterController::CharacterController(const CharacterController& other)
    : Cloneable(other),
      radius(other.radius),
      height(other.height),
      slopeLimit(other.slopeLimit),
      stepOffset(other.stepOffset),
      skinWidth(other.skinWidth) {}

ColliderShape CharacterController::Shape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Capsule;
    shape.center = center;
    shape.radius = radius;
    shape.height = height;
    shape.axis = 1;
    return shape;
}

void CharacterController::OnDisable() {
    Collider::OnDisable();
    grounded_ = false;
    velocity_ = glm::vec3(0.0f);
    lastFlags_ = CollidedNone;
}

int CharacterController::Move(const glm::vec3& displacement) {
    if (!IsActiveAndEnabled()) return CollidedNone;
    PhysicsScene& scene = Physics(GetWorldRef()).Scene();
    // Has to run before ObjectOf and the sweeps, so that they see transforms and shape fields
    // changed since the last step.
    scene.SyncForQuery();
    const btCollisionObject* self = scene.ObjectOf(*this);
    if (self == nullptr) return CollidedNone;
    const auto& shape = *static_cast<const btConvexShape*>(self->getCollisionShape());
    const PhysicsQuery query(scene);
    Transform& transform = GetTransform();
    // The capsule centre relative to the object, as the scene placed it.
    const glm::vec3 offset = ToGlm(self->getWorldTransform().getOrigin()) - transform.Position();

    const float skin = std::max(skinWidth, 0.001f);
    // The y of a unit normal is the cosine of the slope. A limit of 45 degrees gives 0.707, so a
    // normal with y 0.8 (about 37 degrees) is walkable.
    const float walkable = std::cos(glm::radians(std::clamp(slopeLimit, 0.0f, 90.0f)));
    const glm::vec3 start = transform.Position() + offset;
    // Any overlap is resolved before sweeping. `start` stays unpushed, so the velocity worked out
    // below includes this push.
    glm::vec3 position = start + query.Depenetration(shape, start, *self);
    int flags = CollidedNone;

    const glm::vec3 horizontal(displacement.x, 0.0f, displacement.z);
    const float rise = std::max(displacement.y, 0.0f);
    const float fall = std::max(-displacement.y, 0.0f);
    const float step =
        grounded_ && glm::dot(horizontal, horizontal) > 0.0f ? std::max(stepOffset, 0.0f) : 0.0f;

    // Up: the rise asked for, plus the step height to pass over small obstacles.
    float risen = 0.0f;
    if (rise + step > 0.0f) {
        const auto hit = query.Sweep(shape, position, kUp, rise + step + skin, *self);
        risen = hit ? std::clamp(hit->distance - skin, 0.0f, rise + step) : rise + step;
        // Only a cut in the rise asked for counts as a hit above; a ceiling that merely shortens
        // the step lift does not.
        if (hit && rise > 0.0f && risen < rise) flags |= CollidedAbove;
        position.y += risen;
    }

    // Across: slide along what is hit; slopes too steep to walk count as upright walls.
    glm::vec3 remaining = horizontal;
    for (int i = 0; i < kSlideIterations; ++i) {
        const float length = glm::length(remaining);
        if (length < 1e-6f) break;
        const glm::vec3 direction = remaining / length;
        const auto hit = query.Sweep(shape, position, direction, length + skin, *self);
        if (!hit) {
            position += remaining;
            break;
        }
        const float travel = std::clamp(hit->distance - skin, 0.0f, length);
        position += direction * travel;
        glm::vec3 normal = hit->normal;
        if (normal.y < walkable) {
            flags |= CollidedSides;
            // Flattening the normal keeps the slide level, so a steep slope cannot be climbed by
            // pushing against it.
            normal.y = 0.0f;
            const float n = glm::length(normal);
            // A face seen straight from below has no sideways part left to slide along.
            if (n < 1e-6f) break;
            normal /= n;
        }
        const glm::vec3 rest = direction * (length - travel);
        // Removes the part that runs into the surface. On a walkable slope with normal (-0.6, 0.8,
        // 0), a rest of (1, 0, 0) becomes (0.64, 0.48, 0), which leads uphill.
        remaining = rest - normal * glm::dot(rest, normal);
        // A slide that no longer makes headway in the wanted direction would only jitter in a
        // corner.
        if (glm::dot(remaining, horizontal) <= 0.0f) break;
    }

    // Down: back over the step, plus the fall asked for; a probe of twice the skin finds the
    // ground under a character that stands still.
    const float down = std::min(step, risen) + fall;
    // With a rise of 1 and a step of 0.3 in free space, the capsule went up 1.3 and comes down
    // 0.3, a net rise of 1.
    const auto hit = query.Sweep(shape, position, -kUp, down + 2.0f * skin, *self);
    if (hit) {
        // The extra reach of the probe can report ground, but the clamp keeps it from pulling the
        // capsule lower than `down`.
        position.y -= std::clamp(hit->distance - skin, 0.0f, down);
        flags |= hit->normal.y >= walkable ? CollidedBelow : CollidedSides;
    } else {
        position.y -= down;
    }

    transform.SetPosition(position - offset);
    const float dt = GetWorldRef().GetClock().DeltaTime();
    // A time step of zero gives zero velocity instead of a division by zero.
    velocity_ = dt > 0.0f ? (position - start) / dt : glm::vec3(0.0f);
    grounded_ = (flags & CollidedBelow) != 0;
    lastFlags_ = flags;
    return flags;
}

}  // namespace engine

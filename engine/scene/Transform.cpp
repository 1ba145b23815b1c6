/*
 * Derives world poses by walking up the parent chain. Only local position, rotation and scale are
 * stored, so world getters combine them with the ancestors' values on each call, and world setters
 * convert into the parent's space before storing. Each store is followed by MarkChanged, because
 * WorldChangeStamp is how holders of copied poses notice a move.
 */
#include "engine/scene/Transform.h"

#include <atomic>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/SceneObject.h"

namespace engine {

namespace {

// Relaxed ordering is enough because the counter only hands out distinct, rising numbers; it does
// not publish the pose itself to other threads.
std::atomic<std::uint64_t> changeCounter{0};

// fmod keeps the sign of its input, so -90 stays -90 and becomes 270 here. A tiny negative can
// round up to exactly 360 after the addition; the last test turns that into 0, keeping the result
// below 360.
float Wrap360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0.0f) d += 360.0f;
    if (d >= 360.0f) d -= 360.0f;
    return d;
}

}  // namespace

void Transform::MarkChanged() { stamp_ = changeCounter.fetch_add(1, std::memory_order_relaxed) + 1; }

std::uint64_t Transform::LatestChangeStamp() { return changeCounter.load(std::memory_order_relaxed); }

// Moving an ancestor stamps only that ancestor, so the chain is searched for the highest stamp:
// own stamp 3 under a parent stamped 7 gives 7.
std::uint64_t Transform::WorldChangeStamp() const {
    std::uint64_t latest = stamp_;
    for (const SceneObject* p = owner_.Parent(); p != nullptr; p = p->Parent()) {
        const std::uint64_t stamp = p->GetTransform().stamp_;
        if (stamp > latest) latest = stamp;
    }
    return latest;
}

Transform* Transform::Parent() const {
    SceneObject* parent = owner_.Parent();
    return parent != nullptr ? &parent->GetTransform() : nullptr;
}

glm::mat4 Transform::LocalMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_);
    m *= glm::mat4_cast(localRotation_);
    return glm::scale(m, localScale_);
}

glm::mat4 Transform::LocalToWorldMatrix() const {
    const Transform* parent = Parent();
    return parent != nullptr ? parent->LocalToWorldMatrix() * LocalMatrix() : LocalMatrix();
}

// The local position is already expressed in the parent's space, so this object's own rotation and
// scale play no part.
glm::vec3 Transform::Position() const {
    const Transform* parent = Parent();
    return parent != nullptr ? parent->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const glm::vec3& worldPosition) {
    const Transform* parent = Parent();
    localPosition_ = parent != nullptr ? parent->InverseTransformPoint(worldPosition) : worldPosition;
    MarkChanged();
}

glm::quat Transform::Rotation() const {
    const Transform* parent = Parent();
    return parent != nullptr ? parent->Rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(const glm::quat& worldRotation) {
    const Transform* parent = Parent();
    // World rotation is parent * local, so the parent's inverse goes on the left. Normalizing
    // afterwards keeps rounding errors from building up over repeated turns.
    glm::quat q = parent != nullptr ? glm::inverse(parent->Rotation()) * worldRotation : worldRotation;
    localRotation_ = glm::normalize(q);
    MarkChanged();
}

void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
    SetPosition(p);
    SetRotation(q);
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(WorldToLocalMatrix() * glm::vec4(world, 1.0f));
}

glm::vec3 Transform::InverseTransformDirection(const glm::vec3& world) const {
    return glm::inverse(Rotation()) * world;
}

void Transform::LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp) {
    glm::vec3 direction = worldTarget - Position();
    if (glm::dot(direction, direction) < 1e-12f) return;
    SetRotation(LookRotation(direction, worldUp));
}

void Transform::Rotate(const glm::vec3& degrees, bool worldSpace) {
    glm::quat delta = FromEuler(degrees);
    if (worldSpace) {
        // A delta on the left turns about the world axes; on the right, as below, about the
        // object's own.
        SetRotation(delta * Rotation());
    } else {
        localRotation_ = glm::normalize(localRotation_ * delta);
        MarkChanged();
    }
}

glm::quat Transform::LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    float length = glm::length(forward);
    if (length < 1e-6f) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    glm::vec3 f = forward / length;
    // The order of the cross products fixes the handedness: up +Y and forward +Z give right +X.
    glm::vec3 right = glm::cross(up, f);
    if (glm::dot(right, right) < 1e-12f) {
        // Looking straight along `up`: any right axis perpendicular to f will do.
        right = glm::cross(std::fabs(f.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 0, 1), f);
    }
    right = glm::normalize(right);
    glm::vec3 u = glm::cross(f, right);
    glm::mat3 basis(right, u, f);  // columns
    return glm::normalize(glm::quat_cast(basis));
}

glm::quat Transform::FromEuler(const glm::vec3& degrees) {
    glm::vec3 r = glm::radians(degrees);
    glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return glm::normalize(qy * qx * qz);
}

glm::vec3 Transform::ToEuler(const glm::quat& rotation) {
    glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    auto at = [&m](int row, int col) { return m[col][row]; };  // glm is column-major
    // Element (1,2) of heading * pitch * roll is -sin(pitch). Rounding may push it just past 1,
    // where asin would return NaN, hence the clamp.
    float sinPitch = glm::clamp(-at(1, 2), -1.0f, 1.0f);
    float x = std::asin(sinPitch);
    float y;
    float z;
    if (std::fabs(sinPitch) < 0.99999f) {
        y = std::atan2(at(0, 2), at(2, 2));
        z = std::atan2(at(1, 0), at(1, 1));
    } else {
        // Gimbal lock: roll folds into heading.
        z = 0.0f;
        // At pitch 90 only heading minus roll can be recovered, at -90 only their sum: heading 30
        // with roll 10 comes back as heading 20 or 40, with roll 0.
        y = sinPitch > 0 ? std::atan2(at(0, 1), at(0, 0)) : std::atan2(-at(0, 1), at(0, 0));
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

}  // namespace engine

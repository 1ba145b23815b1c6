#pragma once
// Conversions between the engine's glm values and Bullet's, and the pose type the physics
// scene compares transforms with. Internal to the physics layer: only its .cpp files and
// internal headers include this, never a header the game includes.

#include <btBulletDynamicsCommon.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

static_assert(sizeof(btScalar) == sizeof(float), "the physics layer expects Bullet in single precision");

inline btVector3 ToBullet(const glm::vec3& v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBullet(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
inline glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline glm::quat ToGlm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

// A world position and rotation, compared exactly to tell whether something moved.
struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool operator==(const Pose&) const = default;
};

inline btTransform ToBullet(const Pose& pose) {
    return btTransform(ToBullet(pose.rotation), ToBullet(pose.position));
}
inline Pose ToPose(const btTransform& t) { return {ToGlm(t.getOrigin()), ToGlm(t.getRotation())}; }

}  // namespace engine

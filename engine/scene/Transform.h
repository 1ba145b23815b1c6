#pragma once
// Transform: position, rotation and scale of a scene object relative to its parent.
//
// Axes: +X right, +Y up, +Z forward. Euler angles are degrees in 0..360, applied as roll
// about Z, then pitch about X, then heading about Y (so a heading alone is a turn about
// the vertical axis). World values are derived from the parent chain on each query; the
// hierarchy is shallow and this keeps the transform free of cache invalidation.
//
// Change stamps: every change of the local values (and a change of parent) takes the next
// value of one counter shared by all transforms. A world pose read when the counter stood at S
// may differ now only if WorldChangeStamp() is above S, so a system that keeps copies of world
// poses (the physics) finds what moved without computing any pose.

#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class SceneObject;

class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& GetObject() const { return owner_; }
    Transform* Parent() const;

    const glm::vec3& LocalPosition() const { return localPosition_; }
    const glm::quat& LocalRotation() const { return localRotation_; }
    const glm::vec3& LocalScale() const { return localScale_; }
    void SetLocalPosition(const glm::vec3& p) {
        localPosition_ = p;
        MarkChanged();
    }
    void SetLocalRotation(const glm::quat& q) {
        localRotation_ = glm::normalize(q);
        MarkChanged();
    }
    void SetLocalScale(const glm::vec3& s) {
        localScale_ = s;
        MarkChanged();
    }
    glm::vec3 LocalEulerAngles() const { return ToEuler(localRotation_); }
    void SetLocalEulerAngles(const glm::vec3& degrees) {
        localRotation_ = FromEuler(degrees);
        MarkChanged();
    }

    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& worldPosition);
    glm::quat Rotation() const;
    void SetRotation(const glm::quat& worldRotation);
    glm::vec3 EulerAngles() const { return ToEuler(Rotation()); }
    void SetEulerAngles(const glm::vec3& degrees) { SetRotation(FromEuler(degrees)); }
    void SetPositionAndRotation(const glm::vec3& p, const glm::quat& q);

    glm::mat4 LocalMatrix() const;
    glm::mat4 LocalToWorldMatrix() const;
    glm::mat4 WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }

    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    // Directions ignore scale and position.
    glm::vec3 TransformDirection(const glm::vec3& local) const { return Rotation() * local; }
    glm::vec3 InverseTransformDirection(const glm::vec3& world) const;

    glm::vec3 Forward() const { return TransformDirection({0, 0, 1}); }
    glm::vec3 Right() const { return TransformDirection({1, 0, 0}); }
    glm::vec3 Up() const { return TransformDirection({0, 1, 0}); }

    // Turns the object so +Z points at the target; a target at the object's own position keeps
    // the current rotation.
    void LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp = {0, 1, 0});
    // Rotates by Euler degrees, about the local axes (or the world axes).
    void Rotate(const glm::vec3& degrees, bool worldSpace = false);

    // Rotation whose +Z is `forward` and whose +Y leans towards `up`; identity for a zero forward.
    static glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = {0, 1, 0});
    static glm::quat FromEuler(const glm::vec3& degrees);
    static glm::vec3 ToEuler(const glm::quat& rotation);

    // --- change stamps ---
    // The stamp of this transform's last change (0: never changed).
    std::uint64_t ChangeStamp() const { return stamp_; }
    // The latest stamp of this transform and its ancestors.
    std::uint64_t WorldChangeStamp() const;
    // The counter now: the stamp of the latest change of any transform.
    static std::uint64_t LatestChangeStamp();
    // Takes a new stamp (the setters do; SceneObject does when the parent changes).
    void MarkChanged();

private:
    SceneObject& owner_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    std::uint64_t stamp_ = 0;
};

}  // namespace engine

#pragma once
// VirtualCamera: one way of looking at the scene, for a CameraBrain to show.
//
// A virtual camera is its object's pose plus a field of view and a priority. It can follow
// a target (its object is kept at the target's position plus an offset, in world axes or
// in the target's own axes) and look at a target (its +Z turned towards the target's
// position plus a world offset), each with damping: the seconds it takes to close about
// two thirds of the gap, 0 for rigid. It counts only while enabled and shown; shown again
// it snaps onto its targets instead of swinging in from where it was left.
//
// A following camera may be kept out of static geometry: each pose, a sphere of the given
// radius is cast from a point on the follow target (an offset in the target's own axes, best
// clear of the ground and of the target's own shape) to where the camera would go, against
// static colliders of the given layers, and the camera stops where the sphere first touches
// one. The pull-in is immediate (damping only ever eases it back out), so the view
// never passes through a wall or a tree's crown.
//
// Brains move the cameras they consider once a frame (UpdatePose), so the pose they read
// is this frame's whatever the order of the components.

#include <cstdint>
#include <string_view>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class SceneObject;

class VirtualCamera : public Cloneable<VirtualCamera> {
public:
    enum class FollowSpace { World, Target };

    VirtualCamera() = default;
    explicit VirtualCamera(int priority) : priority_(priority) {}

    int Priority() const { return priority_; }
    // Raising the priority makes this camera the newest among cameras of equal priority.
    void SetPriority(int priority);
    // Order of the last enable or raise; newer is larger.
    std::uint64_t Activation() const { return activation_; }

    float FieldOfView() const { return fieldOfView_; }
    // Vertical, in degrees (kept within 1..179).
    void SetFieldOfView(float degrees);

    SceneObject* FollowTarget() const { return follow_.Get(); }
    void SetFollow(Ref<SceneObject> target, const glm::vec3& offset = glm::vec3(0.0f),
                   FollowSpace space = FollowSpace::World);
    const glm::vec3& FollowOffset() const { return followOffset_; }
    void SetFollowOffset(const glm::vec3& offset) { followOffset_ = offset; }
    FollowSpace GetFollowSpace() const { return followSpace_; }
    float FollowDamping() const { return followDamping_; }
    void SetFollowDamping(float seconds) { followDamping_ = seconds > 0.0f ? seconds : 0.0f; }

    SceneObject* LookAtTarget() const { return lookAt_.Get(); }
    void SetLookAt(Ref<SceneObject> target, const glm::vec3& offset = glm::vec3(0.0f));
    const glm::vec3& LookAtOffset() const { return lookAtOffset_; }
    void SetLookAtOffset(const glm::vec3& offset) { lookAtOffset_ = offset; }
    float LookAtDamping() const { return lookAtDamping_; }
    void SetLookAtDamping(float seconds) { lookAtDamping_ = seconds > 0.0f ? seconds : 0.0f; }

    // Keeps the followed camera out of static colliders on `layerMask`, with a sphere of
    // `radius` (metres) cast from the follow target's position plus `castFrom` (in the target's
    // axes); a zero mask turns it off.
    void SetObstacleAvoidance(std::uint32_t layerMask, float radius,
                              const glm::vec3& castFrom = glm::vec3(0.0f));
    const glm::vec3& ObstacleCastFrom() const { return obstacleCastFrom_; }
    std::uint32_t ObstacleLayerMask() const { return obstacleMask_; }
    float ObstacleRadius() const { return obstacleRadius_; }
    // The last pose was pulled in front of an obstacle.
    bool IsHeldByObstacle() const { return heldByObstacle_; }

    // The camera's pose: its object's world pose.
    glm::vec3 Position() const;
    glm::quat Rotation() const;

    // Moves the object after its targets by `seconds` of damping; only the first call of a
    // frame does anything.
    void UpdatePose(float seconds);
    // The next UpdatePose lands on the targets without damping.
    void SnapToTargets() { snap_ = true; }

    std::string_view TypeName() const override { return "VirtualCamera"; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int priority_ = 10;
    std::uint64_t activation_ = 0;
    float fieldOfView_ = 60.0f;
    Ref<SceneObject> follow_;
    glm::vec3 followOffset_{0.0f};
    FollowSpace followSpace_ = FollowSpace::World;
    float followDamping_ = 0.0f;
    Ref<SceneObject> lookAt_;
    glm::vec3 lookAtOffset_{0.0f};
    float lookAtDamping_ = 0.0f;
    bool snap_ = true;
    std::uint32_t obstacleMask_ = 0;
    float obstacleRadius_ = 0.2f;
    glm::vec3 obstacleCastFrom_{0.0f};
    bool heldByObstacle_ = false;
    std::uint64_t posedFrame_ = 0;  // frame count + 1 of the last UpdatePose
};

}  // namespace engine

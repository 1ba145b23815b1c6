/*
 * Setters store what to follow and look at; UpdatePose turns that into a transform, placing first
 * and aiming second because the aim starts from the new position. Damping eases from the object's
 * current pose, so the transform carries state between frames. snap_ skips that easing for one
 * pose, and enabling the camera or setting a target raises it.
 */
#include "engine/camera/VirtualCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/VirtualCameraRegistry.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace engine {

namespace {

// Share of the gap closed in `seconds` with a damping time of `damping`.
float Closing(float seconds, float damping) {
    if (damping <= 0.0f) return 1.0f;
    // Exponential, so frame rate does not change the pace towards a still target: with damping
    // 0.5, one 0.5 s step leaves e^-1 of the gap (about 0.37), and so do two of 0.25 s.
    return 1.0f - std::exp(-seconds / damping);
}

}  // namespace

void VirtualCamera::SetPriority(int priority) {
    bool raised = priority > priority_;
    priority_ = priority;
    // A disabled camera needs no number here, since OnEnable takes a fresh one.
    if (raised && IsActiveAndEnabled()) activation_ = VirtualCameras(GetWorldRef()).NextActivation();
}

void VirtualCamera::SetFieldOfView(float degrees) {
    if (std::isfinite(degrees)) fieldOfView_ = std::clamp(degrees, 1.0f, 179.0f);
}

void VirtualCamera::SetFollow(Ref<SceneObject> target, const glm::vec3& offset, FollowSpace space) {
    follow_ = target;
    followOffset_ = offset;
    followSpace_ = space;
    snap_ = true;
}

void VirtualCamera::SetLookAt(Ref<SceneObject> target, const glm::vec3& offset) {
    lookAt_ = target;
    lookAtOffset_ = offset;
    snap_ = true;
}

void VirtualCamera::SetObstacleAvoidance(std::uint32_t layerMask, float radius, const glm::vec3& castFrom) {
    obstacleMask_ = layerMask;
    obstacleCastFrom_ = castFrom;
    if (std::isfinite(radius) && radius > 0.0f) obstacleRadius_ = radius;
    heldByObstacle_ = false;
}

glm::vec3 VirtualCamera::Position() const { return GetTransform().Position(); }

glm::quat VirtualCamera::Rotation() const { return GetTransform().Rotation(); }

void VirtualCamera::OnEnable() {
    VirtualCameraRegistry& registry = VirtualCameras(GetWorldRef());
    activation_ = registry.NextActivation();
    registry.Add(*this);
    snap_ = true;
    // Lets a camera enabled again within a frame be posed again in it.
    posedFrame_ = 0;
}

void VirtualCamera::OnDisable() {
    // Looks the registry up without creating it, as there is nothing to leave if it does not
    // exist.
    if (VirtualCameraRegistry* registry = GetWorldRef().GetSystem<VirtualCameraRegistry>())
        registry->Remove(*this);
}

void VirtualCamera::UpdatePose(float seconds) {
    // The added 1 keeps 0 free to mean not posed yet, even while the frame count is 0.
    const std::uint64_t frame = GetWorldRef().GetClock().FrameCount() + 1;
    if (posedFrame_ == frame) return;
    posedFrame_ = frame;
    Transform& t = GetTransform();
    const bool snap = snap_;
    snap_ = false;

    if (SceneObject* target = follow_.Get()) {
        const Transform& tt = target->GetTransform();
        glm::vec3 offset =
            followSpace_ == FollowSpace::Target ? tt.Rotation() * followOffset_ : followOffset_;
        glm::vec3 wanted = tt.Position() + offset;
        glm::vec3 placed = snap ? wanted : glm::mix(t.Position(), wanted, Closing(seconds, followDamping_));
        heldByObstacle_ = false;
        if (obstacleMask_ != 0) {
            const glm::vec3 from = tt.Position() + tt.Rotation() * obstacleCastFrom_;
            const glm::vec3 path = placed - from;
            const float distance = glm::length(path);
            // Too short a path has no usable direction, and dividing by its length could give NaN.
            if (distance > 1e-4f) {
                const auto hit =
                    Physics(GetWorldRef())
                        .SphereCast(from, obstacleRadius_, path / distance, distance, obstacleMask_, true);
                if (hit) {
                    // Stops at the hit along the same line: a camera wanted 5 m out with a hit at
                    // 3 m sits 3 m out. The next pose eases from here.
                    placed = from + path / distance * hit->distance;
                    heldByObstacle_ = true;
                }
            }
        }
        t.SetPosition(placed);
    }
    if (SceneObject* target = lookAt_.Get()) {
        glm::vec3 direction = target->GetTransform().Position() + lookAtOffset_ - t.Position();
        // Compares a squared length, so a target within about 0.00001 units leaves the rotation as
        // it was.
        if (glm::dot(direction, direction) > 1e-10f) {
            glm::quat wanted = Transform::LookRotation(direction);
            t.SetRotation(snap ? wanted : glm::slerp(t.Rotation(), wanted, Closing(seconds, lookAtDamping_)));
        }
    }
}

}  // namespace engine

/*
 * Poses the cameras, picks one, then writes its pose, or a mix towards it, through Apply. The
 * start of a blend is frozen when the pick changes, while its end is read again from the picked
 * camera on each refresh, so a blend keeps up with a moving camera. The object's own transform
 * doubles as the record of the pose on screen.
 */
#include "engine/camera/CameraBrain.h"

#include <algorithm>

#include "engine/camera/VirtualCamera.h"
#include "engine/camera/VirtualCameraRegistry.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace engine {

float CameraBrain::BlendProgress() const {
    if (!blending_ || blendDuration_ <= 0.0f) return 1.0f;
    return ApplyEase(ease_, blendElapsed_ / blendDuration_);
}

void CameraBrain::OnCreate() {
    // Made here, at scene build, rather than by the first camera enabled from inside a
    // system's pass.
    VirtualCameras(GetWorldRef());
}

void CameraBrain::Refresh() {
    const Clock& clock = GetWorldRef().GetClock();
    const float dt = realTime_ ? clock.UnscaledDeltaTime() : clock.DeltaTime();
    VirtualCameraRegistry* registry = GetWorldRef().GetSystem<VirtualCameraRegistry>();
    if (registry == nullptr) return;
    for (VirtualCamera* camera : registry->Cameras()) camera->UpdatePose(dt);

    VirtualCamera* best = registry->Best();
    if (best != live_.Get()) {
        live_ = best;
        // hasShown_ stays false until the first Apply, which is what makes the first camera a cut.
        blending_ = best != nullptr && hasShown_ && blendSeconds_ > 0.0f;
        if (blending_) {
            // From what is on screen now, which may itself be part way through a blend.
            const Transform& t = GetTransform();
            fromPosition_ = t.Position();
            fromRotation_ = t.Rotation();
            fromFieldOfView_ = fieldOfView_;
            blendElapsed_ = 0.0f;
            blendDuration_ = blendSeconds_;
        }
    }
    if (best == nullptr) {
        // live_ is null by now, so a camera enabled later counts as a change and is blended to
        // from the held pose.
        blending_ = false;
        return;
    }

    if (!blending_) {
        Apply(best->Position(), best->Rotation(), best->FieldOfView());
        return;
    }
    // Clamped so the ease input ends on exactly 1: with a 0.5 s blend and 0.2 s frames, elapsed
    // runs 0.2, 0.4, 0.5.
    blendElapsed_ = std::min(blendElapsed_ + dt, blendDuration_);
    float k = ApplyEase(ease_, blendElapsed_ / blendDuration_);
    if (blendElapsed_ >= blendDuration_) blending_ = false;
    Apply(glm::mix(fromPosition_, best->Position(), k), glm::slerp(fromRotation_, best->Rotation(), k),
          fromFieldOfView_ + (best->FieldOfView() - fromFieldOfView_) * k);
}

void CameraBrain::Apply(const glm::vec3& position, const glm::quat& rotation, float fieldOfView) {
    GetTransform().SetPositionAndRotation(position, rotation);
    fieldOfView_ = fieldOfView;
    hasShown_ = true;
    if (Camera* camera = GetObject().GetComponent<Camera>()) camera->fieldOfView = fieldOfView;
}

}  // namespace engine

#pragma once
// CameraBrain: puts the main camera where the live virtual camera is.
//
// Every late update the brain moves each enabled virtual camera after its targets, picks
// the live one (highest priority; among equals the one enabled or raised most recently),
// and writes that camera's pose to its own object. When the live camera changes, the
// brain blends from the pose it shows now to the new camera over the blend time (0.5 s by
// default, eased in and out; 0 cuts), so a switch in the middle of a blend does not jump.
// The very first camera is cut to. With no camera enabled the brain holds its last pose.
// The blend runs on game time, so it holds while the game is frozen, unless the brain is
// set to use real time (for menus shown over a paused game).
//
// CurrentFieldOfView is the blended field of view; a renderer Camera on the brain's object
// is given it too.

#include <string_view>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Ease.h"

namespace engine {

class VirtualCamera;

class CameraBrain : public Component {
public:
    VirtualCamera* ActiveCamera() const { return live_.Get(); }
    bool IsBlending() const { return blending_; }
    // 0 to 1 through the current blend (eased); 1 when not blending.
    float BlendProgress() const;
    float CurrentFieldOfView() const { return fieldOfView_; }

    float DefaultBlend() const { return blendSeconds_; }
    // Seconds of a blend between cameras; 0 (or less) cuts.
    void SetDefaultBlend(float seconds) { blendSeconds_ = seconds > 0.0f ? seconds : 0.0f; }
    Ease BlendEase() const { return ease_; }
    void SetBlendEase(Ease ease) { ease_ = ease; }
    bool IsUsingRealTime() const { return realTime_; }
    void SetUseRealTime(bool realTime) { realTime_ = realTime; }

    // Picks and places now (the late update does this every frame).
    void Refresh();

    std::string_view TypeName() const override { return "CameraBrain"; }

protected:
    void OnCreate() override;
    void LateUpdate() override { Refresh(); }

private:
    void Apply(const glm::vec3& position, const glm::quat& rotation, float fieldOfView);

    Ref<VirtualCamera> live_;
    bool hasShown_ = false;
    bool blending_ = false;
    float blendElapsed_ = 0.0f;
    float blendDuration_ = 0.0f;
    glm::vec3 fromPosition_{0.0f};
    glm::quat fromRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    float fromFieldOfView_ = 60.0f;
    float fieldOfView_ = 60.0f;
    float blendSeconds_ = 0.5f;
    Ease ease_ = Ease::InOutCubic;
    bool realTime_ = false;
};

}  // namespace engine

#pragma once
// AimConstraint: turns its object to face a target object every late update.
//
// Made for labels and name tags that must stay readable from the camera. The object's +Z
// is pointed at the target (or straight away from it, for quads whose readable side is
// their back), keeping +Y up. With VerticalAxisOnly the object only turns about the world
// vertical, so a label stays upright however high the camera is. No target, or a target
// at the object's own position, leaves the rotation alone. Components run their late
// update in creation order: declare the camera before the labels so they aim at the
// camera's pose of this frame rather than the last one.

#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class SceneObject;

class AimConstraint : public Cloneable<AimConstraint> {
public:
    AimConstraint() = default;
    explicit AimConstraint(Ref<SceneObject> target) : target_(target) {}

    SceneObject* Target() const { return target_.Get(); }
    void SetTarget(Ref<SceneObject> target) { target_ = target; }
    bool IsVerticalAxisOnly() const { return verticalAxisOnly_; }
    void SetVerticalAxisOnly(bool verticalOnly) { verticalAxisOnly_ = verticalOnly; }
    bool IsAimingAway() const { return aimAway_; }
    void SetAimAway(bool away) { aimAway_ = away; }

    // Turns the object now (the late update does this every frame).
    void Apply();

    std::string_view TypeName() const override { return "AimConstraint"; }

protected:
    void LateUpdate() override { Apply(); }

private:
    Ref<SceneObject> target_;
    bool verticalAxisOnly_ = false;
    bool aimAway_ = false;
};

}  // namespace engine

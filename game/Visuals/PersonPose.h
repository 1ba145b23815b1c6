#pragma once
// PersonPose: poses and idles a procedural person (PersonModel) by animation state name.
//
// States: "Idle" (arms loose, a slow breath), "Walk" (legs and arms swing in step), "Sit"
// (hips lowered to chair height, legs forward, hands on the knees), "Talk" (one hand
// gestures, the head nods). SetState applies the pose at once, so a still picture or a
// headless check sees it without a frame; Update moves the swinging states along with game
// time. An unknown state name is logged and poses as Idle.

#include <span>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class SceneObject;
}

class PersonPose : public engine::Cloneable<PersonPose> {
public:
    void SetState(std::string_view state);
    const std::string& State() const { return state_; }
    static std::span<const std::string_view> StateNames();

    std::string_view TypeName() const override { return "PersonPose"; }

protected:
    void Update() override;

private:
    void Apply();
    engine::SceneObject* Part(std::string_view path) const;

    std::string state_ = "Idle";
    float phase_ = 0.0f;
};

#pragma once
// TouchInput: the touch area that turns dragging into looking. A drag sets the look input to
// (-drag y, drag x) in screen pixels, which the player controller scales into pitch and yaw.
// With inertia on, the input dies away after the finger lifts. A finger that rests on the
// area without moving sends no drag; the input then drops to zero after the frame of the
// last drag, so a resting finger does not keep turning the view.

#include <cstdint>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/ui/UIPointerTarget.h"

class TouchInput : public engine::Component, public engine::UIPointerTarget {
public:
    bool _keepInertia = true;
    float _drag = 10.0f;

    glm::vec3 InputDirection() const { return _input; }
    bool RecordingInput() const { return _recordInput; }
    void ResetInput();

    bool TakesTaps() const override { return true; }
    bool TakesDrags() const override { return true; }
    void OnPointerPress(glm::vec2 position) override;
    void OnPointerRelease(glm::vec2 position) override;
    void OnDrag(glm::vec2 position, glm::vec2 delta) override;

    std::string_view TypeName() const override { return "TouchInput"; }

protected:
    void Update() override;

private:
    bool _recordInput = false;
    std::uint64_t _lastFrame = 0;
    glm::vec3 _input{0.0f};
};

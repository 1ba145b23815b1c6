#include "Input/TouchInput.h"

#include <algorithm>

#include "engine/scene/World.h"

void TouchInput::ResetInput() {
    _recordInput = false;
    _input = glm::vec3(0.0f);
}

void TouchInput::OnPointerPress(glm::vec2 position) {
    _recordInput = true;
    OnDrag(position, glm::vec2(0.0f));
}

void TouchInput::OnPointerRelease(glm::vec2 /*position*/) {
    _recordInput = false;
    if (!_keepInertia) _input = glm::vec3(0.0f);
}

void TouchInput::OnDrag(glm::vec2 /*position*/, glm::vec2 delta) {
    _input = {-delta.y, delta.x, 0.0f};
    _lastFrame = GetWorldRef().GetClock().FrameCount();
}

void TouchInput::Update() {
    const engine::Clock& clock = GetWorldRef().GetClock();
    if (_recordInput) {
        // A resting finger: the last drag counts for its own frame (and the one reading it), then stops.
        if (clock.FrameCount() > _lastFrame + 1) _input = glm::vec3(0.0f);
        return;
    }
    if (!_keepInertia) return;
    const float t = std::clamp(_drag * clock.DeltaTime(), 0.0f, 1.0f);
    _input.x += (0.0f - _input.x) * t;
    _input.y += (0.0f - _input.y) * t;
}

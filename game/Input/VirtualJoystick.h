#pragma once
// VirtualJoystick: the floating on-screen stick that drives walking. Pressing moves the base to
// the touch point and treats the touch as a drag; dragging turns the touch's offset from the
// base centre (divided by half the base's size) into the input (x right, z forward, length at
// most 1) and places the knob at a third of the base's size along it; releasing zeroes the
// input, centres the knob and returns the base to where it stood before the first frame.

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UIPointerTarget.h"

namespace engine {
class UIRect;
}

class VirtualJoystick : public engine::Component, public engine::UIPointerTarget {
public:
    engine::Ref<engine::UIRect> baseImage;
    engine::Ref<engine::UIRect> knob;

    // x right, y always 0, z forward.
    glm::vec3 InputDirection() const { return _input; }
    void ResetInput();

    bool TakesTaps() const override { return true; }
    bool TakesDrags() const override { return true; }
    void OnPointerPress(glm::vec2 position) override;
    void OnPointerRelease(glm::vec2 position) override;
    void OnDragBegin(glm::vec2 position) override { Follow(position); }
    void OnDrag(glm::vec2 position, glm::vec2 delta) override;
    std::string_view TypeName() const override { return "VirtualJoystick"; }

protected:
    void Start() override;

private:
    void Follow(glm::vec2 position);
    glm::vec3 _input{0.0f};
    glm::vec2 _origPosition{0.0f};  // canvas centre of the base before the first frame
};

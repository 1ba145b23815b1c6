#pragma once
// UISelectable: the base of the widgets the player operates (buttons, toggles, sliders): the
// interactable flag, the pressed state while a touch holds it, and optional colour states it
// tints a target graphic with (normal, pressed, disabled).
//
// A widget reacts only when it is interactable in the hierarchy: its own flag set, the
// component enabled, its object shown, and every canvas group above it interactable.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UIPointerTarget.h"

namespace engine {

class UIGraphic;

struct UIColorStates {
    glm::vec4 normal{1.0f};
    glm::vec4 pressed{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

class UISelectable : public Component, public UIPointerTarget {
public:
    bool IsInteractable() const { return interactable_; }
    void SetInteractable(bool interactable) {
        interactable_ = interactable;
        ApplyTint();
    }
    bool IsInteractableInHierarchy() const;
    bool IsPressed() const { return pressCount_ > 0; }

    // The graphic the colour states tint (none: no tint).
    UIGraphic* TargetGraphic() const;
    void SetTargetGraphic(Ref<UIGraphic> graphic);
    const UIColorStates& ColorStates() const { return colors_; }
    void SetColorStates(UIColorStates colors) {
        colors_ = colors;
        ApplyTint();
    }
    // Puts the current state's colour on the target graphic (the canvas does this each pass).
    void ApplyTint();

    void OnPointerPress(glm::vec2 position) override;
    void OnPointerRelease(glm::vec2 position) override;

protected:
    void OnDisable() override {
        pressCount_ = 0;
        ApplyTint();
    }

private:
    bool interactable_ = true;
    int pressCount_ = 0;
    Ref<UIGraphic> targetGraphic_;
    UIColorStates colors_;
};

}  // namespace engine

#pragma once
// UISlider: a value between a minimum and a maximum. onValueChanged fires on a real change
// only, whether the player or code moved it.

#include "engine/core/Signal.h"
#include "engine/scene/Component.h"

namespace engine {

class UISlider : public Component {
public:
    Signal<float> onValueChanged;
    float Value() const { return value_; }
    float MinValue() const { return min_; }
    float MaxValue() const { return max_; }
    // Clamped into [min, max]; whole numbers only when wholeNumbers is set.
    void SetValue(float value);
    // Sets without notifying listeners.
    void SetValueWithoutNotify(float value) { value_ = Clamp(value); }
    void SetRange(float minValue, float maxValue);
    bool wholeNumbers = false;
    bool IsInteractable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    std::string_view TypeName() const override { return "UISlider"; }

private:
    float Clamp(float value) const;
    float value_ = 0.0f;
    float min_ = 0.0f;
    float max_ = 1.0f;
    bool interactable_ = true;
};

}  // namespace engine

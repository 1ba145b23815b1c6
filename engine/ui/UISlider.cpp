#include "engine/ui/UISlider.h"

#include <algorithm>
#include <cmath>

namespace engine {

float UISlider::Clamp(float value) const {
    if (!std::isfinite(value)) value = min_;
    value = std::clamp(value, min_, max_);
    return wholeNumbers ? std::round(value) : value;
}

void UISlider::SetValue(float value) {
    float clamped = Clamp(value);
    if (clamped == value_) return;
    value_ = clamped;
    onValueChanged.Invoke(value_);
}

void UISlider::SetRange(float minValue, float maxValue) {
    min_ = std::min(minValue, maxValue);
    max_ = std::max(minValue, maxValue);
    SetValue(value_);
}

}  // namespace engine

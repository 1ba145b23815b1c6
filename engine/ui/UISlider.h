#pragma once
// UISlider: a value between a minimum and a maximum. onValueChanged fires on a real change
// only, whether the player or code moved it, including the clamping when the range changes.
//
// Listeners may set the value again (or the range) from inside onValueChanged: the nested
// change is applied at once and delivered after the current round of listeners, in a loop
// rather than by recursion, so the last value every listener hears is the slider's value.
// A listener that never settles is stopped after a few rounds and logged.
//
// Touches set the value from the position along the track: the handle's parent rectangle,
// else the fill's parent, else the slider's own. The fill and handle rectangles are anchored
// to show the value.

#include "engine/core/Signal.h"
#include "engine/scene/Ref.h"
#include "engine/ui/ReentrantNotifier.h"
#include "engine/ui/UISelectable.h"

namespace engine {

class UIRect;

class UISlider : public UISelectable {
public:
    enum class Direction { LeftToRight, RightToLeft, TopToBottom, BottomToTop };

    Signal<float> onValueChanged;
    float Value() const { return value_; }
    float MinValue() const { return min_; }
    float MaxValue() const { return max_; }
    // Clamped into [min, max]; whole numbers only when wholeNumbers is set.
    void SetValue(float value) { Set(value, true); }
    // Sets without notifying listeners.
    void SetValueWithoutNotify(float value) { Set(value, false); }
    void SetRange(float minValue, float maxValue);
    bool wholeNumbers = false;
    // 0 at the minimum, 1 at the maximum.
    float NormalizedValue() const;
    void SetNormalizedValue(float t) { SetValue(min_ + (max_ - min_) * t); }

    Direction GetDirection() const { return direction_; }
    void SetDirection(Direction direction) {
        direction_ = direction;
        UpdateVisuals();
    }
    void SetFillRect(Ref<UIRect> fill) {
        fill_ = fill;
        UpdateVisuals();
    }
    void SetHandleRect(Ref<UIRect> handle) {
        handle_ = handle;
        UpdateVisuals();
    }
    // Anchors the fill and the handle to the current value (the canvas does this each pass).
    void UpdateVisuals();

    bool TakesTaps() const override { return true; }
    bool TakesDrags() const override { return true; }
    void OnPointerPress(glm::vec2 position) override;
    void OnDrag(glm::vec2 position, glm::vec2 delta) override;
    std::string_view TypeName() const override { return "UISlider"; }

    // Rounds of notices a value that listeners keep changing gets before it is given up on.
    static constexpr int kMaxNotifyRounds = ReentrantNotifier::kMaxRounds;

private:
    float Clamp(float value) const;
    void Set(float value, bool notify);
    void SetFromPointer(glm::vec2 position);

    float value_ = 0.0f;
    float min_ = 0.0f;
    float max_ = 1.0f;
    Direction direction_ = Direction::LeftToRight;
    Ref<UIRect> fill_;
    Ref<UIRect> handle_;
    ReentrantNotifier notifier_;
};

}  // namespace engine

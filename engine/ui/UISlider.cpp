/*
 * Keeps a value within a range, shows it by moving the anchors of a fill and a handle, and sets it
 * from touches. A press or drag goes through SetFromPointer, which turns the position into a
 * fraction of the track. Set then stores the clamped value, updates the visuals and notifies
 * listeners, in that order, so listeners see a slider that already matches its value.
 */
#include "engine/ui/UISlider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIRect.h"

namespace engine {

float UISlider::Clamp(float value) const {
    // Needed before the clamp, since NaN fails every comparison and would pass through std::clamp.
    // Infinities also become the minimum.
    if (!std::isfinite(value)) value = min_;
    value = std::clamp(value, min_, max_);
    return wholeNumbers ? std::round(value) : value;
}

void UISlider::Set(float value, bool notify) {
    float clamped = Clamp(value);
    // Setting the value it already has ends here, which also stops listeners that write the same
    // value back.
    if (clamped == value_) return;
    value_ = clamped;
    UpdateVisuals();
    if (!notify) return;
    // The lambda reads value_ when it runs, so a repeated round reports the newest value.
    if (!notifier_.Notify([this] { onValueChanged.Invoke(value_); })) {
        Log::Write("UISlider", GetObject().Path() +
                                   ": listeners keep changing the value; stopped notifying after " +
                                   std::to_string(ReentrantNotifier::kMaxRounds) + " rounds at " +
                                   std::to_string(value_));
    }
}

void UISlider::SetRange(float minValue, float maxValue) {
    if (!std::isfinite(minValue) || !std::isfinite(maxValue)) {
        Log::Write("UISlider", GetObject().Path() + ": refused a non-finite range");
        return;
    }
    min_ = std::min(minValue, maxValue);
    max_ = std::max(minValue, maxValue);
    SetValue(value_);
    // Set skips the visuals when the value stays the same, yet the fraction may move: 5 goes from
    // 0.5 to 0.25 when the range 0 to 10 becomes 0 to 20.
    UpdateVisuals();
}

float UISlider::NormalizedValue() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f; }

void UISlider::UpdateVisuals() {
    float t = NormalizedValue();
    bool vertical = direction_ == Direction::TopToBottom || direction_ == Direction::BottomToTop;
    bool reversed = direction_ == Direction::RightToLeft || direction_ == Direction::BottomToTop;
    int axis = vertical ? 1 : 0;
    // Canvas y grows down, so a bottom-to-top bar runs from anchor 1 towards 0.
    float lo = reversed ? 1.0f - t : 0.0f;
    // At t = 0.25 the fill spans 0 to 0.25, or 0.75 to 1 when reversed.
    float hi = reversed ? 1.0f : t;
    if (UIRect* fill = fill_.Get()) {
        glm::vec2 aMin = fill->AnchorMin();
        glm::vec2 aMax = fill->AnchorMax();
        aMin[axis] = lo;
        aMax[axis] = hi;
        aMin[1 - axis] = 0.0f;
        aMax[1 - axis] = 1.0f;
        fill->SetAnchors(aMin, aMax);
    }
    if (UIRect* handle = handle_.Get()) {
        float at = reversed ? 1.0f - t : t;
        glm::vec2 aMin = handle->AnchorMin();
        glm::vec2 aMax = handle->AnchorMax();
        // Equal anchors pin the handle to a point, so its length along the bar comes from its size
        // delta alone.
        aMin[axis] = at;
        aMax[axis] = at;
        aMin[1 - axis] = 0.0f;
        aMax[1 - axis] = 1.0f;
        handle->SetAnchors(aMin, aMax);
    }
}

void UISlider::SetFromPointer(glm::vec2 position) {
    if (!IsInteractableInHierarchy()) return;
    const SceneObject* track = &GetObject();
    if (UIRect* handle = handle_.Get(); handle != nullptr && handle->GetObject().Parent() != nullptr) {
        // Anchors are fractions of the parent's rectangle, so the touch is measured against that
        // same rectangle; the slider's own serves when neither part has a parent.
        track = handle->GetObject().Parent();
    } else if (UIRect* fill = fill_.Get(); fill != nullptr && fill->GetObject().Parent() != nullptr) {
        track = fill->GetObject().Parent();
    }
    std::optional<UIFrame> frame = UIRect::FrameOf(*track);
    if (!frame) return;
    PixelRect r = frame->CanvasRect();
    bool vertical = direction_ == Direction::TopToBottom || direction_ == Direction::BottomToTop;
    float length = vertical ? r.Height() : r.Width();
    if (length <= 0) return;
    // On a track from x = 100 to 300, a touch at 150 gives 0.25, or 0.75 after the flip for a
    // reversed direction.
    float t = vertical ? (position.y - r.min.y) / length : (position.x - r.min.x) / length;
    if (direction_ == Direction::RightToLeft || direction_ == Direction::BottomToTop) t = 1.0f - t;
    // A drag past either end holds the slider at that end.
    SetNormalizedValue(std::clamp(t, 0.0f, 1.0f));
}

void UISlider::OnPointerPress(glm::vec2 position) {
    // The base call comes first, so the pressed state is set before value listeners run.
    UISelectable::OnPointerPress(position);
    SetFromPointer(position);
}

void UISlider::OnDrag(glm::vec2 position, glm::vec2 /*delta*/) { SetFromPointer(position); }

}  // namespace engine

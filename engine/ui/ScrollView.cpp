/*
 * Scrolls by moving the content rectangle against the viewport, and derives the position from the
 * two rectangles instead of storing it. Drags and inertia go through ScrollBy and ClampContent, a
 * set position or a slider through SetNormalizedPosition, and both ways end in Changed, which
 * updates the slider and the listeners. Update turns the drag movement of each frame into a
 * velocity. The syncing_ flag keeps the slider's notice from scrolling the view again.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISlider.h"

namespace engine {

UIRect* ScrollView::Content() const { return content_.Get(); }

PixelRect ScrollView::ViewportRect() const {
    if (const UIRect* viewport = viewport_.Get()) return viewport->Rect();
    std::optional<UIFrame> frame = UIRect::FrameOf(GetObject());
    return frame ? frame->CanvasRect() : PixelRect{};
}

glm::vec2 ScrollView::NormalizedPosition() const {
    const UIRect* content = content_.Get();
    if (content == nullptr) return glm::vec2(0.0f);
    PixelRect view = ViewportRect();
    PixelRect c = content->Rect();
    glm::vec2 range = c.Size() - view.Size();
    glm::vec2 position{0.0f};
    for (int axis = 0; axis < 2; ++axis) {
        // Content at most half a pixel larger than the view counts as fitting and stays at 0,
        // which also keeps the division away from zero.
        if (range[axis] > 0.5f)
            position[axis] = std::clamp((view.min[axis] - c.min[axis]) / range[axis], 0.0f, 1.0f);
    }
    return position;
}

void ScrollView::SetNormalizedPosition(glm::vec2 position) {
    UIRect* content = content_.Get();
    if (content == nullptr) return;
    PixelRect view = ViewportRect();
    PixelRect c = content->Rect();
    glm::vec2 range = glm::max(c.Size() - view.Size(), glm::vec2(0.0f));
    // With the view's top at 100, its height 200 and content 500 high, the range is 300, and
    // position 0.5 puts the content's top at -50.
    glm::vec2 target = view.min - glm::clamp(position, 0.0f, 1.0f) * range;
    glm::vec2 delta = target - c.min;
    if (!horizontal_) delta.x = 0.0f;
    if (!vertical_) delta.y = 0.0f;
    content->MoveByCanvasPixels(delta);
    Changed();
}

float ScrollView::ScrollbarValue() const {
    glm::vec2 p = NormalizedPosition();
    return vertical_ ? p.y : p.x;
}

void ScrollView::SetScrollbarValue(float value) {
    glm::vec2 p = NormalizedPosition();
    (vertical_ ? p.y : p.x) = value;
    SetNormalizedPosition(p);
}

void ScrollView::SetScrollbar(Ref<UISlider> scrollbar) {
    // Must run before scrollbar_ is replaced, because the listener id belongs to the old slider.
    if (UISlider* old = scrollbar_.Get()) old->onValueChanged.RemoveListener(scrollbarListener_);
    scrollbar_ = scrollbar;
    UISlider* slider = scrollbar_.Get();
    if (slider == nullptr) return;
    Ref<ScrollView> self = this;
    scrollbarListener_ = slider->onValueChanged.AddListener([self](float value) {
        ScrollView* view = self.Get();
        if (view == nullptr || view->syncing_) return;
        view->SetScrollbarValue(value);
    });
    // Range and value are set from the view here, so a notice they raise must not scroll the
    // content.
    syncing_ = true;
    slider->SetRange(0.0f, 1.0f);
    slider->SetValue(ScrollbarValue());
    syncing_ = false;
}

void ScrollView::ScrollBy(glm::vec2 delta) {
    UIRect* content = content_.Get();
    if (content == nullptr) return;
    if (!horizontal_) delta.x = 0.0f;
    if (!vertical_) delta.y = 0.0f;
    content->MoveByCanvasPixels(delta);
    ClampContent();
}

void ScrollView::ClampContent() {
    UIRect* content = content_.Get();
    if (content == nullptr) return;
    PixelRect view = ViewportRect();
    PixelRect c = content->Rect();
    glm::vec2 range = glm::max(c.Size() - view.Size(), glm::vec2(0.0f));
    // The content's top-left may go from the viewport's top-left up to `range` beyond it.
    glm::vec2 clamped = glm::clamp(c.min, view.min - range, view.min);
    glm::vec2 delta = clamped - c.min;
    for (int axis = 0; axis < 2; ++axis) {
        // An axis that had to be pulled back loses its speed, so inertia stops at the edge while
        // the other axis keeps going.
        if (delta[axis] != 0.0f) velocity_[axis] = 0.0f;
    }
    if (delta != glm::vec2(0.0f)) content->MoveByCanvasPixels(delta);
    Changed();
}

void ScrollView::Changed() {
    glm::vec2 position = NormalizedPosition();
    // lastReported_ starts at -1, outside the normalised range, so the first call always reports.
    if (position == lastReported_) return;
    // Stored before anyone is notified, so a listener that leads back here with the same position
    // returns at once.
    lastReported_ = position;
    if (UISlider* slider = scrollbar_.Get(); slider != nullptr && !syncing_) {
        syncing_ = true;
        slider->SetValue(vertical_ ? position.y : position.x);
        syncing_ = false;
    }
    onValueChanged.Invoke(position);
}

void ScrollView::OnDragBegin(glm::vec2 /*position*/) {
    dragging_ = true;
    velocity_ = glm::vec2(0.0f);
    dragMovedThisFrame_ = glm::vec2(0.0f);
}

void ScrollView::OnDrag(glm::vec2 /*position*/, glm::vec2 delta) {
    if (!dragging_) return;
    ScrollBy(delta);
    dragMovedThisFrame_ += delta;
}

void ScrollView::OnDragEnd(glm::vec2 /*position*/) {
    dragging_ = false;
    if (!inertia_) velocity_ = glm::vec2(0.0f);
}

void ScrollView::Update() {
    float dt = GetWorldRef().GetClock().UnscaledDeltaTime();
    if (dt <= 0.0f) return;
    if (dragging_) {
        // Smoothed speed of the finger, for the flick when it lets go.
        glm::vec2 speed = dragMovedThisFrame_ / dt;
        // At dt 0.02 the velocity moves a fifth of the way to the new speed. The cap at 1 stops
        // frames longer than 0.1 s from overshooting it.
        velocity_ += (speed - velocity_) * std::min(1.0f, dt * 10.0f);
        dragMovedThisFrame_ = glm::vec2(0.0f);
        return;
    }
    if (!inertia_ || glm::length(velocity_) < 1.0f) {
        velocity_ = glm::vec2(0.0f);
        return;
    }
    // The power makes slowing independent of frame rate: two frames of 0.5 s multiply to the same
    // factor as one of 1 s.
    velocity_ *= std::pow(decelerationRate_, dt);
    ScrollBy(velocity_ * dt);
}

void ScrollView::OnDestroy() {
    if (UISlider* slider = scrollbar_.Get()) slider->onValueChanged.RemoveListener(scrollbarListener_);
}

}  // namespace engine

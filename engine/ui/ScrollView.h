#pragma once
// ScrollView: drags a content rectangle inside a viewport (its own rectangle unless another
// is set), vertically and/or horizontally, clamped so the content never leaves a gap, with
// inertia after a flick. Put a Mask on the viewport to clip the content.
//
// Positions are normalised 0..1 per axis: 0 shows the content's top (left) edge, 1 its
// bottom (right) edge; a content no larger than the viewport stays at 0. A slider can serve
// as the scrollbar: it follows the scrolling and scrolls when moved. onValueChanged fires
// when the normalised position changes.

#include "engine/core/Signal.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/PixelRect.h"
#include "engine/ui/UIPointerTarget.h"

namespace engine {

class UIRect;
class UISlider;

class ScrollView : public Component, public UIPointerTarget {
public:
    Signal<glm::vec2> onValueChanged;

    UIRect* Content() const;
    void SetContent(Ref<UIRect> content) { content_ = content; }
    void SetViewport(Ref<UIRect> viewport) { viewport_ = viewport; }
    bool IsVertical() const { return vertical_; }
    void SetVertical(bool vertical) { vertical_ = vertical; }
    bool IsHorizontal() const { return horizontal_; }
    void SetHorizontal(bool horizontal) { horizontal_ = horizontal; }
    void SetInertia(bool inertia) { inertia_ = inertia; }
    // Share of the flick speed kept after one second.
    void SetDecelerationRate(float rate) { decelerationRate_ = rate; }

    glm::vec2 NormalizedPosition() const;
    void SetNormalizedPosition(glm::vec2 position);
    // The scrollbar value: the vertical position if the view scrolls vertically, else the
    // horizontal one.
    float ScrollbarValue() const;
    void SetScrollbarValue(float value);
    void SetScrollbar(Ref<UISlider> scrollbar);
    // Moves the content by canvas pixels along the enabled axes, clamped.
    void ScrollBy(glm::vec2 delta);
    // Keeps the content inside its range (the canvas does this each pass).
    void ClampContent();
    glm::vec2 Velocity() const { return velocity_; }

    bool TakesDrags() const override { return true; }
    void OnDragBegin(glm::vec2 position) override;
    void OnDrag(glm::vec2 position, glm::vec2 delta) override;
    void OnDragEnd(glm::vec2 position) override;
    std::string_view TypeName() const override { return "ScrollView"; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    PixelRect ViewportRect() const;
    void Changed();

    Ref<UIRect> content_;
    Ref<UIRect> viewport_;
    Ref<UISlider> scrollbar_;
    std::uint64_t scrollbarListener_ = 0;
    bool vertical_ = true;
    bool horizontal_ = false;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;
    bool dragging_ = false;
    bool syncing_ = false;
    glm::vec2 dragMovedThisFrame_{0.0f};
    glm::vec2 velocity_{0.0f};
    glm::vec2 lastReported_{-1.0f};
};

}  // namespace engine

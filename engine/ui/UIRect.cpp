/*
 * Derives an element's rectangle from its anchors, pivot and size delta, and solves the same
 * equations backwards when a size or canvas rectangle is asked for. FrameOf climbs to the nearest
 * canvas and then builds frames downwards through ChildFrame, which calls ComputeLocalRect for
 * each UIRect on the way. A frame pairs a layout rectangle with the offset and scale that take it
 * to canvas pixels. Code that changes the parent chain must therefore read any frame it still
 * needs beforehand.
 */
#include "engine/ui/UIRect.h"

#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

void UIRect::Place(glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    anchorMin_ = anchor;
    anchorMax_ = anchor;
    anchoredPosition_ = position;
    sizeDelta_ = size;
}

void UIRect::Stretch(glm::vec2 insetMin, glm::vec2 insetMax) {
    anchorMin_ = glm::vec2(0.0f);
    anchorMax_ = glm::vec2(1.0f);
    // For a parent 200 wide, insets 10 and 30 and pivot 0.5, the size delta is -40 and the
    // position -10, giving a rectangle from 10 to 170. The current pivot is baked in, so set the
    // pivot before calling this.
    sizeDelta_ = -(insetMin + insetMax);
    // The pivot point of the inset region, measured from the pivot point of the full parent.
    anchoredPosition_ = insetMin * (glm::vec2(1.0f) - pivot_) - insetMax * pivot_;
}

void UIRect::SetSize(glm::vec2 size) {
    std::optional<UIFrame> parent;
    if (GetObject().Parent() != nullptr) parent = FrameOf(*GetObject().Parent());
    glm::vec2 parentSize = parent ? parent->rect.Size() : glm::vec2(0.0f);
    // Stretched anchors already supply part of the size: asking for 100 across a full 300 stretch
    // stores -200. Without a parent frame the parent size counts as zero.
    sizeDelta_ = size - (anchorMax_ - anchorMin_) * parentSize;
}

PixelRect UIRect::ComputeLocalRect(const PixelRect& parentRect) const {
    glm::vec2 regionMin = parentRect.min + anchorMin_ * parentRect.Size();
    glm::vec2 regionMax = parentRect.min + anchorMax_ * parentRect.Size();
    glm::vec2 size = (regionMax - regionMin) + sizeDelta_;
    glm::vec2 pivotAt = regionMin + (regionMax - regionMin) * pivot_ + anchoredPosition_;
    glm::vec2 min = pivotAt - size * pivot_;
    return {min, min + size};
}

UIFrame UIRect::ChildFrame(const UIFrame& parent, const SceneObject& child) {
    const UIRect* rect = child.GetComponent<UIRect>();
    if (rect == nullptr) return parent;
    UIFrame frame;
    frame.rect = rect->ComputeLocalRect(parent.rect);
    glm::vec3 s = child.GetTransform().LocalScale();
    glm::vec2 ownScale{s.x, s.y};
    glm::vec2 pivotAt = frame.rect.min + frame.rect.Size() * rect->pivot_;
    frame.scale = parent.scale * ownScale;
    // Chosen so that the pivot lands where the parent's frame puts it, whatever the element's
    // scale. Under an identity parent, a rectangle from 0 to 100 with pivot 50 and scale 2 gets
    // offset -50 and covers -50 to 150.
    frame.offset = parent.ToCanvas(pivotAt) - frame.scale * pivotAt;
    return frame;
}

std::optional<UIFrame> UIRect::FrameOf(const SceneObject& object) {
    // Tested before the parent, so a nested canvas starts a frame of its own.
    if (const Canvas* canvas = object.GetComponent<Canvas>()) return canvas->RootFrame();
    if (object.Parent() == nullptr) return std::nullopt;
    std::optional<UIFrame> parent = FrameOf(*object.Parent());
    if (!parent) return std::nullopt;
    return ChildFrame(*parent, object);
}

PixelRect UIRect::LocalRect() const {
    std::optional<UIFrame> frame = FrameOf(GetObject());
    return frame ? frame->rect : PixelRect{};
}

PixelRect UIRect::Rect() const {
    std::optional<UIFrame> frame = FrameOf(GetObject());
    return frame ? frame->CanvasRect() : PixelRect{};
}

glm::vec3 UIRect::WorldCenter() const {
    const Canvas* canvas = Canvas::Of(GetObject());
    glm::vec2 centre = Rect().Center();
    return canvas != nullptr ? canvas->CanvasToWorld(centre) : glm::vec3(centre, 0.0f);
}

void UIRect::SetParentKeepingRect(SceneObject* parent) {
    SceneObject& self = GetObject();
    // Must be taken before SetParent, because frames are computed from the current parent chain.
    std::optional<UIFrame> before = FrameOf(self);
    self.SetParent(parent, false);
    if (!before || parent == nullptr) return;
    std::optional<UIFrame> parentFrame = FrameOf(*parent);
    if (!parentFrame) return;
    PixelRect canvasRect = before->CanvasRect();
    glm::vec3 s = self.GetTransform().LocalScale();
    UIFrame scaled = *parentFrame;
    scaled.scale = parentFrame->scale * glm::vec2(s.x, s.y);
    // Undoes the combined scale to get back to layout units; abs keeps a negative scale from
    // flipping the sign of the size.
    glm::vec2 size = canvasRect.Size() / glm::abs(scaled.SafeScale());
    // The pivot point is fixed under the element's own scale, so it maps through the parent.
    glm::vec2 pivotAt = parentFrame->ToLocal(canvasRect.min + canvasRect.Size() * pivot_);
    const PixelRect& p = parentFrame->rect;
    glm::vec2 regionMin = p.min + anchorMin_ * p.Size();
    glm::vec2 regionMax = p.min + anchorMax_ * p.Size();
    // These two lines are ComputeLocalRect solved for size delta and anchored position.
    sizeDelta_ = size - (regionMax - regionMin);
    anchoredPosition_ = pivotAt - (regionMin + (regionMax - regionMin) * pivot_);
}

void UIRect::MoveByCanvasPixels(glm::vec2 delta) {
    const SceneObject* parent = GetObject().Parent();
    std::optional<UIFrame> parentFrame = parent != nullptr ? FrameOf(*parent) : std::nullopt;
    // The position is in the parent's layout units, so the element's own scale plays no part: 10
    // canvas pixels under a parent scale of 2 add 5.
    glm::vec2 scale = parentFrame ? parentFrame->SafeScale() : glm::vec2(1.0f);
    anchoredPosition_ += delta / scale;
}

}  // namespace engine

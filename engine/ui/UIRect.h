#pragma once
// UIRect: the rectangle of an interface element, placed against its parent's rectangle.
//
// Canvas pixels have their origin at the top-left and y growing down; anchors and pivot use
// the same orientation ((0,0) is the top-left corner, (1,1) the bottom-right). The anchors
// pick a region of the parent rectangle (a point when min == max, a stretch otherwise); the
// element's size is that region's size plus sizeDelta, and its pivot sits at the anchored
// position from the point of the region that the pivot picks. The object's Transform local
// scale (x, y) scales the element and its children about the pivot, for pops and pulses; the
// Transform's position and rotation are not used by the interface.
//
// Nothing is cached: the rectangle is derived from the parent chain on each query, like the
// Transform's world values. An object under a canvas without a UIRect fills its parent.
// Sibling order decides drawing and touch order: later siblings draw on top and get touches
// first.

#include <optional>

#include "engine/scene/Component.h"
#include "engine/ui/UIFrame.h"

namespace engine {

class SceneObject;

class UIRect : public Cloneable<UIRect> {
public:
    glm::vec2 AnchorMin() const { return anchorMin_; }
    glm::vec2 AnchorMax() const { return anchorMax_; }
    glm::vec2 Pivot() const { return pivot_; }
    glm::vec2 AnchoredPosition() const { return anchoredPosition_; }
    glm::vec2 SizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(glm::vec2 anchor) { anchorMin_ = anchor; }
    void SetAnchorMax(glm::vec2 anchor) { anchorMax_ = anchor; }
    void SetAnchors(glm::vec2 anchorMin, glm::vec2 anchorMax) {
        anchorMin_ = anchorMin;
        anchorMax_ = anchorMax;
    }
    void SetPivot(glm::vec2 pivot) { pivot_ = pivot; }
    void SetAnchoredPosition(glm::vec2 position) { anchoredPosition_ = position; }
    void SetSizeDelta(glm::vec2 sizeDelta) { sizeDelta_ = sizeDelta; }

    // Anchors at one point of the parent, with this size and the pivot at `position` from it.
    void Place(glm::vec2 anchor, glm::vec2 position, glm::vec2 size);
    // Stretches over the whole parent, inset by the given margins (left/top, right/bottom).
    void Stretch(glm::vec2 insetMin = glm::vec2(0.0f), glm::vec2 insetMax = glm::vec2(0.0f));
    // Sets the size along each axis, keeping the anchors (the stretch region adds to it).
    void SetSize(glm::vec2 size);

    // The rectangle in the parent's layout space (this element's own scale not applied).
    PixelRect LocalRect() const;
    // The rectangle in canvas pixels; empty when the object is under no canvas.
    PixelRect Rect() const;
    // The rectangle's centre projected into the world (world-space canvases; on a screen
    // canvas the canvas's own mapping applies).
    glm::vec3 WorldCenter() const;

    // Moves the object under `parent` (null: no parent) keeping its canvas rectangle: the
    // anchors stay, position and size delta are recomputed against the new parent.
    void SetParentKeepingRect(SceneObject* parent);
    // Moves by a delta given in canvas pixels.
    void MoveByCanvasPixels(glm::vec2 delta);

    // Frame of any object: the canvas's own frame for the canvas root, the parent's frame for
    // an object without a UIRect, none outside a canvas.
    static std::optional<UIFrame> FrameOf(const SceneObject& object);
    // Frame of `child` given its parent's frame.
    static UIFrame ChildFrame(const UIFrame& parent, const SceneObject& child);
    // This rectangle placed in a parent rectangle (layout space).
    PixelRect ComputeLocalRect(const PixelRect& parentRect) const;

    std::string_view TypeName() const override { return "UIRect"; }

private:
    glm::vec2 anchorMin_{0.5f};
    glm::vec2 anchorMax_{0.5f};
    glm::vec2 pivot_{0.5f};
    glm::vec2 anchoredPosition_{0.0f};
    glm::vec2 sizeDelta_{100.0f};
};

}  // namespace engine

#pragma once
// LayoutGroup: the base of the components that place their children: padding, child
// alignment and, on request, resizing the group to fit its content (a scroll view's content
// growing with its rows).
//
// RebuildLayout places the children now, axis by axis (widths first, so wrapped texts know
// their width before their height is asked), then the nested groups below. The canvas runs
// it every layout pass; call it directly to read positions at once. Children count when they
// are active, have a UIRect and do not ignore layout, in sibling order. A group reports its
// content size as a LayoutElement (priority 0), so groups nest.

#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/PixelRect.h"
#include "engine/ui/UIAlignment.h"

namespace engine {

class UIRect;

struct UIPadding {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};

class LayoutGroup : public Component, public LayoutElement {
public:
    const UIPadding& Padding() const { return padding_; }
    void SetPadding(UIPadding padding) { padding_ = padding; }
    UIAlignment ChildAlignment() const { return childAlignment_; }
    void SetChildAlignment(UIAlignment alignment) { childAlignment_ = alignment; }
    // Resizes the group's own rectangle to its preferred size along these axes.
    void SetFitContent(bool width, bool height) {
        fitContent_[0] = width;
        fitContent_[1] = height;
    }

    void RebuildLayout();

    float MinWidth() const override { return ContentSizes(0).min; }
    float MinHeight() const override { return ContentSizes(1).min; }
    float PreferredWidth() const override { return ContentSizes(0).preferred; }
    float PreferredHeight() const override { return ContentSizes(1).preferred; }
    float FlexibleWidth() const override { return ContentSizes(0).flexible; }
    float FlexibleHeight() const override { return ContentSizes(1).flexible; }
    int LayoutPriority() const override { return 0; }

protected:
    // Sizes of the content along an axis, padding included.
    virtual LayoutSizes ContentSizes(int axis) const = 0;
    // Places the children along one axis inside the group's rectangle (layout space).
    virtual void ArrangeAxis(const PixelRect& rect, int axis) = 0;

    std::vector<UIRect*> LayoutChildren() const;
    float PaddingTotal(int axis) const {
        return axis == 0 ? padding_.left + padding_.right : padding_.top + padding_.bottom;
    }
    float PaddingStart(int axis) const { return axis == 0 ? padding_.left : padding_.top; }
    float AlignmentOn(int axis) const { return AlignmentFraction(childAlignment_)[axis]; }
    // Where content `required` wide (padding excluded) starts in a rectangle `available` wide.
    float StartOffset(int axis, float available, float required) const {
        return PaddingStart(axis) + (available - required - PaddingTotal(axis)) * AlignmentOn(axis);
    }
    // Anchors the child to the group's top-left on `axis` and places it there, at `position`
    // from the group's edge, `size` long.
    static void PlaceChild(UIRect& child, int axis, float position, float size);
    static float CurrentSize(const UIRect& child, int axis);

private:
    void FitOwnSize(int axis);
    static void RebuildNested(SceneObject& object);

    UIPadding padding_;
    UIAlignment childAlignment_ = UIAlignment::TopLeft;
    bool fitContent_[2] = {false, false};
};

}  // namespace engine

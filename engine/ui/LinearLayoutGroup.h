#pragma once
// LinearLayoutGroup: puts the children in a row (horizontal) or a column (vertical), with
// spacing between them. With child size control on an axis the group sets the children's
// size there from their layout sizes: between min and preferred when space is short, the
// surplus shared by flexible sizes (force expand makes every child flexible); without it the
// children keep their size and are only positioned. HorizontalLayoutGroup and
// VerticalLayoutGroup fix the direction.

#include "engine/ui/LayoutGroup.h"

namespace engine {

class LinearLayoutGroup : public LayoutGroup {
public:
    explicit LinearLayoutGroup(bool vertical) : vertical_(vertical) {}

    bool IsVertical() const { return vertical_; }
    float Spacing() const { return spacing_; }
    void SetSpacing(float spacing) { spacing_ = spacing; }
    void SetChildControlSize(bool width, bool height) {
        controlSize_[0] = width;
        controlSize_[1] = height;
    }
    void SetChildForceExpand(bool width, bool height) {
        forceExpand_[0] = width;
        forceExpand_[1] = height;
    }

protected:
    LayoutSizes ContentSizes(int axis) const override;
    void ArrangeAxis(const PixelRect& rect, int axis) override;

private:
    LayoutSizes ChildSizes(const UIRect& child, int axis) const;
    int MainAxis() const { return vertical_ ? 1 : 0; }

    bool vertical_;
    float spacing_ = 0.0f;
    bool controlSize_[2] = {false, false};
    bool forceExpand_[2] = {false, false};
};

}  // namespace engine

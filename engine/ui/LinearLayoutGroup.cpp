/*
 * Sizes and places children one axis at a time: their sizes add up along the main axis, and the
 * largest counts across it. ContentSizes reports the totals, and ArrangeAxis starts from those
 * totals to turn the given rectangle into positions. Both read each child through ChildSizes, so
 * measuring and placing work from the same numbers.
 */
#include "engine/ui/LinearLayoutGroup.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/ui/UIRect.h"

namespace engine {

LayoutSizes LinearLayoutGroup::ChildSizes(const UIRect& child, int axis) const {
    LayoutSizes sizes;
    if (!controlSize_[axis]) {
        sizes.min = sizes.preferred = CurrentSize(child, axis);
    } else {
        sizes = LayoutUtility::Query(child.GetObject(), axis);
    }
    // A floor rather than an addition: a flexible size of 0 becomes 1, while 3 stays 3.
    if (forceExpand_[axis]) sizes.flexible = std::max(sizes.flexible, 1.0f);
    return sizes;
}

LayoutSizes LinearLayoutGroup::ContentSizes(int axis) const {
    std::vector<UIRect*> children = LayoutChildren();
    LayoutSizes total;
    bool along = axis == MainAxis();
    for (std::size_t i = 0; i < children.size(); ++i) {
        LayoutSizes c = ChildSizes(*children[i], axis);
        if (along) {
            // Gaps lie only between children, so three children with spacing 10 add 20.
            float gap = i > 0 ? spacing_ : 0.0f;
            total.min += c.min + gap;
            total.preferred += c.preferred + gap;
            total.flexible += c.flexible;
        } else {
            total.min = std::max(total.min, c.min);
            total.preferred = std::max(total.preferred, c.preferred);
            total.flexible = std::max(total.flexible, c.flexible);
        }
    }
    total.min += PaddingTotal(axis);
    total.preferred += PaddingTotal(axis);
    return total;
}

void LinearLayoutGroup::ArrangeAxis(const PixelRect& rect, int axis) {
    std::vector<UIRect*> children = LayoutChildren();
    float size = rect.Size()[axis];
    if (axis != MainAxis()) {
        float inner = size - PaddingTotal(axis);
        for (UIRect* child : children) {
            LayoutSizes c = ChildSizes(*child, axis);
            // With inner 200, a child of min 50 and preferred 120 gets 120, or 200 once it is
            // flexible.
            float required = std::clamp(inner, c.min, c.flexible > 0 ? size : c.preferred);
            float start = StartOffset(axis, size, required);
            PlaceChild(*child, axis, start, controlSize_[axis] ? required : CurrentSize(*child, axis));
        }
        return;
    }
    LayoutSizes total = ContentSizes(axis);
    float position = PaddingStart(axis);
    float flexMultiplier = 0.0f;
    float surplus = size - total.preferred;
    if (surplus > 0) {
        if (total.flexible == 0) {
            position = StartOffset(axis, size, total.preferred - PaddingTotal(axis));
        } else {
            // Size 400, preferred 300 and a flexible sum of 2 give 50 pixels per flexible unit.
            flexMultiplier = surplus / total.flexible;
        }
    }
    float lerp = 0.0f;
    // Equal totals would divide by zero. Otherwise size 250 between min 200 and preferred 300
    // gives 0.5, and each child lands halfway between its own two sizes.
    if (total.min != total.preferred) {
        lerp = std::clamp((size - total.min) / (total.preferred - total.min), 0.0f, 1.0f);
    }
    for (UIRect* child : children) {
        LayoutSizes c = ChildSizes(*child, axis);
        float childSize = c.min + (c.preferred - c.min) * lerp + c.flexible * flexMultiplier;
        if (controlSize_[axis]) {
            PlaceChild(*child, axis, position, childSize);
        } else {
            // The child keeps its size and sits in its slot by the alignment.
            float own = CurrentSize(*child, axis);
            PlaceChild(*child, axis, position + (childSize - own) * AlignmentOn(axis), own);
        }
        position += childSize + spacing_;
    }
}

}  // namespace engine

/*
 * Runs the layout pass shared by the groups: optionally fit the group to its content, let the
 * subclass arrange one axis, repeat for the other, then descend to nested groups. Subclasses
 * supply ContentSizes and ArrangeAxis and use LayoutChildren and PlaceChild from here. Parents
 * finish before their descendants, so nested groups work inside rectangles already placed.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/UIRect.h"

namespace engine {

std::vector<UIRect*> LayoutGroup::LayoutChildren() const {
    std::vector<UIRect*> children;
    const SceneObject& self = GetObject();
    for (std::size_t i = 0; i < self.ChildCount(); ++i) {
        SceneObject* child = self.Child(i);
        // A child waiting for destruction still exists, but must not take up a place.
        if (!child->IsActiveInHierarchy() || child->IsDestroyQueued()) continue;
        UIRect* rect = child->GetComponent<UIRect>();
        if (rect == nullptr || LayoutUtility::IgnoresLayout(*child)) continue;
        children.push_back(rect);
    }
    return children;
}

float LayoutGroup::CurrentSize(const UIRect& child, int axis) { return child.LocalRect().Size()[axis]; }

// With both anchors at 0 the size delta is the full size, and the pivot shifts the anchored
// position: position 110, size 100 and pivot 0.5 give 160. The other axis keeps its values.
void LayoutGroup::PlaceChild(UIRect& child, int axis, float position, float size) {
    glm::vec2 anchorMin = child.AnchorMin();
    glm::vec2 anchorMax = child.AnchorMax();
    glm::vec2 sizeDelta = child.SizeDelta();
    glm::vec2 anchored = child.AnchoredPosition();
    anchorMin[axis] = 0.0f;
    anchorMax[axis] = 0.0f;
    sizeDelta[axis] = size;
    anchored[axis] = position + size * child.Pivot()[axis];
    child.SetAnchors(anchorMin, anchorMax);
    child.SetSizeDelta(sizeDelta);
    child.SetAnchoredPosition(anchored);
}

void LayoutGroup::FitOwnSize(int axis) {
    UIRect* own = GetObject().GetComponent<UIRect>();
    if (own == nullptr) return;
    const SceneObject* parent = GetObject().Parent();
    std::optional<UIFrame> parentFrame = parent != nullptr ? UIRect::FrameOf(*parent) : std::nullopt;
    float parentSize = parentFrame ? parentFrame->rect.Size()[axis] : 0.0f;
    glm::vec2 sizeDelta = own->SizeDelta();
    // Stretched anchors already contribute a share of the parent: a preferred 300 with anchors 0
    // to 1 in a parent of 400 needs a delta of -100.
    sizeDelta[axis] =
        ContentSizes(axis).preferred - (own->AnchorMax()[axis] - own->AnchorMin()[axis]) * parentSize;
    own->SetSizeDelta(sizeDelta);
}

void LayoutGroup::RebuildLayout() {
    if (!IsActiveAndEnabled()) return;
    for (int axis = 0; axis < 2; ++axis) {
        if (fitContent_[axis]) FitOwnSize(axis);
        // Read again for each axis, after fitting, because FitOwnSize has just changed the
        // rectangle.
        std::optional<UIFrame> frame = UIRect::FrameOf(GetObject());
        if (!frame) return;
        ArrangeAxis(frame->rect, axis);
    }
    SceneObject& self = GetObject();
    for (std::size_t i = 0; i < self.ChildCount(); ++i) RebuildNested(*self.Child(i));
}

void LayoutGroup::RebuildNested(SceneObject& object) {
    if (!object.IsActiveInHierarchy()) return;
    for (LayoutGroup* group : object.GetComponents<LayoutGroup>()) {
        if (group->IsActiveAndEnabled()) {
            group->RebuildLayout();
            return;  // it rebuilt everything below
        }
    }
    // Groups may sit below plain objects, so the search goes on through them.
    for (std::size_t i = 0; i < object.ChildCount(); ++i) RebuildNested(*object.Child(i));
}

}  // namespace engine

/*
 * Finds the element under a touch and turns the touch's down, move and up into callbacks on
 * pointer targets. Down picks the press and drag targets once and stores them under the pointer
 * id; Move and Up return false for an id that has no stored state. Targets are kept as Refs and
 * looked up again through AsTarget before a callback, since an earlier callback may have disabled
 * or removed them. Up, Cancel and CancelAll take the state out of pointers_ before calling anyone,
 * so a callback that cancels the same touch finds nothing left to end.
 */
#include "engine/ui/UIPointerRouter.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/UIGraphic.h"
#include "engine/ui/UIPointerTarget.h"
#include "engine/ui/UIRect.h"

namespace engine {

namespace {

// Gives null when the referenced component is gone, inactive or not a pointer target, so callers
// need just one check.
UIPointerTarget* AsTarget(const Ref<Component>& ref) {
    Component* c = ref.Get();
    return c != nullptr && c->IsActiveAndEnabled() ? dynamic_cast<UIPointerTarget*>(c) : nullptr;
}

bool HasActive(const SceneObject& o, bool (*test)(const Component&)) {
    for (const auto& c : o.Components()) {
        if (c->IsActiveAndEnabled() && test(*c)) return true;
    }
    return false;
}

bool TakesTouchAt(const SceneObject& o, const UIFrame& frame, glm::vec2 position) {
    bool hasGraphic = false;
    glm::vec2 local = frame.ToLocal(position);
    for (const auto& c : o.Components()) {
        if (!c->IsActiveAndEnabled()) continue;
        const auto* graphic = dynamic_cast<const UIGraphic*>(c.get());
        if (graphic == nullptr || !graphic->IsRaycastTarget()) continue;
        hasGraphic = true;
        if (graphic->IsRaycastHit(local, frame.rect)) return true;
    }
    // An element whose raycast graphics all refused the point lets the touch through, even if it
    // is a pointer target itself.
    if (hasGraphic) return false;
    return HasActive(o,
                     [](const Component& c) { return dynamic_cast<const UIPointerTarget*>(&c) != nullptr; });
}

SceneObject* Visit(SceneObject& o, const UIFrame& frame, glm::vec2 position, bool raycasts, bool isRoot) {
    if (!o.IsActiveInHierarchy() || o.IsDestroyQueued()) return nullptr;
    // A nested canvas is skipped with its whole subtree; isRoot lets the canvas being tested pass
    // this check.
    if (!isRoot && o.GetComponent<Canvas>() != nullptr) return nullptr;
    for (const CanvasGroup* group : o.GetComponents<CanvasGroup>()) {
        if (!group->IsActiveAndEnabled()) continue;
        // A group normally can only switch raycasts off for its subtree, but one that ignores its
        // parents replaces the inherited value. This is why the walk goes on into children while
        // raycasts is false: a deeper group may turn it on again.
        raycasts =
            group->IgnoresParentGroups() ? group->BlocksRaycasts() : raycasts && group->BlocksRaycasts();
    }
    PixelRect rect = frame.CanvasRect();
    bool inside = rect.Contains(position);
    bool masked = HasActive(o, [](const Component& c) { return dynamic_cast<const Mask*>(&c) != nullptr; });
    // A mask cuts off its children as well. Without one, a child lying outside its parent's
    // rectangle can still be hit.
    if (masked && !inside) return nullptr;
    // The index is unsigned, so it is tested before the decrement; an element with no children
    // skips the loop.
    for (std::size_t i = o.ChildCount(); i-- > 0;) {
        SceneObject& child = *o.Child(i);
        if (SceneObject* hit = Visit(child, UIRect::ChildFrame(frame, child), position, raycasts, false))
            return hit;
    }
    if (raycasts && inside && TakesTouchAt(o, frame, position)) return &o;
    return nullptr;
}

}  // namespace

SceneObject* UIPointerRouter::HitTest(const Canvas& canvas, glm::vec2 position) {
    return Visit(canvas.GetObject(), canvas.RootFrame(), position, true, true);
}

Component* UIPointerRouter::FindTarget(const SceneObject& object, const Canvas& canvas, bool drags) {
    for (const SceneObject* o = &object; o != nullptr; o = o->Parent()) {
        for (const auto& c : o->Components()) {
            if (!c->IsActiveAndEnabled()) continue;
            const auto* target = dynamic_cast<const UIPointerTarget*>(c.get());
            if (target != nullptr && (drags ? target->TakesDrags() : target->TakesTaps())) return c.get();
        }
        // The canvas's own object is searched before the walk stops, so targets above the canvas
        // are not considered.
        if (o == &canvas.GetObject()) break;
    }
    return nullptr;
}

bool UIPointerRouter::Down(Canvas& canvas, int pointerId, glm::vec2 position) {
    if (!canvas.IsActiveAndEnabled() || !canvas.IsTouchEnabled()) return false;
    canvas.UpdateLayout();
    // A down without the up before it: the old touch ends without a tap.
    Cancel(pointerId);
    SceneObject* hit = HitTest(canvas, position);
    if (hit == nullptr) return false;
    Pointer pointer;
    pointer.down = pointer.last = position;
    pointer.press = FindTarget(*hit, canvas, false);
    pointer.drag = FindTarget(*hit, canvas, true);
    UIPointerTarget* press = AsTarget(pointer.press);
    pointer.pressed = press != nullptr;
    // Stored before the press callback runs, so that a Cancel made inside it finds the pointer and
    // sends the matching release.
    pointers_[pointerId] = pointer;
    if (press != nullptr) press->OnPointerPress(position);
    // The touch counts as taken once an element is hit, even if no press or drag target was found.
    return true;
}

bool UIPointerRouter::Move(Canvas& canvas, int pointerId, glm::vec2 position) {
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end()) return false;
    canvas.UpdateLayout();
    Pointer& pointer = it->second;
    glm::vec2 delta = position - pointer.last;
    pointer.last = position;
    // Distance is measured from the down point, not from the last move. With the threshold at 10,
    // a touch that went down at (0,0) reaches it at (6,8), whose length is exactly 10.
    bool beginDrag = !pointer.dragging && glm::length(position - pointer.down) >= dragThreshold_;
    if (beginDrag) {
        pointer.dragging = true;
        delta = position - pointer.down;  // the drag takes the whole movement since the down
    }
    // Copies: a callback may end this pointer.
    Ref<Component> dragRef = pointer.drag;
    Ref<Component> pressRef = pointer.press;
    glm::vec2 down = pointer.down;
    if (AsTarget(dragRef) == nullptr) return true;
    if (beginDrag) {
        // When another component takes the drag, the press ends here. Clearing pressed first stops
        // Up or Cancel from releasing it a second time, and also rules out the tap.
        if (pointer.pressed && !(pressRef == dragRef)) {
            pointer.pressed = false;
            pointer.press.Reset();
            if (UIPointerTarget* press = AsTarget(pressRef)) press->OnPointerRelease(position);
        }
        // The release callback may have erased this pointer, which would leave the pointer
        // reference dangling; from here on only the copies and a fresh lookup are used.
        UIPointerTarget* drag = IsTracking(pointerId) ? AsTarget(dragRef) : nullptr;
        if (drag == nullptr) return true;
        drag->OnDragBegin(down);
    }
    UIPointerTarget* drag = IsTracking(pointerId) ? AsTarget(dragRef) : nullptr;
    if (drag != nullptr) drag->OnDrag(position, delta);
    return true;
}

bool UIPointerRouter::Up(Canvas& canvas, int pointerId, glm::vec2 position) {
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end()) return false;
    Pointer pointer = it->second;
    pointers_.erase(it);
    Component* tapTarget = nullptr;
    if (canvas.IsActiveAndEnabled() && canvas.IsTouchEnabled()) {
        canvas.UpdateLayout();
        // The tap target is found before the release callback, which may change the tree. It is
        // only compared afterwards, not dereferenced, so it does no harm if that component is gone
        // by then.
        if (SceneObject* hit = HitTest(canvas, position)) tapTarget = FindTarget(*hit, canvas, false);
    }
    if (pointer.pressed) {
        if (UIPointerTarget* press = AsTarget(pointer.press)) {
            press->OnPointerRelease(position);
            if (tapTarget != nullptr && pointer.press.Get() == tapTarget) {
                // Looked up a second time because OnPointerRelease may have disabled or destroyed
                // the target.
                if (UIPointerTarget* again = AsTarget(pointer.press)) again->OnTap(position);
            }
        }
    }
    if (pointer.dragging) {
        if (UIPointerTarget* drag = AsTarget(pointer.drag)) drag->OnDragEnd(position);
    }
    return true;
}

void UIPointerRouter::End(const Pointer& pointer) {
    if (pointer.pressed) {
        // A cancelled touch has no up position, so the last known one is reported.
        if (UIPointerTarget* press = AsTarget(pointer.press)) press->OnPointerRelease(pointer.last);
    }
    if (pointer.dragging) {
        if (UIPointerTarget* drag = AsTarget(pointer.drag)) drag->OnDragEnd(pointer.last);
    }
}

void UIPointerRouter::Cancel(int pointerId) {
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end()) return;
    Pointer pointer = it->second;
    pointers_.erase(it);
    End(pointer);
}

void UIPointerRouter::CancelAll() {
    std::map<int, Pointer> pointers;
    // Swapping the map out lets callbacks add or cancel pointers without disturbing the loop.
    pointers.swap(pointers_);
    for (const auto& [id, pointer] : pointers) End(pointer);
}

}  // namespace engine

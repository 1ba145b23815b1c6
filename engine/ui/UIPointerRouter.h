#pragma once
// UIPointerRouter: a canvas's touch routing. It hit-tests the element tree (later siblings
// first, children before their parent; masks, canvas groups and graphics' touch filters
// applied), keeps the state of every pointer from down to up, and turns it into presses,
// taps and drags for the UIPointerTargets (see UIPointerTarget.h for the rules).
//
// An element takes touches when it has a graphic that is a raycast target and accepts the
// point, or, having no such graphic, when it is a pointer target itself (a button without an
// image still works). Callbacks may change the tree, the touch switch or the pointers: the
// router reads its state again after each one.

#include <map>

#include <glm/glm.hpp>

#include "engine/scene/Ref.h"

namespace engine {

class Canvas;
class Component;
class SceneObject;

class UIPointerRouter {
public:
    float DragThreshold() const { return dragThreshold_; }
    void SetDragThreshold(float pixels) { dragThreshold_ = pixels < 0 ? 0 : pixels; }

    bool Down(Canvas& canvas, int pointerId, glm::vec2 position);
    bool Move(Canvas& canvas, int pointerId, glm::vec2 position);
    bool Up(Canvas& canvas, int pointerId, glm::vec2 position);
    // Ends every touch without taps: presses are released, drags ended.
    void CancelAll();
    // Ends one touch without a tap.
    void Cancel(int pointerId);
    bool IsTracking(int pointerId) const { return pointers_.count(pointerId) != 0; }

    static SceneObject* HitTest(const Canvas& canvas, glm::vec2 position);
    // The nearest enabled target at or above `object` (up to the canvas root) that takes
    // drags (or taps), or null.
    static Component* FindTarget(const SceneObject& object, const Canvas& canvas, bool drags);

private:
    struct Pointer {
        glm::vec2 down{0.0f};
        glm::vec2 last{0.0f};
        Ref<Component> press;
        Ref<Component> drag;
        bool pressed = false;
        bool dragging = false;
    };

    static void End(const Pointer& pointer);

    std::map<int, Pointer> pointers_;
    float dragThreshold_ = 10.0f;
};

}  // namespace engine

#pragma once
// UIPointerTarget: what a component implements to take touches from the canvas's routing.
//
// A touch goes down on the topmost element under it; the nearest target at or above that
// element that takes taps gets the press, the nearest that takes drags gets the drag once the
// touch moves past the drag threshold (a drag taken by another target, such as the scroll
// view around a button, cancels the press). A tap is a press and a release on the same
// target without such a drag. Positions are canvas pixels.

#include <glm/glm.hpp>

namespace engine {

class UIPointerTarget {
public:
    virtual ~UIPointerTarget();
    virtual bool TakesTaps() const { return false; }
    virtual bool TakesDrags() const { return false; }
    virtual void OnPointerPress(glm::vec2 /*position*/) {}
    // Every press is followed by exactly one release (also when the touch is cancelled).
    virtual void OnPointerRelease(glm::vec2 /*position*/) {}
    virtual void OnTap(glm::vec2 /*position*/) {}
    virtual void OnDragBegin(glm::vec2 /*position*/) {}
    virtual void OnDrag(glm::vec2 /*position*/, glm::vec2 /*delta*/) {}
    virtual void OnDragEnd(glm::vec2 /*position*/) {}
};

}  // namespace engine

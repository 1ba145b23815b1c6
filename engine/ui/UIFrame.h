#pragma once
// UIFrame: an element's rectangle in its own layout space plus the mapping from that space to
// canvas pixels (canvas = offset + scale * local). Layout works in local space, where the
// element's scale does not apply; drawing and touches use the canvas side. The rectangle is
// also the parent rectangle the element's children are anchored to.

#include "engine/ui/PixelRect.h"

namespace engine {

struct UIFrame {
    PixelRect rect;
    glm::vec2 offset{0.0f};
    glm::vec2 scale{1.0f};

    glm::vec2 ToCanvas(glm::vec2 local) const { return offset + scale * local; }
    glm::vec2 ToLocal(glm::vec2 canvas) const { return (canvas - offset) / SafeScale(); }
    // The scale with zero axes nudged off zero, so a collapsed element still maps back.
    glm::vec2 SafeScale() const {
        glm::vec2 s = scale;
        for (int axis = 0; axis < 2; ++axis) {
            if (s[axis] < 1e-6f && s[axis] > -1e-6f) s[axis] = 1e-6f;
        }
        return s;
    }
    PixelRect CanvasRect() const {
        glm::vec2 a = ToCanvas(rect.min);
        glm::vec2 b = ToCanvas(rect.max);
        return {glm::min(a, b), glm::max(a, b)};
    }
};

}  // namespace engine

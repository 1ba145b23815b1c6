#pragma once
// LayoutUtility: combines the LayoutElement answers of an object's enabled components into
// its min, preferred and flexible size along one axis (0 = width, 1 = height). Per value the
// highest priority that sets it wins, ties take the larger; unset values are 0, and the
// preferred size is never below the min.

namespace engine {

class SceneObject;

struct LayoutSizes {
    float min = 0.0f;
    float preferred = 0.0f;
    float flexible = 0.0f;
};

class LayoutUtility {
public:
    LayoutUtility() = delete;
    static LayoutSizes Query(const SceneObject& object, int axis);
    static bool IgnoresLayout(const SceneObject& object);
};

}  // namespace engine

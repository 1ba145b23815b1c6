#pragma once
// UIAlignment: where content sits inside a box, for text and layout groups. The fraction
// tells how much of the free space goes before the content on each axis (x: left 0, centre
// 0.5, right 1; y: top 0, middle 0.5, bottom 1).

#include <glm/glm.hpp>

namespace engine {

enum class UIAlignment {
    TopLeft,
    Top,
    TopRight,
    Left,
    Center,
    Right,
    BottomLeft,
    Bottom,
    BottomRight,
};

inline glm::vec2 AlignmentFraction(UIAlignment alignment) {
    int index = static_cast<int>(alignment);
    return {static_cast<float>(index % 3) * 0.5f, static_cast<float>(index / 3) * 0.5f};
}

}  // namespace engine

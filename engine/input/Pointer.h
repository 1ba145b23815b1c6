#pragma once
// Pointer: one finger or the mouse as a frame sees it.
//
// The mouse is pointer 0 while its left button is down; touches get ids from 1 up. A pointer
// that goes down and up between two frames is seen Began in one frame and Ended in the next,
// so a quick tap is never lost.

#include <glm/glm.hpp>

namespace engine {

enum class PointerPhase { Began, Moved, Stationary, Ended };

struct Pointer {
    int id = 0;
    glm::vec2 position{0.0f};       // window pixels, origin top left
    glm::vec2 delta{0.0f};          // movement since the previous frame (zero when it began)
    glm::vec2 startPosition{0.0f};  // where it went down
    PointerPhase phase = PointerPhase::Began;
};

}  // namespace engine

#pragma once
// PointerSink: where the platform feed forwards pointer presses, drags and releases as they
// arrive (the interface canvas), besides the per-frame input state.
//
// The methods are const so the feed can take a read-only view; an implementation keeps what
// it changes behind a reference or a pointer (an adapter over the canvas is the usual form).

#include <glm/glm.hpp>

namespace engine {

class PointerSink {
public:
    virtual ~PointerSink() = default;
    virtual void PointerDown(int pointerId, glm::vec2 pixel) const = 0;
    virtual void PointerMove(int pointerId, glm::vec2 pixel) const = 0;
    virtual void PointerUp(int pointerId, glm::vec2 pixel) const = 0;
};

}  // namespace engine

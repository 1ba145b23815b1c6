#pragma once
// PixelRect: an axis-aligned rectangle in canvas pixels (origin top-left, y down), the unit of
// every layout, hit test and clip of the interface. Min is inclusive, max exclusive.

#include <algorithm>

#include <glm/glm.hpp>

namespace engine {

struct PixelRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    static PixelRect FromPositionSize(glm::vec2 position, glm::vec2 size) {
        return {position, position + size};
    }
    float Width() const { return max.x - min.x; }
    float Height() const { return max.y - min.y; }
    glm::vec2 Size() const { return max - min; }
    glm::vec2 Center() const { return (min + max) * 0.5f; }
    bool IsEmpty() const { return !(max.x > min.x) || !(max.y > min.y); }
    bool Contains(glm::vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x < max.x && p.y < max.y; }
    PixelRect Intersect(const PixelRect& other) const {
        PixelRect r{glm::max(min, other.min), glm::min(max, other.max)};
        r.max = glm::max(r.max, r.min);
        return r;
    }
    bool operator==(const PixelRect&) const = default;
};

}  // namespace engine

/*
 * Finds a short detour round a box in a plane. Crosses tells whether a segment enters the box, and
 * AroundFootprint uses it both to see whether a detour is needed and to test each leg of the
 * candidate ways by one or two corners. Both are pure functions of their arguments.
 */
#include "AI_Bots/BuyerRoute.h"

#include <algorithm>
#include <array>
#include <limits>

bool BuyerRoute::Crosses(glm::vec2 center, glm::vec2 halfExtents, glm::vec2 a, glm::vec2 b) {
    // Slabs: the part of the segment inside each axis' band; the bands overlap when it crosses.
    float enter = 0.0f;
    // Starting from 0 and 1 limits the test to the segment itself, not the endless line through
    // it.
    float leave = 1.0f;
    const glm::vec2 d = b - a;
    for (int axis = 0; axis < 2; ++axis) {
        const float low = center[axis] - halfExtents[axis];
        const float high = center[axis] + halfExtents[axis];
        // A segment parallel to this band would divide by almost zero. It either lies within the
        // band throughout, or misses the box; running along an edge counts as a miss.
        if (std::abs(d[axis]) < 1e-6f) {
            if (a[axis] <= low || a[axis] >= high) return false;
            continue;
        }
        float t0 = (low - a[axis]) / d[axis];
        float t1 = (high - a[axis]) / d[axis];
        // When the segment runs towards lower coordinates the high side is met first, so the two
        // are put in order.
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        // Equality counts as a miss, so touching a corner point is not a crossing.
        if (enter >= leave) return false;
    }
    return true;
}

std::vector<glm::vec2> BuyerRoute::AroundFootprint(glm::vec2 center, glm::vec2 halfExtents, glm::vec2 from,
                                                   glm::vec2 to, float margin) {
    // An empty answer also comes back at the end when no candidate is clear, for instance when
    // `from` lies inside the footprint.
    if (!Crosses(center, halfExtents, from, to)) return {};
    // The corners lie a margin out; the legs between them must clear the footprint itself.
    const glm::vec2 h = halfExtents + glm::vec2(margin);
    const std::array<glm::vec2, 4> corners = {center + glm::vec2(-h.x, -h.y), center + glm::vec2(h.x, -h.y),
                                              center + glm::vec2(h.x, h.y), center + glm::vec2(-h.x, h.y)};
    auto clear = [&](glm::vec2 a, glm::vec2 b) { return !Crosses(center, halfExtents, a, b); };
    std::vector<glm::vec2> best;
    float bestLength = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const glm::vec2 c = corners[i];
        if (clear(from, c) && clear(c, to)) {
            const float length = glm::distance(from, c) + glm::distance(c, to);
            // The strict comparison keeps the first of two equally long ways.
            if (length < bestLength) {
                bestLength = length;
                best = {c};
            }
        }
        // Steps 1 and 3 modulo 4 reach the two adjacent corners; step 2 would be the diagonal,
        // straight through the box. With half extents (1, 2), margin 0.5 and a walk from (-3, 0)
        // to (3, 0), no single corner works, and the way by (-1.5, -2.5) and (1.5, -2.5) wins at
        // about 8.83.
        for (std::size_t step : {std::size_t{1}, std::size_t{3}}) {  // the neighbours either way round
            const glm::vec2 next = corners[(i + step) % corners.size()];
            if (!clear(from, c) || !clear(c, next) || !clear(next, to)) continue;
            const float length = glm::distance(from, c) + glm::distance(c, next) + glm::distance(next, to);
            if (length < bestLength) {
                bestLength = length;
                best = {c, next};
            }
        }
    }
    return best;
}

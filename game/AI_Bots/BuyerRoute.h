#pragma once
// BuyerRoute: the way round a car for a buyer on foot. Cars are not part of the navigation
// mesh (they come and go), so a buyer heading for the far side of its car, or leaving from the
// near side towards a point behind it, would walk through it. The route is worked out in the
// car's own ground plane: when the straight line crosses the car's footprint (its boundary box
// grown by a margin), the buyer goes by one or two of the grown box's corners, the shortest
// such way.

#include <vector>

#include <glm/glm.hpp>

class BuyerRoute {
public:
    // Corners to pass, in order, from `from` to `to`; both points and the answer are in the
    // car's local x-z plane, the footprint centred on `center` with `halfExtents`. Empty when
    // the straight line is clear.
    static std::vector<glm::vec2> AroundFootprint(glm::vec2 center, glm::vec2 halfExtents, glm::vec2 from,
                                                  glm::vec2 to, float margin);
    // Whether the segment from `a` to `b` passes through the box.
    static bool Crosses(glm::vec2 center, glm::vec2 halfExtents, glm::vec2 a, glm::vec2 b);
};

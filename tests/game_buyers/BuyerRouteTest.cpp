// The way round a car's footprint for a buyer on foot.

#include <vector>

#include <gtest/gtest.h>

#include "AI_Bots/BuyerRoute.h"

namespace {

const glm::vec2 kCenter{0.0f, 0.0f};
const glm::vec2 kHalf{1.0f, 2.5f};  // a car 2 m wide and 5 m long
// Route corners lie this far outside the footprint on both axes, at x = ±1.6 and y = ±3.1.
constexpr float kMargin = 0.6f;

struct RouteCase {
    const char* name;
    glm::vec2 from;
    glm::vec2 to;
    std::size_t corners;
};

class AroundTheCar : public ::testing::TestWithParam<RouteCase> {};

TEST_P(AroundTheCar, TakesTheShortestClearWay) {
    const RouteCase& c = GetParam();
    const std::vector<glm::vec2> route = BuyerRoute::AroundFootprint(kCenter, kHalf, c.from, c.to, kMargin);
    ASSERT_EQ(route.size(), c.corners);
    // The route holds only the corners between the ends, so start and goal are added here to check
    // every leg, including the first and last.
    std::vector<glm::vec2> legs = {c.from};
    legs.insert(legs.end(), route.begin(), route.end());
    legs.push_back(c.to);
    float length = 0.0f;
    for (std::size_t i = 0; i + 1 < legs.size(); ++i) {
        // Crossing is tested against the bare footprint, without the margin, so a leg may pass
        // closer than 0.6 as long as it stays out of the car.
        EXPECT_FALSE(BuyerRoute::Crosses(kCenter, kHalf, legs[i], legs[i + 1])) << "leg " << i;
        length += glm::distance(legs[i], legs[i + 1]);
    }
    for (const glm::vec2& corner : route) {
        EXPECT_FLOAT_EQ(std::abs(corner.x), kHalf.x + kMargin);
        EXPECT_FLOAT_EQ(std::abs(corner.y), kHalf.y + kMargin);
    }
    // Never longer than going round by the far corners.
    EXPECT_LT(length, glm::distance(c.from, c.to) + 2.0f * (kHalf.x + kHalf.y + 2.0f * kMargin) + 1e-3f);
}

// From (-2.1, 0.6) to (3, 8) the straight line meets the side x = -1 at y of about 2.2, inside the
// half length of 2.5, so one front corner is needed. Going straight across from side to side takes
// two: by the front about 8.3, against a ceiling of 4.2 + 9.4 = 13.6.
INSTANTIATE_TEST_SUITE_P(Cases, AroundTheCar,
                         ::testing::Values(RouteCase{"ClearAlongTheSide", {-2.1f, -3.0f}, {-2.1f, 3.0f}, 0},
                                           RouteCase{"ClearInFront", {-3.0f, 4.0f}, {3.0f, 4.0f}, 0},
                                           RouteCase{"SideToFront", {-2.1f, 0.6f}, {3.0f, 8.0f}, 1},
                                           RouteCase{"SideToOtherSide", {-2.1f, 0.6f}, {2.1f, 0.6f}, 2},
                                           RouteCase{"BehindToFront", {0.0f, -5.0f}, {0.5f, 6.0f}, 2},
                                           RouteCase{"FrontCornerToBack", {2.0f, 3.0f}, {-0.5f, -6.0f}, 1}),
                         [](const ::testing::TestParamInfo<RouteCase>& p) {
                             return std::string(p.param.name);
                         });

TEST(BuyerRoute, CrossingIsTheFootprintsInsideOnly) {
    EXPECT_TRUE(BuyerRoute::Crosses(kCenter, kHalf, {-3, 0}, {3, 0}));
    EXPECT_TRUE(BuyerRoute::Crosses(kCenter, kHalf, {0.5f, 0}, {0.5f, 0.2f})) << "inside altogether";
    // The line at 2.6 clears the front edge at 2.5 by only 0.1, well within the routing margin,
    // and still does not count as crossing.
    EXPECT_FALSE(BuyerRoute::Crosses(kCenter, kHalf, {-3, 2.6f}, {3, 2.6f}));
    EXPECT_FALSE(BuyerRoute::Crosses(kCenter, kHalf, {-3, 0}, {-1.2f, 0})) << "stops short";
    EXPECT_FALSE(BuyerRoute::Crosses(kCenter, kHalf, {-1.0f, -3}, {-1.0f, 3})) << "along an edge";
}

}  // namespace

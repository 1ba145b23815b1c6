#pragma once
// Test support: component-wise closeness checks for vectors.

#include <gtest/gtest.h>
#include <glm/glm.hpp>

namespace enginetest {

// Expects every component of `actual` within `tolerance` of the one in `expected`.
inline void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace enginetest

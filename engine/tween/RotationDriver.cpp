/*
 * Blends between a start rotation and a normalized end rotation; Begin must run before Apply,
 * since until then start_ merely holds the end.
 */
#include "engine/tween/RotationDriver.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

RotationDriver::RotationDriver(Getter getter, Setter setter, const glm::quat& end)
    : getter_(std::move(getter)), setter_(std::move(setter)), start_(end), end_(glm::normalize(end)) {}

void RotationDriver::Begin() { start_ = glm::normalize(getter_()); }

void RotationDriver::Apply(float p) {
    if (p == 0.0f) {
        setter_(start_);
    } else if (p == 1.0f) {
        setter_(end_);
    } else {
        setter_(glm::normalize(glm::slerp(start_, end_, p)));
    }
}

float RotationDriver::Distance() const { return AngleBetween(getter_(), end_); }

float RotationDriver::AngleBetween(const glm::quat& a, const glm::quat& b) {
    // q and -q are the same rotation, so the sign is dropped to measure the shorter turn.
    float d = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
    // Rounding can push the dot product above 1, where acos gives NaN.
    return glm::degrees(2.0f * std::acos(std::min(d, 1.0f)));
}

}  // namespace engine

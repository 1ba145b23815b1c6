#pragma once
// RotationDriver: turns a rotation to an end rotation along the shortest arc.
//
// The blend is a spherical interpolation that takes the short way round (an end of 270
// degrees about an axis is reached by turning -90), so the speed of turn is even. At p = 1 it
// writes the end rotation itself.

#include <functional>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/tween/TweenDriver.h"

namespace engine {

class RotationDriver final : public TweenDriver {
public:
    using Getter = std::function<glm::quat()>;
    using Setter = std::function<void(const glm::quat&)>;

    RotationDriver(Getter getter, Setter setter, const glm::quat& end);

    void Begin() override;
    void Apply(float p) override;
    // Angle in degrees of the turn from the current rotation to the end.
    float Distance() const override;

    // Angle in degrees of the shortest turn from a to b.
    static float AngleBetween(const glm::quat& a, const glm::quat& b);

private:
    Getter getter_;
    Setter setter_;
    glm::quat start_;
    glm::quat end_;
};

}  // namespace engine

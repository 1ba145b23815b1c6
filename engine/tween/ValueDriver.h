#pragma once
// ValueDriver<T>: drives a value of type T through a getter and a setter.
//
// T is float, int, glm::vec2, glm::vec3 or glm::vec4. Values are blended as
// (1 - p) * start + p * end, which lands on the end value exactly at p = 1 (and on the start
// at p = 0) without any rounding; ints blend in double and round to nearest.

#include <cmath>
#include <cstdlib>
#include <functional>
#include <type_traits>
#include <utility>

#include <glm/glm.hpp>

#include "engine/tween/TweenDriver.h"

namespace engine {

template <class T>
inline constexpr bool IsTweenValue =
    std::is_same_v<T, float> || std::is_same_v<T, int> || std::is_same_v<T, glm::vec2> ||
    std::is_same_v<T, glm::vec3> || std::is_same_v<T, glm::vec4>;

template <class T>
class ValueDriver final : public TweenDriver {
    static_assert(IsTweenValue<T>, "tweens animate float, int, glm::vec2, glm::vec3 or glm::vec4");

public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;

    ValueDriver(Getter getter, Setter setter, T end)
        : getter_(std::move(getter)), setter_(std::move(setter)), start_(end), end_(end) {}

    void Begin() override { start_ = getter_(); }
    void Apply(float p) override { setter_(Blend(start_, end_, p)); }
    float Distance() const override { return Measure(getter_(), end_); }

private:
    static T Blend(const T& a, const T& b, float p) {
        if constexpr (std::is_same_v<T, int>) {
            double d = static_cast<double>(p);
            return static_cast<int>(std::lround((1.0 - d) * a + d * b));
        } else {
            return (1.0f - p) * a + p * b;
        }
    }
    static float Measure(const T& a, const T& b) {
        if constexpr (std::is_same_v<T, int>) {
            return static_cast<float>(std::abs(static_cast<long long>(b) - a));
        } else if constexpr (std::is_same_v<T, float>) {
            return std::fabs(b - a);
        } else {
            return glm::length(b - a);
        }
    }

    Getter getter_;
    Setter setter_;
    T start_;
    T end_;
};

}  // namespace engine

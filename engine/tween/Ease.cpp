/*
 * Evaluates easing curves with closed formulas. ApplyEase is the entry point: it settles progress
 * at or beyond the ends itself and passes the values strictly between 0 and 1 to Evaluate, which
 * picks the formula and leans on the bounce and elastic helpers. InOut curves are built as two
 * half-size pieces that meet at t = 0.5 with value 0.5. Nothing here keeps state, so a result
 * depends on the arguments alone.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <iterator>
#include <numbers>

namespace engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kElasticPeriod = 0.3f;
constexpr float kElasticInOutPeriod = 0.45f;

float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// A sine wave whose amplitude doubles with every 0.1 of t. The quarter-period shift puts a crest
// at t = 1, so the curve arrives at 1 there.
float InElastic(float t, float period) {
    float shift = period / 4.0f;
    return -std::exp2(10.0f * (t - 1.0f)) * std::sin((t - 1.0f - shift) * (2.0f * kPi) / period);
}

// InElastic turned round, equal to 1 - InElastic(1 - t): the swing is widest at the start and dies
// away around 1.
float OutElastic(float t, float period) {
    float shift = period / 4.0f;
    return std::exp2(-10.0f * t) * std::sin((t - shift) * (2.0f * kPi) / period) + 1.0f;
}

float Evaluate(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2.0f - t);
        case Ease::InOutQuad:
            // Both pieces give 0.5 at t = 0.5; at t = 0.75 the second gives -1 + 2.5 * 0.75 =
            // 0.875.
            return t < 0.5f ? 2.0f * t * t : -1.0f + (4.0f - 2.0f * t) * t;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            float u = t - 1.0f;
            return u * u * u + 1.0f;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4.0f * t * t * t;
            float u = 2.0f * t - 2.0f;
            return 0.5f * u * u * u + 1.0f;
        }
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart: {
            float u = t - 1.0f;
            // An even power of u is positive, so it is subtracted from 1; the cubic and quintic
            // versions add theirs because an odd power of a negative u is already negative.
            return 1.0f - u * u * u * u;
        }
        case Ease::InOutQuart: {
            if (t < 0.5f) return 8.0f * t * t * t * t;
            float u = t - 1.0f;
            return 1.0f - 8.0f * u * u * u * u;
        }
        case Ease::InQuint:
            return t * t * t * t * t;
        case Ease::OutQuint: {
            float u = t - 1.0f;
            return u * u * u * u * u + 1.0f;
        }
        case Ease::InOutQuint: {
            if (t < 0.5f) return 16.0f * t * t * t * t * t;
            float u = t - 1.0f;
            return 16.0f * u * u * u * u * u + 1.0f;
        }
        case Ease::InSine:
            return 1.0f - std::cos(t * kPi / 2.0f);
        case Ease::OutSine:
            return std::sin(t * kPi / 2.0f);
        case Ease::InOutSine:
            return -0.5f * (std::cos(kPi * t) - 1.0f);
        case Ease::InExpo:
            return std::exp2(10.0f * (t - 1.0f));
        case Ease::OutExpo:
            return 1.0f - std::exp2(-10.0f * t);
        case Ease::InOutExpo:
            if (t < 0.5f) return 0.5f * std::exp2(20.0f * t - 10.0f);
            return 1.0f - 0.5f * std::exp2(-20.0f * t + 10.0f);
        case Ease::InCirc:
            // The root needs t * t <= 1, which the clamping in ApplyEase guarantees.
            return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc: {
            float u = t - 1.0f;
            return std::sqrt(1.0f - u * u);
        }
        case Ease::InOutCirc: {
            if (t < 0.5f) return 0.5f * (1.0f - std::sqrt(1.0f - 4.0f * t * t));
            float u = 2.0f * t - 2.0f;
            return 0.5f * (std::sqrt(1.0f - u * u) + 1.0f);
        }
        case Ease::InBack:
            // Negative until t reaches kBack / (kBack + 1), about 0.63, with its lowest point near
            // -0.1 at t = 0.42.
            return t * t * ((kBack + 1.0f) * t - kBack);
        case Ease::OutBack: {
            float u = t - 1.0f;
            return u * u * ((kBack + 1.0f) * u + kBack) + 1.0f;
        }
        case Ease::InOutBack: {
            float u = 2.0f * t;
            if (u < 1.0f) return 0.5f * (u * u * ((kBackInOut + 1.0f) * u - kBackInOut));
            u -= 2.0f;
            return 0.5f * (u * u * ((kBackInOut + 1.0f) * u + kBackInOut) + 2.0f);
        }
        case Ease::InElastic:
            return InElastic(t, kElasticPeriod);
        case Ease::OutElastic:
            return OutElastic(t, kElasticPeriod);
        case Ease::InOutElastic:
            if (t < 0.5f) return 0.5f * InElastic(2.0f * t, kElasticInOutPeriod);
            return 0.5f * OutElastic(2.0f * t - 1.0f, kElasticInOutPeriod) + 0.5f;
        case Ease::InBounce:
            // In is Out run from the other end: both the time and the value are flipped.
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            // For t = 0.25 this is 0.5 * (1 - OutBounce(0.5)) = 0.5 * (1 - 0.765625), about 0.117.
            if (t < 0.5f) return 0.5f * (1.0f - OutBounce(1.0f - 2.0f * t));
            return 0.5f * OutBounce(2.0f * t - 1.0f) + 0.5f;
    }
    // Reached only by a value that is no enumerator, which then plays as Linear.
    return t;
}

}  // namespace

// The first test is negated so that a NaN, which fails every comparison, also gives 0.
float ApplyEase(Ease ease, float t) {
    // The ends are pinned: several formulas miss them by an ulp (cos(pi/2), 2^-10, bounce).
    if (!(t > 0.0f)) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    return Evaluate(ease, t);
}

std::string_view EaseName(Ease ease) {
    // The names are looked up by enum value, so they must stand in the order of the enumerators;
    // the assertion below checks only their number.
    static constexpr std::string_view kNames[] = {
        "Linear",    "InQuad",    "OutQuad",    "InOutQuad", "InCubic",   "OutCubic",   "InOutCubic",
        "InQuart",   "OutQuart",  "InOutQuart", "InQuint",   "OutQuint",  "InOutQuint", "InSine",
        "OutSine",   "InOutSine", "InExpo",     "OutExpo",   "InOutExpo", "InCirc",     "OutCirc",
        "InOutCirc", "InBack",    "OutBack",    "InOutBack", "InElastic", "OutElastic", "InOutElastic",
        "InBounce",  "OutBounce", "InOutBounce"};
    static_assert(std::size(kNames) == static_cast<std::size_t>(EaseCount), "one name per ease");
    int i = static_cast<int>(ease);
    return i >= 0 && i < EaseCount ? kNames[i] : "Unknown";
}

}  // namespace engine

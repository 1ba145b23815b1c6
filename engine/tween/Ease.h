#pragma once
// Ease: the easing curves a tween can play along, and their evaluation.
//
// Each curve maps the linear progress of a tween (0 at its start, 1 at its end) to the
// progress of its value. The formulas are the usual Penner ones (back overshoot 1.70158,
// elastic period 0.3, or 0.45 for InOut); Back and Elastic leave 0..1 on the way. Every
// curve maps 0 to exactly 0 and 1 to exactly 1, so a finished tween sits on its end value.
// Tweens default to OutQuad; sequences to Linear.

#include <string_view>

namespace engine {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// Number of curves; the enum values run from 0 to EaseCount - 1.
inline constexpr int EaseCount = static_cast<int>(Ease::InOutBounce) + 1;

// Eased progress for linear progress t; t is clamped to 0..1.
float ApplyEase(Ease ease, float t);

// The enumerator's name ("OutQuad"), for logs and tools.
std::string_view EaseName(Ease ease);

}  // namespace engine

/*
 * Start records the resting scale and schedules PlayPop, which builds one looping sequence of
 * scale steps ending in a pause from DrawPause.
 */
#include "Other/ScaleShake.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"

void ScaleShake::Start() {
    // Must precede the first pop, because each pop ends by returning to this scale.
    originalScale = GetTransform().LocalScale();
    engine::Ref<ScaleShake> self(this);
    engine::Tweens(GetWorldRef())
        .DelayedCall(
            delayAtStart,
            [self] {
                if (self) self->PlayPop();
            },
            engine::TimeMode::Game, &GetObject());
}

float ScaleShake::DrawPause() {
    float other = maxDelayBetweenLoops;
    if (!std::isfinite(other)) {
        engine::Log::Write("ScaleShake", "maxDelayBetweenLoops is not a finite number; pausing " +
                                             std::to_string(kPauseBound) + " s");
        other = kPauseBound;
    }
    // The bounds are sorted because the maximum may lie below 5: a value of 4 gives 4 to 5 s, 9
    // gives 5 to 9 s.
    const float lo = std::min(kPauseBound, other);
    const float hi = std::max(kPauseBound, other);
    return GetWorldRef().GetRandom().Range(lo, hi);
}

void ScaleShake::PlayPop() {
    _pop.Kill();
    engine::SceneObject& target = GetObject();
    engine::TweenManager& tweens = engine::Tweens(GetWorldRef());
    // Each step lasts its share of duration. The shares add up to 1.7, so a duration of 0.8 makes
    // a pop of 1.36 s before the pause.
    auto step = [&](glm::vec3 scale, float share, engine::Ease ease) {
        return tweens.Scale(target, scale, share * duration).SetEase(ease);
    };
    const glm::vec3 squash(squashScale, 0.7f, 1.0f);
    const glm::vec3 stretch(0.8f, stretchScale, 1.0f);
    _pop = tweens.Sequence();
    _pop.Append(step(squash, 0.25f, engine::Ease::OutQuad))
        .Append(step(stretch, 0.25f, engine::Ease::OutQuad))
        .Append(step(squash, 0.25f, engine::Ease::OutQuad))
        .Append(step(stretch, 0.25f, engine::Ease::OutQuad))
        .Append(step({1.05f, 0.95f, 1.0f}, 0.35f, engine::Ease::InOutQuad))
        .Append(step(originalScale, 0.35f, engine::Ease::OutQuad))
        .AppendInterval(DrawPause());
    _pop.SetLoops(loops).SetOwner(&target);
}

/*
 * Runs a coroutine, timed by the world's random source, that switches a light between dark and
 * lit; OnEnable starts it under the name "Flicker" and OnDisable stops it by that name before
 * writing the steady intensity.
 */
#include "Other/LightSparkEffect.h"

#include "engine/core/Random.h"
#include "engine/render/Light.h"
#include "engine/routine/Routine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace {

// The intensity is copied when the routine starts, so a later change to _intensity does not reach
// a flicker already running.
engine::Routine Flicker(engine::Ref<engine::Light> light, float intensity, engine::Random& random) {
    while (light.Get() != nullptr) {
        light->intensity = 0.0f;
        co_await engine::Wait::Seconds(
            random.Range(LightSparkEffect::kMinHoldSeconds, LightSparkEffect::kMaxHoldSeconds));
        // The light can vanish during the wait, so it is looked up again before the write.
        if (light.Get() == nullptr) co_return;
        light->intensity = intensity;
        co_await engine::Wait::Seconds(
            random.Range(LightSparkEffect::kMinHoldSeconds, LightSparkEffect::kMaxHoldSeconds));
    }
}

}  // namespace

engine::Light* LightSparkEffect::TheLight() {
    if (_light.Get() == nullptr) _light = GetObject().GetComponent<engine::Light>();
    return _light.Get();
}

void LightSparkEffect::OnEnable() {
    engine::Light* light = TheLight();
    if (light == nullptr) return;
    StartRoutine(Flicker(engine::Ref<engine::Light>(light), _intensity, GetWorldRef().GetRandom()),
                 "Flicker");
}

void LightSparkEffect::OnDisable() {
    StopRoutine("Flicker");
    if (engine::Light* light = _light.Get()) light->intensity = _intensity;
}

/*
 * Scales one element up and back with a reusable tween, and remembers its resting scale so that
 * stopping midway puts it back.
 */
#include "UI/CounterPulse.h"

#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenManager.h"

void CounterPulse::Prepare(engine::SceneObject& element, engine::SceneObject& owner, float scale,
                           float seconds) {
    // Must run before the scale is read, or a pulse caught midway would be recorded as the resting
    // size.
    Stop();
    element_ = &element;
    restScale_ = element.GetTransform().LocalScale();
    tween_ = engine::Tweens(*element.GetWorld())
                 .Scale(element, restScale_ * scale, seconds)
                 .SetLoops(2, engine::LoopType::Yoyo)
                 .SetAutoKill(false)
                 .SetOwner(&owner);
    tween_.Pause();
}

void CounterPulse::Stop() {
    tween_.Kill();
    if (engine::SceneObject* element = element_.Get()) element->GetTransform().SetLocalScale(restScale_);
    element_.Reset();
}

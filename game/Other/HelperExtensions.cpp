#include "Other/HelperExtensions.h"

#include <random>

#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"

void HelperExtensions::ResetLocalTransform(engine::Transform& transform, bool position, bool rotation,
                                           bool scale) {
    if (position) transform.SetLocalPosition(glm::vec3(0.0f));
    if (rotation) transform.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (scale) transform.SetLocalScale(glm::vec3(1.0f));
}

void HelperExtensions::ResetTransform(engine::Transform& transform, bool position, bool rotation,
                                      bool scale) {
    if (position) transform.SetPosition(glm::vec3(0.0f));
    if (rotation) transform.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (scale) transform.SetLocalScale(glm::vec3(1.0f));
}

void HelperExtensions::SetActiveStateAfter(engine::SceneObject& object, bool activeState, float delay) {
    engine::Ref<engine::SceneObject> target = &object;
    engine::Tweens(*object.GetWorld())
        .DelayedCall(
            delay,
            [target, activeState] {
                if (engine::SceneObject* o = target.Get(); o != nullptr && o->IsActiveSelf() != activeState) {
                    o->SetActive(activeState);
                }
            },
            engine::TimeMode::Real, &object);
}

engine::Random& HelperExtensions::SharedRandom() {
    if (random_ != nullptr) return *random_;
    static engine::Random systemSeeded(std::random_device{}());
    return systemSeeded;
}

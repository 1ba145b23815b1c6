#pragma once
// CounterPulse: the scale pulse of a counter the wallet or the experience animation is counting
// (the "_targetPanel_scaleAnim"): prepared paused, restarted as each icon lands, and stopped with
// the element put back to the scale it rested at.

#include <glm/glm.hpp>

#include "engine/scene/Ref.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class SceneObject;
}

class CounterPulse {
public:
    // Stops a running pulse, then prepares one on `element` (to `scale` times its size and back,
    // twice, `seconds` each way), paused, owned by `owner`.
    void Prepare(engine::SceneObject& element, engine::SceneObject& owner, float scale, float seconds);
    void Restart() { tween_.Restart(); }
    void Stop();

private:
    engine::TweenHandle tween_;
    engine::Ref<engine::SceneObject> element_;
    glm::vec3 restScale_{1.0f};
};

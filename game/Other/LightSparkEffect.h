#pragma once
// LightSparkEffect: a flickering light. While enabled it switches its light off and on again
// and again — intensity 0, then `_intensity` — holding each for a random 0.01 to 0.3 s of game
// time. Disabling stops the flicker with the light on at `_intensity`.

#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Light;
}

class LightSparkEffect : public engine::Component {
public:
    static constexpr float kMinHoldSeconds = 0.01f;
    static constexpr float kMaxHoldSeconds = 0.3f;

    // The light on this object when not set.
    engine::Ref<engine::Light> _light;
    float _intensity = 1.0f;

    std::string_view TypeName() const override { return "LightSparkEffect"; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Light* TheLight();
};

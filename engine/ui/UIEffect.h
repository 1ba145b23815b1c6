#pragma once
// UIEffect: shader parameters for the graphics of its object and everything below it (a
// nearer effect wins): a dissolve amount (0 intact .. 1 gone) and a glow colour with its
// factor (0 = no glow). The canvas puts them in the draw list for the renderer; tweens can
// drive them through the setters.

#include "engine/scene/Component.h"
#include "engine/ui/UIDrawList.h"

namespace engine {

class UIEffect : public Cloneable<UIEffect> {
public:
    float DissolveAmount() const { return params_.dissolve; }
    void SetDissolveAmount(float amount);
    glm::vec4 GlowColor() const { return params_.glowColor; }
    void SetGlowColor(glm::vec4 color) { params_.glowColor = color; }
    float GlowFactor() const { return params_.glowFactor; }
    void SetGlowFactor(float factor);
    const UIEffectParams& Params() const { return params_; }
    std::string_view TypeName() const override { return "UIEffect"; }

private:
    UIEffectParams params_;
};

}  // namespace engine

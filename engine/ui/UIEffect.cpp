/*
 * Limits shader parameters before storing them: non-finite input becomes 0, dissolve stays within
 * 0..1, glow has no upper limit.
 */
#include "engine/ui/UIEffect.h"

#include <algorithm>
#include <cmath>

namespace engine {

void UIEffect::SetDissolveAmount(float amount) {
    params_.dissolve = std::isfinite(amount) ? std::clamp(amount, 0.0f, 1.0f) : 0.0f;
}

void UIEffect::SetGlowFactor(float factor) {
    params_.glowFactor = std::isfinite(factor) ? std::max(factor, 0.0f) : 0.0f;
}

}  // namespace engine

#include "engine/time/Clock.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Clock::SetTimeScale(float scale) {
    if (!std::isfinite(scale) || scale < 0.0f) return;
    timeScale_ = scale;
}

void Clock::BeginFrame(float realSeconds) {
    if (!std::isfinite(realSeconds) || realSeconds < 0.0f) realSeconds = 0.0f;
    ++frameCount_;
    unscaledDeltaTime_ = realSeconds;
    realTime_ += realSeconds;
    // Capped after scaling: at ten times the speed a 1/3 s stall would otherwise run 166 steps.
    deltaTime_ = std::min(realSeconds * timeScale_, MaximumDeltaTime);
    time_ += deltaTime_;
    inFixedStep_ = false;
}

bool Clock::TakeFixedStep() {
    // Fixed time trails game time; a step is due while a whole step fits behind it.
    if (fixedTime_ + FixedDeltaTime > time_ + 1e-9) {
        inFixedStep_ = false;
        return false;
    }
    fixedTime_ += FixedDeltaTime;
    inFixedStep_ = true;
    return true;
}

}  // namespace engine

#pragma once
// Fixture for the tween tests: a real World stepped at 60 frames a second, its tween
// manager, and a log sink that collects what the tween code reports.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "support/LogCatcher.h"

namespace engine {

class TweenTestWorld : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.Step(kFrame);
    }
    // Whole frames that make up `seconds` of real time (rounded to the nearest frame).
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    World world;
    TweenManager& tweens = Tweens(world);
    enginetest::LogCatcher log;
};

}  // namespace engine

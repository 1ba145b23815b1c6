// The frame clock under a slow frame: how many physics steps a frame runs, and where the game
// time goes, stepped frame by frame (no wall clock).

#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/World.h"
#include "engine/time/Clock.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct StepCounter : engine::Component {
    int steps = 0;
    void FixedUpdate() override { ++steps; }
};

struct SlowFrameCase {
    const char* name;
    float timeScale;
    float slowFrameSeconds;
    int normalStepsLow;  // steps of a 1/60 s frame at this scale: one of these two
    int normalStepsHigh;
};

class SlowFrame : public ::testing::TestWithParam<SlowFrameCase> {};

// Steps run by each of `frames`, the first one taking `first` seconds, the rest 1/60 s.
std::vector<int> StepsPerFrame(engine::World& world, StepCounter& counter, float first, int frames) {
    std::vector<int> steps;
    for (int i = 0; i < frames; ++i) {
        const int before = counter.steps;
        world.Step(i == 0 ? first : kFrame);
        steps.push_back(counter.steps - before);
    }
    return steps;
}

TEST_P(SlowFrame, RunsAtMostTheCapAndTheNextFramesRunAsUsual) {
    const SlowFrameCase& c = GetParam();
    engine::World world;
    auto* counter = world.CreateObject("counter")->AddComponent<StepCounter>();
    world.GetClock().SetTimeScale(c.timeScale);
    for (int i = 0; i < 30; ++i) world.Step(kFrame);  // started, with some remainder in hand

    const double before = world.GetClock().Time();
    const std::vector<int> steps = StepsPerFrame(world, *counter, c.slowFrameSeconds, 30);
    EXPECT_LE(steps[0], engine::Clock::MaximumStepsPerFrame);
    EXPECT_GE(steps[0], engine::Clock::MaximumStepsPerFrame - 1) << "the slow frame runs up to the cap";
    for (std::size_t i = 1; i < steps.size(); ++i) {
        EXPECT_GE(steps[i], c.normalStepsLow) << "frame " << i;
        EXPECT_LE(steps[i], c.normalStepsHigh) << "frame " << i << ": no debt is carried";
    }
    // The slow frame's game time beyond the cap is dropped, not run later.
    const double passed = world.GetClock().Time() - before;
    EXPECT_NEAR(passed, engine::Clock::MaximumDeltaTime + 29.0 * kFrame * c.timeScale, 1e-4);
    EXPECT_NEAR(static_cast<double>(counter->steps) * engine::Clock::FixedDeltaTime, world.GetClock().Time(),
                engine::Clock::FixedDeltaTime)
        << "physics keeps up with game time";
    EXPECT_FLOAT_EQ(world.GetClock().UnscaledDeltaTime(), kFrame);
}

INSTANTIATE_TEST_SUITE_P(Clock, SlowFrame,
                         ::testing::Values(SlowFrameCase{"TenTimesSpeedAfterHalfASecond", 10.0f, 0.5f, 8, 9},
                                           SlowFrameCase{"TenTimesSpeedAfterAStall", 10.0f, 5.0f, 8, 9},
                                           SlowFrameCase{"NormalSpeedAfterAStall", 1.0f, 5.0f, 0, 1}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(Clock, AFrameWithinTheCapKeepsAllItsGameTime) {
    engine::World world;
    auto* counter = world.CreateObject("counter")->AddComponent<StepCounter>();
    world.GetClock().SetTimeScale(4.0f);
    world.Step(0.0625f);  // 0.25 s of game time: within the cap
    EXPECT_DOUBLE_EQ(world.GetClock().Time(), 0.25);
    EXPECT_FLOAT_EQ(world.GetClock().DeltaTime(), 0.25f);
    EXPECT_EQ(counter->steps, 12);
    world.Step(0.0625f);
    EXPECT_EQ(counter->steps, 25) << "the half step left over is taken in the next frame";
    EXPECT_DOUBLE_EQ(world.GetClock().RealTime(), 0.125);
}

}  // namespace

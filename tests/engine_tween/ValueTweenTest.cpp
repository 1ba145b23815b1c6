/*
 * Steps value tweens frame by frame and compares the tweened variable with the number that the
 * ease, delay or clock should give. Each test hands the manager a getter and a setter lambda that
 * capture locals by reference, advances the world through the fixture, then reads the locals back.
 * Because of those captures, a tween must have ended or been killed before its variables go out of
 * scope if the world is stepped again. End values are compared exactly, since a finished tween has
 * to land on its target.
 */
#include <cmath>
#include <string>

#include <glm/glm.hpp>

#include "TweenTestWorld.h"

namespace engine {
namespace {

using ValueTweenTest = TweenTestWorld;

struct ValueAtTime {
    Ease ease;
    int frames;
    float expected;  // of a tween from 0 to 10 over 1 s
};

TEST_F(ValueTweenTest, ValueFollowsTheEaseOverTime) {
    // Frames divided by 60 give the progress t. InQuad at 15 frames is 0.25^2 = 0.0625, so 0.625
    // of 10; InOutCubic there is 4 * 0.25^3, the same 0.0625, and at 45 frames it mirrors to 1 -
    // 0.0625 = 0.9375.
    const ValueAtTime cases[] = {
        {Ease::Linear, 15, 2.5f},   {Ease::Linear, 45, 7.5f},       {Ease::OutQuad, 30, 7.5f},
        {Ease::InQuad, 15, 0.625f}, {Ease::InOutCubic, 15, 0.625f}, {Ease::InOutCubic, 45, 9.375f},
    };
    for (const ValueAtTime& c : cases) {
        SCOPED_TRACE(std::string(EaseName(c.ease)) + " after " + std::to_string(c.frames) + " frames");
        float value = 0.0f;
        tweens.To([&] { return value; }, [&](float v) { value = v; }, 10.0f, 1.0f).SetEase(c.ease);
        Frames(c.frames);
        EXPECT_NEAR(value, c.expected, 1e-3f);
        // These tweens are stopped before their 60th frame, so they are still running here. Left
        // alive, they would write through a dangling reference to this pass's `value` during the
        // next one.
        tweens.KillAll();
    }
}

TEST_F(ValueTweenTest, DefaultEaseIsOutQuad) {
    float value = 0.0f;
    tweens.To([&] { return value; }, [&](float v) { value = v; }, 10.0f, 1.0f);
    Frames(15);
    // The expectation goes through ApplyEase, so this checks which curve is the default, not its
    // shape. At a quarter of the way OutQuad gives 1 - 0.75^2 = 0.4375, or 4.375.
    EXPECT_NEAR(value, 10.0f * ApplyEase(Ease::OutQuad, 0.25f), 1e-3f);
}

TEST_F(ValueTweenTest, LandsExactlyOnTheEndValueAndCompletesOnce) {
    // With a start of 0.1 and an end of 0.7, neither exact in binary, interpolating as start plus
    // difference may miss the end by a rounding error. The exact comparisons below need the end
    // value itself to be written.
    float value = 0.1f;
    int completions = 0;
    float valueAtCompletion = -1.0f;
    TweenHandle h = tweens.To([&] { return value; }, [&](float v) { value = v; }, 0.7f, 1.0f)
                        .SetEase(Ease::InOutSine)
                        .OnComplete([&] {
                            ++completions;
                            valueAtCompletion = value;
                        });
    Frames(59);
    EXPECT_EQ(completions, 0);
    EXPECT_NE(value, 0.7f);
    Frames(1);
    EXPECT_EQ(value, 0.7f);
    // The callback copied `value` when it ran, so this shows that the final write comes before
    // OnComplete.
    EXPECT_EQ(valueAtCompletion, 0.7f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(h.IsActive());
    Frames(30);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(value, 0.7f);
}

TEST_F(ValueTweenTest, StartValueIsReadWhenTheDelayEnds) {
    float value = 0.0f;
    TweenHandle h = tweens.To([&] { return value; }, [&](float v) { value = v; }, 10.0f, 1.0f)
                        .SetEase(Ease::Linear)
                        .SetDelay(0.5f);
    Frames(15);
    EXPECT_EQ(value, 0.0f);  // waiting: the value is left alone
    EXPECT_EQ(h.Elapsed(), 0.0f);
    value = 6.0f;  // moved by someone else during the delay
    // The first 15 frames use up the rest of the 0.5 s delay, and the other 30 are half of the 1 s
    // tween: 6 + (10 - 6) * 0.5 = 8. A start read at creation would give 5.
    Frames(15 + 30);
    EXPECT_NEAR(value, 8.0f, 1e-3f);  // halfway from 6 to 10
    EXPECT_NEAR(h.Elapsed(), 0.5f, 1e-4f);
}

TEST_F(ValueTweenTest, IntVectorAndColourValues) {
    int count = 0;
    glm::vec2 offset(0.0f);
    glm::vec3 point(1.0f, 1.0f, 1.0f);
    glm::vec4 colour(1.0f, 1.0f, 1.0f, 1.0f);
    tweens.To([&] { return count; }, [&](int v) { count = v; }, 100, 1.0f).SetEase(Ease::Linear);
    tweens.To([&] { return offset; }, [&](glm::vec2 v) { offset = v; }, glm::vec2(4.0f, -8.0f), 1.0f)
        .SetEase(Ease::Linear);
    tweens
        .To([&] { return point; }, [&](const glm::vec3& v) { point = v; }, glm::vec3(3.0f, 5.0f, -1.0f), 1.0f)
        .SetEase(Ease::Linear);
    tweens
        .To([&] { return colour; }, [&](glm::vec4 v) { colour = v; }, glm::vec4(0.0f, 0.5f, 1.0f, 0.0f), 1.0f)
        .SetEase(Ease::Linear);
    Frames(15);
    EXPECT_EQ(count, 25);
    EXPECT_NEAR(offset.x, 1.0f, 1e-4f);
    EXPECT_NEAR(offset.y, -2.0f, 1e-4f);
    EXPECT_NEAR(point.y, 2.0f, 1e-4f);
    EXPECT_NEAR(point.z, 0.5f, 1e-4f);
    EXPECT_NEAR(colour.y, 0.875f, 1e-4f);
    EXPECT_NEAR(colour.w, 0.75f, 1e-4f);
    Frames(45);
    EXPECT_EQ(count, 100);
    EXPECT_EQ(offset, glm::vec2(4.0f, -8.0f));
    EXPECT_EQ(point, glm::vec3(3.0f, 5.0f, -1.0f));
    EXPECT_EQ(colour, glm::vec4(0.0f, 0.5f, 1.0f, 0.0f));
}

TEST_F(ValueTweenTest, IntValuesRoundToNearest) {
    int value = 0;
    tweens.To([&] { return value; }, [&](int v) { value = v; }, 3, 1.0f).SetEase(Ease::Linear);
    Frames(10);  // 3 * 1/6 = 0.5 rounds up
    // Truncation would give 0 here, and so would rounding halves to the even number.
    EXPECT_EQ(value, 1);
    Frames(20);  // 3 * 1/2 = 1.5 rounds up
    EXPECT_EQ(value, 2);
}

TEST_F(ValueTweenTest, ZeroDurationJumpsToTheEndInTheNextUpdate) {
    float value = 0.0f;
    bool completed = false;
    tweens.To([&] { return value; }, [&](float v) { value = v; }, 5.0f, 0.0f).OnComplete([&] {
        completed = true;
    });
    // Creating the tween must not call the setter, even with no time to wait; the write happens
    // inside the next step.
    EXPECT_EQ(value, 0.0f);
    Frames(1);
    EXPECT_EQ(value, 5.0f);
    EXPECT_TRUE(completed);
}

// The tween moves one unit per second, so a single expected number serves both the value and the
// elapsed seconds. At scale 10, 30 frames make 5 s, well inside the 20 s length.
struct ClockCase {
    const char* name;
    TimeMode mode;
    float timeScale;
    float expected;  // after 30 frames of a linear 0..20 over 20 s
};

TEST_F(ValueTweenTest, GameTimeFollowsTheTimeScaleAndRealTimeIgnoresIt) {
    const ClockCase cases[] = {
        {"game at 1", TimeMode::Game, 1.0f, 0.5f},   {"game at 0", TimeMode::Game, 0.0f, 0.0f},
        {"game at 10", TimeMode::Game, 10.0f, 5.0f}, {"real at 0", TimeMode::Real, 0.0f, 0.5f},
        {"real at 10", TimeMode::Real, 10.0f, 0.5f},
    };
    for (const ClockCase& c : cases) {
        SCOPED_TRACE(c.name);
        world.GetClock().SetTimeScale(c.timeScale);
        float value = 0.0f;
        TweenHandle h = tweens.To([&] { return value; }, [&](float v) { value = v; }, 20.0f, 20.0f)
                            .SetEase(Ease::Linear)
                            .SetTimeMode(c.mode);
        Frames(30);
        EXPECT_NEAR(value, c.expected, 1e-3f);
        EXPECT_NEAR(h.Elapsed(), c.expected, 1e-3f);
        h.Kill();
    }
}

TEST_F(ValueTweenTest, SetRealTimeSwitchesTheClock) {
    world.GetClock().SetTimeScale(0.0f);
    float game = 0.0f;
    float real = 0.0f;
    tweens.To([&] { return game; }, [&](float v) { game = v; }, 1.0f, 1.0f)
        .SetRealTime(true)
        .SetRealTime(false);
    // With game time stopped, only a tween on the real clock can move. The first tween shows that
    // passing false undoes an earlier true.
    tweens.To([&] { return real; }, [&](float v) { real = v; }, 1.0f, 1.0f).SetRealTime(true);
    Seconds(1.0f);
    EXPECT_EQ(game, 0.0f);
    EXPECT_EQ(real, 1.0f);
}

TEST_F(ValueTweenTest, OnUpdateRunsOnEveryUpdateThatMoves) {
    float value = 0.0f;
    int updates = 0;
    tweens.To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.5f).SetDelay(0.25f).OnUpdate([&] {
        ++updates;
    });
    Frames(10);  // still waiting
    EXPECT_EQ(updates, 0);
    // Delay and tween take 45 frames together, so 60 frames in total leave a margin past the end.
    Frames(50);              // past the end at 0.75 s
    EXPECT_GE(updates, 30);  // 0.5 s of frames, give or take the frame the delay ends in
    EXPECT_LE(updates, 31);
    int atEnd = updates;
    Frames(10);
    EXPECT_EQ(updates, atEnd);
}

TEST_F(ValueTweenTest, TweenCreatedBeforeAFrameMovesInIt) {
    float value = 0.0f;
    tweens.To([&] { return value; }, [&](float v) { value = v; }, 60.0f, 1.0f).SetEase(Ease::Linear);
    Frames(1);
    // One frame is worth 60 / 60 = 1 unit; a tween that first moved a frame later would still be
    // at 0.
    EXPECT_NEAR(value, 1.0f, 1e-4f);
}

}  // namespace
}  // namespace engine

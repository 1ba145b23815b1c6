/*
 * Checks how a running tween is controlled: loops, pause, direction, restart, completion and kill.
 * Each test makes a tween over one float, steps the world, and compares that float and the
 * callback counters with what the elapsed time calls for. Because the tween is linear, a value of
 * 2.5 means a quarter of a 0 to 10 cycle, so positions can be read straight from the value. A
 * tween that completes is killed by default, after which its handle is inert; the tests that go on
 * using a finished tween either turn that off or reverse it in its completion callback.
 */
#include <limits>
#include <string>

#include "TweenTestWorld.h"

namespace engine {
namespace {

// A linear 0..10 over 1 s on `value`, with counters for its callbacks.
class PlaybackTest : public TweenTestWorld {
protected:
    // The start is not set here: it is whatever `value` holds when the tween starts. A test that
    // makes a second tween therefore begins where the first one left off unless it resets `value`.
    // The callbacks capture `this`, and the counters add up over all tweens of a test.
    TweenHandle Make(float duration = 1.0f) {
        return tweens.To([this] { return value; }, [this](float v) { value = v; }, 10.0f, duration)
            .SetEase(Ease::Linear)
            .OnComplete([this] { ++completes; })
            .OnStepComplete([this] { ++steps; })
            .OnKill([this] { ++kills; });
    }
    float value = 0.0f;
    int completes = 0;
    int steps = 0;
    int kills = 0;
};

struct LoopCase {
    LoopType type;
    int loops;
    int frames;
    float expected;
};

TEST_F(PlaybackTest, RestartAndYoyoLoopValues) {
    // 75 frames are 1.25 s, a quarter into the second cycle: Restart gives 2.5, while Yoyo is on
    // its way back at 7.5. At 135 frames both run forward again. An even number of Yoyo cycles
    // ends at the start value, an odd one at the target.
    const LoopCase cases[] = {
        {LoopType::Restart, 3, 75, 2.5f},   {LoopType::Yoyo, 3, 75, 7.5f},    // second cycle
        {LoopType::Restart, 3, 135, 2.5f},  {LoopType::Yoyo, 3, 135, 2.5f},   // third cycle
        {LoopType::Restart, 3, 180, 10.0f}, {LoopType::Yoyo, 3, 180, 10.0f},  // ends forward
        {LoopType::Restart, 2, 120, 10.0f}, {LoopType::Yoyo, 2, 120, 0.0f},   // ends back at the start
    };
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(std::string(c.type == LoopType::Yoyo ? "yoyo " : "restart ") + std::to_string(c.loops) +
                     " loops, " + std::to_string(c.frames) + " frames");
        // Reset so that each case starts from 0 and not from the end of the one before.
        value = 0.0f;
        TweenHandle h = Make().SetLoops(c.loops, c.type);
        Frames(c.frames);
        EXPECT_NEAR(value, c.expected, 1e-3f);
        // The 75 and 135 frame cases are still running here and would go on writing to `value`
        // beside the next tween.
        h.Kill();
    }
}

TEST_F(PlaybackTest, StepCallbacksRunPerCycleAndCompletionOnce) {
    TweenHandle h = Make().SetLoops(3, LoopType::Yoyo);
    // Duration counts all loops by default; with false it is one cycle.
    EXPECT_FLOAT_EQ(h.Duration(), 3.0f);
    EXPECT_FLOAT_EQ(h.Duration(false), 1.0f);
    Seconds(1.5f);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(h.CompletedLoops(), 1);
    Seconds(1.5f);
    // The end of the last cycle counts as a step too, so three loops give three steps besides the
    // single completion.
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(kills, 1);
    EXPECT_FALSE(h.IsActive());
}

// An endless tween has an infinite duration and a growing Elapsed: 10.5 s in 1 s cycles is ten
// steps and half a cycle, and the time is not wrapped at each loop.
TEST_F(PlaybackTest, EndlessLoopsKeepGoing) {
    TweenHandle h = Make().SetLoops(-1);
    EXPECT_EQ(h.Duration(), std::numeric_limits<float>::infinity());
    Seconds(10.5f);
    EXPECT_TRUE(h.IsActive());
    EXPECT_EQ(steps, 10);
    EXPECT_EQ(completes, 0);
    EXPECT_NEAR(value, 5.0f, 1e-3f);
    EXPECT_NEAR(h.Elapsed(), 10.5f, 1e-3f);
}

TEST_F(PlaybackTest, LongFrameCrossesSeveralCyclesAtOnce) {
    TweenHandle h = Make(0.1f).SetLoops(5).SetRealTime(true);
    // 0.35 s over cycles of 0.1 s crosses three ends in one step and stops halfway through the
    // fourth, so the step callbacks must run three times. The next step is far longer than the
    // 0.15 s that are left, yet only the two missing cycles are counted.
    world.Step(0.35f);
    EXPECT_EQ(steps, 3);
    EXPECT_NEAR(value, 5.0f, 1e-3f);
    world.Step(1.0f);
    EXPECT_EQ(steps, 5);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(value, 10.0f);
    EXPECT_FALSE(h.IsActive());
}

TEST_F(PlaybackTest, PauseAndPlay) {
    TweenHandle h = Make();
    Seconds(0.5f);
    h.Pause();
    EXPECT_FALSE(h.IsPlaying());
    Seconds(1.0f);
    EXPECT_NEAR(value, 5.0f, 1e-3f);
    h.Play();
    EXPECT_TRUE(h.IsPlaying());
    Seconds(0.25f);
    EXPECT_NEAR(value, 7.5f, 1e-3f);
    // TogglePause is checked both ways. The playing stretches add up to 0.5 + 0.25 + 0.25 = 1 s,
    // so time spent paused must not count.
    h.TogglePause();
    Seconds(0.25f);
    EXPECT_NEAR(value, 7.5f, 1e-3f);
    h.TogglePause();
    Seconds(0.25f);
    EXPECT_NEAR(value, 10.0f, 1e-3f);
    EXPECT_EQ(completes, 1);
}

TEST_F(PlaybackTest, PlayBackwardsStopsAtTheStartWithoutCompleting) {
    TweenHandle h = Make();
    Seconds(0.5f);
    h.PlayBackwards();
    EXPECT_TRUE(h.IsBackwards());
    Seconds(0.25f);
    EXPECT_NEAR(value, 2.5f, 1e-3f);
    // Half a cycle is played forward, so 1.25 s backwards goes well past the start. The tween
    // stops there at exactly 0 and stays alive without playing, which lets PlayForward use it
    // again.
    Seconds(1.0f);
    EXPECT_EQ(value, 0.0f);
    EXPECT_TRUE(h.IsActive());
    EXPECT_FALSE(h.IsPlaying());
    EXPECT_EQ(completes, 0);
    h.PlayForward();
    Seconds(1.0f);
    EXPECT_EQ(value, 10.0f);
    EXPECT_EQ(completes, 1);
}

TEST_F(PlaybackTest, BackwardsAcrossLoopsRunsNoStepCallbacks) {
    TweenHandle h = Make().SetLoops(3);
    Seconds(2.5f);
    EXPECT_EQ(steps, 2);
    h.PlayBackwards();
    // From 2.5 s back to 1.5 s: the number of completed loops drops from 2 to 1, but crossing a
    // cycle end backwards runs no step callback.
    Seconds(1.0f);
    EXPECT_NEAR(value, 5.0f, 1e-3f);
    EXPECT_EQ(h.CompletedLoops(), 1);
    EXPECT_EQ(steps, 2);
}

TEST_F(PlaybackTest, RestartGoesBackToTheStartAndWaitsForTheDelayAgain) {
    TweenHandle h = Make().SetDelay(0.5f);
    Seconds(1.0f);
    EXPECT_NEAR(value, 5.0f, 1e-3f);
    h.Restart();
    EXPECT_EQ(value, 0.0f);  // rendered at once
    Seconds(0.25f);
    EXPECT_EQ(value, 0.0f);
    // 0.75 s after the restart, 0.5 s of it went to the delay, which leaves a quarter of the
    // cycle. Restart(false) below skips the delay, so 0.5 s is half a cycle.
    Seconds(0.5f);
    EXPECT_NEAR(value, 2.5f, 1e-3f);
    h.Restart(false);
    Seconds(0.5f);
    EXPECT_NEAR(value, 5.0f, 1e-3f);
}

TEST_F(PlaybackTest, RestartReplaysTheSameStartValue) {
    TweenHandle h = Make();
    // Changed after Make but before the first step, so 4 becomes the start and half of 4..10 is 7.
    // Restart has to go back to the stored 4 and not take the current 7 as a new start.
    value = 4.0f;  // read as the start when the tween starts
    Seconds(0.5f);
    EXPECT_NEAR(value, 7.0f, 1e-3f);
    h.Restart();
    EXPECT_EQ(value, 4.0f);
}

// Completion is asked for while the tween is both in its delay and paused; neither may hold it
// back.
TEST_F(PlaybackTest, CompleteJumpsToTheEndAndRunsCompletion) {
    TweenHandle h = Make().SetDelay(2.0f);
    Seconds(0.5f);
    h.Pause();
    h.Complete();
    EXPECT_EQ(value, 10.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(kills, 1);
    EXPECT_FALSE(h.IsActive());
}

TEST_F(PlaybackTest, CompleteEndsAnEndlessLoopAtTheEndOfItsCycle) {
    TweenHandle h = Make().SetLoops(-1, LoopType::Yoyo);
    Seconds(1.5f);
    // At 1.5 s the tween is in its second, backward cycle. An endless loop has no last cycle, so
    // Complete ends the one it is in.
    h.Complete();
    EXPECT_EQ(value, 0.0f);  // the backward cycle ends at the start value
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(h.IsActive());
}

TEST_F(PlaybackTest, KillDoesNotCompleteUnlessAsked) {
    TweenHandle plain = Make();
    Seconds(0.5f);
    plain.Kill();
    EXPECT_NEAR(value, 5.0f, 1e-3f);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(kills, 1);
    Seconds(1.0f);
    EXPECT_NEAR(value, 5.0f, 1e-3f);

    // Starts from the 5 that the killed tween left behind. The counters carry on as well, which is
    // why two kills are expected.
    TweenHandle completed = Make();
    Seconds(0.25f);
    completed.Kill(true);
    EXPECT_EQ(value, 10.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(kills, 2);
}

TEST_F(PlaybackTest, WithoutAutoKillATweenWaitsAtItsEnd) {
    TweenHandle h = Make().SetAutoKill(false);
    Seconds(1.5f);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(kills, 0);
    EXPECT_TRUE(h.IsActive());
    EXPECT_FALSE(h.IsPlaying());
    EXPECT_EQ(value, 10.0f);
    // A finished tween that was kept can be reversed from its end, and reaching the end again
    // completes it a second time.
    h.PlayBackwards();
    Seconds(0.5f);
    EXPECT_NEAR(value, 5.0f, 1e-3f);
    h.PlayForward();
    Seconds(1.0f);
    EXPECT_EQ(completes, 2);
    h.Restart();
    EXPECT_EQ(value, 0.0f);
    EXPECT_TRUE(h.IsPlaying());
}

TEST_F(PlaybackTest, CompletionCallbackCanTurnTheTweenRound) {
    TweenHandle h;
    // This OnComplete takes the place of the one set in Make, so the callback counts by itself and
    // `completes` is 1, not 2. `h` is declared first because the callback captures it by reference
    // and uses it only once the tween runs.
    h = Make().OnComplete([&] {
        ++completes;
        h.PlayBackwards();
    });
    Seconds(1.0f);
    EXPECT_EQ(completes, 1);
    // Whether to kill has to be decided after the completion callback, by looking at the tween's
    // state then. Reaching the start later only stops it, so no kill is counted at all.
    EXPECT_TRUE(h.IsActive());  // turned round instead of auto-killed
    Seconds(0.5f);
    EXPECT_NEAR(value, 5.0f, 1e-3f);
    Seconds(0.5f);
    EXPECT_EQ(value, 0.0f);
    EXPECT_FALSE(h.IsPlaying());
    EXPECT_EQ(kills, 0);
}

TEST_F(PlaybackTest, ElapsedAndDuration) {
    TweenHandle h = Make(2.0f).SetLoops(2).SetDelay(1.0f);
    EXPECT_FLOAT_EQ(h.Duration(), 4.0f);
    EXPECT_FLOAT_EQ(h.Duration(false), 2.0f);
    Seconds(1.0f);
    // The delay belongs to neither number: Elapsed is still 0 when the 1 s delay is over, and
    // Duration is just 2 cycles of 2 s.
    EXPECT_NEAR(h.Elapsed(), 0.0f, 1e-4f);
    Seconds(2.5f);
    EXPECT_NEAR(h.Elapsed(), 2.5f, 1e-3f);
}

TEST_F(PlaybackTest, ZeroLoopsCountsAsOne) {
    TweenHandle h = Make().SetLoops(0);
    EXPECT_FLOAT_EQ(h.Duration(), 1.0f);
}

TEST_F(PlaybackTest, InertHandleIgnoresEveryCall) {
    TweenHandle none;
    TweenHandle dead = Make();
    dead.Kill();
    // A handle that never had a tween and one whose tween was killed must behave alike. The single
    // kill expected at the end comes from dead.Kill() above the loop, so Complete and Kill(true)
    // on inert handles run no callbacks.
    for (const TweenHandle& h : {none, dead}) {
        h.SetEase(Ease::InQuad).SetLoops(3).SetDelay(1.0f).SetId(4).SetOwner(nullptr).SetRealTime(true);
        h.OnComplete([] {}).OnStepComplete([] {}).OnUpdate([] {}).OnKill([] {});
        h.Pause();
        h.Play();
        h.TogglePause();
        h.Restart();
        h.PlayBackwards();
        h.PlayForward();
        h.Complete();
        h.Kill(true);
        EXPECT_FALSE(h.IsActive());
        EXPECT_FALSE(h.IsPlaying());
        EXPECT_FALSE(static_cast<bool>(h));
        EXPECT_EQ(h.Elapsed(), 0.0f);
        EXPECT_EQ(h.Duration(), 0.0f);
    }
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(kills, 1);
}

TEST_F(PlaybackTest, OldHandleDoesNotReachTheTweenThatReusedItsSlot) {
    TweenHandle first = Make();
    first.Kill();
    float other = 0.0f;
    TweenHandle second = tweens.To([&] { return other; }, [&](float v) { other = v; }, 1.0f, 1.0f);
    // Even when the new tween takes over the storage of the killed one, the handles must compare
    // as different, and calls through the old one must not reach the new tween.
    EXPECT_NE(first, second);
    first.Kill();
    first.Pause();
    EXPECT_TRUE(second.IsActive());
    EXPECT_TRUE(second.IsPlaying());
}

}  // namespace
}  // namespace engine

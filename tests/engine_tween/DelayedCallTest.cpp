/*
 * Checks calls that run once after a delay: when they run under a time scale, in which order, and
 * what stops them. The tests schedule callbacks that record into local variables, step the world
 * by frames or seconds, and then compare the record. A call can be stopped through its handle, by
 * owner and name together, or by the destruction of its owner. Since callbacks hold references to
 * locals, a call must not outlive the variables it writes to while the world is still being
 * stepped.
 */
#include <string>
#include <vector>

#include "TweenTestWorld.h"

namespace engine {
namespace {

using DelayedCallTest = TweenTestWorld;

// At 60 frames per second a 1 s call takes 60 frames. In game time a scale of 10 makes that 6 and
// a scale of 0 stops it for good, while real time keeps to 60 under both.
struct DelayCase {
    const char* name;
    TimeMode mode;
    float timeScale;
    int framesUntilRun;  // of a 1 s call; 0: not within 3 s
};

TEST_F(DelayedCallTest, GameAndRealTimeUnderTheTimeScale) {
    const DelayCase cases[] = {
        {"game at 1", TimeMode::Game, 1.0f, 60},   {"game at 0", TimeMode::Game, 0.0f, 0},
        {"game at 10", TimeMode::Game, 10.0f, 6},  {"real at 0", TimeMode::Real, 0.0f, 60},
        {"real at 10", TimeMode::Real, 10.0f, 60},
    };
    for (const DelayCase& c : cases) {
        SCOPED_TRACE(c.name);
        world.GetClock().SetTimeScale(c.timeScale);
        // 0 can stand for "has not run" because the loop counts frames from 1. The callback reads
        // `frame` by reference, so it records the frame in which it ran.
        int ranAt = 0;
        int frame = 0;
        DelayedCallHandle h = tweens.DelayedCall(
            1.0f, [&] { ranAt = frame; }, c.mode);
        for (frame = 1; frame <= 180 && ranAt == 0; ++frame) world.Step(kFrame);
        EXPECT_EQ(ranAt, c.framesUntilRun);
        EXPECT_FALSE(h.IsPending() && c.framesUntilRun != 0);
        // Needed for "game at 0", whose call is still pending here. Left alive, it would run under
        // the next case's time scale and write to this pass's dead variables.
        h.Cancel();
    }
}

// A name does not make a call unique: the second "close" on owner `a` neither replaces nor blocks
// the first. Calls due at the same moment run in the order they were made.
TEST_F(DelayedCallTest, CallsWithTheSameNameOrNoNameAllRun) {
    SceneObject* a = world.CreateObject("A");
    SceneObject* b = world.CreateObject("B");
    std::vector<std::string> ran;
    tweens.DelayedCall(
        0.5f, [&] { ran.push_back("a"); }, TimeMode::Game, a, "close");
    tweens.DelayedCall(
        0.5f, [&] { ran.push_back("b"); }, TimeMode::Game, b, "close");
    tweens.DelayedCall(
        0.5f, [&] { ran.push_back("a again"); }, TimeMode::Game, a, "close");
    tweens.DelayedCall(0.5f, [&] { ran.push_back("unnamed 1"); });
    tweens.DelayedCall(0.5f, [&] { ran.push_back("unnamed 2"); });
    Seconds(0.5f);
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "a again", "unnamed 1", "unnamed 2"}));
}

TEST_F(DelayedCallTest, CancelByNameOnlyTouchesThatOwner) {
    SceneObject* a = world.CreateObject("A");
    SceneObject* b = world.CreateObject("B");
    std::vector<std::string> ran;
    tweens.DelayedCall(
        0.5f, [&] { ran.push_back("a close"); }, TimeMode::Game, a, "close");
    tweens.DelayedCall(
        0.5f, [&] { ran.push_back("a close 2"); }, TimeMode::Game, a, "close");
    tweens.DelayedCall(
        0.5f, [&] { ran.push_back("a open"); }, TimeMode::Game, a, "open");
    tweens.DelayedCall(
        0.5f, [&] { ran.push_back("b close"); }, TimeMode::Game, b, "close");
    tweens.DelayedCall(
        0.5f, [&] { ran.push_back("nobody close"); }, TimeMode::Game, nullptr, "close");
    tweens.DelayedCall(
        0.5f, [&] { ran.push_back("a unnamed"); }, TimeMode::Game, a);
    // Owner and name must both match, so the count is 2 and the "close" calls of `b` and of no
    // owner stay. An empty name matches nothing, not even the unnamed call of `a`.
    EXPECT_EQ(tweens.CancelDelayedCall(a, "close"), 2);
    EXPECT_EQ(tweens.CancelDelayedCall(a, ""), 0);
    Seconds(0.5f);
    EXPECT_EQ(ran, (std::vector<std::string>{"a open", "b close", "nobody close", "a unnamed"}));
}

// Cancel returns true only when it stopped a pending call, so a second Cancel, or one after the
// call has run, gives false. A default handle is simply not pending.
TEST_F(DelayedCallTest, HandleCancelsOnlyItsOwnCall) {
    int first = 0, second = 0;
    DelayedCallHandle h1 = tweens.DelayedCall(0.5f, [&] { ++first; });
    DelayedCallHandle h2 = tweens.DelayedCall(0.5f, [&] { ++second; });
    EXPECT_TRUE(h1.IsPending());
    EXPECT_TRUE(h1.Cancel());
    EXPECT_FALSE(h1.Cancel());
    Seconds(1.0f);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(h2.IsPending());
    EXPECT_FALSE(h2.Cancel());
    EXPECT_FALSE(DelayedCallHandle().IsPending());
}

TEST_F(DelayedCallTest, CallOfADestroyedOwnerNeverRuns) {
    SceneObject* panel = world.CreateObject("Panel");
    bool ran = false;
    DelayedCallHandle h = tweens.DelayedCall(
        0.5f, [&] { ran = true; }, TimeMode::Real, panel, "hide");
    Seconds(0.25f);
    // Destroyed halfway through the 0.5 s delay. The handle outlives both the owner and the call
    // and must just report that nothing is pending.
    world.Destroy(panel);
    Seconds(1.0f);
    EXPECT_FALSE(ran);
    EXPECT_FALSE(h.IsPending());
}

// With a delay of 0 the call is due in the very next frame, the same one that deals with the
// destruction asked for before it. The owner's end has to win.
TEST_F(DelayedCallTest, CallDueInTheFrameItsOwnerIsQueuedForDestructionDoesNotRun) {
    SceneObject* panel = world.CreateObject("Panel");
    bool ran = false;
    tweens.DelayedCall(
        0.0f, [&] { ran = true; }, TimeMode::Game, panel);
    world.Destroy(panel);
    Frames(1);
    EXPECT_FALSE(ran);
}

TEST_F(DelayedCallTest, CallsMadeOrCancelledByACall) {
    std::vector<std::string> ran;
    // Declared ahead of the first call, whose callback captures it by reference, and filled in
    // only after that call is made. This works because no callback runs before Frames(1).
    DelayedCallHandle later;
    tweens.DelayedCall(0.0f, [&] {
        ran.push_back("first");
        later.Cancel();
        tweens.DelayedCall(0.0f, [&] { ran.push_back("made"); });
    });
    later = tweens.DelayedCall(0.0f, [&] { ran.push_back("cancelled"); });
    Frames(1);
    // "later" was due in this same frame but was cancelled by a call that ran before it. "made"
    // has a delay of 0 and still waits for the next frame, so a call that keeps scheduling itself
    // cannot trap a frame in an endless loop.
    EXPECT_EQ(ran, (std::vector<std::string>{"first"}));
    Frames(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "made"}));
    EXPECT_EQ(tweens.PendingDelayedCalls(), 0u);
}

// Each 5 s step covers the 0.1 s delay fifty times over; the missed time must not be turned into
// repeated runs.
TEST_F(DelayedCallTest, CallRunsOnceEvenWhenItIsLongOverdue) {
    int runs = 0;
    tweens.DelayedCall(
        0.1f, [&] { ++runs; }, TimeMode::Real);
    world.Step(5.0f);
    world.Step(5.0f);
    EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace engine

/*
 * Builds sequences of child tweens, intervals and callbacks, then checks their computed length and
 * what they do as time runs. A table of builders covers the length arithmetic without running a
 * frame; most later tests advance the clock with Seconds or Frames and read a float between steps.
 * Successive tweens from X write the same member x, so its value shows which child is playing and
 * what start value it took. Values in mid-tween are compared with a tolerance, while values at the
 * end of a tween are mostly compared exactly, because a finished tween must land on its end value.
 */
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "TweenTestWorld.h"

namespace engine {
namespace {

class SequenceTest : public TweenTestWorld {
protected:
    // A linear tween of `x` to `end` over `duration`.
    TweenHandle X(float end, float duration) {
        // The linear ease keeps expected values simple: distance times elapsed fraction, so a
        // tween from 0 to 1 over 1 s reads 0.5 after half a second.
        return tweens.To([this] { return x; }, [this](float v) { x = v; }, end, duration)
            .SetEase(Ease::Linear);
    }
    // An untouched tween of its own, for timing only.
    TweenHandle Idle(float duration) {
        // The getter is constant and the setter discards its value, so several of these can
        // overlap in one sequence without disturbing x.
        return tweens.To([] { return 0.0f; }, [](float) {}, 1.0f, duration);
    }
    float x = 0.0f;
    std::vector<std::string> events;
};

// One row of the length table. `cycle` is compared with Duration(false) and `total` with
// Duration(); they differ only where the sequence itself loops. `build` gets the handle by value,
// so a copied handle has to change the same sequence.
struct LayoutCase {
    const char* name;
    std::function<void(SequenceHandle)> build;
    float cycle;
    float total;
};

TEST_F(SequenceTest, TotalDuration) {
    const float inf = std::numeric_limits<float>::infinity();
    // A join starts where the last appended item starts, not where it ends: appends of 1 and 2 put
    // that start at 1, so a joined 3 ends at 4. A child's delay counts once and its loops multiply
    // only the play time: 0.5 + 3 * 1 = 3.5, and the next 1 s makes 4.5.
    const LayoutCase cases[] = {
        {"empty", [](SequenceHandle) {}, 0.0f, 0.0f},
        {"append adds up", [this](SequenceHandle s) { s.Append(Idle(1.0f)).Append(Idle(2.0f)); }, 3.0f, 3.0f},
        {"join runs beside the last appended",
         [this](SequenceHandle s) { s.Append(Idle(1.0f)).Append(Idle(2.0f)).Join(Idle(3.0f)); }, 4.0f, 4.0f},
        {"join shorter than the last appended",
         [this](SequenceHandle s) { s.Append(Idle(2.0f)).Join(Idle(0.5f)); }, 2.0f, 2.0f},
        {"insert inside and past the end",
         [this](SequenceHandle s) {
             // The length is the latest end, not a sum. The first insert covers 0.25 to 0.75 and
             // adds nothing; the second covers 2.0 to 3.5 and leaves a gap after 1.0.
             s.Append(Idle(1.0f)).Insert(0.25f, Idle(0.5f)).Insert(2.0f, Idle(1.5f));
         },
         3.5f, 3.5f},
        {"intervals",
         [this](SequenceHandle s) {
             // The first three items add up to 1.75, and the prepended second shifts them all back
             // to give 2.75.
             s.AppendInterval(0.5f).Append(Idle(1.0f)).AppendInterval(0.25f).PrependInterval(1.0f);
         },
         2.75f, 2.75f},
        {"callbacks take no time unless inserted later",
         [this](SequenceHandle s) { s.Append(Idle(1.0f)).AppendCallback([] {}).InsertCallback(0.5f, [] {}); },
         1.0f, 1.0f},
        {"a callback inserted past the end extends it",
         [](SequenceHandle s) { s.InsertCallback(2.0f, [] {}); }, 2.0f, 2.0f},
        {"a child's delay and loops count",
         [this](SequenceHandle s) { s.Append(Idle(1.0f).SetDelay(0.5f).SetLoops(3)).Append(Idle(1.0f)); },
         4.5f, 4.5f},
        {"an endless child counts one cycle",
         [this](SequenceHandle s) { s.Append(Idle(1.0f).SetLoops(-1)).Append(Idle(1.0f)); }, 2.0f, 2.0f},
        {"loops multiply", [this](SequenceHandle s) { s.Append(Idle(1.5f)).SetLoops(3, LoopType::Yoyo); },
         1.5f, 4.5f},
        {"endless loops", [this](SequenceHandle s) { s.Append(Idle(1.0f)).SetLoops(-1); }, 1.0f, inf},
        {"nested sequence",
         [this](SequenceHandle s) {
             SequenceHandle inner = tweens.Sequence();
             inner.Append(Idle(1.0f)).AppendInterval(1.0f);
             inner.SetLoops(2);
             // The inner sequence lasts 2 loops of 2 s, so it covers 0.5 to 4.5. The join starts
             // at 0.5 with it and ends at 1.5, which extends nothing.
             s.Append(Idle(0.5f)).Append(inner).Join(Idle(1.0f));
         },
         4.5f, 4.5f},
        {"prepend moves what join joins",
         [this](SequenceHandle s) { s.Append(Idle(1.0f)).PrependInterval(2.0f).Join(Idle(1.5f)); }, 3.5f,
         3.5f},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        SequenceHandle s = tweens.Sequence();
        c.build(s);
        EXPECT_FLOAT_EQ(s.Duration(false), c.cycle);
        // In the endless row this compares infinity with infinity, which EXPECT_FLOAT_EQ accepts
        // as equal.
        EXPECT_FLOAT_EQ(s.Duration(), c.total);
        // Takes the children along, so no tween of one row is left over in the next.
        s.Kill();
    }
}

TEST_F(SequenceTest, AppendedTweensPlayInTurnFromWhereTheLastLeftOff) {
    // The second tween must read its start when its turn comes, not when it is made. At 1.5 s it
    // is halfway from 1 to 3, which is 2; a start of 0 would give 1.5.
    SequenceHandle s = tweens.Sequence().Append(X(1.0f, 1.0f)).Append(X(3.0f, 1.0f));
    Seconds(0.5f);
    EXPECT_NEAR(x, 0.5f, 1e-3f);
    Seconds(1.0f);
    EXPECT_NEAR(x, 2.0f, 1e-3f);  // the second tween started from 1, not from 0
    Seconds(0.5f);
    EXPECT_EQ(x, 3.0f);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, JoinedTweensRunTogether) {
    float y = 0.0f;
    tweens.Sequence()
        .Append(X(2.0f, 1.0f))
        .Join(tweens.To([&] { return y; }, [&](float v) { y = v; }, 4.0f, 1.0f).SetEase(Ease::Linear));
    Seconds(0.5f);
    EXPECT_NEAR(x, 1.0f, 1e-3f);
    EXPECT_NEAR(y, 2.0f, 1e-3f);
}

TEST_F(SequenceTest, IntervalsHoldTheValue) {
    // The timeline is: wait until 0.5, rise until 1.0, hold until 2.0, fall until 2.5. The
    // readings are taken at 0.5, 0.75, 1.75 and 2.25.
    tweens.Sequence().PrependInterval(0.5f).Append(X(1.0f, 0.5f)).AppendInterval(1.0f).Append(X(0.0f, 0.5f));
    Seconds(0.5f);
    EXPECT_NEAR(x, 0.0f, 1e-3f);
    Seconds(0.25f);
    EXPECT_NEAR(x, 0.5f, 1e-3f);
    Seconds(1.0f);
    EXPECT_EQ(x, 1.0f);
    Seconds(0.5f);
    EXPECT_NEAR(x, 0.5f, 1e-3f);
}

TEST_F(SequenceTest, CallbacksRunWhenPlaybackPassesThemAndBeforeCompletion) {
    SequenceHandle s = tweens.Sequence();
    // Three events fall on the same instant, 1.0 s. The expected order there is the child's own
    // completion, then the appended callback, then the completion of the whole sequence.
    s.Append(X(1.0f, 1.0f).OnComplete([&] { events.push_back("tween"); }))
        .InsertCallback(0.5f, [&] { events.push_back("half"); })
        .AppendCallback([&] { events.push_back("end"); })
        .OnComplete([&] { events.push_back("sequence"); });
    // 29 frames of 1/60 s end just short of the callback at 0.5 s, and two more end just past it,
    // so rounding on frame 30 cannot change the result.
    Frames(29);
    EXPECT_TRUE(events.empty());
    Frames(2);
    EXPECT_EQ(events, (std::vector<std::string>{"half"}));
    Seconds(1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"half", "tween", "end", "sequence"}));
}

TEST_F(SequenceTest, RestartLoopsReplayFromTheFirstStartValue) {
    int halves = 0;
    SequenceHandle s =
        tweens.Sequence().Append(X(1.0f, 1.0f)).Append(X(3.0f, 1.0f)).InsertCallback(0.5f, [&] { ++halves; });
    s.SetLoops(2);
    // Half a second into the second 2 s cycle. The first tween must reuse its start of 0; reading
    // x again would start it from 3 and give 2 here instead of 0.5.
    Seconds(2.5f);
    EXPECT_NEAR(x, 0.5f, 1e-3f);
    EXPECT_EQ(halves, 2);
    Seconds(1.0f);
    EXPECT_NEAR(x, 2.0f, 1e-3f);
    Seconds(0.5f);
    EXPECT_EQ(x, 3.0f);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, CallbacksAtTheStartRunInEveryLoop) {
    int restarts = 0;
    int yoyos = 0;
    // Three cycles of 0.5 s fit well within the 2 s played. With yoyo, the second cycle ends and
    // the third begins on the callback at 1.0 s, and that turn counts as one pass.
    tweens.Sequence().AppendCallback([&] { ++restarts; }).Append(X(1.0f, 0.5f)).SetLoops(3);
    tweens.Sequence().AppendCallback([&] { ++yoyos; }).Append(Idle(0.5f)).SetLoops(3, LoopType::Yoyo);
    Seconds(2.0f);
    EXPECT_EQ(restarts, 3);
    EXPECT_EQ(yoyos, 2);  // the backward cycle passes it going back
}

TEST_F(SequenceTest, RewindingLeavesTheFirstTweensStartValue) {
    SequenceHandle s = tweens.Sequence().Append(X(1.0f, 1.0f)).Append(X(3.0f, 1.0f));
    Seconds(1.5f);
    // At 1.5 s the first tween has finished and the second is halfway, so both have a start value
    // to put back, and both write x.
    s.Restart();  // both tweens go back; the second one's start (1) must not win
    EXPECT_EQ(x, 0.0f);
    s.Complete();
    EXPECT_EQ(x, 3.0f);
}

TEST_F(SequenceTest, YoyoLoopsPlayTheSequenceBackwards) {
    int steps = 0;
    SequenceHandle s = tweens.Sequence().Append(X(1.0f, 1.0f)).Append(X(3.0f, 1.0f));
    // The second cycle runs from 2 s to 4 s in reverse, so 2.5 s shows the state of 1.5 s and 3.5
    // s that of 0.5 s. The step callback runs at the end of both cycles, including the last.
    s.SetLoops(2, LoopType::Yoyo).OnStepComplete([&] { ++steps; });
    Seconds(2.5f);
    EXPECT_NEAR(x, 2.0f, 1e-3f);
    Seconds(1.0f);
    EXPECT_NEAR(x, 0.5f, 1e-3f);
    Seconds(0.5f);
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(steps, 2);
}

TEST_F(SequenceTest, InsertedTweensStartAtTheirTime) {
    float y = 0.0f;
    tweens.Sequence()
        .Append(X(1.0f, 2.0f))
        .Insert(1.0f,
                tweens.To([&] { return y; }, [&](float v) { y = v; }, 1.0f, 0.5f).SetEase(Ease::Linear));
    Seconds(0.75f);
    EXPECT_EQ(y, 0.0f);
    Seconds(0.5f);
    EXPECT_NEAR(y, 0.5f, 1e-3f);
    Seconds(0.5f);
    EXPECT_EQ(y, 1.0f);
}

TEST_F(SequenceTest, ChildDelayAndLoopsPlayInsideTheSequence) {
    // The child waits until 0.5, rises until 1.0 and returns until 1.5; its delay is not repeated
    // for the second loop. The next tween then starts from 0, so at 2.0 s it is halfway to 5.
    tweens.Sequence().Append(X(1.0f, 0.5f).SetDelay(0.5f).SetLoops(2, LoopType::Yoyo)).Append(X(5.0f, 1.0f));
    Seconds(0.25f);
    EXPECT_EQ(x, 0.0f);
    Seconds(0.5f);
    EXPECT_NEAR(x, 0.5f, 1e-3f);
    Seconds(0.5f);
    EXPECT_NEAR(x, 0.5f, 1e-3f);  // on its way back
    Seconds(0.75f);
    EXPECT_NEAR(x, 2.5f, 1e-3f);
}

TEST_F(SequenceTest, NestedSequencesPlayInPlace) {
    SequenceHandle inner = tweens.Sequence().Append(X(1.0f, 1.0f)).Append(X(2.0f, 1.0f));
    // The inner sequence occupies 1 s to 3 s and leaves x at 2. The last tween therefore runs from
    // 2 to 0 and reads 1 at 3.5 s.
    SequenceHandle outer = tweens.Sequence().AppendInterval(1.0f).Append(inner).Append(X(0.0f, 1.0f));
    EXPECT_FLOAT_EQ(outer.Duration(), 4.0f);
    Seconds(1.5f);
    EXPECT_NEAR(x, 0.5f, 1e-3f);
    Seconds(1.0f);
    EXPECT_NEAR(x, 1.5f, 1e-3f);
    Seconds(1.0f);
    EXPECT_NEAR(x, 1.0f, 1e-3f);
    Seconds(0.5f);
    EXPECT_EQ(x, 0.0f);
    EXPECT_FALSE(inner.IsActive());
}

TEST_F(SequenceTest, TheSequenceAloneDrivesItsTweens) {
    TweenHandle child = X(1.0f, 1.0f);
    SequenceHandle s = tweens.Sequence().Append(child);
    // Once a tween belongs to a sequence, these calls on its own handle have no effect: x still
    // reaches 0.5 on time. Its IsPlaying follows the state of the sequence.
    child.Pause();
    child.Complete();
    child.PlayBackwards();
    Seconds(0.5f);
    EXPECT_NEAR(x, 0.5f, 1e-3f);
    EXPECT_TRUE(child.IsPlaying());
    s.Pause();
    EXPECT_FALSE(child.IsPlaying());
    Seconds(0.5f);
    EXPECT_NEAR(x, 0.5f, 1e-3f);
}

TEST_F(SequenceTest, ControlsWorkOnSequences) {
    SequenceHandle s = tweens.Sequence().Append(X(1.0f, 1.0f)).Append(X(3.0f, 1.0f));
    // Without this the sequence would end on completion. Here it stays active after Complete,
    // though no longer playing, until Kill is called.
    s.SetAutoKill(false);
    Seconds(1.5f);
    // Playing back from 1.5 s for 1 s arrives at 0.5 s, inside the first tween, so the direction
    // change has to cross from one child into the other.
    s.PlayBackwards();
    Seconds(1.0f);
    EXPECT_NEAR(x, 0.5f, 1e-3f);
    s.PlayForward();
    Seconds(0.25f);
    EXPECT_NEAR(x, 0.75f, 1e-3f);
    s.Restart();
    EXPECT_EQ(x, 0.0f);
    Seconds(0.5f);
    EXPECT_NEAR(x, 0.5f, 1e-3f);
    int done = 0;
    s.OnComplete([&] { ++done; });
    s.Complete();
    EXPECT_EQ(x, 3.0f);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(s.IsPlaying());
    s.Kill();
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, KillingASequenceKillsItsTweens) {
    TweenHandle a = X(1.0f, 1.0f);
    TweenHandle b = Idle(1.0f);
    SequenceHandle s = tweens.Sequence().Append(a).Join(b);
    s.Kill();
    EXPECT_FALSE(a.IsActive());
    EXPECT_FALSE(b.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(SequenceTest, KillingAChildKeepsTheTiming) {
    float y = 0.0f;
    TweenHandle first = X(1.0f, 1.0f);
    SequenceHandle s = tweens.Sequence().Append(first).Append(
        tweens.To([&] { return y; }, [&](float v) { y = v; }, 1.0f, 1.0f).SetEase(Ease::Linear));
    Seconds(0.5f);
    // The killed tween leaves x at 0.5 but keeps its 1 s slot. The second tween still starts at
    // 1.0 s and is halfway at 1.5 s.
    first.Kill();
    EXPECT_TRUE(s.IsActive());
    EXPECT_FLOAT_EQ(s.Duration(), 2.0f);
    Seconds(1.0f);
    EXPECT_NEAR(x, 0.5f, 1e-3f);
    EXPECT_NEAR(y, 0.5f, 1e-3f);
}

TEST_F(SequenceTest, RefusesTweensThatCannotJoin) {
    TweenHandle started = X(1.0f, 1.0f);
    // One frame is enough to start the tween, and a started tween is refused: the sequence stays
    // empty.
    Frames(1);
    SequenceHandle s = tweens.Sequence().Append(started);
    EXPECT_FLOAT_EQ(s.Duration(), 0.0f);

    TweenHandle shared = Idle(1.0f);
    SequenceHandle other = tweens.Sequence().Append(shared);
    s.Append(shared).Append(s).Append(other);
    EXPECT_FLOAT_EQ(s.Duration(), 1.0f);  // only `other`, which had not started
    other.Append(Idle(5.0f));             // nested now: no more changes
    EXPECT_FLOAT_EQ(other.Duration(), 1.0f);
    // One line for each refusal: the started tween, the tween already in `other`, the sequence
    // appended to itself, and the change to the nested `other`.
    EXPECT_EQ(log.lines.size(), 4u);
}

TEST_F(SequenceTest, SpeedTweensMeasureTheirDistanceWhenAdded) {
    SceneObject* car = world.CreateObject("Car");
    // A sequence needs the length at once to place what follows, so the 10 units at speed 5 count
    // as 2 s on appending. A lone speed tween has no duration until it starts.
    SequenceHandle s = tweens.Sequence().Append(tweens.MoveAtSpeed(*car, {10, 0, 0}, 5.0f));
    EXPECT_FLOAT_EQ(s.Duration(), 2.0f);
}

}  // namespace
}  // namespace engine

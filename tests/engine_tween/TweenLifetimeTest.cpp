/*
 * Checks when tweens end and which callbacks run as they do. The first tests kill by id, by target
 * or all at once; the next destroy a target, owner, parent or scene, after which a tween must end
 * without calling OnComplete or OnKill. The last group changes tweens from inside callbacks, while
 * the manager is still in its update pass. There the order of creation matters, because a tween
 * made earlier is updated earlier in the same frame.
 */
#include <string>
#include <vector>

#include "TweenTestWorld.h"

namespace engine {
namespace {

class TweenLifetimeTest : public TweenTestWorld {
protected:
    // A linear tween of `value` from where it is to `end` over 1 s.
    TweenHandle Animate(float& value, float end = 10.0f) {
        // Both lambdas hold a reference to the caller's variable, which therefore has to outlive
        // the frames in which the tween runs. By default the value grows by 10 per second, about
        // 0.167 per frame.
        return tweens.To([&value] { return value; }, [&value](float v) { value = v; }, end, 1.0f)
            .SetEase(Ease::Linear);
    }
};

TEST_F(TweenLifetimeTest, TweensAddsTheManagerOnce) {
    EXPECT_EQ(world.GetSystem<TweenManager>(), &tweens);
    // Asking again returns the manager already registered with the world instead of adding a
    // second one.
    EXPECT_EQ(&Tweens(world), &tweens);
}

TEST_F(TweenLifetimeTest, KillByIdIsScopedToTheOwner) {
    SceneObject* panelA = world.CreateObject("PanelA");
    SceneObject* panelB = world.CreateObject("PanelB");
    float a = 0.0f, a2 = 0.0f, b = 0.0f, none = 0.0f;
    bool completed = false;
    // Three of the four tweens share id 1 and two share panelA, so a match on only the id or only
    // the owner would end too many. A plain kill does not run OnComplete.
    TweenHandle ta = Animate(a).SetOwner(panelA).SetId(1).OnComplete([&] { completed = true; });
    TweenHandle ta2 = Animate(a2).SetOwner(panelA).SetId(2);
    TweenHandle tb = Animate(b).SetOwner(panelB).SetId(1);
    TweenHandle tn = Animate(none).SetId(1);

    EXPECT_EQ(tweens.KillById(panelA, 1), 1);
    EXPECT_FALSE(ta.IsActive());
    EXPECT_TRUE(ta2.IsActive());
    EXPECT_TRUE(tb.IsActive());
    EXPECT_TRUE(tn.IsActive());
    EXPECT_FALSE(completed);

    EXPECT_EQ(tweens.KillById(nullptr, 1), 1);  // only the tween of no owner
    EXPECT_FALSE(tn.IsActive());
    EXPECT_TRUE(tb.IsActive());
    EXPECT_EQ(tweens.KillById(panelB, 7), 0);
}

TEST_F(TweenLifetimeTest, KillByIdCanComplete) {
    SceneObject* panel = world.CreateObject("Panel");
    float a = 0.0f;
    int completes = 0;
    Animate(a).SetOwner(panel).SetId(3).OnComplete([&] { ++completes; });
    Frames(10);
    // The third argument finishes the tween before ending it: the value jumps to 10 and OnComplete
    // runs once, although only 10 frames were played.
    EXPECT_EQ(tweens.KillById(panel, 3, true), 1);
    EXPECT_EQ(a, 10.0f);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenLifetimeTest, KillByTargetIgnoresOwnersAndIds) {
    SceneObject* car = world.CreateObject("Car");
    SceneObject* other = world.CreateObject("Other");
    SceneObject* owner = world.CreateObject("Owner");
    TweenHandle move = tweens.Move(*car, {1, 0, 0}, 1.0f).SetOwner(owner).SetId(5);
    TweenHandle scale = tweens.Scale(*car, {2, 2, 2}, 1.0f);
    float value = 0.0f;
    // A tween built from plain getters and setters has no target by itself; SetTarget lets
    // KillByTarget find it too.
    TweenHandle bound = Animate(value).SetTarget(car);
    TweenHandle elsewhere = tweens.Move(*other, {1, 0, 0}, 1.0f).SetOwner(car);
    EXPECT_EQ(tweens.KillByTarget(car), 3);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(scale.IsActive());
    EXPECT_FALSE(bound.IsActive());
    EXPECT_TRUE(elsewhere.IsActive());  // car only owns it
    EXPECT_EQ(tweens.KillByTarget(car), 0);
}

TEST_F(TweenLifetimeTest, KillByTargetReachesIntoSequences) {
    SceneObject* car = world.CreateObject("Car");
    float value = 0.0f;
    TweenHandle move = tweens.Move(*car, {1, 0, 0}, 1.0f);
    SequenceHandle s = tweens.Sequence().Append(move).Append(Animate(value));
    // Only the child is counted and ended. Its 1 s slot stays in the sequence, so 1.5 s later the
    // second tween is halfway, at 5.
    EXPECT_EQ(tweens.KillByTarget(car), 1);
    EXPECT_FALSE(move.IsActive());
    EXPECT_TRUE(s.IsActive());
    Seconds(1.5f);
    EXPECT_NEAR(value, 5.0f, 1e-3f);
}

TEST_F(TweenLifetimeTest, KillAllCountsTopLevelTweensAndRunsOnKill) {
    float a = 0.0f, b = 0.0f;
    int kills = 0;
    Animate(a).OnKill([&] { ++kills; });
    tweens.Sequence().Append(Animate(b).OnKill([&] { ++kills; })).OnKill([&] { ++kills; });
    // The sequence and its child count as one here, giving 2, but the child's OnKill runs as well,
    // giving 3 calls.
    EXPECT_EQ(tweens.KillAll(), 2);
    EXPECT_EQ(kills, 3);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenLifetimeTest, DestroyedTargetEndsTheTweenSilently) {
    SceneObject* car = world.CreateObject("Car");
    bool called = false;
    TweenHandle h = tweens.Move(*car, {10, 0, 0}, 1.0f)
                        .OnComplete([&] { called = true; })
                        .OnKill([&] { called = true; })
                        .OnUpdate([&] {
                            if (car->IsDestroyQueued()) called = true;
                        });
    Seconds(0.5f);
    world.Destroy(car);
    Seconds(1.0f);
    EXPECT_FALSE(called);
    EXPECT_FALSE(h.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenLifetimeTest, TweenStopsMovingOnceItsTargetIsQueuedForDestruction) {
    SceneObject* car = world.CreateObject("Car");
    float value = 0.0f;
    bool completed = false;
    TweenHandle h = Animate(value).SetTarget(car).OnComplete([&] { completed = true; });
    // One frame before the end. Without the check for a queued target, the next frame would bring
    // the value to 10 and run OnComplete.
    Frames(59);
    float before = value;
    world.Destroy(car);  // carried out at the end of the next frame
    Frames(1);
    EXPECT_EQ(value, before);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(h.IsActive());
}

TEST_F(TweenLifetimeTest, DestroyedOwnerEndsItsTweensSilently) {
    SceneObject* panel = world.CreateObject("Panel");
    float value = 0.0f;
    bool called = false;
    TweenHandle h =
        Animate(value).SetOwner(panel).OnComplete([&] { called = true; }).OnKill([&] { called = true; });
    Seconds(0.5f);
    world.Destroy(panel);
    Seconds(1.0f);
    EXPECT_FALSE(called);
    EXPECT_FALSE(h.IsActive());
    // The value stays where it was at 0.5 s, half of 10: losing the owner stops the tween but does
    // not finish it.
    EXPECT_NEAR(value, 5.0f, 1e-3f);
}

TEST_F(TweenLifetimeTest, DestroyingAParentEndsTheTweensOfItsChildren) {
    SceneObject* parent = world.CreateObject("Parent");
    SceneObject* child = world.CreateObject("Child", parent);
    TweenHandle h = tweens.Scale(*child, {2, 2, 2}, 1.0f);
    // Only the parent is destroyed by name, but the child goes with it and so does the tween that
    // targets it.
    world.Destroy(parent);
    Frames(1);
    EXPECT_FALSE(h.IsActive());
}

TEST_F(TweenLifetimeTest, DestroyedTargetInsideASequenceLeavesTheRest) {
    SceneObject* car = world.CreateObject("Car");
    float value = 0.0f;
    bool sequenceDone = false;
    TweenHandle move = tweens.Move(*car, {1, 0, 0}, 1.0f);
    tweens.Sequence().Append(move).Append(Animate(value)).OnComplete([&] { sequenceDone = true; });
    Seconds(0.5f);
    // The lost tween keeps its place, so the rest starts at 1 s as planned and the sequence still
    // completes at 2 s, within the 2.5 s played.
    world.Destroy(car);
    Seconds(2.0f);
    EXPECT_FALSE(move.IsActive());
    EXPECT_EQ(value, 10.0f);
    EXPECT_TRUE(sequenceDone);
}

TEST_F(TweenLifetimeTest, SceneUnloadEndsEverythingSilently) {
    world.RegisterScene(0, "Lot", [](World& w) { w.CreateObject("Car"); });
    ASSERT_TRUE(world.LoadSceneNow(0));
    float value = 0.0f;
    bool called = false;
    // None of these has an owner or a target in the scene. Unloading must end them all the same,
    // with the pending delayed call.
    Animate(value).OnKill([&] { called = true; });
    tweens.Sequence().Append(Animate(value)).OnComplete([&] { called = true; });
    tweens.DelayedCall(0.5f, [&] { called = true; });
    // Only requests the load, unlike LoadSceneNow above; the frame that follows carries it out.
    world.LoadScene(0);
    Frames(1);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
    EXPECT_EQ(tweens.PendingDelayedCalls(), 0u);
    Seconds(1.0f);
    EXPECT_FALSE(called);
}

// ---------------------------------------------------------------- callbacks that change tweens

TEST_F(TweenLifetimeTest, CompletionCallbackStartsANewTweenAndKillsAnother) {
    float a = 0.0f, b = 0.0f, c = 0.0f;
    bool bCompleted = false;
    // Lasts 2 s, so it is only halfway when the 1 s tween below completes and kills it.
    TweenHandle tb = tweens.To([&] { return b; }, [&](float v) { b = v; }, 10.0f, 2.0f).OnComplete([&] {
        bCompleted = true;
    });
    TweenHandle tc;
    Animate(a).OnComplete([&] {
        tb.Kill();
        tc = Animate(c, 5.0f);
    });
    Seconds(1.0f);
    EXPECT_EQ(a, 10.0f);
    EXPECT_FALSE(tb.IsActive());
    ASSERT_TRUE(tc.IsActive());
    EXPECT_EQ(c, 0.0f);  // made during the pass: moves from the next frame
    float bWhenKilled = b;
    Seconds(1.0f);
    EXPECT_EQ(c, 5.0f);
    EXPECT_EQ(b, bWhenKilled);
    EXPECT_FALSE(bCompleted);
}

// The tween on `a` is made first and so updated first, which lets its callback end the other one
// before that one's turn in the same frame.
TEST_F(TweenLifetimeTest, KillingALaterTweenDuringAnUpdateStopsItThisFrame) {
    float a = 0.0f, b = 0.0f;
    TweenHandle tb;
    Animate(a).OnUpdate([&] {
        if (a > 0.55f) tb.Kill();
    });
    tb = Animate(b);
    // Three frames bring a to 0.5, under the limit; the fourth brings it to about 0.67 and
    // triggers the kill. b must keep the value of the third frame.
    Seconds(0.05f);  // a reaches 0.5
    EXPECT_TRUE(tb.IsActive());
    float bBefore = b;
    Frames(1);
    EXPECT_FALSE(tb.IsActive());
    EXPECT_EQ(b, bBefore);
}

TEST_F(TweenLifetimeTest, TweenThatKillsItselfDuringItsUpdate) {
    float value = 0.0f;
    int kills = 0;
    bool completed = false;
    // Captured by reference and assigned before the first frame runs, so the callback sees the
    // finished handle. The other self-referring tests below rely on the same order.
    TweenHandle self;
    self = Animate(value)
               .SetLoops(3)
               .OnUpdate([&] {
                   if (value > 5.0f) self.Kill();
               })
               .OnKill([&] { ++kills; })
               .OnComplete([&] { completed = true; });
    Seconds(2.0f);
    EXPECT_FALSE(self.IsActive());
    EXPECT_EQ(kills, 1);
    EXPECT_FALSE(completed);
    // The limit of 5 is passed around frame 31, at about 5.17. Anything near 6 would mean that
    // updates went on after the kill.
    EXPECT_LT(value, 6.0f);
}

TEST_F(TweenLifetimeTest, StepCallbackThatKillsStopsTheLoops) {
    float value = 0.0f;
    int steps = 0;
    TweenHandle self;
    self = Animate(value).SetLoops(5).OnStepComplete([&] {
        // The third cycle must not begin: its first step would set the value back towards 0, away
        // from the 10 left by the second.
        if (++steps == 2) self.Kill();
    });
    Seconds(4.0f);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(value, 10.0f);  // killed at the end of the second cycle
}

TEST_F(TweenLifetimeTest, CompletionCallbackCanRestartItsOwnTween) {
    float value = 0.0f;
    int completes = 0;
    TweenHandle self;
    self = Animate(value).OnComplete([&] {
        // A restart during completion has to win over the automatic end of a finished tween.
        // Completions come at 1, 2 and 3 s, and the third lets the tween end.
        if (++completes < 3) self.Restart();
    });
    Seconds(1.0f);
    EXPECT_TRUE(self.IsActive());
    EXPECT_EQ(value, 0.0f);  // restarted on completion
    Seconds(2.5f);
    EXPECT_EQ(completes, 3);
    EXPECT_FALSE(self.IsActive());
    EXPECT_EQ(value, 10.0f);
}

TEST_F(TweenLifetimeTest, CallbackCanReplaceItself) {
    float value = 0.0f;
    std::vector<std::string> seen;
    TweenHandle self;
    self = Animate(value).OnUpdate([&] {
        seen.push_back("first");
        // Replaces the function that is running at this moment, so the manager must keep the old
        // one alive until it returns. The new one is first called in the next frame, not in this
        // one.
        self.OnUpdate([&] { seen.push_back("second"); });
    });
    Frames(3);
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "second", "second"}));
}

TEST_F(TweenLifetimeTest, SequenceCallbackThatKillsItsSequence) {
    float value = 0.0f;
    bool completed = false;
    SequenceHandle s = tweens.Sequence();
    // The kill arrives while the sequence is in the middle of its own update. Playback stops near
    // 5 and the completion at 1 s is not reached.
    s.Append(Animate(value)).InsertCallback(0.5f, [&] { s.Kill(); }).OnComplete([&] { completed = true; });
    Seconds(2.0f);
    EXPECT_FALSE(s.IsActive());
    EXPECT_FALSE(completed);
    EXPECT_LT(value, 6.0f);
}

TEST_F(TweenLifetimeTest, CallbackThatDestroysAnotherTweensTargetNow) {
    SceneObject* car = world.CreateObject("Car");
    float value = 0.0f;
    bool carTweenCalled = false;
    Animate(value).OnUpdate([&] {
        // The lookup fails once the car is gone, so the car pointer is not used again in the later
        // frames.
        if (value > 5.0f && world.Find("Car") != nullptr) {
            world.Destroy(car);
            // Removes the car at once instead of at the end of the frame, so its tween loses its
            // target during the very pass that is about to update it.
            world.FlushDestroyed();
        }
    });
    TweenHandle carTween = tweens.Move(*car, {5, 0, 0}, 1.0f).OnComplete([&] { carTweenCalled = true; });
    Seconds(2.0f);
    EXPECT_FALSE(carTween.IsActive());
    EXPECT_FALSE(carTweenCalled);
    EXPECT_EQ(value, 10.0f);
}

TEST_F(TweenLifetimeTest, KillCallbacksThatMakeTweensDoNotGetThemKilled) {
    float a = 0.0f, b = 0.0f;
    TweenHandle made;
    // The new tween has the same id and no owner, so it matches the running call. It must survive:
    // only tweens that existed when the call began are ended and counted.
    Animate(a).SetId(9).OnKill([&] { made = Animate(b).SetId(9); });
    EXPECT_EQ(tweens.KillById(nullptr, 9), 1);
    EXPECT_TRUE(made.IsActive());
}

TEST_F(TweenLifetimeTest, ManyTweensRecycleTheirSlots) {
    // The tweens refer to the elements themselves, so the vector must not be resized while they
    // run.
    std::vector<float> values(1000, 0.0f);
    for (int round = 0; round < 3; ++round) {
        // The pointer difference is the element's index. Delays thus spread from 0 to just under
        // 0.01 s, and the last tween ends before 1.01 s, inside the 1.1 s played. Later rounds
        // start from the value the previous one left.
        for (float& v : values)
            Animate(v, float(round + 1)).SetDelay(0.01f * float(&v - values.data()) / 1000.0f);
        EXPECT_EQ(tweens.ActiveCount(), 1000u);
        Seconds(1.1f);
        EXPECT_EQ(tweens.ActiveCount(), 0u);
        for (float v : values) ASSERT_EQ(v, float(round + 1));
    }
}

}  // namespace
}  // namespace engine

/*
 * Drives an Animator through its state graph and checks which state, clip time and blend weight it
 * reports. A table suite applies one parameter change per case and compares the state after some
 * updates; the other tests follow triggers, exit times, the clock, layers and hand targets step by
 * step. Parameter writes only store a value, so a test has to step the world with Frames or
 * Seconds before a transition can show. Tests that need another graph finish their controller
 * first and then hand it to MakeAnimator.
 */
#include <functional>
#include <string>

#include "AnimTestWorld.h"

namespace engine {
namespace {

// The name becomes the suffix of the generated test's name, so it has to be unique in the table
// and made of characters googletest accepts there, which rules out spaces and dashes.
struct TransitionCase {
    const char* name;
    const char* startState;
    // Runs once, after the start state is entered and before the first update.
    std::function<void(Animator&)> set;
    // Cases that expect a change use the exact number of updates it takes; cases that expect the
    // state to hold run longer, 5 or 60, so that a late transition would be caught too.
    int updates;
    const char* expected;
};

class TransitionTable : public AnimTestWorld, public ::testing::WithParamInterface<TransitionCase> {};

TEST_P(TransitionTable, ParametersPickTheNextState) {
    const TransitionCase& c = GetParam();
    Animator* animator = MakeAnimator();
    // An assertion rather than an expectation: if Play refused the name, the animator would still
    // stand in its default state and the case would go on to test the wrong start.
    ASSERT_TRUE(animator->Play(c.startState));
    c.set(*animator);
    Frames(c.updates);
    EXPECT_EQ(animator->CurrentStateName(), c.expected);
}

// Neighbouring rows fix the edges. Speed 0.1 leaves Idle alone while 1.0 does not, so the
// comparison is strict. Speed 5.0 satisfies both Idle to Walk and Walk to Run, yet one update
// reaches only Walk and the second reaches Run, so an update takes at most one transition per
// animator.
INSTANTIATE_TEST_SUITE_P(
    Conditions, TransitionTable,
    ::testing::Values(
        TransitionCase{"FloatAboveThreshold", "Idle", [](Animator& a) { a.SetFloat("Speed", 1.0f); }, 1,
                       "Walk"},
        TransitionCase{"FloatAtThresholdIsNotAbove", "Idle", [](Animator& a) { a.SetFloat("Speed", 0.1f); },
                       5, "Idle"},
        TransitionCase{"FloatBelowThreshold", "Walk", [](Animator& a) { a.SetFloat("Speed", 0.0f); }, 1,
                       "Idle"},
        TransitionCase{"OneTransitionPerUpdate", "Idle", [](Animator& a) { a.SetFloat("Speed", 5.0f); }, 1,
                       "Walk"},
        TransitionCase{"ChainOverTwoUpdates", "Idle", [](Animator& a) { a.SetFloat("Speed", 5.0f); }, 2,
                       "Run"},
        TransitionCase{"BoolTrue", "Idle", [](Animator& a) { a.SetBool("Seated", true); }, 1, "Sit"},
        TransitionCase{"BoolFalse", "Sit", [](Animator& a) { a.SetBool("Seated", false); }, 1, "Idle"},
        TransitionCase{"BoolTrueHoldsTheState", "Sit", [](Animator& a) { a.SetBool("Seated", true); }, 60,
                       "Sit"},
        TransitionCase{"IntEquals", "Idle", [](Animator& a) { a.SetInt("Gear", -1); }, 1, "Reverse"},
        TransitionCase{"IntOtherValue", "Idle", [](Animator& a) { a.SetInt("Gear", 1); }, 5, "Idle"},
        TransitionCase{"TriggerFromAnyState", "Run", [](Animator& a) { a.SetTrigger("Open"); }, 1, "Open"},
        TransitionCase{"ResetTriggerCancels", "Idle",
                       [](Animator& a) {
                           // Both calls fall between two updates, so no update sees the trigger
                           // set.
                           a.SetTrigger("Open");
                           a.ResetTrigger("Open");
                       },
                       5, "Idle"},
        TransitionCase{"StateWithoutMatchingTransitionStays", "Reverse",
                       [](Animator& a) { a.SetFloat("Speed", 5.0f); }, 5, "Reverse"}),
    [](const ::testing::TestParamInfo<TransitionCase>& param) { return std::string(param.param.name); });

using AnimatorStateMachineTest = AnimTestWorld;

TEST_F(AnimatorStateMachineTest, StartsInTheDefaultStateWithParameterDefaults) {
    AnimatorController c = Character();
    // Overrides the rule that the first state added is the starting one. It comes before
    // MakeAnimator, as do the added parameters, whose defaults are read back below without a
    // setter call.
    c.SetDefaultState("Sit");
    c.AddFloat("Load", 2.5f).AddInt("Doors", 4).AddBool("Lit", true);
    Animator* animator = MakeAnimator(c);
    EXPECT_EQ(animator->CurrentStateName(), "Sit");
    EXPECT_EQ(animator->CurrentClipName(), "sit");
    EXPECT_FLOAT_EQ(animator->GetFloat("Load"), 2.5f);
    EXPECT_EQ(animator->GetInt("Doors"), 4);
    EXPECT_TRUE(animator->GetBool("Lit"));
    EXPECT_FALSE(animator->IsTriggerSet("Open"));
    EXPECT_EQ(MakeAnimator()->CurrentStateName(), "Idle");  // the first state by default
}

// A trigger stays set until a transition uses it, and that transition clears it. If it stayed set,
// the return to Idle would lead straight back into Open, which is why the state is checked again a
// second later.
TEST_F(AnimatorStateMachineTest, ATriggerIsConsumedByOneTransition) {
    Animator* animator = MakeAnimator();
    animator->SetTrigger("Open");
    EXPECT_TRUE(animator->IsTriggerSet("Open"));
    Frames(1);
    EXPECT_EQ(animator->CurrentStateName(), "Open");
    EXPECT_FALSE(animator->IsTriggerSet("Open"));
    Seconds(1.1f);  // Open plays out and returns to Idle, and stays there
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    Seconds(1.0f);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
}

TEST_F(AnimatorStateMachineTest, ATriggerNoTransitionTakesStaysSetUntilOneDoes) {
    Animator* animator = MakeAnimator();
    animator->SetTrigger("Open");
    Frames(1);
    animator->SetTrigger("Open");  // any-state transitions never re-enter the current state
    // Open's clip lasts one second, so this is about halfway: the any-state transition has had
    // many updates in which it could wrongly restart Open or use up the trigger.
    Seconds(0.5f);
    EXPECT_EQ(animator->CurrentStateName(), "Open");
    EXPECT_TRUE(animator->IsTriggerSet("Open"));
    // 0.5 + 0.55 = 1.05 seconds runs just past the clip's end, which leaves time for the return to
    // Idle and for the second entry into Open.
    Seconds(0.55f);
    // Back in Idle, the waiting trigger takes it straight into Open again, and is spent.
    EXPECT_EQ(animator->CurrentStateName(), "Open");
    EXPECT_FALSE(animator->IsTriggerSet("Open"));
}

TEST_F(AnimatorStateMachineTest, ExitTimeWaitsForTheClip) {
    Animator* animator = MakeAnimator();
    animator->SetTrigger("Open");
    Frames(1);
    Seconds(0.9f);
    EXPECT_EQ(animator->CurrentStateName(), "Open");
    EXPECT_NEAR(animator->NormalizedTime(), 0.9f, 0.02f);
    // 0.9 + 0.15 = 1.05 seconds passes the end of the one-second clip, and the exit needs no
    // parameter.
    Seconds(0.15f);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
}

// The three phases cover condition without exit time, exit time without condition, and both
// together. Wash is the starting state because it is added first.
TEST_F(AnimatorStateMachineTest, ExitTimeAndConditionMustBothHold) {
    AnimatorController c;
    c.AddBool("Done").AddState("Wash", "wash", 1.0f, true).AddState("Dry", "dry", 1.0f);
    c.AddTransition("Wash", "Dry").AtExitTime(0.5f).When("Done", AnimatorConditionMode::True);
    Animator* animator = MakeAnimator(c);
    animator->SetBool("Done", true);
    Seconds(0.4f);
    EXPECT_EQ(animator->CurrentStateName(), "Wash");  // condition holds, exit time not reached
    animator->SetBool("Done", false);
    Seconds(1.0f);
    EXPECT_EQ(animator->CurrentStateName(), "Wash");  // exit time passed, condition does not hold
    // The clock stands near 1.4 here. The exit time of 0.5 was passed in the first loop and still
    // counts, so a single frame is enough once the condition holds.
    animator->SetBool("Done", true);
    Frames(1);
    EXPECT_EQ(animator->CurrentStateName(), "Dry");
}

// NormalizedTime counts clip lengths and goes on rising, while ClipPhase is the place inside the
// clip. After 2.25 seconds of the one-second Idle loop they read 2.25 and 0.25. Sit does not loop,
// so its phase stops at 1 while its normalised time reaches 2.
TEST_F(AnimatorStateMachineTest, NormalizedTimeCountsLoopsAndOneShotsHoldTheirEnd) {
    Animator* animator = MakeAnimator();
    Seconds(2.25f);
    EXPECT_NEAR(animator->NormalizedTime(), 2.25f, 0.02f);
    EXPECT_NEAR(animator->ClipPhase(), 0.25f, 0.02f);
    // Without this the first update would take the Sit to Idle transition, whose condition is
    // Seated being false.
    animator->SetBool("Seated", true);  // keeps it in Sit
    animator->Play("Sit");
    Seconds(1.0f);  // twice the clip
    EXPECT_NEAR(animator->NormalizedTime(), 2.0f, 0.02f);
    EXPECT_FLOAT_EQ(animator->ClipPhase(), 1.0f);
    // A refused Play returns false and leaves the current state as it was.
    EXPECT_FALSE(animator->Play("Dance"));
    EXPECT_EQ(animator->CurrentStateName(), "Sit");
}

TEST_F(AnimatorStateMachineTest, SpeedAndTimeScaleScaleTheClock) {
    Animator* animator = MakeAnimator();
    animator->SetSpeed(2.0f);
    // 0.25 seconds at speed 2 advance the one-second clip by 0.5.
    Seconds(0.25f);
    EXPECT_NEAR(animator->NormalizedTime(), 0.5f, 0.02f);
    world.GetClock().SetTimeScale(0.0f);
    Seconds(1.0f);
    EXPECT_NEAR(animator->NormalizedTime(), 0.5f, 0.02f);
    // With a running clock this trigger would reach Open in one update from any other state, so
    // staying in Idle for three shows that a stopped clock also stops transitions.
    animator->SetTrigger("Open");
    Frames(3);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");  // a frozen animator takes no transition
}

TEST_F(AnimatorStateMachineTest, BlendedTransitionReportsItsProgress) {
    AnimatorController c = Character();
    c.AddTransition("Sit", "Walk").When("Speed", AnimatorConditionMode::Greater, 0.1f).Blend(0.2f);
    Animator* animator = MakeAnimator(c);
    // Keeps the graph's own Sit to Idle transition from firing, so that only the added blended one
    // can.
    animator->SetBool("Seated", true);
    animator->Play("Sit");
    EXPECT_FALSE(animator->IsInTransition());
    // With no blend running the weight rests at 1: it is the share of the current state, not of
    // the previous one.
    EXPECT_FLOAT_EQ(animator->TransitionWeight(), 1.0f);
    animator->SetFloat("Speed", 1.0f);
    Frames(1);
    // The target becomes the current state as soon as the blend starts, and the state being left
    // is reported as the previous one until then on.
    EXPECT_EQ(animator->CurrentStateName(), "Walk");
    EXPECT_EQ(animator->PreviousStateName(), "Sit");
    EXPECT_TRUE(animator->IsInTransition());
    // Half of the 0.2 second blend gives a weight near 0.5; the 0.15 seconds after it bring the
    // total to 0.25 and end the blend.
    Seconds(0.1f);
    EXPECT_NEAR(animator->TransitionWeight(), 0.5f, 0.05f);
    Seconds(0.15f);
    EXPECT_FALSE(animator->IsInTransition());
}

// A write to an unknown name changes nothing and a read gives 0. The log line comes once per name,
// so the second write to Sped and the read after it add none.
TEST_F(AnimatorStateMachineTest, UnknownNamesAreIgnoredAndReportedOnce) {
    Animator* animator = MakeAnimator();
    animator->SetFloat("Sped", 4.0f);
    animator->SetFloat("Sped", 5.0f);
    EXPECT_FLOAT_EQ(animator->GetFloat("Sped"), 0.0f);
    animator->SetTrigger("Opne");
    animator->SetBool("Speed", true);  // the wrong type counts as unknown
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.0f);
    animator->SetLayerWeight("Legs", 1.0f);
    Frames(5);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    EXPECT_EQ(log.Count("no parameter named Sped"), 1u);
    EXPECT_EQ(log.Count("no parameter named Opne"), 1u);
    EXPECT_EQ(log.Count("Speed is a float, not a bool"), 1u);
    EXPECT_EQ(log.Count("no layer named Legs"), 1u);
    // One line each for Sped, Opne, Speed and Legs makes four.
    EXPECT_EQ(log.Count("Mechanic"), 4u);  // each line names the object
}

// Bad transitions are dropped and logged while the animator is made, before any update. The three
// cover an unknown target state, an undeclared parameter, and a transition with nothing to wait
// for.
TEST_F(AnimatorStateMachineTest, TransitionsToUnknownStatesAreLeftOut) {
    AnimatorController c = Character();
    c.AddTransition("Idle", "Dance").When("Speed", AnimatorConditionMode::Greater, 0.0f);
    c.AddTransition("Idle", "Run").When("Boost", AnimatorConditionMode::True);
    c.AddTransition("Idle", "Run");  // neither condition nor exit time
    Animator* animator = MakeAnimator(c);
    EXPECT_EQ(log.Count("Idle -> Dance names an unknown state"), 1u);
    EXPECT_EQ(log.Count("Idle -> Run names an unknown state or parameter"), 1u);
    EXPECT_EQ(log.Count("has neither conditions nor an exit time"), 1u);
    // A transition kept without condition or exit time could fire at once, so resting in Idle
    // shows that it is gone.
    Frames(2);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    animator->SetFloat("Speed", 1.0f);
    Frames(1);
    EXPECT_EQ(animator->CurrentStateName(), "Walk");  // the valid transitions still work
}

// A layer can be addressed by name or by index, and Arms is index 1. An unknown name gives index
// -1.
TEST_F(AnimatorStateMachineTest, LayerWeightsAndHandTargets) {
    Animator* animator = MakeAnimator();
    ASSERT_EQ(animator->LayerCount(), 2);
    EXPECT_FLOAT_EQ(animator->LayerWeight("Base"), 1.0f);
    EXPECT_FLOAT_EQ(animator->LayerWeight("Arms"), 0.0f);
    animator->SetLayerWeight("Arms", 1.5f);
    EXPECT_FLOAT_EQ(animator->LayerWeight(1), 1.0f);  // clamped
    EXPECT_EQ(animator->LayerIndex("Legs"), -1);

    SceneObject* handle = world.CreateObject("DoorHandle");
    handle->GetTransform().SetPosition({1, 1, 2});
    animator->SetHandIkTarget(AvatarHand::Right, handle);
    EXPECT_FALSE(animator->HandIkPosition(AvatarHand::Right).has_value());  // weight still 0
    animator->SetHandIkWeight(AvatarHand::Right, 0.75f);
    ASSERT_TRUE(animator->HandIkPosition(AvatarHand::Right).has_value());
    // The position is the target's own; the weight of 0.75 does not scale it, but a weight of 0
    // gives no position at all.
    EXPECT_EQ(*animator->HandIkPosition(AvatarHand::Right), glm::vec3(1, 1, 2));
    EXPECT_EQ(animator->HandIkTarget(AvatarHand::Left), nullptr);
    // The weight is still 0.75 afterwards, so the empty position below comes from the lost target
    // alone. The animator must not go on handing out a destroyed object.
    world.Destroy(handle);
    Frames(1);
    EXPECT_EQ(animator->HandIkTarget(AvatarHand::Right), nullptr);
    EXPECT_FALSE(animator->HandIkPosition(AvatarHand::Right).has_value());
}

}  // namespace
}  // namespace engine

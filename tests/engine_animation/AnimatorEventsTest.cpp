/*
 * Tests clip events and the waits built on them, using the character from AnimTestWorld. Tests
 * start a state through a parameter or trigger, step the world by frames, then compare recorded
 * events or the game time at which a routine resumed. Waits carry a fallback time, so a clip that
 * never ends cannot hang its caller; running into it is logged. Routines and callbacks write into
 * locals of the test, which therefore have to outlive them.
 */
#include <string>
#include <vector>

#include "AnimTestWorld.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine {
namespace {

// Waits on `wait`, then notes the game time it resumed at.
Routine NoteWhenDone(Wait wait, const World* world, double* resumedAt) {
    // Tests preset the result to -1, so a negative value means the routine is still waiting.
    co_await wait;
    *resumedAt = world->GetClock().Time();
}

class AnimatorEventsTest : public AnimTestWorld {
protected:
    // Stores entries such as "Step@Walk", so one comparison covers event name, state and order.
    void Record(Animator& animator) {
        animator.onEvent.AddListener(
            [this](const AnimatorEvent& e) { events.push_back(e.name + "@" + e.state); });
    }
    std::vector<std::string> events;
};

TEST_F(AnimatorEventsTest, LoopEventsFireOncePerLoopInOrder) {
    Animator* animator = MakeAnimator();
    Record(*animator);
    animator->SetFloat("Speed", 1.0f);
    // The transition takes a frame of its own, so the 2.6 s that follow are spent in Walk. Step
    // falls at 0.5, 1.5 and 2.5 s and Stride at 1 and 2 s.
    Frames(1);  // into Walk
    Seconds(2.6f);
    EXPECT_EQ(events, (std::vector<std::string>{"Step@Walk", "Stride@Walk", "Step@Walk", "Stride@Walk",
                                                "Step@Walk"}));
}

TEST_F(AnimatorEventsTest, OneUpdatePassingSeveralLoopsFiresEachEvent) {
    AnimatorController c;
    c.AddState("Blink", "blink", 0.1f, true).AddEvent("blink", "Shut", 0.5f).AddEvent("blink", "Open", 1.0f);
    Animator* animator = MakeAnimator(c);
    Record(*animator);
    // With a 0.1 s loop, Shut is due at 0.05, 0.15 and 0.25 s and Open at 0.1 and 0.2 s. All five
    // must fire in time order.
    world.Step(0.27f);  // over two and a half loops in one update
    EXPECT_EQ(events, (std::vector<std::string>{"Shut@Blink", "Open@Blink", "Shut@Blink", "Open@Blink",
                                                "Shut@Blink"}));
}

TEST_F(AnimatorEventsTest, OneShotEndEventFiresOnceAndStartEventsOnEntry) {
    AnimatorController c = Character();
    // Event times are fractions of the clip: 0 fires in the frame that enters the state, 1 at the
    // end of the clip.
    c.AddEvent("sit", "Settle", 1.0f).AddEvent("sit", "Lower", 0.0f);
    Animator* animator = MakeAnimator(c);
    Record(*animator);
    animator->SetBool("Seated", true);
    Frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"Lower@Sit"}));
    Seconds(2.0f);  // four times the clip
    EXPECT_EQ(events, (std::vector<std::string>{"Lower@Sit", "Settle@Sit"}));
}

TEST_F(AnimatorEventsTest, ListenersMayChangeStateWhileBeingCalled) {
    Animator* animator = MakeAnimator();
    // Play is called while the animator is still sending the event. Reverse has no transition that
    // Speed could trigger, so the new state must still be current at the end.
    animator->onEvent.AddListener([animator](const AnimatorEvent& e) {
        if (e.name == "Step") animator->Play("Reverse");
    });
    animator->SetFloat("Speed", 1.0f);
    Seconds(0.6f);
    EXPECT_EQ(animator->CurrentStateName(), "Reverse");
}

TEST_F(AnimatorEventsTest, WaitForClipEndResumesAtTheClipEnd) {
    Animator* animator = MakeAnimator();
    double resumedAt = -1.0;
    animator->SetTrigger("Open");
    world.Routines().Start(NoteWhenDone(animator->WaitForClipEnd("Open", 5.0f), &world, &resumedAt), nullptr);
    Seconds(0.9f);
    EXPECT_LT(resumedAt, 0.0);
    Seconds(0.2f);
    // The 5 s fallback must play no part here, which the empty log confirms.
    EXPECT_NEAR(resumedAt, 1.0 + kFrame, 0.03);  // the state starts at the first update
    EXPECT_EQ(log.Count("not reached"), 0u);
}

TEST_F(AnimatorEventsTest, WaitForClipEndFallsBackWhenTheClipNeverEnds) {
    struct Case {
        const char* name;
        std::function<void(Animator&)> spoil;
    };
    // The misspelt trigger is deliberate: the controller has no such parameter, so Open is never
    // entered. The other two rows set the right trigger but stop the animator before it can act on
    // it.
    const Case cases[] = {
        {"TransitionNeverTaken", [](Animator& a) { a.SetTrigger("Opne"); }},
        {"AnimatorHidden",
         [](Animator& a) {
             a.SetTrigger("Open");
             a.GetObject().SetActive(false);
         }},
        {"AnimatorDisabled",
         [](Animator& a) {
             a.SetTrigger("Open");
             a.SetEnabled(false);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        Animator* animator = MakeAnimator();
        double resumedAt = -1.0;
        // The cases share one world whose clock keeps running, so times are measured from here.
        // The log is cleared per case for the same reason.
        double begin = world.GetClock().Time();
        c.spoil(*animator);
        world.Routines().Start(NoteWhenDone(animator->WaitForClipEnd("Open", 2.0f), &world, &resumedAt),
                               nullptr);
        Seconds(1.9f);
        EXPECT_LT(resumedAt, 0.0);
        Seconds(0.2f);
        EXPECT_NEAR(resumedAt - begin, 2.0, 0.03);
        EXPECT_EQ(log.Count("Mechanic: end of Open not reached within 2 s"), 1u);
    }
}

TEST_F(AnimatorEventsTest, LeavingTheStateEndsTheWait) {
    Animator* animator = MakeAnimator();
    animator->SetFloat("Speed", 1.0f);
    Frames(1);
    double resumedAt = -1.0;
    world.Routines().Start(NoteWhenDone(animator->WaitForClipEnd("Walk", 5.0f), &world, &resumedAt), nullptr);
    Seconds(0.3f);
    double leftAt = world.GetClock().Time();
    animator->SetFloat("Speed", 0.0f);  // back to Idle before the walk cycle ends
    Frames(1);
    // Walk is left after about 0.3 s of its 1 s clip. The wait ends in the frame of the
    // transition, not at the loop end or the fallback.
    EXPECT_NEAR(resumedAt, leftAt + kFrame, 1e-4);
}

TEST_F(AnimatorEventsTest, WaitingInsideALoopEndsAtTheEndOfTheCurrentLoop) {
    Animator* animator = MakeAnimator();
    Seconds(1.5f);  // half way through Idle's second loop
    double resumedAt = -1.0;
    world.Routines().Start(NoteWhenDone(animator->WaitForClipEnd("Idle", 5.0f), &world, &resumedAt), nullptr);
    Seconds(1.0f);
    // The loop under way ends at 2.0 s, half a second after the wait began; a full loop from the
    // start of the wait would give 2.5 s.
    EXPECT_NEAR(resumedAt, 2.0, 0.03);
}

TEST_F(AnimatorEventsTest, WaitForEventResumesOnTheEventOrTheFallback) {
    Animator* animator = MakeAnimator();
    double stepAt = -1.0;
    double missingAt = -1.0;
    // Both waits run side by side on one animator. Step comes half way through Walk, while Honk is
    // an event no clip has, so it ends by its 1 s fallback.
    world.Routines().Start(NoteWhenDone(animator->WaitForEvent("Step", 3.0f), &world, &stepAt), nullptr);
    world.Routines().Start(NoteWhenDone(animator->WaitForEvent("Honk", 1.0f), &world, &missingAt), nullptr);
    animator->SetFloat("Speed", 1.0f);
    Seconds(1.1f);
    EXPECT_NEAR(stepAt, 0.5 + kFrame, 0.03);
    EXPECT_NEAR(missingAt, 1.0, 0.03);
    EXPECT_EQ(log.Count("event Honk not reached within 1 s"), 1u);
}

TEST_F(AnimatorEventsTest, OnStateEndFiresOnceAtTheEndOrAfterTheFallback) {
    Animator* animator = MakeAnimator();
    int ended = 0;
    double endedAt = -1.0;
    animator->SetTrigger("Open");
    animator->OnStateEnd(
        "Open",
        [&] {
            ++ended;
            endedAt = world.GetClock().Time();
        },
        3.0f);
    // Runs past both the clip end at about 1 s and the 3 s fallback, so a second call from the
    // fallback would show in the count.
    Seconds(4.0f);
    EXPECT_EQ(ended, 1);
    EXPECT_NEAR(endedAt, 1.0 + kFrame, 0.03);

    // Hidden before the clip ever starts: the fallback still calls back, once.
    int fellBack = 0;
    // Open has returned to Idle by now, so the trigger could start it again if the animator were
    // not hidden before the next step.
    animator->SetTrigger("Open");
    animator->OnStateEnd(
        "Open", [&] { ++fellBack; }, 1.0f);
    animator->GetObject().SetActive(false);
    Seconds(0.9f);
    EXPECT_EQ(fellBack, 0);
    Seconds(2.0f);
    EXPECT_EQ(fellBack, 1);
}

TEST_F(AnimatorEventsTest, OnStateEndIsDroppedWithItsAnimator) {
    Animator* animator = MakeAnimator();
    int ended = 0;
    animator->OnStateEnd(
        "Open", [&] { ++ended; }, 1.0f);
    // Two seconds pass the 1 s fallback, which must not call back for a destroyed animator. The
    // running count shows that the waiting routine is gone too, not just silent.
    world.Destroy(&animator->GetObject());
    Seconds(2.0f);
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(world.Routines().RunningCount(), 0u);
}

}  // namespace
}  // namespace engine

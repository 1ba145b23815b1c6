#pragma once
// Fixture for the animation tests: a world stepped at 60 frames a second, a log sink, and
// the test character's controller:
//
//   Idle (loop 1 s) <-> Walk (loop 1 s, Speed > / < 0.1) -> Run (loop 0.8 s, Speed > 3)
//   Idle -> Sit (0.5 s, Seated true), Sit -> Idle (Seated false)
//   Idle -> Reverse (loop 1 s, Gear == -1)
//   any state -> Open (1 s, trigger Open), Open -> Idle at its end
//   Walk's clip has a "Step" event half way and a "Stride" event at its end.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "support/LogCatcher.h"

namespace engine {

class AnimTestWorld : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    static AnimatorController Character() {
        using Mode = AnimatorConditionMode;
        AnimatorController c;
        c.AddFloat("Speed").AddInt("Gear").AddBool("Seated").AddTrigger("Open").AddLayer("Arms", 0.0f);
        c.AddState("Idle", "idle", 1.0f, true)
            .AddState("Walk", "walk", 1.0f, true)
            .AddState("Run", "run", 0.8f, true)
            .AddState("Sit", "sit", 0.5f)
            .AddState("Reverse", "reverse", 1.0f, true)
            .AddState("Open", "open_door", 1.0f);
        c.AddTransition("Idle", "Walk").When("Speed", Mode::Greater, 0.1f);
        c.AddTransition("Walk", "Idle").When("Speed", Mode::Less, 0.1f);
        c.AddTransition("Walk", "Run").When("Speed", Mode::Greater, 3.0f);
        c.AddTransition("Idle", "Sit").When("Seated", Mode::True);
        c.AddTransition("Sit", "Idle").When("Seated", Mode::False);
        c.AddTransition("Idle", "Reverse").When("Gear", Mode::Equals, -1.0f);
        c.AddAnyStateTransition("Open").OnTrigger("Open");
        c.AddTransition("Open", "Idle").AtExitTime(1.0f);
        c.AddEvent("walk", "Step", 0.5f).AddEvent("walk", "Stride", 1.0f);
        return c;
    }

    Animator* MakeAnimator(AnimatorController controller = Character()) {
        SceneObject* o = world.CreateObject("Mechanic");
        return o->AddComponent<Animator>(std::move(controller));
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.Step(kFrame);
    }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    World world;
    enginetest::LogCatcher log;
};

}  // namespace engine

/*
 * Pins down when coroutine routines start, resume and stop, counted in frames. Routines write to
 * the log of the Host that owns them, some with the frame number, and the tests compare that log
 * with what they expect. The fixture steps one frame before each test, so a routine started there
 * begins in frame 1 and its first chance to resume is frame 2. From then on a test moves time
 * through Frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/World.h"

namespace {

using engine::Routine;
using engine::Wait;

constexpr float kFrame = 1.0f / 60.0f;

struct Host : engine::Component {
    std::vector<std::string> log;
};

// The wait and label are taken by value because a coroutine keeps its parameters while it is
// suspended; a reference to a temporary would be dead at the resume. The host is held by reference
// and must outlive the routine.
Routine Timed(Host& host, Wait wait, std::string label) {
    host.log.push_back(label + ":begin");
    co_await wait;
    host.log.push_back(label + ":end@" + std::to_string(host.GetWorld()->GetClock().FrameCount()));
}

class Routines : public ::testing::Test {
protected:
    engine::World world;
    Host* host = nullptr;
    void SetUp() override {
        host = world.CreateObject("host")->AddComponent<Host>();
        world.Step(kFrame);  // frame 1
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kFrame);
    }
};

TEST_F(Routines, RunsSynchronouslyUpToTheFirstWait) {
    host->StartRoutine(Timed(*host, Wait::NextFrame(), "r"));
    EXPECT_EQ(host->log, (std::vector<std::string>{"r:begin"}));
    Frames(1);
    EXPECT_EQ(host->log.back(), "r:end@2");
}

// Frame at which a routine started after frame 1 finishes, for each wait and time scale.
struct WaitCase {
    const char* name;
    Wait wait;
    float timeScale;
    int expectedEndFrame;  // -1: still waiting after 200 frames
};

class RoutineWaits : public Routines, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(RoutineWaits, EndAtTheExpectedFrame) {
    const WaitCase& c = GetParam();
    world.GetClock().SetTimeScale(c.timeScale);
    host->StartRoutine(Timed(*host, c.wait, "w"));
    Frames(200);
    std::string expected = c.expectedEndFrame < 0 ? "w:begin" : "w:end@" + std::to_string(c.expectedEndFrame);
    EXPECT_EQ(host->log.back(), expected);
}

INSTANTIATE_TEST_SUITE_P(Clocks, RoutineWaits,
                         ::testing::Values(WaitCase{"GameSecond", Wait::Seconds(1.0f), 1.0f, 61},
                                           WaitCase{"GameSecondFrozen", Wait::Seconds(1.0f), 0.0f, -1},
                                           WaitCase{"GameSecondAtTen", Wait::Seconds(1.0f), 10.0f, 7},
                                           WaitCase{"RealSecond", Wait::RealSeconds(1.0f), 1.0f, 61},
                                           WaitCase{"RealSecondFrozenGame", Wait::RealSeconds(1.0f), 0.0f,
                                                    61},
                                           WaitCase{"RealSecondAtTen", Wait::RealSeconds(1.0f), 10.0f, 61},
                                           WaitCase{"ZeroSecondsIsNextFrame", Wait::Seconds(0.0f), 1.0f, 2},
                                           WaitCase{"EndOfFrameOfTheNextFrame", Wait::EndOfFrame(), 1.0f, 2},
                                           WaitCase{"PhysicsStepNextFrame", Wait::PhysicsStep(), 1.0f, 2},
                                           WaitCase{"PhysicsStepFrozen", Wait::PhysicsStep(), 0.0f, -1}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(Routines, UntilIsCheckedOnceAFrame) {
    int checks = 0;
    bool open = false;
    host->StartRoutine(Timed(*host, Wait::Until([&] {
        ++checks;
        return open;
    }),
                             "u"));
    Frames(3);
    // Three frames give three checks: the condition is not tried when the routine starts.
    EXPECT_EQ(checks, 3);
    open = true;
    Frames(1);
    EXPECT_EQ(host->log.back(), "u:end@5");
}

Routine Child(Host& host) {
    host.log.push_back("child:begin");
    co_await Wait::NextFrame();
    co_await Wait::NextFrame();
    host.log.push_back("child:end");
}

Routine Parent(Host& host) {
    host.log.push_back("parent:begin");
    // Awaiting a routine runs it at once up to its own first wait, which is why the child's two
    // waits end in frames 2 and 3 and the parent resumes in 3 as well.
    co_await Child(host);
    host.log.push_back("parent:after-child@" + std::to_string(host.GetWorld()->GetClock().FrameCount()));
}

TEST_F(Routines, ParentResumesTheMomentItsChildEnds) {
    host->StartRoutine(Parent(*host));
    Frames(2);
    EXPECT_EQ(host->log,
              (std::vector<std::string>{"parent:begin", "child:begin", "child:end", "parent:after-child@3"}));
}

TEST_F(Routines, StopByNameLeavesOthersRunning) {
    host->StartRoutine(Timed(*host, Wait::Seconds(0.5f), "a"), "a");
    host->StartRoutine(Timed(*host, Wait::Seconds(0.5f), "b"), "b");
    EXPECT_TRUE(host->IsRoutineRunning("a"));
    host->StopRoutine("a");
    EXPECT_FALSE(host->IsRoutineRunning("a"));
    // Half a second is 30 frames, so b ends at 31; running on to frame 41 shows that a stays
    // silent past its own end.
    Frames(40);
    EXPECT_EQ(host->log, (std::vector<std::string>{"a:begin", "b:begin", "b:end@31"}));
}

TEST_F(Routines, DisablingOrDestroyingTheOwnerStopsItsRoutines) {
    auto* second = world.CreateObject("second")->AddComponent<Host>();
    host->StartRoutine(Timed(*host, Wait::NextFrame(), "h"));
    second->StartRoutine(Timed(*second, Wait::NextFrame(), "s"));
    host->GetObject().SetActive(false);
    world.Destroy(&second->GetObject());
    Frames(3);
    EXPECT_EQ(host->log, (std::vector<std::string>{"h:begin"}));
    // By now second is gone and its log can't be read, so the world's count answers for it.
    EXPECT_EQ(world.Routines().RunningCount(), 0u);
    // A hidden component cannot start routines.
    EXPECT_FALSE(host->StartRoutine(Timed(*host, Wait::NextFrame(), "x")));
}

Routine StopsItself(Host& host) {
    host.log.push_back("self:begin");
    // Called while StartRoutine is still running the body. The body goes on to its next wait and
    // is never resumed from there.
    host.StopAllRoutines();
    co_await Wait::NextFrame();
    host.log.push_back("self:never");
}

TEST_F(Routines, ARoutineMayStopItself) {
    host->StartRoutine(StopsItself(*host));
    Frames(3);
    EXPECT_EQ(host->log, (std::vector<std::string>{"self:begin"}));
    EXPECT_EQ(world.Routines().RunningCount(), 0u);
}

Routine Counter(Host& host, int* ticks) {
    for (;;) {
        ++*ticks;
        co_await Wait::NextFrame();
    }
    (void)host;
}

TEST_F(Routines, SceneReloadEndsEveryRoutine) {
    int ticks = 0;
    world.RegisterScene(0, "empty", [](engine::World&) {});
    host->StartRoutine(Counter(*host, &ticks));
    Frames(2);
    world.LoadScene(0);
    Frames(3);
    // A counter that lived on would read 6 here: one at the start and one for each of five frames.
    EXPECT_EQ(ticks, 4);  // start, frames 2 to 4; the reload at the end of frame 4 ends it
    EXPECT_EQ(world.Routines().RunningCount(), 0u);
}

}  // namespace

/*
 * Checks the order in which the world calls its components' lifecycle methods, through frames,
 * destruction, scene loads and the world's own end. Recorders append a line per call to a log that
 * the test owns, tests add marker lines of their own between steps, and the sequence is compared
 * as a whole. Create and enable come at once for a shown object, start waits for a frame, and
 * removals asked for during a walk over the components wait until that walk ends. A log must be
 * declared before its world, because the world's teardown still writes to it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Recorder.h"
#include "engine/scene/World.h"

namespace {

using enginetest::Recorder;
using Log = std::vector<std::string>;

// Shorter than the 0.02 s physics step, so a first frame of this length runs none; a second one
// brings the total to 1/30 s and runs one.
constexpr float kFrame = 1.0f / 60.0f;

// Destroys its victim and flushes at once, from Update or from the focus call, and notes
// whether the victim could still be read right after the flush.
struct Flusher : engine::Component {
    Log* log = nullptr;
    engine::Ref<engine::SceneObject> victim;
    void Update() override { Kill(); }
    void OnApplicationFocus(bool) override { Kill(); }
    void Kill() {
        if (!victim) return;
        // Destroy only queues the victim, and FlushDestroyed asks for the queue to be emptied now.
        // Inside a walk that is put off, so the line below is expected to say readable.
        GetWorld()->Destroy(victim.Get());
        GetWorld()->FlushDestroyed();
        log->push_back(victim ? "--flushed, victim readable" : "--flushed, victim gone");
        // Dropping the victim makes every later Update or focus call return at the top of Kill.
        victim.Reset();
    }
};

// Four started objects in creation order: recorders x, c and d around a Flusher aimed at x.
// No physics steps (time scale 0), and a clean log.
Flusher* FlusherBetweenRecorders(engine::World& w, Log& log) {
    w.GetClock().SetTimeScale(0.0f);
    auto* x = w.CreateObject("x");
    x->AddComponent<Recorder>(&log)->recordFrames = true;
    auto* flusher = w.CreateObject("f")->AddComponent<Flusher>();
    flusher->log = &log;
    w.CreateObject("c")->AddComponent<Recorder>(&log)->recordFrames = true;
    w.CreateObject("d")->AddComponent<Recorder>(&log)->recordFrames = true;
    w.Step(kFrame);
    log.clear();
    // Set only after the frame above; with a victim in place earlier, the flusher's Update would
    // already have destroyed x in it.
    flusher->victim = x;
    return flusher;
}

// Each case builds objects in a fresh world, runs one or more frames, and compares the
// recorded lifecycle calls with the expected sequence.
struct LifecycleCase {
    const char* name;
    std::function<void(engine::World&, Log&)> run;
    Log expected;
};

class LifecycleOrder : public ::testing::TestWithParam<LifecycleCase> {};

TEST_P(LifecycleOrder, RecordsExpectedCalls) {
    Log log;  // outlives the world, whose teardown still records
    engine::World world;
    GetParam().run(world, log);
    // Compared while the world is still alive, so the calls of its teardown are not part of any
    // expected list.
    EXPECT_EQ(log, GetParam().expected);
}

// A log entry is the recorder's label, by default its object's name, and the call. Frame calls are
// recorded only with recordFrames set, and a field that has been filled in is added to the start
// entry.
const LifecycleCase kCases[] = {
    {"ActiveObjectCreatesAndEnablesAtOnceStartsBeforeFirstFrame",
     [](engine::World& w, Log& log) {
         auto* a = w.CreateObject("a");
         a->AddComponent<Recorder>(&log);
         log.push_back("--added");
         w.Step(kFrame);
     },
     {"a.create", "a.enable", "--added", "a.start"}},
    {"HiddenObjectRunsNothingUntilShown",
     [](engine::World& w, Log& log) {
         auto* a = w.CreateObject("a");
         a->SetActive(false);
         a->AddComponent<Recorder>(&log);
         w.Step(kFrame);
         log.push_back("--show");
         // The hidden object has been through a whole frame in silence; create and enable run
         // inside this call, and start waits for the next Step.
         a->SetActive(true);
         w.Step(kFrame);
     },
     {"--show", "a.create", "a.enable", "a.start"}},
    {"DisabledComponentIsCreatedButNotEnabledOrStarted",
     [](engine::World& w, Log& log) {
         auto* a = w.CreateObject("a");
         // Hidden first, because on a shown object AddComponent would enable the recorder before
         // SetEnabled could turn it off.
         a->SetActive(false);
         auto* r = a->AddComponent<Recorder>(&log);
         r->SetEnabled(false);
         a->SetActive(true);
         w.Step(kFrame);
         log.push_back("--enable");
         r->SetEnabled(true);
         w.Step(kFrame);
     },
     {"a.create", "--enable", "a.enable", "a.start"}},
    {"HidingAParentDisablesChildrenFirstShowingEnablesParentFirst",
     [](engine::World& w, Log& log) {
         auto* p = w.CreateObject("p");
         auto* c = w.CreateObject("c", p);
         p->AddComponent<Recorder>(&log);
         c->AddComponent<Recorder>(&log);
         w.Step(kFrame);
         log.push_back("--hide");
         p->SetActive(false);
         log.push_back("--show");
         p->SetActive(true);
     },
     {"p.create", "p.enable", "c.create", "c.enable", "p.start", "c.start", "--hide", "c.disable",
      "p.disable", "--show", "p.enable", "c.enable"}},
    {"HiddenChildOfShownParentStaysQuiet",
     [](engine::World& w, Log& log) {
         auto* p = w.CreateObject("p");
         p->SetActive(false);
         auto* c = w.CreateObject("c", p);
         c->SetActive(false);
         c->AddComponent<Recorder>(&log);
         // The child's own flag is still off, so showing the parent does not reach its recorder.
         p->SetActive(true);
         w.Step(kFrame);
     },
     {}},
    {"FrameOrderFixedThenUpdateThenLate",
     [](engine::World& w, Log& log) {
         auto* a = w.CreateObject("a");
         a->AddComponent<Recorder>(&log)->recordFrames = true;
         w.Step(0.02f);  // exactly one physics step
     },
     {"a.create", "a.enable", "a.start", "a.fixed", "a.update", "a.late"}},
    {"TimeScaleZeroRunsNoPhysicsStep",
     [](engine::World& w, Log& log) {
         auto* a = w.CreateObject("a");
         a->AddComponent<Recorder>(&log)->recordFrames = true;
         w.GetClock().SetTimeScale(0.0f);
         // At normal speed 0.05 s would hold two physics steps; at scale 0 there are none, while
         // update and late still run.
         w.Step(0.05f);
     },
     {"a.create", "a.enable", "a.start", "a.update", "a.late"}},
    {"DestroyIsDeferredToTheEndOfTheFrame",
     [](engine::World& w, Log& log) {
         auto* a = w.CreateObject("a");
         a->AddComponent<Recorder>(&log);
         w.Step(kFrame);
         // Only queues: the marker lands before disable and destroy, which come within the next
         // Step.
         w.Destroy(a);
         log.push_back("--queued");
         w.Step(kFrame);
     },
     {"a.create", "a.enable", "a.start", "--queued", "a.disable", "a.destroy"}},
    {"DestroyingAParentTearsDownChildrenFirst",
     [](engine::World& w, Log& log) {
         auto* p = w.CreateObject("p");
         auto* c = w.CreateObject("c", p);
         p->AddComponent<Recorder>(&log);
         c->AddComponent<Recorder>(&log);
         w.Step(kFrame);
         log.clear();
         // The tree goes from the leaves up, and each recorder gets its disable and destroy
         // together before the next one's turn.
         w.Destroy(p);
         w.Step(kFrame);
     },
     {"c.disable", "c.destroy", "p.disable", "p.destroy"}},
    {"NeverShownObjectGetsNoDestroyCall",
     [](engine::World& w, Log& log) {
         auto* a = w.CreateObject("a");
         a->SetActive(false);
         a->AddComponent<Recorder>(&log);
         // A recorder that was never shown was never created, so there is no create for a destroy
         // to answer.
         w.Destroy(a);
         w.Step(kFrame);
     },
     {}},
    {"TemplateBuildsBeforeAnyCallThenCreatesInTreeOrder",
     [](engine::World& w, Log& log) {
         // While the builder runs, the new components stay quiet, even though create would
         // otherwise run inside AddComponent; the calls begin after it has returned, root first.
         w.RegisterTemplate("car", [&log](engine::SceneObject& root) {
             root.AddComponent<Recorder>(&log, "body");
             auto* wheel = root.GetWorld()->CreateObject("wheel", &root);
             wheel->AddComponent<Recorder>(&log, "wheel");
             log.push_back("--built");
         });
         auto* car = w.Instantiate("car");
         car->GetComponent<Recorder>()->field = "set-after-instantiate";
         w.Step(kFrame);
     },
     {"--built", "body.create", "body.enable", "wheel.create", "wheel.enable",
      "body.start:set-after-instantiate", "wheel.start"}},
    {"ObjectsCreatedDuringUpdateStartBeforeLateUpdate",
     [](engine::World& w, Log& log) {
         struct Spawner : engine::Component {
             Log* log = nullptr;
             bool done = false;
             void Update() override {
                 if (done) return;
                 done = true;
                 auto* o = GetWorld()->CreateObject("spawned");
                 auto* r = o->AddComponent<Recorder>(log);
                 r->recordFrames = true;
                 r->field = "seen";
                 log->push_back("--spawned");
             }
         };
         w.CreateObject("s")->AddComponent<Spawner>()->log = &log;
         // The object appears in the middle of the Update walk, so in this frame it gets start and
         // late but no update. Its fixed call comes in the next frame, whose physics step is the
         // first of the two.
         w.Step(kFrame);
         w.Step(kFrame);
     },
     {"spawned.create", "spawned.enable", "--spawned", "spawned.start:seen", "spawned.late", "spawned.fixed",
      "spawned.update", "spawned.late"}},
    {"FlushDuringUpdateWaitsForTheWalkToEnd",
     [](engine::World& w, Log& log) {
         FlusherBetweenRecorders(w, log);
         w.Step(kFrame);
     },
     // Each survivor gets one Update; x goes between the Update and the LateUpdate walks.
     {"x.update", "--flushed, victim readable", "c.update", "d.update", "x.disable", "x.destroy", "c.late",
      "d.late"}},
    {"FlushDuringTheFocusCallWaitsForTheCallToEnd",
     [](engine::World& w, Log& log) {
         FlusherBetweenRecorders(w, log);
         w.SetApplicationFocus(false);
         log.push_back("--focus call returned");
     },
     {"x.blur", "--flushed, victim readable", "c.blur", "d.blur", "x.disable", "x.destroy",
      "--focus call returned"}},
    {"SceneLoadDuringUpdateIsBuiltAtTheEndOfTheFrame",
     [](engine::World& w, Log& log) {
         struct Loader : engine::Component {
             Log* log = nullptr;
             // Shared by the loader of each scene build: the reload destroys the loader, and a
             // plain member would be false again in the new one, which would then ask for another
             // load in its own first frame.
             std::shared_ptr<bool> asked;
             void Update() override {
                 if (*asked) return;
                 *asked = true;
                 // During an Update the load is only queued, yet true is returned; b still gets
                 // its update and late before it is torn down.
                 log->push_back(GetWorld()->LoadSceneNow(0) ? "--load asked" : "--load refused");
             }
         };
         auto asked = std::make_shared<bool>(false);
         w.RegisterScene(0, "Game", [&log, asked](engine::World& world) {
             auto* loader = world.CreateObject("loader")->AddComponent<Loader>();
             loader->log = &log;
             loader->asked = asked;
             world.CreateObject("b")->AddComponent<Recorder>(&log)->recordFrames = true;
         });
         w.GetClock().SetTimeScale(0.0f);
         w.LoadSceneNow(0);
         w.Step(kFrame);
         log.push_back("--loads " + std::to_string(w.SceneLoadCount()));
     },
     {"b.create", "b.enable", "b.start", "--load asked", "b.update", "b.late", "b.disable", "b.destroy",
      "b.create", "b.enable", "--loads 2"}},
    {"FocusReachesOnlyEnabledComponents",
     [](engine::World& w, Log& log) {
         w.CreateObject("on")->AddComponent<Recorder>(&log);
         auto* off = w.CreateObject("off");
         off->AddComponent<Recorder>(&log);
         w.Step(kFrame);
         off->SetActive(false);
         log.clear();
         w.SetApplicationFocus(false);
     },
     {"on.blur"}},
};

INSTANTIATE_TEST_SUITE_P(World, LifecycleOrder, ::testing::ValuesIn(kCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(SceneLoad, ReloadTearsDownAndRebuildsInSceneOrder) {
    Log log;  // outlives the world, whose teardown still records
    engine::World world;
    world.RegisterScene(0, "Game", [&log](engine::World& w) {
        w.CreateObject("first")->AddComponent<Recorder>(&log);
        w.CreateObject("second")->AddComponent<Recorder>(&log);
    });
    ASSERT_TRUE(world.LoadSceneNow(0));
    world.Step(kFrame);
    EXPECT_EQ(log, (Log{"first.create", "first.enable", "second.create", "second.enable", "first.start",
                        "second.start"}));
    // Refers to the old object itself. The rebuilt scene has a "first" of its own, so a search by
    // name couldn't show that the old one is gone.
    engine::Ref<engine::SceneObject> old = world.Find("first");
    log.clear();
    // Unlike LoadSceneNow, this waits for the next frame even when called between frames, so the
    // marker comes first. The last object created is then torn down first.
    world.LoadScene(0);
    log.push_back("--requested");
    world.Step(kFrame);
    EXPECT_FALSE(old);
    EXPECT_EQ(log, (Log{"--requested", "second.disable", "second.destroy", "first.disable", "first.destroy",
                        "first.create", "first.enable", "second.create", "second.enable"}));
    world.Step(kFrame);
    EXPECT_EQ(log.back(), "second.start");
    EXPECT_EQ(world.SceneLoadCount(), 2);
}

// Work between two scenes sees neither: the old scene is torn down before it, the new one
// is built after it. Between frames the load is done at once; asked for during an Update it
// is queued to the frame's end with its work, and every queued piece of work runs, in order.
TEST(SceneLoad, WorkBetweenScenesRunsAfterTheTeardownAndBeforeTheBuild) {
    Log log;
    engine::World world;
    world.RegisterScene(0, "Game",
                        [&log](engine::World& w) { w.CreateObject("a")->AddComponent<Recorder>(&log); });
    ASSERT_TRUE(world.LoadSceneNow(0));
    world.Step(kFrame);
    log.clear();
    ASSERT_TRUE(world.LoadSceneNow(
        0, [&] { log.push_back("--between, a gone: " + std::to_string(!world.Find("a"))); }));
    EXPECT_EQ(log, (Log{"a.disable", "a.destroy", "--between, a gone: 1", "a.create", "a.enable"}));
    EXPECT_EQ(world.SceneLoadCount(), 2);

    struct Asker : engine::Component {
        Log* log = nullptr;
        void Update() override {
            // The pointer is copied into the lambda because the Asker is destroyed in the
            // teardown, before this work runs; reading its member then would touch a dead object.
            GetWorld()->LoadScene(0, [l = log] { l->push_back("--first"); });
            GetWorld()->LoadSceneNow(0, [l = log] { l->push_back("--second"); });
            log->push_back("--asked");
        }
    };
    // Added from outside the scene's build function, so the rebuilt a has no Asker and the load
    // isn't asked for again. Two requests in one Update end in a single load: the count goes from
    // 2 to 3.
    world.Find("a")->AddComponent<Asker>()->log = &log;
    log.clear();
    world.Step(kFrame);
    EXPECT_EQ(log, (Log{"a.start", "--asked", "a.disable", "a.destroy", "--first", "--second", "a.create",
                        "a.enable"}));
    EXPECT_EQ(world.SceneLoadCount(), 3);
    log.clear();
    world.Step(kFrame);
    EXPECT_EQ(log, (Log{"a.start"})) << "the work ran once, with the load it came with";
}

// Programmer errors inside a frame stop the process rather than corrupt the walk.
struct MisuseCase {
    const char* name;
    std::function<void(engine::World&)> misuse;  // called from a component's Update
    const char* message;
};

class WalkMisuse : public ::testing::TestWithParam<MisuseCase> {};

TEST_P(WalkMisuse, StopsTheProcess) {
    // The threadsafe style starts the test program afresh for the death check instead of only
    // forking, at the cost of running the test up to that point again.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Misuser : engine::Component {
        std::function<void(engine::World&)> misuse;
        void Update() override { misuse(*GetWorld()); }
    };
    engine::World world;
    world.CreateObject("m")->AddComponent<Misuser>()->misuse = GetParam().misuse;
    // The Step runs in a child process, so the world in this one is never stepped and goes down
    // normally.
    EXPECT_DEATH(world.Step(kFrame), GetParam().message);
}

const MisuseCase kMisuses[] = {
    {"AWalkStartedInsideAWalk", [](engine::World& w) { w.SetApplicationPause(true); },
     "started from inside another walk"},
    {"AFrameSteppedInsideAFrame", [](engine::World& w) { w.Step(kFrame); }, "called from inside a frame"},
};

INSTANTIATE_TEST_SUITE_P(World, WalkMisuse, ::testing::ValuesIn(kMisuses),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(SceneLoad, UnknownIndexIsRefusedAndKeepsTheScene) {
    engine::World world;
    world.RegisterScene(0, "Game", [](engine::World& w) { w.CreateObject("kept"); });
    ASSERT_TRUE(world.LoadSceneNow(0));
    // The refusal comes before any teardown, so the scene in place is kept.
    EXPECT_FALSE(world.LoadSceneNow(7));
    EXPECT_NE(world.Find("kept"), nullptr);
}

}  // namespace

namespace {

TEST(WorldTeardown, DestroyingTheWorldTearsEveryComponentDownInOrder) {
    std::vector<std::string> log;
    {
        // The inner block ends the world's life before the comparison, with the log still there to
        // take its last lines.
        engine::World world;
        world.CreateObject("first")->AddComponent<enginetest::Recorder>(&log);
        world.CreateObject("second")->AddComponent<enginetest::Recorder>(&log);
        world.Step(1.0f / 60.0f);
        log.clear();
    }
    EXPECT_EQ(log, (std::vector<std::string>{"second.disable", "second.destroy", "first.disable",
                                             "first.destroy"}));
}

}  // namespace

namespace {

// Components leave the frame walks by their place in the world's list, which moves up each
// time the list is compacted: every removal, before and after compactions, takes out just
// its own component, whether it goes alone or with its object.
TEST(WorldTeardown, EachRemovalStopsExactlyItsOwnComponentsFrames) {
    std::vector<std::string> log;
    engine::World world;
    world.GetClock().SetTimeScale(0.0f);
    // Keeps the addresses of destroyed objects too, so an entry is not to be used again after its
    // Destroy.
    std::vector<engine::SceneObject*> objects;
    for (const char* name : {"a", "b", "c", "d", "e", "f"}) {
        engine::SceneObject* object = world.CreateObject(name);
        object->AddComponent<enginetest::Recorder>(&log)->recordFrames = true;
        objects.push_back(object);
    }
    // Joins the end of the world's list, not the place next to c's first recorder, which is why c2
    // updates after f.
    engine::Component* cSecond = objects[2]->AddComponent<enginetest::Recorder>(&log, "c2");
    static_cast<enginetest::Recorder*>(cSecond)->recordFrames = true;
    auto updated = [&] {
        log.clear();
        world.Step(kFrame);
        std::vector<std::string> names;
        for (const std::string& entry : log) {
            if (entry.ends_with(".update")) names.push_back(entry.substr(0, entry.find('.')));
        }
        return names;
    };
    EXPECT_EQ(updated(), (std::vector<std::string>{"a", "b", "c", "d", "e", "f", "c2"}));
    world.Destroy(objects[1]);  // "b": the ones after it move up
    EXPECT_EQ(updated(), (std::vector<std::string>{"a", "c", "d", "e", "f", "c2"}));
    // Takes c2 alone: object c keeps its first recorder and goes on updating. With e leaving in
    // the same frame, the list loses its end and an entry in the middle together.
    world.Destroy(cSecond);  // the last one, a component on its own
    world.Destroy(objects[4]);
    EXPECT_EQ(updated(), (std::vector<std::string>{"a", "c", "d", "f"}));
    // A newcomer after two compactions, then the object that came before it.
    world.CreateObject("g")->AddComponent<enginetest::Recorder>(&log)->recordFrames = true;
    // f lies just ahead of the newcomer g, so g moves up a place and must still get its update.
    world.Destroy(objects[5]);
    EXPECT_EQ(updated(), (std::vector<std::string>{"a", "c", "d", "g"}));
    world.Destroy(objects[0]);
    EXPECT_EQ(updated(), (std::vector<std::string>{"c", "d", "g"}));
}

}  // namespace

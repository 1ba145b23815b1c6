/*
 * Checks loading of scene templates by name through the AssetLoader that belongs to a World. Load
 * hands back a handle at once, and a later World::Step completes it and calls its observers, so
 * the tests step the world by hand between request and check. A finished handle can then create
 * instances; handles and tracked instances both keep the template resident until they are given up
 * and UnloadUnusedAssets runs. Copies of a handle share one load, so releasing one of them ends
 * the others too.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetLoader.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine_storage/StorageTestSupport.h"
#include "support/LogCatcher.h"

namespace {

// The expectations count whole steps, not seconds.
constexpr float kFrame = 0.05f;

// Starts one load from its Update in the frame it is told to, recording that frame.
class LoadsInUpdate : public engine::Component {
public:
    // Has to be a frame still to come, because Update compares for equality and a frame already
    // past would not match.
    std::uint64_t loadInFrame = 0;
    // 0 stands for "not yet" in this and the next field.
    std::uint64_t requestedIn = 0;
    std::uint64_t completedIn = 0;
    engine::LoadOperation handle;

protected:
    void Update() override {
        engine::World& world = GetWorldRef();
        // The handle check keeps the component to a single load even if Update ran again in the
        // same frame.
        if (world.GetClock().FrameCount() != loadInFrame || handle.IsValid()) return;
        requestedIn = world.GetClock().FrameCount();
        handle = engine::AssetLoader::Of(world).Load(engine::AssetReference("Crate"));
        // The observer holds this component and the world by address, so both must still exist
        // when the load completes.
        handle.OnCompleted(
            [this, &world](const engine::LoadOperation&) { completedIn = world.GetClock().FrameCount(); });
    }
};

class AssetLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.RegisterTemplate("Crate", [](engine::SceneObject& root) { root.SetName("Crate"); });
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.Step(kFrame);
    }
    engine::AssetLoader& Loader() { return engine::AssetLoader::Of(world); }

    // Declared before the world, so it is built first and destroyed last and can catch lines
    // logged during the world's whole life.
    enginetest::LogCatcher log;
    engine::World world;
};

// Even though the template is already registered, the result is held back until the next step, so
// code that runs after Load can still attach its observer in time.
TEST_F(AssetLoaderTest, CompletionComesInALaterFrameNeverInsideTheRequest) {
    engine::LoadOperation handle = Loader().Load(engine::AssetReference("Crate"));
    int calls = 0;
    handle.OnCompleted([&calls](const engine::LoadOperation& done) {
        ++calls;
        EXPECT_EQ(done.Status(), engine::LoadStatus::Succeeded);
    });
    EXPECT_TRUE(handle.IsValid());
    EXPECT_EQ(handle.Status(), engine::LoadStatus::InProgress);
    EXPECT_EQ(handle.Result(), "");
    EXPECT_EQ(calls, 0);
    Frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(handle.Status(), engine::LoadStatus::Succeeded);
    EXPECT_EQ(handle.Result(), "Crate");
    Frames(3);
    EXPECT_EQ(calls, 1);  // once only

    // A load asked for during a frame's update completes in the next frame, not this one.
    auto* loader = world.CreateObject("Loader")->AddComponent<LoadsInUpdate>();
    // Two frames ahead puts the request inside a coming step. Four steps cover both the request at
    // +2 and the completion at +3.
    loader->loadInFrame = world.GetClock().FrameCount() + 2;
    Frames(4);
    ASSERT_NE(loader->requestedIn, 0u);
    EXPECT_EQ(loader->completedIn, loader->requestedIn + 1);
}

TEST_F(AssetLoaderTest, LoadFramesSetsTheDelayAndCompletionsKeepRequestOrder) {
    // The delay counts steps: after two all three loads are still in progress, and the third
    // completes them together.
    Loader().SetLoadFrames(3);
    std::vector<std::string> order;
    engine::LoadOperation first = Loader().Load(engine::AssetReference("Crate"));
    // A load that will fail waits out the same delay and keeps its place in the order.
    engine::LoadOperation second = Loader().Load(engine::AssetReference("Missing"));
    engine::LoadOperation third = Loader().Load(engine::AssetReference("Crate"));
    // Observers are attached in a different order from the requests, so the expected result can
    // only come from the request order.
    third.OnCompleted([&order](const engine::LoadOperation&) { order.push_back("third"); });
    first.OnCompleted([&order](const engine::LoadOperation&) { order.push_back("first"); });
    second.OnCompleted([&order](const engine::LoadOperation&) { order.push_back("second"); });
    Frames(2);
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(Loader().LoadsInProgress(), 3u);
    Frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "third"}));
    EXPECT_EQ(Loader().LoadsInProgress(), 0u);
    // Two loads of the same template are different operations; equality means the same load, as it
    // does for a copy.
    EXPECT_FALSE(first == third);
    EXPECT_TRUE(first == engine::LoadOperation(first));
}

// A bad name does not make Load itself fail: it still gives a handle, which turns to Failed in the
// next step and calls its observer like any other.
TEST_F(AssetLoaderTest, MissingOrUnsetTemplatesFailWithALogLine) {
    struct Case {
        const char* name;
        std::string templateName;
    };
    for (const Case& c : {Case{"missing", "Nowhere"}, Case{"unset", ""}}) {
        SCOPED_TRACE(c.name);
        // The log keeps growing over both cases, so each compares with its own starting count.
        const std::size_t before = log.CountUnder("AssetLoader");
        engine::LoadOperation handle = Loader().Load(engine::AssetReference(c.templateName));
        bool called = false;
        handle.OnCompleted([&called](const engine::LoadOperation& done) {
            called = true;
            EXPECT_EQ(done.Status(), engine::LoadStatus::Failed);
        });
        Frames(1);
        EXPECT_TRUE(called);
        EXPECT_EQ(handle.Status(), engine::LoadStatus::Failed);
        EXPECT_TRUE(handle.IsDone());
        EXPECT_EQ(handle.Result(), "");
        // Checked before Instantiate, which adds a line of its own.
        EXPECT_EQ(log.CountUnder("AssetLoader"), before + 1);
        EXPECT_EQ(Loader().Instantiate(handle), nullptr);  // logged too
        // A failed handle stays live until it is released; without this the final count would not
        // be 0.
        EXPECT_TRUE(Loader().Release(handle));
    }
    EXPECT_EQ(Loader().LiveHandles(), 0u);
}

TEST_F(AssetLoaderTest, ReleaseEndsEveryCopyAndSilencesAnUnfinishedLoad) {
    engine::LoadOperation handle = Loader().Load(engine::AssetReference("Crate"));
    engine::LoadOperation copy = handle;
    bool called = false;
    handle.OnCompleted([&called](const engine::LoadOperation&) { called = true; });
    EXPECT_EQ(Loader().LiveHandles(), 1u);
    EXPECT_TRUE(Loader().Release(handle));
    EXPECT_FALSE(handle.IsValid());
    EXPECT_FALSE(copy.IsValid());
    EXPECT_EQ(copy.Status(), engine::LoadStatus::None);
    EXPECT_FALSE(Loader().Release(copy));  // already gone
    // One step would have been enough to complete the load, so two show that the observer was
    // dropped with it.
    Frames(2);
    EXPECT_FALSE(called);
    EXPECT_EQ(Loader().LiveHandles(), 0u);
}

TEST_F(AssetLoaderTest, AnObserverAddedAfterCompletionIsCalledInTheNextFrame) {
    engine::LoadOperation handle = Loader().Load(engine::AssetReference("Crate"));
    Frames(1);
    int calls = 0;
    // Attaching to a finished load does not call back on the spot, so an observer never runs
    // inside OnCompleted here either; it has to wait for a step.
    handle.OnCompleted([&calls](const engine::LoadOperation&) { ++calls; });
    EXPECT_EQ(calls, 0);
    Frames(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(AssetLoaderTest, ARoutineWaitsForTheLoadOrForItsRelease) {
    auto* owner = world.CreateObject("Owner")->AddComponent<engine::Component>();
    engine::LoadOperation done = Loader().Load(engine::AssetReference("Crate"));
    engine::LoadOperation dropped = Loader().Load(engine::AssetReference("Crate"));
    // Applies to loads requested from now on. The two before it keep the short delay and finish
    // within the three steps below, while this one would need 50.
    Loader().SetLoadFrames(50);
    engine::LoadOperation slow = Loader().Load(engine::AssetReference("Crate"));
    engine::LoadStatus seen = engine::LoadStatus::None;
    bool droppedResumed = false;
    // The handle and the reference are passed as parameters, which live in the coroutine's own
    // frame. Captures would belong to the temporary lambda, which is gone after this statement
    // while the routine is still waiting.
    owner->StartRoutine([](engine::LoadOperation h, engine::LoadStatus& out) -> engine::Routine {
        co_await h.UntilDone();
        out = h.Status();
    }(done, seen));
    owner->StartRoutine([](engine::LoadOperation h, bool& out) -> engine::Routine {
        co_await h.UntilDone();
        out = true;
    }(slow, droppedResumed));
    Frames(3);
    EXPECT_EQ(seen, engine::LoadStatus::Succeeded);
    EXPECT_FALSE(droppedResumed);
    // Releasing ends the wait although the load never finished; otherwise a routine waiting on a
    // dropped load would stay suspended for good.
    Loader().Release(slow);
    Frames(2);
    EXPECT_TRUE(droppedResumed);
    Loader().Release(done);
    Loader().Release(dropped);
    EXPECT_EQ(Loader().LiveHandles(), 0u);
}

TEST_F(AssetLoaderTest, TemplatesStayResidentWhileAHandleOrATrackedInstanceUsesThem) {
    engine::LoadOperation handle = Loader().Load(engine::AssetReference("Crate"));
    Frames(1);
    EXPECT_TRUE(Loader().IsResident("Crate"));
    engine::SceneObject* parent = world.CreateObject("Parent");
    engine::SceneObject* crate =
        Loader().Instantiate(handle, {1.0f, 2.0f, 3.0f}, glm::quat(1, 0, 0, 0), parent);
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->Parent(), parent);
    EXPECT_EQ(crate->GetTransform().Position(), glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_TRUE(Loader().IsTrackedInstance(*crate));

    // With the handle gone the instance is the only thing that keeps Crate resident, so nothing
    // can be unloaded yet.
    Loader().Release(handle);
    EXPECT_EQ(Loader().UnloadUnusedAssets(), 0);  // the instance still uses it
    EXPECT_TRUE(Loader().IsResident("Crate"));
    EXPECT_TRUE(Loader().ReleaseInstance(*crate));
    // The instance is no longer tracked after the first call, so a second one reports false.
    EXPECT_FALSE(Loader().ReleaseInstance(*crate));
    EXPECT_EQ(Loader().UnloadUnusedAssets(), 1);
    EXPECT_FALSE(Loader().IsResident("Crate"));
    // Counts the calls, including the one that unloaded nothing.
    EXPECT_EQ(Loader().UnloadRequests(), 2);
    EXPECT_EQ(world.Find("Parent/Crate"), crate);  // releasing an instance does not destroy it
}

TEST_F(AssetLoaderTest, ADestroyedInstanceNoLongerHoldsItsTemplate) {
    engine::LoadOperation handle = Loader().Load(engine::AssetReference("Crate"));
    Frames(1);
    engine::SceneObject* crate = Loader().Instantiate(handle);
    ASSERT_NE(crate, nullptr);
    engine::SceneObject* other = world.CreateObject("Other");
    // From here on the template depends on the instance alone, so the last check can only pass if
    // destroying it ended the tracking.
    Loader().Release(handle);
    world.Destroy(other);
    Frames(1);
    EXPECT_EQ(Loader().TrackedInstances(), 1u);  // another object's end changes nothing
    world.Destroy(crate);
    // The destruction is given one step to take effect before the count is read.
    Frames(1);
    EXPECT_EQ(Loader().TrackedInstances(), 0u);
    EXPECT_EQ(Loader().UnloadUnusedAssets(), 1);
}

// A plain test rather than the fixture, because the world has to be destroyed while the handle is
// still in scope. The handle must then answer without reaching into the loader that went with it.
TEST(AssetLoaderLifetime, HandlesOutlivingTheirWorldReadAsReleased) {
    engine::LoadOperation handle;
    {
        engine::World world;
        world.RegisterTemplate("Crate", [](engine::SceneObject&) {});
        handle = engine::AssetLoader::Of(world).Load(engine::AssetReference("Crate"));
        world.Step(kFrame);
        EXPECT_TRUE(handle.Succeeded());
    }
    EXPECT_FALSE(handle.IsValid());
    EXPECT_EQ(handle.Status(), engine::LoadStatus::None);
}

}  // namespace

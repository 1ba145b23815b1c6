// The connectivity check: lost connection shows the no-internet panel and freezes the game, Retry
// restores it once the network is back. Every case answers through the device's internet
// override or an injected probe; none touches the network.

#include <atomic>

#include "General/ConnectivityChecker.h"
#include "UI/NoInternetView.h"
#include "engine/core/DeviceFacts.h"
#include "game_progression/ProgressionTestSupport.h"
#include "support/LogCatcher.h"

namespace {

// Gives the world device facts that a test can change at will, and a checker whose probe only
// counts its calls. Tests set the override, trigger a check, step a frame and then look at the
// panel and the time scale.
class ConnectivityCheckerTest : public progression_test::ProgressionTest {
protected:
    void SetUp() override {
        ProgressionTest::SetUp();
        // The world gets the address of this member, so a later change to its override is what the
        // next check reads.
        world.SetService<engine::DeviceFacts>(&device);
    }
    // The checker with a probe that counts its calls; it runs its own start-up check.
    void AddChecker(bool probeAnswer = true) {
        probeAnswer_ = probeAnswer;
        engine::SceneObject* object = world.CreateObject("ConnectivityChecker", canvas);
        checker = object->AddComponent<ConnectivityChecker>();
        checker->SetInternetProbe([this] {
            ++probeCalls;
            return probeAnswer_.load();
        });
        Frames(1);
    }
    bool PanelShown() const { return PanelOpen(resources->panel_no_internet); }
    ConnectivityCheckerView* Panel() const {
        for (const engine::Ref<engine::SceneObject>& o : resources->panel_no_internet.spawnedObjects) {
            // A closed panel may stay in the list until it is really destroyed. Skipping those
            // makes a closed panel count as gone.
            if (o.Get() != nullptr && !o->IsDestroyQueued())
                return o->GetComponent<ConnectivityCheckerView>();
        }
        return nullptr;
    }
    float TimeScale() { return world.GetClock().TimeScale(); }
    // Presses Retry through its button, as a player would. A failed assertion in here leaves only
    // this helper, not the test that called it.
    void Retry() {
        ConnectivityCheckerView* panel = Panel();
        ASSERT_NE(panel, nullptr);
        ASSERT_NE(panel->_btn_retry.Get(), nullptr);
        EXPECT_TRUE(panel->_btn_retry->Click());
        Frames(1);
    }

    engine::DeviceFacts device;
    ConnectivityChecker* checker = nullptr;
    // The probe runs on another thread while the test reads the count and changes the answer, so
    // both are atomic.
    std::atomic<int> probeCalls{0};
    std::atomic<bool> probeAnswer_{true};
};

TEST_F(ConnectivityCheckerTest, LostAndRegainedThroughRetry) {
    device.internetOverride = true;
    AddChecker();
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(TimeScale(), 1.0f);

    device.internetOverride = false;
    checker->CheckInternetAvailability();
    Frames(1);
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(TimeScale(), 0.0f);
    EXPECT_TRUE(checker->IsGamePaused());
    ASSERT_NE(Panel(), nullptr);
    EXPECT_EQ(Panel()->_txt_message->Text(), ConnectivityCheckerView::kMessageText);

    // A retry without a network must leave the panel and the freeze as they are.
    Retry();  // still offline
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(TimeScale(), 0.0f);
    EXPECT_TRUE(checker->IsGamePaused());

    device.internetOverride = true;
    Retry();
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_FALSE(checker->IsGamePaused());
    // Besides showing the game as running, the checker must have let go of its hold, or it would
    // stop the clock again.
    EXPECT_FALSE(checker->IsHoldingGame());
    EXPECT_EQ(probeCalls.load(), 0) << "an override never asks the network";
}

TEST_F(ConnectivityCheckerTest, StartUpCheckFreezesWhenOffline) {
    device.internetOverride = false;
    AddChecker();
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(TimeScale(), 0.0f);
    EXPECT_EQ(resources->panel_no_internet.spawnedObjects.size(), 1u);
    // A second failed check while the panel is open must reuse it and not add another.
    checker->CheckInternetAvailability();
    Frames(1);
    EXPECT_EQ(resources->panel_no_internet.spawnedObjects.size(), 1u) << "the panel exists at most once";
    EXPECT_EQ(probeCalls.load(), 0);
}

TEST_F(ConnectivityCheckerTest, NothingResumesTheGameBehindThePanel) {
    device.internetOverride = false;
    AddChecker();
    // Stands for other game code starting the clock again. The checker has to put it back to 0 by
    // the next frame for as long as it holds the game.
    world.GetClock().SetTimeScale(1.0f);
    Frames(1);
    EXPECT_EQ(TimeScale(), 0.0f);
}

TEST_F(ConnectivityCheckerTest, RegainingFocusChecksAgain) {
    device.internetOverride = true;
    AddChecker();
    device.internetOverride = false;
    world.SetApplicationFocus(false);
    Frames(1);
    EXPECT_FALSE(PanelShown()) << "losing focus checks nothing";
    world.SetApplicationFocus(true);
    Frames(1);
    EXPECT_TRUE(PanelShown());
    device.internetOverride = true;
    world.SetApplicationFocus(false);
    // Focus goes and returns with no frame between, and that must still count as regaining it.
    world.SetApplicationFocus(true);
    Frames(1);
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_EQ(probeCalls.load(), 0);
}

TEST_F(ConnectivityCheckerTest, AnOnlineCheckNeverResumesAGamePausedElsewhere) {
    device.internetOverride = true;
    AddChecker();
    world.GetClock().SetTimeScale(0.0f);  // the pause menu, say
    checker->CheckInternetAvailability();
    Frames(1);
    // The checker may end only a freeze it made itself, so being online is no reason to touch this
    // one.
    EXPECT_EQ(TimeScale(), 0.0f);
}

TEST_F(ConnectivityCheckerTest, WithoutAnOverrideTheProbeAnswersOffTheMainThread) {
    struct Case {
        bool reachable;
        bool panel;
        float timeScale;
    };
    // The offline case goes first and both share one checker, so the second case also proves that
    // the panel closes and time runs again.
    for (const Case& c : {Case{false, true, 0.0f}, Case{true, false, 1.0f}}) {
        SCOPED_TRACE(c.reachable);
        if (checker == nullptr) AddChecker(c.reachable);  // its start-up check uses the probe
        probeAnswer_ = c.reachable;
        // The start-up check may still be running. Waiting for it makes sure that the next check
        // is a new one that uses the answer just set.
        checker->WaitForCheck();
        checker->CheckInternetAvailability();
        EXPECT_TRUE(checker->IsCheckRunning());
        checker->WaitForCheck();
        EXPECT_FALSE(checker->IsCheckRunning());
        // The panel and the clock are read only after a frame, which gives the main thread its
        // turn once the probe has answered.
        Frames(1);
        EXPECT_EQ(PanelShown(), c.panel);
        EXPECT_EQ(TimeScale(), c.timeScale);
    }
    // Each case asks once, which makes two. The start-up check may add another, so the count is a
    // lower bound.
    EXPECT_GE(probeCalls.load(), 2);
}

TEST_F(ConnectivityCheckerTest, TheProbeIsNeverCalledWhenOverridden) {
    for (bool online : {true, false}) {
        device.internetOverride = online;
        if (checker == nullptr) AddChecker();
        checker->CheckInternetAvailability();
        // An override answers on the spot, so no background check is ever started.
        EXPECT_FALSE(checker->IsCheckRunning());
        world.SetApplicationFocus(true);
        Frames(2);
    }
    // The last pass ended offline, so the panel is open and its retry is covered too.
    if (ConnectivityCheckerView* panel = Panel()) panel->Retry();
    Frames(1);
    EXPECT_EQ(probeCalls.load(), 0);
}

TEST_F(ConnectivityCheckerTest, OverrideComesFromTheOfflineAndOnlineFlags) {
    struct Case {
        const char* flag;
        const char* value;
        bool panel;
    };
    // An empty value, "true" and "1" all switch a flag on. The cases alternate between offline and
    // online, so each one has to change the panel and cannot pass on the state left by the one
    // before.
    for (const Case& c : {Case{"offline", "", true}, Case{"online", "", false}, Case{"offline", "true", true},
                          Case{"online", "1", false}}) {
        SCOPED_TRACE(c.flag);
        ASSERT_TRUE(device.ApplyOverride(c.flag, c.value, nullptr));
        if (checker == nullptr) AddChecker();
        checker->CheckInternetAvailability();
        Frames(1);
        EXPECT_EQ(PanelShown(), c.panel);
    }
    EXPECT_EQ(probeCalls.load(), 0);
}

// Uses a bare world without the fixture, since the fixture would register device facts.
TEST(ConnectivityCheckerNoDeviceTest, AWorldWithoutDeviceFactsIsTakenAsOnlineAndNeverProbed) {
    // Created before the world, so no message from the checker is missed.
    enginetest::LogCatcher log;
    engine::World world{3};
    auto* checker = world.CreateObject("ConnectivityChecker")->AddComponent<ConnectivityChecker>();
    // One step runs the start-up check, which must neither start a probe nor freeze the game.
    world.Step(0.05f);
    EXPECT_FALSE(checker->IsCheckRunning());
    EXPECT_FALSE(checker->IsHoldingGame());
    EXPECT_EQ(world.GetClock().TimeScale(), 1.0f);
    EXPECT_TRUE(log.Contains("no device facts"));
}

}  // namespace

// The driving controls: loading from the panel template, feeding the car controller from the
// hold and steering buttons, the speed, RPM and gear displays, the exit button's rule and
// leaving the car.

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/VehicleController.h"
#include "engine/ui/Image.h"
#include "game_hud/HudTestSupport.h"

namespace {

// Every test here starts with a car standing on the ground, marked as driven, and the panel loaded
// and run for one frame. The raw pointers do not own what they point to: once a test has closed or
// destroyed the panel, `panel` and `view` must no longer be followed, which is why such tests go
// on to check `refs` instead.
class VehicleControlsTest : public hud_test::HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        engine::SceneObject* ground = world.CreateObject("Ground");
        ground->GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
        // A height of 1 centred on y = -0.5 puts the top face at y = 0, and the car is then placed
        // at y = 0.6, above it.
        ground->AddComponent<engine::BoxCollider>()->size = {400.0f, 1.0f, 400.0f};
        car = static_cast<ControllableVehicle*>(Place(0, true, {0.0f, 0.6f, 0.0f}));
        // A fatal failure in SetUp makes googletest skip the test body, so the tests can use these
        // pointers without checking them again.
        ASSERT_NE(car, nullptr);
        UntilReady(*car);
        controller = car->physicsController.Get();
        ASSERT_NE(controller, nullptr);
        // The car is given control and the player marked as driving before the panel loads,
        // because no SetVehicle call follows: the view has to find the driven car by itself.
        controller->canControl = true;
        manager->SetDrivingVehicle(true);
        panel = resources->Load_VehicleControls(canvas);
        ASSERT_NE(panel, nullptr);
        view = panel->GetComponent<VehicleControlsView>();
        ASSERT_NE(view, nullptr);
        Frames(1);
    }
    std::string Text(const engine::Ref<engine::UIText>& text) const { return text->Text(); }
    bool ExitShown() const { return Shown(&view->_btn_exitVehicle->GetObject()); }
    // Drives until `done` or about `seconds` pass.
    template <class Done>
    void DriveUntil(double seconds, Done done) {
        // The condition is tested before each frame, so no frame runs if it already holds. Nothing
        // is returned, so a caller that must tell success from running out of time has to check
        // the condition again afterwards.
        const double end = Now() + seconds;
        while (Now() < end && !done()) Frames(1);
    }

    ControllableVehicle* car = nullptr;
    engine::VehicleController* controller = nullptr;
    engine::SceneObject* panel = nullptr;
    VehicleControlsView* view = nullptr;
};

TEST_F(VehicleControlsTest, ThePanelLoadsFromItsTemplateWithEveryControl) {
    EXPECT_EQ(refs->vehicleControlsView.Get(), view);
    EXPECT_EQ(panel->Parent(), canvas);
    for (const char* name : {"Throttle", "Brake", "HandBrake", "SteerLeft", "SteerRight", "ExitVehicle"}) {
        SCOPED_TRACE(name);
        engine::SceneObject* button = panel->Find(name);
        // The assertion leaves the whole test at the first missing button, since the next line
        // would follow a null pointer.
        ASSERT_NE(button, nullptr);
        EXPECT_NE(button->GetComponent<engine::UIButton>(), nullptr);
    }
    EXPECT_EQ(view->GetVehicle(), car) << "without SetVehicle it finds the car the player drives";
    EXPECT_EQ(Text(view->_txt_speed), "0 <size=50>KM/H");
    EXPECT_TRUE(ExitShown()) << "a standing car can be left";
}

// GearLabel is called without a view, so this test needs neither the fixture nor a world.
TEST(VehicleControlsGear, TheLabelNamesForwardGearsFromOneThenNeutralAndReverse) {
    const std::pair<int, const char*> cases[] = {{-1, "R"}, {0, "N"}, {1, "1"}, {5, "5"}};
    for (const auto& [gear, label] : cases) EXPECT_EQ(VehicleControlsView::GearLabel(gear), label) << gear;
}

TEST_F(VehicleControlsTest, HoldButtonsDriveTheCarAndTheGaugesFollow) {
    // The button stays pressed until the release further down, so the throttle input has to hold
    // through all the frames of the drive.
    view->_btn_throttle->OnPointerPress({0, 0});
    Frames(1);
    EXPECT_EQ(controller->throttle, 1.0f);
    EXPECT_FALSE(ExitShown()) << "no exit with the throttle held";

    DriveUntil(6.0, [this] { return controller->SpeedKmh() > 20.0f; });
    ASSERT_GT(controller->SpeedKmh(), 20.0f);
    Frames(1);
    const std::string speed = Text(view->_txt_speed);
    EXPECT_NE(speed.find(" <size=50>KM/H"), std::string::npos);
    // atof stops at the space before the size tag, so a text of "21 <size=50>KM/H" reads as 21,
    // which is within 1.5 of a car doing 20.4.
    EXPECT_NEAR(std::atof(speed.c_str()), controller->SpeedKmh(), 1.5);
    // The next check relies on a forward gear: its label is the plain number, while gear 0 would
    // show "N" and not "0".
    ASSERT_GE(controller->Gear(), 1);
    EXPECT_EQ(Text(view->_txt_gear), std::to_string(controller->Gear()));
    auto* bar = dynamic_cast<engine::Image*>(view->_img_rpm_bar.Get());
    ASSERT_NE(bar, nullptr);
    EXPECT_GT(bar->GetFillAmount(), 0.0f);
    EXPECT_LE(bar->GetFillAmount(), 1.0f);
    // The bar shows engine speed as a share of the tuned maximum. With a maximum of 6000, 3000 rpm
    // fills 0.5 of it, and the tolerance of 0.05 allows 300 rpm either way.
    EXPECT_NEAR(bar->GetFillAmount(), controller->EngineRpm() / controller->tuning.maxEngineRpm, 0.05f);

    view->_btn_throttle->OnPointerRelease({0, 0});
    view->_btn_brake->OnPointerPress({0, 0});
    Frames(1);
    EXPECT_EQ(controller->throttle, 0.0f);
    EXPECT_EQ(controller->brake, 1.0f);
    DriveUntil(10.0, [this] { return controller->SpeedKmh() < 1.0f; });
    // The car has slowed to under 1 km/h by now, so the held brake is what hides the button:
    // letting it go and running one frame brings the button back.
    EXPECT_FALSE(ExitShown()) << "no exit with the brake fully held";
    view->_btn_brake->OnPointerRelease({0, 0});
    Frames(1);
    EXPECT_EQ(controller->brake, 0.0f);
    EXPECT_TRUE(ExitShown());
}

// Left counts as -1 and right as 1, so holding both cancels out to 0, the same as holding neither.
TEST_F(VehicleControlsTest, SteeringAndHandbrakeInputs) {
    struct Case {
        const char* left;
        const char* right;
        float steering;
    };
    for (const Case& c :
         {Case{"held", "", -1.0f}, Case{"", "held", 1.0f}, Case{"held", "held", 0.0f}, Case{"", "", 0.0f}}) {
        SCOPED_TRACE(testing::Message() << "left '" << c.left << "' right '" << c.right << "'");
        // Button states carry over from one case to the next, so just the differences are applied:
        // going from the first case to the second releases left and presses right. The last case
        // leaves both released for the direct calls below.
        for (auto [button, held] : {std::pair{view->_btn_steerLeft.Get(), std::string(c.left) == "held"},
                                    std::pair{view->_btn_steerRight.Get(), std::string(c.right) == "held"}}) {
            if (held && !button->IsPressed()) button->OnPointerPress({0, 0});
            if (!held && button->IsPressed()) button->OnPointerRelease({0, 0});
        }
        Frames(1);
        EXPECT_EQ(controller->steering, c.steering);
    }
    // No frame runs between these direct calls and their checks, so each call has to write to the
    // controller itself.
    view->SteerInput(7);  // out of range: clamped
    EXPECT_EQ(controller->steering, 1.0f);
    view->HandBrakeInput(true);
    EXPECT_EQ(controller->handbrake, 1.0f);
    view->HandBrakeInput(false);
    EXPECT_EQ(controller->handbrake, 0.0f);
}

TEST_F(VehicleControlsTest, TheKeyboardDrivesLikeTheButtons) {
    struct Case {
        const char* key;
        // A pointer to member lets each row name the controller input its key should move, so one
        // loop can check throttle, brake, steering and handbrake.
        float engine::VehicleController::*input;
        float value;
    };
    using C = engine::VehicleController;
    const Case cases[] = {{"W", &C::throttle, 1.0f},     {"Up", &C::throttle, 1.0f},
                          {"S", &C::brake, 1.0f},        {"Down", &C::brake, 1.0f},
                          {"A", &C::steering, -1.0f},    {"D", &C::steering, 1.0f},
                          {"Space", &C::handbrake, 1.0f}};
    engine::Input& input = world.GetInput();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        input.PressKey(c.key);
        Frames(1);
        EXPECT_EQ(controller->*c.input, c.value);
        // The release and the frame after it return the input to 0, so the next key starts from
        // rest; otherwise "Up" could pass on what "W" left behind.
        input.ReleaseKey(c.key);
        Frames(1);
        EXPECT_EQ(controller->*c.input, 0.0f);
    }
}

TEST_F(VehicleControlsTest, TheEKeyLeavesTheCarOnlyWhileTheExitButtonIsShown) {
    int left = 0;
    // This callback just counts and leaves the driving state alone, so the cleared panel reference
    // checked at the end comes from the view's own exit.
    view->interactWithVehicle = [&left] { ++left; };
    engine::Input& input = world.GetInput();
    // The value is set on the controller and not through a button. The test relies on the view
    // leaving it in place over the following frames while no button or key is held.
    controller->throttle = 1.0f;  // moving off: no exit button
    Frames(10);
    ASSERT_FALSE(ExitShown());
    input.TapKey("E");
    Frames(1);
    EXPECT_EQ(left, 0);

    controller->throttle = 0.0f;
    controller->brake = 1.0f;
    DriveUntil(5.0, [this] { return std::abs(controller->SpeedKmh()) < 0.5f; });
    // The brake has to come up before the check, since a fully pressed brake hides the button even
    // when the car stands still.
    controller->brake = 0.0f;
    Frames(1);
    ASSERT_TRUE(ExitShown());
    input.TapKey("E");
    Frames(1);
    EXPECT_EQ(left, 1);
    EXPECT_EQ(refs->vehicleControlsView.Get(), nullptr);
}

TEST_F(VehicleControlsTest, TheExitButtonShowsOnlyWhenStandingWithNoPedalFullyPressed) {
    struct Case {
        float throttle;
        float brake;
        bool shown;
    };
    // The last row shows that a half pressed pedal does not count: 0.5 throttle keeps the button,
    // 1.0 hides it.
    const Case cases[] = {{0.0f, 0.0f, true}, {1.0f, 0.0f, false}, {0.0f, 1.0f, false}, {0.5f, 0.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.throttle << " throttle, " << c.brake << " brake");
        // Each case first brakes to a stop, because the one before may have set the car moving.
        // The pedals under test then act for a single frame, too short for the speed to decide the
        // result.
        controller->throttle = 0.0f;
        controller->brake = 1.0f;
        DriveUntil(5.0, [this] { return controller->SpeedKmh() < 0.5f; });
        controller->throttle = c.throttle;
        controller->brake = c.brake;
        Frames(1);
        EXPECT_EQ(ExitShown(), c.shown);
    }
}

TEST_F(VehicleControlsTest, ACarRollingBackwardsOffersNoExit) {
    // At a standstill the brake, let go and pressed again, drives backwards.
    controller->brake = 0.0f;
    // The controller has to step with the brake up before it is pressed again, or there would be
    // no letting go for it to notice.
    Frames(2);
    controller->brake = 1.0f;
    DriveUntil(15.0, [this] { return controller->SpeedKmh() < -20.0f; });
    controller->brake = 0.0f;  // no pedal: only the speed keeps the button away
    Frames(1);
    // Speed is negative in reverse. The drive aims for -20 and this check asks for -15, which
    // leaves room for the frame that runs without a pedal.
    ASSERT_LT(controller->SpeedKmh(), -15.0f);
    EXPECT_FALSE(ExitShown());
    // The display drops the sign: a car at -18 km/h shows 18.
    EXPECT_EQ(Text(view->_txt_speed).find('-'), std::string::npos) << Text(view->_txt_speed);
    // Half throttle is enough to stop the car and does not hide the button by itself, so the pedal
    // can stay down for the final check. Full throttle would fail there.
    controller->throttle = 0.5f;  // in reverse the throttle brakes
    DriveUntil(20.0, [this] { return std::abs(controller->SpeedKmh()) < 0.5f; });
    Frames(1);
    EXPECT_TRUE(ExitShown()) << "stopped again, the car can be left";
}

// Once the view has its car, GetVehicle keeps returning it without asking again whether the car is
// under the player's control.
TEST_F(VehicleControlsTest, ThePanelTakesItsCarOnceAndIsTheSceneReferenceWhileItExists) {
    EXPECT_EQ(refs->vehicleControlsView.Get(), view);
    ASSERT_EQ(view->GetVehicle(), car);
    // The car is kept even when it no longer reads as driven (control taken away for a panel).
    controller->canControl = false;
    EXPECT_EQ(view->GetVehicle(), car);
    controller->canControl = true;
    world.Destroy(panel);
    Frames(1);
    EXPECT_EQ(refs->vehicleControlsView.Get(), nullptr);
}

TEST_F(VehicleControlsTest, ExitingLeavesTheCarAndUnloadsThePanel) {
    int left = 0;
    view->interactWithVehicle = [&left, this] {
        ++left;
        manager->SetDrivingVehicle(false);
    };
    refs->controls->SetActive(false);
    ASSERT_TRUE(view->_btn_exitVehicle->Click());
    EXPECT_EQ(left, 1);
    EXPECT_TRUE(FpsShown());
    // The scene reference is already empty when the click returns, before another frame runs. The
    // panel object itself is checked after the next frame, through a reference that can tell when
    // its object is gone.
    EXPECT_EQ(refs->vehicleControlsView.Get(), nullptr);
    engine::Ref<engine::SceneObject> gone = panel;
    Frames(1);
    EXPECT_FALSE(gone.IsValid());
    EXPECT_FALSE(PanelOpen(resources->panel_vehicleControls));
}

TEST_F(VehicleControlsTest, DuringTheRepairStepADamagedCarIsLeftBusy) {
    General().SetOnBoardingComplete(false);
    int steps = 0;
    // Just this one step is reported as in progress, so the view has to ask for it by exactly this
    // name to take the tutorial branch.
    view->isTutorialStepInProgress = [](std::string_view s) {
        return s == "repairAndTakeVehicleToGarage_InProgress";
    };
    view->continueTutorial = [&steps](bool) { ++steps; };
    engine::SceneObject* wall = world.CreateObject("Wall");
    car->CollisionReported(car->PhysicalStatus()->VehicleParts()[0]->GetObject(), wall, 8.0f, 30.0f);
    // The branch under test is for a damaged car, so the test stops here if the reported impact
    // broke nothing.
    ASSERT_GT(car->PhysicalStatus()->BrokenPiecesCount(), 0);
    // The controls are hidden first, so the last check passes only if ExitVehicle shows them
    // again.
    refs->controls->SetActive(false);
    view->ExitVehicle();
    EXPECT_EQ(steps, 1);
    EXPECT_TRUE(car->vehicleIsBusy);
    EXPECT_TRUE(Shown(refs->controls.Get()));
}

}  // namespace

// Walking, looking and sprinting with the character controller.

#include "engine/audio/AudioClip.h"
#include "engine/physics/CharacterController.h"
#include "engine/ui/Image.h"
#include "game_hud/HudTestSupport.h"

namespace {

// Puts the player on a flat floor with a character controller and a camera pivot, and lets it
// settle before a test starts. Tests then drive it with scripted moves, mouse input or direct
// calls and compare positions before and after.
class PlayerWalkTest : public hud_test::HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        engine::SceneObject* ground = world.CreateObject("Ground");
        ground->GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
        // The box is 1 unit thick and centred at y -0.5, so its top face lies exactly at y 0.
        ground->AddComponent<engine::BoxCollider>()->size = {200.0f, 1.0f, 200.0f};
        player->GetTransform().SetPosition({0.0f, 1.05f, 0.0f});
        controller = player->GetObject().AddComponent<engine::CharacterController>();
        player->_controller = controller;
        // The pivot is a child of the player: the player itself turns left and right, while the
        // pivot carries the pitch in its local rotation.
        pivot = world.CreateObject("CameraFollowPoint", &player->GetObject());
        pivot->GetTransform().SetLocalPosition({0.0f, 0.7f, 0.0f});
        player->_camera_follow_point = pivot;
        // A few frames for the controller to find the ground, so the start positions the tests
        // record are resting ones.
        Frames(5);
    }
    engine::CharacterController* controller = nullptr;
    engine::SceneObject* pivot = nullptr;
};

TEST_F(PlayerWalkTest, WalkingForwardMovesAtWalkingSpeedAndStaysGrounded) {
    const glm::vec3 start = player->GetTransform().Position();
    // The second component of the move is forward, which is +z here. The push lasts 3 seconds but
    // only 2 are measured, so the player is still at walking speed when the checks run.
    player->SetScriptedMove({0.0f, 1.0f}, 3.0f);
    Seconds(2.0);
    const glm::vec3 end = player->GetTransform().Position();
    EXPECT_GT(end.z - start.z, 7.0f);  // 5 units per second after a short speed-up
    // Two full seconds at 5 would give 10. The lower bound of 7 leaves room for the speed-up, and
    // 10.5 fails if movement is applied twice in a frame.
    EXPECT_LT(end.z - start.z, 10.5f);
    EXPECT_NEAR(end.x, start.x, 0.05f);
    EXPECT_NEAR(end.y, start.y, 0.1f);
    EXPECT_TRUE(controller->IsGrounded());
    EXPECT_TRUE(player->PlayerIsOnGround());
    EXPECT_FLOAT_EQ(player->CurrentSpeed(), player->_walkingSpeed);
    // Letting go brings the player to a stop.
    Seconds(2.0);
    const glm::vec3 rest = player->GetTransform().Position();
    Seconds(1.0);
    EXPECT_NEAR(glm::distance(rest, player->GetTransform().Position()), 0.0f, 1e-3f);
}

TEST_F(PlayerWalkTest, TimeScaleZeroFreezesWalking) {
    // Ten seconds outlasts all 28 frames below, so the player moves again after the freeze without
    // a new command.
    player->SetScriptedMove({1.0f, 0.0f}, 10.0f);
    Frames(4);
    world.GetClock().SetTimeScale(0.0f);
    const glm::vec3 at = player->GetTransform().Position();
    Frames(20);
    // Exact equality on purpose: with time stopped not even a tiny drift is accepted.
    EXPECT_EQ(player->GetTransform().Position(), at);
    world.GetClock().SetTimeScale(1.0f);
    Frames(4);
    EXPECT_GT(player->GetTransform().Position().x, at.x);
}

TEST_F(PlayerWalkTest, FrozenMotionIgnoresTheJoystick) {
    player->ToggleMotion(false);
    const glm::vec3 at = player->GetTransform().Position();
    player->SetScriptedMove({0.0f, 1.0f}, 2.0f);
    Seconds(1.0);
    EXPECT_NEAR(player->GetTransform().Position().z, at.z, 1e-4f);
    player->ToggleMotion(true);
    player->SetScriptedMove({0.0f, 1.0f}, 1.0f);
    Seconds(1.0);
    // Motion must really be back: more than 1 unit in a second, far below the 5 of full speed, so
    // the speed-up does not matter.
    EXPECT_GT(player->GetTransform().Position().z, at.z + 1.0f);
}

TEST_F(PlayerWalkTest, AMouseThatStopsDoesNotKeepTurningTheView) {
    world.GetInput().SetPointerCaptured(true);
    world.GetInput().MoveMouse({0.0f, 0.0f}, {200.0f, 0.0f});
    Frames(1);
    // The view starts along +z, where this dot product is 0. The absolute value accepts a turn to
    // either side.
    EXPECT_GT(std::abs(glm::dot(player->GetTransform().Forward(), glm::vec3(1, 0, 0))), 0.0f);
    // The pointer rests: the turn dies away instead of going on.
    Seconds(2.0);
    const glm::quat settled = player->GetTransform().Rotation();
    Seconds(2.0);
    // The two rotations are compared component by component as 4-vectors, so a length near 0 means
    // that the view has stopped turning.
    EXPECT_LT(glm::length(glm::vec4(player->GetTransform().Rotation().x - settled.x,
                                    player->GetTransform().Rotation().y - settled.y,
                                    player->GetTransform().Rotation().z - settled.z,
                                    player->GetTransform().Rotation().w - settled.w)),
              1e-4f);
    EXPECT_LT(glm::length(player->LookValues()), 1e-3f);
}

TEST_F(PlayerWalkTest, FootstepsFollowWalkingOnTheGroundOnly) {
    for (int i = 0; i < 3; ++i) {
        // A step can only be seen if another clip can take slot 0, so one clip would not be
        // enough.
        player->_footstepClips.push_back(
            engine::AudioClip::Create("Step" + std::to_string(i), 1, 8000, std::vector<float>(80, 0.0f)));
    }
    // Every footstep puts a different clip in slot 0, so changes there count the steps.
    auto stepsDuring = [&](double seconds) {
        int steps = 0;
        // The small amount taken off keeps rounding in the summed frame times from adding one
        // extra frame.
        const double end = Now() + seconds - 1e-6;
        while (Now() < end) {
            const engine::AudioClip* before = player->_footstepClips[0].get();
            world.Step(vehicle_test::kFrame);
            if (player->_footstepClips[0].get() != before) ++steps;
        }
        return steps;
    };
    EXPECT_EQ(stepsDuring(1.0), 0);  // standing
    player->SetScriptedMove({0.0f, 1.0f}, 3.0f);
    EXPECT_GT(stepsDuring(3.0), 2);
    // The player still coasts when the push ends. This second lets it stop before the standing
    // count begins.
    Seconds(1.0);
    EXPECT_EQ(stepsDuring(1.0), 0);
    // Frozen and carried along (as in a car): no steps.
    player->ToggleMotion(false);
    int carried = 0;
    for (int i = 0; i < 20; ++i) {
        const engine::AudioClip* before = player->_footstepClips[0].get();
        // Moves the player 0.3 along x in each of 20 frames, 6 units in all, without any walking.
        // Steps counted from the change of position alone would show up here.
        player->GetTransform().SetPosition(player->GetTransform().Position() + glm::vec3(0.3f, 0.0f, 0.0f));
        world.Step(vehicle_test::kFrame);
        if (player->_footstepClips[0].get() != before) ++carried;
    }
    EXPECT_EQ(carried, 0);
}

struct AngleCase {
    float in;
    float out;
};

TEST_F(PlayerWalkTest, PitchIsReadAsSignedAndClamped) {
    // Angles above 180 are read as negative before clamping: 350 becomes -10, and 270 becomes -90
    // and stops at -80. The edge lies just past 180, which itself stays positive and gives 80,
    // while 181 becomes -179 and gives -80.
    const AngleCase cases[] = {{350.0f, -10.0f}, {10.0f, 10.0f},  {85.0f, 80.0f},  {270.0f, -80.0f},
                               {181.0f, -80.0f}, {180.0f, 80.0f}, {-90.0f, -80.0f}};
    for (const AngleCase& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_FLOAT_EQ(PlayerHandler::VerticalAngleLimit(c.in, -80.0f, 80.0f), c.out);
    }
    // The pivot stops at the limits however far the look goes.
    player->Look(0.0f, 70.0f);
    player->Look(0.0f, 70.0f);
    // Euler angles may come back as 280 instead of -80, so the same function makes them signed.
    // The wider limits of 90 keep an overshoot past 80 visible.
    EXPECT_NEAR(PlayerHandler::VerticalAngleLimit(pivot->GetTransform().LocalEulerAngles().x, -90, 90), 80.0f,
                0.01f);
    player->Look(0.0f, -100.0f);
    // The pivot starts this leg at 80 and has 160 to go to the lower stop, so a single look of
    // -100 is not enough.
    player->Look(0.0f, -100.0f);
    EXPECT_NEAR(PlayerHandler::VerticalAngleLimit(pivot->GetTransform().LocalEulerAngles().x, -90, 90),
                -80.0f, 0.01f);
}

TEST_F(PlayerWalkTest, ASprintRunsForwardUntilTheGaugeIsEmpty) {
    // The gauge is read back from this image, so one is made when the HUD has none.
    if (hud->_sprintFiller.Get() == nullptr) {
        hud->_sprintFiller = world.CreateObject("SprintFill")->AddComponent<engine::Image>();
    }
    hud->SetSprintButton_FillAmont(1.0f);
    ASSERT_FLOAT_EQ(hud->SprintButton_FillAmont(), 1.0f);
    // No move is scripted: the sprint flag alone has to drive the player forward.
    manager->sprint = true;
    const glm::vec3 start = player->GetTransform().Position();
    Seconds(3.0);
    EXPECT_TRUE(player->IsRunning());
    EXPECT_GT(player->GetTransform().Position().z - start.z, 20.0f);  // runs forward at 10
    // Three seconds use a quarter of the gauge, about a twelfth each second, so a full one lasts
    // some 12 seconds.
    EXPECT_NEAR(hud->SprintButton_FillAmont(), 0.75f, 0.03f);
    manager->sprint = false;
}

}  // namespace

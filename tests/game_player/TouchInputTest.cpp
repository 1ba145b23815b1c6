// The look area: a drag turns the view, a resting finger stops turning it, inertia after lifting.

#include "Input/TouchInput.h"
#include "engine/physics/CharacterController.h"
#include "game_hud/HudTestSupport.h"

namespace {

// Connects a touch area straight to the player, so the tests can call its pointer methods without
// a canvas and watch the yaw that results.
class TouchInputTest : public hud_test::HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        player->_controller = player->GetObject().AddComponent<engine::CharacterController>();
        area = world.CreateObject("TouchArea")->AddComponent<TouchInput>();
        player->_touchInput = area;
        Frames(2);
    }
    float Yaw() const { return player->GetTransform().EulerAngles().y; }
    TouchInput* area = nullptr;
};

TEST_F(TouchInputTest, ADragSetsTheInputAsPitchAndYaw) {
    area->OnPointerPress({100.0f, 100.0f});
    area->OnDrag({130.0f, 90.0f}, {30.0f, -10.0f});
    // The sideways part of the drag becomes yaw and the vertical part becomes pitch with its sign
    // turned: a delta of (30, -10) gives (10, 30, 0).
    EXPECT_EQ(area->InputDirection(), glm::vec3(10.0f, 30.0f, 0.0f));
    Frames(1);
    EXPECT_NE(Yaw(), 0.0f);
}

TEST_F(TouchInputTest, ARestingFingerDoesNotKeepTurningTheView) {
    area->OnPointerPress({100.0f, 100.0f});
    area->OnDrag({200.0f, 100.0f}, {100.0f, 0.0f});
    Frames(3);
    EXPECT_TRUE(area->RecordingInput());
    // The finger is still down, so recording goes on, but a drag counts only for the moment it
    // happens and the input falls back to zero.
    EXPECT_EQ(area->InputDirection(), glm::vec3(0.0f));
    Seconds(2.0);
    const float settled = Yaw();
    Seconds(2.0);
    EXPECT_NEAR(Yaw(), settled, 1e-3f);
    EXPECT_LT(glm::length(player->LookValues()), 1e-3f);
}

TEST_F(TouchInputTest, LiftingKeepsInertiaOnlyWhenAskedAndResetClearsAll) {
    struct Case {
        bool inertia;
        bool inputRightAfterLift;
    };
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.inertia);
        area->_keepInertia = c.inertia;
        area->OnPointerPress({0.0f, 0.0f});
        area->OnDrag({50.0f, 0.0f}, {50.0f, 0.0f});
        area->OnPointerRelease({50.0f, 0.0f});
        EXPECT_EQ(area->InputDirection().y != 0.0f, c.inputRightAfterLift);
        // Long enough for the inertia to fade out, which also gives the next case a fresh start.
        Seconds(3.0);
        EXPECT_LT(std::abs(area->InputDirection().y), 0.01f);
    }
    area->OnPointerPress({0.0f, 0.0f});
    area->OnDrag({50.0f, 0.0f}, {50.0f, 0.0f});
    // The finger is never lifted here. Switching motion off must itself reset the area, or the old
    // drag would turn the view later.
    player->ToggleMotion(false);
    EXPECT_FALSE(area->RecordingInput());
    EXPECT_EQ(area->InputDirection(), glm::vec3(0.0f));
}

}  // namespace

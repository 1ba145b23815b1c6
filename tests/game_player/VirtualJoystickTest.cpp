/*
 * Starts the whole game without a display and sends pointer events to its main canvas, which
 * routes them to the joystick or to the look area by where they land. The first test reads the
 * stick's own state, and the other two step frames and check that the player walked or turned. A
 * gesture needs its pointer down before its moves, with the same pointer number up to the release.
 * Stick and player come from the reference manager, so the application must have started first.
 */
#include <gtest/gtest.h>

#include "General/ReferenceManager.h"
#include "Input/TouchInput.h"
#include "Input/VirtualJoystick.h"
#include "Player_User/PlayerHandler.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIRect.h"
#include "support/HeadlessSession.h"

namespace {

// The whole game scene, so the stick, the canvas routing and the player meet as they do in play.
class JoystickInTheGame : public ::testing::Test {
protected:
    // Declared before the application, so it is destroyed after it and the folder outlives
    // everything that uses it.
    testsupport::TempDir dir;
    std::unique_ptr<app::Application> application;
    void SetUp() override {
        app::CommandLine cl = testsupport::HeadlessCommandLine(dir.Path(), 1);
        application = std::make_unique<app::Application>(cl);
        ASSERT_TRUE(application->Start());
        // Lets the scene finish setting itself up before a test looks for the canvas, the stick or
        // the player.
        application->Console().StepFrames(5);
    }
    engine::Canvas& MainCanvas() { return *engine::Canvas::Of(*application->World().Find("Canvas")); }
    VirtualJoystick& Stick() { return *ReferenceManager::Instance()->joystick.Get(); }
};

TEST_F(JoystickInTheGame, PressFloatsTheBaseDragSetsTheInputReleaseResets) {
    engine::UIRect& base = *Stick().baseImage.Get();
    const glm::vec2 home = base.Rect().Center();
    ASSERT_TRUE(MainCanvas().PointerDown(1, {150.0f, 600.0f}));
    EXPECT_NEAR(base.Rect().Center().x, 150.0f, 0.5f);  // the base moved under the finger
    EXPECT_NEAR(base.Rect().Center().y, 600.0f, 0.5f);
    // The offset of (45, -300) is about 303 long, so cut to length 1 it gives x near 0.15 and z
    // near 0.99.
    MainCanvas().PointerMove(1, {150.0f + 45.0f, 600.0f - 300.0f});  // far up and a little right
    glm::vec3 input = Stick().InputDirection();
    EXPECT_NEAR(glm::length(input), 1.0f, 1e-4f);  // limited to length 1
    EXPECT_GT(input.z, 0.9f);                      // up on screen is forward
    EXPECT_GT(input.x, 0.0f);
    EXPECT_EQ(input.y, 0.0f);
    // Screen y grows downward, hence the minus sign: with z near 0.99 the knob sits at about -59.
    EXPECT_NEAR(Stick().knob->AnchoredPosition().y, -input.z * 60.0f, 0.5f);  // a third of 180 px
    MainCanvas().PointerUp(1, {195.0f, 300.0f});
    EXPECT_EQ(Stick().InputDirection(), glm::vec3(0.0f));
    EXPECT_NEAR(base.Rect().Center().x, home.x, 0.5f);
    EXPECT_NEAR(base.Rect().Center().y, home.y, 0.5f);
}

TEST_F(JoystickInTheGame, HoldingTheStickForwardWalksThePlayer) {
    PlayerHandler& player = *ReferenceManager::Instance()->playerHandler.Get();
    const glm::vec3 start = player.GetTransform().Position();
    ASSERT_TRUE(MainCanvas().PointerDown(1, {150.0f, 600.0f}));
    MainCanvas().PointerMove(1, {150.0f, 500.0f});
    application->Console().StepFrames(60);
    MainCanvas().PointerUp(1, {150.0f, 500.0f});
    const glm::vec3 moved = player.GetTransform().Position() - start;
    // Only the distance over the ground counts, since the direction depends on where the player
    // faces in the scene.
    EXPECT_GT(glm::length(glm::vec2(moved.x, moved.z)), 1.0f);
}

TEST_F(JoystickInTheGame, DraggingOnTheRightOfTheScreenTurnsTheView) {
    PlayerHandler& player = *ReferenceManager::Instance()->playerHandler.Get();
    ASSERT_NE(player._touchInput.Get(), nullptr);
    const float yaw = player.GetTransform().EulerAngles().y;
    ASSERT_TRUE(MainCanvas().PointerDown(2, {900.0f, 400.0f}));
    for (int i = 1; i <= 10; ++i) {
        MainCanvas().PointerMove(2, {900.0f + 20.0f * static_cast<float>(i), 400.0f});
        // A frame after each 20 px move lets the player take in every part of the drag.
        application->Console().StepFrames(1);
    }
    MainCanvas().PointerUp(2, {1100.0f, 400.0f});
    application->Console().StepFrames(30);
    float turned = player.GetTransform().EulerAngles().y - yaw;
    // Yaw wraps at 360, so the difference is brought back to the short way round: from 350 to 10
    // gives -340, which becomes 20.
    if (turned > 180.0f) turned -= 360.0f;
    if (turned < -180.0f) turned += 360.0f;
    EXPECT_GT(turned, 1.0f);  // dragged right: turned right
}

}  // namespace

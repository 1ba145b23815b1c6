// The game manager's camera switches in the game's own scene: the main camera off and on
// (around the computer and bus travel), and the computer's view taking the screen from the
// player's shown and giving it back.

#include <gtest/gtest.h>

#include "General/GamePlayManager.h"
#include "General/ReferenceManager.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "support/GameInProcess.h"
#include "support/HeadlessSession.h"
#include "support/LogCatcher.h"

namespace {

// Runs each test against a complete game in the test process. The accessors dereference what they
// look up, so they may only be used while the game's scene and its MainCamera object exist.
class CamerasInTheGame : public ::testing::Test {
protected:
    void SetUp() override { game.Wait(0.2f); }

    ReferenceManager& Refs() { return *ReferenceManager::Instance(); }
    GamePlayManager& Manager() { return *GamePlayManager::Instance(); }
    engine::CameraBrain& Brain() {
        return *game.World().Find("MainCamera")->GetComponent<engine::CameraBrain>();
    }

    testsupport::TempDir dir;
    // Declared after dir, because it is built from that directory's path and must be destroyed
    // before the directory is.
    testsupport::GameInProcess game{dir.Path()};
};

TEST_F(CamerasInTheGame, TheMainCameraGoesOffAndOnWhateverTheSecondArgument) {
    engine::Camera* main = Refs().mainCamera.Get();
    ASSERT_NE(main, nullptr);
    ASSERT_EQ(&main->GetObject(), game.World().Find("MainCamera"));
    ASSERT_EQ(engine::Camera::FindMain(game.World()), main);
    struct Case {
        bool mainCameraState;
        bool boundryCameraState;
    };
    // The first argument alternates, so every call really changes the camera's state, and both of
    // its values are paired with both values of the second argument.
    for (const Case& c : {Case{false, true}, Case{true, false}, Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(std::to_string(c.mainCameraState) + "," + std::to_string(c.boundryCameraState));
        Manager().Set_MainCameraEnableState(c.mainCameraState, c.boundryCameraState);
        EXPECT_EQ(main->IsEnabled(), c.mainCameraState);
        // A disabled camera is not found as the main one, so the lookup must agree with the
        // switch.
        EXPECT_EQ(engine::Camera::FindMain(game.World()) == main, c.mainCameraState);
    }
}

TEST_F(CamerasInTheGame, WithoutAMainCameraTheSwitchIsLoggedAndSkipped) {
    enginetest::LogCatcher log;
    // Only the manager's reference is emptied. The camera itself is still in the scene, and is
    // looked up by name below to show that it stayed enabled.
    Refs().mainCamera.Reset();
    Manager().Set_MainCameraEnableState(false, false);
    EXPECT_TRUE(log.Contains("GameManager", "Set_MainCameraEnableState > no main camera"));
    EXPECT_TRUE(game.World().Find("MainCamera")->GetComponent<engine::Camera>()->IsEnabled());
}

TEST_F(CamerasInTheGame, TheComputerViewTakesTheScreenAndGivesItBack) {
    engine::VirtualCamera* shown = Brain().ActiveCamera();
    ASSERT_NE(shown, nullptr) << "the view the game starts with";
    engine::SceneObject* desk = game.World().CreateObject("VC_Computer");
    auto* computer = desk->AddComponent<engine::VirtualCamera>(0);
    // Takes the place of the scene's own computer view, so the test knows the priority it starts
    // from, 0, which is too low to take the screen.
    Refs().vc_computer = computer;
    // The brain picks the active view while frames run, so each change of priority needs frames
    // before it can be checked.
    game.Run("frames 2");
    ASSERT_EQ(Brain().ActiveCamera(), shown);

    Refs().Toggle_ComputerCamera(true);
    EXPECT_EQ(computer->Priority(), ReferenceManager::kComputerCameraPriority);
    game.Run("frames 2");
    EXPECT_EQ(Brain().ActiveCamera(), computer);

    Refs().Toggle_ComputerCamera(false);
    // Back at 0, the computer's view loses to the view that was shown before; nothing has to
    // remember that view.
    EXPECT_EQ(computer->Priority(), 0);
    game.Run("frames 2");
    EXPECT_EQ(Brain().ActiveCamera(), shown);
}

TEST_F(CamerasInTheGame, WithoutAComputerCameraTheToggleIsLoggedAndChangesNothing) {
    // A scene whose desk has no view of its own.
    ASSERT_NE(Refs().vc_computer.Get(), nullptr) << "the garage desk has the computer's view";
    Refs().vc_computer = nullptr;
    engine::VirtualCamera* shown = Brain().ActiveCamera();
    enginetest::LogCatcher log;
    Refs().Toggle_ComputerCamera(true);
    game.Run("frames 2");
    EXPECT_TRUE(log.Contains("ReferenceManager", "Toggle_ComputerCamera > no computer camera"));
    EXPECT_EQ(Brain().ActiveCamera(), shown);
}

}  // namespace

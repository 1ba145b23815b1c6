// Which registered boxes the camera sees: in front of it, not behind it or behind a wall, and a
// box it saw close by keeps being seen.

#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "Other/BoxInCamera.h"
#include "Other/BoxVisibilityManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"

namespace {

// Gives each test a bare world with one main camera and its manager, without the game. Tests
// mostly call the check themselves, so the results don't depend on the frame count.
class BoxVisibilityTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Physics(world);
        camera = world.CreateObject("MainCamera");
        camera->SetTag("MainCamera");
        camera->GetTransform().SetPosition(kEye);  // looking along +Z
        camera->AddComponent<engine::Camera>();
        manager = camera->AddComponent<BoxVisibilityManager>();
        world.Step(kFrame);
    }

    // A box whose reports are kept in `reports[index]`.
    std::size_t Box(glm::vec3 center, glm::vec3 size = glm::vec3(2.0f)) {
        const std::size_t index = reports.size();
        reports.emplace_back();
        // The callback captures the index and not the inner vector, because a later Box call can
        // make the outer vector grow and move its contents. The slot is added first, so it exists
        // before any report.
        manager->AddBoxData(center, size, [this, index](bool visible) { reports[index].push_back(visible); });
        return index;
    }
    // A wall on the town's layer across the line of sight at depth z.
    engine::SceneObject* Wall(float z) {
        engine::SceneObject* wall = world.CreateObject("Wall");
        wall->GetTransform().SetPosition({0.0f, 1.5f, z});
        // The wall spans x from -4 to 4 and y from -0.5 to 3.5. The line from the eye at 1.6 to a
        // box centre at 1.0 therefore passes through it at any depth used here.
        wall->AddComponent<engine::BoxCollider>()->size = {8.0f, 4.0f, 0.4f};
        return wall;
    }

    static constexpr glm::vec3 kEye{0.0f, 1.6f, 0.0f};
    static constexpr float kFrame = 1.0f / 60.0f;
    engine::World world;
    engine::SceneObject* camera = nullptr;
    BoxVisibilityManager* manager = nullptr;
    std::vector<std::vector<bool>> reports;
};

TEST_F(BoxVisibilityTest, ABoxIsSeenInFrontOfTheCameraOnlyAndToldOncePerChange) {
    const std::size_t ahead = Box({0.0f, 1.0f, 30.0f});
    const std::size_t behind = Box({0.0f, 1.0f, -30.0f});
    // At depth 5 the view reaches about 5 m to each side, so a box 60 m aside is well outside it
    // although it is in front of the camera.
    const std::size_t aside = Box({60.0f, 1.0f, 5.0f});
    // Checked twice with nothing moved, and one report must come of it. A box that hasn't been
    // seen gets no report at all, not even a first false.
    manager->CheckBoxesForVisibility();
    manager->CheckBoxesForVisibility();
    EXPECT_EQ(reports[ahead], std::vector<bool>{true});
    EXPECT_TRUE(reports[behind].empty());
    EXPECT_TRUE(reports[aside].empty());
    // Turned round: the far box leaves the view, the one behind comes in.
    camera->GetTransform().SetEulerAngles({0.0f, 180.0f, 0.0f});
    manager->CheckBoxesForVisibility();
    EXPECT_EQ(reports[ahead], (std::vector<bool>{true, false}));
    EXPECT_EQ(reports[behind], std::vector<bool>{true});
}

TEST_F(BoxVisibilityTest, AWallHidesAFarBoxButAVisibleBoxWithinTwentyMetresStaysVisible) {
    const std::size_t near = Box({0.0f, 1.0f, 15.0f});
    const std::size_t far = Box({0.0f, 1.0f, 30.0f});
    // Both boxes must be seen before the wall goes up, because the 20 m rule keeps a box visible
    // and doesn't make one visible.
    manager->CheckBoxesForVisibility();
    ASSERT_EQ(reports[near], std::vector<bool>{true});
    ASSERT_EQ(reports[far], std::vector<bool>{true});
    Wall(8.0f);
    // No world step is needed between adding the wall and this check: the new collider already
    // blocks the line.
    manager->CheckBoxesForVisibility();
    EXPECT_EQ(reports[near], std::vector<bool>{true}) << "a box seen within 20 m stays visible behind a wall";
    EXPECT_EQ(reports[far], (std::vector<bool>{true, false}));
    // Even turned away from it.
    camera->GetTransform().SetEulerAngles({0.0f, 180.0f, 0.0f});
    manager->CheckBoxesForVisibility();
    EXPECT_EQ(reports[near], std::vector<bool>{true});
}

TEST_F(BoxVisibilityTest, ABoxFirstSeenBehindAWallIsNotSeenEvenClose) {
    Wall(5.0f);
    // At 12 m the box is well within the 20 m, but it wasn't visible before, so the wall still
    // decides.
    const std::size_t near = Box({0.0f, 1.0f, 12.0f});
    manager->CheckBoxesForVisibility();
    EXPECT_TRUE(reports[near].empty());
    // The wall goes: now it is seen.
    world.Destroy(world.Find("Wall"));
    // The step lets the destruction take effect. The check after it then finds the line free.
    world.Step(kFrame);
    manager->CheckBoxesForVisibility();
    EXPECT_EQ(reports[near], std::vector<bool>{true});
}

TEST_F(BoxVisibilityTest, ThePlayerTheEyeStandsInHidesNothing) {
    engine::SceneObject* player = world.CreateObject("Player");
    // The body is 1.8 m tall around a height of 1.0, so it reaches up to 1.9 and encloses the eye
    // at 1.6. A line starting there must not count the player as an obstacle.
    player->GetTransform().SetPosition({0.0f, 1.0f, 0.0f});
    auto* body = player->AddComponent<engine::CharacterController>();
    body->radius = 0.4f;
    body->height = 1.8f;
    world.Step(kFrame);
    const std::size_t ahead = Box({0.0f, 1.0f, 30.0f});
    manager->CheckBoxesForVisibility();
    EXPECT_EQ(reports[ahead], std::vector<bool>{true});
    EXPECT_FALSE(manager->IsThereObstacleBetween(kEye, {0.0f, 1.0f, 30.0f}, 1u));
    // The offset is 0.005 on each axis, a line of about 0.009 m.
    EXPECT_FALSE(manager->IsThereObstacleBetween(kEye, kEye + glm::vec3(0.005f), 1u)) << "too short to test";
    Wall(10.0f);
    EXPECT_TRUE(manager->IsThereObstacleBetween(kEye, {0.0f, 1.0f, 30.0f}, 1u));
    // The last argument is a mask of layers. The wall is found with bit 0 and ignored with bit 9.
    EXPECT_FALSE(manager->IsThereObstacleBetween(kEye, {0.0f, 1.0f, 30.0f}, 1u << 9)) << "another layer";
}

TEST_F(BoxVisibilityTest, TheManagerLooksEveryFifthFrameWhileEnabled) {
    const std::size_t ahead = Box({0.0f, 1.0f, 30.0f});
    int frames = 0;
    // The limit of 20 frames makes a manager that doesn't look fail the test instead of hanging
    // it.
    while (reports[ahead].empty() && frames < 20) {
        world.Step(kFrame);
        ++frames;
    }
    // At most, and not exactly, the interval: the step in the set-up comes before this count
    // begins.
    EXPECT_LE(frames, BoxVisibilityManager::kCheckEveryFrames);
    // Turning round first gives a running manager a change to report, so the missing false proves
    // that it stopped.
    camera->GetTransform().SetEulerAngles({0.0f, 180.0f, 0.0f});
    manager->SetEnabled(false);
    for (int i = 0; i < 20; ++i) world.Step(kFrame);
    EXPECT_EQ(reports[ahead], std::vector<bool>{true}) << "a disabled manager looks no more";
}

TEST_F(BoxVisibilityTest, RemovingABoxTakesTheFirstWithThatCentre) {
    // The two boxes are alike except for their callbacks, so the reports alone tell which was
    // removed: the one added first.
    const std::size_t first = Box({0.0f, 1.0f, 30.0f});
    const std::size_t second = Box({0.0f, 1.0f, 30.0f});
    const std::size_t other = Box({2.0f, 1.0f, 30.0f});
    EXPECT_TRUE(manager->RemoveBoxData({0.0f, 1.0f, 30.0f}));
    ASSERT_EQ(manager->boxes.size(), 2u);
    manager->CheckBoxesForVisibility();
    EXPECT_TRUE(reports[first].empty());
    EXPECT_EQ(reports[second], std::vector<bool>{true});
    EXPECT_EQ(reports[other], std::vector<bool>{true});
    // A centre that matches no box gives false and leaves the list as it was.
    EXPECT_FALSE(manager->RemoveBoxData({5.0f, 1.0f, 30.0f}));
    EXPECT_EQ(manager->boxes.size(), 2u);
}

TEST_F(BoxVisibilityTest, OneBoxInViewOfTheMainCamera) {
    auto* single = world.CreateObject("Probe")->AddComponent<BoxInCamera>();
    // The camera is found without being set: adding the component is enough when the world has a
    // main camera.
    ASSERT_EQ(single->cam.Get(), camera->GetComponent<engine::Camera>());
    single->worldCenter = {0.0f, 1.0f, 30.0f};
    EXPECT_TRUE(single->IsInView());
    single->worldCenter = {0.0f, 1.0f, -30.0f};
    EXPECT_FALSE(single->IsInView());
    // Just beside the edge of the view: only the bigger box reaches in.
    const float edge = 30.0f * std::tan(glm::radians(30.0f)) * (16.0f / 9.0f);
    single->worldCenter = {edge + 1.5f, 1.6f, 30.0f};
    EXPECT_FALSE(single->IsInView());
    single->halfSize = glm::vec3(1.0f);
    EXPECT_TRUE(single->IsInView());
    // Without a camera the answer is not in view, even for the box that was in view a moment ago.
    single->cam = nullptr;
    EXPECT_FALSE(single->IsInView());
}

}  // namespace

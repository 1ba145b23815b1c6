/*
 * Checks how a camera brain picks among virtual cameras, blends between them and copies the result
 * to the main camera, and how a virtual camera follows, aims and avoids obstacles. The fixtures
 * build on each other: a world with a brain, then either a pair of cameras to blend or a car with
 * a chase camera, and last that chase camera with solids in its way. The tests change priorities,
 * targets or colliders and then step the world, since the brain and the cameras take up changes
 * during a step. Time passes in fixed frames of 1/60 s, so frame counts stand for exact durations.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "support/VecExpect.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

using enginetest::ExpectNear;

float DegreesBetween(const glm::quat& a, const glm::quat& b) {
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // dropped.
    float d = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
    // Rounding can lift the dot product just above 1, where acos would return NaN. The quaternion
    // holds half the angle, hence the doubling: a 90 degree turn has a dot product of about 0.707,
    // whose acos is 45.
    return glm::degrees(2.0f * std::acos(std::fmin(d, 1.0f)));
}

// The showroom: a main camera with a brain, and virtual cameras placed along X.
class CameraRigTest : public ::testing::Test {
protected:
    CameraRigTest() {
        SceneObject* main = world.CreateObject("MainCamera");
        brain = main->AddComponent<CameraBrain>();
    }
    // Each camera gets its own object without a parent, so the position passed in is also its
    // world position. Creation order matters when priorities are equal, because the camera enabled
    // last wins.
    VirtualCamera* MakeCamera(const std::string& name, int priority, const glm::vec3& at, float fov = 60.0f) {
        SceneObject* o = world.CreateObject(name);
        o->GetTransform().SetPosition(at);
        auto* camera = o->AddComponent<VirtualCamera>(priority);
        camera->SetFieldOfView(fov);
        return camera;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.Step(kFrame);
    }
    glm::vec3 BrainPosition() const { return brain->GetTransform().Position(); }

    World world;
    CameraBrain* brain = nullptr;
};

TEST_F(CameraRigTest, HighestPriorityIsLiveAndTheFirstPickIsACut) {
    MakeCamera("Street", 5, {0, 2, 0});
    VirtualCamera* desk = MakeCamera("Desk", 12, {4, 2, 0}, 40.0f);
    MakeCamera("Yard", 1, {8, 2, 0});
    Frames(1);
    EXPECT_EQ(brain->ActiveCamera(), desk);
    // The brain has no earlier pose to blend from, so it jumps straight to the first camera
    // although the default blend is not zero.
    EXPECT_FALSE(brain->IsBlending());
    ExpectNear(BrainPosition(), {4, 2, 0});
    EXPECT_FLOAT_EQ(brain->CurrentFieldOfView(), 40.0f);
}

TEST_F(CameraRigTest, TiesGoToTheMostRecentlyEnabledOrRaised) {
    VirtualCamera* a = MakeCamera("A", 5, {0, 0, 0});
    VirtualCamera* b = MakeCamera("B", 5, {1, 0, 0});
    Frames(1);
    EXPECT_EQ(brain->ActiveCamera(), b);  // enabled last

    // Both calls come before the next step, so the brain never sees the camera disabled. The new
    // rank has to be recorded when the camera is enabled, not by comparing frames.
    a->SetEnabled(false);
    a->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(brain->ActiveCamera(), a);  // enabled again, so newest

    b->SetPriority(4);
    b->SetPriority(5);  // raised back to the tie
    Frames(1);
    EXPECT_EQ(brain->ActiveCamera(), b);

    a->SetPriority(5);  // unchanged: not a raise
    b->SetPriority(5);
    Frames(1);
    EXPECT_EQ(brain->ActiveCamera(), b);

    // Both cameras are hidden and shown again, and the order decides: A is shown last and so takes
    // over from B.
    b->GetObject().SetActive(false);
    b->GetObject().SetActive(true);  // shown again counts as enabled
    a->GetObject().SetActive(false);
    a->GetObject().SetActive(true);
    Frames(1);
    EXPECT_EQ(brain->ActiveCamera(), a);
}

TEST_F(CameraRigTest, LosingTheLiveCameraHandsOverToTheNext) {
    struct Case {
        const char* name;
        // The lambdas in the table capture nothing, so they convert to plain function pointers.
        // What they need comes in through the arguments.
        void (*lose)(World&, VirtualCamera&);
    };
    const Case cases[] = {
        {"Disabled", [](World&, VirtualCamera& c) { c.SetEnabled(false); }},
        {"Hidden", [](World&, VirtualCamera& c) { c.GetObject().SetActive(false); }},
        {"ParentHidden", [](World&, VirtualCamera& c) { c.GetObject().Parent()->SetActive(false); }},
        {"Destroyed", [](World& w, VirtualCamera& c) { w.Destroy(&c.GetObject()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh world for each case, because hiding or destroying objects would otherwise carry
        // over into the next one.
        World w;
        SceneObject* main = w.CreateObject("MainCamera");
        auto* rig = main->AddComponent<CameraBrain>();
        // Without a blend the brain reaches the next camera in a single step, so its position can
        // be checked right after the loss.
        rig->SetDefaultBlend(0.0f);
        SceneObject* dolly = w.CreateObject("Dolly");
        // The live camera has a parent just so that the ParentHidden case has something to hide.
        // That case shows that being hidden through an ancestor counts as well.
        SceneObject* live = w.CreateObject("Live", dolly);
        live->GetTransform().SetPosition({5, 0, 0});
        auto* liveCamera = live->AddComponent<VirtualCamera>(20);
        SceneObject* next = w.CreateObject("Next");
        next->GetTransform().SetPosition({-5, 0, 0});
        auto* nextCamera = next->AddComponent<VirtualCamera>(10);
        w.Step(kFrame);
        ASSERT_EQ(rig->ActiveCamera(), liveCamera);

        c.lose(w, *liveCamera);
        w.Step(kFrame);
        EXPECT_EQ(rig->ActiveCamera(), nextCamera);
        ExpectNear(main->GetTransform().Position(), {-5, 0, 0});
    }
}

TEST_F(CameraRigTest, WithNoCameraTheBrainHoldsItsPose) {
    VirtualCamera* only = MakeCamera("Only", 1, {3, 1, 0}, 50.0f);
    Frames(1);
    only->SetEnabled(false);
    // Several frames, to show that the pose is held and does not drift or reset after the first
    // one without a camera.
    Frames(5);
    EXPECT_EQ(brain->ActiveCamera(), nullptr);
    EXPECT_FALSE(brain->IsBlending());
    ExpectNear(BrainPosition(), {3, 1, 0});
    EXPECT_FLOAT_EQ(brain->CurrentFieldOfView(), 50.0f);
    // A camera that comes back is blended to from the held pose.
    MakeCamera("Back", 1, {13, 1, 0});
    Frames(1);
    // Unlike the very first pick this is no cut: the brain has shown a pose by now, and losing its
    // camera did not clear it.
    EXPECT_TRUE(brain->IsBlending());
}

// The desk camera (live) and the computer screen camera, which the game raises to 10 while
// the player uses the computer and drops to 0 after.
class BlendTest : public CameraRigTest {
protected:
    BlendTest() {
        desk = MakeCamera("Desk", 5, {0, 2, 0}, 60.0f);
        computer = MakeCamera("Computer", 0, {10, 2, 0}, 30.0f);
        computer->GetTransform().SetEulerAngles({0, 90, 0});
        // This step spends the cut of the first pick on the desk camera, so the next change of
        // camera is a real blend.
        Frames(1);
    }
    VirtualCamera* desk = nullptr;
    VirtualCamera* computer = nullptr;
};

TEST_F(BlendTest, BlendEasesInAndOutOverHalfASecond) {
    ASSERT_EQ(brain->ActiveCamera(), desk);
    computer->SetPriority(10);
    Frames(6);  // 0.1 s
    EXPECT_EQ(brain->ActiveCamera(), computer);
    EXPECT_TRUE(brain->IsBlending());
    EXPECT_GT(BrainPosition().x, 0.0f);
    EXPECT_LT(BrainPosition().x, 1.0f);  // eased in: well behind the linear 2.0

    // 15 of 30 frames are done. Position, field of view and rotation all use the same eased
    // progress: x is 5, the field of view (60 + 30) / 2 = 45 and the turn 45 of 90 degrees.
    Frames(9);  // 0.25 s: half way, by symmetry of the ease
    EXPECT_NEAR(BrainPosition().x, 5.0f, 0.01f);
    EXPECT_NEAR(brain->CurrentFieldOfView(), 45.0f, 0.05f);
    EXPECT_NEAR(DegreesBetween(brain->GetTransform().Rotation(), Transform::FromEuler({0, 45, 0})), 0.0f,
                0.1f);
    EXPECT_NEAR(brain->BlendProgress(), 0.5f, 1e-3f);

    // 29 frames in all, one short of the end. The next frame completes the 0.5 s, which pins the
    // length of the default blend to the frame.
    Frames(14);
    EXPECT_TRUE(brain->IsBlending());
    EXPECT_GT(BrainPosition().x, 9.9f);  // eased out: nearly there
    Frames(1);                           // 0.5 s
    EXPECT_FALSE(brain->IsBlending());
    ExpectNear(BrainPosition(), {10, 2, 0});
    EXPECT_FLOAT_EQ(brain->CurrentFieldOfView(), 30.0f);
    EXPECT_LT(DegreesBetween(brain->GetTransform().Rotation(), computer->Rotation()), 0.05f);
}

TEST_F(BlendTest, TheRendererCameraGetsTheBlendedFieldOfView) {
    // The lens is added after the brain has already run a step, so the brain must cope with a
    // Camera that appears later on its object.
    auto* lens = brain->GetObject().AddComponent<Camera>();
    computer->SetPriority(10);
    Frames(15);
    EXPECT_NEAR(lens->fieldOfView, 45.0f, 0.05f);
    EXPECT_FLOAT_EQ(lens->fieldOfView, brain->CurrentFieldOfView());
    Frames(15);
    EXPECT_FLOAT_EQ(lens->fieldOfView, 30.0f);
}

TEST_F(BlendTest, ZeroBlendCuts) {
    brain->SetDefaultBlend(0.0f);
    computer->SetPriority(10);
    Frames(1);
    EXPECT_FALSE(brain->IsBlending());
    ExpectNear(BrainPosition(), {10, 2, 0});
    EXPECT_FLOAT_EQ(brain->CurrentFieldOfView(), 30.0f);
}

TEST_F(BlendTest, ComputerCameraRaisedThenDropped) {
    computer->SetPriority(10);
    // 40 frames are more than the 30 of a blend, so the computer camera is fully settled before it
    // is dropped.
    Frames(40);
    EXPECT_EQ(brain->ActiveCamera(), computer);
    ExpectNear(BrainPosition(), {10, 2, 0});
    computer->SetPriority(0);
    Frames(1);
    EXPECT_EQ(brain->ActiveCamera(), desk);
    EXPECT_TRUE(brain->IsBlending());
    Frames(30);
    EXPECT_FALSE(brain->IsBlending());
    ExpectNear(BrainPosition(), {0, 2, 0});
}

TEST_F(BlendTest, SwitchingMidBlendStartsFromWhatIsShown) {
    computer->SetPriority(10);
    Frames(15);
    // The blend is half way here, at x = 5. The new blend has to start from this shown pose;
    // starting from the computer camera's own pose would jump to x = 10.
    glm::vec3 before = BrainPosition();
    computer->SetPriority(0);  // back to the desk half way
    Frames(1);
    // No jump: one frame moves the camera no more than the blend would in a frame.
    EXPECT_LT(glm::distance(BrainPosition(), before), 0.5f);
    // With the frame above this makes 31, enough for a whole new blend of 30 frames from the point
    // of the switch.
    Frames(30);
    ExpectNear(BrainPosition(), {0, 2, 0});
}

TEST_F(BlendTest, BlendHoldsWhileTheGameIsFrozenUnlessOnRealTime) {
    for (bool realTime : {false, true}) {
        SCOPED_TRACE(realTime ? "real time" : "game time");
        brain->SetUseRealTime(realTime);
        world.GetClock().SetTimeScale(1.0f);
        // The priorities differ between the rounds, but the computer camera wins in both. The 40
        // frames that follow let the blend left over from the first round finish.
        computer->SetPriority(realTime ? 10 : 20);
        desk->SetPriority(realTime ? 0 : 5);
        Frames(40);
        glm::vec3 settled = BrainPosition();
        world.GetClock().SetTimeScale(0.0f);
        // Below the desk's priority in both rounds, which is 5 in the first and 0 in the second.
        computer->SetPriority(-1);  // back to the desk while frozen
        Frames(40);
        if (realTime) {
            ExpectNear(BrainPosition(), {0, 2, 0});
        } else {
            ExpectNear(BrainPosition(), settled);
            // The switch itself still happens while time is frozen: the blend has begun, but gains
            // no progress.
            EXPECT_TRUE(brain->IsBlending());
        }
    }
}

class TargetTest : public CameraRigTest {
protected:
    TargetTest() {
        car = world.CreateObject("Car");
        car->GetTransform().SetPosition({0, 0, 10});
        camera = MakeCamera("Chase", 5, {0, 0, 0});
        // With no blend the brain shows the chase camera's own pose, so a test may check either of
        // them.
        brain->SetDefaultBlend(0.0f);
    }
    SceneObject* car = nullptr;
    VirtualCamera* camera = nullptr;
};

TEST_F(TargetTest, FollowsAndLooksAtTheTarget) {
    // In target space the offset turns with the car. At a yaw of 90 degrees, 5 behind means -X,
    // which gives (0, 0, 10) + (-5, 2, 0) = (-5, 2, 10).
    camera->SetFollow(car, {0, 2, -5}, VirtualCamera::FollowSpace::Target);
    camera->SetLookAt(car, {0, 1, 0});
    car->GetTransform().SetEulerAngles({0, 90, 0});  // the car faces +X, so "behind" is -X
    Frames(1);
    ExpectNear(camera->Position(), {-5, 2, 10});
    ExpectNear(BrainPosition(), {-5, 2, 10});
    glm::vec3 toTarget = glm::normalize(glm::vec3(0, 1, 10) - glm::vec3(-5, 2, 10));
    ExpectNear(brain->GetTransform().Forward(), toTarget);

    car->GetTransform().SetPosition({20, 0, 10});
    // One frame covers the full 20 units, as no follow damping has been set.
    Frames(1);
    ExpectNear(BrainPosition(), {15, 2, 10});
}

TEST_F(TargetTest, DampingLagsThenSettles) {
    camera->SetFollow(car, {0, 2, -5});
    camera->SetFollowDamping(0.2f);
    Frames(1);
    ExpectNear(camera->Position(), {0, 2, 5});  // the first pose snaps
    car->GetTransform().SetPosition({10, 0, 10});
    Frames(12);  // 0.2 s: one damping time closes about 63 %
    // 12 frames equal one damping time of 0.2 s, so 1 - 1/e of the way is done: x is about 6.32 of
    // 10.
    EXPECT_NEAR(camera->Position().x, 10.0f * (1.0f - std::exp(-1.0f)), 0.05f);
    // Ten more damping times leave less than 0.001 of the distance, within the tolerance below.
    Frames(120);
    ExpectNear(camera->Position(), {10, 2, 5}, 1e-3f);
}

TEST_F(TargetTest, ACameraShownAgainSnapsToItsTargets) {
    camera->SetFollow(car, {0, 2, -5});
    // With 1 s of damping a single frame would cover only about 0.5 of the 30 units, so arriving
    // at x = 30 proves a snap.
    camera->SetFollowDamping(1.0f);
    Frames(1);
    camera->GetObject().SetActive(false);
    car->GetTransform().SetPosition({30, 0, 10});
    Frames(1);
    camera->GetObject().SetActive(true);
    Frames(1);
    ExpectNear(camera->Position(), {30, 2, 5});
}

// A chase camera 6 m behind and 2 m above a car at (0, 0, 10) facing +Z, looking at its roof.
class ObstacleTest : public TargetTest {
protected:
    ObstacleTest() {
        camera->SetFollow(car, {0, 2, -6}, VirtualCamera::FollowSpace::Target);
        camera->SetLookAt(car, {0, 1, 0});
    }
    // The size is the full extent of the box, centred on the position: a crown at z = 5 with depth
    // 3 reaches from 3.5 to 6.5.
    SceneObject* Solid(const std::string& name, const glm::vec3& at, const glm::vec3& size, int layer = 0) {
        SceneObject* o = world.CreateObject(name);
        o->GetTransform().SetPosition(at);
        o->SetLayer(layer);
        o->AddComponent<BoxCollider>()->size = size;
        return o;
    }
    float Gap() const { return glm::distance(camera->Position(), glm::vec3(0, 1, 10)); }
};

TEST_F(ObstacleTest, TheCastStartsAboveTheTargetAndTurnsWithIt) {
    // A low wall right behind the car: cast from the car's origin it would hold the camera at
    // the wall; cast from above the roof the view passes over it.
    Solid("LowWall", {0, 0.4f, 8.5f}, {6, 0.8f, 0.4f});
    // The line to the camera falls or rises evenly to y = 2 at z = 4. At the wall, z = 8.5, it is
    // at height 1.625 when cast from 1.5 up, but at 0.5 when cast from the car's origin. The wall
    // is 0.8 high, so only the second line hits it.
    camera->SetObstacleAvoidance(1u, 0.3f, {0, 1.5f, 0});
    Frames(1);
    EXPECT_FALSE(camera->IsHeldByObstacle());
    ExpectNear(camera->Position(), {0, 2, 4}, 1e-4f);
    camera->SetObstacleAvoidance(1u, 0.3f);
    Frames(1);
    EXPECT_TRUE(camera->IsHeldByObstacle()) << "from the origin";
    // The car turned to face +X: a wall now behind it, to the west, holds the camera.
    camera->SetObstacleAvoidance(1u, 0.3f, {0, 1.5f, 0});
    car->GetTransform().SetEulerAngles({0, 90, 0});
    Solid("Wall", {-4, 2, 10}, {1, 4, 4});
    Frames(1);
    EXPECT_TRUE(camera->IsHeldByObstacle());
    // The camera would stand at x = -6. The near face of the wall is at -4 + 0.5 = -3.5, and the
    // camera must stay on the car's side of it.
    EXPECT_GT(camera->Position().x, -3.5f);
}

TEST_F(ObstacleTest, ACrownBehindTheCarPullsTheCameraInFrontOfIt) {
    Solid("Crown", {0, 2, 5}, {3, 2, 3}, 11);  // across the line from the roof to the camera
    Frames(1);
    ExpectNear(camera->Position(), {0, 2, 4}, 1e-4f);  // without avoidance: inside the crown
    // The mask has one bit for each layer, here layers 0 and 11. The crown is on layer 11, so the
    // second bit is what makes it count.
    camera->SetObstacleAvoidance(1u | (1u << 11), 0.3f, {0, 1, 0});
    Frames(1);
    EXPECT_TRUE(camera->IsHeldByObstacle());
    EXPECT_GT(camera->Position().z, 6.5f) << "on the car's side of the crown";
    EXPECT_LT(Gap(), glm::distance(glm::vec3(0, 2, 4), glm::vec3(0, 1, 10)));
    // Being in front of the crown is not enough: a small box around the camera must be free of
    // colliders too, so some clearance is kept.
    EXPECT_TRUE(Physics(world).OverlapBox(camera->Position(), glm::vec3(0.25f)).empty());
    ExpectNear(BrainPosition(), camera->Position());  // the main camera shows the held pose
}

TEST_F(ObstacleTest, OnlyStaticSolidsOfTheMaskCount) {
    camera->SetObstacleAvoidance(1u, 0.3f, {0, 1, 0});
    // The same box that holds the camera in the test above, but now its layer is not in the mask.
    Solid("OtherLayer", {0, 2, 5}, {3, 2, 3}, 11);
    SceneObject* crate = Solid("Crate", {0, 1.5f, 6}, {1, 1, 1});
    // The body makes the crate a moving object, and without gravity it does not drop out of the
    // line of view. The line passes z = 6 at a height of about 1.67, inside the crate.
    crate->AddComponent<Rigidbody>()->useGravity = false;
    Frames(1);
    EXPECT_FALSE(camera->IsHeldByObstacle());
    ExpectNear(camera->Position(), {0, 2, 4}, 1e-4f);
}

TEST_F(ObstacleTest, DampingEasesBackOutOnceTheWayIsClear) {
    camera->SetFollowDamping(0.3f);
    camera->SetObstacleAvoidance(1u, 0.3f, {0, 1, 0});
    SceneObject* wall = Solid("Wall", {0, 2, 5}, {3, 2, 3});
    Frames(1);
    const float held = Gap();
    ASSERT_TRUE(camera->IsHeldByObstacle());
    world.Destroy(wall);
    Frames(2);
    // The flag tells whether something blocks the view now. It clears at once, while the camera is
    // still on its way back out.
    EXPECT_FALSE(camera->IsHeldByObstacle());
    EXPECT_GT(Gap(), held);
    // The free distance is about 6.08. Two frames are a ninth of the 0.3 s damping time, so the
    // camera must still be well short of it.
    EXPECT_LT(Gap(), glm::distance(glm::vec3(0, 2, 4), glm::vec3(0, 1, 10)) - 0.5f) << "eased, not snapped";
    Frames(200);
    ExpectNear(camera->Position(), {0, 2, 4}, 1e-3f);
}

}  // namespace
}  // namespace engine

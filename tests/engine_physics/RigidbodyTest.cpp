/*
 * Builds small scenes, steps the physics world through them and compares positions, velocities and
 * states with values worked out by hand. A test sets up objects and component settings first, then
 * advances time in fixed steps or in frames, and reads the outcome back through transforms and
 * bodies. The constraint test runs one scene over a table of masks. The determinism test builds
 * its own world twice, outside the shared fixture, and demands equal poses.
 */
#include <cmath>

#include "PhysicsTestWorld.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"

namespace {

using engine::Rigidbody;
using enginetest::PhysicsTest;

using RigidbodyTest = PhysicsTest;

TEST_F(RigidbodyTest, FallingBoxComesToRestOnStaticGround) {
    Ground();
    engine::SceneObject* box = Box("Box", {0.0f, 5.0f, 0.0f});
    // Twenty-five steps end while the box is still in free fall: it has dropped 9.81 · 0.0004 ·
    // 325 = 1.275 m, to about 3.725, and moves down at 9.81 · 0.5 = 4.9 m/s.
    Steps(25);
    // Semi-implicit Euler at 50 Hz: y = 5 - g dt² n(n+1)/2 after n steps.
    EXPECT_NEAR(Position(box).y, 5.0f - 9.81f * kStep * kStep * 25.0f * 26.0f / 2.0f, 0.01f);
    EXPECT_LT(Body(box).Velocity().y, -4.0f);
    Seconds(5.0f);
    EXPECT_NEAR(Position(box).y, 0.5f, 0.03f);
    EXPECT_LT(glm::length(Body(box).Velocity()), 0.05f);
    EXPECT_NEAR(std::fabs(glm::dot(box->GetTransform().Up(), glm::vec3(0, 1, 0))), 1.0f, 1e-3f);
}

TEST_F(RigidbodyTest, BodiesLandOnAMeshGround) {
    engine::SceneObject* floor = world.CreateObject("Floor");
    // The index order decides which side of a triangle faces up. For 0, 2, 1 the edges (20, 0, 20)
    // and (20, 0, 0) have the cross product (0, 400, 0), so the normal points at the falling
    // bodies; the reverse order would turn it down.
    floor->AddComponent<engine::MeshCollider>()->SetMesh(
        {{-10.0f, 0.0f, -10.0f}, {10.0f, 0.0f, -10.0f}, {10.0f, 0.0f, 10.0f}, {-10.0f, 0.0f, 10.0f}},
        {0, 2, 1, 0, 3, 2});
    engine::SceneObject* box = Box("Box", {1.0f, 3.0f, 2.0f});
    engine::SceneObject* ball = world.CreateObject("Ball");
    ball->GetTransform().SetPosition({-2.0f, 2.0f, 0.0f});
    ball->AddComponent<engine::SphereCollider>()->radius = 0.25f;
    ball->AddComponent<Rigidbody>();
    Seconds(3.0f);
    EXPECT_NEAR(Position(box).y, 0.5f, 0.03f);
    EXPECT_NEAR(Position(ball).y, 0.25f, 0.03f);
}

TEST_F(RigidbodyTest, StepsOnlyOnFixedStepsOfGameTime) {
    engine::SceneObject* box = Box("Box", {0.0f, 5.0f, 0.0f});
    world.GetClock().SetTimeScale(0.0f);
    for (int i = 0; i < 10; ++i) world.Step(1.0f / 60.0f);
    EXPECT_EQ(physics.StepCount(), 0u);
    EXPECT_EQ(Position(box).y, 5.0f);
    world.GetClock().SetTimeScale(1.0f);
    // Frames of 1/60 s do not line up with steps of 0.02 s, so the leftover time has to carry over
    // between frames for 60 frames to make 50 steps.
    for (int i = 0; i < 60; ++i) world.Step(1.0f / 60.0f);
    EXPECT_EQ(physics.StepCount(), 50u);  // one second of 0.02 s steps
    EXPECT_LT(Position(box).y, 5.0f);
}

// A body pushed and twisted in the air under each constraint mask: frozen axes stay put,
// free axes move.
struct ConstraintCase {
    const char* name;
    int constraints;
    glm::bvec3 positionFrozen;
    glm::bvec3 rotationFrozen;
};

class RigidbodyConstraints : public PhysicsTest, public ::testing::WithParamInterface<ConstraintCase> {};

TEST_P(RigidbodyConstraints, FreezeExactlyTheMaskedAxes) {
    const ConstraintCase& c = GetParam();
    engine::SceneObject* box = Box("Box", {1.0f, 10.0f, -2.0f}, {1.0f, 0.5f, 2.0f});
    Body(box).constraints = c.constraints;
    const glm::vec3 start = Position(box);
    for (int i = 0; i < 40; ++i) {
        // The push acts off centre, so it also twists: (0.3, 0.4, -0.2) × (6, 3, 6) = (3, -3,
        // -1.5). With the torque added below, the sum is (4, -1.5, 0.5), non-zero on each axis, so
        // an axis without spin is one that was frozen.
        Body(box).AddForceAtPosition({6.0f, 3.0f, 6.0f}, Position(box) + glm::vec3(0.3f, 0.4f, -0.2f));
        Body(box).AddTorque({1.0f, 1.5f, 2.0f});
        Steps(1);
    }
    const glm::vec3 end = Position(box);
    const glm::vec3 spin = Body(box).AngularVelocity();
    for (int axis = 0; axis < 3; ++axis) {
        SCOPED_TRACE(axis);
        if (c.positionFrozen[axis]) {
            EXPECT_EQ(end[axis], start[axis]);
        } else {
            EXPECT_GT(std::fabs(end[axis] - start[axis]), 0.1f);
        }
        if (c.rotationFrozen[axis]) {
            EXPECT_EQ(spin[axis], 0.0f);
        } else {
            EXPECT_GT(std::fabs(spin[axis]), 0.05f);
        }
    }
    // Only the row with mask 106 has this pattern. An Up().y below 0.9 means the box has tilted by
    // more than about 26 degrees.
    if (c.rotationFrozen == glm::bvec3(false, true, true)) {
        // Turning about world X alone keeps the local X axis on it.
        EXPECT_NEAR(glm::dot(box->GetTransform().Right(), glm::vec3(1, 0, 0)), 1.0f, 1e-4f);
        EXPECT_LT(box->GetTransform().Up().y, 0.9f);
    }
}

// The name field becomes the test's suffix, so names must be unique and hold only letters, digits
// and underscores. The bare 106 is tied to the named flags by
// ConstraintBitsHaveTheirDocumentedValues.
INSTANTIATE_TEST_SUITE_P(
    Masks, RigidbodyConstraints,
    ::testing::Values(
        ConstraintCase{"None", 0, {false, false, false}, {false, false, false}},
        ConstraintCase{"PositionXZRotationYZ", 106, {true, false, true}, {false, true, true}},
        ConstraintCase{"AllPosition", Rigidbody::FreezePosition, {true, true, true}, {false, false, false}},
        ConstraintCase{"AllRotation", Rigidbody::FreezeRotation, {false, false, false}, {true, true, true}},
        ConstraintCase{"PositionYRotationX",
                       Rigidbody::FreezePositionY | Rigidbody::FreezeRotationX,
                       {false, true, false},
                       {true, false, false}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(RigidbodyTest, ConstraintBitsHaveTheirDocumentedValues) {
    EXPECT_EQ(Rigidbody::FreezePositionX | Rigidbody::FreezePositionZ | Rigidbody::FreezeRotationY |
                  Rigidbody::FreezeRotationZ,
              106);
}

TEST_F(RigidbodyTest, KinematicBodyFollowsItsTransformAndPushesDynamicOnes) {
    Ground();
    engine::SceneObject* pusher = Box("Pusher", {-3.0f, 0.5f, 0.0f});
    Body(pusher).isKinematic = true;
    engine::SceneObject* crate = Box("Crate", {0.0f, 0.5f, 0.0f});
    Seconds(0.5f);
    EXPECT_EQ(Position(pusher), glm::vec3(-3.0f, 0.5f, 0.0f));  // no gravity, no write-back
    for (int i = 0; i < 100; ++i) {
        // Moving 0.05 m before each 0.02 s step amounts to 2.5 m/s, and a hundred moves lead from
        // x = -3 to 2. The pusher's front face ends at 2.5, so a crate pushed ahead of it has its
        // centre near 3 or beyond.
        pusher->GetTransform().SetPosition(Position(pusher) + glm::vec3(0.05f, 0.0f, 0.0f));
        Steps(1);
    }
    EXPECT_NEAR(Position(pusher).x, 2.0f, 1e-4f);  // where its transform put it
    EXPECT_GT(Position(crate).x, 2.4f);            // shoved ahead of the pusher
}

TEST_F(RigidbodyTest, SwitchingKinematicOffLetsTheBodyFallAndOnHoldsIt) {
    Ground();
    engine::SceneObject* box = Box("Box", {0.0f, 3.0f, 0.0f});
    Body(box).isKinematic = true;
    Seconds(0.5f);
    EXPECT_EQ(Position(box).y, 3.0f);
    Body(box).isKinematic = false;
    // Fifteen steps of free fall take the box down 9.81 · 0.0004 · 120 = 0.47 m, so it is still
    // moving when it turns kinematic again and must stop at once despite its speed.
    Seconds(0.3f);
    EXPECT_LT(Position(box).y, 2.7f);
    Body(box).isKinematic = true;
    const float held = Position(box).y;
    Seconds(0.5f);
    EXPECT_EQ(Position(box).y, held);
}

TEST_F(RigidbodyTest, TeleportingADynamicBodyKeepsItsVelocity) {
    engine::SceneObject* box = Box("Box", {0.0f, 0.0f, 0.0f});
    Body(box).useGravity = false;
    Body(box).SetVelocity({2.0f, 0.0f, 0.0f});  // before the body is built
    Steps(10);
    EXPECT_NEAR(Position(box).x, 0.4f, 1e-4f);
    // The written position must win over the simulated one: the next ten steps add 10 · 0.02 · 2 =
    // 0.4 m to the new x, and the velocity carries on unchanged.
    box->GetTransform().SetPosition({50.0f, 1.0f, 0.0f});
    Steps(10);
    EXPECT_NEAR(Position(box).x, 50.4f, 1e-4f);
    EXPECT_NEAR(Position(box).y, 1.0f, 1e-5f);
    EXPECT_NEAR(Body(box).Velocity().x, 2.0f, 1e-4f);
}

TEST_F(RigidbodyTest, DragSlowsByOnePlusDragTimesStepEachStep) {
    engine::SceneObject* box = Box("Box", {0.0f, 0.0f, 0.0f});
    Body(box).useGravity = false;
    Body(box).drag = 1.0f;
    Body(box).SetVelocity({10.0f, 0.0f, 0.0f});
    Seconds(1.0f);
    // Dividing by 1.02 fifty times leaves about 3.715 m/s. Continuous decay would give 10 / e =
    // 3.679, which the tolerance of 0.01 rejects, so the per-step formula itself is pinned.
    EXPECT_NEAR(Body(box).Velocity().x, 10.0f * std::pow(1.0f / (1.0f + kStep), 50.0f), 0.01f);
}

TEST_F(RigidbodyTest, ForceModesScaleByMassOrNot) {
    engine::SceneObject* heavy = Box("Heavy", {0.0f, 0.0f, 0.0f}, glm::vec3(1.0f), 4.0f);
    engine::SceneObject* light = Box("Light", {10.0f, 0.0f, 0.0f}, glm::vec3(1.0f), 1.0f);
    for (engine::SceneObject* o : {heavy, light}) Body(o).useGravity = false;
    Body(heavy).AddForce({8.0f, 0.0f, 0.0f}, engine::ForceMode::Impulse);
    Body(light).AddForce({8.0f, 0.0f, 0.0f}, engine::ForceMode::VelocityChange);
    EXPECT_NEAR(Body(heavy).Velocity().x, 2.0f, 1e-5f);  // impulses act at once
    EXPECT_NEAR(Body(light).Velocity().x, 8.0f, 1e-5f);
    // These two modes act over time, so they are read after a step: 4 / 4 · 0.02 = 0.02 m/s for
    // the force on 4 kg, 4 · 0.02 = 0.08 m/s for the acceleration.
    Body(heavy).AddForce({0.0f, 0.0f, 4.0f}, engine::ForceMode::Force);
    Body(light).AddForce({0.0f, 0.0f, 4.0f}, engine::ForceMode::Acceleration);
    Steps(1);
    EXPECT_NEAR(Body(heavy).Velocity().z, 1.0f * kStep, 1e-5f);
    EXPECT_NEAR(Body(light).Velocity().z, 4.0f * kStep, 1e-5f);
}

TEST_F(RigidbodyTest, RestingBodyFallsAsleepAndWakesWhenPushed) {
    Ground();
    engine::SceneObject* box = Box("Box", {0.0f, 0.5f, 0.0f});
    Seconds(4.0f);
    EXPECT_TRUE(Body(box).IsSleeping());
    Body(box).AddForce({0.0f, 0.0f, 300.0f});
    // No step has run since the push, so AddForce itself has to wake the body.
    EXPECT_FALSE(Body(box).IsSleeping());
    Steps(5);
    EXPECT_GT(Position(box).z, 0.01f);
}

TEST_F(RigidbodyTest, LayersThatDoNotCollidePassThroughEachOther) {
    StaticBox("Floor", {0.0f, -0.5f, 0.0f}, {20.0f, 1.0f, 20.0f})->SetLayer(2);
    engine::SceneObject* ghost = Box("Ghost", {-2.0f, 2.0f, 0.0f});
    ghost->SetLayer(1);
    engine::SceneObject* solid = Box("Solid", {2.0f, 2.0f, 0.0f});
    // The pair is set as (1, 2) and queried as (2, 1), so the setting has to hold in both orders.
    physics.SetLayerCollision(1, 2, false);
    EXPECT_FALSE(physics.CanLayersCollide(2, 1));
    Seconds(1.5f);
    EXPECT_LT(Position(ghost).y, -2.0f);
    EXPECT_NEAR(Position(solid).y, 0.5f, 0.03f);
}

TEST_F(RigidbodyTest, ChildCollidersShapeTheParentsBody) {
    Ground();
    // A dumbbell: two spheres on children, 2 m apart, on one body.
    engine::SceneObject* body = world.CreateObject("Dumbbell");
    body->GetTransform().SetPosition({0.0f, 3.0f, 0.0f});
    body->AddComponent<Rigidbody>();
    for (float x : {-1.0f, 1.0f}) {
        engine::SceneObject* end = world.CreateObject("End", body);
        end->GetTransform().SetLocalPosition({x, 0.0f, 0.0f});
        end->AddComponent<engine::SphereCollider>()->radius = 0.5f;
    }
    Seconds(3.0f);
    EXPECT_NEAR(Position(body).y, 0.5f, 0.03f);  // rests on both spheres
    EXPECT_NEAR(Position(body->Child(0)).y, 0.5f, 0.03f);
    EXPECT_NEAR(Position(body->Child(1)).y, 0.5f, 0.03f);
}

TEST_F(RigidbodyTest, DisablingTheRigidbodyLeavesAStaticCollider) {
    engine::SceneObject* box = Box("Box", {0.0f, 5.0f, 0.0f});
    Steps(5);
    // The box is falling when its body is disabled. It must stop there and keep its collider, so
    // the ray still hits the box but the hit carries no rigidbody.
    Body(box).SetEnabled(false);
    const glm::vec3 held = Position(box);
    Seconds(0.5f);
    EXPECT_EQ(Position(box), held);
    auto hit = physics.Raycast({0.0f, 20.0f, 0.0f}, {0.0f, -1.0f, 0.0f});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->object.Get(), box);
    EXPECT_FALSE(hit->rigidbody);
}

TEST_F(RigidbodyTest, ClonedBodyCarriesItsSettingsAndSimulatesOnItsOwn) {
    Ground();
    engine::SceneObject* original = Box("Box", {0.0f, 0.5f, 0.0f}, glm::vec3(1.0f), 3.0f);
    Body(original).constraints = Rigidbody::FreezeRotation;
    // Doubling the size before cloning shows that the copy takes the changed collider. The
    // original now reaches down to 0.5 - 1 = -0.5, inside the ground, and has to be pushed out to
    // y = 1.
    original->GetComponent<engine::BoxCollider>()->size = glm::vec3(2.0f);
    engine::SceneObject* copy = world.Clone(*original);
    copy->GetTransform().SetPosition({10.0f, 4.0f, 0.0f});
    ASSERT_NE(copy->GetComponent<Rigidbody>(), nullptr);
    EXPECT_EQ(Body(copy).mass, 3.0f);
    EXPECT_EQ(Body(copy).constraints, Rigidbody::FreezeRotation);
    Seconds(2.0f);
    EXPECT_NEAR(Position(copy).y, 1.0f, 0.03f);  // a 2 m box resting on the ground
    EXPECT_NEAR(Position(copy).x, 10.0f, 1e-4f);
    EXPECT_NEAR(Position(original).y, 1.0f, 0.03f);
}

// Builds a small pile and knocks it over; returns every box's final pose.
std::vector<glm::vec3> RunPile() {
    engine::World world;
    engine::Physics(world);
    engine::SceneObject* ground = world.CreateObject("Ground");
    ground->GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
    ground->AddComponent<engine::BoxCollider>()->size = {50.0f, 1.0f, 50.0f};
    std::vector<engine::SceneObject*> boxes;
    for (int i = 0; i < 12; ++i) {
        engine::SceneObject* box = world.CreateObject("Box");
        // Centres rise by 1.01 m while x cycles through 0, 0.1 and 0.2, so the stack is uneven
        // from the start: box 4 begins at (0.1, 4.54, 0).
        box->GetTransform().SetPosition(
            {0.1f * static_cast<float>(i % 3), 0.5f + 1.01f * static_cast<float>(i), 0.0f});
        box->AddComponent<engine::BoxCollider>();
        box->AddComponent<Rigidbody>();
        boxes.push_back(box);
    }
    for (int i = 0; i < 150; ++i) {
        if (i == 60) boxes[3]->GetComponent<Rigidbody>()->AddForce({400.0f, 0.0f, 150.0f});
        world.Step(engine::Clock::FixedDeltaTime);
    }
    std::vector<glm::vec3> poses;
    for (engine::SceneObject* box : boxes) {
        // Each box adds two entries, so box k has its position at index 2k and its angles at 2k +
        // 1. The test below reads index 6 as the position of box 3.
        poses.push_back(box->GetTransform().Position());
        poses.push_back(box->GetTransform().EulerAngles());
    }
    return poses;
}

TEST(RigidbodyDeterminism, SameSceneAndInputsGiveBitIdenticalResults) {
    const std::vector<glm::vec3> first = RunPile();
    const std::vector<glm::vec3> second = RunPile();
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], second[i]) << i;
    // Box 3 starts at x = 0 and z = 0, so this sum is its sideways travel. Without the check, two
    // runs in which nothing moved would also compare equal.
    EXPECT_GT(std::fabs(first[6].x - 0.0f) + std::fabs(first[6].z), 0.1f);  // the push did something
}

}  // namespace

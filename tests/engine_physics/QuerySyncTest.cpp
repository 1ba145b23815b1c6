// What a query sees of the changes made since the last physics step: queries push only what
// moved (found by the transforms' change stamps) and skip the sync entirely while nothing did,
// so each case changes the scene between two queries of the same frame and expects the second
// one to see the change.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine_physics/PhysicsTestWorld.h"

namespace {

using enginetest::PhysicsTest;

// What stands in the ray from x = 10 going -x, along y = 0.
float HitFromTheRight(engine::PhysicsWorld& physics, std::string* name = nullptr) {
    // The ray ends at x = -10, so a box anywhere on the path from there to 10 is found.
    const auto hit = physics.Raycast({10.0f, 0.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}, 20.0f);
    // The name is overwritten on a miss too, so a caller that reuses its string can't read the
    // name of an earlier hit.
    if (name != nullptr) *name = hit ? hit->object->Name() : "";
    // A real distance is not negative, so -1 can't be mistaken for a hit.
    return hit ? hit->distance : -1.0f;
}

// One way to change the scene between two queries. It comes in two stages: build runs before the
// first step and hands back a closure holding the pointers it needs, which the test calls later
// without knowing what it does.
struct ChangeCase {
    // Also the end of the test's name, so it must be unique and made of characters that gtest
    // allows there.
    const char* name;
    // Builds the scene (a unit box "Box" at the origin, maybe more) and returns the change.
    std::function<std::function<void(engine::World&)>(engine::World&)> build;
    float distanceAfter;  // of the second ray; -1: nothing hit
    const char* hitAfter;
};

class QuerySync : public PhysicsTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(QuerySync, TheNextQueryOfTheFrameSeesTheChange) {
    const ChangeCase& c = GetParam();
    // The scene is built before the steps, so the physics already knows all of it when the first
    // ray is cast, and the change is the one thing left to pick up.
    const auto change = c.build(world);
    Steps(2);
    std::string name;
    // The box's right face is at x = 0.5, so the ray from 10 travels 9.5. This is an ASSERT
    // because the last check would prove nothing if the scene did not start out like this.
    ASSERT_NEAR(HitFromTheRight(physics, &name), 9.5f, 1e-3f);
    ASSERT_EQ(name, "Box");
    // A second ray with nothing changed in between: the synced scene as it was.
    ASSERT_NEAR(HitFromTheRight(physics), 9.5f, 1e-3f);
    // No step runs between the change and the next ray, so only the query itself can bring the
    // change into the physics scene.
    change(world);
    EXPECT_NEAR(HitFromTheRight(physics, &name), c.distanceAfter, 1e-3f);
    EXPECT_EQ(name, c.hitAfter);
}

// Takes the world as an argument because the build functions are plain lambdas outside the fixture
// and can't reach its StaticBox.
engine::SceneObject* StaticCube(engine::World& world, const std::string& name, const glm::vec3& at) {
    engine::SceneObject* object = world.CreateObject(name);
    object->GetTransform().SetPosition(at);
    object->AddComponent<engine::BoxCollider>()->size = glm::vec3(1.0f);
    return object;
}

engine::SceneObject* UnitBox(engine::World& world) { return StaticCube(world, "Box", glm::vec3(0.0f)); }

INSTANTIATE_TEST_SUITE_P(
    Physics, QuerySync,
    ::testing::Values(ChangeCase{"AStaticMoved",
                                 [](engine::World& built) -> std::function<void(engine::World&)> {
                                     // The box's right face goes from 0.5 to 3.5, so the ray is 10
                                     // - 3.5 = 6.5 long.
                                     engine::SceneObject* box = UnitBox(built);
                                     return [box](engine::World&) {
                                         box->GetTransform().SetPosition({3.0f, 0.0f, 0.0f});
                                     };
                                 },
                                 6.5f, "Box"},
                      ChangeCase{"ItsParentMoved",
                                 [](engine::World& built) -> std::function<void(engine::World&)> {
                                     // Only the holder's transform is written. The box must be
                                     // found moved through its parent: its right face is then at
                                     // -1.5, which gives 11.5.
                                     engine::SceneObject* holder = built.CreateObject("Holder");
                                     UnitBox(built)->SetParent(holder);
                                     return [holder](engine::World&) {
                                         holder->GetTransform().SetLocalPosition({-2.0f, 0.0f, 0.0f});
                                     };
                                 },
                                 11.5f, "Box"},
                      ChangeCase{"ABodyTeleported",
                                 [](engine::World& built) -> std::function<void(engine::World&)> {
                                     engine::SceneObject* box = UnitBox(built);
                                     engine::Rigidbody* body = box->AddComponent<engine::Rigidbody>();
                                     // Without gravity the two steps before the first ray leave
                                     // the body at the origin, where that ray expects it. After
                                     // the teleport its face is at 4.5, so the distance is 5.5.
                                     body->useGravity = false;
                                     return [box](engine::World&) {
                                         box->GetTransform().SetPosition({4.0f, 0.0f, 0.0f});
                                     };
                                 },
                                 5.5f, "Box"},
                      ChangeCase{"AKinematicBodyMoved",
                                 [](engine::World& built) -> std::function<void(engine::World&)> {
                                     engine::SceneObject* box = UnitBox(built);
                                     box->AddComponent<engine::Rigidbody>()->isKinematic = true;
                                     return [box](engine::World&) {
                                         // The box then spans y = 4.5 to 5.5 and the ray along y =
                                         // 0 passes under it, so nothing is hit.
                                         box->GetTransform().SetPosition({0.0f, 5.0f, 0.0f});
                                     };
                                 },
                                 -1.0f, ""},
                      ChangeCase{"ItWasDestroyed",
                                 [](engine::World& built) -> std::function<void(engine::World&)> {
                                     engine::SceneObject* box = UnitBox(built);
                                     // Hidden by the box for the first two rays. Once the box is
                                     // destroyed the ray goes on to this one's face at -2.5, a
                                     // distance of 12.5, with no step needed to complete the
                                     // removal.
                                     StaticCube(built, "Behind", {-3.0f, 0.0f, 0.0f});
                                     return [box](engine::World& w) { w.Destroy(box); };
                                 },
                                 12.5f, "Behind"},
                      ChangeCase{"AColliderCameInFront",
                                 [](engine::World& built) -> std::function<void(engine::World&)> {
                                     UnitBox(built);
                                     return [](engine::World& w) {
                                         // Here the change adds a collider the scene has not
                                         // stepped with yet. Its right face at 5.5 stops the ray
                                         // after 4.5, before the box.
                                         StaticCube(w, "Front", {5.0f, 0.0f, 0.0f});
                                     };
                                 },
                                 4.5f, "Front"},
                      ChangeCase{"ItsParentWasRescaled",
                                 [](engine::World& built) -> std::function<void(engine::World&)> {
                                     engine::SceneObject* holder = built.CreateObject("Holder");
                                     UnitBox(built)->SetParent(holder);
                                     return [holder](engine::World&) {
                                         // A change of shape and not only of place: the box grows
                                         // to x = -2.5 to 2.5, so its collision shape must follow
                                         // before the ray can give 7.5.
                                         holder->GetTransform().SetLocalScale({5.0f, 1.0f, 1.0f});
                                     };
                                 },
                                 7.5f, "Box"}),
    [](const auto& param) { return std::string(param.param.name); });

// The pattern of many cars in one step: one component moves an object in FixedUpdate, a later
// one casts a ray in the same step and must find it where it now is.
struct Mover : engine::Component {
    // Must be set before the first step, as FixedUpdate uses it without a check.
    engine::SceneObject* target = nullptr;
    void FixedUpdate() override {
        const glm::vec3 p = target->GetTransform().Position();
        // Each step moves the target 1 m towards the start of the probing ray, so the measured
        // distance drops by 1 a step.
        target->GetTransform().SetPosition(p + glm::vec3(1.0f, 0.0f, 0.0f));
    }
};
struct Prober : engine::Component {
    std::vector<float> seen;
    void FixedUpdate() override { seen.push_back(HitFromTheRight(engine::Physics(GetWorldRef()))); }
};

// The components must run in the order in which they are created here: the mover first, then both
// probers. A prober that ran before the mover would see the box 1 m further off.
TEST_F(PhysicsTest, ARayInFixedUpdateSeesWhatAnEarlierComponentMovedInTheSameStep) {
    engine::SceneObject* box = UnitBox(world);
    box->AddComponent<engine::Rigidbody>()->isKinematic = true;
    world.CreateObject("Mover")->AddComponent<Mover>()->target = box;
    auto* early = world.CreateObject("Prober")->AddComponent<Prober>();
    auto* late = world.CreateObject("Prober2")->AddComponent<Prober>();
    Steps(3);
    ASSERT_EQ(early->seen.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        // The move of step i is already included: 8.5, 7.5 and 6.5. Leaving out the + 1 would
        // describe a ray that sees the pose from before the step. Both probers expect the same
        // value, since nothing moves between them.
        const float expected = 9.5f - static_cast<float>(i + 1);
        EXPECT_NEAR(early->seen[i], expected, 1e-3f) << "step " << i;
        EXPECT_NEAR(late->seen[i], expected, 1e-3f) << "step " << i;
    }
}

TEST_F(PhysicsTest, ABodyTeleportedOntoAnotherStillCollidesWithIt) {
    Ground();
    engine::SceneObject* crate = Box("Crate", {0.0f, 0.5f, 0.0f});
    engine::SceneObject* faller = Box("Faller", {20.0f, 0.5f, 0.0f});
    // The crate and the faller first come to rest on the ground, 20 m apart, so the teleport makes
    // a new pair that has not touched before.
    Seconds(1.0f);
    // Dropped from just above the crate: it lands on it rather than passing through.
    faller->GetTransform().SetPosition({0.0f, 2.0f, 0.0f});
    // The faller's bottom is at 1.5 and the crate's top at 1.0, a drop of 0.5 m that takes about
    // 0.32 s; the rest of the time lets it settle with its centre at 1.5.
    Seconds(1.5f);
    EXPECT_NEAR(Position(faller).y, 1.5f, 0.05f);
    EXPECT_NEAR(Position(crate).y, 0.5f, 0.05f);
}

// Reads the counters that the physics keeps to show how much work a query does. What the rays hit
// is of no interest here, so their results are dropped.
TEST_F(PhysicsTest, QueriesReadThePosesOfWhatMovedOnly) {
    Ground();
    std::vector<engine::SceneObject*> boxes;
    for (int i = 0; i < 40; ++i) {
        boxes.push_back(
            StaticBox("Static", {-50.0f + 2.5f * static_cast<float>(i), 5.0f, 30.0f}, glm::vec3(1.0f)));
        engine::SceneObject* parked =
            StaticBox("Parked", {-50.0f + 2.5f * static_cast<float>(i), 5.0f, 40.0f}, glm::vec3(1.0f));
        // Kinematic bodies are included because their transforms can be moved from outside; the
        // last check needs them to cost nothing while they rest.
        parked->AddComponent<engine::Rigidbody>()->isKinematic = true;
    }
    // Registers the new colliders and reads their first poses, so that this work is not counted
    // against the queries below.
    Steps(2);
    // A copy of the counters. The checks compare differences between such copies, because the
    // steps above may already have raised the totals.
    const engine::PhysicsStats before = physics.Stats();
    for (int i = 0; i < 25; ++i) HitFromTheRight(physics);
    engine::PhysicsStats after = physics.Stats();
    EXPECT_EQ(after.queries - before.queries, 25u);
    EXPECT_EQ(after.fullSyncs, before.fullSyncs) << "no query walked the whole scene";
    EXPECT_EQ(after.posesRead, before.posesRead) << "nothing moved, so no pose was read";

    // One of the 81 objects in the scene moves, so the next query may read one pose and must not
    // fall back to a full sync.
    boxes[7]->GetTransform().SetPosition({0.0f, 8.0f, 30.0f});
    HitFromTheRight(physics);
    const engine::PhysicsStats moved = physics.Stats();
    EXPECT_EQ(moved.posesRead - after.posesRead, 1u) << "the one box that moved";
    EXPECT_EQ(moved.fullSyncs, before.fullSyncs);

    Steps(1);
    const engine::PhysicsStats stepped = physics.Stats();
    EXPECT_EQ(stepped.fullSyncs - moved.fullSyncs, 1u) << "one sync per step";
    EXPECT_EQ(stepped.posesRead, moved.posesRead) << "kinematic bodies at rest are not read again";
}

}  // namespace

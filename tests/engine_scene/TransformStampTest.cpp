// Transform change stamps: each change takes a newer stamp, and an object's world stamp covers
// its ancestors, so a copy of a world pose taken at stamp S is stale exactly when the world
// stamp is above S.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace {

// One row of the table: a change to a fresh parent, child and world, and whether it must outdate a
// copy of the child's world pose.
struct StampCase {
    const char* name;
    std::function<void(engine::SceneObject& parent, engine::SceneObject& child, engine::World& world)> change;
    bool childStale;  // whether the child's world pose may have changed
};

class TransformStamp : public ::testing::TestWithParam<StampCase> {};

// Builds the same three objects for each case, notes the latest stamp as a reader of the pose
// would, applies the change and compares the stamps.
TEST_P(TransformStamp, AChangeMakesTheCopiesItCanAffectStale) {
    engine::World world;
    engine::SceneObject* parent = world.CreateObject("Parent");
    engine::SceneObject* child = world.CreateObject("Child", parent);
    engine::SceneObject* other = world.CreateObject("Other");
    // Taken after the objects exist, so stamps spent on creating them are not above it.
    const std::uint64_t copied = engine::Transform::LatestChangeStamp();
    EXPECT_LE(child->GetTransform().WorldChangeStamp(), copied);

    GetParam().change(*parent, *child, world);
    // Comparing two booleans tests both directions: a case marked stale must raise the stamp, and
    // one marked current must not.
    EXPECT_EQ(child->GetTransform().WorldChangeStamp() > copied, GetParam().childStale);
    EXPECT_LE(other->GetTransform().WorldChangeStamp(), copied) << "an unrelated object stays current";
    // The latest stamp is an upper bound for every transform, so a reader that stores it cannot
    // miss a change made before its copy.
    EXPECT_GE(engine::Transform::LatestChangeStamp(), child->GetTransform().WorldChangeStamp());
}

// The last argument turns each case name into part of the test name, so names must be unique and
// hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Scene, TransformStamp,
    ::testing::Values(StampCase{"ChildPosition",
                                [](engine::SceneObject&, engine::SceneObject& c, engine::World&) {
                                    c.GetTransform().SetLocalPosition({1, 0, 0});
                                },
                                true},
                      StampCase{"ChildWorldRotation",
                                [](engine::SceneObject&, engine::SceneObject& c, engine::World&) {
                                    c.GetTransform().SetRotation(engine::Transform::FromEuler({0, 30, 0}));
                                },
                                true},
                      StampCase{"ChildRotatedInPlace",
                                [](engine::SceneObject&, engine::SceneObject& c, engine::World&) {
                                    c.GetTransform().Rotate({0, 10, 0});
                                },
                                true},
                      StampCase{"ParentEulerAngles",
                                [](engine::SceneObject& p, engine::SceneObject&, engine::World&) {
                                    // Only the parent is written here, and the child must turn
                                    // stale through it.
                                    p.GetTransform().SetLocalEulerAngles({0, 90, 0});
                                },
                                true},
                      StampCase{"ParentScale",
                                [](engine::SceneObject& p, engine::SceneObject&, engine::World&) {
                                    p.GetTransform().SetLocalScale({2, 2, 2});
                                },
                                true},
                      StampCase{"ParentLookAt",
                                [](engine::SceneObject& p, engine::SceneObject&, engine::World&) {
                                    p.GetTransform().LookAt({5, 0, 5});
                                },
                                true},
                      StampCase{"ReparentedKeepingItsLocalPose",
                                [](engine::SceneObject&, engine::SceneObject& c, engine::World& w) {
                                    engine::SceneObject* moved = w.CreateObject("Moved");
                                    // Placing the new parent takes stamps of its own, so the mark
                                    // below is read after this.
                                    moved->GetTransform().SetLocalPosition({0, 3, 0});
                                    const std::uint64_t before = engine::Transform::LatestChangeStamp();
                                    // With false the local pose is kept and the world pose shifts
                                    // by (0,3,0). No local value has to change, so the move itself
                                    // must take a stamp.
                                    c.SetParent(moved, false);
                                    EXPECT_GT(c.GetTransform().ChangeStamp(), before);
                                },
                                true},
                      StampCase{"AnotherObjectMoved",
                                [](engine::SceneObject&, engine::SceneObject&, engine::World& w) {
                                    // Raises the latest stamp but not the child's. A reader that
                                    // compared its copy with the latest stamp alone would refresh
                                    // for nothing.
                                    w.CreateObject("Elsewhere")->GetTransform().SetLocalPosition({1, 1, 1});
                                },
                                false},
                      StampCase{"OnlyAPoseRead",
                                [](engine::SceneObject& p, engine::SceneObject& c, engine::World&) {
                                    (void)c.GetTransform().Position();
                                    (void)p.GetTransform().LocalToWorldMatrix();
                                },
                                false}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(TransformStamp, LaterChangesTakeLargerStamps) {
    engine::World world;
    // The references point into objects that belong to the world, so they are good while it lives.
    engine::Transform& a = world.CreateObject("A")->GetTransform();
    engine::Transform& b = world.CreateObject("B")->GetTransform();
    a.SetLocalPosition({1, 0, 0});
    // The same value as for A: stamps order the writes and say nothing about what was written.
    b.SetLocalPosition({1, 0, 0});
    EXPECT_GT(b.ChangeStamp(), a.ChangeStamp());
    // glm::quat takes w first, so this is the identity rotation. The combined setter must stamp as
    // well, which puts A ahead of B again.
    a.SetPositionAndRotation({0, 0, 0}, glm::quat(1, 0, 0, 0));
    EXPECT_GT(a.ChangeStamp(), b.ChangeStamp());
    // A was the last to change, and reading stamps takes no new one.
    EXPECT_EQ(engine::Transform::LatestChangeStamp(), a.ChangeStamp());
}

}  // namespace

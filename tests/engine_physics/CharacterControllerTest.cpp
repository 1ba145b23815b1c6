/*
 * Moves a capsule character with Move and compares its position, grounded state and collision
 * flags with figures worked out by hand. The fixture lays a floor and settles the capsule on it.
 * Walk pairs each Move with a physics step, while a bare Move tests one displacement by itself.
 * The obstacle suite sends the same straight walk at a different obstacle per case, and the last
 * tests change things from outside: disabling, teleporting and throwing a body at it.
 */
#include <cmath>
#include <functional>

#include "PhysicsTestWorld.h"
#include "engine/physics/CharacterController.h"

namespace {

using engine::CharacterController;
using enginetest::PhysicsTest;

// A floor at y = 0 and a 2 m capsule of radius 0.5 standing on it at the origin.
class CharacterTest : public PhysicsTest {
protected:
    CharacterTest() {
        Ground();
        character = world.CreateObject("Walker");
        character->GetTransform().SetPosition({0.0f, 1.05f, 0.0f});  // object at the capsule's centre
        controller = character->AddComponent<CharacterController>();
        // The capsule's foot starts 0.05 above the floor, so a 0.2 drop is sure to reach it.
        // Grounded comes from the last Move, so without this call the tests would not start
        // grounded.
        controller->Move({0.0f, -0.2f, 0.0f});  // settle onto the floor
    }
    // Moves `steps` times by `each`, one physics step apart (as FixedUpdate would).
    void Walk(const glm::vec3& each, int steps) {
        for (int i = 0; i < steps; ++i) {
            controller->Move(each);
            Steps(1);
        }
    }
    engine::SceneObject* character = nullptr;
    CharacterController* controller = nullptr;
};

TEST_F(CharacterTest, StandsOnTheFloorGroundedAtSkinDistance) {
    EXPECT_TRUE(controller->IsGrounded());
    EXPECT_NEAR(Position(character).y, 1.0f + controller->skinWidth, 0.005f);
    const int flags = controller->Move({0.0f, -1.0f, 0.0f});  // gravity cannot push it through
    // The result is a bit mask, so the one flag is masked out before comparing.
    EXPECT_EQ(flags & CharacterController::CollidedBelow, CharacterController::CollidedBelow);
    EXPECT_NEAR(Position(character).y, 1.0f + controller->skinWidth, 0.005f);
    // Walking keeps it on the floor; stepping off an edge in the air does not count.
    Walk({0.1f, 0.0f, 0.0f}, 10);
    // The walk had no downward part, so staying grounded must not depend on pressing into the
    // floor.
    EXPECT_TRUE(controller->IsGrounded());
    EXPECT_NEAR(Position(character).x, 1.0f, 1e-4f);
    controller->Move({0.0f, 3.0f, 0.0f});
    EXPECT_FALSE(controller->IsGrounded());
}

TEST_F(CharacterTest, SlidesAlongAWallItWalksInto) {
    StaticBox("Wall", {2.0f, 1.5f, 0.0f}, {1.0f, 3.0f, 40.0f});  // its face at x = 1.5
    // 25 steps of 0.2 make 5 m on each axis. Along x the capsule stops when its surface meets the
    // face at 1.5, so its centre stays at 1.5 - 0.5 less the skin; along z it covers the full 5 m.
    Walk({0.2f, -0.05f, 0.2f}, 25);
    EXPECT_NEAR(Position(character).x, 1.0f - controller->skinWidth, 0.01f);  // pressed against it
    EXPECT_NEAR(Position(character).z, 5.0f, 0.15f);                          // kept going along it
    EXPECT_NE(controller->LastCollisionFlags() & CharacterController::CollidedSides, 0);
    EXPECT_TRUE(controller->IsGrounded());
    // Velocity reflects the distance really covered, not the one asked for: full speed along the
    // wall and none into it.
    EXPECT_NEAR(controller->Velocity().z, 0.2f / kStep, 0.5f);
    EXPECT_NEAR(controller->Velocity().x, 0.0f, 1e-3f);
}

struct ObstacleCase {
    const char* name;
    std::function<void(PhysicsTest&, engine::World&)> build;
    bool passes;
};

class CharacterObstacle : public CharacterTest, public ::testing::WithParamInterface<ObstacleCase> {};

TEST_P(CharacterObstacle, ClimbsStepsAndSlopesWithinItsLimits) {
    GetParam().build(*this, world);
    Walk({0.0f, -0.1f, 0.1f}, 60);  // 6 m forwards, with some gravity
    // Climbing may cost up to half a metre of the 6 m; a blocked walk ends near z = 2 or before
    // it.
    if (GetParam().passes) {
        EXPECT_GT(Position(character).z, 5.5f);
    } else {
        EXPECT_LT(Position(character).z, 2.01f);  // the obstacle starts at z = 2.5 (radius 0.5 back)
    }
}

engine::SceneObject* Slope(engine::World& world, float degrees) {
    // A long slab tilted about X so it rises along +Z from z = 1.
    engine::SceneObject* slope = world.CreateObject("Slope");
    const float length = 10.0f;
    const float a = glm::radians(degrees);
    // Places the centre so that the lower edge of the top face lies exactly at y = 0, z = 1, flush
    // with the floor and without a lip. At 20 degrees the centre is at about y = 1.24, z = 5.87.
    slope->GetTransform().SetPosition({0.0f, 0.5f * length * std::sin(a) - 0.5f * std::cos(a),
                                       1.0f + 0.5f * length * std::cos(a) + 0.5f * std::sin(a)});
    // Negative, because a positive turn about X would tip the +Z end down.
    slope->GetTransform().SetRotation(glm::angleAxis(-a, glm::vec3(1, 0, 0)));
    slope->AddComponent<engine::BoxCollider>()->size = {4.0f, 1.0f, length};
    return slope;
}

INSTANTIATE_TEST_SUITE_P(
    Obstacles, CharacterObstacle,
    ::testing::Values(
        ObstacleCase{"LowStep",
                     [](PhysicsTest&, engine::World& w) {
                         // The top is at 0.1 + 0.1 = 0.2 m. The high step below reaches 0.6 m with
                         // the same front face, so height alone decides between them.
                         auto* step = w.CreateObject("Step");
                         step->GetTransform().SetPosition({0.0f, 0.1f, 3.0f});
                         step->AddComponent<engine::BoxCollider>()->size = {4.0f, 0.2f, 1.0f};
                     },
                     true},
        ObstacleCase{"HighStep",
                     [](PhysicsTest&, engine::World& w) {
                         auto* step = w.CreateObject("Step");
                         step->GetTransform().SetPosition({0.0f, 0.3f, 3.0f});
                         step->AddComponent<engine::BoxCollider>()->size = {4.0f, 0.6f, 1.0f};
                     },
                     false},
        ObstacleCase{"GentleSlope", [](PhysicsTest&, engine::World& w) { Slope(w, 20.0f); }, true},
        ObstacleCase{"SteepSlope", [](PhysicsTest&, engine::World& w) { Slope(w, 60.0f); }, false}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(CharacterTest, DisabledControllerNeitherMovesNorCollides) {
    const glm::vec3 standing = Position(character);
    // Disabling takes the capsule out of ray queries as well, and enabling brings it back before
    // any Move is made.
    controller->SetEnabled(false);
    EXPECT_EQ(controller->Move({1.0f, 0.0f, 0.0f}), CharacterController::CollidedNone);
    EXPECT_EQ(Position(character), standing);
    EXPECT_FALSE(controller->IsGrounded());
    auto hit = physics.Raycast({0.0f, 5.0f, 0.0f}, {0.0f, -1.0f, 0.0f});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->object->Name(), "Ground");  // straight through where the capsule stands
    controller->SetEnabled(true);
    EXPECT_EQ(physics.Raycast({0.0f, 5.0f, 0.0f}, {0.0f, -1.0f, 0.0f})->object.Get(), character);
    controller->Move({1.0f, 0.0f, 0.0f});
    EXPECT_NEAR(Position(character).x, 1.0f, 1e-4f);
}

TEST_F(CharacterTest, SettingThePositionTeleports) {
    StaticBox("Wall", {2.0f, 1.5f, 0.0f}, {1.0f, 3.0f, 4.0f});
    character->GetTransform().SetPosition({4.0f, 1.05f, 0.0f});  // beyond the wall
    // The wall fills x = 1.5 to 2.5. If Move started from the position it last knew, it would be
    // stopped there; ending at 4 + 0.5 shows that it starts from the transform.
    controller->Move({0.5f, -0.1f, 0.0f});
    EXPECT_NEAR(Position(character).x, 4.5f, 1e-4f);
    EXPECT_EQ(physics.Raycast({4.5f, 5.0f, 0.0f}, {0.0f, -1.0f, 0.0f})->object.Get(), character);
}

TEST_F(CharacterTest, TeleportedIntoAWallItIsPushedOutByTheNextMove) {
    StaticBox("Wall", {2.0f, 1.5f, 0.0f}, {1.0f, 3.0f, 4.0f});   // its face at x = 1.5
    character->GetTransform().SetPosition({1.2f, 1.05f, 0.0f});  // 0.2 m into it
    // This move has no sideways part, so any change in x comes from the push. The lower bound of
    // 0.9 checks that the capsule is set beside the wall and not flung away.
    controller->Move({0.0f, -0.1f, 0.0f});
    EXPECT_LE(Position(character).x, 1.0f + 1e-3f);
    EXPECT_GT(Position(character).x, 0.9f);
    EXPECT_TRUE(controller->IsGrounded());
}

TEST_F(CharacterTest, BodiesThrownAtItBounceOffAndLeaveItWhereItIs) {
    engine::SceneObject* crate = Box("Crate", {-4.0f, 1.0f, 0.0f}, glm::vec3(0.4f));
    // Without gravity the crate stays at the height of the capsule's centre. Unhindered, it would
    // cover 9 m in the 1.5 s and end far beyond the character.
    Body(crate).useGravity = false;
    Body(crate).SetVelocity({6.0f, 0.0f, 0.0f});
    const glm::vec3 standing = Position(character);
    Seconds(1.5f);
    // Exactly equal: hits from bodies must not shift the character, which moves through its own
    // Move calls.
    EXPECT_EQ(Position(character), standing);
    EXPECT_LT(Position(crate).x, -0.6f);  // stopped at the capsule, not through it
    EXPECT_LE(Body(crate).Velocity().x, 0.01f);
}

}  // namespace

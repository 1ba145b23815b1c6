/*
 * Tests that AimConstraint turns its object towards a target whenever the world steps. The fixture
 * builds a camera as target and a label under a rotated sign; each test changes the constraint or
 * the camera, steps the world and compares the label's world axes with a direction computed from
 * the current positions.
 */
#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "engine/animation/AimConstraint.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "support/VecExpect.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

using enginetest::ExpectNear;

class AimConstraintTest : public ::testing::Test {
protected:
    // The sign turns about Y and the label sits straight above it, so the label's world position
    // is (1, 1, 1). The offset to the camera is (2, 3, -6), of length 7.
    AimConstraintTest() {
        camera = world.CreateObject("Camera");
        camera->GetTransform().SetPosition({3, 4, -5});
        // The label hangs under a turned sign, so its local rotation differs from its world one.
        sign = world.CreateObject("Sign");
        sign->GetTransform().SetPosition({1, 0, 1});
        sign->GetTransform().SetEulerAngles({0, 70, 0});
        label = world.CreateObject("PriceLabel", sign);
        label->GetTransform().SetLocalPosition({0, 1, 0});
        aim = label->AddComponent<AimConstraint>(camera);
    }
    // Must not be called while camera and label share a position: normalising a zero vector gives
    // no usable direction.
    glm::vec3 ToCamera() const {
        return glm::normalize(camera->GetTransform().Position() - label->GetTransform().Position());
    }

    World world;
    SceneObject* camera = nullptr;
    SceneObject* sign = nullptr;
    SceneObject* label = nullptr;
    AimConstraint* aim = nullptr;
};

TEST_F(AimConstraintTest, FacesTheTargetEachFrame) {
    world.Step(kFrame);
    ExpectNear(label->GetTransform().Forward(), ToCamera());
    EXPECT_GT(label->GetTransform().Up().y, 0.0f);  // stays upright
    camera->GetTransform().SetPosition({-6, 2, 3});
    world.Step(kFrame);
    ExpectNear(label->GetTransform().Forward(), ToCamera());
}

TEST_F(AimConstraintTest, VerticalAxisOnlyTurnsAboutYAlone) {
    aim->SetVerticalAxisOnly(true);
    world.Step(kFrame);
    // Dropping y from (2, 3, -6) / 7 leaves a length of about 0.9, hence the second normalisation.
    glm::vec3 flat = ToCamera();
    flat.y = 0.0f;
    ExpectNear(label->GetTransform().Forward(), glm::normalize(flat));
    ExpectNear(label->GetTransform().Up(), {0, 1, 0});
}

TEST_F(AimConstraintTest, AimAwayPointsTheBackAtTheTarget) {
    aim->SetAimAway(true);
    world.Step(kFrame);
    ExpectNear(label->GetTransform().Forward(), -ToCamera());
}

TEST_F(AimConstraintTest, NoTargetOrATargetOnTopLeavesTheRotation) {
    world.Step(kFrame);
    glm::quat aimed = label->GetTransform().Rotation();
    camera->GetTransform().SetPosition(label->GetTransform().Position());
    world.Step(kFrame);
    // Exact equality is intended: with no direction to aim along, the rotation must be left
    // untouched.
    EXPECT_EQ(label->GetTransform().Rotation(), aimed);
    world.Destroy(camera);
    world.Step(kFrame);
    // The constraint must notice that its target is gone; the fixture's own camera pointer is no
    // longer usable here.
    EXPECT_EQ(aim->Target(), nullptr);
    EXPECT_EQ(label->GetTransform().Rotation(), aimed);
}

}  // namespace
}  // namespace engine

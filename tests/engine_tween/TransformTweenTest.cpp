/*
 * Runs the tweens that move, rotate, scale, fade and fill scene objects, and checks the result
 * through the object's transform or component. The fixture puts a child under a shifted and scaled
 * parent, so that a mix-up of world and local space shows in the numbers. Speed-based tweens are
 * also checked for the duration they work out from distance. Further tests cover which object a
 * component's tween counts as its target, and what happens when only that component is destroyed.
 */
#include <cmath>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "TweenTestWorld.h"
#include "engine/scene/Transform.h"
#include "engine/tween/AlphaTarget.h"
#include "engine/tween/FillTarget.h"
#include "support/VecExpect.h"

namespace engine {
namespace {

// Stands in for an interface image: has an opacity and a fill amount.
class FakeImage : public Component, public AlphaTarget, public FillTarget {
public:
    float GetAlpha() const override { return alpha; }
    void SetAlpha(float a) override { alpha = a; }
    float GetFillAmount() const override { return fill; }
    void SetFillAmount(float f) override { fill = f; }

    // The starting values give both tests the full range to cover: a fade from 1 to 0 and a fill
    // from 0 to 1.
    float alpha = 1.0f;
    float fill = 0.0f;
};

using enginetest::ExpectNear;

// Same rotation (q and -q turn alike).
void ExpectSameRotation(const glm::quat& actual, const glm::quat& expected, float toleranceDegrees = 0.05f) {
    // The dot product of two unit quaternions is the cosine of half the angle between them. Its
    // absolute value makes q and -q compare as equal.
    float d = std::fabs(glm::dot(glm::normalize(actual), glm::normalize(expected)));
    // Rounding can push the dot product just above 1, where acos returns NaN and the check would
    // fail, hence the cap. The result is coarse near zero: the first float below 1 already reads
    // as about 0.04 degrees, which the default tolerance admits and 1e-3f does not.
    EXPECT_LT(glm::degrees(2.0f * std::acos(std::fmin(d, 1.0f))), toleranceDegrees);
}

glm::quat AboutY(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)); }

class TransformTweenTest : public TweenTestWorld {
protected:
    // World position is 10 + 2 * local along x, so the child starts at world 10 with local 0. No
    // test can pass by confusing the two spaces when the numbers differ like this.
    TransformTweenTest() {
        parent = world.CreateObject("Parent");
        parent->GetTransform().SetLocalPosition({10, 0, 0});
        parent->GetTransform().SetLocalScale({2, 2, 2});
        child = world.CreateObject("Child", parent);
    }
    SceneObject* parent = nullptr;
    SceneObject* child = nullptr;
};

TEST_F(TransformTweenTest, MoveGoesToAWorldPositionUnderAParent) {
    tweens.Move(*child, {20, 4, 0}, 1.0f).SetEase(Ease::Linear);
    Seconds(0.5f);
    ExpectNear(child->GetTransform().Position(), {15, 2, 0});
    Seconds(0.5f);
    ExpectNear(child->GetTransform().Position(), {20, 4, 0});
    ExpectNear(child->GetTransform().LocalPosition(), {5, 2, 0});  // parent at 10, scaled 2
}

TEST_F(TransformTweenTest, MoveLocalGoesToALocalPosition) {
    // Local x of 2 becomes 10 + 2 * 2 = 14 in the world. The local value is compared exactly
    // because the tween sets it directly.
    tweens.MoveLocal(*child, {2, 0, 0}, 1.0f).SetEase(Ease::Linear);
    Seconds(1.0f);
    EXPECT_EQ(child->GetTransform().LocalPosition(), glm::vec3(2, 0, 0));
    ExpectNear(child->GetTransform().Position(), {14, 0, 0});
}

TEST_F(TransformTweenTest, MoveAtSpeedTakesDistanceOverSpeedFromWhereItStarts) {
    SceneObject* car = world.CreateObject("Car");
    TweenHandle h = tweens.MoveAtSpeed(*car, {6, 0, 0}, 3.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    // Moved after the tween is made but before its delay ends. Measured too early, the distance
    // would be 6 and the duration 2 s.
    car->GetTransform().SetPosition({-3, 0, 0});  // 9 units away when it starts: 3 s
    EXPECT_EQ(h.Duration(), 0.0f);                // not known before it starts
    Seconds(0.5f);
    EXPECT_NEAR(h.Duration(), 3.0f, 1e-4f);
    // 1.5 s of the 3 s have now been played, so the car is halfway between -3 and 6.
    Seconds(1.5f);
    ExpectNear(car->GetTransform().Position(), {1.5f, 0, 0}, 1e-3f);
    Seconds(1.5f);
    EXPECT_FALSE(h.IsActive());
    EXPECT_EQ(car->GetTransform().Position(), glm::vec3(6, 0, 0));
}

TEST_F(TransformTweenTest, MoveLocalAtSpeedMeasuresInLocalUnits) {
    // 4 local units at speed 2 take 2 s. In world units the parent's scale would make it 8 units
    // and 4 s.
    TweenHandle h = tweens.MoveLocalAtSpeed(*child, {0, 4, 0}, 2.0f);
    Frames(1);
    EXPECT_NEAR(h.Duration(), 2.0f, 1e-4f);
}

TEST_F(TransformTweenTest, RotateTakesTheShortestWay) {
    SceneObject* wheel = world.CreateObject("Wheel");
    // 270 degrees is the same rotation as -90, so the shorter path passes -45 at half time rather
    // than 135.
    tweens.Rotate(*wheel, AboutY(270.0f), 1.0f).SetEase(Ease::Linear);
    Seconds(0.5f);
    ExpectSameRotation(wheel->GetTransform().Rotation(), AboutY(-45.0f));
    Seconds(0.5f);
    ExpectSameRotation(wheel->GetTransform().Rotation(), AboutY(270.0f), 1e-3f);
}

TEST_F(TransformTweenTest, RotateAtSpeedUsesDegreesPerSecond) {
    SceneObject* wheel = world.CreateObject("Wheel");
    wheel->GetTransform().SetRotation(AboutY(30.0f));
    TweenHandle h = tweens.RotateAtSpeed(*wheel, AboutY(120.0f), 45.0f).SetEase(Ease::Linear);
    // The duration is known only once the tween has started, which takes a frame. The later step
    // is shortened by that frame, so exactly 1 s of the 2 s has passed at the 75 degree check.
    Frames(1);
    EXPECT_NEAR(h.Duration(), 2.0f, 1e-3f);
    Seconds(1.0f - 1.0f / 60.0f);
    ExpectSameRotation(wheel->GetTransform().Rotation(), AboutY(75.0f));
}

TEST_F(TransformTweenTest, RotateLocalWorksInTheParentsFrame) {
    // The two quarter turns add up in the world: 90 from the parent and 90 from the child make
    // 180.
    parent->GetTransform().SetLocalRotation(AboutY(90.0f));
    tweens.RotateLocal(*child, AboutY(90.0f), 1.0f);
    Seconds(1.0f);
    ExpectSameRotation(child->GetTransform().LocalRotation(), AboutY(90.0f), 1e-3f);
    ExpectSameRotation(child->GetTransform().Rotation(), AboutY(180.0f), 1e-3f);
}

TEST_F(TransformTweenTest, RotateInWorldSpaceUnderARotatedParent) {
    parent->GetTransform().SetLocalRotation(AboutY(90.0f));
    // To face 45 in the world under a parent turned by 90, the child's local rotation has to
    // become -45.
    tweens.Rotate(*child, AboutY(45.0f), 1.0f);
    Seconds(1.0f);
    ExpectSameRotation(child->GetTransform().Rotation(), AboutY(45.0f), 1e-3f);
    ExpectSameRotation(child->GetTransform().LocalRotation(), AboutY(-45.0f), 1e-3f);
}

TEST_F(TransformTweenTest, ScaleChangesTheLocalScale) {
    // Runs from the child's own scale of 1, so x and y are 2 at half time. The parent's scale
    // plays no part.
    tweens.Scale(*child, {3, 3, 1}, 1.0f).SetEase(Ease::Linear);
    Seconds(0.5f);
    ExpectNear(child->GetTransform().LocalScale(), {2, 2, 1});
    Seconds(0.5f);
    EXPECT_EQ(child->GetTransform().LocalScale(), glm::vec3(3, 3, 1));
}

TEST_F(TransformTweenTest, FadeAndFillDriveTheInterfaceComponent) {
    SceneObject* icon = world.CreateObject("Icon");
    FakeImage* image = icon->AddComponent<FakeImage>();
    tweens.Fade(*image, 0.0f, 1.0f).SetEase(Ease::Linear);
    // Half as long as the fade, so the two run side by side at first, and the fill must hold its
    // end value while the fade goes on.
    tweens.Fill(*image, 1.0f, 0.5f).SetEase(Ease::Linear);
    Seconds(0.25f);
    EXPECT_NEAR(image->alpha, 0.75f, 1e-4f);
    EXPECT_NEAR(image->fill, 0.5f, 1e-4f);
    Seconds(0.75f);
    EXPECT_EQ(image->alpha, 0.0f);
    EXPECT_EQ(image->fill, 1.0f);
}

TEST_F(TransformTweenTest, FadeTargetsTheComponentsObject) {
    SceneObject* icon = world.CreateObject("Icon");
    FakeImage* image = icon->AddComponent<FakeImage>();
    TweenHandle fade = tweens.Fade(*image, 0.0f, 1.0f);
    TweenHandle fill = tweens.Fill(*image, 1.0f, 1.0f);
    // The tweens were made from the component but are found through the object that carries it.
    EXPECT_EQ(tweens.KillByTarget(icon), 2);
    EXPECT_FALSE(fade.IsActive());
    EXPECT_FALSE(fill.IsActive());
}

TEST_F(TransformTweenTest, FadeEndsSilentlyWhenOnlyTheComponentIsDestroyed) {
    SceneObject* icon = world.CreateObject("Icon");
    FakeImage* image = icon->AddComponent<FakeImage>();
    bool called = false;
    TweenHandle fade =
        tweens.Fade(*image, 0.0f, 1.0f).OnComplete([&] { called = true; }).OnKill([&] { called = true; });
    Frames(10);
    // Destroys the component and not its object, so the tween has to notice the loss of the
    // component itself.
    world.Destroy(image);
    Seconds(1.0f);
    EXPECT_FALSE(fade.IsActive());
    EXPECT_FALSE(called);
    EXPECT_EQ(world.Find("Icon"), icon);  // the object itself lives on
}

TEST_F(TransformTweenTest, BackEaseOvershootsTheEndPosition) {
    SceneObject* panel = world.CreateObject("Panel");
    tweens.MoveLocal(*panel, {0, 100, 0}, 1.0f).SetEase(Ease::OutBack);
    float highest = 0.0f;
    // The peak lies in mid-tween, so the height is sampled on each of the 60 frames. The last
    // frame must still land exactly on 100.
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        highest = std::fmax(highest, panel->GetTransform().LocalPosition().y);
    }
    EXPECT_GT(highest, 105.0f);
    EXPECT_EQ(panel->GetTransform().LocalPosition().y, 100.0f);
}

}  // namespace
}  // namespace engine

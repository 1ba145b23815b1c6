// The flickering light and the orbit camera on their own objects.

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "Other/LightSparkEffect.h"
#include "Other/OrbitCamera.h"
#include "engine/render/Light.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "support/VecExpect.h"

namespace {

// Two components are put on objects in bare engine worlds, a new world for each test, so no game
// scene is involved. The light tests step the world by hand in short frames and judge the flicker
// purely from the intensity read after a step. The camera tests write the orbit fields, ask for an
// update and compare the transform with positions worked out by hand.
constexpr float kFrame = 0.005f;

TEST(LightSparkEffect, FlickersBetweenOffAndItsIntensityWithRandomHoldsAndStopsLitWhenDisabled) {
    engine::World world;
    engine::SceneObject* lamp = world.CreateObject("Lamp");
    auto* light = lamp->AddComponent<engine::Light>();
    light->intensity = 0.3f;
    auto* spark = lamp->AddComponent<LightSparkEffect>();
    spark->_intensity = 2.0f;
    // Switching off and on runs the enabling path again, now with the light present and the new
    // intensity set.
    spark->SetEnabled(false);
    spark->SetEnabled(true);

    // Hold times, in frames of 5 ms, between the switches over 20 s.
    std::set<float> seen;
    float last = light->intensity;
    float held = 0.0f;
    float shortest = 1e9f, longest = 0.0f;
    int switches = 0;
    for (int i = 0; i < 4000; ++i) {
        world.Step(kFrame);
        const float now = light->intensity;
        seen.insert(now);
        held += kFrame;
        if (now != last) {
            // The first switch ends a stretch that did not begin with a switch, so it is not
            // measured; later ones close a full hold.
            if (switches > 0) {
                shortest = std::min(shortest, held);
                longest = std::max(longest, held);
            }
            ++switches;
            held = 0.0f;
            last = now;
        }
    }
    // Exact equality also rules out in-between values and the light's own starting 0.3.
    EXPECT_EQ(seen, (std::set<float>{0.0f, 2.0f}));
    // 4000 frames of 5 ms are 20 s, so more than 100 switches means holds of under 0.2 s on
    // average.
    EXPECT_GT(switches, 100);
    // A switch is noticed only at the end of a frame, so a measured hold can differ from the real
    // one by a frame or so.
    EXPECT_GE(shortest, LightSparkEffect::kMinHoldSeconds - kFrame);
    EXPECT_LE(longest, LightSparkEffect::kMaxHoldSeconds + 2.0f * kFrame);
    EXPECT_GT(longest - shortest, 0.15f) << "the holds vary";

    spark->SetEnabled(false);
    EXPECT_FLOAT_EQ(light->intensity, 2.0f);
    for (int i = 0; i < 200; ++i) world.Step(kFrame);
    EXPECT_FLOAT_EQ(light->intensity, 2.0f) << "no flicker while disabled";
}

TEST(LightSparkEffect, FindsTheLightOnItsObjectWhenEnabled) {
    engine::World world;
    engine::SceneObject* lamp = world.CreateObject("Lamp");
    auto* spark = lamp->AddComponent<LightSparkEffect>();
    for (int i = 0; i < 20; ++i) world.Step(0.05f);  // no light yet: nothing to flicker
    auto* light = lamp->AddComponent<engine::Light>();
    // The light was added after the component was enabled, so the lookup has to be run again.
    spark->SetEnabled(false);
    spark->SetEnabled(true);
    EXPECT_EQ(spark->_light.Get(), light);
    std::set<float> seen;
    for (int i = 0; i < 400; ++i) {
        world.Step(kFrame);
        seen.insert(light->intensity);
    }
    EXPECT_EQ(seen, (std::set<float>{0.0f, 1.0f}));
}

// The expected position is target plus offset minus forward times radius, angles in degrees. A yaw
// of 90 with radius 5 looks along +x, giving 10 - 5 = 5; a pitch of 30 with radius 4 lifts the
// camera by 4 * sin 30 = 2.
struct OrbitCase {
    float radius;
    glm::vec3 angles;
    glm::vec3 offset;
    glm::vec3 expected;  // the camera's position, the target standing at (10, 0, 4)
};

TEST(OrbitCamera, StandsOnTheCircleRoundTheTargetAndLooksThroughIt) {
    const OrbitCase cases[] = {
        {5.0f, {0, 0, 0}, {0, 0, 0}, {10, 0, -1}},
        {5.0f, {0, 90, 0}, {0, 0, 0}, {5, 0, 4}},
        {5.0f, {0, 180, 0}, {0, 1.5f, 0}, {10, 1.5f, 9}},
        {2.0f, {0, -90, 0}, {0, 0, 0}, {12, 0, 4}},
        {4.0f, {30, 0, 0}, {0, 0, 0}, {10, 2.0f, 4.0f - 4.0f * std::cos(glm::radians(30.0f))}},
    };
    engine::World world;
    engine::SceneObject* target = world.CreateObject("Car");
    target->GetTransform().SetPosition({10, 0, 4});
    auto* orbit = world.CreateObject("StudioCamera")->AddComponent<OrbitCamera>();
    orbit->target = target;
    for (const OrbitCase& c : cases) {
        orbit->radius = c.radius;
        orbit->angleOffset = c.angles;
        orbit->posOffset = c.offset;
        orbit->UpdateCameraPosition();
        const engine::Transform& t = orbit->GetTransform();
        SCOPED_TRACE(testing::Message() << "angles " << c.angles.x << " " << c.angles.y);
        enginetest::ExpectNear(t.Position(), c.expected);
        // Looking along its forward passes through the target's point.
        const glm::vec3 aim = target->GetTransform().Position() + c.offset - t.Position();
        // This one comparison covers both the direction of the look and the distance to the aimed
        // point.
        enginetest::ExpectNear(t.Forward() * c.radius, aim);
    }
}

TEST(OrbitCamera, RotationAngleYTurnsItRoundAndWithoutATargetItStays) {
    engine::World world;
    engine::SceneObject* target = world.CreateObject("Car");
    auto* orbit = world.CreateObject("StudioCamera")->AddComponent<OrbitCamera>();
    orbit->GetTransform().SetPosition({1, 2, 3});
    // With no target the angle is still stored, but the position must stay where it was put.
    orbit->RotationAngleY(90.0f);
    EXPECT_FLOAT_EQ(orbit->angleOffset.y, 90.0f);
    enginetest::ExpectNear(orbit->GetTransform().Position(), glm::vec3(1, 2, 3), 1e-6f);

    orbit->target = target;
    orbit->angleOffset.x = 10.0f;
    // The angle is absolute: after the earlier 90 the result is 270, not 360, and the pitch is
    // kept.
    orbit->RotationAngleY(270.0f);
    EXPECT_FLOAT_EQ(orbit->angleOffset.x, 10.0f);
    EXPECT_FLOAT_EQ(orbit->angleOffset.y, 270.0f);
    const glm::vec3 p = orbit->GetTransform().Position();
    EXPECT_NEAR(glm::length(p), 5.0f, 1e-4f);
    // A yaw of 270 looks along -x, so x is about 5 * cos 10 = 4.92.
    EXPECT_GT(p.x, 4.0f) << "at 270 degrees the camera stands on the target's +x side";
}

}  // namespace

/*
 * Checks the easing curves that turn a progress from 0 to 1 into an eased progress. Some tests
 * walk through the whole enum by index for rules that hold for each curve: exact ends, no jump
 * near them, clamping, a name. Others compare chosen curves with fixed values and with each other,
 * through the symmetry between the In, Out and InOut forms. A new curve is picked up by the first
 * group through EaseCount, but has to be added by hand to the tables.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <string>

#include <gtest/gtest.h>

namespace engine {
namespace {

// Relies on the enumerators being numbered without gaps from 0 to EaseCount - 1.
Ease EaseAt(int i) { return static_cast<Ease>(i); }

// Compared with EXPECT_EQ on purpose: a curve that ended at 0.9999999 would leave a finished tween
// just short of its target.
TEST(EaseTest, EveryEaseMapsZeroToZeroAndOneToOneExactly) {
    for (int i = 0; i < EaseCount; ++i) {
        SCOPED_TRACE(std::string(EaseName(EaseAt(i))));
        EXPECT_EQ(ApplyEase(EaseAt(i), 0.0f), 0.0f);
        EXPECT_EQ(ApplyEase(EaseAt(i), 1.0f), 1.0f);
    }
}

// The ends are pinned, so check that every formula also runs into them on its own.
TEST(EaseTest, EveryEaseIsContinuousAtItsEnds) {
    // The margin of 0.01 leaves room for curves that do not quite reach their ends by formula.
    // InExpo, 2^(10t - 10), is still about 0.001 near 0, and InCirc is steep enough near 1 to be
    // off by about 0.0014 at this distance.
    for (int i = 0; i < EaseCount; ++i) {
        SCOPED_TRACE(std::string(EaseName(EaseAt(i))));
        EXPECT_NEAR(ApplyEase(EaseAt(i), 1e-6f), 0.0f, 0.01f);
        EXPECT_NEAR(ApplyEase(EaseAt(i), 1.0f - 1e-6f), 1.0f, 0.01f);
    }
}

// Without the clamp InQuad would give 0.25 at -0.5 and 2.25 at 1.5.
TEST(EaseTest, ProgressOutsideZeroToOneIsClamped) {
    for (int i = 0; i < EaseCount; ++i) {
        SCOPED_TRACE(std::string(EaseName(EaseAt(i))));
        EXPECT_EQ(ApplyEase(EaseAt(i), -0.5f), 0.0f);
        EXPECT_EQ(ApplyEase(EaseAt(i), 1.5f), 1.0f);
    }
}

struct EaseValue {
    Ease ease;
    float t;
    float expected;
};

// Worked out by hand from the formulas (back s = 1.70158, elastic period 0.3 / 0.45).
TEST(EaseTest, ValuesInsideTheRange) {
    // Two rows traced: InBack at 0.5 is 2.70158 * 0.125 - 1.70158 * 0.25 = -0.0876975, and
    // OutBounce at 0.2 is 7.5625 * 0.04 = 0.3025. The InOut curves are sampled at 0.25 as well,
    // since at 0.5 a symmetric curve gives 0.5 whatever its formula.
    const EaseValue cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InOutCubic, 0.75f, 0.9375f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InOutQuart, 0.25f, 0.03125f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InOutQuint, 0.25f, 0.015625f},
        {Ease::InSine, 0.5f, 0.2928932f},
        {Ease::OutSine, 0.5f, 0.7071068f},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InOutSine, 0.25f, 0.1464466f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InOutExpo, 0.25f, 0.015625f},
        {Ease::InCirc, 0.5f, 0.1339746f},
        {Ease::OutCirc, 0.5f, 0.8660254f},
        {Ease::InOutCirc, 0.25f, 0.0669873f},
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InOutBack, 0.25f, -0.0996818f},
        {Ease::InElastic, 0.5f, -0.015625f},
        {Ease::OutElastic, 0.5f, 1.015625f},
        {Ease::InOutElastic, 0.25f, 0.0119694f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::OutBounce, 0.2f, 0.3025f},
        {Ease::InOutBounce, 0.25f, 0.1171875f},
    };
    for (const EaseValue& c : cases) {
        SCOPED_TRACE(std::string(EaseName(c.ease)) + " at " + std::to_string(c.t));
        EXPECT_NEAR(ApplyEase(c.ease, c.t), c.expected, 1e-5f);
    }
}

// The three forms of one curve, so that they can be checked against each other without fixed
// values.
struct EaseFamily {
    Ease in;
    Ease out;
    Ease inOut;
    bool inOutIsHalvedIn;  // Back and Elastic use their own InOut constants
};

TEST(EaseTest, OutMirrorsInAndInOutIsSymmetric) {
    const EaseFamily families[] = {
        {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, true},
        {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, true},
        {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart, true},
        {Ease::InQuint, Ease::OutQuint, Ease::InOutQuint, true},
        {Ease::InSine, Ease::OutSine, Ease::InOutSine, true},
        {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo, true},
        {Ease::InCirc, Ease::OutCirc, Ease::InOutCirc, true},
        {Ease::InBack, Ease::OutBack, Ease::InOutBack, false},
        {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, false},
        {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce, true},
    };
    for (const EaseFamily& f : families) {
        SCOPED_TRACE(std::string(EaseName(f.in)));
        // Steps 1 to 19 give t from 0.05 to 0.95; the ends are left out because they are pinned
        // and would pass anyway.
        for (int step = 1; step < 20; ++step) {
            float t = step / 20.0f;
            // Out is In turned by half a turn. For Quad at 0.25: 1 - 0.75^2 = 0.4375.
            EXPECT_NEAR(ApplyEase(f.out, t), 1.0f - ApplyEase(f.in, 1.0f - t), 1e-5f) << "t " << t;
            EXPECT_NEAR(ApplyEase(f.inOut, t), 1.0f - ApplyEase(f.inOut, 1.0f - t), 1e-5f) << "t " << t;
            // The first half of InOut is In at double speed and half height: InOutQuad at 0.25 is
            // 0.5 * 0.5^2 = 0.125. Back breaks this rule, as half of InBack at 0.5 is about -0.044
            // while InOutBack at 0.25 is about -0.0997.
            if (f.inOutIsHalvedIn && t < 0.5f) {
                EXPECT_NEAR(ApplyEase(f.inOut, t), 0.5f * ApplyEase(f.in, 2.0f * t), 1e-5f) << "t " << t;
            }
        }
    }
}

TEST(EaseTest, BackAndElasticOvershoot) {
    EXPECT_LT(ApplyEase(Ease::InBack, 0.2f), 0.0f);
    EXPECT_GT(ApplyEase(Ease::OutBack, 0.8f), 1.0f);
    // Back's overshoot constant puts the deepest dip of InBack at about -0.1.
    float lowest = 0.0f;
    // The dip is deepest near t = 0.42, where 2.70158 * t^3 - 1.70158 * t^2 is about -0.1000, so
    // steps of 0.01 are fine enough for the margin of 0.001.
    for (int step = 1; step < 100; ++step) lowest = std::fmin(lowest, ApplyEase(Ease::InBack, step / 100.0f));
    EXPECT_NEAR(lowest, -0.1f, 0.001f);
    EXPECT_GT(ApplyEase(Ease::OutElastic, 0.1f), 1.0f);
}

TEST(EaseTest, EveryEaseHasItsName) {
    EXPECT_EQ(EaseName(Ease::OutQuad), "OutQuad");
    EXPECT_EQ(EaseName(Ease::InOutBounce), "InOutBounce");
    // Catches an enumerator that was added without a name and falls through to "Unknown".
    for (int i = 0; i < EaseCount; ++i) EXPECT_NE(EaseName(EaseAt(i)), "Unknown") << i;
}

}  // namespace
}  // namespace engine

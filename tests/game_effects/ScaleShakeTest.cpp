// The attention pop: its pause, its shape over time and its first delay.

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EffectsTestSupport.h"
#include "Other/ScaleShake.h"
#include "engine/scene/SceneObject.h"

namespace {

// Exercises ScaleShake on one object whose resting scale is 2, 2, 1. Two tests call DrawPause
// directly; the others play the pop and read the object's scale or the sequence handle. As the
// resting scale is not 1, a pop that ends at 2 has returned to the object's own scale.
class ScaleShakeTest : public EffectsFixture {
protected:
    void SetUp() override {
        EffectsFixture::SetUp();
        element = world.CreateObject("Badge");
        element->GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f});
        shake = element->AddComponent<ScaleShake>();
    }
    glm::vec3 Scale() const { return element->GetTransform().LocalScale(); }

    engine::SceneObject* element = nullptr;
    ScaleShake* shake = nullptr;
};

TEST_F(ScaleShakeTest, PauseLiesBetweenTheBoundsInEitherOrder) {
    struct Case {
        float maxDelay;
        float lo;
        float hi;
    };
    // The other bound is 5, so a setting of 4 gives 4 to 5 and a setting of 8 gives 5 to 8. With
    // both at 5 the range is empty and every draw must be exactly 5.
    const std::vector<Case> cases = {
        {4.0f, 4.0f, 5.0f}, {8.0f, 5.0f, 8.0f}, {0.5f, 0.5f, 5.0f}, {5.0f, 5.0f, 5.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE("maxDelayBetweenLoops " + std::to_string(c.maxDelay));
        shake->maxDelayBetweenLoops = c.maxDelay;
        float least = std::numeric_limits<float>::max();
        float most = std::numeric_limits<float>::lowest();
        for (int i = 0; i < 200; ++i) {
            const float pause = shake->DrawPause();
            least = std::min(least, pause);
            most = std::max(most, pause);
        }
        EXPECT_GE(least, c.lo);
        EXPECT_LE(most, c.hi);
        // For a setting of 8 the 200 draws must span at least 2.4 of the 3 seconds.
        EXPECT_GE(most - least, 0.8f * (c.hi - c.lo)) << "draws spread over the whole range";
    }
}

TEST_F(ScaleShakeTest, NonFinitePauseBoundFallsBackWithALogLine) {
    shake->maxDelayBetweenLoops = std::numeric_limits<float>::quiet_NaN();
    log.Clear();
    EXPECT_EQ(shake->DrawPause(), ScaleShake::kPauseBound);
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST_F(ScaleShakeTest, PopWaitsForItsDelayThenSquashesStretchesAndSettles) {
    Run(0.95f);
    EXPECT_EQ(Scale(), glm::vec3(2.0f, 2.0f, 1.0f)) << "nothing before delayAtStart";
    EXPECT_EQ(shake->originalScale, glm::vec3(2.0f, 2.0f, 1.0f));
    // Crosses the one second mark, from 0.95 to 1.01 s, so the sequence has just been created.
    Run(0.06f);
    ASSERT_TRUE(shake->PopSequence().IsActive());

    const float cycle = shake->PopSequence().Duration(false);
    // The pop takes 1.36 s and the pause is part of the cycle, giving 5.36 to 6.36 s.
    EXPECT_GE(cycle, 1.7f * 0.8f + 4.0f - 1e-4f);
    EXPECT_LE(cycle, 1.7f * 0.8f + 5.0f + 1e-4f);
    EXPECT_TRUE(std::isinf(shake->PopSequence().Duration(true))) << "loops forever by default";

    // Restarted from outside the frame, the pop first moves in the next frame: sample each step
    // one frame before it ends.
    shake->PlayPop();
    Run(0.2f);
    EXPECT_NEAR(Scale().x, 1.5f, 0.02f);
    EXPECT_NEAR(Scale().y, 0.7f, 0.02f);
    Run(0.2f);
    EXPECT_NEAR(Scale().x, 0.8f, 0.02f);
    EXPECT_NEAR(Scale().y, 1.2f, 0.02f);
    Run(0.2f);
    EXPECT_NEAR(Scale().x, 1.5f, 0.02f);
    Run(0.2f);
    EXPECT_NEAR(Scale().y, 1.2f, 0.02f);
    Run(0.28f);
    EXPECT_NEAR(Scale().x, 1.05f, 0.02f);
    EXPECT_NEAR(Scale().y, 0.95f, 0.02f);
    // At 1.38 s the pop is over and the pause has begun, so the scale is held at rest and the
    // tolerance can be tighter.
    Run(0.3f);
    EXPECT_NEAR(Scale().x, 2.0f, 1e-3f);
    EXPECT_NEAR(Scale().y, 2.0f, 1e-3f);
}

TEST_F(ScaleShakeTest, PlayingAgainReplacesTheRunningPop) {
    shake->loops = 1;
    shake->PlayPop();
    // This handle is kept across the second PlayPop to show that the old sequence ends rather than
    // running beside the new one.
    const engine::SequenceHandle first = shake->PopSequence();
    Run(0.1f);
    shake->PlayPop();
    EXPECT_FALSE(first.IsActive());
    EXPECT_TRUE(shake->PopSequence().IsActive());
    // With a single loop the total length equals that of one cycle.
    EXPECT_FLOAT_EQ(shake->PopSequence().Duration(true), shake->PopSequence().Duration(false));
}

}  // namespace

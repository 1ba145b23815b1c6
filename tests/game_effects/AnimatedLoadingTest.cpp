// The loading ring: its blocks' opacity and angles, and its stepping while shown.

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "EffectsTestSupport.h"
#include "Other/AnimatedLoading.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"

namespace {

// Checks the loading ring on a small scene: a ring object, one hidden template block with an
// Image, and a separate object carrying AnimatedLoading. SetUp wires the ring and the template
// into the component, then each test either builds the blocks directly or steps the world with
// Run. Since the component does not sit on the ring, its object can be hidden while the ring's
// angle is still read.
class AnimatedLoadingTest : public EffectsFixture {
protected:
    void SetUp() override {
        EffectsFixture::SetUp();
        ring = world.CreateObject("Ring");
        engine::SceneObject* block = world.CreateObject("Block");
        blockImage = block->AddComponent<engine::Image>();
        block->SetActive(false);
        loadingObject = world.CreateObject("Loading");
        loading = loadingObject->AddComponent<AnimatedLoading>();
        loading->_rotationObject = ring;
        loading->_img_block = blockImage;
    }
    // The ring's turn about z in degrees, 0..360.
    float RingZ() const { return ring->GetTransform().LocalEulerAngles().z; }
    // The second fmod is needed for negative angles: -36 stays -36 in the first, becomes 324 after
    // the addition, and is left alone by the last, while 10 becomes 370 and returns to 10.
    static float Wrap(float degrees) { return std::fmod(std::fmod(degrees, 360.0f) + 360.0f, 360.0f); }

    engine::SceneObject* ring = nullptr;
    engine::Image* blockImage = nullptr;
    engine::SceneObject* loadingObject = nullptr;
    AnimatedLoading* loading = nullptr;
};

TEST_F(AnimatedLoadingTest, BlocksFadeRoundTheRing) {
    // Each block is one eighth fainter than the one before, 1 - 0.125 * (i + 1), held at zero from
    // the eighth block on.
    const std::vector<float> alphas = {0.875f, 0.75f, 0.625f, 0.5f, 0.375f, 0.25f, 0.125f, 0.0f, 0.0f, 0.0f};
    for (int pass = 0; pass < 2; ++pass) {  // building again replaces the blocks
        SCOPED_TRACE(pass);
        loading->GenrateBlocks();
        world.FlushDestroyed();
        ASSERT_EQ(ring->ChildCount(), 10u);
        ASSERT_EQ(loading->_allBlocks.size(), 10u);
        for (std::size_t i = 0; i < 10; ++i) {
            engine::SceneObject* block = ring->Child(i);
            EXPECT_TRUE(block->IsActiveSelf());
            EXPECT_NEAR(block->GetComponent<engine::Image>()->GetAlpha(), alphas[i], 1e-5f);
            EXPECT_NEAR(Wrap(block->GetTransform().LocalEulerAngles().z),
                        Wrap(-36.0f * static_cast<float>(i)), 0.01f);
        }
        // The small offset keeps a rounding error just below zero, such as -0.001, from wrapping
        // to 359.999 and failing.
        EXPECT_NEAR(Wrap(RingZ() + 0.005f), 0.005f, 0.01f) << "the ring itself ends unturned";
    }
}

TEST_F(AnimatedLoadingTest, RingStepsOncePerDurationAndHoldsWhileHidden) {
    EXPECT_EQ(loading->StepDegrees(), 36);
    Run(0.5f);
    EXPECT_NEAR(Wrap(RingZ() + 0.005f), 0.005f, 0.01f);
    // Now at 1.05 s, just past the first step; the 0.05 s margin keeps the later readings off the
    // step boundaries too.
    Run(0.55f);
    EXPECT_NEAR(RingZ(), 324.0f, 0.01f);
    Run(1.0f);
    EXPECT_NEAR(RingZ(), 288.0f, 0.01f);

    loadingObject->SetActive(false);
    Run(3.0f);
    EXPECT_NEAR(RingZ(), 288.0f, 0.01f);
    loadingObject->SetActive(true);
    // Had the three hidden seconds counted, the ring would stand at 144 here instead of 252.
    Run(1.0f);
    EXPECT_NEAR(RingZ(), 252.0f, 0.01f);
}

TEST_F(AnimatedLoadingTest, MissingRingIsLoggedNotFatal) {
    loading->_rotationObject.Reset();
    log.Clear();
    loading->GenrateBlocks();
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(loading->_allBlocks.empty());
}

}  // namespace

// A screen canvas laid out at a reference resolution and scaled to the screen: rectangles,
// drawing and touches in screen pixels, layout in reference units.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "UITestSupport.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIDrawList.h"
#include "support/LogCatcher.h"

namespace {

class CanvasScale : public uitest::CanvasFixture {};

TEST_F(CanvasScale, TheFactorMatchesTheHeightOrTheWidthWhicheverKeepsTheReferenceOnScreen) {
    canvas->SetReferenceResolution({1920, 1080});
    struct Case {
        glm::vec2 screen;
        float scale;
    };
    for (const Case& c : {Case{{1920, 1080}, 1.0f}, Case{{960, 540}, 0.5f}, Case{{2400, 1080}, 1.0f},
                          Case{{3840, 2160}, 2.0f},
                          // Narrower than 16:9: the width decides, the layout gets taller.
                          Case{{1440, 1080}, 0.75f}, Case{{1280, 800}, 2.0f / 3.0f}}) {
        canvas->SetSize(c.screen);
        EXPECT_FLOAT_EQ(canvas->ScaleFactor(), c.scale) << c.screen.x << "x" << c.screen.y;
        const glm::vec2 units = canvas->LayoutSize();
        EXPECT_GE(units.x, 1920.0f - 0.01f);
        EXPECT_GE(units.y, 1080.0f - 0.01f);
        EXPECT_NEAR(std::min(units.x - 1920.0f, units.y - 1080.0f), 0.0f, 0.01f);
    }
}

TEST_F(CanvasScale, WithoutAReferenceOrOnAWorldCanvasUnitsArePixels) {
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1.0f);
    EXPECT_EQ(canvas->LayoutSize(), canvas->Size());
    canvas->SetReferenceResolution({1920, 1080});
    canvas->SetMode(engine::CanvasMode::World);
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1.0f);
    canvas->SetMode(engine::CanvasMode::ScreenOverlay);
    canvas->SetSize({0, 0});  // not measured yet: no scale rather than a division by zero
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1.0f);
}

TEST_F(CanvasScale, BadReferenceResolutionsAreRefusedAndLogged) {
    enginetest::LogCatcher log;
    canvas->SetReferenceResolution({1920, 1080});
    for (glm::vec2 bad : {glm::vec2(-1, 1080), glm::vec2(1920, std::nanf("")), glm::vec2(INFINITY, 1)}) {
        canvas->SetReferenceResolution(bad);
        EXPECT_EQ(canvas->ReferenceResolution(), glm::vec2(1920, 1080));
    }
    EXPECT_EQ(log.Count("refused reference resolution"), 3u);
}

TEST_F(CanvasScale, RectanglesDrawingAndTouchesAreInScreenPixels) {
    canvas->SetReferenceResolution({1920, 1080});
    canvas->SetSize({960, 540});
    // A button 200x100 units, 40 units in from the top-right corner.
    engine::Image* image = Panel("Button", root, {0, 0}, {200, 100});
    auto* rect = image->GetObject().GetComponent<engine::UIRect>();
    rect->SetAnchors({1, 0}, {1, 0});
    rect->SetPivot({1, 0});
    rect->SetAnchoredPosition({-40, 40});
    auto* button = image->GetObject().AddComponent<engine::UIButton>();
    int clicks = 0;
    button->onClick.Subscribe([&clicks] { ++clicks; });
    canvas->UpdateLayout();

    uitest::ExpectRect(rect->Rect(), {960 - 120, 20}, {960 - 20, 70});
    uitest::ExpectRect(rect->LocalRect(), {1920 - 240, 40}, {1920 - 40, 140});
    engine::UIDrawList list;
    canvas->BuildDrawList(list);
    ASSERT_EQ(list.quads.size(), 1u);
    EXPECT_EQ(list.quads[0].min, glm::vec2(840, 20));
    EXPECT_EQ(list.quads[0].max, glm::vec2(940, 70));

    // A touch at a screen pixel inside the drawn button presses it; one where the unscaled
    // layout would have put it does not.
    EXPECT_TRUE(canvas->PointerDown(1, {850, 30}));
    EXPECT_TRUE(canvas->PointerUp(1, {850, 30}));
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(canvas->PointerDown(2, {1700, 80}));
    EXPECT_EQ(canvas->HitTest({939, 69}), &image->GetObject());
    EXPECT_EQ(canvas->HitTest({941, 69}), nullptr);

    // Moving by screen pixels moves by the matching units.
    rect->MoveByCanvasPixels({-10, 5});
    EXPECT_EQ(rect->AnchoredPosition(), glm::vec2(-60, 50));
}

}  // namespace

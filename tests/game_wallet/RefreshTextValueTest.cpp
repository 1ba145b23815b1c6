/*
 * Exercises a text display on its own: how its box follows the width of the written text, and
 * which rectangles animations use. The resizing test assembles a display by hand with a real font
 * and steps frames, because the box is measured after the write. The other test leaves out the
 * text and the optional rectangles to see the fallbacks.
 */
#include "UI/RefreshTextValue.h"

#include <memory>

#include "WalletTestSupport.h"
#include "engine/ui/Font.h"

namespace {

class RefreshTextValueTest : public WalletFixture {
protected:
    static std::shared_ptr<engine::Font> ProjectFont() {
        // Loaded on first use and shared for the rest of the process.
        static std::shared_ptr<engine::Font> font = engine::Font::Load(
            USEDCARS_ASSETS_DIR "/fonts/DejaVuSans.ttf", USEDCARS_ASSETS_DIR "/fonts/DejaVuSans-Bold.ttf");
        return font;
    }
};

TEST_F(RefreshTextValueTest, ResizingBoxFollowsTheTextButNeverShrinksBelowItsFirstWidth) {
    engine::UIRect* box = Box("CashBox", nullptr, {640.0f, 40.0f}, {120.0f, 40.0f});
    engine::SceneObject* display = world.CreateObject("CashDisplay", &box->GetObject());
    // The display stays inactive while it is put together, so when it is enabled the text child
    // and the box are already in place. Its minimum width of 120 comes from the box at that point.
    display->SetActive(false);
    auto* text = world.CreateObject("Text", display)->AddComponent<engine::UIText>();
    text->SetFont(ProjectFont());
    // Without wrapping the preferred width is that of one long line, which must exceed 120 for the
    // growth to show.
    text->SetWrapping(false);
    auto* counter = display->AddComponent<RefreshTextValue>();
    counter->rectTransform_toChangeWidth = box;
    display->SetActive(true);
    EXPECT_EQ(counter->TextField(), text) << "found among the children";
    EXPECT_FLOAT_EQ(counter->MinWidth(), 120.0f);

    counter->RefreshText("1,234,567,890,123,456,789");
    EXPECT_EQ(text->Text(), "1,234,567,890,123,456,789");
    EXPECT_FLOAT_EQ(box->LocalRect().Width(), 120.0f) << "measured a moment later, not at once";
    Frames(2);
    const float wide = text->PreferredWidth();
    ASSERT_GT(wide, 120.0f);
    EXPECT_FLOAT_EQ(box->LocalRect().Width(), wide);
    EXPECT_FLOAT_EQ(box->LocalRect().Height(), 40.0f);

    counter->RefreshText("5");
    Frames(2);
    EXPECT_FLOAT_EQ(box->LocalRect().Width(), 120.0f);

    // Enabled again: the first width stays the minimum.
    display->SetActive(false);
    display->SetActive(true);
    EXPECT_FLOAT_EQ(counter->MinWidth(), 120.0f);
}

TEST_F(RefreshTextValueTest, DisplayWithoutTextLogsOnceAndAnimationsUseItsOwnRectangle) {
    engine::UIRect* box = Box("Bare", nullptr, {300.0f, 200.0f}, {80.0f, 20.0f});
    auto* counter = box->GetObject().AddComponent<RefreshTextValue>();
    counter->RefreshText("10");
    counter->RefreshText("20");
    EXPECT_EQ(log.Count("no text to write"), 1u);

    // With nothing assigned, the display pulses itself and icons land on its own centre. Each
    // assigned rectangle then replaces its own fallback.
    EXPECT_EQ(&counter->PulseElement(), &box->GetObject());
    EXPECT_EQ(counter->AnimationDestination(), glm::vec2(300.0f, 200.0f));
    engine::UIRect* pulse = Box("Pulse", nullptr, {50.0f, 50.0f}, {10.0f, 10.0f});
    engine::UIRect* landing = Box("Landing", nullptr, {700.0f, 20.0f}, {10.0f, 10.0f});
    counter->rectTransform_scaleAnimate = pulse;
    counter->rectTransform_targetForAnimationDestination = landing;
    EXPECT_EQ(&counter->PulseElement(), &pulse->GetObject());
    EXPECT_EQ(counter->AnimationDestination(), glm::vec2(700.0f, 20.0f));
}

}  // namespace

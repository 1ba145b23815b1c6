/*
 * Checks how UIText measures, wraps and aligns text, and what gets logged when a font, a sprite or
 * a tag is wrong. Widths are compared with ranges or with each other where they depend on the
 * font, and exactly where arithmetic fixes them. Layout and the preferred sizes are asked for
 * again after a setter, since they reflect the element's current state. LogCatcher has to exist
 * before the call whose messages it counts.
 */
#include <gtest/gtest.h>

#include "UITestSupport.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/UIText.h"
#include "support/LogCatcher.h"

namespace {

using enginetest::LogCatcher;
using uitest::CanvasFixture;

class TextMeasure : public CanvasFixture {
protected:
    // Each call adds a new element at the canvas origin. They overlap, which is harmless because
    // these tests measure and never hit-test them.
    engine::UIText* Text(const std::string& text, float size, glm::vec2 box = {300, 200}) {
        engine::UIRect* rect = Box("Text", nullptr, {0, 0}, box);
        auto* t = rect->GetObject().AddComponent<engine::UIText>();
        t->SetFont(uitest::ProjectFont());
        t->SetFontSize(size);
        t->SetText(text);
        return t;
    }
};

TEST_F(TextMeasure, ProjectFontLoadsAndMissingFilesAreLogged) {
    ASSERT_NE(uitest::ProjectFont(), nullptr);
    EXPECT_TRUE(uitest::ProjectFont()->HasBold());
    LogCatcher log;
    EXPECT_EQ(engine::Font::Load("/nonexistent/font.ttf"), nullptr);
    EXPECT_EQ(log.Count("cannot read font file '/nonexistent/font.ttf'"), 1u);
    // Bytes that are not a font give null and a log message, just as an unreadable path does, so
    // callers need to handle a null font.
    EXPECT_EQ(engine::Font::FromData({'n', 'o', 't', ' ', 'a', ' ', 'f', 'o', 'n', 't'}), nullptr);
    EXPECT_EQ(log.Count("not a TrueType font"), 1u);
}

TEST_F(TextMeasure, PreferredWidthGrowsWithTheFontSizeAndTheText) {
    const std::string price = "Price: 12,500";
    float previous = 0.0f;
    for (float size : {12.0f, 18.0f, 24.0f, 36.0f}) {
        SCOPED_TRACE(size);
        engine::UIText* text = Text(price, size);
        float width = text->PreferredWidth();
        EXPECT_GT(width, previous);
        // Roughly half an em per character for this font.
        EXPECT_GT(width, 0.4f * size * static_cast<float>(price.size()));
        EXPECT_LT(width, 0.8f * size * static_cast<float>(price.size()));
        // Height is one line: ascent + descent + gap of the face, about 1.16 em for this font.
        EXPECT_NEAR(text->PreferredHeight(), std::ceil(1.164f * size), 1.5f);
        previous = width;
    }
    EXPECT_GT(Text(price + "0", 24)->PreferredWidth(), Text(price, 24)->PreferredWidth());
    EXPECT_GT(Text("<b>" + price + "</b>", 24)->PreferredWidth(), Text(price, 24)->PreferredWidth());
    // The tag sets an absolute size of 48, twice the element's 24, so the width should about
    // double; 1.9 leaves a little slack.
    EXPECT_GT(Text("<size=48>" + price + "</size>", 24)->PreferredWidth(),
              1.9f * Text(price, 24)->PreferredWidth());
}

TEST_F(TextMeasure, WrapsAtTheRectWidthAndRespectsNoBreak) {
    const std::string sentence = "the quick brown fox jumps over the lazy dog";
    engine::UIText* text = Text(sentence, 20, {150, 400});
    const engine::TextLayout& layout = text->Layout();
    ASSERT_GT(layout.Lines().size(), 2u);
    for (const engine::LaidLine& line : layout.Lines()) EXPECT_LE(line.width, 150.0f);
    EXPECT_GT(text->PreferredHeight(), 2.5f * 20.0f);
    EXPECT_GT(text->PreferredWidth(), 150.0f);  // the unwrapped measure is independent of the rect
    // Lines break between words: every line starts with a letter, not a space.
    for (const engine::LaidGlyph& g : layout.Glyphs()) {
        // Looks back at the previous glyph to find where a line begins. This relies on the glyphs
        // lying next to each other in memory, and the first glyph is tested beforehand so that
        // nothing before the array is read.
        if (&g == &layout.Glyphs().front() || g.line != (&g - 1)->line) {
            EXPECT_FALSE(g.isSpace);
        }
    }
    text->SetWrapping(false);
    // The box is still 150 wide, but without wrapping the sentence stays on one line and runs past
    // it.
    EXPECT_EQ(text->Layout().Lines().size(), 1u);
    // A word longer than the line is cut between letters; inside <nobr> it overflows instead.
    EXPECT_GT(Text("Supercalifragilistic", 20, {60, 400})->Layout().Lines().size(), 1u);
    engine::UIText* kept = Text("<nobr>Supercalifragilistic</nobr>", 20, {60, 400});
    EXPECT_EQ(kept->Layout().Lines().size(), 1u);
    engine::UIText* glued = Text("aaa <nobr>bbb ccc</nobr>", 20, {70, 400});
    ASSERT_EQ(glued->Layout().Lines().size(), 2u);  // breaks before the span, never inside it
    EXPECT_EQ(glued->Layout().Glyphs().back().line, 1);
    EXPECT_EQ(glued->Layout().Glyphs()[4].line, 1);
    // Hard breaks.
    EXPECT_EQ(Text("one\ntwo\n\nfour", 20)->Layout().Lines().size(), 4u);
}

TEST_F(TextMeasure, AlignmentPlacesLinesInTheBox) {
    engine::UIText* text = Text("Sold", 20, {300, 100});
    // Alignment shifts a line without changing its width, so the width can be read once, before
    // the alignment is set.
    float width = text->Layout().Lines()[0].width;
    text->SetAlignment(engine::UIAlignment::Right);
    EXPECT_NEAR(text->Layout().Glyphs()[0].pen.x, 300.0f - width, 1e-3f);
    text->SetAlignment(engine::UIAlignment::Center);
    EXPECT_NEAR(text->Layout().Glyphs()[0].pen.x, (300.0f - width) / 2.0f, 1e-3f);
}

TEST_F(TextMeasure, SpritesTakeTheirWidthAndMissingOnesAreLoggedOnce) {
    auto sprites = std::make_shared<engine::SpriteAtlas>("icons");
    engine::UITexture texture;
    texture.width = 64;
    texture.height = 32;
    texture.rgba.assign(64 * 32 * 4, 255);
    sprites->SetTexture(std::move(texture));
    sprites->Add("money", {0, 0, 64, 32});  // twice as wide as tall
    canvas->SetDefaultSpriteAsset(sprites);
    engine::UIText* text = Text("<sprite=0>", 20);
    // The sprite is scaled to the font size in height and keeps its 2:1 shape, so at size 20 it is
    // 40 wide.
    EXPECT_NEAR(text->PreferredWidth(), 40.0f, 1e-3f);
    LogCatcher log;
    engine::UIText* missing = Text("<sprite=3>x", 20);
    missing->PreferredWidth();
    // New text forces another measurement with the same missing index, yet the count must stay at
    // one. The repeated Find of "coin" below checks the same for names.
    missing->SetText("<sprite=3>y");
    missing->PreferredWidth();
    EXPECT_EQ(log.Count("no sprite at index 3"), 1u);
    EXPECT_FALSE(sprites->Find("coin"));
    EXPECT_FALSE(sprites->Find("coin"));
    EXPECT_EQ(log.Count("no sprite 'coin'"), 1u);
    ASSERT_TRUE(sprites->Find("money"));
    EXPECT_EQ(sprites->Find("money")->Size(), glm::vec2(64, 32));
}

TEST_F(TextMeasure, MalformedTagsAndAMissingFontAreLoggedWithTheElementPath) {
    LogCatcher log;
    engine::UIRect* rect = Box("Greeting", nullptr, {0, 0}, {200, 50});
    auto* text = rect->GetObject().AddComponent<engine::UIText>();
    // No font is set on this element, so measuring it has to report both the unknown tag and the
    // missing font, each with the path of the element.
    text->SetText("<colour=red>Hi");
    EXPECT_GT(text->PreferredWidth(), 0.0f);  // fallback metrics still measure
    EXPECT_EQ(log.Count("Canvas/Greeting: unknown tag '<colour=red>'"), 1u);
    EXPECT_EQ(log.Count("Canvas/Greeting: no font"), 1u);
    text->PreferredHeight();
    EXPECT_EQ(log.Count("no font"), 1u);  // once
    engine::UIDrawList list;
    canvas->BuildDrawList(list);
    EXPECT_TRUE(list.quads.empty());  // nothing to draw with
}

}  // namespace

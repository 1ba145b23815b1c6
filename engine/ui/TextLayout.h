#pragma once
// TextLayout: places the runs of a text into lines: advances and kerning from the font,
// greedy wrapping at spaces (a word longer than the line breaks between letters, a <nobr>
// span never breaks), hard line breaks, horizontal alignment inside the box width. Each line
// is as tall as its tallest content (ascent + descent + line gap of the sizes on it).
//
// Without a font it measures with rough fallback metrics (so layout still works headless
// without assets); the text then has nothing to draw.

#include <vector>

#include "engine/ui/RichTextParser.h"

namespace engine {

class Font;
class SpriteAtlas;

struct LaidGlyph {
    char32_t codepoint = 0;
    int sprite = -1;
    glm::vec2 pen{0.0f};  // on the baseline, from the box's top-left
    float advance = 0.0f;
    TextStyle style;
    int line = 0;
    bool isSpace = false;
};

struct LaidLine {
    float top = 0.0f;
    float height = 0.0f;
    float baseline = 0.0f;
    float width = 0.0f;  // without trailing spaces
};

struct LaidUnderline {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    TextStyle style;
};

class TextLayout {
public:
    struct Settings {
        float boxWidth = 0.0f;  // for alignment, and for wrapping when wrap is set
        bool wrap = false;
        float alignX = 0.0f;  // share of the free width before each line
    };

    void Build(const std::vector<TextRun>& runs, const Font* font, const SpriteAtlas* sprites, float baseSize,
               const Settings& settings);
    const std::vector<LaidGlyph>& Glyphs() const { return glyphs_; }
    const std::vector<LaidLine>& Lines() const { return lines_; }
    const std::vector<LaidUnderline>& Underlines() const { return underlines_; }
    // Widest line and total height.
    glm::vec2 Size() const { return size_; }

    // Sprites in text are one em tall, from 0.8 em above the baseline.
    static constexpr float kSpriteAscent = 0.8f;

private:
    std::vector<LaidGlyph> glyphs_;
    std::vector<LaidLine> lines_;
    std::vector<LaidUnderline> underlines_;
    glm::vec2 size_{0.0f};
};

}  // namespace engine

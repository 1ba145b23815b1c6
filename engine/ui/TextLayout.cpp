/*
 * Turns styled runs into positioned glyphs, lines and underline bars in three passes that share
 * one flat list of items. MakeItems decodes the runs and gives each item its advance, kerning
 * included. Build then cuts the list into index ranges, one per line, and places each range from
 * its own metrics and the alignment. Underlines come last, since they read the finished pen
 * positions and line numbers.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Font.h"
#include "engine/ui/SpriteAtlas.h"

namespace engine {

namespace {

struct Item {
    LaidGlyph glyph;
    bool isNewline = false;
};

// Decodes one UTF-8 sequence at `i`, advancing it; bad bytes read as U+FFFD.
char32_t NextCodepoint(const std::string& s, std::size_t& i) {
    unsigned char c = static_cast<unsigned char>(s[i++]);
    if (c < 0x80) return c;
    // The lead byte gives the number of continuation bytes; -1 marks a stray continuation byte,
    // which is consumed alone so that decoding still moves forward.
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
    if (extra < 0) return 0xFFFD;
    // Keeps only the payload bits of the lead byte. For E2 82 AC, extra is 2, the mask is 0x0F and
    // cp goes 0x2, 0x82, 0x20AC.
    char32_t cp = c & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // The offending byte is not consumed, so a cut-off sequence followed by 'A' gives U+FFFD
        // and then 'A'.
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return cp;
}

// The fallback ascent and descent add up to one pixel size, with no line gap.
FontMetrics MetricsOf(const Font* font, const TextStyle& style) {
    if (font != nullptr) return font->Metrics(style.size, style.bold);
    float px = static_cast<float>(Font::PixelSize(style.size));
    return {0.8f * px, 0.2f * px, 0.0f};
}

// At a pixel size of 20 the fallback gives 6 for a space and 11 for any other character.
float AdvanceOf(const Font* font, char32_t cp, const TextStyle& style) {
    if (font != nullptr) return font->Advance(cp, style.size, style.bold);
    float px = static_cast<float>(Font::PixelSize(style.size));
    return cp == U' ' ? 0.3f * px : 0.55f * px;
}

// Makes one item per sprite, newline or character, in text order. Newlines stay in the list as
// markers for Build and carry their style, which sizes a blank line.
std::vector<Item> MakeItems(const std::vector<TextRun>& runs, const Font* font, const SpriteAtlas* sprites) {
    std::vector<Item> items;
    for (const TextRun& run : runs) {
        if (run.sprite >= 0) {
            Item item;
            item.glyph.sprite = run.sprite;
            item.glyph.style = run.style;
            std::optional<Sprite> sprite = sprites != nullptr ? sprites->At(run.sprite) : std::nullopt;
            float px = static_cast<float>(Font::PixelSize(run.style.size));
            // Scales the sprite to one em tall and keeps its proportions: 64x32 at 16 pixels
            // advances 32. A missing or zero-height sprite keeps its item with advance 0.
            if (sprite && sprite->Size().y > 0) item.glyph.advance = px * sprite->Size().x / sprite->Size().y;
            items.push_back(item);
            continue;
        }
        // Limits kerning to pairs inside one run, so glyphs of different runs, or a sprite before
        // the text, are never paired.
        std::size_t firstOfRun = items.size();
        for (std::size_t i = 0; i < run.text.size();) {
            char32_t cp = NextCodepoint(run.text, i);
            // Dropped so that "\r\n" makes one line break.
            if (cp == U'\r') continue;
            Item item;
            item.glyph.style = run.style;
            if (cp == U'\n') {
                item.isNewline = true;
                items.push_back(item);
                continue;
            }
            bool tab = cp == U'\t';
            // A tab is laid out as a space four times as wide, and like U+3000 it counts as a
            // space for wrapping and trimming.
            item.glyph.codepoint = tab ? U' ' : cp;
            item.glyph.isSpace = tab || cp == U' ' || cp == 0x3000;
            item.glyph.advance = AdvanceOf(font, item.glyph.codepoint, run.style) * (tab ? 4.0f : 1.0f);
            // Kerning goes onto the previous glyph's advance, so width sums and pen steps include
            // it without a separate field.
            if (font != nullptr && items.size() > firstOfRun && !items.back().isNewline) {
                items.back().glyph.advance += font->Kerning(
                    items.back().glyph.codepoint, item.glyph.codepoint, run.style.size, run.style.bold);
            }
            items.push_back(item);
        }
    }
    return items;
}

// Refuses only when the item and the one before it are both noBreak, so a line may still break at
// either edge of such a span.
bool CanBreakBefore(const std::vector<Item>& items, std::size_t i) {
    return !items[i].glyph.style.noBreak || i == 0 || !items[i - 1].glyph.style.noBreak;
}

}  // namespace

// Replaces any earlier result. Empty text still yields one line, as tall as baseSize asks for.
void TextLayout::Build(const std::vector<TextRun>& runs, const Font* font, const SpriteAtlas* sprites,
                       float baseSize, const Settings& settings) {
    glyphs_.clear();
    lines_.clear();
    underlines_.clear();
    size_ = glm::vec2(0.0f);
    std::vector<Item> items = MakeItems(runs, font, sprites);

    // Break into lines: [begin, end) item ranges; `lineStyle` sizes lines with no content.
    struct Range {
        std::size_t begin;
        // The newline or space a line breaks at lies outside both neighbouring ranges, so it gets
        // no entry in glyphs_, and glyph indices do not match character positions.
        std::size_t end;
        TextStyle lineStyle;
    };
    std::vector<Range> ranges;
    TextStyle baseStyle;
    baseStyle.size = baseSize;
    std::size_t lineStart = 0;
    float x = 0.0f;
    std::ptrdiff_t lastBreak = -1;  // last space where the line may break
    auto widthOf = [&](std::size_t from, std::size_t to) {
        float w = 0.0f;
        for (std::size_t k = from; k < to; ++k) w += items[k].glyph.advance;
        return w;
    };
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Item& item = items[i];
        if (item.isNewline) {
            ranges.push_back({lineStart, i, item.glyph.style});
            lineStart = i + 1;
            x = 0.0f;
            lastBreak = -1;
            continue;
        }
        // Repeats because the part carried over after a break at a space may still be too wide.
        // Spaces never trigger a wrap; they hang past the edge. Requiring i > lineStart leaves at
        // least one item on a line, so a glyph wider than the box cannot loop forever. The small
        // tolerance absorbs float rounding when text fits exactly.
        while (settings.wrap && !item.glyph.isSpace && i > lineStart &&
               x + item.glyph.advance > settings.boxWidth + 1e-3f) {
            // With a box of 30 and advances of 10, "ab cd" reaches x = 30 after the space; 'c'
            // would make 40, so the line ends before the space and 'c' starts the next one at x =
            // 0.
            if (lastBreak >= static_cast<std::ptrdiff_t>(lineStart)) {
                ranges.push_back({lineStart, static_cast<std::size_t>(lastBreak), baseStyle});
                lineStart = static_cast<std::size_t>(lastBreak) + 1;
                lastBreak = -1;
                // The letters between the space and item i move to the new line, so their width
                // has to be counted again.
                x = widthOf(lineStart, i);
            } else if (CanBreakBefore(items, i)) {
                ranges.push_back({lineStart, i, baseStyle});
                lineStart = i;
                x = 0.0f;
            } else {
                break;  // inside <nobr>: overflow
            }
        }
        // Recorded after the wrap test, so the latest breakable space wins and lines are filled
        // greedily.
        if (item.glyph.isSpace && !item.glyph.style.noBreak) lastBreak = static_cast<std::ptrdiff_t>(i);
        x += item.glyph.advance;
    }
    // The last line has no terminator and is added here. "a\n" therefore gives two lines, the
    // second empty and sized by the newline's style.
    ranges.push_back({lineStart, items.size(), items.empty() ? baseStyle : items.back().glyph.style});

    float top = 0.0f;
    for (const Range& range : ranges) {
        FontMetrics m{};
        bool any = false;
        for (std::size_t k = range.begin; k < range.end; ++k) {
            FontMetrics g = MetricsOf(font, items[k].glyph.style);
            // Each metric takes its own maximum, so the tallest ascent and the deepest descent may
            // come from different glyphs while all share one baseline.
            m.ascent = std::max(m.ascent, g.ascent);
            m.descent = std::max(m.descent, g.descent);
            m.lineGap = std::max(m.lineGap, g.lineGap);
            any = true;
        }
        if (!any) m = MetricsOf(font, range.lineStyle);
        LaidLine line;
        line.top = top;
        line.height = m.LineHeight();
        line.baseline = top + m.ascent;
        // Trailing spaces do not count towards the width, so they cannot shift centred or
        // right-aligned text, but their glyphs are still emitted below.
        std::size_t contentEnd = range.end;
        while (contentEnd > range.begin && items[contentEnd - 1].glyph.isSpace) --contentEnd;
        line.width = widthOf(range.begin, contentEnd);
        // A 60 wide line in a 100 wide box with alignX 0.5 starts at 20. A 140 wide line starts at
        // -20 and sticks out equally on both sides.
        float startX = settings.boxWidth > 0 ? (settings.boxWidth - line.width) * settings.alignX : 0.0f;
        float pen = startX;
        int lineIndex = static_cast<int>(lines_.size());
        for (std::size_t k = range.begin; k < range.end; ++k) {
            LaidGlyph g = items[k].glyph;
            g.pen = {pen, line.baseline};
            g.line = lineIndex;
            pen += g.advance;
            glyphs_.push_back(g);
        }
        lines_.push_back(line);
        size_.x = std::max(size_.x, line.width);
        top += line.height;
    }
    size_.y = top;

    // Underlines: one bar per stretch of underlined glyphs of one size on a line.
    for (std::size_t k = 0; k < glyphs_.size();) {
        const LaidGlyph& first = glyphs_[k];
        if (!first.style.underline) {
            ++k;
            continue;
        }
        std::size_t end = k;
        // A change of line, size or underline flag ends the stretch; a change of colour alone does
        // not, and the bar takes the first glyph's style.
        while (end < glyphs_.size() && glyphs_[end].style.underline && glyphs_[end].line == first.line &&
               glyphs_[end].style.size == first.style.size) {
            ++end;
        }
        // Spaces between underlined words are covered, trailing ones are not, and a stretch of
        // spaces alone draws no bar.
        std::size_t last = end;
        while (last > k && glyphs_[last - 1].isSpace) --last;
        if (last > k) {
            float px = static_cast<float>(Font::PixelSize(first.style.size));
            // At 40 pixels the bar is 3 thick and starts 4 below the baseline; small sizes still
            // get 1 pixel.
            float thickness = std::max(1.0f, std::round(px / 16.0f));
            float y = first.pen.y + std::round(px * 0.1f);
            LaidUnderline bar;
            bar.min = {first.pen.x, y};
            bar.max = {glyphs_[last - 1].pen.x + glyphs_[last - 1].advance, y + thickness};
            bar.style = first.style;
            underlines_.push_back(bar);
        }
        k = end;
    }
}

}  // namespace engine

#pragma once
// RichTextParser: turns a text with tags into runs of one style each.
//
// Tags: <b>, <u>, <nobr> (no line break inside), <color=#RRGGBB>, <color=#RRGGBBAA> (also
// #RGB, #RGBA and the names red, green, blue, white, black, yellow, orange, grey/gray),
// <size=N> in pixels or <size=N%> of the element's size, <sprite=N> (an index into the sprite
// asset; 0 is the money sprite) and their closing tags. Each kind of tag nests on its own, so
// </color> goes back to the colour before the matching <color>. A line break is a newline
// character or the two characters backslash and n. A tag that is unknown, malformed or closes
// nothing is kept as literal text and reported in `problems`.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

struct TextStyle {
    float size = 24.0f;
    bool bold = false;
    bool underline = false;
    bool noBreak = false;
    bool hasColor = false;  // false: the element's own colour
    glm::vec4 color{1.0f};
    bool operator==(const TextStyle&) const = default;
};

struct TextRun {
    std::string text;  // UTF-8; empty for a sprite
    TextStyle style;
    int sprite = -1;
};

struct RichTextResult {
    std::vector<TextRun> runs;
    std::vector<std::string> problems;
};

class RichTextParser {
public:
    RichTextParser() = delete;
    // With richText off only line breaks are interpreted.
    static RichTextResult Parse(std::string_view source, float baseSize, bool richText = true);
    static std::optional<glm::vec4> ParseColor(std::string_view value);
    // The text a reader sees: tags removed, sprites dropped.
    static std::string PlainText(const std::vector<TextRun>& runs);
};

}  // namespace engine

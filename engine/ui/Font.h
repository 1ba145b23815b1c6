#pragma once
// Font: a TrueType face (with an optional bold face) measured and rasterised with
// stb_truetype. Sizes are em sizes in pixels, rounded to whole pixels so that measuring and
// drawing agree. Glyphs are rasterised into the font's atlas on first use; kerning comes
// from the face's kerning tables.
//
// A codepoint the face lacks draws the face's missing-glyph box and is logged once. Without a
// bold face, bold text uses the regular face.

#include <filesystem>
#include <memory>
#include <set>
#include <unordered_map>
#include <vector>

#include "engine/ui/FontAtlas.h"

namespace engine {

struct FontGlyph {
    glm::ivec2 atlasPosition{0};
    glm::ivec2 size{0};      // bitmap size in pixels; 0 for blanks
    glm::vec2 offset{0.0f};  // bitmap top-left from the pen on the baseline (y down)
    float advance = 0.0f;
};

struct FontMetrics {
    float ascent = 0.0f;   // above the baseline, positive
    float descent = 0.0f;  // below the baseline, positive
    float lineGap = 0.0f;
    float LineHeight() const { return ascent + descent + lineGap; }
};

class Font {
public:
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Null (and a log line) when a file is missing or not a font; a missing bold face only
    // logs and leaves the font without bold.
    static std::shared_ptr<Font> Load(const std::filesystem::path& regular,
                                      const std::filesystem::path& bold = {});
    static std::shared_ptr<Font> FromData(std::vector<unsigned char> regular,
                                          std::vector<unsigned char> bold = {}, std::string name = "font");

    const std::string& Name() const { return name_; }
    bool HasBold() const { return bold_ != nullptr; }
    FontMetrics Metrics(float size, bool bold) const;
    float Advance(char32_t codepoint, float size, bool bold) const;
    float Kerning(char32_t left, char32_t right, float size, bool bold) const;
    bool HasGlyph(char32_t codepoint, bool bold) const;
    // The glyph's atlas entry, rasterised now if needed.
    const FontGlyph& Glyph(char32_t codepoint, float size, bool bold);
    const FontAtlas& Atlas() const { return atlas_; }

    static int PixelSize(float size);

private:
    struct Face;
    Font() = default;
    const Face& FaceFor(bool bold) const;
    int GlyphIndex(const Face& face, char32_t codepoint) const;

    std::string name_;
    std::unique_ptr<Face> regular_;
    std::unique_ptr<Face> bold_;
    FontAtlas atlas_;
    std::unordered_map<std::uint64_t, FontGlyph> glyphs_;
    mutable std::set<std::pair<bool, char32_t>> reportedMissing_;
};

}  // namespace engine

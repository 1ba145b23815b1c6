/*
 * Loads TrueType faces and turns codepoints into measurements and atlas bitmaps. Load reads the
 * files and FromData builds the faces; after that, each measurement picks a face, rounds the size
 * through PixelSize and scales font units to pixels. GlyphIndex caches the codepoint lookup per
 * face, and Glyph caches finished records, rasterising into the atlas on a miss. Advance and
 * Kerning are const but still fill the lookup cache, so calls on one font must not overlap across
 * threads.
 */
#include "engine/ui/Font.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include "engine/core/Log.h"

namespace engine {

struct Font::Face {
    // stbtt_InitFont keeps a pointer into these bytes and not a copy, so they must stay in place
    // for as long as info is used.
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;
    bool isBold = false;
    mutable std::unordered_map<char32_t, int> indices;
};

namespace {

bool ReadFile(const std::filesystem::path& path, std::vector<unsigned char>* out) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return false;
    const std::streamoff size = in.tellg();
    if (size <= 0) return false;
    out->resize(static_cast<std::size_t>(size));
    in.seekg(0);
    return static_cast<bool>(in.read(reinterpret_cast<char*>(out->data()), size));
}

}  // namespace

// Defined here because destroying the unique_ptr members needs the complete Face, which the header
// only declares.
Font::~Font() = default;

int Font::PixelSize(float size) {
    // A size of 12.5 gives 13. The floor of 1 keeps zero and negative sizes from reaching the
    // rasteriser, and NaN or infinity also gives 1.
    return std::isfinite(size) ? std::max(1, static_cast<int>(std::lround(size))) : 1;
}

std::shared_ptr<Font> Font::Load(const std::filesystem::path& regular, const std::filesystem::path& bold) {
    std::vector<unsigned char> regularData;
    if (!ReadFile(regular, &regularData)) {
        Log::Write("Font", "cannot read font file '" + regular.string() + "'");
        return nullptr;
    }
    std::vector<unsigned char> boldData;
    if (!bold.empty() && !ReadFile(bold, &boldData)) {
        Log::Write("Font",
                   "cannot read bold font file '" + bold.string() + "'; bold text uses the regular face");
    }
    return FromData(std::move(regularData), std::move(boldData), regular.filename().string());
}

std::shared_ptr<Font> Font::FromData(std::vector<unsigned char> regular, std::vector<unsigned char> bold,
                                     std::string name) {
    auto makeFace = [&name](std::vector<unsigned char> data, bool isBold) -> std::unique_ptr<Face> {
        if (data.empty()) return nullptr;
        auto face = std::make_unique<Face>();
        face->data = std::move(data);
        face->isBold = isBold;
        int offset = stbtt_GetFontOffsetForIndex(face->data.data(), 0);
        if (offset < 0 || !stbtt_InitFont(&face->info, face->data.data(), offset)) {
            Log::Write("Font", name + ": not a TrueType font" + (isBold ? " (bold face)" : ""));
            return nullptr;
        }
        stbtt_GetFontVMetrics(&face->info, &face->ascent, &face->descent, &face->lineGap);
        return face;
    };
    std::shared_ptr<Font> font(new Font());
    font->name_ = std::move(name);
    font->regular_ = makeFace(std::move(regular), false);
    // FaceFor dereferences regular_ without a test, so no Font may be returned without it; a null
    // bold_ is allowed.
    if (font->regular_ == nullptr) return nullptr;
    font->bold_ = makeFace(std::move(bold), true);
    return font;
}

const Font::Face& Font::FaceFor(bool bold) const { return bold && bold_ ? *bold_ : *regular_; }

int Font::GlyphIndex(const Face& face, char32_t codepoint) const {
    auto it = face.indices.find(codepoint);
    if (it != face.indices.end()) return it->second;
    int index = stbtt_FindGlyphIndex(&face.info, static_cast<int>(codepoint));
    face.indices.emplace(codepoint, index);
    // Index 0 is the missing glyph. The insert succeeds just the first time for a face and
    // codepoint, which limits the log to one line each; space and the control characters below it
    // are not reported.
    if (index == 0 && codepoint > 0x20 && reportedMissing_.insert({face.isBold, codepoint}).second) {
        char hex[16];
        std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(codepoint));
        Log::Write("Font", name_ + ": no glyph for " + hex + "; drawing the missing-glyph box");
    }
    return index;
}

bool Font::HasGlyph(char32_t codepoint, bool bold) const {
    // Asks stb_truetype directly and not through GlyphIndex, so a mere query does not log a
    // missing glyph.
    return stbtt_FindGlyphIndex(&FaceFor(bold).info, static_cast<int>(codepoint)) != 0;
}

FontMetrics Font::Metrics(float size, bool bold) const {
    const Face& face = FaceFor(bold);
    float scale = stbtt_ScaleForMappingEmToPixels(&face.info, static_cast<float>(PixelSize(size)));
    // A font's descent is normally negative, hence the sign change. With 1000 units per em, ascent
    // 800 and descent -200, size 20 gives 16 and 4.
    return {static_cast<float>(face.ascent) * scale, static_cast<float>(-face.descent) * scale,
            static_cast<float>(face.lineGap) * scale};
}

float Font::Advance(char32_t codepoint, float size, bool bold) const {
    const Face& face = FaceFor(bold);
    int advance = 0;
    int bearing = 0;
    stbtt_GetGlyphHMetrics(&face.info, GlyphIndex(face, codepoint), &advance, &bearing);
    return static_cast<float>(advance) *
           stbtt_ScaleForMappingEmToPixels(&face.info, static_cast<float>(PixelSize(size)));
}

float Font::Kerning(char32_t left, char32_t right, float size, bool bold) const {
    const Face& face = FaceFor(bold);
    int kern = stbtt_GetGlyphKernAdvance(&face.info, GlyphIndex(face, left), GlyphIndex(face, right));
    return static_cast<float>(kern) *
           stbtt_ScaleForMappingEmToPixels(&face.info, static_cast<float>(PixelSize(size)));
}

const FontGlyph& Font::Glyph(char32_t codepoint, float size, bool bold) {
    const Face& face = FaceFor(bold);
    int pixels = PixelSize(size);
    // The key packs the codepoint, 23 bits of pixel size and a face bit: 'A' (65) at 16 pixels is
    // 65 << 24 | 32, plus 1 for bold. The bit comes from the face in use, so bold text without a
    // bold face shares the regular entry.
    std::uint64_t key = (static_cast<std::uint64_t>(codepoint) << 24) |
                        (static_cast<std::uint64_t>(pixels) << 1) | (&face == bold_.get() ? 1u : 0u);
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return it->second;
    int index = GlyphIndex(face, codepoint);
    float scale = stbtt_ScaleForMappingEmToPixels(&face.info, static_cast<float>(pixels));
    FontGlyph glyph;
    glyph.advance = Advance(codepoint, size, bold);
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    stbtt_GetGlyphBitmapBox(&face.info, index, scale, scale, &x0, &y0, &x1, &y1);
    int w = x1 - x0;
    int h = y1 - y0;
    if (w > 0 && h > 0 && !stbtt_IsGlyphEmpty(&face.info, index)) {
        std::vector<std::uint8_t> coverage(static_cast<std::size_t>(w) * h, 0);
        stbtt_MakeGlyphBitmap(&face.info, coverage.data(), w, h, w, scale, scale, index);
        // If the atlas has no room, the size stays 0 and the record is still cached: the text
        // keeps its advance and the glyph is not tried again.
        if (std::optional<glm::ivec2> at = atlas_.Add(w, h, coverage.data(), w)) {
            glyph.atlasPosition = *at;
            glyph.size = {w, h};
            glyph.offset = {static_cast<float>(x0), static_cast<float>(y0)};
        }
    }
    // References into an unordered_map survive a rehash and no entry is erased, so the result
    // stays valid for the font's life.
    return glyphs_.emplace(key, glyph).first->second;
}

}  // namespace engine

/*
 * Packs glyph bitmaps into one RGBA texture in rows called shelves. Add places a glyph to the
 * right of the last one, opens a new shelf when the row is full and calls Grow when the glyph
 * still does not fit. Positions already handed out survive growth. Both raise the texture version,
 * and growth also raises sizeGeneration_.
 */
#include "engine/ui/FontAtlas.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/ui/UITextureRegistry.h"

namespace engine {

namespace {
constexpr int kPadding = 1;  // empty texels between glyphs so filtering does not bleed
}

FontAtlas::FontAtlas(int initialSize, int maximumSize) : maximumSize_(std::max(initialSize, maximumSize)) {
    texture_.id = UITextureRegistry::NewId();
    texture_.width = initialSize;
    texture_.height = initialSize;
    texture_.rgba.assign(static_cast<std::size_t>(initialSize) * initialSize * 4, 0);
    // Colour is white from the start and coverage goes into alpha alone, so filtering at a glyph's
    // edge blends towards transparent white and not black.
    for (std::size_t i = 0; i < texture_.rgba.size(); i += 4) std::memset(&texture_.rgba[i], 255, 3);
    texture_.version = 1;
}

bool FontAtlas::Grow() {
    // Doubles the shorter side, width first on a tie: 256x256 becomes 512x256, then 512x512.
    bool wider = texture_.width <= texture_.height;
    int newWidth = wider ? texture_.width * 2 : texture_.width;
    int newHeight = wider ? texture_.height : texture_.height * 2;
    if (newWidth > maximumSize_ || newHeight > maximumSize_) return false;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(newWidth) * newHeight * 4, 0);
    for (std::size_t i = 0; i < pixels.size(); i += 4) std::memset(&pixels[i], 255, 3);
    // Rows are copied one by one because the row length may change; each texel keeps its x and y.
    for (int y = 0; y < texture_.height; ++y) {
        std::memcpy(&pixels[static_cast<std::size_t>(y) * newWidth * 4],
                    &texture_.rgba[static_cast<std::size_t>(y) * texture_.width * 4],
                    static_cast<std::size_t>(texture_.width) * 4);
    }
    texture_.rgba = std::move(pixels);
    texture_.width = newWidth;
    texture_.height = newHeight;
    ++texture_.version;
    ++sizeGeneration_;
    return true;
}

std::optional<glm::ivec2> FontAtlas::Add(int width, int height, const std::uint8_t* coverage, int stride) {
    // A blank bitmap counts as placed and leaves the texture and shelves untouched.
    if (width <= 0 || height <= 0) return glm::ivec2(0);
    for (;;) {
        if (shelfX_ + width + kPadding > texture_.width) {
            shelfX_ = kPadding;
            // After a shelf at y 1 whose tallest glyph is 16 high, the next starts at 1 + 16 + 1 =
            // 18.
            shelfY_ += shelfHeight_ + kPadding;
            shelfHeight_ = 0;
        }
        bool fitsWidth = width + 2 * kPadding <= texture_.width;
        bool fitsHeight = shelfY_ + height + kPadding <= texture_.height;
        if (fitsWidth && fitsHeight) break;
        int shelfStart = shelfY_;
        if (!Grow()) {
            if (!reportedFull_) {
                reportedFull_ = true;
                Log::Write("FontAtlas", "atlas is full at " + std::to_string(texture_.width) + "x" +
                                            std::to_string(texture_.height) +
                                            "; further glyphs are not drawn");
            }
            return std::nullopt;
        }
        // After growing wider the current shelf has more room; after growing taller, more shelves.
        shelfY_ = shelfStart;
    }
    glm::ivec2 at{shelfX_, shelfY_};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // In a texture 256 wide, texel (3, 2) starts at byte (2 * 256 + 3) * 4 = 2060 and its
            // alpha is byte 2063.
            std::size_t texel = (static_cast<std::size_t>(at.y + y) * texture_.width + (at.x + x)) * 4;
            texture_.rgba[texel + 3] = coverage[static_cast<std::size_t>(y) * stride + x];
        }
    }
    shelfX_ += width + kPadding;
    shelfHeight_ = std::max(shelfHeight_, height);
    ++texture_.version;
    return at;
}

}  // namespace engine

#pragma once
// FontAtlas: the texture that rasterised glyphs are packed into, shelf by shelf. It starts
// small and doubles (keeping every glyph where it is, so only uvs change) until the largest
// size; a full atlas at the largest size logs once and refuses further glyphs, which then
// draw nothing. Texels are white with the glyph coverage in alpha.

#include <cstdint>
#include <optional>

#include "engine/ui/UIDrawList.h"

namespace engine {

class FontAtlas {
public:
    explicit FontAtlas(int initialSize = 256, int maximumSize = 4096);

    // Reserves a w x h region and copies 8-bit coverage into it; the region's top-left, or
    // none when the atlas is full.
    std::optional<glm::ivec2> Add(int width, int height, const std::uint8_t* coverage, int stride);
    const UITexture& Texture() const { return texture_; }
    // Goes up each time the atlas grows (all uvs change then).
    int SizeGeneration() const { return sizeGeneration_; }
    glm::vec2 UvOf(glm::ivec2 pixel) const {
        return {static_cast<float>(pixel.x) / static_cast<float>(texture_.width),
                static_cast<float>(pixel.y) / static_cast<float>(texture_.height)};
    }

private:
    bool Grow();

    UITexture texture_;
    int maximumSize_;
    int shelfX_ = 1;
    int shelfY_ = 1;
    int shelfHeight_ = 0;
    int sizeGeneration_ = 0;
    bool reportedFull_ = false;
};

}  // namespace engine

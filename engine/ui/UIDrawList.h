#pragma once
// UIDrawList: what the interface canvas hands to the renderer each frame: textured,
// coloured quads in screen pixels (origin top-left, y down), already in drawing order.
// The canvas fills it headless too, so layout and drawing can be tested without a window.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

struct UIQuad {
    glm::vec2 min{0.0f};  // top-left corner, pixels
    glm::vec2 max{0.0f};  // bottom-right corner, pixels
    glm::vec2 uvMin{0.0f};
    glm::vec2 uvMax{1.0f};
    glm::vec4 color{1.0f};      // multiplied with the texture
    std::uint32_t texture = 0;  // UITextureRegistry id; 0 = plain white
    // Free-form corners (a convex quad, or a triangle with the last corner repeated) for fills,
    // clipped shapes and custom meshes, in the order top-left, top-right, bottom-right,
    // bottom-left for a plain quad. When set, min/max is their bounding box and cornerUv
    // replaces uvMin/uvMax.
    bool hasCorners = false;
    std::array<glm::vec2, 4> corners{};
    std::array<glm::vec2, 4> cornerUv{};
    std::int32_t effect = -1;  // index into UIDrawList::effects; -1 = none
};

// Material parameters of an interface effect the renderer's shader reads.
struct UIEffectParams {
    float dissolve = 0.0f;  // 0 intact .. 1 fully dissolved
    glm::vec4 glowColor{1.0f};
    float glowFactor = 0.0f;  // 0 = no glow
};

// Texture pixels the canvas needs on the GPU (font atlases, sprite atlases), RGBA8.
struct UITexture {
    std::uint32_t id = 0;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    std::uint32_t version = 0;  // goes up when the pixels change (a font atlas grows)
};

struct UIDrawList {
    std::vector<UIQuad> quads;
    // Textures referenced by the quads; the renderer uploads one again when its version changes.
    std::vector<const UITexture*> textures;
    void Clear() {
        quads.clear();
        textures.clear();
    }
    // Effects referenced by UIQuad::effect; Canvas::BuildDrawList refills them with the quads.
    std::vector<UIEffectParams> effects;
};

}  // namespace engine

#pragma once
// Sprite: a named region of an atlas texture. Texture pixels run top row first, so uv (0,0)
// is the region's top-left. The border (left, top, right, bottom, in pixels) marks the parts
// a sliced image keeps unstretched.

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/ui/UIDrawList.h"

namespace engine {

struct Sprite {
    std::string name;
    std::shared_ptr<const UITexture> texture;
    glm::ivec4 pixelRect{0};  // x, y, width, height in the texture
    glm::vec4 border{0.0f};

    glm::vec2 Size() const { return {static_cast<float>(pixelRect.z), static_cast<float>(pixelRect.w)}; }
    glm::vec2 UvMin() const {
        if (!texture || texture->width <= 0 || texture->height <= 0) return glm::vec2(0.0f);
        return {static_cast<float>(pixelRect.x) / static_cast<float>(texture->width),
                static_cast<float>(pixelRect.y) / static_cast<float>(texture->height)};
    }
    glm::vec2 UvMax() const {
        if (!texture || texture->width <= 0 || texture->height <= 0) return glm::vec2(1.0f);
        return {static_cast<float>(pixelRect.x + pixelRect.z) / static_cast<float>(texture->width),
                static_cast<float>(pixelRect.y + pixelRect.w) / static_cast<float>(texture->height)};
    }
    // Alpha (0..1) of the texture at a uv inside the region; 1 without pixels.
    float AlphaAt(glm::vec2 uv) const {
        if (!texture ||
            texture->rgba.size() < static_cast<std::size_t>(texture->width) * texture->height * 4) {
            return 1.0f;
        }
        int x =
            glm::clamp(static_cast<int>(uv.x * static_cast<float>(texture->width)), 0, texture->width - 1);
        int y =
            glm::clamp(static_cast<int>(uv.y * static_cast<float>(texture->height)), 0, texture->height - 1);
        return static_cast<float>(texture->rgba[(static_cast<std::size_t>(y) * texture->width + x) * 4 + 3]) /
               255.0f;
    }
};

}  // namespace engine

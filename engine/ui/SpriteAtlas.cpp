/*
 * Keeps named sprites in a list where the place of a sprite is also its index, over one shared
 * texture. A sprite takes the texture that is current when it is added, so SetTexture has to come
 * before Add. Lookups return copies that share the pixels, and each kind of miss is logged once.
 */
#include "engine/ui/SpriteAtlas.h"

#include "engine/core/Log.h"
#include "engine/ui/UITextureRegistry.h"

namespace engine {

SpriteAtlas::SpriteAtlas(std::string name) : name_(std::move(name)) {}

void SpriteAtlas::SetTexture(UITexture texture) {
    std::size_t expected =
        static_cast<std::size_t>(std::max(texture.width, 0)) * std::max(texture.height, 0) * 4;
    if (texture.rgba.size() != expected) {
        Log::Write("SpriteAtlas", name_ + ": texture pixels do not match its size; using a blank texture");
        // Zero bytes at the expected length keep the pixel data in step with the width and height.
        texture.rgba.assign(expected, 0);
    }
    if (texture.id == 0) texture.id = UITextureRegistry::NewId();
    texture_ = std::make_shared<const UITexture>(std::move(texture));
}

void SpriteAtlas::Add(std::string spriteName, glm::ivec4 pixelRect, glm::vec4 border) {
    Sprite sprite{spriteName, texture_, pixelRect, border};
    for (Sprite& existing : sprites_) {
        if (existing.name == spriteName) {
            // Replacing in place keeps the index of this sprite and of those after it.
            existing = std::move(sprite);
            return;
        }
    }
    sprites_.push_back(std::move(sprite));
}

int SpriteAtlas::IndexOf(std::string_view spriteName) const {
    for (std::size_t i = 0; i < sprites_.size(); ++i) {
        if (sprites_[i].name == spriteName) return static_cast<int>(i);
    }
    return -1;
}

std::optional<Sprite> SpriteAtlas::Find(std::string_view spriteName) const {
    int index = IndexOf(spriteName);
    if (index >= 0) return sprites_[index];
    // The insert succeeds only the first time, so a lookup repeated every frame logs one line.
    if (reported_.insert(std::string(spriteName)).second) {
        Log::Write("SpriteAtlas", name_ + ": no sprite '" + std::string(spriteName) + "'; drawing none");
    }
    return std::nullopt;
}

std::optional<Sprite> SpriteAtlas::At(int index) const {
    if (index >= 0 && static_cast<std::size_t>(index) < sprites_.size()) return sprites_[index];
    // Index misses share the set with names, stored as "#7" for index 7.
    if (reported_.insert("#" + std::to_string(index)).second) {
        Log::Write("SpriteAtlas", name_ + ": no sprite at index " + std::to_string(index) + " (" +
                                      std::to_string(sprites_.size()) + " sprites); drawing none");
    }
    return std::nullopt;
}

}  // namespace engine

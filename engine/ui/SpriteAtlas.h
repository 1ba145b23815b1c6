#pragma once
// SpriteAtlas: one texture cut into named sprites. Images look sprites up by name; rich text
// uses the same atlas as its sprite asset, by index in the order the sprites were added
// (<sprite=0> is the first). A missing name or index logs once and answers none, so a typo
// in data shows as an empty image instead of a crash.

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Sprite.h"

namespace engine {

class SpriteAtlas {
public:
    explicit SpriteAtlas(std::string name = "sprites");

    const std::string& Name() const { return name_; }
    // Takes the pixels (RGBA8, width * height * 4 bytes); an id is assigned if it has none.
    // Sprites added before keep the texture they were cut from.
    void SetTexture(UITexture texture);
    const std::shared_ptr<const UITexture>& Texture() const { return texture_; }

    // Adds (or replaces) a sprite cut from the current texture.
    void Add(std::string spriteName, glm::ivec4 pixelRect, glm::vec4 border = glm::vec4(0.0f));
    std::optional<Sprite> Find(std::string_view spriteName) const;
    std::optional<Sprite> At(int index) const;
    int IndexOf(std::string_view spriteName) const;
    std::size_t Count() const { return sprites_.size(); }

private:
    std::string name_;
    std::shared_ptr<const UITexture> texture_;
    std::vector<Sprite> sprites_;
    mutable std::set<std::string, std::less<>> reported_;
};

}  // namespace engine

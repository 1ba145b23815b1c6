#pragma once
// AtlasTexturePull: gives the image on its object a sprite taken from a sprite atlas by name,
// so scene set-up and buttons (the sprint button's two looks) name sprites instead of holding
// them. The plain image is served first; without one, the object's FillAndSliceImage.
// With _autoLoadOnEnable the sprite named _nameOfSprite is set before the first frame.
// A missing atlas, sprite or image is logged and the current sprite is kept.

#include <memory>
#include <string>

#include "engine/scene/Component.h"

namespace engine {
class SpriteAtlas;
}  // namespace engine

class AtlasTexturePull : public engine::Cloneable<AtlasTexturePull> {
public:
    void SetNewSpriteFromAtlas(const std::string& spriteName);

    void SetAtlas(std::shared_ptr<const engine::SpriteAtlas> atlas) { _atlas = std::move(atlas); }
    const std::string& NameOfSprite() const { return _nameOfSprite; }
    void SetNameOfSprite(std::string spriteName) { _nameOfSprite = std::move(spriteName); }
    bool AutoLoadOnEnable() const { return _autoLoadOnEnable; }
    void SetAutoLoadOnEnable(bool autoLoad) { _autoLoadOnEnable = autoLoad; }

    std::string_view TypeName() const override { return "AtlasTexturePull"; }

protected:
    void Start() override;

private:
    std::shared_ptr<const engine::SpriteAtlas> _atlas;
    std::string _nameOfSprite;
    bool _autoLoadOnEnable = true;
};

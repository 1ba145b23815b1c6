/*
 * Looks a sprite up by name in the atlas and hands it to the image component on the same object.
 * Start does this for the stored name when auto-loading is on, and other code can call
 * SetNewSpriteFromAtlas later with a different name.
 */
#include "UI/AtlasTexturePull.h"

#include <optional>

#include "UI/FillAndSliceImage.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteAtlas.h"

namespace {
constexpr const char* kLabel = "AtlasTexturePull";
}  // namespace

void AtlasTexturePull::Start() {
    if (_autoLoadOnEnable) SetNewSpriteFromAtlas(_nameOfSprite);
}

void AtlasTexturePull::SetNewSpriteFromAtlas(const std::string& spriteName) {
    const std::string where = GetObject().Path() + ": sprite '" + spriteName + "'";
    if (!_atlas) {
        engine::Log::Write(kLabel, where + " not set: no atlas; keeping the current sprite");
        return;
    }
    // Tested before Find, so an unknown name ends in the log and the image is not touched.
    if (_atlas->IndexOf(spriteName) < 0) {
        engine::Log::Write(kLabel,
                           where + " is not in atlas '" + _atlas->Name() + "'; keeping the current sprite");
        return;
    }
    std::optional<engine::Sprite> sprite = _atlas->Find(spriteName);
    if (auto* image = GetObject().GetComponent<engine::Image>()) {
        image->SetSprite(std::move(sprite));
    } else if (auto* sliced = GetObject().GetComponent<FillAndSliceImage>()) {
        sliced->SetSprite(std::move(sprite));
    } else {
        engine::Log::Write(kLabel, where + " not set: no image on the object");
    }
}

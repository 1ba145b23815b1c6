/*
 * Checks a component that looks up a sprite by name in an atlas and hands it to an image on its
 * own object. The fixture supplies one canvas, an atlas with two sprites and a log recorder. Each
 * test builds an inactive object, adds the components, activates it and steps the world once,
 * because the load on enabling reads whatever atlas and name were set by then. Later swaps are
 * made by direct calls and checked without another step.
 */
#include "UI/AtlasTexturePull.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UI/FillAndSliceImage.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteAtlas.h"
#include "support/LogCatcher.h"

namespace {

class AtlasTexturePullTest : public ::testing::Test {
protected:
    AtlasTexturePullTest() {
        canvasObject = world.CreateObject("Canvas");
        canvasObject->AddComponent<engine::Canvas>();
        auto sprites = std::make_shared<engine::SpriteAtlas>("hud");
        engine::UITexture texture;
        texture.width = 64;
        texture.height = 32;
        texture.rgba.assign(64 * 32 * 4, 255);
        sprites->SetTexture(std::move(texture));
        // The two 32x32 cells lie side by side in the 64x32 texture, so the x of pixelRect tells
        // them apart: 0 for normal, 32 for pressed. The border of 4 is what lets a later test see
        // hasBorder turn true.
        sprites->Add("sprint_normal", {0, 0, 32, 32}, glm::vec4(4.0f));
        sprites->Add("sprint_pressed", {32, 0, 32, 32}, glm::vec4(4.0f));
        atlas = sprites;
    }

    // An inactive object with the puller, so its fields are set before it starts.
    AtlasTexturePull* Puller(engine::SceneObject*& object, const std::string& name) {
        object = world.CreateObject(name, canvasObject);
        object->SetActive(false);
        return object->AddComponent<AtlasTexturePull>();
    }
    // Gives an absent sprite a printable name, so a mismatch shows text and an empty optional is
    // never dereferenced.
    static std::string NameOf(const std::optional<engine::Sprite>& sprite) {
        return sprite ? sprite->name : std::string("<none>");
    }

    engine::World world;
    engine::SceneObject* canvasObject = nullptr;
    std::shared_ptr<const engine::SpriteAtlas> atlas;
    enginetest::LogCatcher log;
};

TEST_F(AtlasTexturePullTest, LoadsItsSpriteBeforeTheFirstFrameAndSwapsByName) {
    engine::SceneObject* object = nullptr;
    AtlasTexturePull* pull = Puller(object, "SprintButton");
    auto* image = object->AddComponent<engine::Image>();
    auto* sliced = object->AddComponent<FillAndSliceImage>();
    pull->SetAtlas(atlas);
    pull->SetNameOfSprite("sprint_normal");
    object->SetActive(true);
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(NameOf(image->GetSprite()), "sprint_normal");
    EXPECT_EQ(NameOf(sliced->sprite()), "<none>") << "the plain image is served first";

    pull->SetNewSpriteFromAtlas("sprint_pressed");
    EXPECT_EQ(NameOf(image->GetSprite()), "sprint_pressed");
    // Comparing the rectangle as well as the name proves that the whole sprite was exchanged.
    EXPECT_EQ(image->GetSprite()->pixelRect, glm::ivec4(32, 0, 32, 32));

    pull->SetNewSpriteFromAtlas("sprint_typo");
    EXPECT_EQ(NameOf(image->GetSprite()), "sprint_pressed") << "a missing name keeps the current sprite";
    EXPECT_EQ(log.Count("sprite 'sprint_typo' is not in atlas 'hud'; keeping the current sprite"), 1u);
}

TEST_F(AtlasTexturePullTest, FillAndSliceImageTakesTheSpriteWhenThereIsNoPlainImage) {
    engine::SceneObject* object = nullptr;
    AtlasTexturePull* pull = Puller(object, "XpBar");
    auto* sliced = object->AddComponent<FillAndSliceImage>();
    pull->SetAtlas(atlas);
    pull->SetNameOfSprite("sprint_normal");
    // Must come before activation, since the load it turns off would otherwise happen then.
    pull->SetAutoLoadOnEnable(false);
    object->SetActive(true);
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(NameOf(sliced->sprite()), "<none>") << "no automatic load";
    pull->SetNewSpriteFromAtlas("sprint_normal");
    EXPECT_EQ(NameOf(sliced->sprite()), "sprint_normal");
    EXPECT_TRUE(sliced->hasBorder());
}

TEST_F(AtlasTexturePullTest, MissingAtlasOrImageIsLogged) {
    engine::SceneObject* object = nullptr;
    AtlasTexturePull* pull = Puller(object, "Bare");
    pull->SetNameOfSprite("sprint_normal");
    object->SetActive(true);
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(log.Count("Bare: sprite 'sprint_normal' not set: no atlas"), 1u);

    pull->SetAtlas(atlas);
    pull->SetNewSpriteFromAtlas("sprint_normal");
    // With the atlas supplied, the same request gets as far as looking for an image and fails
    // there, so each cause has its own message.
    EXPECT_EQ(log.Count("Bare: sprite 'sprint_normal' not set: no image on the object"), 1u);
}

}  // namespace

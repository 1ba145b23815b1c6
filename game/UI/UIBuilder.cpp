/*
 * Creates scene objects already fitted with the components that a canvas, panel, text or button
 * needs, and keeps the font and sprite atlas given to the canvases as defaults. Both resources are
 * made on first use and then shared, the sprites being drawn pixel by pixel instead of loaded. The
 * builders stack: a button is a coloured panel with a stretched text as its child.
 */
#include "UI/UIBuilder.h"

#include <algorithm>
#include <cmath>

#include "General/GameAssets.h"
#include "engine/animation/AimConstraint.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIText.h"

namespace {

const glm::vec4 kButtonColor{0.16f, 0.42f, 0.86f, 1.0f};
const glm::vec4 kLabelColor{1.0f, 1.0f, 1.0f, 1.0f};

}  // namespace

// The static is initialised by the first call alone, so a load that yields null is not tried again
// and later callers get the same null.
std::shared_ptr<engine::Font> UIBuilder::GameFont() {
    static std::shared_ptr<engine::Font> font = engine::Font::Load(
        GameAssets::File("fonts/DejaVuSans.ttf"), GameAssets::File("fonts/DejaVuSans-Bold.ttf"));
    return font;
}

namespace {

// Share of the pixel (x, y) inside the circle of `radius` about (c, c), for soft edges.
float DiscCoverage(int x, int y, float c, float radius) {
    const float dx = static_cast<float>(x) + 0.5f - c;
    const float dy = static_cast<float>(y) + 0.5f - c;
    // The edge is a ramp one pixel wide: with radius 31, a pixel centre 30.5 away gives 1, one 31
    // away gives 0.5 and one 31.5 away gives 0.
    return std::clamp(radius - std::sqrt(dx * dx + dy * dy) + 0.5f, 0.0f, 1.0f);
}

}  // namespace

std::shared_ptr<engine::SpriteAtlas> UIBuilder::GameSprites() {
    static std::shared_ptr<engine::SpriteAtlas> sprites = [] {
        // A small green banknote with a darker border and a light centre disc; a white block to
        // the right of it for bars that tint a sprite; then a white disc and a white ring (the
        // on-screen stick's knob and base), tinted by their images; last a gold coin with a
        // darker rim and a raised centre.
        constexpr int w = 40;
        constexpr int h = 24;
        constexpr int white = 8;
        constexpr int round = 64;
        // The sheet runs left to right: banknote from 0, white block from 40, disc from 48, ring
        // from 112, coin from 176, 240 pixels in all. Each start builds on the one before, so
        // widening a part shifts the later ones.
        constexpr int discX = w + white;
        constexpr int ringX = discX + round;
        constexpr int coinX = ringX + round;
        constexpr int width = coinX + round;
        engine::UITexture texture;
        texture.width = width;
        texture.height = round;
        // Everything starts as opaque white, so the block needs no drawing, the disc and ring
        // change alpha alone, and the banknote sets just its three colour bytes.
        texture.rgba.assign(static_cast<std::size_t>(width * round * 4), 255);
        // Captures the texture by reference, so it must not be called once the texture has been
        // moved into the atlas.
        auto pixel = [&texture](int x, int y) {
            return &texture.rgba[static_cast<std::size_t>((y * texture.width + x) * 4)];
        };
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                bool border = x < 2 || y < 2 || x >= w - 2 || y >= h - 2;
                float dx = (x - w / 2.0f) / 6.0f;
                float dy = (y - h / 2.0f) / 6.0f;
                bool disc = dx * dx + dy * dy < 1.0f;
                std::uint8_t* p = pixel(x, y);
                p[0] = border ? 24 : disc ? 170 : 62;
                p[1] = border ? 110 : disc ? 230 : 170;
                p[2] = border ? 40 : disc ? 170 : 80;
            }
        }
        constexpr float centre = round * 0.5f;
        for (int y = 0; y < round; ++y) {
            for (int x = 0; x < round; ++x) {
                // Radius 31 in a 64-pixel cell fades out 31.5 from the centre, so the soft edge
                // ends before the neighbouring cell begins.
                const float outer = DiscCoverage(x, y, centre, centre - 1.0f);
                // Taking a disc of radius 25 from one of 31 leaves a band 6 pixels wide with both
                // edges soft.
                const float ring = outer - DiscCoverage(x, y, centre, centre - 7.0f);
                pixel(discX + x, y)[3] = static_cast<std::uint8_t>(std::lround(outer * 255.0f));
                pixel(ringX + x, y)[3] = static_cast<std::uint8_t>(std::lround(ring * 255.0f));
                const float rim = outer - DiscCoverage(x, y, centre, centre - 6.0f);
                const float face = DiscCoverage(x, y, centre, centre - 16.0f);
                std::uint8_t* coin = pixel(coinX + x, y);
                // The rim (beyond about 26) and the face (within about 16) do not overlap, so the
                // sums stay within a byte: red is 250 on the face, 200 between them and 130 on the
                // rim. Outside the coin both shares are 0 and the base gold remains under zero
                // alpha.
                coin[0] = static_cast<std::uint8_t>(std::lround(200.0f + 50.0f * face - 70.0f * rim));
                coin[1] = static_cast<std::uint8_t>(std::lround(150.0f + 60.0f * face - 60.0f * rim));
                coin[2] = static_cast<std::uint8_t>(std::lround(30.0f + 60.0f * face));
                coin[3] = static_cast<std::uint8_t>(std::lround(outer * 255.0f));
            }
        }
        auto atlas = std::make_shared<engine::SpriteAtlas>("GameSprites");
        atlas->SetTexture(std::move(texture));
        atlas->Add("Money", {0, 0, w, h});
        // Takes the inner 4 by 4 pixels of the block, leaving a 2-pixel margin so that smoothed
        // sampling at the edge does not pick up the banknote's border.
        atlas->Add("White", {w + 2, 2, white - 4, white - 4});
        atlas->Add("Disc", {discX, 0, round, round});
        atlas->Add("Ring", {ringX, 0, round, round});
        atlas->Add("Coin", {coinX, 0, round, round});
        return atlas;
    }();
    return sprites;
}

engine::Canvas* UIBuilder::MakeCanvas(engine::World& world, const std::string& name, glm::vec2 screenSize) {
    engine::SceneObject* root = world.CreateObject(name);
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->SetSize(screenSize);
    canvas->SetReferenceResolution(kReferenceResolution);
    canvas->SetDefaultFont(GameFont());
    canvas->SetDefaultSpriteAsset(GameSprites());
    return canvas;
}

engine::SceneObject* UIBuilder::MakeWorldBillboard(engine::World& world, engine::SceneObject& parent,
                                                   const std::string& name, const glm::vec3& localPosition,
                                                   glm::vec2 size, float worldUnitsPerPixel) {
    engine::SceneObject* object = world.CreateObject(name, &parent);
    object->GetTransform().SetLocalPosition(localPosition);
    auto* canvas = object->AddComponent<engine::Canvas>();
    canvas->SetMode(engine::CanvasMode::World);
    canvas->SetSize(size);
    canvas->SetWorldUnitsPerPixel(worldUnitsPerPixel);
    canvas->SetDefaultFont(GameFont());
    canvas->SetDefaultSpriteAsset(GameSprites());
    auto* aim = object->AddComponent<engine::AimConstraint>();
    // Turning about the vertical axis alone keeps the board from tilting when the camera is above
    // or below it.
    aim->SetVerticalAxisOnly(true);
    aim->SetAimAway(true);
    return object;
}

engine::SceneObject* UIBuilder::MakeFullPanel(engine::World& world, engine::SceneObject* parent,
                                              const std::string& name, const glm::vec4* background) {
    engine::SceneObject* panel = world.CreateObject(name, parent);
    panel->AddComponent<engine::UIRect>()->Stretch();
    // Without a colour no Image is added, so the panel draws nothing itself and just places its
    // children.
    if (background != nullptr) panel->AddComponent<engine::Image>()->SetColor(*background);
    return panel;
}

engine::SceneObject* UIBuilder::MakePanel(engine::World& world, engine::SceneObject* parent,
                                          const std::string& name, glm::vec2 anchor, glm::vec2 position,
                                          glm::vec2 size, const glm::vec4* background) {
    engine::SceneObject* panel = world.CreateObject(name, parent);
    panel->AddComponent<engine::UIRect>()->Place(anchor, position, size);
    if (background != nullptr) panel->AddComponent<engine::Image>()->SetColor(*background);
    return panel;
}

engine::UIText* UIBuilder::MakeText(engine::World& world, engine::SceneObject* parent,
                                    const std::string& name, const std::string& text, float fontSize) {
    engine::SceneObject* object = world.CreateObject(name, parent);
    object->AddComponent<engine::UIRect>()->Stretch();
    auto* label = object->AddComponent<engine::UIText>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetAlignment(engine::UIAlignment::Center);
    label->SetColor(kLabelColor);
    // The text is stretched over its parent, so as a button's label it would otherwise lie in
    // front of the button for pointer hits.
    label->SetRaycastTarget(false);
    return label;
}

// The label size is the smaller of 45% of the height and 22% of the width: 300 by 100 gives
// min(45, 66) = 45, while 100 by 100 gives min(45, 22) = 22.
engine::UIButton* UIBuilder::MakeButton(engine::World& world, engine::SceneObject* parent,
                                        const std::string& name, const std::string& label, glm::vec2 anchor,
                                        glm::vec2 position, glm::vec2 size) {
    engine::SceneObject* object = MakePanel(world, parent, name, anchor, position, size, &kButtonColor);
    auto* button = object->AddComponent<engine::UIButton>();
    // Sized by the height, but never so large that a word of a square button breaks.
    MakeText(world, object, "Label", label, std::min(size.y * 0.45f, size.x * 0.22f));
    return button;
}

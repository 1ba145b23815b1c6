#pragma once
// UIBuilder: the few calls the game scene uses to put interface elements together (a
// canvas, panels, texts, buttons), so scene set-up reads as layout, not as boilerplate.

#include <memory>
#include <string>

#include <glm/glm.hpp>

namespace engine {
class World;
class SceneObject;
class Canvas;
class Font;
class SpriteAtlas;
class UIButton;
class UIText;
}  // namespace engine

class UIBuilder {
public:
    // What the game's screen canvases are laid out for; the canvas scales it to the screen.
    static constexpr glm::vec2 kReferenceResolution{1920.0f, 1080.0f};

    // The game's font, loaded once from the shipped assets (null, with a log line, if missing).
    static std::shared_ptr<engine::Font> GameFont();
    // The game's interface sprites; sprite 0, the money sprite, is what "<sprite=0>" shows;
    // "Coin" is the coin displays' icon.
    static std::shared_ptr<engine::SpriteAtlas> GameSprites();
    // A screen-overlay canvas at the device's screen size, laid out at kReferenceResolution.
    static engine::Canvas* MakeCanvas(engine::World& world, const std::string& name, glm::vec2 screenSize);
    // A canvas in the world at `localPosition` of `parent`, `size` pixels of `worldUnitsPerPixel`
    // each, that turns its back to the camera, upright: seen from -Z its pixels run left to
    // right. The object carries the canvas and the aim constraint.
    static engine::SceneObject* MakeWorldBillboard(engine::World& world, engine::SceneObject& parent,
                                                   const std::string& name, const glm::vec3& localPosition,
                                                   glm::vec2 size, float worldUnitsPerPixel);
    // An element stretched over its parent; with a colour it has a background image.
    static engine::SceneObject* MakeFullPanel(engine::World& world, engine::SceneObject* parent,
                                              const std::string& name, const glm::vec4* background = nullptr);
    // An element anchored at `anchor` of its parent (0..1, top-left origin), pivot at `position`.
    static engine::SceneObject* MakePanel(engine::World& world, engine::SceneObject* parent,
                                          const std::string& name, glm::vec2 anchor, glm::vec2 position,
                                          glm::vec2 size, const glm::vec4* background = nullptr);
    static engine::UIText* MakeText(engine::World& world, engine::SceneObject* parent,
                                    const std::string& name, const std::string& text, float fontSize);
    static engine::UIButton* MakeButton(engine::World& world, engine::SceneObject* parent,
                                        const std::string& name, const std::string& label, glm::vec2 anchor,
                                        glm::vec2 position, glm::vec2 size);
};

#pragma once
// PauseView: the pause panel. While it is shown game time stands still (it sets the time
// scale to 0 every frame); Resume hides it and restores normal speed; Restart discards the
// settings object and reloads the game scene, which repeats the whole start-up. It also holds
// the desktop look setting: a slider of the mouse's degrees per pixel, stored in the
// preferences and applied to the player at once, and the graphics quality: three buttons
// (low, medium, high), the chosen one lit, stored in the preferences and handed to the
// renderer at once. Without a stored choice the renderer picks one (low on a software GL).

#include <array>
#include <functional>
#include <optional>
#include <string_view>

#include "engine/render/GraphicsQuality.h"

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class SceneObject;
class Image;
class UISlider;
class UIText;
class World;
}  // namespace engine

class PauseView : public engine::Component {
public:
    engine::Ref<engine::UISlider> _slider_mouseLookSensitivity;
    engine::Ref<engine::UIText> _txt_mouseLookSensitivity;
    // The low, medium and high buttons' backgrounds.
    std::array<engine::Ref<engine::Image>, 3> _img_graphicsQuality;

    static constexpr const char* kGraphicsQualityKey = "GraphicsQuality";

    // The game's restart, which Restart hands the world to (filled where the panel is built).
    std::function<void(engine::World&)> reloadScene;

    void ResumeGame();
    void RestartGame();
    // Applies and stores a desktop look sensitivity in degrees per pixel (the slider's notice).
    void MouseLookSensitivityChanged(float degreesPerPixel);
    // Builds the look-sensitivity row (label, value and slider) as the next row of `parent`
    // (the pause box's column, in reference units) and connects it.
    void BuildMouseLookSetting(engine::World& world, engine::SceneObject& parent);
    // Applies a graphics quality to the renderer and stores it (a button's click).
    void GraphicsQualityChanged(engine::GraphicsQuality quality);
    // The stored graphics quality; nullopt when none is stored, or (with a log line) when the
    // stored text is not one.
    static std::optional<engine::GraphicsQuality> StoredGraphicsQuality();
    // Builds the graphics row (label and three buttons) as the next row of `parent`,
    // connects it, and hands the stored quality, if any, to the renderer.
    void BuildGraphicsQualitySetting(engine::World& world, engine::SceneObject& parent);
    std::string_view TypeName() const override { return "PauseView"; }

protected:
    void OnEnable() override;
    void Update() override;

private:
    void ShowMouseLookSensitivity(float degreesPerPixel);
    void ShowGraphicsQuality();
};

#pragma once
// PauseView: the pause panel. While it is shown game time stands still (it sets the time
// scale to 0 every frame); Resume hides it and restores normal speed; Restart discards the
// settings object and reloads the game scene, which repeats the whole start-up. It also holds
// the desktop look setting: a slider of the mouse's degrees per pixel, stored in the
// preferences and applied to the player at once.

#include <functional>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class SceneObject;
class UISlider;
class UIText;
class World;
}  // namespace engine

class PauseView : public engine::Component {
public:
    engine::Ref<engine::UISlider> _slider_mouseLookSensitivity;
    engine::Ref<engine::UIText> _txt_mouseLookSensitivity;

    // The game's restart, which Restart hands the world to (filled where the panel is built).
    std::function<void(engine::World&)> reloadScene;

    void ResumeGame();
    void RestartGame();
    // Applies and stores a desktop look sensitivity in degrees per pixel (the slider's notice).
    void MouseLookSensitivityChanged(float degreesPerPixel);
    // Builds the look-sensitivity row (label, value and slider) as the next row of `parent`
    // (the pause box's column, in reference units) and connects it.
    void BuildMouseLookSetting(engine::World& world, engine::SceneObject& parent);
    std::string_view TypeName() const override { return "PauseView"; }

protected:
    void OnEnable() override;
    void Update() override;

private:
    void ShowMouseLookSensitivity(float degreesPerPixel);
};

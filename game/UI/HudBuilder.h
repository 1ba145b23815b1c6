#pragma once
// HudBuilder: puts the heads-up display's own parts together on the main canvas: the
// InterfaceManager with its Interact and Talk buttons and centre pointer, the shared alert box,
// the insufficient-cash alert, and the driving controls as the panel template
// "Panel/VehicleControls" the panel loader opens when the player enters a car.

#include <string_view>

namespace engine {
class World;
class SceneObject;
}  // namespace engine
class InterfaceManager;
class ReferenceManager;

class HudBuilder {
public:
    static constexpr std::string_view kVehicleControlsTemplate = "Panel/VehicleControls";

    // `canvas`: the main canvas object (the manager goes on it, so panels load under it);
    // `hud`: the main gameplay panel; the first-person controls are `refs.controls`.
    static InterfaceManager* Build(engine::World& world, engine::SceneObject& canvas,
                                   engine::SceneObject& hud, ReferenceManager& refs);
    // Registers the driving controls template (Build does this too).
    static void RegisterVehicleControlsTemplate(engine::World& world);
};

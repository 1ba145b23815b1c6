#pragma once
// HudBuilder: puts the heads-up display's own parts together on the main canvas: the
// InterfaceManager with its Interact and Talk buttons and centre pointer, the shared alert box,
// the insufficient-cash alert, and the driving controls as the panel template
// "Panel/VehicleControls" the panel loader opens when the player enters a car.
//
// Every size and place here is in units of the reference canvas (UIBuilder::
// kReferenceResolution, 1920 x 1080, origin top-left), which the canvas scales to the screen.
// The main gameplay panel and the driving controls carry NotchAwareUI (they give up the
// cut-out side) and a UIScreenRatioAdjuster with their PhoneAndroid and TabletAndroid nudges.
// The HUD's parts sit where HudLayout puts them: the wallet's displays in a row from the
// top-left corner, the buttons in a row from the top-right corner, the action buttons
// stacked up the right side; a part is added by naming it in the matching list.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

namespace engine {
class World;
class SceneObject;
class UIButton;
}  // namespace engine
class InterfaceManager;
class ReferenceManager;

// Where a part of the HUD goes: anchored at `anchor` of the panel, its pivot (the anchor too,
// so it keeps to its corner) at `position`, `size` big.
struct HudSlot {
    glm::vec2 anchor{0.0f};
    glm::vec2 position{0.0f};
    glm::vec2 size{0.0f};
};

class HudLayout {
public:
    static constexpr float kMargin = 40.0f;  // from the screen's edges
    static constexpr float kGap = 24.0f;     // between neighbours in a row
    static constexpr float kDisplayHeight = 96.0f;
    static constexpr glm::vec2 kTopButton{180.0f, 128.0f};
    static constexpr glm::vec2 kActionButton{300.0f, 130.0f};
    // Along the top from the left: display name and width.
    static constexpr std::array<std::pair<std::string_view, float>, 3> kDisplays{
        {{"Cash", 330.0f}, {"Coins", 230.0f}, {"Level", 450.0f}}};
    // Along the top from the right.
    static constexpr std::array<std::string_view, 2> kTopButtons{"Pause", "Tab"};
    // Up the right side, row 0 the lowest; buttons of one row share its place (one shows at a
    // time).
    struct ActionButton {
        std::string_view name;
        int row = 0;
    };
    static constexpr std::array<ActionButton, 3> kActionButtons{
        {{"Interact", 0}, {"Talk", 0}, {"Sprint", 1}}};
    // How far the rows keep from the screen's sides on tall phones (rounded corners, cut-outs).
    static constexpr float kTallPhoneInset = 60.0f;

    // The slot of a HUD part by its object name, or none for a name not in the lists.
    static std::optional<HudSlot> SlotOf(std::string_view name);
};

class HudBuilder {
public:
    static constexpr std::string_view kVehicleControlsTemplate = "Panel/VehicleControls";

    // `canvas`: the main canvas object (the manager goes on it, so panels load under it);
    // `hud`: the main gameplay panel; the first-person controls are `refs.controls`.
    static InterfaceManager* Build(engine::World& world, engine::SceneObject& canvas,
                                   engine::SceneObject& hud, ReferenceManager& refs);
    // Puts `element` (a child of the main gameplay panel) in its HudLayout slot; false (and
    // a log line) when the layout has none for its name.
    static bool Place(engine::SceneObject& element);
    // A button of the main gameplay panel `hud`, in its HudLayout slot.
    static engine::UIButton* MakeHudButton(engine::World& world, engine::SceneObject& hud,
                                           const std::string& name, const std::string& label);
    // Puts NotchAwareUI and the screen-ratio nudges of every slotted part on `hud`; call it
    // once every part is on the panel.
    static void AddScreenAdaptation(engine::SceneObject& hud);
    // Registers the driving controls template (Build does this too).
    static void RegisterVehicleControlsTemplate(engine::World& world);
};

#pragma once
// RepairShopBuilder: puts the repair shop into the game scene — the shop (RepairHandler) over
// the world's repair-shop marker with its bay, trigger, lift columns and arms (and their looks),
// its sounds and off-screen marker; the mechanic (AI_RepairManager) at his idle point with his
// talk trigger, label and welding sparks; the repair panel's template; and the hooks of the HUD
// and the mechanic that reach the shop.

namespace engine {
class SceneObject;
class World;
}  // namespace engine
class InterfaceManager;
class ReferenceManager;
class RepairHandler;

class RepairShopBuilder {
public:
    RepairShopBuilder() = delete;
    static constexpr const char* kPanelTemplate = "Panel/Repair";
    static constexpr const char* kMechanicName = "RepairManager";

    // Needs the world built; null (logged) when the world has no repair shop.
    static RepairHandler* Build(engine::World& world, ReferenceManager& refs);
    static void RegisterTemplates(engine::World& world);
    // The repair panel: fee, pay buttons, close, and the twelve part markers.
    static void BuildPanel(engine::World& world, engine::SceneObject& root);
    // The HUD's Talk gating reads the shop.
    static void ConnectInterface(InterfaceManager& hud);
};

#pragma once
// ComputerPanels: the templates of the garage computer — "Panel/Computer" (the tab column, the
// content area, the placeholder of the tabs without content and the exit button),
// "Panel/OnlinePortal" (the marketplace browser: post-ad button, the scrolling panel with the
// cheap, featured and all grids, the busy indicator and the one-button message) and
// "Panel/VehicleAdCard" (one card) — and the computer's view at the garage desk. Sizes are in
// the main canvas's reference units (1920 x 1080).
//
// ConnectMarketplace is where the browser gets what it shows.

namespace engine {
class SceneObject;
class World;
}  // namespace engine
class ComputerView;
class OnlinePortalView;
class ReferenceManager;

class ComputerPanels {
public:
    static constexpr const char* kComputerTemplate = "Panel/Computer";
    static constexpr const char* kOnlinePortalTemplate = "Panel/OnlinePortal";
    static constexpr const char* kCardTemplate = "Panel/VehicleAdCard";
    static constexpr const char* kComingSoonText = "Coming soon!\nThis section is still to come.";

    static void RegisterTemplates(engine::World& world);
    static constexpr int kFlyingCoins = 6;  // coin images of the computer's coin flight

    static void BuildComputer(engine::World& world, engine::SceneObject& root);
    static void BuildOnlinePortal(engine::World& world, engine::SceneObject& root);
    static void BuildCard(engine::World& world, engine::SceneObject& root);
    // The browser's source: the marketplace's meetings, its listing draw and its section picks.
    static void ConnectMarketplace(engine::World& world, OnlinePortalView& view);
    // The computer's virtual camera in front of the garage desk (registered as vc_computer).
    static void BuildComputerCamera(engine::World& world, ReferenceManager& refs);

private:
    static void BuildCoinFlight(engine::World& world, engine::SceneObject& root, engine::SceneObject& column,
                                ComputerView& view);
};

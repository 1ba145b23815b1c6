#pragma once
// DealPanels: the templates of the trading panels the panel loader opens on demand —
// "Panel/SalePurchase" (the deal panel: the detail card's slot on the left, the chat with its
// bubble pools, continue prompt and deal buttons on the right), "Panel/Haggle" (the offer
// slider, its bounds, chance and saving) and "Panel/AfterDealFinalize" (the result banner with
// two confetti bursts) — and the haggle alert, which lives in the HUD. Sizes are in the main
// canvas's reference units (1920 x 1080).

namespace engine {
class SceneObject;
class World;
}  // namespace engine

class DealPanels {
public:
    static constexpr const char* kSalePurchaseTemplate = "Panel/SalePurchase";
    static constexpr const char* kHaggleTemplate = "Panel/Haggle";
    static constexpr const char* kAfterDealFinalizeTemplate = "Panel/AfterDealFinalize";
    static constexpr int kBubblesPerPool = 4;

    static void RegisterTemplates(engine::World& world);
    static void BuildSalePurchase(engine::World& world, engine::SceneObject& root);
    static void BuildHaggle(engine::World& world, engine::SceneObject& root);
    static void BuildAfterDealFinalize(engine::World& world, engine::SceneObject& root);
    // The hidden haggle alert under `canvas`; returns its object.
    static engine::SceneObject* BuildHaggleAlert(engine::World& world, engine::SceneObject& canvas);
};

#pragma once
// VehiclePanels: the car's detail card (built into the deal panel's slot, with its inspection
// alert), the owned-car interaction panel under the HUD canvas, and the inspection's scene
// content — the shared scanner, the grid material and each seller spot's inspection camera.

namespace engine {
class SceneObject;
class World;
}  // namespace engine
class ChatView;
class ReferenceManager;
class VehicleDetailView;

class VehiclePanels {
public:
    static VehicleDetailView* BuildDetailCard(engine::World& world, engine::SceneObject& slot,
                                              engine::SceneObject& dealRoot, ChatView* chat);
    static engine::SceneObject* BuildInteractionPanel(engine::World& world, engine::SceneObject& canvas);
    static void BuildInspectionContent(engine::World& world, ReferenceManager& refs);
};

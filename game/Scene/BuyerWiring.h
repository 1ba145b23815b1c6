#pragma once
// BuyerWiring: joins the buyers to the scene — the buyer templates and the garage's rotation of
// them, the content loader's buyer set-up (AI_Buyer::Initialize) and the talk button's pause of
// the buyer's patience timer.

namespace engine {
class World;
}
class AssetLoadHandler;
class GarageHandler;
class InterfaceManager;

class BuyerWiring {
public:
    static void Connect(engine::World& world, GarageHandler& garage, AssetLoadHandler* loader);
    static void ConnectInterface(InterfaceManager& hud);
};

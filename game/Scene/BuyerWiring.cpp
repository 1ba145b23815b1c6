/*
 * Installs the callbacks through which other parts of the game reach AI_Buyer without calling it
 * directly. Each callback receives a scene object and looks up its buyer at the time of the call.
 */
#include "Scene/BuyerWiring.h"

#include "AI_Bots/AI_Buyer.h"
#include "AI_Bots/BuyerTemplates.h"
#include "General/AssetLoadHandler.h"
#include "Location/GarageHandler.h"
#include "UI/InterfaceManager.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace {

// Null means the object carries no AI_Buyer; the log names the operation, and callers then skip
// their work.
AI_Buyer* BuyerOn(engine::SceneObject& object, const char* operation) {
    auto* buyer = object.GetComponent<AI_Buyer>();
    if (buyer == nullptr)
        engine::Log::Write("BuyerWiring", std::string(operation) + " > " + object.Name() + " is no buyer");
    return buyer;
}

}  // namespace

void BuyerWiring::Connect(engine::World& world, GarageHandler& garage, AssetLoadHandler* loader) {
    BuyerTemplates::Register(world);
    garage._assetReferences_buyersToSpawn = BuyerTemplates::TemplateNames();
    // The templates and the garage's list are already set here, so a scene without a loader still
    // gets both.
    if (loader == nullptr) return;
    loader->hooks.initializeBuyer = [](engine::SceneObject& object, Vehicle& vehicle, BuyerType type) {
        if (AI_Buyer* buyer = BuyerOn(object, "initializeBuyer")) buyer->Initialize(vehicle, type);
    };
}

void BuyerWiring::ConnectInterface(InterfaceManager& hud) {
    hud.toggleBuyerWaitTimer = [](engine::SceneObject& object) {
        if (AI_Buyer* buyer = BuyerOn(object, "toggleBuyerWaitTimer")) buyer->ToggleWaitTimer();
    };
}

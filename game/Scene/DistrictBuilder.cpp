/*
 * Fills the residential district with its sellers and ties them to the rest of the game. Build
 * registers the templates, creates the district, shares one AI_Vendor_References between the
 * district and the registry, and collects the spots. It then hands each manager it finds to a
 * Connect method, which stores lambdas in that manager. Those lambdas carry later calls, to place
 * a seller, load or unload the region or close a deal, on to the district or one AI_Vendor.
 */
#include "Scene/DistrictBuilder.h"

#include <memory>

#include "AI_Bots/AI_Vendor.h"
#include "Characters/AI/AI_Vendor_References.h"
#include "Characters/AI/StreetSellerContent.h"
#include "Characters/AI/VendorTemplates.h"
#include "General/AssetLoadHandler.h"
#include "General/GamePlayManager.h"
#include "General/ReferenceManager.h"
#include "Location/GarageHandler.h"
#include "Location/ResidentialDistrict.h"
#include "Other/BoxVisibilityManager.h"
#include "Vehicle/EmptySpot.h"
#include "Vehicle/Vehicle.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace {

constexpr const char* kLabel = "DistrictBuilder";

}  // namespace

ResidentialDistrict* DistrictBuilder::Build(engine::World& world, ReferenceManager& refs,
                                            const StreetSellerContent& content) {
    VendorTemplates::RegisterAll(world, content);
    auto* district = world.CreateObject("ResidentialDistrict")->AddComponent<ResidentialDistrict>();
    district->Configure(content);
    district->vendorReferences = std::make_shared<AI_Vendor_References>(content);
    refs.residentialDistrict = district;
    refs.ai_Vendor_References = district->vendorReferences;
    // Spots are taken in child order, and a child without an EmptySpot is passed over. A missing
    // path leaves the list empty, which is logged below but does not stop the build.
    if (engine::SceneObject* spots = world.Find(kSellerSpotsPath)) {
        for (std::size_t i = 0; i < spots->ChildCount(); ++i) {
            if (auto* spot = spots->Child(i)->GetComponent<EmptySpot>())
                district->_emptySpots.emplace_back(spot);
        }
    }
    if (district->_emptySpots.empty()) engine::Log::Write(kLabel, "the world has no district seller spots");

    // On the player's view: the main camera follows the player's eyes.
    if (engine::SceneObject* camera = world.Find("MainCamera")) {
        auto* manager = camera->AddComponent<BoxVisibilityManager>();
        manager->layerMask_obstacles = refs.layerMask_obstacles;
        manager->SetEnabled(false);  // while the district's sellers are placed
        refs.boxVisibilityManager = manager;
    } else {
        engine::Log::Write(kLabel, "no main camera; every seller spot stays in view");
    }
    // The loader comes from the registry, so refs.assetLoadHandler must be set before Build runs;
    // otherwise its hooks are skipped without a log line.
    if (AssetLoadHandler* loader = refs.assetLoadHandler.Get()) ConnectLoader(*loader, *district);
    // Found, not asked for: the managers publish themselves only once the scene stands.
    if (auto* manager = world.FindObjectOfType<GamePlayManager>(true)) ConnectGameManager(*manager);
    if (auto* garage = world.FindObjectOfType<GarageHandler>(true)) ConnectGarage(*garage);
    return district;
}

void DistrictBuilder::ConnectLoader(AssetLoadHandler& loader, ResidentialDistrict& district) {
    std::shared_ptr<AI_Vendor_References> references = district.vendorReferences;
    if (references) {
        // The lambda holds its own shared_ptr, so the references stay alive as long as the hook
        // does, even if the district is gone.
        loader.hooks.getVendor = [references] { return references->GetVendor(); };
        loader.hooks.chair = references->chair;
    }
    loader.hooks.initializeVendor = [](engine::SceneObject& vendorObject, engine::SceneObject& car,
                                       EmptySpot& spot, bool sitting, int scheduledMeetingCar) {
        AI_Vendor* vendor = vendorObject.GetComponent<AI_Vendor>();
        if (vendor == nullptr) {
            engine::Log::Write(kLabel, vendorObject.Name() + " is no seller; he stands without a deal");
            return;
        }
        vendor->Initialize(car, spot, sitting, scheduledMeetingCar);
    };
}

void DistrictBuilder::ConnectGameManager(GamePlayManager& manager) {
    // The district is looked up on each call and not captured, so the hook never keeps a pointer
    // to an old one. For another region, or with no district, nothing happens.
    manager.loadRegionVendors = [](Regions region) {
        ResidentialDistrict* district = ResidentialDistrict::Instance();
        if (region == Regions::District && district != nullptr) district->LoadVendors();
    };
    manager.unloadRegionVendors = [](Regions region) {
        ResidentialDistrict* district = ResidentialDistrict::Instance();
        if (region == Regions::District && district != nullptr) district->UnLoadVendors();
    };
}

void DistrictBuilder::ConnectGarage(GarageHandler& garage) {
    garage.hooks.vehicleDealClosed = [](Vehicle& vehicle) {
        engine::World* world = vehicle.GetWorld();
        if (world == nullptr) return;
        for (AI_Vendor* vendor : world->FindObjectsOfType<AI_Vendor>(true)) {
            // Compares addresses, so the match is this very car and not one of the same model. The
            // first seller that has it closes the deal and ends the search.
            if (vendor->Vehicle() != &vehicle) continue;
            vendor->VehicleDealClosed();
            return;
        }
        engine::Log::Write(kLabel, "VehiclePurchased > no seller beside " + vehicle.GetObject().Name() +
                                       "; no deal to close");
    };
}

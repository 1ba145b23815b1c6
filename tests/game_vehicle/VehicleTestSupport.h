#pragma once
// Support for the vehicle and garage tests: a world with fresh settings on an in-memory store,
// a small catalogue of its own, the saved garage file in a scratch folder, the garage (acting
// through its hooks as the content loader), and buyers that record what is done to them.

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "General/GamePlayManager.h"
#include "General/GeneralData.h"
#include "General/ReferenceManager.h"
#include "General/SavedDataHandler.h"
#include "General/SavedVehicleData.h"
#include "Location/GarageHandler.h"
#include "Location/Region.h"
#include "Player_User/PlayerHandler.h"
#include "Vehicle/ControllableVehicle.h"
#include "Vehicle/Vehicle.h"
#include "Vehicle/VehicleBay.h"
#include "Vehicle/VehicleBuyer.h"
#include "Vehicle/VehiclePart.h"
#include "Vehicle/VehiclePhysicalStatus.h"
#include "Vehicle/VehicleReferences.h"
#include "Vehicle/VehicleRegistryData.h"
#include "Vehicle/VehicleTemplates.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/World.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/JsonRecord.h"
#include "engine/storage/MemoryPreferences.h"
#include "engine_storage/StorageTestSupport.h"
#include "support/SavedGameFixture.h"

namespace vehicle_test {

constexpr float kFrame = 0.05f;

// A buyer that registers with its car and counts what the car asks of it.
class TestBuyer : public VehicleBuyer {
public:
    int refused = 0;
    int remembered = 0;
    int purchased = 0;
    void Refused() override { ++refused; }
    void Remember_NavigationDestination() override { ++remembered; }
    void VehiclePurchased() override { ++purchased; }
};

// An entry with plain numbers; tests change what they look at.
inline VehicleRegistry Entry(const std::string& model, VehicleType type, VehiclePriceTier tier, int retail) {
    VehicleRegistry e;
    e.manufacturerName = "Testmaker";
    e.vehicleName = model;
    e.modelYear = 2015;
    e.mileage = 50000;
    e.maxSpeed = 200;
    e.torqueOutput = 400;
    e.minRotation = 800;
    e.maxRotation = 6500;
    e.retailValue = retail;
    e.minPriceDrop = 0.85f;
    e.maxPriceDrop = 0.75f;
    e.crashedPriceTag = {0.55f, 0.7f};
    e.perfectPriceTag = {0.8f, 0.95f};
    e.districtPriceDrop = {0.6f, 0.75f};
    e.maxHaggleTries = 3;
    e.cleanFee = 150;
    e.restorePricePerPiece = 120;
    e.vehicleType = type;
    e.vehiclePriceTier = tier;
    return e;
}

inline VehicleRegistryData TestCatalogue() {
    VehicleRegistryData data;
    data.vehicleRegistries = {Entry("Sedan", VehicleType::Sedan, VehiclePriceTier::Tier_5, 10000),
                              Entry("Coupe", VehicleType::SportsCar, VehiclePriceTier::Tier_1, 10000),
                              Entry("Wagon", VehicleType::SUV, VehiclePriceTier::Tier_3, 20000)};
    data.vehicleRegistries[1].torqueOutput = 200;
    data.vehicleRegistries[2].torqueOutput = 2500;
    data.vehicleRegistries[2].restorePricePerPiece = 300;
    for (int i = 0; i < data.Count(); ++i) {
        data.vehicleRegistries[static_cast<std::size_t>(i)].vehicleAssetReference = VehicleAssetReference(
            VehicleRegistryData::ParkedTemplateName(i), VehicleRegistryData::DrivableTemplateName(i));
    }
    data.RebuildIndexes();
    return data;
}

// An owned car's record: on sale when salePrice > 0, parts listed in the order given.
inline SavedVehicleData Record(int registry, int salePrice = 0, int bay = -1) {
    SavedVehicleData data;
    data.vehicleRegistryIndex = registry;
    data.salePrice = salePrice;
    data.vehicleBayIndex = bay;
    data.totalCost = 9000;
    data.currentColor = "C0C0C0FF";
    data.vehiclePosition = VehiclePosition(glm::vec3(0.0f));
    // Reverse of the model's part order, so matching by type is what finds a part.
    std::vector<VehiclePartIntegrity> parts;
    for (int t = 11; t >= 0; --t) parts.emplace_back(static_cast<VehiclePartType>(t), 100);
    data.vehiclePartsIntegrity = parts;
    return data;
}

class VehicleTest : public gametest::SavedGameFixture {
protected:
    void SetUp() override {
        SavedGameFixture::SetUp();
        world.SetService<engine::DataFolder>(&folder);
        world.SetService<VehicleRegistryData>(&catalogue);
        VehicleTemplates::Register(world);
        engine::Physics(world);
    }

    static GeneralData& General() { return GeneralData::Instance(); }
    void TutorialDone() { General().SetOnBoardingComplete(true); }

    // The scene's managers; `records` is the saved garage file they start with. The garage
    // places each saved car as the content loader would.
    void StartScene(const std::vector<SavedVehicleData>& records = {}) {
        WriteGarageFile(records);
        refs = world.CreateObject("ReferenceManager")->AddComponent<ReferenceManager>();
        saved = world.CreateObject("SavedDataHandler")->AddComponent<SavedDataHandler>();
        manager = world.CreateObject("GamePlayManager")->AddComponent<GamePlayManager>();
        player = world.CreateObject("Player")->AddComponent<PlayerHandler>();
        refs->playerHandler = player;
        garage = world.CreateObject("Garage")->AddComponent<GarageHandler>();
        garage->_spawnedVehicleParent = world.CreateObject("SpawnedVehicles");
        garage->_assetReferences_buyersToSpawn = {"Buyer/A", "Buyer/B", "Buyer/C"};
        garage->hooks.addVehicleForSpawn = [this](int savedIndex, int registryIndex, engine::SceneObject*) {
            placed.push_back(PlaceOwned(registryIndex, savedIndex, drivableSaved));
        };
        garage->hooks.loadAndInstantiateBuyer = [this](const std::string& name, Vehicle& vehicle, glm::vec3,
                                                       BuyerType) {
            buyerTimes.push_back(world.GetClock().Time());
            buyerTemplates.push_back(name);
            auto* buyer = world.CreateObject(name)->AddComponent<TestBuyer>();
            vehicle.AddBuyerRef(*buyer);
            buyers.push_back(buyer);
        };
        Frames(1);
    }

    Vehicle* Place(int registry, bool drivable = false, glm::vec3 at = glm::vec3(0.0f)) {
        const std::string name = drivable ? VehicleRegistryData::DrivableTemplateName(registry)
                                          : VehicleRegistryData::ParkedTemplateName(registry);
        engine::SceneObject* car = world.Instantiate(name, at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        return car != nullptr ? car->GetComponent<Vehicle>() : nullptr;
    }
    Vehicle* PlaceOwned(int registry, int savedIndex, bool drivable = false, glm::vec3 at = glm::vec3(0.0f)) {
        Vehicle* vehicle = Place(registry, drivable, at);
        vehicle->owned = true;
        vehicle->savedVehicleDataIndex = savedIndex;
        return vehicle;
    }
    // A bay at `at`, 3 x 2 x 6 m, with floor markings.
    VehicleBay* AddBay(glm::vec3 at) {
        engine::SceneObject* object = world.CreateObject("Bay" + std::to_string(garage->TotalVehicleBays()));
        object->GetTransform().SetPosition(at);
        object->SetLayer(VehicleReferences::kLayer_vehicleBay);
        auto* box = object->AddComponent<engine::BoxCollider>();
        box->size = {3.0f, 2.0f, 6.0f};
        box->isTrigger = true;
        auto* bay = object->AddComponent<VehicleBay>();
        bay->_boundryBox = box;
        engine::SceneObject* markings = world.CreateObject("Markings", object);
        bay->_areaIndicatorSpriteObjetcs = {world.CreateObject("Line", markings)};
        garage->_vehicleBays.emplace_back(bay);
        return bay;
    }
    engine::SceneObject* AddRegion(const std::string& name, Regions region, glm::vec3 at, glm::vec3 size) {
        engine::SceneObject* object = world.CreateObject(name);
        object->GetTransform().SetPosition(at);
        auto* box = object->AddComponent<engine::BoxCollider>();
        box->size = size;
        box->isTrigger = true;
        object->AddComponent<Region>(region);
        return object;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.Step(kFrame);
    }
    // Advances game time by about `seconds` (whole frames).
    void Seconds(double seconds) {
        const double end = world.GetClock().Time() + seconds - 1e-6;
        while (world.GetClock().Time() < end) world.Step(kFrame);
    }
    // Steps until the car's start-up is over.
    void UntilReady(const Vehicle& vehicle) {
        for (int i = 0; i < 20 && !vehicle.VehicleReady(); ++i) world.Step(kFrame);
        ASSERT_TRUE(vehicle.VehicleReady());
    }
    double Now() const { return world.GetClock().Time(); }

    VehicleRegistryData catalogue = TestCatalogue();
    engine::World world{7};

    ReferenceManager* refs = nullptr;
    SavedDataHandler* saved = nullptr;
    GamePlayManager* manager = nullptr;
    PlayerHandler* player = nullptr;
    GarageHandler* garage = nullptr;
    bool drivableSaved = false;  // saved cars are placed as their drivable model
    std::vector<Vehicle*> placed;
    std::vector<double> buyerTimes;
    std::vector<std::string> buyerTemplates;
    std::vector<TestBuyer*> buyers;
};

}  // namespace vehicle_test

/*
 * Builds the small game scene in which the content-loading tests run. SetUp registers the services
 * and templates, then a test calls StartScene to write the save file, create the managers and run
 * the first frame, and after that it steps the world until the loads it asked for have finished.
 * The loader's hooks are replaced with simple templates and counters, so a test can see that a
 * seller or buyer was set up without the real characters. StartScene has to come before anything
 * that uses the manager pointers, which are null until then.
 */
#pragma once
// Support for the content-loading tests: a world with fresh settings, a three-entry catalogue
// (entry 1's parked model and entry 2's drivable model name templates that do not exist), the
// saved garage file in a scratch folder, the garage and the content loader joined as the game
// scene joins them, and simple seller, chair and buyer templates.

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "General/AssetLoadHandler.h"
#include "General/GamePlayManager.h"
#include "General/GeneralData.h"
#include "General/ReferenceManager.h"
#include "General/SavedDataHandler.h"
#include "General/SavedVehicleData.h"
#include "Location/GarageHandler.h"
#include "Player_User/PlayerHandler.h"
#include "Vehicle/EmptySpot.h"
#include "Vehicle/Vehicle.h"
#include "Vehicle/VehicleBay.h"
#include "Vehicle/VehicleRegistryData.h"
#include "Vehicle/VehicleTemplates.h"
#include "engine/assets/AssetLoader.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/World.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/JsonRecord.h"
#include "engine/storage/MemoryPreferences.h"
#include "engine_storage/StorageTestSupport.h"
#include "support/SavedGameFixture.h"

namespace loading_test {

// Twenty of these steps make one second of game time.
constexpr float kFrame = 0.05f;
constexpr const char* kMissingParked = "Vehicle/Parked/NotBuilt";
constexpr const char* kMissingDrivable = "Vehicle/Drivable/NotBuilt";

inline VehicleRegistryData Catalogue() {
    VehicleRegistryData data;
    for (const char* model : {"Sedan", "Coupe", "Wagon"}) {
        VehicleRegistry e;
        e.manufacturerName = "Testmaker";
        e.vehicleName = model;
        e.retailValue = 10000;
        e.maxSpeed = 180;
        e.torqueOutput = 400;
        e.minRotation = 800;
        e.maxRotation = 6000;
        e.vehicleType = VehicleType::Sedan;
        data.vehicleRegistries.push_back(e);
    }
    // The template names depend on an entry's position in the list, so they are filled in once all
    // the entries are there. The indexes are rebuilt last, over the finished entries.
    for (int i = 0; i < data.Count(); ++i) {
        data.vehicleRegistries[static_cast<std::size_t>(i)].vehicleAssetReference = VehicleAssetReference(
            VehicleRegistryData::ParkedTemplateName(i), VehicleRegistryData::DrivableTemplateName(i));
    }
    data.RebuildIndexes();
    return data;
}

// Bays are numbered from 0 in StartScene, so the default of -1 names none of them.
inline SavedVehicleData Record(int registry, glm::vec3 position, float yaw, int bay = -1, int salePrice = 0) {
    SavedVehicleData data;
    data.vehicleRegistryIndex = registry;
    data.vehicleBayIndex = bay;
    data.salePrice = salePrice;
    data.totalCost = 8000;
    data.yEulerAngle = yaw;
    data.currentColor = "C0C0C0FF";
    data.vehiclePosition = VehiclePosition(position);
    return data;
}

class LoadingTest : public gametest::SavedGameFixture {
protected:
    void SetUp() override {
        SavedGameFixture::SetUp();
        // The services are handed over as plain pointers, so the folder and the catalogue have to
        // live at least as long as the world.
        world.SetService<engine::DataFolder>(&folder);
        world.SetService<VehicleRegistryData>(&catalogue);
        VehicleTemplates::Register(world);
        // Registered under the usual names, then pointed at templates that do not exist.
        catalogue.vehicleRegistries[1].vehicleAssetReference.assetReference_vehicle = kMissingParked;
        catalogue.vehicleRegistries[2].vehicleAssetReference.assetReference_controllableVehicle =
            kMissingDrivable;
        engine::Physics(world);
        world.RegisterTemplate("Seller", [this](engine::SceneObject& root) {
            root.SetName("Seller");
            // Both settings are read when a seller is built and not when the template is
            // registered, so a test can still change them after SetUp.
            if (sellerHasBone) {
                engine::SceneObject* bone = world.CreateObject("RootBone", &root);
                bone->GetTransform().SetLocalPosition({0.0f, boneHeight, 0.0f});
            }
        });
        world.RegisterTemplate("Chair", [](engine::SceneObject& root) {
            root.SetName("Chair");
            root.GetTransform().SetLocalScale({1.0f, 2.0f, 1.0f});
        });
        world.RegisterTemplate("Buyer", [](engine::SceneObject& root) { root.SetName("Buyer"); });
    }

    bool LogHas(const std::string& text) const { return log.Contains(text); }
    std::string FileText() const { return storage_test::ReadRaw(scratch.Path() / gametest::kGarageFileName); }

    // The scene's managers in their start order, on a save file holding `records`.
    void StartScene(const std::vector<SavedVehicleData>& records = {}, int bays = 0) {
        // The file is on disk before any manager that could load it exists.
        WriteGarageFile(records);
        refs = world.CreateObject("ReferenceManager")->AddComponent<ReferenceManager>();
        saved = world.CreateObject("SavedDataHandler")->AddComponent<SavedDataHandler>();
        manager = world.CreateObject("GamePlayManager")->AddComponent<GamePlayManager>();
        manager->showGuide = [this](const std::string&) { ++guidesShown; };
        refs->playerHandler = world.CreateObject("Player")->AddComponent<PlayerHandler>();
        garage = world.CreateObject("Garage")->AddComponent<GarageHandler>();
        garage->_spawnedVehicleParent = world.CreateObject("SpawnedVehicles");
        for (int i = 0; i < bays; ++i) {
            engine::SceneObject* object = world.CreateObject("Bay" + std::to_string(i));
            // Bay 0 stands at x = 10, bay 1 at x = 20 and so on, each turned by 45 degrees, so a
            // car put in the wrong bay or left unturned can be told apart.
            object->GetTransform().SetPosition({10.0f * static_cast<float>(i + 1), 0.0f, -5.0f});
            object->GetTransform().SetEulerAngles({0.0f, 45.0f, 0.0f});
            garage->_vehicleBays.emplace_back(object->AddComponent<VehicleBay>());
        }
        loader = world.CreateObject("AssetLoadHandler")->AddComponent<AssetLoadHandler>();
        refs->assetLoadHandler = loader;
        loader->hooks.getVendor = [] { return engine::AssetReference("Seller"); };
        loader->hooks.chair = engine::AssetReference("Chair");
        loader->hooks.findRootBone = [](engine::SceneObject& vendor) { return vendor.Find("RootBone"); };
        loader->hooks.initializeVendor = [this](engine::SceneObject&, engine::SceneObject&, EmptySpot&, bool,
                                                int) { ++vendorsInitialized; };
        loader->hooks.initializeBuyer = [this](engine::SceneObject&, Vehicle&, BuyerType) {
            ++buyersInitialized;
        };
        Frames(1);
    }

    // The three markers start out empty, and what is loaded is placed beneath them: the console
    // test finds a seller at "Spot/Vendor/Seller". Children adds up what hangs under all three, so
    // 0 means a bare spot.
    EmptySpot* MakeSpot(const std::string& name) {
        engine::SceneObject* object = world.CreateObject(name);
        auto* spot = object->AddComponent<EmptySpot>();
        spot->vendorPosition = world.CreateObject("Vendor", object);
        spot->vehiclePosition = world.CreateObject("Vehicle", object);
        spot->chairPosition = world.CreateObject("Chair", object);
        return spot;
    }
    static std::size_t Children(const EmptySpot& spot) {
        return spot.vendorPosition->ChildCount() + spot.vehiclePosition->ChildCount() +
               spot.chairPosition->ChildCount();
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.Step(kFrame);
    }
    void Seconds(double seconds) {
        // The small allowance absorbs rounding in the summed frame times. One second is 20 steps
        // of 0.05; if they added up to 0.99999999, an exact comparison would run a 21st.
        const double end = world.GetClock().Time() + seconds - 1e-6;
        while (world.GetClock().Time() < end) world.Step(kFrame);
    }
    // Steps (at most `limit` frames) until `done` holds; returns whether it did.
    template <class F>
    bool StepUntil(F done, int limit = 200) {
        // The default limit of 200 frames is 10 seconds of game time. The condition is evaluated
        // before each step and once more for the result, so it should not change anything itself.
        for (int i = 0; i < limit && !done(); ++i) world.Step(kFrame);
        return done();
    }
    engine::AssetLoader& Assets() { return engine::AssetLoader::Of(world); }
    std::vector<Vehicle*> PlacedCars() const {
        std::vector<Vehicle*> cars;
        for (const GeneralLoadedObject& o : loader->Vehicles()) {
            // Entries whose object is not there, because it is still loading or is gone, are
            // skipped, so the list can be shorter than the loader's own.
            if (engine::SceneObject* object = o.mainObject.Get())
                cars.push_back(object->GetComponent<Vehicle>());
        }
        return cars;
    }

    // Members are destroyed in reverse order, so declaring the catalogue before the world keeps it
    // alive until the world that points to it is gone. Each test gets its own copy, and changes
    // made to it do not reach other tests.
    VehicleRegistryData catalogue = Catalogue();
    engine::World world{3};
    bool sellerHasBone = true;
    float boneHeight = 0.9f;

    ReferenceManager* refs = nullptr;
    SavedDataHandler* saved = nullptr;
    GamePlayManager* manager = nullptr;
    GarageHandler* garage = nullptr;
    AssetLoadHandler* loader = nullptr;
    int guidesShown = 0;
    int vendorsInitialized = 0;
    int buyersInitialized = 0;
};

}  // namespace loading_test

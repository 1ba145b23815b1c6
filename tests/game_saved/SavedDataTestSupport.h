#pragma once
// Support for the garage file tests: each test gets a data folder of its own, fresh settings
// on an in-memory store, a world to run the handler's Start in, and a log of the hook calls.

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "General/GeneralData.h"
#include "General/SavedDataHandler.h"
#include "General/SavedVehicleData.h"
#include "engine/scene/World.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/JsonRecord.h"
#include "engine/storage/MemoryPreferences.h"
#include "engine_storage/StorageTestSupport.h"
#include "support/SavedGameFixture.h"

namespace saved_test {

constexpr float kFrame = 1.0f / 60.0f;
using gametest::kGarageFileName;

// A record with every member set, and its exact compact text.
inline SavedVehicleData KnownRecord() {
    SavedVehicleData data;
    data.vehicleRegistryIndex = 3;
    data.totalCost = 5000;
    data.currentMarketValue = 6200;
    data.dirtyValue = 40;
    data.vehicleWasWashed = true;
    data.yEulerAngle = 90.0f;
    data.fuelAmount = 31.5f;
    data.currentColor = "C0C0C0FF";
    data.vehiclePosition = VehiclePosition(glm::vec3(1.5f, 0.0f, -2.25f));
    data.vehiclePartsIntegrity = std::vector<VehiclePartIntegrity>{{VehiclePartType::FrontBumper, 100},
                                                                   {VehiclePartType::Bonnet, -20}};
    return data;
}

inline const std::string kKnownRecordText =
    R"({"vehicleRegistryIndex":3,"vehicleBayIndex":-1,"onlineAdIndex":-1,"totalCost":5000,)"
    R"("currentMarketValue":6200,"salePrice":0,"dirtyValue":40,"vehicleWasRepaired":false,)"
    R"("vehicleWasWashed":true,"yEulerAngle":90.0,"fuelAmount":31.5,"currentColor":"C0C0C0FF",)"
    R"("vehiclePosition":{"x_value":1.5,"y_value":0.0,"z_value":-2.25},)"
    R"("vehiclePartsIntegrity":[{"vehiclePartType":0,"hitPoints":100},{"vehiclePartType":2,"hitPoints":-20}]})";

// A car of catalogue index `registry` with intact parts, optionally with an ad and on sale.
inline SavedVehicleData Car(int registry, int adIndex = -1, int salePrice = 0, int bay = -1) {
    SavedVehicleData data;
    data.vehicleRegistryIndex = registry;
    data.onlineAdIndex = adIndex;
    data.salePrice = salePrice;
    data.vehicleBayIndex = bay;
    data.totalCost = 1000 * (registry + 1);
    data.vehiclePosition = VehiclePosition(glm::vec3(static_cast<float>(registry), 0.0f, 1.0f));
    data.vehiclePartsIntegrity = std::vector<VehiclePartIntegrity>{{VehiclePartType::Bonnet, 100},
                                                                   {VehiclePartType::FrontBumper, 100},
                                                                   {VehiclePartType::RearBumper, 100}};
    return data;
}

using gametest::GarageFileText;

// The records of a garage file's text; fails the test when it is not a list of records.
inline std::vector<SavedVehicleData> ParseList(const std::string& text) {
    std::vector<SavedVehicleData> records;
    std::string error;
    std::optional<nlohmann::json> json = engine::ParseJson(text, &error);
    EXPECT_TRUE(json && json->is_array()) << "not a list: " << text << " " << error;
    if (!json || !json->is_array()) return records;
    for (const nlohmann::json& element : *json)
        records.push_back(SavedVehicleData::FromJson(element, "test", nullptr));
    return records;
}

// Every hook call as text ("onVehicleSold(1)"), in call order.
struct HookLog {
    std::vector<std::string> calls;

    SavedDataHandler::Hooks Hooks() {
        SavedDataHandler::Hooks hooks;
        hooks.onQueueVehicleForSpawn = [this](int saved, int registry) {
            Add("onQueueVehicleForSpawn", saved, registry);
        };
        hooks.onRemoveSavedFilesForCar = [this](int registry, int ad) {
            Add("onRemoveSavedFilesForCar", registry, ad);
        };
        hooks.onRemoveMeeting = [this](int meeting) { Add("onRemoveMeeting", meeting); };
        hooks.onSpendCash = [this](int price) { Add("onSpendCash", price); };
        hooks.onVehicleSold = [this](int saved) { Add("onVehicleSold", saved); };
        hooks.onRenumberAfterRemoval = [this](int removed) { Add("onRenumberAfterRemoval", removed); };
        hooks.onMarkedForSale = [this](int saved) { Add("onMarkedForSale", saved); };
        hooks.onRemovedFromSale = [this](int saved, int bay) { Add("onRemovedFromSale", saved, bay); };
        hooks.onSalePriceChanged = [this](int saved) { Add("onSalePriceChanged", saved); };
        return hooks;
    }

private:
    void Add(const char* name, int a) { calls.push_back(std::string(name) + "(" + std::to_string(a) + ")"); }
    void Add(const char* name, int a, int b) {
        calls.push_back(std::string(name) + "(" + std::to_string(a) + "," + std::to_string(b) + ")");
    }
};

class GarageTest : public gametest::SavedGameFixture {
protected:
    void SetUp() override {
        SavedGameFixture::SetUp();
        world.SetService<engine::DataFolder>(&folder);
    }

    // Adds the handler with the recording hooks and runs a frame, so that Start loads the file.
    SavedDataHandler& StartHandler() {
        SavedDataHandler* handler = world.CreateObject("SavedData")->AddComponent<SavedDataHandler>();
        handler->hooks = hookLog.Hooks();
        world.Step(kFrame);
        return *handler;
    }
    // Starts on a file holding `records`, then forgets the load's hook calls.
    SavedDataHandler& StartWith(const std::vector<SavedVehicleData>& records) {
        WriteGarageFile(records);
        SavedDataHandler& handler = StartHandler();
        hookLog.calls.clear();
        return handler;
    }

    std::filesystem::path FilePath(const std::string& name = kGarageFileName) const {
        return scratch.Path() / name;
    }
    std::string FileText(const std::string& name = kGarageFileName) const {
        return storage_test::ReadRaw(FilePath(name));
    }
    void WriteFile(const std::string& text) const { storage_test::WriteRaw(FilePath(), text); }
    std::vector<std::string> Listing() const { return storage_test::RawListing(scratch.Path()); }
    // Replaces the file with text no save would write, to see whether an operation saves.
    void MarkFile() const { WriteFile("not written since"); }
    bool FileWasWritten() const { return FileText() != "not written since"; }
    static GeneralData& General() { return GeneralData::Instance(); }

    HookLog hookLog;
    engine::World world;
};

}  // namespace saved_test

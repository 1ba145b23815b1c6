#pragma once
// Test support: what a test of the game's saved state starts from. Fresh settings on an
// in-memory store, no garage file handler left by an earlier test, a scratch data folder for
// the garage file, and the log lines written meanwhile. Derived fixtures own the world and
// give it `folder` as its data folder.

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "General/GeneralData.h"
#include "General/SavedDataHandler.h"
#include "General/SavedVehicleData.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/JsonRecord.h"
#include "engine/storage/MemoryPreferences.h"
#include "engine_storage/StorageTestSupport.h"
#include "support/LogCatcher.h"

namespace gametest {

// The garage file's name in the data folder.
inline const std::string kGarageFileName = "TallowbyData.json";

// A garage file's text holding `records`, as the game writes it.
inline std::string GarageFileText(const std::vector<SavedVehicleData>& records) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const SavedVehicleData& data : records) list.push_back(data.ToJson("test"));
    return engine::DumpCompact(list);
}

class SavedGameFixture : public ::testing::Test {
protected:
    void SetUp() override {
        GeneralData::ResetForTests();
        GeneralData::SetPreferences(&prefs);
        GeneralData::RefreshGeneralData();
        SavedDataHandler::ResetInstance();
    }
    void TearDown() override {
        GeneralData::ResetForTests();
        SavedDataHandler::ResetInstance();
    }

    // Puts a garage file holding `records` in the data folder.
    void WriteGarageFile(const std::vector<SavedVehicleData>& records) const {
        storage_test::WriteRaw(scratch.Path() / kGarageFileName, GarageFileText(records));
    }

    enginetest::LogCatcher log;
    storage_test::ScratchDir scratch;
    engine::DataFolder folder{scratch.Path()};
    engine::MemoryPreferences prefs;
};

}  // namespace gametest

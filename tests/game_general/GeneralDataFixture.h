#pragma once
// GeneralDataFixture: each test gets a fresh GeneralData reading an empty in-memory store, and
// the log lines written meanwhile.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "General/GeneralData.h"
#include "engine/storage/MemoryPreferences.h"
#include "support/LogCatcher.h"

class GeneralDataFixture : public ::testing::Test {
protected:
    void SetUp() override {
        GeneralData::ResetForTests();
        GeneralData::SetPreferences(&store);
    }
    void TearDown() override { GeneralData::ResetForTests(); }

    static GeneralData& Data() { return GeneralData::Instance(); }

    // Stores a level directly, as an earlier run would have, and drops the cached one.
    void StoreLevel(int level) {
        store.SetInt("LevelNumber", level);
        GeneralData::RefreshGeneralData();
    }

    engine::MemoryPreferences store;
    enginetest::LogCatcher log;
};

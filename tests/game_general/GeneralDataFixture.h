#pragma once
// GeneralDataFixture: each test gets a fresh GeneralData reading an empty in-memory store, and
// the log lines written meanwhile.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "General/GeneralData.h"
#include "engine/core/Log.h"
#include "engine/storage/MemoryPreferences.h"

class GeneralDataFixture : public ::testing::Test {
protected:
    void SetUp() override {
        GeneralData::ResetForTests();
        GeneralData::SetPreferences(&store);
        echo_ = engine::Log::Echo();
        engine::Log::SetEcho(false);
        engine::Log::SetSink([this](const std::string& line) { logLines.push_back(line); });
    }
    void TearDown() override {
        engine::Log::ClearSink();
        engine::Log::SetEcho(echo_);
        GeneralData::ResetForTests();
    }

    static GeneralData& Data() { return GeneralData::Instance(); }

    // Stores a level directly, as an earlier run would have, and drops the cached one.
    void StoreLevel(int level) {
        store.SetInt("LevelNumber", level);
        GeneralData::RefreshGeneralData();
    }

    engine::MemoryPreferences store;
    std::vector<std::string> logLines;

private:
    bool echo_ = true;
};

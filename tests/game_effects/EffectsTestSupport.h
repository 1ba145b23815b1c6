#pragma once
// EffectsFixture: a World stepped in 10 ms frames with a fresh GeneralData, a silent audio
// device and a sound player whose effects are switched off, so every sound request shows up
// as one log line naming its operation.

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Audio/SFXHandler_Gameplay.h"
#include "General/GeneralData.h"
#include "engine/audio/AudioDevice.h"
#include "engine/scene/World.h"
#include "engine/storage/MemoryPreferences.h"
#include "support/LogCatcher.h"

class EffectsFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.01f;

    void SetUp() override {
        GeneralData::SetPreferences(&prefs);
        GeneralData::RefreshGeneralData();
        world.SetService<engine::AudioDevice>(&device);
        sfx = world.CreateObject("SFX")->AddComponent<SFXHandler_Gameplay>();
        sfx->canPlaySFX = false;
    }
    void TearDown() override {
        SFXHandler_Gameplay::Instance.Reset();  // the world goes away without lifecycle calls
        GeneralData::SetPreferences(nullptr);
        GeneralData::ResetForTests();
    }

    int Requests(const std::string& operation) const { return static_cast<int>(log.Count(operation + " >")); }
    // Steps whole frames: `seconds` rounded to the nearest frame.
    void Run(float seconds) {
        const long frames = std::lround(seconds / kFrame);
        for (long i = 0; i < frames; ++i) world.Step(kFrame);
    }

    engine::MemoryPreferences prefs;
    engine::AudioDevice device{engine::AudioBackend::Silent};
    engine::World world;
    SFXHandler_Gameplay* sfx = nullptr;
    enginetest::LogCatcher log;
};

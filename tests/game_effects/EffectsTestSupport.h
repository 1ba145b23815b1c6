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
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/storage/MemoryPreferences.h"

class EffectsFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.01f;

    void SetUp() override {
        GeneralData::SetPreferences(&prefs);
        GeneralData::RefreshGeneralData();
        echo_ = engine::Log::Echo();
        engine::Log::SetEcho(false);
        engine::Log::SetSink([this](const std::string& line) { logLines.push_back(line); });
        world.SetService<engine::AudioDevice>(&device);
        sfx = world.CreateObject("SFX")->AddComponent<SFXHandler_Gameplay>();
        sfx->canPlaySFX = false;
    }
    void TearDown() override {
        SFXHandler_Gameplay::Instance.Reset();  // the world goes away without lifecycle calls
        engine::Log::ClearSink();
        engine::Log::SetEcho(echo_);
        GeneralData::SetPreferences(nullptr);
        GeneralData::ResetForTests();
    }

    int Requests(const std::string& operation) const {
        int n = 0;
        for (const std::string& line : logLines)
            n += line.find(operation + " >") != std::string::npos ? 1 : 0;
        return n;
    }
    // Steps whole frames: `seconds` rounded to the nearest frame.
    void Run(float seconds) {
        const long frames = std::lround(seconds / kFrame);
        for (long i = 0; i < frames; ++i) world.Step(kFrame);
    }

    engine::MemoryPreferences prefs;
    engine::AudioDevice device{engine::AudioBackend::Silent};
    engine::World world;
    SFXHandler_Gameplay* sfx = nullptr;
    std::vector<std::string> logLines;

private:
    bool echo_ = true;
};

#pragma once
// AudioPump: advances the audio device by the real time of each frame, so a silent device
// (headless runs, CI) keeps playback positions moving exactly as a real one would.

#include "engine/audio/AudioDevice.h"
#include "engine/scene/World.h"

namespace engine {

class AudioPump : public WorldSystem {
public:
    AudioPump(World& world, AudioDevice& device) : world_(world), device_(device) {}
    void OnEndOfFrame() override { device_.Advance(world_.GetClock().UnscaledDeltaTime()); }

private:
    World& world_;
    AudioDevice& device_;
};

}  // namespace engine

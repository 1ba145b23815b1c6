#pragma once
// VehicleSounds: the sounds a drivable car makes of itself, made in code until the models come
// with recorded ones. Each is built once and shared.

#include <memory>

#include "engine/audio/AudioClip.h"

class VehicleSounds {
public:
    VehicleSounds() = delete;

    // A car hitting something hard: a low body thud, crumpling sheet metal and a rattle of bits.
    static std::shared_ptr<const engine::AudioClip> Crash();
};

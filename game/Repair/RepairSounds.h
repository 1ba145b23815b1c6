#pragma once
// RepairSounds: the repair shop's sounds, made in code: a start (an air wrench spinning up, well
// under the shortest repair), a loop of welding crackle that repeats without a seam, and an
// end (the wrench winding down and a clank of the tools put away). Each is built once and shared.

#include <memory>

#include "engine/audio/AudioClip.h"

class RepairSounds {
public:
    RepairSounds() = delete;

    static std::shared_ptr<const engine::AudioClip> Start();
    static std::shared_ptr<const engine::AudioClip> Loop();
    static std::shared_ptr<const engine::AudioClip> End();
};

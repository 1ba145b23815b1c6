#pragma once
// ClipPresets: the named sounds made in code with ClipSynth, for interfaces and scenes that
// have no recorded sound yet: "click", "cash", "bell", "door", "shutter", "engine_loop",
// "footstep", "coin", "level_up", "error".
//
// Each is mono at 48 kHz, starts and ends at silence (except engine_loop, which is made to
// loop without a seam), and peaks below full scale so several can overlap without clipping.
// They are built on request (a few milliseconds each); callers keep the clip they use.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

class ClipPresets {
public:
    ClipPresets() = delete;

    static const std::vector<std::string_view>& Names();
    // The named sound; null (logged) for an unknown name.
    static std::shared_ptr<const AudioClip> Make(std::string_view name);
};

}  // namespace engine

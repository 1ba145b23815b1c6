#pragma once
// WavReader: reads the small RIFF/WAVE files the game ships (16-bit PCM, mono or stereo)
// into AudioClips.
//
// Every field is checked before it is trusted: a file that is short, not RIFF/WAVE, of
// another sample format, or whose chunks claim more bytes than it has, is logged with the
// reason and gives no clip. Unknown chunks (LIST, cue ...) are skipped.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

class WavReader {
public:
    WavReader() = delete;

    static constexpr std::size_t kMaxFileBytes = 64u << 20;

    static std::shared_ptr<const AudioClip> Load(const std::filesystem::path& path);
    // `name` is used for the clip and in log lines.
    static std::shared_ptr<const AudioClip> Parse(std::span<const std::uint8_t> bytes,
                                                  const std::string& name);
};

}  // namespace engine

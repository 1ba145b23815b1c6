/*
 * Checks sample data before it becomes an immutable clip. The first rule broken is logged and
 * yields null, so code holding a clip can divide by its rate and channel count and rely on at
 * least one frame.
 */
#include "engine/audio/AudioClip.h"

#include <cmath>

#include "engine/core/Log.h"

namespace engine {

std::shared_ptr<const AudioClip> AudioClip::Create(std::string name, int channels, int sampleRate,
                                                   std::vector<float> interleaved) {
    auto refuse = [&name](const std::string& why) {
        Log::Write("Audio", "clip '" + name + "' refused: " + why);
        return std::shared_ptr<const AudioClip>();
    };
    if (channels != 1 && channels != 2)
        return refuse(std::to_string(channels) + " channels (1 or 2 expected)");
    if (sampleRate < 1000 || sampleRate > 384000) return refuse("sample rate " + std::to_string(sampleRate));
    if (interleaved.empty()) return refuse("no samples");
    // Five stereo samples leave 5 % 2 = 1, half a frame that FrameCount would round away.
    if (interleaved.size() % static_cast<std::size_t>(channels) != 0) return refuse("a partial last frame");
    for (float s : interleaved) {
        // NaN compares false with 1.0f, so the range test alone would let it through.
        if (!std::isfinite(s) || std::fabs(s) > 1.0f) return refuse("a sample outside [-1, 1]");
    }
    return std::shared_ptr<const AudioClip>(
        new AudioClip(std::move(name), channels, sampleRate, std::move(interleaved)));
}

}  // namespace engine

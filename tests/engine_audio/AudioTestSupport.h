#pragma once
// Helpers for the audio tests: a log catcher, clips with known samples, and the sample
// statistics the checks compare.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "support/LogCatcher.h"

namespace enginetest {

// A mono clip holding `value` in every frame.
inline std::shared_ptr<const engine::AudioClip> Constant(float value, std::size_t frames, int rate = 48000) {
    return engine::AudioClip::Create("constant", 1, rate, std::vector<float>(frames, value));
}

// A mono clip whose frame i holds i * step, so a sample tells where playback was.
inline std::shared_ptr<const engine::AudioClip> Ramp(std::size_t frames, float step, int rate = 48000) {
    std::vector<float> samples(frames);
    for (std::size_t i = 0; i < frames; ++i) samples[i] = static_cast<float>(i) * step;
    return engine::AudioClip::Create("ramp", 1, rate, std::move(samples));
}

inline float Peak(const std::vector<float>& samples) {
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    return peak;
}

inline float Rms(const std::vector<float>& samples, std::size_t from = 0, std::size_t to = SIZE_MAX) {
    to = std::min(to, samples.size());
    if (to <= from) return 0.0f;
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i) sum += static_cast<double>(samples[i]) * samples[i];
    return static_cast<float>(std::sqrt(sum / static_cast<double>(to - from)));
}

// Sign changes per second over [from, to), a rough pitch measure.
inline float CrossingRate(const std::vector<float>& samples, std::size_t from, std::size_t to,
                          int rate = 48000) {
    to = std::min(to, samples.size());
    int crossings = 0;
    for (std::size_t i = from + 1; i < to; ++i) {
        if ((samples[i - 1] < 0.0f) != (samples[i] < 0.0f)) ++crossings;
    }
    return static_cast<float>(crossings) * static_cast<float>(rate) / static_cast<float>(to - from);
}

}  // namespace enginetest

/*
 * Builds the crash sound by mixing synthesised layers into one track, then finishing it and
 * wrapping it as a clip. Crash keeps the result for later calls.
 */
#include "Vehicle/VehicleSounds.h"

#include <vector>

#include "engine/audio/ClipSynth.h"

namespace {

using engine::ClipSynth;
using engine::Wave;

std::shared_ptr<const engine::AudioClip> MakeCrash() {
    std::vector<float> track;
    // The thud of the body stopping.
    ClipSynth::MixInto(track, ClipSynth::Chirp(Wave::Sine, 110.0f, 45.0f, 0.45f, 1.0f, {0.002f, 0.12f, 0.1f}),
                       0.0f, 1.0f);
    // Sheet metal folding: low-passed noise with a slower tail.
    std::vector<float> crumple = ClipSynth::Noise(0.5f, 1.0f, {0.001f, 0.14f, 0.12f}, 91u);
    ClipSynth::LowPass(crumple, 1800.0f);
    ClipSynth::MixInto(track, crumple, 0.005f, 0.9f);
    // Panels ringing and small parts rattling off.
    std::vector<float> ring = ClipSynth::Noise(0.3f, 1.0f, {0.001f, 0.06f, 0.08f}, 92u);
    ClipSynth::BandPass(ring, 2600.0f, 3.0f);
    ClipSynth::MixInto(track, ring, 0.02f, 0.8f);
    // Four short bits, each later and higher than the one before: the offsets run 0.12, 0.19,
    // 0.26, 0.33 and the band-pass frequencies 3200, 3700, 4200, 4700.
    for (int i = 0; i < 4; ++i) {
        std::vector<float> bit =
            ClipSynth::Noise(0.05f, 1.0f, {0.0005f, 0.012f, 0.02f}, 93u + static_cast<std::uint32_t>(i));
        ClipSynth::BandPass(bit, 3200.0f + 500.0f * static_cast<float>(i), 4.0f);
        ClipSynth::MixInto(track, bit, 0.12f + 0.07f * static_cast<float>(i), 0.5f);
    }
    // Finishing comes after the last mix so that it covers the whole sum of layers.
    ClipSynth::Finish(track, 0.85f);
    return ClipSynth::MakeClip("vehicle_crash", std::move(track));
}

}  // namespace

std::shared_ptr<const engine::AudioClip> VehicleSounds::Crash() {
    // Synthesis runs on the first call, and every caller shares this clip.
    static const std::shared_ptr<const engine::AudioClip> clip = MakeCrash();
    return clip;
}

/*
 * Synthesises three clips with ClipSynth and hands each one out through a function-local static.
 * Each maker mixes generated layers into a float track, levels it and moves it into a named clip.
 * The first call to an accessor does the synthesis and later calls return the same pointer, so no
 * set-up call or order of calls is needed.
 */
#include "Repair/RepairSounds.h"

#include <array>
#include <vector>

#include "engine/audio/ClipSynth.h"

namespace {

using engine::ClipSynth;
using engine::Wave;

std::shared_ptr<const engine::AudioClip> MakeStart() {
    std::vector<float> track;
    // The wrench spinning up: a rising buzz under a hiss of air.
    ClipSynth::MixInto(track, ClipSynth::Chirp(Wave::Saw, 90.0f, 420.0f, 1.2f, 0.5f, {0.02f, 0.0f, 0.15f}),
                       0.0f, 1.0f);
    std::vector<float> air = ClipSynth::Noise(1.2f, 0.6f, {0.05f, 0.0f, 0.2f}, 301u);
    ClipSynth::HighPass(air, 2500.0f);
    ClipSynth::MixInto(track, air, 0.0f, 0.5f);
    ClipSynth::Finish(track, 0.7f);
    return ClipSynth::MakeClip("repair_start", std::move(track));
}

std::shared_ptr<const engine::AudioClip> MakeLoop() {
    // Welding: band-passed crackle in short bursts. The loop starts and ends in silence, so it
    // repeats without a click.
    std::vector<float> track(ClipSynth::FramesFor(2.0f, ClipSynth::kSampleRate), 0.0f);
    // Bursts start 0.137 s apart and the longest is 0.13 s, which leaves a short gap between them.
    // The last one, i = 13, starts at 0.04 + 1.781 = 1.821 s and lasts 0.11 s, so it ends near
    // 1.93 s, inside the 2 s loop.
    for (int i = 0; i < 14; ++i) {
        const float at = 0.04f + 0.137f * static_cast<float>(i);
        std::vector<float> burst =
            ClipSynth::Noise(0.09f + 0.02f * static_cast<float>(i % 3), 1.0f, {0.002f, 0.03f, 0.01f},
                             400u + static_cast<std::uint32_t>(i));
        ClipSynth::BandPass(burst, 3000.0f + 400.0f * static_cast<float>(i % 4), 2.0f);
        ClipSynth::MixInto(track, burst, at, 0.6f + 0.1f * static_cast<float>(i % 2));
    }
    std::vector<float> hum = ClipSynth::Tone(Wave::Sine, 100.0f, 2.0f, 0.15f, {0.01f, 0.0f, 0.01f});
    ClipSynth::MixInto(track, hum, 0.0f, 1.0f);
    // Mixing can lengthen a track, as it does with the empty one in MakeStart; cutting back to 2 s
    // keeps the loop's length fixed.
    track.resize(ClipSynth::FramesFor(2.0f, ClipSynth::kSampleRate));
    ClipSynth::Normalize(track, 0.6f);
    return ClipSynth::MakeClip("repair_loop", std::move(track));
}

std::shared_ptr<const engine::AudioClip> MakeEnd() {
    std::vector<float> track;
    // The buzz falls from 420 Hz, the pitch the start clip rose to. The clank enters at 0.75 s,
    // just before the 0.8 s buzz ends, so the two overlap.
    ClipSynth::MixInto(track, ClipSynth::Chirp(Wave::Saw, 420.0f, 80.0f, 0.8f, 0.45f, {0.005f, 0.3f, 0.1f}),
                       0.0f, 1.0f);
    const std::array<engine::Partial, 3> clank = {engine::Partial{1.0f, 1.0f, 0.2f},
                                                  engine::Partial{2.7f, 0.6f, 0.12f},
                                                  engine::Partial{5.1f, 0.3f, 0.08f}};
    ClipSynth::MixInto(track, ClipSynth::Struck(520.0f, clank, 0.6f, 0.8f), 0.75f, 0.9f);
    ClipSynth::Finish(track, 0.75f);
    return ClipSynth::MakeClip("repair_end", std::move(track));
}

}  // namespace

std::shared_ptr<const engine::AudioClip> RepairSounds::Start() {
    static const std::shared_ptr<const engine::AudioClip> clip = MakeStart();
    return clip;
}

std::shared_ptr<const engine::AudioClip> RepairSounds::Loop() {
    static const std::shared_ptr<const engine::AudioClip> clip = MakeLoop();
    return clip;
}

std::shared_ptr<const engine::AudioClip> RepairSounds::End() {
    static const std::shared_ptr<const engine::AudioClip> clip = MakeEnd();
    return clip;
}

#include "engine/audio/ClipPresets.h"

#include <cmath>
#include <numbers>
#include <string>

#include "engine/audio/ClipSynth.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

using Samples = std::vector<float>;
using S = ClipSynth;
constexpr int kRate = ClipSynth::kSampleRate;

Samples Filtered(Samples sound, float lowCut, float highCut) {
    if (lowCut > 0.0f) S::HighPass(sound, lowCut);
    if (highCut > 0.0f) S::LowPass(sound, highCut);
    return sound;
}

Samples Resonant(Samples sound, float hz, float q) {
    S::BandPass(sound, hz, q);
    return sound;
}

// A short interface tick: a bright blip over a breath of hiss.
Samples Click() {
    Samples out;
    S::MixInto(out, S::Tone(Wave::Sine, 1900.0f, 0.03f, 1.0f, {0.0005f, 0.004f, 0.004f}), 0.0f, 0.6f);
    S::MixInto(out, Filtered(S::Noise(0.012f, 1.0f, {0.0002f, 0.0015f, 0.002f}, 11), 3000.0f, 0.0f), 0.0f,
               0.5f);
    S::Finish(out, 0.7f);
    return out;
}

// The drawer's mechanical clack, then the bright bell of the till, with a little coin jingle.
Samples Cash() {
    Samples out;
    // "ka": the key and drawer.
    S::MixInto(out, Resonant(S::Noise(0.06f, 1.0f, {0.0005f, 0.012f, 0.01f}, 21), 1300.0f, 1.5f), 0.0f, 1.6f);
    S::MixInto(out, S::Chirp(Wave::Sine, 190.0f, 90.0f, 0.08f, 1.0f, {0.001f, 0.02f, 0.02f}), 0.0f, 0.5f);
    S::MixInto(out, Resonant(S::Noise(0.03f, 1.0f, {0.0003f, 0.006f, 0.01f}, 22), 2600.0f, 2.0f), 0.045f,
               1.2f);
    // "ching": two slightly detuned small bells beat against each other.
    const Partial bell[] = {
        {1.0f, 1.0f, 0.45f}, {2.76f, 0.45f, 0.22f}, {5.40f, 0.22f, 0.1f}, {8.93f, 0.1f, 0.05f}};
    S::MixInto(out, S::Struck(1568.0f, bell, 1.0f, 1.0f), 0.09f, 0.55f);
    S::MixInto(out, S::Struck(1573.5f, bell, 1.0f, 1.0f), 0.09f, 0.45f);
    // Coins settling in the drawer.
    const float jingleAt[] = {0.13f, 0.19f, 0.24f, 0.31f, 0.38f};
    const float jingleHz[] = {3950.0f, 4630.0f, 3410.0f, 5200.0f, 4210.0f};
    const Partial ping[] = {{1.0f, 1.0f, 0.03f}, {1.47f, 0.5f, 0.02f}};
    for (int i = 0; i < 5; ++i) {
        S::MixInto(out, S::Struck(jingleHz[i], ping, 0.08f, 1.0f), jingleAt[i],
                   0.12f - 0.015f * static_cast<float>(i));
    }
    S::Finish(out, 0.85f);
    return out;
}

// A clear struck bell: hum, prime, minor third, fifth and octave partials fading apart.
Samples Bell() {
    const Partial partials[] = {{0.5f, 0.25f, 0.9f},  {1.0f, 0.9f, 0.6f},  {1.19f, 0.45f, 0.45f},
                                {1.5f, 0.3f, 0.35f},  {2.0f, 0.55f, 0.3f}, {2.52f, 0.2f, 0.2f},
                                {3.01f, 0.14f, 0.15f}};
    Samples out = S::Struck(660.0f, partials, 1.8f, 1.0f);
    S::MixInto(out, Filtered(S::Noise(0.01f, 1.0f, {0.0002f, 0.002f, 0.003f}, 31), 2500.0f, 0.0f), 0.0f,
               0.15f);
    S::Finish(out, 0.8f);
    return out;
}

// A car door shutting: the latch snaps, then the heavy low thud and a short body rattle.
Samples Door() {
    Samples out;
    S::MixInto(out, Resonant(S::Noise(0.03f, 1.0f, {0.0002f, 0.005f, 0.01f}, 41), 3400.0f, 3.0f), 0.0f, 1.4f);
    S::MixInto(out, S::Tone(Wave::Sine, 2150.0f, 0.05f, 1.0f, {0.0005f, 0.012f, 0.02f}), 0.0f, 0.12f);
    S::MixInto(out, S::Chirp(Wave::Sine, 150.0f, 60.0f, 0.4f, 1.0f, {0.002f, 0.08f, 0.1f}), 0.012f, 0.8f);
    S::MixInto(out, S::Chirp(Wave::Sine, 290.0f, 210.0f, 0.15f, 1.0f, {0.001f, 0.03f, 0.04f}), 0.012f, 0.45f);
    S::MixInto(out, Filtered(S::Noise(0.25f, 1.0f, {0.001f, 0.04f, 0.05f}, 42), 0.0f, 450.0f), 0.012f, 1.2f);
    S::MixInto(out, Resonant(S::Noise(0.12f, 1.0f, {0.002f, 0.03f, 0.04f}, 43), 330.0f, 1.2f), 0.014f, 1.4f);
    S::MixInto(out, Resonant(S::Noise(0.12f, 1.0f, {0.002f, 0.025f, 0.04f}, 44), 700.0f, 2.0f), 0.02f, 0.6f);
    S::MixInto(out, Resonant(S::Noise(0.08f, 1.0f, {0.001f, 0.015f, 0.04f}, 45), 1500.0f, 4.0f), 0.07f,
               0.35f);
    S::Finish(out, 0.85f);
    return out;
}

// A camera shutter: the opening click and, a beat later, the closing curtain.
Samples Shutter() {
    Samples out;
    S::MixInto(out, Resonant(S::Noise(0.03f, 1.0f, {0.0002f, 0.005f, 0.01f}, 51), 2900.0f, 1.2f), 0.0f, 1.5f);
    S::MixInto(out, S::Tone(Wave::Sine, 1350.0f, 0.04f, 1.0f, {0.0005f, 0.008f, 0.02f}), 0.0f, 0.2f);
    S::MixInto(out, Resonant(S::Noise(0.035f, 1.0f, {0.0003f, 0.007f, 0.01f}, 52), 2100.0f, 1.2f), 0.075f,
               1.3f);
    S::MixInto(out, S::Tone(Wave::Sine, 310.0f, 0.05f, 1.0f, {0.001f, 0.012f, 0.02f}), 0.075f, 0.3f);
    S::MixInto(out, Resonant(S::Noise(0.02f, 1.0f, {0.0002f, 0.003f, 0.01f}, 53), 4200.0f, 2.0f), 0.092f,
               0.5f);
    S::MixInto(out, Samples(S::FramesFor(0.06f, kRate), 0.0f), 0.12f, 1.0f);
    S::Finish(out, 0.8f);
    return out;
}

// A four-cylinder idling near 900 rpm: 30 firing pulses a second, each a damped low knock
// with some exhaust breath, jittered a little so it sounds mechanical rather than electronic.
// Everything is laid on a ring of exactly one second so the end runs into the start.
Samples EngineLoop() {
    constexpr std::size_t kFrames = kRate;      // one second
    constexpr std::size_t kCycle = kRate / 30;  // 1600 frames between firings
    constexpr std::size_t kPulse = 3200;        // a pulse rings into the next cycle
    Samples out(kFrames, 0.0f);
    // Exhaust breath: each pulse takes its own stretch of one filtered noise ring.
    const Samples breath = Filtered(S::Noise(1.0f, 1.0f, {0.0f, 0.0f, 0.0f}, 61), 90.0f, 1300.0f);
    const Samples jitter = S::Noise(1.0f, 1.0f, {0.0f, 0.0f, 0.0f}, 62);
    for (std::size_t k = 0; k < kFrames / kCycle; ++k) {
        const float level = 0.8f + 0.2f * std::fabs(jitter[k * 97]);
        const auto shift = static_cast<std::size_t>(20.0f + 20.0f * jitter[k * 131 + 7]);
        const std::size_t start = k * kCycle + shift;
        const float knockHz = 68.0f + 6.0f * jitter[k * 53 + 3];
        for (std::size_t i = 0; i < kPulse; ++i) {
            const double t = static_cast<double>(i) / kRate;
            const double knock = 0.7 * std::sin(2.0 * std::numbers::pi * knockHz * t) * std::exp(-t / 0.014) +
                                 0.6 * std::sin(2.0 * std::numbers::pi * 185.0 * t) * std::exp(-t / 0.008) +
                                 0.3 * std::sin(2.0 * std::numbers::pi * 390.0 * t) * std::exp(-t / 0.004);
            const double attack = std::min(1.0, t / 0.0015);
            const float puff = breath[(k * 1511 + i) % kFrames] * static_cast<float>(std::exp(-t / 0.012));
            out[(start + i) % kFrames] +=
                level * static_cast<float>(attack) * (static_cast<float>(knock) + 1.4f * puff);
        }
    }
    // A steady hum on whole cycles of the second, so it loops too.
    for (std::size_t i = 0; i < kFrames; ++i) {
        const double t = static_cast<double>(i) / kRate;
        out[i] += static_cast<float>(0.15 * std::sin(2.0 * std::numbers::pi * 30.0 * t) +
                                     0.1 * std::sin(2.0 * std::numbers::pi * 60.0 * t + 0.7));
    }
    double mean = 0.0;
    for (float s : out) mean += s;
    mean /= static_cast<double>(kFrames);
    for (float& s : out) s -= static_cast<float>(mean);
    S::Normalize(out, 0.7f);
    return out;
}

// A shoe on concrete: heel strike with a soft thump, then the toe and a little grit.
Samples Footstep() {
    Samples out;
    S::MixInto(out, Resonant(S::Noise(0.08f, 1.0f, {0.001f, 0.018f, 0.02f}, 71), 420.0f, 0.8f), 0.0f, 1.6f);
    S::MixInto(out, S::Chirp(Wave::Sine, 120.0f, 70.0f, 0.07f, 1.0f, {0.001f, 0.02f, 0.02f}), 0.0f, 0.45f);
    S::MixInto(out, Resonant(S::Noise(0.06f, 1.0f, {0.001f, 0.013f, 0.02f}, 72), 950.0f, 1.0f), 0.055f, 0.9f);
    S::MixInto(out, Filtered(S::Noise(0.04f, 1.0f, {0.001f, 0.008f, 0.01f}, 73), 2500.0f, 6000.0f), 0.057f,
               0.08f);
    S::MixInto(out, Samples(S::FramesFor(0.05f, kRate), 0.0f), 0.12f, 1.0f);
    S::LowPass(out, 5000.0f);
    S::Finish(out, 0.75f);
    return out;
}

// The arcade pickup: a quick B5, then a ringing E6.
Samples Coin() {
    Samples out;
    S::MixInto(out, S::Tone(Wave::Square, 987.77f, 0.075f, 1.0f, {0.002f, 0.0f, 0.006f}), 0.0f, 0.5f);
    S::MixInto(out, S::Tone(Wave::Square, 1318.51f, 0.38f, 1.0f, {0.002f, 0.12f, 0.04f}), 0.07f, 0.5f);
    S::LowPass(out, 7000.0f);
    S::Finish(out, 0.55f);
    return out;
}

// A rising C-major arpeggio that opens into the full chord.
Samples LevelUp() {
    Samples out;
    const float notes[] = {523.25f, 659.25f, 783.99f, 1046.50f};
    for (int i = 0; i < 4; ++i) {
        const float at = 0.09f * static_cast<float>(i);
        S::MixInto(out, S::Tone(Wave::Triangle, notes[i], 0.3f, 1.0f, {0.003f, 0.12f, 0.05f}), at, 0.5f);
        S::MixInto(out, S::Tone(Wave::Sine, notes[i] * 2.0f, 0.2f, 1.0f, {0.002f, 0.06f, 0.05f}), at, 0.12f);
    }
    S::MixInto(out, S::Chord(Wave::Triangle, notes, 0.9f, 1.0f, {0.01f, 0.35f, 0.25f}), 0.36f, 1.1f);
    S::MixInto(out, S::Chord(Wave::Sine, notes, 0.9f, 1.0f, {0.01f, 0.25f, 0.25f}), 0.36f, 0.4f);
    S::Finish(out, 0.8f);
    return out;
}

// A low, soft-edged "nuh-uh" buzz: two descending square notes.
Samples Error() {
    Samples out;
    S::MixInto(out, S::Tone(Wave::Square, 196.0f, 0.12f, 1.0f, {0.004f, 0.0f, 0.02f}), 0.0f, 0.5f);
    S::MixInto(out, S::Tone(Wave::Square, 146.83f, 0.2f, 1.0f, {0.004f, 0.0f, 0.04f}), 0.15f, 0.5f);
    S::LowPass(out, 1800.0f);
    S::Finish(out, 0.6f);
    return out;
}

struct Preset {
    std::string_view name;
    Samples (*make)();
};

constexpr Preset kPresets[] = {{"click", Click},       {"cash", Cash},       {"bell", Bell},
                               {"door", Door},         {"shutter", Shutter}, {"engine_loop", EngineLoop},
                               {"footstep", Footstep}, {"coin", Coin},       {"level_up", LevelUp},
                               {"error", Error}};

}  // namespace

const std::vector<std::string_view>& ClipPresets::Names() {
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> all;
        for (const Preset& preset : kPresets) all.push_back(preset.name);
        return all;
    }();
    return names;
}

std::shared_ptr<const AudioClip> ClipPresets::Make(std::string_view name) {
    for (const Preset& preset : kPresets) {
        if (preset.name == name) return ClipSynth::MakeClip(std::string(name), preset.make());
    }
    Log::Write("Audio", "no sound preset named '" + std::string(name) + "'");
    return nullptr;
}

}  // namespace engine

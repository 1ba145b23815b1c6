#include "engine/audio/ClipPresets.h"

#include <cmath>
#include <cstdint>
#include <numbers>
#include <span>
#include <string>

#include "engine/audio/ClipSynth.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

using Samples = std::vector<float>;
using S = ClipSynth;
constexpr int kRate = ClipSynth::kSampleRate;

// One sound of a preset, made at full amplitude; each source reads only its own fields:
//   Tone      a `wave` at `hz` under `envelope`
//   Chirp     a `wave` sweeping from `hz` to `toHz` under `envelope`
//   Chord     a `wave` on every one of `notes` under `envelope`
//   Struck    `partials` over a base of `hz`
//   Noise     seeded noise under `envelope`, cut below `hz` and above `toHz` (0: not cut)
//   Resonant  seeded noise under `envelope`, rung through a band-pass at `hz` with `q`
//   Gap       silence, to hold the clip open after the last sound
// all lasting `seconds`, and laid into the preset at `at` seconds scaled by `gain`.
enum class Source { Tone, Chirp, Chord, Struck, Noise, Resonant, Gap };
using enum Source;
using enum Wave;

struct Layer {
    Source source = Gap;
    Wave wave = Sine;
    float hz = 0.0f;
    float toHz = 0.0f;
    float q = 0.0f;
    float seconds = 0.0f;
    Envelope envelope = {};
    std::uint32_t seed = 0;
    float at = 0.0f;
    float gain = 1.0f;
    std::span<const Partial> partials = {};
    std::span<const float> notes = {};
};

Samples Sound(const Layer& layer) {
    switch (layer.source) {
        case Tone:
            return S::Tone(layer.wave, layer.hz, layer.seconds, 1.0f, layer.envelope);
        case Chirp:
            return S::Chirp(layer.wave, layer.hz, layer.toHz, layer.seconds, 1.0f, layer.envelope);
        case Chord:
            return S::Chord(layer.wave, layer.notes, layer.seconds, 1.0f, layer.envelope);
        case Struck:
            return S::Struck(layer.hz, layer.partials, layer.seconds, 1.0f);
        case Noise:
        case Resonant: {
            Samples noise = S::Noise(layer.seconds, 1.0f, layer.envelope, layer.seed);
            if (layer.source == Resonant) {
                S::BandPass(noise, layer.hz, layer.q);
            } else {
                if (layer.hz > 0.0f) S::HighPass(noise, layer.hz);
                if (layer.toHz > 0.0f) S::LowPass(noise, layer.toHz);
            }
            return noise;
        }
        case Gap:
            break;
    }
    return Samples(S::FramesFor(layer.seconds, kRate), 0.0f);
}

// The till's small bell and the coins in its drawer (cash), the struck bell (bell), and C5 E5 G5 C6
// (level_up).
constexpr Partial kTillBell[] = {
    {1.0f, 1.0f, 0.45f}, {2.76f, 0.45f, 0.22f}, {5.40f, 0.22f, 0.1f}, {8.93f, 0.1f, 0.05f}};
constexpr Partial kCoinPing[] = {{1.0f, 1.0f, 0.03f}, {1.47f, 0.5f, 0.02f}};
constexpr Partial kBellPartials[] = {{0.5f, 0.25f, 0.9f},  {1.0f, 0.9f, 0.6f},  {1.19f, 0.45f, 0.45f},
                                     {1.5f, 0.3f, 0.35f},  {2.0f, 0.55f, 0.3f}, {2.52f, 0.2f, 0.2f},
                                     {3.01f, 0.14f, 0.15f}};
constexpr float kCMajor[] = {523.25f, 659.25f, 783.99f, 1046.50f};

// clang-format off
// A short interface tick: a bright blip over a breath of hiss.
constexpr Layer kClick[] = {
    // source wave  hz       to  q  secs    envelope                    seed  at    gain
    {Tone,    Sine, 1900.0f, 0,  0, 0.03f,  {0.0005f, 0.004f, 0.004f},  0,    0.0f, 0.6f},
    {Noise,   {},   3000.0f, 0,  0, 0.012f, {0.0002f, 0.0015f, 0.002f}, 11,   0.0f, 0.5f},
};

// The drawer's mechanical clack, then the bright bell of the till, with a little coin jingle.
constexpr Layer kCash[] = {
    // source  wave  hz       to     q     secs   envelope                  seed  at      gain
    // "ka": the key and drawer.
    {Resonant, {},   1300.0f, 0,     1.5f, 0.06f, {0.0005f, 0.012f, 0.01f}, 21,   0.0f,   1.6f},
    {Chirp,    Sine, 190.0f,  90.0f, 0,    0.08f, {0.001f, 0.02f, 0.02f},   0,    0.0f,   0.5f},
    {Resonant, {},   2600.0f, 0,     2.0f, 0.03f, {0.0003f, 0.006f, 0.01f}, 22,   0.045f, 1.2f},
    // "ching": two slightly detuned small bells beat against each other.
    {Struck,   {},   1568.0f, 0,     0,    1.0f,  {},                       0,    0.09f,  0.55f, kTillBell},
    {Struck,   {},   1573.5f, 0,     0,    1.0f,  {},                       0,    0.09f,  0.45f, kTillBell},
    // Coins settling in the drawer, each a little quieter.
    {Struck,   {},   3950.0f, 0,     0,    0.08f, {},                       0,    0.13f,  0.12f - 0.015f * 0,
     kCoinPing},
    {Struck,   {},   4630.0f, 0,     0,    0.08f, {},                       0,    0.19f,  0.12f - 0.015f * 1,
     kCoinPing},
    {Struck,   {},   3410.0f, 0,     0,    0.08f, {},                       0,    0.24f,  0.12f - 0.015f * 2,
     kCoinPing},
    {Struck,   {},   5200.0f, 0,     0,    0.08f, {},                       0,    0.31f,  0.12f - 0.015f * 3,
     kCoinPing},
    {Struck,   {},   4210.0f, 0,     0,    0.08f, {},                       0,    0.38f,  0.12f - 0.015f * 4,
     kCoinPing},
};

// A clear struck bell: hum, prime, minor third, fifth and octave partials fading apart.
constexpr Layer kBell[] = {
    // source wave  hz       to  q  secs   envelope                   seed  at    gain
    {Struck,  {},   660.0f,  0,  0, 1.8f,  {},                        0,    0.0f, 1.0f, kBellPartials},
    {Noise,   {},   2500.0f, 0,  0, 0.01f, {0.0002f, 0.002f, 0.003f}, 31,   0.0f, 0.15f},
};

// A car door shutting: the latch snaps, then the heavy low thud and a short body rattle.
constexpr Layer kDoor[] = {
    // source  wave  hz       to      q     secs   envelope                  seed  at      gain
    {Resonant, {},   3400.0f, 0,      3.0f, 0.03f, {0.0002f, 0.005f, 0.01f}, 41,   0.0f,   1.4f},
    {Tone,     Sine, 2150.0f, 0,      0,    0.05f, {0.0005f, 0.012f, 0.02f}, 0,    0.0f,   0.12f},
    {Chirp,    Sine, 150.0f,  60.0f,  0,    0.4f,  {0.002f, 0.08f, 0.1f},    0,    0.012f, 0.8f},
    {Chirp,    Sine, 290.0f,  210.0f, 0,    0.15f, {0.001f, 0.03f, 0.04f},   0,    0.012f, 0.45f},
    {Noise,    {},   0,       450.0f, 0,    0.25f, {0.001f, 0.04f, 0.05f},   42,   0.012f, 1.2f},
    {Resonant, {},   330.0f,  0,      1.2f, 0.12f, {0.002f, 0.03f, 0.04f},   43,   0.014f, 1.4f},
    {Resonant, {},   700.0f,  0,      2.0f, 0.12f, {0.002f, 0.025f, 0.04f},  44,   0.02f,  0.6f},
    {Resonant, {},   1500.0f, 0,      4.0f, 0.08f, {0.001f, 0.015f, 0.04f},  45,   0.07f,  0.35f},
};

// A camera shutter: the opening click and, a beat later, the closing curtain.
constexpr Layer kShutter[] = {
    // source  wave  hz       to  q     secs    envelope                  seed  at      gain
    {Resonant, {},   2900.0f, 0,  1.2f, 0.03f,  {0.0002f, 0.005f, 0.01f}, 51,   0.0f,   1.5f},
    {Tone,     Sine, 1350.0f, 0,  0,    0.04f,  {0.0005f, 0.008f, 0.02f}, 0,    0.0f,   0.2f},
    {Resonant, {},   2100.0f, 0,  1.2f, 0.035f, {0.0003f, 0.007f, 0.01f}, 52,   0.075f, 1.3f},
    {Tone,     Sine, 310.0f,  0,  0,    0.05f,  {0.001f, 0.012f, 0.02f},  0,    0.075f, 0.3f},
    {Resonant, {},   4200.0f, 0,  2.0f, 0.02f,  {0.0002f, 0.003f, 0.01f}, 53,   0.092f, 0.5f},
    {Gap,      {},   0,       0,  0,    0.06f,  {},                       0,    0.12f,  1.0f},
};

// A shoe on concrete: heel strike with a soft thump, then the toe and a little grit.
constexpr Layer kFootstep[] = {
    // source  wave  hz       to       q     secs   envelope                 seed  at      gain
    {Resonant, {},   420.0f,  0,       0.8f, 0.08f, {0.001f, 0.018f, 0.02f}, 71,   0.0f,   1.6f},
    {Chirp,    Sine, 120.0f,  70.0f,   0,    0.07f, {0.001f, 0.02f, 0.02f},  0,    0.0f,   0.45f},
    {Resonant, {},   950.0f,  0,       1.0f, 0.06f, {0.001f, 0.013f, 0.02f}, 72,   0.055f, 0.9f},
    {Noise,    {},   2500.0f, 6000.0f, 0,    0.04f, {0.001f, 0.008f, 0.01f}, 73,   0.057f, 0.08f},
    {Gap,      {},   0,       0,       0,    0.05f, {},                      0,    0.12f,  1.0f},
};

// The arcade pickup: a quick B5, then a ringing E6.
constexpr Layer kCoin[] = {
    // source wave    hz        to  q  secs    envelope                seed  at     gain
    {Tone,    Square, 987.77f,  0,  0, 0.075f, {0.002f, 0.0f, 0.006f}, 0,    0.0f,  0.5f},
    {Tone,    Square, 1318.51f, 0,  0, 0.38f,  {0.002f, 0.12f, 0.04f}, 0,    0.07f, 0.5f},
};

// A rising C-major arpeggio, each note over its octave, that opens into the full chord.
constexpr Layer kLevelUp[] = {
    // source wave      hz        to  q  secs  envelope                seed  at     gain
    {Tone,    Triangle, 523.25f,  0,  0, 0.3f, {0.003f, 0.12f, 0.05f}, 0,    0.0f,  0.5f},
    {Tone,    Sine,     1046.5f,  0,  0, 0.2f, {0.002f, 0.06f, 0.05f}, 0,    0.0f,  0.12f},
    {Tone,    Triangle, 659.25f,  0,  0, 0.3f, {0.003f, 0.12f, 0.05f}, 0,    0.09f, 0.5f},
    {Tone,    Sine,     1318.5f,  0,  0, 0.2f, {0.002f, 0.06f, 0.05f}, 0,    0.09f, 0.12f},
    {Tone,    Triangle, 783.99f,  0,  0, 0.3f, {0.003f, 0.12f, 0.05f}, 0,    0.18f, 0.5f},
    {Tone,    Sine,     1567.98f, 0,  0, 0.2f, {0.002f, 0.06f, 0.05f}, 0,    0.18f, 0.12f},
    {Tone,    Triangle, 1046.5f,  0,  0, 0.3f, {0.003f, 0.12f, 0.05f}, 0,    0.27f, 0.5f},
    {Tone,    Sine,     2093.0f,  0,  0, 0.2f, {0.002f, 0.06f, 0.05f}, 0,    0.27f, 0.12f},
    {Chord,   Triangle, 0,        0,  0, 0.9f, {0.01f, 0.35f, 0.25f},  0,    0.36f, 1.1f, {}, kCMajor},
    {Chord,   Sine,     0,        0,  0, 0.9f, {0.01f, 0.25f, 0.25f},  0,    0.36f, 0.4f, {}, kCMajor},
};

// A low, soft-edged "nuh-uh" buzz: two descending square notes.
constexpr Layer kError[] = {
    // source wave    hz       to  q  secs   envelope               seed  at     gain
    {Tone,    Square, 196.0f,  0,  0, 0.12f, {0.004f, 0.0f, 0.02f}, 0,    0.0f,  0.5f},
    {Tone,    Square, 146.83f, 0,  0, 0.2f,  {0.004f, 0.0f, 0.04f}, 0,    0.15f, 0.5f},
};
// clang-format on

// A four-cylinder idling near 900 rpm: 30 firing pulses a second, each a damped low knock
// with some exhaust breath, jittered a little so it sounds mechanical rather than electronic.
// Everything is laid on a ring of exactly one second so the end runs into the start.
Samples EngineLoop() {
    constexpr std::size_t kFrames = kRate;      // one second
    constexpr std::size_t kCycle = kRate / 30;  // 1600 frames between firings
    constexpr std::size_t kPulse = 3200;        // a pulse rings into the next cycle
    Samples out(kFrames, 0.0f);
    // Exhaust breath: each pulse takes its own stretch of one filtered noise ring.
    const Samples breath = Sound({.source = Noise,
                                  .hz = 90.0f,
                                  .toHz = 1300.0f,
                                  .seconds = 1.0f,
                                  .envelope = {0.0f, 0.0f, 0.0f},
                                  .seed = 61});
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

// A one-shot is its layers mixed, through a low-pass at `lowPass` (0: none), finished at `peak`;
// `make` makes a sound the layers cannot describe instead.
struct Preset {
    std::string_view name;
    std::span<const Layer> layers = {};
    float lowPass = 0.0f;
    float peak = 0.0f;
    Samples (*make)() = nullptr;
};

constexpr Preset kPresets[] = {
    {"click", kClick, 0.0f, 0.7f},
    {"cash", kCash, 0.0f, 0.85f},
    {"bell", kBell, 0.0f, 0.8f},
    {"door", kDoor, 0.0f, 0.85f},
    {"shutter", kShutter, 0.0f, 0.8f},
    {"engine_loop", {}, 0.0f, 0.0f, EngineLoop},
    {"footstep", kFootstep, 5000.0f, 0.75f},
    {"coin", kCoin, 7000.0f, 0.55f},
    {"level_up", kLevelUp, 0.0f, 0.8f},
    {"error", kError, 1800.0f, 0.6f},
};

Samples Build(const Preset& preset) {
    if (preset.make != nullptr) return preset.make();
    Samples out;
    for (const Layer& layer : preset.layers) S::MixInto(out, Sound(layer), layer.at, layer.gain);
    if (preset.lowPass > 0.0f) S::LowPass(out, preset.lowPass);
    S::Finish(out, preset.peak);
    return out;
}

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
        if (preset.name == name) return ClipSynth::MakeClip(std::string(name), Build(preset));
    }
    Log::Write("Audio", "no sound preset named '" + std::string(name) + "'");
    return nullptr;
}

}  // namespace engine

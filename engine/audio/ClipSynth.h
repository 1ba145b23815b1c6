#pragma once
// ClipSynth: small generators for sounds made in code: tones (sine, square, triangle, saw),
// pitch sweeps, chords, struck partials (bells and metal), noise bursts, envelopes and
// filters, and the helpers to lay them out on a timeline.
//
// Everything is mono float at a given sample rate and deterministic (noise takes a seed), so
// a sound is the same on every run and machine. Square and saw are band-limited (PolyBLEP)
// so high notes do not alias into a buzz. ClipPresets builds the game's named sounds on top.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

enum class Wave { Sine, Square, Triangle, Saw };

// Linear rise over `attack`, then an exponential fall with time constant `decay` (0 holds
// the level), and a smooth fade to exactly zero over the last `release` seconds.
struct Envelope {
    float attack = 0.002f;
    float decay = 0.0f;
    float release = 0.005f;
};

// One partial of a struck sound: frequency as a ratio of the base, level and decay constant.
struct Partial {
    float ratio = 1.0f;
    float amplitude = 1.0f;
    float decay = 0.5f;
};

class ClipSynth {
public:
    static constexpr int kSampleRate = 48000;

    ClipSynth() = delete;

    static std::vector<float> Tone(Wave wave, float hz, float seconds, float amplitude,
                                   const Envelope& envelope, int sampleRate = kSampleRate);
    // An exponential sweep from `fromHz` to `toHz`.
    static std::vector<float> Chirp(Wave wave, float fromHz, float toHz, float seconds, float amplitude,
                                    const Envelope& envelope, int sampleRate = kSampleRate);
    // Notes sounding together, `amplitude` shared between them.
    static std::vector<float> Chord(Wave wave, std::span<const float> hz, float seconds, float amplitude,
                                    const Envelope& envelope, int sampleRate = kSampleRate);
    // Sine partials over `baseHz`, each decaying on its own, after a 1 ms strike; the last
    // quarter of `seconds` fades out.
    static std::vector<float> Struck(float baseHz, std::span<const Partial> partials, float seconds,
                                     float amplitude, int sampleRate = kSampleRate);
    // White noise in [-amplitude, amplitude] under the envelope.
    static std::vector<float> Noise(float seconds, float amplitude, const Envelope& envelope,
                                    std::uint32_t seed, int sampleRate = kSampleRate);

    // In-place filters (12 dB/octave biquads).
    static void LowPass(std::vector<float>& samples, float hz, int sampleRate = kSampleRate);
    static void HighPass(std::vector<float>& samples, float hz, int sampleRate = kSampleRate);
    static void BandPass(std::vector<float>& samples, float hz, float q, int sampleRate = kSampleRate);
    static void ApplyEnvelope(std::vector<float>& samples, const Envelope& envelope,
                              int sampleRate = kSampleRate);

    // Adds `sound` times `gain` into `track` from `atSeconds` on, growing the track to fit.
    static void MixInto(std::vector<float>& track, std::span<const float> sound, float atSeconds, float gain,
                        int sampleRate = kSampleRate);
    // Scales so the loudest sample is `peak` (silence stays silence).
    static void Normalize(std::vector<float>& samples, float peak);
    // The last touch for a one-shot: no DC, a 0.5 ms fade in and 5 ms fade out, then `peak`.
    static void Finish(std::vector<float>& samples, float peak, int sampleRate = kSampleRate);

    static std::shared_ptr<const AudioClip> MakeClip(std::string name, std::vector<float> mono,
                                                     int sampleRate = kSampleRate);

    static std::size_t FramesFor(float seconds, int sampleRate);
};

}  // namespace engine

/*
 * Tests the synthesis building blocks on plain sample vectors, then the validation that guards
 * clip creation. Generators are called with a flat envelope where the waveform itself is under
 * test, and their output is judged by peak, RMS and zero-crossing rate. Envelopes, mixing and
 * struck partials are compared at chosen sample positions, with seconds converted at 48 kHz.
 * Filters, normalizing and finishing work in place on the caller's vector. Bad lengths give an
 * empty vector, while bad clip data gives a null clip and a log line.
 */
#include "engine/audio/ClipSynth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "AudioTestSupport.h"

namespace {

using engine::AudioClip;
using engine::ClipSynth;
using engine::Envelope;
using engine::Wave;
using enginetest::CrossingRate;
using enginetest::LogCatcher;
using enginetest::Peak;
using enginetest::Rms;

// Zero in each field means no shaping at all, so the generators hold their full level from start
// to end.
constexpr Envelope kFlat{0.0f, 0.0f, 0.0f};

struct ToneCase {
    const char* name;
    Wave wave;
    float hz;
};

class Tones : public ::testing::TestWithParam<ToneCase> {};

TEST_P(Tones, HaveTheirPitchAndStayWithinTheAmplitude) {
    const std::vector<float> tone = ClipSynth::Tone(GetParam().wave, GetParam().hz, 1.0f, 0.5f, kFlat);
    ASSERT_EQ(tone.size(), 48000u);
    // A wave crosses zero twice per cycle, so 440 Hz should give 880 crossings a second.
    EXPECT_NEAR(CrossingRate(tone, 0, tone.size()), 2.0f * GetParam().hz, 4.0f);
    // Band-limited edges overshoot a little; nothing more.
    EXPECT_LE(Peak(tone), 0.5f * 1.1f);
    EXPECT_GT(Peak(tone), 0.45f);
}

INSTANTIATE_TEST_SUITE_P(Table, Tones,
                         ::testing::Values(ToneCase{"Sine440", Wave::Sine, 440.0f},
                                           ToneCase{"Square220", Wave::Square, 220.0f},
                                           ToneCase{"Square3000", Wave::Square, 3000.0f},
                                           ToneCase{"Triangle330", Wave::Triangle, 330.0f},
                                           ToneCase{"Saw110", Wave::Saw, 110.0f}),
                         [](const auto& param) { return std::string(param.param.name); });

// What is left of `samples` once its odd harmonics of `hz` below Nyquist are taken out:
// the aliases a naive square folds back into the audible band.
float AliasRms(std::vector<float> samples, float hz) {
    const double n = static_cast<double>(samples.size());
    // For 5 kHz this removes 5 and 15 kHz and stops at 25 kHz, which is above Nyquist.
    for (int k = 1; k * hz < 24000.0f; k += 2) {
        const double w = 2.0 * 3.14159265358979323846 * k * hz / 48000.0;
        double a = 0.0;
        double b = 0.0;
        for (std::size_t i = 0; i < samples.size(); ++i) {
            a += samples[i] * std::sin(w * static_cast<double>(i));
            b += samples[i] * std::cos(w * static_cast<double>(i));
        }
        for (std::size_t i = 0; i < samples.size(); ++i) {
            const double t = w * static_cast<double>(i);
            // a and b are the correlations with sine and cosine; 2 / n turns them into amplitudes.
            // The fit is clean because the 24000-sample tone holds whole cycles of each harmonic.
            samples[i] -= static_cast<float>(2.0 / n * (a * std::sin(t) + b * std::cos(t)));
        }
    }
    return Rms(samples);
}

TEST(ClipSynth, SquareIsBandLimited) {
    // A naive 5 kHz square at 48 kHz leaves about 0.31 RMS of aliases; PolyBLEP about 0.07.
    const std::vector<float> tone = ClipSynth::Tone(Wave::Square, 5000.0f, 0.5f, 1.0f, kFlat);
    // The limit sits between the two figures above, so a naive square fails and small changes to
    // the smoothing pass.
    EXPECT_LT(AliasRms(tone, 5000.0f), 0.12f);
}

TEST(ClipSynth, EnvelopeRisesDecaysAndEndsAtZero) {
    std::vector<float> ones(48000, 1.0f);
    // Attack is 0.01 s or 480 samples, the decay constant 0.1 s or 4800, and the closing fade 0.05
    // s. Decay is counted from the end of the attack.
    ClipSynth::ApplyEnvelope(ones, {0.01f, 0.1f, 0.05f});
    EXPECT_EQ(ones.front(), 0.0f);
    EXPECT_NEAR(ones[240], 0.5f, 1e-3f);  // halfway up the attack
    EXPECT_NEAR(ones[480], 1.0f, 1e-3f);
    EXPECT_NEAR(ones[480 + 4800], std::exp(-1.0f), 1e-3f);  // one decay constant later
    EXPECT_EQ(ones.back(), 0.0f);
    // Decay alone would still leave about 5e-5 here, so this bound also needs the closing fade to
    // be nearly done.
    EXPECT_LT(std::fabs(ones[ones.size() - 2]), 1e-5f);
}

TEST(ClipSynth, ChirpSweepsBetweenItsEnds) {
    const std::vector<float> up = ClipSynth::Chirp(Wave::Sine, 200.0f, 2000.0f, 1.0f, 0.5f, kFlat);
    // These 2400 samples are the first 0.05 s, where the sweep has barely left 200 Hz. The slack
    // of 60 crossings is 30 Hz, wide enough for a linear sweep (mean 245 Hz) or an exponential one
    // (about 212 Hz).
    EXPECT_NEAR(CrossingRate(up, 0, 2400), 2.0f * 225.0f, 60.0f);
    EXPECT_NEAR(CrossingRate(up, 45600, 48000), 2.0f * 1900.0f, 250.0f);
    const std::vector<float> down = ClipSynth::Chirp(Wave::Sine, 2000.0f, 200.0f, 1.0f, 0.5f, kFlat);
    EXPECT_GT(CrossingRate(down, 0, 24000), 2.0f * CrossingRate(down, 24000, 48000));
}

TEST(ClipSynth, ChordSharesItsAmplitude) {
    const float notes[] = {440.0f, 550.0f, 660.0f};
    const std::vector<float> chord = ClipSynth::Chord(Wave::Sine, notes, 0.5f, 0.9f, kFlat);
    // The amplitude is for the whole chord: even with the notes' peaks aligned, the sum must stay
    // within 0.9.
    EXPECT_LE(Peak(chord), 0.9f);
    EXPECT_GT(Peak(chord), 0.6f);
    // A chord without notes is silence of the requested length, 0.5 s or 24000 samples, not an
    // empty vector.
    EXPECT_EQ(ClipSynth::Chord(Wave::Sine, {}, 0.5f, 0.9f, kFlat), std::vector<float>(24000, 0.0f));
}

TEST(ClipSynth, StruckPartialsDieAway) {
    const engine::Partial partials[] = {{1.0f, 1.0f, 0.1f}, {2.7f, 0.5f, 0.05f}};
    const std::vector<float> bell = ClipSynth::Struck(800.0f, partials, 1.0f, 0.5f);
    // Half a second is five decay constants of the slower partial, which leaves under 1% of its
    // level.
    EXPECT_GT(Rms(bell, 0, 4800), 10.0f * Rms(bell, 24000, 28800));
    EXPECT_EQ(bell.back(), 0.0f);
}

TEST(ClipSynth, StruckPartialsKeepTheirPhaseOverALongRing) {
    // Between the attack and the closing fade each partial is its decaying sine, sample for
    // sample, however many samples in.
    const engine::Partial partials[] = {{1.0f, 1.0f, 10.0f}, {3.3f, 0.25f, 20.0f}};
    const float seconds = 4.0f;
    const std::vector<float> ring = ClipSynth::Struck(900.0f, partials, seconds, 0.5f);
    const double rate = ClipSynth::kSampleRate;
    ASSERT_EQ(ring.size(), static_cast<std::size_t>(seconds * rate));
    float worst = 0.0f;
    // Skips the first 10 ms for the attack and stops at 74% of the length, before the closing
    // fade, because the formula below models neither.
    for (std::size_t i = 480; i < static_cast<std::size_t>(0.74 * seconds * rate); ++i) {
        double expected = 0.0;
        for (const engine::Partial& p : partials) {
            const double hz = 900.0 * p.ratio;
            // Decay runs from sample 0 here, not from the end of the attack as in ApplyEnvelope.
            // The partials' amplitudes are used as given, without being scaled to a sum of 1.
            expected += 0.5 * p.amplitude * std::exp(-static_cast<double>(i) / (p.decay * rate)) *
                        std::sin(2.0 * M_PI * hz * static_cast<double>(i) / rate);
        }
        worst = std::max(worst, std::abs(ring[i] - static_cast<float>(expected)));
    }
    EXPECT_LT(worst, 1e-5f);
}

TEST(ClipSynth, NoiseIsBoundedAndRepeatsForItsSeed) {
    const std::vector<float> a = ClipSynth::Noise(0.1f, 0.5f, kFlat, 1);
    EXPECT_EQ(a, ClipSynth::Noise(0.1f, 0.5f, kFlat, 1));
    EXPECT_NE(a, ClipSynth::Noise(0.1f, 0.5f, kFlat, 2));
    EXPECT_LE(Peak(a), 0.5f);
    // Uniform values in [-0.5, 0.5] have an RMS of 0.5 / sqrt(3), about 0.289.
    EXPECT_NEAR(Rms(a), 0.5f / std::sqrt(3.0f), 0.02f);  // uniform noise
}

struct FilterCase {
    const char* name;
    // A plain function pointer, so the table's lambdas must not capture anything; each fixes its
    // own cutoff.
    void (*filter)(std::vector<float>&);
    float passHz;
    float stopHz;
};

class Filters : public ::testing::TestWithParam<FilterCase> {};

TEST_P(Filters, PassTheirBandAndCutTheRest) {
    std::vector<float> pass = ClipSynth::Tone(Wave::Sine, GetParam().passHz, 0.5f, 1.0f, kFlat);
    std::vector<float> stop = ClipSynth::Tone(Wave::Sine, GetParam().stopHz, 0.5f, 1.0f, kFlat);
    GetParam().filter(pass);
    GetParam().filter(stop);
    const float full = 1.0f / std::sqrt(2.0f);
    // The first 4800 samples, 0.1 s, are left out so the filter's start-up transient does not
    // count. A full-scale sine has an RMS of 0.707, so the passed tone must keep above 0.60 and
    // the cut one fall below 0.071.
    EXPECT_GT(Rms(pass, 4800), 0.85f * full);
    EXPECT_LT(Rms(stop, 4800), 0.1f * full);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Filters,
    ::testing::Values(
        FilterCase{"LowPass", [](std::vector<float>& s) { ClipSynth::LowPass(s, 500.0f); }, 100.0f, 8000.0f},
        FilterCase{"HighPass", [](std::vector<float>& s) { ClipSynth::HighPass(s, 2000.0f); }, 10000.0f,
                   200.0f},
        FilterCase{"BandPass", [](std::vector<float>& s) { ClipSynth::BandPass(s, 1000.0f, 4.0f); }, 1000.0f,
                   8000.0f}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(ClipSynth, MixIntoPlacesAndGrows) {
    std::vector<float> track(10, 0.0f);
    const std::vector<float> blip{1.0f, 1.0f};
    ClipSynth::MixInto(track, blip, 5.0f / 48000.0f, 0.5f);
    // Starts at index 9 of 10 and needs two samples, so the track grows to 11.
    ClipSynth::MixInto(track, blip, 9.0f / 48000.0f, 0.25f);
    ASSERT_EQ(track.size(), 11u);
    EXPECT_EQ(track[4], 0.0f);
    EXPECT_EQ(track[5], 0.5f);
    EXPECT_EQ(track[6], 0.5f);
    EXPECT_EQ(track[9], 0.25f);
    EXPECT_EQ(track[10], 0.25f);
}

TEST(ClipSynth, NormalizeAndFinishSetThePeak) {
    std::vector<float> loud = ClipSynth::Tone(Wave::Sine, 300.0f, 0.2f, 3.0f, kFlat);
    ClipSynth::Normalize(loud, 0.8f);
    EXPECT_FLOAT_EQ(Peak(loud), 0.8f);
    std::vector<float> silence(100, 0.0f);
    // Silence has no peak to scale from and must come back as silence, not as NaN from a division
    // by zero.
    ClipSynth::Normalize(silence, 0.8f);
    EXPECT_EQ(Peak(silence), 0.0f);

    std::vector<float> offset(4800, 0.3f);  // all DC
    // Samples now alternate between 0.4 and 0.3: a mean of 0.35 with a ripple of 0.05 either side.
    for (std::size_t i = 0; i < offset.size(); i += 2) offset[i] += 0.1f;
    ClipSynth::Finish(offset, 0.5f);
    EXPECT_FLOAT_EQ(Peak(offset), 0.5f);
    EXPECT_EQ(offset.front(), 0.0f);
    EXPECT_EQ(offset.back(), 0.0f);
}

TEST(ClipSynth, DegenerateLengthsGiveNothing) {
    EXPECT_TRUE(ClipSynth::Tone(Wave::Sine, 440.0f, 0.0f, 1.0f, kFlat).empty());
    EXPECT_TRUE(ClipSynth::Tone(Wave::Sine, 440.0f, -1.0f, 1.0f, kFlat).empty());
    // NaN fails every ordered comparison, so it needs handling apart from the zero and negative
    // lengths.
    EXPECT_TRUE(ClipSynth::Noise(std::numeric_limits<float>::quiet_NaN(), 1.0f, kFlat, 1).empty());
}

struct BadClipCase {
    const char* name;
    int channels;
    int rate;
    std::vector<float> samples;
    // A fragment that must appear in the logged message, so a clip refused for a different reason
    // fails the test.
    const char* reason;
};

class BadClips : public ::testing::TestWithParam<BadClipCase> {};

TEST_P(BadClips, AreRefusedAndLogged) {
    LogCatcher log;
    EXPECT_EQ(AudioClip::Create("bad", GetParam().channels, GetParam().rate, GetParam().samples), nullptr);
    // On failure this prints the first logged line, guarding against an empty log.
    EXPECT_TRUE(log.Contains(GetParam().reason)) << (log.lines.empty() ? "" : log.lines[0]);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadClips,
    ::testing::Values(BadClipCase{"ThreeChannels", 3, 48000, {0, 0, 0}, "3 channels"},
                      BadClipCase{"NoRate", 1, 0, {0}, "sample rate 0"},
                      BadClipCase{"Empty", 1, 48000, {}, "no samples"},
                      BadClipCase{"PartialFrame", 2, 48000, {0, 0, 0}, "partial last frame"},
                      BadClipCase{"OverFullScale", 1, 48000, {0.5f, 1.5f}, "outside [-1, 1]"},
                      BadClipCase{
                          "NotANumber", 1, 48000, {std::numeric_limits<float>::quiet_NaN()}, "outside"}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace

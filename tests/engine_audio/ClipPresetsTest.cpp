/*
 * Runs the named sound presets through checks on their raw samples. A table covers format, length,
 * loudness and repeatability for each name, with the looping preset exempt from the silent-ends
 * rule. Further tests measure character instead of exact samples: autocorrelation for the engine's
 * firing rate, zero crossings for the direction of a tune, and correlation with sines for the
 * bell's pitch. A preset can thus be retuned within these bounds without the tests changing.
 */
#include "engine/audio/ClipPresets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "AudioTestSupport.h"

namespace {

using engine::ClipPresets;
using enginetest::CrossingRate;
using enginetest::LogCatcher;
using enginetest::Peak;
using enginetest::Rms;

// The name serves both as the key given to Make and as the test's suffix, so it must be unique and
// use just letters, digits and underscores. Both length limits are inclusive.
struct PresetCase {
    const char* name;
    double minSeconds;
    double maxSeconds;
    bool isLoop;
};

class Presets : public ::testing::TestWithParam<PresetCase> {};

TEST_P(Presets, AreAudibleBoundedAndOfAPlausibleLength) {
    const auto clip = ClipPresets::Make(GetParam().name);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Name(), GetParam().name);
    EXPECT_EQ(clip->Channels(), 1);
    EXPECT_EQ(clip->SampleRate(), 48000);
    EXPECT_GE(clip->DurationSeconds(), GetParam().minSeconds);
    EXPECT_LE(clip->DurationSeconds(), GetParam().maxSeconds);
    const std::vector<float>& s = clip->Samples();
    for (float x : s) ASSERT_TRUE(std::isfinite(x) && std::fabs(x) <= 1.0f);
    // Headroom for overlaps, yet clearly audible.
    EXPECT_LE(Peak(s), 0.9f);
    EXPECT_GE(Peak(s), 0.4f);
    EXPECT_GT(Rms(s), 0.03f);
    // A loop is meant to run straight from its last sample into its first, so fading its ends
    // would leave an audible gap. Its seam has its own test below.
    if (!GetParam().isLoop) {
        // One-shots start and end in silence: no click at either end.
        EXPECT_LT(std::fabs(s.front()), 1e-3f);
        EXPECT_LT(std::fabs(s.back()), 1e-3f);
        // The sound is at the front, not trailing after silence.
        EXPECT_GT(Rms(s, 0, s.size() / 4), Rms(s, 3 * s.size() / 4));
    }
}

TEST_P(Presets, AreTheSameEveryTime) {
    // Exact equality of two separate builds: noise or phase that varied between calls would fail
    // here.
    EXPECT_EQ(ClipPresets::Make(GetParam().name)->Samples(), ClipPresets::Make(GetParam().name)->Samples());
}

INSTANTIATE_TEST_SUITE_P(
    Table, Presets,
    ::testing::Values(PresetCase{"click", 0.01, 0.08, false}, PresetCase{"cash", 0.5, 1.5, false},
                      PresetCase{"bell", 0.8, 2.5, false}, PresetCase{"door", 0.25, 1.0, false},
                      PresetCase{"shutter", 0.1, 0.4, false}, PresetCase{"engine_loop", 0.5, 2.0, true},
                      PresetCase{"footstep", 0.08, 0.35, false}, PresetCase{"coin", 0.2, 0.7, false},
                      PresetCase{"level_up", 0.7, 2.0, false}, PresetCase{"error", 0.15, 0.6, false}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(ClipPresets, NamesListEveryPreset) {
    // Order counts too, since the whole vectors are compared.
    const std::vector<std::string_view> expected = {"click",       "cash",     "bell", "door",     "shutter",
                                                    "engine_loop", "footstep", "coin", "level_up", "error"};
    EXPECT_EQ(ClipPresets::Names(), expected);
}

TEST(ClipPresets, UnknownNameIsLogged) {
    LogCatcher log;
    EXPECT_EQ(ClipPresets::Make("horn"), nullptr);
    EXPECT_TRUE(log.Contains("no sound preset named 'horn'"));
}

TEST(ClipPresets, EngineLoopHasNoSeamAndFiresThirtyTimesASecond) {
    const auto engineClip = ClipPresets::Make("engine_loop");
    ASSERT_NE(engineClip, nullptr);
    const std::vector<float>& s = engineClip->Samples();
    std::vector<float> steps;
    for (std::size_t i = 1; i < s.size(); ++i) steps.push_back(std::fabs(s[i] - s[i - 1]));
    std::sort(steps.begin(), steps.end());
    const float seam = std::fabs(s.front() - s.back());
    // The jump from the last sample back to the first may be no larger than the 99th percentile of
    // the jumps between neighbours.
    EXPECT_LE(seam, steps[steps.size() * 99 / 100]);  // the wrap is an ordinary step

    // The firing period shows as the strongest repeat of the waveform between 20 and 60 Hz.
    auto correlation = [&s](std::size_t lag) {
        double sum = 0.0;
        // The index wraps around, so the clip is compared with itself as it sounds when looped.
        for (std::size_t i = 0; i < s.size(); ++i) sum += s[i] * s[(i + lag) % s.size()];
        return sum;
    };
    std::size_t best = 0;
    double bestValue = -1e30;
    // At 48 kHz a lag of 800 samples is 60 Hz and 2400 is 20 Hz. Thirty firings a second repeat
    // every 48000 / 30 = 1600 samples. The double period, 3200, lies outside the search and cannot
    // win by mistake.
    for (std::size_t lag = 800; lag <= 2400; lag += 4) {
        if (const double c = correlation(lag); c > bestValue) {
            bestValue = c;
            best = lag;
        }
    }
    EXPECT_NEAR(static_cast<double>(best), 1600.0, 40.0);
}

// The tunes keep their shape: coin and level-up go up, error goes down.
TEST(ClipPresets, TunesMoveInTheirDirection) {
    const auto coinClip = ClipPresets::Make("coin");
    ASSERT_NE(coinClip, nullptr);
    const std::vector<float>& coin = coinClip->Samples();
    // The windows are sample ranges: about 4 to 62 ms for the opening and 83 to 208 ms for what
    // follows. The factor demands a clear rise in pitch, not a chance difference of a few
    // crossings.
    EXPECT_GT(CrossingRate(coin, 4000, 10000), 1.2f * CrossingRate(coin, 200, 3000));
    const auto errorClip = ClipPresets::Make("error");
    ASSERT_NE(errorClip, nullptr);
    const std::vector<float>& error = errorClip->Samples();
    EXPECT_LT(CrossingRate(error, 8000, 14000), 0.9f * CrossingRate(error, 500, 5000));
    const auto levelUpClip = ClipPresets::Make("level_up");
    ASSERT_NE(levelUpClip, nullptr);
    const std::vector<float>& levelUp = levelUpClip->Samples();
    EXPECT_GT(CrossingRate(levelUp, 13000, 17000), 1.5f * CrossingRate(levelUp, 500, 4000));
}

// The bell's strongest partial is its prime at 660 Hz.
TEST(ClipPresets, BellRingsAtItsPitch) {
    const auto bellClip = ClipPresets::Make("bell");
    ASSERT_NE(bellClip, nullptr);
    const std::vector<float>& bell = bellClip->Samples();
    // Correlates the clip with a sine and a cosine of the given frequency. Summing both squares
    // makes the result independent of the partial's phase.
    auto power = [&bell](double hz) {
        double a = 0.0;
        double b = 0.0;
        for (std::size_t i = 0; i < bell.size(); ++i) {
            const double t = 2.0 * 3.14159265358979323846 * hz * static_cast<double>(i) / 48000.0;
            a += bell[i] * std::sin(t);
            b += bell[i] * std::cos(t);
        }
        return a * a + b * b;
    };
    const double prime = power(660.0);
    // The rivals include the octaves below and above (330 and 1320 Hz) and the fifth above (990
    // Hz), where a mistuned bell could peak.
    for (double other : {330.0, 440.0, 785.4, 990.0, 1320.0, 2000.0}) EXPECT_GT(prime, power(other)) << other;
}

}  // namespace

/*
 * Checks the volume path of the mixer, from a decibel value to the linear gain a group ends up
 * with. A table pins the conversion, including the cut to silence at the bottom and the cap at the
 * top. The remaining tests set values by parameter name, look groups up by group name, and read
 * back either the stored decibels or the gain multiplied up through the parents. Refused calls
 * must return false, leave the state alone and write a log line.
 */
#include "engine/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "AudioTestSupport.h"

namespace {

using engine::AudioMixer;
using enginetest::LogCatcher;

struct GainCase {
    const char* name;
    float decibels;
    float gain;
};

class DecibelsToGain : public ::testing::TestWithParam<GainCase> {};

TEST_P(DecibelsToGain, IsTenToTheDbOverTwenty) {
    // The tolerance scales with the expected gain, so tiny gains are checked as strictly as large
    // ones. For the rows that expect 0 it becomes 0, so silence must be exact.
    EXPECT_NEAR(AudioMixer::DecibelsToGain(GetParam().decibels), GetParam().gain, GetParam().gain * 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DecibelsToGain,
    ::testing::Values(GainCase{"FullGain", 0.0f, 1.0f}, GainCase{"Half", -6.0206f, 0.5f},
                      GainCase{"Tenth", -20.0f, 0.1f}, GainCase{"Hundredth", -40.0f, 0.01f},
                      GainCase{"NearFloor", -79.9f, 1.0115795e-4f}, GainCase{"Floor", -80.0f, 0.0f},
                      GainCase{"BelowFloor", -300.0f, 0.0f}, GainCase{"Boost", 20.0f, 10.0f},
                      GainCase{"BoostHeldAtMax", 40.0f, 10.0f},
                      GainCase{"MinusInfinity", -std::numeric_limits<float>::infinity(), 0.0f},
                      GainCase{"NotANumber", std::numeric_limits<float>::quiet_NaN(), 0.0f}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(AudioMixer, ExposesTheStandardGroupsAtZeroDecibels) {
    AudioMixer mixer;
    for (const char* parameter : {"MasterVolume", "MusicVolume", "SFXVolume"}) {
        ASSERT_TRUE(mixer.GetFloat(parameter).has_value()) << parameter;
        EXPECT_EQ(*mixer.GetFloat(parameter), 0.0f);
    }
    EXPECT_EQ(mixer.FindGroup("Master"), 0);
    EXPECT_TRUE(mixer.FindGroup("SFX").has_value());
    EXPECT_FALSE(mixer.FindGroup("Voices").has_value());
    EXPECT_FALSE(mixer.GetFloat("VoiceVolume").has_value());
}

TEST(AudioMixer, SetFloatStoresAndTheGainFollowsTheParents) {
    AudioMixer mixer;
    EXPECT_TRUE(mixer.SetFloat("SFXVolume", -20.0f));
    EXPECT_TRUE(mixer.SetFloat("MasterVolume", -6.0206f));
    EXPECT_EQ(*mixer.GetFloat("SFXVolume"), -20.0f);
    // -20 dB is 0.1 and the parent's -6.0206 dB is 0.5, so SFX ends at 0.05. Music keeps its own 0
    // dB and takes just the 0.5.
    EXPECT_NEAR(mixer.GroupGain(*mixer.FindGroup("SFX")), 0.05f, 1e-6f);
    EXPECT_NEAR(mixer.GroupGain(*mixer.FindGroup("Music")), 0.5f, 1e-6f);
    // An index with no group behind it reads as silence.
    EXPECT_EQ(mixer.GroupGain(99), 0.0f);
    std::vector<float> gains;
    mixer.CopyGains(gains);
    ASSERT_EQ(gains.size(), 3u);
    // The copied gains are indexed by the same number that FindGroup returns.
    EXPECT_NEAR(gains[static_cast<std::size_t>(*mixer.FindGroup("SFX"))], 0.05f, 1e-6f);
}

class RefusedValues : public ::testing::TestWithParam<float> {};

TEST_P(RefusedValues, AreLoggedAndLeaveTheValue) {
    LogCatcher log;
    AudioMixer mixer;
    // A value other than the 0 dB default, so a refused call that reset the parameter would show.
    mixer.SetFloat("MusicVolume", -12.0f);
    EXPECT_FALSE(mixer.SetFloat("MusicVolume", GetParam()));
    EXPECT_EQ(*mixer.GetFloat("MusicVolume"), -12.0f);
    EXPECT_TRUE(log.Contains("not finite"));
}

INSTANTIATE_TEST_SUITE_P(Table, RefusedValues,
                         ::testing::Values(std::numeric_limits<float>::quiet_NaN(),
                                           std::numeric_limits<float>::infinity(),
                                           -std::numeric_limits<float>::infinity()));

TEST(AudioMixer, UnknownParameterIsRefusedAndLogged) {
    LogCatcher log;
    AudioMixer mixer;
    EXPECT_FALSE(mixer.SetFloat("sfxvolume", -3.0f));  // names are exact
    EXPECT_TRUE(log.Contains("no parameter 'sfxvolume'"));
}

TEST(AudioMixer, ValuesAboveTheMaximumAreHeldThere) {
    AudioMixer mixer;
    EXPECT_TRUE(mixer.SetFloat("SFXVolume", 35.0f));
    EXPECT_EQ(*mixer.GetFloat("SFXVolume"), AudioMixer::kMaxDb);
    EXPECT_TRUE(mixer.SetFloat("SFXVolume", -200.0f));  // far below the floor is kept: it reads back
    EXPECT_EQ(*mixer.GetFloat("SFXVolume"), -200.0f);
    EXPECT_EQ(mixer.GroupGain(*mixer.FindGroup("SFX")), 0.0f);
}

TEST(AudioMixer, AddedGroupsNestUnderTheirParent) {
    LogCatcher log;
    AudioMixer mixer;
    ASSERT_TRUE(mixer.AddGroup("UI", "UIVolume", "SFX"));
    EXPECT_EQ(mixer.GroupCount(), 4);
    mixer.SetFloat("SFXVolume", -6.0206f);
    mixer.SetFloat("UIVolume", -6.0206f);
    // Two levels at 0.5 each give 0.25, since Master is still at 0 dB.
    EXPECT_NEAR(mixer.GroupGain(*mixer.FindGroup("UI")), 0.25f, 1e-6f);

    // Group names and parameter names must each be unique, and a named parent must already exist.
    // None of the three failures may leave a half-added group, so the count stays 4.
    EXPECT_FALSE(mixer.AddGroup("UI", "OtherVolume"));
    EXPECT_FALSE(mixer.AddGroup("Other", "UIVolume"));
    EXPECT_FALSE(mixer.AddGroup("Voices", "VoicesVolume", "Nowhere"));
    EXPECT_EQ(mixer.GroupCount(), 4);
    EXPECT_TRUE(log.Contains("already exists"));
    EXPECT_TRUE(log.Contains("unknown parent 'Nowhere'"));
}

}  // namespace

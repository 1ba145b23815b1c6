/*
 * Renders a silent AudioDevice into memory and checks the samples themselves. Play starts a voice,
 * its volume and its mixer groups scale it, and Render adds the voices into stereo frames at 48000
 * per second while moving each position on. Stop and pause show at once in IsPlaying, but the
 * sound changes over kFadeFrames, so tests render past the fade before they expect a steady level.
 * Voices that ended give their slot back, which ActiveVoiceCount shows.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AudioTestSupport.h"
#include "engine/audio/AudioDevice.h"

namespace {

using engine::AudioBackend;
using engine::AudioDevice;
using engine::PlayOptions;
using engine::VoiceId;
using enginetest::Constant;
using enginetest::LogCatcher;
using enginetest::Ramp;

constexpr int kFade = AudioDevice::kFadeFrames;

// A silent device whose mix the test renders and reads, frame by frame.
class DeviceMix : public ::testing::Test {
protected:
    // Gives two floats per frame, left then right. Each call moves the playing voices on, so
    // successive calls continue where the last one stopped.
    std::vector<float> Render(std::size_t frames) {
        std::vector<float> out(frames * 2, 99.0f);  // Render must overwrite, not add
        device.Render(out);
        return out;
    }
    static float Left(const std::vector<float>& out, std::size_t frame) { return out[frame * 2]; }
    static float Right(const std::vector<float>& out, std::size_t frame) { return out[frame * 2 + 1]; }

    LogCatcher log;
    AudioDevice device{AudioBackend::Silent};
};

TEST_F(DeviceMix, NothingPlayingIsSilence) {
    const std::vector<float> out = Render(64);
    for (float s : out) EXPECT_EQ(s, 0.0f);
}

TEST_F(DeviceMix, TwoSourcesSumOnBothChannels) {
    device.Play(Constant(0.25f, 1000));
    device.Play(Constant(0.125f, 1000));
    const std::vector<float> out = Render(100);
    for (std::size_t f = 0; f < 100; ++f) {
        EXPECT_EQ(Left(out, f), 0.375f);
        EXPECT_EQ(Right(out, f), 0.375f);
    }
}

TEST_F(DeviceMix, StereoClipsKeepTheirChannels) {
    // Samples are interleaved: two frames of left 0.5 and right -0.25.
    device.Play(engine::AudioClip::Create("stereo", 2, 48000, {0.5f, -0.25f, 0.5f, -0.25f}));
    const std::vector<float> out = Render(2);
    EXPECT_EQ(Left(out, 1), 0.5f);
    EXPECT_EQ(Right(out, 1), -0.25f);
}

// 0.5 * 0.5 + 0.125 * 1 = 0.375; without the clamp the second voice would bring the sum to 0.625.
TEST_F(DeviceMix, VolumeScalesAndIsClampedToOne) {
    device.Play(Constant(0.5f, 1000), {0.5f});
    device.Play(Constant(0.125f, 1000), {3.0f});  // held at 1
    EXPECT_EQ(Left(Render(10), 5), 0.375f);
}

// The gain is 10 to the power of decibels / 20, so -20 gives 0.1 and 6.0206 gives 2. At -80 and
// below it is exactly 0, while -79 still follows the formula.
struct DecibelCase {
    const char* name;
    float decibels;
    float gain;
};

class MixerDecibels : public DeviceMix, public ::testing::WithParamInterface<DecibelCase> {};

TEST_P(MixerDecibels, ScaleTheGroup) {
    // Set before Play, so the voice starts at this level and frame 5 can be checked without
    // waiting for a ramp. Voices played without options belong to the SFX group.
    ASSERT_TRUE(device.Mixer().SetFloat("SFXVolume", GetParam().decibels));
    device.Play(Constant(0.25f, 1000));
    EXPECT_NEAR(Left(Render(10), 5), 0.25f * GetParam().gain, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Table, MixerDecibels,
                         ::testing::Values(DecibelCase{"FullGain", 0.0f, 1.0f},
                                           DecibelCase{"Half", -6.0206f, 0.5f},
                                           DecibelCase{"Tenth", -20.0f, 0.1f},
                                           DecibelCase{"JustAboveFloor", -79.0f, 0.00011220185f},
                                           DecibelCase{"Floor", -80.0f, 0.0f},
                                           DecibelCase{"Below", -144.0f, 0.0f},
                                           DecibelCase{"Boost", 6.0206f, 2.0f}),
                         [](const auto& param) { return std::string(param.param.name); });

// A voice is scaled by its own group and by the master above it: the music gives 0.25 * 1 * 0.5 =
// 0.125 and the effects 0.
TEST_F(DeviceMix, GroupsScaleWithTheirParentAndOnlyTheirOwnVoices) {
    device.Mixer().SetFloat("MasterVolume", -6.0206f);
    device.Mixer().SetFloat("SFXVolume", -80.0f);
    device.Play(Constant(0.5f, 1000), {1.0f, false, "SFX"});
    device.Play(Constant(0.25f, 1000), {1.0f, false, "Music"});
    const std::vector<float> out = Render(10);
    EXPECT_NEAR(Left(out, 5), 0.125f, 1e-6f);  // the music at half, the effects silent
}

// By the formula alone -80 decibels would leave a gain of 0.0001, which an exact comparison with 0
// would catch.
TEST_F(DeviceMix, MinusEightyDecibelsIsExactSilence) {
    device.Mixer().SetFloat("MasterVolume", -80.0f);
    device.Play(Constant(1.0f, 1000));
    for (float s : Render(200)) EXPECT_EQ(s, 0.0f);
}

TEST_F(DeviceMix, MixerChangesRampInOverTheFadeThenHold) {
    device.Play(Constant(0.5f, 10000));
    // The voice has to be sounding already, since a change made before it starts would apply
    // without a ramp.
    Render(10);
    device.Mixer().SetFloat("SFXVolume", -6.0206f);
    const std::vector<float> out = Render(kFade * 2);
    // The ramp starts near the old level of 0.5 and falls; past the fade it rests at 0.25.
    EXPECT_GT(Left(out, 0), 0.25f);
    EXPECT_LT(Left(out, kFade / 2), Left(out, 1));
    EXPECT_NEAR(Left(out, kFade + 5), 0.25f, 1e-6f);
}

TEST_F(DeviceMix, LoopingWrapsToTheStart) {
    const VoiceId voice = device.Play(Ramp(100, 0.001f), {1.0f, true});
    const std::vector<float> out = Render(250);
    for (std::size_t f = 0; f < 250; ++f)
        EXPECT_NEAR(Left(out, f), static_cast<float>(f % 100) * 0.001f, 1e-7f) << f;
    EXPECT_TRUE(device.IsPlaying(voice));
    // 250 frames are two passes of 100 and 50 more, and the position counts only within the
    // current pass.
    EXPECT_NEAR(device.PlaybackSeconds(voice), 50.0 / 48000.0, 1e-9);
}

TEST_F(DeviceMix, ClipEndsAndItsVoiceIsFreed) {
    const VoiceId voice = device.Play(Constant(0.5f, 100));
    const std::vector<float> out = Render(150);
    // The last frame is still at full level: a clip that runs out is not faded.
    EXPECT_EQ(Left(out, 99), 0.5f);
    for (std::size_t f = 100; f < 150; ++f) EXPECT_EQ(Left(out, f), 0.0f);
    EXPECT_FALSE(device.IsPlaying(voice));
    EXPECT_EQ(device.ActiveVoiceCount(), 0);
}

TEST_F(DeviceMix, OneShotsEndOneByOneAndFreeThemselves) {
    const VoiceId shots[] = {device.Play(Constant(0.1f, 50)), device.Play(Constant(0.1f, 150)),
                             device.Play(Constant(0.1f, 250))};
    Render(10);
    EXPECT_EQ(device.ActiveVoiceCount(), 3);
    // 110 frames in total end the 50-frame shot only; the next 200 make 310 and end the other two.
    Render(100);
    EXPECT_EQ(device.ActiveVoiceCount(), 2);
    EXPECT_FALSE(device.IsPlaying(shots[0]));
    EXPECT_TRUE(device.IsPlaying(shots[1]));
    Render(200);
    EXPECT_EQ(device.ActiveVoiceCount(), 0);
    for (VoiceId shot : shots) EXPECT_FALSE(device.IsPlaying(shot));
}

TEST_F(DeviceMix, PauseHoldsThePositionAndUnpauseGoesOn) {
    const VoiceId voice = device.Play(Constant(0.5f, 48000));
    Render(1000);
    device.SetPaused(voice, true);
    EXPECT_TRUE(device.IsPaused(voice));
    // A paused voice is not playing, yet it keeps its slot and its position, as the active count
    // below shows.
    EXPECT_FALSE(device.IsPlaying(voice));
    Render(1000);  // fades out, then stands
    const double held = device.PlaybackSeconds(voice);
    // The position goes on while the fade-out is heard, so it stops kFade frames after the pause.
    EXPECT_NEAR(held, (1000.0 + kFade) / 48000.0, 1e-9);
    const std::vector<float> quiet = Render(1000);
    for (float s : quiet) EXPECT_EQ(s, 0.0f);
    EXPECT_EQ(device.PlaybackSeconds(voice), held);
    EXPECT_EQ(device.ActiveVoiceCount(), 1);

    device.SetPaused(voice, false);
    EXPECT_TRUE(device.IsPlaying(voice));
    const std::vector<float> again = Render(1000);
    EXPECT_NEAR(Left(again, kFade + 1), 0.5f, 1e-6f);
    // The position moves from the first frame after the pause, fade-in included.
    EXPECT_NEAR(device.PlaybackSeconds(voice), held + 1000.0 / 48000.0, 1e-9);
}

TEST_F(DeviceMix, StopIsImmediateForTheGameAndFadesOutInTheMix) {
    const VoiceId voice = device.Play(Constant(0.5f, 48000));
    Render(100);
    device.Stop(voice);
    EXPECT_FALSE(device.IsPlaying(voice));
    // The ten extra frames reach past the fade, where the output must be exactly 0 and the slot
    // free.
    const std::vector<float> out = Render(kFade + 10);
    EXPECT_GT(Left(out, 0), 0.0f);
    EXPECT_LT(Left(out, kFade / 2), 0.5f);
    EXPECT_EQ(Left(out, kFade + 1), 0.0f);
    EXPECT_EQ(device.ActiveVoiceCount(), 0);
}

TEST_F(DeviceMix, StopAllEndsEveryVoice) {
    // This one loops and would not end by itself.
    const VoiceId a = device.Play(Constant(0.5f, 48000), {1.0f, true});
    const VoiceId b = device.Play(Constant(0.5f, 48000));
    Render(10);
    device.StopAll();
    EXPECT_FALSE(device.IsPlaying(a));
    EXPECT_FALSE(device.IsPlaying(b));
    Render(kFade + 1);
    EXPECT_EQ(device.ActiveVoiceCount(), 0);
}

TEST_F(DeviceMix, OtherSampleRatesAreResampled) {
    // 100 frames at 24 kHz last 200 output frames; between two clip frames the mix interpolates.
    const VoiceId voice = device.Play(Ramp(100, 0.002f, 24000));
    const std::vector<float> out = Render(202);
    EXPECT_NEAR(Left(out, 1), 0.001f, 1e-7f);
    EXPECT_NEAR(Left(out, 2), 0.002f, 1e-7f);
    EXPECT_NEAR(Left(out, 197), 0.197f, 1e-6f);
    EXPECT_EQ(Left(out, 200), 0.0f);
    EXPECT_FALSE(device.IsPlaying(voice));
}

// 0.8 + 0.8 = 1.6 is held at 1.0.
TEST_F(DeviceMix, LoudSumsAreClippedToFullScale) {
    device.Play(Constant(0.8f, 100));
    device.Play(Constant(0.8f, 100));
    EXPECT_EQ(Left(Render(10), 3), 1.0f);
}

TEST_F(DeviceMix, CommandsOnUnknownVoicesAreHarmless) {
    device.Stop(12345);
    device.SetPaused(12345, true);
    // 0 is what a refused Play returns, so a caller may pass it on without checking.
    device.SetVolume(0, 0.5f);
    EXPECT_FALSE(device.IsPlaying(12345));
    EXPECT_EQ(device.PlaybackSeconds(12345), 0.0);
    Render(10);
    EXPECT_EQ(device.ActiveVoiceCount(), 0);
}

TEST_F(DeviceMix, RefusedPlaysAreLogged) {
    EXPECT_EQ(device.Play(nullptr), 0u);
    EXPECT_TRUE(log.Contains("without a clip"));

    // An unknown group is logged but does not stop the sound: the voice still gets an id.
    const VoiceId onMaster = device.Play(Constant(0.5f, 100), {1.0f, false, "Voices"});
    EXPECT_NE(onMaster, 0u);
    EXPECT_TRUE(log.Contains("unknown mixer group 'Voices'"));

    // Starts at 1 because the voice above already takes a slot. The silent clips fill the rest, so
    // the next two plays are refused with 0.
    for (int i = 1; i < AudioDevice::kMaxVoices; ++i) ASSERT_NE(device.Play(Constant(0.0f, 100)), 0u);
    EXPECT_EQ(device.Play(Constant(0.0f, 100)), 0u);
    EXPECT_EQ(device.Play(Constant(0.0f, 100)), 0u);
    EXPECT_EQ(log.Count("voices busy"), 1u);  // once per crowding, not once per sound
}

TEST_F(DeviceMix, SetLoopReachesAPlayingVoice) {
    const VoiceId voice = device.Play(Constant(0.5f, 100), {1.0f, true});
    // 150 frames leave the voice 50 into its second pass. With looping off the remaining 50 are
    // played out, so 100 more are enough to end it.
    Render(150);
    device.SetLoop(voice, false);
    Render(100);  // finishes the pass it is in
    EXPECT_FALSE(device.IsPlaying(voice));
}

}  // namespace

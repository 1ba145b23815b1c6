/*
 * Checks that an AudioDevice without usable output mixes silently and that its playback time then
 * moves only through Mix and Advance. The silent device is either asked for directly or reached as
 * the fallback when SDL offers no real driver. Tests of the fallback set the driver variable
 * before they construct the device, because SDL reads it when audio starts.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include "AudioTestSupport.h"
#include "engine/audio/AudioDevice.h"

namespace {

using engine::AudioBackend;
using engine::AudioDevice;
using engine::VoiceId;
using enginetest::Constant;
using enginetest::LogCatcher;

// Sets SDL_AUDIODRIVER for one test and puts the old value back.
class AudioDriverOverride {
public:
    explicit AudioDriverOverride(const char* driver) {
        // Copied into a string at once, because the pointer from getenv may not survive the setenv
        // that follows.
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) old_ = old;
        setenv("SDL_AUDIODRIVER", driver, 1);
    }
    ~AudioDriverOverride() {
        if (old_) {
            setenv("SDL_AUDIODRIVER", old_->c_str(), 1);
        } else {
            // A variable that was not set is removed again, which is not the same as setting it to
            // an empty text.
            unsetenv("SDL_AUDIODRIVER");
        }
    }
    AudioDriverOverride(const AudioDriverOverride&) = delete;
    AudioDriverOverride& operator=(const AudioDriverOverride&) = delete;

private:
    std::optional<std::string> old_;
};

TEST(AudioDeviceBackend, SilentDeviceAdvancesOnlyWhenTheGameMixes) {
    AudioDevice device(AudioBackend::Silent);
    EXPECT_TRUE(device.IsSilent());
    EXPECT_EQ(device.DriverName(), "silent");
    const VoiceId voice = device.Play(Constant(0.5f, 48000));  // one second
    device.Mix(0);
    EXPECT_EQ(device.PlaybackSeconds(voice), 0.0);
    device.Mix(12000);
    // 12000 frames at 48000 per second are 0.25 seconds.
    EXPECT_DOUBLE_EQ(device.PlaybackSeconds(voice), 0.25);
    device.Mix(12000);
    EXPECT_DOUBLE_EQ(device.PlaybackSeconds(voice), 0.5);
    EXPECT_TRUE(device.IsPlaying(voice));
    device.Mix(24000);
    EXPECT_FALSE(device.IsPlaying(voice));
    EXPECT_EQ(device.ActiveVoiceCount(), 0);
}

TEST(AudioDeviceBackend, AdvanceCarriesPartsOfAFrame) {
    AudioDevice device(AudioBackend::Silent);
    const VoiceId voice = device.Play(Constant(0.5f, 48000));
    // A step of 6.86 frames: dropping the fraction each time would lose an eighth.
    for (int i = 0; i < 700; ++i) device.Advance(1.0f / 7000.0f);
    // 700 steps of 1/7000 second make 0.1 seconds, or 4800 frames; with 6 whole frames a step it
    // would be 4200. The tolerance is one and a half frames.
    EXPECT_NEAR(device.PlaybackSeconds(voice), 0.1, 1.5 / 48000.0);
    // Negative and NaN steps must leave the position where it is.
    device.Advance(-1.0f);
    device.Advance(std::nanf(""));
    EXPECT_NEAR(device.PlaybackSeconds(voice), 0.1, 1.5 / 48000.0);
}

TEST(AudioDeviceBackend, DummyDriverFallsBackToTheSilentDevice) {
    // If audio were already running, the check at the end could not show that the device shut down
    // what it started.
    ASSERT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    AudioDriverOverride driver("dummy");
    LogCatcher log;
    {
        AudioDevice device(AudioBackend::Sdl);
        EXPECT_TRUE(device.IsSilent());
        EXPECT_TRUE(log.Contains("mixing silently"));
        const VoiceId voice = device.Play(Constant(0.5f, 4800));
        device.Mix(2400);
        EXPECT_DOUBLE_EQ(device.PlaybackSeconds(voice), 0.05);
    }
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);  // what it started, it stopped
}

TEST(AudioDeviceBackend, MissingDriverFallsBackToTheSilentDevice) {
    AudioDriverOverride driver("no_such_driver");
    LogCatcher log;
    AudioDevice device(AudioBackend::Sdl);
    EXPECT_TRUE(device.IsSilent());
    EXPECT_TRUE(log.Contains("no audio driver"));
    // The device is still alive here, so a failed start must itself leave SDL audio shut down.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

}  // namespace

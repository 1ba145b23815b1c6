/*
 * Drives a source component through a silent device and checks playback by mixing exact numbers of
 * frames. The fixture registers the device as a service of the world, which is where the source
 * finds it. Calls on the source change its reported state at once, while the device's voices need
 * kFadeFrames more frames to fade out. Tests that count voices after a stop therefore mix past the
 * fade first. Clips hold one constant value, so an output sample is simply the product of the
 * gains, summed over the voices.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AudioTestSupport.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace {

using engine::AudioBackend;
using engine::AudioDevice;
using engine::AudioSource;
using engine::SceneObject;
using enginetest::Constant;
using enginetest::LogCatcher;

// Mixing this many frames completes a fade; the tests add at least one more before they expect a
// stopped voice to be gone.
constexpr int kFade = AudioDevice::kFadeFrames;

// A world with a silent device as its audio service and one object with a source.
class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest() {
        world.SetService<AudioDevice>(&device);
        object = world.CreateObject("Radio");
        source = object->AddComponent<AudioSource>();
        world.Step(1.0f / 60.0f);
    }
    // The left sample of the next frame the device mixes.
    float NextSample() {
        // Two floats make one stereo frame. Rendering it also moves playback on by a frame, which
        // later frame counts must allow for.
        std::vector<float> out(2);
        device.Render(out);
        return out[0];
    }

    LogCatcher log;
    // Declared before the world, so it is destroyed after it: sources torn down with the world
    // still have a live device.
    AudioDevice device{AudioBackend::Silent};
    engine::World world;
    SceneObject* object = nullptr;
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, PlaysItsClipToTheEnd) {
    source->SetClip(Constant(0.5f, 4800));  // 0.1 s
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    device.Mix(2400);
    // 2400 of 4800 frames at 48 kHz is 0.05 s, and the next 2400 reach the end exactly.
    EXPECT_NEAR(source->Time(), 0.05, 1e-9);
    device.Mix(2400);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(device.ActiveVoiceCount(), 0);
}

TEST_F(AudioSourceTest, PlayAgainRestartsFromTheBeginning) {
    source->SetClip(Constant(0.5f, 48000));
    source->Play();
    device.Mix(10000);
    source->Play();
    device.Mix(kFade + 100);
    // Time follows the new playback alone. Had the first one carried on, it would stand past frame
    // 10000.
    EXPECT_NEAR(source->Time(), (kFade + 100) / 48000.0, 1e-9);
    EXPECT_EQ(device.ActiveVoiceCount(), 1);  // the old voice faded out and went
}

TEST_F(AudioSourceTest, LoopKeepsPlayingUntilTurnedOff) {
    source->SetClip(Constant(0.5f, 480));
    source->SetLoop(true);
    source->Play();
    // Ten full passes of the 480-frame clip, ending on a wrap. With looping off, one more pass
    // runs out the clip.
    device.Mix(4800);
    EXPECT_TRUE(source->IsPlaying());
    source->SetLoop(false);
    device.Mix(480);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, VolumeReachesThePlayingClip) {
    source->SetClip(Constant(0.5f, 48000));
    source->SetVolume(0.5f);
    source->Play();
    EXPECT_FLOAT_EQ(NextSample(), 0.25f);
    // Volume is held at 1. The change reaches a playing voice gradually, so the fade is mixed
    // before the sample is compared with the clip's full 0.5.
    source->SetVolume(2.0f);
    EXPECT_EQ(source->Volume(), 1.0f);
    device.Mix(kFade);
    EXPECT_FLOAT_EQ(NextSample(), 0.5f);
}

TEST_F(AudioSourceTest, GroupRoutesThroughTheMixer) {
    source->SetClip(Constant(0.5f, 48000));
    source->SetGroup("Music");
    device.Mixer().SetFloat("MusicVolume", -6.0206f);
    source->Play();
    // The clip's 0.5 times the group's 0.5 (-6.0206 dB) gives 0.25.
    EXPECT_NEAR(NextSample(), 0.25f, 1e-6f);
}

TEST_F(AudioSourceTest, PauseHoldsTheTimeUntilUnpaused) {
    source->SetClip(Constant(0.5f, 48000));
    source->Play();
    device.Mix(4800);
    source->Pause();
    EXPECT_TRUE(source->IsPaused());
    EXPECT_FALSE(source->IsPlaying());
    // The voice may still advance while it fades out, so the held time is read after the fade.
    device.Mix(kFade);
    const double held = source->Time();
    device.Mix(4800);
    EXPECT_EQ(source->Time(), held);
    source->UnPause();
    EXPECT_TRUE(source->IsPlaying());
    device.Mix(4800);
    EXPECT_NEAR(source->Time(), held + 0.1, 1e-9);
}

TEST_F(AudioSourceTest, OneShotsOverlapAndFreeThemselves) {
    source->SetClip(Constant(0.25f, 48000));
    source->SetVolume(0.5f);
    source->Play();
    source->PlayOneShot(Constant(0.5f, 480), 0.5f);
    source->PlayOneShot(Constant(0.5f, 960));
    EXPECT_EQ(source->OneShotCount(), 2);
    // The clip at half volume, and the shots scaled by the source volume too.
    EXPECT_FLOAT_EQ(NextSample(), 0.125f + 0.125f + 0.25f);
    // With the frame already rendered this makes 601, past the 480-frame shot but not the
    // 960-frame one. Another 600 passes both.
    device.Mix(600);
    EXPECT_EQ(source->OneShotCount(), 1);
    device.Mix(600);
    EXPECT_EQ(source->OneShotCount(), 0);
    EXPECT_EQ(device.ActiveVoiceCount(), 1);
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioSourceTest, StopEndsTheClipAndTheOneShots) {
    source->SetClip(Constant(0.25f, 48000));
    source->Play();
    source->PlayOneShot(Constant(0.5f, 48000));
    device.Mix(100);
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->OneShotCount(), 0);
    device.Mix(kFade + 1);
    EXPECT_EQ(device.ActiveVoiceCount(), 0);
}

TEST_F(AudioSourceTest, HidingTheObjectStopsTheSourceAndShowingItDoesNotResume) {
    source->SetClip(Constant(0.25f, 48000));
    source->Play();
    source->PlayOneShot(Constant(0.5f, 48000));
    device.Mix(100);
    object->SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
    device.Mix(kFade + 1);
    EXPECT_EQ(device.ActiveVoiceCount(), 0);
    object->SetActive(true);
    device.Mix(100);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, DisablingTheComponentOrHidingAParentStopsIt) {
    source->SetClip(Constant(0.25f, 48000));
    source->Play();
    source->SetEnabled(false);
    EXPECT_FALSE(source->IsPlaying());

    SceneObject* parent = world.CreateObject("Car");
    SceneObject* child = world.CreateObject("Horn", parent);
    auto* horn = child->AddComponent<AudioSource>();
    horn->SetClip(Constant(0.25f, 48000));
    horn->Play();
    EXPECT_TRUE(horn->IsPlaying());
    // The horn's own active flag is untouched; hiding an ancestor is enough to stop it.
    parent->SetActive(false);
    EXPECT_FALSE(horn->IsPlaying());
}

TEST_F(AudioSourceTest, InactiveSourcesRefuseToPlay) {
    source->SetClip(Constant(0.25f, 48000));
    object->SetActive(false);
    source->Play();
    source->PlayOneShot(Constant(0.5f, 480));
    device.Mix(10);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(device.ActiveVoiceCount(), 0);
    EXPECT_TRUE(log.Contains("Play refused: the source on Radio is not active"));
    EXPECT_TRUE(log.Contains("PlayOneShot refused"));
}

TEST_F(AudioSourceTest, PlayOnEnableStartsEachTimeItIsShown) {
    source->SetClip(Constant(0.25f, 48000));
    source->SetPlayOnEnable(true);
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_TRUE(source->IsPlaying());
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_TRUE(source->IsPlaying());
    // Hiding stopped the first playback, so after its fade just the one begun by the second
    // showing is left.
    device.Mix(kFade + 1);
    EXPECT_EQ(device.ActiveVoiceCount(), 1);
}

TEST_F(AudioSourceTest, MissingClipOrDeviceIsLogged) {
    source->Play();
    EXPECT_TRUE(log.Contains("without a clip"));
    source->PlayOneShot(nullptr);
    EXPECT_TRUE(log.Contains("PlayOneShot on Radio without a clip"));

    // This world has no device service registered, so Play must log and return without starting
    // anything.
    engine::World bare;
    auto* lonely = bare.CreateObject("Lonely")->AddComponent<AudioSource>();
    lonely->SetClip(Constant(0.25f, 480));
    lonely->Play();
    EXPECT_FALSE(lonely->IsPlaying());
    EXPECT_TRUE(log.Contains("no audio device in the world; Play skipped"));
}

TEST_F(AudioSourceTest, ClonesTakeTheSettingsButNotThePlayback) {
    source->SetClip(Constant(0.25f, 48000));
    source->SetVolume(0.3f);
    source->SetLoop(true);
    source->SetGroup("Music");
    source->Play();
    SceneObject* copy = world.Clone(*object);
    auto* twin = copy->GetComponent<AudioSource>();
    ASSERT_NE(twin, nullptr);
    EXPECT_EQ(twin->Clip(), source->Clip());
    EXPECT_FLOAT_EQ(twin->Volume(), 0.3f);
    EXPECT_TRUE(twin->IsLooping());
    EXPECT_EQ(twin->Group(), "Music");
    EXPECT_FALSE(twin->IsPlaying());
    twin->Stop();  // stops only its own playback
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioSourceTest, DestroyingTheObjectStopsItsSound) {
    source->SetClip(Constant(0.25f, 48000));
    source->Play();
    world.Destroy(object);
    world.FlushDestroyed();
    // The object and source pointers may no longer be valid here, so the check asks the device
    // alone.
    device.Mix(kFade + 1);
    EXPECT_EQ(device.ActiveVoiceCount(), 0);
}

}  // namespace

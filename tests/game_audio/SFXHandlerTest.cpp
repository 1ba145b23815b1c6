// The sound-effect player: the stored volume becoming the mixer level, the decision to play,
// each play operation reaching the device, and the refusals being logged.

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Audio/SFXHandler.h"
#include "Audio/SFXHandler_Gameplay.h"
#include "General/GeneralData.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/storage/MemoryPreferences.h"
#include "support/LogCatcher.h"

namespace {

class SFXHandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The store must be in place before the refresh, which then reads this test's empty
        // preferences and not values left by an earlier test. The device is registered before any
        // handler exists, because a handler made in a world without one has no mixer.
        GeneralData::SetPreferences(&prefs);
        GeneralData::RefreshGeneralData();
        prefix_ = engine::Log::Prefix();
        engine::Log::SetPrefix("ZR_Pellory: > ");
        world.SetService<engine::AudioDevice>(&device);
    }
    void TearDown() override {
        SFXHandler_Gameplay::Instance.Reset();  // the world goes away without lifecycle calls
        engine::Log::SetPrefix(prefix_);
        // prefs is a member of the fixture and dies with it, so GeneralData must let go of the
        // pointer here.
        GeneralData::SetPreferences(nullptr);
        GeneralData::ResetForTests();
    }

    // A handler created with `volume` as the stored effects volume.
    SFXHandler_Gameplay* Make(float volume) {
        // SetFloat changes the store alone; the refresh carries the volume into GeneralData, and
        // both must come before the handler is created. The mixer level and canPlaySFX are ready
        // when AddComponent returns, with no world step needed.
        prefs.SetFloat("SFX_Volume", volume);
        GeneralData::RefreshGeneralData();
        return world.CreateObject("SFX")->AddComponent<SFXHandler_Gameplay>();
    }
    // A parameter the mixer does not have reads as 12345, far outside the levels expected here, so
    // the comparison fails instead of passing by luck.
    float MixerDb() { return device.Mixer().GetFloat("SFXVolume").value_or(12345.0f); }
    int CountLines(const std::string& line) const {
        int n = 0;
        for (const std::string& l : log.lines) n += l == line ? 1 : 0;
        return n;
    }

    // Members are destroyed in reverse order of declaration: the world goes before the device it
    // points to, and prefs outlives them both.
    engine::MemoryPreferences prefs;
    engine::AudioDevice device{engine::AudioBackend::Silent};
    engine::World world;
    enginetest::LogCatcher log;

private:
    std::string prefix_;
};

using PlayOp = void (SFXHandler_Gameplay::*)(float);
using ClipField = SFXHandler_Gameplay::Clip SFXHandler_Gameplay::*;
// Pairs a play operation with the clip field it uses. Member pointers let one loop run the same
// checks on each sound. The name is also the text expected in the log, so it must match the logged
// operation exactly.
struct Operation {
    const char* name;
    PlayOp play;
    ClipField clip;
};
// A new sound needs a row here to be covered by the looping tests, and a clip of its own, since
// two of them require distinct clips.
const std::vector<Operation> kOperations = {
    {"Play_Button_Click_Sound", &SFXHandler_Gameplay::Play_Button_Click_Sound,
     &SFXHandler_Gameplay::_button_click},
    {"Play_Wake_Up_Sound", &SFXHandler_Gameplay::Play_Wake_Up_Sound, &SFXHandler_Gameplay::_wake_up},
    {"Play_Cash_Register_Sound", &SFXHandler_Gameplay::Play_Cash_Register_Sound,
     &SFXHandler_Gameplay::_cash_register},
    {"Play_Woosh_Sound", &SFXHandler_Gameplay::Play_Woosh_Sound, &SFXHandler_Gameplay::_woosh},
    {"Play_Bill_Slide_Sound", &SFXHandler_Gameplay::Play_Bill_Slide_Sound, &SFXHandler_Gameplay::_bill_slide},
    {"Play_Gain_Something_Sound", &SFXHandler_Gameplay::Play_Gain_Something_Sound,
     &SFXHandler_Gameplay::_gain_something},
    {"Play_Error_Sound", &SFXHandler_Gameplay::Play_Error_Sound, &SFXHandler_Gameplay::_error},
    {"Play_Coin_Sound", &SFXHandler_Gameplay::Play_Coin_Sound, &SFXHandler_Gameplay::_coin},
    {"Play_Text_Message_Sound", &SFXHandler_Gameplay::Play_Text_Message_Sound,
     &SFXHandler_Gameplay::_text_message},
    {"Play_Enter_Bell_Sound", &SFXHandler_Gameplay::Play_Enter_Bell_Sound, &SFXHandler_Gameplay::_enter_bell},
    {"Play_XP_Gain_Sound", &SFXHandler_Gameplay::Play_XP_Gain_Sound, &SFXHandler_Gameplay::_xp_gain},
    {"Play_GridAppear_Sound", &SFXHandler_Gameplay::Play_GridAppear_Sound, &SFXHandler_Gameplay::_gridAppear},
    {"Play_Scan_Sound", &SFXHandler_Gameplay::Play_Scan_Sound, &SFXHandler_Gameplay::_scan},
    {"Play_Wooden_Door_Open_Sound", &SFXHandler_Gameplay::Play_Wooden_Door_Open_Sound,
     &SFXHandler_Gameplay::_door_wooden_open},
    {"Play_Wooden_Door_Close_Sound", &SFXHandler_Gameplay::Play_Wooden_Door_Close_Sound,
     &SFXHandler_Gameplay::_door_wooden_close},
    {"Play_Shutter_Sound", &SFXHandler_Gameplay::Play_Shutter_Sound, &SFXHandler_Gameplay::_shutter},
    {"Play_Vehicle_Door_Sound", &SFXHandler_Gameplay::Play_Vehicle_Door_Sound,
     &SFXHandler_Gameplay::_vehicle_door},
    {"Play_CameraShot_Sound", &SFXHandler_Gameplay::Play_CameraShot_Sound, &SFXHandler_Gameplay::_cameraShot},
    {"Play_Glitch_Sound", &SFXHandler_Gameplay::Play_Glitch_Sound, &SFXHandler_Gameplay::_glitch},
};

TEST_F(SFXHandlerTest, StoredVolumeSetsTheMixerLevelAndWhetherEffectsPlay) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float stored;
        float decibels;
        bool canPlay;
    };
    // The level is 20 * log10(volume) after clamping to 0..1: 0.5 gives -6.0206 dB and 0.1 gives
    // -20. NaN and values over 1 count as full volume, negative ones as silence. 1e-6 would be
    // -120 dB and is held at -80, yet effects still play because the volume is above 0.
    const std::vector<Case> cases = {
        {1.0f, 0.0f, true},    {0.5f, -6.0206f, true}, {0.0f, -80.0f, false}, {-1.0f, -80.0f, false},
        {nan, 0.0f, true},     {3.0f, 0.0f, true},     {-inf, -80.0f, false}, {inf, 0.0f, true},
        {1e-6f, -80.0f, true}, {0.1f, -20.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("stored " + std::to_string(c.stored));
        // None of the cases expects 7 dB, so a handler that leaves the mixer alone cannot pass on
        // the level set by the case before.
        device.Mixer().SetFloat("SFXVolume", 7.0f);
        SFXHandler_Gameplay* sfx = Make(c.stored);
        EXPECT_NEAR(MixerDb(), c.decibels, 0.01f);
        EXPECT_TRUE(std::isfinite(MixerDb()));
        EXPECT_EQ(sfx->canPlaySFX, c.canPlay);
    }
}

TEST_F(SFXHandlerTest, VolumeConversionsHoldTheirBounds) {
    EXPECT_EQ(SFXHandler::ClampVolume(std::numeric_limits<float>::quiet_NaN()), 1.0f);
    EXPECT_EQ(SFXHandler::ClampVolume(-0.25f), 0.0f);
    EXPECT_EQ(SFXHandler::ClampVolume(1.5f), 1.0f);
    EXPECT_EQ(SFXHandler::ClampVolume(0.3f), 0.3f);
    EXPECT_EQ(SFXHandler::VolumeToDecibels(0.0f), engine::AudioMixer::kSilentDb);
    EXPECT_EQ(SFXHandler::VolumeToDecibels(-0.0f), engine::AudioMixer::kSilentDb);
    EXPECT_EQ(SFXHandler::VolumeToDecibels(1.0f), 0.0f);
}

TEST_F(SFXHandlerTest, EveryPlayOperationStartsAVoiceOnTheDevice) {
    SFXHandler_Gameplay* sfx = Make(1.0f);
    ASSERT_TRUE(sfx->audioSource_speaker);
    EXPECT_EQ(SFXHandler_Gameplay::Instance.Get(), sfx);
    for (const Operation& op : kOperations) {
        SCOPED_TRACE(op.name);
        // Ends the sound of the previous operation; the mix lets the device retire its voice, so
        // each count starts from 0.
        device.StopAll();
        device.Mix(1024);
        ASSERT_EQ(device.ActiveVoiceCount(), 0);
        (sfx->*op.play)(1.0f);
        device.Mix(64);
        EXPECT_EQ(device.ActiveVoiceCount(), 1);
        EXPECT_EQ(sfx->audioSource_speaker->OneShotCount(), 1);
    }
    // Refused requests write a log line, so an empty log shows that no operation was turned down.
    EXPECT_TRUE(log.lines.empty()) << log.All();
}

TEST_F(SFXHandlerTest, OverlappingSoundsMix) {
    SFXHandler_Gameplay* sfx = Make(1.0f);
    sfx->Play_Bill_Slide_Sound(2.0f);
    // The same clip again while the first is still going: it gets a voice of its own instead of
    // restarting the other, hence three voices with the coin.
    sfx->Play_Bill_Slide_Sound(2.0f);
    sfx->Play_Coin_Sound(1.0f);
    device.Mix(64);
    EXPECT_EQ(device.ActiveVoiceCount(), 3);
}

TEST_F(SFXHandlerTest, BuiltInClipsAreDistinctRealSounds) {
    SFXHandler_Gameplay* sfx = Make(1.0f);
    std::set<const engine::AudioClip*> seen;
    for (const Operation& op : kOperations) {
        SCOPED_TRACE(op.name);
        const SFXHandler_Gameplay::Clip& clip = sfx->*op.clip;
        ASSERT_NE(clip, nullptr);
        EXPECT_GT(clip->DurationSeconds(), 0.02);
        EXPECT_LT(clip->DurationSeconds(), 3.0);
        float peak = 0.0f;
        // Takes the largest absolute sample, so negative swings count too. Above 0.1 rules out
        // near silence, and at most 1 stays within full scale.
        for (float s : clip->Samples()) peak = std::max(peak, std::abs(s));
        EXPECT_GT(peak, 0.1f);
        EXPECT_LE(peak, 1.0f);
        EXPECT_TRUE(seen.insert(clip.get()).second) << "shares its clip with another operation";
    }
}

TEST_F(SFXHandlerTest, AMissingClipLogsItsOperationInsteadOfPlaying) {
    SFXHandler_Gameplay* sfx = Make(1.0f);
    for (const Operation& op : kOperations) {
        SCOPED_TRACE(op.name);
        log.Clear();
        (sfx->*op.clip).reset();
        (sfx->*op.play)(1.0f);
        device.Mix(64);
        EXPECT_EQ(device.ActiveVoiceCount(), 0);
        ASSERT_EQ(log.lines.size(), 1u);
        // canPlaySFX reads True because the volume allows playing; the missing clip alone stops
        // the sound.
        EXPECT_EQ(log.lines[0], std::string("ZR_Pellory: > SFXHandler > ") + op.name + " > canPlaySFX: True");
    }
}

TEST_F(SFXHandlerTest, SilencedEffectsLogEveryRequestOnce) {
    SFXHandler_Gameplay* sfx = Make(0.0f);
    // Starts the count after the handler is made, so the total of 3 covers just the requests
    // below: one click and two coins. Repeats are not merged.
    log.Clear();
    sfx->Play_Button_Click_Sound(1.0f);
    sfx->Play_Coin_Sound(1.0f);
    sfx->Play_Coin_Sound(1.0f);
    device.Mix(64);
    EXPECT_EQ(device.ActiveVoiceCount(), 0);
    EXPECT_EQ(CountLines("ZR_Pellory: > SFXHandler > Play_Button_Click_Sound > canPlaySFX: False"), 1);
    EXPECT_EQ(CountLines("ZR_Pellory: > SFXHandler > Play_Coin_Sound > canPlaySFX: False"), 2);
    EXPECT_EQ(log.lines.size(), 3u);
}

TEST_F(SFXHandlerTest, SpeakerVolumeAndPauseFollowTheirCalls) {
    SFXHandler_Gameplay* sfx = Make(1.0f);
    sfx->VolumeWasChanged(0.25f);
    EXPECT_FLOAT_EQ(sfx->audioSource_speaker->Volume(), 0.25f);
    sfx->VolumeWasChanged(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(sfx->audioSource_speaker->Volume(), 1.0f);

    sfx->audioSource_speaker->SetClip(sfx->_woosh);
    sfx->audioSource_speaker->Play();
    sfx->Change_AudioSource_PauseState(true);
    EXPECT_TRUE(sfx->audioSource_speaker->IsPaused());
    sfx->Change_AudioSource_PauseState(false);
    EXPECT_FALSE(sfx->audioSource_speaker->IsPaused());

    // Once the flush has completed the destruction, the handler's reference reads as empty. The
    // handler itself lives on, and its calls must cope with that.
    world.Destroy(sfx->audioSource_speaker.Get());
    world.FlushDestroyed();
    sfx->Change_AudioSource_PauseState(true);  // no speaker: nothing happens
    sfx->VolumeWasChanged(0.5f);
    EXPECT_FALSE(sfx->audioSource_speaker);
}

TEST_F(SFXHandlerTest, WithoutADeviceNothingPlaysAndNothingFails) {
    // This world has no device service. GeneralData still uses the fixture's empty preferences,
    // under which effects are allowed, so canPlaySFX is true even with no mixer.
    engine::World bare;
    SFXHandler_Gameplay* sfx = bare.CreateObject("SFX")->AddComponent<SFXHandler_Gameplay>();
    EXPECT_EQ(sfx->_audioMixer, nullptr);
    EXPECT_TRUE(sfx->canPlaySFX);
    sfx->Play_Coin_Sound(1.0f);
    EXPECT_EQ(device.ActiveVoiceCount(), 0);
    bare.Destroy(&sfx->GetObject());
    bare.FlushDestroyed();
    // Destroying the handler clears Instance, so no pointer to it stays behind when this world
    // ends.
    EXPECT_FALSE(SFXHandler_Gameplay::Instance);
}

TEST_F(SFXHandlerTest, ASecondHandlerSharesTheClipsTheFirstMade) {
    // A restart builds the scene and this handler again; the built-in clips are not made twice.
    SFXHandler_Gameplay* first = Make(1.0f);
    // Made while the first handler still lives in the same world; equal addresses below show that
    // the clips are shared and not built again.
    SFXHandler_Gameplay* second = Make(1.0f);
    std::set<const engine::AudioClip*> distinct;
    for (const Operation& op : kOperations) {
        SCOPED_TRACE(op.name);
        ASSERT_NE(first->*op.clip, nullptr);
        EXPECT_EQ((first->*op.clip).get(), (second->*op.clip).get());
        // Duplicates collapse in the set, so its size matches the table's only if no two
        // operations share a clip.
        distinct.insert((first->*op.clip).get());
    }
    // Each operation still has a clip of its own.
    EXPECT_EQ(distinct.size(), kOperations.size());
}

}  // namespace

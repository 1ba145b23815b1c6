/*
 * Prepares the effects volume and the speaker when the component is created, then plays clips on
 * request. OnCreate cleans the stored volume, sends it to the mixer in decibels, fixes canPlaySFX
 * and finds or adds the speaker; PlayClip depends on those last two. Later volume changes go to
 * the speaker alone, not to the mixer or canPlaySFX.
 */
#include "Audio/SFXHandler.h"

#include <cmath>
#include <string>

#include "General/GeneralData.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

float SFXHandler::ClampVolume(float volume) {
    // Must be tested explicitly: comparisons with NaN are false, so it would fall through to the
    // last return.
    if (std::isnan(volume)) return 1.0f;
    if (volume < 0.0f) return 0.0f;
    if (volume > 1.0f) return 1.0f;
    return volume;
}

float SFXHandler::VolumeToDecibels(float volume) {
    const float clamped = ClampVolume(volume);
    // Handled apart because log10(0) is minus infinity.
    if (clamped <= 0.0f) return engine::AudioMixer::kSilentDb;
    const float decibels = 20.0f * std::log10(clamped);
    // 1 gives 0 dB, 0.5 about -6 dB and 0.1 gives -20 dB; very small volumes stop at the floor.
    return decibels < engine::AudioMixer::kSilentDb ? engine::AudioMixer::kSilentDb : decibels;
}

void SFXHandler::OnCreate() {
    const float stored = GeneralData::Instance().SFX_Volume();
    const float volume = ClampVolume(stored);
    // NaN differs from every number, so a stored NaN is logged here too.
    if (volume != stored) {
        engine::Log::Write("SFXHandler", "stored SFX_Volume " + std::to_string(stored) + " held to " +
                                             std::to_string(volume));
    }

    // Without a device the pointer keeps its value, null by default, and creation goes on.
    if (auto* device = GetWorldRef().GetService<engine::AudioDevice>()) _audioMixer = &device->Mixer();
    if (_audioMixer != nullptr) {
        _audioMixer->SetFloat(kVolumeParameter, VolumeToDecibels(volume));
    } else {
        engine::Log::Write("SFXHandler", "no audio device; the effects volume is not applied");
    }
    canPlaySFX = volume > 0.0f;

    // A speaker assigned beforehand is kept; next comes one already on the object, and a new one
    // is the last resort.
    if (!audioSource_speaker) {
        engine::AudioSource* speaker = GetObject().GetComponent<engine::AudioSource>();
        if (speaker == nullptr) speaker = GetObject().AddComponent<engine::AudioSource>();
        audioSource_speaker = speaker;
    }
}

void SFXHandler::VolumeWasChanged(float newVolume) {
    if (engine::AudioSource* speaker = audioSource_speaker.Get()) speaker->SetVolume(ClampVolume(newVolume));
}

void SFXHandler::Change_AudioSource_PauseState(bool pause) {
    engine::AudioSource* speaker = audioSource_speaker.Get();
    if (speaker == nullptr) return;
    if (pause) {
        speaker->Pause();
    } else {
        speaker->UnPause();
    }
}

void SFXHandler::PlayClip(std::string_view operation, const std::shared_ptr<const engine::AudioClip>& clip,
                          float volumeScale) {
    // The three conditions share one log line, so "canPlaySFX: True" in the log points to a
    // missing clip or speaker.
    engine::AudioSource* speaker = audioSource_speaker.Get();
    if (canPlaySFX && clip != nullptr && speaker != nullptr) {
        speaker->PlayOneShot(clip, volumeScale);
        return;
    }
    engine::Log::Write("SFXHandler",
                       std::string(operation) + " > canPlaySFX: " + (canPlaySFX ? "True" : "False"));
}

#pragma once
// SFXHandler: the base of the sound-effect player. When created it reads the stored effects
// volume, turns it into the mixer's "SFXVolume" level and decides once whether effects may
// play at all; it owns the speaker (an AudioSource) that fires the one-shot clips.
//
// The stored volume is clamped to [0, 1] here (anything not a number counts as full volume),
// so a damaged setting can never drive the mixer to minus infinity: a volume of 0 maps to the
// mixer's silent floor. Derived classes call PlayClip from their play operations; a refused
// request (effects off, clip or speaker missing) is logged with the operation's name.

#include <memory>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class SFXHandler : public engine::Component {
public:
    static constexpr const char* kVolumeParameter = "SFXVolume";

    // The stored volume made safe: not a number gives 1, the rest is held within [0, 1].
    static float ClampVolume(float volume);
    // 20 log10(volume) dB for a clamped volume, never below the mixer's silent floor.
    static float VolumeToDecibels(float volume);

    // The mixer of the world's audio device (a service, not a scene object); null when the
    // world has no device.
    engine::AudioMixer* _audioMixer = nullptr;
    // Plays the one-shots; taken from this object (or added to it) when not set.
    engine::Ref<engine::AudioSource> audioSource_speaker;
    // Decided when the object is created: the stored volume is above 0.
    bool canPlaySFX = false;

    // Sets the speaker's volume (clamped to [0, 1]).
    void VolumeWasChanged(float newVolume);
    // Pauses or resumes the speaker; nothing without one.
    void Change_AudioSource_PauseState(bool pause);

    std::string_view TypeName() const override { return "SFXHandler"; }

protected:
    void OnCreate() override;

    // Plays `clip` once at `volumeScale` when allowed, else logs "<operation> > canPlaySFX: ...".
    void PlayClip(std::string_view operation, const std::shared_ptr<const engine::AudioClip>& clip,
                  float volumeScale);
};

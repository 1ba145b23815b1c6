/*
 * Drives voices on the world's audio device and keeps just their ids: one in voice_ for the main
 * clip, where 0 means none, and a list for one-shots. Starting a sound goes through CanPlay, the
 * clip check and then Device, and the settings are handed over at that point. Later calls pass the
 * stored id back to the device, which holds the playback state.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace engine {

// voice_ and oneShots_ are left at their defaults; with shared ids, stopping the copy would
// silence the original.
AudioSource::AudioSource(const AudioSource& other)
    : Cloneable<AudioSource>(other),
      clip_(other.clip_),
      volume_(other.volume_),
      loop_(other.loop_),
      playOnEnable_(other.playOnEnable_),
      group_(other.group_) {}

// An empty action makes the lookup quiet, for calls where a missing device is no news; a named one
// is logged.
AudioDevice* AudioSource::Device(std::string_view action) const {
    World* world = GetWorld();
    AudioDevice* device = world != nullptr ? world->GetService<AudioDevice>() : nullptr;
    if (device == nullptr && !action.empty()) {
        Log::Write("Audio", "no audio device in the world; " + std::string(action) + " skipped");
    }
    return device;
}

bool AudioSource::CanPlay(std::string_view action) const {
    if (GetWorld() == nullptr || !IsActiveAndEnabled()) {
        const std::string where = GetWorld() != nullptr ? GetObject().Path() : std::string("(unattached)");
        Log::Write("Audio", std::string(action) + " refused: the source on " + where + " is not active");
        return false;
    }
    return true;
}

void AudioSource::SetVolume(float volume) {
    // A value that is not finite becomes silence. One-shots already sounding keep the volume they
    // started with.
    volume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    if (voice_ != 0) {
        if (AudioDevice* device = Device({})) device->SetVolume(voice_, volume_);
    }
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    if (voice_ != 0) {
        if (AudioDevice* device = Device({})) device->SetLoop(voice_, loop_);
    }
}

void AudioSource::Play() {
    if (!CanPlay("Play")) return;
    if (clip_ == nullptr) {
        Log::Write("Audio", "Play on " + GetObject().Path() + " without a clip");
        return;
    }
    AudioDevice* device = Device("Play");
    if (device == nullptr) return;
    // The old voice is stopped before its id is overwritten, since nothing could reach it
    // afterwards.
    if (voice_ != 0) device->Stop(voice_);
    voice_ = device->Play(clip_, {volume_, loop_, group_});
}

void AudioSource::Stop() {
    AudioDevice* device = Device({});
    if (device != nullptr) {
        if (voice_ != 0) device->Stop(voice_);
        for (VoiceId shot : oneShots_) device->Stop(shot);
    }
    // The ids are dropped even when there is no device, so the source never holds on to stale
    // voices.
    voice_ = 0;
    oneShots_.clear();
}

void AudioSource::Pause() {
    if (voice_ == 0) return;
    if (AudioDevice* device = Device({})) device->SetPaused(voice_, true);
}

void AudioSource::UnPause() {
    if (voice_ == 0) return;
    if (AudioDevice* device = Device({})) device->SetPaused(voice_, false);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (!CanPlay("PlayOneShot")) return;
    if (clip == nullptr) {
        Log::Write("Audio", "PlayOneShot on " + GetObject().Path() + " without a clip");
        return;
    }
    AudioDevice* device = Device("PlayOneShot");
    if (device == nullptr) return;
    const float scale = std::isfinite(volumeScale) ? std::clamp(volumeScale, 0.0f, 1.0f) : 0.0f;
    // Ended shots are pruned before each new one, which keeps the list from growing over a long
    // run.
    std::erase_if(oneShots_, [device](VoiceId shot) { return !device->IsPlaying(shot); });
    // The scale multiplies the source's volume: 0.5 with a scale of 0.5 plays at 0.25. An id of 0
    // is not kept.
    if (VoiceId shot = device->Play(std::move(clip), {volume_ * scale, false, group_}))
        oneShots_.push_back(shot);
}

// voice_ stays set after a clip ends, so a nonzero id alone does not mean sound; the device has to
// be asked.
bool AudioSource::IsPlaying() const {
    AudioDevice* device = voice_ != 0 ? Device({}) : nullptr;
    return device != nullptr && device->IsPlaying(voice_);
}

bool AudioSource::IsPaused() const {
    AudioDevice* device = voice_ != 0 ? Device({}) : nullptr;
    return device != nullptr && device->IsPaused(voice_);
}

double AudioSource::Time() const {
    AudioDevice* device = voice_ != 0 ? Device({}) : nullptr;
    return device != nullptr ? device->PlaybackSeconds(voice_) : 0.0;
}

int AudioSource::OneShotCount() const {
    AudioDevice* device = Device({});
    if (device == nullptr) return 0;
    std::erase_if(oneShots_, [device](VoiceId shot) { return !device->IsPlaying(shot); });
    return static_cast<int>(oneShots_.size());
}

void AudioSource::OnEnable() {
    // The clip is checked here so that a source without one is enabled quietly, not with Play's
    // log line.
    if (playOnEnable_ && clip_ != nullptr) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace engine

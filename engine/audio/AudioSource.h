#pragma once
// AudioSource: a component that plays clips on the world's AudioDevice (the service the app
// registers with World::SetService<AudioDevice>).
//
// Play starts its clip from the beginning (restarting it if it already plays); PlayOneShot
// fires a clip that overlaps whatever else the source plays and frees itself when it ends.
// Volume and loop changes reach the playing clip at once. A source on an inactive object, or
// disabled, plays nothing: it stops when it stops being active, and Play is refused (logged)
// until it is active again. Without a device in the world, playing is logged and skipped.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/scene/Component.h"

namespace engine {

class AudioSource : public Cloneable<AudioSource> {
public:
    AudioSource() = default;
    // A copy takes the settings, not what is playing.
    AudioSource(const AudioSource& other);

    void SetClip(std::shared_ptr<const AudioClip> clip) { clip_ = std::move(clip); }
    const std::shared_ptr<const AudioClip>& Clip() const { return clip_; }
    // 0..1; applies to the playing clip too.
    void SetVolume(float volume);
    float Volume() const { return volume_; }
    void SetLoop(bool loop);
    bool IsLooping() const { return loop_; }
    // The mixer group it plays through ("SFX" unless set).
    void SetGroup(std::string group) { group_ = std::move(group); }
    const std::string& Group() const { return group_; }
    // Plays the clip each time the source becomes active and enabled.
    void SetPlayOnEnable(bool playOnEnable) { playOnEnable_ = playOnEnable; }
    bool IsPlayOnEnable() const { return playOnEnable_; }

    void Play();
    // Stops the clip and the one-shots.
    void Stop();
    void Pause();
    void UnPause();
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);
    // The clip is playing (not paused, not ended); one-shots do not count.
    bool IsPlaying() const;
    bool IsPaused() const;
    // Seconds into the clip.
    double Time() const;
    // One-shots still sounding.
    int OneShotCount() const;

    std::string_view TypeName() const override { return "AudioSource"; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    AudioDevice* Device(std::string_view action) const;
    bool CanPlay(std::string_view action) const;

    std::shared_ptr<const AudioClip> clip_;
    float volume_ = 1.0f;
    bool loop_ = false;
    bool playOnEnable_ = false;
    std::string group_ = "SFX";
    VoiceId voice_ = 0;
    mutable std::vector<VoiceId> oneShots_;
};

}  // namespace engine

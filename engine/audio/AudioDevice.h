#pragma once
// AudioDevice: the sound output and its mixer of voices.
//
// With the SDL backend it opens the default output (float stereo at 48 kHz; SDL converts for
// the hardware) and mixes in SDL's audio callback. Headless, or when no output opens (no
// driver, SDL_AUDIODRIVER=dummy, CI), it is a silent device: nothing is heard, and the game
// loop calls Mix(frames) so playback still advances, ends and loops as it would.
//
// Threads: the game thread plays, stops and queries voices; the mixing thread owns the voices.
// Between them is a mutex-guarded command queue (held only to push or to swap it out) and,
// back the other way, each voice's position and end flag as atomics. Commands take effect at
// the next mixed block, so queries lag by at most one block. Stops, pauses and volume changes
// ramp over kFadeFrames to avoid clicks; a voice starts at its full gain.

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"

namespace engine {

enum class AudioBackend { Sdl, Silent };

using VoiceId = std::uint64_t;  // 0 is never a voice

struct PlayOptions {
    float volume = 1.0f;  // 0..1
    bool loop = false;
    std::string_view group = "SFX";
};

class AudioDevice {
public:
    static constexpr int kSampleRate = 48000;
    static constexpr int kChannels = 2;
    static constexpr int kFadeFrames = 96;  // 2 ms
    static constexpr int kMaxVoices = 64;

    explicit AudioDevice(AudioBackend backend);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    bool IsSilent() const { return device_ == 0; }
    // The SDL driver in use, or "silent".
    const std::string& DriverName() const { return driverName_; }
    AudioMixer& Mixer() { return mixer_; }
    const AudioMixer& Mixer() const { return mixer_; }

    // Starts a voice; 0 (logged) for a null clip or when every voice is busy.
    VoiceId Play(std::shared_ptr<const AudioClip> clip, const PlayOptions& options = {});
    void Stop(VoiceId voice);
    void StopAll();
    void SetPaused(VoiceId voice, bool paused);
    void SetVolume(VoiceId voice, float volume);
    void SetLoop(VoiceId voice, bool loop);
    // Started and not yet ended or stopped, and not paused.
    bool IsPlaying(VoiceId voice) const;
    bool IsPaused(VoiceId voice) const;
    // Seconds into the clip, as of the last mixed block.
    double PlaybackSeconds(VoiceId voice) const;
    // Voices the mixer still holds, as of its last block.
    int ActiveVoiceCount() const { return activeVoices_.load(); }

    // The game loop's share: on a silent device mixes `frames` into nothing; a real device
    // is driven by its callback and only tidies up here.
    void Mix(int frames);
    // Mix for `seconds` of real time, carrying the part of a frame left over.
    void Advance(float seconds);
    // Mixes the next frames into `interleaved` (stereo), overwriting it. The callback's work;
    // tests and offline rendering call it on a silent device.
    void Render(std::span<float> interleaved);

private:
    struct VoiceStatus {
        std::atomic<double> position{0.0};  // clip frames
        std::atomic<bool> finished{false};
    };
    struct Record {
        std::shared_ptr<VoiceStatus> status;
        double clipRate = kSampleRate;
        bool paused = false;
    };
    enum class CommandKind { Start, Stop, StopAll, Pause, Resume, Volume, Loop };
    struct Command {
        CommandKind kind = CommandKind::Start;
        VoiceId id = 0;
        std::shared_ptr<const AudioClip> clip;
        std::shared_ptr<VoiceStatus> status;
        float volume = 1.0f;
        bool loop = false;
        int group = 0;
    };
    struct Voice {
        VoiceId id = 0;
        std::shared_ptr<const AudioClip> clip;
        std::shared_ptr<VoiceStatus> status;
        double position = 0.0;
        double step = 1.0;
        float volume = 1.0f;
        int group = 0;
        bool loop = false;
        bool paused = false;
        bool stopping = false;
        bool done = false;
        float gain = 0.0f;
        float target = 0.0f;
        float gainStep = 0.0f;
        int rampLeft = 0;
    };

    static void Callback(void* userdata, std::uint8_t* stream, int length);
    void OpenSdl();
    void Push(Command command);
    void Prune();
    void Apply(Command& command);
    void MixVoice(Voice& voice, std::span<float> out, std::size_t frames) const;
    Voice* FindVoice(VoiceId id);

    AudioMixer mixer_;
    std::uint32_t device_ = 0;  // SDL_AudioDeviceID
    bool ownsSubsystem_ = false;
    std::string driverName_ = "silent";

    // game thread
    VoiceId nextId_ = 1;
    std::unordered_map<VoiceId, Record> records_;
    std::vector<float> scratch_;
    double carryFrames_ = 0.0;
    bool hasToldBusy_ = false;

    std::mutex commandMutex_;
    std::vector<Command> commands_;

    // mixing thread
    std::mutex renderMutex_;
    std::vector<Command> applying_;
    std::vector<Voice> voices_;
    std::vector<float> gains_;
    std::atomic<int> activeVoices_{0};
};

}  // namespace engine

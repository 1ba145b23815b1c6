/*
 * Plays clips by mixing voices into float stereo blocks. Calls on the game thread update records_
 * and queue commands; Render takes the queue, applies it, mixes the voices and publishes position
 * and end through the status that record and voice share. Prune then drops the records of ended
 * voices. With an open output SDL's callback drives Render; otherwise Advance turns elapsed time
 * into frames and Mix calls the same Render, so playback follows one path either way.
 */
#include "engine/audio/AudioDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr std::size_t kScratchFrames = 1024;

}  // namespace

AudioDevice::AudioDevice(AudioBackend backend) {
    // Room beyond kMaxVoices, because a stopped voice gives up its record at once but stays here
    // until its fade ends.
    voices_.reserve(kMaxVoices * 2);
    commands_.reserve(256);
    applying_.reserve(256);
    if (backend == AudioBackend::Sdl) OpenSdl();
}

AudioDevice::~AudioDevice() {
    // Must come first: the callback uses this object's voices and mixer, which are destroyed after
    // this body.
    if (device_ != 0) SDL_CloseAudioDevice(device_);  // waits for a running callback
    if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioDevice::OpenSdl() {
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::Write("Audio", std::string("no audio driver (") + SDL_GetError() + "); mixing silently");
            return;
        }
        // Set only when the subsystem was started here, so audio that someone else initialised is
        // not shut down.
        ownsSubsystem_ = true;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    const std::string driverName = driver != nullptr ? driver : "";
    auto fallBack = [this](const std::string& why) {
        Log::Write("Audio", why + "; mixing silently");
        if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        ownsSubsystem_ = false;
    };
    // The dummy driver would open successfully; treating it as silent leaves the game loop to
    // drive playback through Mix.
    if (driverName.empty() || driverName == "dummy") {
        fallBack("audio driver '" + driverName + "' plays nothing");
        return;
    }
    SDL_AudioSpec want{};
    want.freq = kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = kChannels;
    want.samples = 512;
    want.callback = &AudioDevice::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts our float stereo to whatever the hardware takes.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        fallBack("no audio output opened on '" + driverName + "' (" + SDL_GetError() + ")");
        return;
    }
    driverName_ = driverName;
    // SDL opens a device paused, so the callback starts running only from here.
    SDL_PauseAudioDevice(device_, 0);
    Log::Write("Audio", "output open on '" + driverName + "', 48000 Hz stereo");
}

void AudioDevice::Callback(void* userdata, std::uint8_t* stream, int length) {
    auto* self = static_cast<AudioDevice*>(userdata);
    // SDL gives the length in bytes: 4096 bytes are 1024 floats, or 512 stereo frames.
    const std::size_t count = static_cast<std::size_t>(length) / sizeof(float);
    self->Render(std::span<float>(reinterpret_cast<float*>(stream), count));
}

// --- game thread ---

void AudioDevice::Push(Command command) {
    std::lock_guard lock(commandMutex_);
    commands_.push_back(std::move(command));
}

void AudioDevice::Prune() {
    std::erase_if(records_, [](const auto& entry) { return entry.second.status->finished.load(); });
}

VoiceId AudioDevice::Play(std::shared_ptr<const AudioClip> clip, const PlayOptions& options) {
    if (clip == nullptr) {
        Log::Write("Audio", "play without a clip ignored");
        return 0;
    }
    Prune();
    // Counts records, not mixer voices, so voices that are still fading out after Stop do not use
    // up places.
    if (records_.size() >= static_cast<std::size_t>(kMaxVoices)) {
        // Told once per crowding, not for every refused sound.
        if (!hasToldBusy_) {
            Log::Write("Audio", "all " + std::to_string(kMaxVoices) + " voices busy; '" + clip->Name() +
                                    "' and further sounds not played until one ends");
        }
        hasToldBusy_ = true;
        return 0;
    }
    hasToldBusy_ = false;
    int group = AudioMixer::kMasterGroup;
    if (std::optional<int> found = mixer_.FindGroup(options.group)) {
        group = *found;
    } else {
        Log::Write("Audio", "unknown mixer group '" + std::string(options.group) + "'; '" + clip->Name() +
                                "' plays on Master");
    }
    const VoiceId id = nextId_++;
    auto status = std::make_shared<VoiceStatus>();
    // Takes the clip's rate before the clip is moved into the command; PlaybackSeconds needs it
    // later.
    records_[id] = Record{status, static_cast<double>(clip->SampleRate()), false};
    Command command;
    command.kind = CommandKind::Start;
    command.id = id;
    command.clip = std::move(clip);
    command.status = std::move(status);
    // std::clamp would pass NaN through, so a volume that is not finite becomes silence.
    command.volume = std::isfinite(options.volume) ? std::clamp(options.volume, 0.0f, 1.0f) : 0.0f;
    command.loop = options.loop;
    command.group = group;
    Push(std::move(command));
    return id;
}

void AudioDevice::Stop(VoiceId voice) {
    auto it = records_.find(voice);
    if (it == records_.end()) return;
    // The voice reads as ended at once on the game side. The mixer never reads this flag; it acts
    // on the queued command and fades the sound out.
    it->second.status->finished.store(true);
    records_.erase(it);
    Push({CommandKind::Stop, voice, nullptr, nullptr, 0.0f, false, 0});
}

void AudioDevice::StopAll() {
    for (auto& [id, record] : records_) record.status->finished.store(true);
    records_.clear();
    Push({CommandKind::StopAll, 0, nullptr, nullptr, 0.0f, false, 0});
}

void AudioDevice::SetPaused(VoiceId voice, bool paused) {
    auto it = records_.find(voice);
    // Repeating the current state queues nothing.
    if (it == records_.end() || it->second.status->finished.load() || it->second.paused == paused) return;
    it->second.paused = paused;
    Push({paused ? CommandKind::Pause : CommandKind::Resume, voice, nullptr, nullptr, 0.0f, false, 0});
}

void AudioDevice::SetVolume(VoiceId voice, float volume) {
    if (records_.count(voice) == 0) return;
    const float clamped = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    Push({CommandKind::Volume, voice, nullptr, nullptr, clamped, false, 0});
}

void AudioDevice::SetLoop(VoiceId voice, bool loop) {
    if (records_.count(voice) == 0) return;
    Push({CommandKind::Loop, voice, nullptr, nullptr, 0.0f, loop, 0});
}

bool AudioDevice::IsPlaying(VoiceId voice) const {
    auto it = records_.find(voice);
    return it != records_.end() && !it->second.paused && !it->second.status->finished.load();
}

bool AudioDevice::IsPaused(VoiceId voice) const {
    auto it = records_.find(voice);
    return it != records_.end() && it->second.paused && !it->second.status->finished.load();
}

double AudioDevice::PlaybackSeconds(VoiceId voice) const {
    auto it = records_.find(voice);
    if (it == records_.end()) return 0.0;
    // Position counts frames at the clip's own rate: 22050 in a 44100 Hz clip is 0.5 seconds.
    return it->second.status->position.load() / it->second.clipRate;
}

void AudioDevice::Mix(int frames) {
    // With a real output the callback already renders; rendering here too would advance the voices
    // twice.
    if (IsSilent()) {
        scratch_.resize(kScratchFrames * kChannels);
        for (int left = std::max(frames, 0); left > 0;) {
            // 2500 frames are mixed as 1024, 1024 and 452, which keeps the scratch buffer at a
            // fixed size.
            const int now = std::min(left, static_cast<int>(kScratchFrames));
            Render(std::span<float>(scratch_.data(), static_cast<std::size_t>(now) * kChannels));
            left -= now;
        }
    }
    Prune();
}

void AudioDevice::Advance(float seconds) {
    if (!std::isfinite(seconds) || seconds <= 0.0f) return;
    // At 0.0101 seconds a call, about 484.8 frames are due: 484 are mixed and 0.8 carried, so the
    // next call mixes 485. Without the carry playback would drift behind.
    carryFrames_ += static_cast<double>(seconds) * kSampleRate;
    const double whole = std::floor(carryFrames_);
    carryFrames_ -= whole;
    // A long stall (a debugger, a suspended app) is not caught up beyond ten seconds.
    Mix(static_cast<int>(std::min(whole, 10.0 * kSampleRate)));
}

// --- mixing thread ---

AudioDevice::Voice* AudioDevice::FindVoice(VoiceId id) {
    for (Voice& voice : voices_) {
        if (voice.id == id && !voice.done) return &voice;
    }
    return nullptr;
}

void AudioDevice::Apply(Command& command) {
    if (command.kind == CommandKind::Start) {
        Voice voice;
        voice.id = command.id;
        // Clip frames to move per output frame: a 44100 Hz clip steps by 0.91875. Read before the
        // clip is moved away below.
        voice.step = static_cast<double>(command.clip->SampleRate()) / kSampleRate;
        voice.clip = std::move(command.clip);
        voice.status = std::move(command.status);
        voice.volume = command.volume;
        voice.loop = command.loop;
        voice.group = command.group;
        const float groupGain = voice.group < static_cast<int>(gains_.size()) ? gains_[voice.group] : 0.0f;
        // Equal gain and target mean no ramp, so the attack of the sound is not softened.
        voice.gain = voice.target = voice.volume * groupGain;
        voices_.push_back(std::move(voice));
        return;
    }
    if (command.kind == CommandKind::StopAll) {
        // Reaches only voices started earlier in the queue; a Start queued after the StopAll still
        // plays.
        for (Voice& voice : voices_) voice.stopping = true;
        return;
    }
    Voice* voice = FindVoice(command.id);
    // The voice may have ended by itself before the command arrived, which is no error.
    if (voice == nullptr) return;
    switch (command.kind) {
        case CommandKind::Stop:
            voice->stopping = true;
            break;
        case CommandKind::Pause:
            voice->paused = true;
            break;
        case CommandKind::Resume:
            voice->paused = false;
            break;
        case CommandKind::Volume:
            voice->volume = command.volume;
            break;
        case CommandKind::Loop:
            voice->loop = command.loop;
            break;
        default:
            break;
    }
}

void AudioDevice::MixVoice(Voice& voice, std::span<float> out, std::size_t frames) const {
    const float groupGain = voice.group < static_cast<int>(gains_.size()) ? gains_[voice.group] : 0.0f;
    const float target = voice.stopping || voice.paused ? 0.0f : voice.volume * groupGain;
    // Volume, group gain, pause and stop all show up here as a changed target, so Apply only has
    // to store values. The ramp starts from the present gain: pausing at 0.8 steps by -0.8 / 96 a
    // frame, and resuming midway does not jump.
    if (target != voice.target) {
        voice.target = target;
        voice.rampLeft = kFadeFrames;
        voice.gainStep = (target - voice.gain) / static_cast<float>(kFadeFrames);
    }
    const AudioClip& clip = *voice.clip;
    const std::size_t count = clip.FrameCount();
    const bool isStereo = clip.Channels() == 2;
    for (std::size_t f = 0; f < frames; ++f) {
        // A fade has reached zero. A stopping voice ends and a paused one waits, but one merely at
        // volume 0 runs on silently and keeps its time.
        if (voice.rampLeft == 0 && voice.gain == 0.0f) {
            if (voice.stopping) voice.done = true;
            if (voice.stopping || voice.paused) return;  // a paused voice holds its place
        }
        // Position is below the frame count here: it starts at 0 in a clip that is never empty,
        // and the end test below wraps it or ends the voice.
        const auto index = static_cast<std::size_t>(voice.position);
        const double fraction = voice.position - static_cast<double>(index);
        float left = clip.Sample(index, 0);
        float right = isStereo ? clip.Sample(index, 1) : left;
        if (fraction > 0.0) {
            // Linear interpolation towards the next frame (the first again when looping).
            const std::size_t next = index + 1 < count ? index + 1 : 0;
            // Without a loop the last frame blends towards silence, not back to the start of the
            // clip.
            const bool hasNext = index + 1 < count || voice.loop;
            const float nextLeft = hasNext ? clip.Sample(next, 0) : 0.0f;
            const float nextRight = hasNext ? (isStereo ? clip.Sample(next, 1) : nextLeft) : 0.0f;
            const auto t = static_cast<float>(fraction);
            left += (nextLeft - left) * t;
            right += (nextRight - right) * t;
        }
        out[f * 2] += left * voice.gain;
        out[f * 2 + 1] += right * voice.gain;
        if (voice.rampLeft > 0) {
            // The last step lands exactly on the target. Added steps could miss zero by rounding,
            // and the test for a finished fade would then fail.
            voice.gain = --voice.rampLeft == 0 ? voice.target : voice.gain + voice.gainStep;
        }
        voice.position += voice.step;
        if (voice.position >= static_cast<double>(count)) {
            if (!voice.loop) {
                // Holds the published position at the clip's length, though the last step may have
                // passed it.
                voice.position = static_cast<double>(count);
                voice.done = true;
                return;
            }
            // One step can be longer than a tiny clip: at step 8 with 3 frames, position 2 goes to
            // 10 and wraps to 1. Subtracting the length once would leave 7, out of range.
            voice.position = std::fmod(voice.position, static_cast<double>(count));
        }
    }
}

void AudioDevice::Render(std::span<float> interleaved) {
    std::lock_guard renderLock(renderMutex_);
    {
        std::lock_guard lock(commandMutex_);
        // applying_ was emptied by the last call, so the two buffers trade places and the game
        // thread waits only for the swap.
        applying_.swap(commands_);
    }
    // Must precede Apply, which takes a new voice's starting gain from gains_.
    mixer_.CopyGains(gains_);
    for (Command& command : applying_) Apply(command);
    applying_.clear();

    std::fill(interleaved.begin(), interleaved.end(), 0.0f);
    const std::size_t frames = interleaved.size() / kChannels;
    for (Voice& voice : voices_) {
        if (!voice.done) MixVoice(voice, interleaved, frames);
        // Published before the erase below, since a finished voice leaves the list with its status
        // pointer.
        voice.status->position.store(voice.position);
        if (voice.done) voice.status->finished.store(true);
    }
    std::erase_if(voices_, [](const Voice& voice) { return voice.done; });
    // Voices add up without limit: two at 0.8 give 1.6, which is cut to 1.0.
    for (float& sample : interleaved) sample = std::clamp(sample, -1.0f, 1.0f);
    activeVoices_.store(static_cast<int>(voices_.size()));
}

}  // namespace engine

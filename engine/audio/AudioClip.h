#pragma once
// AudioClip: a sound held in memory as float samples, mono or stereo, at its own sample rate.
//
// Clips are immutable once made and shared (std::shared_ptr<const AudioClip>) between the
// game and the mixer thread, so a clip stays alive while any voice still plays it. They come
// from small WAV files (WavReader) or are synthesised in code (ClipSynth, ClipPresets).

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    // Checks the data (1 or 2 channels, a positive rate, whole frames, finite samples within
    // [-1, 1]); logs and returns null when it does not hold.
    static std::shared_ptr<const AudioClip> Create(std::string name, int channels, int sampleRate,
                                                   std::vector<float> interleaved);

    const std::string& Name() const { return name_; }
    int Channels() const { return channels_; }
    int SampleRate() const { return sampleRate_; }
    std::size_t FrameCount() const { return samples_.size() / static_cast<std::size_t>(channels_); }
    double DurationSeconds() const { return static_cast<double>(FrameCount()) / sampleRate_; }
    // Interleaved samples, FrameCount() * Channels() of them.
    const std::vector<float>& Samples() const { return samples_; }
    float Sample(std::size_t frame, int channel) const {
        return samples_[frame * static_cast<std::size_t>(channels_) + static_cast<std::size_t>(channel)];
    }

private:
    AudioClip(std::string name, int channels, int sampleRate, std::vector<float> samples)
        : name_(std::move(name)),
          channels_(channels),
          sampleRate_(sampleRate),
          samples_(std::move(samples)) {}

    std::string name_;
    int channels_ = 1;
    int sampleRate_ = 48000;
    std::vector<float> samples_;
};

}  // namespace engine

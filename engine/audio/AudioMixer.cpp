/*
 * Turns decibel settings into linear gains for a tree of groups held in one vector, each naming
 * its parent by index. SetFloat stores a level by parameter name, and GainLocked multiplies the
 * gains up the parent chain when they are read. Groups are appended and not removed, so an index
 * from FindGroup stays valid.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

AudioMixer::AudioMixer() {
    // Master must come first: kMasterGroup is index 0, and its parent of -1 ends the walk in
    // GainLocked.
    groups_.push_back({"Master", "MasterVolume", -1, 0.0f});
    groups_.push_back({"Music", "MusicVolume", kMasterGroup, 0.0f});
    groups_.push_back({"SFX", "SFXVolume", kMasterGroup, 0.0f});
}

bool AudioMixer::AddGroup(std::string name, std::string parameter, std::string_view parent) {
    std::lock_guard lock(mutex_);
    int parentIndex = -1;
    for (std::size_t i = 0; i < groups_.size(); ++i) {
        if (groups_[i].name == name || groups_[i].parameter == parameter) {
            Log::Write("Audio", "mixer group '" + name + "' or parameter '" + parameter + "' already exists");
            return false;
        }
        // The parent is already stored, so its index is lower than the new group's and no cycle
        // can form.
        if (groups_[i].name == parent) parentIndex = static_cast<int>(i);
    }
    if (parentIndex < 0) {
        Log::Write("Audio", "mixer group '" + name + "' has an unknown parent '" + std::string(parent) + "'");
        return false;
    }
    groups_.push_back({std::move(name), std::move(parameter), parentIndex, 0.0f});
    return true;
}

std::optional<int> AudioMixer::FindGroup(std::string_view name) const {
    std::lock_guard lock(mutex_);
    for (std::size_t i = 0; i < groups_.size(); ++i) {
        if (groups_[i].name == name) return static_cast<int>(i);
    }
    return std::nullopt;
}

int AudioMixer::GroupCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(groups_.size());
}

bool AudioMixer::SetFloat(std::string_view parameter, float decibels) {
    std::lock_guard lock(mutex_);
    for (Group& group : groups_) {
        if (group.parameter != parameter) continue;
        if (!std::isfinite(decibels)) {
            Log::Write("Audio",
                       "mixer parameter '" + std::string(parameter) + "' refused a value that is not finite");
            return false;
        }
        // Capped from above only: 30 is stored as 20, while -200 reads back as -200 though its
        // gain is 0.
        group.decibels = std::min(decibels, kMaxDb);
        return true;
    }
    Log::Write("Audio", "mixer has no parameter '" + std::string(parameter) + "'");
    return false;
}

std::optional<float> AudioMixer::GetFloat(std::string_view parameter) const {
    std::lock_guard lock(mutex_);
    for (const Group& group : groups_) {
        if (group.parameter == parameter) return group.decibels;
    }
    return std::nullopt;
}

float AudioMixer::DecibelsToGain(float decibels) {
    if (!(decibels > kSilentDb)) return 0.0f;  // also NaN
    return std::pow(10.0f, std::min(decibels, kMaxDb) / 20.0f);
}

// The caller holds mutex_, which is not recursive, and passes a valid index. With SFX and Master
// both at -6 dB, SFX gets about 0.501 * 0.501 = 0.251.
float AudioMixer::GainLocked(int group) const {
    float gain = 1.0f;
    for (int at = group; at >= 0; at = groups_[static_cast<std::size_t>(at)].parent) {
        gain *= DecibelsToGain(groups_[static_cast<std::size_t>(at)].decibels);
    }
    return gain;
}

float AudioMixer::GroupGain(int group) const {
    std::lock_guard lock(mutex_);
    if (group < 0 || group >= static_cast<int>(groups_.size())) return 0.0f;
    return GainLocked(group);
}

// One lock spans the whole copy, so the gains all belong to the same moment.
void AudioMixer::CopyGains(std::vector<float>& gains) const {
    std::lock_guard lock(mutex_);
    gains.resize(groups_.size());
    for (std::size_t i = 0; i < groups_.size(); ++i) gains[i] = GainLocked(static_cast<int>(i));
}

}  // namespace engine

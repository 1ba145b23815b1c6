#pragma once
// AudioMixer: named groups of voices ("Master", "Music", "SFX" ...) whose volumes are exposed
// as parameters in decibels, the way a settings menu drives them: SetFloat("SFXVolume", dB).
//
// A group's gain is 10^(dB/20) times its parent's; at kSilentDb and below it is exactly 0.
// Values that are not finite are refused (and logged), values above kMaxDb are held there.
// The mixer is shared by the game thread, which sets values, and the device's mixing thread,
// which reads the gains once per block, so every method takes its lock.

#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioMixer {
public:
    static constexpr float kSilentDb = -80.0f;
    static constexpr float kMaxDb = 20.0f;
    static constexpr int kMasterGroup = 0;

    // Starts with Master ("MasterVolume"), and Music ("MusicVolume") and SFX ("SFXVolume")
    // under it, all at 0 dB.
    AudioMixer();

    // Adds a group under `parent`; false (logged) when the name or parameter is taken or the
    // parent is unknown.
    bool AddGroup(std::string name, std::string parameter, std::string_view parent = "Master");
    std::optional<int> FindGroup(std::string_view name) const;
    int GroupCount() const;

    bool SetFloat(std::string_view parameter, float decibels);
    std::optional<float> GetFloat(std::string_view parameter) const;

    // Gain of a group with its parents' gains applied; 0 for an unknown index.
    float GroupGain(int group) const;
    // Every group's gain, by index, into `gains` (the mixing thread's copy).
    void CopyGains(std::vector<float>& gains) const;

    static float DecibelsToGain(float decibels);

private:
    struct Group {
        std::string name;
        std::string parameter;
        int parent = -1;  // always a lower index, so gains resolve in one pass
        float decibels = 0.0f;
    };
    float GainLocked(int group) const;

    mutable std::mutex mutex_;
    std::vector<Group> groups_;
};

}  // namespace engine

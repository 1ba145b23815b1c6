#pragma once
// Input: keyboard keys by name, as the frame sees them.
//
// A key pressed between two frames is "down" during the next frame only; a held key stays
// "held" until released. Platform code (window events, the automation console) feeds it.

#include <set>
#include <string>
#include <string_view>

namespace engine {

class Input {
public:
    // Feeds: a key went down / up since the last frame.
    void PressKey(std::string_view name);
    void ReleaseKey(std::string_view name);
    // A press and release between two frames (a tap from the automation console).
    void TapKey(std::string_view name);

    bool GetKeyDown(std::string_view name) const { return down_.count(Normalize(name)) != 0; }
    bool GetKey(std::string_view name) const { return held_.count(Normalize(name)) != 0; }

    // Called by the world at the start of a frame.
    void BeginFrame();

private:
    static std::string Normalize(std::string_view name);
    std::set<std::string> queuedDown_;
    std::set<std::string> queuedUp_;
    std::set<std::string> down_;
    std::set<std::string> held_;
};

}  // namespace engine

#include "engine/input/Input.h"

#include <cctype>

namespace engine {

std::string Input::Normalize(std::string_view name) {
    std::string key(name);
    for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return key;
}

void Input::PressKey(std::string_view name) { queuedDown_.insert(Normalize(name)); }

void Input::ReleaseKey(std::string_view name) { queuedUp_.insert(Normalize(name)); }

void Input::TapKey(std::string_view name) {
    PressKey(name);
    ReleaseKey(name);
}

void Input::BeginFrame() {
    down_.clear();
    for (const std::string& key : queuedDown_) {
        down_.insert(key);
        held_.insert(key);
    }
    // A tapped key is down for this frame and no longer held after it.
    for (const std::string& key : queuedUp_) {
        if (!queuedDown_.count(key)) held_.erase(key);
    }
    std::set<std::string> releaseNextFrame;
    for (const std::string& key : queuedUp_) {
        if (queuedDown_.count(key)) releaseNextFrame.insert(key);
    }
    queuedDown_.clear();
    queuedUp_ = std::move(releaseNextFrame);
}

}  // namespace engine

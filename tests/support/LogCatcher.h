#pragma once
// Test support: collects log lines for its lifetime, with the echo to standard error off (the
// echo setting is put back afterwards). The log calls the sink under its own lock, so read
// `lines` only while no other thread is logging.

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace enginetest {

class LogCatcher {
public:
    LogCatcher() : echo_(engine::Log::Echo()) {
        engine::Log::SetEcho(false);
        engine::Log::SetSink([this](const std::string& line) { lines.push_back(line); });
    }
    ~LogCatcher() {
        engine::Log::ClearSink();
        engine::Log::SetEcho(echo_);
    }
    LogCatcher(const LogCatcher&) = delete;
    LogCatcher& operator=(const LogCatcher&) = delete;

    // Whether a line contains `part`.
    bool Contains(std::string_view part) const { return Count(part) > 0; }
    // Whether a line written under `label` contains `part`.
    bool Contains(std::string_view label, std::string_view part) const {
        for (const std::string& line : lines) {
            if (IsUnder(line, label) && line.find(part) != std::string::npos) return true;
        }
        return false;
    }
    // Whether one line contains every one of `parts`.
    bool ContainsAll(std::initializer_list<std::string_view> parts) const {
        for (const std::string& line : lines) {
            bool all = true;
            for (std::string_view part : parts) all = all && line.find(part) != std::string::npos;
            if (all) return true;
        }
        return false;
    }
    // How many lines contain `part`.
    std::size_t Count(std::string_view part) const {
        std::size_t count = 0;
        for (const std::string& line : lines) count += line.find(part) != std::string::npos ? 1 : 0;
        return count;
    }
    // How many lines were written under `label`.
    std::size_t CountUnder(std::string_view label) const {
        std::size_t count = 0;
        for (const std::string& line : lines) count += IsUnder(line, label) ? 1 : 0;
        return count;
    }
    // Every line, one a line, for failure messages.
    std::string All() const {
        std::string all;
        for (const std::string& line : lines) all += line + "\n";
        return all;
    }
    void Clear() { lines.clear(); }

    std::vector<std::string> lines;

private:
    // Whether `line` was written as Log::Write(label, ...) under the current prefix.
    static bool IsUnder(const std::string& line, std::string_view label) {
        const std::string head = engine::Log::Prefix() + std::string(label) + " > ";
        return line.compare(0, head.size(), head) == 0;
    }

    bool echo_;
};

}  // namespace enginetest

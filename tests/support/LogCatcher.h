#pragma once
// Test support: collects log lines for its lifetime, with the echo to standard error off.

#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace enginetest {

class LogCatcher {
public:
    LogCatcher() {
        engine::Log::SetEcho(false);
        engine::Log::SetSink([this](const std::string& line) { lines.push_back(line); });
    }
    ~LogCatcher() {
        engine::Log::ClearSink();
        engine::Log::SetEcho(true);
    }
    LogCatcher(const LogCatcher&) = delete;
    LogCatcher& operator=(const LogCatcher&) = delete;

    bool Contains(const std::string& part) const {
        for (const std::string& line : lines) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }
    std::vector<std::string> lines;
};

}  // namespace enginetest

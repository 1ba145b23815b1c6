#pragma once
// Helpers for the world tests: a log sink that keeps the lines written while it lives.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

class CapturedLog {
public:
    CapturedLog() {
        engine::Log::SetEcho(false);
        engine::Log::SetSink([this](const std::string& line) { lines.push_back(line); });
    }
    ~CapturedLog() {
        engine::Log::ClearSink();
        engine::Log::SetEcho(true);
    }
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;

    // Whether one line holds every one of the fragments.
    bool Has(std::initializer_list<std::string_view> fragments) const {
        for (const std::string& line : lines) {
            bool all = true;
            for (std::string_view f : fragments) all = all && line.find(f) != std::string::npos;
            if (all) return true;
        }
        return false;
    }

    std::vector<std::string> lines;
};

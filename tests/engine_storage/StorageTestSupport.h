#pragma once
// Helpers for the storage tests: a scratch folder of their own, whole-file reads outside the
// code under test, and the temporary files of atomic writes.

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace storage_test {

// Collects the log lines written while it lives (and keeps them off stderr).
class LogCapture {
public:
    LogCapture() : echo_(engine::Log::Echo()) {
        engine::Log::SetEcho(false);
        engine::Log::SetSink([this](const std::string& line) {
            std::lock_guard<std::mutex> lock(mutex_);
            lines_.push_back(line);
        });
    }
    ~LogCapture() {
        engine::Log::ClearSink();
        engine::Log::SetEcho(echo_);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> Lines() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return lines_;
    }
    // Lines written under `label`.
    std::size_t Count(std::string_view label) const {
        std::size_t count = 0;
        for (const std::string& line : Lines()) count += IsUnder(line, label) ? 1 : 0;
        return count;
    }
    // Whether a line under `label` contains `text`.
    bool Contains(std::string_view label, std::string_view text) const {
        for (const std::string& line : Lines()) {
            if (IsUnder(line, label) && line.find(text) != std::string::npos) return true;
        }
        return false;
    }
    std::string All() const {
        std::string all;
        for (const std::string& line : Lines()) all += line + "\n";
        return all;
    }

private:
    static bool IsUnder(const std::string& line, std::string_view label) {
        std::string head = engine::Log::Prefix() + std::string(label) + " > ";
        return line.compare(0, head.size(), head) == 0;
    }
    bool echo_;
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};

// A fresh folder for one test, removed with everything in it when the test ends. ctest runs
// tests in parallel processes, so the name carries the process id.
class ScratchDir {
public:
    ScratchDir() {
        static std::atomic<int> counter{0};
        std::random_device random;
        path_ = std::filesystem::temp_directory_path() /
                ("engine_storage_" + std::to_string(::getpid()) + "_" + std::to_string(counter++) + "_" +
                 std::to_string(random()));
        std::filesystem::create_directories(path_);
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

inline std::string ReadRaw(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteRaw(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Every entry of a folder, hidden ones and temporaries included.
inline std::vector<std::string> RawListing(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

inline std::size_t CountTempFiles(const std::filesystem::path& dir) {
    std::size_t count = 0;
    for (const std::string& name : RawListing(dir)) {
        if (name.find(".~tmp-") != std::string::npos) ++count;
    }
    return count;
}

}  // namespace storage_test

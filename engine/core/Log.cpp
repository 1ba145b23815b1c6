#include "engine/core/Log.h"

#include <cstdio>
#include <fstream>
#include <memory>
#include <mutex>
#include <system_error>

namespace engine {
namespace {

struct LogState {
    std::recursive_mutex mutex;  // recursive: a sink may log
    std::string prefix;
    bool echo = true;
    std::ofstream file;
    std::filesystem::path filePath;
    std::uintmax_t fileBytes = 0;
    std::shared_ptr<Log::Sink> sink;
};

// Never destroyed, so that a thread still logging during static destruction is safe.
LogState& State() {
    static LogState* state = new LogState();
    return *state;
}

thread_local bool insideSink = false;

// Opens the log file for appending and learns how much it holds. Under the state's lock.
void OpenFile(LogState& s) {
    s.file.clear();
    s.file.open(s.filePath, std::ios::out | std::ios::app | std::ios::binary);
    std::error_code ec;
    std::uintmax_t size = std::filesystem::file_size(s.filePath, ec);
    s.fileBytes = ec ? 0 : size;
}

// Keeps the full file as "<file>.1" and starts an empty one. Under the state's lock.
void RotateFile(LogState& s) {
    s.file.close();
    std::filesystem::path previous = s.filePath;
    previous += ".1";
    std::error_code ec;
    std::filesystem::rename(s.filePath, previous, ec);
    OpenFile(s);
    if (ec) {
        // Cannot rename (the folder is read-only, say): start again from an empty file
        // rather than grow without bound.
        s.file.close();
        s.file.clear();
        s.file.open(s.filePath, std::ios::out | std::ios::trunc | std::ios::binary);
        s.fileBytes = 0;
    }
}

}  // namespace

void Log::SetPrefix(std::string prefix) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.prefix = std::move(prefix);
}

std::string Log::Prefix() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    return s.prefix;
}

void Log::Write(std::string_view label, std::string_view detail) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    std::string line;
    line.reserve(s.prefix.size() + label.size() + detail.size() + 4);
    line.append(s.prefix).append(label).append(" > ").append(detail);
    line.push_back('\n');
    if (s.echo) {
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fflush(stderr);
    }
    if (s.file.is_open()) {
        if (s.fileBytes >= Log::kRotateBytes) RotateFile(s);
        s.file.write(line.data(), static_cast<std::streamsize>(line.size()));
        s.file.flush();
        s.fileBytes += line.size();
    }
    line.pop_back();
    if (s.sink && !insideSink) {
        std::shared_ptr<Sink> sink = s.sink;  // stays alive even if the sink replaces itself
        struct InsideSink {
            InsideSink() { insideSink = true; }
            ~InsideSink() { insideSink = false; }
        } inside;  // reset even if the sink throws
        (*sink)(line);
    }
}

bool Log::SetFile(const std::filesystem::path& path) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file.is_open()) s.file.close();
    s.file.clear();
    std::error_code ignored;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ignored);
    s.filePath = path;
    OpenFile(s);
    if (s.file.is_open() && s.fileBytes >= Log::kRotateBytes) RotateFile(s);
    return s.file.is_open();
}

void Log::CloseFile() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file.is_open()) s.file.close();
    s.file.clear();
}

void Log::SetEcho(bool echo) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.echo = echo;
}

bool Log::Echo() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    return s.echo;
}

void Log::SetSink(Sink sink) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.sink = sink ? std::make_shared<Sink>(std::move(sink)) : nullptr;
}

void Log::ClearSink() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.sink.reset();
}

}  // namespace engine

#pragma once
// Log: the process-wide diagnostic log (one of the few allowed globals).
//
// Write(label, detail) makes the line  prefix + label + " > " + detail  and sends it, with a
// newline, to standard error (unless echo is off) and to the log file when one is set; a test
// sink receives the same line without the newline. Standard output is never used: the headless
// console prints JSON there. Every function may be called from any thread; lines never
// interleave, and after ClearSink or SetSink returns the previous sink is no longer called.
// A sink may itself call Write: the nested line goes to stderr and the file but not back into
// the sink.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Log {
public:
    using Sink = std::function<void(const std::string& line)>;

    Log() = delete;

    // Text put before every line; the game sets "ZR_Pellory: > ". Empty by default.
    static void SetPrefix(std::string prefix);
    static std::string Prefix();

    static void Write(std::string_view label, std::string_view detail);

    // Appends every following line to this file (made, with its folders, if missing), flushed
    // line by line. False, and no file, when it cannot be opened. Replaces a previous file.
    // Once the file holds kRotateBytes or more it is renamed to "<file>.1" (replacing the one
    // kept before) and a fresh file is started, so the log never holds more than about twice
    // that.
    static bool SetFile(const std::filesystem::path& path);
    static constexpr std::uintmax_t kRotateBytes = 1024 * 1024;
    static void CloseFile();

    // Whether lines are copied to standard error (on by default; tests turn it off).
    static void SetEcho(bool echo);
    static bool Echo();

    static void SetSink(Sink sink);
    static void ClearSink();
};

}  // namespace engine

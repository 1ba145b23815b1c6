#pragma once
// ENGINE_ASSERT: stops the process on a programmer error inside the engine.
//
// For broken invariants only (a walk re-entered, a handle the engine itself keeps gone dead),
// never for bad data: a damaged file or a missing asset gets a log line and a fallback. The
// check stays on in release builds, where the game and its tests run: going on past a broken
// invariant corrupts the scene silently. The message goes to standard error (whatever the
// log's echo setting) and to the log file, then the process aborts.

namespace engine {

[[noreturn]] void AssertFailed(const char* condition, const char* message, const char* file, int line);

}  // namespace engine

#define ENGINE_ASSERT(condition, message)                                                    \
    do {                                                                                     \
        if (!(condition)) ::engine::AssertFailed(#condition, (message), __FILE__, __LINE__); \
    } while (false)

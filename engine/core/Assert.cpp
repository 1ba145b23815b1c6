/*
 * Formats the failure once, then prints it before logging it, so the text is out even if logging
 * fails.
 */
#include "engine/core/Assert.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"

namespace engine {

void AssertFailed(const char* condition, const char* message, const char* file, int line) {
    const std::string text =
        std::string(message) + " (" + condition + " is false at " + file + ":" + std::to_string(line) + ")";
    std::fprintf(stderr, "engine assertion failed: %s\n", text.c_str());
    // Flushed by hand because abort need not flush open streams.
    std::fflush(stderr);
    Log::SetEcho(false);  // already on stderr
    Log::Write("Assert", text);
    std::abort();
}

}  // namespace engine

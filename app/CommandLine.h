#pragma once
// CommandLine: the executable's flags.
//
// Everything a test or a player's script may want to pin is a flag: where the data lives,
// the random seed, and the device facts the game would otherwise read from the machine.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace app {

struct CommandLine {
    bool help = false;
    bool version = false;
    bool headless = false;
    std::string dataDir;    // empty: the default data folder
    std::string assetsDir;  // empty: looked for next to the executable (see AssetsSearch)
    std::optional<std::uint64_t> seed;
    std::string script;                 // file of console commands, "-" for standard input, empty: none
    float frameSeconds = 1.0f / 60.0f;  // real time per headless frame
    // Device-fact overrides (name, value), applied in order: memory, screen, dpi, safe-area,
    // orientation, offline.
    std::vector<std::pair<std::string, std::string>> deviceOverrides;
};

// Parses argv; on a bad flag returns nullopt and sets `error`.
std::optional<CommandLine> ParseCommandLine(int argc, const char* const* argv, std::string* error);
std::string UsageText();

}  // namespace app

#pragma once
// AssetsSearch: where the executable looks for the game's assets folder, and which one it takes.
//
// In this order, the first usable folder wins:
//   1. the folder given with --assets-dir; when given it is the only place looked at, so a
//      wrong one is an error, never quietly replaced by another;
//   2. "assets" next to the executable (the program copied with its folder);
//   3. the install layout, <prefix>/share/usedcars/assets for <prefix>/bin/usedcars;
//   4. the build tree: the source tree's assets, reached from the executable's folder by a
//      relative path worked out when the build was configured (a build tree moved together
//      with its source still finds them).
// A folder is usable when it holds world/world.json. FindAssetsFolder is a pure function of
// the search and a usability test, so the order is tested without touching the disk.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace app {

enum class AssetsRule { Flag, NextToExecutable, InstallLayout, BuildTree };

// The file whose presence makes a folder an assets folder.
inline constexpr const char* kAssetsMarker = "world/world.json";

struct AssetsSearch {
    std::filesystem::path flag;               // --assets-dir; empty: not given
    std::filesystem::path executableDir;      // empty: unknown, rules 2 to 4 are then skipped
    std::filesystem::path installRelative;    // from executableDir to the installed assets
    std::filesystem::path buildTreeRelative;  // from executableDir to the source assets; empty: none

    // The search of this build: the install layout and build tree it was configured with.
    // A relative flag is taken from the current folder.
    static AssetsSearch ForThisBuild(const std::string& flag, const std::filesystem::path& executableDir);
};

struct AssetsFound {
    std::optional<std::filesystem::path> folder;  // nullopt: none usable
    AssetsRule rule = AssetsRule::Flag;           // the rule that gave `folder`
    std::vector<std::filesystem::path> looked;    // every place tried, in order
    bool flagGiven = false;                       // the search was the --assets-dir folder alone

    // The folder taken and why, or why none was, naming every place looked at.
    std::string Message() const;
};

using AssetsUsable = std::function<bool(const std::filesystem::path& folder)>;

AssetsFound FindAssetsFolder(const AssetsSearch& search, const AssetsUsable& usable);
// Whether `folder` is a folder holding kAssetsMarker as a regular file.
bool IsAssetsFolder(const std::filesystem::path& folder);
// The folder of the running executable (through /proc/self/exe); empty when it cannot be told.
std::filesystem::path ExecutableDir();
const char* AssetsRuleName(AssetsRule rule);

}  // namespace app

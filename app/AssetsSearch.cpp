/*
 * Chooses one assets folder from a short list of candidate places and explains the choice in
 * words. ForThisBuild gathers the candidates, FindAssetsFolder tries them in order with the test
 * it is given, and the AssetsFound it returns carries enough for Message to report either success
 * or every place that failed.
 */
#include "app/AssetsSearch.h"

#include <system_error>

namespace app {

AssetsSearch AssetsSearch::ForThisBuild(const std::string& flag, const std::filesystem::path& executableDir) {
    AssetsSearch search;
    if (!flag.empty()) {
        std::error_code ec;
        std::filesystem::path absolute = std::filesystem::absolute(flag, ec);
        // Making the flag absolute lets messages show the full place. If the current folder cannot
        // be told, the text is used as given.
        search.flag = ec ? std::filesystem::path(flag) : absolute.lexically_normal();
    }
    search.executableDir = executableDir;
    search.installRelative = USEDCARS_INSTALL_ASSETS;
    search.buildTreeRelative = USEDCARS_BUILD_TREE_ASSETS;
    return search;
}

AssetsFound FindAssetsFolder(const AssetsSearch& search, const AssetsUsable& usable) {
    AssetsFound found;
    auto tryPlace = [&](const std::filesystem::path& place, AssetsRule rule) {
        // Recorded before the test, so places that fail are listed in Message too.
        found.looked.push_back(place);
        if (!usable(place)) return false;
        found.folder = place;
        found.rule = rule;
        return true;
    };
    if (!search.flag.empty()) {
        found.flagGiven = true;
        // The result is not needed: if the test fails, `folder` stays empty and the caller sees
        // that.
        tryPlace(search.flag, AssetsRule::Flag);
        return found;
    }
    if (search.executableDir.empty()) return found;
    const std::filesystem::path& dir = search.executableDir;
    // For an executable in /opt/game/bin this tries /opt/game/bin/assets.
    if (tryPlace((dir / "assets").lexically_normal(), AssetsRule::NextToExecutable)) return found;
    if (!search.installRelative.empty() &&
        tryPlace((dir / search.installRelative).lexically_normal(), AssetsRule::InstallLayout)) {
        return found;
    }
    if (!search.buildTreeRelative.empty()) {
        tryPlace((dir / search.buildTreeRelative).lexically_normal(), AssetsRule::BuildTree);
    }
    return found;
}

std::string AssetsFound::Message() const {
    if (folder) return "using " + folder->string() + " (" + AssetsRuleName(rule) + ")";
    if (flagGiven) {
        // With flagGiven set, `looked` holds exactly one entry, so front() is valid.
        return "--assets-dir " + looked.front().string() + " is not an assets folder (it holds no " +
               kAssetsMarker + ")";
    }
    if (looked.empty()) {
        return "no assets folder found: the executable's own folder cannot be told; give one with "
               "--assets-dir DIR";
    }
    std::string places;
    for (const std::filesystem::path& place : looked) places += (places.empty() ? "" : ", ") + place.string();
    return std::string("no assets folder (one holding ") + kAssetsMarker + ") found; looked in " + places +
           "; give one with --assets-dir DIR";
}

bool IsAssetsFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    // The error_code overloads report a missing or unreadable path as false instead of throwing.
    return std::filesystem::is_directory(folder, ec) &&
           std::filesystem::is_regular_file(folder / kAssetsMarker, ec);
}

std::filesystem::path ExecutableDir() {
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    // An empty path makes FindAssetsFolder skip the places that are relative to the executable.
    if (ec || self.empty()) return {};
    return self.parent_path();
}

const char* AssetsRuleName(AssetsRule rule) {
    switch (rule) {
        case AssetsRule::Flag:
            return "--assets-dir";
        case AssetsRule::NextToExecutable:
            return "next to the executable";
        case AssetsRule::InstallLayout:
            return "install layout";
        case AssetsRule::BuildTree:
            return "build tree";
    }
    return "?";
}

}  // namespace app

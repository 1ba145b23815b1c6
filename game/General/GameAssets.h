#pragma once
// GameAssets: the folder the game's fixed content (world layout, catalogue, palette, rewards,
// fonts) is read from.
//
// One process-wide path, because the content is read by process-wide caches that have no world
// to ask. The executable finds the folder at start (see app/AssetsSearch.h) and sets it before
// any content is read; a cache already filled keeps what it read. Until then it is the source
// tree's assets folder, which is what the tests, running inside the build tree, read.

#include <filesystem>
#include <string_view>

class GameAssets {
public:
    GameAssets() = delete;

    static const std::filesystem::path& Root();
    static void SetRoot(std::filesystem::path root);
    // The full path of a '/'-separated name inside the folder, e.g. "world/world.json".
    static std::filesystem::path File(std::string_view relativeName);

    // The folder of what the build makes from the content (the baked navigation mesh). It is
    // the content folder itself once SetRoot is called (an installed game has it there), and
    // this build tree's "baked" folder until then; the executable sets it again when it runs
    // from the build tree.
    static const std::filesystem::path& BakedRoot();
    static void SetBakedRoot(std::filesystem::path root);
    static std::filesystem::path BakedFile(std::string_view relativeName);
};

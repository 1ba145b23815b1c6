#pragma once
// PictureLoader: interface pictures by path. A path names a PNG file below one of the loader's
// root folders (searched in order), written with or without its ".png"; the picture is decoded
// once and kept, so asking again gives the same texture. Paths are plain relative names:
// absolute paths and ".." parts name nothing.
//
// Find answers nothing (with the reason) for a missing or damaged file and caches only what it
// decoded. Load never fails: a missing or damaged picture is logged and the fallback path is
// tried, then the built-in placeholder (a small grey checker) is used. ReleaseUnused drops the
// pictures no one holds any more. Main thread only.

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Sprite.h"

namespace engine {

class PictureLoader {
public:
    explicit PictureLoader(std::vector<std::filesystem::path> roots);

    const std::vector<std::filesystem::path>& Roots() const { return roots_; }

    // The picture at `path`, or nullopt with *error ("not found", or why it cannot be read).
    std::optional<Sprite> Find(std::string_view path, std::string* error = nullptr);
    // The picture at `path`; else (logged) the one at `fallbackPath`; else the placeholder.
    Sprite Load(std::string_view path, std::string_view fallbackPath = {});
    // The built-in placeholder picture, the same texture every time.
    static Sprite Placeholder();
    static bool IsPlaceholder(const Sprite& sprite);

    bool IsCached(std::string_view path) const;
    std::size_t CachedCount() const { return cache_.size(); }
    // Forgets the pictures whose texture no one else holds; returns how many went.
    int ReleaseUnused();

private:
    static std::string Key(std::string_view path);
    std::optional<std::filesystem::path> Locate(const std::string& key) const;

    std::vector<std::filesystem::path> roots_;
    std::map<std::string, Sprite, std::less<>> cache_;
};

}  // namespace engine

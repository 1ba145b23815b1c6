/*
 * Turns a picture path into a sprite. Find makes a cache key from the path, searches the roots for
 * the file, decodes it and wraps the pixels in a shared texture; Load builds on Find to step from
 * path to fallback to placeholder. Sprites handed out are copies sharing the cached texture, and
 * its use count is what later tells ReleaseUnused which entries are idle.
 */
#include "engine/assets/PictureLoader.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/image/Png.h"
#include "engine/ui/UITextureRegistry.h"

namespace engine {

namespace {

std::shared_ptr<const UITexture> MakeTexture(const Bitmap& image) {
    auto texture = std::make_shared<UITexture>();
    texture->id = UITextureRegistry::NewId();
    texture->width = image.Width();
    texture->height = image.Height();
    texture->rgba = image.Pixels();
    return texture;
}

Sprite SpriteOf(std::string name, std::shared_ptr<const UITexture> texture) {
    Sprite sprite;
    sprite.name = std::move(name);
    // Reads the texture's size, so it must come before the move below.
    sprite.pixelRect = {0, 0, texture->width, texture->height};
    sprite.texture = std::move(texture);
    return sprite;
}

// A plain relative name: no root, no "..", not empty.
bool IsPlainRelative(const std::filesystem::path& path) {
    // Joining a rooted path to a root folder can replace that folder. On Windows "C:a.png" and
    // "/a.png" are not absolute yet still have a root, hence the two extra tests.
    if (path.empty() || path.is_absolute() || path.has_root_name() || path.has_root_directory()) return false;
    for (const std::filesystem::path& part : path) {
        // Compares whole parts: "a/../b.png" is refused, "a..b.png" is allowed.
        if (part == "..") return false;
    }
    return true;
}

}  // namespace

PictureLoader::PictureLoader(std::vector<std::filesystem::path> roots) : roots_(std::move(roots)) {}

std::string PictureLoader::Key(std::string_view path) {
    std::string key(path);
    const std::string_view extension = ".png";
    // "ui/heart" and "ui/heart.png" share the key "ui/heart.png". The comparison is
    // case-sensitive, so "heart.PNG" becomes "heart.PNG.png".
    if (key.size() < extension.size() ||
        key.compare(key.size() - extension.size(), extension.size(), extension) != 0) {
        key += extension;
    }
    return key;
}

std::optional<std::filesystem::path> PictureLoader::Locate(const std::string& key) const {
    std::filesystem::path relative(key);
    if (!IsPlainRelative(relative)) return std::nullopt;
    for (const std::filesystem::path& root : roots_) {
        std::error_code ec;
        std::filesystem::path candidate = root / relative;
        // With an error code, a root that cannot be examined counts as not having the file instead
        // of throwing.
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
    return std::nullopt;
}

std::optional<Sprite> PictureLoader::Find(std::string_view path, std::string* error) {
    std::string key = Key(path);
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    auto fail = [&](std::string reason) -> std::optional<Sprite> {
        if (error != nullptr) *error = std::move(reason);
        return std::nullopt;
    };
    // Tests the path and not the key, because the key of an empty path is already ".png".
    if (path.empty()) return fail("no path given");
    std::optional<std::filesystem::path> file = Locate(key);
    if (!file) return fail("not found");
    std::ifstream in(*file, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    // A file that did not open has its fail bit set without the end-of-file bit, and stops here.
    if (!in.good() && !in.eof()) return fail("cannot be read");
    std::string decodeError;
    std::optional<Bitmap> image = DecodePng(bytes, &decodeError);
    if (!image || image->IsEmpty()) return fail("damaged (" + (image ? "no pixels" : decodeError) + ")");
    Sprite sprite = SpriteOf(key, MakeTexture(*image));
    // Only successes are stored, so a missing or damaged file is looked for again on the next
    // call.
    cache_.emplace(key, sprite);
    return sprite;
}

Sprite PictureLoader::Load(std::string_view path, std::string_view fallbackPath) {
    std::string error;
    if (std::optional<Sprite> sprite = Find(path, &error)) return *sprite;
    Log::Write("PictureLoader",
               "picture \"" + std::string(path) + "\" " + error +
                   (fallbackPath.empty() ? "; the placeholder is shown"
                                         : "; showing \"" + std::string(fallbackPath) + "\""));
    if (fallbackPath.empty()) return Placeholder();
    if (std::optional<Sprite> sprite = Find(fallbackPath, &error)) return *sprite;
    Log::Write("PictureLoader", "fallback picture \"" + std::string(fallbackPath) + "\" " + error +
                                    "; the placeholder is shown");
    return Placeholder();
}

Sprite PictureLoader::Placeholder() {
    // Built on the first call and kept, so its texture pointer stays the same and IsPlaceholder
    // can compare pointers instead of pixels.
    static const Sprite placeholder = [] {
        constexpr int kSize = 8;
        Bitmap checker(kSize, kSize);
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                // Makes four squares of 4 by 4 pixels: (0,0) gives 0 and shade 150, (5,0) gives 1
                // and 110, (5,5) gives 2 and 150 again.
                const std::uint8_t shade = ((x / 4 + y / 4) % 2 == 0) ? 150 : 110;
                checker.Set(x, y, {shade, shade, shade, 255});
            }
        }
        return SpriteOf("placeholder", MakeTexture(checker));
    }();
    return placeholder;
}

bool PictureLoader::IsPlaceholder(const Sprite& sprite) { return sprite.texture == Placeholder().texture; }

bool PictureLoader::IsCached(std::string_view path) const { return cache_.find(Key(path)) != cache_.end(); }

int PictureLoader::ReleaseUnused() {
    int released = 0;
    for (auto it = cache_.begin(); it != cache_.end();) {
        // The cache's own sprite accounts for one use; a higher count means a sprite or texture
        // pointer is still held elsewhere.
        if (it->second.texture.use_count() <= 1) {
            it = cache_.erase(it);
            ++released;
        } else {
            ++it;
        }
    }
    return released;
}

}  // namespace engine

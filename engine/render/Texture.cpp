/*
 * Gives each texture a process-wide id and raises its version when its pixels are replaced, so an
 * upload cache can tell new content from old.
 */
#include "engine/render/Texture.h"

#include <atomic>

namespace engine {
namespace {

std::uint64_t NextTextureId() {
    // Atomic, so textures made on different threads still get distinct ids.
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1);
}

}  // namespace

Texture::Texture(std::string name, Bitmap pixels, Wrap wrap, Filter filter)
    : name_(std::move(name)),
      pixels_(std::move(pixels)),
      wrap_(wrap),
      filter_(filter),
      id_(NextTextureId()) {}

void Texture::SetPixels(Bitmap pixels) {
    pixels_ = std::move(pixels);
    ++version_;
}

const std::shared_ptr<Texture>& Texture::White() {
    static const std::shared_ptr<Texture> white =
        std::make_shared<Texture>("White", Bitmap(1, 1, {255, 255, 255, 255}), Wrap::Clamp, Filter::Nearest);
    // Every caller gets the same object, so SetPixels on it would change them all.
    return white;
}

}  // namespace engine

/*
 * Computes grey 64 by 64 textures from hashes and simple pixel arithmetic. Get picks a shade
 * function by name, Make calls it for each pixel and turns its brightness into an opaque grey, and
 * the finished texture is kept in a static map for later calls. The shade functions depend on
 * nothing but pixel position, size and fixed seeds, so the same name gives the same picture on
 * each run.
 */
#include "Visuals/ProceduralTextures.h"

#include <cmath>
#include <cstdint>
#include <map>
#include <string>

#include "engine/core/Log.h"

namespace {

// A repeatable hash of a lattice point, 0..1.
float Hash(int x, int y, std::uint32_t seed) {
    // The coordinates become unsigned before multiplying, so overflow wraps in a defined way.
    std::uint32_t h =
        static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u + seed;
    h = (h ^ (h >> 13)) * 1274126177u;
    // Sixteen bits over 65535 give a result that includes both 0 and 1.
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFFu) / 65535.0f;
}

// Value noise that tiles every `period` lattice cells.
float Noise(float x, float y, int period, std::uint32_t seed) {
    // Floor, unlike a plain cast, also rounds negative coordinates down, which keeps the fractions
    // below in 0..1.
    int x0 = static_cast<int>(std::floor(x));
    int y0 = static_cast<int>(std::floor(y));
    float fx = x - static_cast<float>(x0);
    float fy = y - static_cast<float>(y0);
    auto at = [&](int i, int j) {
        // The second remainder makes negative indices wrap too: with period 16, -1 becomes 15 and
        // 16 becomes 0.
        return Hash(((i % period) + period) % period, ((j % period) + period) % period, seed);
    };
    // Smoothstep flattens the blend at cell borders, so the lattice does not show as creases; a
    // fraction of 0.25 becomes about 0.156.
    float sx = fx * fx * (3.0f - 2.0f * fx);
    float sy = fy * fy * (3.0f - 2.0f * fy);
    float top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
    float bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
    return top + (bottom - top) * sy;
}

std::uint8_t Byte(float v) {
    // Clamping comes first because some shades can exceed 1, as Asphalt can at 1.04; without it
    // the cast would wrap bright pixels to dark ones.
    return static_cast<std::uint8_t>(std::lround(std::fmin(std::fmax(v, 0.0f), 1.0f) * 255.0f));
}

engine::Bitmap Make(int size, float (*shade)(int x, int y, int size)) {
    engine::Bitmap image(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            std::uint8_t v = Byte(shade(x, y, size));
            image.Set(x, y, {v, v, v, 255});
        }
    }
    return image;
}

float Asphalt(int x, int y, int size) {
    // Sixteen cells across the image match the period of 16 given to Noise, so opposite edges
    // join. At size 64 a cell is 4 pixels wide.
    float fx = static_cast<float>(x) / static_cast<float>(size) * 16.0f;
    float fy = static_cast<float>(y) / static_cast<float>(size) * 16.0f;
    float grain = Hash(x, y, 11u) * 0.10f;
    return 0.86f + Noise(fx, fy, 16, 3u) * 0.08f + grain;
}

float Grass(int x, int y, int size) {
    float fx = static_cast<float>(x) / static_cast<float>(size) * 8.0f;
    float fy = static_cast<float>(y) / static_cast<float>(size) * 8.0f;
    // The fine layer has four times the cells, so its period is 32 where the coarse one has 8.
    return 0.84f + Noise(fx, fy, 8, 5u) * 0.12f + Noise(fx * 4.0f, fy * 4.0f, 32, 9u) * 0.06f;
}

float Brick(int x, int y, int size) {
    int course = size / 8;
    int row = y / course;
    // Odd rows shift by half a brick. At size 64 a brick is 32 by 8 pixels and the shift is 16.
    int offset = (row % 2) * (size / 4);
    bool mortar = y % course < 2 || (x + offset) % (size / 2) < 2;
    return mortar ? 0.72f : 0.93f + Hash((x + offset) / (size / 2), row, 21u) * 0.07f;
}

float Shutter(int /*x*/, int y, int size) {
    int rib = size / 8;
    int inRib = y % rib;
    if (inRib < 2) return 0.70f;
    // Each rib brightens downwards from its dark groove: at size 64, from 0.905 in its third row
    // to about 0.968 in its last.
    return 0.88f + 0.10f * static_cast<float>(inRib) / static_cast<float>(rib);
}

float Paving(int x, int y, int size) {
    int slab = size / 2;
    bool joint = x % slab < 2 || y % slab < 2;
    // The hash takes the slab's index and not the pixel, so a slab has one even tone.
    return joint ? 0.78f : 0.94f + Hash(x / slab, y / slab, 31u) * 0.06f;
}

float Planks(int x, int y, int size) {
    int plank = size / 4;
    bool seam = x % plank < 2;
    // Noise moves ten times slower along y than along x, which draws it out into grain along the
    // plank.
    float grain = Noise(static_cast<float>(x) * 0.5f, static_cast<float>(y) * 0.05f, size / 2, 41u);
    return seam ? 0.70f : 0.86f + grain * 0.12f;
}

}  // namespace

std::shared_ptr<engine::Texture> ProceduralTextures::Get(std::string_view name) {
    static std::map<std::string, std::shared_ptr<engine::Texture>, std::less<>> made;
    if (auto it = made.find(name); it != made.end()) return it->second;
    float (*shade)(int, int, int) = nullptr;
    // The shade functions divide this by up to 8 and use the result as a divisor, so it must be at
    // least 8, and a multiple of 8 for even courses and ribs.
    int size = 64;
    if (name == "asphalt") shade = Asphalt;
    if (name == "grass") shade = Grass;
    if (name == "brick") shade = Brick;
    if (name == "shutter") shade = Shutter;
    if (name == "paving") shade = Paving;
    if (name == "planks") shade = Planks;
    if (shade == nullptr) {
        engine::Log::Write("Visuals",
                           "no procedural texture named '" + std::string(name) + "'; using plain white");
        // The fallback is not stored, so an unknown name is logged again on each request.
        return engine::Texture::White();
    }
    auto texture = std::make_shared<engine::Texture>(std::string(name), Make(size, shade));
    made.emplace(std::string(name), texture);
    return texture;
}

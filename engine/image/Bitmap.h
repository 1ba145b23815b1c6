#pragma once
// Bitmap: an RGBA8 picture in memory, rows top to bottom, four bytes a pixel.
//
// What captures read back and what the PNG codec reads and writes. It is a plain value: copy
// it, compare it, index its pixels; nothing in it knows about files or the GPU.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class Bitmap {
public:
    Bitmap() = default;
    // A width x height image filled with one colour (transparent black by default).
    Bitmap(int width, int height, glm::u8vec4 fill = {0, 0, 0, 0});

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool IsEmpty() const { return width_ <= 0 || height_ <= 0; }
    const std::vector<std::uint8_t>& Pixels() const { return rgba_; }
    std::vector<std::uint8_t>& Pixels() { return rgba_; }

    // Pixel (x, y) from the top-left corner; the caller keeps x, y inside the image.
    glm::u8vec4 At(int x, int y) const;
    void Set(int x, int y, glm::u8vec4 color);

    // Reverses the order of the rows (GL reads bottom-up).
    void FlipVertically();

    bool operator==(const Bitmap&) const = default;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> rgba_;
};

}  // namespace engine

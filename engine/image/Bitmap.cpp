/*
 * Pixels live in one contiguous byte array, row after row without padding, so pixel (x, y) starts
 * at byte (y * width + x) * 4. The constructor fixes the array's size, and the other methods rely
 * on it without checking bounds.
 */
#include "engine/image/Bitmap.h"

#include <algorithm>
#include <cstddef>

namespace engine {

Bitmap::Bitmap(int width, int height, glm::u8vec4 fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)) {
    // Negative sizes have become 0 by now, so they give an empty array; multiplying as size_t
    // avoids int overflow on large images.
    rgba_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4);
    for (std::size_t i = 0; i < rgba_.size(); i += 4) {
        rgba_[i] = fill.r;
        rgba_[i + 1] = fill.g;
        rgba_[i + 2] = fill.b;
        rgba_[i + 3] = fill.a;
    }
}

glm::u8vec4 Bitmap::At(int x, int y) const {
    std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
    return {rgba_[i], rgba_[i + 1], rgba_[i + 2], rgba_[i + 3]};
}

void Bitmap::Set(int x, int y, glm::u8vec4 color) {
    std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
    rgba_[i] = color.r;
    rgba_[i + 1] = color.g;
    rgba_[i + 2] = color.b;
    rgba_[i + 3] = color.a;
}

void Bitmap::FlipVertically() {
    std::size_t row = static_cast<std::size_t>(width_) * 4;
    // With 5 rows this swaps 0 with 4 and 1 with 3; row 2 stays put.
    for (int top = 0, bottom = height_ - 1; top < bottom; ++top, --bottom) {
        std::swap_ranges(rgba_.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(top)),
                         rgba_.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(top + 1)),
                         rgba_.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(bottom)));
    }
}

}  // namespace engine

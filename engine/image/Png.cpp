/*
 * Converts between Bitmap and PNG bytes in memory, using the stb libraries, whose implementations
 * are compiled here. Failures come back as an empty vector or nullopt, with a reason written
 * through the optional error pointer. On success that string is left untouched, so judge the
 * outcome by the return value.
 */
#include "engine/image/Png.h"

#include <climits>
#include <cstring>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

namespace engine {
namespace {

void SetError(std::string* error, std::string text) {
    if (error != nullptr) *error = std::move(text);
}

// Called by the encoder with a chunk of output; context is the vector that EncodePng passes in,
// and chunks are appended in order.
void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const Bitmap& image, std::string* error) {
    std::vector<std::uint8_t> out;
    if (image.IsEmpty()) {
        SetError(error, "cannot encode an empty image (" + std::to_string(image.Width()) + "x" +
                            std::to_string(image.Height()) + ")");
        return out;
    }
    // The row stride, width * 4, is passed as an int, so widths above 536870911 would overflow it.
    if (image.Width() > INT_MAX / 4) {
        SetError(error, "image too wide to encode");
        return out;
    }
    int ok = stbi_write_png_to_func(AppendBytes, &out, image.Width(), image.Height(), 4,
                                    image.Pixels().data(), image.Width() * 4);
    if (ok == 0 || out.empty()) {
        // Drops partial output, so a failed encode returns nothing.
        out.clear();
        SetError(error, "the PNG encoder failed");
    }
    return out;
}

std::optional<Bitmap> DecodePng(std::span<const std::uint8_t> bytes, std::string* error) {
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        SetError(error, bytes.empty() ? "no PNG bytes" : "PNG data too large");
        return std::nullopt;
    }
    int width = 0;
    int height = 0;
    int channels = 0;
    // The final 4 requests RGBA whatever the file holds, matching Bitmap's layout; channels
    // receives the file's own count and goes unused.
    stbi_uc* pixels =
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 4);
    if (pixels == nullptr) {
        const char* reason = stbi_failure_reason();
        SetError(error,
                 std::string("not a readable PNG: ") + (reason != nullptr ? reason : "unknown reason"));
        return std::nullopt;
    }
    Bitmap image(width, height);
    // Both buffers hold width * height * 4 bytes; stb's is released only after the copy.
    std::memcpy(image.Pixels().data(), pixels, image.Pixels().size());
    stbi_image_free(pixels);
    return image;
}

}  // namespace engine

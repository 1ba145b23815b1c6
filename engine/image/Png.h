#pragma once
// Png: encoding and decoding of PNG files, RGBA8 in and out.
//
// Captures and the photos the game saves go through here; the codec is stb's, behind two
// functions so the rest of the engine never includes it. Both report failure with a reason
// instead of returning an empty result that looks like a picture.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/image/Bitmap.h"

namespace engine {

// The PNG bytes of an image (8-bit RGBA, no gamma chunk); empty with *error set when the image
// is empty or cannot be encoded.
std::vector<std::uint8_t> EncodePng(const Bitmap& image, std::string* error = nullptr);

// The image in PNG bytes, converted to RGBA8; nullopt with *error set for anything that is not
// a readable PNG.
std::optional<Bitmap> DecodePng(std::span<const std::uint8_t> bytes, std::string* error = nullptr);

}  // namespace engine

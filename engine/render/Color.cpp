/*
 * Converts colours between float channels, packed integers and hex text. Both FromHex and Parse
 * end in FromBytes, and ToHex reverses its division by 255 with rounding, which is what makes
 * parsed text come back unchanged.
 */
#include "engine/render/Color.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Rounds instead of truncating: 169 / 255 may land just under its exact value, and truncation
// would then print 168. Out-of-range channels are clamped first, so the result always fits two hex
// digits.
int ToByte(float channel) { return static_cast<int>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

Color Color::FromBytes(int red, int green, int blue, int alpha) {
    return {static_cast<float>(red) / 255.0f, static_cast<float>(green) / 255.0f,
            static_cast<float>(blue) / 255.0f, static_cast<float>(alpha) / 255.0f};
}

Color Color::FromHex(unsigned rgb) {
    return FromBytes(static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                     static_cast<int>(rgb & 0xFF));
}

std::optional<Color> Color::Parse(std::string_view text) {
    if (text.empty() || text.front() != '#') return std::nullopt;
    text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return std::nullopt;
    // Alpha starts at 255 and is overwritten only when the text has eight digits.
    int bytes[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < text.size(); i += 2) {
        int high = HexDigit(text[i]);
        int low = HexDigit(text[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        // "A9" gives 10 * 16 + 9 = 169.
        bytes[i / 2] = high * 16 + low;
    }
    return FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

std::string Color::ToHex() const {
    static const char digits[] = "0123456789ABCDEF";
    std::string text = "#";
    for (float channel : {r, g, b, a}) {
        int byte = ToByte(channel);
        text += digits[byte >> 4];
        text += digits[byte & 0xF];
    }
    return text;
}

// t is not clamped, so values outside 0..1 extrapolate past either colour.
Color Color::Lerp(const Color& other, float t) const {
    return {r + (other.r - r) * t, g + (other.g - g) * t, b + (other.b - b) * t, a + (other.a - a) * t};
}

}  // namespace engine

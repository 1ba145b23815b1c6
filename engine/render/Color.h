#pragma once
// Color: an RGBA colour with 0..1 channels, and its "#RRGGBBAA" text form.
//
// Material colour properties are kept as text in saves and the automation console, so the
// text form must round-trip exactly: Parse reads "#RRGGBB" or "#RRGGBBAA" (hex digits in
// either case, alpha FF when left out), ToHex writes "#RRGGBBAA" in capitals, and a colour
// parsed from text formats back to the same text.

#include <optional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

namespace engine {

struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f)
        : r(red), g(green), b(blue), a(alpha) {}

    // From 0..255 channels.
    static Color FromBytes(int red, int green, int blue, int alpha = 255);
    // From 0xRRGGBB (opaque).
    static Color FromHex(unsigned rgb);
    static std::optional<Color> Parse(std::string_view text);
    // Channels are clamped to 0..1 and rounded to the nearest of 256 steps.
    std::string ToHex() const;

    glm::vec4 ToVec4() const { return {r, g, b, a}; }
    glm::vec3 Rgb() const { return {r, g, b}; }
    // The same hue with each channel multiplied (alpha kept).
    Color Scaled(float factor) const { return {r * factor, g * factor, b * factor, a}; }
    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // Linear blend towards `other` by t (0: this, 1: other).
    Color Lerp(const Color& other, float t) const;

    bool operator==(const Color&) const = default;
};

}  // namespace engine

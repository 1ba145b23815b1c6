/*
 * Maps quality levels to their settings and to their names and back, and recognises CPU renderers
 * from the text GL reports.
 */
#include "engine/render/GraphicsQuality.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace engine {

// Starts from the struct's defaults, which are the High level, and overrides only what a lower
// level changes. A new field therefore applies to every level until a case sets it.
QualitySettings QualitySettings::For(GraphicsQuality quality) {
    QualitySettings settings;
    switch (quality) {
        case GraphicsQuality::Low:
            settings.samples = 0;
            settings.shadowMapSize = 1024;
            settings.drawDistance = 90.0f;
            settings.shadowInterval = 4;
            settings.softShadows = false;
            settings.depthPrepass = false;  // many small parts make it vertex-bound
            settings.farMeshes = true;
            break;
        case GraphicsQuality::Medium:
            settings.samples = 2;
            settings.shadowMapSize = 1024;
            settings.drawDistance = 160.0f;
            settings.shadowInterval = 1;
            settings.farMeshes = true;
            break;
        case GraphicsQuality::High:
            break;
    }
    return settings;
}

std::string_view QualityName(GraphicsQuality quality) {
    switch (quality) {
        case GraphicsQuality::Low:
            return "low";
        case GraphicsQuality::Medium:
            return "medium";
        case GraphicsQuality::High:
            return "high";
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "high";
}

// Compares against QualityName so the two cannot drift apart. The match is exact: "low" is found,
// "Low" is not.
std::optional<GraphicsQuality> ParseQuality(std::string_view name) {
    for (GraphicsQuality quality : {GraphicsQuality::Low, GraphicsQuality::Medium, GraphicsQuality::High}) {
        if (name == QualityName(quality)) return quality;
    }
    return std::nullopt;
}

bool IsSoftwareRenderer(std::string_view glRenderer) {
    std::string lower(glRenderer);
    // The lambda takes unsigned char because std::tolower is undefined for negative values other
    // than EOF.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    constexpr std::array<std::string_view, 5> kSoftware = {"llvmpipe", "softpipe", "swiftshader",
                                                           "software rasterizer", "swrast"};
    // Matches anywhere in the text, since drivers put other words around the name.
    return std::any_of(kSoftware.begin(), kSoftware.end(),
                       [&](std::string_view word) { return lower.find(word) != std::string::npos; });
}

}  // namespace engine

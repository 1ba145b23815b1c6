#pragma once
// GraphicsQuality: the player's trade of picture for speed — low, medium or high — and what
// each level sets: multisampling of the window's frames, the sun's shadow-map size, how far
// away renderers are still drawn, how often a shadow map that is out of date is redrawn, and
// whether renderers' cheaper far meshes stand in for what is far away.
//
// High draws what the renderer always drew (4x multisampling, a 2048-texel shadow map
// redrawn whenever it changes, soft shadow edges, every mesh in full, everything the camera's far plane
// holds). Software GL renderers (llvmpipe, softpipe, SwiftShader) are far too slow for that, so they start at
// low.

#include <optional>
#include <string_view>

namespace engine {

enum class GraphicsQuality { Low, Medium, High };

struct QualitySettings {
    int samples = 4;            // multisampling of the window's frames; 0 for none
    int shadowMapSize = 2048;   // texels along each side
    float drawDistance = 0.0f;  // metres beyond which renderers are skipped; 0: no limit
    int shadowInterval = 1;     // a changed shadow map is redrawn at most every this many frames
    bool softShadows = true;    // shadow edges filtered over 3x3 texels, else one filtered texel
    bool depthPrepass = true;   // opaque depth first, so each pixel is shaded once
    bool farMeshes = false;     // renderers' and batches' far looks stand in beyond their far distance

    static QualitySettings For(GraphicsQuality quality);
};

// "low", "medium", "high".
std::string_view QualityName(GraphicsQuality quality);
// The level of a name (case as written by QualityName); nullopt for anything else.
std::optional<GraphicsQuality> ParseQuality(std::string_view name);
// True for the GL_RENDERER text of a renderer that rasterises on the CPU.
bool IsSoftwareRenderer(std::string_view glRenderer);

}  // namespace engine

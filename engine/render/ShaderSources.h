#pragma once
// ShaderSources: the renderer's GLSL, without #version lines (ShaderProgram adds the header
// of the context: 330 core or 300 es). Written in the subset both dialects share: in/out,
// texture(), one fragment output, no fixed-function built-ins.
//
// Attribute locations: 0 position, 1 normal, 2 colour, 3 uv, 4 smoothed normal (outline).

namespace engine {

struct ShaderSources {
    static const char* const kLitVertex;
    // Built with SOFT_SHADOWS defined as 1 (shadow edges filtered over 3x3 texels) or 0 (one
    // filtered texel). A choice made when compiling: a software rasteriser runs both sides of a
    // branch on a uniform, so a switch in a uniform would pay for the kernel either way.
    static const char* const kLitFragment;
    // Depth only, placed exactly as the lit vertex shader places it (both invariant).
    static const char* const kDepthVertex;
    static const char* const kShadowVertex;
    static const char* const kShadowFragment;
    static const char* const kOutlineVertex;
    static const char* const kOutlineFragment;
    static const char* const kUiVertex;
    static const char* const kUiFragment;
};

}  // namespace engine

#pragma once
// GlContext: an OpenGL context the renderer can draw with, wherever it came from.
//
// The window's context (engine/platform/Window) and the headless OSMesa one
// (OffscreenContext) both implement it, so the renderer never knows whether a screen exists.
// MakeCurrent binds the context to the calling thread; Api() is valid after the context was
// created successfully.

#include <string>

#include "engine/render/GlApi.h"

namespace engine {

class GlContext {
public:
    virtual ~GlContext() = default;
    virtual bool MakeCurrent() = 0;
    virtual const GlApi& Api() const = 0;
    // The framebuffer the context shows on screen (0 for a window, and for OSMesa its own).
    virtual unsigned DefaultFramebuffer() const { return 0; }
};

}  // namespace engine

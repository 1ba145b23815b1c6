#pragma once
// RenderTarget: an off-screen framebuffer (colour RGBA8, depth and stencil) to draw a camera
// into, optionally multisampled, and read back as an Bitmap.
//
// Captures and screenshots render here so their size is not tied to a window, and their
// background can stay transparent. A multisampled target is resolved into a plain one before
// reading.

#include <string>

#include "engine/image/Bitmap.h"
#include "engine/render/GlApi.h"

namespace engine {

class RenderTarget {
public:
    explicit RenderTarget(const GlApi& gl) : gl_(gl) {}
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // Makes the target; false with *error when the size is unsupported or GL refuses it.
    bool Create(int width, int height, int samples, std::string* error);
    GLuint Framebuffer() const { return drawFramebuffer_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // The samples asked of Create (the target may have fewer).
    int RequestedSamples() const { return requestedSamples_; }
    // Copies the picture (resolved) into another framebuffer of the same size, bound for
    // drawing afterwards.
    void ResolveInto(GLuint framebuffer);
    // The pixels, top row first.
    Bitmap Read();

private:
    void Release();
    // The framebuffer holding the single-sampled picture: a multisampled one is resolved into
    // the resolve framebuffer first, within its own format.
    GLuint ResolvedFramebuffer();

    const GlApi& gl_;
    int width_ = 0;
    int height_ = 0;
    int samples_ = 0;
    int requestedSamples_ = 0;
    GLuint drawFramebuffer_ = 0;
    GLuint drawColor_ = 0;
    GLuint drawDepth_ = 0;
    GLuint resolveFramebuffer_ = 0;
    GLuint resolveColor_ = 0;
};

}  // namespace engine

/*
 * Manages a framebuffer with colour and depth-stencil renderbuffers and, when multisampled, a
 * second single-sampled one that the colour is blitted into before it is copied or read. Create
 * frees what was there and builds anew; ResolveInto and Read both get their source from
 * ResolvedFramebuffer. The GL context must be current for these calls and for the destructor, and
 * framebuffer bindings are changed along the way.
 */
#include "engine/render/RenderTarget.h"

#include <algorithm>

namespace engine {

RenderTarget::~RenderTarget() { Release(); }

void RenderTarget::Release() {
    if (drawFramebuffer_ != 0) gl_.DeleteFramebuffers(1, &drawFramebuffer_);
    if (resolveFramebuffer_ != 0) gl_.DeleteFramebuffers(1, &resolveFramebuffer_);
    GLuint buffers[] = {drawColor_, drawDepth_, resolveColor_};
    for (GLuint buffer : buffers) {
        if (buffer != 0) gl_.DeleteRenderbuffers(1, &buffer);
    }
    // Zeroed names make a second Release harmless, and a zero draw framebuffer is how ResolveInto
    // and Read tell that there is no target.
    drawFramebuffer_ = drawColor_ = drawDepth_ = resolveFramebuffer_ = resolveColor_ = 0;
}

bool RenderTarget::Create(int width, int height, int samples, std::string* error) {
    Release();
    GLint maxSize = 0;
    gl_.GetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
    if (width <= 0 || height <= 0 || width > maxSize || height > maxSize) {
        if (error != nullptr) {
            *error = "render target size " + std::to_string(width) + "x" + std::to_string(height) +
                     " is outside 1.." + std::to_string(maxSize);
        }
        return false;
    }
    GLint maxSamples = 0;
    gl_.GetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // The request is kept apart from the granted count, so a caller comparing it does not rebuild
    // a clamped target again and again: 8 asked with a limit of 4 stays 8 here and becomes 4
    // below.
    requestedSamples_ = samples;
    samples_ = std::clamp(samples, 0, static_cast<int>(maxSamples));
    // A single sample needs no resolve, so it takes the plain path.
    if (samples_ == 1) samples_ = 0;
    width_ = width;
    height_ = height;

    // Colour and depth both get their storage here, so their sample counts agree, as a complete
    // framebuffer requires.
    auto storage = [&](GLuint buffer, GLenum format) {
        gl_.BindRenderbuffer(GL_RENDERBUFFER, buffer);
        if (samples_ > 0) {
            gl_.RenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, format, width, height);
        } else {
            gl_.RenderbufferStorage(GL_RENDERBUFFER, format, width, height);
        }
    };
    gl_.GenFramebuffers(1, &drawFramebuffer_);
    gl_.GenRenderbuffers(1, &drawColor_);
    gl_.GenRenderbuffers(1, &drawDepth_);
    storage(drawColor_, GL_RGBA8);
    storage(drawDepth_, GL_DEPTH24_STENCIL8);
    gl_.BindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer_);
    gl_.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, drawColor_);
    gl_.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, drawDepth_);
    GLenum status = gl_.CheckFramebufferStatus(GL_FRAMEBUFFER);
    // The resolve framebuffer has colour only; depth and stencil are not resolved.
    if (status == GL_FRAMEBUFFER_COMPLETE && samples_ > 0) {
        gl_.GenFramebuffers(1, &resolveFramebuffer_);
        gl_.GenRenderbuffers(1, &resolveColor_);
        gl_.BindRenderbuffer(GL_RENDERBUFFER, resolveColor_);
        gl_.RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        gl_.BindFramebuffer(GL_FRAMEBUFFER, resolveFramebuffer_);
        gl_.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColor_);
        status = gl_.CheckFramebufferStatus(GL_FRAMEBUFFER);
    }
    gl_.BindRenderbuffer(GL_RENDERBUFFER, 0);
    gl_.BindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer_);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        if (error != nullptr)
            *error = "the GL framebuffer is incomplete (status " + std::to_string(status) + ")";
        Release();
        return false;
    }
    return true;
}

GLuint RenderTarget::ResolvedFramebuffer() {
    if (samples_ <= 0) return drawFramebuffer_;
    gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, drawFramebuffer_);
    gl_.BindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFramebuffer_);
    // Blitting from a multisampled framebuffer requires source and destination rectangles of the
    // same size, so nothing is scaled here.
    gl_.BlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    return resolveFramebuffer_;
}

void RenderTarget::ResolveInto(GLuint framebuffer) {
    if (drawFramebuffer_ == 0) return;
    // Resolved first, so the copy into the other framebuffer may change format.
    const GLuint source = ResolvedFramebuffer();
    gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, source);
    gl_.BindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    gl_.BlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    gl_.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
}

Bitmap RenderTarget::Read() {
    Bitmap image(width_, height_);
    if (drawFramebuffer_ == 0) return image;
    // ResolvedFramebuffer changes the bindings itself, so its result is bound afterwards, making
    // ReadPixels take the single-sampled picture.
    gl_.BindFramebuffer(GL_FRAMEBUFFER, ResolvedFramebuffer());
    gl_.ReadBuffer(GL_COLOR_ATTACHMENT0);
    gl_.PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl_.ReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, image.Pixels().data());
    gl_.BindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer_);
    // GL delivers the bottom row first; the flip puts the top row first.
    image.FlipVertically();
    return image;
}

}  // namespace engine

#pragma once
// OffscreenContext: a headless OpenGL context (Mesa's OSMesa, software rendering).
//
// Lets captures and photos render without a window or display: the renderer draws into
// framebuffer objects of its own, so OSMesa's own buffer stays a token 1x1. Create asks for a
// 3.3 core profile and falls back to OSMesa's legacy context when that has at least 3.3;
// anything less is refused with a reason, because the shaders need GLSL 330.

#include <memory>
#include <string>
#include <vector>

#include "engine/render/GlContext.h"

struct osmesa_context;

namespace engine {

class OffscreenContext : public GlContext {
public:
    // The context, or null with *error saying why none could be had.
    static std::unique_ptr<OffscreenContext> Create(std::string* error);
    ~OffscreenContext() override;
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    bool MakeCurrent() override;
    const GlApi& Api() const override { return api_; }

private:
    OffscreenContext() = default;

    osmesa_context* context_ = nullptr;
    std::vector<unsigned char> buffer_ = std::vector<unsigned char>(4, 0);
    GlApi api_;
};

}  // namespace engine

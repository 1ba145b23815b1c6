#include "engine/render/OffscreenContext.h"

// epoxy's header first: it stands in for GL/gl.h, which osmesa.h would include.
#include <epoxy/gl.h>

#include <GL/osmesa.h>

#include <cstdio>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Major * 10 + minor of a GL_VERSION text such as "4.5 (Core Profile) Mesa 22.3.6".
int VersionNumber(const GLubyte* text) {
    int major = 0;
    int minor = 0;
    if (text == nullptr || std::sscanf(reinterpret_cast<const char*>(text), "%d.%d", &major, &minor) != 2)
        return 0;
    return major * 10 + minor;
}

}  // namespace

std::unique_ptr<OffscreenContext> OffscreenContext::Create(std::string* error) {
    std::unique_ptr<OffscreenContext> self(new OffscreenContext());
    const int coreAttributes[] = {OSMESA_FORMAT,
                                  OSMESA_RGBA,
                                  OSMESA_DEPTH_BITS,
                                  24,
                                  OSMESA_STENCIL_BITS,
                                  8,
                                  OSMESA_PROFILE,
                                  OSMESA_CORE_PROFILE,
                                  OSMESA_CONTEXT_MAJOR_VERSION,
                                  3,
                                  OSMESA_CONTEXT_MINOR_VERSION,
                                  3,
                                  0};
    self->context_ = OSMesaCreateContextAttribs(coreAttributes, nullptr);
    bool legacy = false;
    if (self->context_ == nullptr) {
        Log::Write("Render", "OSMesa has no 3.3 core profile; trying its legacy context");
        self->context_ = OSMesaCreateContextExt(OSMESA_RGBA, 24, 8, 0, nullptr);
        legacy = true;
    }
    if (self->context_ == nullptr) {
        if (error != nullptr) *error = "OSMesa could not create a GL context";
        return nullptr;
    }
    if (!self->MakeCurrent()) {
        if (error != nullptr) *error = "OSMesa could not make its GL context current";
        return nullptr;
    }
    std::string loadError;
    if (!self->api_.Load([](const char* name) { return reinterpret_cast<void*>(OSMesaGetProcAddress(name)); },
                         false, &loadError)) {
        if (error != nullptr) *error = "OSMesa: " + loadError;
        return nullptr;
    }
    int version = VersionNumber(self->api_.GetString(GL_VERSION));
    if (version < 33) {
        if (error != nullptr)
            *error = "OSMesa offers GL " + std::to_string(version / 10) + "." + std::to_string(version % 10) +
                     "; the renderer needs 3.3";
        return nullptr;
    }
    Log::Write("Render", std::string("off-screen GL") + (legacy ? " (legacy context): " : ": ") +
                             self->api_.Describe());
    return self;
}

OffscreenContext::~OffscreenContext() {
    if (context_ != nullptr) OSMesaDestroyContext(context_);
}

bool OffscreenContext::MakeCurrent() {
    return context_ != nullptr &&
           OSMesaMakeCurrent(context_, buffer_.data(), GL_UNSIGNED_BYTE, 1, 1) == GL_TRUE;
}

}  // namespace engine

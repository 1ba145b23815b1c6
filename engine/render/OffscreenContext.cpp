/*
 * Opens the OSMesa library at run time, looks up the functions it needs and builds a software GL
 * context with them. Create goes from library to context, to making it current, to loading the GL
 * functions, to checking the version; each step uses the one before, and a failure returns null
 * with a reason. The library lookup runs once, and its result, good or bad, is shared by later
 * calls.
 */
#include "engine/render/OffscreenContext.h"

// epoxy's header first: it stands in for GL/gl.h, which osmesa.h would include.
#include <epoxy/gl.h>

#include <GL/osmesa.h>
#include <dlfcn.h>

#include <cstdio>
#include <string>
#include <type_traits>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Major * 10 + minor of a GL_VERSION text such as "4.5 (Core Profile) Mesa 22.3.6".
int VersionNumber(const GLubyte* text) {
    int major = 0;
    int minor = 0;
    // Both numbers must parse: "4.5 (Core Profile)" gives 45, while a null or unreadable text
    // gives 0, which Create refuses as too old.
    if (text == nullptr || std::sscanf(reinterpret_cast<const char*>(text), "%d.%d", &major, &minor) != 2)
        return 0;
    return major * 10 + minor;
}

// OSMesa opened on first use rather than linked: it brings the whole of LLVM with it, which a
// headless run that never captures would otherwise load (and relocate) at every start.
struct OsMesa {
    // decltype takes just the function types from the header, so these members add no link-time
    // reference to OSMesa.
    decltype(&OSMesaCreateContextAttribs) createContextAttribs = nullptr;
    decltype(&OSMesaCreateContextExt) createContextExt = nullptr;
    decltype(&OSMesaDestroyContext) destroyContext = nullptr;
    decltype(&OSMesaMakeCurrent) makeCurrent = nullptr;
    decltype(&OSMesaGetProcAddress) getProcAddress = nullptr;
    std::string error;  // why the library could not be had; empty when it could

    OsMesa() {
        void* library = nullptr;
        for (const char* name : {"libOSMesa.so.8", "libOSMesa.so"}) {
            if ((library = dlopen(name, RTLD_NOW | RTLD_LOCAL)) != nullptr) break;
        }
        if (library == nullptr) {
            // dlerror describes the latest failure, so the reason is about the last name tried,
            // libOSMesa.so.
            const char* why = dlerror();
            error = std::string("cannot open libOSMesa: ") + (why != nullptr ? why : "not found");
            return;
        }
        // Kept open for the process: contexts and GL entry points point into it.
        auto find = [&](auto& function, const char* symbol) {
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(library, symbol));
            // The first missing symbol is the one reported. A non-empty error makes Create return
            // before it calls through these pointers.
            if (function == nullptr && error.empty()) error = std::string("libOSMesa has no ") + symbol;
        };
        find(createContextAttribs, "OSMesaCreateContextAttribs");
        find(createContextExt, "OSMesaCreateContextExt");
        find(destroyContext, "OSMesaDestroyContext");
        find(makeCurrent, "OSMesaMakeCurrent");
        find(getProcAddress, "OSMesaGetProcAddress");
    }
};

const OsMesa& Library() {
    // A function-local static is constructed once, on the first call, even with several threads; a
    // failed open is therefore not tried again.
    static const OsMesa library;
    return library;
}

}  // namespace

std::unique_ptr<OffscreenContext> OffscreenContext::Create(std::string* error) {
    const OsMesa& osmesa = Library();
    if (!osmesa.error.empty()) {
        if (error != nullptr) *error = osmesa.error;
        return nullptr;
    }
    // Owned from here on, so the early returns below run the destructor, which destroys the
    // context if one was made.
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
    self->context_ = osmesa.createContextAttribs(coreAttributes, nullptr);
    bool legacy = false;
    if (self->context_ == nullptr) {
        Log::Write("Render", "OSMesa has no 3.3 core profile; trying its legacy context");
        self->context_ = osmesa.createContextExt(OSMESA_RGBA, 24, 8, 0, nullptr);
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
    if (!self->api_.Load(
            [](const char* name) { return reinterpret_cast<void*>(Library().getProcAddress(name)); }, false,
            &loadError)) {
        if (error != nullptr) *error = "OSMesa: " + loadError;
        return nullptr;
    }
    // The legacy call takes no version, so what it delivered is checked here: 3.1 gives 31 and is
    // refused, 4.5 gives 45 and passes.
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
    if (context_ != nullptr) Library().destroyContext(context_);
}

bool OffscreenContext::MakeCurrent() {
    // Four bytes are exactly one RGBA pixel, matching the 1x1 size. The buffer is a member because
    // OSMesa keeps the pointer while the context is in use.
    return context_ != nullptr &&
           Library().makeCurrent(context_, buffer_.data(), GL_UNSIGNED_BYTE, 1, 1) == GL_TRUE;
}

}  // namespace engine

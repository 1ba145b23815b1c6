/*
 * Fills the entry point table by expanding the function list into one lookup and null check per
 * entry, then answers questions about the loaded context.
 */
#include "engine/render/GlApi.h"

namespace engine {

bool GlApi::Load(const ProcLoader& loader, bool isEs, std::string* error) {
    // Cleared first, so a reload that fails partway reports not loaded, even though the pointers
    // before the missing one have already been replaced.
    loaded_ = false;
    isEs_ = isEs;
#define ENGINE_GL_LOAD(type, member, name)                                          \
    member = reinterpret_cast<type>(loader(name));                                  \
    if (member == nullptr) {                                                        \
        if (error != nullptr) *error = std::string("the GL context lacks ") + name; \
        return false;                                                               \
    }
    ENGINE_GL_FUNCTIONS(ENGINE_GL_LOAD)
#undef ENGINE_GL_LOAD
    loaded_ = true;
    return true;
}

std::string GlApi::ShaderHeader() const {
    if (isEs_) {
        // GLSL ES gives fragment shaders no default precision for floats, nor any shader one for
        // sampler2DShadow, so the header declares them.
        return "#version 300 es\nprecision highp float;\nprecision highp int;\n"
               "precision highp sampler2DShadow;\n";
    }
    return "#version 330 core\n";
}

std::string GlApi::Describe() const {
    if (!loaded_) return "no GL";
    auto text = [this](GLenum name) {
        // glGetString may return null, which std::string must not be built from.
        const GLubyte* value = GetString(name);
        return value != nullptr ? std::string(reinterpret_cast<const char*>(value)) : std::string("?");
    };
    return text(GL_VERSION) + ", " + text(GL_RENDERER);
}

}  // namespace engine

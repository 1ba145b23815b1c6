#pragma once
// ShaderProgram: one linked GLSL program and its uniform locations.
//
// Sources are written without a #version line; the context's header (GLSL 330 core, or
// 300 es with precision statements) is put in front, so the same shaders serve desktop GL and
// GL ES. Attribute locations are bound by name before linking, so meshes can be laid out the
// same for every program. Uniform locations are looked up once and cached.

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/GlApi.h"

namespace engine {

class ShaderProgram {
public:
    explicit ShaderProgram(const GlApi& gl) : gl_(gl) {}
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // Compiles and links; false with *error holding the stage and the driver's log.
    bool Build(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource,
               const std::vector<std::pair<GLuint, const char*>>& attributes, std::string* error);
    bool IsReady() const { return program_ != 0; }
    void Use() const;

    void Set(const char* name, int value);
    void Set(const char* name, float value);
    void Set(const char* name, const glm::vec2& value);
    void Set(const char* name, const glm::vec3& value);
    void Set(const char* name, const glm::vec4& value);
    void Set(const char* name, const glm::mat3& value);
    void Set(const char* name, const glm::mat4& value);

private:
    GLint Location(const char* name);
    GLuint Compile(GLenum stage, std::string_view source, std::string* error);

    const GlApi& gl_;
    GLuint program_ = 0;
    std::string name_;
    std::map<std::string, GLint, std::less<>> locations_;
};

}  // namespace engine

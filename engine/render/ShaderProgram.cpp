/*
 * Turns a vertex and a fragment source into one linked GL program and sends uniform values to it
 * by name. Build compiles both stages through Compile, links them and swaps the result in; the Set
 * overloads then find their target through the cache in Location. GL writes uniforms to whichever
 * program is in use, so Use must come before Set.
 */
#include "engine/render/ShaderProgram.h"

#include <glm/gtc/type_ptr.hpp>

namespace engine {

ShaderProgram::~ShaderProgram() {
    if (program_ != 0) gl_.DeleteProgram(program_);
}

GLuint ShaderProgram::Compile(GLenum stage, std::string_view source, std::string* error) {
    // The header has to come first, because GLSL allows only comments and blank space before
    // #version.
    std::string text = gl_.ShaderHeader() + std::string(source);
    const char* pointer = text.c_str();
    GLuint shader = gl_.CreateShader(stage);
    gl_.ShaderSource(shader, 1, &pointer, nullptr);
    gl_.CompileShader(shader);
    GLint ok = GL_FALSE;
    gl_.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[2048] = {};
        gl_.GetShaderInfoLog(shader, sizeof(log) - 1, nullptr, log);
        if (error != nullptr) {
            *error = name_ + (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") + " shader: " + log;
        }
        gl_.DeleteShader(shader);
        return 0;
    }
    return shader;
}

bool ShaderProgram::Build(std::string_view name, std::string_view vertexSource,
                          std::string_view fragmentSource,
                          const std::vector<std::pair<GLuint, const char*>>& attributes, std::string* error) {
    name_ = std::string(name);
    GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, error);
    if (vertex == 0) return false;
    GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (fragment == 0) {
        gl_.DeleteShader(vertex);
        return false;
    }
    GLuint program = gl_.CreateProgram();
    gl_.AttachShader(program, vertex);
    gl_.AttachShader(program, fragment);
    for (const auto& [location, attribute] : attributes) gl_.BindAttribLocation(program, location, attribute);
    gl_.LinkProgram(program);
    // Deleting an attached shader only flags it; GL frees it along with the program, so the paths
    // below have no shaders to clean up.
    gl_.DeleteShader(vertex);
    gl_.DeleteShader(fragment);
    GLint ok = GL_FALSE;
    gl_.GetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[2048] = {};
        gl_.GetProgramInfoLog(program, sizeof(log) - 1, nullptr, log);
        if (error != nullptr) *error = name_ + " program: " + log;
        gl_.DeleteProgram(program);
        return false;
    }
    // The old program goes only once the new one has linked, so a failed Build leaves the previous
    // program and its cached locations usable.
    if (program_ != 0) gl_.DeleteProgram(program_);
    program_ = program;
    // Locations belong to the program they were asked of; a kept entry could point at another
    // uniform in the new one.
    locations_.clear();
    return true;
}

void ShaderProgram::Use() const { gl_.UseProgram(program_); }

GLint ShaderProgram::Location(const char* name) {
    auto it = locations_.find(std::string_view(name));
    if (it != locations_.end()) return it->second;
    GLint location = gl_.GetUniformLocation(program_, name);
    // A name that is not an active uniform gives -1, which is cached too; GL ignores writes to -1,
    // so setting it does nothing.
    locations_.emplace(name, location);
    return location;
}

void ShaderProgram::Set(const char* name, int value) { gl_.Uniform1i(Location(name), value); }
void ShaderProgram::Set(const char* name, float value) { gl_.Uniform1f(Location(name), value); }
void ShaderProgram::Set(const char* name, const glm::vec2& v) { gl_.Uniform2f(Location(name), v.x, v.y); }
void ShaderProgram::Set(const char* name, const glm::vec3& v) {
    gl_.Uniform3f(Location(name), v.x, v.y, v.z);
}
void ShaderProgram::Set(const char* name, const glm::vec4& v) {
    gl_.Uniform4f(Location(name), v.x, v.y, v.z, v.w);
}
void ShaderProgram::Set(const char* name, const glm::mat3& m) {
    // GL_FALSE means no transpose: glm stores matrices column by column, as GL reads them.
    gl_.UniformMatrix3fv(Location(name), 1, GL_FALSE, glm::value_ptr(m));
}
void ShaderProgram::Set(const char* name, const glm::mat4& m) {
    gl_.UniformMatrix4fv(Location(name), 1, GL_FALSE, glm::value_ptr(m));
}

}  // namespace engine

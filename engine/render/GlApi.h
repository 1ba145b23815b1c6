/*
 * Keeps one list of GL functions and expands it wherever something is needed for each of them:
 * here to declare the pointer members, and in Load to look each one up. A table starts empty,
 * becomes usable when Load succeeds with the right context current, and is then called like a set
 * of methods, such as api.Clear(mask). To add a function, add one entry to the list; declaration,
 * lookup and the missing-function error all follow from it. The type and the GL name in an entry
 * must belong together, because Load casts the looked-up address and the compiler cannot notice a
 * mismatch.
 */
#pragma once
// GlApi: the OpenGL entry points the renderer uses, loaded from the current context.
//
// libepoxy dispatches only to GLX and EGL contexts, and the headless renderer draws through
// OSMesa, so the renderer calls GL through this table instead: the window fills it from SDL's
// GetProcAddress, the off-screen context from OSMesa's, and an OpenGL ES 3 context can fill it
// the same way. Only calls that exist in both GL 3.3 core and GL ES 3.0 are listed, so nothing
// here leans on the fixed-function pipeline. epoxy's header supplies the GL types and enums.

#include <epoxy/gl.h>

#include <functional>
#include <string>

// Every entry point: the pointer type, the member name and the GL name.
#define ENGINE_GL_FUNCTIONS(X)                                                                \
    X(PFNGLGETERRORPROC, GetError, "glGetError")                                              \
    X(PFNGLGETSTRINGPROC, GetString, "glGetString")                                           \
    X(PFNGLGETINTEGERVPROC, GetIntegerv, "glGetIntegerv")                                     \
    X(PFNGLCLEARPROC, Clear, "glClear")                                                       \
    X(PFNGLCLEARCOLORPROC, ClearColor, "glClearColor")                                        \
    X(PFNGLVIEWPORTPROC, Viewport, "glViewport")                                              \
    X(PFNGLSCISSORPROC, Scissor, "glScissor")                                                 \
    X(PFNGLENABLEPROC, Enable, "glEnable")                                                    \
    X(PFNGLDISABLEPROC, Disable, "glDisable")                                                 \
    X(PFNGLBLENDFUNCSEPARATEPROC, BlendFuncSeparate, "glBlendFuncSeparate")                   \
    X(PFNGLDEPTHMASKPROC, DepthMask, "glDepthMask")                                           \
    X(PFNGLDEPTHFUNCPROC, DepthFunc, "glDepthFunc")                                           \
    X(PFNGLCULLFACEPROC, CullFace, "glCullFace")                                              \
    X(PFNGLFRONTFACEPROC, FrontFace, "glFrontFace")                                           \
    X(PFNGLCOLORMASKPROC, ColorMask, "glColorMask")                                           \
    X(PFNGLPOLYGONOFFSETPROC, PolygonOffset, "glPolygonOffset")                               \
    X(PFNGLSTENCILFUNCPROC, StencilFunc, "glStencilFunc")                                     \
    X(PFNGLSTENCILOPPROC, StencilOp, "glStencilOp")                                           \
    X(PFNGLSTENCILMASKPROC, StencilMask, "glStencilMask")                                     \
    X(PFNGLPIXELSTOREIPROC, PixelStorei, "glPixelStorei")                                     \
    X(PFNGLREADPIXELSPROC, ReadPixels, "glReadPixels")                                        \
    X(PFNGLFINISHPROC, Finish, "glFinish")                                                    \
    X(PFNGLGENTEXTURESPROC, GenTextures, "glGenTextures")                                     \
    X(PFNGLDELETETEXTURESPROC, DeleteTextures, "glDeleteTextures")                            \
    X(PFNGLBINDTEXTUREPROC, BindTexture, "glBindTexture")                                     \
    X(PFNGLACTIVETEXTUREPROC, ActiveTexture, "glActiveTexture")                               \
    X(PFNGLTEXIMAGE2DPROC, TexImage2D, "glTexImage2D")                                        \
    X(PFNGLTEXPARAMETERIPROC, TexParameteri, "glTexParameteri")                               \
    X(PFNGLGENERATEMIPMAPPROC, GenerateMipmap, "glGenerateMipmap")                            \
    X(PFNGLGENBUFFERSPROC, GenBuffers, "glGenBuffers")                                        \
    X(PFNGLDELETEBUFFERSPROC, DeleteBuffers, "glDeleteBuffers")                               \
    X(PFNGLBINDBUFFERPROC, BindBuffer, "glBindBuffer")                                        \
    X(PFNGLBUFFERDATAPROC, BufferData, "glBufferData")                                        \
    X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays, "glGenVertexArrays")                         \
    X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays, "glDeleteVertexArrays")                \
    X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray, "glBindVertexArray")                         \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray, "glEnableVertexAttribArray") \
    X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer, "glVertexAttribPointer")             \
    X(PFNGLCREATESHADERPROC, CreateShader, "glCreateShader")                                  \
    X(PFNGLSHADERSOURCEPROC, ShaderSource, "glShaderSource")                                  \
    X(PFNGLCOMPILESHADERPROC, CompileShader, "glCompileShader")                               \
    X(PFNGLGETSHADERIVPROC, GetShaderiv, "glGetShaderiv")                                     \
    X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog, "glGetShaderInfoLog")                      \
    X(PFNGLDELETESHADERPROC, DeleteShader, "glDeleteShader")                                  \
    X(PFNGLCREATEPROGRAMPROC, CreateProgram, "glCreateProgram")                               \
    X(PFNGLATTACHSHADERPROC, AttachShader, "glAttachShader")                                  \
    X(PFNGLBINDATTRIBLOCATIONPROC, BindAttribLocation, "glBindAttribLocation")                \
    X(PFNGLLINKPROGRAMPROC, LinkProgram, "glLinkProgram")                                     \
    X(PFNGLGETPROGRAMIVPROC, GetProgramiv, "glGetProgramiv")                                  \
    X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog, "glGetProgramInfoLog")                   \
    X(PFNGLDELETEPROGRAMPROC, DeleteProgram, "glDeleteProgram")                               \
    X(PFNGLUSEPROGRAMPROC, UseProgram, "glUseProgram")                                        \
    X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation, "glGetUniformLocation")                \
    X(PFNGLUNIFORM1IPROC, Uniform1i, "glUniform1i")                                           \
    X(PFNGLUNIFORM1FPROC, Uniform1f, "glUniform1f")                                           \
    X(PFNGLUNIFORM2FPROC, Uniform2f, "glUniform2f")                                           \
    X(PFNGLUNIFORM3FPROC, Uniform3f, "glUniform3f")                                           \
    X(PFNGLUNIFORM4FPROC, Uniform4f, "glUniform4f")                                           \
    X(PFNGLUNIFORMMATRIX3FVPROC, UniformMatrix3fv, "glUniformMatrix3fv")                      \
    X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv, "glUniformMatrix4fv")                      \
    X(PFNGLDRAWELEMENTSPROC, DrawElements, "glDrawElements")                                  \
    X(PFNGLDRAWARRAYSPROC, DrawArrays, "glDrawArrays")                                        \
    X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers, "glGenFramebuffers")                         \
    X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers, "glDeleteFramebuffers")                \
    X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer, "glBindFramebuffer")                         \
    X(PFNGLFRAMEBUFFERTEXTURE2DPROC, FramebufferTexture2D, "glFramebufferTexture2D")          \
    X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, FramebufferRenderbuffer, "glFramebufferRenderbuffer") \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus, "glCheckFramebufferStatus")    \
    X(PFNGLGENRENDERBUFFERSPROC, GenRenderbuffers, "glGenRenderbuffers")                      \
    X(PFNGLDELETERENDERBUFFERSPROC, DeleteRenderbuffers, "glDeleteRenderbuffers")             \
    X(PFNGLBINDRENDERBUFFERPROC, BindRenderbuffer, "glBindRenderbuffer")                      \
    X(PFNGLRENDERBUFFERSTORAGEPROC, RenderbufferStorage, "glRenderbufferStorage")             \
    X(PFNGLRENDERBUFFERSTORAGEMULTISAMPLEPROC, RenderbufferStorageMultisample,                \
      "glRenderbufferStorageMultisample")                                                     \
    X(PFNGLBLITFRAMEBUFFERPROC, BlitFramebuffer, "glBlitFramebuffer")                         \
    X(PFNGLDRAWBUFFERSPROC, DrawBuffers, "glDrawBuffers")                                     \
    X(PFNGLREADBUFFERPROC, ReadBuffer, "glReadBuffer")

namespace engine {

// Holds plain function pointers and two flags, and owns no GL objects, so destroying a table
// releases nothing in the context, and a copy carries the same addresses. The pointers can be
// called through a const reference, which is how Window hands its table out. A call acts on
// whichever context is current on the calling thread, not on one remembered here, so the context
// the table was loaded from has to be made current before drawing through it.
class GlApi {
public:
    // Looks an entry point up by its GL name; null when the context lacks it.
    using ProcLoader = std::function<void*(const char* name)>;

// Turns a list entry into a member declaration: X(PFNGLCLEARPROC, Clear, "glClear") becomes
// PFNGLCLEARPROC Clear = nullptr. The name argument goes unused here and matters only to the
// lookup in Load. Members drop the gl prefix, which keeps them clear of epoxy's header, where
// names such as glClear are macros that would otherwise rewrite the declaration.
#define ENGINE_GL_MEMBER(type, member, name) type member = nullptr;
    // No semicolon follows because each expanded entry brings its own. The members are public and
    // start null, so calling one before Load has filled it is a call through a null pointer;
    // nothing in the table checks for that. After a failed Load the entries listed before the
    // missing one are set, while later ones keep what they held before, so a single non-null
    // member does not prove that the table is complete.
    ENGINE_GL_FUNCTIONS(ENGINE_GL_MEMBER)
#undef ENGINE_GL_MEMBER

    // Fills every entry point; false with *error naming the first missing one.
    bool Load(const ProcLoader& loader, bool isEs, std::string* error);
    // True only after the latest Load got through the whole list. Test this rather than individual
    // pointers, which a failed Load leaves partly filled.
    bool IsLoaded() const { return loaded_; }
    // An OpenGL ES context: shaders then get the ES header.
    bool IsEs() const { return isEs_; }
    // The first line of every shader for this context.
    std::string ShaderHeader() const;
    // "4.5 (Core Profile) Mesa ..., llvmpipe ..." for logs.
    std::string Describe() const;

private:
    // Load clears this on entry and sets it again only after the last lookup. Describe relies on
    // it to avoid calling GetString through a null pointer, and answers "no GL" instead.
    bool loaded_ = false;
    // Taken from the caller's argument to Load, not queried from the context, so it must match the
    // kind of context that was created; Window derives it from the profile it asked for. It is
    // stored before the lookups, so it changes even when Load fails. A wrong value does not
    // disturb the loading itself but makes ShaderHeader choose the wrong GLSL version line.
    bool isEs_ = false;
};

}  // namespace engine

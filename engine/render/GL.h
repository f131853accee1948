#pragma once
// OpenGL ES 2.0 entry points, loaded through SDL_GL_GetProcAddress into one
// table so that the program never links libGLESv2 (the context's own driver
// provides them; the same code runs on a desktop window and offscreen EGL).
// <GLES2/gl2.h> is included for types and constants only.
#define GL_GLES_PROTOTYPES 0
#include <GLES2/gl2.h>

namespace vx {

#define VX_GL_FUNCTIONS(X)                                         \
    X(ActiveTexture, PFNGLACTIVETEXTUREPROC)                       \
    X(AttachShader, PFNGLATTACHSHADERPROC)                         \
    X(BindAttribLocation, PFNGLBINDATTRIBLOCATIONPROC)             \
    X(BindBuffer, PFNGLBINDBUFFERPROC)                             \
    X(BindFramebuffer, PFNGLBINDFRAMEBUFFERPROC)                   \
    X(BindTexture, PFNGLBINDTEXTUREPROC)                           \
    X(BlendFunc, PFNGLBLENDFUNCPROC)                               \
    X(BufferData, PFNGLBUFFERDATAPROC)                             \
    X(BufferSubData, PFNGLBUFFERSUBDATAPROC)                       \
    X(CheckFramebufferStatus, PFNGLCHECKFRAMEBUFFERSTATUSPROC)     \
    X(Clear, PFNGLCLEARPROC)                                       \
    X(ClearColor, PFNGLCLEARCOLORPROC)                             \
    X(ColorMask, PFNGLCOLORMASKPROC)                               \
    X(CompileShader, PFNGLCOMPILESHADERPROC)                       \
    X(CreateProgram, PFNGLCREATEPROGRAMPROC)                       \
    X(CreateShader, PFNGLCREATESHADERPROC)                         \
    X(DeleteBuffers, PFNGLDELETEBUFFERSPROC)                       \
    X(DeleteFramebuffers, PFNGLDELETEFRAMEBUFFERSPROC)             \
    X(DeleteProgram, PFNGLDELETEPROGRAMPROC)                       \
    X(DeleteShader, PFNGLDELETESHADERPROC)                         \
    X(DeleteTextures, PFNGLDELETETEXTURESPROC)                     \
    X(Disable, PFNGLDISABLEPROC)                                   \
    X(DisableVertexAttribArray, PFNGLDISABLEVERTEXATTRIBARRAYPROC) \
    X(DrawArrays, PFNGLDRAWARRAYSPROC)                             \
    X(DrawElements, PFNGLDRAWELEMENTSPROC)                         \
    X(Enable, PFNGLENABLEPROC)                                     \
    X(EnableVertexAttribArray, PFNGLENABLEVERTEXATTRIBARRAYPROC)   \
    X(Finish, PFNGLFINISHPROC)                                     \
    X(Flush, PFNGLFLUSHPROC)                                       \
    X(FramebufferTexture2D, PFNGLFRAMEBUFFERTEXTURE2DPROC)         \
    X(GenBuffers, PFNGLGENBUFFERSPROC)                             \
    X(GenFramebuffers, PFNGLGENFRAMEBUFFERSPROC)                   \
    X(GenTextures, PFNGLGENTEXTURESPROC)                           \
    X(GetAttribLocation, PFNGLGETATTRIBLOCATIONPROC)               \
    X(GetError, PFNGLGETERRORPROC)                                 \
    X(GetIntegerv, PFNGLGETINTEGERVPROC)                           \
    X(GetProgramInfoLog, PFNGLGETPROGRAMINFOLOGPROC)               \
    X(GetProgramiv, PFNGLGETPROGRAMIVPROC)                         \
    X(GetShaderInfoLog, PFNGLGETSHADERINFOLOGPROC)                 \
    X(GetShaderiv, PFNGLGETSHADERIVPROC)                           \
    X(GetString, PFNGLGETSTRINGPROC)                               \
    X(GetUniformLocation, PFNGLGETUNIFORMLOCATIONPROC)             \
    X(LinkProgram, PFNGLLINKPROGRAMPROC)                           \
    X(PixelStorei, PFNGLPIXELSTOREIPROC)                           \
    X(ReadPixels, PFNGLREADPIXELSPROC)                             \
    X(Scissor, PFNGLSCISSORPROC)                                   \
    X(ShaderSource, PFNGLSHADERSOURCEPROC)                         \
    X(TexImage2D, PFNGLTEXIMAGE2DPROC)                             \
    X(TexParameteri, PFNGLTEXPARAMETERIPROC)                       \
    X(TexSubImage2D, PFNGLTEXSUBIMAGE2DPROC)                       \
    X(Uniform1f, PFNGLUNIFORM1FPROC)                               \
    X(Uniform1i, PFNGLUNIFORM1IPROC)                               \
    X(Uniform2f, PFNGLUNIFORM2FPROC)                               \
    X(Uniform3f, PFNGLUNIFORM3FPROC)                               \
    X(Uniform4f, PFNGLUNIFORM4FPROC)                               \
    X(UniformMatrix3fv, PFNGLUNIFORMMATRIX3FVPROC)                 \
    X(UniformMatrix4fv, PFNGLUNIFORMMATRIX4FVPROC)                 \
    X(UseProgram, PFNGLUSEPROGRAMPROC)                             \
    X(VertexAttribPointer, PFNGLVERTEXATTRIBPOINTERPROC)           \
    X(Viewport, PFNGLVIEWPORTPROC)

// Call as vx::gl.Clear(GL_COLOR_BUFFER_BIT). Every pointer is null until
// loadGLFunctions() succeeds for a current context.
struct GLFunctions {
#define VX_GL_MEMBER(name, type) type name = nullptr;
    VX_GL_FUNCTIONS(VX_GL_MEMBER)
#undef VX_GL_MEMBER
};

extern GLFunctions gl;

// Fills the table from the current context; false (and logs the missing
// name) when an entry point is absent.
bool loadGLFunctions();
// True while a context is current and the table is filled.
bool isGLReady();
// Forgets the table when the context goes away.
void unloadGLFunctions();

// Counts context creations: GL objects made under an older generation are
// gone and must not be deleted or used.
unsigned glContextGeneration();

// Logs and clears every pending GL error; returns how many there were.
int drainGLErrors(const char* where);

}  // namespace vx

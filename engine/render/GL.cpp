/*
 * Fills the global table of GL entry points through SDL and tracks whether it is usable and which
 * context load it belongs to.
 */
#include "engine/render/GL.h"

#include <SDL.h>

#include "engine/base/Log.h"

namespace vx {

GLFunctions gl;

namespace {
bool g_ready = false;
unsigned g_generation = 0;
}  // namespace

bool loadGLFunctions() {
    // Filled locally first, so a failed load leaves the current table and generation untouched.
    GLFunctions table;
    bool ok = true;
#define VX_GL_LOAD(name, type)                                              \
    table.name = reinterpret_cast<type>(SDL_GL_GetProcAddress("gl" #name)); \
    if (!table.name) {                                                      \
        logTag("gl", "missing entry point gl%s", #name);                    \
        ok = false;                                                         \
    }
    VX_GL_FUNCTIONS(VX_GL_LOAD)
#undef VX_GL_LOAD
    if (!ok) return false;
    gl = table;
    g_ready = true;
    // The first successful load makes this 1, so an object still holding generation 0 never
    // matches a loaded context.
    ++g_generation;
    return true;
}

bool isGLReady() {
    return g_ready;
}

void unloadGLFunctions() {
    gl = GLFunctions();
    g_ready = false;
}

unsigned glContextGeneration() {
    return g_generation;
}

int drainGLErrors(const char* where) {
    if (!g_ready) return 0;
    int n = 0;
    // Stops after 32 errors, so a driver that keeps reporting one cannot hang the loop.
    for (GLenum e = gl.GetError(); e != GL_NO_ERROR && n < 32; e = gl.GetError()) {
        logTag("gl", "error 0x%04x at %s", e, where);
        ++n;
    }
    return n;
}

}  // namespace vx

/*
 * Turns GLSL source pairs into linked GL programs, holds uniform values to upload per draw, and
 * shares programs by name. A program is built at creation when a context exists, otherwise when
 * getName() is first asked; getUniformLocation() and usesProjection() go through getName() for
 * that reason. Each built program remembers the context generation it belongs to, so a name from a
 * lost context is dropped and the sources are built again. A program state stores values by
 * uniform name and sends them through its program in apply(), which needs that program to be in
 * use.
 */
#include "engine/render/Program.h"

#include <cstring>
#include <vector>

#include "engine/base/Log.h"

namespace vx {

namespace shaders {

const char* const kPositionTextureColorVert = R"(#version 100
precision highp float;
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_mvp;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
void main() {
    gl_Position = u_mvp * a_position;
    v_fragmentColor = a_color;
    v_texCoord = a_texCoord;
}
)";

const char* const kPositionTextureColorFrag = R"(#version 100
precision mediump float;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    gl_FragColor = v_fragmentColor * texture2D(u_texture, v_texCoord);
}
)";

// No u_mvp here, so build() finds location -1 and usesProjection() returns false; the renderer
// then converts positions to clip space while recording.
const char* const kPositionTextureColorPretransformedVert = R"(#version 100
precision highp float;
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
void main() {
    gl_Position = a_position;
    v_fragmentColor = a_color;
    v_texCoord = a_texCoord;
}
)";

}  // namespace shaders

namespace {

// Returns a shader object the caller must delete, or 0 after logging the error; on failure the
// object is already deleted here.
GLuint compileStage(GLenum type, const std::string& source) {
    GLuint shader = gl.CreateShader(type);
    const char* text = source.c_str();
    gl.ShaderSource(shader, 1, &text, nullptr);
    gl.CompileShader(shader);
    GLint ok = GL_FALSE;
    gl.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        gl.GetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // At least one zeroed byte, so that info.data() is a valid empty string for the log even
        // when the driver reports a length of 0.
        std::vector<char> info(static_cast<size_t>(length > 1 ? length : 1), '\0');
        gl.GetShaderInfoLog(shader, static_cast<GLsizei>(info.size()), nullptr, info.data());
        logTag("shader", "%s stage does not compile: %s", type == GL_VERTEX_SHADER ? "vertex" : "fragment",
               info.data());
        gl.DeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

Program* Program::createWithSources(const std::string& vertexSource, const std::string& fragmentSource) {
    auto* p = new (std::nothrow) Program();
    if (!p) return nullptr;
    p->_vertexSource = vertexSource;
    p->_fragmentSource = fragmentSource;
    // Without a context nothing is checked yet: a faulty source then shows up later, as a 0 from
    // getName().
    if (isGLReady() && !p->build()) {
        delete p;
        return nullptr;
    }
    p->autorelease();
    return p;
}

Program::~Program() {
    // A name from an earlier generation died with its context; deleting that number now could hit
    // an unrelated program of the current one.
    if (_name && isGLReady() && _generation == glContextGeneration()) gl.DeleteProgram(_name);
}

// On failure _failed is set and _name stays 0, so getName() does not compile the same broken
// sources again at each draw.
bool Program::build() {
    GLuint vs = compileStage(GL_VERTEX_SHADER, _vertexSource);
    // The fragment stage is skipped when the vertex stage fails, so a lone vertex shader is the
    // one object the error path may have to delete.
    GLuint fs = vs ? compileStage(GL_FRAGMENT_SHADER, _fragmentSource) : 0;
    if (!vs || !fs) {
        if (vs) gl.DeleteShader(vs);
        _failed = true;
        return false;
    }
    GLuint program = gl.CreateProgram();
    gl.AttachShader(program, vs);
    gl.AttachShader(program, fs);
    // Bindings take effect at link time, so they must come before LinkProgram. The renderer sets
    // its vertex pointers by these fixed indices whichever program is in use.
    gl.BindAttribLocation(program, kPosition, "a_position");
    gl.BindAttribLocation(program, kColor, "a_color");
    gl.BindAttribLocation(program, kTexCoord, "a_texCoord");
    gl.LinkProgram(program);
    // Still attached, the shaders are merely marked here; GL frees them together with the program.
    gl.DeleteShader(vs);
    gl.DeleteShader(fs);
    GLint ok = GL_FALSE;
    gl.GetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        gl.GetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> info(static_cast<size_t>(length > 1 ? length : 1), '\0');
        gl.GetProgramInfoLog(program, static_cast<GLsizei>(info.size()), nullptr, info.data());
        logTag("shader", "program does not link: %s", info.data());
        gl.DeleteProgram(program);
        _failed = true;
        return false;
    }
    _name = program;
    _generation = glContextGeneration();
    // Locations belong to one linked program, so those cached from an earlier build must go.
    _uniforms.clear();
    _mvpLocation = gl.GetUniformLocation(program, "u_mvp");
    _textureLocation = gl.GetUniformLocation(program, "u_texture");
    // Uniform1i writes to the program in use, hence the switch first. This program stays in use
    // afterwards.
    gl.UseProgram(program);
    if (_textureLocation >= 0) gl.Uniform1i(_textureLocation, 0);
    return true;
}

GLuint Program::getName() {
    if (!isGLReady()) return 0;
    if (_name && _generation != glContextGeneration()) {
        _name = 0;
        _failed = false;
    }
    if (!_name && !_failed) build();
    return _name;
}

// The call to getName() comes first because it may rebuild the program and empty the cache. A
// location of -1 is cached too, so a missing uniform costs one GL query per build.
GLint Program::getUniformLocation(const std::string& name) {
    if (!getName()) return -1;
    auto it = _uniforms.find(name);
    if (it != _uniforms.end()) return it->second;
    GLint location = gl.GetUniformLocation(_name, name.c_str());
    _uniforms.emplace(name, location);
    return location;
}

bool Program::usesProjection() {
    // Called for its side effect: the u_mvp location is known once the program has been linked.
    getName();
    return _mvpLocation >= 0;
}

void Program::setUniformFloat(GLint location, float value) {
    if (location >= 0) gl.Uniform1f(location, value);
}
void Program::setUniformInt(GLint location, int value) {
    if (location >= 0) gl.Uniform1i(location, value);
}
void Program::setUniformVec2(GLint location, float x, float y) {
    if (location >= 0) gl.Uniform2f(location, x, y);
}
void Program::setUniformVec4(GLint location, float x, float y, float z, float w) {
    if (location >= 0) gl.Uniform4f(location, x, y, z, w);
}
void Program::setUniformMat3(GLint location, const float m[9]) {
    if (location >= 0) gl.UniformMatrix3fv(location, 1, GL_FALSE, m);
}
void Program::setUniformMat4(GLint location, const float m[16]) {
    if (location >= 0) gl.UniformMatrix4fv(location, 1, GL_FALSE, m);
}

// --- ProgramState ------------------------------------------------------------

ProgramState* ProgramState::create(Program* program) {
    if (!program) return nullptr;
    auto* s = new (std::nothrow) ProgramState();
    if (!s) return nullptr;
    s->_program = program;
    s->autorelease();
    return s;
}

// The stored type decides which GL call apply() makes, so it must match the uniform's type in the
// shader. Setting a name again replaces the old value, even one of another type.
void ProgramState::setUniformFloat(const std::string& name, float value) {
    _values[name] = value;
}
void ProgramState::setUniformInt(const std::string& name, int value) {
    _values[name] = value;
}
void ProgramState::setUniformVec2(const std::string& name, float x, float y) {
    _values[name] = Vec2v{{x, y}};
}
void ProgramState::setUniformVec4(const std::string& name, float x, float y, float z, float w) {
    _values[name] = Vec4v{{x, y, z, w}};
}
// The nine floats are copied, so the caller's array may go away before the draw.
void ProgramState::setUniformMat3(const std::string& name, const float m[9]) {
    Mat3 v;
    std::memcpy(v.m, m, sizeof v.m);
    _values[name] = v;
}
void ProgramState::setUniformMat4(const std::string& name, const float m[16]) {
    Mat4 v;
    std::memcpy(v.m, m, sizeof v.m);
    _values[name] = v;
}
void ProgramState::setUniformCallback(const std::string& name, UniformCallback callback) {
    if (callback)
        _callbacks[name] = std::move(callback);
    else
        _callbacks.erase(name);
}
void ProgramState::removeUniform(const std::string& name) {
    _values.erase(name);
    _callbacks.erase(name);
}

// GL keeps uniform values in the program, so two states sharing one overwrite each other's; the
// renderer therefore calls this for each draw that has a state.
void ProgramState::apply() {
    Program* p = _program.get();
    if (!p || !p->getName()) return;
    for (const auto& [name, value] : _values) {
        GLint loc = p->getUniformLocation(name);
        if (loc < 0) continue;
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                // The branch is picked at compile time. The final else takes Mat4, so a type added
                // to Value needs a branch of its own before it.
                if constexpr (std::is_same_v<T, float>)
                    p->setUniformFloat(loc, v);
                else if constexpr (std::is_same_v<T, int>)
                    p->setUniformInt(loc, v);
                else if constexpr (std::is_same_v<T, Vec2v>)
                    p->setUniformVec2(loc, v.v[0], v.v[1]);
                else if constexpr (std::is_same_v<T, Vec4v>)
                    p->setUniformVec4(loc, v.v[0], v.v[1], v.v[2], v.v[3]);
                else if constexpr (std::is_same_v<T, Mat3>)
                    p->setUniformMat3(loc, v.m);
                else
                    p->setUniformMat4(loc, v.m);
            },
            value);
    }
    // Copy: a callback may replace callbacks of this state.
    auto callbacks = _callbacks;
    for (auto& [name, callback] : callbacks) callback(p, p->getUniformLocation(name));
}

// --- ProgramCache ------------------------------------------------------------

ProgramCache* ProgramCache::getInstance() {
    // Never destroyed: programs must not outlive their context in a static destructor.
    static ProgramCache* cache = new ProgramCache();
    return cache;
}

// The returned pointer is borrowed from the cache's reference. An unknown name gives null and
// leaves no empty entry behind, because the lookup uses find().
Program* ProgramCache::getProgram(const std::string& name) {
    auto it = _programs.find(name);
    if (it != _programs.end()) return it->second.get();
    Program* made = nullptr;
    if (name == kPositionTextureColor)
        made = Program::createWithSources(shaders::kPositionTextureColorVert,
                                          shaders::kPositionTextureColorFrag);
    else if (name == kPositionTextureColorPretransformed)
        made = Program::createWithSources(shaders::kPositionTextureColorPretransformedVert,
                                          shaders::kPositionTextureColorFrag);
    // A failed build is not stored, so the next request for the name tries again.
    if (made) _programs[name] = made;
    return made;
}

void ProgramCache::addProgram(Program* program, const std::string& name) {
    if (program)
        _programs[name] = program;
    else
        _programs.erase(name);
}

void ProgramCache::removeProgram(const std::string& name) {
    _programs.erase(name);
}

void ProgramCache::removeAll() {
    _programs.clear();
}

}  // namespace vx

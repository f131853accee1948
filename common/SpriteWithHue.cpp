/*
 * Draws sprites with their colours rotated by a hue angle. The creators lead to the three-argument
 * initWithTexture(), which clears the hue and then attaches the shared program through
 * initShader(). From then on a change of hue or colour rebuilds the matrix and passes it to the
 * sprite's program state, which uploads it when drawn. Hue and opacity meet in that one matrix, so
 * it is recomputed when either changes.
 */
#include "common/SpriteWithHue.h"

#include <cmath>
#include <new>

#include "engine/base/Log.h"
#include "engine/render/Program.h"
#include "engine/scene/SpriteFrame.h"

using namespace vx;

// --- matrices ---------------------------------------------------------------

void xRotateMat(float m[9], float rs, float rc) {
    // The three rotation builders take the sine as rs and the cosine as rc, and are laid out for
    // row vectors: a vector is multiplied from the left.
    const float r[9] = {1, 0, 0, 0, rc, rs, 0, -rs, rc};
    for (int i = 0; i < 9; ++i) m[i] = r[i];
}

void yRotateMat(float m[9], float rs, float rc) {
    const float r[9] = {rc, 0, -rs, 0, 1, 0, rs, 0, rc};
    for (int i = 0; i < 9; ++i) m[i] = r[i];
}

// With rs = 1 and rc = 0, a quarter turn, the row vector (1, 0, 0) becomes (0, 1, 0).
void zRotateMat(float m[9], float rs, float rc) {
    const float r[9] = {rc, rs, 0, -rs, rc, 0, 0, 0, 1};
    for (int i = 0; i < 9; ++i) m[i] = r[i];
}

// For row vectors b acts first and a second, so passing the running product as b appends a as the
// next step.
void matrixMult(const float a[9], const float b[9], float c[9]) {
    float t[9];
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            t[row * 3 + col] =
                b[row * 3] * a[col] + b[row * 3 + 1] * a[3 + col] + b[row * 3 + 2] * a[6 + col];
    for (int i = 0; i < 9; ++i) c[i] = t[i];
}

void hueMatrix(float m[9], float angle) {
    // Turn the grey axis onto z, rotate about z, and turn back.
    const float toGrey[9] = {0.8164966f,  0.0f,        0.57735026f,  -0.4082483f, 0.70710677f,
                             0.57735026f, -0.4082483f, -0.70710677f, 0.57735026f};
    // The undoing of toGrey is split into a turn about y and one about x. Grey (1, 1, 1) goes to
    // (0, 0, 1.732) under toGrey, is untouched by the z turn, becomes (1, 0, 1.414) here and (1,
    // 1, 1) again after backX.
    const float backY[9] = {0.8164966f, 0.0f, -0.57735026f, 0.0f, 1.0f, 0.0f, 0.57735026f, 0.0f, 0.8164966f};
    const float backX[9] = {1.0f,         0.0f, 0.0f,        0.0f,       0.70710677f,
                            -0.70710677f, 0.0f, 0.70710677f, 0.70710677f};
    float z[9];
    // An angle of 2π/3 carries pure red to pure green.
    zRotateMat(z, std::sin(angle), std::cos(angle));
    for (int i = 0; i < 9; ++i) m[i] = toGrey[i];
    matrixMult(z, m, m);
    matrixMult(backY, m, m);
    matrixMult(backX, m, m);
}

void premultiplyAlpha(float m[9], float alpha) {
    for (int i = 0; i < 9; ++i) m[i] *= alpha;
}

// The literal opens directly with #version, since GLSL lets nothing but blanks and comments stand
// before it. The names u_hue and u_alpha must match those used in updateColorMatrix() and
// updateAlpha().
const char* colorRotationShaderBody() {
    return R"(#version 100
precision mediump float;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
uniform mat3 u_hue;
uniform float u_alpha;
void main() {
    vec4 texel = texture2D(u_texture, v_texCoord);
    gl_FragColor = vec4(u_hue * texel.rgb, texel.a * u_alpha);
}
)";
}

// --- creation ---------------------------------------------------------------

SpriteWithHue::~SpriteWithHue() = default;

SpriteWithHue* SpriteWithHue::create(const std::string& file) {
    return autoreleasedIfInit(new (std::nothrow) SpriteWithHue(),
                              [&](SpriteWithHue* s) { return s->initWithFile(file); });
}

SpriteWithHue* SpriteWithHue::create(const std::string& file, const Rect& rect) {
    return autoreleasedIfInit(new (std::nothrow) SpriteWithHue(),
                              [&](SpriteWithHue* s) { return s->initWithFile(file, rect); });
}

SpriteWithHue* SpriteWithHue::createWithTexture(Texture2D* texture) {
    return autoreleasedIfInit(new (std::nothrow) SpriteWithHue(),
                              [&](SpriteWithHue* s) { return s->initWithTexture(texture); });
}

SpriteWithHue* SpriteWithHue::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    return autoreleasedIfInit(new (std::nothrow) SpriteWithHue(),
                              [&](SpriteWithHue* s) { return s->initWithTexture(texture, rect, rotated); });
}

SpriteWithHue* SpriteWithHue::createWithSpriteFrame(SpriteFrame* frame) {
    return autoreleasedIfInit(new (std::nothrow) SpriteWithHue(),
                              [&](SpriteWithHue* s) { return s->initWithSpriteFrame(frame); });
}

SpriteWithHue* SpriteWithHue::createWithSpriteFrameName(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    // An unknown frame name ends here with null, so no sprite is allocated for it.
    return frame ? createWithSpriteFrame(frame) : nullptr;
}

bool SpriteWithHue::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    if (!Sprite::initWithTexture(texture, rect, rotated)) return false;
    // The hue must be set before initShader(), whose updateColor() call builds the matrix from it.
    setupDefaultSettings();
    initShader();
    return true;
}

void SpriteWithHue::initShader() {
    ProgramCache* cache = ProgramCache::getInstance();
    Program* program = cache->getProgram(kProgramName);
    if (!program) {
        program = Program::createWithSources(shaders::kPositionTextureColorPretransformedVert,
                                             colorRotationShaderBody());
        // A failed build is not cached, so the next sprite tries again. Initialisation still
        // succeeds, and this sprite keeps the program state it had.
        if (!program) {
            logTag("hue", "hue program could not be built; drawing without hue");
            return;
        }
        cache->addProgram(program, kProgramName);
    }
    // The program is shared but the state is new for this sprite, so its uniforms do not disturb
    // other hue sprites. It must be in place before updateColor(), which writes the uniforms into
    // the current state.
    setProgramState(ProgramState::create(program));
    updateColor();
}

// --- hue and colour -----------------------------------------------------------

void SpriteWithHue::setupDefaultSettings() {
    _hue = 0;
}

void SpriteWithHue::setHue(float hue) {
    // No range is enforced: the angle is used through its sine and cosine, so whole turns make no
    // difference. u_alpha does not depend on the hue and is left alone.
    _hue = hue;
    updateColorMatrix();
}

float SpriteWithHue::getAlpha() const {
    return _displayedOpacity / 255.0f;
}

void SpriteWithHue::updateColorMatrix() {
    // Rebuilt from the angle each time; scaling the old matrix again would make the opacity
    // accumulate. At opacity 51 the factor is 51 / 255 = 0.2.
    hueMatrix(_matrix.data(), _hue);
    premultiplyAlpha(_matrix.data(), getAlpha());
    if (ProgramState* state = getProgramState()) {
        // The state may be drawn after this sprite is gone (the renderer keeps
        // it until the flush), so the callback carries its own copy.
        state->setUniformCallback("u_hue", [m = _matrix](Program* program, GLint location) {
            program->setUniformMat3(location, m.data());
        });
    }
}

void SpriteWithHue::updateAlpha() {
    if (ProgramState* state = getProgramState()) state->setUniformFloat("u_alpha", getAlpha());
}

// Uploads the matrix as it stands at the time of the call, unlike the callback set in
// updateColorMatrix(), which holds a copy.
void SpriteWithHue::hueUniformCallback(Program* program, GLint location) const {
    if (program) program->setUniformMat3(location, _matrix.data());
}

void SpriteWithHue::updateColor() {
    Sprite::updateColor();
    // Both follow the displayed opacity, so they are renewed together; otherwise colour and alpha
    // would fade by different amounts.
    updateColorMatrix();
    updateAlpha();
}

// Shader programs: the cache by name, uniforms by value and by draw-time
// callback, the 3x3 matrix upload, and the pre-transformed vertex stage.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/Program.h"
#include "engine/scene/RenderTarget.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/support/GLHarness.h"

namespace vx {
namespace {

using test::GLHarness;

// A colour-rotation program as the game writes one: its own fragment stage
// on the engine's pre-transformed vertex stage.
const char* const kRotateFrag = R"(#version 100
precision mediump float;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
uniform mat3 u_hue;
uniform float u_alpha;
void main() {
    vec4 texel = texture2D(u_texture, v_texCoord);
    gl_FragColor = vec4(u_hue * texel.rgb, texel.a * u_alpha);
}
)";

// Rotation about the grey axis, row by row: cos h I + (1 - cos h)/3 J + sin h/sqrt 3 A.
void hueMatrix(float h, float m[9]) {
    const float A[9] = {0, 1, -1, -1, 0, 1, 1, -1, 0};
    // Indices 0, 4 and 8 are the diagonal. At h = 120 degrees the terms are -0.5, 0.5 and 0.5, so
    // the rows become (0, 1, 0), (0, 0, 1) and (1, 0, 0). Each row sums to 1 at any angle, which
    // leaves greys unchanged.
    for (int i = 0; i < 9; ++i)
        m[i] = (i % 4 == 0 ? std::cos(h) : 0) + (1 - std::cos(h)) / 3 + std::sin(h) / std::sqrt(3.0f) * A[i];
}

// Gives the tests one shared colour-rotation program and a way to run a ProgramState over a single
// texel colour and read the shader's result back.
class ProgramTest : public GLHarness {
  protected:
    Program* rotateProgram() {
        ProgramCache* cache = ProgramCache::getInstance();
        // The cache is a singleton, so the program is looked up first and compiled just on a miss;
        // later calls get the same pointer.
        Program* p = cache->getProgram("test_rotate");
        if (!p) {
            p = Program::createWithSources(shaders::kPositionTextureColorPretransformedVert, kRotateFrag);
            cache->addProgram(p, "test_rotate");
        }
        return p;
    }
    Color4B drawWith(const Color4B& texel, ProgramState* state) {
        RenderTarget* rt = RenderTarget::create(16, 16);
        Sprite* s = Sprite::createWithTexture(solidTexture(texel, 16, 16));
        s->setPosition(8, 8);
        s->setProgramState(state);
        // With zeros underneath, the default blend leaves the fragment stage's output as it is, so
        // the texel read back is gl_FragColor in bytes.
        rt->beginWithClear(0, 0, 0, 0);
        rt->drawNode(s);
        rt->end();
        std::vector<uint8_t> px;
        EXPECT_TRUE(rt->readPixels(8, 8, 1, 1, px));
        return Color4B(px[0], px[1], px[2], px[3]);
    }
};

TEST_F(ProgramTest, ProgramsAreCachedByNameAndBadSourcesFail) {
    Program* p = rotateProgram();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(ProgramCache::getInstance()->getProgram("test_rotate"), p);
    EXPECT_EQ(ProgramCache::getInstance()->getProgram("absent_program"), nullptr);
    EXPECT_NE(ProgramCache::getInstance()->getProgram(ProgramCache::kPositionTextureColor), nullptr);
    // The pre-transformed vertex stage takes positions that are already projected, so the program
    // needs no projection from the renderer.
    EXPECT_FALSE(p->usesProjection());

    // The capture has to exist before the failing call, or the compile message would be gone by
    // the time it is searched for.
    LogCapture log;
    EXPECT_EQ(Program::createWithSources(shaders::kPositionTextureColorVert, "#version 100\nnot glsl"),
              nullptr);
    EXPECT_TRUE(log.contains("compile"));
}

TEST_F(ProgramTest, TheMatrixIsUploadedWithoutTranspositionAndFloatsByValue) {
    // A third of a turn makes the matrix a pure permutation, so the outputs are clean primaries.
    // It is also not symmetric: uploaded transposed, red would come out blue instead of green.
    float m[9];
    hueMatrix(2 * kPi / 3, m);
    ProgramState* state = ProgramState::create(rotateProgram());
    state->setUniformMat3("u_hue", m);
    state->setUniformFloat("u_alpha", 1);
    // The shader reads the rows as columns: out.r = m[0][0] r + m[1][0] g + m[2][0] b.
    struct Case {
        Color4B in, out;
    } cases[] = {
        {Color4B(255, 0, 0, 255), Color4B(0, 255, 0, 255)},
        {Color4B(0, 255, 0, 255), Color4B(0, 0, 255, 255)},
        {Color4B(0, 0, 255, 255), Color4B(255, 0, 0, 255)},
    };
    // One state serves all three draws, and drawWith reads back before the next begins.
    for (const auto& c : cases) EXPECT_TRUE(colorNear(drawWith(c.in, state), c.out));

    // At half a turn the diagonal is -1/3 and the rest 2/3, so grey 100 gives -33.3 + 66.7 + 66.7
    // = 100.
    hueMatrix(kPi, m);
    state->setUniformMat3("u_hue", m);
    // Setting a uniform again replaces its value. The shader scales just alpha by it, so the
    // colour stays 100 while alpha becomes 0.5 x 255, about 128.
    state->setUniformFloat("u_alpha", 0.5f);
    EXPECT_TRUE(colorNear(drawWith(Color4B(100, 100, 100, 255), state), Color4B(100, 100, 100, 128)));
}

TEST_F(ProgramTest, CallbacksSetUniformsWhenTheSpriteIsDrawn) {
    ProgramState* state = ProgramState::create(rotateProgram());
    state->setUniformFloat("u_alpha", 1);
    float scale = 0;  // read at draw time, not when the callback was set
    int calls = 0;
    // The lambda holds references to `scale` and `calls`, so both must outlive the flush in which
    // it runs.
    state->setUniformCallback("u_hue", [&](Program* p, GLint location) {
        ++calls;
        float m[9] = {scale, 0, 0, 0, scale, 0, 0, 0, scale};
        p->setUniformMat3(location, m);
    });
    RenderTarget* rt = RenderTarget::create(16, 16);
    Sprite* s = Sprite::createWithTexture(solidTexture(Color4B(200, 200, 200, 255), 16, 16));
    s->setPosition(8, 8);
    s->setProgramState(state);
    rt->beginWithClear(0, 0, 0, 0);
    rt->drawNode(s);
    rt->end();
    // Changed after the pass is recorded but before readPixels flushes it. A callback run while
    // recording would have seen 0 and drawn black; run at the draw it gives 200 x 0.5 = 100.
    scale = 0.5f;
    std::vector<uint8_t> px;
    ASSERT_TRUE(rt->readPixels(8, 8, 1, 1, px));
    // One sprite drawn once means one call; setting the callback does not invoke it.
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(colorNear(Color4B(px[0], px[1], px[2], px[3]), Color4B(100, 100, 100, 255)));
}

TEST_F(ProgramTest, PreTransformedStageDrawsWhereTheStandardOneDoes) {
    Program* plain = Program::createWithSources(shaders::kPositionTextureColorPretransformedVert,
                                                shaders::kPositionTextureColorFrag);
    ASSERT_NE(plain, nullptr);
    for (bool custom : {false, true}) {
        SCOPED_TRACE(custom ? "pre-transformed" : "standard");
        Scene* scene = Scene::create();
        Sprite* s = Sprite::createWithTexture(solidTexture(Color4B(255, 0, 0, 255), 100, 50));
        s->setPosition(300, 700);
        // Turned, the 100 x 50 sprite spans x 275 to 325 and y 650 to 750. The first point checked
        // is inside just because of the turn, the second outside just because of it, so a stage
        // that drops the rotation fails both.
        s->setRotation(90);
        if (custom) s->setProgramState(ProgramState::create(plain));
        scene->addChild(s);
        Image frame = drawFrame(scene);
        EXPECT_TRUE(colorNear(pixelAtDesign(frame, {300, 745}), Color4B(255, 0, 0, 255)));
        EXPECT_TRUE(colorNear(pixelAtDesign(frame, {330, 700}), Color4B(0, 0, 0, 255)));
    }
}

}  // namespace
}  // namespace vx

// Blending, colour masks and vertex-colour precision through the real GL path.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/render/Types.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/RenderTarget.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/support/GLHarness.h"

namespace vx {
namespace {

using test::GLHarness;

// Sprites go through the real GL path and the bytes that come out are compared with values worked
// out by hand. Single blends are drawn into a 16 x 16 target cleared to a known colour and read
// back; layered ones are drawn as a frame and sampled at design coordinates. The blend function
// belongs to a sprite, but the colour mask is renderer state, so a test that narrows the mask has
// to open it again before its pass ends.
class BlendTest : public GLHarness {
  protected:
    // One texel of the target after drawing `sprite` into it over `clear`.
    Color4B drawOver(Sprite* sprite, const Color4F& clear) {
        RenderTarget* rt = RenderTarget::create(16, 16);
        rt->beginWithClear(clear.r, clear.g, clear.b, clear.a);
        sprite->setPosition(8, 8);
        rt->drawNode(sprite);
        rt->end();
        std::vector<uint8_t> px;
        EXPECT_TRUE(rt->readPixels(8, 8, 1, 1, px));
        return Color4B(px[0], px[1], px[2], px[3]);
    }
};

TEST_F(BlendTest, PicturesAndTintsArePremultipliedUnderTheDefaultBlend) {
    Scene* scene = Scene::create();
    // Without a size the layer covers the whole design area, so both sprites below blend over
    // opaque white.
    scene->addChild(LayerColor::create(Color4B(255, 255, 255, 255)));
    Sprite* halfRed = Sprite::createWithTexture(solidTexture(Color4B(255, 0, 0, 128)));
    halfRed->setPosition(100, 100);
    scene->addChild(halfRed);
    Sprite* faded = Sprite::createWithTexture(solidTexture(Color4B(255, 255, 255, 255)));
    faded->setPosition(300, 100);
    faded->setColor(Color3B(0, 0, 255));
    faded->setOpacity(128);
    scene->addChild(faded);

    Image frame = drawFrame(scene);
    EXPECT_EQ(halfRed->getBlendFunc(), BlendFunc::ALPHA_PREMULTIPLIED);
    // 128/255 of red over white: 255, then 127 left of the white in g and b.
    EXPECT_TRUE(colorNear(pixelAtDesign(frame, {100, 100}), Color4B(255, 127, 127, 255)));
    // The tint premultiplies to (0, 0, 128, 128); the white beneath keeps 127 of 255, giving 0 +
    // 127 in red and green and 128 + 127 = 255 in blue.
    EXPECT_TRUE(colorNear(pixelAtDesign(frame, {300, 100}), Color4B(127, 127, 255, 255)));
}

struct BlendCase {
    const char* name;
    BlendFunc blend;
};

// The expected colour is computed here from the GL blend equation, independently of the engine,
// and compared with what the driver wrote.
TEST_F(BlendTest, PerSpriteBlendFunctionsFollowTheirFactors) {
    // Source: white at alpha 128 (premultiplied 128, 128, 128, 128);
    // destination: a colour the target was cleared to.
    const float src[4] = {128 / 255.f, 128 / 255.f, 128 / 255.f, 128 / 255.f};
    // The channels differ from each other, so a factor taken from the wrong channel changes the
    // result; alpha 200 keeps GL_DST_ALPHA distinct from GL_ONE.
    const float dst[4] = {64 / 255.f, 128 / 255.f, 192 / 255.f, 200 / 255.f};
    // The channel index matters for GL_DST_COLOR alone; the other factors are the same for all
    // four channels.
    auto factor = [&](GLenum f, int c) -> float {
        switch (f) {
            case GL_ZERO:
                return 0;
            case GL_ONE:
                return 1;
            case GL_SRC_ALPHA:
                return src[3];
            case GL_ONE_MINUS_SRC_ALPHA:
                return 1 - src[3];
            case GL_DST_ALPHA:
                return dst[3];
            case GL_DST_COLOR:
                return dst[c];
            default:
                // A case using a factor missing here fails the test instead of being computed with
                // a silent 0.
                ADD_FAILURE() << "factor not in the table";
                return 0;
        }
    };
    const BlendCase cases[] = {
        {"premultiplied", BlendFunc::ALPHA_PREMULTIPLIED},
        {"eraser", {GL_ZERO, GL_ONE_MINUS_SRC_ALPHA}},
        {"straight alpha", {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}},
        {"copy", {GL_ONE, GL_ZERO}},
        {"keep by destination alpha", {GL_DST_ALPHA, GL_ZERO}},
        {"multiply by destination", {GL_DST_COLOR, GL_ZERO}},
        {"stamp", {GL_ZERO, GL_SRC_ALPHA}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite* s = Sprite::createWithTexture(solidTexture(Color4B(255, 255, 255, 128)));
        s->setBlendFunc(c.blend);
        Color4B got = drawOver(s, Color4F(dst[0], dst[1], dst[2], dst[3]));
        uint8_t want[4];
        for (int i = 0; i < 4; ++i) {
            // For blue, "premultiplied" gives 128 + 192 x 127/255 = 223.6, so 224, and "multiply
            // by destination" gives 128 x 192/255 = 96.4, so 96. The clamp matches what GL does on
            // writing to an 8-bit target.
            float v = src[i] * factor(c.blend.src, i) + dst[i] * factor(c.blend.dst, i);
            want[i] = static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255));
        }
        EXPECT_TRUE(colorNear(got, Color4B(want[0], want[1], want[2], want[3])));
    }
}

TEST_F(BlendTest, LowOpacityTintsKeepAtLeastOneLevel) {
    // 255 x 1/255 must give 1: a yellow tint at opacity 5 leaves red 5, at 1 green 1.
    for (uint8_t opacity : {1, 5, 128, 254, 255}) {
        // Streamed as uint8_t the opacity would print as a character, hence the int.
        SCOPED_TRACE(int(opacity));
        Sprite* s = Sprite::createWithTexture(solidTexture(Color4B(255, 255, 255, 255)));
        s->setColor(Color3B(255, 255, 0));
        s->setOpacity(opacity);
        // Over a target of zeros the blend adds nothing, so the bytes read back are the
        // premultiplied tint itself and any lost precision shows.
        EXPECT_TRUE(colorNear(drawOver(s, Color4F(0, 0, 0, 0)), Color4B(opacity, opacity, 0, opacity), 0));
    }
    // Products are rounded to nearest: 128 x 1/255 = 0.502 becomes 1, while 127 x 1/255 = 0.498
    // becomes 0.
    EXPECT_EQ(premultipliedColor(Color3B(255, 128, 127), 1), Color4B(1, 1, 0, 1));
}

TEST_F(BlendTest, ColourMasksApplyInOrderInsideAPass) {
    RenderTarget* rt = RenderTarget::create(16, 16);
    auto full = [](const Color4B& c) {
        Sprite* s = Sprite::createWithTexture(solidTexture(c, 16, 16));
        s->setPosition(8, 8);
        return s;
    };
    // Red + alpha, then green + alpha, then all four again.
    rt->beginWithClear(0, 0, 0, 0);
    // The mask is changed between recorded draws, so it has to take its place in the queue with
    // them; applied at once, the last mask set would govern both quads.
    renderer().setColorMask(true, false, false, true);
    rt->drawNode(full(Color4B(255, 255, 255, 255)));
    renderer().setColorMask(false, true, false, true);
    rt->drawNode(full(Color4B(0, 200, 255, 255)));
    renderer().setColorMask(true, true, true, true);
    rt->end();
    std::vector<uint8_t> px;
    ASSERT_TRUE(rt->readPixels(4, 4, 1, 1, px));
    // Red comes from the first quad and green from the second; the second's blue 255 is masked
    // out, leaving the cleared 0.
    EXPECT_TRUE(colorNear(Color4B(px[0], px[1], px[2], px[3]), Color4B(255, 200, 0, 255), 0));

    // Alpha only under an eraser: the colour stays, the alpha goes where the mask is opaque.
    RenderTarget* masked = RenderTarget::create(16, 16);
    masked->beginWithClear(0, 0, 0, 0);
    masked->drawNode(full(Color4B(255, 0, 0, 255)));
    renderer().setColorMask(false, false, false, true);
    Sprite* mask = Sprite::createWithTexture(solidTexture(Color4B(255, 255, 255, 255), 8, 16));
    mask->setPosition(4, 8);  // the left half
    // An opaque source makes the destination factor 1 - 1 = 0, which wipes alpha; the mask keeps
    // red from being wiped with it.
    mask->setBlendFunc({GL_ZERO, GL_ONE_MINUS_SRC_ALPHA});
    masked->drawNode(mask);
    renderer().setColorMask(true, true, true, true);
    masked->end();
    // One row of 16 texels, four bytes each: texel 1 lies in the erased half, texel 12, from byte
    // 48, in the untouched one.
    ASSERT_TRUE(masked->readPixels(0, 0, 16, 1, px));
    EXPECT_TRUE(colorNear(Color4B(px[4], px[5], px[6], px[7]), Color4B(255, 0, 0, 0), 0));
    EXPECT_TRUE(colorNear(Color4B(px[12 * 4], px[12 * 4 + 1], px[12 * 4 + 2], px[12 * 4 + 3]),
                          Color4B(255, 0, 0, 255), 0));
}

TEST_F(BlendTest, ColourLayerFillsItsSizeWithItsColourAndOpacity) {
    Scene* scene = Scene::create();
    LayerColor* layer = LayerColor::create(Color4B(0, 255, 0, 255), 200, 100);
    layer->setOpacity(128);
    scene->addChild(layer);
    Image frame = drawFrame(scene);
    EXPECT_TRUE(colorNear(pixelAtDesign(frame, {10, 10}), Color4B(0, 128, 0, 255)));
    // The layer spans x 0 to 200, so this point shows the bare frame: opaque black.
    EXPECT_TRUE(colorNear(pixelAtDesign(frame, {210, 10}), Color4B(0, 0, 0, 255)));
    EXPECT_EQ(LayerColor::create()->getContentSize(), Size(768, 1024));
}

}  // namespace
}  // namespace vx

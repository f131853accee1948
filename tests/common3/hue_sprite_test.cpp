// The hue sprite through the real GL path: the colour rotation, its matrix
// orientation, opacity folded into colour and alpha, and the shared program.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "common/SpriteWithHue.h"
#include "engine/render/Program.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/RenderTarget.h"
#include "engine/scene/SpriteFrame.h"
#include "tests/support/GLHarness.h"

namespace {

using namespace vx;
using test::GLHarness;

// Draws SpriteWithHue into render targets and compares the pixels read back, then checks the
// matrix functions by numbers alone. The hue is an angle in radians about the grey axis, so a
// third of a turn hands each colour channel's value to the next. Tests that need one colour go
// through drawn(); those that compare whole pictures or control when the sprite dies set up their
// own target. The sprite tests run on GLHarness, while the matrix tests need no fixture.
constexpr float kPi = std::numbers::pi_v<float>;

class HueSpriteTest : public GLHarness {
  protected:
    // The sprite drawn alone into a transparent target, read at its centre.
    static Color4B drawn(Sprite* sprite) {
        // The sprite is moved to the middle of the target, so even one of 8 x 8, covering 28..36
        // each way, has the pixel at (32, 32) inside it. The clear to transparent leaves nothing
        // else in the reading.
        RenderTarget* rt = RenderTarget::create(64, 64);
        rt->beginWithClear(0, 0, 0, 0);
        sprite->setPosition(32, 32);
        rt->drawNode(sprite);
        rt->end();
        std::vector<uint8_t> px;
        // A failed read gives a colour that no case here expects, so the comparison fails instead
        // of passing by chance.
        if (!rt->readPixels(32, 32, 1, 1, px)) return Color4B(1, 2, 3, 4);
        return Color4B(px[0], px[1], px[2], px[3]);
    }
};

TEST_F(HueSpriteTest, RotatesColoursAboutTheGreyAxisAndFoldsOpacityIn) {
    struct Case {
        const char* what;
        Color4B texel;
        float hue;
        uint8_t opacity;
        Color4B expected;
    };
    // Opacity 128 multiplies all four channels by 128 / 255, about 0.5: 200, 100, 50, 255 become
    // 100, 50, 25, 128. Grey lies on the axis of the rotation, so no angle changes it.
    const Case cases[] = {
        {"hue 0 keeps the picture", {200, 100, 50, 255}, 0, 255, {200, 100, 50, 255}},
        {"2pi/3: red becomes green", {255, 0, 0, 255}, 2 * kPi / 3, 255, {0, 255, 0, 255}},
        {"2pi/3: green becomes blue", {0, 255, 0, 255}, 2 * kPi / 3, 255, {0, 0, 255, 255}},
        {"2pi/3: blue becomes red", {0, 0, 255, 255}, 2 * kPi / 3, 255, {255, 0, 0, 255}},
        {"2pi/3 moves each channel on by one", {200, 100, 50, 255}, 2 * kPi / 3, 255, {50, 200, 100, 255}},
        {"pi keeps grey", {128, 128, 128, 255}, kPi, 255, {128, 128, 128, 255}},
        {"opacity 128 scales colour and alpha", {200, 100, 50, 255}, 0, 128, {100, 50, 25, 128}},
        {"opacity and hue together", {255, 0, 0, 255}, 2 * kPi / 3, 128, {0, 128, 0, 128}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SpriteWithHue* sprite = SpriteWithHue::createWithTexture(solidTexture(c.texel, 8, 8));
        ASSERT_NE(sprite, nullptr);
        sprite->setHue(c.hue);
        // Opacity set after the hue: the change must reach the matrix too.
        sprite->setOpacity(c.opacity);
        EXPECT_TRUE(colorNear(drawn(sprite), c.expected));
    }
}

TEST_F(HueSpriteTest, AtHueZeroLooksExactlyLikeAPlainSprite) {
    // Two of the quadrants are partly transparent, so the comparison also covers how the texture's
    // own alpha meets the sprite's opacity.
    const Color4B quadrants[4] = {
        {255, 0, 0, 255}, {30, 200, 90, 255}, {0, 0, 255, 128}, {255, 255, 255, 64}};
    Texture2D* texture = Texture2D::createWithImage(quadrantImage(16, 16, quadrants));
    for (uint8_t opacity : {uint8_t(255), uint8_t(128)}) {
        SCOPED_TRACE(int(opacity));
        Sprite* plain = Sprite::createWithTexture(texture);
        SpriteWithHue* hue = SpriteWithHue::createWithTexture(texture);
        plain->setOpacity(opacity);
        hue->setOpacity(opacity);
        RenderTarget* a = RenderTarget::create(16, 16);
        RenderTarget* b = RenderTarget::create(16, 16);
        // Both sprites go through the same steps, each into its own target. At (8, 8) a 16 x 16
        // sprite fills the target exactly.
        for (auto [rt, sprite] : {std::pair<RenderTarget*, Sprite*>{a, plain}, {b, hue}}) {
            rt->beginWithClear(0, 0, 0, 0);
            sprite->setPosition(8, 8);
            rt->drawNode(sprite);
            rt->end();
        }
        std::vector<uint8_t> pa, pb;
        ASSERT_TRUE(a->readPixels(0, 0, 16, 16, pa));
        ASSERT_TRUE(b->readPixels(0, 0, 16, 16, pb));
        // Four bytes make one pixel. A difference of 1 per channel is let through for rounding.
        for (std::size_t i = 0; i < pa.size(); i += 4)
            ASSERT_TRUE(colorNear(Color4B(pb[i], pb[i + 1], pb[i + 2], pb[i + 3]),
                                  Color4B(pa[i], pa[i + 1], pa[i + 2], pa[i + 3]), 1))
                << "pixel " << i / 4;
    }
}

TEST_F(HueSpriteTest, TheTintDoesNotReachTheHueProgram) {
    SpriteWithHue* sprite = SpriteWithHue::createWithTexture(solidTexture({200, 100, 50, 255}, 8, 8));
    // Black would blot out a plain sprite completely, so the unchanged picture shows that the
    // node's colour plays no part in this program.
    sprite->setColor(Color3B(0, 0, 0));
    EXPECT_TRUE(colorNear(drawn(sprite), {200, 100, 50, 255}));
}

TEST_F(HueSpriteTest, HueSpritesShareOneCachedProgramAndStartAtHueZero) {
    const Color4B red(255, 0, 0, 255);
    // Has to come before the list below, where two of the creation forms find the frame by this
    // name.
    SpriteFrameCache::getInstance()->addSpriteFrame(
        SpriteFrame::createWithTexture(solidTexture(red, 8, 8), Rect(0, 0, 8, 8)), "red-frame");
    std::vector<SpriteWithHue*> sprites = {
        SpriteWithHue::create("Hue_Item.png"),
        SpriteWithHue::create("Hue_Item.png", Rect(0, 0, 4, 4)),
        SpriteWithHue::createWithTexture(solidTexture(red), Rect(0, 0, 4, 4), false),
        SpriteWithHue::createWithSpriteFrame(
            SpriteFrameCache::getInstance()->getSpriteFrameByName("red-frame")),
        SpriteWithHue::createWithSpriteFrameName("red-frame"),
    };
    // Taken from the cache by name, so the comparison below asks for the very same object and not
    // just for an equal program.
    Program* shared = ProgramCache::getInstance()->getProgram(SpriteWithHue::kProgramName);
    ASSERT_NE(shared, nullptr);
    for (SpriteWithHue* s : sprites) {
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->getHue(), 0.0f);
        ASSERT_NE(s->getProgramState(), nullptr);
        EXPECT_EQ(s->getProgramState()->getProgram(), shared);
        // Hue and opacity reach the program through the sprite's state. If two sprites shared one,
        // setting the hue of the first would recolour the second.
        if (s != sprites.front()) {
            EXPECT_NE(s->getProgramState(), sprites.front()->getProgramState())
                << "each sprite has its own state";
        }
    }
    EXPECT_TRUE(colorNear(drawn(sprites[3]), red));
}

TEST_F(HueSpriteTest, ASpriteGoneBeforeTheFlushStillDrawsWithItsHue) {
    RenderTarget* rt = RenderTarget::create(16, 16);
    // The drain below lets go of whatever only the pool holds. Without this reference the target
    // would go along with the sprite and could not be read.
    RefPtr<RenderTarget> keepTarget(rt);
    rt->beginWithClear(0, 0, 0, 0);
    {
        // The braces end only the pointer's scope. The sprite lives on in the pool until the
        // drain.
        SpriteWithHue* sprite = SpriteWithHue::createWithTexture(solidTexture({255, 0, 0, 255}, 16, 16));
        sprite->setHue(2 * kPi / 3);
        sprite->setPosition(8, 8);
        rt->drawNode(sprite);
    }
    rt->end();
    ReleasePool::instance().drain();  // the sprite is destroyed; its draw is still queued
    std::vector<uint8_t> px;
    // Red turned by 2 pi / 3 is green. Red here would mean that the queued draw had lost the
    // sprite's hue.
    ASSERT_TRUE(rt->readPixels(8, 8, 1, 1, px));
    EXPECT_TRUE(colorNear(Color4B(px[0], px[1], px[2], px[3]), {0, 255, 0, 255}));
}

TEST_F(HueSpriteTest, IsNotCreatedWithoutItsPicture) {
    // Makes the missing file a failure instead of a placeholder. Each form must then return null
    // and not a sprite without a picture.
    TextureCache::getInstance()->setStrict(true);
    EXPECT_EQ(SpriteWithHue::create("Hue_Missing.png"), nullptr);
    EXPECT_EQ(SpriteWithHue::create("/no/such/folder/hue.png"), nullptr);
    EXPECT_EQ(SpriteWithHue::createWithSpriteFrameName("no such frame"), nullptr);
    EXPECT_EQ(SpriteWithHue::createWithTexture(nullptr), nullptr);
}

TEST(HueMatrix, IsTheRotationAboutTheGreyAxis) {
    // cos h I + (1 - cos h)/3 J + sin h / sqrt 3 A, with A the cross-product matrix of the grey axis.
    const float a[9] = {0, 1, -1, -1, 0, 1, 1, -1, 0};
    // At 2 pi / 3 the cosine is -0.5, so a diagonal entry is -0.5 + 0.5 = 0 and the others are 0.5
    // plus or minus 0.5, that is 1 or 0: the channels just change places. The negative angle
    // checks the direction of the turn.
    for (float h : {0.0f, 0.7f, 2 * kPi / 3, kPi, -1.3f}) {
        SCOPED_TRACE(h);
        float m[9];
        hueMatrix(m, h);
        for (int i = 0; i < 9; ++i) {
            // The entries 0, 4 and 8 are the diagonal of the 3 x 3 matrix stored row by row; only
            // they get the cosine term.
            const float expected = (i % 4 == 0 ? std::cos(h) : 0.0f) + (1 - std::cos(h)) / 3 +
                                   std::sin(h) / std::sqrt(3.0f) * a[i];
            EXPECT_NEAR(m[i], expected, 1e-5f) << "entry " << i;
        }
    }
}

TEST(HueMatrix, MultiplicationMayWriteOverEitherInput) {
    float x[9], z[9], product[9];
    // The rotation helpers take the sine and cosine, not the angle.
    xRotateMat(x, std::sin(0.3f), std::cos(0.3f));
    zRotateMat(z, std::sin(1.1f), std::cos(1.1f));
    matrixMult(x, z, product);  // z x x
    float intoA[9], intoB[9];
    // Each aliased call destroys one of its inputs, so it works on a copy and x and z stay whole.
    // A multiplication that stored entries while still reading its inputs would give a result
    // different from product.
    std::copy(x, x + 9, intoA);
    std::copy(z, z + 9, intoB);
    matrixMult(intoA, z, intoA);
    matrixMult(x, intoB, intoB);
    for (int i = 0; i < 9; ++i) {
        EXPECT_FLOAT_EQ(intoA[i], product[i]);
        EXPECT_FLOAT_EQ(intoB[i], product[i]);
    }
    // Entry 1 is row 0 of z times column 1 of x. It also pins down the order: x times z would give
    // sin(1.1) alone here, without the cosine factor.
    EXPECT_FLOAT_EQ(product[1], std::sin(1.1f) * std::cos(0.3f)) << "c = b x a, row by row";
}

}  // namespace

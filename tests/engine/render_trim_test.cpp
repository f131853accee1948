// Drawing only what a picture can show: a sprite whose texture has clear
// borders draws the part of its quad that reaches the content, with the same
// pixels as the whole quad; render targets keep the bounds of what was drawn
// into them; blends that change the destination under clear texels still draw
// the whole quad; and the renderer counts the pixels its draws cover.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "engine/render/Image.h"
#include "engine/render/Program.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/RenderTarget.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/support/GLHarness.h"

namespace vx {
namespace {

using test::GLHarness;

const Color4B kBackdrop(40, 90, 160, 255);

// Straight-alpha pixels that differ from texel to texel (so that a sample
// taken from the wrong place shows), clear outside the box [x0, x1) x [y0, y1).
Image patternImage(int width, int height, int x0, int y0, int x1, int y1) {
    Image image;
    image.width = width;
    image.height = height;
    image.pixels.assign(static_cast<std::size_t>(width) * height * 4, 0);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            uint8_t* p = &image.pixels[(static_cast<std::size_t>(y) * width + x) * 4];
            p[0] = static_cast<uint8_t>(x * 37 + y * 11);
            p[1] = static_cast<uint8_t>(x * 5 + y * 53);
            p[2] = static_cast<uint8_t>(200 - x * 3);
            // Opaque at the box's edges, where the margin matters most.
            const bool edge = x == x0 || y == y0 || x == x1 - 1 || y == y1 - 1;
            p[3] = edge ? 255 : static_cast<uint8_t>(96 + (x * y) % 160);
        }
    return image;
}

class TrimTest : public GLHarness {
  protected:
    // The fill counted here is each quad's own, the backdrop's included.
    void SetUp() override {
        GLHarness::SetUp();
        renderer().setHidingCovered(false);
    }
    // The same sprite drawn through a program state of the standard program,
    // which the trim leaves alone: the whole quad, for comparison.
    static void drawWhole(Sprite* sprite) {
        sprite->setProgramState(ProgramState::create(
            ProgramCache::getInstance()->getProgram(ProgramCache::kPositionTextureColor)));
    }

    struct Drawn {
        Image frame;
        double filled = 0;
        unsigned calls = 0;
    };
    Drawn draw(Node* node) {
        Scene* scene = Scene::create();
        scene->addChild(LayerColor::create(kBackdrop));
        node->removeFromParentAndCleanup(false);
        scene->addChild(node);
        renderer().resetStats();
        Drawn d;
        d.frame = drawFrame(scene);
        d.filled = renderer().getFilledPixels();
        d.calls = renderer().getDrawCalls();
        return d;
    }

    // Draws the sprite made by `make` as it draws and whole; the pixels must
    // agree, and when it is trimmed it must cover less.
    void expectSamePixels(const std::function<Sprite*()>& make, bool trimmed = true) {
        Sprite* plain = make();
        Sprite* whole = make();
        drawWhole(whole);
        const Drawn t = draw(plain);
        const Drawn w = draw(whole);
        EXPECT_TRUE(sameFrames(t.frame, w.frame));
        if (trimmed)
            EXPECT_LT(t.filled, w.filled - 100) << "the trimmed quad covers less";
        else
            EXPECT_DOUBLE_EQ(t.filled, w.filled) << "drawn whole";
    }
};

// Texture 64 x 48 with content in x 10..39, y 8..29: clear on every side, by
// different amounts, so a mirrored trim shows as a wrong picture.
Texture2D* bordered() {
    return Texture2D::createWithImage(patternImage(64, 48, 10, 8, 40, 30));
}

TEST_F(TrimTest, BorderedPictureDrawsTheSamePixelsWhicheverWayItIsShown) {
    struct Case {
        const char* what;
        std::function<void(Sprite*)> set;
        bool trimmed = true;
    };
    // Turned sprites are drawn whole.
    const Case cases[] = {
        {"plain", [](Sprite*) {}},
        {"between pixels", [](Sprite* s) { s->setPosition(300.5f, 400.25f); }},
        {"flipped x", [](Sprite* s) { s->setFlippedX(true); }},
        {"flipped y", [](Sprite* s) { s->setFlippedY(true); }},
        {"flipped both", [](Sprite* s) { s->setFlippedX(true), s->setFlippedY(true); }},
        {"rotated", [](Sprite* s) { s->setRotation(30); }, false},
        {"a quarter turn", [](Sprite* s) { s->setRotation(90); }, false},
        {"scaled up", [](Sprite* s) { s->setScale(3.5f); }},
        {"scaled down, stretched", [](Sprite* s) { s->setScaleX(0.6f), s->setScaleY(1.7f); }},
        {"rotated, scaled, flipped",
         [](Sprite* s) { s->setRotation(-75), s->setScale(2.2f), s->setFlippedX(true); }, false},
        {"coloured, half opaque", [](Sprite* s) { s->setColor(Color3B(255, 128, 0)), s->setOpacity(128); }},
        {"off to the anchor", [](Sprite* s) { s->setAnchorPoint(Vec2(0, 1)), s->setScale(2); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        expectSamePixels(
            [&] {
                Sprite* s = Sprite::createWithTexture(bordered());
                s->setPosition(300, 400);
                c.set(s);
                return s;
            },
            c.trimmed);
    }
}

// Regions of an atlas, turned or not: the trim works in the region's own
// coordinates, and texels of the atlas outside the region never show.
TEST_F(TrimTest, AtlasRegionsDrawTheSamePixels) {
    // Content x 20..59, y 30..69 inside the region x 10..79, y 20..79, and
    // more content outside the region that must not widen what is drawn.
    Image atlas = patternImage(128, 96, 20, 30, 60, 70);
    for (int y = 0; y < 4; ++y)
        for (int x = 100; x < 128; ++x) atlas.pixels[(static_cast<std::size_t>(y) * 128 + x) * 4 + 3] = 255;
    struct Case {
        const char* what;
        Rect rect;
        bool rotated;
        bool flipX, flipY;
        float rotation;
    };
    const Case cases[] = {
        {"region", Rect(10, 20, 70, 60), false, false, false, 0},
        {"region flipped", Rect(10, 20, 70, 60), false, true, true, 0},
        {"turned region", Rect(10, 20, 60, 70), true, false, false, 0},
        {"turned region flipped x", Rect(10, 20, 60, 70), true, true, false, 0},
        {"turned region flipped y", Rect(10, 20, 60, 70), true, false, true, 0},
        {"turned region, the sprite turned too", Rect(10, 20, 60, 70), true, false, true, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Texture2D* texture = Texture2D::createWithImage(atlas);
        expectSamePixels(
            [&] {
                Sprite* s = Sprite::createWithTexture(texture, c.rect, c.rotated);
                s->setPosition(400, 500);
                s->setScale(2);
                s->setFlippedX(c.flipX);
                s->setFlippedY(c.flipY);
                s->setRotation(c.rotation);
                return s;
            },
            c.rotation == 0);
    }
}

// Storage coarser than the picture: the margin is one stored texel, which
// spans several of the picture's pixels.
TEST_F(TrimTest, CoarseStorageKeepsAWholeStoredTexelOfMargin) {
    Image small = patternImage(16, 12, 4, 3, 10, 8);
    Texture2D* texture = Texture2D::createWithImage(std::move(small), 64, 48);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getContentTexels(), (Texture2D::TexelBox{4, 3, 10, 8}));
    const Rect sampled = texture->getSampledBounds();
    EXPECT_FLOAT_EQ(sampled.getMinX(), 12);  // stored texel 3 of 16, in 64
    EXPECT_FLOAT_EQ(sampled.getMaxX(), 44);
    EXPECT_FLOAT_EQ(sampled.getMinY(), 8);
    EXPECT_FLOAT_EQ(sampled.getMaxY(), 36);
    expectSamePixels([&] {
        Sprite* s = Sprite::createWithTexture(texture);
        s->setPosition(200, 300);
        s->setScale(3);
        return s;
    });
}

TEST_F(TrimTest, ContentBoundsOfPictures) {
    struct Case {
        const char* what;
        Image image;
        Texture2D::TexelBox content;
    };
    Image clear = solidImage(Color4B(0, 0, 0, 0), 20, 10);
    Image flat = solidImage(Color4B(10, 20, 30, 255), 20, 10);
    Image corner = patternImage(20, 10, 19, 9, 20, 10);
    // Clear alpha with colour left in (premultiplied art may add light there).
    Image glow = solidImage(Color4B(0, 0, 0, 0), 20, 10);
    const Case cases[] = {
        {"all clear", clear, {}},
        {"flat", flat, {0, 0, 1, 1}},  // stored as one texel
        {"last texel only", corner, {19, 9, 20, 10}},
        {"pattern", patternImage(20, 10, 3, 2, 7, 9), {3, 2, 7, 9}},
    };
    for (const Case& c : cases) {
        Texture2D* t = Texture2D::createWithImage(c.image);
        ASSERT_NE(t, nullptr) << c.what;
        EXPECT_EQ(t->getContentTexels(), c.content) << c.what;
    }
    const uint8_t additive[8] = {0, 0, 0, 0, 30, 0, 0, 0};
    Texture2D* t = Texture2D::createWithPremultipliedPixels(additive, 2, 1);
    EXPECT_EQ(t->getContentTexels(), (Texture2D::TexelBox{1, 0, 2, 1})) << "colour without alpha is content";
    EXPECT_EQ(Texture2D::createWithImage(flat)->getSampledBounds(), Rect(0, 0, 20, 10));
    EXPECT_EQ(Texture2D::createWithImage(clear)->getSampledBounds().size.width, 0);
}

// A clear picture adds nothing under a blend that keeps the destination, so it
// is not drawn; under (ONE, ZERO) it clears what is behind, so it must be.
TEST_F(TrimTest, BlendsThatChangeTheDestinationUnderClearTexelsDrawTheWholeQuad) {
    struct Case {
        const char* what;
        BlendFunc blend;
        bool trims;
    };
    const Case cases[] = {
        {"premultiplied", BlendFunc::ALPHA_PREMULTIPLIED, true},
        {"straight alpha", BlendFunc::ALPHA_NON_PREMULTIPLIED, true},
        {"additive", BlendFunc::ADDITIVE, true},
        {"copy", BlendFunc::DISABLE, false},
        {"erase under the picture", {GL_ZERO, GL_ONE_MINUS_SRC_ALPHA}, true},
        {"keep under the picture", {GL_ZERO, GL_SRC_ALPHA}, false},
        {"mask by destination", {GL_DST_ALPHA, GL_ZERO}, false},
        {"multiply", {GL_DST_COLOR, GL_ZERO}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto make = [&] {
            Sprite* s = Sprite::createWithTexture(bordered());
            s->setPosition(300, 400);
            s->setScale(2);
            s->setBlendFunc(c.blend);
            return s;
        };
        Sprite* whole = make();
        drawWhole(whole);
        const Drawn t = draw(make());
        const Drawn w = draw(whole);
        EXPECT_TRUE(sameFrames(t.frame, w.frame));
        const double screen = 768.0 * 1024;
        EXPECT_DOUBLE_EQ(w.filled, screen + 128 * 96) << "backdrop and the whole quad";
        if (c.trims)
            EXPECT_DOUBLE_EQ(t.filled, screen + (32 * 2) * (24 * 2)) << "content 30 x 22 and a texel around";
        else
            EXPECT_DOUBLE_EQ(t.filled, w.filled);
    }

    Texture2D* clear = Texture2D::createWithImage(solidImage(Color4B(0, 0, 0, 0), 50, 50));
    for (const BlendFunc& blend : {BlendFunc::ALPHA_PREMULTIPLIED, BlendFunc::DISABLE}) {
        Sprite* s = Sprite::createWithTexture(clear);
        s->setPosition(100, 100);
        s->setBlendFunc(blend);
        const Drawn d = draw(s);
        const bool copies = blend == BlendFunc::DISABLE;
        EXPECT_EQ(d.calls, copies ? 2u : 1u);
        EXPECT_TRUE(
            colorNear(pixelAtDesign(d.frame, {100, 100}), copies ? Color4B(0, 0, 0, 0) : kBackdrop, 0));
    }
}

TEST_F(TrimTest, FilledPixelsAreClippedToTheTarget) {
    Texture2D* solid = solidTexture(Color4B(255, 0, 0, 255), 100, 100);
    struct Case {
        const char* what;
        Vec2 at;
        float rotation;
        double filled;
    };
    const Case cases[] = {
        {"inside", {200, 200}, 0, 10000},
        {"half off the left", {0, 200}, 0, 5000},
        {"a quarter in the corner", {768, 1024}, 0, 2500},
        {"off the screen", {-200, 200}, 0, 0},
        {"turned inside", {200, 200}, 45, 10000},
        {"turned across the bottom", {200, 0}, 45, 5000},
    };
    for (const Case& c : cases) {
        Sprite* s = Sprite::createWithTexture(solid);
        s->setPosition(c.at);
        s->setRotation(c.rotation);
        renderer().resetStats();
        drawFrame(s);
        EXPECT_NEAR(renderer().getFilledPixels(), c.filled, 0.5) << c.what;
    }
    renderer().resetStats();
    EXPECT_EQ(renderer().getFilledPixels(), 0);
}

class TrimTargetTest : public TrimTest {
  protected:
    static constexpr int kSize = 256;
    // Shown in the middle of the screen, upright as its own sprite shows it;
    // the whole-quad copy of it for comparison.
    Drawn showTarget(RenderTarget* rt) {
        renderer().flush();  // the passes' own fill is not the frame's
        rt->setPosition(384, 512);
        return draw(rt);
    }
    Drawn showWhole(RenderTarget* rt) {
        Sprite* s = Sprite::createWithTexture(rt->getTexture());
        s->setFlippedY(true);
        s->setPosition(384, 512);
        drawWhole(s);
        return draw(s);
    }
    // A solid 64 x 48 picture centred there.
    static void drawAt(RenderTarget* rt, const Vec2& at) {
        Sprite* s = Sprite::createWithTexture(solidTexture(Color4B(200, 120, 30, 255), 64, 48));
        s->setPosition(at);
        rt->drawNode(s);
    }
    static double screen() { return 768.0 * 1024; }
};

TEST_F(TrimTargetTest, ATargetDrawnIntoAtOneCornerDrawsOnlyThatPart) {
    RenderTarget* rt = RenderTarget::create(kSize, kSize);
    ASSERT_NE(rt, nullptr);
    rt->retain();
    rt->begin();
    drawAt(rt, {32, 24});  // quad x 0..64, y 0..48 of the target
    rt->end();
    EXPECT_EQ(rt->getTexture()->getContentTexels(), (Texture2D::TexelBox{0, 0, 64, 48}));
    const Drawn shown = showTarget(rt);
    EXPECT_TRUE(sameFrames(shown.frame, showWhole(rt).frame));
    EXPECT_DOUBLE_EQ(shown.filled, screen() + 65 * 49) << "what was drawn and a texel on the inner sides";

    // A second stroke at the opposite corner widens it to the union.
    rt->begin();
    drawAt(rt, {kSize - 32.0f, kSize - 24.0f});
    rt->end();
    EXPECT_EQ(rt->getTexture()->getContentTexels(), (Texture2D::TexelBox{0, 0, kSize, kSize}));

    // Cleared to transparent, then drawn again elsewhere: only the new place.
    rt->beginWithClear(0, 0, 0, 0);
    drawAt(rt, {kSize - 32.0f, 24});
    rt->end();
    EXPECT_EQ(rt->getTexture()->getContentTexels(), (Texture2D::TexelBox{kSize - 64, 0, kSize, 48}));
    const Drawn again = showTarget(rt);
    EXPECT_TRUE(sameFrames(again.frame, showWhole(rt).frame));
    EXPECT_DOUBLE_EQ(again.filled, screen() + 65 * 49);

    // Cleared with nothing drawn: nothing to show at all.
    rt->clear(0, 0, 0, 0);
    EXPECT_TRUE(rt->getTexture()->getContentTexels().empty());
    EXPECT_DOUBLE_EQ(showTarget(rt).filled, screen());
    rt->release();
}

TEST_F(TrimTargetTest, ClearsThatMayLeaveColourShowTheWholeTarget) {
    struct Case {
        const char* what;
        std::function<void(RenderTarget*)> pass;
        bool whole;
    };
    const Case cases[] = {
        {"cleared opaque", [](RenderTarget* rt) { rt->clear(1, 0.5f, 0, 1); }, true},
        {"cleared to clear alpha with colour", [](RenderTarget* rt) { rt->clear(0.2f, 0, 0, 0); }, true},
        {"opaque clear inside a pass",
         [](RenderTarget* rt) {
             rt->begin();
             Renderer::getInstance().clear(Color4F(0, 0, 1, 1));
             rt->end();
         },
         true},
        // Only alpha cleared: the colour drawn before stays in the picture.
        {"alpha-only clear to transparent",
         [](RenderTarget* rt) {
             Renderer::getInstance().setColorMask(false, false, false, true);
             rt->beginWithClear(0, 0, 0, 0);
             rt->end();
             Renderer::getInstance().setColorMask(true, true, true, true);
         },
         false},
        {"drawn by a custom command",
         [](RenderTarget* rt) {
             rt->begin();
             Renderer::getInstance().addCustom([] {});
             rt->end();
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RenderTarget* rt = RenderTarget::create(kSize, kSize);
        ASSERT_NE(rt, nullptr);
        rt->retain();
        rt->begin();
        drawAt(rt, {32, 24});
        rt->end();
        c.pass(rt);
        const Texture2D::TexelBox whole{0, 0, kSize, kSize}, corner{0, 0, 64, 48};
        EXPECT_EQ(rt->getTexture()->getContentTexels(), c.whole ? whole : corner);
        EXPECT_FALSE(rt->isKnownEmpty());
        const Drawn shown = showTarget(rt);
        EXPECT_TRUE(sameFrames(shown.frame, showWhole(rt).frame));
        rt->release();
    }
}

}  // namespace
}  // namespace vx

// The mask node through the real GL path: what each mask operation leaves in
// its render target and what the node shows on screen.
#include <gtest/gtest.h>

#include <vector>

#include "common/FxMask.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "tests/support/GLHarness.h"

namespace {

using namespace vx;
using test::GLHarness;

// kOpaque and kClear differ only in alpha, the one channel of a mask that its blend reads: the
// target is multiplied by 1 - 1 = 0 under kOpaque and by 1 - 0 = 1 under kClear.
const Color4B kRed(255, 0, 0, 255), kBlue(0, 0, 255, 255), kOpaque(0, 0, 0, 255), kClear(0, 0, 0, 0);

class MaskTest : public GLHarness {
  protected:
    // A failed read gives (1, 2, 3, 4), which matches no colour expected in these tests, so it
    // cannot pass for a cleared pixel.
    static Color4B at(RenderTarget* rt, int x, int y) {
        std::vector<uint8_t> px;
        if (!rt->readPixels(x, y, 1, 1, px)) return Color4B(1, 2, 3, 4);
        return Color4B(px[0], px[1], px[2], px[3]);
    }
    // A red square of 200 x 200 around (300, 400).
    static Sprite* object() {
        // Covers x 200 to 400 and y 300 to 500. The points probed below depend on these edges.
        Sprite* s = Sprite::createWithTexture(solidTexture(kRed, 200, 200));
        s->setPosition(300, 400);
        return s;
    }
    // An opaque mask over the left half of the window.
    static Sprite* leftHalfMask() {
        // Covers x 0 to 384, so it cuts the red square at 384 and leaves only a strip 16 pixels
        // wide, up to 400. That is why the tests probe x = 390.
        Sprite* m = Sprite::createWithTexture(solidTexture(kOpaque, 384, 1024));
        m->setPosition(192, 512);
        return m;
    }
};

TEST_F(MaskTest, IsSetUpWithAWindowSizedTargetAndItsBlends) {
    Sprite* mask = leftHalfMask();
    FxMask* node = FxMask::createMaskForObject(object(), mask);
    ASSERT_NE(node, nullptr);
    RenderTarget* rt = node->getMasked();
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(rt->getPixelsWide(), 768);
    EXPECT_EQ(rt->getPixelsHigh(), 1024);
    // The centre of a 768 x 1024 window, so target pixels and window points coincide.
    EXPECT_EQ(rt->getPosition(), Vec2(384, 512));
    EXPECT_EQ(rt->getParent(), node);
    EXPECT_EQ(node->getChildrenCount(), 1u);
    EXPECT_EQ(mask->getBlendFunc(), (BlendFunc{GL_ZERO, GL_ONE_MINUS_SRC_ALPHA}));
    EXPECT_EQ(rt->getBlendFunc(), BlendFunc::ALPHA_NON_PREMULTIPLIED);

    Sprite* other = Sprite::createWithTexture(solidTexture(kOpaque, 4, 4));
    // A new sprite arrives with its own blend, so replacing the mask has to set the cutting blend
    // again, just as creation does.
    node->setMask(other);
    EXPECT_EQ(node->maskSprite(), other);
    EXPECT_EQ(other->getBlendFunc(), (BlendFunc{GL_ZERO, GL_ONE_MINUS_SRC_ALPHA}));
}

TEST_F(MaskTest, ATransparentMaskKeepsTheObjectAndAnOpaqueWindowMaskClearsIt) {
    Sprite* transparent = Sprite::createWithTexture(solidTexture(kClear, 768, 1024));
    transparent->setPosition(384, 512);
    FxMask* node = FxMask::createMaskForObject(object(), transparent);
    node->mask();
    EXPECT_TRUE(colorNear(at(node->getMasked(), 300, 400), kRed, 0));
    // Outside the object the target holds transparent black, not leftovers, so mask() also clears
    // before it draws.
    EXPECT_TRUE(colorNear(at(node->getMasked(), 100, 100), kClear, 0));

    Sprite* opaque = Sprite::createWithTexture(solidTexture(kOpaque, 768, 1024));
    opaque->setPosition(384, 512);
    node->setMask(opaque);
    node->mask();
    // Only alpha is written: the colour stays, and the result sprite's
    // (source alpha, one minus source alpha) blend hides it.
    EXPECT_EQ(at(node->getMasked(), 300, 400).a, 0);

    // On screen over a blue background: nothing of the object shows.
    Scene* scene = Scene::create();
    // Blue differs both from the red of an object showing through and from the black colour of the
    // mask.
    Sprite* background = Sprite::createWithTexture(solidTexture(kBlue, 768, 1024));
    background->setPosition(384, 512);
    // Added before the node, so it is drawn beneath it.
    scene->addChild(background);
    scene->addChild(node);
    runScene(scene);
    Image frame = drawFrame();
    EXPECT_TRUE(colorNear(pixelAtDesign(frame, {300, 400}), kBlue));
}

TEST_F(MaskTest, CutsTheObjectOnlyWhereTheMaskIsOpaqueAndShowsTheRestOnScreen) {
    Scene* scene = Scene::create();
    Sprite* background = Sprite::createWithTexture(solidTexture(kBlue, 768, 1024));
    background->setPosition(384, 512);
    scene->addChild(background);
    FxMask* node = FxMask::createMaskForObject(object(), leftHalfMask());
    scene->addChild(node);
    runScene(scene);
    node->mask();
    // x = 250 lies inside both the object (200 to 400) and the mask (0 to 384).
    EXPECT_EQ(at(node->getMasked(), 250, 400).a, 0) << "under the mask";
    EXPECT_TRUE(colorNear(at(node->getMasked(), 390, 400), kRed, 0)) << "beside the mask";

    Image frame = drawFrame();
    EXPECT_TRUE(colorNear(pixelAtDesign(frame, {250, 400}), kBlue));
    EXPECT_TRUE(colorNear(pixelAtDesign(frame, {390, 400}), kRed));
    // Neither object nor mask reaches x = 600; the target is transparent there and lets the
    // background through.
    EXPECT_TRUE(colorNear(pixelAtDesign(frame, {600, 400}), kBlue));
}

TEST_F(MaskTest, MaskWithoutClearTwiceEqualsOnce) {
    // Each run builds its own node and target, so the run of two passes does not start from the
    // result of the single pass.
    auto result = [&](int times) {
        FxMask* node = FxMask::createMaskForObject(object(), leftHalfMask());
        for (int i = 0; i < times; ++i) node->maskWithoutClear();
        std::vector<uint8_t> px;
        node->getMasked()->readPixels(0, 0, 768, 1024, px);
        return px;
    };
    const std::vector<uint8_t> once = result(1);
    const std::vector<uint8_t> twice = result(2);
    ASSERT_EQ(once.size(), twice.size());
    // All 768 x 1024 x 4 bytes count, including the colour of pixels whose alpha is 0.
    EXPECT_TRUE(once == twice);
}

TEST_F(MaskTest, ClearColourOverDrawAndMaskAgainWithoutTheObject) {
    Sprite* mask = leftHalfMask();
    FxMask* node = FxMask::createMaskForObject(object(), mask);
    // The same target is used to the end of the test, so each step builds on what the one before
    // left in it.
    RenderTarget* rt = node->getMasked();

    // The clear colour is given as floats from 0 to 1, so 0, 1, 0, 1 reads back as 0, 255, 0, 255.
    node->maskWithClear(0, 1, 0, 1);
    EXPECT_TRUE(colorNear(at(rt, 600, 900), Color4B(0, 255, 0, 255), 0))
        << "the clear colour outside the mask";
    EXPECT_EQ(at(rt, 100, 900).a, 0) << "the clear colour is cut too";

    // Moving things changes nothing until the next operation.
    node->getObject()->setPosition(600, 400);
    // The red strip from 384 to 400 is still there although the object has moved away.
    EXPECT_TRUE(colorNear(at(rt, 390, 400), kRed, 0));

    // The mask moves right and is applied to the old result; the object is not drawn again.
    mask->setPosition(192 + 384, 512);
    node->reDrawMask();
    EXPECT_EQ(at(rt, 390, 400).a, 0);
    EXPECT_EQ(at(rt, 600, 400).a, 0);
    // This point was cut by the first pass. Its alpha is still 0 because reDrawMask() did not
    // clear the target to green again.
    EXPECT_EQ(at(rt, 100, 100).a, 0) << "both halves cut now";
}

TEST_F(MaskTest, ReplacingTheObjectAndTheTarget) {
    FxMask* node = FxMask::createMaskForObject(object(), leftHalfMask());
    Sprite* blue = Sprite::createWithTexture(solidTexture(kBlue, 50, 50));
    // Covers x and y from 575 to 625, right of the mask's edge at 384, so the whole square
    // survives.
    blue->setPosition(600, 600);
    node->setObject(blue);
    EXPECT_EQ(node->getObject(), blue);
    node->mask();
    EXPECT_TRUE(colorNear(at(node->getMasked(), 600, 600), kBlue, 0));
    EXPECT_TRUE(colorNear(at(node->getMasked(), 390, 400), kClear, 0)) << "the old object is gone";

    RenderTarget* old = node->getMasked();
    RenderTarget* fresh = RenderTarget::create(768, 1024);
    const unsigned before = old->getReferenceCount();
    // Setting the current target again must leave its reference count balanced.
    node->setMasked(old);
    EXPECT_EQ(old->getReferenceCount(), before) << "the same target: nothing happens";
    node->setMasked(fresh);
    EXPECT_EQ(node->getMasked(), fresh);
    // The old target is read after the node has let go of it, so another reference must keep it
    // alive until here.
    EXPECT_EQ(old->getReferenceCount(), before - 1);
    // The object and mask set earlier carry over to the new target.
    node->mask();
    EXPECT_TRUE(colorNear(at(fresh, 600, 600), kBlue, 0));
}

}  // namespace

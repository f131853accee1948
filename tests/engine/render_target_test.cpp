// Render targets: passes in order, the visit transform, read-back, the sprite
// convention and PNG saving.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/RenderTarget.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/support/GLHarness.h"

namespace vx {
namespace {

using test::GLHarness;

// `kClear` is zero in all four channels, the premultiplied form of nothing.
const Color4B kRed(255, 0, 0, 255), kBlue(0, 0, 255, 255), kClear(0, 0, 0, 0);

// Passes are recorded into a target and checked either by reading its texels, with y counted from
// the bottom, or by showing the target in a frame.
class RenderTargetTest : public GLHarness {
  protected:
    static Color4B at(RenderTarget* rt, int x, int y) {
        std::vector<uint8_t> px;
        // The failure value is a colour no test expects, so a failed read shows up as a mismatch.
        if (!rt->readPixels(x, y, 1, 1, px)) return Color4B(1, 2, 3, 4);
        return Color4B(px[0], px[1], px[2], px[3]);
    }
    // Top half red, bottom half blue, as seen.
    RenderTarget* redOverBlue(int w, int h) {
        RenderTarget* rt = RenderTarget::create(w, h);
        // The whole target is cleared to blue and the upper half then covered: for 40 x 40 the red
        // sprite is 40 x 20, centred at y 30, spanning 20 to 40. The height should be even, since
        // h / 2 is an integer division.
        rt->beginWithClear(0, 0, 1, 1);
        Sprite* top = Sprite::createWithTexture(solidTexture(kRed, w, h / 2));
        top->setPosition(w / 2.0f, h * 0.75f);
        rt->drawNode(top);
        rt->end();
        return rt;
    }
};

TEST_F(RenderTargetTest, StartsTransparentAndIsFinalAfterEnd) {
    RenderTarget* rt = RenderTarget::create(64, 32);
    ASSERT_NE(rt, nullptr);
    // Nothing has been drawn yet, so a new target must already hold zeros.
    EXPECT_TRUE(colorNear(at(rt, 10, 10), kClear, 0));

    // Plain begin() clears nothing; the transparent texel at (40, 20) is still the target's
    // initial content.
    rt->begin();
    Sprite* s = Sprite::createWithTexture(solidTexture(kRed, 32, 16));
    s->setPosition(16, 8);  // x 0..32, y 0..16: the lower-left quarter
    rt->drawNode(s);
    rt->end();
    // Read-back flushes, so the pass is complete within the call.
    EXPECT_TRUE(colorNear(at(rt, 1, 1), kRed, 0));
    EXPECT_TRUE(colorNear(at(rt, 40, 20), kClear, 0));
    std::vector<uint8_t> px;
    // Columns 60 to 67 run past the width of 64; the read is refused as a whole, not cut to fit.
    EXPECT_FALSE(rt->readPixels(60, 0, 8, 1, px)) << "a rectangle leaving the picture";
}

// A target that holds nothing costs no draw while showing it could change no
// pixel; as soon as anything may be in it, it draws again.
TEST_F(RenderTargetTest, ATargetHoldingNothingDrawsNothing) {
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(0, 0, 255, 255)));
    RenderTarget* rt = RenderTarget::create(768, 1024);
    rt->setPosition(384, 512);
    scene->addChild(rt);
    // The count is reset just before the frame, so it covers the layer and, if it is drawn, the
    // target's own sprite.
    auto callsAndCentre = [&](unsigned& calls) {
        renderer().resetStats();
        Image frame = drawFrame(scene);
        calls = renderer().getDrawCalls();
        return pixelAtDesign(frame, {384, 512});
    };
    unsigned calls = 0;
    EXPECT_TRUE(colorNear(callsAndCentre(calls), kBlue));
    // The blue layer alone.
    EXPECT_EQ(calls, 1u) << "a new target";
    EXPECT_TRUE(rt->isKnownEmpty());

    Sprite* red = Sprite::createWithTexture(solidTexture(kRed, 64, 64));
    red->setPosition(384, 512);
    struct Case {
        const char* what;
        std::function<void()> pass;
        // Decides both the expected isKnownEmpty answer and the number of draw calls: the layer
        // alone when true, layer and target when false.
        bool empty;
        Color4B centre;
    };
    // The rows run in order on one target, each starting from what the row before left. The empty
    // pass, for instance, proves something just because red was drawn first, so rows cannot be
    // moved freely.
    const Case cases[] = {
        {"drawn into",
         [&] {
             rt->begin();
             rt->drawNode(red);
             rt->end();
         },
         false, kRed},
        {"an empty pass keeps what was drawn",
         [&] {
             rt->begin();
             rt->end();
         },
         false, kRed},
        {"cleared to transparent", [&] { rt->clear(0, 0, 0, 0); }, true, kBlue},
        {"cleared to a colour", [&] { rt->clear(0, 1, 0, 1); }, false, Color4B(0, 255, 0, 255)},
        {"cleared, then drawn in the same pass",
         [&] {
             rt->beginWithClear(0, 0, 0, 0);
             rt->drawNode(red);
             rt->end();
         },
         false, kRed},
        {"a clear inside a pass may be cut",
         [&] {
             // The target ends up showing nothing, yet is not reported as empty: a clear in the
             // middle of a pass is not taken as proof that all of it was wiped. The cost is one
             // needless draw, not a wrong picture.
             rt->begin();
             rt->clear(0, 0, 0, 0);
             rt->end();
         },
         false, kBlue},
        {"cleared again",
         [&] {
             // A clear that opens the pass, with nothing drawn after it, does count as proof.
             rt->beginWithClear(0, 0, 0, 0);
             rt->end();
         },
         true, kBlue},
    };
    for (const Case& c : cases) {
        c.pass();
        renderer().flush();  // the pass's own draws are not the frame's
        EXPECT_EQ(rt->isKnownEmpty(), c.empty) << c.what;
        EXPECT_TRUE(colorNear(callsAndCentre(calls), c.centre)) << c.what;
        EXPECT_EQ(calls, c.empty ? 1u : 2u) << c.what;
    }

    // A blend that changes the destination under a clear source still draws.
    rt->setBlendFunc(BlendFunc{GL_ZERO, GL_SRC_ALPHA});
    // The target is still known to be empty from the last row. Its alpha of 0 makes each channel 0
    // x source + 0 x destination = 0, so the frame goes clear here, where skipping the draw would
    // leave it blue.
    EXPECT_TRUE(colorNear(callsAndCentre(calls), kClear, 0));
    EXPECT_EQ(calls, 2u);
}

TEST_F(RenderTargetTest, NodesAreDrawnWithTheirOwnTransformAsIfTheParentWereTheIdentity) {
    Scene* scene = Scene::create();
    Layer* layer = Layer::create();
    // With the parent's transform applied, the sprite would land outside the 100 x 100 target and
    // the texels below would be clear.
    layer->setPosition(300, 300);
    layer->setScale(0.5f);
    scene->addChild(layer);
    Sprite* s = Sprite::createWithTexture(solidTexture(kRed, 20, 20));
    s->setPosition(50, 50);
    s->setScale(2);  // 40 x 40 around (50, 50)
    layer->addChild(s);
    Sprite* hidden = Sprite::createWithTexture(solidTexture(kBlue, 20, 20));
    // The centre of the sprite's own 20 x 20 space, so if drawn it would turn (50, 50) blue.
    hidden->setPosition(10, 10);
    hidden->setVisible(false);
    s->addChild(hidden);

    RenderTarget* rt = RenderTarget::create(100, 100);
    rt->beginWithClear(0, 0, 0, 0);
    rt->drawNode(s);
    rt->end();
    // The doubled sprite spans 30 to 70. Texel 32 is red just if its scale was applied, as
    // unscaled it would begin at 40; 28 and 72 lie just outside.
    EXPECT_TRUE(colorNear(at(rt, 32, 32), kRed, 0));
    EXPECT_TRUE(colorNear(at(rt, 68, 68), kRed, 0));
    EXPECT_TRUE(colorNear(at(rt, 28, 50), kClear, 0));
    EXPECT_TRUE(colorNear(at(rt, 72, 50), kClear, 0));
    // The invisible child (which would cover 40..80 of the texture) is skipped.
    EXPECT_TRUE(colorNear(at(rt, 50, 50), kRed, 0));
}

TEST_F(RenderTargetTest, ItsSpriteShowsThePictureUprightAndAPlainSpriteUpsideDown) {
    RenderTarget* rt = redOverBlue(100, 100);
    Scene* scene = Scene::create();
    rt->setPosition(200, 200);
    scene->addChild(rt);
    // Both sprites read the same texture. GL stores the bottom row of a target first, while a
    // plain sprite takes the first row as the top; the target's own sprite makes up for that.
    Sprite* plain = Sprite::createWithTexture(rt->getTexture());
    plain->setPosition(500, 200);
    scene->addChild(plain);
    EXPECT_EQ(rt->getBoundingBox(), Rect(150, 150, 100, 100));

    Image frame = drawFrame(scene);
    EXPECT_TRUE(colorNear(pixelAtDesign(frame, {200, 240}), kRed));
    EXPECT_TRUE(colorNear(pixelAtDesign(frame, {200, 160}), kBlue));
    // The same heights as above with the colours exchanged.
    EXPECT_TRUE(colorNear(pixelAtDesign(frame, {500, 240}), kBlue));
    EXPECT_TRUE(colorNear(pixelAtDesign(frame, {500, 160}), kRed));
}

TEST_F(RenderTargetTest, OneTargetDrawsIntoAnother) {
    RenderTarget* source = redOverBlue(40, 40);
    // The source is drawn as a node at its own position, so this centres it over the destination
    // exactly.
    source->setPosition(20, 20);
    RenderTarget* dest = RenderTarget::create(40, 40);
    dest->beginWithClear(0, 0, 0, 0);
    // The source's pass was recorded earlier and has to run before this one samples its texture.
    dest->drawNode(source);
    dest->end();
    // Drawing through a second target must not turn the picture over: red stays at the high y.
    EXPECT_TRUE(colorNear(at(dest, 20, 35), kRed, 0));
    EXPECT_TRUE(colorNear(at(dest, 20, 5), kBlue, 0));

    // Outside a pass, clear() stands on its own and replaces all that was drawn before.
    dest->clear(0, 1, 0, 1);
    EXPECT_TRUE(colorNear(at(dest, 20, 35), Color4B(0, 255, 0, 255), 0));
}

TEST_F(RenderTargetTest, SavesPngWithOrWithoutAlphaTopRowFirst) {
    // Left column: opaque red over blue; middle: red at alpha 128; right: nothing.
    RenderTarget* rt = RenderTarget::create(30, 20);
    rt->beginWithClear(0, 0, 0, 0);
    Sprite* opaque = Sprite::createWithTexture(solidTexture(kRed, 10, 10));
    opaque->setPosition(5, 15);
    Sprite* below = Sprite::createWithTexture(solidTexture(kBlue, 10, 10));
    below->setPosition(5, 5);
    // Stored premultiplied as (128, 0, 0, 128), which is what makes the two kinds of file differ.
    Sprite* half = Sprite::createWithTexture(solidTexture(Color4B(255, 0, 0, 128), 10, 20));
    half->setPosition(15, 10);
    rt->drawNode(opaque);
    rt->drawNode(below);
    rt->drawNode(half);
    rt->end();

    struct Case {
        bool withAlpha;
        Color4B top, bottom, half, empty;
    };
    // With alpha the colour is divided back on saving, 128 x 255/128 = 255; without it the file
    // has no alpha to divide by and loads as opaque.
    const Case cases[] = {
        {true, kRed, kBlue, Color4B(255, 0, 0, 128), Color4B(0, 0, 0, 0)},
        // Without alpha the stored (premultiplied) channels are kept as they are.
        {false, kRed, kBlue, Color4B(128, 0, 0, 255), Color4B(0, 0, 0, 255)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.withAlpha ? "RGBA" : "RGB");
        // A bare name is saved under the writable path. The second round overwrites the first
        // one's file, so saving over an existing picture is covered too.
        ASSERT_TRUE(rt->saveToFile("capture.png", c.withAlpha));
        Image file;
        ASSERT_TRUE(loadImageFile(writablePath() + "capture.png", file));
        ASSERT_EQ(file.width, 30);
        ASSERT_EQ(file.height, 20);
        // File rows count from the top, so row 2 is red although red lies at the high y of the
        // target.
        EXPECT_TRUE(colorNear(pixel(file, 5, 2), c.top));
        EXPECT_TRUE(colorNear(pixel(file, 5, 17), c.bottom));
        EXPECT_TRUE(colorNear(pixel(file, 15, 10), c.half));
        EXPECT_TRUE(colorNear(pixel(file, 25, 10), c.empty));
    }
    std::vector<std::string> names;
    // Two saves must leave exactly one entry, and no other name containing "capture".
    for (const auto& entry : std::filesystem::directory_iterator(writablePath()))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(std::count(names.begin(), names.end(), "capture.png"), 1);
    EXPECT_EQ(std::count_if(names.begin(), names.end(),
                            [](const std::string& n) { return n.find("capture") != std::string::npos; }),
              1)
        << "no temporary file is left behind";

    // A missing folder makes the save fail; it is not created on the way.
    EXPECT_FALSE(rt->saveToFile(writablePath() + "no/such/folder/x.png", true));
}

TEST_F(RenderTargetTest, SavingDropsTheCachedTextureOfThatFile) {
    RenderTarget* rt = RenderTarget::create(8, 8);
    rt->clear(1, 0, 0, 1);
    ASSERT_TRUE(rt->saveToFile("shot.png", true));
    // The sprites are created by full path, so this same string is the cache key looked up below.
    const std::string path = writablePath() + "shot.png";
    Sprite* first = Sprite::create(path);
    ASSERT_NE(first, nullptr);
    // Nothing owns `first` until the scene takes it, so the test holds a reference and gives it up
    // after addChild.
    first->retain();
    Texture2D* before = first->getTexture();

    rt->clear(0, 0, 1, 1);
    ASSERT_TRUE(rt->saveToFile("shot.png", true));
    // The file has changed, so the entry must go; otherwise the next sprite made from this path
    // would still be red.
    EXPECT_EQ(TextureCache::getInstance()->getTextureForKey(path), nullptr);
    Sprite* second = Sprite::create(path);
    ASSERT_NE(second, nullptr);
    // `first` keeps the old texture alive, so its address cannot have been reused and differing
    // pointers do mean a new texture.
    EXPECT_NE(second->getTexture(), before);

    Scene* scene = Scene::create();
    first->setPosition(100, 100);
    second->setPosition(200, 100);
    scene->addChild(first);
    scene->addChild(second);
    first->release();
    Image frame = drawFrame(scene);
    // Dropping the cache entry gives up the cache's hold, not the sprite's: the old picture still
    // draws red beside the new blue one.
    EXPECT_TRUE(colorNear(pixelAtDesign(frame, {100, 100}), kRed)) << "a held picture stays valid";
    EXPECT_TRUE(colorNear(pixelAtDesign(frame, {200, 100}), kBlue));
}

}  // namespace
}  // namespace vx

// The renderer's command order and batching: shared state batches into one
// draw call, and every other command takes effect at its place.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/FrameBuffer.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/support/GLHarness.h"

namespace vx {
namespace {

using test::GLHarness;

class BatchTest : public GLHarness {
  protected:
    // Sprites stacked on one spot count their calls here, hidden or not.
    void SetUp() override {
        GLHarness::SetUp();
        renderer().setHidingCovered(false);
    }
    Sprite* add(Scene* scene, Texture2D* t, float x, float y) {
        Sprite* s = Sprite::createWithTexture(t);
        s->setPosition(x, y);
        scene->addChild(s);
        return s;
    }
    unsigned drawCallsFor(Scene* scene) {
        renderer().resetStats();
        drawFrame(scene);
        return renderer().getDrawCalls();
    }
};

TEST_F(BatchTest, SpritesSharingTextureProgramAndBlendBatch) {
    Texture2D* t = solidTexture(Color4B(255, 0, 0, 255), 8, 8);
    Scene* scene = Scene::create();
    for (int i = 0; i < 500; ++i) add(scene, t, 10.0f + (i % 50) * 15, 10.0f + (i / 50) * 15.0f);
    EXPECT_EQ(drawCallsFor(scene), 1u);

    // Beyond what 16-bit indices reach in one call, batches split and still draw everything.
    Scene* big = Scene::create();
    for (int i = 0; i < 20000; ++i) add(big, t, 100, 100);
    add(big, solidTexture(Color4B(0, 0, 255, 255), 8, 8), 400, 400);
    EXPECT_EQ(drawCallsFor(big), 2u + 1u);
    Image frame = drawFrame(big);
    EXPECT_TRUE(colorNear(pixelAtDesign(frame, {100, 100}), Color4B(255, 0, 0, 255)));
    EXPECT_TRUE(colorNear(pixelAtDesign(frame, {400, 400}), Color4B(0, 0, 255, 255)));
}

// Pictures parked at scale 0 (with their children) cost no draw call; one
// axis at 0 is enough, and scaling back up draws them again.
TEST_F(BatchTest, ASubtreeSquashedToNothingIsNotDrawn) {
    Texture2D* red = solidTexture(Color4B(255, 0, 0, 255));
    Texture2D* blue = solidTexture(Color4B(0, 0, 255, 255));
    Scene* scene = Scene::create();
    add(scene, red, 100, 100);
    Sprite* parked = add(scene, blue, 300, 300);
    Sprite* child = Sprite::createWithTexture(red);
    parked->addChild(child);
    for (float sx : {0.0f, 1.0f}) {
        SCOPED_TRACE(sx);
        parked->setScale(sx, 1);
        EXPECT_EQ(drawCallsFor(scene), sx == 0 ? 1u : 3u);
    }
    parked->setScale(1, 0);
    EXPECT_EQ(drawCallsFor(scene), 1u);
    EXPECT_TRUE(colorNear(pixelAtDesign(drawFrame(scene), {300, 300}), Color4B(0, 0, 0, 255)));
}

TEST_F(BatchTest, ChangesOfStateSplitBatchesAndKeepTheOrder) {
    Texture2D* red = solidTexture(Color4B(255, 0, 0, 255));
    Texture2D* blue = solidTexture(Color4B(0, 0, 255, 255));
    struct Case {
        const char* name;
        std::vector<int> textures;  // 0 red, 1 blue, in draw order at one spot
        unsigned drawCalls;
        Color4B top;
    } cases[] = {
        {"grouped", {0, 0, 1, 1}, 2, Color4B(0, 0, 255, 255)},
        {"interleaved", {0, 1, 0, 1, 0}, 5, Color4B(255, 0, 0, 255)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Scene* scene = Scene::create();
        for (int which : c.textures) add(scene, which ? blue : red, 100, 100);
        EXPECT_EQ(drawCallsFor(scene), c.drawCalls);
        EXPECT_TRUE(colorNear(pixelAtDesign(drawFrame(scene), {100, 100}), c.top));
    }

    Scene* scene = Scene::create();
    add(scene, red, 100, 100);
    add(scene, red, 140, 100)->setBlendFunc(BlendFunc::ADDITIVE);
    add(scene, red, 180, 100);
    EXPECT_EQ(drawCallsFor(scene), 3u);
}

TEST_F(BatchTest, TrianglesDrawTexturedAndBatchWithQuadsOfTheSameState) {
    Texture2D* red = solidTexture(Color4B(255, 0, 0, 255));
    Sprite* s = Sprite::createWithTexture(red);
    s->setPosition(100, 100);
    // A right triangle with its corner at (200, 100), half opacity.
    const Color4B c = premultipliedColor(Color3B::WHITE, 128);
    const Vertex v[3] = {{{200, 100}, c, {0, 0}}, {{300, 100}, c, {1, 0}}, {{200, 200}, c, {0, 1}}};
    const uint16_t idx[3] = {0, 1, 2};
    renderer().resetStats();
    renderer().beginFrame();
    s->visit(renderer(), AffineTransform::identity());
    renderer().addTriangles(red, BlendFunc::ALPHA_PREMULTIPLIED, nullptr, v, 3, idx, 3);
    const uint16_t bad[3] = {0, 1, 3};
    renderer().addTriangles(red, BlendFunc::ALPHA_PREMULTIPLIED, nullptr, v, 3, bad, 3);  // refused
    renderer().flush();
    Image frame;
    ASSERT_TRUE(view()->readFramePixels(frame));
    EXPECT_EQ(renderer().getDrawCalls(), 1u);
    EXPECT_TRUE(colorNear(pixelAtDesign(frame, {100, 100}), Color4B(255, 0, 0, 255)));
    EXPECT_TRUE(colorNear(pixelAtDesign(frame, {220, 120}), Color4B(128, 0, 0, 255)));
    EXPECT_TRUE(colorNear(pixelAtDesign(frame, {290, 190}), Color4B(0, 0, 0, 255)));
}

TEST_F(BatchTest, CustomCommandsAndScissorsRunAtTheirPlace) {
    Texture2D* white = solidTexture(Color4B(255, 255, 255, 255), 768, 1024);
    auto screenQuad = [&](const Color4B& c) {
        Sprite* s = Sprite::createWithTexture(white);
        s->setColor(Color3B(c.r, c.g, c.b));
        s->setPosition(384, 512);
        return s;
    };
    std::vector<unsigned> callsSeen;
    renderer().beginFrame();
    screenQuad(Color4B(0, 0, 255, 255))->visit(renderer(), AffineTransform::identity());
    renderer().addCustom([&] { callsSeen.push_back(renderer().getDrawCalls()); });
    renderer().pushScissor(Rect(100, 100, 200, 200));
    renderer().pushScissor(Rect(200, 0, 400, 250));  // nested: the two intersect in 200..300 x 100..250
    screenQuad(Color4B(255, 0, 0, 255))->visit(renderer(), AffineTransform::identity());
    renderer().popScissor();
    renderer().popScissor();
    renderer().addCustom([&] { callsSeen.push_back(renderer().getDrawCalls()); });
    renderer().resetStats();
    renderer().flush();
    Image frame;
    ASSERT_TRUE(view()->readFramePixels(frame));

    EXPECT_EQ(callsSeen, (std::vector<unsigned>{1, 2}));
    EXPECT_TRUE(colorNear(pixelAtDesign(frame, {250, 200}), Color4B(255, 0, 0, 255)));
    EXPECT_TRUE(colorNear(pixelAtDesign(frame, {150, 200}), Color4B(0, 0, 255, 255)));
    EXPECT_TRUE(colorNear(pixelAtDesign(frame, {250, 280}), Color4B(0, 0, 255, 255)));
    EXPECT_TRUE(colorNear(pixelAtDesign(frame, {500, 200}), Color4B(0, 0, 255, 255)));
}

// Frames nobody reads go through the whole draw path (same draw calls) but
// fill one screen pixel; what a frame paints into a target keeps every pixel,
// and the next full frame is whole again.
TEST_F(BatchTest, AFrameThatFillsNoScreenStillPaintsItsTargets) {
    Texture2D* red = solidTexture(Color4B(255, 0, 0, 255), 768, 1024);
    Texture2D* green = solidTexture(Color4B(0, 255, 0, 255), 32, 32);
    FrameBuffer* target = FrameBuffer::create(32, 32);
    auto frame = [&](bool fill) {
        renderer().resetStats();
        renderer().beginFrame(Color4F(0, 0, 1, 1), fill);
        Sprite* s = Sprite::createWithTexture(red);
        s->setPosition(384, 512);
        s->visit(renderer(), AffineTransform::identity());
        renderer().beginTarget(target, Color4F(0, 0, 0, 0));
        Sprite* g = Sprite::createWithTexture(green);
        g->setPosition(16, 16);
        g->visit(renderer(), AffineTransform::identity());
        renderer().endTarget();
        renderer().pushScissor(Rect(0, 0, 100, 100));
        s->visit(renderer(), AffineTransform::identity());
        renderer().popScissor();
        renderer().flush();
        return renderer().getDrawCalls();
    };
    renderer().beginFrame(Color4F(0, 0, 0, 1));
    renderer().flush();

    EXPECT_EQ(frame(false), 3u);
    Image shown;
    ASSERT_TRUE(view()->readFramePixels(shown));
    EXPECT_TRUE(colorNear(pixelAtDesign(shown, {384, 512}), Color4B(0, 0, 0, 255)));
    EXPECT_TRUE(colorNear(pixelAtDesign(shown, {50, 50}), Color4B(0, 0, 0, 255))) << "under a scissor too";
    EXPECT_TRUE(colorNear(pixelAtDesign(shown, {0.5f, 0.5f}), Color4B(255, 0, 0, 255)));
    std::vector<uint8_t> px;
    for (int at : {0, 16, 31}) {
        ASSERT_TRUE(target->readPixels(at, at, 1, 1, px));
        EXPECT_TRUE(colorNear(Color4B(px[0], px[1], px[2], px[3]), Color4B(0, 255, 0, 255), 0)) << at;
    }

    EXPECT_EQ(frame(true), 3u);
    ASSERT_TRUE(view()->readFramePixels(shown));
    EXPECT_TRUE(colorNear(pixelAtDesign(shown, {384, 512}), Color4B(255, 0, 0, 255)));
    EXPECT_TRUE(colorNear(pixelAtDesign(shown, {50, 50}), Color4B(255, 0, 0, 255)));
}

// The harness's stepped frames fill nothing a test could read; drawFrame and a
// frame capture give the real frame.
TEST_F(BatchTest, SteppedFramesFillOneScreenPixelUnlessTheFrameIsRead) {
    Scene* scene = Scene::create();
    add(scene, solidTexture(Color4B(255, 0, 0, 255), 768, 1024), 384, 512);
    drawFrame(Scene::create());  // black
    runScene(scene);
    Image shown;
    ASSERT_TRUE(view()->readFramePixels(shown));
    EXPECT_TRUE(colorNear(pixelAtDesign(shown, {384, 512}), Color4B(0, 0, 0, 255)));

    EXPECT_TRUE(colorNear(pixelAtDesign(drawFrame(), {384, 512}), Color4B(255, 0, 0, 255)));

    view()->setFrameCapture(true);
    step();
    EXPECT_TRUE(colorNear(pixelAtDesign(view()->getLastFrame(), {384, 512}), Color4B(255, 0, 0, 255)));
}

TEST_F(BatchTest, ACustomCommandMayRecordAndFlushOnItsOwn) {
    // The mask node's way: inside the frame's flush a command draws into a
    // target and flushes; the frame's remaining draws must still be intact.
    Texture2D* red = solidTexture(Color4B(255, 0, 0, 255));
    Texture2D* green = solidTexture(Color4B(0, 255, 0, 255));
    Scene* scene = Scene::create();
    add(scene, red, 100, 100);
    FrameBuffer* target = FrameBuffer::create(32, 32);
    renderer().beginFrame();
    scene->visit(renderer(), AffineTransform::identity());
    renderer().addCustom([&] {
        Sprite* s = Sprite::createWithTexture(green);
        s->setPosition(16, 16);
        renderer().beginTarget(target, Color4F(0, 0, 0, 0));
        s->visit(renderer(), AffineTransform::identity());
        renderer().endTarget();
        renderer().flush();
    });
    Sprite* after = Sprite::createWithTexture(red);
    after->setPosition(300, 100);
    after->visit(renderer(), AffineTransform::identity());
    renderer().flush();
    Image frame;
    ASSERT_TRUE(view()->readFramePixels(frame));
    EXPECT_TRUE(colorNear(pixelAtDesign(frame, {100, 100}), Color4B(255, 0, 0, 255)));
    EXPECT_TRUE(colorNear(pixelAtDesign(frame, {300, 100}), Color4B(255, 0, 0, 255)));
    std::vector<uint8_t> px;
    ASSERT_TRUE(target->readPixels(16, 16, 1, 1, px));
    EXPECT_TRUE(colorNear(Color4B(px[0], px[1], px[2], px[3]), Color4B(0, 255, 0, 255), 0));
}

// Two shortcuts must leave the pixels exactly as drawing would: a quad of
// zero colour is dropped, and opaque pictures at full alpha are copied, not
// blended.
TEST_F(BatchTest, ClearQuadsAreDroppedAndOpaqueOnesCopyWhatBlendingWould) {
    Texture2D* red = solidTexture(Color4B(255, 0, 0, 255));
    Texture2D* seeThrough = solidTexture(Color4B(0, 255, 0, 128));
    Scene* scene = Scene::create();
    add(scene, red, 100, 100);
    Sprite* gone = add(scene, red, 100, 100);
    gone->setOpacity(0);
    EXPECT_EQ(drawCallsFor(scene), 1u) << "the clear copy is not drawn";

    gone->setBlendFunc({GL_ONE, GL_ZERO});  // a clear quad that does erase
    Image erased = drawFrame(scene);
    EXPECT_TRUE(colorNear(pixelAtDesign(erased, {100, 100}), Color4B(0, 0, 0, 0)));

    Scene* stacked = Scene::create();
    add(stacked, seeThrough, 300, 300);
    add(stacked, red, 300, 300);                          // opaque: covers
    add(stacked, seeThrough, 310, 300)->setOpacity(255);  // straight green at half alpha: blends
    add(stacked, solidTexture(Color4B(0, 0, 255, 255)), 400, 300);
    Sprite* faded = add(stacked, red, 400, 300);
    faded->setOpacity(128);  // opaque picture, half alpha: blends
    add(stacked, seeThrough, 400, 300);
    Image frame = drawFrame(stacked);
    EXPECT_TRUE(colorNear(pixelAtDesign(frame, {290, 300}), Color4B(255, 0, 0, 255)));
    EXPECT_TRUE(colorNear(pixelAtDesign(frame, {305, 300}), Color4B(127, 128, 0, 255)));
    EXPECT_TRUE(colorNear(pixelAtDesign(frame, {400, 300}), Color4B(64, 128, 63, 255)));
}

}  // namespace
}  // namespace vx

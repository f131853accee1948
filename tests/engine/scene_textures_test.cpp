// Pictures that outlive their scene: once a scene has really gone, the
// texture cache lets go of what nothing else holds, so memory follows the
// scene on screen rather than every scene ever shown. And what a picture
// costs: a coarse stand-in is stored small but drawn at its full size.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/Transition.h"
#include "tests/support/GLHarness.h"
#include "tests/support/Harness.h"

using namespace vx;
using namespace vx::test;

namespace {

// A scene that runs a check as it enters.
class EnterProbe : public Scene {
  public:
    static EnterProbe* create(std::function<void(EnterProbe*)> entered) {
        EnterProbe* scene = createAutoreleased<EnterProbe>();
        if (scene) scene->_entered = std::move(entered);
        return scene;
    }
    void onEnter() override {
        Scene::onEnter();
        if (_entered) _entered(this);
    }

  private:
    std::function<void(EnterProbe*)> _entered;
};

class SceneTextures : public Harness {
  protected:
    void SetUp() override {
        Harness::SetUp();
        TextureCache::getInstance()->removeAllTextures();
    }
    void TearDown() override {
        SpriteFrameCache::getInstance()->removeSpriteFrames();
        TextureCache::getInstance()->removeAllTextures();
        Harness::TearDown();
    }

    // A square opaque picture of that many pixels in the writable folder,
    // written afresh; its full path.
    std::string picture(const std::string& name, int size = 4) {
        const std::string path = writablePath() + name + ".png";
        std::vector<uint8_t> pixels(static_cast<size_t>(size) * size * 4, 255);
        EXPECT_TRUE(savePNG(path, pixels.data(), size, size, PngOptions{}));
        return path;
    }
    // A scene with one sprite of each picture.
    static Scene* showing(std::initializer_list<std::string> files) {
        Scene* scene = Scene::create();
        for (const auto& file : files) scene->addChild(Sprite::create(file));
        return scene;
    }
    static bool cached(const std::string& path) {
        return TextureCache::getInstance()->getTextureForKey(path) != nullptr;
    }
};

TEST_F(SceneTextures, AReplacedScenesPicturesGoAndTheRunningScenesStay) {
    const std::string a = picture("a"), loose = picture("loose"), late = picture("late"), b = picture("b"),
                      framed = picture("framed");
    SpriteFrameCache::getInstance()->addSpriteFrame(SpriteFrame::create(framed), "framed");
    runScene(showing({a}));
    ASSERT_NE(TextureCache::getInstance()->addImage(loose), nullptr);  // loaded ahead, held by nothing
    step(3);
    EXPECT_TRUE(cached(loose)) << "within a scene the cache keeps what it has read";

    // The handler that replaces the scene also leaves a sprite to the release
    // pool: its picture is free only once the frame's pool has drained.
    queueInput([&] {
        Sprite::create(late);
        director()->replaceScene(showing({b}));
    });
    step();  // the switch
    EXPECT_FALSE(cached(a));
    EXPECT_FALSE(cached(loose));
    EXPECT_FALSE(cached(late));
    EXPECT_TRUE(cached(b)) << "the running scene's picture";
    EXPECT_TRUE(cached(framed)) << "a named sprite frame keeps its picture";

    // Asked for again, a picture is read again from its file.
    picture("a", 8);
    Texture2D* again = TextureCache::getInstance()->addImage(a);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->getPixelsWide(), 8);
}

TEST_F(SceneTextures, ThroughATransitionTheOutgoingScenesPicturesGoWhenItHandsOver) {
    const std::string a = picture("a"), loose = picture("loose"), b = picture("b");
    runScene(showing({a}));
    ASSERT_NE(TextureCache::getInstance()->addImage(loose), nullptr);
    Scene* incoming = showing({b});
    director()->replaceScene(TransitionFade::create(0.5f, incoming));
    step();
    EXPECT_FALSE(cached(loose)) << "what no scene holds goes as the transition starts";
    int frames = 1;
    for (; director()->getRunningScene() != incoming && frames < 60; ++frames) {
        EXPECT_TRUE(cached(a)) << "frame " << frames << " of the transition";
        step();
    }
    ASSERT_EQ(director()->getRunningScene(), incoming);
    EXPECT_GE(frames, 30);  // it did run for its half second
    EXPECT_FALSE(cached(a)) << "the frame of the hand-over lets the outgoing scene's picture go";
    EXPECT_TRUE(cached(b));
}

TEST_F(SceneTextures, APushKeepsTheCoveredScenesPicturesAndThePopDropsThePushedOnes) {
    const std::string a = picture("a"), b = picture("b");
    runScene(showing({a}));
    director()->pushScene(showing({b}));
    step();
    EXPECT_TRUE(cached(a));
    EXPECT_TRUE(cached(b));
    director()->popScene();
    step();
    EXPECT_TRUE(cached(a));
    EXPECT_FALSE(cached(b));
}

// The peak of a scene change is where the incoming scene's pictures are first
// drawn beside the outgoing one's: what nothing has held since before the
// frame goes before the incoming scene enters, not after, while a picture
// read in the same frame (on its way to a sprite through a plain pointer)
// is still there to be used.
TEST_F(SceneTextures, TheSwitchDropsWhatWentUnheldEarlierBeforeTheIncomingSceneEnters) {
    const std::string a = picture("a"), loose = picture("loose"), fresh = picture("fresh");
    for (const bool throughFade : {false, true}) {
        SCOPED_TRACE(throughFade ? "through a fade" : "a plain replace");
        TextureCache::getInstance()->removeAllTextures();
        if (!director()->getRunningScene())
            runScene(showing({a}));
        else
            director()->replaceScene(showing({a}));
        step();
        ASSERT_NE(TextureCache::getInstance()->addImage(loose), nullptr);
        step(2);
        ASSERT_TRUE(cached(loose));

        struct Seen {
            bool entered = false, loose = true, fresh = false, outgoing = false;
        } seen;
        queueInput([&] {
            Texture2D* raw = TextureCache::getInstance()->addImage(fresh);
            ASSERT_NE(raw, nullptr);
            Scene* incoming = EnterProbe::create([&, raw](EnterProbe* self) {
                seen = {true, cached(loose), cached(fresh), cached(a)};
                self->addChild(Sprite::createWithTexture(raw));
            });
            director()->replaceScene(throughFade ? static_cast<Scene*>(TransitionFade::create(0.5f, incoming))
                                                 : incoming);
        });
        step();
        ASSERT_TRUE(seen.entered);
        EXPECT_FALSE(seen.loose) << "unheld since an earlier frame: gone before the incoming scene enters";
        EXPECT_TRUE(seen.fresh) << "read in this frame: kept for the scene that uses it";
        EXPECT_TRUE(seen.outgoing) << "the outgoing scene still holds its picture";
        EXPECT_TRUE(cached(fresh)) << "held by the incoming scene's sprite";
        EXPECT_EQ(cached(a), throughFade) << "a fade keeps the outgoing scene until it hands over";
        advance(0.6f);
        EXPECT_FALSE(cached(a));
    }
}

// The round fade's frame is 1300 x 1300: a plain stand-in of it would be
// the largest picture of every scene change.
class CoarsePlaceholder : public GLHarness {};

TEST_F(CoarsePlaceholder, IsStoredSmallAndDrawsAsTheFullOne) {
    TextureCache* cache = TextureCache::getInstance();
    cache->setPlaceholderTable(
        "name\twidth\theight\trule\n"
        "Fine.png\t200\t160\tfill 200 120 40\tround-hole 80\n"
        "Coarse.png\t200\t160\tfill 200 120 40\tround-hole 80\tcoarse 4\n");
    Texture2D* fine = cache->addImage("Fine.png");
    Texture2D* coarse = cache->addImage("Coarse.png");
    ASSERT_NE(fine, nullptr);
    ASSERT_NE(coarse, nullptr);
    EXPECT_EQ(coarse->getContentSize(), Size(200, 160)) << "sprites keep the table's size";
    EXPECT_EQ(coarse->getStoredBytes(), 50u * 40 * 4);
    EXPECT_EQ(fine->getStoredBytes(), 200u * 160 * 4);
    const Image odd = TextureCache::makePlaceholderImage("Odd.png", 202, 161, "coarse 4");
    EXPECT_EQ(odd.width, 51) << "rounded up, so the picture is covered";
    EXPECT_EQ(odd.height, 41);
    // The hole's rim keeps its share of each texel, so it stretches smooth, not stepped.
    const Image rim = TextureCache::makePlaceholderImage("Rim.png", 200, 160, "round-hole 80\tcoarse 4");
    int partial = 0;
    for (std::size_t i = 3; i < rim.pixels.size(); i += 4)
        partial += rim.pixels[i] > 0 && rim.pixels[i] < 255;
    EXPECT_GT(partial, 8);

    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(0, 0, 0, 255)));
    Sprite* left = Sprite::createWithTexture(fine);
    Sprite* right = Sprite::createWithTexture(coarse);
    left->setPosition(200, 300);
    right->setPosition(500, 300);
    scene->addChild(left);
    scene->addChild(right);
    const Image frame = drawFrame(scene);
    // Away from the hole's rim (radius 40), which the coarse one softens.
    const Vec2 offsets[] = {{0, 0}, {-20, 0}, {0, 25}, {70, 0}, {-90, 0}, {0, -60}, {85, 70}};
    for (const Vec2& at : offsets) {
        SCOPED_TRACE(testing::Message() << "at " << at.x << ", " << at.y);
        const Color4B expected = at.length() < 40 ? Color4B(0, 0, 0, 255) : Color4B(200, 120, 40, 255);
        EXPECT_TRUE(colorNear(pixelAtDesign(frame, Vec2(200, 300) + at), expected));
        EXPECT_TRUE(colorNear(pixelAtDesign(frame, Vec2(500, 300) + at), expected));
    }
}

}  // namespace

// A stand-in that no frame draws (a hidden piece, a button's pressed look)
// need not keep its pixels waiting: they are made again for its first draw.
class UndrawnPlaceholder : public GLHarness {
  protected:
    void SetUp() override {
        GLHarness::SetUp();
        TextureCache::getInstance()->setPlaceholderTable(
            "name\twidth\theight\trule\n"
            "Hidden.png\t200\t160\toval-hole 60 40 20 10\n"
            "Shown.png\t200\t160\n"
            "Flat.png\t200\t160\tfill 10 20 30\n");
    }
};

TEST_F(UndrawnPlaceholder, GivesItsPixelsBackAfterTheFrameAfterItsOwnAndDrawsTheSameLater) {
    TextureCache* cache = TextureCache::getInstance();
    Scene* scene = Scene::create();
    runScene(scene);
    step();
    Texture2D* hidden = cache->addImage("Hidden.png");
    ASSERT_NE(hidden, nullptr);
    Sprite* kept = Sprite::createWithTexture(hidden);
    kept->setVisible(false);
    scene->addChild(kept);
    const std::size_t bytes = 200u * 160 * 4;
    EXPECT_EQ(hidden->getPendingBytes(), bytes);
    step();
    EXPECT_EQ(hidden->getPendingBytes(), bytes) << "a scene made in one frame is first drawn in the next";
    step();
    EXPECT_EQ(hidden->getPendingBytes(), 0u) << "not drawn by the end of the frame after its own";
    EXPECT_EQ(hidden->getStoredBytes(), bytes) << "its size, and what the renderer knows of it, stay";
    EXPECT_FALSE(hidden->isOpaque());

    // Drawn at last, it shows what a picture made eagerly shows.
    Texture2D* eager = Texture2D::createWithImage(
        TextureCache::makePlaceholderImage("Hidden.png", 200, 160, "oval-hole 60 40 20 10"));
    ASSERT_NE(eager, nullptr);
    auto frameOf = [&](Texture2D* texture) {
        Scene* shown = Scene::create();
        shown->addChild(LayerColor::create(Color4B(0, 0, 0, 255)));
        Sprite* sprite = Sprite::createWithTexture(texture);
        sprite->setPosition(300, 400);
        shown->addChild(sprite);
        return drawFrame(shown);
    };
    const Image late = frameOf(hidden), made = frameOf(eager);
    EXPECT_EQ(hidden->getPendingBytes(), 0u) << "uploaded";
    EXPECT_EQ(late.pixels, made.pixels);
    EXPECT_TRUE(colorNear(pixelAtDesign(late, Vec2(320, 410)), Color4B(0, 0, 0, 255))) << "the hole";
}

TEST_F(UndrawnPlaceholder, WhatCannotBeMadeAgainOrCostsOneTexelKeepsItsPixels) {
    TextureCache* cache = TextureCache::getInstance();
    runScene(Scene::create());
    const std::string path = writablePath() + "art.png";
    std::vector<uint8_t> pixels(16u * 16 * 4, 255);
    for (std::size_t i = 0; i < pixels.size(); i += 4) pixels[i] = static_cast<uint8_t>(i);
    ASSERT_TRUE(savePNG(path, pixels.data(), 16, 16, PngOptions{}));
    Texture2D* art = cache->addImage(path);
    Texture2D* flat = cache->addImage("Flat.png");
    Texture2D* shown = cache->addImage("Shown.png");
    ASSERT_TRUE(art && flat && shown);
    // Held, as a hidden sprite would hold them, past the switch that drops what only the cache holds.
    const RefPtr<Texture2D> held[] = {art, flat};
    Scene* scene = Scene::create();
    scene->addChild(Sprite::createWithTexture(shown));
    director()->replaceScene(scene);
    step(3);
    EXPECT_EQ(art->getPendingBytes(), 16u * 16 * 4) << "a file may have been rewritten since";
    EXPECT_EQ(flat->getPendingBytes(), 4u);
    EXPECT_EQ(shown->getPendingBytes(), 0u) << "drawn, so uploaded";
}

// Pictures that outlive their scene: once a scene has really gone, the
// texture cache lets go of what nothing else holds, so memory follows the
// scene on screen rather than every scene ever shown.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/Transition.h"
#include "tests/support/Harness.h"

using namespace vx;
using namespace vx::test;

namespace {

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

}  // namespace

// Sprites: creation forms, picture regions, frames and the frame cache, flips,
// and frame animation.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "tests/support/GLHarness.h"

namespace vx {
namespace {

using test::GLHarness;

// Any two of these differ by 255 in some channel, so a tolerant comparison cannot take one for
// another.
const Color4B kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255), kBlue(0, 0, 255, 255), kWhite(255, 255, 255, 255);
const Color4B kQuadrants[4] = {kRed, kGreen, kBlue, kWhite};  // TL, TR, BL, BR as seen

// Writes small pictures to a folder of its own and loads them back by bare name, so that file
// lookup, caches and drawing are exercised together.
class SpriteTest : public GLHarness {
  protected:
    void SetUp() override {
        // gtest runs just the most derived SetUp, so the base one has to be called by hand.
        GLHarness::SetUp();
        // The trailing slash is needed: file names are appended to this string directly.
        _art = writablePath() + "art/";
        std::filesystem::create_directories(_art);
        // Lets tests and the atlas list name a picture without its folder.
        FileUtils::getInstance()->addSearchPath(_art, true);
    }
    void writeArt(const std::string& name, const Image& image) {
        ASSERT_TRUE(savePNG(_art + name, image.pixels.data(), image.width, image.height, PngOptions{}));
    }
    std::string _art;
};

TEST_F(SpriteTest, CreationFormsGiveTheirSizes) {
    writeArt("Quads.png", quadrantImage(40, 40, kQuadrants));
    Texture2D* t = TextureCache::getInstance()->addImage("Quads.png");
    // Registered before the table below, whose last row looks the name up while the array is being
    // built. The rectangle is the picture's bottom-left quarter, the blue one.
    SpriteFrameCache::getInstance()->addSpriteFrame(SpriteFrame::create("Quads.png", Rect(0, 20, 20, 20)),
                                                    "bl");
    // For the rotated form the expected size is that of the rectangle as given, 30 x 10: the flag
    // changes how texels are read, not how large the sprite is.
    struct Case {
        const char* name;
        Sprite* sprite;
        Size size;
    } cases[] = {
        {"no picture", Sprite::create(), Size(0, 0)},
        {"file", Sprite::create("Quads.png"), Size(40, 40)},
        {"file and rect", Sprite::create("Quads.png", Rect(20, 0, 20, 20)), Size(20, 20)},
        {"texture", Sprite::createWithTexture(t), Size(40, 40)},
        {"texture, rect, rotated", Sprite::createWithTexture(t, Rect(0, 0, 30, 10), true), Size(30, 10)},
        {"frame name", Sprite::createWithSpriteFrameName("bl"), Size(20, 20)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.sprite, nullptr);
        EXPECT_EQ(c.sprite->getContentSize(), c.size);
        EXPECT_EQ(c.sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));
    }
    // An unknown name gives null, not an empty sprite.
    EXPECT_EQ(Sprite::createWithSpriteFrameName("absent"), nullptr);
    EXPECT_EQ(SpriteFrameCache::getInstance()->getSpriteFrameByName("absent"), nullptr);

    // Rectangles count from the picture's top left; a sprite with no picture draws nothing.
    Scene* scene = Scene::create();
    // The indices follow the table's order: 2 is the top-right quarter, green, and 5 the named
    // frame.
    cases[2].sprite->setPosition(100, 100);
    cases[5].sprite->setPosition(200, 100);
    Sprite* none = Sprite::create();
    none->setPosition(300, 100);
    scene->addChild(cases[2].sprite);
    scene->addChild(cases[5].sprite);
    scene->addChild(none);
    renderer().resetStats();
    Image frame = drawFrame(scene);
    EXPECT_TRUE(colorNear(pixelAtDesign(frame, {100, 100}), kGreen));
    EXPECT_TRUE(colorNear(pixelAtDesign(frame, {200, 100}), kBlue));
    // The two visible sprites share one texture and are drawn in a single call; the sprite without
    // a picture adds none.
    EXPECT_EQ(renderer().getDrawCalls(), 1u);
}

TEST_F(SpriteTest, FramesFromAnAtlasListIncludingRotatedOnes) {
    // A 20 x 10 picture (left red, right blue) stored turned clockwise as 10 x 20
    // at (0, 0); an upright green 8 x 8 at (10, 0).
    Image atlas = solidImage(kGreen, 32, 32);
    // Turned clockwise, the left end of the picture ends up on top, so the upper ten rows are red
    // and the lower ten blue.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 10; ++x) {
            const Color4B& c = y < 10 ? kRed : kBlue;
            // Copies r, g, b and a as four consecutive bytes; 32 is the atlas width in texels.
            std::copy(&c.r, &c.r + 4, &atlas.pixels[(static_cast<std::size_t>(y) * 32 + x) * 4]);
        }
    writeArt("atlas.png", atlas);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the list is read. The rotated entry states its size as seen, 20 x 10, although it
    // occupies 10 x 20 texels.
    std::ofstream(_art + "atlas.plist") << R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0"><dict>
<key>frames</key><dict>
  <key>turned.png</key><dict>
    <key>frame</key><string>{{0,0},{20,10}}</string><key>offset</key><string>{0,0}</string>
    <key>rotated</key><true/><key>sourceSize</key><string>{20,10}</string></dict>
  <key>green.png</key><dict>
    <key>frame</key><string>{{10,0},{8,8}}</string><key>offset</key><string>{0,0}</string>
    <key>rotated</key><false/><key>sourceSize</key><string>{8,8}</string></dict>
</dict>
<key>metadata</key><dict><key>format</key><integer>2</integer>
  <key>textureFileName</key><string>atlas.png</string></dict>
</dict></plist>)";
    EXPECT_EQ(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("atlas.plist"), 2);
    Sprite* turned = Sprite::createWithSpriteFrameName("turned.png");
    Sprite* green = Sprite::createWithSpriteFrameName("green.png");
    ASSERT_NE(turned, nullptr);
    ASSERT_NE(green, nullptr);
    EXPECT_EQ(turned->getContentSize(), Size(20, 10));
    // Enlarged to 80 x 40, it spans x 60 to 140, which puts the two sample points well inside
    // their halves.
    turned->setScale(4);
    turned->setPosition(100, 100);
    green->setPosition(200, 100);
    Scene* scene = Scene::create();
    scene->addChild(turned);
    scene->addChild(green);
    Image frame = drawFrame(scene);
    EXPECT_TRUE(colorNear(pixelAtDesign(frame, {70, 100}), kRed));
    // If the turn were ignored, the region read would be the atlas's top 20 x 10 texels, red and
    // then green, and this point would not be blue.
    EXPECT_TRUE(colorNear(pixelAtDesign(frame, {130, 100}), kBlue));
    EXPECT_TRUE(colorNear(pixelAtDesign(frame, {200, 100}), kGreen));
}

TEST_F(SpriteTest, FlipsMirrorOnlyTheSpritesOwnPicture) {
    // `topLeft` is the quadrant that should land at the upper left: flipping x brings the right
    // column there, flipping y the bottom row, and both bring the bottom-right white.
    struct Case {
        bool x, y;
        Color4B topLeft;
    } cases[] = {{false, false, kRed}, {true, false, kGreen}, {false, true, kBlue}, {true, true, kWhite}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "x " << c.x << " y " << c.y);
        Scene* scene = Scene::create();
        Sprite* s =
            Sprite::createWithTexture(Texture2D::createWithImage(quadrantImage(100, 100, kQuadrants)));
        s->setPosition(200, 200);
        Sprite* child =
            Sprite::createWithTexture(Texture2D::createWithImage(quadrantImage(20, 20, kQuadrants)));
        // In the parent's coordinates, from its lower-left corner at (150, 150), so the child
        // spans 150 to 170 both ways.
        child->setPosition(10, 10);  // over the parent's lower-left corner
        s->addChild(child);
        scene->addChild(s);
        s->setFlippedX(c.x);
        s->setFlippedY(c.y);
        // A flip changes texture coordinates, not geometry, so the box is the same in all four
        // cases.
        EXPECT_EQ(s->getBoundingBox(), Rect(150, 150, 100, 100));
        Image frame = drawFrame(scene);
        // The middle of the parent's upper-left quadrant, clear of the child.
        EXPECT_TRUE(colorNear(pixelAtDesign(frame, {175, 225}), c.topLeft));
        // The child still sits at the lower-left corner, upright.
        EXPECT_TRUE(colorNear(pixelAtDesign(frame, {155, 165}), kRed));
        // With red at the child's upper left and white at its lower right, a flip inherited on
        // either axis would change both samples.
        EXPECT_TRUE(colorNear(pixelAtDesign(frame, {165, 155}), kWhite));
    }

    // Actions advance with step() on a running scene, so this part needs one instead of drawFrame.
    Scene* running = runScene(Scene::create());
    Sprite* s = Sprite::create();
    running->addChild(s);
    s->runAction(FlipX::create(true));
    step();
    EXPECT_TRUE(s->isFlippedX());
}

TEST_F(SpriteTest, AnimationShowsEachFrameForItsDelayAndTakesItsSize) {
    Scene* scene = runScene(Scene::create());
    Animation* animation = Animation::create();
    for (int i = 1; i <= 3; ++i) {
        // Sizes of 10, 20 and 30 let the content size tell which frame is showing.
        writeArt("Pour_" + std::to_string(i) + ".png", solidImage(kRed, 10 * i, 10 * i));
        animation->addSpriteFrameWithFile("Pour_" + std::to_string(i) + ".png");
    }
    // Set before the absent picture is asked for; the frame count below must stay at 3.
    TextureCache::getInstance()->setStrict(true);
    animation->addSpriteFrameWithFile("Pour_absent.png");  // adds nothing
    animation->setDelayPerUnit(0.4f);
    ASSERT_EQ(animation->getFrames().size(), 3u);

    Sprite* s = Sprite::create();
    scene->addChild(s);
    Animate* animate = Animate::create(animation);
    EXPECT_FLOAT_EQ(animate->getDuration(), 1.2f);
    s->runAction(animate);
    // Frame sizes after each total number of steps: the first step shows frame 1.
    const std::pair<int, float> expected[] = {{1, 10}, {24, 10}, {25, 20}, {49, 30}, {72, 30}, {73, 30}};
    int stepped = 0;
    // Totals are cumulative, so the loop steps by the difference. The first step starts the action
    // at time 0 and 24 steps make 0.4 s: step 25 brings the second frame, step 49 the third, and
    // step 73 reaches 1.2 s.
    for (const auto& [total, size] : expected) {
        step(total - stepped);
        stepped = total;
        EXPECT_EQ(s->getContentSize(), Size(size, size)) << "after " << total << " steps";
    }
    // A finished action removes itself, and without restoring the sprite keeps the last frame.
    EXPECT_EQ(s->getNumberOfRunningActions(), 0u);

    // Restoring on: the picture from before comes back at the end.
    Sprite* restored = Sprite::create("Pour_1.png");
    // The picture is swapped before the action starts, so the restored size of 20 shows that what
    // returns is the picture at the start of the action, not the one the sprite was created with.
    restored->setTexture("Pour_2.png");
    scene->addChild(restored);
    Animation* once = Animation::createWithSpriteFrames({SpriteFrame::create("Pour_3.png")}, 0.1f);
    once->setRestoreOriginalFrame(true);
    restored->runAction(Animate::create(once));
    step(1);
    EXPECT_EQ(restored->getContentSize(), Size(30, 30));
    // Six steps are the frame's 0.1 s, after which the action ends and puts the picture back.
    step(6);
    EXPECT_EQ(restored->getContentSize(), Size(20, 20));

    // Forever, two frames of 0.1 s.
    Sprite* laser = Sprite::create();
    scene->addChild(laser);
    Animation* blink = Animation::createWithSpriteFrames(
        {SpriteFrame::create("Pour_1.png"), SpriteFrame::create("Pour_2.png")}, 0.1f, 1);
    laser->runAction(RepeatForever::create(Animate::create(blink)));
    std::vector<float> widths;
    for (int i = 0; i < 5; ++i) {
        // One step to start, then 0.1 s at a time, so the samples fall right on the frame changes.
        // Time lost at a repeat would delay the next change and break the alternation.
        step(i == 0 ? 1 : 6);
        widths.push_back(laser->getContentSize().width);
    }
    EXPECT_EQ(widths, (std::vector<float>{10, 20, 10, 20, 10}));
}

}  // namespace
}  // namespace vx

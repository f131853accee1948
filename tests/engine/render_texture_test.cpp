// Textures and the texture cache: files, placeholders for missing art, strict
// mode, removal, filtering, and sprites swapping pictures.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <utility>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/support/GLHarness.h"

namespace vx {
namespace {

using test::GLHarness;

class TextureTest : public GLHarness {
  protected:
    void SetUp() override {
        GLHarness::SetUp();
        _art = writablePath() + "art/";
        std::filesystem::create_directories(_art);
        FileUtils::getInstance()->addSearchPath(_art, true);
    }
    // Writes a packaged picture into the test's own asset root.
    void writeArt(const std::string& name, const Color4B& color, int w, int h) {
        Image image = solidImage(color, w, h);
        ASSERT_TRUE(savePNG(_art + name, image.pixels.data(), w, h, PngOptions{}));
    }
    TextureCache* cache() { return TextureCache::getInstance(); }
    std::string _art;
};

TEST_F(TextureTest, PlaceholderSizesComeFromTheTable) {
    cache()->setPlaceholderTable(
        "name\twidth\theight\trule\n"
        "# a comment\n"
        "Main_BG.png\t768\t1024\n"
        "Phase_6_Bg_%d.png\t700\t900\n"
        "S_play1_Finger_0%d.png\t40\t50\tsome rule\n"
        "Broken.png\twide\t10\n");
    struct Case {
        const char* name;
        int w, h;
    } cases[] = {
        {"Main_BG.png", 768, 1024},
        {"Phase_6_Bg_12.png", 700, 900},
        {"S_play1_Finger_03.png", 40, 50},  // the literal 0 before the digits still matches
        {"Phase_6_Bg_.png", 96, 96},        // %d needs at least one digit
        {"main_bg.png", 96, 96},            // names are exact
        {"Broken.png", 96, 96},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Texture2D* t = cache()->addImage(c.name);
        ASSERT_NE(t, nullptr);
        EXPECT_TRUE(t->isPlaceholder());
        EXPECT_EQ(t->getPixelsWide(), c.w);
        EXPECT_EQ(t->getPixelsHigh(), c.h);
    }
    EXPECT_EQ(cache()->placeholderFor("S_play1_Finger_07.png").rule, "some rule");

    // Without a table of its own the cache reads the packaged one.
    cache()->resetPlaceholderTable();
    EXPECT_EQ(cache()->placeholderFor("Splash.png").width, 768);
    EXPECT_EQ(cache()->placeholderFor("Splash.png").height, 1024);
}

TEST_F(TextureTest, PixelRulesShapeThePlaceholder) {
    // The round fade's frame: opaque but for a round opening at the centre.
    Image frame = TextureCache::makePlaceholderImage("Frame.png", 200, 200, "round-hole 80");
    EXPECT_EQ(pixel(frame, 100, 100).a, 0);
    EXPECT_EQ(pixel(frame, 100, 62).a, 0);
    EXPECT_EQ(pixel(frame, 100, 58).a, 255);
    EXPECT_EQ(pixel(frame, 10, 10).a, 255);

    // A face with its eyes open: a 60 x 20 oval centred 10 right of and 30
    // above the centre of a 100 x 100 picture (rows run down).
    Image face = TextureCache::makePlaceholderImage("Face.png", 100, 100, "oval-hole 60 20 10 30");
    EXPECT_EQ(pixel(face, 60, 20).a, 0);
    EXPECT_EQ(pixel(face, 31, 20).a, 0);
    EXPECT_EQ(pixel(face, 28, 20).a, 255);
    EXPECT_EQ(pixel(face, 60, 8).a, 255);
    EXPECT_EQ(pixel(face, 50, 50).a, 255);
    EXPECT_EQ(TextureCache::makePlaceholderImage("Face.png", 100, 100, "oval-hole 60").pixels,
              TextureCache::makePlaceholderImage("Face.png", 100, 100).pixels)
        << "a rule missing its numbers cuts nothing";

    Image disc = TextureCache::makePlaceholderImage("Dot.png", 20, 20, "disc");
    EXPECT_EQ(disc.pixels[(10 * 20 + 10) * 4 + 3], 255);
    EXPECT_EQ(pixel(disc, 0, 0).a, 0);

    Image black = TextureCache::makePlaceholderImage("Shade.png", 8, 8, "fill 0 0 0");
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) EXPECT_EQ(pixel(black, x, y), Color4B(0, 0, 0, 255));

    Image clear = TextureCache::makePlaceholderImage("Probe.png", 8, 8, "transparent");
    EXPECT_EQ(pixel(clear, 4, 4), Color4B(0, 0, 0, 0));

    // A shadow: a flat, half-transparent ellipse touching the picture's edges.
    Image shadow = TextureCache::makePlaceholderImage("Shadow.png", 40, 20, "ellipse 40 30 50 128");
    for (const auto& [x, y] : {std::pair{20, 10}, {1, 10}, {38, 10}, {20, 0}, {20, 19}})
        EXPECT_EQ(pixel(shadow, x, y), Color4B(40, 30, 50, 128)) << x << "," << y;
    for (const auto& [x, y] : {std::pair{0, 0}, {3, 2}, {39, 19}, {36, 17}})
        EXPECT_EQ(pixel(shadow, x, y).a, 0) << x << "," << y;
    Image oval = TextureCache::makePlaceholderImage("Oval.png", 60, 30, "ellipse");
    EXPECT_EQ(pixel(oval, 0, 0).a, 0);
    EXPECT_EQ(pixel(oval, 30, 15).a, 255);
    EXPECT_GE(std::min({pixel(oval, 30, 15).r, pixel(oval, 30, 15).g, pixel(oval, 30, 15).b}), 128)
        << "without a colour the name's";

    // Hair placed well below where it shows: only a 40 x 30 oval centred 20
    // left of and 25 above the centre, in the fill's colour.
    Image hair =
        TextureCache::makePlaceholderImage("Hair.png", 100, 100, "fill 120 70 40\toval 40 30 -20 25");
    EXPECT_EQ(pixel(hair, 30, 25), Color4B(120, 70, 40, 255));
    EXPECT_EQ(pixel(hair, 12, 25).a, 255);
    EXPECT_EQ(pixel(hair, 30, 12).a, 255);
    for (const auto& [x, y] : {std::pair{50, 50}, {9, 25}, {30, 8}, {51, 25}, {2, 2}})
        EXPECT_EQ(pixel(hair, x, y).a, 0) << x << "," << y;

    // Clauses add up: the face shows in its oval but for the eyes' opening.
    Image face2 = TextureCache::makePlaceholderImage("Face.png", 100, 100,
                                                     "fill 200 180 160\toval 80 60 0 -10\tround-hole 20");
    EXPECT_EQ(pixel(face2, 50, 50).a, 0) << "the opening";
    EXPECT_EQ(pixel(face2, 50, 70), Color4B(200, 180, 160, 255));
    EXPECT_EQ(pixel(face2, 50, 25).a, 0) << "above the oval";
    EXPECT_EQ(TextureCache::makePlaceholderImage("Face.png", 100, 100, "oval 80").pixels,
              TextureCache::makePlaceholderImage("Face.png", 100, 100).pixels)
        << "an oval missing its numbers cuts nothing";

    // A named picture shown only in an offset oval has its name written there.
    Image lock = TextureCache::makePlaceholderImage("Lock.png", 100, 200, "oval 60 60 0 60");
    const Color4B lockFill = pixel(lock, 50, 12);
    int written = 0;
    for (int y = 20; y < 60; ++y)
        for (int x = 30; x < 70; ++x) {
            const Color4B p = pixel(lock, x, y);
            ASSERT_EQ(p.a, 255) << x << "," << y;
            if (p != lockFill) ++written;
        }
    EXPECT_GT(written, 20) << "the name is in the oval";
    EXPECT_EQ(pixel(lock, 50, 100).a, 0);
    // A decoration drawn on part of a large picture: a 40 x 20 rectangle whose
    // lower-left corner is 10 right of and 30 above the picture's (rows run
    // down, so it covers rows 50..69 of 100), its edges exact and its name in it.
    Image band = TextureCache::makePlaceholderImage("Band.png", 100, 100, "rect 10 30 40 20");
    EXPECT_EQ(pixel(band, 10, 50).a, 255);
    EXPECT_EQ(pixel(band, 49, 69).a, 255);
    for (const auto& [x, y] : {std::pair{9, 60}, {50, 60}, {30, 49}, {30, 70}, {80, 10}})
        EXPECT_EQ(pixel(band, x, y).a, 0) << x << "," << y;
    int bandWritten = 0;
    const Color4B bandFill = pixel(band, 12, 52);
    for (int y = 52; y < 68; ++y)
        for (int x = 12; x < 48; ++x) bandWritten += pixel(band, x, y) != bandFill;
    EXPECT_GT(bandWritten, 5) << "the name is in the rectangle";
    EXPECT_EQ(TextureCache::makePlaceholderImage("Band.png", 100, 100, "rect 10 30").pixels,
              TextureCache::makePlaceholderImage("Band.png", 100, 100).pixels)
        << "a rectangle missing its size cuts nothing";
    // Rules meant for other readers leave the picture as usual.
    EXPECT_EQ(TextureCache::makePlaceholderImage("X.png", 30, 30, "continuous").pixels,
              TextureCache::makePlaceholderImage("X.png", 30, 30).pixels);
}

TEST_F(TextureTest, PlaceholdersAreDeterministicBrightOpaqueAndNamed) {
    Image a = TextureCache::makePlaceholderImage("Crown_1.png", 120, 80);
    Image b = TextureCache::makePlaceholderImage("Crown_1.png", 120, 80);
    Image other = TextureCache::makePlaceholderImage("Crown_2.png", 120, 80);
    EXPECT_EQ(a.pixels, b.pixels);
    EXPECT_NE(a.pixels, other.pixels);

    const Color4B border = pixel(a, 0, 0), fill = pixel(a, 4, 4);
    EXPECT_LT(border.r + border.g + border.b, fill.r + fill.g + fill.b) << "darker border";
    EXPECT_EQ(pixel(a, 1, 40), border);
    EXPECT_EQ(pixel(a, 2, 40), fill);
    int differing = 0;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            Color4B p = pixel(a, x, y);
            ASSERT_GE(std::min({p.r, p.g, p.b}), 128) << x << "," << y;
            ASSERT_EQ(p.a, 255);
            if (x >= 2 && y >= 2 && x < a.width - 2 && y < a.height - 2 && p != fill) ++differing;
        }
    }
    EXPECT_GT(differing, 20) << "the name is written on it";

    LogCapture log;
    cache()->addImage("Crown_1.png");
    cache()->addImage("Crown_1.png");
    cache()->removeAllTextures();
    cache()->addImage("Crown_1.png");
    EXPECT_EQ(log.count("Crown_1.png"), 1u);
}

TEST_F(TextureTest, StrictModeAndFullPathsNeverGetPlaceholders) {
    const std::string missingFull = writablePath() + "Saved_Design.png";
    EXPECT_EQ(cache()->addImage(missingFull), nullptr);
    EXPECT_EQ(Sprite::create(missingFull), nullptr);

    cache()->setStrict(true);
    EXPECT_EQ(cache()->addImage("Missing.png"), nullptr);
    EXPECT_EQ(Sprite::create("Missing.png"), nullptr);
    cache()->setStrict(false);
    EXPECT_NE(Sprite::create("Missing.png"), nullptr);
}

TEST_F(TextureTest, RealArtWinsAndIsReadAgainAfterRemoval) {
    writeArt("Art.png", Color4B(10, 20, 30, 255), 40, 30);
    Texture2D* t = cache()->addImage("Art.png");
    ASSERT_NE(t, nullptr);
    EXPECT_FALSE(t->isPlaceholder());
    EXPECT_EQ(t->getContentSize(), Size(40, 30));
    EXPECT_EQ(cache()->addImage("Art.png"), t);
    EXPECT_EQ(cache()->getTextureForKey("Art.png"), t);
    EXPECT_EQ(cache()->getTextureForKey(_art + "Art.png"), t);

    // Held by a sprite: kept by removeUnused; the unheld one goes.
    Sprite* holder = Sprite::create("Art.png");
    holder->retain();
    cache()->addImage("Loose.png");
    ReleasePool::instance().drain();
    cache()->removeUnusedTextures();
    EXPECT_EQ(cache()->getTextureForKey("Art.png"), t);
    EXPECT_EQ(cache()->getTextureForKey("Loose.png"), nullptr);

    // The file changes under the same name: after removal the disk is read again.
    writeArt("Art.png", Color4B(10, 20, 30, 255), 50, 10);
    EXPECT_EQ(cache()->addImage("Art.png")->getPixelsWide(), 40);
    cache()->removeAllTextures();
    EXPECT_EQ(cache()->addImage("Art.png")->getPixelsWide(), 50);
    EXPECT_EQ(holder->getTexture()->getPixelsWide(), 40) << "the sprite keeps its texture";
    holder->release();

    // JPEG goes through the same loader.
    Image jpeg = TextureCache::makePlaceholderImage("x", 16, 16);
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(jpeg.pixels.data(), 16, 16, 32, 64, SDL_PIXELFORMAT_RGBA32);
    ASSERT_EQ(IMG_SaveJPG(s, (_art + "Photo.jpg").c_str(), 90), 0);
    SDL_FreeSurface(s);
    Texture2D* photo = cache()->addImage("Photo.jpg");
    ASSERT_NE(photo, nullptr);
    EXPECT_FALSE(photo->isPlaceholder());
    EXPECT_EQ(photo->getContentSize(), Size(16, 16));
}

TEST_F(TextureTest, SpritesTakeTheSizeOfASwappedPicture) {
    writeArt("Small.png", Color4B(255, 0, 0, 255), 20, 10);
    writeArt("Large.png", Color4B(0, 0, 255, 255), 120, 60);
    Sprite* s = Sprite::create("Small.png");
    s->setPosition(200, 200);
    s->setTextureRect(Rect(0, 0, 5, 5));
    s->setTexture("Large.png");
    EXPECT_EQ(s->getContentSize(), Size(120, 60));
    EXPECT_EQ(s->getTextureRect(), Rect(0, 0, 120, 60));
    EXPECT_EQ(s->getBoundingBox(), Rect(140, 170, 120, 60));

    // A picture that cannot be had leaves the sprite as it was.
    s->setTexture(writablePath() + "absent.png");
    EXPECT_EQ(s->getContentSize(), Size(120, 60));

    // A sprite with no picture gets a size once it gets a picture.
    Sprite* empty = Sprite::create();
    EXPECT_EQ(empty->getContentSize(), Size(0, 0));
    empty->setTexture(cache()->addImage("Small.png"));
    EXPECT_EQ(empty->getContentSize(), Size(20, 10));

    Scene* scene = Scene::create();
    scene->addChild(s);
    Image frame = drawFrame(scene);
    EXPECT_TRUE(colorNear(pixelAtDesign(frame, {250, 225}), Color4B(0, 0, 255, 255)));
}

TEST_F(TextureTest, NearestFilteringKeepsTexelsSharp) {
    // Black | white, stretched to 200 wide: linear blends in the middle, nearest does not.
    const uint8_t px[8] = {0, 0, 0, 255, 255, 255, 255, 255};
    auto make = [&](Texture2D::Filter filter, float y) {
        Texture2D* t = Texture2D::createWithPremultipliedPixels(px, 2, 1);
        t->setFilter(filter);
        Sprite* s = Sprite::createWithTexture(t);
        s->setScale(100, 20);
        s->setPosition(300, y);
        return s;
    };
    Scene* scene = Scene::create();
    scene->addChild(make(Texture2D::Filter::Linear, 100));
    scene->addChild(make(Texture2D::Filter::Nearest, 200));
    Image frame = drawFrame(scene);
    const Color4B linear = pixelAtDesign(frame, {295, 100}), nearest = pixelAtDesign(frame, {295, 200});
    EXPECT_GT(linear.r, 60);
    EXPECT_LT(linear.r, 200);
    EXPECT_EQ(nearest.r, 0);
}

// A picture of one texel repeated is stored as that texel alone: it must still
// fill exactly its own size, a part of it its part, and a clear one show
// nothing; a picture with a single texel apart is not flat.
TEST_F(TextureTest, FlatPicturesDrawAsTheWholePicture) {
    const Color4B red(255, 0, 0, 255), blue(0, 0, 255, 255);
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(blue));
    Sprite* flat = Sprite::createWithTexture(solidTexture(red, 40, 30));
    flat->setPosition(200, 300);  // covers x 180..220, y 285..315
    scene->addChild(flat);
    Sprite* part = Sprite::createWithTexture(solidTexture(red, 40, 30), Rect(10, 5, 20, 10));
    part->setPosition(500, 300);  // x 490..510, y 295..305
    scene->addChild(part);
    Sprite* clear = Sprite::createWithTexture(solidTexture(Color4B(0, 0, 0, 0), 60, 60));
    clear->setPosition(300, 600);
    scene->addChild(clear);
    EXPECT_EQ(flat->getContentSize(), Size(40, 30));
    EXPECT_EQ(flat->getTexture()->getPixelsWide(), 40);

    // Texels apart in colour, or (premultiplied) only in alpha: the odd one is
    // the top-left quarter, stretched with nearest filtering.
    const Color4B black(0, 0, 0, 255), odd(255, 0, 60, 255);
    const struct {
        Color4B base, odd;
        float y;
    } nearlyFlat[] = {{red, odd, 800}, {black, Color4B(0, 0, 0, 0), 900}};
    for (const auto& c : nearlyFlat) {
        Image image = solidImage(c.base, 2, 2);
        const uint8_t oddTexel[4] = {c.odd.r, c.odd.g, c.odd.b, c.odd.a};
        std::copy_n(oddTexel, 4, image.pixels.data());
        Texture2D* t = Texture2D::createWithImage(image);
        t->setFilter(Texture2D::Filter::Nearest);
        Sprite* s = Sprite::createWithTexture(t);
        s->setScale(20);
        s->setPosition(300, c.y);  // the odd quarter: x 280..300, y c.y..c.y + 20
        scene->addChild(s);
    }

    Image frame = drawFrame(scene);
    const struct {
        Vec2 at;
        Color4B expected;
    } probes[] = {
        {{182, 287}, red},  {{218, 313}, red}, {{177, 300}, blue}, {{223, 300}, blue}, {{200, 282}, blue},
        {{200, 318}, blue}, {{492, 297}, red}, {{508, 303}, red},  {{487, 300}, blue}, {{500, 308}, blue},
        {{300, 600}, blue}, {{290, 810}, odd}, {{310, 790}, red},  {{290, 910}, blue}, {{310, 890}, black},
    };
    for (const auto& p : probes)
        EXPECT_TRUE(colorNear(pixelAtDesign(frame, p.at), p.expected)) << "at " << p.at.x << ", " << p.at.y;
}

}  // namespace
}  // namespace vx

// Painted toes on the legs: the cut of a picture to a mask read back pixel
// by pixel (inside, outside, which way up, which point of the picture), a
// nail painted in the painting scene coming out whole, a toe handed back
// laid on its nail in the leg's shape, a second painting in place of the
// first, apply to all, both flags at once, the hand-backs that must leave the
// scene as it was, and the cache after a visit.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/Globals.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "footspa/FootSpaScenes.h"
#include "footspa/LevelScreenFootSpa.h"
#include "footspa/PlayArea1.h"
#include "tests/footspa/LegHarness.h"

namespace {

using vx::Color4B;
using vx::Vec2;
using namespace leg;

// All five colours are opaque, so an alpha of 0 read back from a cut means that the mask cleared
// the pixel or that nothing was painted there.
const Color4B kRed{220, 30, 40, 255}, kGreen{30, 200, 60, 255}, kBlue{40, 60, 230, 255},
    kYellow{240, 220, 30, 255}, kWhite{255, 255, 255, 255};

// Tests here follow one path: writePaintedToe puts a toe's pictures into files, handBack reports
// the toe to the legs scene, and the result is read back from paintedToeNails and
// paintedToeStickers. Toes are numbered 1 to 10 while those arrays start at 0, so toe t sits at t
// - 1.
class LegPainted : public footspa_test::LegHarness {
  protected:
    // The texture cache is shared through getInstance, so the row that smallShapeThree adds is
    // taken out after each test, including one that stopped at a failed ASSERT.
    void TearDown() override {
        vx::TextureCache::getInstance()->resetPlaceholderTable();
        LegHarness::TearDown();
    }
    // Nail shape 3 made smaller than the others (100 x 140), so a cut shows
    // which shape outlined it.
    static void smallShapeThree() {
        vx::TextureCache* cache = vx::TextureCache::getInstance();
        // The row is appended to the table read from the file, so the other pictures keep their
        // sizes and shape 3 alone differs.
        cache->setPlaceholderTable(vx::FileUtils::getInstance()->getStringFromFile("placeholder-sizes.tsv") +
                                   "S_shpes_3.png\t100\t140\tdisc\n");
        // Textures loaded so far are dropped, so the next use of S_shpes_3.png has to be made from
        // the new table. Call this before entering the legs scene, not while its sprites are in
        // use.
        cache->removeAllTextures();
    }
    static int childrenOf(vx::Node* node) { return static_cast<int>(node->getChildrenCount()); }
    // Exact on all four channels, alpha included, where colorNear takes a tolerance.
    static bool same(const Color4B& a, const Color4B& b) {
        return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
    }
    // The colour in the middle of a toe's sticker picture (the fixture's square).
    static Color4B stickerColour(vx::Sprite* sticker) { return at(shown(sticker), 383, 630); }
};

// --- the cut ---------------------------------------------------------------------------------

TEST_F(LegPainted, TheCutKeepsThePictureInsideTheMaskUprightWithThePointUnderItsCentre) {
    PlayArea* s = enterLegs();
    ASSERT_NE(s, nullptr);
    // A 40 x 50 picture in four colours about its point (20, 25); an 8 x 6
    // mask, clear in its three right columns and its top row.
    const Color4B quadrants[4] = {kRed, kGreen, kBlue,
                                  kYellow};  // top-left, top-right, bottom-left, bottom-right
    vx::Image maskImage = solidImage(kWhite, 8, 6);
    // Rows of the image are stored from the top, so y == 0 here is the row that the check below
    // meets as j == 5, counting from the lower left.
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x)
            if (x >= 5 || y == 0)
                for (int ch = 0; ch < 4; ++ch) maskImage.pixels[(y * 8 + x) * 4 + ch] = 0;
    // The point under the mask's centre is (maskAt.x + x, maskAt.y - y): x is added, y taken away.
    // The second case gives (30 - 10, 10 + 15) = (20, 25), the same point as the first; the fourth
    // gives (21, 23), so a wrong sign on y would show.
    struct Case {
        Vec2 maskAt;
        float x, y;
    } cases[] = {{{20, 25}, 0, 0}, {{30, 10}, -10, -15}, {{21, 26}, 0, 0}, {{20, 25}, 1, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.maskAt.x << "," << c.maskAt.y << " +" << c.x << "," << c.y);
        vx::RefPtr<vx::Sprite> picture =
            vx::Sprite::createWithTexture(vx::Texture2D::createWithImage(quadrantImage(40, 50, quadrants)));
        vx::RefPtr<vx::Sprite> mask =
            vx::Sprite::createWithTexture(vx::Texture2D::createWithImage(maskImage));
        // A place far from the mask: the expected pixels below do not depend on it, and it must be
        // found unchanged after the cut.
        picture->setPosition(300, 400);
        mask->setPosition(c.maskAt);
        vx::RefPtr<vx::Sprite> cut = s->maskedSpriteWithSprite(picture.get(), mask.get(), c.x, c.y);
        ASSERT_NE(cut, nullptr);
        EXPECT_EQ(cut->getPosition(), c.maskAt) << "at the mask's place";
        EXPECT_EQ(picture->getPosition(), Vec2(300, 400)) << "put back";
        EXPECT_EQ(mask->getPosition(), c.maskAt);
        const vx::Image out = shown(cut.get());
        // The cut takes the mask's size, 8 x 6, not the picture's 40 x 50.
        ASSERT_EQ(out.width, 8);
        ASSERT_EQ(out.height, 6);
        // Result pixel (i, j) from the lower left lies over picture point
        // (mx + x - 4 + i + 0.5, my - y - 3 + j + 0.5).
        for (int j = 0; j < 6; ++j)
            for (int i = 0; i < 8; ++i) {
                const Color4B got = at(out, i, j);
                // Outside the mask the alpha alone is checked, as a clear pixel has no visible
                // colour to compare.
                if (i >= 5 || j == 5) {
                    EXPECT_EQ(got.a, 0) << "outside the mask at " << i << "," << j;
                    continue;
                }
                // Half a pixel is added to reach pixel centres, so no sample falls on the borders
                // at 20 and 25. In the first case i = 3 gives 19.5 (left) and i = 4 gives 20.5
                // (right); j = 2 gives 24.5 (bottom) and j = 3 gives 25.5 (top).
                const float px = c.maskAt.x + c.x - 4 + i + 0.5f, py = c.maskAt.y - c.y - 3 + j + 0.5f;
                // The index adds 2 for the bottom half and 1 for the right half: px 20.5 with py
                // 24.5 gives 2 + 1 = 3, yellow.
                const Color4B want = quadrants[(py >= 25 ? 0 : 2) + (px < 20 ? 0 : 1)];
                EXPECT_TRUE(colorNear(got, want, 0)) << "at " << i << "," << j;
            }
    }
    // Looked for once after all four cases, so it shows that the file was written but not by which
    // cut.
    EXPECT_TRUE(std::filesystem::exists(writablePath() + "MyImage.png"));
}

TEST_F(LegPainted, ANailPaintedInThePaintingSceneComesOutWholeAndNotShifted) {
    PlayArea* s = enterLegsReady();
    ASSERT_NE(s, nullptr);
    // Shape 1 is loaded on its own as the reference outline; no nail item has been tapped, and the
    // cut must match it pixel for pixel.
    vx::RefPtr<vx::Sprite> shape = vx::Sprite::create("S_shpes_1.png");
    const vx::Image outline = shown(shape.get());

    // The whole nail box painted, its top rows white: every pixel of the
    // outline is painted, the white on top.
    writePaintedToe(1, kRed, kGreen);
    handBack(1);
    ASSERT_NE(s->paintedToeNails[0], nullptr);
    vx::Image cut = shown(s->paintedToeNails[0].get());
    ASSERT_EQ(cut.width, outline.width);
    ASSERT_EQ(cut.height, outline.height);
    int inside = 0, painted = 0;
    for (int y = 0; y < cut.height; ++y)
        for (int x = 0; x < cut.width; ++x) {
            // Only fully opaque outline pixels count as inside. Pixels of the edge that are partly
            // clear enter neither count, and those with alpha 0 must be clear in the cut as well.
            const bool in = at(outline, x, y).a == 255;
            inside += in;
            // White counts as painted because the top rows of the written picture are white.
            painted += in && (same(at(cut, x, y), kRed) || same(at(cut, x, y), kWhite));
            if (at(outline, x, y).a == 0) {
                EXPECT_EQ(at(cut, x, y).a, 0) << x << "," << y;
            }
        }
    // Without this an outline with no opaque pixel would pass the next check as 0 == 0.
    EXPECT_GT(inside, 0);
    EXPECT_EQ(painted, inside) << "whole";
    // The outline is the box's inscribed disc (rows 30..250).
    EXPECT_TRUE(colorNear(at(cut, 110, 240), kWhite, 0)) << "the top stays on top";
    // This sample is ten pixels above the disc's lower edge and the one before it ten below its
    // top, so a cut turned upside down would swap their colours.
    EXPECT_TRUE(colorNear(at(cut, 110, 40), kRed, 0));

    // A stroke near the top of the nail by the painting scene itself.
    ASSERT_TRUE(footspa::paintToe(2));
    // The painting scene's layer is looked for only after a frame has run, since the request alone
    // need not have put it on screen.
    step();
    PlayArea1* toe = runningLayer<PlayArea1>();
    ASSERT_NE(toe, nullptr);
    advance(1.05f);
    tapOn(toe->strips[toe::kPureStrip].items[1].get());
    // The points are in the layer's own space and are converted because the drag works in world
    // space. With 383 of the painting lying at 110 of the cut, the stroke from 340 to 430 covers
    // 67 to 157 there.
    const Vec2 from = toe->convertToWorldSpace(Vec2(340, 720)), to = toe->convertToWorldSpace(Vec2(430, 720));
    drag(from, to, 10);
    tapOn(toe->doneButton.get());
    step(2);
    // The very same legs layer must be running again, not a new one, because s is read from here
    // on.
    ASSERT_EQ(runningLayer<PlayArea>(), s);
    ASSERT_NE(s->paintedToeNails[1], nullptr);
    cut = shown(s->paintedToeNails[1].get());
    // (383, 720) of the painting is (110, 230) of the cut: a cut centred 40
    // lower would hold it at 270, outside the nail.
    EXPECT_GT(at(cut, 110, 230).a, 0) << "the stroke on the nail's top";
    // The middle lies 90 pixels below the stroke, so this rules out that the check above passed
    // because the whole nail was filled.
    EXPECT_EQ(at(cut, 110, 140).a, 0) << "nothing painted in the middle";
}

// --- the hand-back ---------------------------------------------------------------------------

TEST_F(LegPainted, AToeHandedBackLiesOnItsNailInTheLegsShapeAndNothingElseChanges) {
    // Done before the first scene is entered, and the changed table then serves both cases.
    smallShapeThree();
    struct Case {
        int toe;
        Side side;
        int stickerZ;
        Vec2 offset;
    } cases[] = {{2, kLeft, 10, {-4, -25}}, {10, kRight, 3, {16, -25}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.toe);
        PlayArea* s = enterLegsReady();
        ASSERT_NE(s, nullptr);
        // The toe's leg has to be on screen, as a hand-back for the other leg rebuilds nothing.
        showSide(s, c.side);
        // Toes 1 to 5 belong to the left leg and 6 to 10 to the right, so toe 2 gives k = 1 and
        // toe 10 gives k = 4.
        const int k = (c.toe - 1) % 5;
        s->Nail_scroll_action(item(s, kNailStrip, 2));  // shape 3
        ASSERT_EQ(s->nailShapeNo(c.side), 3);
        vx::Sprite* nail = s->toeNails[c.side][k].get();
        // A turn that the nail does not have by itself: the painted nail must copy it and the
        // sticker must not, which tells the two rules apart.
        nail->setRotation(15);
        // Counted after the shape change and before the hand-back, so a difference later comes
        // from the hand-back alone.
        const int left = childrenOf(s->leftLegLayer.get()), right = childrenOf(s->rightLegLayer.get());
        const int scene = childrenOf(s);
        writePaintedToe(c.toe, kRed, kGreen);
        handBack(c.toe);

        EXPECT_FALSE(isPlayarea);
        // Each slot is compared with whether it is this toe's, so a missing result and one put in
        // a wrong slot both fail.
        for (int t = 1; t <= 10; ++t) {
            EXPECT_EQ(s->paintedToeNails[t - 1] != nullptr, t == c.toe) << t;
            EXPECT_EQ(s->paintedToeStickers[t - 1] != nullptr, t == c.toe) << t;
        }
        vx::Sprite* painted = s->paintedToeNails[c.toe - 1].get();
        ASSERT_NE(painted, nullptr);
        EXPECT_EQ(painted->getParent(), s->legLayer(c.side));
        // A single toe's nail goes to order 1; apply to all uses 2, which later tests rely on to
        // tell who made a nail.
        EXPECT_EQ(painted->getLocalZOrder(), 1);
        EXPECT_EQ(painted->getPosition(), nail->getPosition());
        EXPECT_FLOAT_EQ(painted->getScaleX(), nail->getScaleX());
        EXPECT_FLOAT_EQ(painted->getScaleY(), nail->getScaleY());
        EXPECT_FLOAT_EQ(painted->getRotation(), 15);
        EXPECT_EQ(painted->getContentSize(), vx::Size(100, 140)) << "cut in the leg's shape";
        EXPECT_EQ(at(shown(painted), 0, 0).a, 0) << "clear outside the shape";
        // (50, 70) is the centre of the 100 x 140 cut.
        EXPECT_TRUE(colorNear(at(shown(painted), 50, 70), kRed, 0));

        vx::Sprite* sticker = s->paintedToeStickers[c.toe - 1].get();
        ASSERT_NE(sticker, nullptr);
        EXPECT_EQ(sticker->getParent(), s->legLayer(c.side));
        EXPECT_EQ(sticker->getLocalZOrder(), c.stickerZ);
        // The sticker is placed from the nail by an offset per toe: for toe 2 it lies 4 to the
        // left and 25 below.
        EXPECT_EQ(sticker->getPosition(), nail->getPosition() + c.offset);
        EXPECT_FLOAT_EQ(sticker->getScaleX(), nail->getScaleX());
        EXPECT_FLOAT_EQ(sticker->getScaleY(), nail->getScaleY());
        EXPECT_FLOAT_EQ(sticker->getRotation(), 0) << "a single toe's sticker takes the scales only";
        EXPECT_TRUE(colorNear(stickerColour(sticker), kGreen, 0));

        // Two children more: the painted nail and its sticker. The other leg's count must not
        // move.
        EXPECT_EQ(childrenOf(s->legLayer(c.side)), (c.side == kLeft ? left : right) + 2);
        EXPECT_EQ(childrenOf(s->legLayer(c.side == kLeft ? kRight : kLeft)), c.side == kLeft ? right : left);
        EXPECT_EQ(childrenOf(s), scene) << "the painting and the mask are gone";
        EXPECT_EQ(s->paintedPicture, nullptr);
        EXPECT_EQ(s->nailMask, nullptr);
    }
}

TEST_F(LegPainted, ASecondPaintingReplacesTheFirst) {
    PlayArea* s = enterLegsReady();
    ASSERT_NE(s, nullptr);
    writePaintedToe(4, kRed, kGreen);
    handBack(4);
    const int children = childrenOf(s->leftLegLayer.get());
    ASSERT_NE(s->paintedToeStickers[3], nullptr);
    // The same toe writes to the same file names again, so a picture still held from the first
    // hand-back would come out red and green.
    writePaintedToe(4, kBlue, kYellow);
    handBack(4);
    EXPECT_EQ(childrenOf(s->leftLegLayer.get()), children) << "replaced, not stacked";
    EXPECT_TRUE(colorNear(at(shown(s->paintedToeNails[3].get()), 110, 140), kBlue, 0));
    EXPECT_TRUE(colorNear(stickerColour(s->paintedToeStickers[3].get()), kYellow, 0)) << "the new stickers";
}

TEST_F(LegPainted, ApplyToAllPaintsTheFiveToesOfTheLegOnScreenFromToeT) {
    // The offsets and orders are those of apply to all and differ from a single toe's: toe 2's
    // sticker sits 15 below its nail here but 25 when handed back alone, and the right leg's order
    // is 2 instead of 3.
    struct Case {
        int toe;
        Side side;
        int stickerZ;
        Vec2 offsets[5];
    } cases[] = {
        {3, kLeft, 10, {{-3, -15}, {-4, -15}, {-6, -15}, {-7, -15}, {-15, -15}}},
        {9, kRight, 2, {{8, -32}, {8, -32}, {8, -32}, {8, -32}, {8, -32}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.toe);
        PlayArea* s = enterLegsReady();
        ASSERT_NE(s, nullptr);
        showSide(s, c.side);
        const int scene = childrenOf(s);
        // Pictures are written for this one toe only, so the other four nails can get their blue
        // and yellow only from it.
        writePaintedToe(c.toe, kBlue, kYellow);
        handBack(c.toe, true);
        EXPECT_FALSE(isApplyToAll);
        for (int t = 1; t <= 10; ++t) {
            SCOPED_TRACE(t);
            // For the right leg t > 5 must hold, for the left leg it must not: with toe 9 handed
            // back, toes 6 to 10 are expected and 1 to 5 stay empty.
            const bool onLeg = (t > 5) == (c.side == kRight);
            vx::Sprite* painted = s->paintedToeNails[t - 1].get();
            vx::Sprite* sticker = s->paintedToeStickers[t - 1].get();
            // ASSERT, since both pointers are used below once the toe is known to be on this leg.
            ASSERT_EQ(painted != nullptr, onLeg);
            ASSERT_EQ(sticker != nullptr, onLeg);
            if (!onLeg) continue;
            vx::Sprite* nail = s->toeNails[c.side][(t - 1) % 5].get();
            EXPECT_EQ(painted->getLocalZOrder(), 2);
            EXPECT_EQ(painted->getPosition(), nail->getPosition());
            EXPECT_FLOAT_EQ(painted->getScaleX(), nail->getScaleX());
            EXPECT_TRUE(colorNear(at(shown(painted), 110, 140), kBlue, 0));
            EXPECT_EQ(sticker->getLocalZOrder(), c.stickerZ);
            EXPECT_EQ(sticker->getPosition(), nail->getPosition() + c.offsets[(t - 1) % 5]);
            EXPECT_TRUE(colorNear(stickerColour(sticker), kYellow, 0)) << "toe t's stickers";
        }
        EXPECT_EQ(childrenOf(s), scene);
    }
}

TEST_F(LegPainted, BothFlagsGiveTheSingleToeInOneFrameAndTheFiveInTheNext) {
    PlayArea* s = enterLegsReady();
    ASSERT_NE(s, nullptr);
    writePaintedToe(5, kRed, kGreen);
    // The globals are set by hand instead of through handBack, because both flags must be up
    // before one and the same frame and the frames are then counted singly.
    isPlayarea_finger_1 = 5;
    isPlayarea = isApplyToAll = true;
    step();
    EXPECT_FALSE(isPlayarea);
    EXPECT_TRUE(isApplyToAll) << "the five wait a frame";
    for (int t = 1; t <= 5; ++t) EXPECT_EQ(s->paintedToeNails[t - 1] != nullptr, t == 5) << t;
    // Order 1 shows that the single-toe path made this nail; after the next frame it must be 2, so
    // toe 5 is made again with the rest.
    EXPECT_EQ(s->paintedToeNails[4]->getLocalZOrder(), 1);
    step();
    EXPECT_FALSE(isApplyToAll);
    for (int t = 1; t <= 5; ++t) {
        ASSERT_NE(s->paintedToeNails[t - 1], nullptr) << t;
        EXPECT_EQ(s->paintedToeNails[t - 1]->getLocalZOrder(), 2) << t;
    }
    // One more frame with both flags down.
    step();
    EXPECT_EQ(s->paintedToeNails[0]->getLocalZOrder(), 2) << "nothing more";
}

TEST_F(LegPainted, HandBacksOfNoToeOfTheOtherLegOrWithoutPicturesLeaveTheSceneAsItWas) {
    // Toes 7 and 11 do get their pictures written below, so these cases are turned down for the
    // leg or the number and not for lack of a file.
    struct Case {
        const char* what;
        int toe;
        const char* missing;  // a picture taken away, or null
        bool wholeFoot;
    } cases[] = {
        {"toe 0", 0, nullptr, false},
        {"toe 11", 11, nullptr, false},
        {"toe 7 on the left leg", 7, nullptr, false},
        {"toe 7 on the left leg, all five", 7, nullptr, true},
        {"no painting", 3, "Image_PhotoSave_Hand", false},
        {"no stickers", 3, "Image_PhotoSave_Sticker", false},
        {"no stickers, all five", 3, "Image_PhotoSave_Sticker", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayArea* s = enterLegsReady();
        ASSERT_NE(s, nullptr);
        // Toe 1 painted before: it must stay as it is.
        writePaintedToe(1, kRed, kGreen);
        handBack(1);
        // The pointer is kept to compare identity: a nail rebuilt with the same look would still
        // fail.
        vx::Sprite* kept = s->paintedToeNails[0].get();
        ASSERT_NE(kept, nullptr);
        for (int t : {3, 7, 11}) writePaintedToe(t, kBlue, kYellow);
        if (c.missing) std::filesystem::remove(toeFile(c.missing, c.toe));
        // These counts already include toe 1's nail and sticker.
        const int left = childrenOf(s->leftLegLayer.get()), right = childrenOf(s->rightLegLayer.get());
        const int scene = childrenOf(s);
        // Capture starts after toe 1's successful hand-back, so the message looked for belongs to
        // the refused one.
        vx::LogCapture log;
        handBack(c.toe, c.wholeFoot);
        EXPECT_FALSE(isPlayarea);
        EXPECT_FALSE(isApplyToAll);
        EXPECT_TRUE(log.contains("nothing rebuilt"));
        EXPECT_EQ(childrenOf(s->leftLegLayer.get()), left);
        EXPECT_EQ(childrenOf(s->rightLegLayer.get()), right);
        EXPECT_EQ(childrenOf(s), scene);
        EXPECT_EQ(s->paintedToeNails[0].get(), kept);
        for (int t = 2; t <= 10; ++t) EXPECT_EQ(s->paintedToeNails[t - 1], nullptr) << t;
    }
}

// --- a visit ---------------------------------------------------------------------------------

TEST_F(LegPainted, AVisitWithPaintedCopiedToesAndTheFrameLeavesTheCacheAsItFoundIt) {
    enterHub();
    // The hub gets a second to settle, so that what it loads is in the figures taken next.
    advance(1.0f);
    vx::TextureCache* cache = vx::TextureCache::getInstance();
    const std::size_t textures = cache->getTextureCount(), bytes = cache->getStoredBytes();
    PlayArea* s = enterLegsReady();
    ASSERT_NE(s, nullptr);
    writePaintedToe(2, kRed, kGreen);
    handBack(2);
    writePaintedToe(4, kBlue, kYellow);
    handBack(4, true);
    // The copy to the right leg and the camera's captures add textures of their own, which must go
    // with the scene too.
    s->ApplyLeftToRight();
    s->Camera_Action(s->hiddenCameraButton.get());
    advance(0.5f);
    tapOn(s->settingsButton.get());
    ASSERT_NE(waitFor<LevelScreenFootSpa>(0.5f), nullptr);
    // Time for the legs scene to be let go before the cache is counted.
    advance(1.0f);
    // The allowance is one texture of up to 128 x 128 at four bytes a pixel, 65,536 bytes; a
    // leftover nail cut of 220 x 280 would take 246,400 and fail.
    EXPECT_LE(cache->getTextureCount(), textures + 1);
    EXPECT_LE(cache->getStoredBytes(), bytes + 128 * 128 * 4);
}

}  // namespace

// Toe painting as it is built: the layered toe and nail with their pictures,
// places, scales and z-orders; the saved painting; the finger-print overlay;
// the nail mask by its pixels; the panels arriving; the squash after 1 s; the
// listeners and the layer's own switch; the toe picture following the skin tone.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/Globals.h"
#include "common/FxMask.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/RenderTarget.h"
#include "tests/footspa/ToeHarness.h"

namespace {

using vx::Vec2;

// Builds a toe-painting scene from global values and stored data, then reads the layer's own
// members to see what set-up made of them. A test writes the globals or the saved files first,
// because the layer takes them in while it is being built. It then enters the scene through paint
// or enterToe. The later tests also step frames by count, since the panels, the squash and the
// touch switch depend on actions that run after entry.
class ToeSetup : public footspa_test::ToeHarness {
  protected:
    // Reads a single pixel, cutting the position down to whole numbers. A failed read gives {1, 2,
    // 3, 4}: its alpha of 2 is neither the 0 nor the 255 the mask test expects, so it cannot pass
    // for a real result.
    static vx::Color4B at(vx::RenderTarget* rt, const Vec2& p) {
        std::vector<uint8_t> px;
        if (!rt->readPixels(static_cast<int>(p.x), static_cast<int>(p.y), 1, 1, px)) return {1, 2, 3, 4};
        return {px[0], px[1], px[2], px[3]};
    }
};

TEST_F(ToeSetup, TheToeAndNailAreLayeredWithTheirPicturesPlacesAndScales) {
    enterLegs();  // its set-up sets the skin and the nail shapes: set them after
    // Four different values, so that a picture taken from the wrong global shows up. Toe 3 must
    // give finger 03 from the skin tone, shape 4 and glow 4 from LeftNail, and overlay shape 2
    // from fingureNailShapeValue. The 6 in RightNail must appear nowhere.
    fingureColorValue = 3;
    LeftNail = 4;
    RightNail = 6;
    fingureNailShapeValue = 2;
    PlayArea1* s = paint(3);
    ASSERT_NE(s, nullptr);
    struct Case {
        const char* what;
        vx::Node* node;
        const char* picture;
        int z;
        Vec2 position;
        float scaleX, scaleY;
    };
    // Each row is one direct child of the scene. A null picture marks nodes that are checked for
    // place, scale and z-order only, such as the canvas, the mask and the menus.
    const Case cases[] = {
        {"background", s->background.get(), "S_Background_i-pad.png", 0, {384, 512}, 1, 1},
        {"nail", s->nail.get(), "S_nail_shapes4.png", 0, {383, 630}, 1, 1},
        {"glow", s->nailGlow.get(), "S_nail_Glow4.png", 2, {383, 630}, 1, 1},
        {"overlay", s->fingerPrintOverlay.get(), "S_nail_shapes2.png", 1, {381, 635}, 1, 1},
        {"toe", s->toeSprite.get(), "S_play1_Finger_03.png", 4, {385, 200}, 1, 1},
        {"brush", s->brush.get(), "S_Pure_Color_main1.png", -1, {0, 0}, 1, 1},
        {"bottom panel", s->bottomPanel.get(), "S_down_Panel.png", 100, {384, 27}, 1, 1},
        {"canvas", s->baseCanvas.get(), nullptr, 1, {384, 512}, 1, 1},
        {"mask", s->nailMask.get(), nullptr, 3, {0, 0}, 1, 1},
        {"particles", s->brushParticles.get(), nullptr, 100, {187, 586}, 1, 1},
        {"gear menu", s->settingsMenu.get(), nullptr, 10, {0, 270}, 1, 1},
        {"left arrow menu", s->leftArrowMenu.get(), nullptr, 120, {26, 180}, 1, 1},
        {"right arrow menu", s->rightArrowMenu.get(), nullptr, 120, {740, 180}, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Stops the test here, because the checks below go through the pointer.
        ASSERT_NE(c.node, nullptr);
        EXPECT_EQ(c.node->getParent(), s);
        if (c.picture) {
            EXPECT_EQ(picture(c.node), c.picture);
        }
        EXPECT_EQ(c.node->getLocalZOrder(), c.z);
        EXPECT_EQ(c.node->getPosition(), c.position);
        EXPECT_FLOAT_EQ(c.node->getScaleX(), c.scaleX);
        EXPECT_FLOAT_EQ(c.node->getScaleY(), c.scaleY);
    }
    EXPECT_FALSE(s->fingerPrintOverlay->isVisible()) << "no print stored";
    // 30000 stands for no print. A stored id is this base plus the number of the print picture, as
    // the test with 30012 shows.
    EXPECT_EQ(s->fingerPrintId, 30000);
    EXPECT_EQ(s->savedPainting.get(), nullptr) << "no saved painting";
    // The canvas has the size of the whole 768 by 1024 design and sits at its centre (384, 512),
    // so a canvas pixel and a design point share the same coordinates.
    EXPECT_EQ(s->baseCanvas->getPixelsWide(), 768);
    EXPECT_EQ(s->baseCanvas->getPixelsHigh(), 1024);
    // The mask keeps its object and mask; the scene has let them go.
    EXPECT_EQ(s->maskBackground->getParent(), nullptr);
    EXPECT_FALSE(s->maskBackground->isVisible());
    EXPECT_EQ(s->nailMaskShape->getParent(), nullptr);
    // The mask has to hold the very sprites the layer keeps, not equal copies, hence the
    // comparison of pointers.
    EXPECT_EQ(s->nailMask->getObject(), s->maskBackground.get());
    EXPECT_EQ(s->nailMask->maskSprite(), s->nailMaskShape.get());
    EXPECT_EQ(picture(s->nailMaskShape.get()), "S_nail_shapes4.png");
    // The parked category and the flags as set-up leaves them.
    EXPECT_EQ(s->categoryMenus[3]->getPosition(), Vec2(100000, 100000));
    EXPECT_FALSE(s->categoryRings[3]->isEnabled());
    EXPECT_EQ(s->stripShown[0], 1) << "the glitter flag, though pure colour shows";
    EXPECT_EQ(s->stripShown[1], 0);
    EXPECT_TRUE(s->categoryRings[0]->isVisible());
    // Starts at 1 because ring 0 belongs to the category that is open at the start; the other five
    // must be hidden.
    for (int i = 1; i < 6; ++i) EXPECT_FALSE(s->categoryRings[i]->isVisible()) << i;
    EXPECT_EQ(s->iconBacks[5]->getPosition(), Vec2()) << "the sixth back is never placed";
    // Opacity 150 is the dimmed look. The undo button has it together with being disabled, as
    // there is nothing to undo yet.
    EXPECT_EQ(s->undoButton->getOpacity(), 150);
    EXPECT_FALSE(s->undoButton->isEnabled());
    EXPECT_EQ(s->leftArrow->getOpacity(), 150);
    EXPECT_EQ(s->rightArrow->getOpacity(), 255);
    ASSERT_NE(s->applyAllLabel, nullptr);
    EXPECT_EQ(s->applyAllLabel->getString(), "APPLY TO All");
    EXPECT_EQ(s->applyAllLabel->getParent(), s->applyAllButton.get());
}

TEST_F(ToeSetup, TheRightFootTakesBothNailPicturesFromRightNail) {
    enterLegs();
    // The two nails differ, so a picture numbered 2 would show that the right foot had read
    // LeftNail. Toe 7 must set WhichHand to 1 and take shape, glow and mask shape from RightNail.
    LeftNail = 2;
    RightNail = 5;
    PlayArea1* s = paint(7);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(WhichHand, 1);
    EXPECT_EQ(picture(s->nail.get()), "S_nail_shapes5.png");
    EXPECT_EQ(picture(s->nailGlow.get()), "S_nail_Glow5.png");
    EXPECT_EQ(picture(s->nailMaskShape.get()), "S_nail_shapes5.png");
}

TEST_F(ToeSetup, AForeignFootIsTakenFromTheToeSoTheNailExists) {
    RightNail = 3;
    footspa::chooseToe(8);
    // Written after chooseToe so that the wrong value is the one the scene meets. Set-up has to
    // work the foot out again from toe 8 and put 1 back, otherwise neither foot's branch might
    // build the nail.
    WhichHand = 7;
    enter(footspa::toePaintingScene());
    auto* s = runningLayer<PlayArea1>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(WhichHand, 1);
    ASSERT_NE(s->nail, nullptr);
    EXPECT_EQ(picture(s->nail.get()), "S_nail_shapes3.png");
}

TEST_F(ToeSetup, TheSavedPaintingOfTheToeLiesOnTheNailAtScaleOne) {
    enterLegs();
    vx::RenderTarget* painted = vx::RenderTarget::create(768, 1024);
    ASSERT_NE(painted, nullptr);
    painted->clear(0.2f, 0.4f, 0.6f, 1);
    // The file name carries the toe's number, and the file must exist before paint(3), because the
    // layer looks for it while it is set up.
    ASSERT_TRUE(painted->saveToFile(writablePath() + "Image_Save_Hand_3.png"));
    PlayArea1* s = paint(3);
    ASSERT_NE(s->savedPainting, nullptr);
    EXPECT_EQ(s->savedPainting->getParent(), s);
    EXPECT_EQ(picture(s->savedPainting.get()), writablePath() + "Image_Save_Hand_3.png");
    EXPECT_EQ(s->savedPainting->getLocalZOrder(), 0);
    EXPECT_EQ(s->savedPainting->getPosition(), Vec2(384, 512));
    EXPECT_FLOAT_EQ(s->savedPainting->getScaleX(), 1);

    // Another toe's painting is not this toe's.
    PlayArea1* other = paint(4);
    // The file of toe 3 is still on disk at this point, so a null here shows that the lookup goes
    // by toe number.
    EXPECT_EQ(other->savedPainting, nullptr);
}

TEST_F(ToeSetup, AStoredFingerPrintShowsItsOverlayOnTheNail) {
    enterLegs();
    // The key ends in the toe's number. The picture name joins two values: CurrentView 1 gives
    // theme_1, and 30012 less the base 30000 gives print 12.
    vx::UserDefault::getInstance()->setIntegerForKey("nailPaint3", 30012);
    CurrentView = 1;
    PlayArea1* s = paint(3);
    EXPECT_EQ(s->fingerPrintId, 30012);
    EXPECT_TRUE(s->fingerPrintOverlay->isVisible());
    EXPECT_EQ(picture(s->fingerPrintOverlay.get()), "theme_1_fingerPrint_12.png");

    PlayArea1* plain = paint(2);
    // The stored print and CurrentView are unchanged; only the toe differs, so the overlay must
    // depend on the toe's own key.
    EXPECT_FALSE(plain->fingerPrintOverlay->isVisible()) << "only toe 3 has a print";
    EXPECT_EQ(plain->fingerPrintId, 30000);
}

TEST_F(ToeSetup, TheMaskShowsTheBackgroundEverywhereButThroughTheNailShape) {
    PlayArea1* s = enterToe(3);
    vx::RenderTarget* masked = s->nailMask->getMasked();
    ASSERT_NE(masked, nullptr);
    // The nail is a disc 220 across at (383, 630).
    EXPECT_EQ(at(masked, {383, 630}).a, 0) << "the nail's centre is open";
    EXPECT_EQ(at(masked, {383 + 100, 630}).a, 0) << "just inside the disc";
    EXPECT_EQ(at(masked, {383 + 112, 630}).a, 255) << "just outside the disc";
    EXPECT_EQ(at(masked, {100, 900}).a, 255);
    EXPECT_EQ(at(masked, {383, 630 + 130}).a, 255) << "above the disc, inside the picture's box";

    // On screen the nail shows through the hole, the masked background around it.
    const vx::Image frame = drawFrame();
    // Draws the background alone, as the nail is drawn below, to get reference colours for single
    // points of the full frame.
    const vx::Image background = drawFrame(s->background.get());
    EXPECT_TRUE(colorNear(pixelAtDesign(frame, {100, 900}), pixelAtDesign(background, {100, 900})));
    const vx::Image nail = drawFrame(s->nail.get());
    EXPECT_TRUE(colorNear(pixelAtDesign(frame, {383, 600}), pixelAtDesign(nail, {383, 600})));
    // Without this check the match with the nail would prove little, since nail and background
    // could have the same colour at that point.
    EXPECT_FALSE(colorNear(pixelAtDesign(frame, {383, 600}), pixelAtDesign(background, {383, 600})));
}

TEST_F(ToeSetup, PanelsArriveAndThePushedSceneSquashesItselfAfterOneSecond) {
    ScalePixels = 95;  // the host's figure differs from the unsquashed scene
    PlayArea1* s = enterToe(3);
    ASSERT_NE(s, nullptr);
    // Both panels start at x 1073, beyond the 768-wide design. Only the colour panel slides in;
    // the sticker panel must still be here at the end.
    EXPECT_EQ(s->colourPanel->getPosition(), Vec2(1073, 559));
    EXPECT_EQ(s->stickerPanel->getPosition(), Vec2(1073, 559));
    // Actions begun at set-up take their first step a frame after the push.
    step(framesFor(0.5f) + 1);
    EXPECT_EQ(s->colourPanel->getPosition(), Vec2(156, 563));
    EXPECT_EQ(s->toolPanel->getPosition(), Vec2(683, 572));
    EXPECT_EQ(s->strips[1].menu->getPosition(), Vec2(1460, 50));
    EXPECT_EQ(s->leftPanel->getPosition(), Vec2(-300, 562)) << "the left panel waits 0.5 s";
    // Together with the steps above this makes one frame less than a second. If half a second is
    // 30 frames, the counts are 31, then 59, then 61 after the last step, so the squash is pinned
    // between 59 and 61.
    step(framesFor(0.5f) - 2);
    EXPECT_FLOAT_EQ(running()->getScaleY(), 1) << "a frame before the second";
    step(2);
    EXPECT_FLOAT_EQ(running()->getScaleY(), kBannerSquash) << "a frame after";
    // The left panel uses the second half of the second: it is still at x -300 after the first
    // half and at 60 once the second is over.
    EXPECT_EQ(s->leftPanel->getPosition(), Vec2(60, 562));
    EXPECT_EQ(s->stickerPanel->getPosition(), Vec2(1073, 559)) << "the sticker panel stays out";
}

TEST_F(ToeSetup, ListenersWorkAtOnceWhileTheLayersOwnSwitchWaitsForTheFirstStrip) {
    PlayArea1* s = enterToe(3);
    ASSERT_NE(s->touchListener, nullptr);
    EXPECT_TRUE(s->touchListener->isEnabled());
    EXPECT_TRUE(s->keyListener->isEnabled());
    EXPECT_TRUE(s->isKeypadEnabled());
    // The layer's switch is separate from its listeners, which are already enabled above. It stays
    // off until the first strip is in place.
    EXPECT_FALSE(s->isTouchEnabled());
    EXPECT_FALSE(s->strips[1].menu->isTouchEnabled());
    // The strip's move takes half a second but begins one frame late, so this many frames leave it
    // one short. The single step further down completes it and turns on the switch of both the
    // layer and the strip.
    step(framesFor(0.5f));
    EXPECT_FALSE(s->isTouchEnabled()) << "a frame before the strip arrives";
    step();
    EXPECT_TRUE(s->isTouchEnabled()) << "the pure-colour strip has arrived";
    EXPECT_TRUE(s->strips[1].menu->isTouchEnabled());
    pressKey();
    EXPECT_EQ(runningLayer<PlayArea1>(), s) << "the back key does nothing";
}

TEST_F(ToeSetup, TheToeFollowsTheSkinToneOnTheNextFrame) {
    fingureColorValue = 1;
    PlayArea1* s = enterToe(3);
    EXPECT_EQ(picture(s->toeSprite.get()), "S_play1_Finger_01.png");
    // Only the global changes here and nothing on the layer is called, so the new picture has to
    // come from the layer's own work in the next frame.
    fingureColorValue = 4;
    step();
    EXPECT_EQ(picture(s->toeSprite.get()), "S_play1_Finger_04.png");
}

}  // namespace

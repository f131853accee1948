// The makeup scene's set-up: the face rebuilt from the makeup record, the
// hint pictures, the welcome voice and the panel as it first stands.
#include <gtest/gtest.h>

#include <string>

#include "bride/BrideRecords.h"
#include "tests/bride/MakeupHarness.h"

namespace {

using makeup::Face;
using makeup_test::MakeupHarness;

// Fills entries of the global SelectedItem record, enters the scene and checks which picture each
// part of the face shows and whether it is visible. The record has to be filled before enter(),
// because the face is built from it during set-up. A test that enters more than once calls
// restoreLoadTimeGlobals() in between, so that no entry carries over. The later tests leave the
// record alone and look at the hint pictures, the pages and shelves, and the shadows under the
// tools.
class MakeupFace : public MakeupHarness {};

TEST_F(MakeupFace, AfterTheFaceSpaTheFaceIsNatural) {
    bride::resetBrideLook();
    enter();
    EXPECT_EQ(faceShows(Face::Eyeball), "Phase2_SpaView_EyeBall.png");
    EXPECT_EQ(faceShows(Face::Lips), "Phase3_MakeupViewLipsdf.png");
    EXPECT_EQ(faceShows(Face::Lashes), "_Default_Final.png");
    // The liners stay visible with no choice made, and both use picture 11, although the second
    // liner's chosen pictures are numbered from the twenties: value 3 gives 23 there and 13 on the
    // first.
    for (Face liner : {Face::Liner1, Face::Liner2}) {
        EXPECT_EQ(faceShows(liner), "Phase3_Use_Eyelinerset11.png");
        EXPECT_TRUE(faceShown(liner));
    }
    // These parts have no natural picture to fall back on as the eyeball, lips and lashes do, so
    // they are hidden instead.
    for (Face hidden :
         {Face::Blush1, Face::Blush2_1, Face::Blush2_2, Face::Blush2_3, Face::Blush2_4, Face::Shadow1,
          Face::Shadow2, Face::LowerLashes, Face::ClosedEyes, Face::Earrings, Face::Necklace})
        EXPECT_FALSE(faceShown(hidden)) << static_cast<int>(hidden);
    EXPECT_EQ(SelectedItem[0], 0) << "the set-up leaves the lens entry alone";
    EXPECT_EQ(effectPlays(makeup::kWelcomeVoice).size(), 1u);
}

TEST_F(MakeupFace, EachEntryPicksItsPicture) {
    struct Case {
        int entry, value;
        Face face;
        const char* picture;
        bool shown;
    };
    // Lip values up to 8 name their picture directly; from 9 on two numbers are skipped, so 9
    // gives 11 and 16 gives 18. The second shadow and the first blush put a 1 before the value: 5
    // becomes EyeShadow15, and 4 becomes Blush_set14. Lens value 10 falls back to the natural
    // eyeball.
    const Case cases[] = {
        {8, 12, Face::Lips, "Phase3_Use_Lips14.png", true},  // the second page's pictures are 11..18
        {8, 9, Face::Lips, "Phase3_Use_Lips11.png", true},
        {8, 16, Face::Lips, "Phase3_Use_Lips18.png", true},
        {8, 8, Face::Lips, "Phase3_Use_Lips8.png", true},
        {0, 4, Face::Eyeball, "Phase3_Use_EyeLens4.png", true},  // the lens's place + 1 is its picture
        {0, 1, Face::Eyeball, "Phase3_Use_EyeLens1.png", true},
        {0, 10, Face::Eyeball, "Phase2_SpaView_EyeBall.png", true},
        {1, 3, Face::Liner1, "Phase3_Use_Eyelinerset13.png", true},
        {15, 3, Face::Liner2, "Phase3_Use_Eyelinerset23.png", true},
        {2, 5, Face::Shadow1, "Phase3_Use_EyeShadow5.png", true},
        {3, 5, Face::Shadow2, "Phase3_Use_EyeShadow15.png", true},
        {6, 2, Face::LowerLashes, "Phase3_Use_EyeLash2.png", true},
        {7, 4, Face::Blush1, "Phase3_Use_Blush_set14.png", true},
        {9, 7, Face::Earrings, "Phase3_Use_EarRings_7.png", true},
        {10, 16, Face::Necklace, "Phase3_Use_Nexkless16.png", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.picture));
        // The restore comes before the entry is set; the other way round it would wipe the case's
        // value.
        restoreLoadTimeGlobals();
        SelectedItem[c.entry] = c.value;
        enter();
        EXPECT_EQ(faceShows(c.face), c.picture);
        EXPECT_EQ(faceShown(c.face), c.shown);
        EXPECT_EQ(SelectedItem[c.entry], c.value) << "reading the record leaves it as it was";
    }
}

// Entry 4 is the style and entry 5 the colour, and the picture's name joins them: 3 and 5 give
// Eyelash3_5. A colour alone names no picture, so the default lashes stay.
TEST_F(MakeupFace, LashesNeedAStyleForTheirColour) {
    SelectedItem[4] = 3;
    SelectedItem[5] = 5;
    enter();
    EXPECT_EQ(faceShows(Face::Lashes), "Phase3_Use_Eyelash3_5.png");

    restoreLoadTimeGlobals();
    SelectedItem[5] = 5;
    enter();
    EXPECT_EQ(faceShows(Face::Lashes), "_Default_Final.png");
}

// Entries 11 to 14 each switch one overlay, in order: 11 and 13 set give the first and the third.
TEST_F(MakeupFace, OnlyTheSecondBlushFlagsHoldingOneShow) {
    SelectedItem[11] = 1;
    SelectedItem[13] = 1;
    enter();
    EXPECT_TRUE(faceShown(Face::Blush2_1));
    EXPECT_FALSE(faceShown(Face::Blush2_2));
    EXPECT_TRUE(faceShown(Face::Blush2_3));
    EXPECT_FALSE(faceShown(Face::Blush2_4));

    restoreLoadTimeGlobals();
    SelectedItem[11] = 2;
    enter();
    EXPECT_FALSE(faceShown(Face::Blush2_1)) << "only exactly 1 shows the overlay";
}

TEST_F(MakeupFace, JewelleryIsWidenedOnTheFace) {
    SelectedItem[9] = 2;
    enter();
    vx::Sprite* earrings = view->face(Face::Earrings);
    EXPECT_FLOAT_EQ(earrings->getScaleX(), 1.2f);
    EXPECT_FLOAT_EQ(earrings->getScaleY(), 1.0f);
    // The necklace is widened too, though only the earrings' entry was set: the scale does not
    // depend on a choice.
    EXPECT_FLOAT_EQ(view->face(Face::Necklace)->getScaleX(), 1.2f);
}

TEST_F(MakeupFace, HintPicturesNeverShow) {
    enter();
    // Checked on each of 90 frames, so a picture that only flashed up during the opening would be
    // caught.
    for (int frame = 0; frame < 90; ++frame) {
        step();
        for (int i = 0; i < makeup::kHintCount; ++i) ASSERT_EQ(view->hintPicture(i)->getOpacity(), 0);
    }
}

TEST_F(MakeupFace, TheSceneIsSquashedAndTheShelvesWaitOffScreen) {
    enter();
    EXPECT_FLOAT_EQ(view->getScaleY(), makeup::kLayerSquash);
    EXPECT_EQ(view->currentPage(), 1);
    EXPECT_EQ(view->page(1)->getPosition(), vx::Vec2(0, -100));
    // Pages not yet reached wait one window width, 768, to the right of the current one.
    for (int p = 2; p <= makeup::kPageCount; ++p)
        EXPECT_EQ(view->page(p)->getPosition(), vx::Vec2(768, -100));
    for (int s = 0; s < makeup::kShelfCount; ++s) {
        EXPECT_EQ(view->shelf(s)->getPositionX(), -500);
        // The shelf's own x does not prove that its items are hidden, so the first child's place
        // in the window is checked as well.
        EXPECT_LT(seen(view->shelf(s)->getChildren().front()).x, 0) << "out of sight";
    }
    EXPECT_EQ(view->prevPageButton()->getOpacity(), 150);
    // Every page tool stands in the bottom strip of the window.
    for (int p = 1; p <= makeup::kPageCount; ++p)
        for (int k = 0; view->pageTarget(p, k); ++k) {
            // pageTarget() gives null past a page's last tool, which is what ends the inner loop.
            const float y = seen(view->pageTarget(p, k)).y;
            EXPECT_GT(y, 0) << p << "/" << k;
            EXPECT_LT(y, 200) << p << "/" << k;
        }
}

TEST_F(MakeupFace, ColourIconsAndLipsticksCarryTheirShadows) {
    enter();
    for (int page : {5, 6}) {
        vx::Sprite* icon = view->pageTarget(page, 0);
        ASSERT_EQ(icon->getChildrenCount(), 1u);
        vx::Node* shadow = icon->getChildren()[0];
        const vx::Size size = icon->getContentSize();
        EXPECT_EQ(shadow->getPosition(), vx::Vec2(size.width / 2, size.height / 8)) << page;
        // A negative order draws the child behind its parent, so the shadow lies under the icon.
        EXPECT_EQ(shadow->getLocalZOrder(), -1);
    }
    for (int page : {10, 11}) {
        vx::Sprite* lipstick = view->pageTarget(page, 7);
        EXPECT_EQ(lipstick->getAnchorPoint(), vx::Vec2(0.5f, 0));
        ASSERT_EQ(lipstick->getChildrenCount(), 1u);
        // The lipstick's shadow has a fixed offset, where the colour icons' shadow is placed by
        // the icon's size.
        EXPECT_EQ(lipstick->getChildren()[0]->getPosition(), vx::Vec2(-10, -10)) << page;
    }
}

}  // namespace

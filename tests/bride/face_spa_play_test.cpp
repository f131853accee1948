// The whole face spa played with a finger, page by page, from the first soap
// to the celebration and the next button.
#include <gtest/gtest.h>

#include "bride/Phase2_SpaView.h"
#include "bride/Phase3_MakeupView.h"
#include "engine/scene/Sprite.h"
#include "tests/bride/FaceSpaHarness.h"

namespace {

using bride_test::FaceSpaHarness;
using FaceSpaPlay = FaceSpaHarness;

// Plays the treatment in panel order, from page 1 to page 8 without page 3, using touches alone.
// On each page a tool is taken up and moved until its step flag turns true, and the finger is then
// lifted before the next tool. The waits matter as much as the touches, because running effects
// can lock the arrows or switch input off. The celebration must stay silent until powder, the last
// step, is done, and the next button then leads to the makeup scene.
TEST_F(FaceSpaPlay, EveryStepByDragToTheCelebrationAndOn) {
    ASSERT_NE(enterSpa(), nullptr);
    advance(1.3f);
    auto flags = [this] { return spa->steps(); };

    // Page 1: foam, shower, towel.
    tapOn(spa->tool(1));
    touchDown(spa::kBubblePoints[0]);
    for (int i = 0; i < spa::kBubbles; ++i) touchMove(spa::kBubblePoints[i]);
    // The loop's first move starts where the finger already rests, so this return to the first
    // point gives that bubble a move with real distance.
    touchMove(spa::kBubblePoints[0]);
    touchUp(spa::kBubblePoints[0]);
    ASSERT_TRUE(flags().soapDone);
    advance(0.5f);

    takeUp(4);
    touchMove(showerOnFace());
    ASSERT_TRUE(stepUntil([&] { return flags().shower1Done; }, 3.0f));
    touchUp(showerOnFace());
    // The towel is built at opacity 150 and becomes fully opaque once the shower before it is
    // done.
    EXPECT_EQ(spa->tool(5)->getOpacity(), 255);

    takeUp(5);
    // The condition does the wiping itself: it passes over the drops again at each check until the
    // flag turns true or 6 s run out.
    ASSERT_TRUE(stepUntil(
        [&] {
            wipeEveryDrop();
            return flags().towel1Done;
        },
        6.0f));
    touchUp(towelOverDrop(0));
    advance(1.1f);
    turn(true);
    ASSERT_EQ(spa->currentPage(), 2);

    // Page 2: the blue mask, its shower and towel.
    takeUp(6);
    paintEveryMark(blueBrush());
    touchUp(spa::kCoveragePoints[0]);
    ASSERT_TRUE(flags().blueMaskDone);
    takeUp(9);
    touchMove(showerOnFace());
    ASSERT_TRUE(stepUntil([&] { return flags().shower2Done; }, 3.0f));
    touchUp(showerOnFace());
    takeUp(8);
    ASSERT_TRUE(stepUntil(
        [&] {
            wipeEveryDrop();
            return flags().towel2Done;
        },
        6.0f));
    touchUp(towelOverDrop(0));
    advance(1.2f);
    turn(true);
    ASSERT_EQ(spa->currentPage(), 4);

    // Page 4: the orange mask, its shower and towel.
    takeUp(14);
    paintEveryMark(orangeBrush());
    touchUp(spa::kCoveragePoints[0]);
    ASSERT_TRUE(flags().orangeMaskDone);
    takeUp(16);
    touchMove(showerOnFace());
    ASSERT_TRUE(stepUntil([&] { return flags().shower3Done; }, 3.0f));
    touchUp(showerOnFace());
    takeUp(15);
    ASSERT_TRUE(stepUntil(
        [&] {
            wipeEveryDrop();
            return flags().towel3Done;
        },
        6.0f));
    touchUp(towelOverDrop(0));
    advance(1.2f);
    turn(true);
    ASSERT_EQ(spa->currentPage(), 5);

    // Page 5: a pair of eye masks on, then off.
    takeUp(18);
    touchMove(pieceOverLeftEye());
    touchUp(pieceOverLeftEye());
    takeUp(19);
    touchMove(pieceOverRightEye());
    touchUp(pieceOverRightEye());
    ASSERT_TRUE(spa->leftEyeMask()->isVisible());
    ASSERT_TRUE(spa->rightEyeMask()->isVisible());
    tapOn(spa->leftEyeMask());
    // Taking a mask off stops input for 1 s, so a tap on the second mask before that would be
    // lost.
    advance(1.1f);
    tapOn(spa->rightEyeMask());
    ASSERT_TRUE(flags().eyeMaskDone);
    advance(1.6f);
    turn(true);
    ASSERT_EQ(spa->currentPage(), 6);

    // Page 6: the nose strip.
    takeUp(30);
    touchMove({400, 440});
    ASSERT_TRUE(flags().noseStripDone);
    // The strip keeps input switched off for about 3.5 s; lifting the finger earlier would go
    // unnoticed and leave the tool held.
    advance(3.6f);
    touchUp({400, 440});
    turn(true);
    ASSERT_EQ(spa->currentPage(), 7);

    // Page 7: dark circles, then the brow hairs one by one.
    takeUp(31);
    ASSERT_TRUE(stepUntil(
        [&] {
            touchMove({467, 374});
            touchMove({300, 370});
            return flags().darkCirclesDone;
        },
        4.0f));
    touchUp({300, 370});
    takeUp(32);
    for (int i = 0; i < spa::kBrowHairs; ++i) {
        // The tweezers' tip rides away from the finger, hence the offset of 40 to the left and 200
        // below the hair. They pluck one hair per half second, so 0.55 s must pass between two
        // hairs.
        for (const vx::Vec2& hair : {spa::kBrowHairsLeft[i], spa::kBrowHairsRight[i]}) {
            touchMove(hair + vx::Vec2(-40, -200));
            advance(0.55f);
        }
    }
    ASSERT_TRUE(flags().eyebrowsDone);
    touchUp({300, 450});
    advance(0.6f);
    turn(true);
    ASSERT_EQ(spa->currentPage(), 8);

    // Page 8: the glow pack, then powder.
    takeUp(34);
    paintEveryMark(glowBrush());
    touchUp(spa::kCoveragePoints[0]);
    ASSERT_TRUE(flags().glowPackDone);
    EXPECT_TRUE(effectPlays("WOW MY FACE LOOKS SO BEAUTIFUL NOW .mp3").empty());
    takeUp(36);
    // Powder needs 100 moves in a row over the face. Shifting x between 380 and 381 makes
    // successive moves differ while staying over it.
    for (int i = 0; i < 100; ++i) touchMove({380.0f + (i % 2), 450});
    touchUp({380, 450});
    ASSERT_TRUE(flags().powderDone);

    step(2);
    EXPECT_EQ(effectPlays("WOW MY FACE LOOKS SO BEAUTIFUL NOW .mp3").size(), 1u);
    advance(0.5f);
    EXPECT_GT(spa->next()->getNumberOfRunningActions(), 0u) << "the next button pulses";

    tapOn(spa->next());
    advance(1.7f);
    EXPECT_NE(runningLayer<Phase3_MakeupView>(), nullptr);
}

}  // namespace

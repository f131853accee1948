// The face spa's later tools with real touches: eye masks and their pair test,
// the nose strip, dark circles, tweezers, powder, the eyes' blinking; and the
// page-3 pimple tools, which the panel never offers, driven directly.
#include <gtest/gtest.h>

#include <vector>

#include "bride/Phase2_SpaView.h"
#include "common/ParticleSetup.h"
#include "engine/scene/Sprite.h"
#include "tests/bride/FaceSpaHarness.h"

namespace {

// Works the later tools through takeUp(), touchMove() and touchUp(), then compares the step flags
// with what the sprites show. lay() and takeOff() wrap the eye mask gestures so that the pair
// tests can combine pieces freely. Many results hang on a number of moves or on elapsed time, so
// the tests stop just short of a limit, check, and then cross it. Page 3 can't be reached by the
// arrows, so its tools are made visible and picked up at their places on the panel.
class FaceSpaTools : public bride_test::FaceSpaHarness {
  protected:
    void SetUp() override {
        FaceSpaHarness::SetUp();
        ASSERT_NE(enterSpa(), nullptr);
        advance(1.3f);
    }
    std::size_t smallBursts() const {
        std::size_t n = 0;
        for (vx::Node* child : prtcl_P2->getChildren())
            if (child->getLocalZOrder() == ParticleSetup::kSmallZOrder) ++n;
        return n;
    }
    void lay(int piece, bool left) {
        takeUp(piece);
        const vx::Vec2 at = left ? pieceOverLeftEye() : pieceOverRightEye();
        touchMove(at);
        touchUp(at);
    }
    void takeOff(bool left) {
        tapOn(left ? spa->leftEyeMask() : spa->rightEyeMask());
        advance(1.1f);  // input comes back after 1 s
    }
    // Both sprites are checked because the eyes are two separate pictures: showing the closed one
    // without hiding the open one doesn't count as shut.
    bool eyesShut() const { return spa->closedEyes()->isVisible() && !spa->openEyes()->isVisible(); }
};

// One pairing of pieces: the ids laid on the left and right eye, and whether taking both off
// should finish the step. The name becomes part of the test's name, so it must be unique and hold
// only letters, digits and underscores.
struct PairCase {
    const char* name;
    int left, right;
    bool done;
};

class EyeMaskPairs : public FaceSpaTools, public ::testing::WithParamInterface<PairCase> {};

TEST_P(EyeMaskPairs, BothMasksOffFinishTheStepOnlyForOnePlatesPieces) {
    const PairCase& c = GetParam();
    goToPage(5);
    lay(c.left, true);
    lay(c.right, false);
    ASSERT_TRUE(spa->leftEyeMask()->isVisible());
    ASSERT_TRUE(spa->rightEyeMask()->isVisible());
    EXPECT_TRUE(eyesShut());
    takeOff(true);
    EXPECT_FALSE(spa->steps().eyeMaskDone);
    takeOff(false);
    EXPECT_EQ(spa->steps().eyeMaskDone, c.done);
    advance(0.15f);
    EXPECT_EQ(smallBursts(), c.done ? 1u : 0u);
    EXPECT_FALSE(eyesShut()) << "the eyes open once both masks are off";
}

// Pieces pair up as 18 with 19, 21 with 22, 24 with 25 and 27 with 28. Sides don't matter, so 28
// and 27 pass, but 22 and 24 come from two plates and fail.
INSTANTIATE_TEST_SUITE_P(Plates, EyeMaskPairs,
                         ::testing::Values(PairCase{"first_plate", 18, 19, true},
                                           PairCase{"last_plate_reversed", 28, 27, true},
                                           PairCase{"mixed_plates", 18, 21, false},
                                           PairCase{"same_picture_other_plate", 22, 24, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FaceSpaTools, ThePairTestReadsThePiecesLastLaidOnEachEye) {
    goToPage(5);
    lay(18, true);
    lay(21, false);
    takeOff(false);
    EXPECT_FALSE(spa->steps().eyeMaskDone);
    advance(2.0f);  // piece 21's plate shows it again; 19 was never moved
    lay(19, false);
    ASSERT_TRUE(spa->rightEyeMask()->isVisible());
    // In EyeMaskPairs, taking off the left mask first didn't finish the step. Here it does,
    // because the right eye's earlier removal still counts and the pieces last laid are now 18 and
    // 19.
    takeOff(true);
    EXPECT_TRUE(spa->steps().eyeMaskDone) << "18 and 19 last lay on the eyes, the right mask still on";
    EXPECT_TRUE(spa->rightEyeMask()->isVisible());
}

TEST_F(FaceSpaTools, APieceLetGoAwayFromTheEyesFallsBelowTheFingerAndReturnsToItsPlate) {
    goToPage(5);
    takeUp(24);
    touchMove({600, 300});
    touchUp({600, 300});
    EXPECT_FALSE(spa->leftEyeMask()->isVisible());
    EXPECT_FALSE(spa->rightEyeMask()->isVisible());
    // After half a second the piece has come to rest at y 80, 220 below the point where the finger
    // let go at 300.
    advance(0.5f);
    EXPECT_NEAR(spa->hand(24)->getPositionX(), 600, 0.5f);
    EXPECT_NEAR(spa->hand(24)->getPositionY(), 80, 1.0f);
    EXPECT_GT(spa->tool(24)->getScaleX(), 0.0f) << "back on its plate after 0.5 s";
}

TEST_F(FaceSpaTools, OnPageFiveWithNoMaskTheEyesStayOpen) {
    goToPage(5);
    for (int i = 0; i < 8; ++i) {
        advance(0.5f);
        EXPECT_TRUE(spa->openEyes()->isVisible()) << "at " << (i + 1) * 0.5f << " s";
    }
    turn(true);
    bool blinked = false;
    // A blink is brief, so this looks after every single frame, for up to 240 frames or 4 s, and
    // stops at the first closed eye.
    for (int i = 0; i < 4 * 60 && !blinked; ++i) {
        step();
        blinked = spa->closedEyes()->isVisible();
    }
    EXPECT_TRUE(blinked) << "off page 5 the blink comes back";
}

TEST_F(FaceSpaTools, TheNoseStripBurstsOnlyTheFirstTimeAndLocksInput) {
    goToPage(6);
    takeUp(30);
    EXPECT_EQ(effectPlays("AWW THIS UGLI BLACKHEADS .mp3").size(), 1u);
    touchMove({400, 440});
    EXPECT_TRUE(spa->steps().noseStripDone);
    EXPECT_FALSE(spa->nose()->isVisible());
    EXPECT_TRUE(spa->strip()->isVisible());
    EXPECT_FALSE(dispatcher()->isEnabled());
    // At 2.1 s the strip has shrunk to nothing but still counts as visible; it is hidden by the
    // next check, at 2.6 s.
    advance(2.1f);
    EXPECT_EQ(smallBursts(), 1u) << "2 s later";
    EXPECT_EQ(spa->strip()->getScaleX(), 0.0f) << "peeling off";
    advance(0.5f);
    EXPECT_FALSE(spa->strip()->isVisible());
    EXPECT_EQ(effectPlays("tape release.mp3").size(), 1u);
    // 2.1 + 0.5 + 0.8 = 3.4 s finds input still off and 3.6 s finds it on, so the lock ends
    // between the two.
    advance(0.8f);
    EXPECT_FALSE(dispatcher()->isEnabled()) << "3.4 s in";
    advance(0.2f);
    EXPECT_TRUE(dispatcher()->isEnabled());
    touchUp({400, 440});

    takeUp(30);
    EXPECT_EQ(effectPlays("AWW THIS UGLI BLACKHEADS .mp3").size(), 1u) << "the nose is clean now";
    touchMove({430, 470});
    EXPECT_EQ(effectPlays("tape apply.mp3").size(), 2u);
    // The first burst came about 2 s after the strip was laid, so 2.5 s is long enough for a
    // second one to have appeared.
    advance(2.5f);
    EXPECT_EQ(smallBursts(), 1u) << "no second burst";
}

TEST_F(FaceSpaTools, ADarkCircleGoesInFiftyTouchingMoves) {
    goToPage(7);
    takeUp(31);
    // A touching move takes 5 off the opacity: 255 - 49 * 5 = 10. That is under 11, so the
    // fiftieth move clears the circle instead of leaving 5.
    for (int i = 0; i < 49; ++i) touchMove({467.0f + (i % 2), 374});
    EXPECT_EQ(spa->darkRight()->getOpacity(), 10);
    touchMove({467, 374});
    EXPECT_EQ(spa->darkRight()->getOpacity(), 0) << "below 11 it goes at once";
    EXPECT_EQ(spa->darkLeft()->getOpacity(), 255);
    EXPECT_FALSE(spa->steps().darkCirclesDone);
    for (int i = 0; i < 50; ++i) touchMove({300.0f + (i % 2), 370});
    EXPECT_TRUE(spa->steps().darkCirclesDone);
    EXPECT_EQ(spa->currentTool(), 0);
}

TEST_F(FaceSpaTools, TheTweezersPluckOneHairPerHalfSecond) {
    goToPage(7);
    takeUp(32);
    // The tip over the first two left hairs at once.
    const vx::Vec2 finger(290, 454);
    touchMove(finger);
    auto plucked = [this] {
        int n = 0;
        // A plucked hair carries tag 10. Both brows are counted, so a hair taken from the wrong
        // side would show up as well.
        for (int i = 0; i < spa::kBrowHairs; ++i)
            n += (spa->hairLeft(i)->getTag() == 10) + (spa->hairRight(i)->getTag() == 10);
        return n;
    };
    EXPECT_EQ(plucked(), 1);
    // A move lasts one frame of 1/60 s. The first move and these 27 make 28 frames, or 0.47 s;
    // four more make 32, or 0.53 s, just past the half second.
    for (int i = 0; i < 27; ++i) touchMove(finger + vx::Vec2(i % 2, 0));
    EXPECT_EQ(plucked(), 1) << "0.47 s later";
    for (int i = 0; i < 4; ++i) touchMove(finger + vx::Vec2(i % 2, 0));
    EXPECT_EQ(plucked(), 2) << "0.53 s later";
    EXPECT_FALSE(spa->hairLeft(0)->isVisible());
    EXPECT_FALSE(spa->hairLeft(1)->isVisible());
}

TEST_F(FaceSpaTools, PowderNeedsAHundredMovesInARowOverTheFace) {
    goToPage(8);
    takeUp(36);
    auto over = [this](int moves) {
        for (int i = 0; i < moves; ++i) touchMove({380.0f + (i % 2), 450});
    };
    over(99);
    EXPECT_EQ(spa->powderMoves(), 99);
    // A single move off the face sets the count to zero. The next 99 therefore don't finish the
    // step, though 198 have been made in total; the hundredth in a row does.
    touchMove({380, 100});
    EXPECT_EQ(spa->powderMoves(), 0) << "off the face the count starts again";
    over(99);
    EXPECT_FALSE(spa->steps().powderDone);
    over(1);
    EXPECT_TRUE(spa->steps().powderDone);
    EXPECT_EQ(spa->currentTool(), 0);
}

TEST_F(FaceSpaTools, ThePageThreeToolsRemoveThePimplesAndTheirMarks) {
    // No arrow opens page 3: show its tools as the panel would and take them up.
    spa->page(1)->setVisible(false);
    // This is the scale a tool has once its page has grown in: 1 across and scaleY upwards. At
    // scale 0 it couldn't be picked up.
    for (int id = 10; id <= 12; ++id) spa->tool(id)->setScale(1, scaleY);
    touchDown(vx::Vec2(227, 54));
    ASSERT_EQ(spa->currentTool(), 10);
    for (int i = 0; i < spa::kPimples; ++i) {
        // The tip rides 150 above a finger low on the face, 180 above one higher up.
        const vx::Vec2 p = spa::kPimplePoints[i];
        // The finger goes 20 to the left of the pimple and below it. For a pimple at y 600 it
        // would stand at 600 - 150 = 450, within 490, so 150 holds; at y 700 it would be 550, so
        // 180 is used.
        touchMove(p - vx::Vec2(20, p.y - 150 <= 490 ? 150 : 180));
    }
    for (int i = 0; i < spa::kPimples; ++i) EXPECT_EQ(spa->pimple(i)->getScaleX(), 0.0f) << i;
    // Removing a pimple uncovers its mark, which the second tool then has to wipe away.
    for (int i = 0; i < spa::kPimples; ++i) EXPECT_TRUE(spa->pimpleDot(i)->isVisible()) << i;
    EXPECT_EQ(effectPlays("EEE I DON'T LIKE PIMPLES.mp3").size(), 1u);
    touchUp({300, 300});
    // The first tool needs time to go back before another can be taken up.
    advance(0.6f);

    touchDown(vx::Vec2(525, 94));
    ASSERT_EQ(spa->currentTool(), 12);
    for (int i = 0; i < spa::kPimples; ++i) touchMove(spa::kPimplePoints[i] + vx::Vec2(10, -180));
    for (int i = 0; i < spa::kPimples; ++i) EXPECT_EQ(spa->pimpleDot(i)->getScaleX(), 0.0f) << i;
    EXPECT_EQ(effectPlays("ear bud clean.mp3").size(), 5u);
}

}  // namespace

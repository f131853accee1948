// The face spa's panel paging, its refusals, the page change that drops the
// treatment in progress, the one celebration, and leaving for the hub or the
// makeup scene.
#include <gtest/gtest.h>

#include <vector>

#include "app/Globals.h"
#include "bride/LevelScreen.h"
#include "bride/Phase2_SpaView.h"
#include "bride/Phase3_MakeupView.h"
#include "common/ParticleSetup.h"
#include "engine/action/Actions.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/RenderTarget.h"
#include "engine/scene/Sprite.h"
#include "tests/bride/FaceSpaHarness.h"

namespace {

using bride_test::FaceSpaHarness;

// Drives the panel's arrows and the leaving buttons with simulated taps, then reads the outcome
// from the scene nodes, the canvas pixels and the record of played sounds. SetUp() enters the spa
// and lets page one finish growing, so the tests start from a settled panel. expectToolsOf()
// judges the open page by tool scale, while bigBursts() counts celebration bursts by their z order
// under prtcl_P2. Time passes through advance() and step(), so the waits between taps decide
// whether a tap is accepted.
class FaceSpaPaging : public FaceSpaHarness {
  protected:
    // A fatal failure here makes GoogleTest skip the test body, so no test goes on with a null
    // spa. The 1.3 s wait outlasts the tools' growth, which ends 1.2 s after opening.
    void SetUp() override {
        FaceSpaHarness::SetUp();
        ASSERT_NE(enterSpa(), nullptr);
        advance(1.3f);
    }
    // Tools of the open page grown in, every other tool at scale 0.
    void expectToolsOf(int page) {
        // The table is indexed by the page number itself, not by the number less one, and both
        // ends of the tool range belong to the page.
        const spa::Page& p = spa::kPageTools[page];
        for (int id = 1; id <= spa::kTools; ++id) {
            const bool shown = id >= p.firstTool && id <= p.lastTool;
            EXPECT_EQ(spa->tool(id)->getScaleX() > 0, shown) << "page " << page << " tool " << id;
        }
    }
    std::size_t bigBursts() const {
        std::size_t n = 0;
        for (vx::Node* child : prtcl_P2->getChildren())
            if (child->getLocalZOrder() == ParticleSetup::kBigZOrder) ++n;
        return n;
    }
};

TEST_F(FaceSpaPaging, PagesRunOneTwoFourToEightAndBackSkippingThree) {
    const std::vector<int> forward = {2, 4, 5, 6, 7, 8};
    for (int page : forward) {
        turn(true);
        ASSERT_EQ(spa->currentPage(), page);
        expectToolsOf(page);
    }
    EXPECT_EQ(spa->nextArrow()->getOpacity(), 150);
    EXPECT_EQ(spa->prevArrow()->getOpacity(), 255);
    turn(true);
    EXPECT_EQ(spa->currentPage(), 8) << "the dimmed next arrow refuses";

    const std::vector<int> back = {7, 6, 5, 4, 2, 1};
    for (int page : back) {
        turn(false);
        ASSERT_EQ(spa->currentPage(), page);
        expectToolsOf(page);
    }
    EXPECT_EQ(spa->prevArrow()->getOpacity(), 150);
    EXPECT_EQ(spa->nextArrow()->getOpacity(), 255);
    turn(false);
    EXPECT_EQ(spa->currentPage(), 1) << "the dimmed previous arrow refuses";
    for (int id = 10; id <= 12; ++id) EXPECT_EQ(spa->tool(id)->getScaleX(), 0.0f) << "page 3 never shows";
    for (int i = 0; i < spa::kPimples; ++i) EXPECT_TRUE(spa->pimple(i)->isVisible());
}

TEST_F(FaceSpaPaging, AnArrowIsRefusedWhileItSquashesAndWhileTheBackgroundIsBusy) {
    tapOn(spa->nextArrow());
    ASSERT_EQ(spa->currentPage(), 2);
    // Refusal at 0.35 s and acceptance at 0.35 + 0.1 = 0.45 s bracket the squash. The refused tap
    // must not start the wait anew, or the third tap would fail too.
    advance(0.35f);
    tapOn(spa->nextArrow());
    EXPECT_EQ(spa->currentPage(), 2) << "still squashing 0.35 s later";
    advance(0.1f);
    tapOn(spa->nextArrow());
    EXPECT_EQ(spa->currentPage(), 4) << "answers once the squash is over";
    advance(0.45f);

    // A tool's timing action on the background locks both arrows.
    spa->backgroundSprite()->runAction(vx::DelayTime::create(1.0f));
    // At 0.95 s the one-second action still runs and the arrow refuses; at 1.05 s it has ended,
    // and the same tap goes from page 4 back to 2.
    advance(0.95f);
    tapOn(spa->prevArrow());
    EXPECT_EQ(spa->currentPage(), 4);
    advance(0.1f);
    tapOn(spa->prevArrow());
    EXPECT_EQ(spa->currentPage(), 2);
}

TEST_F(FaceSpaPaging, APageChangeDropsAPreparedMaskAndKeepsTheGlow) {
    spa->mask()->setVisible(true);
    spa->reset();
    spa->reset2();
    // Tag 2 stands for a prepared canvas and tag 1 for a cleared one; reset() prepares the mask's
    // canvas, reset2() the glow's.
    ASSERT_EQ(spa->maskTarget()->getTag(), 2);
    std::vector<uint8_t> px;
    ASSERT_TRUE(spa->maskTarget()->readPixels(387, 600, 1, 1, px));
    EXPECT_EQ(px[3], 255) << "the snapshot of the face covers the mask";
    // Shrinking a mark by hand imitates one the brush has covered, so a scale of 1 after the turn
    // shows that the page change restores it.
    spa->mark(3)->setScale(0);

    turn(true);
    EXPECT_EQ(spa->maskTarget()->getTag(), 1);
    ASSERT_TRUE(spa->maskTarget()->readPixels(387, 600, 1, 1, px));
    EXPECT_EQ(px[3], 0) << "the half-painted mask is gone";
    EXPECT_FALSE(spa->mask()->isVisible());
    EXPECT_EQ(spa->covered(), 0);
    EXPECT_FLOAT_EQ(spa->mark(3)->getScaleX(), 1.0f);
    EXPECT_EQ(spa->glowTarget()->getTag(), 2) << "what was painted of the glow stays";
    ASSERT_TRUE(spa->glowTarget()->readPixels(387, 600, 1, 1, px));
    EXPECT_EQ(px[3], 255);
}

TEST_F(FaceSpaPaging, PreparingACanvasTwiceDoesNothingTheSecondTime) {
    spa->reset();
    ASSERT_EQ(spa->maskTarget()->getTag(), 2);
    // A second snapshot would replace this red, so reading red 255 and green 0 afterwards shows
    // that reset() left the canvas alone. Opacity 90 serves the same purpose for the mask sprite.
    spa->maskTarget()->clear(1, 0, 0, 1);  // stands for a stroke painted since
    spa->mask()->setOpacity(90);
    spa->reset();
    EXPECT_EQ(spa->maskTarget()->getTag(), 2);
    EXPECT_EQ(spa->mask()->getOpacity(), 90);
    std::vector<uint8_t> px;
    ASSERT_TRUE(spa->maskTarget()->readPixels(387, 600, 1, 1, px));
    EXPECT_EQ(px[0], 255);
    EXPECT_EQ(px[1], 0);

    spa->clear();
    EXPECT_EQ(spa->maskTarget()->getTag(), 1);
    spa->reset();
    EXPECT_EQ(spa->mask()->getOpacity(), 255) << "prepared again after a clear";
}

TEST_F(FaceSpaPaging, EveryStepDoneCelebratesExactlyOnce) {
    Phase2_SpaView::Steps s = allSteps();
    s.eyeMaskDone = false;
    s.pimplesDone = s.marksDone = false;  // the test marks these itself
    spa->setSteps(s);
    advance(0.5f);
    EXPECT_EQ(bigBursts(), 0u) << "one step short";
    EXPECT_TRUE(effectPlays("WOW MY FACE LOOKS SO BEAUTIFUL NOW .mp3").empty());
    EXPECT_TRUE(spa->steps().pimplesDone);
    EXPECT_TRUE(spa->steps().marksDone);

    // This local copy still holds false for pimplesDone and marksDone, so the single step() below
    // has to settle those two as well as start the voice.
    s.eyeMaskDone = true;
    spa->setSteps(s);
    step();
    EXPECT_EQ(effectPlays("WOW MY FACE LOOKS SO BEAUTIFUL NOW .mp3").size(), 1u);
    EXPECT_EQ(bigBursts(), 0u) << "the burst waits 0.1 s";
    advance(0.12f);
    EXPECT_EQ(bigBursts(), 1u);
    EXPECT_EQ(spa->next()->getNumberOfRunningActions(), 1u) << "the next button pulses";
    advance(0.07f);
    EXPECT_LT(spa->next()->getScaleX(), 0.92f) << "0.2 s into the pulse";
    advance(3.0f);
    EXPECT_EQ(effectPlays("WOW MY FACE LOOKS SO BEAUTIFUL NOW .mp3").size(), 1u);
    EXPECT_EQ(bigBursts(), 1u);
    EXPECT_EQ(effectPlays("PARTICLE.mp3").size(), 1u);
}

TEST_F(FaceSpaPaging, HomeLeavesForTheHubHalfASecondLaterAndASecondTapIsNotReceived) {
    tapOn(spa->home());
    EXPECT_FALSE(dispatcher()->isEnabled());
    EXPECT_EQ(effectPlays("Other button.mp3").size(), 1u);
    // 0.2 + 0.25 = 0.45 s stays short of the half second and the next 0.1 s passes it; the last
    // 1.1 s let the scene change finish.
    advance(0.2f);
    tapOn(spa->next());
    advance(0.25f);
    EXPECT_NE(runningLayer<Phase2_SpaView>(), nullptr) << "still here just before 0.5 s";
    advance(0.1f);
    advance(1.1f);
    EXPECT_NE(runningLayer<LevelScreen>(), nullptr);
    EXPECT_EQ(effectPlays("Other button.mp3").size(), 1u) << "the second tap was never received";
}

TEST_F(FaceSpaPaging, NextLeavesForTheMakeupSceneEvenBeforeAnyStep) {
    tapOn(spa->next());
    advance(0.55f);
    advance(1.1f);
    EXPECT_NE(runningLayer<Phase3_MakeupView>(), nullptr);
}

TEST_F(FaceSpaPaging, TheBackKeyDoesNothing) {
    pressKey();
    advance(0.5f);
    EXPECT_NE(runningLayer<Phase2_SpaView>(), nullptr);
}

}  // namespace

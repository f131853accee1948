// The face spa's cleansing cycle with real touches: foam from the soaps, the
// shower's per-frame rinse, the drops it leaves and the towel that wipes them.
#include <gtest/gtest.h>

#include "bride/Phase2_SpaView.h"
#include "common/ParticleSetup.h"
#include "engine/scene/Sprite.h"
#include "tests/bride/FaceSpaHarness.h"

namespace {

// The tests play the cycle by touch: a soap makes foam, the shower rinses it one bubble a frame
// and leaves drops, and the towel wipes the drops. Each stage sets its flag in steps() only when
// its work is complete, and makes the next tool usable. The harness's touchMove runs a frame, so
// moves count as time in the rinse and sound tests.
class FaceSpaCleansing : public bride_test::FaceSpaHarness {
  protected:
    void SetUp() override {
        FaceSpaHarness::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use spa
        // without a null check.
        ASSERT_NE(enterSpa(), nullptr);
        advance(1.3f);
    }
    // Small bursts are told from other children of the particle layer by their z order alone.
    std::size_t smallBursts() const {
        std::size_t n = 0;
        for (vx::Node* child : prtcl_P2->getChildren())
            if (child->getLocalZOrder() == ParticleSetup::kSmallZOrder) ++n;
        return n;
    }
    // Chooses the soap with a tap, then makes one unbroken drag over all the bubble points. The
    // finger lifts where it started, at point 0.
    void foamAll(int soap = 1) {
        tapOn(spa->tool(soap));
        touchDown(spa::kBubblePoints[0]);
        for (int i = 0; i < spa::kBubbles; ++i) touchMove(spa::kBubblePoints[i]);
        touchMove(spa::kBubblePoints[0]);
        touchUp(spa::kBubblePoints[0]);
        advance(0.5f);  // the bubbles finish growing
    }
    void showerOn(int id) {
        takeUp(id);
        touchMove(showerOnFace());
    }
    // Counts the drops that can be seen. This can differ from dropsStillOn(), which also includes
    // a hidden drop that has not been wiped.
    int shownDrops() const {
        int n = 0;
        for (int i = 0; i < spa::kDrops; ++i) n += spa->drop(i)->isVisible() ? 1 : 0;
        return n;
    }
};

TEST_F(FaceSpaCleansing, EachBubbleCountsOnceAndTheFoamNeedsAllEightyOne) {
    tapOn(spa->tool(2));
    EXPECT_TRUE(spa->isSoapInHand());
    EXPECT_EQ(spa->currentTool(), 0) << "a soap takes no id";
    EXPECT_FLOAT_EQ(spa->tool(2)->getPositionY(), 49.0f) << "the chosen tube stands up and wobbles";
    touchDown(spa::kBubblePoints[0]);
    touchMove(spa::kBubblePoints[0]);
    // One touch may uncover several bubbles, so the number is kept and not assumed to be 1.
    const int first = spa->shownBubbles();
    EXPECT_GT(first, 0);
    touchMove(spa::kBubblePoints[0]);
    touchMove(spa::kBubblePoints[0]);
    EXPECT_EQ(spa->shownBubbles(), first) << "bubbles already shown are not counted again";

    // Everywhere but over the last bubble: one short of the foam.
    vx::Sprite* last = spa->bubble(spa::kBubbles - 1);
    // The boxes overlap, so the last bubble could be uncovered from a neighbour's point. Points
    // inside its box are left out to keep it hidden.
    for (int i = 0; i < spa::kBubbles; ++i)
        if (!last->getBoundingBox().containsPoint(spa::kBubblePoints[i])) touchMove(spa::kBubblePoints[i]);
    EXPECT_FALSE(last->isVisible());
    EXPECT_LT(spa->shownBubbles(), spa::kBubbles);
    EXPECT_FALSE(spa->steps().soapDone);
    touchMove(spa::kBubblePoints[spa::kBubbles - 1]);
    EXPECT_EQ(spa->shownBubbles(), spa::kBubbles);
    EXPECT_TRUE(spa->steps().soapDone);
    // The burst comes shortly after the foam is complete, not in the same frame.
    advance(0.15f);
    EXPECT_EQ(smallBursts(), 1u);
    EXPECT_EQ(spa->bubble(5)->getTexture(), spa->bubble(6)->getTexture());
    touchUp(spa::kBubblePoints[0]);
    EXPECT_TRUE(spa->isSoapInHand()) << "the soap stays chosen until another tool is taken up";
}

TEST_F(FaceSpaCleansing, TheShowerPopsOneBubbleAFrameOnlyWhileItsProbeIsOverTheFace) {
    foamAll();
    // Taking up the shower is not enough: the rinse depends on where its probe is, so it is first
    // held off the face for ten frames.
    takeUp(4);
    touchMove({700, 150});
    step(10);
    EXPECT_EQ(spa->shownBubbles(), spa::kBubbles) << "off the face nothing pops";
    touchMove(showerOnFace());
    // The move itself takes a frame, so one bubble has gone already; four more frames make five.
    EXPECT_EQ(spa->shownBubbles(), spa::kBubbles - 1);
    step(4);
    EXPECT_EQ(spa->shownBubbles(), spa::kBubbles - 5);
    touchMove({700, 150});
    step(5);
    EXPECT_EQ(spa->shownBubbles(), spa::kBubbles - 5) << "the rinse pauses away from the face";
    touchMove(showerOnFace());
    // At one bubble a frame the remaining 76 take about 1.3 s, well inside the 3 s limit.
    ASSERT_TRUE(stepUntil([&] { return spa->steps().shower1Done; }, 3.0f));
    EXPECT_EQ(spa->currentTool(), 0) << "the shower went back";
    EXPECT_EQ(spa->tool(5)->getOpacity(), 255) << "the towel is usable";
    EXPECT_EQ(shownDrops(), spa::kDrops);
}

TEST_F(FaceSpaCleansing, ACleanFaceShowerBringsTheDropsAtOnceWithoutItsFlag) {
    showerOn(4);
    EXPECT_EQ(shownDrops(), spa::kDrops);
    EXPECT_EQ(spa->dropsStillOn(), spa::kDrops);
    EXPECT_EQ(spa->tool(5)->getOpacity(), 255);
    // There was no foam to rinse, so the drops and the towel come but the step does not count as
    // done.
    EXPECT_FALSE(spa->steps().shower1Done);
    // Fatal, because the next lines read entry 0 of the list.
    ASSERT_EQ(effectPlays("Shower.mp3").size(), 1u);
    const unsigned loop = effectPlays("Shower.mp3")[0].id;
    EXPECT_TRUE(effectPlays("Shower.mp3")[0].loop);
    EXPECT_TRUE(audio().isEffectPlaying(loop));
    touchUp(showerOnFace());
    EXPECT_FALSE(audio().isEffectPlaying(loop)) << "the loop stops when the finger lifts";
}

TEST_F(FaceSpaCleansing, TheTowelWipesOnlyDropsThatShow) {
    showerOn(4);
    touchUp(showerOnFace());
    vx::Sprite* hidden = spa->drop(3);
    // Stops the drop's actions first, so that none of them can change it while it is meant to stay
    // hidden.
    hidden->stopAllActions();
    hidden->setVisible(false);
    takeUp(5);
    wipeEveryDrop();
    // A drop that cannot be seen is not wiped, so the towel step stays open until it shows and is
    // wiped as well.
    EXPECT_EQ(spa->dropsStillOn(), 1) << "the hidden drop still counts";
    EXPECT_FALSE(spa->steps().towel1Done);
    hidden->setVisible(true);
    wipeEveryDrop();
    EXPECT_EQ(spa->dropsStillOn(), 0);
    EXPECT_TRUE(spa->steps().towel1Done);
    EXPECT_EQ(effectPlays("I FEEL SO FRESH .mp3").size(), 1u);
    EXPECT_EQ(spa->tool(5)->getOpacity(), 150);
}

TEST_F(FaceSpaCleansing, TheTowelRubSoundStartsAtMostOnceASecond) {
    showerOn(4);
    touchUp(showerOnFace());
    takeUp(5);
    touchMove({380, 450});
    EXPECT_EQ(effectPlays("towel RUB.mp3").size(), 1u);
    // Each move takes a frame of 1/60 s, so 57 of them make 0.95 s and five more make 1.03 s. The
    // finger shifts by one point each time, so the rubbing goes on.
    for (int i = 0; i < 57; ++i) touchMove({380.0f + (i % 2), 450});
    EXPECT_EQ(effectPlays("towel RUB.mp3").size(), 1u) << "0.95 s later";
    for (int i = 0; i < 5; ++i) touchMove({380.0f + (i % 2), 450});
    EXPECT_EQ(effectPlays("towel RUB.mp3").size(), 2u) << "1.03 s later";
}

TEST_F(FaceSpaCleansing, RinsingAMaskThatIsNotPaintedCompletesNothingAndStartsTheCountAgain) {
    turn(true);
    advance(0.3f);
    takeUp(6);
    // The brush sits at an offset from the finger. Taking the offset away puts the brush, not the
    // finger, on the coverage point.
    for (int i = 0; i < 30; ++i) touchMove(spa::kCoveragePoints[i] - blueBrush());
    touchUp(spa::kCoveragePoints[29] - blueBrush());
    EXPECT_EQ(spa->covered(), 30);
    advance(1.2f);
    takeUp(9);
    touchMove(showerOnFace());
    // The mask loses 3 of its 255 a frame. The move onto the face was the first frame, so after 83
    // more its opacity is 255 - 84 * 3 = 3, and the 85th frame brings it to 0.
    step(83);
    EXPECT_GT(spa->mask()->getOpacity(), 0);
    EXPECT_TRUE(spa->mask()->isVisible());
    step(1);
    EXPECT_EQ(spa->mask()->getOpacity(), 0) << "85 frames from 255";
    // Hiding the mask and clearing the count happen in the frame after it has faded out, so both
    // need one more step.
    step(1);
    EXPECT_FALSE(spa->mask()->isVisible());
    EXPECT_EQ(spa->covered(), 0);
    EXPECT_FLOAT_EQ(spa->mark(0)->getScaleX(), 1.0f);
    // Only 30 points were painted, so this rinse undoes the mask instead of finishing the step:
    // the dirt stays and tool 8 can be used.
    EXPECT_FALSE(spa->steps().shower2Done);
    EXPECT_TRUE(spa->blueDirt()->isVisible());
    EXPECT_EQ(spa->tool(8)->getOpacity(), 255);
}

}  // namespace

// The fixture lives in the unnamed namespace closed above, but it can still be named here because
// this is the same source file.
TEST_F(FaceSpaCleansing, ACancelledShowerDragEndsAsALift) {
    showerOn(4);
    ASSERT_EQ(effectPlays("Shower.mp3").size(), 1u);
    const unsigned loop = effectPlays("Shower.mp3")[0].id;
    ASSERT_TRUE(audio().isEffectPlaying(loop));
    // A cancel sends no lift afterwards, so it has to stop the sound loop and put the shower back
    // by itself; otherwise the loop would go on with no finger down.
    touchCancel(showerOnFace());
    EXPECT_FALSE(audio().isEffectPlaying(loop));
    EXPECT_EQ(spa->currentTool(), 0);
    // The tool's return to the panel is checked after a frame has run, unlike the tool id, which
    // is already 0.
    step();
    EXPECT_GT(spa->tool(4)->getScaleX(), 0.0f) << "back on the panel";
    EXPECT_EQ(spa->hand(4)->getScaleX(), 0.0f);
    takeUp(4);
    EXPECT_EQ(spa->currentTool(), 4) << "the next touch takes it up again";
    touchUp(seen(spa->tool(4)));
}

// The spa's shared wash work: stamps wiping the face copy along the finger's
// path, the foam and its step, the shower's ticks (drops, a mask fading, foam
// shrinking), the shower area's edges and the step marking with its praise.
#include <gtest/gtest.h>

#include <vector>

#include "engine/base/Random.h"
#include "engine/render/TextureCache.h"
#include "tests/salon/SpaHarness.h"

namespace {

using namespace salonspa;
using vx::Vec2;

class SpaWash : public salon_test::SpaHarness {
  protected:
    // The alpha of the face copy at a point of the layer.
    int copyAlpha(const Vec2& p) {
        std::vector<uint8_t> rgba;
        if (!spa->faceCopyTexture->readPixels(static_cast<int>(p.x), static_cast<int>(p.y), 1, 1, rgba))
            return -1;
        return rgba[3];
    }
    // Page 1, the brush picked (a new painting: the face copied over the mask),
    // the finger still down where it picked.
    void brushInHand() {
        goToPage(1);
        downOn(spa->maskBrushes[0].get());
    }
    // The shower held with its spray point at `spray`.
    void showerAt(const Vec2& spray) {
        downOn(spa->shower.get());
        moveAt(spray - Vec2(0, spa->shower->getContentSize().height - 35));
    }
    static bool isTexture(vx::Sprite* sprite, const char* file) {
        return sprite->getTexture() == vx::TextureCache::getInstance()->addImage(file);
    }
    // Bottle 1 lifted and the hand taken up, the finger still down.
    void foamHandInHand(int bottle = 0) {
        tapOn(spa->faceWashBottles[bottle].get());
        downOn(spa->applicatorHand.get());
    }
};

TEST_F(SpaWash, AMoveStampsOncePerUnitOfTravel) {
    struct Case {
        float travel;
        long stamps;
    };
    for (Case c : {Case{1.0f, 0}, Case{0.5f, 0}, Case{1.5f, 2}, Case{10.5f, 11}}) {
        SCOPED_TRACE(c.travel);
        ASSERT_NE(enterSpa(), nullptr);
        brushInHand();
        const Vec2 from(380, 420);
        moveAt(from);
        const long before = spa->stampsDrawn;
        moveAt(from + Vec2(c.travel, 0));
        EXPECT_EQ(spa->stampsDrawn - before, c.stamps);
        EXPECT_FLOAT_EQ(spa->getScaleY(), 0.8f);  // the squash is back after drawing
        upAt(from);
    }
}

TEST_F(SpaWash, TheCopyIsWipedUnderTheStampsAndKeptBesideThem) {
    ASSERT_NE(enterSpa(), nullptr);
    brushInHand();
    // Stamps land 40 left of and 160 above the finger.
    const Vec2 under(355, 580), beside(355, 612);
    EXPECT_EQ(copyAlpha(under), 255) << "the copy covers the mask before a stroke";
    EXPECT_EQ(copyAlpha(beside), 255);
    moveAt({380, 420});
    moveAt({410, 420});
    EXPECT_EQ(copyAlpha(under), 0);
    EXPECT_EQ(copyAlpha(beside), 255);
    EXPECT_EQ(copyAlpha({330, 620}), 255);
    upAt({410, 420});
}

TEST_F(SpaWash, TheFaceWashStepComesWithTheMoveAfterTheLastBubble) {
    ASSERT_NE(enterSpa(), nullptr);
    vx::rng().script({1});  // an odd draw: "beautiful.mp3"
    foamHandInHand();
    // Every bubble but the last foamed already; the move that shows it does
    // not mark the step yet.
    for (int i = 0; i + 1 < kBubbles; ++i) spa->bubbleShown[i] = true;
    moveAt(kBubblePosition.back());
    ASSERT_TRUE(spa->bubbleShown[kBubbles - 1]);
    EXPECT_FALSE(spa->stepDone[0]);
    // Lifted right after the last bubble: still open.
    upAt(kBubblePosition.back());
    EXPECT_FALSE(spa->stepDone[0]);
    downOn(spa->applicatorHand.get());
    moveAt({600, 200});  // any foam move, even beside the face
    EXPECT_TRUE(spa->stepDone[0]);
    EXPECT_EQ(plays("beautiful.mp3"), 1u);
    EXPECT_EQ(plays("Tool Complete 1.mp3"), 1u);
    moveAt({610, 200});
    EXPECT_EQ(plays("Tool Complete 1.mp3"), 1u) << "a step marked twice praises once";
    upAt({610, 200});
}

TEST_F(SpaWash, ARubbedBubblePopsFromNineTenthsWithTheFoamOfTheBottleNowLifted) {
    ASSERT_NE(enterSpa(), nullptr);
    foamHandInHand(0);
    moveAt(kBubblePosition[5]);
    upAt(kBubblePosition[5]);
    advance(0.4f);
    vx::Sprite* bubble = spa->bubbleSprites[5].get();
    EXPECT_TRUE(isTexture(bubble, "Spa_Bubble1.png"));
    EXPECT_FLOAT_EQ(bubble->getScaleX(), 1);
    // The other bottle: the first goes back, the foam follows the new one.
    tapOn(spa->faceWashBottles[1].get());
    EXPECT_EQ(spa->liftedBottle, 1);
    EXPECT_EQ(spa->faceWashBottles[0]->getPosition(), Vec2(149, 39 - 120));
    downOn(spa->applicatorHand.get());
    moveAt(kBubblePosition[5]);
    EXPECT_FLOAT_EQ(bubble->getScaleX(), 0.9f);
    EXPECT_TRUE(isTexture(bubble, "Spa_Bubble2.png"));
    upAt(kBubblePosition[5]);
    advance(0.25f);
    EXPECT_FLOAT_EQ(bubble->getScaleX(), 1);
    EXPECT_EQ(bubble->getLocalZOrder(), 11);
}

TEST_F(SpaWash, WithNothingToWashTheFiftiethTickShowsTheDropsOnce) {
    ASSERT_NE(enterSpa(), nullptr);
    showerAt({500, 800});
    while (spa->showerTicks < 49) step();
    EXPECT_FALSE(spa->dropSprites[0]->isVisible());
    step();
    EXPECT_EQ(spa->showerTicks, 50);
    for (int i = 0; i < kDrops; ++i) EXPECT_TRUE(spa->dropSprites[i]->isVisible()) << i;
    EXPECT_EQ(spa->towel->getOpacity(), 255);
    // Later ticks show nothing more: a drop hidden now stays hidden.
    spa->dropSprites[3]->setVisible(false);
    advance(1.0f);
    EXPECT_FALSE(spa->dropSprites[3]->isVisible());
    EXPECT_EQ(plays("Tool Complete 1.mp3"), 0u);
    upAt({500, 800});
}

TEST_F(SpaWash, TheShowerCountsOnlyWhileItsSprayIsInsideTheShowerArea) {
    // The area: origin (316, 742), 452 x 282; the spray point against its box.
    struct Case {
        Vec2 spray;
        bool counts;
    };
    for (Case c : {Case{{316.5f, 800}, true}, Case{{315.5f, 800}, false}, Case{{500, 742.5f}, true},
                   Case{{500, 741.5f}, false}, Case{{767.5f, 1023.5f}, true}}) {
        SCOPED_TRACE(testing::Message() << c.spray.x << ", " << c.spray.y);
        ASSERT_NE(enterSpa(), nullptr);
        showerAt(c.spray);
        step(5);
        EXPECT_EQ(spa->showerTicks > 0, c.counts);
        upAt(c.spray);
    }
}

TEST_F(SpaWash, AMaskWashedBeforeItIsPaintedFadesWithItsOverlayAndItsStepStaysOpen) {
    ASSERT_NE(enterSpa(), nullptr);
    brushInHand();
    moveAt(kFaceDummyPosition[10] + Vec2(40, -160));
    upAt(kFaceDummyPosition[10] + Vec2(40, -160));
    ASSERT_EQ(spa->lastWash, kMaskBrush);
    ASSERT_EQ(spa->greenMask->getOpacity(), 255);
    const int dirt = spa->dirtMasks[0]->getOpacity();
    advance(0.5f);
    showerAt({500, 800});
    // From 255 the mask loses 3 a tick and is gone on the 84th.
    while (spa->greenMask->getOpacity() > 6) step();
    EXPECT_EQ(spa->greenMask->getOpacity(), 6);
    EXPECT_EQ(spa->dirtMasks[0]->getOpacity(), std::max(0, dirt - 83 * 3));
    EXPECT_FALSE(spa->dropSprites[0]->isVisible());
    EXPECT_EQ(spa->currentTool, kShower);
    step();
    EXPECT_EQ(spa->greenMask->getOpacity(), 0);
    EXPECT_EQ(spa->dirtMasks[0]->getOpacity(), 0);
    EXPECT_TRUE(spa->dropSprites[0]->isVisible());
    EXPECT_EQ(spa->lastWash, 0);
    // The wash is over: the shower goes back by itself, its loop stops.
    EXPECT_EQ(spa->currentTool, kNoTool);
    EXPECT_FALSE(spa->isScheduled(SpaView::kShowerKey));
    EXPECT_FALSE(spa->stepDone[7]);
    EXPECT_FALSE(spa->stepDone[5]) << "the shower's step waits for the painting";
    for (int i = 0; i < kFaceProbes; ++i) EXPECT_FLOAT_EQ(spa->faceProbes[i]->getScaleX(), 1) << i;
    upAt({500, 800});
    advance(0.5f);
    EXPECT_EQ(spa->shower->getPosition(), Vec2(641, 39 - 120));
}

TEST_F(SpaWash, FoamShrinksEveryTickAndAWashLeftUnmarkedMustBeFoamedAgain) {
    ASSERT_NE(enterSpa(), nullptr);
    foamHandInHand();
    through({kBubblePosition[0], kBubblePosition[1]});
    upAt(kBubblePosition[1]);
    advance(0.4f);
    showerAt({500, 800});  // the first tick comes with the move over the face
    // Every bubble shrinks, shown or not.
    EXPECT_NEAR(spa->bubbleSprites[0]->getScaleX(), 0.96f, 1e-4);
    EXPECT_NEAR(spa->bubbleSprites[30]->getScaleX(), 0.96f, 1e-4);
    step();
    EXPECT_NEAR(spa->bubbleSprites[0]->getScaleX(), 0.92f, 1e-4);
    while (spa->lastWash == kFoamHand) step();
    for (int i = 0; i < kBubbles; ++i) {
        EXPECT_FALSE(spa->bubbleShown[i]);
        EXPECT_EQ(spa->bubbleSprites[i]->getOpacity(), 0);
        EXPECT_FLOAT_EQ(spa->bubbleSprites[i]->getScaleX(), 1);
    }
    EXPECT_TRUE(spa->dropSprites[0]->isVisible());
    EXPECT_FALSE(spa->stepDone[0]);
    EXPECT_EQ(plays("Tool Complete 1.mp3"), 0u) << "the shower's step waits for the face wash";
    upAt({500, 800});
}

TEST_F(SpaWash, TheShowerTicksEveryFrameWhileTheFingerKeepsMoving) {
    ASSERT_NE(enterSpa(), nullptr);
    downOn(spa->shower.get());
    for (int i = 0; i < 30; ++i) moveAt(showerOverFace() + Vec2(static_cast<float>(i % 2), 0));
    EXPECT_GE(spa->showerTicks, 28);
    upAt(showerOverFace());
}

TEST_F(SpaWash, AStepIsMarkedOnceWithPraiseSoundAndBurst) {
    ASSERT_NE(enterSpa(), nullptr);
    vx::rng().script({2, 5});
    spa->toolCompleteParticle->stopSystem();
    spa->ToolCompleteFun(12);
    EXPECT_TRUE(spa->stepDone[12]);
    EXPECT_EQ(plays("awesome.mp3"), 1u);
    EXPECT_EQ(plays("Tool Complete 1.mp3"), 1u);
    EXPECT_TRUE(spa->toolCompleteParticle->isActive());
    spa->ToolCompleteFun(12);
    EXPECT_EQ(plays("Tool Complete 1.mp3"), 1u);
    EXPECT_EQ(plays("beautiful.mp3") + plays("awesome.mp3"), 1u);
    // No praise lock: the next step is praised at once.
    spa->ToolCompleteFun(13);
    EXPECT_EQ(plays("beautiful.mp3"), 1u);
}

TEST_F(SpaWash, TheCucumbersFallShowingTheirPanelPicturesAndReappearOnTheirPlates) {
    ASSERT_NE(enterSpa(), nullptr);
    goToPage(4);
    spa->leftPlaced[1] = true;
    spa->leftEyeCovered = true;
    spa->leftCucumbers[1]->setTexture("Spa_UseLeftCucumber_2.png");
    spa->leftCucumbers[1]->setPosition(281, 556);
    spa->cucumberVisibleFun();
    EXPECT_TRUE(isTexture(spa->leftCucumbers[1].get(), "Spa_PanelLeftCucumber_2.png"));
    EXPECT_FALSE(spa->leftPlaced[1]);
    EXPECT_FALSE(spa->leftEyeCovered);
    advance(0.15f);
    EXPECT_LT(spa->leftCucumbers[1]->getPositionY(), 556);
    EXPECT_GT(spa->leftCucumbers[1]->getPositionY(), -200);
    advance(0.2f);
    EXPECT_EQ(spa->leftCucumbers[1]->getPosition(), Vec2(372, 45 - 120));
    // One not placed stays where it is.
    EXPECT_EQ(spa->rightCucumbers[1]->getPosition(), Vec2(425, 45 - 120));
}

}  // namespace

// The spa's tools under the finger: the two-touch foam and cream hands, the
// towel that waits for drops, the brush going on or starting over, the
// cucumbers and their return, the blusher's count, the cream's one drag, the
// tweezer's one hair a move, the removers, the step voices, the looping
// sounds, and the celebration with the silent first lift.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Random.h"
#include "engine/render/TextureCache.h"
#include "tests/salon/SpaHarness.h"

namespace {

using namespace salonspa;
using vx::Vec2;

class SpaTools : public salon_test::SpaHarness {
  protected:
    static bool isTexture(vx::Sprite* sprite, const char* file) {
        return sprite->getTexture() == vx::TextureCache::getInstance()->addImage(file);
    }
    bool eyesClosed() const { return isTexture(spa->eyelash.get(), "Spa_CloseEyelash.png"); }
    int copyAlpha(vx::RenderTarget* texture, const Vec2& p) {
        std::vector<uint8_t> rgba;
        if (!texture->readPixels(static_cast<int>(p.x), static_cast<int>(p.y), 1, 1, rgba)) return -1;
        return rgba[3];
    }
    // Every step but `open` marked, as a visit near its end would have them.
    void allStepsBut(int open) {
        for (int s = 0; s < kCelebrationPending; ++s) spa->stepDone[s] = s != open;
    }
};

TEST_F(SpaTools, ABottleLiftsAndBringsTheHandAndOnlyTheHandSpreadsFoam) {
    ASSERT_NE(enterSpa(), nullptr);
    const Vec2 slot = spa->faceWashBottles[0]->getPosition();
    tapOn(spa->faceWashBottles[0].get());
    EXPECT_EQ(spa->liftedBottle, 0);
    EXPECT_EQ(spa->faceWashBottles[0]->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(spa->faceWashBottles[0]->getPosition(), slot + Vec2(0, 200));
    EXPECT_GT(spa->faceWashBottles[0]->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(spa->applicatorHand->getPosition(), Vec2(341, 447 - 120));
    EXPECT_EQ(plays("main panel tap.mp3"), 1u);
    EXPECT_EQ(spa->currentTool, kNoTool);
    // A lifted bottle is busy: touching it again does nothing.
    tapOn(spa->faceWashBottles[0].get());
    EXPECT_EQ(plays("main panel tap.mp3"), 1u);

    // Dragging over the face without taking up the hand does nothing.
    downAt(kBubblePosition[3]);
    strokeAt(kBubblePosition[3], kBubblePosition[20], 6);
    upAt(kBubblePosition[20]);
    for (int i = 0; i < kBubbles; ++i) EXPECT_FALSE(spa->bubbleShown[i]) << i;

    // The hand, then the drag: foam where the finger goes, eyes shut.
    downOn(spa->applicatorHand.get());
    EXPECT_EQ(spa->currentTool, kFoamHand);
    EXPECT_EQ(plays("main panel tap.mp3"), 1u) << "the hand plays nothing";
    moveAt(kBubblePosition[3]);
    EXPECT_TRUE(spa->bubbleShown[3]);
    EXPECT_EQ(spa->lastWash, kFoamHand);
    EXPECT_TRUE(eyesClosed());
    EXPECT_FALSE(spa->homeButton->isVisible());
    upAt(kBubblePosition[3]);
    EXPECT_TRUE(spa->homeButton->isVisible());
    // The hand stays on the face.
    EXPECT_NEAR(spa->applicatorHand->getPositionX(), kBubblePosition[3].x, 0.01f);
    EXPECT_NEAR(spa->applicatorHand->getPositionY(), kBubblePosition[3].y, 0.01f);
}

TEST_F(SpaTools, TheTowelWaitsForDropsAndGoesBackAfterTheLastOne) {
    // Page 1's towel: its step needs the first mask's painting and shower.
    struct Case {
        const char* name;
        bool paintedAndShowered;
        bool marked;
    };
    for (Case c : {Case{"steps before it open", false, false}, Case{"steps before it done", true, true}}) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(enterSpa(), nullptr);
        goToPage(1);
        downOn(spa->towel.get());
        EXPECT_EQ(spa->currentTool, kNoTool) << "dimmed while no drops show";
        upAt(centreOf(spa->towel.get()));
        spa->stepDone[5] = spa->stepDone[7] = c.paintedAndShowered;
        spa->Show_Water_Drops();
        EXPECT_EQ(spa->towel->getOpacity(), 255);
        downOn(spa->towel.get());
        EXPECT_EQ(spa->currentTool, kTowel);
        EXPECT_TRUE(isTexture(spa->towel.get(), "Spa_TowelUse.png"));
        EXPECT_FLOAT_EQ(spa->toolProbe->getScaleX(), 2);
        // The towel stays in the hand until the last drop is wiped, then goes
        // back at once, the finger still down.
        for (const Vec2& p : kDropPoint) {
            if (spa->currentTool == kNoTool) break;
            EXPECT_LT(spa->wipedDrops, kDrops);
            moveAt(towelOver(p));
        }
        EXPECT_EQ(spa->currentTool, kNoTool);
        EXPECT_FALSE(spa->dropSprites[0]->isVisible());
        EXPECT_EQ(spa->stepDone[2], c.marked);
        EXPECT_EQ(spa->toolProbe->getPositionX(), kParked);
        moveAt({600, 300});
        upAt({600, 300});
        advance(0.45f);
        EXPECT_EQ(spa->towel->getPosition(), Vec2(477, 35 - 120));
        EXPECT_TRUE(isTexture(spa->towel.get(), "Spa_Towel.png"));
        EXPECT_EQ(spa->towel->getLocalZOrder(), 0);
        EXPECT_EQ(spa->towel->getOpacity(), 150);
    }
}

TEST_F(SpaTools, TheBrushGoesOnWithItsPaintingUntilTheShowerStartsFadingTheMask) {
    ASSERT_NE(enterSpa(), nullptr);
    goToPage(1);
    downOn(spa->maskBrushes[0].get());
    moveAt(brushOver(kFaceDummyPosition[16]) + Vec2(-15, 0));
    moveAt(brushOver(kFaceDummyPosition[16]) + Vec2(15, 0));
    upAt(brushOver(kFaceDummyPosition[16]));
    ASSERT_FLOAT_EQ(spa->faceProbes[16]->getScaleX(), 0);
    const Vec2 wiped = kFaceDummyPosition[16];
    ASSERT_EQ(copyAlpha(spa->faceCopyTexture.get(), wiped), 0);
    advance(0.5f);
    // Picked again: the painting goes on.
    downOn(spa->maskBrushes[0].get());
    EXPECT_FLOAT_EQ(spa->faceProbes[16]->getScaleX(), 0);
    EXPECT_EQ(copyAlpha(spa->faceCopyTexture.get(), wiped), 0);
    upAt(centreOf(spa->maskBrushes[0].get()));
    advance(0.5f);
    // A few shower ticks start fading the mask; the next pick starts over.
    downOn(spa->shower.get());
    moveAt(showerOverFace());
    step(5);
    upAt(showerOverFace());
    ASSERT_LT(spa->greenMask->getOpacity(), 255);
    advance(0.5f);
    downOn(spa->maskBrushes[0].get());
    EXPECT_FLOAT_EQ(spa->faceProbes[16]->getScaleX(), 1);
    EXPECT_EQ(spa->greenMask->getOpacity(), 255);
    EXPECT_EQ(copyAlpha(spa->faceCopyTexture.get(), wiped), 255);
    upAt(centreOf(spa->maskBrushes[0].get()));
}

TEST_F(SpaTools, PaintingTheWholeMaskMarksItsStepAndShowsTheMaskWhole) {
    ASSERT_NE(enterSpa(), nullptr);
    goToPage(1);
    downOn(spa->maskBrushes[0].get());
    for (const Vec2& p : kFaceDummyPosition) {
        if (spa->currentTool == kNoTool) break;
        EXPECT_FALSE(spa->stepDone[7]);
        moveAt(brushOver(p));
    }
    EXPECT_TRUE(spa->stepDone[7]);
    EXPECT_EQ(spa->currentTool, kNoTool) << "put back mid-drag";
    EXPECT_TRUE(spa->faceCopyTexture->isKnownEmpty());
    upAt({600, 300});
    advance(0.45f);
    EXPECT_TRUE(isTexture(spa->maskBrushes[0].get(), "Spa_BrushMask1.png"));
    EXPECT_EQ(spa->maskBrushes[0]->getPosition(), Vec2(306, 43 - 120));
}

TEST_F(SpaTools, ACucumberLaidOnTheOtherEyePutsItsPartnerThereAndOneBesideBothGoesBack) {
    ASSERT_NE(enterSpa(), nullptr);
    goToPage(4);
    vx::Sprite* left = spa->leftCucumbers[1].get();
    vx::Sprite* right = spa->rightCucumbers[1].get();
    downOn(left);
    EXPECT_EQ(spa->currentTool, kLeftCucumber);
    EXPECT_EQ(spa->chosenPair, 2);
    moveAt(cucumberOverRightEye());
    EXPECT_TRUE(spa->rightEyeCovered);
    EXPECT_FALSE(spa->leftEyeCovered);
    EXPECT_TRUE(spa->rightPlaced[1]);
    EXPECT_FALSE(spa->leftPlaced[1]);
    EXPECT_EQ(right->getPosition(), Vec2(477 + 20, 566 - 10));
    EXPECT_TRUE(isTexture(right, "Spa_UseRightCucumber_2.png"));
    EXPECT_EQ(left->getPosition(), Vec2(372, 45 - 120));
    EXPECT_TRUE(isTexture(left, "Spa_PanelLeftCucumber_2.png"));
    EXPECT_EQ(spa->currentTool, kNoTool);
    EXPECT_EQ(plays("Cucumber put.mp3"), 1u);
    upAt(cucumberOverRightEye());
    EXPECT_EQ(right->getPosition(), Vec2(497, 556)) << "the lift leaves it on the eye";
    EXPECT_TRUE(eyesClosed()) << "one eye covered: the eyes stay as they are";

    // Dropped beside both eyes, a cucumber slides back in 0.4 s.
    vx::Sprite* other = spa->leftCucumbers[0].get();
    downOn(other);
    moveAt({600, 300});
    upAt({600, 300});
    step(23);
    EXPECT_NE(other->getPosition(), Vec2(153, 49 - 120));
    step(2);
    EXPECT_EQ(other->getPosition(), Vec2(153, 49 - 120));
    EXPECT_FALSE(spa->leftPlaced[0]);
}

TEST_F(SpaTools, CoveredEyesMarkTheStepOnceAndTheCucumbersFallOneSecondLater) {
    ASSERT_NE(enterSpa(), nullptr);
    goToPage(4);
    downOn(spa->leftCucumbers[0].get());
    moveAt(cucumberOverLeftEye());
    upAt(cucumberOverLeftEye());
    downOn(spa->rightCucumbers[0].get());
    moveAt(cucumberOverRightEye());  // both covered: the return is asked for now
    EXPECT_TRUE(spa->stepDone[11]);
    EXPECT_EQ(plays("Tool Complete 1.mp3"), 1u);
    upAt(cucumberOverRightEye());  // a second request, a frame later
    advance(0.5f);
    tapAt({700, 300});  // and a third, half a second later
    EXPECT_TRUE(spa->isScheduled(SpaView::kCucumberKey));
    // The first request's second: set in a touch, it counts from the next frame.
    step(framesFor(0.5f) - 3);
    EXPECT_TRUE(spa->leftPlaced[0] && spa->rightPlaced[0]);
    step(2);
    EXPECT_FALSE(spa->leftPlaced[0] || spa->rightPlaced[0]);
    EXPECT_FALSE(spa->leftEyeCovered || spa->rightEyeCovered);
    EXPECT_FALSE(eyesClosed());
    advance(0.5f);
    EXPECT_EQ(spa->leftCucumbers[0]->getPosition(), Vec2(153, 49 - 120));
    EXPECT_EQ(spa->rightCucumbers[0]->getPosition(), Vec2(202, 49 - 120));

    // Laid again: no second praise, and they fall again.
    cucumbersOnBothEyes(0);
    EXPECT_EQ(plays("Tool Complete 1.mp3"), 1u);
    advance(1.1f);
    EXPECT_FALSE(spa->leftEyeCovered || spa->rightEyeCovered);
}

TEST_F(SpaTools, TheBlusherNeedsAHundredMovesOverTheCheeksInOneDrag) {
    ASSERT_NE(enterSpa(), nullptr);
    goToPage(6);
    // 99 moves, lifted: the count starts over.
    blush(99);
    EXPECT_FALSE(spa->stepDone[14]);
    EXPECT_EQ(spa->blushRubs, 0);
    // Moves beside the cheeks neither count nor reset.
    downOn(spa->blusher.get());
    const unsigned powder = lastPlay("Powder.mp3");
    ASSERT_NE(powder, 0u);
    for (int i = 0; i < 50; ++i) moveAt(blusherOnCheeks() + Vec2(static_cast<float>(i % 2), 0));
    for (int i = 0; i < 20; ++i) moveAt({700, 300});
    EXPECT_EQ(spa->blushRubs, 50);
    for (int i = 0; i < 49; ++i) moveAt(blusherOnCheeks() + Vec2(static_cast<float>(i % 2), 0));
    EXPECT_FALSE(spa->stepDone[14]);
    EXPECT_FALSE(stopped(powder)) << "the powder sound plays while the blusher is held";
    moveAt(blusherOnCheeks());
    EXPECT_TRUE(spa->stepDone[14]);
    EXPECT_EQ(spa->currentTool, kNoTool);
    EXPECT_TRUE(stopped(powder));
    EXPECT_EQ(spa->blushRubs, 0);
    upAt(blusherOnCheeks());
}

TEST_F(SpaTools, TheCreamMustCoverTheFaceInOneDrag) {
    ASSERT_NE(enterSpa(), nullptr);
    goToPage(6);
    tapOn(spa->creamJar.get());
    EXPECT_EQ(spa->whiteMask->getOpacity(), 255);
    EXPECT_EQ(spa->applicatorHand->getPosition(), Vec2(341, 447 - 120));
    downOn(spa->applicatorHand.get());
    EXPECT_EQ(spa->currentTool, kCreamHand);
    for (int i = 0; i < 5; ++i) moveAt(kFaceDummyPosition[i]);
    upAt(kFaceDummyPosition[4]);
    // Lifted: the cream vanishes and the jar is back.
    EXPECT_EQ(spa->whiteMask->getOpacity(), 0);
    EXPECT_TRUE(spa->faceCopyTexture->isKnownEmpty());
    EXPECT_EQ(spa->creamJar->getPosition(), Vec2(285, 38 - 120));
    EXPECT_FALSE(spa->stepDone[15]);
    // The next pick resets the probes: the whole face again, in one drag.
    tapOn(spa->creamJar.get());
    EXPECT_FLOAT_EQ(spa->faceProbes[0]->getScaleX(), 1);
    downOn(spa->applicatorHand.get());
    for (const Vec2& p : kFaceDummyPosition) {
        if (spa->currentTool == kNoTool) break;
        EXPECT_FALSE(spa->stepDone[15]);
        moveAt(p);
    }
    EXPECT_TRUE(spa->stepDone[15]);
    EXPECT_EQ(spa->dirtMasks[2]->getOpacity(), 0);
    EXPECT_EQ(spa->lastWash, 0) << "the cream is no mask for the shower";
    upAt({600, 300});
}

TEST_F(SpaTools, TheTweezerPullsOneHairAMoveAndTheEighthMarksTheStep) {
    ASSERT_NE(enterSpa(), nullptr);
    goToPage(5);
    downOn(spa->tweezer.get());
    // Where the first two hairs overlap: the first in order goes, one a move.
    const Vec2 both = tweezerOver({330, 685});
    moveAt(both);
    EXPECT_EQ(spa->hairMark[0], kHairPulled);
    EXPECT_EQ(spa->hairMark[1], kHairOnFace);
    EXPECT_EQ(spa->hairsPicked, 1);
    moveAt(both);
    EXPECT_EQ(spa->hairMark[1], kHairPulled);
    EXPECT_EQ(plays("eyebrow hair pick.mp3"), 2u);
    for (int i = 2; i + 1 < kHairs; ++i) moveAt(tweezerOver(kHairPosition[i] + Vec2(0, kHairRaise)));
    EXPECT_FALSE(spa->stepDone[13]);
    moveAt(tweezerOver(kHairPosition[kHairs - 1] + Vec2(0, kHairRaise)));
    EXPECT_TRUE(spa->stepDone[13]);
    EXPECT_EQ(spa->hairsPicked, kHairsAllPicked);
    EXPECT_EQ(spa->currentTool, kNoTool);
    upAt({600, 300});
    advance(1.6f);
    EXPECT_LT(spa->eyebrowHairs[7]->getPositionY(), -1000) << "a pulled hair flies off";
}

TEST_F(SpaTools, TheDarkCircleRemoverWipesForTheVisitAndIsDimmedOnceDone) {
    ASSERT_NE(enterSpa(), nullptr);
    goToPage(5);
    downOn(spa->darkCircleRemover.get());
    EXPECT_EQ(spa->activeTexture, spa->eyeDarkTexture.get());
    EXPECT_EQ(spa->eyeDarkPart->getLocalZOrder(), -1);
    EXPECT_FALSE(spa->eyeDarkTexture->isKnownEmpty());
    for (int i = 0; i < 8; ++i) moveAt(removerOver(kFaceDummyEyeDirtSprite[i]));
    upAt({600, 300});
    advance(0.5f);
    // Picked again later: what it rubbed away stays away (no second copy).
    downOn(spa->darkCircleRemover.get());
    for (int i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(spa->eyeDirtProbes[i]->getScaleX(), 0) << i;
    for (int i = 8; i < kEyeDirtProbes && spa->currentTool != kNoTool; ++i) {
        EXPECT_FALSE(spa->stepDone[12]);
        moveAt(removerOver(kFaceDummyEyeDirtSprite[i]));
    }
    EXPECT_TRUE(spa->stepDone[12]);
    EXPECT_EQ(spa->darkCircleRemover->getOpacity(), 150);
    EXPECT_TRUE(spa->eyeDarkTexture->isKnownEmpty());
    upAt({600, 300});
    advance(0.5f);
    downOn(spa->darkCircleRemover.get());
    EXPECT_EQ(spa->currentTool, kNoTool) << "dimmed: it can no longer be picked";
    upAt(centreOf(spa->darkCircleRemover.get()));
}

TEST_F(SpaTools, TheRemoversOfTheUnshownPageTurnPimplesToMarksAndMarksToNothing) {
    ASSERT_NE(enterSpa(), nullptr);
    // Page 2 is never shown: the removers get their page scale here.
    spa->pimpleRemover->setScale(1);
    spa->markRemover->setScale(1);
    downOn(spa->pimpleRemover.get());
    for (int i = 0; i < kPimples; ++i) EXPECT_TRUE(spa->pimpleRings[i]->isVisible()) << i;
    for (int i = 0; i + 1 < kPimples; ++i) moveAt(pimpleRemoverOver(kFacePimplePosition[i]));
    EXPECT_EQ(spa->pimpleStage[0], kMarkStage);
    EXPECT_FALSE(spa->pimpleRings[0]->isVisible());
    EXPECT_FALSE(spa->stepDone[9]);
    moveAt(pimpleRemoverOver(kFacePimplePosition[kPimples - 1]));
    EXPECT_TRUE(spa->stepDone[9]);
    EXPECT_EQ(spa->currentTool, kNoTool);
    EXPECT_TRUE(isTexture(spa->pimpleSprites[7].get(), "Spa_FacePimple_Mark.png"));
    EXPECT_EQ(plays("pimple remove.mp3"), 8u);
    upAt({600, 300});
    advance(0.5f);

    downOn(spa->markRemover.get());
    for (int i = 0; i < kPimples; ++i) EXPECT_TRUE(spa->pimpleRings[i]->isVisible()) << i;
    for (int i = 0; i < kPimples; ++i) moveAt(markRemoverOver(kFacePimplePosition[i]));
    for (int i = 0; i < kPimples; ++i) EXPECT_FLOAT_EQ(spa->pimpleSprites[i]->getScaleX(), 0) << i;
    EXPECT_EQ(spa->pimpleStage[0], kMarksDoneStage);
    EXPECT_EQ(spa->currentTool, kNoTool);
    upAt({600, 300});
}

// --- voices and looping sounds --------------------------------------------------------

TEST_F(SpaTools, StepVoicesFollowTheStoredPageAndTheStep) {
    struct Case {
        const char* name;
        std::vector<bool> presses;
        int stepDone;  // marked before the pick, -1 none
        uint32_t draw;
        bool voice;
    };
    const std::vector<Case> cases = {
        {"page 0, odd draw", {}, -1, 1, true},          {"page 0, even draw", {}, -1, 2, false},
        {"past the first page", {false}, -1, 1, false}, {"page 0, step done", {}, 4, 1, false},
        {"page 1, odd draw", {true}, -1, 1, true},      {"page 1, its step done", {true}, 5, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(enterSpa(), nullptr);
        for (bool next : c.presses) press(next);
        advance(0.4f);
        if (c.stepDone >= 0) spa->stepDone[c.stepDone] = true;
        const std::size_t before = plays("shower it well.mp3"), taps = plays("main panel tap.mp3");
        vx::rng().script({c.draw});
        downOn(spa->shower.get());
        EXPECT_EQ(plays("shower it well.mp3") - before, c.voice ? 1u : 0u);
        EXPECT_EQ(plays("main panel tap.mp3") - taps, 1u);
        upAt(centreOf(spa->shower.get()));
    }
}

TEST_F(SpaTools, AStepOfThePageBeforeTheFirstCannotBeMarked) {
    ASSERT_NE(enterSpa(), nullptr);
    press(false);
    ASSERT_EQ(spa->currentPage, -1);
    // Page 0's tools still show; the foam step needs no page, the shower's does.
    foamWholeFace();
    EXPECT_TRUE(spa->stepDone[0]);
    // Every lift before the celebration marks the shower's step silently, so
    // the shower's own marking shows only as its praise.
    spa->stepDone[4] = false;
    const std::size_t praised = plays("Tool Complete 1.mp3");
    downOn(spa->shower.get());
    moveAt(showerOverFace());
    while (spa->currentTool == kShower) step();
    EXPECT_TRUE(spa->dropSprites[0]->isVisible());
    EXPECT_FALSE(spa->stepDone[4]);
    EXPECT_EQ(plays("Tool Complete 1.mp3"), praised);
    upAt(showerOverFace());
}

TEST_F(SpaTools, TheShowerSoundLoopsFromThePickUntilItIsPutBackOrItsWashEnds) {
    ASSERT_NE(enterSpa(), nullptr);
    downOn(spa->shower.get());
    const unsigned first = lastPlay("Shower.mp3");
    ASSERT_NE(first, 0u);
    EXPECT_TRUE(effectPlays("Shower.mp3").back().loop);
    EXPECT_TRUE(spa->showerParticle->isActive());
    EXPECT_TRUE(isTexture(spa->shower.get(), "Spa_ShowerUse.png"));
    moveAt(showerOverFace());
    step(10);
    EXPECT_FALSE(stopped(first));
    upAt(showerOverFace());
    EXPECT_TRUE(stopped(first));
    EXPECT_FALSE(spa->showerParticle->isVisible());
    EXPECT_FALSE(spa->isScheduled(SpaView::kShowerKey));
    advance(0.5f);
    // With foam to wash the sound stops when the wash ends, the finger still down.
    foamWholeFace();
    advance(0.4f);
    downOn(spa->shower.get());
    const unsigned second = lastPlay("Shower.mp3");
    moveAt(showerOverFace());
    while (spa->currentTool == kShower) step();
    EXPECT_TRUE(stopped(second));
    EXPECT_TRUE(spa->stepDone[4]);
    upAt(showerOverFace());
}

TEST_F(SpaTools, ATouchTakenAwayPutsTheToolBackLikeALift) {
    ASSERT_NE(enterSpa(), nullptr);
    downOn(spa->shower.get());
    const unsigned loop = lastPlay("Shower.mp3");
    moveAt(showerOverFace());
    touchCancel(shown(showerOverFace()));
    EXPECT_TRUE(stopped(loop));
    EXPECT_EQ(spa->currentTool, kNoTool);
    EXPECT_FALSE(spa->isScheduled(SpaView::kShowerKey));
    advance(0.45f);
    EXPECT_EQ(spa->shower->getPosition(), Vec2(641, 39 - 120));
}

// --- completion ------------------------------------------------------------------------

TEST_F(SpaTools, TheFirstLiftMarksFourStepsSilently) {
    ASSERT_NE(enterSpa(), nullptr);
    tapAt({700, 300});
    for (int s : {1, 4, 9, 10}) EXPECT_TRUE(spa->stepDone[s]) << s;
    for (int s : {0, 2, 3, 5, 6, 7, 8, 11, 12, 13, 14, 15}) EXPECT_FALSE(spa->stepDone[s]) << s;
    EXPECT_EQ(plays("Tool Complete 1.mp3"), 0u);
    EXPECT_TRUE(spa->stepDone[kCelebrationPending]);
}

TEST_F(SpaTools, TheLastStepBringsTheCelebrationOnce) {
    ASSERT_NE(enterSpa(), nullptr);
    goToPage(6);
    allStepsBut(14);
    blush(99);
    EXPECT_EQ(plays("PARTICLE.mp3"), 0u) << "a step still open";
    EXPECT_TRUE(spa->stepDone[kCelebrationPending]);
    const float homeScale = spa->homeButton->getScaleX();
    downOn(spa->blusher.get());
    for (int i = 0; i < 100; ++i) moveAt(blusherOnCheeks() + Vec2(static_cast<float>(i % 2), 0));
    // The step's own put-back ran the celebration, mid-drag.
    EXPECT_EQ(plays("PARTICLE.mp3"), 1u);
    EXPECT_FALSE(spa->stepDone[kCelebrationPending]);
    EXPECT_TRUE(spa->phaseCompleteParticle->isActive());
    upAt(blusherOnCheeks());
    advance(1.0f - 2 * kFrame);  // the wait began the frame after the move
    EXPECT_EQ(plays("feeling much better now thank you so much for your  help.mp3"), 0u);
    step(2);
    EXPECT_EQ(plays("feeling much better now thank you so much for your  help.mp3"), 1u);
    EXPECT_GT(spa->homeButton->getNumberOfRunningActions(), 0u);
    EXPECT_NE(spa->homeButton->getScaleX(), homeScale);
    // Later lifts bring no second celebration; the scene stays.
    tapAt({700, 300});
    blush(100);
    EXPECT_EQ(plays("PARTICLE.mp3"), 1u);
    EXPECT_EQ(runningLayer<SpaView>(), spa);
}

}  // namespace

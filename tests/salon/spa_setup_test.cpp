// The face spa as it opens: the new look, what lies where, the pager with its
// skipped page and its two ends, the panel reset a page change brings, the
// small members and the two exits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Globals.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Transition.h"
#include "salon/Level_Screen.h"
#include "tests/salon/SpaHarness.h"

namespace {

using namespace salonspa;
using vx::Vec2;

class SpaSetup : public salon_test::SpaHarness {};

TEST_F(SpaSetup, EveryEntryStartsANewLookAndOpensWithAllStepsToDo) {
    // Slots are filled with 0 to 8 and hues with 0.2, none of which equals the expected 50 or 0,
    // so the checks below pass just when entering the spa has rewritten all thirty slots.
    for (int slot = 0; slot < 30; ++slot) {
        Menage_ALl_Item[slot] = slot % 9;
        Color_Piker[slot] = 0.2f;
    }
    ASSERT_NE(enterSpa(), nullptr);
    for (int slot = 0; slot < 30; ++slot) {
        EXPECT_EQ(Menage_ALl_Item[slot], 50) << slot;
        EXPECT_EQ(Color_Piker[slot], 0.0f) << slot;
    }
    // The flags below kCelebrationPending mean a step is done and start false. The pending flag
    // runs the other way: it starts true and goes false once the celebration has played.
    for (int step = 0; step < kCelebrationPending; ++step) EXPECT_FALSE(spa->stepDone[step]) << step;
    EXPECT_TRUE(spa->stepDone[kCelebrationPending]);
    EXPECT_EQ(spa->currentPage, 0);
    // -1 stands for no bottle in use, because 0 is already the index of the first bottle.
    EXPECT_EQ(spa->liftedBottle, -1);
    EXPECT_EQ(hostCalls("sendScreen"), 1u);
    EXPECT_EQ(hostCalls("hideMore"), 1u);
    EXPECT_EQ(hostCalls("mainScreenFalse"), 1u);
    // The layer is squashed for the tall screen, the background stretched back.
    EXPECT_FLOAT_EQ(spa->getScaleY(), 0.8f);
    // The two factors nearly cancel: 0.8 * 1.3 = 1.04, so the background ends up slightly taller
    // than its unsquashed height.
    EXPECT_FLOAT_EQ(spa->background->getScaleY(), 1.3f);
}

TEST_F(SpaSetup, TheFaceItsOverlaysAndTheProbesLieWhereTheTablesSay) {
    ASSERT_NE(enterSpa(), nullptr);
    for (int i = 0; i < kBubbles; ++i) {
        EXPECT_EQ(spa->bubbleSprites[i]->getPosition(), kBubblePosition[i]) << i;
        // Bubbles wait in place at zero opacity, while the probes, rings and drops below are
        // hidden by their visible flag. A change to one way of hiding must not be tested through
        // the other.
        EXPECT_EQ(spa->bubbleSprites[i]->getOpacity(), 0);
    }
    for (int i = 0; i < kFaceProbes; ++i) {
        EXPECT_EQ(spa->faceProbes[i]->getPosition(), kFaceDummyPosition[i]) << i;
        EXPECT_FALSE(spa->faceProbes[i]->isVisible());
        // The probes stay at full scale although nobody sees them. The eye dirt probes are held at
        // half that scale.
        EXPECT_FLOAT_EQ(spa->faceProbes[i]->getScaleX(), 1);
    }
    for (int i = 0; i < kEyeDirtProbes; ++i) {
        EXPECT_EQ(spa->eyeDirtProbes[i]->getPosition(), kFaceDummyEyeDirtSprite[i]) << i;
        EXPECT_FLOAT_EQ(spa->eyeDirtProbes[i]->getScaleX(), 0.5f);
    }
    for (int i = 0; i < kPimples; ++i) {
        EXPECT_EQ(spa->pimpleSprites[i]->getPosition(), kFacePimplePosition[i]) << i;
        // An untouched pimple starts at kPimpleStage, with its ring hidden.
        EXPECT_EQ(spa->pimpleStage[i], kPimpleStage);
        EXPECT_FALSE(spa->pimpleRings[i]->isVisible());
    }
    for (int i = 0; i < kDrops; ++i) EXPECT_FALSE(spa->dropSprites[i]->isVisible()) << i;
    // Hairs are raised by 40 after scaling.
    for (int i = 0; i < kHairs; ++i)
        EXPECT_EQ(spa->eyebrowHairs[i]->getPosition(), kHairPosition[i] + Vec2(0, 40)) << i;

    // Two window-sized render targets over the face, at z 5 and 7.
    for (auto [texture, z] : {std::pair{spa->faceCopyTexture.get(), 5}, {spa->eyeDarkTexture.get(), 7}}) {
        // The pair holds raw pointers taken with get(), so the scene keeps ownership. The position
        // (384, 512) is half of 768 by 1024, which centres each target on the window.
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->getParent(), spa);
        EXPECT_EQ(texture->getLocalZOrder(), z);
        EXPECT_EQ(texture->getPixelsWide(), 768);
        EXPECT_EQ(texture->getPixelsHigh(), 1024);
        EXPECT_EQ(texture->getPosition(), Vec2(384, 512));
    }
    // The face copy is the target in use at the start, and the eye target waits its turn.
    EXPECT_EQ(spa->activeTexture, spa->faceCopyTexture.get());

    // Panel tools stand on their foot, 120 below their design place.
    struct Placed {
        vx::Sprite* tool;
        Vec2 design;
        bool shown;
    };
    const std::vector<Placed> tools = {
        {spa->faceWashBottles[0].get(), {149, 39}, true},
        {spa->faceWashBottles[1].get(), {323, 39}, true},
        {spa->towel.get(), {477, 35}, true},
        {spa->shower.get(), {641, 39}, true},
        {spa->maskBrushes[0].get(), {306, 43}, false},
        {spa->maskBrushes[1].get(), {306, 43}, false},
        {spa->pimpleRemover.get(), {259, 31}, false},
        {spa->markRemover.get(), {528, 35}, false},
        {spa->darkCircleRemover.get(), {242, 27}, false},
        {spa->tweezer.get(), {540, 32}, false},
        {spa->creamJar.get(), {285, 38}, false},
        {spa->blusher.get(), {498, 28}, false},
        {spa->leftCucumbers[2].get(), {581, 38}, false},
        {spa->rightCucumbers[0].get(), {202, 49}, false},
    };
    // With the anchor at the bottom middle, a tool's position is the point it stands on. The first
    // bottle's design place (149, 39) becomes (149, -81).
    for (const Placed& p : tools) {
        EXPECT_EQ(p.tool->getAnchorPoint(), Vec2(0.5f, 0));
        EXPECT_EQ(p.tool->getPosition(), p.design - Vec2(0, 120));
        // Tools of other pages are hidden by a zero scale, not by the visible flag, so the scale
        // tells whether a tool belongs to page 0. Just the two bottles, the towel and the shower
        // do.
        EXPECT_EQ(p.tool->getScaleX() > 0, p.shown);
    }
    EXPECT_EQ(spa->towel->getOpacity(), 150);  // no drops to dry yet

    // The next button is out of reach, far above the screen.
    EXPECT_EQ(spa->nextButton->getPosition(), Vec2(701, 96200 + 120));
    // Buttons shift the opposite way from the panel tools: up by 120, here to y 1078.
    EXPECT_EQ(spa->homeButton->getPosition(), Vec2(61, 958 + 120));
}

TEST_F(SpaSetup, EntryVoiceAndBackKeyComeOneSecondIn) {
    ASSERT_NE(enterSpa(), nullptr);
    // Touches work from the first frame, but the back key stays off until the entry voice starts.
    EXPECT_FALSE(spa->keyListener->isEnabled());
    EXPECT_TRUE(spa->touchListener->isEnabled());
    // This stops two frames short of the second, and the three frames that follow end one frame
    // past it. The margins absorb rounding in the frame times.
    advance(1.0f - 2 * kFrame);
    EXPECT_EQ(plays("its time for a spa.mp3"), 0u);
    EXPECT_FALSE(spa->keyListener->isEnabled());
    advance(3 * kFrame);
    EXPECT_EQ(plays("its time for a spa.mp3"), 1u);
    EXPECT_TRUE(spa->keyListener->isEnabled());
    // The back key does nothing.
    pressKey();
    // Half a second leaves room for a scene change to begin, so finding the same layer shows that
    // the key started none.
    advance(0.5f);
    EXPECT_EQ(runningLayer<SpaView>(), spa);
}

TEST_F(SpaSetup, TheEyesBlinkEveryTwoAndAHalfSecondsUntilTheyAreClosed) {
    ASSERT_NE(enterSpa(), nullptr);
    // Compares texture pointers. It relies on the cache handing back the same texture for the same
    // file name.
    auto closed = [this] {
        return spa->eyelash->getTexture() ==
               vx::TextureCache::getInstance()->addImage("Spa_CloseEyelash.png");
    };
    // The blink shows open, closed and open again, 0.1 s each.
    advance(2.5f + 0.1f - 2 * kFrame);
    // The blink starts at 2.5 s with its open picture, so the eyes are due to close at 2.6 s. This
    // check comes two frames before that, the next one two frames after, and the third 0.1 s
    // later, when they are open again.
    EXPECT_FALSE(closed());
    advance(4 * kFrame);
    EXPECT_TRUE(closed()) << "the blink's closed picture";
    advance(0.1f);
    EXPECT_FALSE(closed());
    spa->closeEye();
    EXPECT_TRUE(closed());
    // Three seconds is longer than the 2.5 s between blinks, so a blink that was still running
    // would have opened the eyes by now.
    advance(3.0f);
    EXPECT_TRUE(closed()) << "no blink opens closed eyes";
    spa->openEye();
    EXPECT_FALSE(closed());
}

TEST_F(SpaSetup, HiddenDropsDimTheTowelAfterAWhileUnlessTheyShowAgainFirst) {
    ASSERT_NE(enterSpa(), nullptr);
    spa->Show_Water_Drops();
    spa->Hide_Water_Drops();
    EXPECT_EQ(spa->towel->getOpacity(), 255);
    // The towel keeps full opacity for 0.4 s after the drops are hidden. One frame before that it
    // is unchanged, and two frames later it is dimmed.
    advance(0.4f - kFrame);
    EXPECT_EQ(spa->towel->getOpacity(), 255);
    step(2);
    EXPECT_EQ(spa->towel->getOpacity(), 150);
    // Shown again before the dimming: the towel stays usable.
    spa->Show_Water_Drops();
    spa->Hide_Water_Drops();
    advance(0.2f);
    // The drops return 0.2 s into the 0.4 s delay. The check comes at 0.7 s, late enough to catch
    // a dimming that was left pending.
    spa->Show_Water_Drops();
    advance(0.5f);
    EXPECT_EQ(spa->towel->getOpacity(), 255);
    for (int i = 0; i < kDrops; ++i) EXPECT_TRUE(spa->dropSprites[i]->isVisible()) << i;
}

// --- pager -------------------------------------------------------------------------------

struct PagerCase {
    const char* name;
    std::vector<bool> before;  // presses that reach the start (true: next)
    bool next;                 // the press under test
    // The counter can run one past either end, to -1 or 7, and further presses leave it there.
    // Code that indexes by currentPage must allow for both values.
    int page;                  // currentPage after it
    bool sound;                // the page sounds played
    bool nextDimmed, prevDimmed;
    // The dot stays on a real page when the counter does not: dot 0 for -1 and dot 6 for 7.
    int whiteDot;  // the page dot lit after it
};

class SpaPager : public salon_test::SpaHarness, public ::testing::WithParamInterface<PagerCase> {};

TEST_P(SpaPager, ArrowPressFromEachPage) {
    const PagerCase& c = GetParam();
    ASSERT_NE(enterSpa(), nullptr);
    for (bool next : c.before) press(next);
    // Counted after the presses that reach the start, so the differences below belong to the press
    // under test alone.
    const std::size_t entries = plays("Panel Entry.mp3"), taps = plays("Other button.mp3");
    press(c.next);
    EXPECT_EQ(spa->currentPage, c.page);
    EXPECT_EQ(plays("Panel Entry.mp3") - entries, c.sound ? 1u : 0u);
    EXPECT_EQ(plays("Other button.mp3") - taps, c.sound ? 1u : 0u);
    EXPECT_EQ(spa->nextArrow->getOpacity(), c.nextDimmed ? 150 : 255);
    EXPECT_EQ(spa->prevArrow->getOpacity(), c.prevDimmed ? 150 : 255);
    for (int i = 0; i < kPages; ++i) EXPECT_EQ(spa->currentPageDots[i]->isVisible(), i == c.whiteDot) << i;
}

// Five next presses go through 1, 3, 4, 5 and reach 6, and a sixth moves the counter to 7. Coming
// back, -1 behaves like page 0 and 7 like page 6: next from -1 gives 1 and previous from 7 gives
// 5. The case names become test names, so they may hold just letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Presses, SpaPager,
    ::testing::Values(
        PagerCase{"next_from_0", {}, true, 1, true, false, false, 1},
        PagerCase{"next_from_1_skips_2", {true}, true, 3, true, false, false, 3},
        PagerCase{"prev_from_3_skips_2", {true, true}, false, 1, true, false, false, 1},
        PagerCase{"prev_from_1", {true}, false, 0, true, false, true, 0},
        PagerCase{"prev_from_0_dims", {}, false, -1, false, false, true, 0},
        PagerCase{"prev_past_the_start_again", {false}, false, -1, false, false, true, 0},
        PagerCase{"next_from_past_the_start", {false}, true, 1, true, false, false, 1},
        PagerCase{"next_from_4", {true, true, true}, true, 5, true, false, false, 5},
        PagerCase{"next_from_6_dims", {true, true, true, true, true}, true, 7, false, true, false, 6},
        PagerCase{
            "next_past_the_end_again", {true, true, true, true, true, true}, true, 7, false, true, false, 6},
        PagerCase{
            "prev_from_past_the_end", {true, true, true, true, true, true}, false, 5, true, false, false, 5}),
    [](const ::testing::TestParamInfo<PagerCase>& info) { return std::string(info.param.name); });

TEST_F(SpaSetup, PagesShowTheirToolsAndPageTwoIsNeverShown) {
    ASSERT_NE(enterSpa(), nullptr);
    // A tool counts as shown at practically full scale, so one still growing fails the check.
    auto shows = [](vx::Node* n) { return n->getScaleX() > 0.99f; };
    goToPage(1);
    // Pages 1 and 3 are the same mask routine with different sets: maskSet picks the brush and the
    // mask, while the towel and shower are shared.
    EXPECT_EQ(spa->maskSet, 0);
    EXPECT_TRUE(shows(spa->maskBrushes[0].get()) && shows(spa->masks[0].get()) && shows(spa->towel.get()) &&
                shows(spa->shower.get()));
    EXPECT_FALSE(shows(spa->faceWashBottles[0].get()));
    goToPage(3);
    EXPECT_EQ(spa->maskSet, 1);
    EXPECT_TRUE(shows(spa->maskBrushes[1].get()));
    EXPECT_FALSE(shows(spa->maskBrushes[0].get()));
    // The pager went from 1 straight to 3, so the pimple and mark removers must not have appeared
    // on the way.
    EXPECT_FALSE(shows(spa->pimpleRemover.get()) || shows(spa->markRemover.get()));
    goToPage(4);
    for (int i = 0; i < kPairs; ++i)
        EXPECT_TRUE(shows(spa->plates[i].get()) && shows(spa->leftCucumbers[i].get()) &&
                    shows(spa->rightCucumbers[i].get()));
    goToPage(5);
    EXPECT_TRUE(shows(spa->darkCircleRemover.get()) && shows(spa->tweezer.get()));
    goToPage(6);
    EXPECT_TRUE(shows(spa->creamJar.get()) && shows(spa->blusherBox.get()) && shows(spa->blusher.get()));
    EXPECT_FALSE(shows(spa->tweezer.get()));
}

TEST_F(SpaSetup, APressWhileTheArrowStillSquashesIsIgnored) {
    // The squash lasts 0.4 s from the frame after the press.
    struct Case {
        int framesLater;
        int page;
    };
    for (Case c : {Case{24, 1}, Case{26, 3}}) {
        SCOPED_TRACE(c.framesLater);
        // Entering again puts the page back to 0, so the second case does not start where the
        // first one ended.
        ASSERT_NE(enterSpa(), nullptr);
        tapOn(spa->nextArrow.get());
        // One frame less than the case asks for, because the first tap takes a frame itself.
        step(c.framesLater - 1);
        tapOn(spa->nextArrow.get());
        // An ignored second press leaves page 1, and an accepted one lands on 3 because page 2 is
        // skipped.
        EXPECT_EQ(spa->currentPage, c.page);
    }
}

TEST_F(SpaSetup, APageChangeEndsAHalfDoneWashAndReturnsTheCucumbers) {
    ASSERT_NE(enterSpa(), nullptr);
    // Foam on the face and drops showing, then the next page.
    tapOn(spa->faceWashBottles[0].get());
    // Lifting the bottle brings out the applicator hand, and it is the hand, not the bottle, that
    // is dragged over the bubbles.
    downOn(spa->applicatorHand.get());
    through({kBubblePosition[0], kBubblePosition[1], kBubblePosition[2]});
    upAt(kBubblePosition[2]);
    advance(0.5f);
    // Makes sure there is foam to clear; without it the checks after the page change would pass on
    // an untouched face.
    ASSERT_TRUE(spa->bubbleShown[1]);
    spa->Show_Water_Drops();
    advance(1.0f);
    press(true);
    for (int i = 0; i < kBubbles; ++i) {
        EXPECT_FALSE(spa->bubbleShown[i]);
        EXPECT_EQ(spa->bubbleSprites[i]->getOpacity(), 0);
    }
    for (int i = 0; i < kDrops; ++i) EXPECT_FALSE(spa->dropSprites[i]->isVisible());
    EXPECT_EQ(spa->lastWash, 0);
    EXPECT_EQ(spa->liftedBottle, -1);
    EXPECT_EQ(spa->applicatorHand->getPositionX(), kParked);
    EXPECT_EQ(spa->faceWashBottles[0]->getPosition(), Vec2(149, 39 - 120));
    // An action left running could move the bottle away from its foot again after it was put back.
    EXPECT_EQ(spa->faceWashBottles[0]->getNumberOfRunningActions(), 0u);

    // A mask begun on page 1 vanishes on the way to page 3, and comes back
    // fresh on page 1.
    advance(0.5f);
    downOn(spa->maskBrushes[0].get());
    // The target is probe 0 moved 40 right and 160 down. This one move already makes the mask
    // opaque and sets the brush to painting.
    moveAt(kFaceDummyPosition[0] + Vec2(40, -160));
    upAt(kFaceDummyPosition[0] + Vec2(40, -160));
    ASSERT_EQ(spa->greenMask->getOpacity(), 255);
    ASSERT_EQ(spa->brushState[0], kBrushPainting);
    press(true);
    EXPECT_EQ(spa->greenMask->getOpacity(), 0);
    EXPECT_EQ(spa->brushState[0], kBrushFresh);

    // A cucumber on an eye goes back to its plate.
    goToPage(4);
    downOn(spa->leftCucumbers[0].get());
    moveAt({310, 450});
    upAt({310, 450});
    ASSERT_TRUE(spa->leftEyeCovered);
    // Back to page 3, which has no cucumbers. The cucumber must free the eye, return to (153, -71)
    // and shrink to zero scale.
    press(false);
    EXPECT_FALSE(spa->leftEyeCovered);
    EXPECT_FALSE(spa->leftPlaced[0]);
    EXPECT_EQ(spa->leftCucumbers[0]->getPosition(), Vec2(153, 49 - 120));
    EXPECT_FLOAT_EQ(spa->leftCucumbers[0]->getScaleX(), 0);
}

// --- the members nothing in the scene calls ------------------------------------------

TEST_F(SpaSetup, SmallMembersDoWhatTheySay) {
    ASSERT_NE(enterSpa(), nullptr);
    spa->Tap_Sound();
    EXPECT_EQ(plays("Other button.mp3"), 1u);

    // Start_Vocal: an odd draw stops the effects and plays; an even one does nothing.
    vx::rng().script({2, 3});
    // The draw of 2 is even, so nothing plays. The entry voice uses the same file, and these
    // counts hold because no time has passed since entering and that voice is still a second away.
    spa->Start_Vocal("its time for a spa.mp3");
    EXPECT_EQ(plays("its time for a spa.mp3"), 0u);
    spa->Start_Vocal("its time for a spa.mp3");
    EXPECT_EQ(plays("its time for a spa.mp3"), 1u);

    spa->HideUIBtn();
    EXPECT_FALSE(spa->homeButton->isVisible() || spa->nextButton->isVisible());
    spa->ShowUIBtn();
    EXPECT_TRUE(spa->homeButton->isVisible() && spa->nextButton->isVisible());

    spa->DisableTouch();
    EXPECT_FALSE(spa->touchListener->isEnabled());
    spa->EnableTouch();
    EXPECT_TRUE(spa->touchListener->isEnabled());
    // The back key comes on by itself after one second. Waiting past that point makes sure
    // DisableKeyBack has something to switch off.
    advance(1.1f);
    ASSERT_TRUE(spa->keyListener->isEnabled());
    spa->DisableKeyBack();
    EXPECT_FALSE(spa->keyListener->isEnabled());
    spa->EnableKeyBack();
    EXPECT_TRUE(spa->keyListener->isEnabled());
}

TEST_F(SpaSetup, TouchOffSwitchesTouchesOffForItsTime) {
    ASSERT_NE(enterSpa(), nullptr);
    spa->touchOff(0.5f);
    EXPECT_FALSE(spa->touchListener->isEnabled());
    // The timer that restores touches runs under kTouchKey.
    EXPECT_TRUE(spa->isScheduled(SpaView::kTouchKey));
    // A tap while off does nothing.
    tapOn(spa->faceWashBottles[0].get());
    EXPECT_EQ(spa->liftedBottle, -1);
    advance(0.5f - 2 * kFrame);  // the tap took a frame
    EXPECT_FALSE(spa->touchListener->isEnabled());
    step(2);
    EXPECT_TRUE(spa->touchListener->isEnabled());
    // The same tap now lifts the bottle, which shows that the earlier one failed because touches
    // were off and not because it missed.
    tapOn(spa->faceWashBottles[0].get());
    EXPECT_EQ(spa->liftedBottle, 0);
}

// --- exits -------------------------------------------------------------------------------

TEST_F(SpaSetup, HomeLeavesForTheHubAfterTheAdvertisementWithAShortFade) {
    ASSERT_NE(enterSpa(), nullptr);
    advance(1.5f);
    tapOn(spa->homeButton.get());
    // Leaving locks three things at once: the scene's own listener, the page menu and the whole
    // dispatcher. A second tap during the wait therefore cannot start another exit.
    EXPECT_FALSE(spa->touchListener->isEnabled());
    EXPECT_FALSE(spa->pageMenu->isEnabled());
    EXPECT_FALSE(dispatcher()->isEnabled());
    EXPECT_EQ(plays("Other button.mp3"), 1u);
    EXPECT_EQ(hostCalls("showInterstitialAd"), 0u);
    advance(0.4f - kFrame);
    EXPECT_EQ(hostCalls("showInterstitialAd"), 0u);
    step(2);
    EXPECT_EQ(hostCalls("showInterstitialAd"), 1u);
    // While a fade runs, the running scene is the transition itself, so the cast both proves there
    // is a fade and gives its length.
    auto* fade = dynamic_cast<vx::TransitionScene*>(running());
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->getDuration(), 0.1f);
    EXPECT_NE(waitFor<Level_Screen>(0.5f), nullptr);
    advance(0.2f);
    // The dispatcher was switched off by the exit and outlives the spa, so it has to be on again
    // by now or the hub would receive no touches.
    EXPECT_TRUE(dispatcher()->isEnabled());
}

TEST_F(SpaSetup, NextLeavesForTheMakeupAtOnceWithALongFadeAndNoAdvertisement) {
    ASSERT_NE(enterSpa(), nullptr);
    // Out of reach on screen: the handler is reached by calling it.
    spa->nextExit();
    // A single frame is enough for the fade to be running, where the home button first waits about
    // 0.4 s.
    step();
    EXPECT_EQ(plays("Other button.mp3"), 1u);
    auto* fade = dynamic_cast<vx::TransitionScene*>(running());
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->getDuration(), 1.0f);
    // Runs past the one second fade before counting, so an advertisement shown late in the exit
    // would be caught too.
    advance(1.5f);
    EXPECT_EQ(hostCalls("showInterstitialAd"), 0u);
    EXPECT_EQ(runningLayer<SpaView>(), nullptr);
}

}  // namespace

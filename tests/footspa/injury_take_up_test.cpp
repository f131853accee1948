// Injury care's take-up and release: the tray point of the page in view, a
// tool lifted without a move going back, the refused take-ups, the voices
// played once (the ear bud and the bandages sharing one), the ring pulse, the
// mask pot's release with and without a check point passed, the bandage put
// back on the plate, and the touch-end log's running number.
#include <gtest/gtest.h>

#include <string>

#include "app/Globals.h"
#include "common/HintAnimation.h"
#include "engine/base/Log.h"
#include "footspa/SettingPanel.h"
#include "tests/footspa/InjuryHarness.h"

namespace {

using vx::Vec2;
using namespace injury;

// Tests run on a view the harness has already entered. They act through the finger helpers down,
// move and up, or through takeUp for a named tray tool, and then read the view's flags and sprites
// directly.
class InjuryTakeUp : public footspa_test::InjuryHarness {
  protected:
    // The tray is one long strip with a page every 768 units, so a tool's resting place is its
    // place on the page plus the pages before it: x 180 on page 2 gives 1536 + 180 = 1716. Touches
    // use the place on the page alone.
    Vec2 trayPlace(TrayTool tool) const {
        const TrayPlace& t = kTray[tool];
        return {768.0f * static_cast<float>(t.page) + t.position.x, t.position.y};
    }
    // A tool of each page, by where it is touched and which tray picture shows it.
    struct HeldTool {
        // The touched entry and the picture can differ: the shower is taken by touching
        // kShowerCopy, but kShower is the sprite that leaves the tray and returns. The member
        // pointer names the flag that is true while the tool is held.
        int page;
        TrayTool touched, shown;
        bool InjuryView::*held;
    };
    // Shared by the release and the cancel test, so both ways of letting go are held to the same
    // result. Page 1 is not among them, as the arrows do not lead there.
    static constexpr HeldTool kHeldTools[] = {
        {0, kSoap, kSoap, &InjuryView::soapHeld},
        {0, kShowerCopy, kShower, &InjuryView::showerHeld},
        {2, kNailFile, kNailFile, &InjuryView::fileHeld},
        {3, kScrub2, kScrub2, &InjuryView::greenMaskHeld},
    };
};

// Goes through the remover twice, first lifted without a move and then dragged, because touching
// alone sets the flags and only a move takes the picture out of the tray.
TEST_F(InjuryTakeUp, OnPageTwoATouchAtTheRemoversPageSpotTakesItAndLiftingWithoutAMovePutsItBack) {
    toPage(2);
    // Taken after the page change, so clicks made on the way to page 2 do not count.
    const std::size_t before = taps();
    down({180, 53});
    EXPECT_TRUE(view->removerHeld);
    // Already true at the touch, before any move, so this flag must not be read as proof that the
    // finger has moved.
    EXPECT_TRUE(view->removerMoved);
    EXPECT_EQ(taps(), before + 1);
    EXPECT_EQ(plays("REMOVE THE NAIL PAINT .mp3"), 1u);
    for (int k = 1; k <= kNails; ++k) {
        // The rings start at z 8 and come up to 49 for as long as the tool is held, one below the
        // 50 of the tool in hand.
        EXPECT_EQ(view->imgRemoverHint[k]->getLocalZOrder(), 49);
        EXPECT_TRUE(view->imgRemoverHint[k]->isVisible());
        EXPECT_GT(view->imgRemoverHint[k]->getNumberOfRunningActions(), 0u) << k;
    }
    EXPECT_EQ(view->imgRemover->getPosition(), trayPlace(kRemover)) << "only touch-moved lifts it";
    up();
    EXPECT_FALSE(view->removerHeld);
    EXPECT_FALSE(view->removerMoved);
    EXPECT_EQ(view->imgRemover->getPosition(), trayPlace(kRemover));
    // Position and scale are both checked, since a tool leaves the tray by scale 0 and would stay
    // invisible at the right place if only its position came back.
    EXPECT_FLOAT_EQ(view->imgRemover->getScale(), 1.0f);
    for (int k = 1; k <= kNails; ++k) EXPECT_FALSE(view->imgRemoverHint[k]->isVisible()) << k;

    // A drag lifts it out of the tray; the release brings it back at once.
    down({180, 53});
    move({300, 700});
    EXPECT_EQ(view->imgRemover->getScale(), 0.0f);
    EXPECT_FALSE(view->settingPanel->menu()->isVisible()) << "the menu hides while a tool works";
    // The tool is carried 60 below the finger: a touch at y 700 puts it at 640.
    EXPECT_EQ(view->imgUseTool[9]->getPosition(), Vec2(300, 640));
    EXPECT_EQ(view->imgUseTool[9]->getLocalZOrder(), 50);
    up();
    EXPECT_TRUE(view->settingPanel->menu()->isVisible());
    EXPECT_EQ(view->imgRemover->getPosition(), trayPlace(kRemover));
    EXPECT_EQ(view->imgUseTool[9]->getScale(), 0.0f);
    // The picture in hand is hidden twice over, by scale 0 and by being parked outside the window.
    EXPECT_EQ(view->imgUseTool[9]->getPosition(), kParked);
    EXPECT_EQ(plays("REMOVE THE NAIL PAINT .mp3"), 1u) << "the voice plays once a visit";

    // The same spot on page 0 is the soap's; on page 3 the pink pot's.
    toPage(3);
    down({220, 83});
    EXPECT_TRUE(view->pinkMaskHeld);
    // The page in view decides which tool a tray touch means, so the remover must not answer on
    // page 3.
    EXPECT_FALSE(view->removerHeld);
    up();
}

// Runs each listed tool through take-up, a drag to an idle spot and release, and expects it back
// in the tray at full size.
TEST_F(InjuryTakeUp, EachToolGoesBackToItsOwnTrayPlaceWhenLetGo) {
    for (const HeldTool& c : kHeldTools) {
        SCOPED_TRACE(kTray[c.touched].picture);
        toPage(c.page);
        takeUp(c.touched);
        // Needed before the release: a tool that was not taken up would already lie in its place,
        // and the checks after up() would pass for nothing.
        ASSERT_TRUE(view->*c.held);
        move({700, 900});  // beside the legs: nothing to work on
        up();
        EXPECT_FALSE(view->*c.held);
        EXPECT_EQ(view->trayTool(c.shown)->getPosition(), trayPlace(c.shown));
        EXPECT_FLOAT_EQ(view->trayTool(c.shown)->getScale(), 1.0f);
    }
    // Only one row takes the shower, so a second play would mean that the loop was started again
    // during the move.
    EXPECT_EQ(effectPlays("shower.mp3").size(), 1u);
    EXPECT_TRUE(effectPlays("shower.mp3")[0].loop) << "the shower loops while held";
}

// Unlike the remover, these two are swapped for their pictures in hand on touch-down, so the
// checks come before any move.
TEST_F(InjuryTakeUp, TheShowerAndTheLaserLeaveTheTrayAtTheTouchItself) {
    takeUp(kShowerCopy);
    EXPECT_EQ(view->imgShower->getPosition(), kParked);
    EXPECT_EQ(view->imgShower->getScale(), 0.0f);
    // Take-up offsets are added to the touched point on the page; the spray has an offset of its
    // own so that it starts at a different spot from the shower.
    EXPECT_EQ(view->imgUseTool[2]->getPosition(), kTray[kShowerCopy].position + kShowerAtTakeUp);
    EXPECT_EQ(view->showerParticle->getPosition(), kTray[kShowerCopy].position + kSprayAtTakeUp);
    EXPECT_TRUE(view->showerParticle->isVisible());
    EXPECT_TRUE(view->showerParticle->isActive());
    up();
    EXPECT_FALSE(view->showerParticle->isVisible());
    EXPECT_FALSE(view->showerParticle->isActive());
    // Stopping the spray takes three things: invisible, inactive and parked. The next take-up has
    // to undo all of them.
    EXPECT_EQ(view->showerParticle->getPosition(), kParked);
    EXPECT_EQ(view->imgShower->getPosition(), trayPlace(kShower));

    view->trayPage = 1;  // never shown by the arrows
    takeUp(kLaser);
    EXPECT_TRUE(view->laserHeld);
    EXPECT_EQ(view->imgLaser->getPosition(), kParked);
    // The laser in hand consists of two sprites, 4 and 5, each with its own offset from the same
    // touched point.
    EXPECT_EQ(view->imgUseTool[4]->getPosition(), kTray[kLaser].position + kLaserInHand);
    EXPECT_EQ(view->imgUseTool[5]->getPosition(), kTray[kLaser].position + kLightInHand);
    for (int k = 1; k <= 3; ++k) EXPECT_TRUE(view->imgInjuryHint[k]->isVisible());
    up();
    EXPECT_EQ(view->imgLaser->getPosition(), trayPlace(kLaser));
}

// Shows both refusals next to a take-up that succeeds, so it is clear which condition lifts the
// refusal.
TEST_F(InjuryTakeUp, ADimmedTowelAndAMaskPotWhileAMaskShowsAreRefused) {
    // The towel starts dimmed; without that, the refusal below would have no cause.
    ASSERT_EQ(view->imgTowel->getOpacity(), kDimmed);
    takeUp(kTowel);
    EXPECT_FALSE(view->towelHeld);
    EXPECT_EQ(taps(), 0u) << "not even a click";
    up();
    view->setDropAnimation();  // as a finished shower does
    takeUp(kTowel);
    EXPECT_TRUE(view->towelHeld);
    up();

    toPage(3);
    // Two masks and two pots give four combinations: a mask that shows blocks both pots, not just
    // its own.
    for (vx::Sprite* showing : {view->imgPinkMask.get(), view->imgGreenMask.get()}) {
        // An opacity of 1 out of 255 is enough to block a pot, so the rule is any opacity above
        // zero and not a fully shown mask.
        showing->setOpacity(1);
        for (TrayTool pot : {kScrub1, kScrub2}) {
            takeUp(pot);
            EXPECT_FALSE(view->pinkMaskHeld || view->greenMaskHeld);
            up();
        }
        // Cleared before the next round, so that only one mask at a time can be the reason for the
        // refusal.
        showing->setOpacity(0);
    }
    // A refused take-up must not use up the voice either, or the successful one below would be
    // silent.
    EXPECT_EQ(plays("mask for the leg.mp3"), 0u);
    takeUp(kScrub2);
    EXPECT_TRUE(view->greenMaskHeld);
    EXPECT_EQ(plays("mask for the leg.mp3"), 1u);
    up();
}

// Takes both tools in both orders over two visits. One flag guards two different voices, so
// whichever tool is second in a visit says nothing.
TEST_F(InjuryTakeUp, TheEarBudAndTheBandagesShareOneVoiceWhicheverComesFirst) {
    view->trayPage = 1;
    takeUp(kBottle);
    EXPECT_TRUE(view->budHeld);
    up();
    takeUp(kBandage2);
    EXPECT_TRUE(view->bandageHeld);
    up();
    EXPECT_EQ(plays("CLEAN THE SCARS.mp3"), 1u);
    EXPECT_EQ(plays("APPLAY BANDADE .mp3"), 0u) << "the flag is already set";

    // In a new visit the bandage comes first and the bud keeps quiet.
    view = enterInjuryCare();
    view->trayPage = 1;
    takeUp(kBandage2);
    up();
    takeUp(kBottle);
    up();
    // The counts run on across both visits. The second adds one bandage voice, while the bud's
    // count stays at the 1 it had from the first.
    EXPECT_EQ(plays("APPLAY BANDADE .mp3"), 1u);
    EXPECT_EQ(plays("CLEAN THE SCARS.mp3"), 1u);
}

// Follows the two bandage states: 0 is idle, 1 in hand, 2 let go. Taking one bandage puts the
// other back to 0.
TEST_F(InjuryTakeUp, TheBandagesLieOnOneSpotAndTheUpperOneIsTakenFirst) {
    view->trayPage = 1;
    takeUp(kBandage2);
    EXPECT_EQ(view->bandage2State, 1);
    EXPECT_EQ(view->bandage1State, 0);
    // Only rings 6 and 7 are checked for the bandages; the laser's are 1 to 3.
    for (int ring : {6, 7}) {
        EXPECT_EQ(view->imgInjuryHint[ring]->getLocalZOrder(), 50);
        EXPECT_TRUE(view->imgInjuryHint[ring]->isVisible());
    }
    // Let go away from the cuts: back on the plate, released.
    move({650, 600});
    EXPECT_EQ(view->imgBandage2->getScale(), 0.0f);
    EXPECT_TRUE(view->bandageMoved);
    up();
    EXPECT_EQ(view->bandage2State, 2);
    EXPECT_FALSE(view->bandageHeld);
    EXPECT_EQ(view->imgBandage2->getPosition(), trayPlace(kBandage2));
    EXPECT_FLOAT_EQ(view->imgBandage2->getScale(), 1.0f);
    EXPECT_EQ(view->imgUseTool[8]->getScale(), 0.0f);
    // The release hides these rings by scale, so isVisible() would not tell whether they are gone.
    for (int ring : {6, 7}) EXPECT_EQ(view->imgInjuryHint[ring]->getScale(), 0.0f);

    // Bandage 1 lies below: hidden under bandage 2 it is never the one taken.
    takeUp(kBandage1);
    // The touch is aimed at bandage 1, yet bandage 2 goes from 2 back to 1: the spot is shared and
    // the upper one wins.
    EXPECT_EQ(view->bandage2State, 1);
    up();
    // Moving bandage 2 out of the way leaves bandage 1 as the only one under the finger.
    view->imgBandage2->setPosition(kParked);
    takeUp(kBandage1);
    EXPECT_EQ(view->bandage1State, 1);
    EXPECT_EQ(view->bandage2State, 0) << "the other bandage goes idle";
    up();
    EXPECT_EQ(view->bandage1State, 2);
}

// Samples the pulse about every half second. Ring 1 swings between 0.3 and 0.5 and ring 2 between
// 0.1 and 0.2, so the first stands out.
TEST_F(InjuryTakeUp, TheRingPulseFadesInAfterATenthAndBreathesBetweenItsTwoSizes) {
    toPage(2);
    takeUp(kNailFile);
    vx::Sprite* first = view->imgFileHint[1].get();
    vx::Sprite* other = view->imgFileHint[2].get();
    EXPECT_EQ(first->getScale(), 0.0f);
    EXPECT_TRUE(first->isVisible()) << "shown at once";
    advance(0.5f);
    EXPECT_NEAR(first->getScale(), 0.3f, 0.01f);
    EXPECT_NEAR(other->getScale(), 0.1f, 0.01f);
    EXPECT_EQ(first->getOpacity(), 255);
    advance(0.51f);
    EXPECT_NEAR(first->getScale(), 0.5f, 0.01f);
    EXPECT_NEAR(other->getScale(), 0.2f, 0.01f);
    // One swing further, about 1.5 s in, ring 1 is small again. This shows that the pulse turns
    // back and does not stop at its larger size.
    advance(0.51f);
    EXPECT_NEAR(first->getScale(), 0.3f, 0.01f) << "forever";
    up();
    EXPECT_EQ(first->getNumberOfRunningActions(), 0u);
}

// The soap and both halves of its box pulse together, so each check takes the three sprites as a
// group.
TEST_F(InjuryTakeUp, TakingAnyToolEndsTheSoapsWaitingPulseAndThePointingHand) {
    // The pulse must be running beforehand, or its end could not be shown.
    ASSERT_GT(view->imgSoap->getNumberOfRunningActions(), 0u);
    takeUp(kShowerCopy);
    EXPECT_EQ(view->imgIndicationHand->getScale(), 0.0f);
    for (vx::Sprite* soap : {view->imgSoapBoxBack.get(), view->imgSoapBoxFront.get(), view->imgSoap.get()})
        EXPECT_EQ(soap->getNumberOfRunningActions(), 0u);
    up();

    // The soap let go before its spots are full waits with its pulse again.
    takeUp(kSoap);
    // Soaps one foam spot only, so the task stays unfinished and the soap has reason to wait
    // again.
    soapOn(foam(1));
    up();
    for (vx::Sprite* soap : {view->imgSoapBoxBack.get(), view->imgSoapBoxFront.get(), view->imgSoap.get()})
        EXPECT_EQ(soap->getNumberOfRunningActions(), 1u);
    advance(0.7f);
    EXPECT_NEAR(view->imgSoap->getScale(), 0.85f, 0.01f);
    tapOn(view->rightArrowItem);
    EXPECT_EQ(view->imgSoap->getNumberOfRunningActions(), 0u) << "the arrow ends it as it ends the first";
}

// Compares three releases: pink pot without a check point, pink pot after two of them, and green
// pot after the same two.
TEST_F(InjuryTakeUp, ReleasingAMaskPotAfterACheckPointFadesTheMaskAndEmptiesThePicture) {
    toPage(3);
    takeUp(kScrub1);
    // Must stay clear of the brush strokes, as its alpha is to change only when the whole texture
    // is emptied.
    const Vec2 probe(450, 300);  // on the legs, away from the strokes below
    EXPECT_EQ(maskAlpha(probe), 255) << "the legs' snapshot";
    EXPECT_EQ(view->maskTexture->getSprite()->isVisible(), true);
    // A stroke that passes no check point: both stay.
    move({700, 900});
    move({720, 900});
    up();
    EXPECT_EQ(view->imgPinkMask->getOpacity(), 0);
    advance(1.0f);
    EXPECT_EQ(maskAlpha(probe), 255);
    // The emptying is a scheduled call; without a check point it must not even be planned.
    EXPECT_FALSE(view->isScheduled("clearRenderTexture"));

    takeUp(kScrub1);
    brushFrom(kCheckPointTable[40]);
    brushFrom(kCheckPointTable[41]);
    // If the strokes missed the point, the release would take the other path and the fade checks
    // would fail for a misleading reason.
    ASSERT_TRUE(view->checkPointHit[40]);
    EXPECT_EQ(view->imgPinkMask->getOpacity(), 255);
    // Raised from its starting z of -30 to just below the mask texture at 30, so the mask shows
    // where the texture above it has been wiped.
    EXPECT_EQ(view->imgPinkMask->getLocalZOrder(), 29);
    vx::LogCapture log;
    up();
    // The opacity is logged at the release itself, while it is still full and the fade has not
    // begun.
    EXPECT_TRUE(log.contains("imgPinkMask->getOpacity() 255"));
    step();
    EXPECT_EQ(view->imgPinkMask->getNumberOfRunningActions(), 1u) << "the fade starts the frame after";
    // About halfway through the fade: the mask is partly transparent while the texture above still
    // holds the legs.
    advance(0.35f);
    EXPECT_GT(view->imgPinkMask->getOpacity(), 0);
    EXPECT_LT(view->imgPinkMask->getOpacity(), 255);
    EXPECT_EQ(maskAlpha(probe), 255) << "emptied only at the fade's end";
    advance(0.4f);
    EXPECT_EQ(view->imgPinkMask->getOpacity(), 0);
    EXPECT_EQ(maskAlpha(probe), 0);
    EXPECT_FALSE(view->maskTexture->getSprite()->isVisible());
    // Two check points are not enough to finish the mask task.
    EXPECT_FALSE(view->taskDone[11]);

    // The green pot releases the same way, and logs the pink mask.
    takeUp(kScrub2);
    brushFrom(kCheckPointTable[40]);
    brushFrom(kCheckPointTable[41]);
    ASSERT_EQ(view->imgGreenMask->getOpacity(), 255);
    // Removes the lines of the pink release, so the match below can only come from the green one.
    log.clear();
    up();
    EXPECT_TRUE(log.contains("imgPinkMask->getOpacity() 0"));
    advance(0.8f);
    EXPECT_EQ(view->imgGreenMask->getOpacity(), 0);
    EXPECT_EQ(maskAlpha(probe), 0);
}

// Puts bandage 2 on cut 2, waits until it may be touched, takes it off, then lets it go in the
// wrong place and sees it return.
TEST_F(InjuryTakeUp, ABandageOnTheLegsCanBeTakenUpOnlyOnceItIsTouchable) {
    view->trayPage = 1;
    takeUp(kBandage2);
    // The bandage is carried at a fixed offset from the finger. Subtracting that offset from the
    // cut's place puts the bandage, not the finger, over the cut.
    move(Vec2(406, 249) - kBandageFromTray);  // over cut 2
    ASSERT_EQ(view->bandage2OnCut2, 1);
    up();
    const Vec2 onLegs = view->imgUseTool[8]->getPosition();
    EXPECT_EQ(onLegs, Vec2(394, 249));
    EXPECT_EQ(view->imgUseTool[8]->getRotation(), -20);
    // The timer set in the touch counts from the frame after it: 2 s later
    // the bandage may be taken, a frame earlier it may not.
    advance(kBandageTouchableAfter - 3 * kFrame);
    // Tried three frames before the time is up. The touch and its release use up the rest, so the
    // flag is set right after without another wait.
    down(onLegs);
    EXPECT_FALSE(view->bandageHeld) << "not yet";
    up();
    EXPECT_TRUE(view->bandage2Touchable);
    down(onLegs);
    EXPECT_TRUE(view->bandageHeld);
    EXPECT_TRUE(view->bandage2Removing);
    EXPECT_EQ(plays("bandage tap release.mp3"), 1u);
    EXPECT_EQ(view->imgUseTool[8]->getNumberOfRunningActions(), 0u) << "its wiggle ends";
    // The scale is full at once, but the tray still has to slide in; its place is checked 0.25 s
    // later.
    EXPECT_FLOAT_EQ(view->imgHandTray->getScale(), 1.0f) << "the hand tray comes in";
    advance(0.25f);
    EXPECT_EQ(view->imgHandTray->getPosition(), Vec2(185, 379));
    // The dot is a separate sprite that travels with the tray, stopping 63 to the right of it and
    // 26 above it, and the round marker lies on the same point.
    EXPECT_EQ(view->imgBandageDot->getPosition(), Vec2(248, 405));
    EXPECT_EQ(view->hintLayer->getRoundMarker()->getPosition(), Vec2(248, 405));

    // Let go away from the dot: back on its cut, wiggling, the hand tray out.
    move({600, 700});
    up();
    EXPECT_FALSE(view->bandage2Removing);
    EXPECT_EQ(view->imgUseTool[8]->getPosition(), Vec2(394, 249));
    EXPECT_EQ(view->imgUseTool[8]->getLocalZOrder(), 50);
    EXPECT_EQ(view->imgUseTool[8]->getNumberOfRunningActions(), 1u);
    advance(0.25f);
    EXPECT_EQ(view->imgHandTray->getPosition(), Vec2(-385, 379));
    // The dot leaves at the height it came in at, 405, and not at the 379 where it stood on entry.
    EXPECT_EQ(view->imgBandageDot->getPosition(), Vec2(-385, 405));
    // 0.25 s and 1.7 s make 1.95 s since the release, just inside the 2 s rest; another 0.15 s
    // goes past it.
    advance(1.7f);
    EXPECT_EQ(view->imgUseTool[8]->getPosition(), Vec2(394, 249)) << "resting";
    advance(0.15f);
    EXPECT_GT(view->imgUseTool[8]->getPositionY(), 249) << "the wiggle after its 2 s rest";
}

// The number in the log is the global temp as it stands before the touch end raises it.
TEST_F(InjuryTakeUp, EveryTouchEndLogsThePointWithARunningNumberThatIsNeverReset) {
    EXPECT_EQ(temp, 1);
    vx::LogCapture log;
    // Halves and quarters are exact in binary, so the two printed decimals do not depend on
    // rounding.
    tap({100.5f, 200.25f});
    tap({300, 400});
    EXPECT_TRUE(log.contains("arrayX[1]=100.50; arrayY[1]=200.25;"));
    EXPECT_TRUE(log.contains("arrayX[2]=300.00; arrayY[2]=400.00;"));
    view = enterInjuryCare();
    tap({10, 20});
    EXPECT_TRUE(log.contains("arrayX[3]=10.00; arrayY[3]=20.00;")) << "kept across visits";
    // Three taps from a start of 1 leave 4, the number the next line would carry.
    EXPECT_EQ(temp, 4);
}

// Mirrors the release test with a cancel in place of up(), and adds the menu and a second take-up.
TEST_F(InjuryTakeUp, ACancelledTouchPutsTheToolBackAsALiftWould) {
    for (const HeldTool& c : kHeldTools) {
        SCOPED_TRACE(kTray[c.touched].picture);
        toPage(c.page);
        takeUp(c.touched);
        move({700, 900});
        ASSERT_TRUE(view->*c.held);
        // The move has hidden the menu; this is asserted so that its return can be put down to the
        // cancel.
        ASSERT_FALSE(view->settingPanel->menu()->isVisible());
        touchCancel(screen(finger));
        EXPECT_FALSE(view->*c.held);
        EXPECT_TRUE(view->settingPanel->menu()->isVisible());
        EXPECT_EQ(view->trayTool(c.shown)->getPosition(), trayPlace(c.shown));
        EXPECT_FLOAT_EQ(view->trayTool(c.shown)->getScale(), 1.0f);
        // The next touch takes the tool up again.
        takeUp(c.touched);
        // Taking the tool again shows that the cancel left no state behind that blocks the next
        // touch.
        EXPECT_TRUE(view->*c.held);
        up();
    }
}

// The shower has more to undo than the other tools, a looping sound and running particles, so its
// cancel is tested on its own.
TEST_F(InjuryTakeUp, ACancelledShowerDragStopsItsLoopAndItsSpray) {
    takeUp(kShowerCopy);
    sprayOn({400, 500});
    // Copied before the cancel, so the same sound can be asked about afterwards whatever the view
    // does with its own id.
    const unsigned loop = view->loopSoundId;
    ASSERT_TRUE(audio().isEffectPlaying(loop));
    touchCancel(screen(finger));
    EXPECT_FALSE(audio().isEffectPlaying(loop));
    EXPECT_FALSE(view->showerParticle->isActive());
    EXPECT_FALSE(view->showerParticle->isVisible());
    EXPECT_EQ(view->imgUseTool[2]->getPosition(), kParked);
    EXPECT_EQ(view->imgShower->getPosition(), trayPlace(kShower));
    // Later frames move nothing back into the hand.
    advance(0.5f);
    // Asked again after half a second, because a per-frame update still following the finger would
    // show only in later frames.
    EXPECT_FALSE(view->showerHeld);
    EXPECT_EQ(view->imgUseTool[2]->getPosition(), kParked);
}

}  // namespace

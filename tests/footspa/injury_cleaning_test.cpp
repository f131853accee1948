// Injury care's cleaning chain by finger: the soap filling the foam in steps
// of 5 and fading the dirt, the shower that counts only after a full soaping
// and its two lines, rinsing the dirt early, the towel that counts only on
// clean legs, and every rubbing sound's re-arm time.
#include <gtest/gtest.h>

#include "common/HintAnimation.h"
#include "engine/base/Log.h"
#include "tests/footspa/InjuryHarness.h"

namespace {

using vx::Vec2;
using namespace injury;

class InjuryCleaning : public footspa_test::InjuryHarness {
  protected:
    // Spots are numbered from 1, so the loop runs from 1 to kFoam inclusive. The opacity must
    // match exactly: foamAt(0) counts empty spots and foamAt(255) full ones, while a half-soaped
    // spot is in neither.
    int foamAt(int opacity) const {
        int n = 0;
        for (int k = 1; k <= kFoam; ++k) n += view->imgFoam[k]->getOpacity() == opacity;
        return n;
    }
    // This goes by the visible flag alone, so a drop faded to opacity 0 but still visible would be
    // counted.
    int dropsShown() const {
        int n = 0;
        for (int k = 1; k <= kDrops; ++k) n += view->imgDrop[k]->isVisible();
        return n;
    }
};

// At 5 a touch, a spot needs 51 touching moves to go from 0 to 255. Task flag 0 is up while
// soaping is under way and comes down when flag 2 records that every spot is full.
TEST_F(InjuryCleaning, TheSoapRaisesTheSpotsItTouchesBy5AndCompletesOnceWhenAllAreFull) {
    view->setDropAnimation();  // drops from an earlier shower
    advance(0.6f);
    ASSERT_EQ(dropsShown(), kDrops);
    takeUp(kSoap);
    soapOn(foam(1));
    EXPECT_EQ(view->imgFoam[1]->getOpacity(), 5);
    EXPECT_EQ(foamAt(0), kFoam - 1) << "only the spot under the soap";
    EXPECT_EQ(dropsShown(), 0) << "soaping undoes the drying";
    EXPECT_EQ(view->imgTowel->getOpacity(), kDimmed);
    EXPECT_TRUE(view->taskDone[0]);
    EXPECT_EQ(view->imgUseTool[1]->getPosition(), foam(1));
    EXPECT_EQ(view->imgSoap->getPosition(), kParked);
    up();

    soapEverySpot();
    EXPECT_TRUE(view->taskDone[2]);
    EXPECT_FALSE(view->taskDone[0]);
    EXPECT_TRUE(view->foamReady);
    // Completion takes the soap out of the hand by itself, so the loops that drive a tool have to
    // expect it to be gone before the finger lifts.
    EXPECT_FALSE(view->soapHeld);
    EXPECT_EQ(foamAt(255), kFoam);
    EXPECT_EQ(plays("NICE SOAP .mp3"), 1u);
    EXPECT_EQ(view->imgSoap->getPosition(), Vec2(151, 29)) << "back in the tray at once";
    EXPECT_EQ(view->imgUseTool[1]->getPosition(), kParked);
    EXPECT_TRUE(view->isScheduled("PhaseComplete"));
    advance(0.15f);
    EXPECT_EQ(view->particleLayer->getBurstPosition(), Vec2(352, 533));
    EXPECT_EQ(smallBursts(), 1u);
    // 0.15 + 0.8 = 0.95 s after the soaping the dirt must still show a little; the next 0.1 s
    // carries it past the full second and to 0.
    advance(0.8f);
    EXPECT_GT(view->imgDirt->getOpacity(), 0) << "the dirt fades over a second";
    advance(0.1f);
    EXPECT_EQ(view->imgDirt->getOpacity(), 0);

    // Over full spots the soap does nothing, and completes nothing again.
    takeUp(kSoap);
    for (int k = 1; k <= kFoam; ++k) soapOn(foam(k));
    // Flag 0 staying down shows that no spot was raised, and since nothing completes, the soap
    // stays in the hand until the finger lifts.
    EXPECT_FALSE(view->taskDone[0]);
    EXPECT_TRUE(view->soapHeld);
    up();
    EXPECT_EQ(plays("NICE SOAP .mp3"), 1u);
}

TEST_F(InjuryCleaning, AShowerWithoutAFullSoapingNeverCountsEvenWithEverySpotEmpty) {
    // Empty foam is not enough for the shower to count. It also needs foamReady, which a full
    // soaping raises, and here nothing has been soaped at all.
    rinseEverySpot();  // every spot at 0 from the start
    EXPECT_FALSE(view->taskDone[3]);
    takeUp(kSoap);
    for (int k = 1; k <= 6; ++k) soapOn(foam(k));
    up();
    // These two guards make sure the soaping really was partial, with some spots started and some
    // untouched; otherwise the rinse below would only repeat the first case.
    ASSERT_GT(foamAt(0), 0);
    ASSERT_LT(foamAt(0), kFoam);
    rinseEverySpot();
    EXPECT_EQ(foamAt(0), kFoam);
    EXPECT_FALSE(view->taskDone[3]);
    EXPECT_EQ(plays("GREAT SHOWER .mp3"), 0u);
}

TEST_F(InjuryCleaning, AFullSoapingThenAShowerCountsStartsTheDropsAndFreesTheTowel) {
    soapEverySpot();
    rinseEverySpot();
    EXPECT_TRUE(view->taskDone[3]);
    // The shower uses up the flag that the full soaping raised, so the two tasks stay paired.
    EXPECT_FALSE(view->foamReady);
    EXPECT_FALSE(view->showerHeld);
    EXPECT_EQ(plays("GREAT SHOWER .mp3"), 1u);
    EXPECT_EQ(view->imgTowel->getOpacity(), kAvailable);
    EXPECT_EQ(view->imgShower->getPosition(), Vec2(434, -45));
    EXPECT_FALSE(view->showerParticle->isActive());
    const auto stops = [] {
        std::size_t n = 0;
        for (const vx::AudioLogEntry& e : audio().log().entries())
            n += e.kind == vx::AudioLogEntry::Kind::StopEffect;
        return n;
    };
    // At least one, because other effects may be stopped along the way and logged as well.
    EXPECT_GE(stops(), 1u) << "the looping sound stops";
    EXPECT_EQ(view->imgDrop[1]->getNumberOfRunningActions(), 2u) << "the drops started";
}

TEST_F(InjuryCleaning, TheHeadStaysLowAboveNineHundredAndTheSprayAreaStaysAtOrBelowThreeSeventy) {
    takeUp(kShowerCopy);
    move({300, 900});
    // The head sits at the finger plus (120, -450), and the spray particles at the finger plus
    // (-80, 155). A finger at y 900 still follows this rule; at 901 the head's y drops to a fixed
    // 430 and neither x moves on, although the finger went from 300 to 320.
    EXPECT_EQ(view->imgUseTool[2]->getPosition(), Vec2(420, 450));
    EXPECT_EQ(view->showerParticle->getPosition(), Vec2(220, 1055));
    move({320, 901});
    EXPECT_EQ(view->imgUseTool[2]->getPosition(), Vec2(420, 430)) << "its x kept, its y 430";
    EXPECT_EQ(view->showerParticle->getPosition(), Vec2(220, 1055)) << "the spray stays";

    move({500, 371});
    // The spray area trails the finger by 100 in x and shares its y, so 500 gives 400. At y 370 it
    // no longer moves, while the head goes on to (520 + 120, 370 - 450) = (640, -80).
    EXPECT_EQ(view->imgShowerDummy->getPosition(), Vec2(400, 371));
    move({520, 370});
    EXPECT_EQ(view->imgShowerDummy->getPosition(), Vec2(400, 371)) << "at the line it stays";
    EXPECT_EQ(view->imgUseTool[2]->getPosition(), Vec2(640, -80)) << "the head follows";
    up();
}

TEST_F(InjuryCleaning, RinsingTheDirtBeforeAFullSoapingEmptiesTheFoamAndFreesTheTowelHalfASecondLater) {
    takeUp(kSoap);
    soapOn(foam(6));
    up();
    ASSERT_EQ(view->imgFoam[6]->getOpacity(), 5);
    takeUp(kShowerCopy);
    sprayOn({352, 700});  // the spray area's box reaches the dirt
    ASSERT_TRUE(view->imgDirt->getBoundingBox().intersectsRect(view->imgShowerDummy->getBoundingBox()));
    EXPECT_EQ(view->imgUseTool[2]->getNumberOfRunningActions(), 1u);
    sprayOn({352, 701});
    // Nothing stops a second sequence from starting while the first still runs, so the count grows
    // with each move that touches the dirt.
    EXPECT_EQ(view->imgUseTool[2]->getNumberOfRunningActions(), 2u) << "each such move starts its own";
    up();
    EXPECT_EQ(view->imgUseTool[2]->getNumberOfRunningActions(), 2u) << "the sequences outlive the release";
    // Half a second after the first of them, counted from its own frame.
    advance(kSetShowerAfter - 3 * kFrame);
    EXPECT_EQ(view->imgFoam[6]->getOpacity(), 5);
    EXPECT_EQ(view->imgTowel->getOpacity(), kDimmed);
    step();
    // The spot goes from 5 to 0 in one go when the delayed step runs, without being rinsed itself.
    // The towel becomes available in the same step.
    EXPECT_EQ(view->imgFoam[6]->getOpacity(), 0);
    EXPECT_EQ(view->imgTowel->getOpacity(), kAvailable);
    // foamReady was never raised, so freeing the towel this way does not count as the shower task.
    EXPECT_FALSE(view->taskDone[3]);
    // Drops still hidden: the shower ends a quarter second later and they start.
    EXPECT_TRUE(view->isScheduled("showerTouchEnd"));
    advance(kShowerEndAfter + 2 * kFrame);
    EXPECT_EQ(view->imgDrop[1]->getNumberOfRunningActions(), 2u);
}

TEST_F(InjuryCleaning, ATowelFinishedBeforeTheDirtFadedCountsNothingButStillAsksForTheCompletionTest) {
    takeUp(kShowerCopy);
    sprayOn({352, 700});
    up();
    // Both delays have to pass: the first empties the foam and frees the towel, the second ends
    // the shower and starts the drops.
    advance(kSetShowerAfter + kShowerEndAfter + 0.1f);
    ASSERT_EQ(view->imgTowel->getOpacity(), kAvailable);
    ASSERT_EQ(view->imgDirt->getOpacity(), 255);
    // The towel's effect is judged by the difference from this count, whatever bursts were played
    // before.
    const std::size_t bursts = smallBursts();
    takeUp(kTowel);
    towelOn(kDropPoints[0]);
    EXPECT_TRUE(view->taskDone[1]) << "a drop wiped";
    // The first drop is already wiped, so this begins at the second. It stops when the towel
    // leaves the hand, since later moves would have no tool to drive.
    for (int k = 2; k <= kDrops && view->towelHeld; ++k) towelOn(kDropPoints[k - 1]);
    EXPECT_FALSE(view->towelHeld) << "every drop wiped";
    EXPECT_TRUE(view->towelMoved) << "set on every towel move";
    // Wiping every drop is not enough: the dirt is still at 255, so flag 4 stays down. The towel
    // goes back to its tray and flag 1 is cleared all the same.
    EXPECT_FALSE(view->taskDone[4]);
    EXPECT_FALSE(view->taskDone[1]);
    EXPECT_TRUE(view->isScheduled("PhaseComplete"));
    EXPECT_EQ(view->imgTowel->getOpacity(), kDimmed);
    EXPECT_EQ(view->imgTowel->getPosition(), Vec2(571, 53));
    up();
    advance(0.2f);
    EXPECT_EQ(smallBursts(), bursts) << "no burst";

    // The whole chain: now the towel counts, with its burst.
    cleaningChain();
    EXPECT_TRUE(view->taskDone[4]);
    advance(0.15f);
    EXPECT_EQ(view->particleLayer->getBurstPosition(), Vec2(352, 533));
}

TEST_F(InjuryCleaning, TheTowelWipesEachDropItMeetsAtOnceShownOrNot) {
    // The animation has only just been started and no time is given to it, so the towel meets
    // drops that may not have appeared yet.
    view->setDropAnimation();
    takeUp(kTowel);
    // The capture has to begin before the move, or the line logged by the wipe would be missed.
    vx::LogCapture log;
    towelOn(kDropPoints[0]);
    EXPECT_EQ(view->imgDrop[1]->getOpacity(), 0);
    EXPECT_FALSE(view->imgDrop[1]->isVisible());
    // The wipe also stops the drop's actions; if they went on running, the animation could bring
    // the wiped drop back.
    EXPECT_EQ(view->imgDrop[1]->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(view->imgDrop[2]->getOpacity(), 255) << "a drop out of reach stays";
    EXPECT_EQ(log.count("INTERSECT"), 1u);
    // towelOn places the towel's area on the point, so the finger is at the point less the area's
    // offset, and the picture in the hand is at that finger plus its own offset.
    EXPECT_EQ(view->imgUseTool[3]->getPosition(), kDropPoints[0] - kTowelAreaFromFinger + kTowelInHand);
    up();
    EXPECT_EQ(view->imgTowel->getPosition(), Vec2(571, 53));
    EXPECT_EQ(view->imgTowel->getOpacity(), kAvailable) << "drops still show: the towel stays usable";
}

// A sound starts at most once a re-arm period while the tool keeps working.
TEST_F(InjuryCleaning, EachRubbingSoundStartsAgainOnlyAfterItsReArmTime) {
    struct Case {
        const char* sound;
        int page;
        TrayTool tool;
        Vec2 finger;  // where the tool works on every move
        float rearm;
    };
    // Each finger position is worked back from the target: the tool's offset is taken off, so that
    // the working end of the tool, not the finger, lands on the spot, nail or ear.
    const Case cases[] = {
        {"soap rub.mp3", 0, kSoap, foam(4) - kSoapInHand, kSoapRearm},
        {"cleaning brush.mp3", 2, kRemover, kNailRowA[2] - kRemoverDot, kPolishRearm},
        {"nail file.mp3", 2, kNailFile, kNailRowB[2] - kFileTipFromFinger, kFileRearm},
        {"ear bud clean.mp3", 1, kBottle, Vec2(421, 709) - kBudTip1, kBudRearm},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sound);
        // Every round starts on a fresh screen, so no tool, timer or half-finished task from the
        // sound before can affect the next.
        view = enterInjuryCare();
        if (c.page == 1) {
            view->trayPage = 1;
        } else {
            toPage(c.page);
        }
        takeUp(c.tool);
        // The half rounds to the nearest whole frame before the cast cuts the fraction off;
        // without it a product just under a whole number would lose a frame.
        const int frames = static_cast<int>(c.rearm * 60 + 0.5f);
        // The re-arm timer is set in the first move and counts from the frame after.
        for (int i = 0; i <= frames; ++i) move(c.finger + Vec2(static_cast<float>(i % 2), 0));
        // The loop made frames + 1 moves, the first of which started the sound. The next move is
        // the first one after the timer has run out. The one-unit shift back and forth kept the
        // finger really moving.
        EXPECT_EQ(plays(c.sound), 1u);
        move(c.finger);
        EXPECT_EQ(plays(c.sound), 2u);
        up();
        audio().log().clear();
    }
}

TEST_F(InjuryCleaning, TheTowelsSoundReArmsAfterNineTenthsWhileItKeepsWipingOneDrop) {
    view->setDropAnimation();
    takeUp(kTowel);
    // 0.9 s is 54 frames, so these 55 moves give one sound and the 56th gives the second. Staying
    // on one drop leaves the others unwiped, so the towel is not finished and stays in the hand.
    for (int i = 0; i <= 54; ++i) towelOn(kDropPoints[0]);
    EXPECT_EQ(plays("towel.mp3"), 1u);
    towelOn(kDropPoints[0]);
    EXPECT_EQ(plays("towel.mp3"), 2u) << "a wiped drop still meets the towel";
    up();
}

}  // namespace

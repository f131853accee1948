// Injury care's page-1 tools, driven directly (the arrows never show that
// page: the tests set it): the laser's one injury a move in their order, its
// single light animation over several holds and its looping sound; the ear
// bud's cut 1 by its picture and cut 2 by a small square and its scale; the
// bandages placed by the table, taken off onto the hand tray, and the praise.
#include <gtest/gtest.h>

#include "common/HintAnimation.h"
#include "engine/base/Log.h"
#include "tests/footspa/InjuryHarness.h"

namespace {

using vx::Vec2;
using namespace injury;

class InjuryTreatment : public footspa_test::InjuryHarness {
  protected:
    void SetUp() override {
        InjuryHarness::SetUp();
        view->trayPage = 1;
    }
    // Moves with the bud's tip 1 or tip 2 on `p`.
    void tip1On(const Vec2& p) { move(p - kBudTip1); }
    void tip2On(const Vec2& p) { move(p - kBudTip2); }
    void bandageOn(const Vec2& p) { move(p - kBandageFromTray); }
    void bandageOffAt(const Vec2& p) { move(p - kBandageTakenOff); }
    static std::size_t flickers(vx::Node* light) { return light->getNumberOfRunningActions(); }
};

TEST_F(InjuryTreatment, TheLaserTreatsOneInjuryAMoveTheFirstInTheirOrder) {
    takeUp(kLaser);
    // The light's box over injuries 1 and 2 at once.
    const Vec2 both(348, 415);
    lightOn(both);
    ASSERT_TRUE(
        view->imgUseTool[5]->getBoundingBox().intersectsRect(view->ImgLegLaserInjury[2]->getBoundingBox()));
    EXPECT_EQ(view->laserInjuryOpacity[1], 250);
    EXPECT_EQ(view->laserInjuryOpacity[2], 255);
    EXPECT_EQ(view->ImgLegLaserInjury[1]->getOpacity(), 250);
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(view->imgInjuryHint[k]->getScale(), 0.0f) << "the rings go";
    for (int i = 0; i < 50; ++i) lightOn(both);
    EXPECT_EQ(view->laserInjuryOpacity[1], 0);
    EXPECT_EQ(view->ImgLegLaserInjury[1]->getPosition(), Vec2(317, 353)) << "faded, not yet healed";
    vx::LogCapture log;
    lightOn(both);
    EXPECT_EQ(view->ImgLegLaserInjury[1]->getPosition(), kParked);
    EXPECT_EQ(view->ImgLegLaserInjury[1]->getScale(), 0.0f);
    EXPECT_EQ(view->laserInjuryOpacity[2], 255) << "the healing move treats nothing else";
    EXPECT_TRUE(log.contains("end1 Injury"));
    lightOn(both);
    EXPECT_EQ(view->laserInjuryOpacity[2], 250) << "now the next in order";
    advance(0.1f);
    EXPECT_EQ(view->particleLayer->getBurstPosition(), Vec2(334, 342));
    up();
}

TEST_F(InjuryTreatment, HealingAllThreeEndsTheLaserOnceAndPutsItBack) {
    takeUp(kLaser);
    for (int k = 1; k <= kLaserInjuries; ++k)
        for (int i = 0; i < 52; ++i) lightOn(view->ImgLegLaserInjury[k]->getPosition());
    for (int k = 1; k <= kLaserInjuries; ++k)
        ASSERT_EQ(view->ImgLegLaserInjury[k]->getPosition(), kParked) << k;
    EXPECT_TRUE(view->laserHeld) << "the check comes 0.3 s after the last healing";
    vx::LogCapture log;
    advance(kHealCheck + kFrame);
    EXPECT_TRUE(view->laserFinished);
    EXPECT_FALSE(view->laserHeld);
    EXPECT_EQ(view->laserSoundOn, 0);
    EXPECT_EQ(view->imgLaser->getPosition(), Vec2(768 + 149, 29));
    EXPECT_EQ(view->imgUseTool[4]->getPosition(), kParked);
    EXPECT_TRUE(log.contains("ImgLegLaserInjury[3]->getOpacity() 0"));
    EXPECT_TRUE(view->isScheduled("PhaseComplete"));
    up();
    EXPECT_EQ(effectPlays("laser.mp3").size(), 1u);
    EXPECT_TRUE(effectPlays("laser.mp3")[0].loop);
}

TEST_F(InjuryTreatment, TwoHoldsOfTheLaserLeaveOneLightAnimation) {
    vx::Sprite* light = view->imgUseTool[5].get();
    takeUp(kLaser);
    EXPECT_EQ(flickers(light), 0u) << "the first move starts it";
    move({600, 900});
    move({610, 900});
    EXPECT_EQ(flickers(light), 1u) << "a move does not start a second";
    up();
    EXPECT_EQ(light->getPosition(), kParked);
    EXPECT_EQ(flickers(light), 1u) << "put down, it keeps running";
    takeUp(kLaser);
    move({600, 900});
    EXPECT_EQ(flickers(light), 1u);
    // The two pictures take turns every tenth of a second.
    const std::string first = light->getTexture()->getPath();
    advance(0.1f);
    EXPECT_NE(light->getTexture()->getPath(), first);
    up();
    EXPECT_EQ(effectPlays("laser.mp3").size(), 2u) << "its loop starts once a hold";
}

TEST_F(InjuryTreatment, AboveTheLineTheLaserKeepsItsXAndStandsLow) {
    takeUp(kLaser);
    move({500, 900});
    EXPECT_EQ(view->imgUseTool[4]->getPosition(), Vec2(400, 450));
    EXPECT_EQ(view->imgUseTool[5]->getPosition(), Vec2(305, 1025));
    move({520, 901});
    EXPECT_EQ(view->imgUseTool[4]->getPosition(), Vec2(400, 430));
    EXPECT_EQ(view->imgUseTool[5]->getPosition(), Vec2(305, 1005));
    up();
}

TEST_F(InjuryTreatment, CutOneAnswersToItsPictureAndFirst) {
    takeUp(kBottle);
    EXPECT_TRUE(view->imgInjuryHint[4]->isVisible());
    EXPECT_TRUE(view->imgInjuryHint[5]->isVisible());
    tip1On({421, 709});
    EXPECT_EQ(view->cutOpacity[1], 250);
    EXPECT_EQ(view->imgCut1Back->getOpacity(), 250);
    EXPECT_EQ(view->imgInjuryHint[5]->getScale(), 0.0f);
    EXPECT_EQ(view->imgUseTool[6]->getPosition(), Vec2(421, 709) - kBudTip1);
    tip2On({421, 709});
    EXPECT_EQ(view->cutOpacity[1], 245) << "either tip";
    for (int i = 0; i < 49; ++i) tip1On({421, 709});
    EXPECT_EQ(view->cutOpacity[1], 0);
    tip1On({421, 709});
    EXPECT_EQ(view->imgCut1Back->getPosition(), kParked);
    EXPECT_EQ(view->imgSoapDot->getPosition(), kParked);
    advance(0.1f);
    EXPECT_EQ(view->particleLayer->getBurstPosition(), Vec2(424, 708));
    advance(kHealCheck);
    EXPECT_FALSE(view->budFinished) << "cut 2 is still dirty";
    EXPECT_TRUE(view->budHeld);
    up();
}

TEST_F(InjuryTreatment, CutTwoAnswersOnlyInsideItsSquareAndOnlyAtItsOwnScale) {
    takeUp(kBottle);
    // In its picture but outside the 20 x 20 square: nothing.
    tip2On({370, 240});
    ASSERT_TRUE(view->imgToolDot->getBoundingBox().intersectsRect(view->imgCut2Back->getBoundingBox()));
    EXPECT_EQ(view->cutOpacity[2], 255);
    EXPECT_TRUE(view->budMoved);
    // A tip's box just reaching the square.
    tip2On(Vec2(387 - 15, 264 - 15));
    EXPECT_EQ(view->cutOpacity[2], 250);
    tip2On(Vec2(387 - 15.5f, 264 - 15));
    EXPECT_EQ(view->cutOpacity[2], 250) << "half a unit outside";
    // Shown at another scale it does not answer, even in the square.
    view->imgCut2Back->setScale(0.5f);
    tip2On({397, 274});
    EXPECT_EQ(view->cutOpacity[2], 250);
    view->imgCut2Back->setScale(1);
    tip2On({397, 274});
    EXPECT_EQ(view->cutOpacity[2], 245);
    up();
}

TEST_F(InjuryTreatment, AMoveWhoseTipsMeetBothCutsCleansCutOneOnly) {
    // Tip 2 in cut 2's square; cut 1 moved under tip 1 (they never lie so far apart).
    const Vec2 square(397, 274);
    view->imgCut1Back->setPosition(square - kBudTip2 + kBudTip1);
    takeUp(kBottle);
    tip2On(square);
    EXPECT_EQ(view->cutOpacity[1], 250);
    EXPECT_EQ(view->cutOpacity[2], 255);
    up();
}

TEST_F(InjuryTreatment, BothCutsCleanEndTheEarBudOnce) {
    takeUp(kBottle);
    for (int i = 0; i < 52; ++i) tip1On({421, 709});
    for (int i = 0; i < 52; ++i) tip2On({397, 274});
    EXPECT_EQ(view->imgCut2Back->getPosition(), kParked);
    advance(kHealCheck + kFrame);
    EXPECT_TRUE(view->budFinished);
    EXPECT_FALSE(view->budHeld);
    EXPECT_EQ(view->imgBud->getPosition(), Vec2(768 + 370, 80));
    EXPECT_EQ(plays("ear bud clean.mp3") > 1, true);
    up();
}

TEST_F(InjuryTreatment, EachBandageIsPlacedByTheTableAndGivenBackOntoTheHandTray) {
    struct Case {
        const char* what;
        int bandage;
        Vec2 over;  // where the dragged bandage is let meet a cut
        int cut;
        Vec2 rest;
        float rotation;
        Vec2 burst;
        bool askRemoval;
    };
    const Case cases[] = {
        {"bandage 2 on cut 2, its own, tried first", 2, {406, 249}, 2, {394, 249}, -20, {401, 260}, false},
        {"bandage 2 on cut 1", 2, {411, 718}, 1, {420, 706}, 0, {420, 706}, false},
        {"bandage 1 on cut 1", 1, {411, 718}, 1, {420, 706}, 0, {418, 708}, true},
        {"bandage 1 on cut 2", 1, {406, 249}, 2, {394, 249}, -20, {394, 249}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        view = enterInjuryCare();
        view->trayPage = 1;
        audio().log().clear();
        if (c.bandage == 1) view->imgBandage2->setPosition(kParked);  // bandage 1 lies below
        takeUp(c.bandage == 2 ? kBandage2 : kBandage1);
        bandageOn(c.over);
        vx::Sprite* placed = view->imgUseTool[c.bandage == 2 ? 8 : 7].get();
        const int onCut = c.bandage == 2 ? (c.cut == 2 ? view->bandage2OnCut2 : view->bandage2OnCut1)
                                         : (c.cut == 2 ? view->bandage1OnCut2 : view->bandage1OnCut1);
        EXPECT_EQ(onCut, 1);
        EXPECT_EQ((c.bandage == 2 ? view->bandage2State : view->bandage1State), 2);
        EXPECT_FALSE(view->bandageHeld);
        EXPECT_EQ(placed->getPosition(), c.rest);
        EXPECT_EQ(placed->getRotation(), c.rotation);
        EXPECT_EQ((c.cut == 2 ? view->imgCut2 : view->imgCut1)->getPosition(), kParked)
            << "the cut is covered";
        const auto entries = audio().log().entries();
        std::vector<std::string> voices;
        for (const vx::AudioLogEntry& e : entries)
            if (e.kind == vx::AudioLogEntry::Kind::PlayEffect && e.file != kClick && e.file != kBandageVoice)
                voices.push_back(e.file);
        const std::vector<std::string> expected =
            c.askRemoval ? std::vector<std::string>{"REMOVE THE BANDADE .mp3", "bandage tap apply.mp3"}
                         : std::vector<std::string>{"bandage tap apply.mp3"};
        EXPECT_EQ(voices, expected);
        advance(0.15f);
        EXPECT_EQ(view->particleLayer->getBurstPosition(), c.burst);
        up();

        // 2 s later: touchable, and the removal hint on a bandage lying on its own cut.
        advance(2.0f);
        const int state = c.bandage == 2 ? view->bandage2State : view->bandage1State;
        EXPECT_EQ(state, c.bandage == c.cut ? 3 : 2);
        down(placed->getPosition());
        ASSERT_TRUE(c.bandage == 2 ? view->bandage2Removing : view->bandage1Removing);
        advance(0.25f);
        bandageOffAt(view->imgBandageDot->getPosition());
        EXPECT_TRUE(view->taskDone[c.bandage == 2 ? 7 : 8]);
        EXPECT_FALSE(view->bandageHeld);
        EXPECT_EQ(placed->getScale(), 0.0f);
        // The hand tray shows the other bandage's picture.
        EXPECT_FLOAT_EQ((c.bandage == 2 ? view->imgHandTrayBandage1 : view->imgHandTrayBandage2)->getScale(),
                        1.0f);
        EXPECT_EQ((c.bandage == 2 ? view->imgHandTrayBandage2 : view->imgHandTrayBandage1)->getScale(), 0.0f);
        up();
        advance(0.5f + 0.25f);
        EXPECT_EQ(view->imgHandTray->getPosition(), Vec2(-385, 379)) << "it leaves after half a second";
        EXPECT_EQ(view->imgBandageDot->getPosition(), Vec2(-385, 405));
        EXPECT_EQ(view->particleLayer->getBurstPosition(), Vec2(248, 405));
        // The other bandage was never used: giving this one back already praises.
        advance(0.4f);
        EXPECT_EQ(praises(), 1u);
    }
}

TEST_F(InjuryTreatment, WithBothBandagesUsedThePraiseWaitsForTheSecond) {
    takeUp(kBandage2);
    bandageOn({406, 249});
    up();
    view->imgBandage2->setPosition(kParked);
    takeUp(kBandage1);
    bandageOn({406, 249});
    EXPECT_EQ(view->bandage1State, 1) << "cut 2 is covered: no place there";
    bandageOn({411, 718});
    EXPECT_EQ(view->bandage1OnCut1, 1);
    up();
    advance(2.1f);
    for (vx::Sprite* bandage : {view->imgUseTool[8].get(), view->imgUseTool[7].get()}) {
        down(bandage->getPosition());
        advance(0.25f);
        bandageOffAt(view->imgBandageDot->getPosition());
        up();
        advance(1.2f);
        EXPECT_EQ(praises(), bandage == view->imgUseTool[8].get() ? 0u : 1u);
        advance(0.3f);  // the hand tray is out again
    }
}

}  // namespace

// A tap on a toe of the leg on screen opens toe painting for that toe: every
// toe of both legs, a small toe at the edge of its grown box, a leg that
// wears a design (Nail Lost first), and the taps that must do nothing (under
// a pop-up, before the welcome closes, with the modal flag, after the done
// branch). The painting pops back onto the legs, whose timers run on.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/Globals.h"
#include "footspa/PlayArea1.h"
#include "tests/footspa/LegHarness.h"

namespace {

using vx::Vec2;
using namespace leg;

class LegToe : public footspa_test::LegHarness {
  protected:
    // A point of the left leg's layer (leg units) in the window.
    static Vec2 onLeftLeg(PlayArea* s, const Vec2& p) { return s->leftLegLayer->convertToWorldSpace(p); }
    std::size_t stackSize() const { return director()->getSceneStack().size(); }
};

TEST_F(LegToe, EveryToeOfTheLegOnScreenOpensItsPainting) {
    PlayArea* s = enterLegsReady();
    ASSERT_NE(s, nullptr);
    for (int t = 1; t <= 10; ++t) {
        SCOPED_TRACE(t);
        if (t == 6) tapOn(s->leftLegButton.get());
        IsPlayArea1 = 0;
        const std::size_t taps = plays("tap button.mp3");
        tap(toePoint(s, t));
        EXPECT_EQ(plays("tap button.mp3"), taps + 1);
        EXPECT_EQ(isPlayarea_finger_1, t);
        EXPECT_EQ(WhichHand, t > 5 ? 1 : 0);
        EXPECT_EQ(IsPlayArea1, 1);
        step();
        ASSERT_EQ(stackSize(), 2u) << "pushed: the legs stay underneath";
        EXPECT_NE(runningLayer<PlayArea1>(), nullptr);
        director()->popScene();
        step();
        ASSERT_EQ(runningLayer<PlayArea>(), s);
    }
    // The legs' timers run on after the pop: the praise lock opens again.
    s->Appriciation();
    EXPECT_EQ(s->praiseLock, 1);
    advance(1.6f);
    EXPECT_EQ(s->praiseLock, 0);
}

TEST_F(LegToe, ToeTapsFollowTheirGuards) {
    struct Case {
        const char* what;
        std::function<void(PlayArea*)> before;
        std::function<Vec2(PlayArea*)> where;
        int chosen;  // 0: no toe chosen
        bool nailLost, pushed;
    };
    const auto toe = [](int t) { return [t](PlayArea* s) { return toePoint(s, t); }; };
    const auto nothing = [](PlayArea*) {};
    const Case cases[] = {
        {"toe 5 just inside its grown box", nothing,
         [](PlayArea* s) { return onLeftLeg(s, Vec2(254 + 24, 680)); }, 5, false, true},
        {"just outside it", nothing, [](PlayArea* s) { return onLeftLeg(s, Vec2(254 + 26, 680)); }, 0, false,
         false},
        {"toe 1 at its own box's edge", nothing,
         [](PlayArea* s) { return onLeftLeg(s, Vec2(454, 792 + 30)); }, 1, false, true},
        {"a leg with a design", [](PlayArea* s) { s->Bracelet_scroll_action(item(s, kDesignStrip, 2)); },
         toe(2), 2, true, false},
        {"under the apply-both pop-up",
         [this](PlayArea* s) {
             tapOn(s->applyBothButton.get());
             advance(0.35f);
         },
         toe(3), 0, false, false},
        {"with the modal flag", [](PlayArea*) { isMultiLanguagePopupOpen = true; }, toe(3), 0, false, false},
        {"after the decoration is done", [](PlayArea*) { manage_phser3 = 1; }, toe(3), 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        big_nil_work = 0;
        isMultiLanguagePopupOpen = false;
        PlayArea* s = enterLegsReady();
        ASSERT_NE(s, nullptr);
        c.before(s);
        isPlayarea_finger_1 = 0;
        IsPlayArea1 = 0;
        tap(c.where(s));
        step();
        EXPECT_EQ(isPlayarea_finger_1, c.chosen);
        EXPECT_EQ(IsPlayArea1, c.chosen ? 1 : 0);
        EXPECT_EQ(stackSize(), c.pushed ? 2u : 1u);
        const bool nailLost = s->popupYesButton && s->popupYesButton->getTag() == 111;
        EXPECT_EQ(nailLost, c.nailLost);
        if (c.pushed) {
            director()->popScene();
            step();
        }
    }
    isMultiLanguagePopupOpen = false;
}

TEST_F(LegToe, BeforeTheWelcomeClosesAToeDoesNothing) {
    PlayArea* s = enterLegs();
    ASSERT_NE(s, nullptr);
    advance(0.35f);
    // The shade takes the tap; past it, the scene's own guard.
    tap(toePoint(s, 1));
    step();
    EXPECT_EQ(isPlayarea_finger_1, 0);
    s->popupShadeMenu->setVisible(false);
    tap(toePoint(s, 1));
    step();
    EXPECT_EQ(isPlayarea_finger_1, 0);
    EXPECT_EQ(stackSize(), 1u);
}

TEST_F(LegToe, NailLostYesTakesTheDesignOffAndPushesAndCloseForgetsTheToe) {
    for (bool yes : {true, false}) {
        SCOPED_TRACE(yes);
        big_nil_work = 0;
        PlayArea* s = enterLegsReady();
        ASSERT_NE(s, nullptr);
        tapOn(s->leftLegButton.get());
        s->Bracelet_scroll_action(item(s, kDesignStrip, 4));
        isApplyRenderTexture = true;
        tap(toePoint(s, 7));
        EXPECT_FALSE(isApplyRenderTexture) << "the Nail Lost builder clears it";
        ASSERT_NE(s->popupYesButton.get(), nullptr);
        advance(0.35f);
        if (!yes) {
            tapOn(s->popupCloseButton.get());
            step();
            EXPECT_EQ(IsPlayArea1, 0);
            EXPECT_EQ(stackSize(), 1u);
            EXPECT_TRUE(s->bigToeDesigns[kRight]->isVisible());
            continue;
        }
        tapOn(s->popupYesButton.get());
        EXPECT_EQ(s->rightBigToeDesignNo, 0);
        EXPECT_FALSE(s->bigToeDesigns[kRight]->isVisible());
        for (int k = 0; k < kToesPerLeg; ++k) EXPECT_TRUE(s->toeNails[kRight][k]->isVisible()) << k;
        step();
        EXPECT_EQ(stackSize(), 2u);
        PlayArea1* painting = runningLayer<PlayArea1>();
        ASSERT_NE(painting, nullptr);
        EXPECT_EQ(painting->toe(), 7);
        director()->popScene();
        step();
        EXPECT_EQ(runningLayer<PlayArea>(), s);
    }
}

}  // namespace

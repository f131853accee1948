// The jewellery selection: the carousel's states and arrows, choosing a
// card, the back button with its advertisement and fade, the language
// button, and the input delays.
#include <gtest/gtest.h>

#include "engine/scene/Transition.h"
#include "front/LanguageSelection.h"
#include "front/OtherLevelScreen.h"
#include "tests/jewellery/JewelleryHarness.h"

namespace {

using vx::Vec2;

class Selection : public jewellery_test::JewelleryHarness {
  protected:
    jewlery_selection_phase* start() {
        jewlery_selection_phase* s = openSelection();
        advance(1.05f);  // the crown card has slid in
        return s;
    }
    // Taps a point of the squashed layer's own space.
    void tapLayer(jewlery_selection_phase* s, const Vec2& point) { tap(seenIn(s, point)); }
};

TEST_F(Selection, TheArrowsWalkTheCarouselAndTheNecklaceIsOutOfReach) {
    jewlery_selection_phase* s = start();
    ASSERT_NE(s, nullptr);
    // The layer is squashed in height, so a point in its own space is not where it appears on
    // screen. Taps at layer points go through tapLayer for that reason.
    EXPECT_FLOAT_EQ(s->getScaleY(), 0.8f);
    EXPECT_EQ(s->Carousel_State, 1);
    EXPECT_TRUE(s->Next_Arrow->isVisible());
    EXPECT_FALSE(s->Prev_Arrow->isVisible());
    EXPECT_EQ(s->Crown_Card->getPosition(), Vec2(378, 414));

    tapOn(s->Next_Arrow.get());
    EXPECT_EQ(s->Carousel_State, 2);
    EXPECT_FALSE(s->Next_Arrow->isVisible());
    EXPECT_TRUE(s->Prev_Arrow->isVisible());
    EXPECT_EQ(voices("Tapbutton.mp3"), 1u);
    advance(1.0f);
    // Going forward moves the cards to the right: the old one leaves to x 1000 and the new one
    // comes in from x -378. Going back runs the same way in reverse.
    EXPECT_EQ(s->Crown_Card->getPosition(), Vec2(1000, 414));
    EXPECT_EQ(s->Breslet_Card->getPosition(), Vec2(378, 414));

    // The next arrow is gone: the necklace cannot be reached by taps.
    tapLayer(s, Vec2(709, 339));
    // State and sound count are both unchanged, so the tap neither moved the carousel nor reached
    // the arrow.
    EXPECT_EQ(s->Carousel_State, 2);
    EXPECT_EQ(voices("Tapbutton.mp3"), 1u);

    tapOn(s->Prev_Arrow.get());
    EXPECT_EQ(s->Carousel_State, 1);
    EXPECT_TRUE(s->Next_Arrow->isVisible());
    EXPECT_FALSE(s->Prev_Arrow->isVisible());
    advance(0.8f);
    EXPECT_EQ(s->Crown_Card->getPosition(), Vec2(378, 414));
    EXPECT_EQ(s->Breslet_Card->getPosition(), Vec2(-378, 414));
    EXPECT_EQ(s->Neckless_Card->getPosition(), Vec2(-378, 380)) << "never moved";
}

TEST_F(Selection, StateThreeMovesTheNecklaceInAndOut) {
    // Only reachable with the next arrow shown in state 2, which play never does.
    jewlery_selection_phase* s = start();
    tapOn(s->Next_Arrow.get());
    advance(1.0f);
    // State 2 hides this arrow and a hidden arrow takes no tap, so the test has to show it first.
    s->Next_Arrow->setVisible(true);
    tapOn(s->Next_Arrow.get());
    EXPECT_EQ(s->Carousel_State, 3);
    advance(1.0f);
    // The necklace waits at y 380 but slides in to y 350. It leaves at y 350 too and does not
    // return to its first height.
    EXPECT_EQ(s->Neckless_Card->getPosition(), Vec2(378, 350));
    EXPECT_EQ(s->Breslet_Card->getPosition(), Vec2(1000, 414));
    tapOn(s->Prev_Arrow.get());
    EXPECT_EQ(s->Carousel_State, 2);
    advance(1.0f);
    EXPECT_EQ(s->Neckless_Card->getPosition(), Vec2(-378, 350));
    EXPECT_EQ(s->Breslet_Card->getPosition(), Vec2(378, 414));
}

TEST_F(Selection, AHiddenArrowLetsTheTapThroughToTheCardBelow) {
    jewlery_selection_phase* s = start();
    // A point inside both the previous arrow's box and the crown card's.
    const Vec2 p(100, 339);
    // Both boxes must hold the point, or the tap would prove nothing about which of the two
    // receives it.
    ASSERT_TRUE(s->Prev_Arrow->getBoundingBox().containsPoint(p));
    ASSERT_TRUE(s->Crown_Card->getBoundingBox().containsPoint(p));
    tapLayer(s, p);
    EXPECT_EQ(JewelleryNo, 1) << "the card took the tap";
    // The arrow's own sound is missing, so the card took the tap instead of sharing it.
    EXPECT_EQ(voices("Tapbutton.mp3"), 0u);
}

TEST_F(Selection, ChoosingACardSetsTheKindAndOpensTheBoardOnlyForCrownAndBracelet) {
    struct Case {
        const char* what;
        int variant;  // var_phase_select
        int kind;
        bool opens;
    };
    // A board needs both variant 1 and kind 1 or 3. The last two rows break one condition each:
    // kind 2 has no board, and variant 2 opens none even for the crown.
    const Case cases[] = {
        {"crown", 1, 1, true},
        {"bracelet", 1, 3, true},
        {"necklace", 1, 2, false},
        {"crown, create artwork", 2, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        var_phase_select = c.variant;
        // An old kind is left in place, so the crown and necklace rows show the tap overwriting
        // it.
        JewelleryNo = 3;
        jewlery_selection_phase* s = start();
        vx::Sprite* card = s->Crown_Card.get();
        if (c.kind == 3) {
            tapOn(s->Next_Arrow.get());
            advance(1.0f);
            card = s->Breslet_Card.get();
        } else if (c.kind == 2) {
            // Taps cannot bring the necklace in, so it is placed in the middle by hand and the
            // crown moved away to leave the spot to it.
            s->Neckless_Card->setPosition(378, 350);
            s->Crown_Card->setPosition(1000, 414);
            card = s->Neckless_Card.get();
        }
        // The counters run on through the cases, so each case compares with its own starting
        // values.
        const std::size_t hides = hostCalls("hideMore");
        const std::size_t stars = voices("particle_small.mp3");
        tapOn(card);
        EXPECT_EQ(JewelleryNo, c.kind);
        EXPECT_EQ(is_crown, c.kind == 1);
        EXPECT_EQ(is_necklash, c.kind == 2);
        EXPECT_EQ(is_breslate, c.kind == 3);
        EXPECT_EQ(hostCalls("hideMore"), hides + 1);
        EXPECT_EQ(voices("particle_small.mp3"), stars + 1);
        // Input stays on where no board opens, so the carousel is not stuck.
        EXPECT_EQ(s->Touch_Listener->isEnabled(), !c.opens);
        // Where a board opens, the listener is already off and the count stays at one more than
        // before. Elsewhere the tap is taken again and the count reaches two more.
        tapOn(card);
        EXPECT_EQ(voices("particle_small.mp3"), stars + (c.opens ? 1 : 2)) << "a second tap while waiting";
        // The board comes about a second after the tap: the selection still runs just before that,
        // and the change is due within the next 0.1 seconds.
        advance(0.95f);
        EXPECT_EQ(runningLayer<jewlery_selection_phase>(), s);
        advance(0.1f);
        if (c.opens) {
            ASSERT_NE(runningLayer<JewelleryDesignView>(), nullptr);
            EXPECT_EQ(dynamic_cast<vx::TransitionScene*>(running()), nullptr) << "no transition";
        } else {
            EXPECT_EQ(runningLayer<jewlery_selection_phase>(), s);
        }
    }
}

TEST_F(Selection, TheBackButtonDisablesItselfAsksForTheAdAndFadesToTheChooser) {
    jewlery_selection_phase* s = openSelection();
    // The button grows from nothing to full size in the first 1.55 seconds.
    EXPECT_EQ(s->Back_Item->getScale(), 0.0f);
    advance(1.55f);
    EXPECT_FLOAT_EQ(s->Back_Item->getScale(), 1.0f);
    // This brings the tap to 2.05 seconds, before the layer's own touch input comes on at about
    // 2.2, so the button does not depend on that input.
    advance(0.5f);
    tapOn(s->Back_Item.get());
    EXPECT_FALSE(s->Back_Item->isEnabled());
    EXPECT_EQ(s->Nav_Target, 3);
    tapOn(s->Back_Item.get());
    EXPECT_EQ(voices("Tapbutton.mp3"), 1u) << "disabled by the first tap";
    // The request and the change of scene wait about a second after the tap. Nothing may be asked
    // for before that.
    advance(0.95f);
    EXPECT_EQ(hostCalls("showInterstitialAd"), 0u);
    advance(0.05f);
    EXPECT_EQ(hostCalls("showInterstitialAd"), 1u);
    // While the fade lasts, the running scene is the transition itself. The chooser is therefore
    // looked for after 0.15 seconds, when the 0.1 second fade is over.
    auto* fade = dynamic_cast<vx::TransitionFade*>(running());
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->getDuration(), 0.1f);
    advance(0.15f);
    EXPECT_NE(runningLayer<OtherLevelScreen>(), nullptr);
}

TEST_F(Selection, InputDelaysAndTheBackKey) {
    jewlery_selection_phase* s = openSelection();
    // Three inputs start at different times: the carousel at once, the back key after about 1
    // second and the layer's touch after about 2.2.
    EXPECT_TRUE(s->Touch_Listener->isEnabled()) << "the carousel is live from the start";
    advance(0.95f);
    EXPECT_FALSE(s->Key_Listener->isEnabled());
    advance(0.05f);
    EXPECT_TRUE(s->Key_Listener->isEnabled());
    // Pressed once the key listener is on, since a key ignored by a disabled listener would show
    // nothing.
    pressKey();
    EXPECT_EQ(runningLayer<jewlery_selection_phase>(), s) << "the back key does nothing";
    advance(1.1f);
    EXPECT_FALSE(s->isTouchEnabled());
    advance(0.1f);
    EXPECT_TRUE(s->isTouchEnabled());
}

TEST_F(Selection, TheLanguageButtonIsParkedAndOpensThePopUpOnce) {
    jewlery_selection_phase* s = openSelection();
    EXPECT_EQ(s->Lang_Menu->getPosition(), Vec2(700, 950000));
    advance(2.0f);
    // The menu is parked far above the 1024 high screen where no tap reaches it, so the item is
    // activated directly.
    s->Lang_Item->activate();
    EXPECT_EQ(voices("Other button.mp3"), 1u);
    EXPECT_EQ(s->Nav_Target, 4);
    s->Lang_Item->activate();
    EXPECT_EQ(voices("Other button.mp3"), 1u) << "ignored while it opens";
    advance(1.0f);
    // The target is 4 while the pop-up is awaited and 5 once it is there. A second activation
    // during the wait adds no sound.
    EXPECT_EQ(s->Nav_Target, 5);
    auto* popUp = dynamic_cast<LanguageSelection*>(s->getChildByTag(jewlery_selection_phase::kLanguageTag));
    ASSERT_NE(popUp, nullptr);
    EXPECT_EQ(popUp->getLocalZOrder(), 1000);
}

TEST_F(Selection, AReturnStartsAgainWithTheCrownAndKeepsTheKind) {
    start();
    JewelleryNo = 1;
    jewlery_selection_phase* again = openSelection();
    EXPECT_EQ(again->Carousel_State, 1);
    // No time has passed since opening, so the crown is still at the start of its slide, unlike in
    // start(), which waits for it.
    EXPECT_EQ(again->Crown_Card->getPosition(), Vec2(-378, 414));
    EXPECT_EQ(JewelleryNo, 1);
}

}  // namespace

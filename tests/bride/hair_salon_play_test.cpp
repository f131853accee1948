// The hair salon played by touch: the pour and its square, combing into the
// style with the half-way change, colouring in each colour, style picks,
// paging the tools and the side panel, decorations and pins, the praise
// lock, and the salon played from the potion to a crowned bride and on to
// the dress-up.
#include <gtest/gtest.h>

#include <string>

#include "app/Globals.h"
#include "app/RoundFade.h"
#include "bride/BrideCharacterData.h"
#include "bride/Phase5_Dressup.h"
#include "bride/hair_salon.h"
#include "bride/hair_salonData.h"
#include "common/ParticleSetup.h"
#include "engine/base/Random.h"
#include "engine/render/TextureCache.h"
#include "tests/bride/HairSalonPlayHarness.h"

namespace {

using vx::Vec2;
namespace data = hair_salon_data;
using bride::slotName;

class SalonPlay : public bride_test::HairSalonPlay {
  protected:
    // Compares texture pointers rather than names, so it relies on the cache handing back the same
    // texture for the same file.
    static bool shows(vx::Sprite* sprite, const std::string& file) {
        return sprite->getTexture() == vx::TextureCache::getInstance()->addImage(file);
    }
    // Counts the plays logged so far, not the sounds now running, so a test that wants only new
    // plays takes a count beforehand and compares.
    std::size_t plays(const char* file) const { return effectPlays(file).size(); }
    // Plays of any of the salon's praise voices.
    std::size_t praises() const {
        // Adds up the whole voice list, so a test can ask for exactly one praise without knowing
        // which voice was drawn.
        std::size_t n = 0;
        for (const char* voice : data::kPraise) n += plays(voice);
        return n;
    }
};

TEST_F(SalonPlay, ThePourNeedsTheBottleOnThePourSquare) {
    openLoaded();
    // Its 110-wide bottle reaches the square's left edge (x 442) from x 387.
    pourAt(Vec2(386.5f, 785));
    // The half width is 55, so the right edge is at 386.5 + 55 = 441.5, half a unit short of the
    // square. The bottle stays in the hand and input stays on.
    EXPECT_TRUE(salon->potionHeld());
    EXPECT_TRUE(dispatcher()->isEnabled());
    touchUp(onScreen(Vec2(386.5f, 785)));
    EXPECT_FALSE(salon->potionHeld());
    EXPECT_EQ(salon->potion()->getPosition(), Vec2(551, 463)) << "released elsewhere, it jumps back";

    // Now the edge is at 387.5 + 55 = 442.5, just inside the square. The pour begins during the
    // drag, before the finger lifts, and takes the bottle out of the hand.
    pourAt(Vec2(387.5f, 785));
    EXPECT_FALSE(salon->potionHeld());
    EXPECT_FALSE(dispatcher()->isEnabled()) << "input off from the pour";
    // Stops two frames before 2.5 s so that the next two steps cross the moment. Checking both
    // sides shows that the growth is neither early nor late.
    advance(data::kGrowDelay + data::kGrowSlotFade - 2 * kFrameTime);
    EXPECT_LT(growAlpha("Hair_1"), 1);
    EXPECT_EQ(salon->toolPanel(), nullptr);
    step(2);
    for (const char* slot : {"2_Hair_1", "2_Hair_4", "Hair_2_", "Hair_1", "Hair_2", "Hair_3"})
        EXPECT_EQ(growAlpha(slot), 1) << slot << ": grown 2.5 s after the drop";
    // This slot belongs to the half-way change in combing, so the pour has to leave it hidden.
    EXPECT_EQ(growAlpha("Hair"), 0);
    ASSERT_NE(salon->toolPanel(), nullptr) << "the tool panel comes at 2.5 s";
    EXPECT_EQ(plays("OH MY GOD THE MAGIC IS SO POWERFUL .mp3"), 1u);
    EXPECT_EQ(plays("Magic_zing.mp3"), 1u);
    advance(0.5f);
    EXPECT_EQ(salon->tool(1)->getPosition(), Vec2(381, 22)) << "in at 3.0 s";
    EXPECT_GT(salon->potion()->getPositionX(), 768) << "the bottle has left";
    // The clock stood at 3.0 s, so this ends two frames before 3.5 s, with the tools already in
    // place but input still off.
    advance(0.5f - 2 * kFrameTime);
    EXPECT_FALSE(dispatcher()->isEnabled());
    step(2);
    EXPECT_TRUE(dispatcher()->isEnabled()) << "input back at 3.5 s";
    EXPECT_EQ(salon->extraBackHair()->getOpacity(), 255);
}

TEST_F(SalonPlay, CombingTakesFiftyStrokesAndChangesTheHairAtTwentyFive) {
    openPoured();
    // The finger goes down once and stays down: the strokes that follow continue this same drag
    // until the full bar ends it.
    touchDown(seen(salon->tool(1)));
    touchMove(onScreen(Vec2(600, 700)));  // the comb off the hair
    EXPECT_TRUE(salon->combInHand()->isVisible());
    EXPECT_FALSE(salon->tool(1)->isVisible());
    // Dragging the comb outside the hair swaps the panel tool for the one in the hand and brings
    // the bar in, but neither sounds nor fills it. Only strokes over the hair count.
    EXPECT_EQ(plays("comb.mp3"), 0u);
    EXPECT_EQ(salon->combBar()->getPercentage(), 0);
    EXPECT_TRUE(salon->sidePanelOpen(1)) << "the drag brings the styles in";
    EXPECT_EQ(salon->combBar()->getPosition(), Vec2(99, 422));

    // Each stroke adds 2 %, so 24 strokes give 48 and the hair is still unchanged. The 25th
    // reaches 50 and starts the change.
    strokeMore(24);
    EXPECT_EQ(salon->combBar()->getPercentage(), 48);
    EXPECT_EQ(growAlpha("Hair"), 0);
    strokeMore(1);
    advance(data::kHalfWayFade);
    EXPECT_EQ(growAlpha("Hair"), 1) << "the half-way change at 50 %";
    EXPECT_EQ(growAlpha("Hair_1"), 0);
    EXPECT_EQ(salon->secondBackHair()->getOpacity(), 255);
    // An upper bound is used because the sound is limited by time, not by strokes: 25 strokes must
    // not give 25 plays.
    EXPECT_LE(plays("comb.mp3"), 5u) << "at most once every 0.4 s";

    // Brings the total to 49 strokes, or 98 %. Input must still be on and no style praise heard,
    // so that the finish can be pinned to the 50th stroke.
    strokeMore(24);
    EXPECT_TRUE(dispatcher()->isEnabled());
    // The finish draws its voice from a list of its own, so the plays are summed over that list
    // instead of naming one file.
    auto stylePraises = [this] {
        std::size_t n = 0;
        for (const char* voice : data::kStylePraise) n += plays(voice);
        return n;
    };
    EXPECT_EQ(stylePraises(), 0u);
    strokeMore(1);
    EXPECT_EQ(salon->combBar()->getPercentage(), 100);
    EXPECT_EQ(stylePraises(), 1u);
    // Reaching 100 ends the drag by itself: with no lift, the comb is back in the panel, the bar
    // is parked and input is off while the style fades in.
    EXPECT_FALSE(dispatcher()->isEnabled());
    EXPECT_FALSE(salon->combing());
    EXPECT_TRUE(parked(salon->combBar()));
    EXPECT_FALSE(salon->combInHand()->isVisible());
    EXPECT_TRUE(salon->tool(1)->isVisible());
    EXPECT_EQ(salon->tool(1)->getPosition(), Vec2(381, 22));
    // The style's pieces come in first and the grown hair goes afterwards, so the two waits must
    // stay in this order. Input returns only once the second is over.
    advance(data::kPartFade);
    EXPECT_EQ(styleAlpha("1_D_1"), 1);
    EXPECT_EQ(styleAlpha("1_D_2"), 1);
    EXPECT_EQ(styleAlpha("1_D"), 1);
    advance(data::kDoneFade);
    EXPECT_EQ(growAlpha("Hair"), 0);
    EXPECT_EQ(salon->frontHair()->getOpacity(), 0);
    EXPECT_TRUE(dispatcher()->isEnabled());

    // Over the hair a full bar still sounds the comb but fills nothing.
    const std::size_t before = plays("comb.mp3");
    // Two quick strokes add a single play because of the 0.4 s limit on the comb sound.
    strokeHair(1, 2);
    EXPECT_EQ(plays("comb.mp3"), before + 1);
    EXPECT_EQ(salon->combBar()->getPercentage(), 100);
    EXPECT_TRUE(parked(salon->combBar())) << "a full bar stays parked";
    lift();
}

// Each colour in turn on the combed style: the whole coloured style, the
// extra piece of colours 1, 3 and 4 only, the plain style left opaque under
// the colour, and the last colour's pieces gone.
TEST_F(SalonPlay, ColouringTakesTwentyStrokesInEveryColour) {
    openPoured();
    strokeHair(1, 50);
    advance(data::kDoneLock);
    pageTools(true);
    tapTool(2);
    EXPECT_TRUE(salon->sidePanelOpen(2));
    ASSERT_EQ(salon->currentTool(), 2);
    // Creation sets the style to 1 and this test picks no other, so the slot names below are built
    // for style 1.
    const int s = choise_hair;
    // Colours with an extra piece come first, then those without. The step from 4 to 2 therefore
    // shows that an old extra piece goes even when no new one replaces it.
    for (int c : {1, 3, 4, 2, 5, 6}) {
        SCOPED_TRACE(c);
        // The choice is set directly instead of by tapping, so colours 5 and 6 can be reached
        // without paging the side panel.
        choise_color_hair = c;
        salon->seltctd_effect_choise(c);
        // Each stroke adds 5 %, so 19 give 95. Getting 95 again in later passes also shows that
        // the full bar of the colour before was emptied.
        strokeHair(2, 19);
        EXPECT_EQ(salon->colourBar()->getPercentage(), 95);
        // The flag stays set once the first colour is finished, so only the first pass, colour 1,
        // can see it still false.
        EXPECT_FALSE(temp_ex_work && c == 1);
        strokeMore(1);
        EXPECT_TRUE(temp_ex_work);
        EXPECT_FALSE(dispatcher()->isEnabled());
        EXPECT_TRUE(parked(salon->colourBar()));
        EXPECT_EQ(salon->tool(2)->getPosition(), Vec2(381, 22));
        advance(data::kDoneLock);
        EXPECT_EQ(styleAlpha(slotName(bride::kColouredStyleSlot, s, c)), 1);
        EXPECT_EQ(styleAlpha(slotName(bride::kStyleSlot, s)), 1) << "the plain style stays under the colour";
        // The part-slot table starts at 0 while styles count from 1, hence s - 1. This piece came
        // in with combing and must not lie over the dyed hair.
        EXPECT_EQ(styleAlpha(slotName(bride::kStylePartSlot[s - 1], 1)), 0);
        for (int other = 1; other <= 6; ++other) {
            if (other == c) continue;
            EXPECT_EQ(styleAlpha(slotName(bride::kColouredStyleSlot, s, other)), 0) << other;
        }
        // At most one extra piece may show: its own for colours 1, 3 and 4, and none at all for 2,
        // 5 and 6.
        for (int extraColour : {1, 3, 4}) {
            const std::string extra = bride::colourExtraSlot(s, extraColour);
            EXPECT_EQ(styleAlpha(extra), extraColour == c ? 1 : 0) << extra;
        }
        EXPECT_TRUE(dispatcher()->isEnabled());
    }
    // A full colour bar stays silent over the hair.
    const std::size_t sounds = plays("comb.mp3");
    // Waits longer than the comb sound's 0.4 s limit, so the silence that follows comes from the
    // full bar and not from the limit.
    advance(0.5f);
    strokeHair(2, 3);
    EXPECT_EQ(plays("comb.mp3"), sounds);
    lift();
}

TEST_F(SalonPlay, PickingAColourChangesTheToolAtOnceAndTheHairOnlyWhenDyed) {
    openPoured();
    pageTools(true);
    tapTool(2);
    // Gives the side panel time to arrive, since its items slide in over about 0.15 s and a tap
    // aimed earlier could miss them.
    advance(0.2f);
    tapOn(salon->item(2, 3));
    EXPECT_EQ(choise_color_hair, 3);
    EXPECT_FALSE(temp_ex_work);
    // The tool shows the colour as soon as it is picked, but the dyed slot stays hidden until the
    // colouring strokes are made. Colour 1 has no picture of its own here: it brings back the
    // tool's panel picture.
    EXPECT_TRUE(shows(salon->tool(2), "color_combo_3.png"));
    EXPECT_TRUE(salon->mark(2, 3)->isVisible());
    EXPECT_FALSE(salon->mark(2, 1)->isVisible());
    EXPECT_EQ(styleAlpha("1_C3"), 0);
    tapOn(salon->item(2, 1));
    EXPECT_TRUE(shows(salon->tool(2), "fist_panel_img_2.png"));
    // Colours 5 and 6 come in with the down arrow.
    EXPECT_TRUE(parked(salon->item(2, 5)));
    tapOn(salon->sideDownArrow());
    EXPECT_FALSE(dispatcher()->isEnabled());
    advance(data::kSideArrowLock);
    // Paging swaps the items: 5 and 6 take places in the visible column while colour 1 is parked.
    // The down arrow then dims to 150, as nothing further can be paged in.
    EXPECT_EQ(salon->item(2, 5)->getPosition(), Vec2(688, 710));
    EXPECT_EQ(salon->item(2, 6)->getPosition(), Vec2(688, 582));
    EXPECT_TRUE(parked(salon->item(2, 1)));
    EXPECT_EQ(salon->sideDownArrow()->getOpacity(), 150);
    EXPECT_TRUE(dispatcher()->isEnabled());
}

TEST_F(SalonPlay, AStylePickResetsTheHairButKeepsTheDecorationChosen) {
    openPoured();
    tapTool(1);
    advance(0.2f);
    tapOn(salon->item(1, 2));
    EXPECT_EQ(choise_hair, 2);
    EXPECT_TRUE(salon->mark(1, 2)->isVisible());
    EXPECT_FALSE(salon->mark(1, 1)->isVisible());

    // A part-filled bar set by hand acts as a marker: a second pick of style 2 must leave it at
    // 40, while a real change of style empties it.
    salon->combBar()->setPercentage(40);
    tapOn(salon->item(1, 2));
    EXPECT_EQ(salon->combBar()->getPercentage(), 40) << "the same style again changes nothing";

    // Builds a decorated and dyed style 2 by hand, with slot, mark, flag and colour all set, so
    // that the pick of style 3 has something to clear in each.
    choise_four_hair = 3;
    salon->styleSkeleton()->findSlot("2_De_3")->setAlpha(1);
    salon->mark(4, 3)->setVisible(true);
    temp_ex_work = true;
    choise_color_hair = 5;
    tapOn(salon->item(1, 3));
    EXPECT_EQ(choise_hair, 3);
    EXPECT_EQ(salon->combBar()->getPercentage(), 0);
    EXPECT_EQ(styleAlpha("2_De_3"), 0) << "the decoration leaves the hair";
    EXPECT_EQ(choise_four_hair, 3) << "but stays chosen";
    EXPECT_EQ(choise_color_hair, 1);
    EXPECT_FALSE(temp_ex_work);
    EXPECT_FALSE(salon->mark(4, 3)->isVisible());
    EXPECT_TRUE(salon->mark(2, 1)->isVisible());
    // Styles have their own positions: style 3 stands at x 392 and style 4 at 393, so a pick must
    // also move the skeleton.
    EXPECT_EQ(salon->styleSkeleton()->getPosition(), Vec2(392, 137));
    tapOn(salon->item(1, 4));
    EXPECT_EQ(salon->styleSkeleton()->getPosition(), Vec2(393, 137));
}

// The extra pieces of colours 3 and 4 lie outside every list of coloured
// slots; a new style must take them off as well.
TEST_F(SalonPlay, ANewStyleTakesTheEarlierColoursExtraPieceOff) {
    for (int c : {1, 3, 4}) {
        SCOPED_TRACE(c);
        // Reopens the salon on each pass, which puts style and colour back to 1, so nothing from
        // the colour before can affect this one.
        openPoured();
        strokeHair(1, 50);
        advance(data::kDoneLock);
        pageTools(true);
        tapTool(2);
        advance(0.2f);
        tapOn(salon->item(2, c));
        ASSERT_EQ(choise_color_hair, c);
        strokeHair(2, 20);
        lift();
        advance(data::kDoneLock);
        // The name is taken before the style changes. Built later from choise_hair it would name a
        // slot of style 2 and miss the piece that was really shown.
        const std::string extra = bride::colourExtraSlot(choise_hair, c);
        ASSERT_EQ(styleAlpha(extra), 1) << extra << " on the dyed hair";

        pageTools(false);
        tapTool(1);
        advance(0.2f);
        tapOn(salon->item(1, 2));
        ASSERT_EQ(choise_hair, 2);
        EXPECT_EQ(styleAlpha(extra), 0) << extra << " gone with the new style";
        // Goes through the full list as well, so a piece wrongly shown for the new style would
        // also be caught.
        for (const std::string& slot : data::colourExtraSlots()) EXPECT_EQ(styleAlpha(slot), 0) << slot;
    }
}

TEST_F(SalonPlay, TheSidePanelOpensAndClosesOnReleaseOverTheTool) {
    openPoured();
    tapTool(1);
    EXPECT_TRUE(salon->sidePanelOpen(1));
    advance(0.15f);
    EXPECT_EQ(salon->sidePanel()->getPosition(), Vec2(695, 526));
    EXPECT_EQ(salon->item(1, 1)->getPosition(), Vec2(688, 710));
    EXPECT_EQ(salon->sideUpArrow()->getScaleX(), 0) << "styles have no side arrows";
    tapTool(1);
    EXPECT_FALSE(salon->sidePanelOpen(1));
    // Parking is checked a frame after the release, while the open flag has already changed at the
    // release itself.
    step();
    EXPECT_TRUE(parked(salon->sidePanel()));
    EXPECT_TRUE(parked(salon->item(1, 1)));

    // Down on the tool, up elsewhere: no toggle.
    touchDown(seen(salon->tool(1)));
    touchUp(onScreen(Vec2(300, 300)));
    EXPECT_FALSE(salon->sidePanelOpen(1));
    EXPECT_TRUE(salon->tool(1)->isVisible());
    EXPECT_EQ(salon->tool(1)->getPosition(), Vec2(381, 22));
}

TEST_F(SalonPlay, ToolArrowsPageOneToolAtATimeAndFinishTheComb) {
    openPoured();
    // Opening and pouring may have logged button sounds already, so the dimmed arrow is checked
    // against this count rather than against zero.
    const std::size_t clicks = plays("Other button.mp3");
    tapOn(salon->leftToolArrow());
    EXPECT_TRUE(dispatcher()->isEnabled()) << "the dimmed left arrow does nothing on page 0";
    EXPECT_EQ(salon->toolPage(), 0);
    EXPECT_EQ(plays("Other button.mp3"), clicks);
    tapTool(1);
    ASSERT_TRUE(salon->sidePanelOpen(1));

    tapOn(salon->rightToolArrow());
    EXPECT_FALSE(dispatcher()->isEnabled());
    // No stroke has been made, so the bar jumps straight from 0 to 100 and the style appears as if
    // it had been combed.
    EXPECT_EQ(salon->combBar()->getPercentage(), 100) << "leaving the comb finishes the styling";
    EXPECT_FALSE(salon->sidePanelOpen(1));
    advance(data::kStyleFinishFade);
    EXPECT_EQ(styleAlpha("1_D"), 1);
    EXPECT_EQ(salon->tool(2)->getPosition(), Vec2(381, 22));
    EXPECT_EQ(salon->panelBottle()->getPosition(), Vec2(381, 22));
    EXPECT_TRUE(parked(salon->tool(1)));
    EXPECT_EQ(salon->leftToolArrow()->getOpacity(), 255);
    // The lock runs from the arrow tap, so the fade time already spent is taken off before
    // stopping two frames short of its end.
    advance(data::kToolArrowLock - data::kStyleFinishFade - 2 * kFrameTime);
    EXPECT_FALSE(dispatcher()->isEnabled());
    step(2);
    EXPECT_TRUE(dispatcher()->isEnabled()) << "2 s after the arrow";

    // Expected side arrow scale for each tool, where 0 means hidden. A tool's page is its number
    // minus one, so tool 2 is on page 1, where the test now stands.
    const struct {
        int tool;
        float arrowScale;
    } sets[] = {{2, 1}, {3, 0}, {4, 1}, {5, 1}};
    for (const auto& set : sets) {
        SCOPED_TRACE(set.tool);
        EXPECT_EQ(salon->toolPage(), set.tool - 1);
        tapTool(set.tool);
        EXPECT_EQ(salon->currentTool(), set.tool);
        EXPECT_FLOAT_EQ(salon->sideUpArrow()->getScaleX(), set.arrowScale);
        EXPECT_FLOAT_EQ(salon->sideDownArrow()->getScaleX(), set.arrowScale);
        // Tool 5 is on page 4, the last, so the loop stops paging there and leaves the right arrow
        // dimmed for the checks below.
        if (set.tool < 5) pageTools(true);
    }
    EXPECT_EQ(salon->rightToolArrow()->getOpacity(), 150);
    tapOn(salon->rightToolArrow());
    EXPECT_TRUE(dispatcher()->isEnabled()) << "the dimmed right arrow does nothing on page 4";
    EXPECT_EQ(salon->toolPage(), 4);
    pageTools(false);
    EXPECT_EQ(salon->toolPage(), 3);
    EXPECT_EQ(salon->tool(4)->getPosition(), Vec2(381, 22));
    EXPECT_EQ(salon->rightToolArrow()->getOpacity(), 255);
}

TEST_F(SalonPlay, ADecorationOrPinTappedAgainComesOff) {
    openPoured();
    // Three pages on from page 0 is page 3, which holds tool 4.
    for (int i = 0; i < 3; ++i) pageTools(true);
    tapTool(4);
    advance(0.2f);
    const std::size_t before = praises();
    tapOn(salon->item(4, 2));
    EXPECT_EQ(choise_four_hair, 2);
    EXPECT_TRUE(salon->mark(4, 2)->isVisible());
    EXPECT_EQ(praises(), before + 1);
    EXPECT_FALSE(dispatcher()->isEnabled());
    advance(data::kChoiceLock);
    EXPECT_TRUE(dispatcher()->isEnabled());
    // Decoration slots are named by style and choice, so decoration 2 on style 1 is "1_De_2". A
    // pin leaves out the middle part, so pin 3 is "1_3".
    EXPECT_EQ(styleAlpha("1_De_2"), 1);
    tapOn(salon->item(4, 2));
    // The choice and its mark clear at the tap, while the slot needs the fade-out time before it
    // reaches 0.
    EXPECT_EQ(choise_four_hair, 0);
    EXPECT_EQ(salon->lastDecoration(), 0);
    EXPECT_FALSE(salon->mark(4, 2)->isVisible());
    EXPECT_TRUE(dispatcher()->isEnabled()) << "taking it off locks nothing";
    advance(data::kChoiceFadeOut);
    EXPECT_EQ(styleAlpha("1_De_2"), 0);

    pageTools(true);
    tapTool(5);
    advance(0.2f);
    tapOn(salon->item(5, 3));
    EXPECT_EQ(choise_five_hair, 3);
    advance(data::kChoiceLock);
    EXPECT_EQ(styleAlpha("1_3"), 1);
    EXPECT_EQ(phase_4_particl->getBurstPosition(), Vec2(425, 213));
    tapOn(salon->item(5, 3));
    EXPECT_EQ(choise_five_hair, 0);
    for (int p = 1; p <= 6; ++p) EXPECT_FALSE(salon->mark(5, p)->isVisible()) << p;
    advance(data::kChoiceFadeOut);
    EXPECT_EQ(styleAlpha("1_3"), 0);
}

TEST_F(SalonPlay, PraiseWaitsTwoAndAHalfSeconds) {
    openLoaded();
    // Scripts the random draw so that the voice is known: 3 gives this file, and 4 gives the other
    // one below.
    vx::rng().script({3});
    salon->Appreciation_Sound();
    EXPECT_EQ(plays("AMAZING CHOICE .mp3"), 1u);
    advance(data::kPraiseLock - 2 * kFrameTime);
    // Called two frames before the lock ends, so it must add nothing and the total stays at 1.
    salon->Appreciation_Sound();
    EXPECT_EQ(praises(), 1u);
    step(2);
    vx::rng().script({4});
    salon->Appreciation_Sound();
    EXPECT_EQ(plays("THAT WAS BEAUTIFUL .mp3"), 1u);
}

// From the potion to a crowned bride and the dress-up.
TEST_F(SalonPlay, PlayedFromThePotionToTheCrownedBrideAndOn) {
    openPoured();
    tapTool(1);
    advance(0.2f);
    tapOn(salon->item(1, 2));
    strokeHair(1, 50);
    advance(data::kDoneLock);
    EXPECT_EQ(styleAlpha("2_D"), 1);

    pageTools(true);
    tapTool(2);
    advance(0.2f);
    tapOn(salon->item(2, 4));
    strokeHair(2, 20);
    advance(data::kDoneLock);
    EXPECT_TRUE(temp_ex_work);
    EXPECT_EQ(styleAlpha("2_C4"), 1);

    pageTools(true);
    tapTool(3);
    advance(0.2f);
    // Picking a crown opens the puzzle over the salon and sets the band at once, but the crown
    // reaches the bride only after the puzzle is done and the popup flag has cleared.
    tapOn(salon->item(3, 2));
    ASSERT_NE(puzzle(), nullptr);
    EXPECT_EQ(SelectedBand, 2);
    EXPECT_TRUE(isCrownPopup);
    advance(0.5f);
    placeAll();
    EXPECT_TRUE(SetBand);
    advance(crown_puzzle_data::kDoneNavigate);
    EXPECT_EQ(puzzle(), nullptr);
    advance(5.5f);
    EXPECT_FALSE(isCrownPopup);
    EXPECT_TRUE(salon->crown()->isVisible());
    EXPECT_TRUE(shows(salon->crown(), "HairSalon_Crown_2.png"));
    EXPECT_TRUE(salon->mark(3, 2)->isVisible());

    tapOn(salon->nextButton());
    // Covers the wait before leaving and the whole round fade, plus 0.1 s so that the transition
    // has ended and the dress-up itself is the running scene.
    advance(data::kLeaveDelay + data::kRoundFadeTime + 0.1f);
    EXPECT_NE(runningLayer<Phase5_Dressup>(), nullptr);
    // The choices live in globals, so they must outlast the salon for the next scene to use them.
    EXPECT_EQ(choise_hair, 2);
    EXPECT_EQ(choise_color_hair, 4);
    EXPECT_EQ(SelectedBand, 2);
}

TEST_F(SalonPlay, ACancelledTouchPutsTheToolBackButTogglesNoSidePanel) {
    openLoaded();
    pourAt(Vec2(386.5f, 785));
    ASSERT_TRUE(salon->potionHeld());
    touchCancel(onScreen(Vec2(386.5f, 785)));
    EXPECT_FALSE(salon->potionHeld());
    EXPECT_EQ(salon->potion()->getPosition(), Vec2(551, 463));
    // The bottle now spans x 397 to 507, well across the square's edge at 442, so the pour begins
    // without a lift.
    pourAt(Vec2(452, 785));
    advance(data::kPourLock);
    ASSERT_NE(salon->toolPanel(), nullptr) << "the potion still pours after a cancel";

    // Three strokes leave the bar far from full, so the comb is still in the hand when the touch
    // is cancelled.
    strokeHair(1, 3);
    ASSERT_TRUE(salon->combing());
    ASSERT_TRUE(salon->sidePanelOpen(1));
    touchCancel(onScreen(Vec2(393, 474)));
    EXPECT_FALSE(salon->combing());
    EXPECT_FALSE(salon->combInHand()->isVisible());
    EXPECT_TRUE(salon->tool(1)->isVisible());
    EXPECT_EQ(salon->tool(1)->getPosition(), Vec2(381, 22));

    // Over the tool a lift would close the open panel; a cancel leaves it.
    advance(0.5f);
    touchDown(seen(salon->tool(1)));
    touchCancel(seen(salon->tool(1)));
    EXPECT_TRUE(salon->sidePanelOpen(1));
    advance(0.5f);
    // An ordinary tap still closes the panel, so the cancel left the toggle working.
    tapTool(1);
    EXPECT_FALSE(salon->sidePanelOpen(1));
}

}  // namespace

// Leg decoration's panels: the pager's page moves with their second clicks
// and arrow states, the arrows waking 1.5 s after a strip opens, the strips'
// slide and their menus' switch, the skin panel and tones, the leg switch and
// the apply-both button.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/Globals.h"
#include "common/ParticleSetup.h"
#include "engine/platform/UserDefault.h"
#include "tests/footspa/LegHarness.h"

namespace {

using vx::Vec2;
using namespace leg;

// The strips are followed through three readings: the x of a strip's menu tells its page, the
// arrow menus' opacity (255 usable, 150 dimmed) tells where it can go, and the count of played
// sounds tells whether a tap was taken.
class LegPanels : public footspa_test::LegHarness {
  protected:
    float menuX(PlayArea* s, Strip strip) { return s->strips[strip].menu->getPositionX(); }
};

TEST_F(LegPanels, PageMovesFollowThePageTableWithTheirSecondClicksAndArrowStates) {
    // NaN marks a move that must not happen because 0 is a real page position. It never equals
    // itself, so the check further down has to use isnan.
    constexpr float kStays = NAN;
    // Moves of one strip form a chain: each starts where the one before it ended. The second click
    // follows no rule of ends, so it is listed row by row: the tattoo strip has none from -360 to
    // 370 but has one from 370 to 1100.
    struct Move {
        bool next;
        float from, to;  // kStays: the strip does not move
        bool secondClick;
        int left, right;  // arrow menus' opacity afterwards
    };
    struct Road {
        int tool;
        Strip strip;
        std::vector<Move> moves;
    };
    const Road roads[] = {
        {2,
         kDesignStrip,
         {{true, 1460, 730, true, 255, 255},
          {true, 730, 0, true, 255, 255},
          {true, 0, -730, true, 255, 150},
          {true, -730, kStays, false, 255, 150},
          {false, -730, 0, true, 255, 255},
          {false, 0, 730, true, 255, 255},
          {false, 730, 1460, false, 150, 255},
          {false, 1460, kStays, false, 150, 255}}},
        {3, kAnkletStrip, {{true, 1460, 730, true, 255, 255}, {false, 730, 1460, false, 150, 255}}},
        {4,
         kTattooStrip,
         {{true, 1100, 370, true, 255, 255},
          {true, 370, -360, true, 255, 150},
          {false, -360, 370, false, 255, 255},
          {false, 370, 1100, true, 150, 255}}},
        {5, kSlipperStrip, {{true, 740, 10, true, 255, 150}, {false, 10, 740, false, 150, 255}}},
        {1, kNailStrip, {{true, 735, 5, false, 255, 150}, {false, 5, 735, false, 150, 255}}},
    };
    PlayArea* s = enterLegsReady();
    ASSERT_NE(s, nullptr);
    for (const Road& road : roads) {
        SCOPED_TRACE(road.tool);
        openTool(s, road.tool);
        // A strip opens on its first page, where there is nothing to the left, so the left arrow
        // starts dimmed.
        ASSERT_EQ(menuX(s, road.strip), kStrip[road.strip].pages[0]);
        EXPECT_EQ(s->leftArrowMenu->getOpacity(), 150);
        EXPECT_EQ(s->rightArrowMenu->getOpacity(), 255);
        for (const Move& m : road.moves) {
            SCOPED_TRACE(m.from);
            ASSERT_EQ(menuX(s, road.strip), m.from);
            const std::size_t pager = plays("other_button.mp3"), second = plays("0. other button.mp3");
            // Read before the tap, because the move itself changes the opacity. At -730 the design
            // strip's right arrow is at 150, so its tap must play nothing and move nothing.
            const bool usable = (m.next ? s->rightArrowMenu : s->leftArrowMenu)->getOpacity() == 255;
            tapOn((m.next ? s->rightArrow : s->leftArrow).get());
            // Long enough for the slide to end; the x is then compared exactly.
            advance(0.55f);
            EXPECT_EQ(plays("other_button.mp3"), pager + (usable ? 1 : 0));
            EXPECT_EQ(plays("0. other button.mp3"), second + (m.secondClick ? 1 : 0));
            EXPECT_EQ(menuX(s, road.strip), std::isnan(m.to) ? m.from : m.to);
            EXPECT_EQ(s->leftArrowMenu->getOpacity(), m.left);
            EXPECT_EQ(s->rightArrowMenu->getOpacity(), m.right);
            // A dimmed arrow takes no tap and keeps the picture of the move before, so it is left
            // out here. Going from 0 to -730 leaves the right arrow at 150, which means the end
            // and the normal picture; from 730 to 0 it stays selected.
            if (usable) {
                // The tapped arrow shows its selected picture unless the move reached its end.
                const bool atEnd = m.next ? m.right == 150 : m.left == 150;
                vx::MenuItemImage* arrow = (m.next ? s->rightArrow : s->leftArrow).get();
                const std::string selected =
                    m.next ? "InjuryView_Right_Arrow_Selected.png" : "InjuryView_Left_Arrow_Selected.png";
                const std::string normal =
                    m.next ? "InjuryView_Right_Arrow.png" : "InjuryView_Left_Arrow.png";
                EXPECT_EQ(normalPicture(arrow), atEnd ? normal : selected);
            }
        }
    }
}

TEST_F(LegPanels, ArrowsAndANewStripsItemsWakeOneAndAHalfSecondsAfterItOpens) {
    PlayArea* s = enterLegsReady();
    ASSERT_NE(s, nullptr);
    // A strip opened the second time is on its first page at once.
    openTool(s, 2);
    // Leaves the design strip on its second page, so the reopening below has something to reset.
    tapOn(s->rightArrow.get());
    advance(0.55f);
    openTool(s, 1);
    // The icon is tapped directly, as the checks that follow need the moment right after the
    // opening, before the arrows wake.
    tapOn(s->toolIcons[1].get());
    EXPECT_EQ(menuX(s, kDesignStrip), 1460) << "no slide, first page";
    EXPECT_EQ(normalPicture(s->leftArrow.get()), "InjuryView_Left_Arrow.png");
    EXPECT_FALSE(s->rightArrowMenu->isEnabled());

    // The arrows wake in the frame 1.5 s after the tap, after that frame's input.
    const std::size_t pager = plays("other_button.mp3");
    // Two frames are left for the two taps that follow. The first finds the arrow asleep, and the
    // second falls in the waking frame itself, whose input is handled before the menus are
    // switched on.
    advance(1.5f - 2 * kFrame);
    tapOn(s->rightArrow.get());
    EXPECT_EQ(plays("other_button.mp3"), pager) << "asleep";
    tapItem(s, kDesignStrip, 1);
    EXPECT_EQ(s->bigToeDesignUsed, 0) << "the strip's menu is off until the arrows wake";
    EXPECT_TRUE(s->rightArrowMenu->isEnabled());
    EXPECT_EQ(s->leftArrowMenu->getOpacity(), 150);
    EXPECT_EQ(s->rightArrowMenu->getOpacity(), 255);
    // The same item as a moment ago: only the menu's state has changed, so now the tap counts.
    tapItem(s, kDesignStrip, 1);
    EXPECT_EQ(s->bigToeDesignUsed, 1);
}

TEST_F(LegPanels, TheFirstNailStripRespondsWhileItSlidesIn) {
    PlayArea* s = enterLegs();
    // Entered without the harness's ready step, since the test needs the strip while its first
    // slide is still under way.
    ASSERT_NE(s, nullptr);
    closeWelcome(s);
    advance(2.0f + 0.5f);
    ASSERT_TRUE(s->strips[kNailStrip].view->isVisible());
    ASSERT_GT(s->strips[kNailStrip].menu->getNumberOfRunningActions(), 0u) << "still sliding";
    EXPECT_FALSE(s->rightArrowMenu->isEnabled());
    tapItem(s, kNailStrip, 0);
    EXPECT_EQ(s->nailShapeUsed, 1);
    // menuShown stays 0 during the slide although the items respond already; it turns 1 once the
    // slide is over.
    EXPECT_EQ(s->strips[kNailStrip].menuShown, 0);
    advance(0.55f);
    EXPECT_EQ(s->strips[kNailStrip].menuShown, 1);
}

TEST_F(LegPanels, TheSkinPanelSlidesAndATonePaintsBothLegs) {
    PlayArea* s = enterLegs();
    ASSERT_NE(s, nullptr);
    // The actions are called directly, so it is their own check that holds them back and not the
    // touch handling in front of them.
    s->Small_Side_Pannel_1(s->colourButton.get());
    s->Small_Side_Pannel_2(s->leftLegButton.get());
    s->Small_Side_Pannel_3(s->applyBothButton.get());
    EXPECT_EQ(s->skinPanelUsed + s->legSwitchUsed + s->applyBothUsed, 0) << "before the welcome closes";
    closeWelcome(s);
    advance(3.6f);

    tapOn(s->colourButton.get());
    EXPECT_EQ(s->skinPanelUsed, 1);
    EXPECT_EQ(s->colourButton->getTag(), 111);
    // A quarter of a second falls inside the slide. With the 0.3 s further down it makes 0.55 s,
    // by which time the panel stands at its open place.
    advance(0.25f);
    s->Small_Side_Pannel_1(s->colourButton.get());
    EXPECT_EQ(s->colourButton->getTag(), 111) << "a tap while it slides does nothing";
    advance(0.3f);
    EXPECT_EQ(s->skinPanel->getPosition(), Vec2(153, 571));

    const std::size_t taps = plays("tap button.mp3");
    tapOn(s->skinButtons[2].get());
    EXPECT_EQ(plays("tap button.mp3"), taps + 1);
    // Button index 2 stands for tone 3, counted from 1 in the picture's name, in fingureColorValue
    // and in the stored Body_No.
    EXPECT_EQ(picture(s->legs[kLeft].get()), "S_Leg_3.png");
    EXPECT_EQ(picture(s->legs[kRight].get()), "S_Leg_3.png") << "the leg not on screen too";
    EXPECT_EQ(fingureColorValue, 3);
    EXPECT_EQ(storedInt("Body_No"), 3);
    EXPECT_EQ(s->particleLayer->getBurstPosition(), Vec2(384, 512));
    tapOn(s->skinButtons[2].get());
    EXPECT_EQ(plays("tap button.mp3"), taps + 1) << "the tone already chosen";
    EXPECT_EQ(s->skinPanel->getPosition(), Vec2(153, 571)) << "a tone leaves the panel open";

    tapOn(s->colourButton.get());
    // Tag 101 goes with a closed panel and 111 with an open one; the tag changes at the tap,
    // before the slide ends.
    EXPECT_EQ(s->colourButton->getTag(), 101);
    advance(1.5f);
    EXPECT_EQ(s->skinPanel->getPosition(), Vec2(-500, 571));
}

TEST_F(LegPanels, TheLegSwitchShowsTheOtherLegAndKeepsADesignsNailsHidden) {
    PlayArea* s = enterLegsReady();
    ASSERT_NE(s, nullptr);
    openTool(s, 2);
    tapItem(s, kDesignStrip, 2);
    ASSERT_FALSE(s->toeNails[kLeft][0]->isVisible());
    // The skin panel is opened first so that the leg switch has it to close: tag 101 at once, and
    // x back at -500 after the slide.
    tapOn(s->colourButton.get());
    advance(0.6f);

    tapOn(s->leftLegButton.get());
    EXPECT_EQ(s->legSwitchUsed, 1);
    EXPECT_FALSE(s->leftLegLayer->isVisible());
    EXPECT_TRUE(s->rightLegLayer->isVisible());
    EXPECT_FALSE(s->leftLegMenu->isVisible());
    EXPECT_TRUE(s->rightLegMenu->isVisible());
    EXPECT_TRUE(s->toeNails[kRight][0]->isVisible()) << "the right leg wears no design";
    EXPECT_EQ(s->colourButton->getTag(), 101);
    advance(1.5f);
    EXPECT_EQ(s->skinPanel->getPosition(), Vec2(-500, 571));

    // A second tap of the other button comes back; the design's nails stay hidden.
    s->toeNails[kLeft][0]->setVisible(true);
    // The left leg's first nail has just been made visible by hand, so it can be hidden here only
    // if the switch applies the design's rule again and does not merely show the layer.
    tapOn(s->rightLegButton.get());
    EXPECT_TRUE(s->leftLegLayer->isVisible());
    EXPECT_FALSE(s->rightLegLayer->isVisible());
    for (int k = 0; k < kToesPerLeg; ++k) {
        EXPECT_FALSE(s->toeNails[kLeft][k]->isVisible()) << k;
        EXPECT_FALSE(s->toeGlows[kLeft][k]->isVisible()) << k;
    }
}

TEST_F(LegPanels, ApplyBothWaitsForItsPopUpsAnswer) {
    PlayArea* s = enterLegsReady();
    ASSERT_NE(s, nullptr);
    tapOn(s->applyBothButton.get());
    EXPECT_EQ(s->applyBothUsed, 1);
    // The tag is 0 while the pop-up is open and returns to 104 with the answer.
    EXPECT_EQ(s->applyBothButton->getTag(), 0);
    EXPECT_FALSE(s->toeHints[kLeft]->isVisible());
    EXPECT_FALSE(s->toeHints[kRight]->isVisible());
    ASSERT_NE(s->popupYesButton.get(), nullptr);
    EXPECT_EQ(s->popupYesButton->getTag(), 101);
    vx::Layer* popup = s->popupLayer.get();
    s->Small_Side_Pannel_3(s->applyBothButton.get());
    // A second pop-up would replace the pointer, so the same layer means that the repeated call
    // did nothing.
    EXPECT_EQ(s->popupLayer.get(), popup) << "the button does not respond until the answer";
    advance(0.35f);
    // Closing counts as an answer: the button is released although neither leg was copied by a
    // yes.
    tapOn(s->popupCloseButton.get());
    EXPECT_EQ(s->applyBothButton->getTag(), 104);
}

}  // namespace

// The dress-up's tools: choosing a tool, paging both panels, the hue slider
// and the touch locks.
#include <gtest/gtest.h>

#include "app/Globals.h"
#include "common/HintAnimation.h"
#include "engine/input/EventDispatcher.h"
#include "tests/salon/DressupHarness.h"

namespace {

using namespace salon::dressup;
using salon_test::picture;

class DressupTools : public salon_test::DressupHarness {
  protected:
    DressUpView* openAndSettle() {
        DressUpView* d = open();
        advance(0.4f);
        return d;
    }
};

TEST_F(DressupTools, ASecondTapOnAToolStartsItsPanelAndPromptAgain) {
    Menage_ALl_Item[16] = 2;
    Color_Piker[16] = 0.8f;
    DressUpView* d = openAndSettle();
    chooseTool(8);  // bangles, page 2
    EXPECT_EQ(d->currentTool(), 8);
    EXPECT_EQ(picture(d->toolButton(8)), "DV_Tool_Bangles.png");
    EXPECT_EQ(picture(d->toolButton(1)), "DV_Tool_Hair.png");  // the others back to normal
    EXPECT_FLOAT_EQ(d->wornPicture(8)->getHue(), 0.8f);        // the stored hue, re-applied
    tapAndWait(d->thumbDownArrow(), kShortLock);
    EXPECT_EQ(d->thumbPage(), 1);
    d->wornPicture(8)->setHue(0);
    const unsigned int firstPrompt = d->promptVoiceId();

    tapAndWait(d->toolButton(8));
    EXPECT_EQ(d->thumbPage(), 0);
    EXPECT_EQ(d->thumbDownArrow()->getOpacity(), 255);
    EXPECT_EQ(d->thumbUpArrow()->getOpacity(), 150);
    EXPECT_FLOAT_EQ(d->wornPicture(8)->getHue(), 0.8f);
    const auto prompts = effectPlays("select some nice accesories.mp3");
    ASSERT_EQ(prompts.size(), 2u);
    EXPECT_EQ(d->promptVoiceId(), prompts[1].id);
    bool stopped = false;
    for (const vx::AudioLogEntry& e : audio().log().entries())
        if (e.kind == vx::AudioLogEntry::Kind::StopEffect && e.id == firstPrompt) stopped = true;
    EXPECT_TRUE(stopped);
    // The tool page's thumbnails 0-3 come in; the second page's are gone.
    EXPECT_EQ(d->thumb(7, 3)->getScaleX(), 1);
    EXPECT_EQ(d->thumb(7, 4)->getScaleX(), 0);
}

// After the main menu every hue is 0.2 and the slider is made at 0.2: the
// hair tool's tap sets 0.2 again, and that still tints the hair.
TEST_F(DressupTools, TheToolTapTintsWithTheStoredHueEvenWhenTheSliderHoldsIt) {
    salon_test::mainMenuLook();
    DressUpView* d = openAndSettle();
    EXPECT_FLOAT_EQ(d->character().wornHair()->getHue(), 0);
    EXPECT_FLOAT_EQ(d->hueSlider()->getValue(), 0.2f);
    tapAndWait(d->toolButton(1));
    EXPECT_FLOAT_EQ(d->character().wornHair()->getHue(), 0.2f);
    EXPECT_FLOAT_EQ(Color_Piker[3], 0.2f);
}

TEST_F(DressupTools, OnlyTheSariShowsTheSliderAndTheTikkaLeavesItsValue) {
    DressUpView* d = openAndSettle();
    Color_Piker[14] = 2.5f;
    for (int tool : {2, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 2}) {
        chooseTool(tool);
        EXPECT_EQ(d->hueSlider()->getScaleX(), tool == 2 ? 1 : 0) << tool;
    }
    EXPECT_FLOAT_EQ(d->hueSlider()->getValue(), 2.5f);  // set from slot 14 every frame
    EXPECT_FLOAT_EQ(d->character().sareeBack()->getHue(), 2.5f);
    Color_Piker[10] = 1.5f;
    chooseTool(10);
    EXPECT_FLOAT_EQ(d->hueSlider()->getValue(), 1.5f);
    chooseTool(11);
    EXPECT_FLOAT_EQ(d->hueSlider()->getValue(), 1.5f);
    EXPECT_EQ(d->hueSlider()->getScaleX(), 0);
}

// Each tool's pick: its slot's hue becomes 0, but for the up necklace's none.
struct Pick {
    int tool, slot, thumb;
    bool drag;
    float hueAfter;
};

class DressupPicks : public DressupTools, public ::testing::WithParamInterface<Pick> {};

TEST_P(DressupPicks, APickResetsTheToolsHue) {
    const Pick p = GetParam();
    Color_Piker[p.slot] = 1.75f;
    DressUpView* d = openAndSettle();
    chooseTool(p.tool);
    if (p.drag) {
        pageTo(p.thumb);
        touchDown(seen(d->thumb(p.tool - 1, p.thumb)));
        touchUp(seen(d->thumb(p.tool - 1, p.thumb)));
    } else {
        if (p.thumb == 0) {
            // The wobbling default marks the choice and ignores taps: wear
            // another first.
            tapThumb(p.tool, 2);
            Color_Piker[p.slot] = 1.75f;
            d->wornPicture(p.tool)->setHue(1.75f);
            pageTo(0);
        }
        tapThumb(p.tool, p.thumb);
    }
    EXPECT_FLOAT_EQ(Color_Piker[p.slot], p.hueAfter);
    EXPECT_FLOAT_EQ(d->wornPicture(p.tool)->getHue(), p.hueAfter);
}

INSTANTIATE_TEST_SUITE_P(Tools, DressupPicks,
                         ::testing::Values(Pick{1, 3, 0, false, 0}, Pick{1, 3, 5, false, 0},
                                           Pick{2, 14, 0, false, 0}, Pick{2, 14, 9, false, 0},
                                           Pick{3, 7, 0, true, 0}, Pick{4, 11, 10, true, 0},
                                           Pick{6, 13, 3, true, 0}, Pick{6, 13, 0, true, 1.75f},
                                           Pick{9, 18, 0, true, 0}, Pick{11, 9, 4, true, 0}));

TEST_F(DressupTools, TheArrowsBoundThePages) {
    DressUpView* d = openAndSettle();
    // Tool pages 1 to 3.
    tapAndWait(d->toolUpArrow());  // dimmed on page 1
    EXPECT_EQ(d->toolPage(), 1);
    tapAndWait(d->toolDownArrow());
    EXPECT_EQ(d->toolPage(), 2);
    EXPECT_EQ(d->toolUpArrow()->getOpacity(), 255);
    for (int tool = 1; tool <= 11; ++tool)
        EXPECT_EQ(d->toolButton(tool)->getScaleX() != 0, tool >= 5 && tool <= 8) << tool;
    tapAndWait(d->toolDownArrow());
    tapAndWait(d->toolDownArrow());
    EXPECT_EQ(d->toolPage(), 3);
    EXPECT_EQ(d->toolDownArrow()->getOpacity(), 150);
    EXPECT_EQ(d->currentTool(), 1);  // paging keeps the tool and its thumbnails
    EXPECT_EQ(d->thumb(0, 0)->getScaleX(), 1);

    struct Bound {
        int tool, pages;
    };
    for (Bound b : {Bound{2, 4}, Bound{1, 3}, Bound{4, 3}}) {
        chooseTool(b.tool);
        for (int i = 0; i < 6; ++i) tapAndWait(d->thumbDownArrow(), kShortLock);
        EXPECT_EQ(d->thumbPage(), b.pages - 1) << b.tool;
        EXPECT_EQ(d->thumbDownArrow()->getOpacity(), 150) << b.tool;
        const PageRange last = pageRange(b.tool, b.pages - 1);
        EXPECT_EQ(d->thumb(b.tool - 1, last.last)->getScaleX(), 1) << b.tool;
        for (int i = 0; i < 6; ++i) tapAndWait(d->thumbUpArrow(), kShortLock);
        EXPECT_EQ(d->thumbPage(), 0) << b.tool;
        EXPECT_EQ(d->thumbUpArrow()->getOpacity(), 150) << b.tool;
    }
    EXPECT_EQ(picture(d->thumbPanelFrame()), "DV_side_parts.png");
    chooseTool(2);
    EXPECT_EQ(picture(d->thumbPanelFrame()), "DV_choli_panel.png");
}

// Touch locks: 1.0 s after a tool button, 0.5 s after a thumbnail arrow.
// Timers set in a touch start a frame later, so each edge is probed a frame
// either side.
TEST_F(DressupTools, LocksLastTheirTimeAndAnotherTouchWaits) {
    DressUpView* d = openAndSettle();
    tapOn(d->toolButton(3));
    step(framesFor(kLongLock) - 1);  // a frame before the lock ends
    EXPECT_FALSE(dispatcher()->isEnabled());
    step();
    EXPECT_TRUE(dispatcher()->isEnabled());

    tapOn(d->thumbDownArrow());
    EXPECT_EQ(d->thumbPage(), 1);
    step(framesFor(kShortLock) - 1);
    tapOn(d->thumbDownArrow());  // the frame the lock ends in: handled before it
    EXPECT_EQ(d->thumbPage(), 1);
    tapOn(d->thumbDownArrow());
    EXPECT_EQ(d->thumbPage(), 2);
}

TEST_F(DressupTools, TheHintPointsAtAJewelUntilThatToolIsDone) {
    DressUpView* d = openAndSettle();
    HintAnimation* hint = d->hintLayer();
    chooseTool(4);
    advance(1.5f);
    EXPECT_GT(hint->getChildrenCount(), 0u);
    bool moving = false;
    for (vx::Node* n : hint->getChildren())
        if (n->getNumberOfRunningActions() > 0 && n->getOpacity() > 0) moving = true;
    EXPECT_TRUE(moving);
    isToolDone[4] = true;
    chooseTool(4);
    advance(1.5f);
    for (vx::Node* n : hint->getChildren()) EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

}  // namespace

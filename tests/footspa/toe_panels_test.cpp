// Toe painting's panels through real taps: the pager's pages, the categories
// opening their strips (sliding in once, the pure-colour strip twice), the
// presses dropped while a strip slides, the closing of the tool panels, the
// highlights, the rings and the brush sizes.
#include <gtest/gtest.h>

#include <string>

#include "app/Globals.h"
#include "tests/footspa/ToeHarness.h"

namespace {

using vx::Vec2;
using namespace toe;

// Every test gets a fresh fixture, and SetUp enters toe 3 again. The tests then press real buttons
// and read the scene's fields directly. Time moves only through step and advance, so a value read
// straight after a tap shows what happened at once, and one read after an advance shows where a
// slide ended.
class ToePanels : public footspa_test::ToeHarness {
  protected:
    void SetUp() override {
        ToeHarness::SetUp();
        s = enterToeSettled(3);
        // A fatal failure in SetUp makes gtest skip the test body, so the tests use s without
        // checking it for null.
        ASSERT_NE(s, nullptr);
    }
    // Buttons are stored in tag order starting at kFirstCategory, so the tag minus that is the
    // index. There is no range check: pass only category tags.
    vx::MenuItemImage* category(int tag) const { return s->categoryButtons[tag - kFirstCategory].get(); }
    vx::Menu* menuOf(Strip strip) const { return s->strips[strip].menu.get(); }
    // A category tapped and its strip's slide and afterScroll over.
    void open(int tag) {
        tapOn(category(tag));
        // A little longer than the 0.5 s slide. Presses are dropped while a row slides, so without
        // this wait a second open straight after would be ignored.
        advance(0.55f);
    }
    float xOf(Strip strip) const { return menuOf(strip)->getPositionX(); }
    PlayArea1* s = nullptr;
};

// One arrow press: the row's x before it, which arrow, the x expected once the slide is over, and
// the opacity expected of each arrow.
struct PageCase {
    float from;
    bool right;
    float to;
    int rightAfter, leftAfter;  // -1: as before
};

TEST_F(ToePanels, TheArrowsPageARowOnlyFromAPagePositionAndDimAtTheEnds) {
    // Pages lie 730 apart, from 1460 (first) to -730 (last); right subtracts 730 and left adds it.
    // Reaching an end dims that side's arrow to 150, as 0 to -730 does for the right one. The last
    // three rows must not move: 735 is no page position, and the other two already stand at the
    // end they are pressed towards.
    const PageCase cases[] = {
        {1460, true, 730, 255, 255}, {730, true, 0, 255, 255},   {0, true, -730, 150, 255},
        {-730, false, 0, 255, 255},  {0, false, 730, 255, 255},  {730, false, 1460, 255, 150},
        {735, true, 735, -1, -1},    {-730, true, -730, -1, -1}, {1460, false, 1460, -1, -1},
    };
    for (const PageCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + (c.right ? " right" : " left"));
        vx::Menu* pure = menuOf(kPureStrip);
        pure->setPositionX(c.from);
        // Both arrows go back to full, because an earlier case may have left one dimmed and a
        // dimmed arrow ignores presses. It also gives -1 its meaning: an untouched arrow still
        // reads 255.
        s->leftArrow->setOpacity(255);
        s->rightArrow->setOpacity(255);
        const std::size_t clicks = plays("0. other button.mp3");
        tapOn(c.right ? s->rightArrow.get() : s->leftArrow.get());
        advance(0.55f);
        EXPECT_FLOAT_EQ(pure->getPositionX(), c.to);
        EXPECT_FLOAT_EQ(pure->getPositionY(), 50);
        // The click belongs to a real page turn: a press that leaves the row in place must be
        // silent.
        EXPECT_EQ(plays("0. other button.mp3") - clicks, c.to == c.from ? 0u : 1u);
        EXPECT_EQ(s->rightArrow->getOpacity(), c.rightAfter < 0 ? 255 : c.rightAfter);
        EXPECT_EQ(s->leftArrow->getOpacity(), c.leftAfter < 0 ? 255 : c.leftAfter);
    }
}

TEST_F(ToePanels, FourRightPressesReachTheLastPageAndTheDimmedArrowDoesNothing) {
    EXPECT_EQ(s->leftArrow->getOpacity(), 150);
    // Not the sound counted in the paging test: the two file names differ.
    const std::size_t leftClicks = plays("other_button.mp3");
    tapOn(s->leftArrow.get());  // dimmed
    advance(0.55f);
    EXPECT_EQ(plays("other_button.mp3"), leftClicks);
    // The row starts at 1460, so three presses reach -730 and the fourth must leave it there.
    for (float x : {730.0f, 0.0f, -730.0f, -730.0f}) {
        tapOn(s->rightArrow.get());
        advance(0.55f);
        EXPECT_FLOAT_EQ(xOf(kPureStrip), x);
    }
    EXPECT_EQ(s->rightArrow->getOpacity(), 150);
    EXPECT_EQ(normalPicture(s->rightArrow.get()), "InjuryView_Right_Arrow.png");
    // A left press on the pure colours clicks first, moving or not.
    tapOn(s->leftArrow.get());
    EXPECT_EQ(plays("other_button.mp3"), leftClicks + 1);
}

TEST_F(ToePanels, AMovingRowIsNotPagedAgain) {
    tapOn(s->rightArrow.get());
    // Five frames in, the row is still between pages. Had the second press counted, the row would
    // end at 0 instead of 730.
    step(5);
    tapOn(s->rightArrow.get());
    advance(0.6f);
    EXPECT_FLOAT_EQ(xOf(kPureStrip), 730) << "one page only";
}

TEST_F(ToePanels, PatternsAndGlitterRowsArePagedTogether) {
    // Glitter is opened first only to bring its row to 1460; patterns is the open category when
    // the arrow is pressed, yet both rows must move.
    open(kGlitter);
    open(kPatterns);
    ASSERT_FLOAT_EQ(xOf(kGlitterStrip), 1460);
    ASSERT_FLOAT_EQ(xOf(kPatternsStrip), 1460);
    tapOn(s->rightArrow.get());
    advance(0.55f);
    EXPECT_FLOAT_EQ(xOf(kPatternsStrip), 730);
    EXPECT_FLOAT_EQ(xOf(kGlitterStrip), 730);
    // The spray row is left alone; it had never opened, so it stands off every page.
    EXPECT_FLOAT_EQ(xOf(kSprayStrip), 1460);
}

TEST_F(ToePanels, OpeningACategoryClosesThePanelsAndEnablesItsRowHalfASecondLater) {
    tapOn(category(kSpray));
    EXPECT_EQ(s->currentTool, kSpray);
    EXPECT_EQ(s->brushKind, 2);
    EXPECT_EQ(s->brush->getOpacity(), 10);
    EXPECT_EQ(picture(s->brush.get()), "S_Spray_Color_1.png");
    EXPECT_EQ(s->brushMode, 1);
    EXPECT_FALSE(s->strips[kPureStrip].view->isVisible());
    EXPECT_FALSE(menuOf(kPureStrip)->isEnabled());
    EXPECT_TRUE(s->strips[kSprayStrip].view->isVisible());
    EXPECT_FALSE(s->strips[kSprayStrip].view->isTouchEnabled());
    EXPECT_EQ(s->stripShown[kSprayStrip], 1);
    EXPECT_EQ(s->stripShown[kGlitterStrip], 0);
    EXPECT_EQ(normalPicture(s->leftArrow.get()), "InjuryView_Left_Arrow.png");
    EXPECT_EQ(normalPicture(s->rightArrow.get()), "InjuryView_Right_Arrow.png");
    EXPECT_EQ(s->rightArrow->getOpacity(), 255);
    EXPECT_EQ(s->leftArrow->getOpacity(), 150);
    EXPECT_TRUE(s->categoryRings[kSpray - kFirstCategory]->isVisible());
    EXPECT_FALSE(s->categoryRings[kPure - kFirstCategory]->isVisible());

    // Checks the frame on each side of the half second, so enabling the row too early or too late
    // both fail.
    step(framesFor(0.5f) - 1);
    EXPECT_FALSE(menuOf(kSprayStrip)->isEnabled()) << "a frame before";
    step();
    EXPECT_TRUE(menuOf(kSprayStrip)->isEnabled()) << "a frame after";
    EXPECT_FLOAT_EQ(xOf(kSprayStrip), 1460);

    // Clip art takes the colour panel out and turns sticker picking on.
    open(kClipArt);
    EXPECT_EQ(s->colourPanel->getPosition(), Vec2(1073, 559));
    EXPECT_EQ(s->stickerPicking, 1);
    EXPECT_EQ(s->brushMode, 0);
    EXPECT_EQ(picture(s->brush.get()), "S_Spray_Color_1.png") << "clip art keeps the brush";
    EXPECT_EQ(s->undoButton->getOpacity(), 150);
    // Patterns put the colour panel out at once; pure colour slides it in.
    open(kPure);
    EXPECT_EQ(s->colourPanel->getPosition(), Vec2(156, 563));
    // A plain tap with no wait after it: the panel must already be at 1073, which a slide could
    // not manage.
    tapOn(category(kPatterns));
    EXPECT_FLOAT_EQ(s->colourPanel->getPositionX(), 1073);
    EXPECT_EQ(s->stampMode, 1);
    EXPECT_EQ(s->patternKind, 1);
}

TEST_F(ToePanels, PressesWhileARowSlidesAreDroppedWhole) {
    tapOn(category(kPatterns));  // slides for 0.5 s
    tapOn(category(kSpray));
    EXPECT_EQ(s->currentTool, kPatterns);
    EXPECT_TRUE(s->categoryRings[kPatterns - kFirstCategory]->isVisible()) << "not even the rings change";
    EXPECT_FALSE(s->categoryRings[kSpray - kFirstCategory]->isVisible());
    EXPECT_EQ(s->patternKind, 1);
    // Brings the next tap onto the slide's last frame, where it is still dropped; the identical
    // tap after it is the first to be accepted.
    step(framesFor(0.5f) - 2);
    tapOn(category(kSpray));  // input comes before the slide's last step
    EXPECT_EQ(s->currentTool, kPatterns);
    tapOn(category(kSpray));
    EXPECT_EQ(s->currentTool, kSpray) << "the slide is over";
}

TEST_F(ToePanels, RowsSlideInOnceThePureColoursTwice) {
    struct Opening {
        int tag;
        Strip strip;
        bool slides;
    };
    // Order matters, since each row's slides are counted over the whole list. Pure colour slides
    // on its first tap here, although it was already open on entry, and not on the later ones.
    const Opening openings[] = {
        {kSpray, kSprayStrip, true},      {kPure, kPureStrip, true},       {kSpray, kSprayStrip, false},
        {kPure, kPureStrip, false},       {kClipArt, kClipArtStrip, true}, {kPure, kPureStrip, false},
        {kClipArt, kClipArtStrip, false},
    };
    for (const Opening& o : openings) {
        SCOPED_TRACE(o.tag);
        tapOn(category(o.tag));
        step();
        // One frame after the tap, a sliding row is still left of zero, while one that no longer
        // slides already stands at 1460.
        if (o.slides)
            EXPECT_LT(xOf(o.strip), 0) << "still coming in";
        else
            EXPECT_FLOAT_EQ(xOf(o.strip), 1460);
        advance(0.55f);
        EXPECT_FLOAT_EQ(xOf(o.strip), 1460);
    }
}

TEST_F(ToePanels, SprayHidesOnlyItsFirstFourteenHighlights) {
    // 13 and 14 lie on either side of the limit: 13 must be hidden, while 14 and 19 stay as set.
    // Highlight 0 is expected to show after opening.
    for (int n : {0, 13, 14, 19}) s->strips[kSprayStrip].highlights[n]->setVisible(true);
    open(kSpray);
    for (int n = 0; n < 20; ++n)
        EXPECT_EQ(s->strips[kSprayStrip].highlights[n]->isVisible(), n == 0 || n == 14 || n == 19) << n;
    // Pure colour hides all twenty of its own.
    s->strips[kPureStrip].highlights[17]->setVisible(true);
    open(kPure);
    for (int n = 0; n < 20; ++n) EXPECT_EQ(s->strips[kPureStrip].highlights[n]->isVisible(), n == 0) << n;
}

TEST_F(ToePanels, TheOpenCategoryAndARingOnlyResetThePatternKind) {
    open(kPatterns);
    EXPECT_EQ(s->patternKind, 1);
    const std::size_t taps = plays("tap button.mp3");
    // The open button lies under its shown ring: the tap reaches the ring.
    tapOn(category(kPatterns));
    EXPECT_EQ(s->patternKind, 0);
    EXPECT_EQ(s->currentTool, kPatterns);
    EXPECT_EQ(plays("tap button.mp3"), taps);
    // Set to a nonzero value first, otherwise the reset to 0 could not be seen.
    s->patternKind = 2;
    s->ButtonAction(category(kPatterns));  // the button itself
    EXPECT_EQ(s->patternKind, 0);
    EXPECT_EQ(s->currentTool, kPatterns);
    EXPECT_TRUE(s->categoryRings[kPatterns - kFirstCategory]->isVisible());
    EXPECT_EQ(plays("tap button.mp3"), taps);
}

TEST_F(ToePanels, BrushSizesScaleTheBrushUntilACategoryOpens) {
    const float factors[6] = {1, 1.0f / 2, 1.0f / 3, 1.0f / 4, 1.0f / 5, 1.0f / 6};
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE(n);
        // Sizes set the scale outright and do not build on the last one: the third button gives
        // 1/3, where multiplying would give 1/6.
        tapOn(s->brushSizeButtons[n - 1].get());
        EXPECT_FLOAT_EQ(s->brush->getScaleX(), factors[n - 1]);
        EXPECT_FLOAT_EQ(s->brush->getScaleY(), factors[n - 1]);
        advance(0.25f);
        EXPECT_EQ(s->brushSizeButtons[n - 1]->getOpacity(), 255) << "the press fade jumps back";
    }
    open(kSpray);
    EXPECT_FLOAT_EQ(s->brush->getScaleX(), 1);
    EXPECT_FLOAT_EQ(s->brush->getScaleY(), 1);
}

}  // namespace

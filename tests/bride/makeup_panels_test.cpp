// The makeup scene's panels: turning the twelve pages, the input lock after a
// turn, the shelves that slide in from their tools and close with the page,
// and scrolling a shelf four items at a time.
#include <gtest/gtest.h>

#include <vector>

#include "tests/bride/MakeupHarness.h"

namespace {

using makeup_test::MakeupHarness;
using vx::Vec2;

// Turns pages and opens shelves by taps, then reads positions, opacities and item scales to see
// what is on show. Opacity doubles as state: 150 is a dimmed button, 255 a ready one, and 254 a
// tool whose shelf is open. A page turn or a shelf scroll is followed by 0.55 s or more wherever
// the next tap has to count, because input is locked for half a second. A shelf rests at x -500
// when closed and at 0 when open.
class MakeupPanels : public MakeupHarness {
  protected:
    // The items of a shelf at full size.
    std::vector<int> shown(int shelf) const {
        std::vector<int> items;
        // Items outside the current four are told by their smaller scale; the margin below 1
        // allows for rounding at the end of a scaling action.
        for (int i = 0; i < makeup::kShelves[shelf].count; ++i)
            if (view->shelfItem(shelf, i)->getScaleX() > 0.99f) items.push_back(i);
        return items;
    }
    static std::vector<int> range(int from, int to) {
        std::vector<int> r;
        for (int i = from; i <= to; ++i) r.push_back(i);
        return r;
    }
};

TEST_F(MakeupPanels, TheEndButtonsAreDimmedAndRefuse) {
    enter();
    tapOn(view->prevPageButton());
    advance(0.55f);
    EXPECT_EQ(view->currentPage(), 1) << "dimmed on page 1";

    // Pages already passed wait at -768 and those to come at 768, so the sign of x tells on which
    // side of the current page one lies.
    for (int p = 2; p <= makeup::kPageCount; ++p) {
        tapOn(view->nextPageButton());
        advance(0.55f);
        ASSERT_EQ(view->currentPage(), p);
        EXPECT_EQ(view->page(p)->getPosition(), Vec2(0, -100));
        EXPECT_EQ(view->page(p - 1)->getPosition(), Vec2(-768, -100));
        EXPECT_EQ(view->prevPageButton()->getOpacity(), 255);
    }
    EXPECT_EQ(view->nextPageButton()->getOpacity(), 150);
    tapOn(view->nextPageButton());
    advance(0.55f);
    EXPECT_EQ(view->currentPage(), makeup::kPageCount) << "dimmed on page 12";

    goToPage(1);
    EXPECT_EQ(view->prevPageButton()->getOpacity(), 150);
    EXPECT_EQ(view->nextPageButton()->getOpacity(), 255);
    EXPECT_EQ(view->page(1)->getPosition(), Vec2(0, -100));
    // Going back has to return page 2 to the right-hand side, or the next turn forward would not
    // bring it in from there.
    EXPECT_EQ(view->page(2)->getPosition(), Vec2(768, -100));
}

TEST_F(MakeupPanels, ATurnLocksInputForHalfASecond) {
    enter();
    tapOn(view->nextPageButton());
    advance(0.45f);
    tapOn(view->nextPageButton());
    // Long enough for a whole turn, so a tap that had been held back instead of dropped would show
    // as page 3.
    advance(0.6f);
    EXPECT_EQ(view->currentPage(), 2) << "a tap inside the lock is lost";

    tapOn(view->nextPageButton());
    // Just past the half second. The two taps here both count, which takes the scene from page 2
    // to 4.
    advance(0.52f);
    tapOn(view->nextPageButton());
    advance(0.6f);
    EXPECT_EQ(view->currentPage(), 4) << "a tap just after it turns again";
}

TEST_F(MakeupPanels, FifteenEarringsScrollFourAtATime) {
    enter();
    tapTool(12, 0);  // the earrings button
    EXPECT_EQ(view->shelf(makeup::EarringShelf)->getPositionX(), 0);
    EXPECT_EQ(view->pageTarget(12, 0)->getOpacity(), 254);
    EXPECT_EQ(shown(makeup::EarringShelf), range(0, 3));
    EXPECT_EQ(view->upArrow(makeup::EarringShelf)->getOpacity(), 150);

    // Fifteen items leave three for the last block, so it ends at 14 and not at 15.
    const std::vector<int> pages[] = {range(4, 7), range(8, 11), range(12, 14)};
    for (const auto& expected : pages) {
        tapOn(view->downArrow(makeup::EarringShelf));
        advance(0.55f);
        EXPECT_EQ(shown(makeup::EarringShelf), expected);
        EXPECT_EQ(view->upArrow(makeup::EarringShelf)->getOpacity(), 255);
    }
    EXPECT_EQ(view->downArrow(makeup::EarringShelf)->getOpacity(), 150);
    tapOn(view->downArrow(makeup::EarringShelf));
    advance(0.55f);
    EXPECT_EQ(shown(makeup::EarringShelf), range(12, 14)) << "a dimmed arrow does nothing";

    // Going up from the short last block returns to 8 to 11: the blocks keep their boundaries and
    // do not shift by the three items that were shown.
    const std::vector<int> back[] = {range(8, 11), range(4, 7), range(0, 3)};
    for (const auto& expected : back) {
        tapOn(view->upArrow(makeup::EarringShelf));
        advance(0.55f);
        EXPECT_EQ(shown(makeup::EarringShelf), expected);
    }
    EXPECT_EQ(view->upArrow(makeup::EarringShelf)->getOpacity(), 150);
    EXPECT_EQ(view->downArrow(makeup::EarringShelf)->getOpacity(), 255);
}

// Sixteen divides evenly by four, so the last block is full and the arrow cannot tell the end from
// a short block. It has to dim on the third press, when 12 to 15 come out.
TEST_F(MakeupPanels, SixteenNecklacesEndWithTheDownArrowDimmed) {
    enter();
    tapTool(12, 1);
    const std::vector<int> pages[] = {range(4, 7), range(8, 11), range(12, 15)};
    for (int press = 0; press < 3; ++press) {
        SCOPED_TRACE(press);
        tapSeen(view->downArrow(makeup::NecklaceShelf));
        advance(0.55f);
        EXPECT_EQ(shown(makeup::NecklaceShelf), pages[press]);
        EXPECT_EQ(view->downArrow(makeup::NecklaceShelf)->getOpacity(), press < 2 ? 255 : 150)
            << "dimmed once the last four are out, not before";
    }
    // The next index is one past the last item shown: 4 with the shelf at its top, 16 at the end.
    EXPECT_EQ(view->shelfNextIndex(makeup::NecklaceShelf), 16);

    // The presses above made their own clicks; clearing the log leaves only what the dimmed arrow
    // might add.
    audio().log().clear();
    tapSeen(view->downArrow(makeup::NecklaceShelf));
    EXPECT_TRUE(dispatcher()->isEnabled()) << "a dimmed arrow takes no lock";
    advance(0.55f);
    EXPECT_EQ(shown(makeup::NecklaceShelf), range(12, 15)) << "a further press shows nothing new";
    EXPECT_EQ(view->shelfNextIndex(makeup::NecklaceShelf), 16);
    EXPECT_TRUE(effectPlays(makeup::kClick).empty());

    tapSeen(view->upArrow(makeup::NecklaceShelf));
    advance(0.55f);
    EXPECT_EQ(shown(makeup::NecklaceShelf), range(8, 11));
    EXPECT_EQ(view->downArrow(makeup::NecklaceShelf)->getOpacity(), 255);
    tapSeen(view->downArrow(makeup::NecklaceShelf));
    advance(0.55f);
    EXPECT_EQ(shown(makeup::NecklaceShelf), range(12, 15)) << "the end comes back";
}

TEST_F(MakeupPanels, ReopeningAShelfStartsItFromTheTop) {
    enter();
    tapTool(12, 1);  // necklaces
    showItem(makeup::NecklaceShelf, 12);
    EXPECT_EQ(view->shelfNextIndex(makeup::NecklaceShelf), 16);
    tapTool(12, 0);  // the earrings take the necklaces' place
    EXPECT_EQ(view->shelf(makeup::NecklaceShelf)->getPositionX(), -500);
    EXPECT_EQ(view->shelf(makeup::EarringShelf)->getPositionX(), 0);
    EXPECT_EQ(view->pageTarget(12, 1)->getOpacity(), 255);
    tapTool(12, 1);
    // Back to 4 from 16, so opening a shelf resets its place and does not resume where it was
    // left.
    EXPECT_EQ(view->shelfNextIndex(makeup::NecklaceShelf), 4);
    EXPECT_EQ(shown(makeup::NecklaceShelf), range(0, 3));
}

TEST_F(MakeupPanels, LeavingAPageClosesWhatItOpened) {
    struct Case {
        int page, tool, shelf;
        bool forward;
    };
    // Lens case and eyeliner forwards and back; eye shadow both ways; jewellery backwards only.
    for (const Case c : {Case{1, 0, makeup::LensShelf, true}, Case{2, 1, makeup::ColourShelf, true},
                         Case{2, 0, makeup::ColourShelf, false}, Case{3, 0, makeup::Shadow1Shelf, true},
                         Case{3, 1, makeup::Shadow2Shelf, false}, Case{12, 0, makeup::EarringShelf, false},
                         Case{12, 1, makeup::NecklaceShelf, false}}) {
        SCOPED_TRACE(testing::Message() << "page " << c.page << " tool " << c.tool);
        // Each case starts from a newly entered scene, so a shelf left open by the last one cannot
        // affect it.
        enter();
        tapTool(c.page, c.tool);
        ASSERT_EQ(view->shelf(c.shelf)->getPositionX(), 0);
        tapOn(c.forward ? view->nextPageButton() : view->prevPageButton());
        advance(0.55f);
        EXPECT_EQ(view->shelf(c.shelf)->getPositionX(), -500);
        EXPECT_EQ(view->pageTarget(c.page, c.tool)->getOpacity(), 255);
        // Only the lens case also changes its picture, so it has a second thing to put back when
        // its page is left.
        if (c.page == 1) {
            EXPECT_EQ(pictureOf(view->pageTarget(1, 0)), makeup::kLensCaseClosed);
        }
        // Opening a second time shows that closing left the shelf exactly at its resting place:
        // had it gone too far or stopped short, the same slide would not end at 0.
        goToPage(c.page);
        tapTool(c.page, c.tool);
        EXPECT_EQ(view->shelf(c.shelf)->getPositionX(), 0) << "opens again by exactly one slide";
    }
}

// The lens case is a toggle: the same tap that opened the shelf closes it, without a page turn.
TEST_F(MakeupPanels, TheLensCaseOpensAndClosesItsShelf) {
    enter();
    tapTool(1, 0);
    EXPECT_EQ(pictureOf(view->pageTarget(1, 0)), makeup::kLensCaseOpen);
    EXPECT_EQ(view->shelf(makeup::LensShelf)->getPositionX(), 0);
    tapTool(1, 0);
    EXPECT_EQ(pictureOf(view->pageTarget(1, 0)), makeup::kLensCaseClosed);
    EXPECT_EQ(view->shelf(makeup::LensShelf)->getPositionX(), -500);
}

TEST_F(MakeupPanels, EyeShadowBrushesTakeTurnsWithTheirShelves) {
    enter();
    tapTool(3, 0);
    EXPECT_EQ(view->activeEyeShadow(), 1);
    // pageTarget() is the brush that is tapped and pageTool() the palette that wiggles; a running
    // action on the palette is the sign of the wiggle.
    EXPECT_NE(view->pageTool(3, 0)->getNumberOfRunningActions(), 0u) << "the first palette wiggles";
    tapTool(3, 1);
    EXPECT_EQ(view->activeEyeShadow(), 2);
    // Choosing the second brush has to undo all that the first one did: shelf closed, brush back
    // to 255 and palette still.
    EXPECT_EQ(view->shelf(makeup::Shadow1Shelf)->getPositionX(), -500);
    EXPECT_EQ(view->shelf(makeup::Shadow2Shelf)->getPositionX(), 0);
    EXPECT_EQ(view->pageTarget(3, 0)->getOpacity(), 255);
    EXPECT_EQ(view->pageTarget(3, 1)->getOpacity(), 254);
    EXPECT_EQ(view->pageTool(3, 0)->getNumberOfRunningActions(), 0u);
    EXPECT_NE(view->pageTool(3, 1)->getNumberOfRunningActions(), 0u);
}

}  // namespace

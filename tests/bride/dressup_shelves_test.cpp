// The dress-up's category bar and shelves: paging the bar, opening a shelf
// (slides with their eases, the icon's wiggle, the first page), paging a
// shelf, and the touch lock that holds taps off while they move.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/bride/DressupHarness.h"

namespace {

using vx::Vec2;

// The tests tap the category bar and the shelves' arrows, then read positions, opacities and x
// scales to learn what the player can see and hit. Paging does not remove nodes: an icon or item
// of another page has an x scale of 0, which also empties its touch box. A shelf moves between x =
// 500, off the screen, and x = 0, open. Opacity 150 marks an arrow that ignores taps and 255 one
// that works.
class DressupShelves : public bride_test::DressupHarness {
  protected:
    // Items (0-based) of the category's shelf that show.
    std::vector<int> shownItems(int category) const {
        // Collects by x scale and not by isVisible(), because the scale is what paging changes.
        std::vector<int> shown;
        for (int i = 0; i < dressup()->itemCount(category); ++i)
            if (dressup()->shelfItem(category, i)->getScaleX() != 0) shown.push_back(i);
        return shown;
    }
    // Icons are numbered from 1, like the categories, whereas items on a shelf are numbered from
    // 0.
    std::vector<int> shownIcons() const {
        std::vector<int> shown;
        for (int n = 1; n <= 10; ++n)
            if (dressup()->barIcon(n)->getScaleX() != 0) shown.push_back(n);
        return shown;
    }
    // A tap that is accepted plays this sound, so an unchanged count shows that a tap was ignored.
    std::size_t clicks() const { return effectPlays("Other button.mp3").size(); }
};

TEST_F(DressupShelves, AtStartTheBarShowsItsFirstPageAndEveryShelfIsParked) {
    Phase5_Dressup* d = open();
    EXPECT_EQ(shownIcons(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(d->leftArrow()->getOpacity(), 150);
    EXPECT_EQ(d->rightArrow()->getOpacity(), 255);
    EXPECT_EQ(d->currentCategory(), 0);
    for (int n = 1; n <= 10; ++n) {
        SCOPED_TRACE(n);
        // Compared in the layer's own units. The next check takes the first item's left edge, its
        // centre less half its width, and wants it past the screen's right edge at 768.
        EXPECT_FLOAT_EQ(d->shelfLayer(n)->getPositionX(), 500);
        // A parked shelf lies wholly off the screen.
        EXPECT_GT(seen(d->shelfItem(n, 0)).x - d->shelfItem(n, 0)->getContentSize().width / 2, 768);
        // The page end is the index just past the page's last item: 4 while items 0 to 3 show.
        EXPECT_EQ(d->pageEnd(n), 4);
        EXPECT_EQ(d->upArrow(n)->getOpacity(), 150);
    }
    // An icon of another page cannot be hit: its box is empty.
    EXPECT_FALSE(d->barIcon(5)->getBoundingBox().containsPoint(d->barIcon(5)->getPosition()));
}

TEST_F(DressupShelves, TheBarPagesFourIconsAtATimeAndDimsItsArrowsAtTheEnds) {
    Phase5_Dressup* d = open();
    tapAndWait(d->leftArrow());
    EXPECT_EQ(clicks(), 0u) << "a dimmed arrow is ignored";

    tapAndWait(d->rightArrow());
    EXPECT_EQ(shownIcons(), (std::vector<int>{5, 6, 7, 8}));
    EXPECT_EQ(d->leftArrow()->getOpacity(), 255);
    EXPECT_EQ(d->rightArrow()->getOpacity(), 255);
    tapAndWait(d->rightArrow());
    EXPECT_EQ(shownIcons(), (std::vector<int>{9, 10}));
    // The end moves in whole pages of four, 4, 8, 12, so it runs past the ten icons on the last
    // page. Code that uses it as an index has to stop at the real count.
    EXPECT_EQ(d->barPageEnd(), 12);
    EXPECT_EQ(d->rightArrow()->getOpacity(), 150);
    tapAndWait(d->rightArrow());
    EXPECT_EQ(d->barPageEnd(), 12) << "dimmed";

    tapAndWait(d->leftArrow());
    EXPECT_EQ(shownIcons(), (std::vector<int>{5, 6, 7, 8}));
    tapAndWait(d->leftArrow());
    EXPECT_EQ(shownIcons(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(d->leftArrow()->getOpacity(), 150);
    EXPECT_EQ(d->rightArrow()->getOpacity(), 255);
    // Two taps to the right and two to the left; the two taps on dimmed arrows added nothing.
    EXPECT_EQ(clicks(), 4u);
}

TEST_F(DressupShelves, OpeningACategorySlidesTheOldShelfOutAndTheNewOneIn) {
    Phase5_Dressup* d = open();
    tapOn(d->barIcon(1));
    EXPECT_FALSE(dispatcher()->isEnabled()) << "the touch lock";
    EXPECT_EQ(d->currentCategory(), 1);
    EXPECT_NE(d->barIcon(1)->getActionByTag(555), nullptr) << "the icon's squash";
    // Halfway through the 0.5 s slide. With the easing the shelf has covered sqrt(0.5), about
    // 0.707, of its 500, which leaves it near 146; a slide without easing would be at 250.
    advance(0.25f);
    // Easing out at rate 2: 1 - sqrt(0.5) of the way left to go.
    EXPECT_NEAR(d->shelfLayer(1)->getPositionX(), 500 * (1 - std::sqrt(0.5f)), 4);
    advance(0.3f);
    EXPECT_FLOAT_EQ(d->shelfLayer(1)->getPositionX(), 0);
    // The lock ends with the slide, so the tap on the second icon further down is delivered.
    EXPECT_TRUE(dispatcher()->isEnabled());
    advance(0.4f);
    EXPECT_NE(d->barIcon(1)->getRotation(), 0) << "the open category's icon wiggles";

    tapOn(d->barIcon(2));
    // Half of 0.3 s squared is 0.25, so the old shelf is near 125. It leaves faster than the new
    // one arrives.
    advance(0.15f);
    // Easing in at rate 2 over 0.3 s: a quarter of the way out.
    EXPECT_NEAR(d->shelfLayer(1)->getPositionX(), 500 * 0.25f, 6);
    EXPECT_EQ(d->barIcon(1)->getRotation(), 0) << "the old icon's wiggle stops";
    // 0.55 s after the tap, past both the 0.3 s way out and the 0.5 s way in.
    advance(0.4f);
    EXPECT_FLOAT_EQ(d->shelfLayer(1)->getPositionX(), 500);
    EXPECT_FLOAT_EQ(d->shelfLayer(2)->getPositionX(), 0);
}

TEST_F(DressupShelves, TappingTheOpenCategoryDoesNothing) {
    Phase5_Dressup* d = open();
    openCategory(5);
    // Taken after the shelf is open, so that the click of opening it is not counted.
    const std::size_t before = clicks();
    tapOn(d->barIcon(5));
    EXPECT_TRUE(dispatcher()->isEnabled()) << "no lock";
    advance(0.6f);
    EXPECT_EQ(clicks(), before);
    EXPECT_FLOAT_EQ(d->shelfLayer(5)->getPositionX(), 0);
}

TEST_F(DressupShelves, ShelvesPageFourItemsAtATime) {
    struct Case {
        int category;
        std::vector<std::vector<int>> pages;
    };
    // The item counts are chosen for their last pages: five items leave one over, fifteen leave
    // three, and sixteen fill the page exactly, which must not give an empty page after it.
    const Case cases[] = {
        {3, {{0, 1, 2, 3}, {4}}},                                              // five pins
        {2, {{0, 1, 2, 3}, {4, 5, 6, 7}, {8, 9, 10, 11}, {12, 13, 14}}},       // fifteen earrings
        {10, {{0, 1, 2, 3}, {4, 5, 6, 7}, {8, 9, 10, 11}, {12, 13, 14, 15}}},  // sixteen handbags
    };
    // One scene serves all three rows, so each shelf has to keep its own page and arrows.
    Phase5_Dressup* d = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.category);
        openCategory(c.category);
        const int last = static_cast<int>(c.pages.size()) - 1;
        // The down arrow is tapped at the end of each pass, the last one included. That final tap
        // lands on a dimmed arrow, and the check after the loop shows the page did not move.
        for (int page = 0; page <= last; ++page) {
            EXPECT_EQ(shownItems(c.category), c.pages[page]) << "page " << page;
            EXPECT_EQ(d->downArrow(c.category)->getOpacity(), page == last ? 150 : 255) << "page " << page;
            EXPECT_EQ(d->upArrow(c.category)->getOpacity(), page == 0 ? 150 : 255) << "page " << page;
            tapAndWait(d->downArrow(c.category));
        }
        EXPECT_EQ(shownItems(c.category), c.pages[last]) << "a dimmed down arrow is ignored";
        for (int page = last - 1; page >= 0; --page) {
            tapAndWait(d->upArrow(c.category));
            EXPECT_EQ(shownItems(c.category), c.pages[page]) << "back to page " << page;
        }
        EXPECT_EQ(d->upArrow(c.category)->getOpacity(), 150);
    }
}

TEST_F(DressupShelves, EachOpeningStartsOnTheFirstPage) {
    Phase5_Dressup* d = open();
    // Two pages down, then away and back: the page end goes 4, 8, 12 and has to return to 4 when
    // the shelf opens again.
    openCategory(1);
    tapAndWait(d->downArrow(1));
    tapAndWait(d->downArrow(1));
    openCategory(5);
    openCategory(1);
    EXPECT_EQ(shownItems(1), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(d->pageEnd(1), 4);
    EXPECT_EQ(d->downArrow(1)->getOpacity(), 255);
    EXPECT_EQ(d->upArrow(1)->getOpacity(), 150);
}

TEST_F(DressupShelves, ATapDuringTheHalfSecondLockIsNotDelivered) {
    // One wait on each side of the 0.5 s lock. After 0.45 s the second tap is lost and category 1
    // stays open; after 0.55 s it opens category 2.
    for (float wait : {0.45f, 0.55f}) {
        SCOPED_TRACE(wait);
        director()->replaceScene(Phase5_Dressup::createScene());
        step();
        Phase5_Dressup* d = dressup();
        tapOn(d->barIcon(1));
        advance(wait);
        tapOn(d->barIcon(2));
        step();
        EXPECT_EQ(d->currentCategory(), wait < 0.5f ? 1 : 2);
        // Lets the last slide and its lock run out before the next pass replaces the scene.
        advance(0.6f);
    }
}

}  // namespace

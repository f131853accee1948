// The makeup's set-up and panels: the face as a first visit and as a restored
// look shows it, the side lists and their pages, the category pages, the eye
// button, the slider as it starts, the twinkles and the members nothing in
// the scene calls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/SpriteWithHue.h"
#include "tests/salon/MakeupHarness.h"

namespace {

using vx::Sprite;
using vx::Vec2;
using namespace salon_makeup;

// Enters the makeup scene with the global look either empty or filled in beforehand, then checks
// what the scene builds from it and how its panels answer taps. Expected values come largely from
// the category table, which gives the start picture, the number of entries and the thumbnail place
// for each category. Categories count from 1, but ToolDone counts from 0, and entry 0 of a list
// means none, so item n sits at entry n + 1. Arrows and buttons ignore taps during their own
// animation, so tests wait kSettle between taps.
class MakeupSetup : public makeup_test::MakeupHarness {
  protected:
    // The look lives in globals that outlast the scene, so one test's choices would otherwise show
    // up in the next. A test of a restored look fills its slots after this and before entering.
    void SetUp() override {
        MakeupHarness::SetUp();
        for (int& item : Menage_ALl_Item) item = kNone;
        for (float& hue : Color_Piker) hue = 0.2f;
        for (int& done : ToolDone) done = 0;
    }
    // Returns -1 for a sprite without a hue. The slider's range starts at 0, so this cannot be
    // mistaken for a real hue.
    static float hueOf(Sprite* sprite) {
        auto* hued = dynamic_cast<SpriteWithHue*>(sprite);
        return hued ? hued->getHue() : -1.0f;
    }
};

TEST_F(MakeupSetup, AFirstVisitShowsTheBareFaceWithTheDefaultsMarked) {
    enterMakeup();
    for (int c = 1; c <= kCategories; ++c) {
        SCOPED_TRACE(c);
        const Category& kind = category(c);
        Sprite* worn = view->worn(c);
        EXPECT_EQ(pictureOf(worn), kind.start);
        EXPECT_EQ(worn->isVisible(), kind.shownAtStart);
        // The table also decides the sprite's type: a category without a hue must get a plain
        // sprite, which the cast shows.
        EXPECT_EQ(dynamic_cast<SpriteWithHue*>(worn) != nullptr, kind.hue);
        EXPECT_EQ(view->entryCount(c), kind.entries);
        EXPECT_EQ(view->wornEntry(c), kNoWornEntry);
        // The wiggle marks the current choice. With nothing chosen it belongs on entry 0, but just
        // for the categories where none is itself a look.
        EXPECT_EQ(wiggles(view->entry(c, 0)), noneIsDefaultLook(c)) << "the default look's entry wiggles";
        for (int j = 1; j < kind.entries; ++j) EXPECT_FALSE(wiggles(view->entry(c, j))) << j;
        EXPECT_EQ(ToolDone[c - 1], 0);
        // Thumbnails off the current page are hidden by a zero scale, and the first page holds
        // categories 1 and 2.
        EXPECT_EQ(view->thumbnail(c)->getScaleX(), c <= 2 ? 1.0f : 0.0f);
        // Only the first category's list is in view.
        EXPECT_FLOAT_EQ(view->sideLayer(c)->getPositionX(), c == 1 ? 0.0f : 500.0f);
    }
    EXPECT_EQ(view->currentCategory(), 1);
    EXPECT_EQ(view->eyeRest(), Vec2(386, 614));
    EXPECT_EQ(view->worn(12)->getPosition(), Vec2(387, -4));
    EXPECT_FLOAT_EQ(view->getScaleY(), 0.8f);
    // The background undoes the layer's squash: 0.8 * 1.25 = 1, so it keeps its full height.
    EXPECT_FLOAT_EQ(view->background()->getScaleY(), 1.25f);
    EXPECT_TRUE(view->strip()->isFlippedY());
    // Scaled by 0.8 about the middle of a 1024 high window, 1079 shows at 512 + 567 * 0.8 = 965.6.
    EXPECT_EQ(view->menuButton()->getPosition(), Vec2(60, 1079));
    EXPECT_LT(seen(view->menuButton()).y, 1024.0f) << "the menu button falls on screen under the squash";
    EXPECT_EQ(view->eyeButton()->getPosition(), Vec2(94, 130));
    EXPECT_LT(view->nextButton()->getPosition().x, -200000.0f) << "the next button is out of reach";
    EXPECT_EQ(view->wornName(1, 9), "Makup_Used_eyeball_9.png");
    EXPECT_EQ(view->wornName(3, 10), "Makup_Used_Blush_10.png");
    EXPECT_GE(hostCalls("hideMore"), 1u);
}

TEST_F(MakeupSetup, TheSliderStartsHiddenAtTheStartHueWithItsRanges) {
    enterMakeup();
    vx::Slider* slider = view->slider();
    // The slider is hidden by its scale and still holds a value, so its hue can be read before it
    // is first shown.
    EXPECT_FLOAT_EQ(slider->getScaleX(), 0.0f);
    EXPECT_FLOAT_EQ(slider->getValue(), 0.2f);
    EXPECT_FLOAT_EQ(slider->getMinimumValue(), 0.0f);
    EXPECT_FLOAT_EQ(slider->getMaximumValue(), 6.8f);
    // The allowed range is narrower than the full one, which runs from 0 to 6.8.
    EXPECT_FLOAT_EQ(slider->getMinimumAllowedValue(), 0.2f);
    EXPECT_FLOAT_EQ(slider->getMaximumAllowedValue(), 6.5f);
    EXPECT_FLOAT_EQ(slider->getRotation(), 90.0f);
    EXPECT_EQ(slider->getPosition(), Vec2(100, 512 + 16));
    slider->setValue(-1);
    EXPECT_FLOAT_EQ(slider->getValue(), 0.0f)
        << "a value set in code clamps to the range, not the allowed range";
}

// The slots have to be filled before entering, since the scene reads them while it is being built.
// In these rows slot n belongs to category n + 1, so slot 7 is category 8.
TEST_F(MakeupSetup, ARestoredLookShowsEachChoiceAndAWornJewelIsMissingFromItsList) {
    Menage_ALl_Item[0] = 3;  // lenses
    Menage_ALl_Item[3] = 1;  // hair
    Color_Piker[3] = 0.7f;
    Menage_ALl_Item[4] = 2;  // eye shadow
    Color_Piker[4] = 1.5f;
    Menage_ALl_Item[7] = 4;  // earrings
    Color_Piker[7] = 2.0f;
    // Its hue is left at the 0.2 from SetUp, which is the value its row in the table expects.
    Menage_ALl_Item[11] = 9;  // the long necklace's last item
    enterMakeup();
    struct Case {
        int c, item;
        float hue;  // -1: a plain sprite
        int toolDone;
    };
    // The rows mix the kinds: lenses with no hue, hair and eye shadow worn by a tap, and two
    // jewels. The last jewel tests the end of its list.
    const Case cases[] = {{1, 3, -1, 0}, {4, 1, 0.7f, 1}, {5, 2, 1.5f, 0}, {8, 4, 2.0f, 1}, {12, 9, 0.2f, 1}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.c);
        Sprite* worn = view->worn(k.c);
        EXPECT_EQ(pictureOf(worn), view->wornName(k.c, k.item));
        EXPECT_TRUE(worn->isVisible());
        EXPECT_FLOAT_EQ(hueOf(worn), k.hue);
        EXPECT_EQ(ToolDone[k.c - 1], k.toolDone) << "restoring leaves the lenses and eye shadow undone";
        // This holds for the jewels as well, although their entries are hidden while worn.
        EXPECT_TRUE(wiggles(view->entry(k.c, k.item + 1)));
        EXPECT_FALSE(wiggles(view->entry(k.c, 0)));
    }
    // Item 4 is entry 5, because entry 0 is none. The worn entry is recorded by that shifted
    // number too.
    EXPECT_FALSE(view->entry(8, 5)->isVisible()) << "the worn earrings are not in the list";
    EXPECT_EQ(view->wornEntry(8), 5);
    EXPECT_FALSE(view->entry(12, 10)->isVisible());
    EXPECT_EQ(view->wornEntry(12), 10);
    EXPECT_TRUE(view->entry(5, 3)->isVisible()) << "a tapped kind keeps its entry listed";
    EXPECT_EQ(ToolDone[1], 0) << "a slot holding none is not restored";
}

TEST_F(MakeupSetup, SideListsPageFourEntriesAtATime) {
    struct Case {
        int c;
        int pages;  // next taps until the next arrow dims
        int lastPageEntries;
    };
    // The number of entries is 4 * pages + lastPageEntries, so these lists have 8, 10 and 11. They
    // cover a full last page and two partly filled ones.
    const Case cases[] = {{1, 1, 4}, {2, 2, 2}, {3, 2, 3}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.c);
        // A fresh scene for each row, so that paging starts from the first page again.
        enterMakeup();
        // Category 1 is already open on entry, so it needs no tap.
        if (k.c != 1) chooseCategory(k.c);
        for (int page = 0; page < k.pages; ++page) {
            EXPECT_EQ(view->sideNext(k.c)->getOpacity(), kUsable);
            tapSeen(view->sideNext(k.c));
            // The arrow takes no tap while it pops; without this wait the next tap would be lost
            // and the page count would come out short.
            advance(kSettle);
        }
        EXPECT_EQ(view->sideNext(k.c)->getOpacity(), kDimmed) << "dims on the last page";
        EXPECT_EQ(view->sidePrev(k.c)->getOpacity(), kUsable);
        // The first entry of the last page. For category 2 this is 8, so entries 8 and 9 show and
        // the other eight have scale 0.
        const int first = 4 * k.pages;
        int shown = 0;
        for (int j = 0; j < view->entryCount(k.c); ++j) {
            const bool onPage = j >= first;
            EXPECT_FLOAT_EQ(view->entry(k.c, j)->getScaleX(), onPage ? 1.0f : 0.0f) << j;
            shown += onPage;
        }
        EXPECT_EQ(shown, k.lastPageEntries);
        // The slots of every page are the same four places.
        EXPECT_FLOAT_EQ(view->entry(k.c, first)->getPositionY(), view->entry(k.c, 0)->getPositionY());
        tapSeen(view->sideNext(k.c));
        advance(kSettle);
        // The page end moves in whole fours even when the list stops earlier: category 2 has 10
        // entries but ends at 12.
        EXPECT_EQ(view->sidePageEnd(k.c), first + 4) << "a dimmed arrow does nothing";
        // Paging back by the same number of taps must restore the first four entries and dim the
        // previous arrow.
        for (int page = 0; page < k.pages; ++page) {
            tapSeen(view->sidePrev(k.c));
            advance(kSettle);
        }
        EXPECT_EQ(view->sidePrev(k.c)->getOpacity(), kDimmed);
        for (int j = 0; j < view->entryCount(k.c); ++j)
            EXPECT_FLOAT_EQ(view->entry(k.c, j)->getScaleX(), j < 4 ? 1.0f : 0.0f) << j;
    }
}

TEST_F(MakeupSetup, SideEntriesStand150ApartAndTheJewelsSparkle) {
    enterMakeup();
    for (int j = 1; j < 4; ++j)
        EXPECT_FLOAT_EQ(view->entry(2, j - 1)->getPositionY() - view->entry(2, j)->getPositionY(), 150.0f);
    // The lists do not share one top: the place of the first entry differs between categories,
    // while the spacing checked above is 150.
    EXPECT_FLOAT_EQ(view->entry(1, 0)->getPositionY(), 847.0f);
    EXPECT_FLOAT_EQ(view->entry(8, 0)->getPositionY(), 860.0f);
    EXPECT_FLOAT_EQ(view->entry(9, 0)->getPositionY(), 857.0f);
    // The sparkle is a child of the entry, so the number of children shows whether one was made.
    EXPECT_EQ(view->entry(8, 0)->getChildrenCount(), 0u) << "none has no sparkle";
    EXPECT_EQ(view->entry(8, 1)->getChildrenCount(), 1u);
    EXPECT_EQ(view->entry(7, 1)->getChildrenCount(), 0u);
    for (int c = 1; c <= kCategories; ++c) {
        EXPECT_EQ(view->thumbnailSparkle(c) != nullptr, isJewel(c)) << c;
        EXPECT_EQ(view->wornSparkle(c) != nullptr, isJewel(c)) << c;
    }
}

TEST_F(MakeupSetup, TheCategoryPanelTurnsThroughItsSevenPages) {
    enterMakeup();
    // Rows with fewer than three categories are filled up with 0 by the language, and the loop
    // below leaves those zeros out.
    const int pages[kPages][3] = {{1, 2}, {3, 4}, {5, 6}, {7, 8}, {9, 10}, {11}, {12, 13, 14}};
    auto shownThumbnails = [this] {
        std::vector<int> shown;
        // Both tests are needed, since a thumbnail can be off the page by its scale or hidden by
        // its flag.
        for (int c = 1; c <= kCategories; ++c)
            if (view->thumbnail(c)->getScaleX() > 0 && view->thumbnail(c)->isVisible()) shown.push_back(c);
        return shown;
    };
    for (int page = 0; page < kPages; ++page) {
        SCOPED_TRACE(page);
        if (page > 0) {
            tapSeen(view->nextArrow());
            advance(kSettle);
        }
        std::vector<int> expected;
        for (int c : pages[page])
            if (c) expected.push_back(c);
        EXPECT_EQ(shownThumbnails(), expected);
        // The table holds the place before the panel's shift of 120 down, so the same amount is
        // taken off here.
        for (int c : expected)
            EXPECT_EQ(view->thumbnail(c)->getPosition(),
                      Vec2(category(c).thumbnail.x, category(c).thumbnail.y - 120));
        // Looking at all the dots also catches one left lit from the page before.
        for (int p = 0; p < kPages; ++p) EXPECT_EQ(pictureOf(view->dot(p)), p == page ? kDotShown : kDot);
        EXPECT_EQ(view->nextArrow()->getOpacity(), page == kPages - 1 ? kDimmed : kUsable);
        EXPECT_EQ(view->prevArrow()->getOpacity(), page == 0 ? kDimmed : kUsable);
    }
    tapSeen(view->nextArrow());
    advance(kSettle);
    // The page must stop at the last index and not wrap round to the first.
    EXPECT_EQ(view->categoryPage(), kPages - 1) << "a dimmed arrow does nothing";
    for (int page = kPages - 2; page >= 0; --page) {
        tapSeen(view->prevArrow());
        advance(kSettle);
        EXPECT_EQ(view->categoryPage(), page);
    }
    EXPECT_EQ(shownThumbnails(), (std::vector<int>{1, 2}));
    // The end agrees with the page in view: 2 for a page that shows categories 1 and 2.
    EXPECT_EQ(view->shownThumbnailEnd(), 2);
}

TEST_F(MakeupSetup, AnArrowStillPoppingTakesNoTap) {
    enterMakeup();
    tapSeen(view->nextArrow());
    // The pop lasts 0.3 s. A tap two frames before its end leaves the page at 1, and three frames
    // later the same tap is taken.
    advance(0.3f - 2 * kFrame);
    tapSeen(view->nextArrow());
    EXPECT_EQ(view->categoryPage(), 1);
    advance(3 * kFrame);
    tapSeen(view->nextArrow());
    EXPECT_EQ(view->categoryPage(), 2);
}

TEST_F(MakeupSetup, WithTheEyeClosedTheThumbnailsAreAwayAndTheSideListStillWorks) {
    enterMakeup();
    // Both places are noted while the panel is up, because the test later taps where the thumbnail
    // used to be.
    const Vec2 thumbnailAt = seen(view->thumbnail(2));
    const Vec2 panelAt = view->panel()->getPosition();
    tapSeen(view->eyeButton());
    EXPECT_EQ(pictureOf(view->eyeButton()), kEyeClosed);
    EXPECT_EQ(view->eyeButton()->getOpacity(), kEyeClosedOpacity);
    advance(kSettle);
    EXPECT_EQ(view->panel()->getPosition(), panelAt - Vec2(0, 600));
    // The table's y of 76 loses the usual 120 and then the 600 of the closed panel, which leaves
    // -644, below the screen.
    EXPECT_EQ(view->thumbnail(2)->getPosition(), Vec2(503, 76 - 120 - 600));
    tap(thumbnailAt);
    advance(kSettle);
    EXPECT_EQ(view->currentCategory(), 1) << "the thumbnail is 600 lower";
    // Entry 2 is item 1, since entry 0 is none, and category 1 stores its choice in slot 0.
    tapSeen(view->entry(1, 2));
    EXPECT_EQ(Menage_ALl_Item[0], 1) << "the side list works";
    advance(kSettle);
    tapSeen(view->eyeButton());
    EXPECT_EQ(pictureOf(view->eyeButton()), kEyeOpen);
    EXPECT_EQ(view->eyeButton()->getOpacity(), kUsable);
    advance(kSettle);
    EXPECT_EQ(view->panel()->getPosition(), panelAt);
    // The same point that did nothing while the panel was down now picks category 2, so the
    // thumbnail has come all the way back.
    tap(thumbnailAt);
    EXPECT_EQ(view->currentCategory(), 2);
}

TEST_F(MakeupSetup, TheEyeButtonTakesNoTapWhileItSquashes) {
    enterMakeup();
    tapSeen(view->eyeButton());
    // The squash lasts 0.4 s. The button is a toggle, so a tap wrongly taken here would show as
    // the open picture.
    advance(0.4f - 2 * kFrame);
    tapSeen(view->eyeButton());
    EXPECT_EQ(pictureOf(view->eyeButton()), kEyeClosed);
    advance(3 * kFrame);
    tapSeen(view->eyeButton());
    EXPECT_EQ(pictureOf(view->eyeButton()), kEyeOpen);
}

TEST_F(MakeupSetup, TheBackgroundTwinklesOneAtATime) {
    enterMakeup();
    auto shown = [this] {
        std::vector<Sprite*> twinkles;
        for (int i = 0; i < kTwinkles; ++i)
            if (view->twinkle(i)->isVisible()) twinkles.push_back(view->twinkle(i));
        return twinkles;
    };
    // The first twinkle shows at once on entry; the others wait their turn.
    ASSERT_EQ(shown().size(), 1u);
    const Vec2 at = shown()[0]->getPosition();
    EXPECT_GE(at.x, 100.0f);
    EXPECT_LE(at.x, 800.0f);
    EXPECT_GE(at.y, 100.0f);
    EXPECT_LE(at.y, 1200.0f);
    // The loop's actions start one frame after the scene is made.
    advance(1.0f - kFrame);
    EXPECT_EQ(shown().size(), 1u);
    // A twinkle shows for 1 s. The two frames cross that edge, and between twinkles none may be
    // visible.
    advance(2 * kFrame);
    EXPECT_TRUE(shown().empty());
    advance(2.0f + kFrame);
    EXPECT_EQ(shown().size(), 1u) << "the next one after a rest of 1 or 2 s";
}

TEST_F(MakeupSetup, MembersNothingInTheSceneCalls) {
    enterMakeup();
    // The eyes follow the finger by 0.0075 of the way and go back to rest.
    view->DoEyeRotation();
    // The eyes move a very small part of the way, so the check asks for a change but keeps it
    // within 10 of the rest position.
    const Vec2 moved = view->worn(1)->getPosition();
    EXPECT_NE(moved, view->eyeRest());
    EXPECT_NEAR(moved.x, 386.0f, 10.0f);
    view->StopEyeRotation();
    EXPECT_EQ(view->worn(1)->getPosition(), view->eyeRest());

    view->HideUIBtn();
    EXPECT_FALSE(view->menuButton()->isVisible());
    EXPECT_FALSE(view->nextButton()->isVisible());
    view->ShowUIBtn();
    EXPECT_TRUE(view->menuButton()->isVisible());

    Sprite* thumb = view->thumbnail(1);
    view->setRotateEffect(thumb, 0);
    // Runs to the first swing's far end, where the picture stands at 5 degrees.
    advance(0.4f + kFrame);
    EXPECT_NEAR(thumb->getRotation(), 5.0f, 0.1f);
    // Stopping has to reset the angle too; ending the action alone would leave the thumbnail
    // tilted.
    view->stopRotateEffect(thumb, 0);
    EXPECT_FLOAT_EQ(thumb->getRotation(), 0.0f);
    EXPECT_FALSE(wiggles(thumb));

    view->ShakingJelly(thumb, 0.1f, 0.2f);
    advance(0.3f + kFrame);
    // The last argument is the amount added to the scale: 1 + 0.2 = 1.2. The scale is back at 1
    // within the next 0.4 s.
    EXPECT_NEAR(thumb->getScaleX(), 1.2f, 0.02f);
    advance(0.4f);
    EXPECT_FLOAT_EQ(thumb->getScaleX(), 1.0f);

    view->Touch_Method(0.5f);
    EXPECT_FALSE(view->touchListener()->isEnabled());
    advance(0.5f + kFrame);
    EXPECT_TRUE(view->touchListener()->isEnabled());
    // A sprite sent home: touch off for 0.5 s, a 0.45 s flight, then local z 1.
    Sprite* eye = view->eyeButton();
    const Vec2 home = eye->getPosition();
    eye->setPosition(home + Vec2(0, 200));
    view->Touch_End_MovingSprite(eye, home);
    EXPECT_FALSE(view->touchListener()->isEnabled());
    // The flight ends 0.05 s before touch returns, so the sprite is home with its z order set
    // before it can be touched again.
    advance(0.45f + kFrame);
    EXPECT_EQ(eye->getPosition(), home);
    EXPECT_EQ(eye->getLocalZOrder(), 1);
    advance(0.05f + kFrame);
    EXPECT_TRUE(view->touchListener()->isEnabled());
    view->Tap_Sound();
    EXPECT_EQ(effectPlays(kClick).size(), 1u);
    advance(1.0f);
    EXPECT_TRUE(view->keyListener()->isEnabled()) << "the back key is live after 1 s";
    view->DisableKeyBack();
    EXPECT_FALSE(view->keyListener()->isEnabled());

    // Thumbnail sparkles show only for a shown jewel among the first n
    // categories (n = 14 here), and hide 1.5 s later.
    for (int c = kFirstJewel; c <= kCategories; ++c) view->thumbnailSparkle(c)->setVisible(false);
    // Category 9 is the one jewel made to show. Category 10 is also within the first 14 but has
    // nothing on, so its sparkle must stay hidden.
    view->worn(9)->setVisible(true);
    // The first scripted draw is the n of the rule above; 14 takes in all the categories, so being
    // worn is what decides.
    vx::rng().script({14, 0, 0});
    view->show_Item_Particl();
    EXPECT_TRUE(view->thumbnailSparkle(9)->isVisible());
    EXPECT_FALSE(view->thumbnailSparkle(10)->isVisible());
    advance(1.5f + kFrame);
    EXPECT_FALSE(view->thumbnailSparkle(9)->isVisible());
}

}  // namespace

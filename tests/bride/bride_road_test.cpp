// The whole bride road as a child plays it, with real touches: the chooser,
// the hub, the face spa to its celebration, the makeup with one item of each
// kind, the perfume to its finale, the salon (potion, comb, colour, a finished
// crown), the dress-up with one item of every category, the show with a
// companion, a background and an effect, and back to the hub. What the child
// chose early shows on the bride later: the lens, the lips, the hair style and
// colour, the crown and the dress.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/Globals.h"
#include "bride/Hairband_Popup.h"
#include "bride/Hairband_PopupData.h"
#include "bride/LevelScreen.h"
#include "bride/Phase2_SpaView.h"
#include "bride/Phase3_MakeupView.h"
#include "bride/Phase5_Dressup.h"
#include "bride/Phase6_Show.h"
#include "bride/hair_salon.h"
#include "bride/hair_salonData.h"
#include "bride/parfum_popup.h"
#include "common/SkeletonDataCache.h"
#include "engine/render/Texture2D.h"
#include "front/OtherLevelScreen.h"
#include "skeleton/SkeletonNode.h"
#include "tests/bride/FaceSpaHarness.h"

namespace {

using vx::Vec2;

// Plays the game through from the chooser to the show and back in a single test, with simulated
// touches and stepped time standing in for the child. The helpers page to a control, tap it and
// wait out the animation or lock that follows, because the next touch is sent straight after they
// return. Each scene leaves its choices in globals such as SelectedItem and choise_hair, and later
// scenes build their bride from them. The scenes must therefore run in this order, and
// expectTheChoices compares the textures and slots of a later bride with what was tapped earlier.
class WholeBrideRoad : public bride_test::FaceSpaHarness {
  protected:
    // The skeleton cache is installed once the harness is up, and TearDown undoes the two in
    // reverse, so the cache goes while the harness still stands.
    void SetUp() override {
        FaceSpaHarness::SetUp();
        SkeletonDataCache::install();
    }
    void TearDown() override {
        SkeletonDataCache::uninstall();
        SkeletonDataCache::forgetProcessData();
        FaceSpaHarness::TearDown();
    }

    // Looks before every step, so a layer that is already running costs no time, and looks once
    // more after the loop to catch one that arrives on the last step. Returns null when the time
    // runs out, so callers check the result before using it.
    template <class T>
    T* waitFor(float seconds) {
        for (int frame = 0; frame < framesFor(seconds); ++frame) {
            if (T* layer = runningLayer<T>()) return layer;
            step();
        }
        return runningLayer<T>();
    }
    // A missing sprite or texture gives an empty string, so a comparison with a file name fails
    // with a readable message instead of crashing.
    static std::string picture(vx::Sprite* sprite) {
        return sprite && sprite->getTexture() ? sprite->getTexture()->getPath() : "";
    }
    // A missing skeleton or slot gives -1, outside the alpha range of 0 to 1, so neither a check
    // for shown (1) nor one for hidden (0) can pass by accident.
    static float slotAlpha(vx::skel::SkeletonNode* skeleton, const char* slot) {
        vx::skel::Slot* found = skeleton ? skeleton->findSlot(slot) : nullptr;
        return found ? found->getColor().a : -1;
    }

    // --- the face spa, as its play test does it ----------------------------------------
    void playFaceSpa();

    // --- the makeup: a tool on its page, then its item --------------------------------
    void makeupTool(Phase3_MakeupView* v, int page, int k) {
        // Turns one page at a time in whichever direction is needed: from page 8 to page 10 takes
        // two presses of next. The limit of 12 turns keeps an arrow that does not respond from
        // hanging the test.
        for (int turns = 0; v->currentPage() != page && turns < 12; ++turns) {
            tapOn(v->currentPage() < page ? v->nextPageButton() : v->prevPageButton());
            advance(0.55f);
        }
        tapOn(v->pageTarget(page, k));
        advance(1.05f);
    }
    void makeupItem(Phase3_MakeupView* v, int shelf, int i) {
        // shelfNextIndex is the first index below the visible part, so the shelf scrolls while
        // that is not yet past i. It scrolls down only, so an item above the visible part cannot
        // be reached this way.
        for (int presses = 0; v->shelfNextIndex(shelf) <= i && presses < 4; ++presses) {
            tapOn(v->downArrow(shelf));
            advance(0.55f);
        }
        tapOn(v->shelfItem(shelf, i));
        advance(1.05f);
    }

    // --- the salon ---------------------------------------------------------------------
    void strokeHair(hair_salon* salon, int k, int moves) {
        // The touch goes down on the tool and stays down when this returns, so lift must follow
        // before another touch starts.
        touchDown(seen(salon->tool(k)));
        // x alternates between 393 and 397, so each move differs from the one before.
        for (int i = 0; i < moves; ++i) touchMove(salon->convertToWorldSpace(Vec2(393 + (i % 2) * 4, 474)));
    }
    void lift(hair_salon* salon) { touchUp(salon->convertToWorldSpace(Vec2(393, 474))); }

    // Checks the bride of a later scene against the choices made.
    void expectTheChoices(const BrideCharacter& b, bool hairAndDress) {
        // Makeup positions count from 0 and pictures from 1: lens 2 on its shelf is EyeBall3, and
        // lipstick 4 is Lips5.
        EXPECT_EQ(picture(b.eyeBalls()), "Phase5_Dressup_EyeBall3.png") << "the third lens";
        EXPECT_EQ(picture(b.lips()), "Phase5_Dressup_Lips5.png");
        // The salon passes false on arrival, when hair and crown are still to be chosen there. The
        // dress picture is compared separately in the show.
        if (!hairAndDress) return;
        EXPECT_FLOAT_EQ(slotAlpha(b.hair(), "2_C4"), 1) << "style 2 in colour 4";
        EXPECT_FLOAT_EQ(slotAlpha(b.hair(), "2_D"), 0);
        // A failed ASSERT leaves only this helper, which is enough to guard the two uses of the
        // crown below.
        ASSERT_NE(b.crown(), nullptr);
        EXPECT_TRUE(b.crown()->isVisible());
        EXPECT_EQ(picture(b.crown()), "HairSalon_Crown_2.png");
    }
};

// Needs spa to be set already. An ASSERT that fails inside rinse leaves only that lambda, so it is
// the caller's ASSERT_NO_FATAL_FAILURE that stops the test.
void WholeBrideRoad::playFaceSpa() {
    // The lambda returns a copy of the steps, so the conditions call it afresh on each poll; a
    // kept result would never change.
    auto flags = [this] { return spa->steps(); };
    tapOn(spa->tool(1));
    // One unbroken touch visits every bubble point and then comes back to the first to close the
    // round.
    touchDown(spa::kBubblePoints[0]);
    for (int i = 0; i < spa::kBubbles; ++i) touchMove(spa::kBubblePoints[i]);
    touchMove(spa::kBubblePoints[0]);
    touchUp(spa::kBubblePoints[0]);
    advance(0.5f);
    // A shower and its towel, as on pages 1, 2 and 4.
    auto rinse = [&](int shower, int towel, auto showered, auto dried) {
        // The shower is held at one place while stepUntil lets time pass, up to 3 s. It must be
        // released before the towel is taken up, as one touch carries one tool.
        takeUp(shower);
        touchMove(showerOnFace());
        ASSERT_TRUE(stepUntil([&] { return showered(); }, 3.0f));
        touchUp(showerOnFace());
        takeUp(towel);
        // The condition itself does the wiping, so the towel passes over the drops again at each
        // poll until the page's flag is set or 6 s have gone.
        ASSERT_TRUE(stepUntil(
            [&] {
                wipeEveryDrop();
                return dried();
            },
            6.0f));
        touchUp(towelOverDrop(0));
        advance(1.2f);
        turn(true);
    };
    // The shower number comes first and the towel second. Neither follows from the other: the
    // towel is one higher here (4, 5) but one lower in the later calls (9, 8 and 16, 15).
    rinse(
        4, 5, [&] { return flags().shower1Done; }, [&] { return flags().towel1Done; });
    takeUp(6);
    paintEveryMark(blueBrush());
    touchUp(spa::kCoveragePoints[0]);
    rinse(
        9, 8, [&] { return flags().shower2Done; }, [&] { return flags().towel2Done; });
    takeUp(14);
    paintEveryMark(orangeBrush());
    touchUp(spa::kCoveragePoints[0]);
    rinse(
        16, 15, [&] { return flags().shower3Done; }, [&] { return flags().towel3Done; });
    // The tool numbers below count on this page, so a missed turn stops the play here.
    ASSERT_EQ(spa->currentPage(), 5);

    takeUp(18);
    touchMove(pieceOverLeftEye());
    touchUp(pieceOverLeftEye());
    takeUp(19);
    touchMove(pieceOverRightEye());
    touchUp(pieceOverRightEye());
    tapOn(spa->leftEyeMask());
    advance(1.1f);
    tapOn(spa->rightEyeMask());
    advance(1.6f);
    turn(true);

    // This tool is held still for 3.6 s with the touch down, rather than rubbed.
    takeUp(30);
    touchMove({400, 440});
    advance(3.6f);
    touchUp({400, 440});
    turn(true);

    takeUp(31);
    // Rubs between the two eyes at each poll until the flag is set, for at most 4 s.
    ASSERT_TRUE(stepUntil(
        [&] {
            touchMove({467, 374});
            touchMove({300, 370});
            return flags().darkCirclesDone;
        },
        4.0f));
    touchUp({300, 370});
    takeUp(32);
    for (int i = 0; i < spa::kBrowHairs; ++i) {
        for (const Vec2& hair : {spa::kBrowHairsLeft[i], spa::kBrowHairsRight[i]}) {
            // The touch is sent short of the hair by 40 in x and 200 in y: a hair at (300, 500) is
            // reached by a touch at (260, 300). The wait after it gives each hair its time before
            // the next.
            touchMove(hair + Vec2(-40, -200));
            advance(0.55f);
        }
    }
    touchUp({300, 450});
    advance(0.6f);
    turn(true);
    ASSERT_EQ(spa->currentPage(), 8);

    takeUp(34);
    paintEveryMark(glowBrush());
    touchUp(spa::kCoveragePoints[0]);
    takeUp(36);
    for (int i = 0; i < 100; ++i) touchMove({380.0f + (i % 2), 450});
    touchUp({380, 450});
    step(2);
}

// Hand-overs share a pattern: tap the way on, wait for the next layer, assert that it is there
// because the lines after it use it, then let its opening pass before the first touch. The perfume
// is the exception and moves on without a tap.
TEST_F(WholeBrideRoad, ChooserToTheShowAndBackWithEveryChoiceCarriedAlong) {
    // Chooser and hub.
    runScene(OtherLevelScreen::createScene());
    auto* chooser = runningLayer<OtherLevelScreen>();
    ASSERT_NE(chooser, nullptr);
    advance(2.3f);
    tapOn(chooser->thumbnail(1));
    LevelScreen* hub = waitFor<LevelScreen>(1.5f);
    ASSERT_NE(hub, nullptr);
    advance(2.5f);

    // The face spa to its celebration.
    tapOn(hub->button(2));
    // Stored in the member rather than a local, because playFaceSpa works through it.
    spa = waitFor<Phase2_SpaView>(2.5f);
    ASSERT_NE(spa, nullptr);
    advance(1.5f);
    ASSERT_NO_FATAL_FAILURE(playFaceSpa());
    EXPECT_EQ(effectPlays("WOW MY FACE LOOKS SO BEAUTIFUL NOW .mp3").size(), 1u) << "the celebration";
    advance(0.5f);
    tapOn(spa->next());

    // The makeup, one item of each kind.
    auto* makeup = waitFor<Phase3_MakeupView>(2.5f);
    ASSERT_NE(makeup, nullptr);
    advance(1.5f);
    makeupTool(makeup, 1, 0);  // lens case
    makeupItem(makeup, makeup::LensShelf, 2);
    makeupTool(makeup, 2, 0);  // first eyeliner
    makeupItem(makeup, makeup::ColourShelf, 1);
    makeupTool(makeup, 3, 1);  // second eye-shadow brush
    makeupItem(makeup, makeup::Shadow2Shelf, 3);
    makeupTool(makeup, 4, 1);   // lash style 2
    makeupTool(makeup, 5, 6);   // lash colour 7
    makeupTool(makeup, 6, 0);   // lower lashes 1
    makeupTool(makeup, 7, 2);   // blush 3
    makeupTool(makeup, 8, 1);   // second-set blush 2
    makeupTool(makeup, 10, 4);  // lipstick 5
    makeupTool(makeup, 12, 0);  // earrings
    makeupItem(makeup, makeup::EarringShelf, 9);
    // Necklaces are the second target on page 12, where the earrings left the view, so no page is
    // turned here.
    makeupTool(makeup, 12, 1);  // necklaces
    makeupItem(makeup, makeup::NecklaceShelf, 0);
    tapOn(makeup->face(makeup::Face::FaceBase));
    advance(1.0f);
    ASSERT_GT(makeup->nextButton()->getNumberOfRunningActions(), 0u) << "every kind in: next pulses";
    // The record holds the position plus one: lens 2 is stored as 3 and lipstick 4 as 5.
    EXPECT_EQ(SelectedItem[0], 3);
    EXPECT_EQ(SelectedItem[8], 5);
    tapOn(makeup->nextButton());

    // The perfume to its finale.
    auto* perfume = waitFor<parfum_popup>(3.0f);
    ASSERT_NE(perfume, nullptr);
    advance(6.1f);
    for (int k = 0; k < parfum_popup::kTargets; ++k) {
        // The bottle is looked up from the colour the popup asks for at step k, so the test does
        // not depend on which colours those are.
        const Vec2 from = seen(perfume->bottle(perfume->targetColour(k)));
        const Vec2 bowl = perfume->convertToWorldSpace(Vec2(370, 340));
        touchDown(from);
        touchMove(from + Vec2(0, 20));
        touchMove(bowl);
        touchUp(bowl);
        advance(5.6f);
    }
    touchDown(seen(perfume->wand()));
    const Vec2 centre = perfume->convertToWorldSpace(Vec2(380, 150));
    // Stirs round an ellipse in steps of 0.8 radians, just under eight moves a turn, and stops as
    // soon as the step changes. After 60 moves, about seven and a half turns, it gives up and the
    // assertion below reports it.
    for (int i = 0; i < 60 && perfume->step() == parfum_popup::kStirring; ++i) {
        const float a = static_cast<float>(i) * 0.8f;
        touchMove(centre + Vec2(25 * std::cos(a), 20 * std::sin(a)));
    }
    ASSERT_EQ(perfume->step(), parfum_popup::kFinished);
    touchUp(centre);

    // The salon: potion, comb into style 2, colour 4, the second crown finished.
    auto* salon = waitFor<hair_salon>(4.0f);
    ASSERT_NE(salon, nullptr);
    advance(hair_salon_data::kLoadingTime + 0.1f);
    expectTheChoices(salon->bride(), false);
    touchDown(seen(salon->potion()));
    touchMove(salon->convertToWorldSpace(Vec2(452, 785)));
    advance(hair_salon_data::kPourLock);
    tapOn(salon->tool(1));
    advance(0.2f);
    // Salon items count from 1, unlike the makeup shelves: item(1, 2) gives choise_hair 2, and
    // item(2, 4) gives choise_color_hair 4.
    tapOn(salon->item(1, 2));
    strokeHair(salon, 1, 50);
    lift(salon);
    advance(hair_salon_data::kDoneLock);
    tapOn(salon->rightToolArrow());
    advance(hair_salon_data::kToolArrowLock);
    tapOn(salon->tool(2));
    advance(0.2f);
    tapOn(salon->item(2, 4));
    strokeHair(salon, 2, 20);
    lift(salon);
    advance(hair_salon_data::kDoneLock);
    tapOn(salon->rightToolArrow());
    advance(hair_salon_data::kToolArrowLock);
    tapOn(salon->tool(3));
    advance(0.2f);
    tapOn(salon->item(3, 2));
    // The puzzle is a child of the salon's layer and not a scene of its own, so it is fetched from
    // the global instead of through waitFor.
    Hairband_Popup* puzzle = HairBandPopup;
    ASSERT_NE(puzzle, nullptr);
    advance(0.5f);
    for (int k = 1; k <= puzzle->pieceCount(); ++k) {
        touchDown(puzzle->convertToWorldSpace(puzzle->start(k)));
        // The move ends kLift below the target to allow for the piece riding above the touch. The
        // piece snaps during this move, before the release.
        touchMove(puzzle->convertToWorldSpace(puzzle->target(k) - Vec2(0, crown_puzzle_data::kLift)));
        touchUp(puzzle->convertToWorldSpace(puzzle->target(k)));
        // Placing a piece switches input off for this long, so an earlier touch on the next piece
        // would be lost.
        advance(crown_puzzle_data::kPlaceLock);
    }
    // Covers the puzzle closing and then the zoom that puts the crown on; touches come back about
    // 5.5 s after the close, and the next button needs them.
    advance(crown_puzzle_data::kDoneNavigate + 5.5f);
    ASSERT_TRUE(salon->crown()->isVisible()) << "the finished crown is on";
    EXPECT_EQ(choise_hair, 2);
    EXPECT_EQ(choise_color_hair, 4);
    EXPECT_TRUE(temp_ex_work);
    tapOn(salon->nextButton());

    // The dress-up, one item of every category.
    auto* dressup = waitFor<Phase5_Dressup>(4.0f);
    ASSERT_NE(dressup, nullptr);
    advance(1.2f);
    expectTheChoices(dressup->character(), true);
    const int chosen[10] = {4, 13, 2, 1, 7, 5, 9, 12, 14, 15};
    // Top (6) and bottom (7) come before the full dress (5), which takes separates off; the other
    // way round the full dress would be gone by the show.
    for (int c : {1, 2, 3, 4, 6, 7, 5, 8, 9, 10}) {
        SCOPED_TRACE(c);
        // Icons come four to a page, and a page is known by its end: categories 1 to 4 give 4,
        // category 6 gives 5 / 4 * 4 + 4 = 8, and 9 and 10 give 12.
        const int page = (c - 1) / 4 * 4 + 4;
        while (dressup->barPageEnd() < page) {
            tapOn(dressup->rightArrow());
            advance(0.55f);
        }
        while (dressup->barPageEnd() > page) {
            tapOn(dressup->leftArrow());
            advance(0.55f);
        }
        tapOn(dressup->barIcon(c));
        advance(0.55f);
        const int item = chosen[c - 1];
        // The same sum for positions counted from 0: item 4 gives 8 and item 13 gives 16. Each
        // shelf is used once, so paging down is enough.
        const int itemPage = item / 4 * 4 + 4;
        while (dressup->pageEnd(c) < itemPage) {
            tapOn(dressup->downArrow(c));
            advance(0.55f);
        }
        tapOn(dressup->shelfItem(c, item));
        advance(0.55f);
    }
    ASSERT_TRUE(dressup->celebrated());
    tapOn(dressup->nextButton());

    // The show: the dress, the hair, the crown, the lens and lips; then a
    // companion, a background and an effect.
    auto* show = waitFor<Phase6_Show>(3.0f);
    ASSERT_NE(show, nullptr);
    advance(7.1f);
    const BrideCharacter& b = show->character();
    expectTheChoices(b, true);
    // Picture numbers are the position plus one: dress 7 is FullDress8, shoes 14 is Shoes15 and
    // necklace 4 is Neckless5.
    EXPECT_EQ(picture(b.fullDress()), "Phase5_Dressup_FullDress8.png");
    EXPECT_TRUE(b.fullDress()->isVisible());
    EXPECT_EQ(picture(b.shoes()), "Phase5_Dressup_Shoes15.png");
    EXPECT_EQ(picture(b.necklace()), "Phase5_Dressup_Neckless5.png");

    tapOn(show->sideButton(show::kCompanionButton));
    advance(1.05f);
    tapOn(show->cardFrame(2));  // the horse
    advance(1.05f);
    EXPECT_TRUE(show->horse()->isVisible());
    tapOn(show->sideButton(show::kBackgroundButton));
    advance(1.05f);
    tapOn(show->backgroundChoice(3));
    advance(1.05f);
    EXPECT_EQ(picture(show->background()), "Phase_6_Bg_3.png");
    tapOn(show->sideButton(show::kEffectsButton));
    advance(2.05f);
    tapOn(show->effectButton(6));
    advance(0.55f);
    EXPECT_TRUE(show->effectSystem(show::kButterfly)->isActive());

    // Back to the hub.
    tapOn(show->menuButton());
    // The running layer is looked up anew; the hub pointer from the start of the test belongs to a
    // scene long since left.
    EXPECT_NE(waitFor<LevelScreen>(2.0f), nullptr);
}

}  // namespace

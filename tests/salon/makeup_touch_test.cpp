// The makeup's choosing: categories and their prompts, taps on makeup,
// jewels dragged on and off, "none", the hue slider, what goes into the look
// record, the praise lock, the hint hand, completion and the menu exit.
#include <gtest/gtest.h>

#include <string>

#include "common/HintAnimation.h"
#include "common/ParticleSetup.h"
#include "common/SpriteWithHue.h"
#include "engine/scene/Transition.h"
#include "tests/salon/MakeupHarness.h"

namespace {

using vx::AudioLogEntry;
using vx::Sprite;
using vx::Vec2;
using namespace salon_makeup;

// Drives the makeup scene with simulated taps and drags, then checks the view, the sounds and the
// global record arrays the scene writes to. Categories count from 1 and the arrays from 0, so
// category c is kept at c - 1. List entry 0 is "none" and entry j writes j - 1, which makes a
// stored 0 a real choice. Entering restores what the arrays hold, so a test that needs an earlier
// choice fills them before enterMakeup; a category is then chosen before its entries are tapped or
// dragged.
class MakeupTouch : public makeup_test::MakeupHarness {
  protected:
    // The arrays are globals and outlive a test, so they are reset for each one. The hue starts at
    // 0.2 rather than 0, so that a hue the scene sets to 0 can be told from one it never touched.
    void SetUp() override {
        MakeupHarness::SetUp();
        for (int& item : Menage_ALl_Item) item = kNone;
        for (float& hue : Color_Piker) hue = 0.2f;
        for (int& done : ToolDone) done = 0;
    }
    // Gives -1 for a null sprite or one without a hue, so a comparison with an expected hue of 0
    // or more fails instead of crashing.
    static float hueOf(Sprite* sprite) {
        auto* hued = dynamic_cast<SpriteWithHue*>(sprite);
        return hued ? hued->getHue() : -1.0f;
    }
};

TEST_F(MakeupTouch, ATapPickChangesTheFaceBurstsAndWritesTheSlotAndASecondTapDoesNothing) {
    struct Case {
        int c, j;
    };
    // Pairs of category and entry: {3, 10} taps the tenth entry of category 3 and must store 9 at
    // index 2. Categories 8 to 14 are missing because their items are dragged, not tapped.
    const Case cases[] = {{1, 3}, {2, 5}, {3, 10}, {4, 2}, {5, 1}, {6, 7}, {7, 4}};
    enterMakeup();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.c);
        chooseCategory(k.c);
        // Set again after the category choice, so that only the tap can account for the hue
        // checked below.
        Color_Piker[k.c - 1] = 0.2f;
        tapEntry(k.j);
        Sprite* worn = view->worn(k.c);
        EXPECT_EQ(pictureOf(worn), view->wornName(k.c, k.j - 1));
        EXPECT_TRUE(worn->isVisible());
        EXPECT_EQ(Menage_ALl_Item[k.c - 1], k.j - 1);
        EXPECT_EQ(ToolDone[k.c - 1], 1);
        EXPECT_TRUE(view->used(k.c));
        EXPECT_EQ(view->particles()->getBurstPosition(), worn->getPosition());
        // A new hair or eye shadow starts without the old recolouring; a pick in the other five
        // categories leaves the stored hue alone.
        EXPECT_FLOAT_EQ(Color_Piker[k.c - 1], (k.c == 4 || k.c == 5) ? 0.0f : 0.2f);
        EXPECT_TRUE(wiggles(view->entry(k.c, k.j)));
        // Counted after the first tap, whose own click would otherwise hide whether the second one
        // was taken.
        const std::size_t clicks = effectPlays(kClick).size();
        tapSeen(view->entry(k.c, k.j));
        EXPECT_EQ(effectPlays(kClick).size(), clicks) << "the wiggling entry takes no tap";
        EXPECT_EQ(Menage_ALl_Item[k.c - 1], k.j - 1);
    }
    EXPECT_FLOAT_EQ(hueOf(view->worn(4)), 0.0f) << "the hair keeps its hue";
}

TEST_F(MakeupTouch, NoneRestoresTheDefaultOrTakesTheItemOffAndWrites50) {
    struct Case {
        int c;
        const char* picture;  // null: hidden
    };
    // Categories with a picture here fall back to a default look, since a face needs eyes, hair
    // and lips; those with null have nothing to show and are hidden.
    const Case cases[] = {{1, "Ch_Eye_Ball_0.png"},
                          {2, "Makup_Used_eyeliner_defult.png"},
                          {3, nullptr},
                          {4, "Ch_Hair_0.png"},
                          {5, nullptr},
                          {6, "Ch_Lips_0.png"},
                          {7, nullptr},
                          {10, nullptr}};
    enterMakeup();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.c);
        if (isJewel(k.c))
            wear(k.c, 2);
        else
            pick(k.c, 2);
        // Written after the pick, because a pick can zero the hue by itself; a 0 read below must
        // then come from "none".
        Color_Piker[k.c - 1] = 1.0f;
        tapEntry(0);
        Sprite* worn = view->worn(k.c);
        EXPECT_EQ(Menage_ALl_Item[k.c - 1], kNone);
        EXPECT_EQ(ToolDone[k.c - 1], 1) << "none leaves ToolDone";
        EXPECT_TRUE(view->used(k.c)) << "and the completion flag";
        if (k.picture) {
            EXPECT_TRUE(worn->isVisible());
            EXPECT_EQ(pictureOf(worn), k.picture);
        } else {
            EXPECT_FALSE(worn->isVisible());
        }
        const bool resetsHue = k.c == 4 || takesSliderHue(k.c);
        EXPECT_FLOAT_EQ(Color_Piker[k.c - 1], resetsHue ? 0.0f : 1.0f);
        EXPECT_TRUE(wiggles(view->entry(k.c, 0)));
    }
    EXPECT_TRUE(view->entry(10, 2)->isVisible()) << "the jewel is back in its list";
    EXPECT_EQ(view->wornEntry(10), kNoWornEntry) << "and no longer worn";
}

TEST_F(MakeupTouch, AJewelTakenOffByNoneAndDroppedAgainIsWornAndNotListed) {
    enterMakeup();
    wear(13, 3);
    tapEntry(0);
    // Entry 3 is worn a second time after "none" took it off. If "none" left it recorded as the
    // worn entry, this drop could treat it as the jewel being replaced and list it again while it
    // is worn.
    dragEntry(3, fingerFor(13));
    EXPECT_TRUE(view->worn(13)->isVisible());
    EXPECT_FALSE(view->entry(13, 3)->isVisible());
    EXPECT_EQ(view->wornEntry(13), 3);
    wear(13, 5);
    EXPECT_TRUE(view->entry(13, 3)->isVisible()) << "the jewel it replaced comes back once";
    EXPECT_FALSE(view->entry(13, 5)->isVisible());
}

TEST_F(MakeupTouch, TheDraggedCopyStands120AboveTheFingerAndTheButtonsHide) {
    enterMakeup();
    chooseCategory(8);
    Sprite* item = view->entry(8, 2);
    // Taken before the touch, which hides the list item and puts a copy under the finger's
    // control.
    const Vec2 from = seen(item);
    touchDown(from);
    EXPECT_TRUE(view->isDragging());
    EXPECT_FALSE(item->isVisible());
    EXPECT_FALSE(view->menuButton()->isVisible());
    ASSERT_NE(view->draggedCopy(), nullptr);
    EXPECT_EQ(view->draggedCopy()->getTag(), kDraggedTag);
    EXPECT_EQ(pictureOf(view->draggedCopy()), "Makup_Used_earring_1.png");
    touchMove(from - Vec2(100, 100));
    // The 120 is measured in the view's own space, so the finger's point is converted before the
    // comparison.
    const Vec2 finger = view->convertToNodeSpace(from - Vec2(100, 100));
    EXPECT_NEAR(view->draggedCopy()->getPositionY(), finger.y + 120, 0.01f);
    EXPECT_NEAR(view->draggedCopy()->getPositionX(), finger.x, 0.01f);
    touchUp(from - Vec2(100, 100));
    EXPECT_FALSE(view->isDragging());
    EXPECT_TRUE(view->menuButton()->isVisible());
}

TEST_F(MakeupTouch, ADropOutsideFliesBackAndWritesNothing) {
    enterMakeup();
    chooseCategory(11);
    // The drop is judged against the box of the worn sprite, which is still hidden at this point.
    // Half the width plus 2 misses it and half the width minus 2 hits it, so the two drags pin the
    // edge to within 4 units.
    const vx::Rect box = view->worn(11)->getBoundingBox();
    // Just outside the nose pin's box on the right.
    dragEntry(4, fingerFor(11, Vec2(box.size.width / 2 + 2, 0)));
    EXPECT_EQ(Menage_ALl_Item[10], kNone);
    EXPECT_EQ(ToolDone[10], 0);
    EXPECT_FALSE(view->used(11));
    EXPECT_FALSE(view->worn(11)->isVisible());
    EXPECT_TRUE(view->entry(11, 4)->isVisible()) << "back in the list at once";
    // After a miss the copy outlives the drag to fly home, and it is hidden at the end rather than
    // removed, so its final position can still be read.
    Sprite* copy = view->draggedCopy();
    ASSERT_NE(copy, nullptr);
    // The entry's position is relative to its side layer while the copy moves in the view's space,
    // so the target goes through world space to be comparable.
    const Vec2 home =
        view->convertToNodeSpace(view->sideLayer(11)->convertToWorldSpace(view->entry(11, 4)->getPosition()));
    // The flight lasts 0.2 s, 12 frames at 60 a second: the copy must still show two frames before
    // that and be gone once they have passed.
    advance(0.2f - 2 * kFrame);
    EXPECT_TRUE(copy->isVisible());
    advance(2 * kFrame);
    EXPECT_FALSE(copy->isVisible());
    EXPECT_NEAR(copy->getPositionX(), home.x, 0.01f);
    EXPECT_NEAR(copy->getPositionY(), home.y, 0.01f);
    // Just inside it.
    dragEntry(4, fingerFor(11, Vec2(box.size.width / 2 - 2, 0)));
    EXPECT_EQ(Menage_ALl_Item[10], 3);
}

TEST_F(MakeupTouch, ADropOnItsPlaceWearsItWritesTheItemAndHue0AndReturnsTheOldJewel) {
    Menage_ALl_Item[11] = 1;  // the long necklace's item 1 worn, recoloured
    Color_Piker[11] = 2.5f;
    enterMakeup();
    // The stored item 1 is list entry 2, so a restored jewel has to be missing from the list as
    // soon as the scene opens.
    EXPECT_FALSE(view->entry(12, 2)->isVisible());
    chooseCategory(12);
    dragEntry(6, fingerFor(12));
    EXPECT_EQ(Menage_ALl_Item[11], 5);
    EXPECT_FLOAT_EQ(Color_Piker[11], 0.0f);
    EXPECT_FLOAT_EQ(hueOf(view->worn(12)), 0.0f);
    EXPECT_EQ(ToolDone[11], 1);
    EXPECT_TRUE(view->used(12));
    EXPECT_EQ(pictureOf(view->worn(12)), "Makup_Used_Long_Nacklash_5.png");
    EXPECT_TRUE(view->entry(12, 2)->isVisible()) << "the old jewel is back";
    EXPECT_FALSE(view->entry(12, 6)->isVisible());
    EXPECT_EQ(view->wornEntry(12), 6);
    // An accepted drop discards the copy at once, unlike a miss, where it still has to fly back.
    EXPECT_EQ(view->draggedCopy(), nullptr);
    EXPECT_EQ(view->particles()->getBurstPosition(), view->worn(12)->getPosition());
    EXPECT_FLOAT_EQ(view->slider()->getScaleX(), 0.0f) << "a necklace brings no slider";
}

TEST_F(MakeupTouch, ACancelledDragPutsTheJewelBack) {
    enterMakeup();
    chooseCategory(9);
    Sprite* item = view->entry(9, 1);
    touchDown(seen(item));
    // The finger is brought to the bindi's place first, where a release would wear it; the cancel
    // alone must prevent that.
    touchMove(fingerFor(9));
    touchCancel(fingerFor(9));
    EXPECT_FALSE(view->isDragging());
    EXPECT_TRUE(item->isVisible());
    EXPECT_EQ(Menage_ALl_Item[8], kNone);
    EXPECT_TRUE(view->menuButton()->isVisible());
}

TEST_F(MakeupTouch, ASecondFingerDuringADragIsNotTaken) {
    enterMakeup();
    chooseCategory(10);
    Sprite* first = view->entry(10, 1);
    Sprite* second = view->entry(10, 2);
    touchDown(seen(first), 0);
    touchDown(seen(second), 1);
    EXPECT_TRUE(second->isVisible()) << "the second finger starts no drag";
    touchMove(fingerFor(10), 0);
    // Lifting the second finger must not end the drag, which belongs to finger 0; the jewel is
    // worn only when that finger is released on its place.
    touchUp(seen(second), 1);
    touchUp(fingerFor(10), 0);
    EXPECT_EQ(Menage_ALl_Item[9], 0) << "the first finger's jewel is worn";
    EXPECT_FALSE(first->isVisible());
    EXPECT_TRUE(second->isVisible());
}

TEST_F(MakeupTouch, TheSliderRecoloursTheEyeShadowAndTheBindiOnly) {
    enterMakeup();
    pick(5, 2);
    vx::Slider* slider = view->slider();
    // The slider is shown and hidden through its horizontal scale, 1 and 0, so visibility is read
    // from there and not from isVisible.
    EXPECT_FLOAT_EQ(slider->getScaleX(), 1.0f) << "shown after an eye-shadow pick";
    EXPECT_FLOAT_EQ(slider->getValue(), 0.0f);
    EXPECT_FLOAT_EQ(hueOf(view->worn(5)), 0.0f);
    dragSlider(3.0f);
    // The simulated drag lands only near the wanted value, hence the tolerance; sprite and record
    // must then agree with each other.
    EXPECT_NEAR(Color_Piker[4], 3.0f, 0.1f);
    EXPECT_FLOAT_EQ(hueOf(view->worn(5)), Color_Piker[4]);
    EXPECT_EQ(Menage_ALl_Item[4], 1) << "the drag picked nothing";
    // Kept to prove that recolouring the bindi later leaves the eye shadow's hue as it was.
    const float shadowHue = Color_Piker[4];

    chooseCategory(8);
    EXPECT_FLOAT_EQ(slider->getScaleX(), 0.0f) << "any category choice hides it";
    dragEntry(1, fingerFor(8));
    EXPECT_FLOAT_EQ(slider->getScaleX(), 0.0f) << "earrings bring no slider";

    chooseCategory(9);
    dragEntry(3, fingerFor(9));
    EXPECT_FLOAT_EQ(slider->getScaleX(), 1.0f) << "shown after a bindi drop";
    EXPECT_FLOAT_EQ(slider->getValue(), 0.0f);
    dragSlider(5.0f);
    EXPECT_NEAR(Color_Piker[8], 5.0f, 0.1f);
    EXPECT_FLOAT_EQ(hueOf(view->worn(9)), Color_Piker[8]);
    EXPECT_FLOAT_EQ(Color_Piker[4], shadowHue);
    EXPECT_FLOAT_EQ(hueOf(view->worn(5)), shadowHue);

    // Back to the eye shadow: the slider, still hidden, takes its stored hue.
    chooseCategory(5);
    EXPECT_FLOAT_EQ(slider->getScaleX(), 0.0f);
    EXPECT_FLOAT_EQ(slider->getValue(), shadowHue);
    EXPECT_FLOAT_EQ(hueOf(view->worn(5)), shadowHue);
    // Choosing the eye shadow moves the slider from about 5 back to about 3. If that change were
    // applied to the category used before, the bindi would take on the eye shadow's hue.
    EXPECT_FLOAT_EQ(hueOf(view->worn(9)), Color_Piker[8]);
}

// With the slider already at 0, setting it to 0 again changes nothing, so a reset that relied on
// the slider's change would leave the earrings at hue 2. The drop has to clear both the sprite and
// the record itself.
TEST_F(MakeupTouch, AWornJewelsOldHueGoesEvenWhenTheSliderAlreadyHoldsZero) {
    Menage_ALl_Item[7] = 2;  // earrings restored recoloured
    Color_Piker[7] = 2.0f;
    enterMakeup();
    pick(5, 1);  // the slider now holds 0
    ASSERT_FLOAT_EQ(view->slider()->getValue(), 0.0f);
    wear(8, 4);
    EXPECT_FLOAT_EQ(hueOf(view->worn(8)), 0.0f);
    EXPECT_FLOAT_EQ(Color_Piker[7], 0.0f);
}

TEST_F(MakeupTouch, PromptsPlayOncePerVisitAndJewelleryOnlyStopsTheVoice) {
    enterMakeup();
    advance(1.0f + kFrame);
    ASSERT_EQ(effectPlays(kWelcome).size(), 1u);
    const unsigned welcome = effectPlays(kWelcome)[0].id;
    chooseCategory(8);
    bool stopped = false;
    // The log also keeps past entries, so the stop is matched by the welcome's own id; a stop of
    // another effect does not count.
    for (const AudioLogEntry& e : audio().log().entries())
        stopped |= e.kind == AudioLogEntry::Kind::StopEffect && e.id == welcome;
    EXPECT_TRUE(stopped) << "the first jewellery choice stops the voice";
    chooseCategory(2);
    chooseCategory(3);
    chooseCategory(2);
    EXPECT_EQ(effectPlays("select a nice eye liner.mp3").size(), 1u);
    EXPECT_EQ(effectPlays("select your favourite blusher.mp3").size(), 1u);
    enterMakeup();
    chooseCategory(2);
    // The log runs on across visits, so the count of 2 is one prompt from each visit.
    EXPECT_EQ(effectPlays("select a nice eye liner.mp3").size(), 2u) << "a new visit prompts again";
}

TEST_F(MakeupTouch, PraiseIsLockedForTwoSeconds) {
    enterMakeup();
    chooseCategory(2);
    tapEntry(1);
    EXPECT_EQ(praises(), 1u);
    EXPECT_TRUE(view->praiseLocked());
    // The lock's timer starts in the tap's frame; tapEntry stepped once more.
    advance(2.0f - 3 * kFrame);
    EXPECT_TRUE(view->praiseLocked());
    // Falls inside the lock and must not restart it either: two frames later the lock opens, timed
    // from the first pick.
    tapEntry(2);
    EXPECT_EQ(praises(), 1u) << "a pick within the lock brings no praise";
    advance(2 * kFrame);
    EXPECT_FALSE(view->praiseLocked());
    tapEntry(3);
    EXPECT_EQ(praises(), 2u);
}

TEST_F(MakeupTouch, TheHintHandShowsForAJewelNotYetDone) {
    ToolDone[9] = 1;  // the tikka
    enterMakeup();
    HintAnimation* hint = view->hint();
    chooseCategory(8);
    EXPECT_EQ(hint->getHand()->getPosition(), Vec2(719, 693)) << "from the side list";
    // The hand needs time to appear, so its position is checked at once but its opacity only after
    // a second.
    advance(1.0f);
    EXPECT_GT(hint->getHand()->getOpacity(), 0);
    chooseCategory(10);
    EXPECT_EQ(hint->getHand()->getOpacity(), 0) << "the tikka is done";
    chooseCategory(2);
    EXPECT_EQ(hint->getHand()->getOpacity(), 0);
    // The earrings were chosen before but never worn, so the hand is due again and the drag has
    // something to hide.
    chooseCategory(8);
    touchDown(seen(view->entry(8, 1)));
    EXPECT_EQ(hint->getHand()->getOpacity(), 0) << "a drag hides it";
    touchUp(seen(view->entry(8, 1)));
}

TEST_F(MakeupTouch, AChosenThumbnailTakesNoSecondTapUntilAnotherIsChosen) {
    enterMakeup();
    chooseCategory(2);
    const std::size_t clicks = effectPlays(kClick).size();
    tapSeen(view->thumbnail(2));
    advance(kSettle);
    EXPECT_EQ(effectPlays(kClick).size(), clicks);
    // A side layer rests at x 0 while its category is chosen and at 500 when it is put away, so
    // the second tap must not have moved it.
    EXPECT_FLOAT_EQ(view->sideLayer(2)->getPositionX(), 0.0f);
    chooseCategory(1);
    EXPECT_FLOAT_EQ(view->thumbnail(2)->getRotation(), 0.0f);
    EXPECT_FLOAT_EQ(view->sideLayer(2)->getPositionX(), 500.0f);
    chooseCategory(2);
}

TEST_F(MakeupTouch, CategoriesTwoToFourteenCompleteTheVisit) {
    enterMakeup();
    useCategories(2, kCategories);
    // The completion test runs once a second, so a full second contains one run wherever the last
    // pick fell; the voice follows the celebration by half a second, which is why it is still
    // silent here.
    advance(1.0f);
    EXPECT_FALSE(view->isScheduled("PhaseDone"));
    EXPECT_EQ(view->particles()->getBig(), 1);
    EXPECT_TRUE(wiggles(view->menuButton())) << "the menu button pulses";
    EXPECT_EQ(effectPlays(kCompletionVoice).size(), 0u);
    advance(0.5f + kFrame);
    EXPECT_EQ(effectPlays(kCompletionVoice).size(), 1u);
    EXPECT_FALSE(view->used(1)) << "the eye lenses were not needed";
}

TEST_F(MakeupTouch, AnyTwelveOfThemDoNot) {
    // The first, a middle and the last of the thirteen needed categories are left out in turn.
    for (int missing : {2, 9, 14}) {
        SCOPED_TRACE(missing);
        // The record survives from pass to pass and would otherwise bring back items worn in the
        // pass before, including the one now meant to be missing.
        for (int& item : Menage_ALl_Item) item = kNone;
        enterMakeup();
        useCategories(2, kCategories, missing);
        // Twelve needed categories plus the eye lenses make thirteen used, so a completion test
        // that merely counted would wrongly pass.
        pick(1, 1);
        advance(1.1f);
        EXPECT_TRUE(view->isScheduled("PhaseDone"));
        EXPECT_EQ(effectPlays(kCompletionVoice).size(), 0u);
    }
}

TEST_F(MakeupTouch, TheMenuLeavesForTheHubAndStopsTheCompletionVoice) {
    enterMakeup();
    useCategories(2, kCategories);
    // Long enough for the once-a-second test and the half second before the voice, yet short
    // enough to catch the voice still playing.
    advance(1.6f);
    ASSERT_EQ(effectPlays(kCompletionVoice).size(), 1u);
    const unsigned voice = effectPlays(kCompletionVoice)[0].id;
    ASSERT_TRUE(audio().isEffectPlaying(voice));
    tapSeen(view->menuButton());
    EXPECT_FALSE(audio().isEffectPlaying(voice));
    EXPECT_FALSE(view->touchListener()->isEnabled());
    EXPECT_FALSE(dispatcher()->isEnabled());
    // The exit waits 0.4 s with input already off; the scene must still be running one frame
    // before that and be replaced just after it.
    advance(0.4f - kFrame);
    EXPECT_EQ(runningLayer<Makeup_View>(), view);
    advance(2 * kFrame);
    EXPECT_EQ(hostCalls("showInterstitialAd"), 1u);
    auto* fade = dynamic_cast<vx::TransitionFade*>(running());
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->getDuration(), 0.1f);
    EXPECT_NE(waitFor<Level_Screen>(0.2f), nullptr);
    // Index 13 is category 14, whose first entry is stored as 0; leaving must not clear it.
    EXPECT_EQ(Menage_ALl_Item[13], 0) << "the record keeps the choices";
}

TEST_F(MakeupTouch, NoCelebrationStartsWhileTheMenuExitWaits) {
    enterMakeup();
    // The completion test's timer counts from entry, so this frame is the base for finding its
    // next run.
    const uint64_t entered = director()->getTotalFrames();
    useCategories(2, 13);
    chooseCategory(14);
    // The last jewel worn and the menu tapped a few frames before the
    // once-a-second completion test runs, so it runs during the exit's wait.
    while ((director()->getTotalFrames() - entered) % 60 != 60 - 16) step();
    dragEntry(1, fingerFor(14));
    // Guards the setup: had the celebration already begun before the menu tap, the checks below
    // would prove nothing about the exit.
    ASSERT_NE(view->particles()->getBig(), 1);
    tapSeen(view->menuButton());
    advance(0.4f + kFrame);
    EXPECT_NE(view->particles()->getBig(), 1);
    EXPECT_EQ(effectPlays(kCompletionVoice).size(), 0u);
}

TEST_F(MakeupTouch, TheNextExitIsOutOfReachButOpensTheDressUpWhenHit) {
    enterMakeup();
    // The button normally lies where no finger gets to it, so it is moved into view before the
    // tap.
    view->nextButton()->setPosition(600, 1000);
    tapOn(view->nextButton());
    // This exit starts its fade straight from the tap, without the 0.4 s wait of the menu exit,
    // and the fade takes 1 s instead of 0.1.
    auto* fade = dynamic_cast<vx::TransitionFade*>(running());
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->getDuration(), 1.0f);
    advance(1.1f);
    EXPECT_EQ(runningLayer<Makeup_View>(), nullptr);
}

}  // namespace

// Choosing items on the dress-up's shelves: putting on and taking off in each
// category with the markers and the records, the praise voice and its rest,
// the bursts, the one celebration, and the lock after each item tap.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/ParticleSetup.h"
#include "engine/audio/AudioEngine.h"
#include "skeleton/SkeletonNode.h"
#include "tests/bride/DressupHarness.h"

namespace {

using vx::Vec2;

// The tests tap items and compare four things that must stay in step: the sprite or hair slot, the
// marker on the shelf, the records kept for later scenes, and the sounds and bursts. An item tap
// also locks touches for half a second and praise has a longer rest, so the waits between taps
// decide what the next tap may do. Sounds are mostly compared as differences, because the log
// keeps growing during a test.
class DressupWear : public bride_test::DressupHarness {
  protected:
    // As -1 stands for no hair or no such slot, a wrong name fails both the shown and the hidden
    // checks.
    float slotAlpha(const std::string& name) const {
        vx::skel::SkeletonNode* hair = dressup()->character().hair();
        vx::skel::Slot* slot = hair ? hair->findSlot(name) : nullptr;
        return slot ? slot->getColor().a : -1;
    }
    // Counts starts only, not stops. rfind with position 0 can match nowhere but at the beginning,
    // so this is a test for the prefix, and any praise file counts whichever one was picked.
    std::size_t praises() const {
        std::size_t n = 0;
        for (const vx::AudioLogEntry& e : audio().log().entries())
            if (e.kind == vx::AudioLogEntry::Kind::PlayEffect && e.file.rfind("Phase5_Appretiation", 0) == 0)
                ++n;
        return n;
    }
    // The small burst and the celebration play different files, which is how the tests tell them
    // apart.
    std::size_t bursts() const { return effectPlays("PARTICLE 1.mp3").size(); }
    std::size_t bigBursts() const { return effectPlays("PARTICLE.mp3").size(); }
    bool markerShown(int category, int item) const { return dressup()->marker(category, item)->isVisible(); }
};

TEST_F(DressupWear, EachCategoryPutsOnAndTakesOffWhatItsShelfHolds) {
    using Part = std::function<vx::Sprite*(const BrideCharacter&)>;
    // The item is a place from 0 and the picture's number is one higher: item 5 of category 1 is
    // Neckless6. The entry is what SelectedItemDs holds after the second tap. Necklace and
    // earrings keep the item's place there, while the dress, top, bottom, gloves, shoes and
    // handbag go back to 16.
    struct Case {
        int category, item;
        Part part;
        const char* on;   // picture while worn
        const char* off;  // picture once taken off; null: hidden
        int entry;        // the dress record's entry once taken off
    };
    // Gloves are two sprites, so category 8 has a row for each half. The digit after Gloves is the
    // half and the rest is the number: Gloves216 is the upper half of 16, Gloves14 the lower half
    // of 4. Dress, top, bottom and shoes stay visible with picture 16 when taken off, and the
    // others are hidden.
    const Case cases[] = {
        {1, 5, [](const BrideCharacter& b) { return b.necklace(); }, "Phase5_Dressup_Neckless6.png", nullptr,
         5},
        {2, 14, [](const BrideCharacter& b) { return b.earRings(); }, "Phase5_Dressup_EarRing15.png", nullptr,
         14},
        {5, 2, [](const BrideCharacter& b) { return b.fullDress(); }, "Phase5_Dressup_FullDress3.png",
         "Phase5_Dressup_FullDress16.png", 16},
        {6, 4, [](const BrideCharacter& b) { return b.top(); }, "Phase5_Dressup_Top5.png",
         "Phase5_Dressup_Top16.png", 16},
        {7, 0, [](const BrideCharacter& b) { return b.bottom(); }, "Phase5_Dressup_USe_Bottom1.png",
         "Phase5_Dressup_USe_Bottom16.png", 16},
        {8, 15, [](const BrideCharacter& b) { return b.upperGlove(); }, "Phase5_Dressup_Gloves216.png",
         nullptr, 16},
        {8, 3, [](const BrideCharacter& b) { return b.lowerGlove(); }, "Phase5_Dressup_Gloves14.png", nullptr,
         16},
        {9, 7, [](const BrideCharacter& b) { return b.shoes(); }, "Phase5_Dressup_Shoes8.png",
         "Phase5_Dressup_Shoes16.png", 16},
        {10, 9, [](const BrideCharacter& b) { return b.handBag(); }, "Phase5_Dressup_HandBag10.png", nullptr,
         16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "category " << c.category << " item " << c.item);
        // Each row needs a bride with nothing chosen; an item still worn from an earlier row would
        // be taken off by the first tap.
        freshRun();
        director()->replaceScene(Phase5_Dressup::createScene());
        step();
        vx::Sprite* part = c.part(dressup()->character());
        // Counted before the tap, so sounds logged earlier do not matter.
        const std::size_t praised = praises(), burst = bursts();

        tapItem(c.category, c.item);
        EXPECT_EQ(picture(part), c.on);
        EXPECT_TRUE(part->isVisible());
        EXPECT_EQ(SelectedItemDs[c.category - 1], c.item);
        EXPECT_TRUE(markerShown(c.category, c.item));
        EXPECT_EQ(praises(), praised + 1);
        EXPECT_EQ(bursts(), burst + 1);

        // Without this wait a missing praise would prove nothing, since the rest alone would have
        // kept the voice silent.
        advance(1.0f);  // past the praise's rest
        tapItem(c.category, c.item);
        // A null picture in the row means the part must vanish; otherwise it must stay visible
        // with its plain picture.
        if (c.off) {
            EXPECT_EQ(picture(part), c.off);
            EXPECT_TRUE(part->isVisible());
        } else {
            EXPECT_FALSE(part->isVisible());
        }
        EXPECT_EQ(SelectedItemDs[c.category - 1], c.entry);
        EXPECT_FALSE(markerShown(c.category, c.item));
        EXPECT_EQ(praises(), praised + 1) << "taking off is not praised";
        EXPECT_EQ(bursts(), burst + 1) << "nor burst";
    }
}

TEST_F(DressupWear, TheNecklaceTogglesBetweenNoneAndItsPicture) {
    Phase5_Dressup* d = open();
    openCategory(1);
    tapOn(d->shelfItem(1, 2));
    // Item 2 is stored as 3 here, because this record needs 0 to mean no necklace.
    EXPECT_EQ(SelectedItem[10], 3);
    // The marker is looked for at about 0.45 s and 0.55 s, on both sides of its 0.5 s delay, while
    // the record above has changed already.
    advance(0.45f);
    EXPECT_FALSE(markerShown(1, 2)) << "the marker shows 0.5 s after the tap";
    advance(0.1f);
    EXPECT_TRUE(markerShown(1, 2));
    advance(1.0f);
    tapItem(1, 2);
    EXPECT_EQ(SelectedItem[10], 0);
    // So SelectedItemDs[0] alone does not tell whether a necklace is worn; SelectedItem[10] does.
    EXPECT_EQ(SelectedItemDs[0], 2) << "the shelf position stays";
    advance(1.0f);
    tapItem(1, 2);
    EXPECT_EQ(SelectedItem[10], 3);
    EXPECT_TRUE(dressup()->character().necklace()->isVisible());
    // Three taps but two praises: the one that took the necklace off gave none.
    EXPECT_EQ(praises(), 2u);
}

TEST_F(DressupWear, ChoosingSeparatesOverAFullDressAndBack) {
    Phase5_Dressup* d = open();
    const BrideCharacter& b = d->character();
    // Item 5 gives the bottom picture 6, which matters when the bottom comes back further down.
    tapItem(7, 5);  // a bottom: separates, the top as built
    tapItem(5, 1);  // a full dress
    EXPECT_TRUE(b.fullDress()->isVisible());
    EXPECT_FALSE(b.top()->isVisible());
    EXPECT_FALSE(b.bottom()->isVisible());
    // isDress is 0 for a full dress and 1 for separates. Choosing one kind has to clear the other
    // kind's entries to 16 and its markers, or the next scene would build her from both.
    EXPECT_EQ(isDress, 0);
    EXPECT_EQ(SelectedItemDs[5], 16);
    EXPECT_EQ(SelectedItemDs[6], 16);
    EXPECT_FALSE(markerShown(7, 5)) << "the bottom's marker goes with it";

    tapItem(6, 3);  // a top: the bottom comes back with its last picture
    EXPECT_FALSE(b.fullDress()->isVisible());
    EXPECT_EQ(picture(b.top()), "Phase5_Dressup_Top4.png");
    EXPECT_TRUE(b.bottom()->isVisible());
    // The entry for the bottom was cleared to 16 above, yet picture 6 returns: hiding the sprite
    // left its picture as it was.
    EXPECT_EQ(picture(b.bottom()), "Phase5_Dressup_USe_Bottom6.png");
    EXPECT_EQ(isDress, 1);
    EXPECT_EQ(SelectedItemDs[4], 16);
    EXPECT_FALSE(markerShown(5, 1));
}

TEST_F(DressupWear, HairPinsAndDecorationsUseTheStylesSlots) {
    choise_hair = 2;
    open();
    // Lets the style finish its own fade first, so the slot alphas below come from the taps alone.
    advance(0.5f);
    // Item 1 is pin 2, so with style 2 the slot is 2_2 and the record holds 2.
    tapItem(3, 1);
    EXPECT_FLOAT_EQ(slotAlpha("2_2"), 1) << "shown at once";
    EXPECT_EQ(choise_five_hair, 2);
    tapItem(3, 3);
    EXPECT_FLOAT_EQ(slotAlpha("2_4"), 1);
    // Only one pin is worn at a time: putting on the new one has to fade out the one before.
    EXPECT_EQ(slotAlpha("2_2"), 0) << "the last pin faded out";
    advance(1.0f);
    tapItem(3, 3);
    EXPECT_EQ(slotAlpha("2_4"), 0);
    // As with the necklace, the place from 0 stays in SelectedItemDs while the record counted from
    // 1 drops to 0.
    EXPECT_EQ(choise_five_hair, 0) << "later scenes build her without a pin";
    EXPECT_EQ(SelectedItemDs[2], 3);

    // Decorations follow the same rule with their own slots and record: item 4 is 2_De_5 and is
    // stored as 5.
    tapItem(4, 4);
    EXPECT_FLOAT_EQ(slotAlpha("2_De_5"), 1);
    EXPECT_EQ(choise_four_hair, 5);
}

TEST_F(DressupWear, APinPutOnInTheSalonStaysWhenItIsChosenAgain) {
    // The salon wrote the pin but not the shelf position.
    choise_hair = 1;
    // Pin 3 is item 2 on the shelf, so the tap below picks the very slot that is showing.
    choise_five_hair = 3;
    open();
    // Fatal, because the test means nothing unless the pin is already worn.
    ASSERT_FLOAT_EQ(slotAlpha("1_3"), 1);
    tapItem(3, 2);
    // Long enough for a fade-out of the old pin to do its work. Old and new are the same slot
    // here, so such a fade would leave her without a pin although the record says 3.
    advance(0.5f);
    EXPECT_FLOAT_EQ(slotAlpha("1_3"), 1) << "the worn pin is not faded out under itself";
    EXPECT_EQ(choise_five_hair, 3);
}

TEST_F(DressupWear, PraiseRestsForOneAndAHalfSecondsAndTheFirstTapOfACategoryCutsTheVoice) {
    Phase5_Dressup* d = open();
    openCategory(9);
    tapOn(d->shelfItem(9, 0));
    EXPECT_EQ(praises(), 1u);
    // The id of the praise now playing; the stops are matched to it further down.
    const unsigned first = d->voiceId();
    EXPECT_NE(first, 0u);
    advance(1.38f);
    tapOn(d->shelfItem(9, 1));  // 1.4 s after the praise
    EXPECT_EQ(praises(), 1u) << "still resting";
    // More than the 0.5 s lock, so the third tap is delivered, and it also brings the time since
    // the first praise to 1.97 s, past the 1.5 s rest.
    advance(0.55f);
    tapOn(d->shelfItem(9, 2));  // 1.97 s
    EXPECT_EQ(praises(), 2u);
    const unsigned second = d->voiceId();
    EXPECT_NE(second, first);

    // Counts the stop calls for one voice. A call on a voice that has already been stopped is
    // logged as well, which is why the count can reach 2.
    auto stopsOf = [](unsigned id) {
        std::size_t n = 0;
        for (const vx::AudioLogEntry& e : audio().log().entries())
            if (e.kind == vx::AudioLogEntry::Kind::StopEffect && e.id == id) ++n;
        return n;
    };
    advance(0.55f);
    openCategory(10);
    // The two effects come apart here: the first tap of a category stops the voice, but the rest
    // still holds back a new praise, so there is silence.
    tapAndWait(d->shelfItem(10, 0));  // while the praise still rests
    EXPECT_EQ(stopsOf(second), 1u) << "the first tap of a category cuts the voice";
    EXPECT_EQ(praises(), 2u);
    advance(1.0f);
    tapAndWait(d->shelfItem(10, 1));
    EXPECT_EQ(praises(), 3u);
    // The second tap in category 10 does not cut the voice for being the first; the stop comes
    // from starting the third praise, which stops the id held until then.
    EXPECT_EQ(stopsOf(second), 2u) << "only the new praise stops it again";
}

TEST_F(DressupWear, BurstsShowAtEachCategorysPoint) {
    // Indexed by category less one. The full dress and the top share a point, as do the bottom and
    // the gloves.
    const Vec2 points[10] = {{377, 777}, {375, 818}, {436, 347}, {428, 581}, {351, 697},
                             {351, 697}, {369, 470}, {369, 470}, {390, 209}, {179, 534}};
    Phase5_Dressup* d = open();
    // All ten are visited in order, so the tap in the tenth also completes the set and asks for
    // the celebration.
    for (int c = 1; c <= 10; ++c) {
        SCOPED_TRACE(c);
        openCategory(c);
        tapOn(d->shelfItem(c, 1));
        // For the first nine only the small burst is asked for, so its point can be read back. In
        // the tenth the celebration follows it at once and replaces it.
        if (c < 10) {
            EXPECT_EQ(d->particleLayer()->getBurstPosition(), points[c - 1]);
            EXPECT_EQ(d->particleLayer()->getBig(), 0);
        } else {
            EXPECT_EQ(d->particleLayer()->getBig(), 1)
                << "the celebration, asked last, is the burst that plays";
        }
        advance(0.55f);
    }
    // The set is complete and the celebration over, so category 10 now shows its small burst at
    // its own point.
    tapOn(d->shelfItem(10, 2));
    EXPECT_EQ(d->particleLayer()->getBurstPosition(), points[9]);
    EXPECT_EQ(d->particleLayer()->getBig(), 0);
}

TEST_F(DressupWear, TenCategoriesGiveOneCelebration) {
    Phase5_Dressup* d = open();
    // Nine different categories: the celebration counts categories used, not items tapped.
    for (int c = 1; c <= 9; ++c) tapItem(c, 0);
    EXPECT_EQ(d->nextButton()->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(d->celebrated());
    tapItem(10, 0);
    EXPECT_TRUE(d->celebrated());
    EXPECT_EQ(bigBursts(), 1u);
    EXPECT_EQ(d->nextButton()->getNumberOfRunningActions(), 1u) << "the next button pulses";
    EXPECT_NEAR(d->nextButton()->getScaleX(), 0.9f, 0.02f);

    // Taken after the celebration, so the two taps below must add exactly two small bursts and no
    // big one.
    const std::size_t small = bursts();
    tapItem(10, 1);
    tapItem(1, 1);
    EXPECT_EQ(bigBursts(), 1u) << "once per visit";
    EXPECT_EQ(bursts(), small + 2);
    // Still one action: further taps must not put a second pulse on top of the first.
    EXPECT_EQ(d->nextButton()->getNumberOfRunningActions(), 1u);
}

TEST_F(DressupWear, ASecondItemTapWithinTheLockIsNotDelivered) {
    // Two waits inside the 0.5 s lock and one beyond it. Within the lock the record keeps 0, the
    // first handbag; after 0.55 s it becomes 1.
    for (float wait : {0.3f, 0.45f, 0.55f}) {
        SCOPED_TRACE(wait);
        director()->replaceScene(Phase5_Dressup::createScene());
        step();
        Phase5_Dressup* d = dressup();
        openCategory(10);
        tapOn(d->shelfItem(10, 0));
        advance(wait);
        tapOn(d->shelfItem(10, 1));
        step();
        EXPECT_EQ(SelectedItemDs[9], wait < 0.5f ? 0 : 1);
        advance(0.6f);
        // The records outlive the scene, so without this the next pass would open with this pass's
        // handbag on.
        startUpRecords();
    }
}

TEST_F(DressupWear, LiftingOverNothingChangesNothing) {
    Phase5_Dressup* d = open();
    // With no category open, lifting the finger has no shelf to look in and must do nothing.
    tapOn(d->background());  // no shelf open
    openCategory(1);
    tap(d->convertToWorldSpace(Vec2(683, 300)));  // the shelf between its last item and the arrow
    advance(0.6f);
    EXPECT_EQ(SelectedItem[10], 0);
    EXPECT_EQ(praises(), 0u);
    // A miss must not mark the category as used either, or it would count towards the celebration.
    EXPECT_FALSE(d->categoryUsed(1));
}

TEST_F(DressupWear, ACancelledTouchOnAnItemLetsTheEyesRestAndWearsNothing) {
    Phase5_Dressup* d = open();
    openCategory(1);
    const Vec2 item = seen(d->shelfItem(1, 2));
    touchDown(item);
    // 500,900 lies in the area where the eyes follow, so the drag moves them off their rest.
    touchMove(d->convertToWorldSpace(Vec2(500, 900)));
    // Makes sure the eyes did move; otherwise the check for rest after the cancel would hold
    // without proving anything.
    ASSERT_NE(d->character().eyeBalls()->getPosition(), d->eyeRest());
    // Back over the item, so the cancel comes exactly where a lift would have put the necklace on.
    touchMove(item);
    touchCancel(item);
    EXPECT_EQ(d->character().eyeBalls()->getPosition(), d->eyeRest());
    advance(0.6f);
    EXPECT_EQ(SelectedItem[10], 0);
    EXPECT_FALSE(d->categoryUsed(1));
    EXPECT_FALSE(d->character().necklace()->isVisible());
    EXPECT_EQ(praises(), 0u);
    // The same spot with an ordinary lift, which shows that the cancel was the reason nothing was
    // worn.
    tapAndWait(d->shelfItem(1, 2));
    EXPECT_EQ(SelectedItem[10], 3) << "a lift there wears it";
}

}  // namespace

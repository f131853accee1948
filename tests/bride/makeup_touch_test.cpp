// What the makeup scene's taps write into the makeup record and draw on the
// face: lenses, eyeliners, eye shadow, lashes, blush and lips, the selection marks, the
// praise throttle, the bursts, the following eyes and the ways out.
#include <gtest/gtest.h>

#include "app/RoundFade.h"
#include "bride/BrideRecords.h"
#include "common/ParticleSetup.h"
#include "tests/bride/MakeupHarness.h"

namespace {

using makeup::Face;
using makeup_test::MakeupHarness;
using vx::Vec2;

// Drives a live makeup scene with taps, drags and cancelled touches, and checks the result in the
// SelectedItem record and on the face, with shelf marks, bursts and sounds where they matter. A
// test sets or resets the record, calls enter() to build a scene from it, opens a tool on a page
// and, for tools with a shelf, taps a shelf item. The record outlives the scene, so a second
// enter() draws what the first visit left. Items count from 0 but numbered choices are recorded
// from 1, and the waits between taps matter because some taps lock input for a while.
class MakeupTouch : public MakeupHarness {
  protected:
    // A design point of the scene layer where the player sees it.
    Vec2 onLayer(float x, float y) const { return view->convertToWorldSpace(Vec2(x, y)); }
};

// One rule runs through the whole test: tapping the worn lens takes it off, and tapping another
// swaps it in one step, with no need to remove the old one first.
TEST_F(MakeupTouch, LensesAreWornTakenOffAndKeptForTheNextVisit) {
    bride::resetBrideLook();
    enter();
    tapTool(1, 0);  // open the lens case
    // The wait of 0.45 s stops just short of the mark's delay of 0.5 s. The 0.1 s added below
    // brings the time to about 0.55 s, when the mark must be there.
    tapItem(makeup::LensShelf, 3, 0.45f);
    EXPECT_EQ(SelectedItem[0], 4) << "the fourth lens is kept as 4";
    EXPECT_EQ(faceShows(Face::Eyeball), "Phase3_Use_EyeLens4.png");
    EXPECT_FALSE(view->shelfMark(makeup::LensShelf, 3)->isVisible()) << "the mark waits 0.5 s";
    advance(0.1f);
    EXPECT_TRUE(view->shelfMark(makeup::LensShelf, 3)->isVisible());

    tapItem(makeup::LensShelf, 3);
    EXPECT_EQ(SelectedItem[0], bride::kNoLens);
    EXPECT_EQ(faceShows(Face::Eyeball), "Phase2_SpaView_EyeBall.png");
    EXPECT_FALSE(view->shelfMark(makeup::LensShelf, 3)->isVisible());

    // Item 0 is the edge case: it is recorded as 1, so wearing the first lens can be told apart
    // from wearing nothing.
    tapItem(makeup::LensShelf, 0);
    EXPECT_EQ(SelectedItem[0], 1) << "the first lens is not taken for none";
    tapItem(makeup::LensShelf, 1);
    EXPECT_EQ(SelectedItem[0], 2);
    EXPECT_FALSE(view->shelfMark(makeup::LensShelf, 0)->isVisible()) << "the mark moves to the new lens";
    EXPECT_TRUE(view->shelfMark(makeup::LensShelf, 1)->isVisible());

    // The record is not reset here, so the new scene has to take the lens from entry 0, which
    // still holds 2.
    enter();  // a second visit, not through the face spa
    EXPECT_EQ(SelectedItem[0], 2);
    EXPECT_EQ(faceShows(Face::Eyeball), "Phase3_Use_EyeLens2.png");
    tapTool(1, 0);
    // Item 1 matches the recorded 2, so the tap counts as a second tap on a worn lens although
    // this visit has not tapped it before.
    tapItem(makeup::LensShelf, 1);
    EXPECT_EQ(SelectedItem[0], bride::kNoLens) << "the lens worn from before comes off with one tap";
}

// Held off until its shelf has slid in: the case locks input for 0.5 s, on a
// timer that starts the frame after the tap.
TEST_F(MakeupTouch, TheOpeningLensCaseHoldsTheLensesBackForHalfASecond) {
    // Each case starts from a fresh look and a new scene, so a lens taken in one cannot turn the
    // next case's tap into a removal.
    struct Case {
        int frames;  // from the tap on the case to the tap on a lens
        bool taken;
    };
    // At 60 frames a second the lock of 0.5 s is 30 frames. Taps at 24 and 29 frames fall inside
    // it and those at 31 and 33 outside, while frame 30 itself is not tried.
    for (const Case c : {Case{24, false}, Case{29, false}, Case{31, true}, Case{33, true}}) {
        SCOPED_TRACE(c.frames);
        bride::resetBrideLook();
        enter();
        tapSeen(view->pageTarget(1, 0));
        // The tap on the lens falls in the last frame of the count, so one step fewer is made: for
        // 29 frames, 28 steps and then the tap.
        step(c.frames - 1);
        tapSeen(view->shelfItem(makeup::LensShelf, 1));
        advance(kSettle);
        // Item 1 is recorded as 2 when the tap is taken. A tap during the lock is dropped and not
        // kept for later, since the entry is still 0 after the settling time.
        EXPECT_EQ(SelectedItem[0], c.taken ? 2 : 0);
        EXPECT_EQ(faceShows(Face::Eyeball),
                  c.taken ? "Phase3_Use_EyeLens2.png" : "Phase2_SpaView_EyeBall.png");
        EXPECT_TRUE(dispatcher()->isEnabled());
    }
}

// The two eyeliners share one colour shelf, and the active one decides where a tap is written:
// entry 1 for the first, entry 15 for the second.
TEST_F(MakeupTouch, TheSecondEyelinerWritesItsOwnEntry) {
    // A colour on the first eyeliner beforehand would show up a write to the wrong entry: it has
    // to stay 6 while the second one changes.
    SelectedItem[1] = 6;
    enter();
    // The tool tap is followed by 0.95 s only, which leaves the lock of 1 s still on for the shelf
    // tap below.
    tapTool(2, 1, 0.95f);
    EXPECT_EQ(view->activeEyeliner(), 2);
    tapItem(makeup::ColourShelf, 2, 0.2f);
    EXPECT_EQ(SelectedItem[15], 0) << "the eyeliner buttons lock input for 1 s";
    advance(0.9f);

    // This is the same colour as the tap made during the lock. Had that tap been taken late, this
    // one would remove the colour and leave 0 instead of 3.
    tapItem(makeup::ColourShelf, 2);
    EXPECT_EQ(SelectedItem[15], 3);
    EXPECT_EQ(SelectedItem[1], 6);
    EXPECT_EQ(faceShows(Face::Liner2), "Phase3_Use_Eyelinerset23.png");
    EXPECT_EQ(faceShows(Face::Liner1), "Phase3_Use_Eyelinerset16.png");

    // After removal the face still shows a liner picture, number 1 of set 2, so the picture alone
    // cannot tell none from the first colour. The entry can.
    tapItem(makeup::ColourShelf, 2);
    EXPECT_EQ(SelectedItem[15], 0);
    EXPECT_EQ(faceShows(Face::Liner2), "Phase3_Use_Eyelinerset21.png")
        << "taken off, it shows its first colour";

    tapItem(makeup::ColourShelf, 3);
    ASSERT_TRUE(view->shelfMark(makeup::ColourShelf, 3)->isVisible());
    // Changing the eyeliner hides the mark but must not clear the colour, which is why entry 15 is
    // checked for 4 at the end, after the first eyeliner has been recoloured from 6 to 1.
    tapTool(2, 0);  // the first eyeliner: the second one's mark goes
    EXPECT_EQ(view->activeEyeliner(), 1);
    EXPECT_FALSE(view->shelfMark(makeup::ColourShelf, 3)->isVisible());
    tapItem(makeup::ColourShelf, 0);
    EXPECT_EQ(SelectedItem[1], 1);
    EXPECT_EQ(SelectedItem[15], 4);
}

// Entry 4 holds the lash style and entry 5 the colour, and the picture name joins them: style 3
// with colour 2 is Eyelash3_2. A colour needs a style to be drawn on, so choosing one without a
// style brings in style 1.
TEST_F(MakeupTouch, ALashColourWithoutAStyleRecordsTheFirstStyle) {
    bride::resetBrideLook();
    enter();
    tapTool(5, 4);
    EXPECT_EQ(faceShows(Face::Lashes), "Phase3_Use_Eyelash1_5.png");
    EXPECT_EQ(SelectedItem[5], 5);
    EXPECT_EQ(SelectedItem[4], 1) << "the record says what the face shows";

    tapTool(4, 2);  // a style resets the colour
    EXPECT_EQ(SelectedItem[4], 3);
    EXPECT_EQ(SelectedItem[5], 0);
    EXPECT_EQ(faceShows(Face::Lashes), "Phase3_Use_Eyelash3_0.png");

    // Colour item 1 turns the picture to 3_2, and its second tap removes the colour alone: the
    // style stays 3 and the lashes go back to 3_0.
    tapTool(5, 1);
    EXPECT_EQ(faceShows(Face::Lashes), "Phase3_Use_Eyelash3_2.png");
    tapTool(5, 1);
    EXPECT_EQ(SelectedItem[5], 0);
    EXPECT_EQ(faceShows(Face::Lashes), "Phase3_Use_Eyelash3_0.png");
    EXPECT_EQ(SelectedItem[4], 3);

    // The worn style tapped again takes the lashes off altogether, back to the default picture.
    tapTool(4, 2);
    EXPECT_EQ(SelectedItem[4], 0);
    EXPECT_EQ(faceShows(Face::Lashes), "_Default_Final.png");
}

TEST_F(MakeupTouch, ColourLeftWithoutAStyleByAnotherSceneAlsoRecordsIt) {
    SelectedItem[5] = 1;  // as the hair salon leaves it
    enter();
    // Colour item 0 is the recorded 1, so this tap removes the colour. Even then style 1 is
    // written, because the face goes on showing the first style without a colour.
    tapTool(5, 0);
    EXPECT_EQ(SelectedItem[5], 0);
    EXPECT_EQ(SelectedItem[4], 1);
    EXPECT_EQ(faceShows(Face::Lashes), "Phase3_Use_Eyelash1_0.png");
}

// Both lip pages write entry 8. The second page carries on after the eight of the first, so its
// item 3 is recorded as 8 + 3 + 1 = 12.
TEST_F(MakeupTouch, LipsFromEitherPageCountAsTheLipstick) {
    enter();
    tapTool(11, 3);
    EXPECT_EQ(SelectedItem[8], 12);
    // The picture number is not the recorded number on this page: 12 is drawn with Lips14, while 8
    // from the first page is drawn with Lips8.
    EXPECT_EQ(faceShows(Face::Lips), "Phase3_Use_Lips14.png");
    EXPECT_EQ(view->stepFlag(makeup::LipStep), 1);
    tapTool(11, 3);
    EXPECT_EQ(SelectedItem[8], 0);
    EXPECT_EQ(faceShows(Face::Lips), "Phase3_MakeupViewLipsdf.png");
    tapTool(10, 7);
    EXPECT_EQ(SelectedItem[8], 8);
    EXPECT_EQ(faceShows(Face::Lips), "Phase3_Use_Lips8.png");
}

// Each second-set brush checked here has an entry of its own that is just 0 or 1, unlike page 7,
// where one entry holds the number of the chosen blush.
TEST_F(MakeupTouch, SecondSetBlushBrushesToggleTheirOverlays) {
    enter();
    tapTool(8, 0);
    EXPECT_TRUE(faceShown(Face::Blush2_1));
    EXPECT_EQ(SelectedItem[11], 1);
    tapTool(8, 0);
    EXPECT_FALSE(faceShown(Face::Blush2_1));
    EXPECT_EQ(SelectedItem[11], 0);
    // Brushes on two pages are put on one after the other, and both have to stay: these overlays
    // add up and do not replace each other.
    tapTool(8, 1);
    tapTool(9, 1);
    EXPECT_EQ(SelectedItem[12], 1);
    EXPECT_EQ(SelectedItem[14], 1);
    EXPECT_TRUE(faceShown(Face::Blush2_2));
    EXPECT_TRUE(faceShown(Face::Blush2_4));
    EXPECT_EQ(view->stepFlag(makeup::BlushStep), 1);

    // Item 1 is recorded as 2 in entry 7. With nothing worn this overlay is hidden, whereas the
    // lips fall back to a default picture.
    tapTool(7, 1);
    EXPECT_EQ(SelectedItem[7], 2);
    EXPECT_EQ(faceShows(Face::Blush1), "Phase3_Use_Blush_set12.png");
    tapTool(7, 1);
    EXPECT_EQ(SelectedItem[7], 0);
    EXPECT_FALSE(faceShown(Face::Blush1));
}

TEST_F(MakeupTouch, TheWornEyeShadowComesOffWithASecondTap) {
    // The brush picks the set and opens its shelf, and each set has its own entry. The last field
    // is the picture expected for shelf item 3, the fourth shadow.
    struct Case {
        int brush, shelf, entry, otherEntry;
        Face overlay;
        const char* fourth;
    };
    for (const Case c : {Case{0, makeup::Shadow1Shelf, 2, 3, Face::Shadow1, "Phase3_Use_EyeShadow4.png"},
                         Case{1, makeup::Shadow2Shelf, 3, 2, Face::Shadow2, "Phase3_Use_EyeShadow14.png"}}) {
        SCOPED_TRACE(c.entry);
        bride::resetBrideLook();
        // A recorded 3 stands for shelf item 2, so the first shelf tap below lands on the shadow
        // already worn.
        SelectedItem[c.entry] = 3;  // from an earlier visit
        enter();
        ASSERT_TRUE(faceShown(c.overlay));
        tapTool(3, c.brush);
        tapItem(c.shelf, 2);
        EXPECT_EQ(SelectedItem[c.entry], 0) << "the shadow worn from before comes off";
        EXPECT_FALSE(faceShown(c.overlay));

        tapItem(c.shelf, 3);
        EXPECT_EQ(SelectedItem[c.entry], 4);
        EXPECT_TRUE(faceShown(c.overlay));
        EXPECT_EQ(faceShows(c.overlay), c.fourth);
        EXPECT_TRUE(view->shelfMark(c.shelf, 3)->isVisible());

        tapItem(c.shelf, 3);
        EXPECT_EQ(SelectedItem[c.entry], 0);
        EXPECT_FALSE(faceShown(c.overlay));
        EXPECT_FALSE(view->shelfMark(c.shelf, 3)->isVisible());
        EXPECT_EQ(SelectedItem[c.otherEntry], 0) << "the other set is left alone";

        // A third tap on the same item puts it back, so no trace of the removal may be left behind
        // that blocks the choice.
        tapItem(c.shelf, 3);
        EXPECT_EQ(SelectedItem[c.entry], 4) << "and goes on again";
        EXPECT_TRUE(faceShown(c.overlay));
    }
}

// Each kind bursts where it goes on the face; taking it off bursts nothing.
TEST_F(MakeupTouch, EachChoiceBurstsWhereItGoes) {
    struct Case {
        const char* kind;
        int page, tool;
        int shelf;  // -1: the tool itself puts the makeup on
        Vec2 at;
    };
    const Case cases[] = {
        {"lens", 1, 0, makeup::LensShelf, {381, 589}},
        {"eyeliner", 2, 1, makeup::ColourShelf, {385, 616}},
        {"eye shadow", 3, 1, makeup::Shadow2Shelf, {383, 615}},
        {"lash style", 4, 2, -1, {383, 615}},
        {"lash colour", 5, 2, -1, {383, 615}},
        {"lower lashes", 6, 2, -1, {383, 615}},
        {"blush", 7, 2, -1, {380, 533}},
        {"second blush", 9, 1, -1, {380, 533}},
        {"lips", 11, 2, -1, {377, 468}},
        {"earrings", 12, 0, makeup::EarringShelf, {377, 468}},
        {"necklace", 12, 1, makeup::NecklaceShelf, {397, 272}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        bride::resetBrideLook();
        enter();
        // One action serves for both putting on and taking off, since the second call taps the
        // very same item.
        auto choose = [&] {
            if (c.shelf < 0)
                tapTool(c.page, c.tool);
            else
                tapItem(c.shelf, 2);
        };
        // The shelf is opened before the bursts are counted, so only the choice itself is
        // measured. Kinds without a shelf skip this, as tapping their tool would already put the
        // makeup on.
        if (c.shelf >= 0) tapTool(c.page, c.tool);
        const std::size_t before = bursts().size();
        choose();
        ASSERT_EQ(bursts().size(), before + 1);
        EXPECT_EQ(bursts().back()->getPosition(), c.at);
        EXPECT_EQ(bursts().back()->getLocalZOrder(), ParticleSetup::kSmallZOrder) << "a small burst";
        choose();  // off again
        // The count stays at one more than before: the first burst is still listed and the removal
        // has added none.
        EXPECT_EQ(bursts().size(), before + 1);
    }
}

// The taps come at about 0, 0.4 and gap seconds. The time runs from the last praise and not from
// the last tap: at 1.6 s the third tap is just 1.2 s after the second, yet it is praised.
TEST_F(MakeupTouch, PraiseAtMostOnceEveryOneAndAHalfSeconds) {
    for (const float gap : {1.4f, 1.6f}) {
        SCOPED_TRACE(gap);
        enter();
        goToPage(6);
        // Sounds from entering and turning pages are dropped, so that the praises counted below
        // come from these three taps.
        audio().log().clear();
        tapOn(view->pageTarget(6, 0));
        advance(0.4f);
        tapOn(view->pageTarget(6, 1));
        EXPECT_EQ(praises(), 1u);
        advance(gap - 0.4f);
        tapOn(view->pageTarget(6, 2));
        advance(0.1f);
        EXPECT_EQ(smallBursts(), 3u) << "every choice bursts";
        EXPECT_EQ(praises(), gap < 1.5f ? 1u : 2u);
        EXPECT_EQ(SelectedItem[6], 3);
    }
}

// The eyes shift by 0.017 of the finger's distance from the point (384, 512). At (500, 900) that
// is about 1.97 to the right and 6.6 up, whatever the place where the touch began.
TEST_F(MakeupTouch, TheEyesFollowTheFingerAboveTheCorner) {
    enter();
    const Vec2 rest = view->eyeRest();
    touchDown(onLayer(600, 800));
    touchMove(onLayer(500, 900));
    const Vec2 moved = view->face(Face::Eyeball)->getPosition();
    EXPECT_NEAR(moved.x, rest.x + (500 - 384) * 0.017f, 0.01f);
    EXPECT_NEAR(moved.y, rest.y + (900 - 512) * 0.017f, 0.01f);
    // Only x is out of range here, but neither coordinate may change: the eyes keep their last
    // place and do not return to rest while the finger is down.
    touchMove(onLayer(140, 900));
    EXPECT_EQ(view->face(Face::Eyeball)->getPosition(), moved) << "left of x 150 the eyes stay";
    touchMove(onLayer(500, 190));
    EXPECT_EQ(view->face(Face::Eyeball)->getPosition(), moved) << "below y 200 the eyes stay";
    // Lifting outside the area still brings the eyes home, and exactly so, which the comparison
    // without a tolerance demands.
    touchUp(onLayer(500, 190));
    EXPECT_EQ(view->face(Face::Eyeball)->getPosition(), rest);
}

TEST_F(MakeupTouch, TheEyesFollowOnlyRightOfX150AndAboveY200) {
    struct Case {
        Vec2 probe;
        bool follows;
    };
    // The left edge is strict: x 151 follows while 150 itself does not. The lower edge is tried on
    // both sides, at 201 and 199, but not at 200.
    const Case cases[] = {
        {{151, 800}, true}, {{150, 800}, false}, {{149, 800}, false}, {{500, 201}, true}, {{500, 199}, false},
    };
    enter();
    const Vec2 rest = view->eyeRest();
    // For the starting point (500, 800) this gives the rest position plus (1.972, 4.896).
    auto lookingAt = [&](const Vec2& p) { return rest + (p - Vec2(384, 512)) * 0.017f; };
    auto expectEyesAt = [&](const Vec2& expected) {
        const Vec2 eyes = view->face(Face::Eyeball)->getPosition();
        EXPECT_NEAR(eyes.x, expected.x, 0.001f);
        EXPECT_NEAR(eyes.y, expected.y, 0.001f);
    };
    // Every case looks at this point first, so eyes that stop following are found at a known place
    // that is not the rest position.
    const Vec2 start(500, 800);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.probe.x << ", " << c.probe.y);
        touchDown(onLayer(start.x, start.y));
        touchMove(onLayer(start.x, start.y));
        expectEyesAt(lookingAt(start));
        touchMove(onLayer(c.probe.x, c.probe.y));
        expectEyesAt(lookingAt(c.follows ? c.probe : start));
        touchUp(onLayer(c.probe.x, c.probe.y));
        EXPECT_EQ(view->face(Face::Eyeball)->getPosition(), rest);
    }
}

TEST_F(MakeupTouch, MenuAndNextLeaveAfterAThirdOfASecond) {
    for (const bool menu : {true, false}) {
        SCOPED_TRACE(menu ? "menu" : "next");
        enter();
        tapOn(menu ? view->menuButton() : view->nextButton());
        // Input goes off with the tap itself, so a second tap cannot start another way out during
        // the wait.
        EXPECT_FALSE(dispatcher()->isEnabled());
        bool stopped = false;
        for (const vx::AudioLogEntry& e : audio().log().entries())
            stopped |= e.kind == vx::AudioLogEntry::Kind::StopAllEffects;
        EXPECT_TRUE(stopped);
        // The fade has not begun at 0.25 s but is running at about 0.35 s, which brackets the
        // third of a second. The 1.1 s after that outlast it.
        advance(0.25f);
        EXPECT_EQ(dynamic_cast<TransitionRoundFade*>(running()), nullptr);
        advance(0.1f);
        EXPECT_NE(dynamic_cast<TransitionRoundFade*>(running()), nullptr);
        advance(1.1f);
        EXPECT_EQ(runningLayer<Phase3_MakeupView>(), nullptr);
        EXPECT_EQ(dispatcher()->isEnabled(), menu)
            << (menu ? "the hub takes touches after the fade"
                     : "the perfume scene's own lock outlasts the fade");
    }
}

// A cancel must end the look like a lift does, but must not count as a tap on the item under the
// finger.
TEST_F(MakeupTouch, ACancelledTouchLetsTheEyesRestAndPicksNoShelfItem) {
    bride::resetBrideLook();
    enter();
    tapTool(1, 0);
    const int before = SelectedItem[0];
    const Vec2 rest = view->eyeRest();
    const Vec2 lens = seen(view->shelfItem(makeup::LensShelf, 3));
    touchDown(lens);
    touchMove(onLayer(500, 900));
    // The eyes have to be away from rest before the cancel, or the check for their return would
    // prove nothing.
    ASSERT_NE(view->face(Face::Eyeball)->getPosition(), rest);
    // The finger goes back onto the lens first, so the cancel alone, and not the place of the
    // touch, keeps the lens from being worn.
    touchMove(lens);
    touchCancel(lens);
    EXPECT_EQ(view->face(Face::Eyeball)->getPosition(), rest);
    advance(kSettle);
    EXPECT_EQ(SelectedItem[0], before);
    EXPECT_EQ(faceShows(Face::Eyeball), "Phase2_SpaView_EyeBall.png");
    // The same touch lifted there wears it.
    touchDown(lens);
    touchUp(lens);
    advance(kSettle);
    EXPECT_EQ(SelectedItem[0], 4);
}

}  // namespace

// The dress-up as it opens: the character dressed from the look record, what
// the restore does to the panels, and the scene's starting state.
#include <gtest/gtest.h>

#include <string>

#include "app/Globals.h"
#include "engine/input/EventDispatcher.h"
#include "tests/salon/DressupHarness.h"

namespace {

using namespace salon::dressup;
using salon_test::picture;

// Opens the dress-up scene and checks the state it starts in: the character restored from the look
// record, the panels and thumbnails that go with it, and the timers that run at the start. A test
// writes its items and hues into the global arrays first and then calls open(), since the restore
// happens during opening. A thumbnail's index is the item's number plus one, and slot 0 stands for
// the unchosen hair or sari. Checks that depend on motion first advance the clock until the
// opening animations or locks are over.
class DressupSetup : public salon_test::DressupHarness {};

// Any running action counts, a page's scale-in included, so a check that something does not wobble
// has to wait until that is over. A null node gives false.
bool wobbles(vx::Node* node) {
    return node && node->getNumberOfRunningActions() > 0;
}

TEST_F(DressupSetup, AFreshStartShowsThePlainCharacterAndTheHairPage) {
    Color_Piker[14] = 0.9f;
    DressUpView* d = open();
    ASSERT_NE(d, nullptr);
    const salon::SalonCharacter& c = d->character();
    EXPECT_EQ(picture(c.wornHair()), "Dressup_Used_eye_Hair_9.png");
    EXPECT_FLOAT_EQ(c.wornHair()->getHue(), 0);
    EXPECT_EQ(picture(c.sareeFront()), "Ch_SAree.png");
    EXPECT_FLOAT_EQ(c.sareeFront()->getHue(), 0.9f);
    EXPECT_FLOAT_EQ(c.sareeBack()->getHue(), 0.9f);
    for (int tool = 3; tool <= 11; ++tool) {
        EXPECT_FALSE(d->wornPicture(tool)->isVisible()) << tool;
        EXPECT_EQ(d->wornByTool(tool), kNoneWorn) << tool;
    }
    // Tools count from 1 and thumbnail rows from 0, hence the minus one. With nothing recorded,
    // slot 0 is the one that wobbles.
    EXPECT_TRUE(wobbles(d->thumb(kHairTool - 1, 0)));
    EXPECT_TRUE(wobbles(d->thumb(kSareeTool - 1, 0)));

    EXPECT_EQ(d->currentTool(), 1);
    EXPECT_EQ(d->toolPage(), 1);
    EXPECT_EQ(d->thumbPage(), 0);
    // Tools off the current page are scaled to 0 rather than made invisible; page 1 shows tools 1
    // to 4 of the eleven.
    for (int tool = 1; tool <= 11; ++tool)
        EXPECT_EQ(d->toolButton(tool)->getScaleX() != 0, tool <= 4) << tool;
    EXPECT_EQ(picture(d->toolButton(1)), "DV_Tool_OFF_Hair-btn.png");
    // Both panels open on their first page, so the up arrows are dimmed to 150 while the down
    // arrows keep the full 255.
    EXPECT_EQ(d->toolUpArrow()->getOpacity(), 150);
    EXPECT_EQ(d->toolDownArrow()->getOpacity(), 255);
    EXPECT_EQ(d->thumbUpArrow()->getOpacity(), 150);
    EXPECT_EQ(d->thumbDownArrow()->getOpacity(), 255);
    EXPECT_FLOAT_EQ(d->hueSlider()->getValue(), 0.2f);
    // A negative x scale mirrors the button, so code that resets its scale to 1 would turn it
    // round.
    EXPECT_FLOAT_EQ(d->nextButton()->getScaleX(), -1);

    advance(0.4f);  // the hair page scales in: 0-3, nothing else
    for (int row = 0; row < kRowCount; ++row)
        for (int slot = 0; slot < kSlotCount; ++slot)
            if (vx::Sprite* t = d->thumb(row, slot)) {
                // Rows differ in length, so empty slots are skipped. Each thumbnail found must be
                // at full scale exactly when it is one of the first four of the hair row.
                EXPECT_EQ(t->getScaleX() == 1.0f, row == 0 && slot <= 3) << row << " " << slot;
            }
    EXPECT_EQ(d->hueSlider()->getScaleX(), 0);  // only the sari shows the slider
    EXPECT_EQ(d->thumb(kFlowerRow, 1)->getScaleX(), 0);
}

TEST_F(DressupSetup, TheTwinklesDrawRightAfterTheEyeball) {
    DressUpView* d = open();
    const auto& children = d->getChildren();
    // A node that is not a child gives the number of children as its index.
    auto indexOf = [&children](vx::Node* n) {
        return std::find(children.begin(), children.end(), n) - children.begin();
    };
    const auto eye = indexOf(d->character().eyeBall());
    // The five twinkles take the places directly after the eyeball, which puts the body sixth
    // after it.
    for (int k = 0; k < 5; ++k) EXPECT_EQ(indexOf(d->twinkle(k)), eye + 1 + k) << k;
    EXPECT_EQ(indexOf(d->character().dollBody()), eye + 6);
    EXPECT_EQ(d->eyeBallRest(), d->character().eyeBall()->getPosition());
}

// A restored jewel: visible, its thumbnail v + 1 hidden, wornByTool = v.
struct Restored {
    // The tool picks the worn picture and the thumbnail row, the slot picks the entry in the
    // record, and the item is the value stored there.
    int tool, slot, item;
};

class DressupRestores : public DressupSetup, public ::testing::WithParamInterface<Restored> {};

TEST_P(DressupRestores, AJewelComesBackWithItsThumbnailHidden) {
    const Restored r = GetParam();
    Menage_ALl_Item[r.slot] = r.item;
    Color_Piker[r.slot] = 1.25f;
    DressUpView* d = open();
    SpriteWithHue* worn = d->wornPicture(r.tool);
    EXPECT_TRUE(worn->isVisible());
    // The tikka ignores its recorded hue and stays at 0; the other jewels take it over.
    EXPECT_FLOAT_EQ(worn->getHue(), r.tool == kTikkaTool ? 0 : 1.25f);
    EXPECT_EQ(d->wornByTool(r.tool), r.item);
    const int last = kThumbRows[r.tool - 1].last;
    // Exactly one thumbnail may be hidden: item 0 hides slot 1 and item 3 hides slot 4. Slot 0
    // stands for no item and stays visible.
    for (int s = 0; s <= last; ++s) EXPECT_EQ(d->thumb(r.tool - 1, s)->isVisible(), s != r.item + 1) << s;
    // Restoring one jewel must leave the other eight tools without one.
    for (int tool = 3; tool <= 11; ++tool)
        if (tool != r.tool) {
            EXPECT_EQ(d->wornByTool(tool), kNoneWorn) << tool;
        }
}

INSTANTIATE_TEST_SUITE_P(Jewels, DressupRestores,
                         ::testing::Values(Restored{3, 7, 0}, Restored{4, 11, 9}, Restored{5, 12, 3},
                                           Restored{6, 13, 8}, Restored{7, 15, 9}, Restored{8, 16, 2},
                                           Restored{9, 18, 5}, Restored{10, 10, 9}, Restored{11, 9, 8}));

TEST_F(DressupSetup, ARestoredHairOrSariWobblesItsOwnThumbnail) {
    Menage_ALl_Item[3] = 4;
    Menage_ALl_Item[14] = 0;
    Color_Piker[3] = 0.6f;
    DressUpView* d = open();
    advance(0.4f);  // the hair page's scale-in is over
    EXPECT_EQ(picture(d->character().wornHair()), "Dressup_Used_eye_Hair_4.png");
    EXPECT_FLOAT_EQ(d->character().wornHair()->getHue(), 0.6f);
    // Item 4 is thumbnail 5, and the sari's item 0 below is thumbnail 1. Slot 0 must be still in
    // both rows, or two choices would look selected.
    EXPECT_TRUE(wobbles(d->thumb(0, 5)));
    EXPECT_FALSE(wobbles(d->thumb(0, 0)));
    EXPECT_EQ(d->thumb(0, 0)->getRotation(), 0);
    EXPECT_EQ(picture(d->character().sareeFront()), "Dressup_Used_saree_0.png");
    EXPECT_TRUE(wobbles(d->thumb(1, 1)));
    EXPECT_FALSE(wobbles(d->thumb(1, 0)));
    // Hair and sari are not entered as worn jewellery.
    EXPECT_EQ(d->wornByTool(1), kNoneWorn);
    EXPECT_EQ(d->wornByTool(2), kNoneWorn);
}

TEST_F(DressupSetup, TheStartVoiceAndTheBackKeyWaitOneSecond) {
    DressUpView* d = open();
    const int opened = 1;  // open() stepped one frame
    // Stops one frame short of the second. At 60 frames that is 58 steps here, which with the
    // frame from open() makes 59.
    step(framesFor(1.0f) - opened - 1);
    EXPECT_TRUE(effectPlays(salon::dressup::kStartVoice).empty());
    EXPECT_FALSE(d->keyListener()->isEnabled());
    // One step reaches the full second and the other leaves room for rounding in the summed frame
    // times.
    step(2);
    EXPECT_EQ(effectPlays(salon::dressup::kStartVoice).size(), 1u);
    EXPECT_TRUE(d->keyListener()->isEnabled());
    pressKey();  // does nothing
    step();
    EXPECT_EQ(view(), d);
}

TEST_F(DressupSetup, MembersNothingCallsDoWhatTheySay) {
    DressUpView* d = open();
    // Gets past the first second, when the scene enables the back key by itself; a disable before
    // that would be undone.
    advance(1.1f);
    d->DisableKeyBack();
    EXPECT_FALSE(d->keyListener()->isEnabled());
    d->mainPanlescaleZero();
    for (int tool = 1; tool <= 11; ++tool) EXPECT_EQ(d->toolButton(tool)->getScaleX(), 0) << tool;
    d->HideUIBtn();
    EXPECT_FALSE(d->menuButton()->isVisible());
    EXPECT_FALSE(d->nextButton()->isVisible());
    d->ShowUIBtn();
    EXPECT_TRUE(d->menuButton()->isVisible());
    EXPECT_TRUE(d->nextButton()->isVisible());
    // Drops what the opening has already played, so the counts below belong to these two calls
    // alone.
    audio().log().clear();
    d->Entry_Sound();
    d->Tap_Sound();
    EXPECT_EQ(effectPlays("Tool Entry & Exit 1.mp3").size(), 1u);
    EXPECT_EQ(effectPlays("Tap Button.mp3").size(), 1u);

    d->DisableTouch();
    EXPECT_FALSE(dispatcher()->isEnabled());
    d->EnableTouch();
    EXPECT_TRUE(dispatcher()->isEnabled());
    // Touch_Method's lock replaces a pending one: the later, longer lock holds.
    d->Touch_Method(0.5f);
    d->Touch_Method(2.0f);
    advance(1.0f);
    EXPECT_FALSE(dispatcher()->isEnabled());
    // The second lock ends two seconds after it was set; the extra frame covers rounding in the
    // summed time.
    advance(1.0f + kFrame);
    EXPECT_TRUE(dispatcher()->isEnabled());

    // The eye follows the last touch slightly, and comes back.
    tapLayer(vx::Vec2(612, 650));
    d->DoEyeRotation();
    const vx::Vec2 rest = d->eyeBallRest();
    const vx::Vec2 moved = d->character().eyeBall()->getPosition();
    // The eye moves by 0.0045 of the touch's distance from (312, 650). A last touch at (612, 650)
    // would shift it by 300 * 0.0045 = 1.35 in x and by nothing in y.
    EXPECT_NEAR(moved.x - rest.x, (d->lastTouch().x - 312) * 0.0045f, 1e-3);
    EXPECT_NEAR(moved.y - rest.y, (d->lastTouch().y - 650) * 0.0045f, 1e-3);
    d->StopEyeRotation();
    // Compared exactly, so the eye has to be put back on the stored rest position, without any
    // remainder of the shift.
    EXPECT_EQ(d->character().eyeBall()->getPosition(), rest);
}

}  // namespace

// The strip items by real taps (brushes, stamps, clip-art stickers), the
// praise voices, and the tools no strip offers yet called directly: diamond
// and clay stickers, flower prints, their tints and the print eraser.
#include <gtest/gtest.h>

#include <string>

#include "app/Globals.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "tests/footspa/ToeHarness.h"

namespace {

using vx::Vec2;

// Works the painting tools in a toe scene that has finished arriving, by real taps where a strip
// offers the item and by calling the handler where none does. A handler reads the tag of its
// sender and sets a mode, a picture or a tint; a placement then takes the next id, tags the new
// node with it and stores its details under that id. Stickers are numbered from 5000 to 9999 and
// prints from 10000 to 19999, so the two never share a tag. Prints are mostly placed at or near
// the nail's centre, because a touch off the nail places none.
constexpr Vec2 kNailCentre(383, 630);

// Holds the layer for toe 3. The fatal check in SetUp keeps the test body from running on a null
// layer.
class ToeTools : public footspa_test::ToeHarness {
  protected:
    PlayArea1* s = nullptr;
    void SetUp() override {
        ToeHarness::SetUp();
        s = enterToeSettled(3);
        ASSERT_NE(s, nullptr);
    }
    // A stand-in for a strip item with that tag, for the tools no strip offers.
    static vx::Node* item(int tag) {
        vx::Node* n = vx::Node::create();
        n->setTag(tag);
        return n;
    }
    // Gives the 1-based number of the one visible highlight, 0 if none is visible and -1 if
    // several are. With 2 and 4 visible, shown goes from 0 to 2 to -1, and it stays -1 after that
    // because -1 also counts as true.
    int shownHighlight(toe::Strip strip) const {
        int shown = 0;
        for (int n = 1; n <= toe::kStripItems; ++n)
            if (s->strips[strip].highlights[n - 1]->isVisible()) shown = shown ? -1 : n;
        return shown;
    }
    // A flower print chosen, tinted and placed by a touch at p, the other
    // modes off as the closing of the panels leaves them for a strip of its own.
    vx::Node* printAt(const Vec2& p, int flower = 3, int tint = 1002) {
        // Clears the modes before choosing the print, so that the touch is not taken for a brush
        // stroke, a stamp or a sticker.
        s->brushMode = s->stampMode = s->stickerPicking = 0;
        s->FlowerPrintAction(item(1000 + flower));
        s->ColorAction(item(tint));
        // Read before the tap, because a placed print moves the counter on. If the touch is
        // refused, no node carries this id and the result is null.
        const int id = s->nextPrintId;
        tap(onScreen(s, p));
        return s->getChildByTag(id);
    }
};

TEST_F(ToeTools, EachBrushItemChoosesItsPictureModeAndHighlight) {
    struct Case {
        int category;
        toe::Strip strip;
        const char* brush;
        bool painting, stamping;
    } cases[] = {
        {toe::kPure, toe::kPureStrip, "S_Pure_Color_main4.png", true, false},
        {toe::kSpray, toe::kSprayStrip, "S_Spray_Color_4.png", true, false},
        {toe::kPatterns, toe::kPatternsStrip, "S_Patterns_item4.png", false, true},
        {toe::kGlitter, toe::kGlitterStrip, "S_Glitter_main4.png", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.brush);
        // A category that is already current is not opened a second time.
        if (s->currentTool != c.category) openCategory(s, c.category);
        tapItem(s, c.strip, 4);
        step();
        EXPECT_EQ(picture(s->brush.get()), c.brush);
        // The layer's modes are integers, so they are compared with zero to match the table's
        // booleans. Pure and spray items paint while pattern and glitter items stamp, and each
        // choice must turn the other mode off.
        EXPECT_EQ(s->brushMode != 0, c.painting);
        EXPECT_EQ(s->stampMode != 0, c.stamping);
        EXPECT_EQ(s->stickerPicking, 0);
        EXPECT_EQ(shownHighlight(c.strip), 4) << "only the tapped item's highlight";
    }
}

TEST_F(ToeTools, PraiseIsOneOfTwentySevenRowsAndRestsBetweenVoices) {
    struct Case {
        uint32_t random;
        const char* voice;
    } cases[] = {{0, "AMAZING .mp3"},      {7, "SO GOOD .mp3"},  {14, "SO GOOD .mp3"},
                 {26, "WOW AMAZING .mp3"}, {27, "AMAZING .mp3"}, {18, "THAT'S COOL.mp3"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.random);
        const std::size_t before = plays(c.voice);
        // Fixes the next random number, which is reduced to one of 27 rows: 26 is the last, and 27
        // wraps round to row 0, the same voice as for 0. Several rows share a voice, as 7 and 14
        // do.
        vx::rng().script({c.random});
        s->Appriciation();
        EXPECT_EQ(plays(c.voice), before + 1);
        const std::size_t all = praises();
        // Called again at once, while the first voice still counts as busy, so the total number of
        // praises must not grow.
        s->Appriciation();
        EXPECT_EQ(praises(), all) << "busy";
        // Lets the rest period run out; otherwise the next row would be refused as busy.
        advance(1.6f);
    }
}

TEST_F(ToeTools, StickerItemsPlaceTheirPictureAndAnOutOfRangeItemThePreviousAgain) {
    openCategory(s, toe::kClipArt);
    vx::Sprite* first = placeSticker(s, 3);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getTag(), 5000);
    EXPECT_EQ(picture(first), "clip_art_3.png");
    EXPECT_EQ(picture(s->stickerControls[toe::kPreview].get()), "clip_art_3.png");
    EXPECT_EQ(vx::UserDefault::getInstance()->getStringForKey("5000"), "clip_art_3.png");
    // One sticker has been placed and the count already reads 2, so it runs one ahead of the
    // number placed.
    EXPECT_EQ(s->stickerCount, 2);
    EXPECT_EQ(s->selectedStickerId, 5000);
    advance(0.3f);
    EXPECT_FLOAT_EQ(s->stickerPanel->getPositionX(), 573) << "the edit panel slides in";

    // Moves the pictures to theme 2, which the expected names below carry.
    CurrentView = 2;
    using Action = void (*)(PlayArea1*, vx::Ref*);
    // Lambdas without captures turn into plain function pointers, so three different handlers fit
    // one table.
    const Action diamond = [](PlayArea1* p, vx::Ref* i) { p->DiamondAction(i); };
    const Action clay = [](PlayArea1* p, vx::Ref* i) { p->ClayAction(i); };
    const Action clipArt = [](PlayArea1* p, vx::Ref* i) { p->DiamondPasterAction(i); };
    struct Case {
        Action action;
        int tag;
        const char* placed;
    } cases[] = {
        {diamond, 1014, "theme_2_diamond_14.png"},
        {clay, 1001, "theme_2_polymerClay_1.png"},
        {clay, 1015, "theme_2_polymerClay_1.png"},  // beyond the 14: the previous again
        {clipArt, 1021, "theme_2_polymerClay_1.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        // Taken before the action, so the new node can be found by its tag. The counter must move
        // on by one even when the item is out of range.
        const int id = s->nextStickerId;
        c.action(s, item(c.tag));
        // The rows build on each other. Clay 1 is placed, tag 1015 is past the last clay picture
        // and repeats it, and then clip art 1021 repeats that same clay picture, so the previous
        // picture is shared by all three kinds.
        EXPECT_EQ(picture(s->getChildByTag(id)), c.placed);
        EXPECT_EQ(s->nextStickerId, id + 1);
    }
    // Five stickers have been placed by now, one by tap and four by the table. Any of the five
    // sounds may have played, so only their sum is checked.
    EXPECT_GE(plays("Object sparkle 1.mp3") + plays("Object sparkle 2.mp3") + plays("Object sparkle 3.mp3") +
                  plays("Object sparkle 4.mp3") + plays("Object sparkle 5.mp3"),
              5u);
}

TEST_F(ToeTools, NoStickerIdReachesThePrintsNorAPrintIdTheStrokes) {
    // Must exist before the refusals below, so that their log lines are captured.
    vx::LogCapture log;
    s->stickerPicture = "clip_art_1.png";
    s->nextStickerId = 9999;
    s->CreateDiamondPlaster();
    EXPECT_NE(s->getChildByTag(9999), nullptr) << "the last sticker id";
    // The counter now stands at 10000, the first id of the prints. The call must create nothing
    // and leave the counter where it is, so later calls are refused as well.
    s->CreateDiamondPlaster();
    EXPECT_EQ(s->nextStickerId, 10000);
    EXPECT_EQ(s->getChildByTag(10000), nullptr);
    EXPECT_TRUE(log.contains("sticker 10000 refused"));

    // The same limit for prints: 19999 is still placed, while 20000 is refused and not used up.
    s->nextPrintId = 19999;
    EXPECT_NE(printAt(kNailCentre), nullptr) << "the last print id";
    EXPECT_EQ(printAt(kNailCentre), nullptr);
    EXPECT_EQ(s->nextPrintId, 20000);
    EXPECT_TRUE(log.contains("print 20000 refused"));
}

TEST_F(ToeTools, TintsColourTheNextPrintAndOtherTagsChangeNothing) {
    s->FlowerPrintAction(item(1005));
    EXPECT_EQ(s->printPicture, "greyscaleImage_flowerPrint_5.png");
    EXPECT_EQ(s->flowerPrinting, 1);
    EXPECT_EQ(s->currentTool, 1009);
    EXPECT_EQ(s->printTint, vx::Color3B(0, 0, 0)) << "black before any tint";
    for (int n = 1; n <= toe::kTints; ++n) {
        // Tag 1000 + n picks entry n - 1 of the table, so 1002 gives entry 1 and 1013 gives entry
        // 12, the last.
        s->ColorAction(item(1000 + n));
        EXPECT_EQ(s->printTint, toe::kTint[n - 1]) << n;
    }
    // Pins two entries to fixed colours, since the loop above only compares against the table
    // itself.
    EXPECT_EQ(toe::kTint[1], vx::Color3B(255, 35, 156));
    EXPECT_EQ(toe::kTint[12], vx::Color3B(255, 240, 35));
    // One past the last tint, so the tint chosen last by the loop must remain.
    s->ColorAction(item(1014));
    EXPECT_EQ(s->printTint, toe::kTint[12]);
    s->ColorAction(item(1000));
    EXPECT_EQ(s->currentTool, 1004) << "back to the flower prints";
    EXPECT_EQ(s->printTint, toe::kTint[12]);
}

TEST_F(ToeTools, APrintIsPlacedOnlyOnTheNailTintedAndRecordedInTheSettings) {
    openCategory(s, toe::kClipArt);  // no brush, no stamps
    // The offset from the centre shows that the print lands where the touch was and is not snapped
    // to the middle of the nail.
    vx::Node* print = printAt(kNailCentre + Vec2(10, 20), 3, 1002);
    ASSERT_NE(print, nullptr);
    EXPECT_EQ(print->getTag(), 10000);
    EXPECT_EQ(print->getLocalZOrder(), 2);
    EXPECT_EQ(print->getPosition(), kNailCentre + Vec2(10, 20));
    EXPECT_EQ(print->getColor(), vx::Color3B(255, 35, 156));
    EXPECT_EQ(picture(print), "greyscaleImage_flowerPrint_3.png");
    vx::UserDefault* store = vx::UserDefault::getInstance();
    // Each colour part has its own key ending in the print's id, while the bare id holds the
    // picture's name.
    EXPECT_EQ(store->getIntegerForKey("Red10000"), 255);
    EXPECT_EQ(store->getIntegerForKey("Green10000"), 35);
    EXPECT_EQ(store->getIntegerForKey("Blue10000"), 156);
    EXPECT_EQ(store->getStringForKey("10000"), "greyscaleImage_flowerPrint_3.png");
    EXPECT_EQ(s->printUndo, 1);
    EXPECT_EQ(s->undoButton->getOpacity(), 255);

    EXPECT_EQ(printAt({100, 900}), nullptr) << "off the nail";
    // The refused touch must not use up an id: one print was placed, so the next is still 10001.
    EXPECT_EQ(s->nextPrintId, 10001);
}

TEST_F(ToeTools, TheEraserShrinksAPrintAndChoosingAPrintAgainPlacesPrints) {
    openCategory(s, toe::kClipArt);
    vx::Node* print = printAt(kNailCentre);
    ASSERT_NE(print, nullptr);
    // The eraser goes through the same handler as the prints; its tag switches from placing to
    // deleting.
    s->FlowerPrintAction(item(toe::kPrintEraser));
    EXPECT_EQ(s->printDeleting, 1);
    EXPECT_EQ(s->flowerPrinting, 0);
    s->stickerPicking = 0;
    tap(onScreen(s, kNailCentre));
    // Erasing shrinks the print to nothing and does not remove its node, unlike undo, so its scale
    // can still be read through the old pointer.
    EXPECT_FLOAT_EQ(print->getScale(), 0);
    EXPECT_EQ(s->printCount, 1);

    vx::Node* next = printAt(kNailCentre + Vec2(20, 0));
    ASSERT_NE(next, nullptr) << "a print chosen after the eraser is placed";
    EXPECT_EQ(s->printDeleting, 0);
    // Full size shows that the touch placed a print and that the eraser did not act on it as well.
    EXPECT_FLOAT_EQ(next->getScale(), 1);
}

TEST_F(ToeTools, UndoRemovesTheNewestPrintSoTheNextOneIsTheOnlyNodeWithItsId) {
    openCategory(s, toe::kClipArt);
    ASSERT_NE(printAt(kNailCentre, 2), nullptr);
    ASSERT_NE(printAt(kNailCentre, 4), nullptr);
    advance(0.6f);
    tapOn(s->undoButton.get());
    step();
    // The two prints took 10000 and 10001, which left the counter at 10002. Undo hands 10001 back
    // for the next print to use.
    EXPECT_EQ(s->nextPrintId, 10001);
    EXPECT_EQ(s->getChildByTag(10001), nullptr) << "the undone print is gone";
    vx::Node* again = printAt(kNailCentre, 6);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->getTag(), 10001);
    // Looks the node up by tag again: finding flower 6 and not flower 4 shows that the undone
    // print left no second node with this id.
    EXPECT_EQ(picture(s->getChildByTag(10001)), "greyscaleImage_flowerPrint_6.png");

    // Undo down to none: the button dims and is disabled.
    for (int n = 0; n < 2; ++n) {
        advance(0.6f);
        tapOn(s->undoButton.get());
        step();
    }
    // Two prints were left, the first one and the one placed after the undo, so two more undos
    // bring the counter back to its start.
    EXPECT_EQ(s->nextPrintId, 10000);
    EXPECT_EQ(s->printUndo, 0);
    EXPECT_FALSE(s->undoButton->isEnabled());
}

}  // namespace

// The makeup scene played through by taps: one item of every kind, the
// pulsing next button once the last kind is in, and the record the later
// scenes read.
#include <gtest/gtest.h>

#include "bride/BrideRecords.h"
#include "tests/bride/MakeupHarness.h"

namespace {

using makeup::Face;
using makeup_test::MakeupHarness;

class MakeupRoad : public MakeupHarness {
  protected:
    bool pulsing() const { return view->nextButton()->getNumberOfRunningActions() > 0; }

    // One item of every kind of makeup but `left` (a step), by the player's taps.
    void everyKindBut(int left) {
        using namespace makeup;
        struct Kind {
            int step, page, tool, shelf, item;  // shelf -1: the tool puts it on
        };
        const Kind kinds[] = {
            {LensStep, 1, 0, LensShelf, 2},
            {LinerStep, 2, 0, ColourShelf, 1},
            {ShadowStep, 3, 1, Shadow2Shelf, 3},
            {LashStep, 4, 1, -1, 0},
            {LashColourStep, 5, 6, -1, 0},
            {LowerLashStep, 6, 0, -1, 0},
            {BlushStep, 7, 2, -1, 0},
            {LipStep, 10, 4, -1, 0},
            {EarringStep, 12, 0, EarringShelf, 1},
            {NecklaceStep, 12, 1, NecklaceShelf, 0},
        };
        for (const Kind& k : kinds) {
            if (k.step == left) continue;
            tapTool(k.page, k.tool);
            if (k.shelf >= 0) tapItem(k.shelf, k.item);
        }
    }
};

TEST_F(MakeupRoad, OneOfEveryKindMakesTheNextButtonPulseOnce) {
    bride::resetBrideLook();
    enter();
    advance(1.0f);

    tapTool(1, 0);  // lens case
    tapItem(makeup::LensShelf, 2);
    tapTool(2, 0);  // first eyeliner
    tapItem(makeup::ColourShelf, 1);
    tapTool(3, 1);  // second eye-shadow brush
    tapItem(makeup::Shadow2Shelf, 3);
    tapTool(4, 1);   // lash style 2
    tapTool(5, 6);   // lash colour 7
    tapTool(6, 0);   // lower lashes 1
    tapTool(7, 2);   // blush 3
    tapTool(8, 1);   // second-set blush 2
    tapTool(10, 4);  // lipstick 5
    tapTool(12, 0);  // earrings
    showItem(makeup::EarringShelf, 9);
    tapItem(makeup::EarringShelf, 9);
    tapTool(12, 1);  // necklaces
    ASSERT_EQ(bigBursts(), 0u);
    EXPECT_FALSE(pulsing());
    tapItem(makeup::NecklaceShelf, 0);
    for (int step = 0; step < makeup::kStepCount; ++step) EXPECT_EQ(view->stepFlag(step), 1) << step;
    EXPECT_FALSE(pulsing()) << "the last kind counts from the next touch on";
    EXPECT_EQ(bigBursts(), 0u);

    tapOn(view->face(Face::FaceBase));
    advance(0.2f);
    EXPECT_TRUE(pulsing());
    EXPECT_EQ(bigBursts(), 1u);
    advance(0.6f);
    EXPECT_LT(view->nextButton()->getScaleX(), 1.0f) << "the pulse squeezes the button";
    tapOn(view->face(Face::FaceBase));
    advance(1.0f);
    EXPECT_EQ(bigBursts(), 1u) << "it celebrates once";

    const int expected[20] = {3, 2, 0, 4, 2, 7, 1, 3, 5, 10, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0};
    for (int i = 0; i < 20; ++i) EXPECT_EQ(SelectedItem[i], expected[i]) << "entry " << i;
    EXPECT_EQ(faceShows(Face::Eyeball), "Phase3_Use_EyeLens3.png");
    EXPECT_EQ(faceShows(Face::Lashes), "Phase3_Use_Eyelash2_7.png");
    EXPECT_EQ(faceShows(Face::Earrings), "Phase3_Use_EarRings_10.png");
    EXPECT_EQ(faceShows(Face::Necklace), "Phase3_Use_Nexkless1.png");
    EXPECT_TRUE(faceShown(Face::Shadow2));
    EXPECT_FALSE(faceShown(Face::Shadow1));
    EXPECT_EQ(bride::lensPicture(), 3) << "the later scenes see the third lens";
}

// A tool of pages 4 to 9 ends the touch before the completion check, so when
// it is the last kind the pulse waits for the next touch; a lipstick is
// checked in the same touch.
TEST_F(MakeupRoad, ALashOrBlushTapAsTheLastKindLeavesThePulseToTheNextTouch) {
    struct Case {
        int step, page, tool;
        bool atOnce;
    };
    const Case cases[] = {
        {makeup::LashStep, 4, 0, false},      {makeup::LashColourStep, 5, 3, false},
        {makeup::LowerLashStep, 6, 5, false}, {makeup::BlushStep, 7, 0, false},
        {makeup::BlushStep, 8, 1, false},     {makeup::BlushStep, 9, 0, false},
        {makeup::LipStep, 10, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "page " << c.page);
        bride::resetBrideLook();
        enter();
        audio().log().clear();
        everyKindBut(c.step);
        goToPage(c.page);
        ASSERT_FALSE(pulsing());
        ASSERT_EQ(bigBursts(), 0u);

        tapTool(c.page, c.tool);
        for (int step = 0; step < makeup::kStepCount; ++step) ASSERT_EQ(view->stepFlag(step), 1) << step;
        EXPECT_EQ(pulsing(), c.atOnce);
        EXPECT_EQ(bigBursts(), c.atOnce ? 1u : 0u);

        tapOn(view->face(Face::FaceBase));
        advance(0.2f);
        EXPECT_TRUE(pulsing());
        EXPECT_EQ(bigBursts(), 1u);
    }
}

}  // namespace

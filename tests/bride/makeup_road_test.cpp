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

}  // namespace

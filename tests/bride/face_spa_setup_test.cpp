// The face spa as it opens: the bride's look reset, the lens record, the
// panel's first page growing in, the prompts, the tools built.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "app/Globals.h"
#include "bride/BrideRecords.h"
#include "bride/Phase2_SpaView.h"
#include "engine/scene/RenderTarget.h"
#include "engine/scene/Sprite.h"
#include "tests/bride/FaceSpaHarness.h"

namespace {

using bride_test::FaceSpaHarness;
using FaceSpaSetUp = FaceSpaHarness;

// Looks at the spa before any tool is used: what opening it does to the shared look records, when
// the first page and the prompts appear, and in what state the tools, canvases and marks are
// built. The look lives in globals that outlast a scene, so the tests fill them first and then see
// which entries enterSpa() overwrites. The lens test needs no scene and calls the record functions
// directly.
TEST_F(FaceSpaSetUp, OpeningResetsTheBrideLookButKeepsTheOtherDressEntries) {
    // The fill values give every entry its own number and avoid the reset values: makeup runs from
    // 3 to 22, never 0, and dress from 40 to 59, never 10 or 16. A kept entry therefore also
    // proves its index.
    for (int i = 0; i < 20; ++i) {
        SelectedItem[i] = i + 3;
        SelectedItemDs[i] = 40 + i;
    }
    isDress = 1;
    choise_hair = 4;
    choise_color_hair = 2;
    choise_four_hair = 3;
    choise_five_hair = 5;
    SelectedBand = 6;
    temp_ex_work = true;

    ASSERT_NE(enterSpa(), nullptr);

    for (int i = 0; i < 20; ++i) EXPECT_EQ(SelectedItem[i], 0) << "makeup entry " << i;
    EXPECT_EQ(SelectedItemDs[0], 10);
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(SelectedItemDs[i], 40 + i) << "dress entry " << i << " kept";
    for (int i = 4; i <= 9; ++i) EXPECT_EQ(SelectedItemDs[i], 16) << "dress entry " << i;
    for (int i = 10; i < 20; ++i) EXPECT_EQ(SelectedItemDs[i], 40 + i) << "dress entry " << i << " kept";
    EXPECT_EQ(isDress, 1) << "the dress switch is the dress-up's own";
    EXPECT_EQ(choise_hair, 1);
    EXPECT_EQ(choise_color_hair, 0);
    EXPECT_EQ(choise_four_hair, 0);
    EXPECT_EQ(choise_five_hair, 0);
    EXPECT_EQ(SelectedBand, 0);
    EXPECT_FALSE(temp_ex_work);
}

// The lens entry counts from 1, so the first lens is told apart from none.
TEST(LensRecord, EveryShelfPlaceReadsBackAsItsOwnPictureAndNoneStaysNone) {
    // The record is written for a place counted from 0 and read back as a picture counted from 1,
    // so place 0 gives picture 1 and 0 stays free to mean no lens.
    for (int place = 0; place < bride::kLensCount; ++place) {
        SelectedItem[bride::kLensItem] = bride::lensRecordFor(place);
        EXPECT_EQ(bride::lensPicture(), place + 1) << "shelf place " << place;
    }
    // Values outside the range of pictures, such as -1 and 11, must read as no lens too, not as an
    // index.
    for (int none : {0, bride::kNoLens, -1, 11}) {
        SelectedItem[bride::kLensItem] = none;
        EXPECT_EQ(bride::lensPicture(), 0) << none;
    }
    // A lens chosen before survives everything but the face spa.
    SelectedItem[bride::kLensItem] = bride::lensRecordFor(0);
    EXPECT_EQ(bride::lensPicture(), 1);
    bride::resetBrideLook();
    EXPECT_EQ(bride::lensPicture(), 0);
}

TEST_F(FaceSpaSetUp, PageOneGrowsInBetweenOneAndOneFifthSecondsAndPromptsPlayAtOneAndFour) {
    ASSERT_NE(enterSpa(), nullptr);
    for (int id = 1; id <= 36; ++id) {
        ASSERT_NE(spa->tool(id), nullptr) << id;
        EXPECT_EQ(spa->tool(id)->getScaleX(), 0.0f) << id;
    }
    // The waits add up to 0.98, 1.03 and 1.23 s: before the growth, inside it, where the scale
    // lies between 0 and 1, and after its end at 1.2 s.
    advance(0.98f);
    EXPECT_EQ(spa->tool(1)->getScaleX(), 0.0f) << "nothing shows in the first second";
    EXPECT_TRUE(effectPlays("IT'S TIME FOR THE SPA TREATMENT.mp3").empty());
    advance(0.05f);
    EXPECT_EQ(effectPlays("IT'S TIME FOR THE SPA TREATMENT.mp3").size(), 1u);
    EXPECT_GT(spa->tool(1)->getScaleX(), 0.0f);
    EXPECT_LT(spa->tool(1)->getScaleX(), 1.0f);
    advance(0.2f);
    for (int id = 1; id <= 5; ++id) {
        EXPECT_FLOAT_EQ(spa->tool(id)->getScaleX(), 1.0f) << id;
        EXPECT_FLOAT_EQ(spa->tool(id)->getScaleY(), scaleY) << id;
    }
    for (int id = 6; id <= 36; ++id) EXPECT_EQ(spa->tool(id)->getScaleX(), 0.0f) << id;
    // This brings the clock to 3.93 s, just before the second prompt; the next 0.1 s takes it to
    // 4.03 s.
    advance(2.7f);
    EXPECT_TRUE(effectPlays("SELECT YOUR FAVORITE SOAP .mp3").empty());
    advance(0.1f);
    EXPECT_EQ(effectPlays("SELECT YOUR FAVORITE SOAP .mp3").size(), 1u);
}

TEST_F(FaceSpaSetUp, EveryToolThatCanBeTakenUpHasItsPictureInTheHandParked) {
    ASSERT_NE(enterSpa(), nullptr);
    // These places have no sprite for the hand, so hand() returns null for them and callers must
    // not use it unchecked.
    const int picturesOnly[] = {6, 11, 13, 17, 20, 23, 26, 29, 33, 35};
    for (int id = 4; id <= 36; ++id) {
        const bool pictureOnly =
            std::find(std::begin(picturesOnly), std::end(picturesOnly), id) != std::end(picturesOnly);
        if (pictureOnly) {
            EXPECT_EQ(spa->hand(id), nullptr) << id;
            continue;
        }
        ASSERT_NE(spa->hand(id), nullptr) << id;
        // A tool at rest is parked far off to the right instead of being removed, so its sprite
        // exists from the start.
        EXPECT_GE(spa->hand(id)->getPositionX(), 100000.0f) << id;
    }
    EXPECT_TRUE(spa->hand(14)->isFlippedX());
    EXPECT_FLOAT_EQ(spa->hand(31)->getRotation(), 70.0f);
    EXPECT_EQ(spa->tool(34)->getOpacity(), 0) << "the glow brush's place is an invisible touch area";
    // Towels start dimmed; the first one turns opaque when the shower before it is finished.
    for (int towel : {5, 8, 15}) EXPECT_EQ(spa->tool(towel)->getOpacity(), 150) << towel;
    EXPECT_FLOAT_EQ(spa->tool(1)->getAnchorPoint().y, 0.0f);
    EXPECT_FALSE(spa->mask()->isVisible());
    EXPECT_FALSE(spa->glow()->isVisible());
    ASSERT_NE(spa->maskTarget(), nullptr);
    ASSERT_NE(spa->glowTarget(), nullptr);
    EXPECT_EQ(spa->maskTarget()->getTag(), 1);
    EXPECT_EQ(spa->glowTarget()->getTag(), 1);
    EXPECT_EQ(spa->maskTarget()->getPixelsWide(), 768);
    EXPECT_EQ(spa->maskTarget()->getPixelsHigh(), 1024);
    for (int i = 0; i < spa::kBubbles; ++i) EXPECT_FALSE(spa->bubble(i)->isVisible());
    // The canvas is 1024 high, so a mark at 4100 lies far beyond any stroke on it. Painting tests
    // have to leave this mark out.
    EXPECT_FLOAT_EQ(spa->mark(spa::kUnreachableMark)->getPositionY(), 4100.0f);
    EXPECT_FLOAT_EQ(spa->mark(spa::kUnreachableMark)->getPositionX(), 324.0f);
}

}  // namespace

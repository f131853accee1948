// Wearing in the dress-up: dropping jewellery on the character (and beside
// it), taking it off, the hair and sari taps, praise and completion, and the
// ways out.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/Globals.h"
#include "common/HelperFunctions.h"
#include "common/HintAnimation.h"
#include "engine/base/Random.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Transition.h"
#include "salon/Camera_fnal_main.h"
#include "tests/salon/DressupHarness.h"

namespace {

using namespace salon::dressup;
using salon_test::picture;

// Drives the dress-up through touches made by the harness, then checks the result where it lands:
// the pictures on the character, the global item and done tables, the thumbnails, and the logs of
// sounds and host calls. Most tests open the view, let it settle, wear or drop pieces, and step
// the clock in frames, because locks, flights and cool-downs are timed. A lift near the worn spot
// puts a jewel on, while a miss or a cancel sends it back to its thumbnail under a touch lock.
// Hair and sari need just a tap.
class DressupWear : public salon_test::DressupHarness {
  protected:
    DressUpView* openAndSettle() {
        DressUpView* d = open();
        advance(0.4f);
        return d;
    }
    // Counts from the last clearing of the log, so a test that wants a fresh count has to clear
    // the log first.
    std::size_t praiseVoices() const {
        std::size_t n = 0;
        for (const vx::AudioLogEntry& e : audio().log().entries())
            if (e.kind == vx::AudioLogEntry::Kind::PlayEffect &&
                std::find_if(kPraiseVoices.begin(), kPraiseVoices.end(),
                             [&e](const char* v) { return e.file == v; }) != kPraiseVoices.end())
                ++n;
        return n;
    }
    // A drag of the tool's thumbnail whose picture ends `offset` from the worn spot.
    void dropBeside(int tool, int slot, const vx::Vec2& offset) {
        // The dragged picture rides I5_Height above the finger, so the finger's target is lowered
        // by that amount. An offset of (0, -300) puts the finger at spot.y - 300 - I5_Height and
        // the picture 300 below the worn spot.
        const vx::Vec2 spot = view()->wornPicture(tool)->getPosition();
        dragThumb(tool, slot, vx::Vec2(spot.x + offset.x, spot.y + offset.y - I5_Height));
    }
};

// The slot indexes Menage_ALl_Item and doneIndex indexes isToolDone. Neither can be worked out
// from the tool number: tool 6 uses 13 for both, while tool 7 uses slot 15 and done flag 6.
struct Jewel {
    int tool, slot, doneIndex;
    const char* worn;
    const char* sparkle;
};

class DressupJewels : public DressupWear, public ::testing::WithParamInterface<Jewel> {};

TEST_P(DressupJewels, ADropOnTheSpotPutsThePieceOn) {
    const Jewel j = GetParam();
    DressUpView* d = openAndSettle();
    // Thumbnail 0 stands for none, so thumbnail 3 is item 2. That is why the slot holds 2 and the
    // expected file names end in _2.
    wear(j.tool, 3);
    SpriteWithHue* worn = d->wornPicture(j.tool);
    EXPECT_TRUE(worn->isVisible());
    EXPECT_EQ(picture(worn), j.worn);
    EXPECT_EQ(picture(d->character().wornSparkle(j.tool)), j.sparkle);
    EXPECT_EQ(Menage_ALl_Item[j.slot], 2);
    EXPECT_EQ(d->wornByTool(j.tool), 2);
    EXPECT_TRUE(isToolDone[j.doneIndex]);
    EXPECT_TRUE(d->usedThisVisit(j.tool));
    EXPECT_FALSE(d->thumb(j.tool - 1, 3)->isVisible());  // the worn item's thumbnail
    // An accepted drop gives up the drag picture at once; after a miss it lives on for the flight
    // back.
    EXPECT_EQ(d->dragPicture(), nullptr);
    EXPECT_TRUE(dispatcher()->isEnabled());  // an accepted drop does not lock
    advance(0.2f);
    EXPECT_EQ(effectPlays("PARTICLE 1.mp3").size(), 1u);
}

// The expected names are spelled out in full because they follow no single pattern: the tikka's
// begin with Dress_Used and the others with Dressup_Used.
INSTANTIATE_TEST_SUITE_P(
    Tools, DressupJewels,
    ::testing::Values(
        Jewel{3, 7, 3, "Dressup_Used_earring_2.png", "Dressup_Used_earring_P_2.png"},
        Jewel{4, 11, 4, "Dressup_Used_Long_Nacklash_2.png", "Dressup_Used_Long_Nacklash_P_2.png"},
        Jewel{5, 12, 5, "Dressup_Used_Middal_Nacklash_2.png", "Dressup_Used_Middal_Nacklash_P_2.png"},
        Jewel{6, 13, 13, "Dressup_Used_Up_Nacklash_2.png", "Dressup_Used_Up_Nacklash_P_2.png"},
        Jewel{7, 15, 6, "Dressup_Used_Bajubandh_2.png", "Dressup_Used_Bajubandh_P_2.png"},
        Jewel{8, 16, 7, "Dressup_Used_Bangels_2.png", "Dressup_Used_Bangels_P_2.png"},
        Jewel{9, 18, 9, "Dressup_Used_Kandoro_2.png", "Dressup_Used_Kandoro_P_2.png"},
        Jewel{10, 10, 10, "Dressup_Used_nosepin_2.png", "Dressup_Used_nosepin_P_2.png"},
        Jewel{11, 9, 11, "Dress_Used_tikko_2.png", "Dress_Used_tikko_P_2.png"}));

// The drop test is the dragged picture's box against the worn spot: a piece
// dropped just inside half its width lands, just outside flies back.
TEST_F(DressupWear, TheDropEdgeIsHalfThePicturesWidth) {
    DressUpView* d = openAndSettle();
    // If the picture were 40 wide, half would be 20: a drop 22 to the side leaves the spot 2
    // outside the box, and one at 18 leaves it 2 inside.
    const float half = d->wornPicture(10)->getContentSize().width / 2;
    dropBeside(10, 1, vx::Vec2(half + 2, 0));
    step();
    EXPECT_FALSE(d->wornPicture(10)->isVisible());
    // The miss has locked touch for kLongLock. Without this wait the second drag would be ignored
    // and the test would fail for the wrong reason.
    advance(kLongLock + 2 * kFrame);
    dropBeside(10, 1, vx::Vec2(half - 2, 0));
    step();
    EXPECT_TRUE(d->wornPicture(10)->isVisible());
}

TEST_F(DressupWear, AMissedDropFliesBackAndLocksTouch) {
    DressUpView* d = openAndSettle();
    chooseTool(4);
    advance(2.0f);
    dropBeside(4, 2, vx::Vec2(0, -300));
    vx::Sprite* drag = d->dragPicture();
    // The picture has to outlive the lift, since the checks below follow it during its flight.
    ASSERT_NE(drag, nullptr);
    vx::Sprite* thumb = d->thumb(3, 2);
    EXPECT_FALSE(thumb->isVisible());
    EXPECT_FALSE(dispatcher()->isEnabled());
    EXPECT_FALSE(d->wornPicture(4)->isVisible());
    // 50 is what the slot holds with nothing worn; picking none writes the same value.
    EXPECT_EQ(Menage_ALl_Item[11], 50);
    // The flight lasts 0.2 s. This stops two frames short of its end, and the three steps below
    // carry it one frame past, where the thumbnail replaces the drag picture.
    step(framesFor(0.2f) - 2);
    EXPECT_FALSE(thumb->isVisible());
    EXPECT_NE(drag->getPosition(), thumb->getPosition());
    step(3);
    EXPECT_TRUE(thumb->isVisible());
    EXPECT_EQ(drag->getPosition(), thumb->getPosition());
    EXPECT_FALSE(drag->isVisible());
    // The hint starts again (tool 4 not done yet), and the lock holds 1.0 s.
    bool hinting = false;
    for (vx::Node* n : d->hintLayer()->getChildren())
        if (n->getNumberOfRunningActions() > 0) hinting = true;
    EXPECT_TRUE(hinting);
    // The steps so far come to framesFor(0.2f) + 1, so this brings the total to
    // framesFor(kLongLock) - 1. At 60 frames a second that is 10 + 3 + 46 = 59, and the next step
    // makes 60.
    step(framesFor(kLongLock) - framesFor(0.2f) - 2);  // a frame before the lock ends
    EXPECT_FALSE(dispatcher()->isEnabled());
    step();
    EXPECT_TRUE(dispatcher()->isEnabled());
}

// A touch the system takes away over the worn spot, where a lift would wear
// the piece: it flies back instead, and the next drag still wears it.
TEST_F(DressupWear, ACancelledDragOnTheSpotFliesBackWearingNothing) {
    DressUpView* d = openAndSettle();
    chooseTool(4);
    advance(2.0f);
    // The thumbnail must be on the page in view, or the touch would not find it.
    pageTo(2);
    const vx::Vec2 spot = d->wornPicture(4)->getPosition();
    const vx::Vec2 onSpot = onScreen(vx::Vec2(spot.x, spot.y - I5_Height));
    touchDown(seen(d->thumb(3, 2)));
    touchMove(onSpot);
    vx::Sprite* drag = d->dragPicture();
    ASSERT_NE(drag, nullptr);
    // Proves that a lift here would count as a hit. If the picture missed the spot, the cancel
    // would look right without having been tested.
    ASSERT_TRUE(drag->getBoundingBox().containsPoint(spot));
    touchCancel(onSpot);
    EXPECT_FALSE(d->wornPicture(4)->isVisible());
    EXPECT_EQ(Menage_ALl_Item[11], 50);
    EXPECT_FALSE(d->usedThisVisit(4));
    // Long enough for the 0.2 s flight, but the touch lock is still on.
    advance(0.25f);
    EXPECT_TRUE(d->thumb(3, 2)->isVisible()) << "flown back";
    EXPECT_FALSE(drag->isVisible());
    // Lets the rest of the lock run out, so that the drag inside wear() is taken.
    advance(kLongLock);
    wear(4, 2);
    EXPECT_TRUE(d->wornPicture(4)->isVisible());
}

TEST_F(DressupWear, ANewPieceOrNoneBringsTheWornThumbnailBack) {
    DressUpView* d = openAndSettle();
    wear(3, 1);
    // The thumbnail rows count from 0 and the tools from 1, so row 2 belongs to tool 3.
    EXPECT_FALSE(d->thumb(2, 1)->isVisible());
    wear(3, 2);
    // Changing pieces has to restore the old thumbnail as well as hide the new one, otherwise item
    // 0 could not be chosen again.
    EXPECT_TRUE(d->thumb(2, 1)->isVisible());
    EXPECT_FALSE(d->thumb(2, 2)->isVisible());
    EXPECT_EQ(picture(d->wornPicture(3)), "Dressup_Used_earring_1.png");
    // None: a touch on thumbnail 0 takes the piece off at once.
    tapAndWait(d->thumb(2, 0), 0);
    EXPECT_FALSE(d->wornPicture(3)->isVisible());
    EXPECT_TRUE(d->thumb(2, 2)->isVisible());
    EXPECT_EQ(d->wornByTool(3), kNoneWorn);
    EXPECT_EQ(Menage_ALl_Item[7], 50);
    // Thumbnail 0 has nothing to carry, so touching it leaves no drag picture behind.
    EXPECT_EQ(d->dragPicture(), nullptr);
}

TEST_F(DressupWear, HairAndSariAreWornByATap) {
    DressUpView* d = openAndSettle();
    tapThumb(1, 3);
    EXPECT_EQ(picture(d->character().wornHair()), "Dressup_Used_eye_Hair_2.png");
    EXPECT_EQ(Menage_ALl_Item[3], 2);
    EXPECT_TRUE(isToolDone[1]);
    EXPECT_GT(d->thumb(0, 3)->getNumberOfRunningActions(), 0u);  // marks the choice
    // Hair cannot be taken off: the none entry puts on the default picture, number 9, while the
    // slot still records 50.
    tapThumb(1, 0);
    EXPECT_EQ(picture(d->character().wornHair()), "Dressup_Used_eye_Hair_9.png");
    EXPECT_EQ(Menage_ALl_Item[3], 50);

    // Sari 6 (thumbnail 7) hides the right hand; every other one shows it.
    struct Sari {
        int thumb;
        bool hand;
        const char* front;
    };
    // The order matters. The hand must come back from hidden twice, once through an ordinary sari
    // and once through the default. The last row leaves item 0 on for the check of the back
    // picture after the loop.
    for (Sari s : {Sari{7, false, "Dressup_Used_saree_6.png"}, Sari{8, true, "Dressup_Used_saree_7.png"},
                   Sari{7, false, "Dressup_Used_saree_6.png"}, Sari{0, true, "Defult_Saree.png"},
                   Sari{1, true, "Dressup_Used_saree_0.png"}}) {
        tapThumb(2, s.thumb);
        EXPECT_EQ(d->character().handRight()->isVisible(), s.hand) << s.thumb;
        EXPECT_EQ(picture(d->character().sareeFront()), s.front);
        EXPECT_TRUE(d->character().sareeBack()->isVisible());
    }
    EXPECT_EQ(picture(d->character().sareeBack()), "Saree_Back_0.png");
}

TEST_F(DressupWear, TheSliderDragRecoloursTheSari) {
    DressUpView* d = openAndSettle();
    chooseTool(2);
    step();
    vx::Slider* slider = d->hueSlider();
    const vx::Size size = slider->getContentSize();
    // The points are taken in the slider's own space and then converted, so the drag runs along
    // its length however it is turned or scaled.
    const vx::Vec2 from = slider->convertToWorldSpace(vx::Vec2(size.width * 0.1f, size.height / 2));
    const vx::Vec2 to = slider->convertToWorldSpace(vx::Vec2(size.width * 0.6f, size.height / 2));
    drag(from, to);
    step();
    // The full length stands for 6.8, so 60% of it gives 4.08. The tolerance allows for rounding
    // on the way through screen coordinates.
    EXPECT_NEAR(Color_Piker[14], 0.6f * 6.8f, 0.05f);
    EXPECT_FLOAT_EQ(d->character().sareeFront()->getHue(), Color_Piker[14]);
    EXPECT_FLOAT_EQ(d->character().sareeBack()->getHue(), Color_Piker[14]);
    EXPECT_EQ(d->currentTool(), 2);  // the slider took the touch, not the panels
}

TEST_F(DressupWear, PraiseWaitsTwoSecondsAndOneDrawInFourIsSilent) {
    DressUpView* d = openAndSettle();
    vx::rng().script({18});
    d->Appreciation();
    EXPECT_EQ(effectPlays("wondeful.mp3").size(), 1u);
    // Bait for a draw that should not happen. It stays queued, which is why the script is cleared
    // before the next value is set.
    vx::rng().script({5});
    d->Appreciation();  // within the cool-down: nothing drawn, nothing played
    EXPECT_EQ(praiseVoices(), 1u);
    advance(2.0f + kFrame);
    vx::rng().clearScript();
    vx::rng().script({19});  // silent, but the cool-down starts
    d->Appreciation();
    EXPECT_EQ(praiseVoices(), 1u);
    // The background still reacts when the draw is silent, so only the voice is left out.
    EXPECT_GT(d->dressBackground()->getNumberOfRunningActions(), 0u);
    advance(2.0f + kFrame);
    vx::rng().script({25 + 6});
    d->Appreciation();
    EXPECT_EQ(effectPlays("it suits me.mp3").size(), 1u);
    vx::rng().clearScript();

    // Two wears within 2 s: at most one voice.
    advance(2.0f + kFrame);
    audio().log().clear();
    wear(3, 1);
    wear(3, 2);
    // The script has been cleared, so the draw is random and may be silent. That makes the bound
    // zero or one voice.
    EXPECT_LE(praiseVoices(), 1u);
}

TEST_F(DressupWear, ElevenRealPicksCompleteOnceAndDefaultsNeverCount) {
    DressUpView* d = openAndSettle();
    tapThumb(2, 1);
    // Tools 3 to 11 are nine picks and the sari makes ten, so the hair below is the eleventh.
    for (int tool = 3; tool <= 11; ++tool) wear(tool, 1);
    // Taking the tikka off does not undo its earlier use. If it did, the hair would bring the
    // count to ten and the phase would stay open.
    tapAndWait(d->thumb(kTikkaTool - 1, 0), 0);  // none: no count, and the tikka had its use
    EXPECT_FALSE(d->isPhaseDone());
    tapThumb(1, 2);
    EXPECT_TRUE(d->isPhaseDone());
    advance(0.6f);
    EXPECT_EQ(effectPlays("PARTICLE.mp3").size(), 1u);
    EXPECT_EQ(effectPlays(kCelebrationVoice).size(), 1u);
    EXPECT_NE(d->menuButton()->getActionByTag(kPulseTag), nullptr);
    // Another wear after completion must not start the celebration again, so the counts below stay
    // at one.
    wear(4, 3);
    advance(1.0f);
    EXPECT_EQ(effectPlays("PARTICLE.mp3").size(), 1u);
    EXPECT_EQ(effectPlays(kCelebrationVoice).size(), 1u);
}

TEST_F(DressupWear, NextOpensThePhotoSceneWithTheMirroredButtonPulsing) {
    DressUpView* d = openAndSettle();
    tapOn(d->nextButton());
    vx::Sprite* next = d->nextButton();
    EXPECT_FALSE(d->touchListener()->isEnabled());
    EXPECT_NE(dynamic_cast<vx::TransitionScene*>(running()), nullptr);
    // The old scene's button is read here, so these frames must fall within the transition.
    for (int i = 0; i < 20; ++i) {
        step();
        // A negative x scale is what mirrors the picture. A pulse towards a positive scale would
        // flip the arrow, so the sign has to hold in each frame.
        EXPECT_LT(next->getScaleX(), 0) << i;
    }
    EXPECT_NE(waitFor<Camera_fnal_main>(2.0f), nullptr);
}

TEST_F(DressupWear, HomeWaitsAndAsksForTheAdvertisement) {
    DressUpView* d = openAndSettle();
    tapOn(d->menuButton());
    EXPECT_FALSE(dispatcher()->isEnabled());
    // The request comes 0.4 s after the tap. Two frames before that nothing has been asked, and
    // two frames later there is exactly one call.
    step(framesFor(0.4f) - 2);
    EXPECT_EQ(hostCalls("showInterstitialAd"), 0u);
    step(2);
    EXPECT_EQ(hostCalls("showInterstitialAd"), 1u);
    advance(0.3f);
    EXPECT_EQ(view(), nullptr);
}

}  // namespace

// The jewellery series as a player walks it with real taps: the chooser's
// second thumbnail, the selection, each board it opens and back, and the
// back button to the chooser.
#include <gtest/gtest.h>

#include "front/OtherLevelScreen.h"
#include "tests/jewellery/JewelleryHarness.h"

namespace {

class Road : public jewellery_test::JewelleryHarness {
  protected:
    // Steps frame by frame until a layer of type T is running. T is checked before the step, so a
    // layer already there costs no frame.
    template <class T>
    T* waitFor(float seconds) {
        for (int frame = 0; frame < framesFor(seconds); ++frame) {
            if (T* layer = runningLayer<T>()) return layer;
            step();
        }
        // Looks once more after the last step, so a layer that came in that frame still counts.
        // Null means the time ran out, and callers assert on it.
        return runningLayer<T>();
    }
};

TEST_F(Road, ChooserSelectionEachBoardAndBack) {
    enter(OtherLevelScreen::createScene());
    auto* chooser = runningLayer<OtherLevelScreen>();
    ASSERT_NE(chooser, nullptr);
    advance(2.3f);
    tapOn(chooser->thumbnail(2));
    jewlery_selection_phase* selection = waitFor<jewlery_selection_phase>(1.0f);
    ASSERT_NE(selection, nullptr);
    advance(1.0f);

    struct Visit {
        int kind;
        bool viaNextArrow;
    };
    // Kind 1 lies in the middle when the selection opens; kind 3 needs one step of the next arrow
    // first.
    for (const Visit& v : {Visit{1, false}, Visit{3, true}}) {
        SCOPED_TRACE(v.kind);
        advance(0.1f);
        vx::Sprite* card = selection->Crown_Card.get();
        if (v.viaNextArrow) {
            tapOn(selection->Next_Arrow.get());
            advance(1.05f);
            card = selection->Breslet_Card.get();
        }
        tapOn(card);
        JewelleryDesignView* board = waitFor<JewelleryDesignView>(1.1f);
        ASSERT_NE(board, nullptr);
        EXPECT_EQ(JewelleryNo, v.kind);
        EXPECT_EQ(board->categoryCount(), v.kind == 1 ? 5u : 6u);
        advance(1.0f);
        tapOn(board->Menu_Sprite.get());
        step();
        // The board replaced the scene that held the old pointer, so the selection is looked up
        // anew for the next pass.
        selection = runningLayer<jewlery_selection_phase>();
        ASSERT_NE(selection, nullptr) << "the menu sprite leaves at once";
        advance(1.05f);
    }

    advance(1.0f);
    tapOn(selection->Back_Item.get());
    EXPECT_NE(waitFor<OtherLevelScreen>(1.2f), nullptr);
    // One advertisement for the whole walk: the two returns from a board ask for none.
    EXPECT_EQ(hostCalls("showInterstitialAd"), 1u);
}

}  // namespace

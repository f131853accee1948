#pragma once
// The face spa's fixture: the bride fixture with a face spa running, and the
// player's gestures on it in design coordinates (where things show on screen).
#include <gtest/gtest.h>

#include "bride/Phase2_SpaView.h"
#include "engine/scene/Sprite.h"
#include "tests/bride/BrideHarness.h"

namespace bride_test {

class FaceSpaHarness : public BrideHarness {
  protected:
    Phase2_SpaView* enterSpa() {
        runScene(Phase2_SpaView::createScene());
        spa = runningLayer<Phase2_SpaView>();
        return spa;
    }

    // Taps a panel arrow and lets its squash finish, so the next tap counts.
    void turn(bool forward) {
        tapOn(forward ? spa->nextArrow() : spa->prevArrow());
        advance(0.45f);
    }
    // Turns forward until page `n`.
    void goToPage(int n) {
        while (spa->currentPage() < n) turn(true);
        advance(0.3f);  // the page's tools grow in
    }

    // Every step flag set (the two earned on the unreachable page included).
    static Phase2_SpaView::Steps allSteps() {
        return {true, true, true, true, true, true, true, true, true,
                true, true, true, true, true, true, true, true};
    }

    // A drag in `moves` even steps, one frame each, without lifting at the end.
    void stroke(const vx::Vec2& from, const vx::Vec2& to, int moves) {
        for (int i = 1; i <= moves; ++i) touchMove(from + (to - from) * (static_cast<float>(i) / moves));
    }

    Phase2_SpaView* spa = nullptr;
};

}  // namespace bride_test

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

    // Puts the finger down on a panel tool where it shows (nothing lifts it).
    void takeUp(int id) { touchDown(seen(spa->tool(id))); }

    // One move with the finger where the brush must be to stand on each
    // coverage mark that can be reached; `brushOffset` is where the stroke's
    // end (where the brush is left after painting) sits from the finger.
    void paintEveryMark(const vx::Vec2& brushOffset) {
        for (int i = 0; i < spa::kCoverageMarks; ++i)
            if (i != spa::kUnreachableMark) touchMove(spa::kCoveragePoints[i] - brushOffset);
    }
    static vx::Vec2 blueBrush() { return {-70, 125}; }
    static vx::Vec2 orangeBrush() { return {-75, 115}; }
    static vx::Vec2 glowBrush() { return {0, 65}; }

    // The finger where the shower's probe lies over the face.
    static vx::Vec2 showerOnFace() { return {520, 500}; }
    // The finger where the towel's wiping square covers drop `i`.
    static vx::Vec2 towelOverDrop(int i) { return spa::kDropPoints[i] + vx::Vec2(-70, -120); }
    void wipeEveryDrop() {
        for (int i = 0; i < spa::kDrops; ++i) touchMove(towelOverDrop(i));
    }
    // The finger where an eye-mask piece in the hand lies over each eye.
    static vx::Vec2 pieceOverLeftEye() { return {305, 471}; }
    static vx::Vec2 pieceOverRightEye() { return {455, 467}; }

    // Steps frames until `done` holds, at most `seconds`; whether it held.
    template <class Done>
    bool stepUntil(Done done, float seconds) {
        for (int frame = 0; frame < framesFor(seconds); ++frame) {
            if (done()) return true;
            step();
        }
        return done();
    }

    Phase2_SpaView* spa = nullptr;
};

}  // namespace bride_test

#pragma once
// The hair salon played by touches: opened and loaded, the potion poured,
// tools paged to and armed, combing and colouring strokes over the hair, and
// the crown puzzle's pieces dragged to their places. Points given in the
// salon's (or the puzzle's) own space are carried to where the player sees
// them through the layers' squashes.
#include <string>

#include "app/Globals.h"
#include "bride/Hairband_Popup.h"
#include "bride/hair_salon.h"
#include "bride/hair_salonData.h"
#include "common/SkeletonDataCache.h"
#include "tests/bride/BrideHarness.h"

namespace bride_test {

class HairSalonPlay : public BrideHarness {
  public:
    using Vec2 = vx::Vec2;

  protected:
    void SetUp() override {
        BrideHarness::SetUp();
        SkeletonDataCache::install();
    }
    void TearDown() override {
        SkeletonDataCache::uninstall();
        SkeletonDataCache::forgetProcessData();
        BrideHarness::TearDown();
    }

    // Opened and past its 3 s of loading.
    hair_salon* openLoaded() {
        if (running()) {
            director()->replaceScene(hair_salon::createScene());
            step();
        } else {
            runScene(hair_salon::createScene());
        }
        salon = runningLayer<hair_salon>();
        advance(hair_salon_data::kLoadingTime);
        return salon;
    }
    // Loaded, the potion poured and the 3.5 s after it waited out: the hair
    // has grown and the tool panel is in with the comb on show.
    hair_salon* openPoured() {
        openLoaded();
        pourAt(Vec2(452, 785));
        advance(hair_salon_data::kPourLock);
        return salon;
    }

    Vec2 onScreen(const Vec2& salonPoint) const { return salon->convertToWorldSpace(salonPoint); }
    // Grabs the potion and carries it (one move) to `salonPoint`.
    void pourAt(const Vec2& salonPoint) {
        touchDown(seen(salon->potion()));
        touchMove(onScreen(salonPoint));
    }

    // The finger on the tool on show, tapped and released in place (the side
    // panel opens or closes with the release).
    void tapTool(int k) { tapOn(salon->tool(k)); }
    // The right or left tool arrow, then its 2 s lock waited out.
    void pageTools(bool right) {
        tapOn(right ? salon->rightToolArrow() : salon->leftToolArrow());
        advance(hair_salon_data::kToolArrowLock);
    }

    // A finger put on the tool on show and moved `moves` times over the hair
    // (the carried tool then covers the hair rectangle), left down.
    void strokeHair(int k, int moves) {
        touchDown(seen(salon->tool(k)));
        strokeMore(moves);
    }
    void strokeMore(int moves) {
        for (int i = 0; i < moves; ++i) {
            touchMove(onScreen(Vec2(393 + (i % 2) * 4, 474)));
        }
    }
    void lift() { touchUp(onScreen(Vec2(393, 474))); }

    static float alpha(vx::skel::SkeletonNode* skeleton, const std::string& slot) {
        vx::skel::Slot* found = skeleton->findSlot(slot);
        return found ? found->getColor().a : -1;
    }
    float styleAlpha(const std::string& slot) const { return alpha(salon->styleSkeleton(), slot); }
    float growAlpha(const std::string& slot) const { return alpha(salon->growSkeleton(), slot); }
    static bool parked(vx::Node* node) { return node->getPositionX() < 0 || node->getPositionX() > 768; }

    // --- the crown puzzle ----------------------------------------------------------
    Hairband_Popup* puzzle() const { return HairBandPopup; }
    Vec2 inPuzzle(const Vec2& point) const { return puzzle()->convertToWorldSpace(point); }
    // Piece k taken up from the tray and moved (one move) so that it lies on
    // the place of piece `to`, the finger left down.
    void carryPiece(int k, int to) {
        touchDown(inPuzzle(puzzle()->start(k)));
        touchMove(inPuzzle(puzzle()->target(to) - Vec2(0, crown_puzzle_data::kLift)));
    }
    // Every piece placed in turn, each after the 1 s input lock of the last.
    void placeAll() {
        for (int k = 1; k <= puzzle()->pieceCount(); ++k) {
            carryPiece(k, k);
            touchUp(inPuzzle(puzzle()->target(k)));
            advance(crown_puzzle_data::kPlaceLock);
        }
    }

    hair_salon* salon = nullptr;
};

}  // namespace bride_test

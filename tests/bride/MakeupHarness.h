#pragma once
// The makeup scene's fixture: the bride fixture with the scene entered from a
// given record, and taps on its tools, shelves and pages as the player makes
// them (each followed by the wait its input lock needs).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Globals.h"
#include "bride/Phase3_MakeupView.h"
#include "common/ParticleSetup.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "tests/bride/BrideHarness.h"

namespace makeup_test {

using makeup::Face;

class MakeupHarness : public bride_test::BrideHarness {
  protected:
    // Longer than every input lock of the scene (the eyeliner buttons' 1.0 s).
    static constexpr float kSettle = 1.05f;

    // The scene as the first one, or replacing the one that runs (built from
    // the record as it stands now).
    Phase3_MakeupView* enter() {
        if (running()) {
            // A lock the old scene left would never be lifted: its timer went with it.
            dispatcher()->setEnabled(true);
            director()->replaceScene(Phase3_MakeupView::createScene());
            step();
        } else {
            runScene(Phase3_MakeupView::createScene());
        }
        view = runningLayer<Phase3_MakeupView>();
        EXPECT_NE(view, nullptr);
        return view;
    }
    static std::string pictureOf(vx::Sprite* sprite) {
        return sprite && sprite->getTexture() ? sprite->getTexture()->getPath() : "";
    }
    std::string faceShows(Face f) const { return pictureOf(view->face(f)); }
    bool faceShown(Face f) const { return view->face(f)->isVisible(); }

    // Turns the bottom panel to page n by the paging buttons.
    void goToPage(int n) {
        for (int turns = 0; view->currentPage() != n; ++turns) {
            ASSERT_LT(turns, makeup::kPageCount) << "the page does not turn";
            tapSeen(view->currentPage() < n ? view->nextPageButton() : view->prevPageButton());
            advance(0.55f);
        }
    }
    // Taps what the player sees; hit tests alone would also take a hidden node.
    void tapSeen(vx::Node* node) {
        EXPECT_TRUE(node->isVisibleInTree()) << "tapping a node that is not drawn";
        tapOn(node);
    }
    void tapTool(int page, int k, float wait = kSettle) {
        goToPage(page);
        tapSeen(view->pageTarget(page, k));
        advance(wait);
    }
    void tapItem(int shelf, int i, float wait = kSettle) {
        tapSeen(view->shelfItem(shelf, i));
        advance(wait);
    }
    // Scrolls shelf s down until item i is among the four shown.
    void showItem(int shelf, int i) {
        for (int presses = 0; view->shelfNextIndex(shelf) <= i; ++presses) {
            ASSERT_LT(presses, 4) << "the shelf does not scroll";
            tapSeen(view->downArrow(shelf));
            advance(0.55f);
        }
    }
    std::size_t praises() const {
        std::size_t n = 0;
        for (const vx::AudioLogEntry& e : audio().log().entries())
            if (e.kind == vx::AudioLogEntry::Kind::PlayEffect && e.file.rfind("Phase5_Appretiation", 0) == 0)
                ++n;
        return n;
    }
    std::size_t smallBursts() const { return effectPlays("PARTICLE 1.mp3").size(); }
    // The bursts played so far, oldest first.
    std::vector<vx::ParticleSystem*> bursts() const {
        return childrenOf<vx::ParticleSystem>(view->particles());
    }
    std::size_t bigBursts() const { return effectPlays("PARTICLE.mp3").size(); }

    Phase3_MakeupView* view = nullptr;
};

}  // namespace makeup_test

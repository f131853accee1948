#pragma once
// The jewellery scenes' fixture: the front fixture (globals as start-up
// leaves them, the scene-switch wrapper, a recording host) with helpers to
// open the selection and a board of a kind, and to touch a node where the
// player sees it.
#include <gtest/gtest.h>

#include <string>

#include "app/Globals.h"
#include "engine/scene/Node.h"
#include "jewellery/Character_With_Jewellery.h"
#include "jewellery/JewelleryDesignView.h"
#include "jewellery/jewlery_selection_phase.h"
#include "tests/front/FrontHarness.h"

namespace jewellery_test {

class JewelleryHarness : public front_test::FrontHarness {
  protected:
    // Runs (or replaces the running scene with) the scene and steps a frame.
    void enter(vx::Scene* scene) {
        if (running()) {
            director()->replaceScene(scene);
            step();
        } else {
            runScene(scene);
        }
    }
    jewlery_selection_phase* openSelection() {
        enter(jewlery_selection_phase::createScene());
        return runningLayer<jewlery_selection_phase>();
    }
    JewelleryDesignView* openBoard(int kind) {
        JewelleryNo = kind;
        enter(JewelleryDesignView::createScene());
        return runningLayer<JewelleryDesignView>();
    }
    Character_With_Jewellery* openCharacter() {
        enter(Character_With_Jewellery::createScene());
        return runningLayer<Character_With_Jewellery>();
    }

    // Where a point of a node's parent space shows in the window.
    static vx::Vec2 seenIn(vx::Node* parent, const vx::Vec2& point) {
        return parent->convertToWorldSpace(point);
    }
    // Where a point of the board's space shows in the window.
    vx::Vec2 onBoard(const vx::Vec2& point) const {
        auto* board = runningLayer<JewelleryDesignView>();
        return board ? board->convertToWorldSpace(point) : point;
    }
    std::size_t voices(const std::string& file) const { return effectPlays(file).size(); }
};

}  // namespace jewellery_test

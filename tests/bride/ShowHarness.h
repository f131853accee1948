#pragma once
// The photo show's fixture: the bride fixture with the records as start-up
// leaves them, the show opened straight away, and touches in the show
// layer's own coordinates (where its hit tests and drag bounds are).
#include <gtest/gtest.h>

#include <string>

#include "bride/Phase6_Show.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"
#include "tests/bride/DressupHarness.h"

namespace bride_test {

class ShowHarness : public DressupHarness {
  protected:
    static constexpr float kInputOn = 7.0f;

    // A new show, in place of the one running if there is one.
    Phase6_Show* open() {
        if (running()) {
            director()->replaceScene(Phase6_Show::createScene());
            step();
        } else {
            runScene(Phase6_Show::createScene());
        }
        _start = now();
        return show();
    }
    double now() const { return director()->getTotalTime(); }
    // Steps until `seconds` have passed since the show opened (or since `from`).
    void until(float seconds) { untilAfter(_start, seconds); }
    void untilAfter(double from, float seconds) {
        while (now() - from < seconds - 1e-4) step();
    }
    // Opened and past the 7 s without input.
    Phase6_Show* openAndWait() {
        Phase6_Show* s = open();
        advance(kInputOn + 0.05f);
        return s;
    }
    Phase6_Show* show() const { return runningLayer<Phase6_Show>(); }

    vx::Vec2 inWindow(const vx::Vec2& layerPoint) const { return show()->convertToWorldSpace(layerPoint); }
    void tapAt(const vx::Vec2& layerPoint) { tap(inWindow(layerPoint)); }
    // The node's centre in the layer (for nodes anywhere below it).
    vx::Vec2 centreOf(vx::Node* node) const { return show()->convertToNodeSpace(seen(node)); }

    // Taps the node and waits out the lock it sets.
    void tapAndWait(vx::Node* node, float lock) {
        tapOn(node);
        advance(lock + 0.05f);
    }
    void openCompanions() { tapAndWait(show()->sideButton(show::kCompanionButton), 1.0f); }
    void openBackgrounds() { tapAndWait(show()->sideButton(show::kBackgroundButton), 1.0f); }
    // Prince 0, witch 1, horse 2: through its card frame.
    void pickCompanion(int card) {
        openCompanions();
        tapOn(show()->cardFrame(card));
    }
    double _start = 0;

    void effectsRowIn() { tapAndWait(show()->sideButton(show::kEffectsButton), 2.0f); }
};

}  // namespace bride_test

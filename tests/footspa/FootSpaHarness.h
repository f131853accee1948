#pragma once
// The foot-spa scenes' fixture: the front's (headless GL, the globals as
// start-up leaves them, the scene switch, a recording host), with a way into
// the hub and injury care, waits for a scene, and where things show.
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "footspa/InjuryView.h"
#include "footspa/LevelScreenFootSpa.h"
#include "tests/front/FrontHarness.h"

namespace footspa_test {

class FootSpaHarness : public front_test::FrontHarness {
  protected:
    static constexpr float kFrame = 1.0f / 60;

    // A new scene entered: the first one, or in place of the running one.
    vx::Scene* enter(vx::Scene* scene) {
        if (!running()) return runScene(scene);
        director()->replaceScene(scene);
        step();
        return running();
    }
    LevelScreenFootSpa* enterHub() {
        enter(LevelScreenFootSpa::createScene());
        return runningLayer<LevelScreenFootSpa>();
    }
    InjuryView* enterInjuryCare() {
        enter(InjuryView::scene());
        return runningLayer<InjuryView>();
    }

    // Steps until the running scene's layer is a T (at most `seconds`).
    template <class T>
    T* waitFor(float seconds) {
        for (int frame = 0; frame < framesFor(seconds); ++frame) {
            if (T* layer = runningLayer<T>()) return layer;
            step();
        }
        return runningLayer<T>();
    }

    std::size_t clicks() const { return effectPlays("Other button.mp3").size(); }
};

}  // namespace footspa_test

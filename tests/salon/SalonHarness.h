#pragma once
// The fourth series' fixture: the front's (headless GL, the globals as
// start-up leaves them, the scene switch, a recording host), with a way into
// a scene and waits for one. Each scene's tests add their own helpers in a
// header of their own.
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "tests/front/FrontHarness.h"

namespace salon_test {

class SalonHarness : public front_test::FrontHarness {
  protected:
    static constexpr float kFrame = 1.0f / 60;

    // A new scene entered: the first one, or in place of the running one.
    vx::Scene* enter(vx::Scene* scene) {
        if (!running()) return runScene(scene);
        director()->replaceScene(scene);
        step();
        return running();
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
};

}  // namespace salon_test

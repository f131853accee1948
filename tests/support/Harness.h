#pragma once
// Headless test fixture: a clean director, a seeded random source, a fresh
// writable folder and settings store, a fixed 1/60 s clock, and input
// injected in design coordinates.
//
// Injected input is delivered in the input phase of the frame that the call
// steps, exactly as platform events are, so what a handler schedules or
// replaces follows the real frame order.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Scene.h"

namespace vx::test {

class Harness : public ::testing::Test {
  protected:
    static constexpr float kFrameTime = 1.0f / 60;

    void SetUp() override;
    void TearDown() override;

    Director* director() const { return Director::getInstance(); }
    EventDispatcher* dispatcher() const { return Director::getInstance()->getEventDispatcher(); }
    const std::string& writablePath() const { return _writablePath; }

    // Runs the scene as the first scene and steps one frame, so it has entered.
    Scene* runScene(Scene* scene);

    void step(int frames = 1);
    // ceil(seconds * 60) frames (a float hair over a whole frame count does not add one).
    void advance(float seconds);
    static int framesFor(float seconds);

    // Each steps one frame.
    void touchDown(const Vec2& location, int id = 0);
    void touchMove(const Vec2& location, int id = 0);
    void touchUp(const Vec2& location, int id = 0);
    void touchCancel(const Vec2& location, int id = 0);
    // One event holding several fingers (pinch, twist).
    using Finger = std::pair<int, Vec2>;
    void touches(EventTouch::Phase phase, const std::vector<Finger>& fingers);
    // Down and up in the same frame.
    void tap(const Vec2& location, int id = 0);
    // Down (one frame), `moves` evenly spaced moves ending on `to` (a frame
    // each), up (one frame).
    void drag(const Vec2& from, const Vec2& to, int moves = 8, int id = 0);
    void pressKey(int keyCode = kKeyBack);

    // Work for the input phase of the next stepped frame.
    void queueInput(std::function<void()> work) { _pendingInput.push_back(std::move(work)); }
    // Pixel position of a design point in a view of the design size (origin top left).
    static Vec2 toView(const Vec2& location);

  private:
    std::string _writablePath;
    std::vector<std::function<void()>> _pendingInput;
};

}  // namespace vx::test

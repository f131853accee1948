#pragma once
// Two fingers for a desktop player, and real fingers from a touch screen.
//
// The mouse is touch 0. Holding Ctrl or Shift when the left button goes down
// starts a two-finger gesture instead: touch 0 follows the mouse and touch 1
// moves mirrored about the point where the press began, so dragging away
// from that point spreads the fingers (pinch out), back towards it closes
// them (pinch in), and circling round it turns them (twist). Both fingers
// travel in one event per phase, as a touch screen reports them. The gesture
// lasts until the button is released, whatever the keys do meanwhile.
//
// Touch-screen fingers (SDL's finger events) become touches 2 and up; each
// frame's finger moves are sent as one event holding every finger that is
// down. The mouse events SDL makes up from fingers are dropped, so a finger
// is never seen twice.
#include <SDL.h>

#include <functional>
#include <map>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/input/EventDispatcher.h"

namespace desktop {

class MouseGestures {
  public:
    // Window point (SDL mouse coordinates) to design and view points.
    struct Point {
        vx::Vec2 design, view;
    };
    using Convert = std::function<Point(float windowX, float windowY)>;
    // A finger's normalised window position (0..1) to a window point.
    using FingerToWindow = std::function<vx::Vec2(float x, float y)>;

    static constexpr int kMirrorTouch = 1;
    static constexpr int kFirstFingerTouch = 2;

    // Defaults: the current view's mapping, letterbox included.
    MouseGestures();
    MouseGestures(Convert convert, FingerToWindow fingerToWindow);

    // Looks at one SDL event before the view does: true when the gesture or
    // the finger handling took it (the view must not see it).
    bool take(const SDL_Event& event);
    // Sends what the events taken since the last call make, in order.
    void deliver(vx::EventDispatcher* dispatcher);

    bool isGestureActive() const { return _gesture; }

    // The event filter of the program: while installed, every SDL event
    // passes through the instance first. One instance at a time.
    void install();
    void uninstall();

  private:
    enum class Phase { Began, Moved, Ended };
    struct Pending {
        Phase phase;
        std::vector<vx::TouchInput> touches;
    };
    static int filter(void* self, SDL_Event* event);
    void push(Phase phase, std::vector<vx::TouchInput> touches);
    std::vector<vx::TouchInput> gestureTouches(const Point& mouse) const;
    std::vector<vx::TouchInput> fingerTouches() const;

    Convert _convert;
    FingerToWindow _fingerToWindow;
    bool _gesture = false;
    Point _pivot;
    std::map<SDL_FingerID, vx::TouchInput> _fingers;  // down now, by SDL's id
    bool _fingersMoved = false;
    std::vector<Pending> _pending;
    bool _installed = false;
};

}  // namespace desktop

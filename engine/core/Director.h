#pragma once
// The scene manager and the frame loop. One instance for the process.
//
// A frame (stepFrame) runs, in this order: the input pump (platform events),
// the main-thread queue, the audio clock, the scheduler (per-frame updates, then timers), the
// actions, the switch to a pending next scene, the draw hook, and the release
// pool. While paused, the scheduler and the actions do not advance; input,
// the queue, the switch and drawing go on.
//
// A frame that switched scenes (a replace, push or pop, a transition starting
// or handing over, the end) then drops the textures that only the texture
// cache still holds and hands the freed memory back to the system. The
// switch itself, before the incoming scene enters, already drops those that
// nothing has held since before the frame began. A scene
// that went into a transition still holds its pictures through it, so they go
// when the transition hands over. What a scene holds stays; a picture asked
// for again is read again.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace vx {

class ActionManager;
class EventDispatcher;
class Scene;
class Scheduler;

class Director {
  public:
    static Director* getInstance();

    Scheduler* getScheduler() const { return _scheduler; }
    ActionManager* getActionManager() const { return _actionManager; }
    EventDispatcher* getEventDispatcher() const { return _eventDispatcher; }

    // --- scenes -------------------------------------------------------------
    Scene* getRunningScene() const { return _running.get(); }
    Scene* getNextScene() const { return _next.get(); }
    const std::vector<RefPtr<Scene>>& getSceneStack() const { return _stack; }

    // Pushes the scene and makes it the next scene; it enters at the switch point.
    void runWithScene(Scene* scene);
    // The replace the game calls. With a wrapper installed the wrapper runs
    // instead (it sees the running and the pending scene and is expected to
    // call replaceSceneRaw); without one this is replaceSceneRaw.
    // Transitions also finish through here, so they pass through the wrapper.
    void replaceScene(Scene* scene);
    // The replace itself:
    //  1. nothing runs yet: as runWithScene;
    //  2. the scene is already the pending next scene: nothing happens;
    //  3. otherwise a different pending next scene leaves (exit if it runs,
    //     then clean-up), the top of the stack is replaced by the scene, and it
    //     becomes the next scene. The outgoing scene gets exit and clean-up at
    //     the switch point.
    void replaceSceneRaw(Scene* scene);
    using ReplaceWrapper = std::function<void(Scene* incoming)>;
    void setReplaceWrapper(ReplaceWrapper wrapper) { _replaceWrapper = std::move(wrapper); }
    // Covers the running scene: at the switch point it exits (its actions,
    // timers and listeners pause) but is kept, and comes back on popScene.
    void pushScene(Scene* scene);
    // Drops the top scene (exit and clean-up at the switch point) and makes the
    // one below the next scene (entered again at the switch point). Popping the
    // last scene ends the director.
    void popScene();
    // Leaves the top of the stack alone on it: every scene under it is dropped.
    // A covered scene is cleaned up at once; the running scene, when a push
    // still pending covers it, leaves at the switch point as a replaced one
    // does. Memory that only they held is released at the end of the frame.
    void dropCoveredScenes();
    // Stops everything: at the next switch point (or at once outside a frame)
    // every scene exits and is cleaned up and the stack is cleared.
    void end();
    bool isEnding() const { return _ending; }

    // --- time ---------------------------------------------------------------
    void pause() { _paused = true; }
    void resume() { _paused = false; }
    bool isPaused() const { return _paused; }
    void setAnimationInterval(double seconds) { _animationInterval = seconds; }
    double getAnimationInterval() const { return _animationInterval; }
    void setDisplayStats(bool show) { _displayStats = show; }
    bool isDisplayStats() const { return _displayStats; }
    // Frames begun so far; during a frame, that frame's number (from 1).
    uint64_t getTotalFrames() const { return _totalFrames; }
    // Sum of the frame times stepped while not paused.
    double getTotalTime() const { return _totalTime; }

    // --- geometry (exact fit: the visible area is the whole design area) ----
    Size getWinSize() const { return _designSize; }
    Size getVisibleSize() const { return _designSize; }
    Vec2 getVisibleOrigin() const { return {}; }
    void setDesignSize(const Size& size) { _designSize = size; }

    // --- frame loop ---------------------------------------------------------
    void stepFrame(float dt);
    void setInputPump(std::function<void()> pump) { _inputPump = std::move(pump); }
    void setDrawHook(std::function<void(Scene* running)> draw) { _drawHook = std::move(draw); }

    // A clean director for the next test: no scenes (each exits and is cleaned
    // up), nothing scheduled, no actions or listeners, input on, not paused,
    // no hooks or wrapper, default sizes and interval, counters at 0, the
    // release pool drained.
    void reset();

    static constexpr Size kDefaultDesignSize{768, 1024};

  private:
    Director();
    void switchToNextScene();
    void finishEnding();
    void releaseUnusedResources();

    Scheduler* _scheduler;
    ActionManager* _actionManager;
    EventDispatcher* _eventDispatcher;

    RefPtr<Scene> _running;
    RefPtr<Scene> _next;
    std::vector<RefPtr<Scene>> _stack;
    ReplaceWrapper _replaceWrapper;

    std::function<void()> _inputPump;
    std::function<void(Scene*)> _drawHook;

    Size _designSize = kDefaultDesignSize;
    double _animationInterval = 1.0 / 60;
    bool _displayStats = false;
    bool _paused = false;
    bool _ending = false;
    bool _endPending = false;
    bool _inFrame = false;
    bool _sceneLeft = false;        // scenes switched: release, after the pool, what only the caches hold
    uint64_t _asksBeforeFrame = 0;  // the texture cache's ask count as the frame began
    uint64_t _totalFrames = 0;
    double _totalTime = 0;
};

}  // namespace vx

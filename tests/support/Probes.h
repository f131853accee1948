/*
 * Supplies test doubles that append a line to a caller-owned log whenever the engine calls one of
 * their hooks. Several objects can share one log, so the order of its lines shows how their
 * callbacks interleaved. The log is held as a plain pointer and must outlive every object writing
 * to it; a null pointer turns logging off.
 */
#pragma once
// Nodes, scenes and actions that write what happens to them into a shared
// log ("<name> <event>"), for tests of order and life cycle.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/action/Action.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace vx::test {

using Log = std::vector<std::string>;

inline std::size_t countIn(const Log& log, const std::string& line) {
    // Matches whole lines, so counting "a enter" does not include "a enter-finished".
    return static_cast<std::size_t>(std::count(log.begin(), log.end(), line));
}

// Wraps a node type so that each life-cycle hook logs before calling the base, which puts this
// object's line ahead of anything the base call causes to be logged. The update and draw hooks
// only log and never reach the base versions.
template <class Base>
class Recording : public Base {
  public:
    static Recording* create(std::string name, Log* log) {
        return createAutoreleased<Recording>(std::move(name), log);
    }
    bool init(std::string name, Log* log) {
        // Name and log are set before the base init, so a hook called from there would already be
        // recorded correctly.
        _name = std::move(name);
        _log = log;
        return Base::init();
    }
    using Base::init;
    const std::string& name() const { return _name; }

    void onEnter() override {
        note("enter");
        Base::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        note("enter-finished");
        Base::onEnterTransitionDidFinish();
    }
    void onExitTransitionDidStart() override {
        note("exit-start");
        Base::onExitTransitionDidStart();
    }
    void onExit() override {
        note("exit");
        Base::onExit();
    }
    void cleanup() override {
        note("cleanup");
        Base::cleanup();
    }
    void update(float) override { note("update"); }
    void draw(Renderer&, const AffineTransform&) override { note("draw"); }

    void note(const std::string& what) {
        if (_log) _log->push_back(_name + " " + what);
    }

  private:
    std::string _name;
    Log* _log = nullptr;
};

using RecordingNode = Recording<Node>;
using RecordingLayer = Recording<Layer>;
using RecordingScene = Recording<Scene>;

// Logs its start, each step ("<name> step") and its stop; keeps the last t.
class RecordingAction : public ActionInterval {
  public:
    static RecordingAction* create(float duration, std::string name, Log* log) {
        return createAutoreleased<RecordingAction>(duration, std::move(name), log);
    }
    bool init(float duration, std::string name, Log* log) {
        _name = std::move(name);
        _log = log;
        return initWithDuration(duration);
    }
    void startWithTarget(Node* target) override {
        // The base runs first here, whereas stop logs before its base call.
        ActionInterval::startWithTarget(target);
        note("start");
    }
    void update(float t) override {
        lastT = t;
        note("step");
    }
    void stop() override {
        note("stop");
        ActionInterval::stop();
    }
    // The copy shares the name and log, so its lines can't be told apart from the original's;
    // lastT starts again at -1.
    RecordingAction* clone() const override { return create(_duration, _name, _log); }
    // Reversing gives a plain copy, so t is not inverted.
    RecordingAction* reverse() const override { return clone(); }

    // Stays -1 until the first update, which tells "never stepped" from a step at t = 0.
    float lastT = -1;

  private:
    void note(const char* what) {
        if (_log) _log->push_back(_name + " " + what);
    }
    std::string _name;
    Log* _log = nullptr;
};

}  // namespace vx::test

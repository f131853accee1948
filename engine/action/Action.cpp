/*
 * Starts, stops and steps actions, tracking elapsed time and completion. Each start or stop
 * changes a serial number. A step compares it around its update, so the state set by a callback
 * that restarts the action is not overwritten.
 */
#include "engine/action/Action.h"

#include <algorithm>

namespace vx {

void Action::startWithTarget(Node* target) {
    _originalTarget = _target = target;
    ++_runSerial;
}

void Action::stop() {
    _target = nullptr;
    ++_runSerial;
}

bool ActionInterval::initWithDuration(float duration) {
    _duration = duration > 0 ? duration : 0;
    _elapsed = 0;
    _firstTick = true;
    _done = false;
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    _elapsed = 0;
    _firstTick = true;
    _done = false;
}

void ActionInterval::step(float dt) {
    // The first dt is discarded: a 1 s action stepped by 0.5 gives t = 0, 0.5, 1.
    if (_firstTick) {
        _firstTick = false;
        _elapsed = 0;
    } else {
        _elapsed += dt;
    }
    const double duration = _duration;
    // A zero duration is reached on the first step, which also avoids dividing by it below.
    const bool reached = _elapsed >= duration - kActionTimeTolerance;
    float t = 1;
    double time = duration;
    if (!reached) {
        time = std::clamp(_elapsed, 0.0, duration);
        t = static_cast<float>(time / duration);
    }
    const unsigned serial = runSerial();
    updateAtTime(t, time);
    // A callback inside update may have stopped or restarted this action.
    if (serial == runSerial()) _done = reached;
}

bool ActionInterval::isDone() const {
    return _done;
}

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    _done = false;
}

void ActionInstant::step(float dt) {
    const unsigned serial = runSerial();
    update(1);
    if (serial == runSerial()) _done = true;
}

}  // namespace vx

#pragma once
// Actions change a node over time. An action is started on its target when it
// is run; its first step (the next action phase of the frame loop) gives
// t = 0, later steps t = elapsed / duration clamped to 0..1; a zero-length
// action gets t = 1 at its first step. Stopping calls stop().
//
// Subclasses override startWithTarget (capture start values; call the base
// first), update(t) (set the values for progress t), stop (call the base),
// clone and reverse. Frame animation lives beside sprites and is built the
// same way on ActionInterval.
#include "engine/base/Ref.h"

namespace vx {

class Node;

// An action counts as at its end once its time is within this of the end, so
// float frame times never push an end one frame late (same slack as timers).
constexpr double kActionTimeTolerance = 1e-4;

class Action : public Ref {
  public:
    static constexpr int kInvalidTag = -1;

    virtual Action* clone() const = 0;
    virtual Action* reverse() const = 0;
    virtual void startWithTarget(Node* target);
    virtual void stop();
    virtual void step(float dt) = 0;
    virtual void update(float t) {}
    virtual bool isDone() const { return true; }

    Node* getTarget() const { return _target; }
    Node* getOriginalTarget() const { return _originalTarget; }
    void setTarget(Node* target) { _target = target; }
    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }

  protected:
    Action() = default;
    // Changes on every start and stop. Containers compare it around calls into
    // their inner actions: a callback may stop or restart the container itself.
    unsigned runSerial() const { return _runSerial; }

    Node* _target = nullptr;
    Node* _originalTarget = nullptr;
    int _tag = kInvalidTag;

  private:
    unsigned _runSerial = 0;
};

// Actions with a duration.
class FiniteTimeAction : public Action {
  public:
    float getDuration() const { return _duration; }
    void setDuration(float d) { _duration = d; }
    // Progress t given also as seconds from the start (time = t * duration).
    // Steps and containers call this; containers override it to keep long
    // durations exact (a float t over a practically endless repeat is too
    // coarse). The default calls update(t).
    virtual void updateAtTime(float t, double time) { update(t); }
    FiniteTimeAction* clone() const override = 0;
    FiniteTimeAction* reverse() const override = 0;

  protected:
    float _duration = 0;
};

class ActionInterval : public FiniteTimeAction {
  public:
    // A negative duration counts as 0.
    bool initWithDuration(float duration);
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    float getElapsed() const { return static_cast<float>(_elapsed); }
    // Kept in double so long repeats do not drift.
    double getElapsedTime() const { return _elapsed; }
    ActionInterval* clone() const override = 0;
    ActionInterval* reverse() const override = 0;

  protected:
    double _elapsed = 0;
    bool _firstTick = true;
    bool _done = false;
};

// Applied at the first step (or when a sequence reaches it).
class ActionInstant : public FiniteTimeAction {
  public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return _done; }
    ActionInstant* clone() const override = 0;
    ActionInstant* reverse() const override = 0;

  protected:
    bool _done = false;
};

}  // namespace vx

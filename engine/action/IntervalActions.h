#pragma once
// Actions with a duration. Every create() returns an autoreleased action or
// null when init fails. "To" actions capture their start value when they
// start, so a repeat or a second run starts from wherever the node is then.
// Several actions on one property do not add up: each sets the value, and
// the last to step in a frame wins.
//
// reverse(): "By" actions give the opposite change; "To" actions and the
// others whose start is only known when they run give a plain clone.
//
// Frame animation (Animate) belongs with sprites and sprite frames; it is an
// ActionInterval like these and needs nothing more from this folder.
#include <cstdint>
#include <type_traits>
#include <vector>

#include "engine/action/Action.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace vx {

class MoveBy : public ActionInterval {
  public:
    static MoveBy* create(float duration, const Vec2& delta);
    bool init(float duration, const Vec2& delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveBy* clone() const override;
    MoveBy* reverse() const override;

  protected:
    Vec2 _delta, _start;
};

class MoveTo : public ActionInterval {
  public:
    static MoveTo* create(float duration, const Vec2& position);
    bool init(float duration, const Vec2& position);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveTo* clone() const override;
    MoveTo* reverse() const override;  // a clone

  protected:
    Vec2 _end, _start;
};

// Hops `jumps` times of `height` while moving by delta; 0 jumps is a straight
// move, a (0, 0) delta hops in place.
class JumpBy : public ActionInterval {
  public:
    static JumpBy* create(float duration, const Vec2& delta, float height, int jumps);
    bool init(float duration, const Vec2& delta, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    JumpBy* clone() const override;
    JumpBy* reverse() const override;

  protected:
    Vec2 _delta, _start;
    float _height = 0;
    int _jumps = 0;
};

class JumpTo : public JumpBy {
  public:
    static JumpTo* create(float duration, const Vec2& position, float height, int jumps);
    bool init(float duration, const Vec2& position, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    JumpTo* clone() const override;
    JumpTo* reverse() const override;  // a clone

  protected:
    Vec2 _end;
};

class ScaleTo : public ActionInterval {
  public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    bool init(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ScaleTo* clone() const override;
    ScaleTo* reverse() const override;  // a clone

  protected:
    float _endX = 1, _endY = 1;
    float _startX = 1, _startY = 1;
};

// Multiplies the start scale: a mirrored node (negative x) stays mirrored.
class ScaleBy : public ScaleTo {
  public:
    static ScaleBy* create(float duration, float factor);
    static ScaleBy* create(float duration, float factorX, float factorY);
    bool init(float duration, float factorX, float factorY);
    void startWithTarget(Node* target) override;
    ScaleBy* clone() const override;
    ScaleBy* reverse() const override;  // by 1 / factor

  protected:
    float _factorX = 1, _factorY = 1;
};

// Degrees, clockwise. Turns from the current rotation to the angle as given,
// never "the short way round": rotating to 360 from 0 makes a full turn and
// leaves the rotation at 360.
class RotateTo : public ActionInterval {
  public:
    static RotateTo* create(float duration, float angle);
    bool init(float duration, float angle);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateTo* clone() const override;
    RotateTo* reverse() const override;  // a clone

  protected:
    float _end = 0, _start = 0;
};

class RotateBy : public ActionInterval {
  public:
    static RotateBy* create(float duration, float delta);
    bool init(float duration, float delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateBy* clone() const override;
    RotateBy* reverse() const override;

  protected:
    float _delta = 0, _start = 0;
};

// Opacity from its value at the start to `opacity`.
class FadeTo : public ActionInterval {
  public:
    static FadeTo* create(float duration, uint8_t opacity);
    bool init(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    FadeTo* clone() const override;
    FadeTo* reverse() const override;  // a clone

  protected:
    uint8_t _end = 255, _start = 255;
};

// To 255; FadeIn::create(0) sets full opacity at the first step.
class FadeIn : public FadeTo {
  public:
    static FadeIn* create(float duration);
    bool init(float duration) { return FadeTo::init(duration, 255); }
    FadeIn* clone() const override;
    FadeTo* reverse() const override;  // a fade-out
};

// To 0.
class FadeOut : public FadeTo {
  public:
    static FadeOut* create(float duration);
    bool init(float duration) { return FadeTo::init(duration, 0); }
    FadeOut* clone() const override;
    FadeTo* reverse() const override;  // a fade-in
};

class TintTo : public ActionInterval {
  public:
    static TintTo* create(float duration, uint8_t red, uint8_t green, uint8_t blue);
    static TintTo* create(float duration, const Color3B& color);
    bool init(float duration, const Color3B& color);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    TintTo* clone() const override;
    TintTo* reverse() const override;  // a clone

  protected:
    Color3B _end, _start;
};

// Adds to each channel; results are kept within 0..255.
class TintBy : public ActionInterval {
  public:
    static TintBy* create(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue);
    bool init(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    TintBy* clone() const override;
    TintBy* reverse() const override;

  protected:
    int16_t _deltaR = 0, _deltaG = 0, _deltaB = 0;
    Color3B _start;
};

// Toggles visibility `blinks` times over the duration (each blink: the first
// half flipped, the second half as it was) and restores the visibility the
// node had at the start when it ends or stops.
class Blink : public ActionInterval {
  public:
    static Blink* create(float duration, int blinks);
    bool init(float duration, int blinks);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Blink* clone() const override;
    Blink* reverse() const override;  // a clone

  protected:
    int _blinks = 0;
    bool _originalVisible = true;
};

class DelayTime : public ActionInterval {
  public:
    static DelayTime* create(float duration);
    bool init(float duration) { return initWithDuration(duration); }
    DelayTime* clone() const override;
    DelayTime* reverse() const override;  // a clone
};

// Progress bars and anything else that has a percentage (see ActionTargets.h).
class ProgressFromTo : public ActionInterval {
  public:
    static ProgressFromTo* create(float duration, float from, float to);
    bool init(float duration, float from, float to);
    void update(float t) override;
    ProgressFromTo* clone() const override;
    ProgressFromTo* reverse() const override;  // to -> from

  protected:
    float _from = 0, _to = 100;
};

// From the percentage the target has when the action starts.
class ProgressTo : public ProgressFromTo {
  public:
    static ProgressTo* create(float duration, float to);
    bool init(float duration, float to);
    void startWithTarget(Node* target) override;
    ProgressTo* clone() const override;
    ProgressTo* reverse() const override;  // a clone
};

namespace detail {
// Collects a null-terminated argument list: the list ends at the first null.
template <class... Args>
std::vector<FiniteTimeAction*> collectActions(Args... args) {
    std::vector<FiniteTimeAction*> list;
    bool ended = false;
    [[maybe_unused]] auto add = [&](FiniteTimeAction* a) {
        ended = ended || a == nullptr;
        if (!ended) list.push_back(a);
    };
    (add(args), ...);
    return list;
}
// False for a null action, and (logged) for a forever repeat, which has no
// end for a container to wait for.
bool canNest(const FiniteTimeAction* action, const char* container);
}  // namespace detail

// Runs its actions one after the other. Each starts when it is reached and
// the next takes over within the same step, so no time is lost at the
// boundaries; zero-length actions run when reached. An action that has been
// passed is stopped. Under an ease that swings back, the sequence never steps
// back into an action it has finished: the running one takes the swing.
class Sequence : public ActionInterval {
  public:
    // Sequence::create(a, b, c, nullptr): the list ends at the first null.
    template <class... Args>
    requires(std::is_convertible_v<Args, FiniteTimeAction*>&&...) static Sequence* create(Args... actions) {
        return create(detail::collectActions(actions...));
    }
    // Null when an entry is null or a forever repeat.
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    static Sequence* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);
    bool init(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void updateAtTime(float t, double time) override;
    void stop() override;
    Sequence* clone() const override;
    Sequence* reverse() const override;  // the reversed actions in reverse order

    std::size_t getActionCount() const { return _actions.size(); }
    FiniteTimeAction* getActionAt(std::size_t i) const { return _actions[i]; }

  protected:
    void advanceTo(double time);

    std::vector<RefPtr<FiniteTimeAction>> _actions;
    std::vector<double> _ends;  // end time of each action
    std::size_t _index = 0;     // the action running or next to start
    bool _started = false;      // whether _actions[_index] has been started
};

// Runs its actions together; lasts as long as the longest. All start when the
// spawn starts; a shorter one is stopped when its time is up.
class Spawn : public ActionInterval {
  public:
    template <class... Args>
    requires(std::is_convertible_v<Args, FiniteTimeAction*>&&...) static Spawn* create(Args... actions) {
        return create(detail::collectActions(actions...));
    }
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    static Spawn* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);
    bool init(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void updateAtTime(float t, double time) override;
    void stop() override;
    Spawn* clone() const override;
    // The reversed actions, the shorter ones delayed so that all end together.
    Spawn* reverse() const override;

  protected:
    void advanceTo(double time);

    struct Entry {
        RefPtr<FiniteTimeAction> action;
        bool running = false;
    };
    std::vector<Entry> _entries;
};

// Runs its action `times` times in a row. The count is unsigned: passing -1
// gives 4294967295, a practically endless repeat. Each cycle restarts the
// action (start values are captured again) and the time past the end of a
// cycle carries into the next one, so cycles do not drift.
class Repeat : public ActionInterval {
  public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    bool init(FiniteTimeAction* action, unsigned times);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void updateAtTime(float t, double time) override;
    void stop() override;
    Repeat* clone() const override;
    Repeat* reverse() const override;
    FiniteTimeAction* getInnerAction() const { return _inner; }
    unsigned getTimes() const { return _times; }

  protected:
    // cycles = progress in units of one run of the inner action.
    void advanceTo(double cycles);

    RefPtr<FiniteTimeAction> _inner;
    unsigned _times = 1;
    unsigned _completed = 0;
    bool _innerRunning = false;
};

// Runs its action again and again until stopped; the excess time of each
// cycle carries into the next. Never done.
class RepeatForever : public ActionInterval {
  public:
    static RepeatForever* create(ActionInterval* action);
    bool init(ActionInterval* action);
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void stop() override;
    bool isDone() const override { return false; }
    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;
    ActionInterval* getInnerAction() const { return _inner; }

  protected:
    RefPtr<ActionInterval> _inner;
    bool _innerRunning = false;
};

}  // namespace vx

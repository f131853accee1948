/*
 * Changes node properties over time and combines actions into longer ones. A property action
 * stores its goal in init(), reads the node's current value in startWithTarget(), and computes
 * every update from that start value instead of adding to the last result, so progress may skip,
 * go back or overshoot. The containers turn progress into time and start, update and stop their
 * children themselves. A child may run game code that stops or restarts the container, so they
 * note runSerial() on entry and return at once when it has changed after a call into a child. A
 * child's running flag is cleared before its stop() is called, so a nested stop() does not stop it
 * twice.
 */
#include "engine/action/IntervalActions.h"

#include <algorithm>
#include <cmath>

#include "engine/action/ActionTargets.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace vx {

namespace {

// Exact at t = 1, so a "to" action ends on the very value it was given.
float lerp(float a, float b, float t) {
    return t == 1 ? b : a + (b - a) * t;
}
Vec2 lerp(const Vec2& a, const Vec2& b, float t) {
    return t == 1 ? b : a + (b - a) * t;
}

// Eases can overshoot; a byte must not wrap round.
uint8_t toByte(float v) {
    // Rounded and clamped as a long before narrowing: a fade from 0 to 255 at progress 1.1 gives
    // 281, which is held at 255 where a plain cast to a byte would leave 25.
    return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

Color3B lerp(const Color3B& a, const Color3B& b, float t) {
    return {toByte(lerp(a.r, b.r, t)), toByte(lerp(a.g, b.g, t)), toByte(lerp(a.b, b.b, t))};
}

// Slack in seconds for comparing times that come from sums and products. A time this close to a
// boundary counts as being on it.
constexpr double kTol = kActionTimeTolerance;

// An empty list passes. The check ends at the first action refused, so one bad list logs at most
// one message.
bool allNestable(const std::vector<FiniteTimeAction*>& actions, const char* container) {
    return std::all_of(actions.begin(), actions.end(),
                       [&](FiniteTimeAction* a) { return detail::canNest(a, container); });
}

}  // namespace

// Sequences, spawns, repeats and eases all ask this in init(). Looking at the action itself is
// enough, since those containers have already refused a forever repeat among their own children.
bool detail::canNest(const FiniteTimeAction* action, const char* container) {
    if (!action) return false;
    if (dynamic_cast<const RepeatForever*>(action)) {
        // It would be skipped silently: it has no length to take its place by.
        logTag("actions", "%s: a forever repeat cannot be nested; run it on its own (from a call-function)",
               container);
        return false;
    }
    return true;
}

// --- MoveBy / MoveTo -------------------------------------------------------

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    return createAutoreleased<MoveBy>(duration, delta);
}

bool MoveBy::init(float duration, const Vec2& delta) {
    _delta = delta;
    return initWithDuration(duration);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read at the start of the run, not at creation, so a move in a sequence begins where the
    // previous action left the node.
    _start = target->getPosition();
}

void MoveBy::update(float t) {
    // Sets an absolute position. Two moves running on one node at once do not add up: the one
    // updated later in the frame wins.
    _target->setPosition(_start + _delta * t);
}
MoveBy* MoveBy::clone() const {
    return create(_duration, _delta);
}
MoveBy* MoveBy::reverse() const {
    return create(_duration, -_delta);
}

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    return createAutoreleased<MoveTo>(duration, position);
}

bool MoveTo::init(float duration, const Vec2& position) {
    _end = position;
    return initWithDuration(duration);
}

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getPosition();
}

void MoveTo::update(float t) {
    _target->setPosition(lerp(_start, _end, t));
}
MoveTo* MoveTo::clone() const {
    return create(_duration, _end);
}
// The start is not known until the action runs, so there is nothing to go back to and the reverse
// is a copy. The other "to" actions do the same, apart from the two full fades.
MoveTo* MoveTo::reverse() const {
    return clone();
}

// --- JumpBy / JumpTo -------------------------------------------------------

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
    return createAutoreleased<JumpBy>(duration, delta, height, jumps);
}

bool JumpBy::init(float duration, const Vec2& delta, float height, int jumps) {
    _delta = delta;
    _height = height;
    _jumps = jumps;
    return initWithDuration(duration);
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getPosition();
}

void JumpBy::update(float t) {
    // Each hop is a parabola peaking at `height` half-way through it.
    const float phase = t * static_cast<float>(_jumps);
    // Rounding down, not towards zero, keeps the fraction within 0..1 even when an ease makes t
    // negative.
    const float frac = phase - std::floor(phase);
    // With height 50 and 2 jumps, t = 0.25 is phase 0.5 and gives 50 * 4 * 0.5 * 0.5 = 50, the
    // peak. At t = 1 the fraction is 0, so the node lands without any hop left.
    const float hop = _height * 4 * frac * (1 - frac);
    _target->setPosition(_start + Vec2(_delta.x * t, _delta.y * t + hop));
}

JumpBy* JumpBy::clone() const {
    return create(_duration, _delta, _height, _jumps);
}
JumpBy* JumpBy::reverse() const {
    return create(_duration, -_delta, _height, _jumps);
}

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
    return createAutoreleased<JumpTo>(duration, position, height, jumps);
}

bool JumpTo::init(float duration, const Vec2& position, float height, int jumps) {
    _end = position;
    // The empty delta holds the place until startWithTarget() can work out the real one.
    return JumpBy::init(duration, Vec2(), height, jumps);
}

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    // Must follow the base call, which reads _start. Computed anew for each run, so a repeated
    // jump still heads for the same point.
    _delta = _end - _start;
}

void JumpTo::update(float t) {
    // Adding end - start back to start can miss the end by a rounding error, so the last position
    // is set directly.
    if (t == 1)
        _target->setPosition(_end);
    else
        JumpBy::update(t);
}

JumpTo* JumpTo::clone() const {
    return create(_duration, _end, _height, _jumps);
}
JumpTo* JumpTo::reverse() const {
    return clone();
}

// --- ScaleTo / ScaleBy -----------------------------------------------------

ScaleTo* ScaleTo::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return createAutoreleased<ScaleTo>(duration, scaleX, scaleY);
}

bool ScaleTo::init(float duration, float scaleX, float scaleY) {
    _endX = scaleX;
    _endY = scaleY;
    return initWithDuration(duration);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startX = target->getScaleX();
    _startY = target->getScaleY();
}

void ScaleTo::update(float t) {
    _target->setScaleX(lerp(_startX, _endX, t));
    _target->setScaleY(lerp(_startY, _endY, t));
}

ScaleTo* ScaleTo::clone() const {
    return create(_duration, _endX, _endY);
}
ScaleTo* ScaleTo::reverse() const {
    return clone();
}

ScaleBy* ScaleBy::create(float duration, float factor) {
    return create(duration, factor, factor);
}

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
    return createAutoreleased<ScaleBy>(duration, factorX, factorY);
}

bool ScaleBy::init(float duration, float factorX, float factorY) {
    _factorX = factorX;
    _factorY = factorY;
    // The factors go in as end values just to fill the fields; startWithTarget() replaces them
    // before any update.
    return ScaleTo::init(duration, factorX, factorY);
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // Needs the start scales the base call has just read: a node at scale 2 with factor 1.5 ends
    // at 3. The update is then the one of ScaleTo.
    _endX = _startX * _factorX;
    _endY = _startY * _factorY;
}

ScaleBy* ScaleBy::clone() const {
    return create(_duration, _factorX, _factorY);
}
ScaleBy* ScaleBy::reverse() const {
    // Scaling by 2 is undone by 0.5. A factor must not be 0 if the action is to be reversed.
    return create(_duration, 1 / _factorX, 1 / _factorY);
}

// --- RotateTo / RotateBy ---------------------------------------------------

RotateTo* RotateTo::create(float duration, float angle) {
    return createAutoreleased<RotateTo>(duration, angle);
}

bool RotateTo::init(float duration, float angle) {
    _end = angle;
    return initWithDuration(duration);
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getRotation();
}

void RotateTo::update(float t) {
    // Blends the plain numbers and does not look for the shorter way round: from 350 to 10 the
    // node turns back through 180.
    _target->setRotation(lerp(_start, _end, t));
}
RotateTo* RotateTo::clone() const {
    return create(_duration, _end);
}
RotateTo* RotateTo::reverse() const {
    return clone();
}

RotateBy* RotateBy::create(float duration, float delta) {
    return createAutoreleased<RotateBy>(duration, delta);
}

bool RotateBy::init(float duration, float delta) {
    _delta = delta;
    return initWithDuration(duration);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getRotation();
}

void RotateBy::update(float t) {
    // The angle is not wrapped, so a delta may cover more than one full turn.
    _target->setRotation(_start + _delta * t);
}
RotateBy* RotateBy::clone() const {
    return create(_duration, _delta);
}
RotateBy* RotateBy::reverse() const {
    return create(_duration, -_delta);
}

// --- fades and tints -------------------------------------------------------

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    return createAutoreleased<FadeTo>(duration, opacity);
}

bool FadeTo::init(float duration, uint8_t opacity) {
    _end = opacity;
    return initWithDuration(duration);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getOpacity();
}

void FadeTo::update(float t) {
    // The blend is done in float and rounded at the end: from 255 to 0, half-way is 127.5, set as
    // 128.
    _target->setOpacity(toByte(lerp(_start, _end, t)));
}
FadeTo* FadeTo::clone() const {
    return create(_duration, _end);
}
FadeTo* FadeTo::reverse() const {
    return clone();
}

FadeIn* FadeIn::create(float duration) {
    return createAutoreleased<FadeIn>(duration);
}
FadeIn* FadeIn::clone() const {
    return create(_duration);
}
// Returns FadeTo, the base that both fades share, because FadeIn and FadeOut are not related to
// each other.
FadeTo* FadeIn::reverse() const {
    return FadeOut::create(_duration);
}

FadeOut* FadeOut::create(float duration) {
    return createAutoreleased<FadeOut>(duration);
}
FadeOut* FadeOut::clone() const {
    return create(_duration);
}
FadeTo* FadeOut::reverse() const {
    return FadeIn::create(_duration);
}

TintTo* TintTo::create(float duration, uint8_t red, uint8_t green, uint8_t blue) {
    return create(duration, Color3B(red, green, blue));
}

TintTo* TintTo::create(float duration, const Color3B& color) {
    return createAutoreleased<TintTo>(duration, color);
}

bool TintTo::init(float duration, const Color3B& color) {
    _end = color;
    return initWithDuration(duration);
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getColor();
}

void TintTo::update(float t) {
    _target->setColor(lerp(_start, _end, t));
}
TintTo* TintTo::clone() const {
    return create(_duration, _end);
}
TintTo* TintTo::reverse() const {
    return clone();
}

// The deltas are signed and wider than a byte, so a channel can move by the full range in either
// direction.
TintBy* TintBy::create(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue) {
    return createAutoreleased<TintBy>(duration, deltaRed, deltaGreen, deltaBlue);
}

bool TintBy::init(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue) {
    _deltaR = deltaRed;
    _deltaG = deltaGreen;
    _deltaB = deltaBlue;
    return initWithDuration(duration);
}

void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getColor();
}

void TintBy::update(float t) {
    // Each channel is clamped on its own. One at 200 with a delta of 100 stops at 255, and the
    // reverse run from there ends at 155, not 200.
    _target->setColor(Color3B(toByte(_start.r + _deltaR * t), toByte(_start.g + _deltaG * t),
                              toByte(_start.b + _deltaB * t)));
}

TintBy* TintBy::clone() const {
    return create(_duration, _deltaR, _deltaG, _deltaB);
}

TintBy* TintBy::reverse() const {
    // Negating an int16_t gives an int, hence the casts.
    return create(_duration, static_cast<int16_t>(-_deltaR), static_cast<int16_t>(-_deltaG),
                  static_cast<int16_t>(-_deltaB));
}

// --- Blink -----------------------------------------------------------------

Blink* Blink::create(float duration, int blinks) {
    return createAutoreleased<Blink>(duration, blinks);
}

bool Blink::init(float duration, int blinks) {
    _blinks = blinks;
    return initWithDuration(duration);
}

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _originalVisible = target->isVisible();
}

void Blink::update(float t) {
    // The end needs its own case: at t = 1 the phase is a whole number, which the rule below would
    // take for the start of another blink.
    if (_blinks <= 0 || t >= 1) {
        _target->setVisible(_originalVisible);
        return;
    }
    const double phase = static_cast<double>(t) * _blinks;
    // The first half of each cycle shows the opposite state, the second half the original. With 2
    // blinks, t = 0.1 is phase 0.2 and flipped, t = 0.3 is phase 0.6 and back to the original.
    const bool flipped = phase - std::floor(phase) < 0.5;
    _target->setVisible(flipped ? !_originalVisible : _originalVisible);
}

void Blink::stop() {
    // A blink stopped half-way must not leave the node in the flipped state. The test covers an
    // action that has no target.
    if (_target) _target->setVisible(_originalVisible);
    ActionInterval::stop();
}

Blink* Blink::clone() const {
    return create(_duration, _blinks);
}
Blink* Blink::reverse() const {
    return clone();
}

// --- DelayTime -------------------------------------------------------------

DelayTime* DelayTime::create(float duration) {
    // Its length is what counts: a sequence does not start the next action until this time has
    // passed.
    return createAutoreleased<DelayTime>(duration);
}
DelayTime* DelayTime::clone() const {
    return create(_duration);
}
DelayTime* DelayTime::reverse() const {
    return clone();
}

// --- progress --------------------------------------------------------------

ProgressFromTo* ProgressFromTo::create(float duration, float from, float to) {
    return createAutoreleased<ProgressFromTo>(duration, from, to);
}

bool ProgressFromTo::init(float duration, float from, float to) {
    _from = from;
    _to = to;
    return initWithDuration(duration);
}

void ProgressFromTo::update(float t) {
    if (auto* bar = dynamic_cast<PercentageTarget*>(_target)) bar->setPercentage(lerp(_from, _to, t));
}

ProgressFromTo* ProgressFromTo::clone() const {
    return create(_duration, _from, _to);
}
ProgressFromTo* ProgressFromTo::reverse() const {
    return create(_duration, _to, _from);
}

ProgressTo* ProgressTo::create(float duration, float to) {
    return createAutoreleased<ProgressTo>(duration, to);
}

bool ProgressTo::init(float duration, float to) {
    // The 0 is a starting value that startWithTarget() replaces with the bar's own percentage. On
    // a node without one it stays, and update() does nothing there.
    return ProgressFromTo::init(duration, 0, to);
}

void ProgressTo::startWithTarget(Node* target) {
    ProgressFromTo::startWithTarget(target);
    if (auto* bar = dynamic_cast<PercentageTarget*>(target)) _from = bar->getPercentage();
}

ProgressTo* ProgressTo::clone() const {
    return create(_duration, _to);
}
ProgressTo* ProgressTo::reverse() const {
    return clone();
}

// --- Sequence --------------------------------------------------------------

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    return createAutoreleased<Sequence>(actions);
}

Sequence* Sequence::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
    return create(std::vector<FiniteTimeAction*>{first, second});
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
    if (!allNestable(actions, "sequence")) return false;
    double total = 0;
    for (FiniteTimeAction* a : actions) {
        _actions.emplace_back(a);
        total += a->getDuration();
        // Running totals: lengths of 1, 0.5 and 2 give ends at 1, 1.5 and 3.5. Kept in double so
        // that rounding does not build up along a long sequence.
        _ends.push_back(total);
    }
    return initWithDuration(static_cast<float>(total));
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // No child is started here. advanceTo() starts each one when its turn comes, so that it reads
    // the node as the previous child left it.
    _index = 0;
    _started = false;
}

void Sequence::update(float t) {
    // Scales by the double total instead of the float duration, so t = 1 falls on the last end. An
    // empty sequence has no last end to read.
    advanceTo(_ends.empty() ? 0 : t * _ends.back());
}

// The time comes from the enclosing action in double, so boundaries do not suffer from the float
// rounding of t.
void Sequence::updateAtTime(float t, double time) {
    advanceTo(time);
}

// Moves forward through the children and may finish several in one call. With lengths 1 and 0.5, a
// jump to 1.2 completes and stops the first, then starts the second at 0.2 s, progress 0.4. The
// index does not go back: if an ease lowers the time again, the current child gets a local time
// below 0 and earlier ones stay finished.
void Sequence::advanceTo(double time) {
    const unsigned serial = runSerial();
    while (_index < _actions.size()) {
        FiniteTimeAction* a = _actions[_index];
        const double d = a->getDuration();
        const double end = _ends[_index];
        const bool last = _index + 1 == _actions.size();
        if (!_started) {
            // Set before the call, so that if starting the child stops the sequence, stop() knows
            // the child has to be stopped too.
            _started = true;
            a->startWithTarget(_target);
            if (serial != runSerial()) return;
        }
        // A zero-length child is completed at once, which also keeps d out of the division below.
        // A last child with a length stays running at its end, and stop() finishes it.
        if (d <= 0 || (!last && time >= end - kTol)) {
            // Every finished child gets progress 1, even when a long frame jumps right over it.
            a->updateAtTime(1, d);
            if (serial != runSerial()) return;
            _started = false;
            a->stop();
            if (serial != runSerial()) return;
            ++_index;
            continue;
        }
        // The last action runs on past its end only when an ease overshoots.
        double local = time - (end - d);
        // Subtracting sums leaves tiny errors. Snapping gives the child exact 0 and 1, and the
        // exact end values of lerp() depend on that 1.
        if (std::abs(local) <= kTol) local = 0;
        if (std::abs(local - d) <= kTol) local = d;
        a->updateAtTime(static_cast<float>(local / d), local);
        return;
    }
}

void Sequence::stop() {
    // At most one child is running: those before the index were stopped by advanceTo(), those
    // after it have not been started.
    if (_started && _index < _actions.size()) {
        _started = false;
        _actions[_index]->stop();
    }
    ActionInterval::stop();
}

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    // The children are copied as well, since they hold start values and other state of their run.
    for (const auto& a : _actions) copies.push_back(a->clone());
    return create(copies);
}

Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    // Both the order and each child are reversed, so the last step is undone first.
    for (auto it = _actions.rbegin(); it != _actions.rend(); ++it) reversed.push_back((*it)->reverse());
    return create(reversed);
}

// --- Spawn -----------------------------------------------------------------

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    return createAutoreleased<Spawn>(actions);
}

Spawn* Spawn::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
    return create(std::vector<FiniteTimeAction*>{first, second});
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
    if (!allNestable(actions, "spawn")) return false;
    float longest = 0;
    for (FiniteTimeAction* a : actions) {
        _entries.push_back({a, false});
        // A spawn lasts as long as its longest child; an empty one has length 0.
        longest = std::max(longest, a->getDuration());
    }
    return initWithDuration(longest);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    const unsigned serial = runSerial();
    for (Entry& e : _entries) {
        // All children start together, in list order, unlike those of a sequence. The flag is set
        // first so that a stop() from within the start reaches this child.
        e.running = true;
        e.action->startWithTarget(target);
        if (serial != runSerial()) return;
    }
}

void Spawn::update(float t) {
    advanceTo(static_cast<double>(t) * _duration);
}

void Spawn::updateAtTime(float t, double time) {
    advanceTo(time);
}

// Every running child gets the same time. With lengths 1 and 3, a time of 1.5 completes and stops
// the first and puts the second at progress 0.5.
void Spawn::advanceTo(double time) {
    const unsigned serial = runSerial();
    for (Entry& e : _entries) {
        if (!e.running) continue;
        FiniteTimeAction* a = e.action;
        const double d = a->getDuration();
        // The longest child, or several of equal length, is not finished here, so that it can
        // follow an ease past its end. stop() ends it with the spawn.
        const bool longest = d >= _duration;
        if (d <= 0 || (!longest && time >= d - kTol)) {
            a->updateAtTime(1, d);
            if (serial != runSerial()) return;
            e.running = false;
            a->stop();
        } else {
            double local = time;
            if (std::abs(local) <= kTol) local = 0;
            if (std::abs(local - d) <= kTol) local = d;
            a->updateAtTime(static_cast<float>(local / d), local);
        }
        if (serial != runSerial()) return;
    }
}

void Spawn::stop() {
    for (Entry& e : _entries) {
        if (e.running) {
            e.running = false;
            e.action->stop();
        }
    }
    ActionInterval::stop();
}

Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (const Entry& e : _entries) copies.push_back(e.action->clone());
    return create(copies);
}

Spawn* Spawn::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (const Entry& e : _entries) {
        FiniteTimeAction* r = e.action->reverse();
        // Shorter children wait first, so that all end together. In a spawn of 1 s and 3 s the
        // short one ended 2 s early, so reversed it starts 2 s late.
        const float wait = _duration - e.action->getDuration();
        reversed.push_back(wait > 0 ? Sequence::create(DelayTime::create(wait), r, nullptr) : r);
    }
    return create(reversed);
}

// --- Repeat ----------------------------------------------------------------

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    return createAutoreleased<Repeat>(action, times);
}

bool Repeat::init(FiniteTimeAction* action, unsigned times) {
    if (!detail::canNest(action, "repeat")) return false;
    _inner = action;
    _times = times;
    // Multiplied in double and rounded once. Zero times gives a repeat of length 0.
    return initWithDuration(static_cast<float>(static_cast<double>(action->getDuration()) * times));
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _completed = 0;
    // With zero times the inner action is not started, and the flag keeps advanceTo() and stop()
    // away from it.
    _innerRunning = _times > 0;
    if (_innerRunning) _inner->startWithTarget(target);
}

void Repeat::update(float t) {
    // Progress becomes a count of inner runs. At t = 1 the count is passed as it is, free of
    // rounding.
    advanceTo(t == 1 ? _times : static_cast<double>(t) * _times);
}

void Repeat::updateAtTime(float t, double time) {
    const double d = _inner->getDuration();
    // Time divided by the inner length gives the same count: with a length of 0.5, 1.2 s is 2.4
    // runs. A zero length cannot divide, so progress is used instead.
    advanceTo(t == 1 || d <= 0 ? static_cast<double>(_times) * t : time / d);
}

// Completes the runs that have passed, then places the current one. At 2.4 with none completed
// yet, the inner action is finished and restarted twice and then set to 0.4.
void Repeat::advanceTo(double cycles) {
    const unsigned serial = runSerial();
    const double d = _inner->getDuration();
    // The tolerance in seconds, turned into a share of one run to match the unit of cycles.
    const double tol = d > 0 ? kTol / d : 0;
    while (_innerRunning) {
        // The last run, if it has a length, is not completed in the loop. It can overshoot with an
        // ease, and stop() ends it.
        const bool lastCycle = _completed + 1 >= _times;
        // A zero-length action runs all its cycles at once (the repeat lasts 0 s too).
        if (d > 0 && (lastCycle || cycles < _completed + 1 - tol)) break;
        _inner->updateAtTime(1, d);
        if (serial != runSerial()) return;
        _innerRunning = false;
        _inner->stop();
        if (serial != runSerial()) return;
        if (++_completed >= _times) return;
        _innerRunning = true;
        // A fresh start reads the node again, so a repeated "by" action continues from where the
        // last run ended.
        _inner->startWithTarget(_target);
        if (serial != runSerial()) return;
    }
    // Nothing is left to place when the repeat has zero times or a zero-length inner action has
    // used up its runs.
    if (!_innerRunning) return;
    double local = cycles - _completed;
    if (std::abs(local) <= tol) local = 0;
    // Just the last run needs snapping to 1, because the loop has already completed an earlier run
    // this close to its end.
    if (_completed + 1 >= _times && std::abs(local - 1) <= tol) local = 1;
    _inner->updateAtTime(static_cast<float>(local), local * d);
}

void Repeat::stop() {
    if (_innerRunning) {
        _innerRunning = false;
        _inner->stop();
    }
    ActionInterval::stop();
}

Repeat* Repeat::clone() const {
    return create(_inner->clone(), _times);
}
Repeat* Repeat::reverse() const {
    return create(_inner->reverse(), _times);
}

// --- RepeatForever ---------------------------------------------------------

RepeatForever* RepeatForever::create(ActionInterval* action) {
    return createAutoreleased<RepeatForever>(action);
}

bool RepeatForever::init(ActionInterval* action) {
    if (!action) return false;
    _inner = action;
    // There is no end to give, so the length is 0. This is why canNest() keeps it out of the other
    // containers.
    return initWithDuration(0);
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _innerRunning = true;
    _inner->startWithTarget(target);
}

// Steps the inner action by frame time instead of setting its progress, so the inner action counts
// its own elapsed time. The loop lets a long frame finish more than one cycle.
void RepeatForever::step(float dt) {
    if (!_innerRunning) return;
    const unsigned serial = runSerial();
    _inner->step(dt);
    const double d = _inner->getDuration();
    while (serial == runSerial() && _inner->isDone()) {
        // The time past the end goes to the next cycle, so the rhythm does not drift. With a
        // length of 1 and 2.3 s elapsed, 1.3 is carried over, completes another cycle and leaves
        // 0.3. Must be read before the restart below.
        const double excess = _inner->getElapsedTime() - d;
        _innerRunning = false;
        _inner->stop();
        if (serial != runSerial()) return;
        _innerRunning = true;
        _inner->startWithTarget(_target);
        if (serial != runSerial()) return;
        // A zero-length action runs once a frame: its next first step comes next frame.
        if (d <= kTol) return;
        _inner->step(0);  // t = 0 of the new cycle
        if (serial != runSerial()) return;
        _inner->step(static_cast<float>(excess));
    }
}

void RepeatForever::stop() {
    // The flag is false between the stop and restart in step(), so a stop() coming from there does
    // not stop the inner action again.
    if (_innerRunning) {
        _innerRunning = false;
        _inner->stop();
    }
    ActionInterval::stop();
}

RepeatForever* RepeatForever::clone() const {
    return create(_inner->clone());
}
RepeatForever* RepeatForever::reverse() const {
    // Reverses the inner action, which then repeats without end in its turn.
    return create(_inner->reverse());
}

}  // namespace vx

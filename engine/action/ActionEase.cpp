/*
 * Bends the progress of a wrapped action. The free functions hold the curve arithmetic, and the
 * classes tie a curve to an inner action that shares the ease's duration. On an update, progress
 * goes through the virtual curve() and reaches the inner action both as eased progress and as
 * eased time in seconds, since sequences and spawns work from the time. Start and stop are passed
 * on, so the inner action runs exactly as long as the ease does. The macros at the end write out
 * create, clone, reverse and curve for the concrete classes.
 */
#include "engine/action/ActionEase.h"

#include <cmath>

#include "engine/action/IntervalActions.h"
#include "engine/base/Geometry.h"

namespace vx {

namespace ease {

float in(float t, float rate) {
    return std::pow(t, rate);
}
// The inverse of in() at the same rate: in(0.5, 2) is 0.25 and out(0.25, 2) is 0.5 again. The rate
// divides here, so it must not be 0.
float out(float t, float rate) {
    return std::pow(t, 1 / rate);
}

float inOut(float t, float rate) {
    // Doubling t gives each half its own 0..1 range. At rate 2, t = 0.25 gives 0.5 * 0.5^2 = 0.125
    // and t = 0.75 gives 1 - 0.125 = 0.875.
    t *= 2;
    if (t < 1) return 0.5f * std::pow(t, rate);
    return 1 - 0.5f * std::pow(2 - t, rate);
}

float backIn(float t) {
    const float s = kBackOvershoot;
    // Negative until t passes s / (s + 1), about 0.63, which is the pull back before the move: t =
    // 0.5 gives about -0.088.
    return t * t * ((s + 1) * t - s);
}

float backOut(float t) {
    const float s = kBackOvershoot;
    // Shifting by 1 turns backIn end for end, so the overshoot comes late: t = 0.5 gives about
    // 1.088.
    const float u = t - 1;
    return u * u * ((s + 1) * u + s) + 1;
}

float backInOut(float t) {
    // Both halves are scaled down by 2, which would also halve the overshoot, so s is enlarged
    // first. The halves meet at 0.5 when t is 0.5.
    const float s = kBackOvershoot * 1.525f;
    t *= 2;
    if (t < 1) return t * t * ((s + 1) * t - s) / 2;
    t -= 2;
    return t * t * ((s + 1) * t + s) / 2 + 1;
}

float bounceOut(float t) {
    // Four arcs of one parabola, each lower than the last.
    constexpr float k = 7.5625f;
    // k is 2.75 squared, so this arc reaches 1 at t = 1 / 2.75. The offsets below make the later
    // arcs start and end at 1 as well, dipping to 0.75, 0.9375 and 0.984375 between.
    if (t < 1 / 2.75f) return k * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return k * t * t + 0.984375f;
}

float bounceIn(float t) {
    return 1 - bounceOut(1 - t);
}

float bounceInOut(float t) {
    // The first half is bounceIn at double speed and half height, the second bounceOut likewise,
    // raised by 0.5.
    if (t < 0.5f) return (1 - bounceOut(1 - 2 * t)) * 0.5f;
    return bounceOut(2 * t - 1) * 0.5f + 0.5f;
}

float elasticIn(float t, float period) {
    const float u = t - 1;
    // The quarter-period shift puts the sine at -1 when t = 1, so the result is 1 there. At t = 0
    // a trace remains, about -0.0005 with a period of 0.3, which ActionEase::update() keeps out by
    // not calling the curve at the ends.
    return -std::pow(2.0f, 10 * u) * std::sin((u - period / 4) * 2 * kPi / period);
}

float elasticOut(float t, float period) {
    return std::pow(2.0f, -10 * t) * std::sin((t - period / 4) * 2 * kPi / period) + 1;
}

float elasticInOut(float t, float period) {
    const float u = 2 * t - 1;
    const float wave = std::sin((u - period / 4) * 2 * kPi / period);
    // The swing grows up to the middle and dies away after it. At u = 0 the wave is -1, and both
    // branches give 0.5.
    if (u < 0) return -0.5f * std::pow(2.0f, 10 * u) * wave;
    return 0.5f * std::pow(2.0f, -10 * u) * wave + 1;
}

float sineIn(float t) {
    return 1 - std::cos(t * kPi / 2);
}
float sineOut(float t) {
    return std::sin(t * kPi / 2);
}
float sineInOut(float t) {
    return -0.5f * (std::cos(kPi * t) - 1);
}

float exponentialIn(float t) {
    // The power alone would give 2^-10, about 0.001, at t = 0, so the end is set by hand.
    // exponentialOut() does the same at t = 1.
    return t == 0 ? 0 : std::pow(2.0f, 10 * (t - 1));
}
float exponentialOut(float t) {
    return t == 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
}

float exponentialInOut(float t) {
    if (t == 0 || t == 1) return t;
    if (t < 0.5f) return 0.5f * std::pow(2.0f, 10 * (2 * t - 1));
    return 0.5f * (2 - std::pow(2.0f, -10 * (2 * t - 1)));
}

}  // namespace ease

bool ActionEase::init(ActionInterval* action) {
    // Refuses null and a forever repeat, which has no length for the ease to take over.
    if (!detail::canNest(action, "ease")) return false;
    _inner = action;
    return initWithDuration(action->getDuration());
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _inner->startWithTarget(target);
}

void ActionEase::stop() {
    _inner->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    // The ends skip the curve, so rounding in a power or a sine cannot leave the inner action just
    // short of its final value.
    const float e = (t == 0 || t == 1) ? t : curve(t);
    _inner->updateAtTime(e, static_cast<double>(e) * _inner->getDuration());
}

bool EaseRateAction::init(ActionInterval* action, float rate) {
    _rate = rate;
    return ActionEase::init(action);
}

bool EaseElastic::init(ActionInterval* action, float period) {
    _period = period;
    return ActionEase::init(action);
}

// clone() and reverse() build the new ease round a new inner action, because an action keeps the
// state of its run and two eases must not share one.
#define VX_DEFINE_RATE_EASE(Name, Reverse, Curve)            \
    Name* Name::create(ActionInterval* action, float rate) { \
        return createAutoreleased<Name>(action, rate);       \
    }                                                        \
    Name* Name::clone() const {                              \
        return create(_inner->clone(), _rate);               \
    }                                                        \
    ActionEase* Name::reverse() const {                      \
        return Reverse::create(_inner->reverse(), _rate);    \
    }                                                        \
    float Name::curve(float t) const {                       \
        return Curve(t, _rate);                              \
    }

#define VX_DEFINE_ELASTIC_EASE(Name, Reverse, Curve)           \
    Name* Name::create(ActionInterval* action, float period) { \
        return createAutoreleased<Name>(action, period);       \
    }                                                          \
    Name* Name::clone() const {                                \
        return create(_inner->clone(), _period);               \
    }                                                          \
    ActionEase* Name::reverse() const {                        \
        return Reverse::create(_inner->reverse(), _period);    \
    }                                                          \
    float Name::curve(float t) const {                         \
        return Curve(t, _period);                              \
    }

#define VX_DEFINE_PLAIN_EASE(Name, Reverse, Curve) \
    Name* Name::create(ActionInterval* action) {   \
        return createAutoreleased<Name>(action);   \
    }                                              \
    Name* Name::clone() const {                    \
        return create(_inner->clone());            \
    }                                              \
    ActionEase* Name::reverse() const {            \
        return Reverse::create(_inner->reverse()); \
    }                                              \
    float Name::curve(float t) const {             \
        return Curve(t);                           \
    }

// The second name is the class that reverse() creates. In-out curves name themselves, as they are
// symmetrical about the middle.
VX_DEFINE_RATE_EASE(EaseIn, EaseOut, ease::in)
VX_DEFINE_RATE_EASE(EaseOut, EaseIn, ease::out)
VX_DEFINE_RATE_EASE(EaseInOut, EaseInOut, ease::inOut)
VX_DEFINE_PLAIN_EASE(EaseBackIn, EaseBackOut, ease::backIn)
VX_DEFINE_PLAIN_EASE(EaseBackOut, EaseBackIn, ease::backOut)
VX_DEFINE_PLAIN_EASE(EaseBackInOut, EaseBackInOut, ease::backInOut)
VX_DEFINE_PLAIN_EASE(EaseBounceIn, EaseBounceOut, ease::bounceIn)
VX_DEFINE_PLAIN_EASE(EaseBounceOut, EaseBounceIn, ease::bounceOut)
VX_DEFINE_PLAIN_EASE(EaseBounceInOut, EaseBounceInOut, ease::bounceInOut)
VX_DEFINE_ELASTIC_EASE(EaseElasticIn, EaseElasticOut, ease::elasticIn)
VX_DEFINE_ELASTIC_EASE(EaseElasticOut, EaseElasticIn, ease::elasticOut)
VX_DEFINE_ELASTIC_EASE(EaseElasticInOut, EaseElasticInOut, ease::elasticInOut)
VX_DEFINE_PLAIN_EASE(EaseSineIn, EaseSineOut, ease::sineIn)
VX_DEFINE_PLAIN_EASE(EaseSineOut, EaseSineIn, ease::sineOut)
VX_DEFINE_PLAIN_EASE(EaseSineInOut, EaseSineInOut, ease::sineInOut)
VX_DEFINE_PLAIN_EASE(EaseExponentialIn, EaseExponentialOut, ease::exponentialIn)
VX_DEFINE_PLAIN_EASE(EaseExponentialOut, EaseExponentialIn, ease::exponentialOut)
VX_DEFINE_PLAIN_EASE(EaseExponentialInOut, EaseExponentialInOut, ease::exponentialInOut)

}  // namespace vx

/*
 * Plays hints by queuing actions on four sprites that init creates once and adds to the layer, and
 * runs wiggle, pulse and squash effects on nodes handed in. A hint call stops its sprite's
 * actions, sets position and rotation, then queues waits, fades, moves or scalings; the matching
 * hide call goes through park. The blinking hints share startBlink. A delayed pulse passes through
 * effectTarget and a layer timer to scale_start.
 */
#include "common/HintAnimation.h"

#include "app/Globals.h"
#include "common/HelperFunctions.h"
#include "engine/action/Actions.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using namespace vx;

namespace {

// Far outside the window, so a parked sprite is out of sight by position as well as by opacity.
const Vec2 kParked(10000, 100000);

// A picture that cannot be had still gives a sprite (of no size), so every
// hint operation has something to drive.
Sprite* hintSprite(const char* file) {
    Sprite* sprite = Sprite::create(file);
    return sprite ? sprite : Sprite::create();
}

// Gives null both for a null object and for one that is not a node; the object forms of the
// effects then return without doing anything.
Node* asNode(Ref* object) {
    return dynamic_cast<Node*>(object);
}

// Both orders last 1.5 s, so two sprites started together keep opposite phases. Fading in first:
// full at 0.5 s, held to 1.0, clear at 1.3, dark to 1.5. Fading out first: clear at 0.5 s, dark to
// 1.0, full at 1.3, held to 1.5.
ActionInterval* blinkCycle(bool fadeInFirst) {
    if (fadeInFirst)
        return Sequence::create(FadeIn::create(0.5f), DelayTime::create(0.5f), FadeOut::create(0.3f),
                                DelayTime::create(0.2f), nullptr);
    return Sequence::create(FadeOut::create(0.5f), DelayTime::create(0.5f), FadeIn::create(0.3f),
                            DelayTime::create(0.2f), nullptr);
}

void pulse(Node* node, float fromX, float fromY, float factor, float half) {
    node->runAction(
        RepeatForever::create(Sequence::create(ScaleTo::create(half, factor * fromX, factor * fromY),
                                               ScaleTo::create(half, fromX, fromY), nullptr)));
}

// Callers set the rotation to 0 first, so the first leg turns 5 degrees and each later one 10
// degrees in the same time.
void wiggle(Node* node, float half) {
    node->runAction(RepeatForever::create(
        Sequence::create(RotateTo::create(half, 5), RotateTo::create(half, -5), nullptr)));
}

}  // namespace

HintAnimation* HintAnimation::create() {
    return createAutoreleased<HintAnimation>();
}

Scene* HintAnimation::createScene() {
    return sceneWithLayer<HintAnimation>();
}

bool HintAnimation::init() {
    if (!Layer::init()) return false;
    const DesignScale d = designScale();

    hand = hintSprite("Common_Indication_Hand.png");
    hand->setScale(d.avg);
    hand->setPosition(1000000, 1000000);
    hand->setOpacity(0);
    addChild(hand, 0);

    roundMarker = hintSprite("Indication2.png");
    roundMarker->setScale(d.avg);
    // Narrows the ring in x only; the uniform scales that RoundHint sets replace it.
    if (isIphone5) roundMarker->setScaleX(0.85f);
    roundMarker->setPosition(1000000, 1000000);
    roundMarker->setOpacity(0);
    addChild(roundMarker, 0);

    roundBlinkHand = hintSprite("RoundBlinkHand.png");
    roundBlinkHand->setScale(d.sx, d.sy);
    roundBlinkHand->setPosition(100000, 100000);
    roundBlinkHand->setOpacity(0);
    addChild(roundBlinkHand, 0);

    blinkHand = hintSprite("BlinkHand.png");
    blinkHand->setScale(d.sx, d.sy);
    blinkHand->setPosition(100000, 1000000);
    blinkHand->setOpacity(0);
    addChild(blinkHand, 0);
    return true;
}

// Gives up the reference to the effect node; scale_start tests for null, so a pulse asked for
// later finds nothing to do.
void HintAnimation::cleanup() {
    effectTarget = nullptr;
    Layer::cleanup();
}

// The actions stop first, since a running move or fade would write position or opacity again. The
// visible flag, scale and rotation stay as they were.
void HintAnimation::park(Sprite* sprite) {
    sprite->stopAllActions();
    sprite->setPosition(kParked);
    sprite->setOpacity(0);
}

// --- the hand -----------------------------------------------------------------------

void HintAnimation::OneWayHintAnimation(float delay, float fromX, float fromY, float toX, float toY,
                                        int repeat, int seconds) {
    // Both ends get the same sideways shift: with sx 2, a fromX of 100 becomes 200.
    const float sx = designScale().sx;
    const Vec2 from(fromX + 50 * sx, fromY), to(toX + 50 * sx, toY);
    hand->stopAllActions();
    hand->setRotation(static_cast<float>(hintAngle));
    hand->setPosition(from);
    // Runs beside the trip below. An earlier trip stopped between its Hide and its Show leaves the
    // hand invisible, and this brings it back.
    hand->runAction(Sequence::create(DelayTime::create(delay), Show::create(), nullptr));
    // Hide comes before Place so that the jump back to the start is not seen. With seconds 2 a
    // round takes 2.2 s, and after the last one the hand stays shown at the start.
    auto* trip = Sequence::create(MoveTo::create(static_cast<float>(seconds), to), Hide::create(),
                                  Place::create(from), DelayTime::create(0.2f), Show::create(), nullptr);
    // The zero-length FadeIn lifts the opacity from the 0 that init and park leave. A repeat of -1
    // turns into the largest unsigned value, hence the near-endless count.
    hand->runAction(Sequence::create(DelayTime::create(delay), FadeIn::create(0),
                                     Repeat::create(trip, static_cast<unsigned>(repeat)), nullptr));
}

// Uses the points as given, without the sideways shift of the one-way hint. A round takes twice
// `seconds`: 1 s each way, repeated 3 times, is 6 s. The visible flag is set directly because this
// trip has no Show to undo a Hide left by a one-way trip.
void HintAnimation::TwoWayHintAnimation(float delay, float fromX, float fromY, float toX, float toY,
                                        int repeat, int seconds) {
    const Vec2 from(fromX, fromY), to(toX, toY);
    const float time = static_cast<float>(seconds);
    hand->stopAllActions();
    hand->setRotation(static_cast<float>(hintAngle));
    hand->setVisible(true);
    hand->setPosition(from);
    auto* trip = Sequence::create(MoveTo::create(time, to), MoveTo::create(time, from), nullptr);
    hand->runAction(Sequence::create(DelayTime::create(delay), FadeIn::create(0),
                                     Repeat::create(trip, static_cast<unsigned>(repeat)), nullptr));
}

void HintAnimation::HideHint() {
    park(hand);
}

// Does not stop the sprite's actions; the caller must do that before. Stopping here would throw
// away the delayed scaling that BlinkHint and RoundBlinkHint queue just before this call.
void HintAnimation::startBlink(Sprite* sprite, const Vec2& p, bool fadeInFirst) {
    sprite->setRotation(static_cast<float>(hintAngle));
    sprite->setVisible(true);
    sprite->setPosition(p);
    sprite->runAction(RepeatForever::create(blinkCycle(fadeInFirst)));
}

void HintAnimation::BlinkHint(const Vec2& p) {
    hand->stopAllActions();
    startBlink(hand, p, true);
}

void HintAnimation::BlinkHint(const Vec2& p, float delay) {
    const DesignScale d = designScale();
    hand->setScale(0);
    hand->stopAllActions();
    // The blink starts at once, unseen at scale 0, and this jump to full size reveals it wherever
    // it is in its cycle: a delay of 1.5 s meets the start of a fade-in, a delay of 1 s the start
    // of a fade-out.
    hand->runAction(Sequence::create(DelayTime::create(delay), ScaleTo::create(0, d.sx, d.sy), nullptr));
    startBlink(hand, p, true);
}

// --- the ring -----------------------------------------------------------------------

void HintAnimation::RoundHint(const Vec2& p, float delay) {
    const float avg = designScale().avg;
    roundMarker->setScale(0);
    roundMarker->stopAllActions();
    // Draws the ring above siblings with a lower z. HideRoundHint does not lower it again.
    roundMarker->setLocalZOrder(100000);
    // The wait is hidden by opacity, not scale: the pulse below already runs, and the ring relies
    // on the opacity 0 left by init or HideRoundHint until this fade.
    roundMarker->runAction(Sequence::create(DelayTime::create(delay), FadeTo::create(0.01f, 255),
                                            ScaleTo::create(0, 0.8f * avg), nullptr));
    roundMarker->setRotation(static_cast<float>(hintAngle));
    roundMarker->setVisible(true);
    roundMarker->setPosition(p);
    // The first leg grows from 0 to 0.3 avg; after that the ring swings between 0.3 and 0.8 avg,
    // one round taking 1.02 s.
    roundMarker->runAction(RepeatForever::create(
        Sequence::create(ScaleTo::create(0.5f, 0.3f * avg), DelayTime::create(0.01f),
                         ScaleTo::create(0.5f, 0.8f * avg), DelayTime::create(0.01f), nullptr)));
}

void HintAnimation::HideRoundHint() {
    park(roundMarker);
}

// --- the blinking hands -------------------------------------------------------------

void HintAnimation::RoundBlinkHint(const Vec2& p, float delay) {
    const DesignScale d = designScale();
    // Both hands start in the same pass with opposite first fades, which keeps them alternating at
    // one point. For each, stopAllActions must come before the new actions, or it would remove
    // them.
    for (Sprite* sprite : {roundBlinkHand, blinkHand}) {
        sprite->setScale(0);
        sprite->stopAllActions();
        sprite->runAction(Sequence::create(DelayTime::create(delay),
                                           ScaleTo::create(0, 0.7f * d.sx, 0.7f * d.sy), nullptr));
        startBlink(sprite, p, sprite == roundBlinkHand);
    }
}

void HintAnimation::HideRoundBlinkHint() {
    park(roundBlinkHand);
    park(blinkHand);
}

// --- effects on other nodes ---------------------------------------------------------

void HintAnimation::setRotateEffect(Ref* object) {
    Node* node = asNode(object);
    if (!node) return;
    node->stopAllActions();
    // Stopping in mid-wiggle leaves the node tilted, so it is set upright before the new swing.
    node->setRotation(0);
    wiggle(node, 0.5f);
}

void HintAnimation::StopRotateEffect(Ref* object) {
    Node* node = asNode(object);
    if (!node) return;
    node->stopAllActions();
    node->setRotation(0);
}

// This form scales both axes by avg, while the node forms use (sx, sy). End it with the stop call
// of the same form, or the node is left with other proportions.
void HintAnimation::setScalingEffect(Ref* object) {
    Node* node = asNode(object);
    if (!node) return;
    const float avg = designScale().avg;
    node->stopAllActions();
    node->setScale(avg);
    pulse(node, avg, avg, 1.1f, 0.3f);
}

void HintAnimation::StopScalingEffect(Ref* object) {
    Node* node = asNode(object);
    if (!node) return;
    node->stopAllActions();
    node->setScale(designScale().avg);
}

// A second call adds another wiggle on top of the first, as nothing is stopped here;
// stopRotateEffect ends them together with the node's other actions. The node also takes the
// single effectTarget place that a delayed pulse reads.
void HintAnimation::setRotateEffect(Node* node, float unused) {
    effectTarget = node;
    node->setRotation(0);
    wiggle(node, 0.4f);
}

void HintAnimation::stopRotateEffect(Node* node, float unused) {
    node->stopAllActions();
    node->setRotation(0);
}

void HintAnimation::setScalingEffect(Node* node) {
    const DesignScale d = designScale();
    node->stopAllActions();
    node->setScale(d.sx, d.sy);
    pulse(node, d.sx, d.sy, 1.1f, 0.3f);
}

void HintAnimation::setScalingEffect(Node* node, float delay) {
    const DesignScale d = designScale();
    effectTarget = node;
    node->stopAllActions();
    node->setScale(d.sx, d.sy);
    // The timer does not capture the node: scale_start pulses whatever effectTarget holds when the
    // delay ends, so the node stored last wins.
    scheduleOnce([this](float) { scale_start(); }, delay, "scale_start");
}

void HintAnimation::scale_start() {
    // The held pointer is a Node*, which selects the (sx, sy) overload and not the object form.
    if (effectTarget) setScalingEffect(effectTarget.get());
}

void HintAnimation::StopScalingEffect(Node* node) {
    const DesignScale d = designScale();
    node->stopAllActions();
    node->setScale(d.sx, d.sy);
}

void HintAnimation::ToolPut(Node* node) {
    const DesignScale d = designScale();
    node->stopAllActions();
    node->setScale(d.sx, d.sy);
    // Wide and low, then narrow and tall, then at rest: 0.3 s in all. The last step names the
    // exact scale, so repeated calls leave no change in size.
    node->runAction(Sequence::create(ScaleTo::create(0.1f, 1.1f * d.sx, 0.9f * d.sy),
                                     ScaleTo::create(0.1f, 0.9f * d.sx, 1.1f * d.sy),
                                     ScaleTo::create(0.1f, d.sx, d.sy), nullptr));
}

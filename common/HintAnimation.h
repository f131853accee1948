#pragma once
// The layer that shows the player where to act: a pointing hand that slides
// from a tool to its target, a pulsing ring on the spot where a tool must go,
// two blinking hands, and wiggle, pulse and set-down effects on any node.
//
// Its four sprites are made once, invisible (opacity 0) and parked far away;
// every operation first stops the actions of the sprite or node it drives,
// so a new hint replaces the last one of the same sprite.
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/scene/Layer.h"

namespace vx {
class Scene;
class Sprite;
}  // namespace vx

class HintAnimation : public vx::Layer {
  public:
    static HintAnimation* create();
    // A new scene holding one hint layer.
    static vx::Scene* createScene();
    bool init() override;
    void cleanup() override;

    // --- the hand, the ring and the blinking hands --------------------------
    // The hand stands at (fromX + 50 sx, fromY), shows after `delay`, then
    // `repeat` times (-1: practically endless) moves in `seconds` to
    // (toX + 50 sx, toY), hides, goes back, waits 0.2 s and shows again.
    void OneWayHintAnimation(float delay, float fromX, float fromY, float toX, float toY, int repeat,
                             int seconds);
    // The hand goes to (toX, toY) and back in `seconds` each way, `repeat` times.
    void TwoWayHintAnimation(float delay, float fromX, float fromY, float toX, float toY, int repeat,
                             int seconds);
    void HideHint();
    // The hand blinks at p forever; with a delay it stays at scale 0 until then.
    void BlinkHint(const vx::Vec2& p);
    void BlinkHint(const vx::Vec2& p, float delay);
    // The ring pulses at p forever, invisible until `delay` has passed.
    void RoundHint(const vx::Vec2& p, float delay);
    void HideRoundHint();
    // Both blinking hands at p in opposite phases, at scale 0 until `delay`.
    void RoundBlinkHint(const vx::Vec2& p, float delay);
    void HideRoundBlinkHint();

    // --- effects on other nodes ---------------------------------------------
    // Object forms (any reference-counted object that is a node).
    void setRotateEffect(vx::Ref* object);  // wiggle +-5 degrees, 0.5 s each way
    void StopRotateEffect(vx::Ref* object);
    void setScalingEffect(vx::Ref* object);  // pulse avg <-> 1.1 avg
    void StopScalingEffect(vx::Ref* object);
    // Node forms.
    void setRotateEffect(vx::Node* node, float unused);  // wiggle 0.4 s each way; other actions go on
    void stopRotateEffect(vx::Node* node, float unused);
    void setScalingEffect(vx::Node* node);  // pulse (sx, sy) <-> 1.1 (sx, sy)
    // The pulse of setScalingEffect(node) starts after `delay`, unless the
    // scene goes first.
    void setScalingEffect(vx::Node* node, float delay);
    void scale_start();
    void StopScalingEffect(vx::Node* node);
    // A tool set down: a squash to (sx, sy).
    void ToolPut(vx::Node* node);

    vx::Sprite* getHand() const { return hand; }
    vx::Sprite* getRoundMarker() const { return roundMarker; }
    vx::Sprite* getRoundBlinkHand() const { return roundBlinkHand; }
    vx::Sprite* getBlinkHand() const { return blinkHand; }
    int getHintAngle() const { return hintAngle; }

  private:
    void startBlink(vx::Sprite* sprite, const vx::Vec2& p, bool fadeInFirst);
    void park(vx::Sprite* sprite);

    vx::Sprite* roundBlinkHand = nullptr;  // children of the layer
    vx::Sprite* blinkHand = nullptr;
    vx::Node* sparePointer = nullptr;  // no operation uses it
    vx::Sprite* hand = nullptr;
    vx::Sprite* roundMarker = nullptr;
    // Held until the scene goes, so a delayed pulse never meets a freed node.
    vx::RefPtr<vx::Node> effectTarget;
    int hintAngle = 0;
};

#pragma once
// A bar that shows part of a sprite's picture by a percentage (0 to 100).
//
// The midpoint is where the bar grows from, the change rate which axes grow:
// midpoint (0, 0.5) with rate (1, 0) fills from the left, (0.5, 0) with
// (0, 1) from the bottom; a midpoint inside the picture grows both ways. The
// timer takes the sprite's size; the sprite itself is not a child, only its
// picture, colour and opacity are used (tinted by the timer's own).
//
// The percentage is kept as the float set (clamped to 0..100), so whole steps
// add up exactly. ProgressTo and ProgressFromTo drive it.
#include "engine/action/ActionTargets.h"
#include "engine/render/Types.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace vx {

class ProgressTimer : public Node, public PercentageTarget {
  public:
    enum class Type { BAR };

    static ProgressTimer* create(Sprite* sprite);
    bool initWithSprite(Sprite* sprite);

    float getPercentage() const override { return _percentage; }
    void setPercentage(float percentage) override;

    void setType(Type type) { _type = type; }
    Type getType() const { return _type; }
    // Each coordinate 0..1 in the picture.
    void setMidpoint(const Vec2& midpoint);
    const Vec2& getMidpoint() const { return _midpoint; }
    void setBarChangeRate(const Vec2& rate);
    const Vec2& getBarChangeRate() const { return _barChangeRate; }
    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return _sprite.get(); }

    // The shown part of the picture, in picture fractions (0..1, y up).
    Rect getShownFraction() const;

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

  protected:
    ProgressTimer();

  private:
    RefPtr<Sprite> _sprite;
    Type _type = Type::BAR;
    float _percentage = 0;
    Vec2 _midpoint{0.5f, 0.5f};
    Vec2 _barChangeRate{1, 1};
};

}  // namespace vx

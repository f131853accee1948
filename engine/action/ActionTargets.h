#pragma once
// Interfaces some actions need from their target beyond the plain node. A node
// class implements them next to Node (multiple inheritance); the actions find
// them with dynamic_cast and do nothing on a node that lacks them.

namespace vx {

// Mirrors the node's own picture (FlipX, FlipY). Sprites implement it.
class Flippable {
  public:
    virtual ~Flippable() = default;
    virtual void setFlippedX(bool flipped) = 0;
    virtual void setFlippedY(bool flipped) = 0;
    virtual bool isFlippedX() const = 0;
    virtual bool isFlippedY() const = 0;
};

// A fill level in percent (ProgressTo, ProgressFromTo). Progress bars implement it.
class PercentageTarget {
  public:
    virtual ~PercentageTarget() = default;
    virtual float getPercentage() const = 0;
    virtual void setPercentage(float percentage) = 0;
};

}  // namespace vx

#pragma once
// A slider control: a track picture, a progress picture filled from the left
// up to the thumb, and a thumb the player drags along the track.
//
// Values: minimum..maximum is the range of the track; a value set in code is
// clamped to it. Setting the minimum (maximum) also resets the minimum
// (maximum) allowed value to it, so set the allowed range last. The player's
// touches are held within minimumAllowed..maximumAllowed.
//
// Value-changed: sent to every registered handler on every setValue, also
// when the value is the one it already holds, since scenes rely on it to
// re-apply a stored value; a drag sends when the value moves, and a range
// change sends only when it clamps the value.
//
// Touch: a one-by-one listener that claims and swallows a touch that begins on
// the slider (its box along the track, widened by half a thumb at each end,
// and as tall as the taller of track and thumb) while it is enabled, visible
// with its ancestors and not squashed to scale 0. The touch is converted into
// the slider's own space, so rotation and scaling of the slider and its
// parents are undone: dragging along the track always moves the value.
// Touching sets the value under the finger at once; moves follow the finger.
#include <functional>
#include <string>
#include <vector>

#include "engine/input/Event.h"
#include "engine/input/Touch.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace vx {

class EventListenerTouchOneByOne;
class Slider : public Node {
  public:
    enum class EventType { VALUE_CHANGED };
    using Handler = std::function<void(Ref* sender, EventType event)>;

    // Pictures by file (through the texture cache).
    static Slider* create(const std::string& trackFile, const std::string& progressFile,
                          const std::string& thumbFile);
    static Slider* create(Sprite* track, Sprite* progress, Sprite* thumb);
    bool initWithSprites(Sprite* track, Sprite* progress, Sprite* thumb);

    void setMinimumValue(float value);
    void setMaximumValue(float value);
    void setValue(float value);
    void setMinimumAllowedValue(float value) { _minimumAllowed = value; }
    void setMaximumAllowedValue(float value) { _maximumAllowed = value; }
    float getMinimumValue() const { return _minimum; }
    float getMaximumValue() const { return _maximum; }
    float getValue() const { return _value; }
    float getMinimumAllowedValue() const { return _minimumAllowed; }
    float getMaximumAllowedValue() const { return _maximumAllowed; }

    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    bool isSelected() const { return _tracking; }

    // target identifies the handler for removal; it is not retained.
    void addTargetWithActionForControlEvents(Ref* target, Handler handler, EventType events);
    void removeTargetWithActionForControlEvents(Ref* target, EventType events);

    Sprite* getTrackSprite() const { return _track; }
    Sprite* getProgressSprite() const { return _progress; }
    Sprite* getThumbSprite() const { return _thumb; }

    // The value a point in the slider's own space stands for, within the
    // allowed range.
    float valueForLocation(const Vec2& local) const;
    // True when the touch lands on the slider (see above).
    bool isTouchInside(Touch* touch) const;

    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

  protected:
    Slider();
    void sendValueChanged();
    // Clamps, lays out and sends when the value moved (drags, range changes).
    void applyValue(float value);
    void layout();
    bool touchLocation(Touch* touch, Vec2& local) const;

    Sprite* _track = nullptr;  // children
    Sprite* _progress = nullptr;
    Sprite* _thumb = nullptr;
    Rect _progressRect;  // the whole progress picture
    float _minimum = 0, _maximum = 1, _value = 0;
    float _minimumAllowed = 0, _maximumAllowed = 1;
    bool _enabled = true;
    bool _tracking = false;
    struct Target {
        Ref* target;
        Handler handler;
    };
    std::vector<Target> _targets;
    EventListenerTouchOneByOne* _touchListener = nullptr;  // owned by the dispatcher
};

}  // namespace vx

/*
 * Maps a value range onto a track, with a progress sprite cut to length and a thumb on top.
 * Touches become a value through valueForLocation() and go to applyValue(), which clamps, calls
 * layout() and notifies only on a change; setValue() does the same but notifies every time.
 * layout() derives all sprite positions from the value, so the sprites hold no state of their own
 * that matters.
 */
#include "engine/scene/Slider.h"

#include <algorithm>
#include <new>

#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"

namespace vx {

Slider::Slider() {
    _anchorPoint = Vec2(0.5f, 0.5f);
}

Slider* Slider::create(const std::string& trackFile, const std::string& progressFile,
                       const std::string& thumbFile) {
    return create(Sprite::create(trackFile), Sprite::create(progressFile), Sprite::create(thumbFile));
}

Slider* Slider::create(Sprite* track, Sprite* progress, Sprite* thumb) {
    auto* slider = new (std::nothrow) Slider();
    if (slider && slider->initWithSprites(track, progress, thumb)) {
        slider->autorelease();
        return slider;
    }
    if (slider) slider->release();
    return nullptr;
}

bool Slider::initWithSprites(Sprite* track, Sprite* progress, Sprite* thumb) {
    // The sprites are checked first because layout() and the hit test use them without further
    // checks.
    if (!track || !progress || !thumb || !Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    _track = track;
    _progress = progress;
    _thumb = thumb;
    setContentSize(track->getContentSize());
    addChild(track, 0);
    addChild(progress, 1);
    addChild(thumb, 2);
    track->setAnchorPoint(Vec2(0.5f, 0.5f));
    progress->setAnchorPoint(Vec2(0, 0.5f));
    thumb->setAnchorPoint(Vec2(0.5f, 0.5f));
    // Keeps the full rectangle, because layout() shortens the sprite's own one and must start from
    // the whole each time.
    _progressRect = progress->getTextureRect();
    _minimum = _minimumAllowed = 0;
    _maximum = _maximumAllowed = 1;
    _value = 0;
    // Needs the range and value set above. It is called directly, so setting up sends no
    // notification.
    layout();

    _touchListener = Director::getInstance()->getEventDispatcher()->addTouchHandlersOf(this, true);
    return true;
}

// --- values --------------------------------------------------------------------

void Slider::setMinimumValue(float value) {
    _minimum = _minimumAllowed = value;
    // Keeps the minimum below the maximum, which std::clamp and the fraction in layout() rely on.
    // Setting a minimum of 5 over a maximum of 1 moves the maximum to 6, and a value of 0 then
    // rises to 5.
    if (_minimum >= _maximum) _maximum = _maximumAllowed = _minimum + 1;
    applyValue(_value);
}

void Slider::setMaximumValue(float value) {
    _maximum = _maximumAllowed = value;
    if (_maximum <= _minimum) _minimum = _minimumAllowed = _maximum - 1;
    applyValue(_value);
}

void Slider::setValue(float value) {
    _value = std::clamp(value, _minimum, _maximum);
    layout();
    sendValueChanged();
}

void Slider::applyValue(float value) {
    value = std::clamp(value, _minimum, _maximum);
    const bool changed = value != _value;
    _value = value;
    layout();
    if (changed) sendValueChanged();
}

void Slider::layout() {
    const Size size = _contentSize;
    const float range = _maximum - _minimum;
    // With a range of 0..10 and a value of 2.5 the fraction is 0.25: a progress picture 200 wide
    // shows its first 50, and the thumb's centre sits a quarter along the track.
    const float fraction = range > 0 ? std::clamp((_value - _minimum) / range, 0.0f, 1.0f) : 0.0f;
    _track->setPosition(Vec2(size.width / 2, size.height / 2));
    _progress->setPosition(Vec2(0, size.height / 2));
    Rect shown = _progressRect;
    shown.size.width *= fraction;
    _progress->setTextureRect(shown);
    _thumb->setPosition(Vec2(size.width * fraction, size.height / 2));
}

void Slider::addTargetWithActionForControlEvents(Ref* target, Handler handler, EventType) {
    // An empty handler is dropped here because calling one later would throw. The same target may
    // be added more than once.
    if (handler) _targets.push_back({target, std::move(handler)});
}

void Slider::removeTargetWithActionForControlEvents(Ref* target, EventType) {
    // Removes every entry of the target, whichever handler it was added with.
    std::erase_if(_targets, [target](const Target& t) { return t.target == target; });
}

void Slider::sendValueChanged() {
    // Holds a reference for the whole round, so a handler that releases the slider does not
    // destroy it while the loop still passes it on.
    RefPtr<Slider> keep(this);
    std::vector<Target> targets = _targets;  // a handler may add or remove handlers
    for (const Target& t : targets) t.handler(this, EventType::VALUE_CHANGED);
}

// --- touch ---------------------------------------------------------------------

bool Slider::touchLocation(Touch* touch, Vec2& local) const {
    return touch && convertToNodeSpaceIfInvertible(touch->getLocation(), local);
}

float Slider::valueForLocation(const Vec2& local) const {
    const float width = _contentSize.width;
    // On a track 200 wide with a range of 0..10, x = 50 gives 2.5. A touch left of the track, at x
    // = -10, gives -0.5 and is clamped to 0 below.
    const float v = width > 0 ? _minimum + local.x / width * (_maximum - _minimum) : _minimum;
    return std::max(std::min(v, _maximumAllowed), _minimumAllowed);
}

bool Slider::isTouchInside(Touch* touch) const {
    Vec2 local;
    if (!touchLocation(touch, local)) return false;
    // The hit area reaches half a thumb past both ends, so the thumb can be grabbed at its
    // extremes: a track of 200 with a thumb of 40 accepts -20..220.
    const Size thumb = _thumb->getContentSize();
    const float height = std::max(_contentSize.height, thumb.height);
    return Rect(-thumb.width / 2, (_contentSize.height - height) / 2, _contentSize.width + thumb.width,
                height)
        .containsPoint(local);
}

bool Slider::onTouchBegan(Touch* touch, Event*) {
    if (!_enabled || !isVisibleInTree() || !isTouchInside(touch)) return false;
    Vec2 local;
    touchLocation(touch, local);
    _tracking = true;
    // A press anywhere on the track takes its value at once, without waiting for a move.
    applyValue(valueForLocation(local));
    return true;
}

void Slider::onTouchMoved(Touch* touch, Event*) {
    Vec2 local;
    if (_tracking && touchLocation(touch, local)) applyValue(valueForLocation(local));
}

void Slider::onTouchEnded(Touch* touch, Event*) {
    Vec2 local;
    // The release point is applied too, as it may differ from the last move.
    if (_tracking && touchLocation(touch, local)) applyValue(valueForLocation(local));
    _tracking = false;
}

void Slider::onTouchCancelled(Touch*, Event*) {
    // The value stays where the last move left it; it does not return to the one before the touch.
    _tracking = false;
}

}  // namespace vx

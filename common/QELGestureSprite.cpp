/*
 * A sticker that one finger drags, two fingers scale and turn, and a close button removes. The
 * touch handlers share _touchCount and _grabbed: touchesBegan sets them, touchesMoved uses them to
 * choose between pinchAndTwist and drag, and touchesEnded clears the grab after testing the
 * button. A tag counter kept in UserDefault numbers the stickers, so that one of them can reach
 * the close buttons of its siblings.
 */
#include "common/QELGestureSprite.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "app/Globals.h"
#include "common/HelperFunctions.h"
#include "engine/base/Log.h"
#include "engine/platform/UserDefault.h"

using namespace vx;

namespace {
constexpr float kDegreesPerRadian = 57.29578f;
// The design band the finger must stay in for the sticker to follow it.
constexpr float kDragMinX = 130, kDragMaxX = 650, kDragMinY = 300, kDragMaxY = 900;
// Lowers the previous twist point on tall screens (start-up always sets the flag).
constexpr float kTallScreenTwistOffset = 44;

float distance(const Vec2& a, const Vec2& b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

int storedTag() {
    return UserDefault::getInstance()->getIntegerForKey(QELGestureSprite::kTagKey);
}
}  // namespace

// The size limits for pinching: from half of avg up to avg.
QELGestureSprite::QELGestureSprite() {
    const DesignScale s = designScale();
    _upperScale = s.avg;
    _lowerScale = s.avg / 2;
}

QELGestureSprite::~QELGestureSprite() = default;

QELGestureSprite* QELGestureSprite::create(const char* file) {
    auto* sticker = new (std::nothrow) QELGestureSprite();
    if (sticker && file && sticker->initWithFile(file)) {
        sticker->autorelease();
        return sticker;
    }
    // A sticker that failed to load was not autoreleased, so it is released here.
    if (sticker) sticker->release();
    return nullptr;
}

QELGestureSprite* QELGestureSprite::create(const char* file, const char* closeFile) {
    QELGestureSprite* sticker = create(file);
    if (!sticker) return nullptr;
    // With 0 stored, the first sticker gets tag 1 and the next 2.
    const int tag = storedTag() + 1;
    log("START TAG : %d", tag);
    UserDefault* store = UserDefault::getInstance();
    store->setIntegerForKey(kTagKey, tag);
    // Flushed so the counter on disk never lags the stickers that use it.
    store->flush();
    sticker->setTag(tag);
    if (Sprite* close = closeFile ? Sprite::create(closeFile) : nullptr) {
        sticker->addChild(close, kCloseButtonZ);
        // The button carries its sticker's tag, so setCloseButtonsVisible finds both with one
        // number.
        close->setTag(tag);
        const Size size = sticker->getContentSize();
        // The top right corner in the sticker's own unscaled space, so the button follows its
        // moves, turns and scaling.
        close->setPosition(size.width, size.height);
        sticker->_closeButton = close;
    }
    return sticker;
}

// The next sticker gets tag 1 again. Stickers still on the parent keep their old tags, which may
// then be repeated or lie beyond the counter that setCloseButtonsVisible loops to.
void QELGestureSprite::ReloadGestures() {
    UserDefault* store = UserDefault::getInstance();
    store->setIntegerForKey(kTagKey, 0);
    store->flush();
}

void QELGestureSprite::setCloseButtonsVisible(bool visible) {
    Node* parent = getParent();
    if (!parent) return;
    const int last = storedTag();
    // Removed stickers leave gaps in the numbers, which the null tests skip.
    for (int tag = 1; tag <= last; ++tag)
        if (Node* sticker = parent->getChildByTag(tag))
            if (Node* close = sticker->getChildByTag(tag)) close->setVisible(visible);
}

void QELGestureSprite::HideCloseButton() {
    setCloseButtonsVisible(false);
}

void QELGestureSprite::ShowCloseButton() {
    setCloseButtonsVisible(true);
}

void QELGestureSprite::RemoveParent() {
    removeFromParent();
}

Sprite* QELGestureSprite::getCloseButton() const {
    // Only while it is still the sticker's own child.
    return _closeButton && _closeButton->getParent() == this ? _closeButton.get() : nullptr;
}

// --- touches ---------------------------------------------------------------------

void QELGestureSprite::touchesBegan(const std::vector<Touch*>& touches, Event*) {
    if (touches.empty()) return;
    _touchPoint = touches.front()->getLocation();
    _touchCount += static_cast<int>(touches.size());
    // A second finger ends the grab, unless it lands on the sticker itself, which sets it again
    // just below.
    if (_touchCount >= 2) _grabbed = false;
    if (getBoundingBox().containsPoint(_touchPoint)) {
        _grabbed = true;
        // Keeps the sticker from jumping under the finger: at (300, 400) and touched at (320, 410)
        // the offset is (-20, -10), so a finger at (350, 450) puts it at (330, 440).
        _grabOffset = getPosition() - _touchPoint;
    }
}

void QELGestureSprite::touchesMoved(const std::vector<Touch*>& touches, Event*) {
    if (touches.empty()) return;
    _touchPoint = touches.front()->getLocation();
    // A pinch needs both fingers in the same event, but only the first has to be over the sticker.
    if (getBoundingBox().containsPoint(_touchPoint) && touches.size() == 2)
        pinchAndTwist(touches);
    else if (_touchCount == 1 && _grabbed)
        drag();
}

void QELGestureSprite::pinchAndTwist(const std::vector<Touch*>& touches) {
    _firstTouch = touches.front();
    _secondTouch = touches.back();
    const double d = distance(_firstTouch->getLocation(), _secondTouch->getLocation());
    const double p = distance(_firstTouch->getPreviousLocation(), _secondTouch->getPreviousLocation());
    // Fingers going from 100 to 110 apart give 1.1. A zero distance gives 1, which avoids a
    // division by zero and a collapse to nothing.
    const double factor = p > 0 && d > 0 ? d / p : 1.0;
    const DesignScale s = designScale();
    double scale = std::clamp(static_cast<double>(getScale()) * factor, s.avg / 4.0, 3.0 * s.avg);
    if (Sprite* close = getCloseButton()) close->setScale(1);
    // The sticker's own limits are applied after the wide clamp. With avg 1 and the constructor's
    // limits, 0.95 times 1.1 is 1.045 and becomes 1.
    if (scale > _upperScale)
        scale = _upperScale;
    else if (scale < _lowerScale)
        scale = _lowerScale;
    if (!_scaleOff) setScale(static_cast<float>(scale));

    Vec2 previous = touches.front()->getPreviousLocation();
    if (isIphone5) previous.y -= kTallScreenTwistOffset;
    const Vec2 centre = getPosition();
    const float a1 = std::atan2(_touchPoint.y - centre.y, _touchPoint.x - centre.x) * kDegreesPerRadian;
    const float a0 = std::atan2(previous.y - centre.y, previous.x - centre.x) * kDegreesPerRadian;
    // Only the first finger's angle round the centre counts. atan2 grows counter-clockwise and the
    // node's rotation clockwise, hence the minus: from 10 to 25 degrees takes 15 off. Crossing 180
    // degrees adds a whole turn, which looks the same. The sum also runs on while _rotateOff is
    // set.
    _rotation -= a1 - a0;
    if (!_rotateOff) setRotation(_rotation);
}

void QELGestureSprite::drag() {
    log("location.X : %3f", _touchPoint.x);
    _moveTarget = _touchPoint + _grabOffset;
    if (_moveOff) return;
    const DesignScale s = designScale();
    // The band tests the finger, not the sticker.
    if (_touchPoint.y >= kDragMinY * s.sy && _touchPoint.y <= kDragMaxY * s.sy) setPositionY(_moveTarget.y);
    // Each axis is tested alone: with sx 1, a finger at x 700 stops the sideways move while the
    // height can still follow.
    if (_touchPoint.x >= kDragMinX * s.sx && _touchPoint.x <= kDragMaxX * s.sx) setPositionX(_moveTarget.x);
}

void QELGestureSprite::touchesEnded(const std::vector<Touch*>& touches, Event*) {
    if (touches.empty()) return;
    // Removing itself may drop the parent's last reference; the rest of the
    // handler still needs the sticker.
    RefPtr<QELGestureSprite> keep(this);
    _touchPoint = touches.front()->getLocation();
    _touchCount -= static_cast<int>(touches.size());
    // The button's box is in the sticker's space, so the touch is converted before the test. A
    // release counts only after a grab, and a hidden button does not react.
    if (_grabbed && getChildrenCount() > 0) {
        Sprite* close = getCloseButton();
        if (close && close->isVisible() &&
            close->getBoundingBox().containsPoint(convertToNodeSpace(_touchPoint)))
            removeFromParent();
    }
    _grabbed = false;
    log("touchcount%d", _touchCount);
}

void QELGestureSprite::touchesCancelled(const std::vector<Touch*>& touches, Event*) {
    // Cancelled fingers must leave the count too, or drag, which needs exactly one, would ignore
    // the next finger.
    _touchCount -= static_cast<int>(touches.size());
}

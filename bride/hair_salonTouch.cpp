// The salon's touch handlers. Every handler first stores the touch point in
// the salon layer's own space, where the player sees the pictures through the
// layer's squash.
#include "app/Globals.h"
#include "bride/hair_salon.h"
#include "engine/base/Log.h"
#include "engine/input/Touch.h"

using namespace vx;

namespace {

bool usable(Sprite* button, const Vec2& point) {
    return button && button->getOpacity() == 255 && button->getBoundingBox().containsPoint(point);
}

}  // namespace

bool hair_salon::onTouchBegan(Touch* touch, Event*) {
    _touchPoint = convertToNodeSpace(touch->getLocation());
    // The crown puzzle has the touches while it is open.
    if (isCrownPopup) return true;
    if (usable(_menu.get(), _touchPoint))
        leaveBy(_menu.get(), &hair_salon::CallLevel);
    else if (usable(_next.get(), _touchPoint))
        leaveBy(_next.get(), &hair_salon::CallNext);
    return true;
}

void hair_salon::onTouchMoved(Touch* touch, Event*) {
    _touchPoint = convertToNodeSpace(touch->getLocation());
}

void hair_salon::onTouchEnded(Touch* touch, Event*) {
    _touchPoint = convertToNodeSpace(touch->getLocation());
    log("Vec2(POSX*%.0f,POSY*%.0f)", _touchPoint.x, _touchPoint.y);
}

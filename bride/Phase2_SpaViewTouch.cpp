// The face spa's tools: taking one up from the panel, using it on the face and
// putting it back.
#include "app/Globals.h"
#include "bride/Phase2_SpaView.h"
#include "common/HelperFunctions.h"
#include "engine/input/Touch.h"
#include "engine/scene/Sprite.h"

using namespace vx;

// Until the tools are played, a touch on the panel takes nothing up.
void Phase2_SpaView::toolsBegan(const Vec2&) {}

void Phase2_SpaView::onTouchMoved(Touch* touch, Event*) {
    touchPoint = convertToNodeSpace(touch->getLocation());
}

void Phase2_SpaView::onTouchEnded(Touch* touch, Event*) {
    touchPoint = convertToNodeSpace(touch->getLocation());
    showUI();
}

void Phase2_SpaView::update(float) {}

void Phase2_SpaView::checkEyeMaskVisible() {
    if (eyeMaskLeft->isVisible() || eyeMaskRight->isVisible())
        EyeClose();
    else
        EyeOpen();
}

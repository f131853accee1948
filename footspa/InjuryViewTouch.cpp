// Injury care's touch handlers: where the finger is, in the scene layer's
// own space. The scene claims every touch.
#include "footspa/InjuryView.h"
#include "footspa/SettingPanel.h"

using namespace vx;

bool InjuryView::onTouchBegan(Touch* touch, Event*) {
    touchPoint = convertToNodeSpace(touch->getLocation());
    return true;
}

void InjuryView::onTouchMoved(Touch* touch, Event*) {
    touchPoint = convertToNodeSpace(touch->getLocation());
}

void InjuryView::onTouchEnded(Touch* touch, Event*) {
    touchPoint = convertToNodeSpace(touch->getLocation());
    if (settingPanel) settingPanel->ShowSettingPanel();
}

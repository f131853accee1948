/*
 * Builds a screen of tappable pictures and turns a hit into a delayed change of scene. init
 * creates the sprites and both listeners, so the enable and disable methods may only be called
 * after it. onTouchBegan finds the picture hit and passes it to leaveBy, which blocks input and,
 * after a wait, runs openLevel or goBack. The block sits on the director's shared dispatcher, so
 * it outlives this layer unless something lifts it: openLevel does so itself, goBack does not.
 */
#include "footspa/LevelScreenFootSpa.h"

#include "app/demoClass.h"
#include "common/HelperFunctions.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transition.h"
#include "footspa/FootSpaScenes.h"
#include "front/OtherLevelScreen.h"

using namespace vx;
using namespace footspa_hub;

namespace {

// Scheduling and unscheduling must use the same key, or Touch_Method could not cancel its earlier
// timer.
constexpr const char* kEnableTouchKey = "EnableTouch";

EventDispatcher* dispatcher() {
    return Director::getInstance()->getEventDispatcher();
}

// A null scene leaves the current one running.
void replaceWith(Scene* scene) {
    if (scene) Director::getInstance()->replaceScene(scene);
}

}  // namespace

Scene* LevelScreenFootSpa::createScene() {
    return sceneWithLayer<LevelScreenFootSpa>();
}

LevelScreenFootSpa* LevelScreenFootSpa::create() {
    return createAutoreleased<LevelScreenFootSpa>();
}

LevelScreenFootSpa::~LevelScreenFootSpa() = default;

bool LevelScreenFootSpa::init() {
    // 1.
    if (!Layer::init()) return false;
    const Size win = Director::getInstance()->getWinSize();
    const Vec2 centre(win.width / 2, win.height / 2);

    // 2. The back key from 1 s on (its handler does nothing).
    _keyListener = EventListenerKeyboard::create();
    _keyListener->onKeyReleased = [this](int code, Event* event) { onKeyReleased(code, event); };
    dispatcher()->addEventListenerWithSceneGraphPriority(_keyListener.get(), this);
    _keyListener->setEnabled(false);
    scheduleOnce([this](float) { EnableKeyBack(); }, kKeyBackDelay, "EnableKeyBack");

    // 3. Touches from the start, not swallowed.
    _touchListener = dispatcher()->addTouchHandlersOf(this, false);

    // 4. In this order, so each later one draws over the earlier.
    _background = createSprite(this, kBackground, centre, 0);
    // 1.25 times the layer's 0.8 is 1, so the background ends at its natural height while the
    // other pictures stay squashed.
    if (_background) _background->setScale(1, kBackgroundStretch);
    // The point lies 20 above the window's top edge; the layer's vertical squash brings it back
    // down into view.
    _back = createSprite(this, kBackButton, Vec2(kBackX, win.height + kBackAboveTop), 0);
    if (_back) _back->setScale(1);
    const Vec2 places[kLevels] = {Vec2(kLevelX, kLevel1Y * designScale().sy), kLevel2Position};
    for (int n = 1; n <= kLevels; ++n) {
        Sprite* picture = createSprite(this, getFormatedString(kLevelPattern, n), centre, 0);
        // Stored before the null check, so a picture that failed to load leaves its slot null and
        // level(n) returns null.
        _levels[n - 1] = picture;
        if (!picture) continue;
        picture->setScale(1);
        picture->setPosition(places[n - 1]);
    }

    // 5.
    scheduleOnce([this](float) { Start_Vocal(); }, kVocalDelay, "Start_Vocal");

    // 6. The scene switch squashes the scene on top of this.
    setScaleY(kLayerSquash);
    return true;
}

void LevelScreenFootSpa::EnableKeyBack() {
    _keyListener->setEnabled(true);
}

void LevelScreenFootSpa::DisableKeyBack() {
    _keyListener->setEnabled(false);
}

void LevelScreenFootSpa::EnableTouch() {
    _touchListener->setEnabled(true);
}

void LevelScreenFootSpa::DisableTouch() {
    _touchListener->setEnabled(false);
}

// The last call wins: with 2 s asked for at time 0 and again at 1 s, touch returns at 3 s, not at
// 2.
void LevelScreenFootSpa::Touch_Method(float seconds) {
    DisableTouch();
    unschedule(kEnableTouchKey);
    scheduleOnce([this](float) { EnableTouch(); }, seconds, kEnableTouchKey);
}

void LevelScreenFootSpa::Start_Vocal() {
    AudioEngine::getInstance().playEffect("", false, 1.0f, 0.0f, 1.0f);
}

void LevelScreenFootSpa::Entry_Sound() {
    AudioEngine::getInstance().playEffect("", false, 1.0f, 0.0f, 1.0f);
}

void LevelScreenFootSpa::Tap_Sound() {
    AudioEngine::getInstance().playEffect("otherbutton.mp3", false, 1.0f, 0.0f, 1.0f);
}

// Converting to the layer's own space undoes the squash, so the point can be compared with the
// children's positions. Returning true even on a miss keeps the touch claimed, so the moved and
// ended handlers get it too.
bool LevelScreenFootSpa::onTouchBegan(Touch* touch, Event*) {
    _touchPoint = convertToNodeSpace(touch->getLocation());
    // Each test on its own: the pictures do not overlap, so one touch hits one.
    if (hits(level(1), _touchPoint)) leaveBy(level(1), [this] { openLevel(1); });
    if (hits(level(2), _touchPoint)) leaveBy(level(2), [this] { openLevel(2); });
    if (hits(_back.get(), _touchPoint)) leaveBy(_back.get(), [this] { goBack(); });
    return true;
}

// Switching the dispatcher off stops a second tap from queuing another exit during the wait. The
// delay is an action, not input, so it still runs.
void LevelScreenFootSpa::leaveBy(Sprite* sprite, std::function<void()> then) {
    TapSound();
    // This layer's own listener stays off after openLevel turns the dispatcher on again, so the
    // pictures ignore taps during the fade.
    DisableTouch();
    TapEffect(sprite);
    dispatcher()->setEnabled(false);
    runAction(Sequence::create(DelayTime::create(kLeaveDelay), CallFunc::create(std::move(then)), nullptr));
}

void LevelScreenFootSpa::openLevel(int level) {
    Scene* (*entry)() = level == 1   ? &footspa::injuryCareScene
                        : level == 2 ? &footspa::legDecorationScene
                                     : nullptr;
    // An unknown number returns before the dispatcher is touched, so input stays as it was.
    if (!entry) return;
    dispatcher()->setEnabled(true);
    // The level's scene is built only now, after the wait, not when the picture is tapped.
    replaceWith(TransitionFade::create(kLevelFade, entry()));
}

void LevelScreenFootSpa::goBack() {
    // Input stays off: the fade gives it back when it ends.
    demoClass::ShowFullScreenAd();
    replaceWith(TransitionFade::create(kBackFade, OtherLevelScreen::createScene()));
}

void LevelScreenFootSpa::onTouchMoved(Touch* touch, Event*) {
    _touchPoint = convertToNodeSpace(touch->getLocation());
    // The node is placed in its parent's space, which need not be this layer's, and is left alone
    // while it has no parent.
    if (_debugNode && _debugNode->getParent())
        _debugNode->setPosition(_debugNode->getParent()->convertToNodeSpace(touch->getLocation()));
}

void LevelScreenFootSpa::onTouchEnded(Touch* touch, Event*) {
    _touchPoint = convertToNodeSpace(touch->getLocation());
    // With a debug node set, its own position is logged instead of the touch point. Values are
    // rounded to whole units: 393.6 prints as 394.
    const Vec2 at = _debugNode ? _debugNode->getPosition() : _touchPoint;
    log("Vec2(POSX*%.0f,POSY*%.0f)", at.x, at.y);
}

/*
 * Builds the hub layer and sends the player on from it. init places the pictures and starts the
 * timers with input switched off; the listeners come alive later, and from then on onTouchBegan
 * does the work by testing the touched point against each button and handing it to a tap method.
 * The tap methods share the two listeners, the layer's timers and the global dispatcher, so each
 * of them first shuts input and only then replaces the scene. A switch-on of touch is held under
 * one timer key, which keeps at most one pending.
 */
#include "salon/Level_Screen.h"

#include "app/Globals.h"
#include "app/GoogleAnalytics.h"
#include "app/RoundFade.h"
#include "app/demoClass.h"
#include "common/FxActions.h"
#include "common/HelperFunctions.h"
#include "common/ParticleSetup.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transition.h"
#include "front/MoreAppBTNCommon.h"
#include "front/OtherLevelScreen.h"
#include "salon/SalonScenes.h"

using namespace vx;
using namespace salon_hub;

namespace {

constexpr const char* kEnableTouchKey = "EnableTouch";

EventDispatcher* dispatcher() {
    return Director::getInstance()->getEventDispatcher();
}

// A null scene leaves the running one in place.
void replaceWith(Scene* scene) {
    if (scene) Director::getInstance()->replaceScene(scene);
}

}  // namespace

Scene* Level_Screen::createScene() {
    return sceneWithLayer<Level_Screen>();
}

Level_Screen* Level_Screen::create() {
    return createAutoreleased<Level_Screen>();
}

Level_Screen::~Level_Screen() = default;

bool Level_Screen::init() {
    // 1.
    if (!Layer::init()) return false;
    GoogleAnalytics::sendScreen("velmora : Level_Screen");
    demoClass::QELPromotion_ShowHomeScreenPopup(false);
    demoClass::QELPromotion_HideMoreButton();
    isMainScreen = true;
    isLevelScreen = false;
    const Size win = Director::getInstance()->getWinSize();
    const DesignScale d = designScale();
    const Vec2 centre(win.width / 2, win.height / 2);

    // 2. The back key's handler does nothing; it is only live from 1 s on.
    _keyListener = EventListenerKeyboard::create();
    _keyListener->onKeyReleased = [this](int code, Event* event) { onKeyReleased(code, event); };
    dispatcher()->addEventListenerWithSceneGraphPriority(_keyListener.get(), this);
    // Registered but off: the timer below switches it on through EnableKeyBack, so a key released
    // in the first second is not delivered here.
    _keyListener->setEnabled(false);
    scheduleOnce([this](float) { EnableKeyBack(); }, kKeyBackDelay, "EnableKeyBack");

    // 3.
    _touchListener = dispatcher()->addTouchHandlersOf(this, false);

    // 4.
    _particles = ParticleSetup::create();
    if (_particles) addChild(_particles.get(), kParticleZ);

    // 5.
    if (isIphone5) {
        createSprite(this, kBackground, centre, 0);
        createSprite(this, kOuterFlowers, Vec2(centre.x, centre.y + kOuterFlowersRise), kFlowersZ);
        _innerFlowers = createSprite(this, kInnerFlowers,
                                     Vec2(centre.x, centre.y + kInnerFlowersRise - I5_Height), kFlowersZ);
    } else {
        createSprite(this, kBackgroundNarrow, centre, 0);
        createSprite(this, kOuterFlowers, Vec2(centre.x, centre.y + kNarrowOuterRise), kFlowersZ);
        _innerFlowers =
            createSprite(this, kInnerFlowers, Vec2(centre.x, centre.y + kNarrowInnerRise), kFlowersZ);
    }

    // 6.
    _back = createSprite(this, kBackButton, Vec2(kBackX, win.height - kBackBelowTop), kBackZ);
    if (_back) _back->setScale(1);
    for (int n = 1; n <= kLevels; ++n) {
        // Levels count from 1 and the arrays from 0, hence n - 1 here and in level() and label().
        const Level& entry = kLevelTable[n - 1];
        _levels[n - 1] =
            createSprite(this, entry.picture, Vec2(entry.position.x * d.sx, entry.position.y * d.sy), 0);
    }
    _decoration =
        createSprite(this, kDecoration, Vec2(kDecorationPosition.x * d.sx, kDecorationPosition.y * d.sy), 0);
    for (int n = 1; n <= kLevels; ++n) {
        const Level& entry = kLevelTable[n - 1];
        // The shift is subtracted after scaling, so it stays 20 units whatever the factors are:
        // with both at 1, label 1 goes from (603, 823) to (583, 803).
        _labels[n - 1] = createSprite(
            this, entry.label,
            Vec2(entry.labelPosition.x * d.sx - kLabelShift, entry.labelPosition.y * d.sy - kLabelShift),
            kLabelZ);
    }

    // 7.
    if (isIphone5) setScaleY(kLayerSquash);

    // 8. One rest for the whole visit.
    _home = createSprite(this, kHomeButton, Vec2(kHomePosition.x * d.sx, kHomePosition.y * d.sy + I5_Height),
                         kHomeZ);
    // The remainder is 0 to 4, so the rest is 1 to 5 s; a draw of 7 gives 7 % 5 + 1 = 3.
    _homeRest = static_cast<float>(rng().next() % kHomeRests + 1);
    if (_home) {
        _home->setScale(d.avg);
        // The rest is drawn once and reused in each round: with 3 s, a round lasts 3 + 0.2 + 0.2 =
        // 3.4 s. Both target scales are multiples of d.avg, so the button returns to the size set
        // above.
        _home->runAction(RepeatForever::create(Sequence::create(
            DelayTime::create(_homeRest), ScaleTo::create(kHomeSquashHalf, kHomeSquash * d.avg),
            ScaleTo::create(kHomeSquashHalf, d.avg))));
    }

    // 9.
    scheduleOnce([this](float) { DisplayAdd(); }, kDisplayAddDelay, "DisplayAdd");

    // 10.
    DisableTouch();
    // Clears the key before it is used again, as Touch_Method does; a Touch_Method call within the
    // first 2 s therefore replaces this switch-on with its own.
    unschedule(kEnableTouchKey);
    scheduleOnce([this](float) { EnableTouch(); }, kTouchDelay, kEnableTouchKey);

    // 11.
    _moreApps = MoreAppBTNCommon::create();
    if (_moreApps) {
        addChild(_moreApps.get(), kMoreAppsZ);
        Sprite* button = _moreApps->imgMoreAppBTN();
        // Waits at the parked position until the delay has passed, then jumps to its place in one
        // step, measured from the top right corner.
        button->setPosition(MoreAppBTNCommon::kParked, MoreAppBTNCommon::kParked);
        button->runAction(Sequence::create(
            DelayTime::create(kMoreAppsDelay),
            Place::create(Vec2(win.width - kMoreAppsFromRight, win.height - kMoreAppsBelowTop))));
    }
    return true;
}

void Level_Screen::navigation_Method(int n) {
    // Only a function pointer is picked here. The scene itself is built by entry() below, after
    // the check, so an unknown number creates nothing.
    Scene* (*entry)() = n == 1   ? &salon::spaScene
                        : n == 2 ? &salon::makeupScene
                        : n == 3 ? &salon::dressupScene
                                 : nullptr;
    if (!entry) return;
    replaceWith(TransitionRoundFade::create(kLevelFade, entry()));
}

void Level_Screen::EnableTouch() {
    _touchListener->setEnabled(true);
}

// Leaves a scheduled EnableTouch pending, which would switch touch on again. Whoever needs touch
// to stay off must drop that timer too, as tapLevel does.
void Level_Screen::DisableTouch() {
    _touchListener->setEnabled(false);
}

void Level_Screen::EnableKeyBack() {
    _keyListener->setEnabled(true);
}

void Level_Screen::DisableKeyBack() {
    _keyListener->setEnabled(false);
}

void Level_Screen::DisplayAdd() {
    demoClass::QELPromotion_ShowMoreButton();
}

// Separate from TapSound, which is what tapBack and tapHome call.
void Level_Screen::Tap_Sound() {
    AudioEngine::getInstance().playEffect("otherbutton.mp3", false, 1.0f, 0.0f, 1.0f);
}

// The latest call decides: one at 0 s and another at 0.3 s, both with 0.5, switch touch on once,
// at 0.8 s rather than at 0.5 s.
void Level_Screen::Touch_Method(float seconds) {
    DisableTouch();
    unschedule(kEnableTouchKey);
    scheduleOnce([this](float) { EnableTouch(); }, seconds, kEnableTouchKey);
}

void Level_Screen::Touch_End_MovingSprite(Sprite* sprite, const Vec2& point) {
    // The lock of 0.5 s outlasts the flight of 0.45 s, so the sprite is back at its point before
    // touch returns. It applies even when there is no sprite.
    Touch_Method(kMovingSpriteLock);
    if (!sprite) return;
    sprite->runAction(Sequence::create(EaseBackOut::create(MoveTo::create(kMovingSpriteBack, point)),
                                       FxZorderLocal::create(1)));
}

bool Level_Screen::onTouchBegan(Touch* touch, Event*) {
    // Converted into this layer's own space, in which the buttons are placed; this also undoes the
    // vertical squash that init may have set.
    _touchPoint = convertToNodeSpace(touch->getLocation());
    if (hits(_back.get(), _touchPoint)) tapBack();
    for (int n = 1; n <= kLevels; ++n) {
        if (!hits(level(n), _touchPoint)) continue;
        tapLevel(n);
        // A hit ends here: home under the same point would start a second
        // replacement.
        return true;
    }
    if (hits(_home.get(), _touchPoint)) tapHome();
    return true;
}

void Level_Screen::tapBack() {
    TapSound();
    DisableTouch();
    TapEffect(_back.get());
    // Switches off the whole dispatcher, not just this layer's listeners, for the 0.4 s wait. The
    // callback has to switch it on again before the replacement, or the chooser would receive no
    // events either.
    dispatcher()->setEnabled(false);
    runAction(Sequence::create(DelayTime::create(kBackDelay), CallFunc::create([] {
                                   dispatcher()->setEnabled(true);
                                   replaceWith(
                                       TransitionFade::create(kBackFade, OtherLevelScreen::createScene()));
                               })));
}

// Expects a level whose picture exists, since its position is read below; onTouchBegan calls it
// only after a hit on that picture.
void Level_Screen::tapLevel(int n) {
    demoClass::QELPromotion_HideMoreButton();
    DisableTouch();
    DisableKeyBack();
    // The order matters: the layer's actions and timers go first, including a pending EnableTouch
    // that would reopen input during the fade.
    stopAllActions();
    unscheduleUpdate();
    unscheduleAllCallbacks();
    if (Sprite* pulsing = label(n)) {
        pulsing->stopAllActions();
        const float s = pulsing->getScaleX();
        // ScaleBy multiplies the current scale, while ScaleTo sets it: from s = 1 the label
        // shrinks by the factor 0.9 and then returns to exactly 1, so repeated rounds do not
        // drift.
        pulsing->runAction(RepeatForever::create(Sequence::create(
            ScaleBy::create(kLabelPulseHalf, s - kLabelPulseDepth), ScaleTo::create(kLabelPulseHalf, s))));
    }
    if (_particles) _particles->ResetParticle(false, level(n)->getPosition(), 0);
    navigation_Method(n);
}

void Level_Screen::tapHome() {
    TapSound();
    DisableTouch();
    DisableKeyBack();
    const float avg = designScale().avg;
    // Uses the same 0.8 squash and 0.2 s halves as the idle pulse, without the rest in front.
    _home->runAction(Sequence::create(ScaleTo::create(kHomeSquashHalf, kHomeSquash * avg),
                                      ScaleTo::create(kHomeSquashHalf, avg)));
    demoClass::QELPromotion_HideMoreButton();
    demoClass::ShowFullScreenAd();
    replaceWith(TransitionFade::create(kHomeFade, OtherLevelScreen::createScene()));
}

void Level_Screen::onTouchMoved(Touch* touch, Event*) {
    _touchPoint = convertToNodeSpace(touch->getLocation());
}

void Level_Screen::onTouchEnded(Touch* touch, Event*) {
    _touchPoint = convertToNodeSpace(touch->getLocation());
    // Prints whole units in the form of a position expression: (381.4, 722.6) becomes
    // Vec2(POSX*381,POSY*723).
    log("Vec2(POSX*%.0f,POSY*%.0f)", _touchPoint.x, _touchPoint.y);
}

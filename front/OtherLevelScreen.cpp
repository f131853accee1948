/*
 * Shows four pictures, each leading to one series' entry scene, and a home button back to the
 * title. init places the sprites and holds input back at first. A tap is matched against the
 * pictures by index, then against home, and goes to open, which blocks all input for 0.4 s before
 * it fades to the chosen scene. The back key takes a separate, direct way to the title.
 */
#include "front/OtherLevelScreen.h"

#include <string>

#include "app/RoundFade.h"
#include "bride/BrideScenes.h"
#include "common/HelperFunctions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transition.h"
#include "footspa/FootSpaScenes.h"
#include "front/Main_Scren.h"
#include "front/MoreAppBTNCommon.h"
#include "jewellery/jewlery_selection_phase.h"
#include "salon/SalonScenes.h"

using namespace vx;

namespace {

constexpr const char* kEnableTouchKey = "EnableTouch";

// A null scene is skipped, which leaves the current one running.
void replace(Scene* scene) {
    if (scene) Director::getInstance()->replaceScene(scene);
}

}  // namespace

// Each series' entry; the stand-ins give way as the series are built.
const OtherLevelScreen::Target OtherLevelScreen::kThumbnails[kThumbnailCount] = {
    {{572, 221}, &bride::hubScene},                       // "LevelScreen", the bride hub
    {{572, 733}, &jewlery_selection_phase::createScene},  // "jewlery_selection_phase"
    {{224, 231}, &footspa::hubScene},                     // "LevelScreenFootSpa"
    {{224, 733}, &salon::hubScene},                       // "Level_Screen"
};

Scene* OtherLevelScreen::createScene() {
    return sceneWithLayer<OtherLevelScreen>();
}

OtherLevelScreen* OtherLevelScreen::create() {
    return createAutoreleased<OtherLevelScreen>();
}

OtherLevelScreen::~OtherLevelScreen() = default;

bool OtherLevelScreen::init() {
    if (!Layer::init()) return false;
    const Size win = Director::getInstance()->getWinSize();
    const Vec2 centre(win.width / 2, win.height / 2);

    // 1. Input: the back key from 1 s on.
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    _keyListener = EventListenerKeyboard::create();
    _keyListener->onKeyReleased = [this](int code, Event* event) { onKeyReleased(code, event); };
    _keyListener->setEnabled(false);
    dispatcher->addEventListenerWithSceneGraphPriority(_keyListener.get(), this);
    scheduleOnce([this](float) { EnableKeyBack(); }, 1.0f, "EnableKeyBack");
    _touchListener = dispatcher->addTouchHandlersOf(this, false);

    // 2, 3. Background at its own size; home.
    _background = Sprite::create("LevelScreenBg.png");
    if (_background) {
        _background->setPosition(centre);
        addChild(_background.get());
    }
    _home = Sprite::create("home.png");
    if (_home) {
        // This lies 35 units above the window's top in layer units; the 0.8 squash below brings it
        // back into view.
        _home->setPosition(65, win.height + 35);
        addChild(_home.get());
    }

    // 4.
    scheduleOnce([this](float) { Start_Vocal(); }, 1.0f, "Start_Vocal");

    // 5.
    for (int i = 0; i < kThumbnailCount; ++i) {
        // The files count from 1 and the table from 0: LevelThumb1.png belongs to kThumbnails[0].
        // A picture that fails leaves its slot null, so the other indexes still match.
        Sprite* thumb = Sprite::create("LevelThumb" + std::to_string(i + 1) + ".png");
        _thumbnails[i] = thumb;
        if (!thumb) continue;
        thumb->setPosition(centre);
        addChild(thumb);
        thumb->setPosition(kThumbnails[i].position);
    }

    // 6. The tall-screen squash; the background makes up for it.
    setScaleY(0.8f);
    // 1.25 x 0.8 = 1 keeps the background at its own height. Unlike the title screen, this layer
    // is squashed on every screen.
    if (_background) _background->setScaleY(1.25f);

    // 7. The host's button shows up top right after 2 s.
    _moreApps = MoreAppBTNCommon::create();
    if (_moreApps) {
        addChild(_moreApps.get(), 100);
        Sprite* button = _moreApps->imgMoreAppBTN();
        button->setPosition(MoreAppBTNCommon::kParked, MoreAppBTNCommon::kParked);
        // The counted reference keeps the sprite alive for the timer, and win is captured by value
        // because init has returned by then.
        RefPtr<Sprite> held(button);
        scheduleOnce([held, win](float) { held->setPosition(win.width - 100, win.height + 36); }, 2.0f,
                     "PlaceMoreApps");
    }

    // 8. No taps for the first 2.2 s.
    Touch_Method(2.2f);
    return true;
}

void OtherLevelScreen::EnableKeyBack() {
    _keyListener->setEnabled(true);
}

void OtherLevelScreen::DisableKeyBack() {
    _keyListener->setEnabled(false);
}

void OtherLevelScreen::EnableTouch() {
    _touchListener->setEnabled(true);
}

void OtherLevelScreen::DisableTouch() {
    _touchListener->setEnabled(false);
}

void OtherLevelScreen::Touch_Method(float seconds) {
    DisableTouch();
    unschedule(kEnableTouchKey);
    scheduleOnce([this](float) { EnableTouch(); }, seconds, kEnableTouchKey);
}

void OtherLevelScreen::Start_Vocal() {
    AudioEngine::getInstance().playEffect("", false, 1.0f, 0.0f, 1.0f);
}

void OtherLevelScreen::Entry_Sound() {
    AudioEngine::getInstance().playEffect("", false, 1.0f, 0.0f, 1.0f);
}

void OtherLevelScreen::Tap_Sound() {
    AudioEngine::getInstance().playEffect("otherbutton.mp3", false, 1.0f, 0.0f, 1.0f);
}

// The pictures are tested before home and the first hit returns, so one touch opens at most one
// scene. The index links a sprite to its factory in kThumbnails.
bool OtherLevelScreen::onTouchBegan(Touch* touch, Event*) {
    // Where the player sees the pictures: the squashed layer's own space.
    _touchPoint = convertToNodeSpace(touch->getLocation());
    for (int i = 0; i < kThumbnailCount; ++i) {
        Sprite* thumb = _thumbnails[i].get();
        if (thumb && thumb->getBoundingBox().containsPoint(_touchPoint)) {
            open(thumb, kThumbnails[i].open);
            return true;
        }
    }
    if (_home && _home->getBoundingBox().containsPoint(_touchPoint))
        open(_home.get(), &Main_Scren::createScene);
    return true;
}

// The target is a function, so the new scene is built only when the timer fires, after the tap
// effect has had 0.4 s.
void OtherLevelScreen::open(Sprite* sprite, SceneFactory target) {
    TapSound();
    DisableTouch();
    TapEffect(sprite);
    // The dispatcher is shared by the whole program, so this stops the back key too, which could
    // otherwise start a second scene change during the wait.
    Director::getInstance()->getEventDispatcher()->setEnabled(false);
    scheduleOnce(
        [target](float) {
            // Must be undone before the swap: the dispatcher outlives this scene, and the next one
            // would get no input. This layer's own touch listener stays off during the 0.5 s fade.
            Director::getInstance()->getEventDispatcher()->setEnabled(true);
            replace(TransitionFade::create(0.5f, target()));
        },
        0.4f, "Open");
}

void OtherLevelScreen::onKeyReleased(int keyCode, Event*) {
    if (keyCode != kKeyBack) return;
    // The fade lasts 1 s with this layer still present; with the key listener off, a second
    // release cannot start another change.
    DisableTouch();
    DisableKeyBack();
    // Cuts off effects still sounding, so they do not run into the title screen.
    AudioEngine::getInstance().stopAllEffects();
    replace(TransitionRoundFade::create(1.0f, Main_Scren::createScene()));
}

void OtherLevelScreen::onTouchMoved(Touch*, Event*) {}

void OtherLevelScreen::onTouchEnded(Touch* touch, Event*) {
    // Keeps the point in the squashed layer's units, the same ones kThumbnails uses, so a logged
    // point can be compared with the table.
    _touchPoint = convertToNodeSpace(touch->getLocation());
    log("Vec2(POSX*%.0f,POSY*%.0f)", _touchPoint.x, _touchPoint.y);
}

// Set-up of the dress-up, its voices, the touch lock and the ways out.
#include "bride/Phase5_Dressup.h"

#include "app/Globals.h"
#include "app/RoundFade.h"
#include "app/demoClass.h"
#include "bride/BrideScenes.h"
#include "common/HelperFunctions.h"
#include "common/HintAnimation.h"
#include "common/ParticleSetup.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Scene.h"

using namespace vx;
using namespace dressup;

namespace {

AudioEngine& audio() {
    return AudioEngine::getInstance();
}

EventDispatcher* dispatcher() {
    return Director::getInstance()->getEventDispatcher();
}

}  // namespace

Scene* Phase5_Dressup::createScene() {
    return sceneWithLayer<Phase5_Dressup>();
}

Phase5_Dressup* Phase5_Dressup::create() {
    return createAutoreleased<Phase5_Dressup>();
}

// Defined here because the header only forward-declares HintAnimation and ParticleSetup, whose
// full types are included in this file.
Phase5_Dressup::~Phase5_Dressup() = default;

bool Phase5_Dressup::init() {
    if (!Layer::init()) return false;
    const Size win = Director::getInstance()->getWinSize();
    const DesignScale d = designScale();
    // Added to the height of both buttons after scaling, so it is in screen units and not design
    // units.
    const float i5 = static_cast<float>(I5_Height);

    // The host's home pop-up and more-games button stay away during play.
    demoClass::QELPromotion_ShowHomeScreenPopup(false);
    demoClass::QELPromotion_HideMoreButton();

    _hint = HintAnimation::create();
    if (_hint) addChild(_hint.get(), 100);
    _particles = ParticleSetup::create();
    if (_particles) addChild(_particles.get(), 100);

    // Both buttons share depth 100 with the hints and particles, well above the background at 0.
    _next = createSprite(this, kNextButton, kNextAt.x * d.sx, kNextAt.y * d.sy + i5, 100);
    _menu = createSprite(this, kMenuButton, kMenuAt.x * d.sx, kMenuAt.y * d.sy + i5, 100);
    _background = createSprite(this, kBackground, win.width / 2, win.height / 2, 0);
    if (isIphone5) {
        // Everything is squashed about the layer's centre but the background,
        // which still fills the screen.
        setScaleY(kTallLayerScaleY);
        if (_background) _background->setScaleY(d.sy * kTallBackgroundScaleY);
    }
    scheduleOnce([this](float) { Start_Vocal(); }, kStartTimers, "Start_Vocal");

    _bride.build(this, bride::BrideStage::Dressup);
    // The rest position can be read only after the bride is built. The eyes are moved relative to
    // it later, so it has to be taken before a touch shifts them.
    if (Sprite* eyes = _bride.eyeBalls()) _eyeRest = eyes->getPosition();

    CreateBottomPannel();
    CreateSidePannel();

    audio().playEffect(kWelcomeVoice, false, 1.0f, 0.0f, 1.0f);
    // The key listener is added by a timer, so key releases during the first kStartTimers seconds
    // do not reach this layer.
    scheduleOnce([this](float) { EnabledKeyBack(); }, kStartTimers, "EnabledKeyBack");
    _touchListener = dispatcher()->addTouchHandlersOf(this, false);
    return true;
}

void Phase5_Dressup::Start_Vocal() {
    audio().playEffect("", false, 1.0f, 0.0f, 1.0f);
}

void Phase5_Dressup::Entry_Sound() {
    audio().playEffect("", false, 1.0f, 0.0f, 1.0f);
}

void Phase5_Dressup::Tap_Sound() {
    audio().playEffect("otherbutton.mp3", false, 1.0f, 0.0f, 1.0f);
}

void Phase5_Dressup::HideSlotSubStr(skel::SkeletonNode* skeleton) {
    _bride.HideSlotSubStr(skeleton);
}

void Phase5_Dressup::EnabledKeyBack() {
    // A second call keeps the first listener, so one key release is not reported twice.
    if (_keyListener) return;
    _keyListener = EventListenerKeyboard::create();
    _keyListener->onKeyReleased = [this](int code, Event* event) { onKeyReleased(code, event); };
    dispatcher()->addEventListenerWithSceneGraphPriority(_keyListener.get(), this);
}

void Phase5_Dressup::Touch_Enable() {
    // This switches the whole dispatcher, not just this layer's listener, so keys and other nodes
    // are affected as well.
    dispatcher()->setEnabled(true);
}

void Phase5_Dressup::TouchEnable() {
    dispatcher()->setEnabled(true);
}

void Phase5_Dressup::Touch_Disable() {
    dispatcher()->setEnabled(false);
}

void Phase5_Dressup::CallLevel() {
    // If the transition cannot be made, the dress-up stays on screen.
    if (Scene* scene = TransitionRoundFade::create(kRoundFade, bride::hubScene()))
        Director::getInstance()->replaceScene(scene);
}

void Phase5_Dressup::CallNext() {
    if (Scene* scene = TransitionRoundFade::create(kRoundFade, bride::showScene()))
        Director::getInstance()->replaceScene(scene);
}

void Phase5_Dressup::PlayVocal() {
    // Requests during the rest are dropped. setVocal clears the flag after kPraiseRest seconds,
    // whether or not the voice has finished.
    if (_praiseBusy) return;
    _praiseBusy = 1;
    // A voice longer than the rest could still be sounding, so it is stopped by its id before the
    // next one starts.
    audio().stopEffect(_voiceId);
    // The remainder starts at 0 and the voice files at 1: with a remainder of 2, voice 3 plays.
    const int n = static_cast<int>(rng().next() % kPraiseVoices) + 1;
    _voiceId = audio().playEffect(getFormatedString(kPraiseVoice, n), false, 1.0f, 0.0f, 1.0f);
    scheduleOnce([this](float) { setVocal(); }, kPraiseRest, "setVocal");
}

void Phase5_Dressup::setVocal() {
    _praiseBusy = 0;
}

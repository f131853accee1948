// Set-up of the photo show, the companions' idle moves, its voices and the
// touch lock.
#include "bride/Phase6_Show.h"

#include "app/Globals.h"
#include "app/demoClass.h"
#include "common/HelperFunctions.h"
#include "common/ParticleSetup.h"
#include "common/SkeletonHelpers.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Scene.h"

using namespace vx;
using namespace show;

namespace {

AudioEngine& audio() {
    return AudioEngine::getInstance();
}

EventDispatcher* dispatcher() {
    return Director::getInstance()->getEventDispatcher();
}

// Scales a design point to the screen; the positions in the show's tables go through here before
// use.
Vec2 design(const Vec2& p) {
    const DesignScale d = designScale();
    return {p.x * d.sx, p.y * d.sy};
}

}  // namespace

Scene* Phase6_Show::createScene() {
    return sceneWithLayer<Phase6_Show>();
}

Phase6_Show* Phase6_Show::create() {
    return createAutoreleased<Phase6_Show>();
}

// The comparison matters when another show has been created before this one is destroyed: the
// global then points at the newer object and must be left alone.
Phase6_Show::~Phase6_Show() {
    // The global serves only the running show.
    if (phase_6_parti == _particles.get()) phase_6_parti = nullptr;
}

// Builds the whole show once and leaves much of it idle: companions hidden, effect buttons parked,
// particle systems stopped. Input is switched off during set-up and comes back through a timer.
// Returns false only when the base layer fails to start.
bool Phase6_Show::init() {
    if (!Layer::init()) return false;
    _tallOffset = kTallOffset;
    const Size win = Director::getInstance()->getWinSize();
    const DesignScale d = designScale();

    // The host's home pop-up and more-games button stay away during play.
    demoClass::QELPromotion_ShowHomeScreenPopup(false);
    demoClass::QELPromotion_HideMoreButton();

    _particles = ParticleSetup::create();
    if (_particles) {
        // The show can sit open for long; spent bursts should not pile up.
        _particles->setRemoveFinishedBursts(true);
        addChild(_particles.get(), kParticleLayerZ);
    }
    // The global is a plain pointer beside _particles, which is why the destructor has to clear
    // it.
    phase_6_parti = _particles.get();

    _background = createSprite(this, kBackground, win.width / 2, win.height / 2, 0);
    _captureFrame = createSprite(this, kCaptureFrame, win.width / 2, win.height / 2, kCaptureFrameZ);
    if (_captureFrame) {
        _captureFrame->setScale(kCaptureFrameScale * d.sx, kCaptureFrameScale * d.sy);
        _captureFrame->setVisible(false);
    }
    if (isIphone5) {
        // Everything is squashed about the layer's centre but the background
        // and the capture frame, which still fill the screen.
        setScaleY(kTallLayerScaleY);
        // The vertical scale set here is multiplied by the layer's own squash, so the larger
        // factor makes up for it.
        if (_background) _background->setScaleY(kTallBackgroundScaleY * d.sy);
        if (_captureFrame) _captureFrame->setScaleY(kCaptureFrameScale * kTallBackgroundScaleY * d.sy);
    }
    _menu = createSprite(this, kMenuButton, design(kMenuAt), kMenuZ);

    scheduleOnce([this](float) { Start_Vocal(); }, kWelcomeAt, "Start_Vocal");
    Touch_Disable();
    scheduleOnce([this](float) { Touch_Enable(); }, kInputOnAt, "Touch_Enable");

    _bride.build(this, bride::BrideStage::Show);

    _touchArea = createSprite(this, kBrideTouchArea, design(kBrideTouchAt), 0);
    if (_touchArea) _touchArea->setVisible(false);
    _horse = createCompanion(kHorseSkeleton);
    _prince = createCompanion(kPrinceSkeleton);
    _witch = createCompanion(kWitchSkeleton);

    for (int b = 0; b < kSideButtonCount; ++b)
        _sideButtons[b] = createSprite(this, kSideButtons[b].file, design(kSideButtons[b].at), kButtonZ);
    if (Sprite* effects = _sideButtons[kEffectsButton].get()) effects->setOpacity(255);
    // Picture numbers start at 1 and array entries at 0, hence i - 1. All the buttons begin at the
    // same parked position.
    for (int i = 1; i <= kEffectCount; ++i) {
        Sprite* button = createSprite(this, getFormatedString(kEffectButton, i), 0, 0, kButtonZ);
        if (button) button->setPosition(design(kEffectsParked));
        _effectButtons[i - 1] = button;
    }
    _slots.reserve(100);
    for (const Vec2& slot : kEffectSlots) _slots.push_back(slot);

    // A system that cannot be created leaves its entry unset, so code using _systems must check
    // for null. The others keep the index of their row in kSystems.
    for (int s = 0; s < kSystemCount; ++s) {
        ParticleSystem* system = ParticleSystem::create(kSystems[s].plist);
        if (!system) continue;
        if (kSystems[s].scaled) system->setScale(d.sx, d.sy);
        system->setPosition(design(kSystems[s].at));
        // Stopped before it joins the layer, so nothing is emitted until the system is started on
        // purpose.
        system->stopSystem();
        addChild(system, kEffectZ);
        _systems[s] = system;
    }

    schedule([this](float) { idel_animation(); }, kIdleEvery, Node::kRepeatForever, kIdleFirst,
             "idel_animation");
    buildPhotoPopup();

    scheduleOnce([this](float) { EnabledKeyBack(); }, kKeyBackAt, "EnabledKeyBack");
    _touchListener = dispatcher()->addTouchHandlersOf(this, false);

    // Clears any timer already held under this key, so that the voice timer below is the only one.
    unschedule("sound_main");
    schedule([this](float) { sound_main(); }, kVoiceEvery, Node::kRepeatForever, kVoiceFirst, "sound_main");
    return true;
}

// Loads one companion at its table position, looping its idle on track 0 and hidden until it is
// wanted. Returns null when the skeleton cannot be made, which the idle code checks for.
skel::SkeletonNode* Phase6_Show::createCompanion(const CompanionSkeleton& c) {
    skel::SkeletonNode* skeleton =
        createSkeletonAnimation(this, c.json, c.atlas, 1.0f, design(c.at), kCompanionZ);
    if (!skeleton) return nullptr;
    const DesignScale d = designScale();
    skeleton->setSkin(kSkin);
    skeleton->setAnimation(0, kIdle, true);
    // Replaces the 1.0 passed at creation with the companion's own two factors, each fitted to the
    // screen.
    skeleton->setScale(c.scaleX * d.sx, c.scaleY * d.sy);
    skeleton->setVisible(false);
    return skeleton;
}

// Runs on a timer and gives the visible companion a new move. With none visible it does nothing,
// so the timer can keep running all the time.
void Phase6_Show::idel_animation() {
    // At most one companion shows at a time.
    if (_horse && _horse->isVisible())
        playIdle(_horse.get(), kHorseMoves);
    else if (_witch && _witch->isVisible())
        playIdle(_witch.get(), kWitchMoves);
    else if (_prince && _prince->isVisible())
        playIdle(_prince.get(), kPrinceMoves);
}

// Plays one random move, then the idle once, then loops kIdleEB until the next call. moves is
// passed as a pointer despite the 5 in its type, so the array must really hold five names.
void Phase6_Show::playIdle(skel::SkeletonNode* skeleton, const char* const moves[5]) {
    const uint32_t r = rng().next() % 5;
    // The horse's sound belongs to its fifth move, index 4, so reordering kHorseMoves would
    // separate the two.
    if (skeleton == _horse.get() && r == 4) audio().playEffect(kHorseSound, false, 1.0f, 0.0f, 1.0f);
    skeleton->stopAllActions();
    // Also ends the idle loop that createCompanion put on track 0; without this it would keep
    // running beneath the moves on track 1.
    skeleton->clearTracks();
    skeleton->setAnimation(1, moves[r], false);
    skeleton->addAnimation(1, kIdle, false, 0);
    skeleton->addAnimation(1, kIdleEB, true, 0);
}

void Phase6_Show::HideSlotSubStr(skel::SkeletonNode* skeleton) {
    _bride.HideSlotSubStr(skeleton);
}

// The effect's id is not kept, so sound_main has no handle with which to cut the welcome short.
void Phase6_Show::Start_Vocal() {
    audio().playEffect(kWelcome, false, 1.0f, 0.0f, 1.0f);
}

// Stops the previous voice, then draws 0 to 7: 0 to 3 pick a voice and 4 to 7 stay silent, so
// about half the calls say nothing.
void Phase6_Show::sound_main() {
    audio().stopEffect(_voiceId);
    const uint32_t r = rng().next() & 7;
    if (r >= 4) return;
    _voiceId = audio().playEffect(kRepeatingVoices[r], false, 1.0f, 0.0f, 1.0f);
}

// Plays a random praise unless one started less than kPraiseRest ago; such requests are dropped,
// not queued. The praise has an id of its own, so it and the repeating voice do not stop each
// other.
void Phase6_Show::PlayVocal() {
    if (_praiseBusy) return;
    _praiseBusy = 1;
    audio().stopEffect(_praiseId);
    // The remainder runs from 0 to kPraiseVoices - 1, and the 1 added matches file numbers that
    // start at 1.
    const int n = static_cast<int>(rng().next() % kPraiseVoices) + 1;
    _praiseId = audio().playEffect(getFormatedString(kPraiseVoice, n), false, 1.0f, 0.0f, 1.0f);
    scheduleOnce([this](float) { setVocal(); }, kPraiseRest, "setVocal");
}

// Reopens the gate that PlayVocal closed; without this timer call only the first praise would be
// heard.
void Phase6_Show::setVocal() {
    _praiseBusy = 0;
}

// Does nothing if a listener already exists, so a repeated call cannot make one key release count
// twice.
void Phase6_Show::EnabledKeyBack() {
    if (_keyListener) return;
    _keyListener = EventListenerKeyboard::create();
    _keyListener->onKeyReleased = [this](int code, Event* event) { onKeyReleased(code, event); };
    dispatcher()->addEventListenerWithSceneGraphPriority(_keyListener.get(), this);
}

void Phase6_Show::Touch_Enable() {
    dispatcher()->setEnabled(true);
}

// Acts on the shared event dispatcher, so it silences all input events and not just this layer's.
// Each call needs a later Touch_Enable, as init arranges with its timer.
void Phase6_Show::Touch_Disable() {
    dispatcher()->setEnabled(false);
}

void Phase6_Show::Tap_Sound() {
    audio().playEffect(kClick, false, 1.0f, 0.0f, 1.0f);
}

void Phase6_Show::Entry_Sound() {
    audio().playEffect("", false, 1.0f, 0.0f, 1.0f);
}

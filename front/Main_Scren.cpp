/*
 * Builds the title screen in init, then runs it from timers and taps. Voice, music, popup and back
 * key start from delayed one-shots, while the twinkles and the wobbles repeat as actions. A tap is
 * tested in the layer's own space and goes to one handler, which for play, music and title sets
 * _tapLock; update sees the lock and schedules its release. Play also turns input off and, 2 s
 * later, replaces the scene. The `music` value is shared with the rest of the program and is kept
 * in step with the volume and the switch picture.
 */
#include "front/Main_Scren.h"

#include "app/Globals.h"
#include "app/GoogleAnalytics.h"
#include "app/RoundFade.h"
#include "app/SceneSwitch.h"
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
#include "engine/platform/Application.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transition.h"
#include "front/MoreAppBTNCommon.h"
#include "front/OtherLevelScreen.h"

#ifndef VX_PRIVACY_POLICY_HOST
#error "the build names the privacy-policy host (VX_PRIVACY_POLICY_HOST)"
#endif

using namespace vx;

namespace {

constexpr const char* kEnableTouchKey = "EnableTouch";
constexpr const char* kTapUnlockKey = "TapUnlock";
constexpr const char* kFirstScaleKey = "ViewScaleFirstTime";
// Marks the wobble action, so setRotateEffect can stop an earlier wobble on a node without
// touching its moves and scalings.
constexpr int kWobbleTag = 0x5ab1e;

AudioEngine& audio() {
    return AudioEngine::getInstance();
}

}  // namespace

Scene* Main_Scren::createScene() {
    return sceneWithLayer<Main_Scren>();
}

Main_Scren* Main_Scren::create() {
    return createAutoreleased<Main_Scren>();
}

// The header only forward-declares ParticleSetup and MoreAppBTNCommon; here both types are
// complete when the RefPtr members are destroyed.
Main_Scren::~Main_Scren() = default;

// Starting from a std::string makes the + signs join text, as two plain literals cannot be added.
// The path brings its own leading slash, so the host must end without one.
std::string Main_Scren::privacyPolicyURL() {
    return std::string("https://") + VX_PRIVACY_POLICY_HOST + kPrivacyPath;
}

bool Main_Scren::init() {
    if (!Layer::init()) return false;
    const Size win = Director::getInstance()->getWinSize();
    const DesignScale d = designScale();
    const float i5 = static_cast<float>(I5_Height);

    // 1. Analytics and the host's promotion.
    GoogleAnalytics::sendScreen(kScreenName);
    // The host's popup and button stay hidden while the screen builds; showCustomPopup brings them
    // back at 0.7 s.
    demoClass::QELPromotion_ShowHomeScreenPopup(false);
    demoClass::QELPromotion_HideMoreButton();

    // 2. The fourth series' choices never survive a return to the title.
    resetFourthSeriesLook();

    // 3. Input: the back key only from 1 s on.
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    _keyListener = EventListenerKeyboard::create();
    _keyListener->onKeyReleased = [this](int code, Event* event) { onKeyReleased(code, event); };
    _keyListener->setEnabled(false);
    dispatcher->addEventListenerWithSceneGraphPriority(_keyListener.get(), this);
    scheduleOnce([this](float) { EnableKeyBack(); }, 1.0f, "EnableKeyBack");
    _touchListener = dispatcher->addTouchHandlersOf(this, false);

    // 4. The burst layer.
    _particles = ParticleSetup::create();
    if (_particles) addChild(_particles.get(), 100);

    // 5. Background.
    _background = createSprite(this, "Main_SCreen_BG.png", win.width / 2, win.height / 2);

    // 6. Twinkles, each pulsing for good; one at a time is shown.
    for (auto& twinkle : _twinkles) {
        // The position 0, 0 is never seen: the sprite stays hidden until bg_Paritlc has moved it.
        // A picture that fails leaves a null slot, which bg_Paritlc tolerates.
        twinkle = createSprite(this, "Particlal_Siing.png", 0, 0);
        if (!twinkle) continue;
        twinkle->setVisible(false);
        twinkle->runAction(RepeatForever::create(
            Sequence::create(ScaleTo::create(0.5f, 1.0f), ScaleTo::create(0.5f, 0.0f), nullptr)));
    }
    // Starts the endless twinkle chain, so it is called once and only after the sprites exist. A
    // second call would run a second chain and could show two twinkles together.
    bg_Paritlc();

    // 7. The music switch starts off the right edge; the play button at scale 0.
    _musicSwitch = createSprite(this, kMusicOnPicture, 696 * d.sx + 800, 942 * d.sy + i5);
    _playButton = createSprite(this, "Img_Play.png", 600 * d.sx, 174 * d.sy - i5, 10);

    // 8. The switch slides in.
    if (_musicSwitch) {
        _musicSwitch->runAction(Sequence::create(
            DelayTime::create(1.0f),
            EaseElasticOut::create(MoveTo::create(1.0f, Vec2(693 * d.sx, 659 * d.sy + i5)), 1.0f), nullptr));
        // Rotation and position are separate, so the wobble can run during the slide.
        setRotateEffect(_musicSwitch.get(), 5);
    }

    // 9. Play pops in, then wobbles.
    if (_playButton) {
        _playButton->setScale(0);
        Node* button = _playButton.get();
        // Waits 1 s, overshoots to 1.1 of the design scale in 0.3 s and settles in 0.5 s, so the
        // wobble begins 1.8 s after the start.
        _playButton->runAction(
            Sequence::create(DelayTime::create(1.0f), ScaleTo::create(0.3f, 1.1f * d.sx, 1.1f * d.sy),
                             EaseBackOut::create(ScaleTo::create(0.5f, d.sx, d.sy)),
                             CallFunc::create([this, button] { setRotateEffect(button, 5); }), nullptr));
    }

    // 10. The girl blinks at the end of every 5.3 s.
    _girl = createSprite(this, "Main_Girl.png", 385 * d.sx, 470 * d.sy - i5);
    if (_girl) {
        _girl->runAction(RepeatForever::create(Sequence::create(
            FxImageChange::create("Main_Girl.png", 5.0f), FxImageChange::create("Main_Girl1.png", 0.1f),
            FxImageChange::create("Main_Girl.png", 0.2f), nullptr)));
    }

    // 11. The title takes taps (opacity 255) only from 4 s on.
    _title = createSprite(this, "Main_Time.png", 395 * d.sx, 850 * d.sy + i5, 20);
    if (_title) {
        // 254 looks the same as 255 but fails the exact test in onTouchBegan. The zero-length
        // fade-in then jumps to 255 after the 4 s wait, which opens the title to taps.
        _title->setOpacity(254);
        _title->runAction(Sequence::create(DelayTime::create(4.0f), FadeIn::create(0), nullptr));
    }

    // 12. Voice and music.
    scheduleOnce([this](float) { Start_Vocal(); }, 1.0f, "Start_Vocal");
    // Runs before the voice at 1 s although it is scheduled after it, so the music is already
    // playing when the voice comes in.
    scheduleOnce([this](float) { showCustomPopup(); }, 0.7f, "showCustomPopup");

    // 13. The switches as they stand.
    if (music == 0) {
        // Music that is switched off is silenced, not left unstarted: showCustomPopup still starts
        // the track, and tapMusic then only has to raise the volume.
        audio().setBackgroundMusicVolume(0.0f);
        if (_musicSwitch) _musicSwitch->setTexture(kMusicOffPicture);
    }
    if (effects == 0) audio().setEffectsVolume(0.0f);

    // 14. The tall-screen squash; the background makes up for it.
    if (isIphone5) {
        // 1.25 x 0.8 = 1, so the background keeps its full height while the layer's other children
        // are squashed.
        if (_background) _background->setScaleY(1.25f);
        setScaleY(0.8f);
    }

    // 15.
    scheduleUpdate();

    // 16. The privacy link.
    _privacyLabel = Label::createWithTTF("Privacy Policy", "Marker Felt.ttf", 32);
    if (_privacyLabel) {
        _privacyLabel->enableBold();
        _privacyLabel->setTextColor(Color4B::BLACK);
        _privacyLabel->setPosition(110, 767);
        addChild(_privacyLabel.get(), 20);
    }

    // 17. The host's more-apps button.
    _moreApps = MoreAppBTNCommon::create();
    if (_moreApps) {
        addChild(_moreApps.get(), 100);
        if (Sprite* button = _moreApps->imgMoreAppBTN()) button->setPosition(100, 150);
    }

    // 18.
    schedule([this](float dt) { ViewScaleFirstTime(dt); }, kFirstScaleKey);
    return true;
}

// These records live outside the class and outlast the scene, so each is written back here. The
// loops take references; copies would leave the records unchanged.
void Main_Scren::resetFourthSeriesLook() {
    for (int& item : Menage_ALl_Item) item = 50;
    for (float& hue : Color_Piker) hue = 0.2f;
    for (bool& done : isToolDone) done = false;
    for (int& done : ToolDone) done = 0;
}

void Main_Scren::ShakingJelly(Node* sprite, float duration, float delay) {
    if (!sprite) return;
    const DesignScale d = designScale();
    sprite->runAction(Sequence::create(
        DelayTime::create(delay), ScaleTo::create(duration, 1.2f * d.avg),
        ScaleTo::create(duration, d.sx, 1.2f * d.sy), ScaleTo::create(duration, 1.2f * d.sx, d.sy),
        ScaleTo::create(duration, d.sx, 1.2f * d.sy), ScaleTo::create(duration, d.avg), nullptr));
}

// One round of the twinkle chain: pick a sprite from 0 to 10, place it with x in 100 to 800 and y
// in 100 to 1200, show it for 1 s, rest 1 or 2 s, then start again. A round therefore lasts 2 or 3
// s, and the same sprite may come up twice running.
void Main_Scren::bg_Paritlc() {
    const int i = static_cast<int>(rng().below(kTwinkleCount));
    const float x = static_cast<float>(rng().below(701) + 100);
    const float y = static_cast<float>(rng().below(1101) + 100);
    Sprite* twinkle = _twinkles[i].get();
    if (twinkle) {
        twinkle->setPosition(x, y);
        twinkle->setVisible(true);
    }
    const float rest = static_cast<float>(rng().below(2) + 1);
    // The chain is an action of the layer, so it belongs to the layer's life, and the _twinkles
    // array keeps the captured sprite alive that long. Hiding comes before the next pick, which
    // keeps one twinkle on show at a time.
    runAction(Sequence::create(DelayTime::create(1.0f), CallFunc::create([twinkle] {
                                   if (twinkle) twinkle->setVisible(false);
                               }),
                               DelayTime::create(rest), CallFunc::create([this] { bg_Paritlc(); }), nullptr));
}

// The voice id is shared with tapTitle. Stopping the last voice first keeps two copies from
// overlapping.
void Main_Scren::Start_Vocal() {
    audio().stopEffect(_titleVoiceId);
    _titleVoiceId = audio().playEffect(kTitleVoice, false, 1.0f, 0.0f, 1.0f);
}

void Main_Scren::showCustomPopup() {
    demoClass::QELPromotion_ShowMoreButton();
    demoClass::QELPromotion_ShowHomeScreenPopup(true);
    audio().stopBackgroundMusic();
    audio().playBackgroundMusic(kTitleMusic, true);
    // With music off, the volume stays at the 0 that init set, and the track runs on silently.
    if (music == 1) audio().setBackgroundMusicVolume(1.0f);
}

void Main_Scren::ViewScaleFirstTime(float) {
    if (applyFirstTimeScale()) unschedule(kFirstScaleKey);
}

void Main_Scren::EnableKeyBack() {
    if (_keyListener) _keyListener->setEnabled(true);
}

void Main_Scren::DisableKeyBack() {
    if (_keyListener) _keyListener->setEnabled(false);
}

void Main_Scren::EnableTouch() {
    if (_touchListener) _touchListener->setEnabled(true);
}

void Main_Scren::DisableTouch() {
    if (_touchListener) _touchListener->setEnabled(false);
}

void Main_Scren::Touch_Method(float seconds) {
    DisableTouch();
    // Dropping the pending switch-on lets the newest call decide: an older timer with 0.5 s left
    // would otherwise end a new 2.5 s block early.
    unschedule(kEnableTouchKey);
    scheduleOnce([this](float) { EnableTouch(); }, seconds, kEnableTouchKey);
}

void Main_Scren::Touch_End_MovingSprite(Sprite* sprite, const Vec2& point) {
    DisableTouch();
    // Touch returns at 0.5 s, just after the 0.45 s move has ended, so the sprite cannot be picked
    // up again in flight. Its z-order changes only once it has landed.
    scheduleOnce([this](float) { EnableTouch(); }, 0.5f, kEnableTouchKey);
    if (sprite)
        sprite->runAction(Sequence::create(EaseBackOut::create(MoveTo::create(0.45f, point)),
                                           FxZorderLocal::create(1), nullptr));
}

void Main_Scren::setRotateEffect(Node* node, float) {
    if (!node) return;
    // Stopping the old wobble first keeps two from fighting over the rotation. Only the tagged
    // action goes; a slide or scaling under way continues.
    node->stopActionByTag(kWobbleTag);
    node->setRotation(0);
    Action* wobble = RepeatForever::create(
        Sequence::create(RotateTo::create(0.4f, 5.0f), RotateTo::create(0.4f, -5.0f), nullptr));
    wobble->setTag(kWobbleTag);
    node->runAction(wobble);
}

void Main_Scren::Tap_Sound() {
    audio().playEffect("otherbutton.mp3", false, 1.0f, 0.0f, 1.0f);
}

void Main_Scren::Entry_Sound() {
    audio().playEffect("", false, 1.0f, 0.0f, 1.0f);
}

void Main_Scren::EnableShareButton() {
    demoClass::QELPromotion_ShowMoreButton();
}

// On seeing the lock, update takes itself off the schedule, so each lock gets a single release
// timer. After 1 s that timer clears the lock and puts update back.
void Main_Scren::update(float) {
    if (!_tapLock) return;
    unscheduleUpdate();
    scheduleOnce(
        [this](float) {
            _tapLock = false;
            scheduleUpdate();
        },
        1.0f, kTapUnlockKey);
}

void Main_Scren::onKeyReleased(int keyCode, Event*) {
    if (keyCode == kKeyBack) demoClass::getInstance();
}

// The first hit wins, in the order privacy link, play, music, title. While locked, a touch is
// still claimed but does nothing. The privacy link does not set the lock itself.
bool Main_Scren::onTouchBegan(Touch* touch, Event*) {
    if (_tapLock) return true;
    // The layer is squashed (and its scene too): test in the layer's space,
    // where its children's boxes are.
    const Vec2 point = convertToNodeSpace(touch->getLocation());
    if (hits(_privacyLabel.get(), point)) {
        Application::openURL(privacyPolicyURL());
    } else if (hits(_playButton.get(), point)) {
        tapPlay();
    } else if (hits(_musicSwitch.get(), point)) {
        tapMusic();
    } else if (_title && _title->getOpacity() == 255 && hits(_title.get(), point)) {
        tapTitle();
    }
    return true;
}

// The lock is released after about 1 s but the scene changes at 2 s, so it is the disabled touch
// listener that keeps out a second tap on play. The 2 s also leave room for the 1.2 s shake.
void Main_Scren::tapPlay() {
    const DesignScale d = designScale();
    ShakingJelly(_playButton.get(), 0.2f, 0.2f);
    DisableTouch();
    TapSound();
    DisableKeyBack();
    _playButton->runAction(
        Sequence::create(ScaleTo::create(0.2f, 0.8f * d.avg), ScaleTo::create(0.2f, d.avg), nullptr));
    demoClass::QELPromotion_HideMoreButton();
    _tapLock = true;
    if (_particles) _particles->ResetParticle(false, _playButton->getPosition(), 0.2f);
    scheduleOnce([this](float) { leave(); }, 2.0f, "leave");
}

void Main_Scren::leave() {
    Director* director = Director::getInstance();
    // When the ad is due it is asked for before the swap, which then takes a 0.1 s fade in place
    // of the 0.6 s round one.
    if (isshowFullAdAtLevelScreenFromService) {
        demoClass::ShowFullScreenAd();
        director->replaceScene(TransitionFade::create(0.1f, OtherLevelScreen::createScene()));
    } else {
        director->replaceScene(TransitionRoundFade::create(0.6f, OtherLevelScreen::createScene()));
    }
}

// Switches by volume, so the track keeps its place while silent. `music` is left at exactly 0 or
// 1, because showCustomPopup tests for 1 and init for 0.
void Main_Scren::tapMusic() {
    ShakingJelly(_musicSwitch.get(), 0.2f, 0.2f);
    TapSound();
    if (music != 0) {
        audio().setBackgroundMusicVolume(0.0f);
        _musicSwitch->setTexture(kMusicOffPicture);
        music = 0;
    } else {
        audio().setBackgroundMusicVolume(1.0f);
        _musicSwitch->setTexture(kMusicOnPicture);
        music = 1;
    }
    _tapLock = true;
}

void Main_Scren::tapTitle() {
    const DesignScale d = designScale();
    // This must come before ShakingJelly, or it would cancel the shake as well. It also drops a
    // loop left by an earlier tap, so loops do not pile up.
    _title->stopAllActions();
    _title->setOpacity(254);
    ShakingJelly(_title.get(), 0.2f, 0.2f);
    _tapLock = true;
    audio().stopEffect(_titleVoiceId);
    _titleVoiceId = audio().playEffect(kTitleVoice, false, 1.0f, 0.0f, 1.0f);
    // Blocks the whole layer for 2.5 s, longer than the tap lock, to let the voice be heard.
    Touch_Method(2.5f);
    const float rest = static_cast<float>(rng().below(2) + 2);
    // The rest of 2 or 3 s is drawn once per tap, so a round lasts 5.8 or 6.8 s. The fade-in
    // ending the first round restores opacity 255, and only then does the title take taps again.
    _title->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(1.0f), ScaleTo::create(0.3f, 0.9f * d.sx, 0.9f * d.sy),
                         EaseBackOut::create(ScaleTo::create(0.5f, d.sx, d.sy)), DelayTime::create(rest),
                         DelayTime::create(2.0f), FadeIn::create(0), nullptr)));
}

void Main_Scren::onTouchMoved(Touch*, Event*) {}

void Main_Scren::onTouchEnded(Touch* touch, Event*) {
    const Vec2 point = convertToNodeSpace(touch->getLocation());
    log("Vec2(POSX*%.0f,POSY*%.0f)", point.x, point.y);
}

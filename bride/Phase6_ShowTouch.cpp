// Touch handling of the photo show: the menu, the two pop-ups' choices, the
// side buttons, the effects row and its six switches, the sparkles, and
// dragging the bride and her companion about the set.
#include "app/Globals.h"
#include "app/RoundFade.h"
#include "bride/BrideScenes.h"
#include "bride/Phase6_Show.h"
#include "common/FxActions.h"
#include "common/HelperFunctions.h"
#include "common/ParticleSetup.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"

using namespace vx;
using namespace show;

namespace {

AudioEngine& audio() {
    return AudioEngine::getInstance();
}

void click() {
    audio().playEffect(kClick, false, 1.0f, 0.0f, 1.0f);
}

Vec2 design(const Vec2& p) {
    const DesignScale d = designScale();
    return {p.x * d.sx, p.y * d.sy};
}

// A companion shows half a second after it is chosen, once the pop-up has
// started to shrink.
void showLater(Node* node) {
    if (node)
        node->runAction(Sequence::create(DelayTime::create(kShowCompanionAfter), Show::create(), nullptr));
}

void hide(Node* node) {
    if (node) node->setVisible(false);
}

}  // namespace

// A null node counts as a miss, so callers may use a node freely once this returns true.
// Visibility is not looked at; pickDragged checks that itself. _touchPoint must be set before the
// call.
bool Phase6_Show::hit(Node* node) const {
    // Every box, the pop-ups' buttons included, is taken against the touch in
    // the show layer. The companion pop-up's bob lifts its buttons by at most
    // 30 units, less than half the smallest of them, so each is still taken
    // where it shows.
    return node && node->getBoundingBox().containsPoint(_touchPoint);
}

void Phase6_Show::lockFor(float seconds) {
    Touch_Disable();
    scheduleOnce([this](float) { Touch_Enable(); }, seconds, "Touch_Enable");
}

// The old timer is dropped first so that the delay counts from this choice. This also ends the
// silence tapButtons began when it opened the pop-up.
void Phase6_Show::voiceEvery12From(float delay) {
    unschedule("sound_main");
    schedule([this](float) { sound_main(); }, kVoiceAfterPopup, Node::kRepeatForever, delay, "sound_main");
}

void Phase6_Show::burstAt(Node* node) {
    if (phase_6_parti && node) phase_6_parti->ResetParticle(false, node->getPosition(), 0);
}

// Stores the touch point first, because hit() reads it. A touch goes to just one of the companion
// pop-up, the background pop-up or the side buttons, and after that may pick someone to drag.
// Returning true claims the touch, so its moves and its lift arrive here too.
bool Phase6_Show::onTouchBegan(Touch* touch, Event*) {
    _touchPoint = convertToNodeSpace(touch->getLocation());
    if (_photoPopup && _photoPopup->getScale() > 0) {
        // Cancels the rest and the planned shrink of the photo's sequence, so that it closes now.
        _photoPopup->stopAllActions();
        _photoPopup->runAction(ScaleTo::create(kPhotoShrink, 0));
        scheduleOnce([this](float) { Touch_Enable(); }, kPhotoDismissLock, "Touch_Enable");
    }
    tapMenu();
    // The flags decide, not the handles, because a handle stays set while its pop-up is still
    // shrinking.
    if (_companionPopupOpen == 1)
        tapCompanionPopup();
    else if (_bgPopupOpen == 1)
        tapBackgroundPopup();
    else
        tapButtons();
    pickDragged();
    return true;
}

bool Phase6_Show::tapMenu() {
    // hit() comes first: it is false for a null menu, so the opacity is read only from a menu that
    // exists.
    if (!hit(_menu.get()) || _menu->getOpacity() != 255 || _companionPopupOpen == 1 || _bgPopupOpen == 1)
        return false;
    // The next scene's transition gives input back.
    Touch_Disable();
    TapEffect(_menu.get());
    click();
    // The short wait lets the click be heard before CallLevel stops all effects.
    scheduleOnce([this](float) { CallLevel(); }, kLeaveAfter, "CallLevel");
    return true;
}

// The first box hit wins, and a touch beside them all leaves the pop-up open. Each choice hides
// the other companions at once, while the chosen one is not hidden, so choosing it again leaves it
// standing.
void Phase6_Show::tapCompanionPopup() {
    if (hit(_none.get())) {
        click();
        closePopup(_companionPopup);
        lockFor(kChoiceLock);
        voiceEvery12From(kVoiceAfterNone);
        hide(_prince.get());
        hide(_witch.get());
        hide(_horse.get());
        _companionPopupOpen = 0;
    } else if (hit(_cardFrames[0].get())) {
        click();
        closePopup(_companionPopup);
        // The burst can follow closePopup because that only starts the shrink; the card and its
        // position are still there.
        burstAt(_cards[0].get());
        hide(_witch.get());
        hide(_horse.get());
        showLater(_prince.get());
        lockFor(kChoiceLock);
        voiceEvery12From(kVoiceAfterChoice);
        _companionPopupOpen = 0;
    } else if (hit(_cardFrames[1].get())) {
        click();
        burstAt(_cards[1].get());
        closePopup(_companionPopup);
        lockFor(kChoiceLock);
        voiceEvery12From(kVoiceAfterChoice);
        // The laugh waits 0.5 s, as long as showLater does, so it starts as the witch appears.
        runAction(Sequence::create(DelayTime::create(kLoopDelay),
                                   FxSoundAction::create(kWitchLaugh, kLoopLength, 1), nullptr));
        hide(_prince.get());
        hide(_horse.get());
        if (skel::SkeletonNode* witch = _witch.get()) {
            // Clears her idle moves so that the laugh plays once and the looping Idle_EB follows
            // it on the same track. showLater has to come last: its wait is an action on the
            // witch, and stopAllActions would cancel it.
            witch->stopAllActions();
            witch->clearTracks();
            witch->setAnimation(1, kLaugh, false);
            witch->addAnimation(1, kIdleEB, true, 0);
            showLater(witch);
        }
        _companionPopupOpen = 0;
    } else if (hit(_cardFrames[2].get())) {
        click();
        burstAt(_cards[2].get());
        runAction(Sequence::create(DelayTime::create(kLoopDelay),
                                   FxSoundAction::create(kHorseSound, kLoopLength, 1), nullptr));
        closePopup(_companionPopup);
        lockFor(kHorseLock);
        voiceEvery12From(kVoiceAfterChoice);
        hide(_prince.get());
        hide(_witch.get());
        showLater(_horse.get());
        _companionPopupOpen = 0;
    }
}

void Phase6_Show::tapBackgroundPopup() {
    if (hit(_bgClose.get())) {
        click();
        closePopup(_bgPopup);
        lockFor(kChoiceLock);
        voiceEvery12From(kVoiceAfterChoice);
        _bgPopupOpen = 0;
        return;
    }
    // The number k picks both the button and the file: k = 2 tests _bgChoices[1] and loads
    // Phase_6_Bg_2.png. The close button above leaves the background as it is.
    for (int k = 1; k <= kBackgroundChoices; ++k) {
        if (!hit(_bgChoices[k - 1].get())) continue;
        click();
        voiceEvery12From(kVoiceAfterChoice);
        burstAt(_bgChoices[k - 1].get());
        lockFor(kChoiceLock);
        if (_background)
            _background->setTexture(
                TextureCache::getInstance()->addImage(getFormatedString(kBackgroundChoice, k)));
        closePopup(_bgPopup);
        _bgPopupOpen = 0;
        return;
    }
}

void Phase6_Show::tapButtons() {
    // Takes the opener as a member pointer so both pop-ups share the same steps. The repeating
    // voice is stopped so it does not talk over the pop-up's question; it starts again once a
    // choice is made or the pop-up is closed.
    auto openPopup = [this](void (Phase6_Show::*open)()) {
        click();
        (this->*open)();
        unschedule("sound_main");
        lockFor(kButtonLock);
    };
    Sprite* effects = _sideButtons[kEffectsButton].get();
    if (hit(_sideButtons[kCompanionButton].get())) {
        openPopup(&Phase6_Show::create_charcter_layer);
    } else if (hit(_sideButtons[kBackgroundButton].get())) {
        openPopup(&Phase6_Show::create_bg_layer);
    } else if (hit(effects)) {
        // The button's opacity doubles as the row's switch: 255 means parked, 254 means slid in, a
        // difference the eye does not notice. The first tap finds 255, calls buttons_in and leaves
        // 254. Anything else that sets this opacity would upset the switch.
        const bool out = effects->getOpacity() == 255;
        click();
        if (out)
            buttons_in();
        else
            buttons_out();
        lockFor(kRowLock);
        effects->setOpacity(out ? 254 : 255);
    } else if (hit(_sideButtons[kCameraButton].get())) {
        TakePhoto();
    } else {
        for (int i = 1; i <= kEffectCount; ++i) {
            if (!hit(_effectButtons[i - 1].get())) continue;
            toggleEffect(i);
            lockFor(kEffectLock);
        }
    }
}

// Expects i from 1 to 6 and an existing button, which the caller's hit() has made sure of. Opacity
// is the switch again: 255 is off, so a tap that finds 255 turns the effect on and leaves 254.
void Phase6_Show::toggleEffect(int i) {
    Sprite* button = _effectButtons[i - 1].get();
    const bool on = button->getOpacity() == 255;
    button->setOpacity(on ? 254 : 255);
    button->setTexture(
        TextureCache::getInstance()->addImage(getFormatedString(on ? kEffectButtonOn : kEffectButton, i)));
    if (on) audio().playEffect(kSparkleTap, false, 1.0f, 0.0f, 1.0f);

    auto toggle = [on](ParticleSystem* system) {
        if (!system) return;
        if (on)
            system->resetSystem();
        else
            system->stopSystem();
    };
    // Effect numbers are not system indexes: 3 has no standing system and runs on a timer, 5
    // drives three systems together, and 4 therefore uses kFirefly, which is index 2.
    switch (i) {
        case 1:
            toggle(_systems[kStarFall].get());
            break;
        case 2:
            toggle(_systems[kGoldenPowder].get());
            break;
        case 3:
            // Switching off only stops new sparkles from coming; those already in the scene play
            // out and remove themselves.
            if (on)
                schedule([this](float) { partical_two_method(); }, kSparkleEvery, Node::kRepeatForever,
                         kSparkleFirst, "partical_two_method");
            else
                unschedule("partical_two_method");
            break;
        case 4:
            toggle(_systems[kFirefly].get());
            break;
        case 5:
            toggle(_systems[kFireworks1].get());
            toggle(_systems[kFireworks2].get());
            toggle(_systems[kFireworks3].get());
            break;
        case 6:
            toggle(_systems[kButterfly].get());
            break;
        default:
            break;
    }
    if (on && i != kSparkleEffect) PlayVocal();
}

void Phase6_Show::partical_two_method() {
    // Runs 1, 2, 3, 4 and back to 1, since 4 % 4 + 1 = 1. The count is kept when the effect is
    // switched off, so the next round goes on from there. It moves on before the system is
    // created, so a sparkle that fails to load does not hold up the next.
    _sparkleCounter = _sparkleCounter % kSparkleCount + 1;
    ParticleSystem* sparkle = ParticleSystem::create(getFormatedString(kSparklePlist, _sparkleCounter));
    if (!sparkle) return;
    const DesignScale d = designScale();
    sparkle->setScale(d.sx, d.sy);
    sparkle->setPosition(design(kSparkleAt[_sparkleCounter - 1]));
    // A new sparkle comes every half second for as long as the effect is on:
    // each one leaves the scene once it has played.
    sparkle->setAutoRemoveOnFinish(true);
    addChild(sparkle, kSparkleZ);
    sparkle->resetSystem();
}

// Slides the row into view, one button after another. Button 1 starts after 0.15 s; button 6
// starts after 0.9 s and arrives at 1.4 s, inside the 2 s row lock. _slots must hold a design-unit
// point for each button before this runs.
void Phase6_Show::buttons_in() {
    audio().playEffect(kSparkleTap, false, 1.0f, 0.0f, 1.0f);
    for (int i = 1; i <= kEffectCount; ++i) {
        Sprite* button = _effectButtons[i - 1].get();
        if (!button) continue;
        button->stopAllActions();
        button->runAction(Sequence::create(
            DelayTime::create(kSlideStep * i),
            EaseBackInOut::create(MoveTo::create(kSlideTime, design(_slots[i - 1]))), nullptr));
    }
}

void Phase6_Show::buttons_out() {
    audio().playEffect(kSparkleTap, false, 1.0f, 0.0f, 1.0f);
    // Nothing to stop first: the row's 2 s lock outlasts its slide in.
    for (int i = 1; i <= kEffectCount; ++i) {
        Sprite* button = _effectButtons[i - 1].get();
        if (!button) continue;
        // All six end on the same point, x = 1000, to the right of the 768-unit-wide set.
        button->runAction(Sequence::create(
            DelayTime::create(kSlideStep * i),
            EaseBackInOut::create(MoveTo::create(kSlideTime, design(kEffectsParked))), nullptr));
    }
}

// The bride's touch area is tested first, so she wins where a companion overlaps her. With nobody
// under the finger _dragged keeps its value, which is why onTouchEnded has to clear it.
void Phase6_Show::pickDragged() {
    if (hit(_touchArea.get())) {
        _dragged = kBride;
        return;
    }
    const std::pair<skel::SkeletonNode*, int> companions[] = {
        {_prince.get(), kPrince}, {_witch.get(), kWitch}, {_horse.get(), kHorse}};
    for (const auto& [skeleton, which] : companions) {
        // Hidden companions still have a box, so without the visibility test a touch could drag
        // one that is not showing.
        if (skeleton && skeleton->isVisible() && hit(skeleton)) {
            _dragged = which;
            return;
        }
    }
}

void Phase6_Show::onTouchMoved(Touch* touch, Event*) {
    _touchPoint = convertToNodeSpace(touch->getLocation());
    if (_companionPopupOpen == 1 || _bgPopupOpen == 1) return;
    if (_dragged == kNone) return;
    if (_menu) _menu->setVisible(false);
    const DesignScale d = designScale();
    // Back to design units, because the bounds and finger offsets are given in them; each result
    // is scaled again when it is set.
    const float x = _touchPoint.x / d.sx, y = _touchPoint.y / d.sy;
    // Each axis follows the finger only inside its own bounds.
    const bool alongX = x > kDragMinX && x < kDragMaxX;
    const bool alongY = y > kDragMinY && y < kDragMaxY;
    // The character layer and the touch area move together on each axis, or the next touch would
    // miss the bride. With the finger at (300, 500) the layer goes to (16, -12) and the touch area
    // to (300, 530), before scaling.
    if (_dragged == kBride) {
        Layer* layer = _bride.characterLayer();
        if (alongX) {
            if (layer) layer->setPositionX((x - kBrideFromFingerX) * d.sx);
            if (_touchArea) _touchArea->setPositionX(x * d.sx);
        }
        if (alongY) {
            if (layer) layer->setPositionY((y - kBrideFromFingerY) * d.sy);
            if (_touchArea) _touchArea->setPositionY((y + kTouchAreaAboveFinger) * d.sy);
        }
        return;
    }
    // kNone and kBride have already returned, so what is left after prince and witch is the horse.
    Node* companion = _dragged == kPrince  ? static_cast<Node*>(_prince.get())
                      : _dragged == kWitch ? static_cast<Node*>(_witch.get())
                                           : static_cast<Node*>(_horse.get());
    if (!companion) return;
    if (alongX) companion->setPositionX(x * d.sx);
    // A finger at 500 puts the companion at 88, close to the horse's starting height of 87.
    if (alongY) companion->setPositionY((y - kCompanionFromFingerY) * d.sy);
}

// Brings the menu back whether or not a move had hidden it, and clears _dragged so the next touch
// starts with nobody picked.
void Phase6_Show::onTouchEnded(Touch* touch, Event*) {
    _touchPoint = convertToNodeSpace(touch->getLocation());
    if (_menu) _menu->setVisible(true);
    _dragged = kNone;
    log("Vec2(POSX*%.0f,POSY*%.0f)", _touchPoint.x, _touchPoint.y);
}

// Runs from tapMenu's timer. Effects are stopped first so that no voice of the show talks on into
// the hub.
void Phase6_Show::CallLevel() {
    audio().stopAllEffects();
    if (Scene* scene = TransitionRoundFade::create(kRoundFade, bride::hubScene()))
        Director::getInstance()->replaceScene(scene);
}

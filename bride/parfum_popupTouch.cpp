// The perfume scene's touches: the buttons, opening a bottle, carrying it to
// the bowl and pouring it (or sending a wrong one back), and stirring.
//
// A finger that moves is taken in the scene layer's space, where the player
// sees the panel (the panel's parent): the bowl's rectangles and the wand
// are compared there; the carried bottle, a child of the panel, is given the
// same numbers, so the panel's squash shows it a little below where the
// numbers say, over the bowl.
#include "app/Globals.h"
#include "bride/parfum_popup.h"
#include "common/FxActions.h"
#include "common/HelperFunctions.h"
#include "common/ParticleSetup.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/scene/Animation.h"

using namespace vx;
namespace pd = parfum_data;

namespace {

// Plays the file once. stir() keeps the returned id in _stirSoundId; the other callers drop it.
unsigned int play(const char* file) {
    return AudioEngine::getInstance().playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

// The square of `size` with its origin at `origin`.
Rect square(const Vec2& origin, float size) {
    return Rect(origin.x, origin.y, size, size);
}

// The lid comes down on its bottle: a hop home turning back once.
FiniteTimeAction* closeLid(const Vec2& capHome, float duration, float turn) {
    // The three parts run side by side. Callers pass a turn of 360 or -360, so the lid lands at
    // the angle it started from.
    return Spawn::create(FxSoundAction::create(pd::kLidCloseSound, 0.65f, 0),
                         JumpTo::create(duration, capHome, 50, 1), RotateBy::create(duration, turn), nullptr);
}

}  // namespace

// Looks through the whole array, so a slot that is not filled yet must not hold a bottle number.
bool parfum_popup::isPoured(int n) const {
    for (int entry : _poured)
        if (entry == n) return true;
    return false;
}

// Tests the buttons first, then the bottles, then the wand. A button counts only at full opacity,
// and the first bottle hit ends the search. Whatever was touched, the result is true.
bool parfum_popup::onTouchBegan(Touch* touch, Event*) {
    const Vec2 point = convertToNodeSpace(touch->getLocation());
    // Bottles are children of the panel, so their hit test needs the touch in panel space, while
    // the buttons and the wand are tested in the layer's space.
    const Vec2 panelPoint = _panel ? _panel->convertToNodeSpace(touch->getLocation()) : point;

    // The buttons work in every step; the touch then goes on to the bottles.
    if (_menuButton && _menuButton->getOpacity() == 255 && hits(_menuButton.get(), point)) {
        Touch_Disable();
        TapEffect(_menuButton.get());
        play(pd::kTapSound);
        scheduleOnce([this](float) { CallLevel(); }, 0.3f, "CallLevel");
    } else if (_nextButton && _nextButton->getOpacity() == 255 && hits(_nextButton.get(), point)) {
        Touch_Disable();
        TapEffect(_nextButton.get());
        play(pd::kTapSound);
        scheduleOnce([this](float) { CallNext(); }, 0.3f, "CallNext");
    }

    for (int n = 1; n <= kBottles; ++n) {
        const int i = n - 1;
        if (_step > 2 || !hits(_hitCopy[i].get(), panelPoint)) continue;
        Sprite* cap = _cap[i].get();
        // A lid on its way down, or a bottle already poured, stays shut.
        if ((cap && cap->getNumberOfRunningActions() == 1) || isPoured(n)) return true;
        _selected = n;
        if (_shadow[i]) _shadow[i]->setVisible(false);
        if (cap) {
            cap->stopAllActions();
            // The target is worked out from the lid's home, not from where it is now, so repeated
            // openings don't drift. The RotateTo of zero length sets the angle back to 0 after the
            // full turn.
            cap->runAction(
                Sequence::create(Spawn::create(FxSoundAction::create(pd::kLidOpenSound, 0.6f, 0),
                                               JumpTo::create(0.3f, _capHome[i] + pd::kCapOpenOffset, 50, 1),
                                               RotateBy::create(0.3f, 360), nullptr),
                                 RotateTo::create(0, 0), nullptr));
        }
        return true;
    }

    if (_step == kStirring && hits(_wand.get(), point)) {
        if (_wand->getNumberOfRunningActions() == 0) {
            // This move goes nowhere. While it runs, the check above fails, so grabbing the wand
            // again within half a second does not repeat the tap sound. The wand is still taken in
            // that case.
            _wand->runAction(MoveBy::create(0.5f, Vec2(0, 0)));
            play(pd::kTapSound);
        }
        _wandHeld = true;
    }
    return true;
}

void parfum_popup::onTouchMoved(Touch* touch, Event*) {
    const Vec2 point = convertToNodeSpace(touch->getLocation());
    // pour() and wrongBottle() both set _selected to 0, so the rest of the same drag does nothing.
    if (_step <= 2 && _selected != 0) {
        carryBottle(point);
    } else if (_step == kStirring && _wandHeld) {
        stir(point);
    }
}

// Needs _selected in 1..8, because it indexes with _selected - 1. It may end the carry itself,
// through pour() or wrongBottle().
void parfum_popup::carryBottle(const Vec2& point) {
    Sprite* bottle = _bottle[_selected - 1].get();
    if (bottle) {
        bottle->setPosition(point + pd::kHeldBottleOffset);
        bottle->setLocalZOrder(50);
    }
    // An icon's tag is the number of the bottle it asks for, and only an icon at full opacity is
    // still open. The return matters: pour() clears _selected, and going on to wrongBottle() would
    // index with -1.
    for (int k = 0; k < kTargets; ++k) {
        Sprite* icon = _targetIcon[k].get();
        if (icon && icon->getTag() == _selected &&
            square(point, pd::kPourSize).intersectsRect(square(pd::kPourOrigin, pd::kPourSize)) &&
            icon->getOpacity() == 255) {
            pour(icon);
            return;
        }
    }
    // This zone is smaller than the pouring one, so a matching bottle pours before it gets here.
    // With the finger at (330, 300) the 50 squares overlap but the 30 squares don't, so a wrong
    // bottle stays in the hand; at (340, 310) it is sent back.
    if (square(point, pd::kWrongSize).intersectsRect(square(pd::kWrongOrigin, pd::kWrongSize))) wrongBottle();
}

// Starts everything a pour does at once and lets delays put it in order: the bottle tips, the
// drops fall at 1, 2 and 3 s, and at 3.5 s the bottle goes home and its lid starts down.
void parfum_popup::pour(Sprite* icon) {
    const int n = _selected;
    const int i = n - 1;
    Sprite* bottle = _bottle[i].get();
    Sprite* cap = _cap[i].get();

    _step += 1;
    if (bottle) bottle->setFlippedX(true);

    Animation* pouring = Animation::create();
    for (int frame = 1; frame <= 3; ++frame)
        pouring->addSpriteFrameWithFile(pd::formatName(pd::kBottleFormat, n, frame));
    // Three frames take 1.2 s, so after the 0.1 s wait below the animation ends at 1.3 s, well
    // before the empty picture is set at 3.5 s.
    pouring->setDelayPerUnit(0.4f);

    for (int j = 0; j < kTargets; ++j) {
        Sprite* drop = _drop[j].get();
        if (!drop) continue;
        const Vec2 start = place({pd::kDropStart[i].x, pd::kDropStart[i].y});
        // The same three drop sprites serve every pour, so picture and position are set afresh for
        // the current bottle.
        drop->setTexture(pd::formatName(pd::kDropFormat, n));
        drop->setPosition(start);
        drop->runAction(Sequence::create(DelayTime::create(static_cast<float>(j + 1)),
                                         FadeTo::create(0.1f, 255),
                                         Spawn::create(FxSoundAction::create(pd::kDropSound, 0.29f, 0),
                                                       MoveTo::create(0.1f, start + pd::kDropFall), nullptr),
                                         FadeTo::create(0.1f, 0), nullptr));
    }

    // Only the first pour plays this sound.
    if (!_magicPlayed) {
        _magicPlayed = true;
        runAction(Sequence::create(DelayTime::create(4.5f), FxSoundAction::create(pd::kMagicSound, 1.2f, 0),
                                   nullptr));
    }

    if (bottle) {
        bottle->setPosition(place({pd::kPourSpot.x, pd::kPourSpot.y}));
        bottle->runAction(Sequence::create(DelayTime::create(0.1f), Animate::create(pouring), nullptr));
    }
    if (cap)
        cap->runAction(Sequence::create(DelayTime::create(3.5f), closeLid(_capHome[i], 0.8f, 360), nullptr));

    // The count goes up before the store, so counting from 0, three pours fill slots 1 to 3 and
    // the array needs four. From here on isPoured() keeps this bottle shut.
    _pourCount += 1;
    _poured[_pourCount] = n;
    Appreciation_Sound();

    // The flag keeps the fire and its 4.6 s timer to the first pour; later pours must not schedule
    // it again.
    if (!_fireLit) {
        _fireLit = true;
        if (_fire) {
            _fire->setPosition(pd::kFireSpot);
            _fire->resetSystem();
        }
        schedule([this](float) { fir_animaiton(); }, 4.6f, "fir_animaiton");
    }

    // Emptied, it goes home for good: no shadow, and it never opens again.
    if (bottle)
        bottle->runAction(Sequence::create(DelayTime::create(3.5f), RotateTo::create(0, 0),
                                           FxImageChange::create(pd::formatName(pd::kBottleFormat, n, 4)),
                                           FlipX::create(false), Place::create(_home[i]), nullptr));

    // Below 255 the icon no longer matches in carryBottle(), so a target is filled only once.
    icon->runAction(FadeTo::create(0.2f, 150));
    if (_particles) _particles->ResetParticle(false, icon->getPosition(), 3.5f);

    // With nothing selected, lifting the finger leaves the bottle pouring instead of sending it
    // home in onTouchEnded().
    _selected = 0;
    // Longer than the moves started here: the lid lands at 4.3 s and the wand's slide ends at 4.5
    // s.
    lockInput(5.5f);

    if (_step == kStirring) {
        auto slideIn = [](Node* node, const Vec2& to) {
            if (node)
                node->runAction(Sequence::create(DelayTime::create(2.5f), MoveTo::create(2.0f, to), nullptr));
        };
        slideIn(_wand.get(), pd::kWandRest);
        slideIn(_barBack.get(), pd::kBarRest);
        slideIn(_bar.get(), pd::kBarRest);
    }
}

// Needs a selected bottle, like carryBottle(). It ends the carry while the finger is still down.
void parfum_popup::wrongBottle() {
    const int i = _selected - 1;
    icon_effect();
    lockInput(1.0f);
    Sprite* bottle = _bottle[i].get();
    if (bottle) bottle->setLocalZOrder(1);
    play(pd::kPutSound);
    if (Sprite* cap = _cap[i].get()) {
        cap->stopAllActions();
        // Stopping the opening flight can leave the lid tilted, and closeLid() only adds a full
        // turn, so the angle is cleared first.
        cap->setRotation(0);
        cap->runAction(closeLid(_capHome[i], 0.8f, -360));
    }
    if (bottle) bottle->setPosition(_home[i]);
    _selected = 0;
}

// Progress counts finger moves, not time or distance: each move with the tip over the bowl adds
// kStirStep.
void parfum_popup::stir(const Vec2& point) {
    if (_wand) _wand->setPosition(point);
    if (_wandTip) _wandTip->setPosition(point + pd::kWandTipOffset);
    if (!_wandTip || !_bar ||
        !_wandTip->getBoundingBox().intersectsRect(square(pd::kStirOrigin, pd::kStirSize)))
        return;

    // Moves arrive far faster than the sound should restart, so no new one starts while the lock
    // is set.
    if (!_stirSoundLock) {
        _stirSoundId = play(pd::kStirSound);
        _stirSoundLock = true;
        scheduleOnce([this](float) { soundSFXManage(); }, 0.2f, "soundSFXManage");
    }
    log("temp_value_progess == %f", _bar->getPercentage());
    if (_barSparkle) _barSparkle->resetSystem();
    _bar->setPercentage(_bar->getPercentage() + pd::kStirStep);
    // From an empty bar, fifty steps of 5.6 lift the sparkle by 280 in all.
    if (_barSparkle) _barSparkle->setPosition(pd::kSparkleX, _barSparkle->getPositionY() + pd::kSparkleRise);

    // Tests for exactly 100, which steps of 2 from an empty bar reach at the fiftieth move.
    if (_bar->getPercentage() == 100) {
        // Leaving kStirring stops further calls to stir(), so the finale is scheduled once.
        _step = kFinished;
        if (_barSparkle) _barSparkle->stopSystem();
        if (_wand) _wand->runAction(MoveTo::create(1.0f, _wand->getPosition() + Vec2(1000, 0)));
        // The 2 s wait outlasts the wand's 1 s slide, as bottl_liquid() works out its moves from
        // the wand's position.
        scheduleOnce([this](float) { bottl_liquid(); }, 2.0f, "bottl_liquid");
        lockInput(3.0f);
    }
}

void parfum_popup::onTouchEnded(Touch* touch, Event*) {
    const Vec2 point = convertToNodeSpace(touch->getLocation());
    // Reached only when the bottle was let go away from the bowl, since a pour or a wrong bottle
    // has already cleared _selected.
    if (_selected != 0) {
        const int i = _selected - 1;
        Sprite* bottle = _bottle[i].get();
        if (bottle) bottle->setLocalZOrder(1);
        play(pd::kPutSound);
        if (Sprite* cap = _cap[i].get()) {
            FiniteTimeAction* down = closeLid(_capHome[i], 0.3f, -360);
            if (cap->getNumberOfRunningActions() > 0) {
                // Still flying off: let it finish the flight first.
                cap->stopAllActions();
                // A jump with zero hops is a straight glide to the open spot, and the closing hop
                // follows it.
                cap->runAction(Sequence::create(
                    Spawn::create(JumpTo::create(0.3f, _capHome[i] + pd::kCapOpenOffset, 50, 0),
                                  RotateTo::create(0.3f, 360), nullptr),
                    down, nullptr));
            } else {
                cap->runAction(down);
            }
        }
        if (bottle) bottle->setPosition(_home[i]);
        if (_shadow[i]) _shadow[i]->setVisible(true);
        _selected = 0;
    }
    if (_wandHeld) {
        _wandHeld = false;
        if (_barSparkle) _barSparkle->resetSystem();
        if (_wand) _wand->setPosition(pd::kWandRest);
    }
    log("Vec2(POSX*%.0f,POSY*%.0f)", point.x, point.y);
}

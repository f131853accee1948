// The makeup's touches: choosing a category and an item, dragging jewels,
// "none", the hue slider, the look record, completion, the voices and the
// exits.
#include "app/Globals.h"
#include "app/demoClass.h"
#include "common/FxActions.h"
#include "common/HelperFunctions.h"
#include "common/HintAnimation.h"
#include "common/ParticleSetup.h"
#include "common/SpriteWithHue.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transition.h"
#include "salon/Makeup_View.h"
#include "salon/SalonScenes.h"
#include "salon/SalonShared.h"

using namespace vx;
using namespace salon_makeup;

namespace {

// Turns touches into makeup choices and keeps the look record in step with the face. A new touch
// is converted once and then offered to the eye button, the exits, the category controls and the
// item list in turn. Choosing a category sets _current, which the item, slider and voice code
// reads, so it must be right before any of them runs. A tapped item is worn at once, while a jewel
// goes through startDrag and is settled by endDrag when the finger lifts or the touch is
// cancelled. Record slots are c - 1, and _used holds what PhaseDone checks.
constexpr const char* kEnableTouchKey = "EnableTouch";

EventDispatcher* dispatcher() {
    return Director::getInstance()->getEventDispatcher();
}

AudioEngine& audio() {
    return AudioEngine::getInstance();
}

bool idle(Node* node) {
    return node->getNumberOfRunningActions() == 0;
}

unsigned play(const char* file) {
    return audio().playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

// A picture that is not a SpriteWithHue, or is null, fails the cast and is left alone.
void setHueOf(Sprite* sprite, float hue) {
    if (auto* hued = dynamic_cast<SpriteWithHue*>(sprite)) hued->setHue(hue);
}

}  // namespace

bool Makeup_View::onTouchBegan(Touch* touch, Event*) {
    // A second finger during a drag would start another drag over this one
    // and leave the first jewel out of its list: it is not taken.
    if (_dragging) return false;
    // 1.
    const Vec2 location = touch->getLocation();
    // The lists slide separately, so the touch is converted for each layer as it stands now,
    // before any step below starts moving one.
    for (int c = 1; c <= kCategories; ++c)
        if (_sides[c].layer) _sideTouch[c] = _sides[c].layer->convertToNodeSpace(location);
    _touchPoint = convertToNodeSpace(location);
    // 2.
    touchEyeButton();
    // 3. An exit replaces the scene; nothing after it may act.
    if (touchExits()) return true;
    // 4 to 7.
    touchCategoryArrows();
    // The steps do not exclude each other, and the idle checks keep one tap from acting twice:
    // thumbnails just brought by an arrow are still growing and refuse it, as do entries whose
    // page touchSideArrows has just turned.
    touchThumbnails();
    touchSideArrows();
    touchEntries();
    return true;
}

bool Makeup_View::touchExits() {
    if (hits(_menu.get(), _touchPoint)) {
        leave(true);
        return true;
    }
    if (hits(_next.get(), _touchPoint)) {
        leave(false);
        return true;
    }
    return false;
}

// The layer's old actions have to be stopped before the hub's delayed exit is queued, since that
// exit is itself an action of this layer and would be wiped out too.
void Makeup_View::leave(bool toHub) {
    DisableTouch();
    audio().stopAllEffects();
    // The twinkle loop and a pending completion voice end here, and no
    // completion may start one during the wait.
    stopAllActions();
    unschedule("PhaseDone");
    play(kClick);
    if (Sprite* menu = _menu.get()) {
        const float s = menu->getScaleX();
        menu->runAction(RepeatForever::create(
            Sequence::create(ScaleBy::create(0.2f, s - 0.1f), ScaleTo::create(0.2f, s))));
    }
    // The dispatcher belongs to the Director and not to this scene, so the switch outlasts the
    // view; the hub path turns it on again before it changes the scene.
    dispatcher()->setEnabled(false);
    if (!toHub) {
        if (Scene* scene = TransitionFade::create(kNextFade, salon::dressupScene()))
            Director::getInstance()->replaceScene(scene);
        return;
    }
    runAction(Sequence::create(DelayTime::create(kExitDelay), CallFunc::create([] {
                                   dispatcher()->setEnabled(true);
                                   demoClass::ShowFullScreenAd();
                                   if (Scene* scene = TransitionFade::create(kMenuFade, salon::hubScene()))
                                       Director::getInstance()->replaceScene(scene);
                               })));
}

bool Makeup_View::touchThumbnails() {
    for (int c = 1; c <= kCategories; ++c) {
        Sprite* thumb = _thumbs[c].get();
        if (!hits(thumb, _touchPoint) || !idle(thumb)) continue;
        chooseCategory(c);
        return true;
    }
    return false;
}

// The lists move by relative steps, one out by 500 * sx and one in by the same amount, so each out
// must be matched by one in. Choosing the current category again gives its list both moves, which
// cancel out, and the check in the callback keeps it visible.
void Makeup_View::chooseCategory(int c) {
    const DesignScale d = designScale();
    // 1 to 3.
    play(kClick);
    if (Layer* layer = _sides[_current].layer.get()) {
        // Out of the screen it draws nothing; the same list chosen again
        // meanwhile stays shown.
        const int leaving = _current;
        layer->runAction(
            Sequence::create(EaseSineIn::create(MoveBy::create(kSideOut, Vec2(kSideTravel * d.sx, 0))),
                             CallFunc::create([this, layer, leaving] {
                                 if (_current != leaving) layer->setVisible(false);
                             })));
    }
    // The slider is put away for every category; it comes back when an item of 5 is tapped or a
    // jewel of 9 is dropped in place.
    if (_slider) _slider->setScale(0);
    // 4 and 5.
    Sprite* thumb = _thumbs[c].get();
    TapEffect(thumb);
    // The old thumbnail's swing is stopped before the new one's starts below. When both are the
    // same thumbnail, the later wiggle still gets its turn.
    if (Sprite* was = _thumbs[_current].get()) {
        was->stopAllActions();
        was->setRotation(0);
    }
    // This has to come before the slider and voice calls: valueChanged writes to the current
    // category's picture and record slot, and would otherwise recolour the one being left.
    _current = c;
    // 6.
    if (c == 5 || c == 9) setSliderValue(Color_Piker[c - 1]);
    // 7 and 8.
    staring_vocal();
    showHint(c);
    // 9 to 11.
    firstSidePage(c);
    wiggle(thumb);
    if (Layer* layer = _sides[c].layer.get()) {
        layer->setVisible(true);
        layer->runAction(EaseSineOut::create(MoveBy::create(kSideIn, Vec2(-kSideTravel * d.sx, 0))));
    }
}

// Any earlier hint is hidden first, even when no new one follows. A new one is shown for a jewel
// whose ToolDone slot is still 0, and runs from the side list to the worn picture's position.
void Makeup_View::showHint(int c) {
    if (!_hint) return;
    _hint->HideHint();
    if (!isJewel(c) || ToolDone[c - 1] != 0 || !_worn[c]) return;
    const DesignScale d = designScale();
    const Vec2 target = _worn[c]->getPosition();
    // Categories 8 and 11 aim beside the picture's centre. For 8, a centre at (400, 700) gives a
    // hint ending at (520, 680); 11 ends 50 units to the left.
    if (c == kFirstJewel) {
        _hint->OneWayHintAnimation(1, 719 * d.sx - 50, 713 * d.sy - 20, target.x + 120, target.y - 20, -1, 1);
        return;
    }
    const float x = c == 11 ? target.x - 50 : target.x;
    _hint->OneWayHintAnimation(1, 719 * d.sx - 40, 713 * d.sy, x, target.y, -1, 1);
}

void Makeup_View::touchEntries() {
    Side& side = _sides[_current];
    const Vec2& point = _sideTouch[_current];
    for (int j = 0; j < side.count; ++j) {
        Sprite* item = entry(_current, j);
        // An entry that is still swinging or changing page is refused, and so is a hidden one,
        // which keeps a worn jewel from being picked a second time.
        if (!hits(item, point) || !idle(item) || !item->isVisible()) continue;
        chooseItem(j);
    }
}

void Makeup_View::chooseItem(int j) {
    const int c = _current;
    const int k = c - 1;
    // 1.
    for (auto& item : _sides[c].entries) {
        // Every entry is stilled first so that just the newly chosen one swings; the rotation is
        // reset because a stopped swing can leave a tilt.
        if (!item) continue;
        item->stopAllActions();
        item->setRotation(0);
    }
    // 2.
    if (j == 0) {
        // kNone is 50, well above any item index, since a list of at most 11 entries holds items 0
        // to 9. _used and ToolDone are not touched: "none" neither counts as using the category
        // nor takes an earlier use back.
        Menage_ALl_Item[k] = kNone;
        Set_Defult_Img();
        play(kClick);
        wiggle(entry(c, 0));
        return;
    }
    if (isJewel(c))
        startDrag(c, j);
    else
        tapItem(c, j);
}

void Makeup_View::tapItem(int c, int j) {
    const int k = c - 1;
    play(kClick);
    ToolDone[k] = 1;
    _used[k] = 1;
    Appreciation();
    Sprite* picture = _worn[c].get();
    if (picture) {
        // Entry 0 is "none", so entry j is item j - 1: the third entry after it, j = 3, wears
        // _names[c][2] and is recorded as 2. The picture is also made visible, as "none" hides it
        // in some categories.
        picture->setTexture(_names[c][j - 1]);
        picture->setVisible(true);
    }
    if (c == 5) {
        // A new item starts at hue 0 instead of keeping the last one's colour. setSliderValue also
        // passes the slider's reading on to the sprite and the record.
        Color_Piker[4] = 0;
        setSliderValue(0);
        if (_slider) _slider->setScale(1);
    } else if (c == 4) {
        // valueChanged ignores category 4, so the record slot is cleared here directly and the
        // call below just resets the slider.
        Color_Piker[3] = 0;
        setSliderValue(0);
    }
    burstAt(c);
    Menage_ALl_Item[k] = j - 1;
    wiggle(entry(c, j));
}

void Makeup_View::burstAt(int c) {
    if (_particles && _worn[c]) _particles->ResetParticle(false, _worn[c]->getPosition(), kBurstDelay);
}

void Makeup_View::startDrag(int c, int j) {
    play(kClick);
    _dragging = true;
    _sides[c].picked = j;
    // The entry is hidden, not removed, so its position is still there for a missed jewel to fly
    // back to.
    if (Sprite* item = entry(c, j)) item->setVisible(false);
    HideUIBtn();
    // A missed drop leaves its copy in the scene, hidden after the flight, and the next drag
    // removes it here.
    if (_dragged) {
        _dragged->removeFromParent();
        _dragged = nullptr;
    }
    _dragged = createSprite(this, _names[c][j - 1], _touchPoint, kOverlayZ);
    if (_dragged) _dragged->setTag(kDraggedTag);
    if (_hint) _hint->HideHint();
}

void Makeup_View::onTouchMoved(Touch* touch, Event*) {
    _touchPoint = convertToNodeSpace(touch->getLocation());
    // The copy is raised by I5_Height so that the finger does not cover it. The drop is judged by
    // the copy's position, not the finger's.
    if (_dragging && _dragged) _dragged->setPosition(_touchPoint.x, _touchPoint.y + I5_Height);
}

void Makeup_View::onTouchEnded(Touch* touch, Event*) {
    _touchPoint = convertToNodeSpace(touch->getLocation());
    if (!_dragging) return;
    _dragging = false;
    endDrag(true);
}

void Makeup_View::onTouchCancelled(Touch* touch, Event*) {
    // A cancelled drag puts the jewel back, wherever the finger was.
    _touchPoint = convertToNodeSpace(touch->getLocation());
    if (!_dragging) return;
    _dragging = false;
    endDrag(false);
}

// _current is still the category the drag began in, because onTouchBegan refuses new touches while
// _dragging is set. The jewel is worn if the copy's position lies in the worn picture's box, even
// if that picture is hidden at the moment.
void Makeup_View::endDrag(bool mayWear) {
    const int c = _current;
    const int k = c - 1;
    Side& side = _sides[c];
    const int j = side.picked;
    Sprite* picture = _worn[c].get();
    const bool hit =
        mayWear && _dragged && picture && picture->getBoundingBox().containsPoint(_dragged->getPosition());
    if (!hit) {
        Sprite* item = entry(c, j);
        if (_dragged && item) {
            // The entry's position is in the side layer's coordinates and the copy lives in this
            // layer, so it is converted through world space. A miss leaves the record and any
            // jewel already worn as they were.
            const Vec2 home = convertToNodeSpace(side.layer->convertToWorldSpace(item->getPosition()));
            _dragged->runAction(Sequence::create(MoveTo::create(kFlyBack, home), Hide::create()));
        }
        if (item) item->setVisible(true);
        ShowUIBtn();
        return;
    }
    // 1 to 3.
    if (Sprite* was = entry(c, side.wornEntry)) was->setVisible(true);
    // The jewel worn until now is put back in the list before its number is overwritten. With 3
    // worn and 5 dropped, 3 reappears, 5 stays hidden since startDrag, and item 4 goes into the
    // record.
    side.wornEntry = j;
    picture->setTexture(_names[c][j - 1]);
    picture->setVisible(true);
    // 4 and 5.
    Menage_ALl_Item[k] = j - 1;
    Color_Piker[k] = 0;
    setSliderValue(0);
    burstAt(c);
    // 6 to 9.
    _dragged->removeFromParent();
    _dragged = nullptr;
    ToolDone[k] = 1;
    // Other jewels have their hue reset as well, but the slider is brought out for category 9
    // alone.
    if (c == 9 && _slider) _slider->setScale(1);
    _used[k] = 1;
    Appreciation();
    ShowUIBtn();
    if (_hint) _hint->HideHint();
}

void Makeup_View::setSliderValue(float value) {
    if (!_slider) return;
    _slider->setValue(value);
    valueChanged(_slider.get(), Slider::EventType::VALUE_CHANGED);
}

// The arguments are not used, so setSliderValue can call this directly. The value goes to both the
// sprite and the record: 3.4 with category 9 current ends up in Color_Piker[8].
void Makeup_View::valueChanged(Ref*, Slider::EventType) {
    if (!_slider || !takesSliderHue(_current)) return;
    const float v = _slider->getValue();
    setHueOf(_worn[_current].get(), v);
    Color_Piker[_current - 1] = v;
}

// Restores just the picture, the hue and the list; chooseItem has already written kNone to the
// record. Categories 1, 2, 4 and 6 return to their start picture, while the rest are hidden.
void Makeup_View::Set_Defult_Img() {
    const int c = _current;
    Sprite* picture = _worn[c].get();
    if (!picture) return;
    switch (c) {
        case 1:
        case 2:
        case 6:
            picture->setTexture(category(c).start);
            break;
        case 3:
        case 7:
            picture->setVisible(false);
            break;
        case 4:
            picture->setTexture(category(c).start);
            Color_Piker[3] = 0;
            setSliderValue(0);
            break;
        case 5:
            if (_slider) _slider->setScale(0);
            Color_Piker[4] = 0;
            setSliderValue(0);
            picture->setVisible(false);
            break;
        default: {
            if (_slider) _slider->setScale(0);
            Color_Piker[c - 1] = 0;
            setSliderValue(0);
            picture->setVisible(false);
            // The jewel goes back to the list and is no longer worn: left
            // marked as worn, dropping it again would leave it both worn and
            // listed.
            Side& side = _sides[c];
            if (Sprite* was = entry(c, side.wornEntry)) was->setVisible(true);
            side.wornEntry = kNoWornEntry;
            break;
        }
    }
}

void Makeup_View::PhaseDone() {
    // The check uses _used, which belongs to this view, and not ToolDone, so choices recorded
    // earlier do not count. One unused category is enough to wait for the next call.
    for (int c = 2; c <= kCategories; ++c)
        if (!_used[c - 1]) return;
    if (_particles) _particles->ResetParticle(true, Vec2(kParked, kParked), kBigBurstDelay);
    if (_menu)
        _menu->runAction(RepeatForever::create(
            Sequence::create(ScaleTo::create(0.2f, 1.1f), ScaleTo::create(0.3f, 1.0f))));
    runAction(Sequence::create(DelayTime::create(kCompletionVoiceDelay),
                               FxSoundAction::create(kCompletionVoice, kCompletionVoiceLength, 0)));
    // The check would succeed again on each later call, so it is unscheduled to celebrate once.
    unschedule("PhaseDone");
}

void Makeup_View::Start_Vocal() {
    // The id is kept so that the first prompt or praise can cut the welcome short; all three share
    // _voiceId and replace one another.
    _voiceId = play(kWelcome);
}

void Makeup_View::staring_vocal() {
    const int c = _current;
    // A category speaks the first time it is chosen. That first choice also silences the running
    // voice when the category has no prompt of its own.
    if (_heard[c - 1]) return;
    audio().stopEffect(_voiceId);
    _heard[c - 1] = true;
    if (const char* prompt = category(c).prompt) _voiceId = play(prompt);
}

void Makeup_View::Appreciation() {
    if (_praiseLock) return;
    _praiseLock = true;
    audio().stopEffect(_voiceId);
    _voiceId = play(salon::praiseVoice());
    // Two items chosen within 2 seconds bring one praise. The lock is released by the scheduler,
    // and the second choice does not lengthen it.
    scheduleOnce([this](float) { _praiseLock = false; }, kPraiseLock, "Appreciation");
}

void Makeup_View::Touch_Method(float seconds) {
    DisableTouch();
    // The pending timer is dropped so that the latest call decides: 0.5 s asked at 0 and again at
    // 0.3 turns touch on at 0.8, not at 0.5.
    unschedule(kEnableTouchKey);
    scheduleOnce([this](float) { EnableTouch(); }, seconds, kEnableTouchKey);
}

void Makeup_View::Touch_End_MovingSprite(Sprite* sprite, const Vec2& point) {
    // Touch stays off for 0.5 s, just longer than the 0.45 s move, so the sprite has landed before
    // the next touch. This happens even without a sprite.
    Touch_Method(0.5f);
    if (!sprite) return;
    sprite->runAction(
        Sequence::create(EaseBackOut::create(MoveTo::create(0.45f, point)), FxZorderLocal::create(1)));
}

void Makeup_View::Tap_Sound() {
    play(kClick);
}

// Touch handling: the navigation buttons, the eyes following the finger, and
// choosing and taking off the items of the open shelf.
#include "app/Globals.h"
#include "bride/DressRecord.h"
#include "bride/Phase5_Dressup.h"
#include "common/FxActions.h"
#include "common/HelperFunctions.h"
#include "common/ParticleSetup.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"

using namespace vx;
using namespace dressup;

namespace {

// Sets the picture before making the sprite visible, so the piece worn earlier does not reappear.
// A missing sprite is ignored, which lets the choose methods pass the bride's parts unchecked.
void show(Sprite* sprite, const std::string& picture) {
    if (!sprite) return;
    sprite->setTexture(picture);
    sprite->setVisible(true);
}

void showIf(Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

// Expects one of the two hair categories; any number other than kHairPin is treated as a
// decoration.
std::string slotName(int category, int style, int number) {
    return bride::slotName(category == kHairPin ? bride::kPinSlot : bride::kDecorationSlot, style, number);
}

}  // namespace

// Handles buttons, arrows and category icons on touch-down, while shelf items wait for
// onTouchEnded. Each group gets the point in its own layer's space, as the bar and the shelves are
// offset from this layer. The helpers' results are not used, so every group is tested for each
// touch.
bool Phase5_Dressup::onTouchBegan(Touch* touch, Event*) {
    _lastTouch = convertToNodeSpace(touch->getLocation());
    tapNavigation(_lastTouch);
    const Vec2 barPoint = _barLayer->convertToNodeSpace(touch->getLocation());
    tapBarArrows(barPoint);
    tapCategoryIcons(barPoint);
    tapShelfArrows(touch);
    return true;
}

// Both buttons leave the same way: input goes off, the tap effect and click play, and the scene
// change follows 0.3 seconds later so they can be noticed. A button counts only at full opacity.
// Returns true when one of them was hit.
bool Phase5_Dressup::tapNavigation(const Vec2& point) {
    auto leave = [this](Sprite* button, void (Phase5_Dressup::*go)(), const char* key) {
        // The next scene's own set-up gives input back.
        Director::getInstance()->getEventDispatcher()->setEnabled(false);
        TapEffect(button);
        AudioEngine::getInstance().playEffect(kClick, false, 1.0f, 0.0f, 1.0f);
        // The member pointer is captured by value, since this call runs after the lambda's own
        // arguments are gone.
        scheduleOnce([this, go](float) { (this->*go)(); }, kLeaveDelay, key);
    };
    if (hits(_menu.get(), point) && _menu->getOpacity() == 255) {
        leave(_menu.get(), &Phase5_Dressup::CallLevel, "CallLevel");
        return true;
    }
    if (hits(_next.get(), point) && _next->getOpacity() == 255) {
        leave(_next.get(), &Phase5_Dressup::CallNext, "CallNext");
        return true;
    }
    return false;
}

void Phase5_Dressup::onTouchMoved(Touch* touch, Event*) {
    _lastTouch = convertToNodeSpace(touch->getLocation());
    Eye_Rotate(_lastTouch);
}

// Works from _lastTouch, not from its argument, so callers must update _lastTouch first, as
// onTouchMoved does. Left of or below the corner the eyes simply keep their last position.
void Phase5_Dressup::Eye_Rotate(const Vec2&) {
    if (!(_lastTouch.x > kEyeFollowFrom.x && _lastTouch.y > kEyeFollowFrom.y)) return;
    const Size win = Director::getInstance()->getWinSize();
    // The offset is taken from the window's centre and scaled down: a finger 200 units to the
    // right moves the eyes by 200 * 0.005 = 1 unit. It is added to the rest position each time, so
    // moves do not build up.
    const Vec2 off = (_lastTouch - Vec2(win.width / 2, win.height / 2)) * kEyeFollow;
    if (Sprite* eyes = _bride.eyeBalls()) eyes->setPosition(_eyeRest + off);
}

// Gives the 0-based position of the item under the finger, or -1 when no shelf is open or nothing
// is hit. Items of other pages share the same rows but have zero scale, so only the page on show
// answers.
int Phase5_Dressup::itemUnder(Touch* touch) const {
    if (_currentCategory == 0) return -1;
    const int c = _currentCategory - 1;
    const Vec2 point = _shelves[c]->convertToNodeSpace(touch->getLocation());
    for (int i = 0; i < _itemCount[c]; ++i)
        if (hits(_items[c][i].get(), point)) return i;
    return -1;
}

// Puts the eyes back as a normal lift does, but chooses nothing.
void Phase5_Dressup::onTouchCancelled(Touch* touch, Event*) {
    if (Sprite* eyes = _bride.eyeBalls()) eyes->setPosition(_eyeRest);
    _lastTouch = convertToNodeSpace(touch->getLocation());
}

// Chooses the item the finger lifts from, wherever the touch began. The bookkeeping for voice and
// celebration comes first, then the touch lock, and the item itself is handed to chooseItem.
void Phase5_Dressup::onTouchEnded(Touch* touch, Event*) {
    if (Sprite* eyes = _bride.eyeBalls()) eyes->setPosition(_eyeRest);
    _lastTouch = convertToNodeSpace(touch->getLocation());
    const int p = itemUnder(touch);
    if (p < 0) {
        // Where the finger lifted, to place art by.
        log("Vec2(POSX*%.0f,POSY*%.0f)", _lastTouch.x, _lastTouch.y);
        return;
    }
    const int category = _currentCategory;
    const int c = category - 1;
    // Only the first choice in each category cuts off the voice in _voiceId; later choices there
    // let it play on.
    if (_voiceCut[c] == 0) {
        AudioEngine::getInstance().stopEffect(_voiceId);
        _voiceCut[c] = 1;
    }
    // Raises only a 0 to 1, so the 2 set below for the last category survives later choices in it.
    if (_used[c] == 0) _used[c] = 1;
    // True when all ten entries are exactly 1, that is, on the choice that fills the last unused
    // category. Taking an item off does not clear its category's flag.
    bool celebrating = true;
    for (int flag : _used) celebrating = celebrating && flag == 1;
    if (celebrating) {
        log("dress-up: every category used");
        // Any value but 1 makes the test above fail from now on, so the celebration is not
        // repeated with each further choice.
        _used[kCategoryCount - 1] = 2;
        // Adding the pulse to a button that is already animating would have two actions fighting
        // over its scale.
        if (_next && _next->getNumberOfRunningActions() == 0) {
            const DesignScale d = designScale();
            _next->runAction(RepeatForever::create(
                Sequence::create(ScaleTo::create(kPulseHalf, kPulseScale * d.sx, kPulseScale * d.sy),
                                 ScaleTo::create(kPulseHalf, d.sx, d.sy), nullptr)));
        }
    }
    AudioEngine::getInstance().playEffect(kClick, false, 1.0f, 0.0f, 1.0f);
    lockTouch();
    TapEffect(_items[c][p].get());
    chooseItem(category, p);
    // Requested last, so the celebration is the burst that plays.
    if (celebrating && _particles) _particles->ResetParticle(true, Vec2(0, 0), 0);
}

// Sorts the ten categories by how their pieces are shown: a jewel sprite, a skeleton slot, dress
// pictures that exclude each other, or the remaining accessories. p is the 0-based shelf position
// throughout.
void Phase5_Dressup::chooseItem(int category, int p) {
    switch (category) {
        case kNecklace:
        case kEarrings:
            chooseJewel(category, p);
            break;
        case kHairPin:
        case kHairDecoration:
            chooseHairPiece(category, p);
            break;
        case kFullDress:
        case kTop:
        case kBottom:
            chooseDress(category, p);
            break;
        default:
            chooseAccessory(category, p);
            break;
    }
}

// A second tap on the jewel being worn takes it off. The old marker goes first because it must
// disappear in both cases, whether the jewel is removed or replaced.
void Phase5_Dressup::chooseJewel(int category, int p) {
    const int e = dress::entry(category);
    Sprite* jewel = category == kNecklace ? _bride.necklace() : _bride.earRings();
    hideMarker(category, e);
    // The record alone is not enough: if the recorded jewel is hidden, the tap shows it again
    // instead of taking it off.
    if (p == e && jewel && jewel->isVisible()) {
        showIf(jewel, false);
        dress::takeOff(category, p);
        return;
    }
    showMarkerLater(category, p);
    PlayVocal();
    show(jewel, getFormatedString(category == kNecklace ? kNecklacePicture : kEarringsPicture, p + 1));
    dress::putOn(category, p);
    smallBurst(category);
}

// Hair pieces are slots of the hair skeleton, one set for each style, so wearing one is a matter
// of slot alpha. Slot numbers start at 1, hence p + 1 and e + 1 beside the 0-based record.
void Phase5_Dressup::chooseHairPiece(int category, int p) {
    const int e = dress::entry(category);
    if (p == e && slotAlpha(category, p + 1) != 0) {
        // Piece numbers start at 1, so a keep of 0 matches none of them and every visible piece
        // fades.
        fadeOutHairPieces(category, 0);
        setSlotAlpha(category, e + 1, 0);
        hideMarker(category, e);
        dress::takeOff(category, p);
        return;
    }
    hideMarker(category, e);
    showMarkerLater(category, p);
    PlayVocal();
    // The piece put on shows at once, so it is left out of the fade.
    fadeOutHairPieces(category, p + 1);
    // The order matters when p equals e and the slot was transparent: both calls then set the same
    // slot, and the 1 has to come last for the piece to show.
    setSlotAlpha(category, e + 1, 0);
    setSlotAlpha(category, p + 1, 1);
    smallBurst(category);
    dress::putOn(category, p);
}

// A full dress and a top with bottom exclude each other. Choosing a full dress hides the other two
// pictures and clears their markers; choosing a top or bottom brings both halves back and hides
// the full dress.
void Phase5_Dressup::chooseDress(int category, int p) {
    // The record is read before anything changes, because the old entries are needed to find the
    // markers to clear.
    const int e = dress::entry(category);
    const int fullDress = dress::entry(kFullDress);
    const int top = dress::entry(kTop);
    const int bottom = dress::entry(kBottom);
    Sprite* fullDressPicture = _bride.fullDress();
    Sprite* topPicture = _bride.top();
    Sprite* bottomPicture = _bride.bottom();
    const bool off = p == e;
    if (category == kFullDress) {
        hideMarker(kFullDress, e);
        hideMarker(kTop, top);
        hideMarker(kBottom, bottom);
        if (!off) {
            showMarkerLater(kFullDress, p);
            PlayVocal();
        }
        showIf(topPicture, false);
        showIf(bottomPicture, false);
        // Taking the dress off swaps in the picture numbered dress::kNothing rather than hiding
        // the sprite; the top and bottom are already hidden at this point.
        show(fullDressPicture, getFormatedString(bride::kFullDressPicture, off ? dress::kNothing : p + 1));
    } else {
        hideMarker(category, e);
        hideMarker(kFullDress, fullDress);
        if (!off) {
            showMarkerLater(category, p);
            PlayVocal();
        }
        // Both halves become visible although only one was chosen. The other one shows whatever
        // picture it last had.
        showIf(topPicture, true);
        showIf(bottomPicture, true);
        showIf(fullDressPicture, false);
        Sprite* piece = category == kTop ? topPicture : bottomPicture;
        show(piece, getFormatedString(category == kTop ? bride::kTopPicture : bride::kBottomPicture,
                                      off ? dress::kNothing : p + 1));
    }
    // Taking off ends here, without a burst; only putting something on is celebrated.
    if (off) {
        dress::takeOff(category, p);
        return;
    }
    dress::putOn(category, p);
    smallBurst(category);
}

// Tapping the piece already recorded takes it off. What that looks like differs: gloves and
// handbag are hidden, while shoes change to another picture.
void Phase5_Dressup::chooseAccessory(int category, int p) {
    const int e = dress::entry(category);
    const bool off = p == e;
    hideMarker(category, e);
    if (!off) {
        showMarkerLater(category, p);
        PlayVocal();
    }
    switch (category) {
        case kGloves:
            // The gloves are two sprites, so both must be shown, hidden and given the same number
            // together.
            showIf(_bride.upperGlove(), !off);
            showIf(_bride.lowerGlove(), !off);
            if (!off) {
                show(_bride.upperGlove(), getFormatedString(bride::kUpperGlovePicture, p + 1));
                show(_bride.lowerGlove(), getFormatedString(bride::kLowerGlovePicture, p + 1));
            }
            break;
        case kShoes:
            // Bare feet have a picture of their own.
            show(_bride.shoes(), getFormatedString(bride::kShoesPicture, off ? dress::kNothing : p + 1));
            break;
        default:
            if (off)
                showIf(_bride.handBag(), false);
            else
                show(_bride.handBag(), getFormatedString(bride::kHandBagPicture, p + 1));
            break;
    }
    if (off) {
        dress::takeOff(category, p);
        return;
    }
    dress::putOn(category, p);
    smallBurst(category);
}

// Turns off the event dispatcher as a whole, not just this layer's touches, and schedules
// TouchEnable half a second later. That covers the longest of the shelf and bar animations, which
// also take 0.5 seconds.
void Phase5_Dressup::lockTouch() {
    Director::getInstance()->getEventDispatcher()->setEnabled(false);
    scheduleOnce([this](float) { TouchEnable(); }, kTouchLock, "TouchEnable");
}

void Phase5_Dressup::hideMarker(int category, int position) {
    if (Sprite* m = marker(category, position)) m->setVisible(false);
}

// Runs the delay on the marker itself, so it turns visible half a second after the tap.
void Phase5_Dressup::showMarkerLater(int category, int p) {
    if (Sprite* m = marker(category, p))
        m->runAction(Sequence::create(DelayTime::create(kMarkerDelay), Show::create(), nullptr));
}

// Takes the burst point from the category's shelf data and scales it to the screen; the necklace's
// burst, for example, comes from (377, 777) in design units.
void Phase5_Dressup::smallBurst(int category) {
    const DesignScale d = designScale();
    const Vec2 at = shelf(category).burst;
    if (_particles) _particles->ResetParticle(false, Vec2(at.x * d.sx, at.y * d.sy), 0);
}

// Goes through the slots of every hair style, not only the current one, so pieces left visible
// under another style are cleared too. keep spares one number, and only in the style given by
// choise_hair.
void Phase5_Dressup::fadeOutHairPieces(int category, int keep) {
    skel::SkeletonNode* hair = _bride.hair();
    if (!hair) return;
    const int pieces = category == kHairPin ? bride::kPinCount : bride::kDecorationCount;
    for (int style = 1; style <= bride::kStyleCount; ++style)
        for (int n = 1; n <= pieces; ++n) {
            if (style == choise_hair && n == keep) continue;
            const std::string name = slotName(category, style, n);
            skel::Slot* slot = hair->findSlot(name);
            // Slots that are already transparent are skipped, so fades start only for pieces that
            // can be seen.
            if (slot && slot->getColor().a != 0)
                hair->runAction(FxFadeOutSlot::create(kSlotFade, name.c_str()));
        }
}

// Acts on the current hair style only and takes effect at once, unlike the fade. A style without
// this slot is left as it is.
void Phase5_Dressup::setSlotAlpha(int category, int number, float alpha) {
    skel::SkeletonNode* hair = _bride.hair();
    if (!hair) return;
    if (skel::Slot* slot = hair->findSlot(slotName(category, choise_hair, number))) slot->setAlpha(alpha);
}

// Returns 0 for a missing hair or slot, so chooseHairPiece takes such a piece as not worn and
// follows its putting-on branch.
float Phase5_Dressup::slotAlpha(int category, int number) const {
    skel::SkeletonNode* hair = _bride.hair();
    if (!hair) return 0;
    skel::Slot* slot = hair->findSlot(slotName(category, choise_hair, number));
    return slot ? slot->getColor().a : 0;
}

// The salon's touch handlers: the exits, the potion grab, paging the tools,
// arming a tool, side-panel picks and paging, releasing what was dragged,
// the praise, and the crown hand-off from the crown puzzle. Every handler
// first stores the touch point in the salon layer's own space, where the
// player sees the pictures through the layer's squash.
#include "app/Globals.h"
#include "bride/BrideCharacterData.h"
#include "bride/Hairband_Popup.h"
#include "bride/hair_salon.h"
#include "bride/hair_salonData.h"
#include "common/FxActions.h"
#include "common/HelperFunctions.h"
#include "common/ParticleSetup.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"

using namespace vx;
using namespace hair_salon_data;

namespace {

// A layout point is stretched by separate x and y factors, so callers pass unscaled constants. A
// point already in layer space, such as _touchPoint, must not go through here.
Vec2 design(const Vec2& p) {
    const DesignScale d = designScale();
    return {p.x * d.sx, p.y * d.sy};
}

// Opacity doubles as the enabled state: anything short of the full 255 takes no taps, which is how
// dimming an arrow in pageTools or pageSide also switches it off. A null button gives false.
bool usable(Sprite* button, const Vec2& point) {
    return button && button->getOpacity() == 255 && button->getBoundingBox().containsPoint(point);
}

// The returned effect id is what Appreciation_Sound keeps, so that it can stop a praise line
// later.
unsigned playOnce(const char* file) {
    return AudioEngine::getInstance().playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

// Down to `down` x avg and back to `rest` x avg, 0.2 s each.
void squash(Node* node, float down = kSquashDown, float rest = 1.0f) {
    if (!node) return;
    // ScaleTo aims at absolute scales, so quick repeated taps do not compound the shrink. The node
    // ends at `rest` x avg whatever scale it had before, so a picture with another resting size
    // must pass its own `rest`, as the tools and bands do.
    const float avg = designScale().avg;
    node->runAction(Sequence::create(ScaleTo::create(kSquashTime, down * avg),
                                     ScaleTo::create(kSquashTime, rest * avg), nullptr));
}

void move(Node* node, const Vec2& to, float seconds) {
    if (node) node->runAction(MoveTo::create(seconds, to));
}

void dim(Sprite* node, int opacity) {
    if (node) node->setOpacity(static_cast<uint8_t>(opacity));
}

}  // namespace

// A touch passes the exits, potion, tool arrows, tools, items and side arrows in that order. The
// return value decides whether the matching end arrives, so the paths past the popup test all
// return true.
bool hair_salon::onTouchBegan(Touch* touch, Event*) {
    _touchPoint = convertToNodeSpace(touch->getLocation());
    // The open crown puzzle has the touches to itself: not claiming this one
    // keeps its end from reaching the salon too.
    if (isCrownPopup) return false;

    if (usable(_menu.get(), _touchPoint))
        leaveBy(_menu.get(), &hair_salon::CallLevel);
    else if (usable(_next.get(), _touchPoint))
        leaveBy(_next.get(), &hair_salon::CallNext);

    // Tested ahead of the panel check, so the potion can be grabbed while the tools are not ready
    // yet.
    if (hits(_potion.get(), _touchPoint)) {
        playOnce(kClick);
        _potionHeld = true;
    }
    // True although the tools are off: a potion grabbed above still needs onTouchEnded to send it
    // home.
    if (!_toolPanelReady) return true;

    if (usable(_leftArrow.get(), _touchPoint))
        pageTools(false);
    else if (usable(_rightArrow.get(), _touchPoint))
        pageTools(true);

    // The first tool hit takes the touch. Pressing arms it through _currentTool; its side panel
    // opens or closes on the lift, in onTouchEnded.
    for (int k = 1; k <= kToolCount; ++k) {
        Sprite* tool = _tools[k - 1].get();
        if (!hits(tool, _touchPoint)) continue;
        playOnce(kClick);
        _currentTool = k;
        squash(tool, kSquashDown, kToolScale);
        // The two flags tell releaseHeldTool what to put back. The other tools are merely selected
        // and set neither.
        if (k == 1) _combing = true;
        if (k == 2) _colouring = true;
        _lastTappedTool = k;
        return true;
    }

    // _currentTool outlives the touch that set it, so a later tap on an item is matched against
    // the set of the tool armed last. With 0, or a tool that has no item set, the search is
    // skipped.
    if (_currentTool >= 1 && _currentTool <= kSetCount) {
        for (int i = 1; i <= kItemSets[_currentTool - 1].count; ++i) {
            if (!hits(_items[_currentTool - 1][i - 1].get(), _touchPoint)) continue;
            if (pickItem(i)) return true;
            // One item at most is handled per touch; a pick that gave false still lets the touch
            // reach the side arrows.
            break;
        }
    }

    if (usable(_sideUp.get(), _touchPoint))
        pageSide(true);
    else if (usable(_sideDown.get(), _touchPoint))
        pageSide(false);
    return true;
}

void hair_salon::pageTools(bool right) {
    Sprite* arrow = right ? _rightArrow.get() : _leftArrow.get();
    squash(arrow);
    playOnce(kClick);
    // Nothing else in this method is sure to turn touches on again, so the timer below must stay
    // paired with this call.
    Touch_Disable();
    scheduleOnce([this](float) { Touch_Enable(); }, kToolArrowLock, "Touch_Enable");
    progress_bar_move();
    // Puts the side arrows in the state pageSide(true) leaves: up is off, down can be used.
    dim(_sideUp.get(), kDimmed);
    dim(_sideDown.get(), 255);

    if (right && _toolPage == 0) {
        hair_work_particl();
        if (_barSparkle) _barSparkle->setPosition(design(kBarSparkleRest));
    } else if (!right && _toolPage == 2) {
        hair_work_particl();
    }

    // Leaving the comb with the styling unfinished finishes it.
    if (_currentTool == 1 && _combBar && _combBar->getPercentage() < kFull) {
        // Provisional: if the page does turn, the code below sets both arrows again from the new
        // page number.
        if (right) {
            dim(_leftArrow.get(), 255);
            dim(_rightArrow.get(), 255);
        }
        _combBar->setPercentage(kFull);
        hair_set_prper();
        hair_work_particl();
        if (!right && _barSparkle) _barSparkle->setPosition(design(kBarSparkleRest));
    }

    // Right from page 0 gives to = 1: tool 1 slides to slot.x - kPark while tool 2 and the panel
    // bottle come into the slot. Left from page 2 sends tool 3 to slot.x + kPark and brings in the
    // same pair. A target below 0 or past kLastPage leaves the tools and _toolPage as they are.
    const int from = _toolPage;
    const int to = right ? from + 1 : from - 1;
    if (to >= 0 && to <= kLastPage) {
        const Vec2 slot = design(kToolSlot);
        const Vec2 out = slot + Vec2(right ? -kPark : kPark, 0);
        // Page p shows tool p + 1; page 1 brings the panel bottle with the colour tool.
        move(_tools[from].get(), out, kToolPageTime);
        if (from == 1) move(_panelBottle.get(), out, kToolPageTime);
        move(_tools[to].get(), slot, kToolPageTime);
        if (to == 1) move(_panelBottle.get(), slot, kToolPageTime);
        // The arrow at either end is dimmed and usable() then refuses it, which keeps onTouchBegan
        // from asking for a page outside 0..kLastPage.
        dim(_leftArrow.get(), to == 0 ? kDimmed : 255);
        dim(_rightArrow.get(), to == kLastPage ? kDimmed : 255);
        _toolPage = to;
    }
    all_side_panel_hide(0);
}

// i counts from 1 and must lie within the current set, as the caller's loop ensures. True means
// the touch is used up, which happens when the last decoration or pin is tapped again; false lets
// onTouchBegan go on to the side arrows.
bool hair_salon::pickItem(int i) {
    const int set = _currentTool;
    Sprite* item = _items[set - 1][i - 1].get();
    switch (set) {
        case 1:
            squash(item);
            playOnce(kClick);
            seltctd_effect_choise(i);
            return false;
        case 2:
            squash(item);
            playOnce(kClick);
            seltctd_effect_choise(i);
            // The tool in the panel takes on the picked colour. Item 1 has a picture of its own;
            // the others are named from kColourTool and the item number.
            if (_tools[1])
                _tools[1]->setTexture(i == 1 ? std::string(kPlainColourTool)
                                             : bride::slotName(kColourTool, i));
            choise_color_hair = i;
            return false;
        case 3:
            playOnce(kClick);
            seltctd_effect_choise(i);
            squash(item, kBandSquash, kBandRest);
            // Set before the puzzle opens, because char_scal and crown_img_set read it afterwards
            // to learn which crown was picked; 0 stands for no band.
            SelectedBand = i;
            openCrownPuzzle();
            return false;
        case 4:
            playOnce(kClick);
            squash(item);
            // Tapping the last decoration again takes it off: 3 then 3 clears it, while 3 then 5
            // goes on to pick 5. _lastDecoration drops to 0, so a third tap on 3 is a fresh pick.
            if (i == _lastDecoration) {
                _lastDecoration = 0;
                // The slot name depends on both style and decoration, so all pairs are searched
                // and whatever is showing fades, without having to know which style is worn.
                for (int s = 1; s <= bride::kStyleCount; ++s)
                    for (int d = 1; d <= bride::kDecorationCount; ++d) {
                        const std::string slot = bride::slotName(bride::kDecorationSlot, s, d);
                        skel::Slot* found = _style ? _style->findSlot(slot) : nullptr;
                        // A slot with zero alpha is hidden already and needs no fade. Without a
                        // style, `found` stays null, so this test also guards the use of _style
                        // below.
                        if (found && found->getColor().a != 0)
                            _style->runAction(FxFadeOutSlot::create(kChoiceFadeOut, slot.c_str()));
                    }
                choise_four_hair = 0;
                for (auto& m : _marks[3])
                    if (m) m->setVisible(false);
                return true;
            }
            _lastDecoration = i;
            Appreciation_Sound();
            seltctd_effect_choise(i);
            choise_four_hair = i;
            choise_char_used();
            Touch_Disable();
            scheduleOnce([this](float) { hair_work_particl(); }, kChoiceSparkleDelay, "hair_work_particl");
            scheduleOnce([this](float) { Touch_Enable(); }, kChoiceLock, "Touch_Enable");
            return false;
        case 5:
            playOnce(kClick);
            // Pins toggle as decorations do, but with their own memory in _lastPin, so taking off
            // one kind leaves the other alone.
            if (i == _lastPin) {
                _lastPin = 0;
                choise_five_hair = 0;
                for (auto& m : _marks[4])
                    if (m) m->setVisible(false);
                for (int s = 1; s <= bride::kStyleCount; ++s)
                    for (int p = 1; p <= bride::kPinCount; ++p) {
                        const std::string slot = bride::slotName(bride::kPinSlot, s, p);
                        skel::Slot* found = _style ? _style->findSlot(slot) : nullptr;
                        if (found && found->getColor().a != 0)
                            _style->runAction(FxFadeOutSlot::create(kChoiceFadeOut, slot.c_str()));
                    }
                return true;
            }
            _lastPin = i;
            squash(item);
            Appreciation_Sound();
            seltctd_effect_choise(i);
            choise_five_hair = i;
            Touch_Disable();
            choise_char_hair_pin();
            scheduleOnce([this](float) { Touch_Enable(); }, kChoiceLock, "Touch_Enable");
            if (phase_4_particl) phase_4_particl->ResetParticle(false, design(kPinBurstAt), kBurstDelay);
            return false;
        default:
            return false;
    }
}

void hair_salon::openCrownPuzzle() {
    Hairband_Popup* puzzle = Hairband_Popup::create();
    HairBandPopup = puzzle;
    // HairBandPopup is written before this test, so a failed create leaves it null instead of
    // pointing at an earlier puzzle.
    if (!puzzle) return;
    addChild(puzzle, kCrownPuzzleZ);
    puzzle->setScaleY(kCrownPuzzleScaleY);
}

void hair_salon::pageSide(bool up) {
    squash(up ? _sideUp.get() : _sideDown.get());
    playOnce(kClick);
    Touch_Disable();
    scheduleOnce([this](float) { Touch_Enable(); }, kSideArrowLock, "Touch_Enable");
    dim(_sideUp.get(), up ? kDimmed : 255);
    dim(_sideDown.get(), up ? 255 : kDimmed);
    // For the other tools the arrows click and change, but no pictures are moved.
    if (_currentTool != 2 && _currentTool != 4 && _currentTool != 5) return;
    all_panel_img_work();
    const int set = _currentTool - 1;
    const int count = kItemSets[set].count;
    // The first page holds items 1 to 4 and the second starts at 5. In a set of 7, down moves
    // items 5, 6 and 7.
    const int first = up ? 1 : 5;
    const int last = up ? 4 : count;
    for (int i = first; i <= last; ++i) {
        const Vec2 slot = design(itemSlot(i));
        if (Sprite* item = _items[set][i - 1].get())
            item->runAction(EaseBackIn::create(MoveTo::create(kItemsOutTime, slot)));
        // The mark jumps to its slot in a move of zero length, while the item eases there over
        // kItemsOutTime.
        if (Sprite* mark = _marks[set][i - 1].get())
            mark->runAction(EaseBackIn::create(MoveTo::create(0, slot)));
    }
}

void hair_salon::onTouchEnded(Touch* touch, Event*) {
    if (isCrownPopup) return;
    _touchPoint = convertToNodeSpace(touch->getLocation());
    // Comes before the panel test, so whatever was carried goes home even if the panel is not
    // ready or the finger lifts elsewhere.
    releaseHeldTool();

    if (_toolPanelReady) {
        for (int k = 1; k <= kToolCount; ++k) {
            if (!hits(_tools[k - 1].get(), _touchPoint)) continue;
            // While the side panel still has an action running, the lift is ignored, so a quick
            // second tap cannot turn it round halfway.
            if (_sidePanel && _sidePanel->getNumberOfRunningActions() > 0) continue;
            if (_sidePanelOpen[k - 1]) {
                all_side_panel_hide(0);
            } else {
                _sidePanelOpen[k - 1] = true;
                side_all_pnael(k);
            }
            break;
        }
    }
    log("Vec2(POSX*%.0f,POSY*%.0f)", _touchPoint.x, _touchPoint.y);
}

// A cancelled touch drops what was held, as a lift does, but opens or closes no side panel.
// Without the release the held flags would stay set with no finger down.
void hair_salon::onTouchCancelled(Touch* touch, Event*) {
    if (isCrownPopup) return;
    _touchPoint = convertToNodeSpace(touch->getLocation());
    releaseHeldTool();
}

// The flags are cleared as they are handled, so a second call does nothing. One touch arms one
// tool at most, hence the either-or between comb and colour.
void hair_salon::releaseHeldTool() {
    if (_potionHeld) {
        _potionHeld = false;
        if (_potion) _potion->setPosition(design(kPotionHome));
    }
    if (_combing) {
        // The bar step depends on the comb picture, so it has to be read before that picture is
        // hidden further down.
        if (_comb && _comb->isVisible()) progress_bar_move();
        if (_barSparkle) _barSparkle->stopSystem();
        _combing = false;
        if (Sprite* tool = _tools[0].get()) tool->setPosition(design(kToolSlot));
        if (_comb) {
            _comb->setPosition(_touchPoint + Vec2(0, kCarryLift));
            _comb->setVisible(false);
        }
        if (Sprite* tool = _tools[0].get()) tool->setVisible(true);
    } else if (_colouring) {
        progress_bar_move1();
        if (_barSparkle) _barSparkle->stopSystem();
        _colouring = false;
        if (Sprite* tool = _tools[1].get()) tool->setPosition(design(kToolSlot));
    }
}

void hair_salon::Appreciation_Sound() {
    if (_voiceLock) return;
    _voiceLock = true;
    // _praiseId still names the previous line; stopping it first keeps two praises from
    // overlapping.
    AudioEngine::getInstance().stopEffect(_praiseId);
    // The index runs from 0 to 5, so kPraise needs at least six entries.
    _praiseId = playOnce(kPraise[rng().next() % 6]);
    scheduleOnce([this](float) { soud_mange(); }, kPraiseLock, "soud_mange");
}

void hair_salon::soundSFXManage() {
    _combSoundLock = false;
}

// Without a band, SetBand or a character layer there is nothing to zoom in on, so isCrownPopup is
// cleared at once and the salon takes touches again. Otherwise the flag is left alone until the
// callback at the end of crown_img_set.
void hair_salon::char_scal() {
    Layer* character = _bride.characterLayer();
    if (SelectedBand == 0 || !SetBand || !character) {
        isCrownPopup = false;
        return;
    }
    const float avg = designScale().avg;
    // The move and the zoom run side by side after the delay. crown_img_set comes last because it
    // starts the way back, which would pull against this one.
    character->runAction(
        Sequence::create(DelayTime::create(kZoomDelay),
                         Spawn::create(MoveTo::create(kZoomTime, kZoomTo),
                                       ScaleTo::create(kZoomTime, kZoomScale * avg), nullptr),
                         CallFunc::create([this] { crown_img_set(); }), nullptr));
}

void hair_salon::crown_img_set() {
    const int band = SelectedBand;
    if (band == 0 || !SetBand) return;
    Appreciation_Sound();
    if (phase_4_particl) phase_4_particl->ResetParticle(false, design(kCrownBurstAt), kBurstDelay);
    if (_crown) {
        _crown->setTexture(bride::slotName(bride::kCrownPicture, band));
        _crown->setVisible(true);
    }
    // Bands count from 1 and marks from 0, so band 1 shows _marks[2][0]; the range test keeps the
    // index inside the set.
    if (band >= 1 && band <= kItemSets[2].count)
        if (Sprite* m = _marks[2][band - 1].get()) m->setVisible(true);
    if (Layer* character = _bride.characterLayer())
        character->runAction(Sequence::create(
            DelayTime::create(kZoomBackDelay),
            Spawn::create(MoveTo::create(kZoomTime, Vec2(0, 0)), ScaleTo::create(kZoomTime, 1.0f), nullptr),
            CallFunc::create([this] {
                // Held back until the character is home at (0, 0) and scale 1, so the salon's
                // handlers stay idle during the return.
                isCrownPopup = false;
                Touch_Enable();
            }),
            nullptr));
}

// Walks the part slots of all styles, with the upper bound taken per style because the number of
// parts differs. Missing or fully transparent slots are passed over.
void hair_salon::ex_hair_hide() {
    if (!_style) return;
    for (int s = 1; s <= bride::kStyleCount; ++s)
        for (int k = 1; k <= bride::kStylePartCount[s - 1]; ++k) {
            const std::string slot = bride::slotName(bride::kStylePartSlot[s - 1], k);
            skel::Slot* found = _style->findSlot(slot);
            if (!found || found->getColor().a == 0) continue;
            _style->runAction(FxFadeInSlot::create(kDoneFade, slot.c_str()));
            _style->runAction(FxFadeOutSlot::create(kDoneFade, slot.c_str()));
        }
}

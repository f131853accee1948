// The salon's drags: carrying the potion to the bride's head, where it is
// poured and grows her hair; combing the grown hair into the chosen style;
// dyeing the style with the colour tool. Each fills its own bar.
#include "app/Globals.h"
#include "bride/BrideCharacterData.h"
#include "bride/hair_salon.h"
#include "bride/hair_salonData.h"
#include "common/FxActions.h"
#include "common/HelperFunctions.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Random.h"
#include "engine/input/Touch.h"

using namespace vx;
using namespace hair_salon_data;

namespace {

Vec2 design(const Vec2& p) {
    const DesignScale d = designScale();
    return {p.x * d.sx, p.y * d.sy};
}

unsigned playOnce(const char* file) {
    return AudioEngine::getInstance().playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

// At scale 1 this covers x 378 to 408 and y 509 to 599. A tool's box must touch it for a stroke to
// count.
Rect hairRect() {
    const DesignScale d = designScale();
    return Rect(design(kHairRectOrigin), Size(kHairRectWidth * d.sx, kHairRectHeight * d.sy));
}

// A null skeleton or a missing slot counts as hidden, so colouringDone() can ask without checking
// either.
bool shows(skel::SkeletonNode* skeleton, const std::string& name) {
    skel::Slot* slot = skeleton ? skeleton->findSlot(name) : nullptr;
    return slot && slot->getColor().a != 0;
}

// The grow skeleton's grown hair: the four "2_Hair_%d", then the four pieces.
std::vector<std::string> grownHair() {
    // kCombedHair is not among these eight: halfWayChange() fades it in while they fade out.
    std::vector<std::string> slots;
    for (int i = 1; i <= 4; ++i) slots.push_back(bride::slotName("2_Hair_%d", i));
    for (const char* piece : kGrownPieces) slots.emplace_back(piece);
    return slots;
}

}  // namespace

// Stores the finger's place in this node's space, then passes the move to one drag handler. The
// handlers read _touchPoint, so it must be set first.
void hair_salon::onTouchMoved(Touch* touch, Event*) {
    if (isCrownPopup) return;
    _touchPoint = convertToNodeSpace(touch->getLocation());
    if (_potionHeld)
        movePotion();
    else if (_combing)
        comb();
    else if (_colouring)
        colour();
}

// Carries the potion until its box meets kPourRect, x 442 to 462 and y 775 to 795, then starts the
// pour. The potion's sequence and the delayed steps run independently, so a change to one duration
// means checking the other delays.
void hair_salon::movePotion() {
    if (!_potion) return;
    _potion->setPosition(_touchPoint);
    if (!_potion->getBoundingBox().intersectsRect(kPourRect)) return;

    // Letting go and disabling touch make this happen once per carry; a further move would start a
    // second pour over the first.
    _potionHeld = false;
    Touch_Disable();
    std::vector<FiniteTimeAction*> pour;
    pour.push_back(MoveTo::create(kPourMoveTime, design(kPourAt)));
    // The angles are absolute, not added up. The move and eight tilts take 0.2 + 8 * 0.2 = 1.8 s,
    // the exit ends at 2.3 s, and the zing follows it.
    for (float angle : kPourTilts) pour.push_back(RotateTo::create(kTiltTime, angle));
    pour.push_back(RotateTo::create(0, 0));
    pour.push_back(MoveTo::create(kPotionLeaveTime, _touchPoint + Vec2(kPotionLeaveShift, 0)));
    pour.push_back(FxSoundAction::create(kPourZing, kZingTime, 0));
    _potion->runAction(Sequence::create(pour));

    scheduleOnce([this](float) { hair_patical(); }, kPourSparkleDelay, "hair_patical");
    // Each slot has its own sequence, so the eight fade in together from 1.5 s to 2.5 s. The
    // pictures below take until 3.5 s, which is when touch comes back.
    if (_grow)
        for (const std::string& slot : grownHair())
            _grow->runAction(Sequence::create(DelayTime::create(kGrowDelay),
                                              FxFadeInSlot::create(kGrowSlotFade, slot.c_str()), nullptr));
    for (Node* picture :
         {static_cast<Node*>(_extraBackHair.get()), static_cast<Node*>(_grownOverlays[0].get()),
          static_cast<Node*>(_grownOverlays[1].get())})
        if (picture)
            picture->runAction(
                Sequence::create(DelayTime::create(kGrowDelay), FadeIn::create(kGrowPictureFade), nullptr));
    scheduleOnce([this](float) { Touch_Enable(); }, kPourLock, "Touch_Enable");
    scheduleOnce([this](float) { panle_come(); }, kPanelComeDelay, "panle_come");
}

void hair_salon::combSound() {
    // Move events arrive much faster than the sound should repeat, so calls under the lock are
    // dropped; soundSFXManage() follows 0.4 s after a play.
    if (_combSoundLock) return;
    playOnce(kWorkSound);
    _combSoundLock = true;
    scheduleOnce([this](float) { soundSFXManage(); }, kWorkSoundGap, "soundSFXManage");
}

// Runs on each move of a combing drag. A move with the comb on the hair adds 2 to the bar, so from
// empty 25 of them reach halfWayChange() and 50 reach stylingDone().
void hair_salon::comb() {
    // Must come before the comb is shown below, because a hidden comb is the sign that a drag has
    // just begun.
    if (_comb && !_comb->isVisible()) progress_bar_work();
    if (_lastTappedTool >= 1 && _lastTappedTool <= 5 && !_sidePanelOpen[_lastTappedTool - 1]) {
        _sidePanelOpen[_lastTappedTool - 1] = true;
        side_all_pnael(_lastTappedTool);
    }
    const Vec2 carried = _touchPoint + Vec2(0, kCarryLift);
    if (Sprite* tool = _tools[0].get()) {
        tool->setVisible(false);
        tool->setPosition(carried);
    }
    if (!_comb) return;
    _comb->setVisible(true);
    _comb->setPosition(carried);
    if (!_comb->getBoundingBox().intersectsRect(hairRect())) return;

    combSound();
    if (!_combBar || _combBar->getPercentage() >= kFull) return;
    _combBar->setPercentage(_combBar->getPercentage() + kCombStep);
    // The sparkle climbs with the bar: 50 steps of 5.6 raise it by 280, as do the 20 steps of 14
    // in colour().
    if (_barSparkle) {
        _barSparkle->resetSystem();
        _barSparkle->setPosition(
            Vec2(kCombSparkleX * designScale().sx, _barSparkle->getPositionY() + kCombSparkleRise));
    }
    const float percent = _combBar->getPercentage();
    // The exact comparison works because the bar starts at 0 and grows in whole steps of 2. A step
    // of 3 would jump from 48 to 51 and miss the half-way change.
    if (percent == kHalfWay)
        halfWayChange();
    else if (percent == kFull)
        stylingDone();
}

// Cross-fades loose hair into combed hair over 1 s, on the skeleton and in the back pictures
// alike. stylingDone() later fades the combed hair out in turn.
void hair_salon::halfWayChange() {
    for (const std::string& slot : grownHair()) fadeSlot(_grow.get(), slot, kHalfWayFade, false);
    fadeSlot(_grow.get(), kCombedHair, kHalfWayFade, true);
    fadeNode(_extraBackHair.get(), kHalfWayFade, false);
    fadeNode(_secondBackHair.get(), kHalfWayFade, true);
    for (auto& overlay : _grownOverlays) fadeNode(overlay.get(), kHalfWayFade, false);
}

void hair_salon::praise(const char* voice, float lock) {
    // Praise asked for during the lock is dropped, not queued.
    if (_voiceLock) return;
    _voiceLock = true;
    AudioEngine::getInstance().stopEffect(_praiseId);
    _praiseId = playOnce(voice);
    scheduleOnce([this](float) { soud_mange(); }, lock, "soud_mange");
}

// Ends combing by replacing the grown hair with the chosen style. Touch stays off for 1.5 s,
// longer than the 1 s fades started here, so no new drag begins in the middle of the change.
void hair_salon::stylingDone() {
    const int s = choise_hair;
    Touch_Disable();
    if (_barSparkle) {
        _barSparkle->stopSystem();
        _barSparkle->setPosition(design(kBarSparkleRest));
    }
    scheduleOnce([this](float) { hair_work_particl(); }, kWorkSparkleDelay, "hair_work_particl");
    scheduleOnce([this](float) { Touch_Enable(); }, kDoneLock, "Touch_Enable");

    fadeNode(_extraBackHair.get(), kDoneFade, false);
    fadeNode(_frontHair.get(), kDoneFade, false);
    fadeNode(_backHair.get(), kDoneFade, false);
    fadeNode(_secondBackHair.get(), kDoneFade, false);
    fadeSlot(_grow.get(), kCombedHair, kDoneFade, false);

    secodn_json_haid();
    // Testing the lock here as well avoids drawing a random number for a voice that would be
    // dropped. The mask 3 yields 0 to 3 and must match the four entries of kStylePraise.
    if (!_voiceLock) praise(kStylePraise[rng().next() & 3], kStylePraiseLock);

    // Guards the part tables, which have no entry for a style outside 1 to kStyleCount.
    if (s >= 1 && s <= bride::kStyleCount) {
        for (int k = 1; k <= bride::kStylePartCount[s - 1]; ++k)
            fadeSlot(_style.get(), bride::slotName(bride::kStylePartSlot[s - 1], k), kPartFade, true);
        fadeSlot(_style.get(), bride::slotName(bride::kStyleSlot, s), kPartFade, true);
    }

    progress_bar_move();
    _combing = false;
    // The panel's tool goes home while still hidden and is shown again after the comb has been
    // hidden, so the two do not appear together.
    if (Sprite* tool = _tools[0].get()) tool->setPosition(design(kToolSlot));
    if (_comb) {
        _comb->setPosition(_touchPoint + Vec2(0, kCarryLift));
        _comb->setVisible(false);
    }
    if (Sprite* tool = _tools[0].get()) tool->setVisible(true);
}

// The colouring counterpart of comb(): the panel's own tool 2 is carried, with no separate in-hand
// picture. Steps of 5 fill the bar in 20 moves, and a full bar ends the move before the sound.
void hair_salon::colour() {
    progress_bar_work1();
    if (_lastTappedTool >= 1 && _lastTappedTool <= 5 && !_sidePanelOpen[_lastTappedTool - 1]) {
        _sidePanelOpen[_lastTappedTool - 1] = true;
        side_all_pnael(_lastTappedTool);
    }
    Sprite* tool = _tools[1].get();
    if (!tool) return;
    tool->setPosition(_touchPoint + Vec2(0, kCarryLift));
    if (!tool->getBoundingBox().intersectsRect(hairRect())) return;
    if (!_colourBar || _colourBar->getPercentage() >= kFull) return;

    combSound();
    _colourBar->setPercentage(_colourBar->getPercentage() + kColourStep);
    if (_barSparkle) {
        _barSparkle->resetSystem();
        _barSparkle->setPosition(
            Vec2(kColourSparkleX * designScale().sx, _barSparkle->getPositionY() + kColourSparkleRise));
    }
    if (_colourBar->getPercentage() == kFull) colouringDone();
}

// Replaces the hair's present colour with the chosen one once the bar is full. Fades go to the
// slots of style s and colour c, after older coloured pieces of any style have been sent out.
void hair_salon::colouringDone() {
    const int s = choise_hair;
    const int c = choise_color_hair;
    skel::SkeletonNode* style = _style.get();
    if (_barSparkle) {
        _barSparkle->stopSystem();
        _barSparkle->setPosition(design(kBarSparkleRest));
    }
    if (!_voiceLock) praise(kColourPraise[rng().next() & 1], kColourPraiseLock);
    scheduleOnce([this](float) { hair_work_particl(); }, kWorkSparkleDelay, "hair_work_particl");

    // The earlier colour goes: whole coloured styles, every coloured part,
    // and the extra pieces of colours 3 and 4, which no part list holds.
    for (int ss = 1; ss <= bride::kStyleCount; ++ss)
        for (int cc = 1; cc <= bride::kColourCount; ++cc) {
            const std::string whole = bride::slotName(bride::kColouredStyleSlot, ss, cc);
            // Testing first limits the fades to slots that show, out of the many style, colour and
            // part combinations.
            if (shows(style, whole)) fadeSlot(style, whole, kOldColourFade, false);
            for (int k = 1; k <= bride::kStylePartCount[ss - 1]; ++k) {
                const std::string part = bride::slotName(bride::kColouredPartSlot[ss - 1], cc, k);
                if (shows(style, part)) fadeSlot(style, part, kOldColourPartFade, false);
            }
        }
    for (const std::string& extra : colourExtraSlots())
        if (shows(style, extra)) fadeSlot(style, extra, kOldColourPartFade, false);

    const std::string extra = bride::colourExtraSlot(s, c);
    // An empty name means this style and colour have no extra piece.
    if (!extra.empty()) fadeSlot(style, extra, kColourExtraFade, true);

    const std::string plain = bride::slotName(bride::kStyleSlot, s);
    if (shows(style, plain)) fadeSlot(style, plain, kPlainUnderColourFade, true);
    fadeSlot(style, bride::slotName(bride::kColouredStyleSlot, s, c), kColouredStyleFade, true);
    temp_ex_work = true;

    // Plain parts take 1 s to go while the coloured style is fully in after 0.5 s, so the hair has
    // no bare moment between them.
    if (s >= 1 && s <= bride::kStyleCount)
        for (int k = 1; k <= bride::kStylePartCount[s - 1]; ++k) {
            const std::string part = bride::slotName(bride::kStylePartSlot[s - 1], k);
            if (shows(style, part)) fadeSlot(style, part, kPlainPartsOutFade, false);
        }
    if (shows(style, plain)) fadeSlot(style, plain, kPlainStyleOutFade, false);

    progress_bar_move1();
    Touch_Disable();
    scheduleOnce([this](float) { Touch_Enable(); }, kDoneLock, "Touch_Enable");
    // Ends the drag, so further moves do not reach colour() until _colouring is set again.
    _colouring = false;
    if (Sprite* tool = _tools[1].get()) tool->setPosition(design(kToolSlot));
}

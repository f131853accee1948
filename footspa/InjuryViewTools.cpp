// Injury care's tools at work: on every move the held tool follows the
// finger with its contact sprite, whose box is what touches the legs. The
// soap fills the foam, the shower rinses it and leaves drops, the towel wipes
// them; the laser heals, the ear bud cleans cuts, bandages go on and come off;
// the remover and the file do the nails; a mask pot scratches the legs'
// snapshot away over the mask. Each finished task schedules the completion
// test, which plays the closing burst once everything is done.
#include <cstdint>

#include "app/Globals.h"
#include "common/HelperFunctions.h"
#include "common/HintAnimation.h"
#include "common/ParticleSetup.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Animation.h"
#include "footspa/InjuryView.h"
#include "footspa/SettingPanel.h"

using namespace vx;
using namespace injury;

namespace {

AudioEngine& audio() {
    return AudioEngine::getInstance();
}

// Gives back the effect's id. Only moveMask keeps it, to stop that one sound when the mask is
// done; the other callers let theirs run out or end them with stopAllEffects.
unsigned play(const char* sound) {
    return audio().playEffect(sound, false, 1.0f, 0.0f, 1.0f);
}

// Moves the node so far out that its box meets nothing on the legs. Scale, opacity and visibility
// stay as they were, so setting a position is enough to bring it back. Null is accepted, which
// lets callers pass sprites unchecked.
void park(Node* node) {
    if (node) node->setPosition(kParked);
}

// Parked and shrunk: out of every hit test.
void away(Node* node) {
    if (!node) return;
    // The zero scale is also read as a state: baindageDoneAction takes it to mean a bandage is not
    // in use, and moveBud no longer answers for cut 2 once its scale has left d.sx.
    node->setScale(0);
    park(node);
}

// Compares whole bounding boxes, so transparent corners count as contact, and opacity and
// visibility play no part. A null on either side is simply no contact.
bool meet(Node* a, Node* b) {
    return a && b && a->getBoundingBox().intersectsRect(b->getBoundingBox());
}

// Stops at 0 instead of wrapping round: 255 reaches 0 in 51 steps of 5, and an odd value such as 3
// goes straight to 0, not to 254.
uint8_t lower(uint8_t opacity) {
    return static_cast<uint8_t>(opacity > kFadeStep ? opacity - kFadeStep : 0);
}

// The mirror of lower: 245 becomes 250, and 250 is no longer below 255 - 5, so it becomes 255. The
// exact 255 matters, because moveSoap tests for it to call a piece of foam full.
uint8_t raise(uint8_t opacity) {
    return static_cast<uint8_t>(opacity < 255 - kFadeStep ? opacity + kFadeStep : 255);
}

}  // namespace

// --- shared pieces -------------------------------------------------------------------

void InjuryView::inHand(Sprite* tool, const Vec2& position, int z) {
    // Setting the scale on every move also undoes the zero scale that away leaves, so a tool put
    // away earlier shows again as soon as it is carried.
    if (!tool) return;
    tool->setLocalZOrder(z);
    tool->setScale(designScale().avg);
    tool->setPosition(position);
}

// Plays a rubbing sound at most once per rearm period, however many moves touch: the first contact
// sets throttle to 1, and the timer calls rearmed to set it back to 0. With kSoapRearm that means
// one sound per 0.7 s. The rearmed method must clear the very flag passed as throttle, or the
// sound stays silent after its first play; each tool uses its own key so that its timer is
// separate.
void InjuryView::rubSound(int& throttle, const char* sound, float rearm, const char* key,
                          void (InjuryView::*rearmed)()) {
    if (throttle != 0) return;
    throttle = 1;
    play(sound);
    scheduleOnce([this, rearmed](float) { (this->*rearmed)(); }, rearm, key);
}

void InjuryView::burstAt(const Vec2& design) {
    if (particleLayer) particleLayer->ResetParticle(false, designPoint(design), kBurstDelay);
}

// Every finished task asks for the test through this one key. Asking early is harmless, since
// PhaseComplete returns while any task is open; the delay also lets a caller such as moveTowel set
// its taskDone entry just after the call.
void InjuryView::phaseCompleteAfter(float seconds) {
    scheduleOnce([this](float) { PhaseComplete(); }, seconds, "PhaseComplete");
}

// Runs on every move, not just at take-up. The tray's sprite and the one in the hand are separate,
// so the tray's is kept hidden for as long as its double is carried, until backToTray is called.
void InjuryView::lift(TrayTool tool) {
    if (settingPanel) settingPanel->HideSettingPanel();
    away(trayTool(tool));
}

void InjuryView::hideHint() {
    if (hintLayer) hintLayer->HideRoundHint();
}

// The methods from here to nailFileSoundStop are the rearmed callbacks given to rubSound, each
// clearing the one flag its tool passes as throttle.
void InjuryView::soapSoundStop() {
    soapSoundOn = 0;
}
void InjuryView::towelSoundStop() {
    towelSoundOn = 0;
}
void InjuryView::budSoundStop() {
    budSoundOn = 0;
}
void InjuryView::polishSoundStop() {
    polishSoundOn = 0;
}
void InjuryView::nailFileSoundStop() {
    fileSoundOn = 0;
}
// The mask's flag is a bool and its sound id must be kept, so moveMask schedules this itself
// instead of going through rubSound.
void InjuryView::setSndMask() {
    maskSoundOn = false;
}

// --- soap, shower, towel ---------------------------------------------------------------

void InjuryView::moveSoap(const Vec2& layerPoint) {
    // The dot under the soap, not the soap's picture, decides which foam is touched. The soap and
    // dot follow touchPoint, while the bubbles follow the point passed in.
    const DesignScale d = designScale();
    const float offset = static_cast<float>(layoutOffsetY);
    const Vec2 soap(touchPoint.x + kSoapInHand.x * d.sx, touchPoint.y + kSoapInHand.y * d.sy - offset);
    lift(kSoap);
    inHand(imgUseTool[1].get(), soap);
    if (imgSoapDot) imgSoapDot->setPosition(soap);
    if (bubbleParticle)
        bubbleParticle->setPosition(layerPoint.x + kBubblesFromFinger.x * d.sx,
                                    layerPoint.y + kBubblesFromFinger.y * d.sy - offset);

    for (int k = 1; k <= kFoam; ++k) {
        Sprite* foam = imgFoam[k].get();
        // Full foam is skipped, so rubbing it again neither sounds nor disturbs the drops. Each
        // touching move adds one step, which makes 51 moves from clear to full.
        if (!foam || foam->getOpacity() == 255 || !meet(foam, imgSoapDot)) continue;
        hideHint();
        // Soaping undoes the drying: the drops go and the towel waits again.
        for (int j = 1; j <= kDrops; ++j) {
            if (!imgDrop[j]) continue;
            imgDrop[j]->stopAllActions();
            imgDrop[j]->setVisible(false);
        }
        if (imgTowel) imgTowel->setOpacity(kDimmed);
        rubSound(soapSoundOn, kSoapRub, kSoapRearm, "soapSoundStop", &InjuryView::soapSoundStop);
        // Entry 0 is a mark for the current round, not a finished task: it says some foam was
        // raised since the last completion. PhaseComplete starts its test at entry 2, so entries 0
        // and 1 are free for this use.
        taskDone[0] = true;
        foam->setOpacity(raise(foam->getOpacity()));
        soapMoved = true;
    }

    bool full = true;
    // A missing foam sprite keeps this false, so the soaping cannot finish without all thirteen
    // pieces.
    for (int k = 1; k <= kFoam; ++k) full = full && imgFoam[k] && imgFoam[k]->getOpacity() == 255;
    if (!full || !taskDone[0]) return;
    taskDone[2] = true;
    phaseCompleteAfter(kToolTaskCheck);
    // The foam stays full until it is rinsed, so without clearing the mark each later move with
    // the soap would run this whole ending again.
    taskDone[0] = false;
    // moveTowel later reads this opacity: drying counts as a task only once the fade has reached
    // 0, one second from here.
    if (imgDirt) imgDirt->runAction(FadeTo::create(kDirtFade, 0));
    hideHint();
    if (imgIndicationHand) imgIndicationHand->setScale(0);
    // Must come before the voice below, which would otherwise be silenced along with the rubbing.
    audio().stopAllEffects();
    burstAt(kCleanBurst);
    // Opens the shower's part: moveShower accepts clear foam as a finished rinse only while this
    // is set.
    foamReady = true;
    soapMoved = soapHeld = false;
    play(kSoapDoneVoice);
    for (int k = 1; k <= kFoam; ++k)
        if (imgFoam[k]) imgFoam[k]->setOpacity(255);
    backToTray(kSoap);
    away(imgUseTool[1].get());
    park(imgSoapDot);
    park(bubbleParticle);
}

void InjuryView::moveShower() {
    const DesignScale d = designScale();
    const float x = touchPoint.x, y = touchPoint.y;
    lift(kShower);
    Sprite* head = imgUseTool[2].get();
    if (head) {
        head->setLocalZOrder(kInHandZ);
        head->setScale(d.avg);
    }
    // Above the line the head stays low enough to show, and the spray stays.
    if (y <= kHeadLine * d.sy) {
        // At scale 1 a finger at (300, 600) puts the head at (420, 150) and the spray at (220,
        // 755). The area that touches the foam is a third sprite, placed on its own below.
        if (head) head->setPosition(x + kShowerInHand.x * d.sx, y + kShowerInHand.y * d.sy);
        if (showerParticle) showerParticle->setPosition(x + kSprayInHand.x * d.sx, y + kSprayInHand.y * d.sy);
    } else if (head) {
        // Only the height is pinned; x keeps its last value, so the head does not follow sideways
        // up here.
        head->setPosition(head->getPositionX(), kHeadHigh * d.sy);
    }
    // The area obeys a different limit from the head: it goes on following the finger above
    // kHeadLine, and at or below kSprayAreaLine it rests where the last higher move left it.
    if (y > kSprayAreaLine * d.sy && imgShowerDummy)
        imgShowerDummy->setPosition(x + kSprayAreaFromFinger.x * d.sx, y - static_cast<float>(layoutOffsetY));

    for (int k = 1; k <= kFoam; ++k) {
        Sprite* foam = imgFoam[k].get();
        if (!foam || foam->getOpacity() == 0 || !meet(foam, imgShowerDummy)) continue;
        hideHint();
        foam->setOpacity(lower(foam->getOpacity()));
        showerMoved = true;
    }

    bool rinsed = true;
    for (int k = 1; k <= kFoam; ++k) rinsed = rinsed && imgFoam[k] && imgFoam[k]->getOpacity() == 0;
    // Clear foam alone proves nothing, since it stays clear after the rinse. foamReady, set by a
    // full soaping and dropped below, makes the ending run once per soaping.
    if (rinsed && foamReady) {
        taskDone[3] = true;
        phaseCompleteAfter(kToolTaskCheck);
        // Stops one sound by its id, leaving other effects to play on, unlike the stopAllEffects
        // used by the soap and the towel.
        audio().stopEffect(loopSoundId);
        play(kShowerDoneVoice);
        burstAt(kCleanBurst);
        for (int k = 1; k <= kFoam; ++k)
            if (imgFoam[k]) imgFoam[k]->setOpacity(0);
        hideHint();
        if (imgTowel) imgTowel->setOpacity(kAvailable);
        scheduleOnce([this](float) { setDropAnimation(); }, 0, kDropAnimationKey);
        foamReady = showerHeld = showerMoved = false;
        backToTray(kShower);
        away(head);
        if (showerParticle) {
            showerParticle->setVisible(false);
            showerParticle->stopSystem();
            park(showerParticle);
        }
        if (imgShowerDummy) imgShowerDummy->stopAllActions();
    }
    // Rinsing the dirt before a full soaping: every such move asks for the
    // foam to go half a second later.
    if (!foamReady && meet(imgDirt, imgShowerDummy) && head) {
        hideHint();
        head->runAction(Sequence::create(DelayTime::create(kSetShowerAfter),
                                         CallFunc::create([this] { setShower(); }), nullptr));
    }
}

// Clears the foam at once instead of step by step, and makes the towel available. It leaves
// taskDone[3] alone, so this rinse does not count as the shower's task. A hidden drop, as moveSoap
// leaves behind, also brings showerTouchEnd a quarter of a second later.
void InjuryView::setShower() {
    if (imgShowerDummy) imgShowerDummy->stopAllActions();
    bool dropHidden = false;
    for (int k = 1; k <= kDrops; ++k) dropHidden = dropHidden || (imgDrop[k] && !imgDrop[k]->isVisible());
    if (dropHidden) scheduleOnce([this](float) { showerTouchEnd(); }, kShowerEndAfter, "showerTouchEnd");
    for (int k = 1; k <= kFoam; ++k)
        if (imgFoam[k]) imgFoam[k]->setOpacity(0);
    if (imgTowel) imgTowel->setOpacity(kAvailable);
}

void InjuryView::moveTowel() {
    // The contact sprite is imgTowelDummy, held 120 units above the finger; the towel's picture
    // itself is not tested.
    const DesignScale d = designScale();
    const float offset = static_cast<float>(layoutOffsetY);
    const float x = touchPoint.x, y = touchPoint.y;
    lift(kTowel);
    inHand(imgUseTool[3].get(), Vec2(x + kTowelInHand.x * d.sx, y + kTowelInHand.y * d.sy - offset));
    if (imgTowelDummy)
        imgTowelDummy->setPosition(x + kTowelAreaFromFinger.x * d.sx,
                                   y + kTowelAreaFromFinger.y * d.sy - offset);

    // A drop is wiped where it lies, shown or not.
    for (int k = 1; k <= kDrops; ++k) {
        Sprite* drop = imgDrop[k].get();
        if (!meet(drop, imgTowelDummy)) continue;
        hideHint();
        log("INTERSECT");
        rubSound(towelSoundOn, kTowelRub, kTowelRearm, "towelSoundStop", &InjuryView::towelSoundStop);
        // Entry 1 marks that this round wiped something, as entry 0 does for the soap. Wiped drops
        // stay at opacity 0, and without the mark every later move would find the legs dry and
        // finish again.
        taskDone[1] = true;
        drop->stopAllActions();
        drop->setVisible(false);
        // The opacity is what records the wipe. Soaping hides a drop without changing its opacity,
        // so hidden alone does not mean wiped.
        drop->setOpacity(0);
    }

    bool dry = true;
    // Reads opacity and ignores visibility, so a drop hidden by the soap must still be passed
    // over. A missing drop keeps this false.
    for (int k = 1; k <= kDrops; ++k) dry = dry && imgDrop[k] && imgDrop[k]->getOpacity() == 0;
    if (dry && taskDone[1]) {
        hideHint();
        phaseCompleteAfter(kToolTaskCheck);
        taskDone[1] = false;
        audio().stopAllEffects();
        // Drying counts only on legs the soap has cleaned.
        if (imgDirt && imgDirt->getOpacity() == 0) {
            taskDone[4] = true;
            burstAt(kCleanBurst);
        }
        if (imgTowel) imgTowel->setOpacity(kDimmed);
        towelHeld = false;
        backToTray(kTowel);
        away(imgUseTool[3].get());
        park(imgTowelDummy);
    }
    towelMoved = true;
}

// --- laser, ear bud, bandages ------------------------------------------------------------

void InjuryView::moveLaser() {
    const DesignScale d = designScale();
    const float x = touchPoint.x, y = touchPoint.y;
    lift(kLaser);
    Sprite* device = imgUseTool[4].get();
    Sprite* light = imgUseTool[5].get();
    if (device) {
        device->setLocalZOrder(kInHandZ);
        device->setScale(d.avg);
    }
    if (!light) return;
    light->setLocalZOrder(kLightZ);
    light->setScale(d.avg);
    // One flicker at a time: putting the laser down leaves it running.
    if (!light->getActionByTag(kLightTag)) {
        Animation* frames = Animation::create();
        for (const char* frame : kLightFrames) frames->addSpriteFrameWithFile(frame);
        frames->setDelayPerUnit(kLightFrame);
        Action* flicker = RepeatForever::create(Animate::create(frames));
        // The tag goes on the outer RepeatForever, because that is the action the light runs and
        // the one looked up above.
        flicker->setTag(kLightTag);
        light->runAction(flicker);
    }
    if (y <= kHeadLine * d.sy) {
        if (device) device->setPosition(x + kLaserInHand.x * d.sx, y + kLaserInHand.y * d.sy);
        light->setPosition(x + kLightInHand.x * d.sx,
                           y + (isIphone ? kLightSmallPhoneY : kLightInHand.y) * d.sy);
    } else {
        // Both heights are pinned 20 units below where they stand at the line: at scale 1 the
        // device goes from 450 to 430 and the light from 1025 to 1005, or from 995 to 975 with
        // isIphone. The gap between them is therefore the same on both sides of the line.
        if (device) device->setPositionY(kHeadHigh * d.sy);
        light->setPositionY((isIphone ? kLightHighSmallPhone : kLightHigh) * d.sy);
    }
    // No timer clears this flag, unlike those of the rubbing sounds; check_LaserInjury does, when
    // it stops the laser's sound.
    if (laserSoundOn == 0) {
        laserSoundOn = 1;
        audio().playEffect(kLaserSound, true, 1.0f, 0.0f, 1.0f);
    }

    // The first injury under the light, and only that one, this move.
    for (int k = 1; k <= kLaserInjuries; ++k) {
        Sprite* injury = ImgLegLaserInjury[k].get();
        if (!meet(injury, light)) continue;
        laserMoved = true;
        // Touching any one injury removes the rings of all three.
        for (int r = 1; r <= kLaserInjuries; ++r) {
            if (!imgInjuryHint[r]) continue;
            imgInjuryHint[r]->stopAllActions();
            imgInjuryHint[r]->setScale(0);
        }
        if (laserInjuryOpacity[k] != 0) {
            // The counter is tested for exactly 0, so it must start at a multiple of kFadeStep.
            // From 255 it reaches 0 in 51 touching moves and the next one removes the injury; a
            // start of 252 would pass from 2 to -3 and miss the zero.
            laserInjuryOpacity[k] -= kFadeStep;
            injury->setOpacity(static_cast<uint8_t>(laserInjuryOpacity[k]));
        } else {
            burstAt(kLaserHeal[k - 1]);
            away(injury);
            injury->setOpacity(0);
            scheduleOnce([this](float) { check_LaserInjury(); }, kHealCheck, "check_LaserInjury");
            log("end1 Injury");
        }
        return;
    }
    laserMoved = true;
}

// Ends the laser's work once all three injuries have opacity 0; a missing sprite counts as healed.
// It is scheduled after each healed injury, so the first two calls normally return early, and
// laserFinished keeps the ending from running twice.
void InjuryView::check_LaserInjury() {
    int opacity[kLaserInjuries + 1] = {};
    for (int k = 1; k <= kLaserInjuries; ++k) {
        opacity[k] = ImgLegLaserInjury[k] ? ImgLegLaserInjury[k]->getOpacity() : 0;
        log("ImgLegLaserInjury[%d]->getOpacity() %d", k, opacity[k]);
    }
    if (opacity[1] != 0 || opacity[2] != 0 || opacity[3] != 0 || laserFinished) return;
    taskDone[5] = true;
    phaseCompleteAfter(kTreatmentTaskCheck);
    laserSoundOn = 0;
    audio().stopAllEffects();
    for (int k = 1; k <= kLaserInjuries; ++k) away(ImgLegLaserInjury[k].get());
    laserFinished = true;
    laserHeld = laserMoved = false;
    backToTray(kLaser);
    away(imgUseTool[4].get());
    away(imgUseTool[5].get());
}

// The bud has a contact dot at each end, above and below the finger, and either one cleans.
// imgSoapDot is shared with the soap and the remover, which is why each of them parks it when its
// work ends.
void InjuryView::moveBud() {
    const DesignScale d = designScale();
    const float offset = static_cast<float>(layoutOffsetY);
    const float x = touchPoint.x, y = touchPoint.y;
    lift(kBud);
    inHand(imgUseTool[6].get(), Vec2(x, y - offset));
    if (imgSoapDot) imgSoapDot->setPosition(x + kBudTip1.x * d.sx, y + kBudTip1.y * d.sy - offset);
    if (imgToolDot) imgToolDot->setPosition(x + kBudTip2.x * d.sx, y + kBudTip2.y * d.sy - offset);

    // Cut 1 answers to its picture, and first; cut 2 only to a small square
    // at its hint point, and only while it is shown at its own scale.
    if (meet(imgSoapDot, imgCut1Back) || meet(imgToolDot, imgCut1Back)) {
        cleanCut(1);
        return;
    }
    // The point is the square's corner, not its centre: at scale 1 with no offset it covers x 387
    // to 407 and y 264 to 284. The corner scales with the window but the size does not.
    const Rect square(kCut2Square.x * d.sx, kCut2Square.y * d.sy - offset, kCut2SquareSize, kCut2SquareSize);
    const bool inSquare = (imgSoapDot && imgSoapDot->getBoundingBox().intersectsRect(square)) ||
                          (imgToolDot && imgToolDot->getBoundingBox().intersectsRect(square));
    // An exact comparison: any other scale, such as the 0 that away gives a cleaned cut, switches
    // the square off even though the square itself never moves.
    if (inSquare && imgCut2Back && imgCut2Back->getScaleX() == d.sx) {
        cleanCut(2);
        return;
    }
    budMoved = true;
}

void InjuryView::cleanCut(int cut) {
    Sprite* dirty = (cut == 1 ? imgCut1Back : imgCut2Back).get();
    // Rings 5 and 4 belong to cuts 1 and 2 for the ear bud; touching either cut removes both.
    for (int r : {5, 4}) {
        if (!imgInjuryHint[r]) continue;
        imgInjuryHint[r]->stopAllActions();
        imgInjuryHint[r]->setScale(0);
    }
    budMoved = true;
    // Counts down as laserInjuryOpacity does, with the same need for a start at a multiple of
    // kFadeStep. The move after 0 is reached takes the cut away.
    if (cutOpacity[cut] != 0) {
        rubSound(budSoundOn, kBudRub, kBudRearm, "budSoundStop", &InjuryView::budSoundStop);
        cutOpacity[cut] -= kFadeStep;
        if (dirty) dirty->setOpacity(static_cast<uint8_t>(cutOpacity[cut]));
    } else {
        audio().stopAllEffects();
        scheduleOnce([this](float) { check_BudAction(); }, kHealCheck, "check_BudAction");
        // Both tips leave the legs until the next move places them again from the finger.
        park(imgSoapDot);
        park(imgToolDot);
        burstAt(kCutClean[cut - 1]);
        away(dirty);
        if (dirty) dirty->setOpacity(0);
        log("end1 Injury");
    }
    log("cutTouch");
}

void InjuryView::check_BudAction() {
    for (int k = 1; k <= kLaserInjuries; ++k)
        log("ImgLegLaserInjury[%d]->getOpacity() %d", k,
            ImgLegLaserInjury[k] ? ImgLegLaserInjury[k]->getOpacity() : 0);
    // Both cuts must be clear, in whichever order they were cleaned; a missing one counts as
    // clean. After the first cut the call returns here with nothing changed.
    const bool clean =
        (!imgCut1Back || imgCut1Back->getOpacity() == 0) && (!imgCut2Back || imgCut2Back->getOpacity() == 0);
    if (!clean || budFinished) return;
    taskDone[6] = true;
    phaseCompleteAfter(kTreatmentTaskCheck);
    away(imgCut1Back.get());
    away(imgCut2Back.get());
    budFinished = true;
    budHeld = budMoved = false;
    backToTray(kBud);
    away(imgUseTool[6].get());
    park(imgSoapDot);
    park(imgToolDot);
}

void InjuryView::moveBandage() {
    const DesignScale d = designScale();
    const float offset = static_cast<float>(layoutOffsetY);
    const float x = touchPoint.x, y = touchPoint.y;
    Sprite* cuts[kCuts + 1] = {nullptr, imgCut1.get(), imgCut2.get()};

    // From the tray: onto the first cut it meets, its own cut tried first.
    auto fromTray = [&](TrayTool tool, Sprite* bandage, int number, int first, int second) {
        lift(tool);
        inHand(bandage, Vec2(x + kBandageFromTray.x * d.sx, y + kBandageFromTray.y * d.sy - offset));
        if (meet(bandage, cuts[first])) {
            placeBandage(number, first);
        } else if (meet(bandage, cuts[second])) {
            placeBandage(number, second);
        } else {
            bandageMoved = true;
        }
    };
    // Off the legs: given back on the hand tray's dot.
    auto offLegs = [&](int ring, TrayTool tool, Sprite* bandage, int number) {
        if (imgInjuryHint[ring]) {
            imgInjuryHint[ring]->setScale(0);
            imgInjuryHint[ring]->stopAllActions();
        }
        lift(tool);
        inHand(bandage, Vec2(x + kBandageTakenOff.x * d.sx, y + kBandageTakenOff.y * d.sy - offset),
               kBandageOffZ);
        if (meet(bandage, imgBandageDot)) {
            takeBandageOff(number);
        } else {
            bandageMoved = true;
        }
    };
    // State 1 is a bandage on its way from the tray; placeBandage raises it to 2, after which only
    // the removing flags can bring it back here. One branch runs per move, with bandage 2 ahead of
    // bandage 1 in each pair.
    if (bandage2State == 1) {
        fromTray(kBandage2, imgUseTool[8].get(), 2, 2, 1);
    } else if (bandage1State == 1) {
        fromTray(kBandage1, imgUseTool[7].get(), 1, 1, 2);
    } else if (bandage2Removing) {
        offLegs(6, kBandage2, imgUseTool[8].get(), 2);
    } else if (bandage1Removing) {
        offLegs(7, kBandage1, imgUseTool[7].get(), 1);
    }
}

void InjuryView::placeBandage(int bandage, int cut) {
    const BandagePlacement* placement = nullptr;
    // Finds the row for this pair. A pair absent from the table leaves before any state or sprite
    // is changed.
    for (const BandagePlacement& p : kBandagePlacements)
        if (p.bandage == bandage && p.cut == cut) placement = &p;
    if (!placement) return;
    Sprite* sprite = imgUseTool[bandage == 2 ? 8 : 7].get();
    (bandage == 2 ? bandage2State : bandage1State) = 2;
    for (int r : {7, 6}) {
        if (!imgInjuryHint[r]) continue;
        imgInjuryHint[r]->stopAllActions();
        imgInjuryHint[r]->setScale(0);
    }
    if (placement->removeVoice) play(kRemoveBandageVoice);
    play(kBandageApply);
    // A covered cut is gone from every test, so the other bandage takes the other cut.
    away((cut == 1 ? imgCut1 : imgCut2).get());
    // Picks one of four flags, one for each bandage and cut, so that which bandage lies where
    // stays known after the cut itself has been put away.
    int& onCut = bandage == 2 ? (cut == 2 ? bandage2OnCut2 : bandage2OnCut1)
                              : (cut == 2 ? bandage1OnCut2 : bandage1OnCut1);
    onCut = 1;
    burstAt(placement->burst);
    // Each bandage has its own timer key and its own flag, so placing the second within two
    // seconds of the first leaves the first one's wait alone.
    if (bandage == 2) {
        scheduleOnce([this](float) { baindage2Touch(); }, kBandageTouchableAfter, "baindage2Touch");
    } else {
        scheduleOnce([this](float) { baindage1Touch(); }, kBandageTouchableAfter, "baindage1Touch");
    }
    bandageHeld = bandageMoved = false;
    if (sprite) {
        // The resting place depends on the cut, not on the bandage: either one laid on cut 2 rests
        // at (394, 249), turned by -20, while on cut 1 its rotation is left as it is.
        const BandageRest& rest = kBandageRest[cut - 1];
        sprite->setPosition(designPoint(rest.rest));
        if (rest.turned) sprite->setRotation(kBandageTurn);
        wiggleOnCut(sprite, cut);
    }
    scheduleOnce([this](float) { baindageRemoveAction(); }, kBandageTouchableAfter, "baindageRemoveAction");
}

void InjuryView::takeBandageOff(int bandage) {
    // The numbers cross: bandage 2 completes task 7 and bandage 1 task 8. PhaseComplete asks for
    // both.
    taskDone[bandage == 2 ? 7 : 8] = true;
    phaseCompleteAfter(kTreatmentTaskCheck);
    scheduleOnce([this](float) { baindageDoneAction(); }, kTreatmentTaskCheck, "baindageDoneAction");
    hideHint();
    // The dot and the hand tray use the same wait and slide time, so they leave together. They are
    // gone after 0.5 + 0.2 s, before the praise check scheduled above for 1 s.
    if (imgBandageDot)
        imgBandageDot->runAction(Sequence::create(DelayTime::create(kHandTrayLeaveAfter),
                                                  MoveTo::create(kHandTraySlide, designPoint(kBandageDotOut)),
                                                  nullptr));
    if (imgHandTray)
        imgHandTray->runAction(Sequence::create(DelayTime::create(kHandTrayLeaveAfter),
                                                MoveTo::create(kHandTraySlide, designPoint(kHandTrayOut)),
                                                nullptr));
    burstAt(kBandageOffBurst);
    (bandage == 2 ? bandage2Removing : bandage1Removing) = false;
    bandageMoved = bandageHeld = false;
    // The hand tray shows the other bandage's picture: the game's pictures are crossed.
    if (Sprite* onTray = (bandage == 2 ? imgHandTrayBandage1 : imgHandTrayBandage2).get())
        onTray->setScale(1.0f);
    // Only the scale goes to 0, and that is what baindageDoneAction reads a second later.
    if (Sprite* sprite = imgUseTool[bandage == 2 ? 8 : 7].get()) sprite->setScale(0);
}

void InjuryView::baindage1Touch() {
    bandage1Touchable = true;
}

void InjuryView::baindage2Touch() {
    bandage2Touchable = true;
}

// A bandage never used has scale 0 from the set-up, so giving back one while
// the other stayed in the tray already praises.
void InjuryView::baindageDoneAction() {
    if (imgUseTool[7] && imgUseTool[7]->getScaleX() == 0 && imgUseTool[8] && imgUseTool[8]->getScaleX() == 0)
        scheduleOnce([this](float) { Appreciation(); }, kPraiseAfter, "Appreciation");
}

// --- remover, nail file, masks -------------------------------------------------------------

void InjuryView::moveRemover() {
    const DesignScale d = designScale();
    const float offset = static_cast<float>(layoutOffsetY);
    const float x = touchPoint.x, y = touchPoint.y;
    lift(kRemover);
    if (imgSoapDot) imgSoapDot->setPosition(x + kRemoverDot.x * d.sx, y + kRemoverDot.y * d.sy - offset);
    inHand(imgUseTool[9].get(), Vec2(x + kRemoverInHand.x * d.sx, y + kRemoverInHand.y * d.sy - offset));

    // Every nail under the dot, several in one move if it covers them.
    for (int k = 1; k <= kNails; ++k) {
        // A finished nail is parked below, so it cannot meet the dot again and be counted twice.
        Sprite* nail = imgNailPart1[k].get();
        if (!meet(nail, imgSoapDot)) continue;
        Sprite* ring = imgRemoverHint[k].get();
        if (ring) {
            ring->stopAllActions();
            ring->setVisible(false);
        }
        rubSound(polishSoundOn, kPolishRub, kPolishRearm, "polishSoundStop", &InjuryView::polishSoundStop);
        // A nail does not fade all the way: from 255, 41 moves bring it to 50, which is below
        // kNailLastStep, and the 42nd removes it.
        if (nail->getOpacity() >= kNailLastStep) {
            nail->setOpacity(lower(nail->getOpacity()));
        } else {
            audio().stopAllEffects();
            // The burst takes its place from the nail, so it has to come before the nail is
            // parked.
            if (particleLayer) particleLayer->ResetParticle(false, nail->getPosition(), kBurstDelay);
            ++nailsDone;
            nail->setOpacity(0);
            park(nail);
            if (ring) {
                ring->stopAllActions();
                park(ring);
            }
        }
        removerMoved = true;
    }
    if (nailsDone != kNails) {
        removerMoved = true;
        return;
    }
    park(imgSoapDot);
    taskDone[9] = true;
    phaseCompleteAfter(kToolTaskCheck);
    audio().stopAllEffects();
    removerHeld = removerMoved = false;
    // Without this the count would stay at five and every further move would run the ending again.
    nailsDone = 0;
    if (imgUseTool[9]) imgUseTool[9]->stopAllActions();
    away(imgUseTool[9].get());
    backToTray(kRemover);
}

void InjuryView::moveFile() {
    const DesignScale d = designScale();
    const float offset = static_cast<float>(layoutOffsetY);
    const float x = touchPoint.x, y = touchPoint.y;
    lift(kNailFile);
    inHand(imgUseTool[10].get(), Vec2(x + kFileInHand.x * d.sx, y + kFileInHand.y * d.sy - offset));
    if (imgFileTip)
        imgFileTip->setPosition(x + kFileTipFromFinger.x * d.sx, y + kFileTipFromFinger.y * d.sy - offset);

    // Any tip, filed away or not, sounds under the file.
    bool onTip = false;
    for (int k = 1; k <= kNails; ++k) onTip = onTip || meet(imgFileTip, imgNailPart3[k]);
    if (onTip) {
        rubSound(fileSoundOn, kFileRub, kFileRearm, "nailFileSoundStop", &InjuryView::nailFileSoundStop);
    } else if (yellowNailParticle) {
        yellowNailParticle->setVisible(false);
    }
    // Comes after the sound and particle handling, so those still answer to the file once all
    // nails are done, while the filing itself is over.
    if (fileFinished) return;

    for (int k = 1; k <= kNails; ++k) {
        Sprite* nail = imgNailPart3[k].get();
        Sprite* ring = imgFileHint[k].get();
        // A filed nail keeps its place and size until all five are done, so nailFiled, not its
        // position, is what stops it from being worked again.
        if (nailFiled[k] == 0 && meet(imgFileTip, nail)) {
            fileMoved = true;
            if (ring) ring->setVisible(false);
            if (yellowNailParticle) {
                // The particles borrow the ring's position, which is why the ring is just hidden
                // at first and parked only once its nail is finished.
                if (ring) yellowNailParticle->setPosition(ring->getPosition());
                yellowNailParticle->setVisible(true);
            }
            if (nail->getOpacity() >= kNailLastStep) {
                nail->setOpacity(lower(nail->getOpacity()));
            } else {
                nail->setOpacity(0);
                nailFiled[k] = 1;
                if (yellowNailParticle) yellowNailParticle->setVisible(false);
                park(ring);
                if (particleLayer) particleLayer->ResetParticle(false, nail->getPosition(), kBurstDelay);
            }
        }
        bool allFiled = true;
        for (int j = 1; j <= kNails; ++j) allFiled = allFiled && nailFiled[j] == 1;
        // The test sits inside the loop over the nails, so fileFinished must be set within it, or
        // the remaining passes would repeat the ending.
        if (allFiled && !fileFinished) {
            taskDone[10] = true;
            fileFinished = true;
            for (int j = 1; j <= kNails; ++j) away(imgNailPart3[j].get());
            fileHeld = fileMoved = false;
            park(imgFileTip);
            if (imgUseTool[10]) imgUseTool[10]->stopAllActions();
            away(imgUseTool[10].get());
            backToTray(kNailFile);
            audio().stopAllEffects();
            phaseCompleteAfter(kToolTaskCheck);
            // Follows stopAllEffects above; called earlier, the praise would be cut off.
            Appreciation();
        } else {
            fileMoved = true;
        }
    }
}

// The legs' snapshot in maskTexture covers the mask like a scratch card: the
// brush erases it along the stroke, and once a check point is passed the
// whole mask lies just below and shows through every erased place.
void InjuryView::moveMask(bool green, const Vec2& previous, const Vec2& current) {
    const DesignScale d = designScale();
    const TrayTool pot = green ? kScrub2 : kScrub1;
    Sprite* inHandPot = imgUseTool[green ? 12 : 11].get();
    Sprite* mask = (green ? imgGreenMask : imgPinkMask).get();
    bool& held = green ? greenMaskHeld : pinkMaskHeld;
    bool& moved = green ? greenMaskMoved : pinkMaskMoved;
    lift(pot);
    inHand(inHandPot, Vec2(touchPoint.x + kMaskPotInHand.x * d.sx,
                           touchPoint.y + kMaskPotInHand.y * d.sy - static_cast<float>(layoutOffsetY)));
    if (!imgEraser) return;
    // A new random turn on each move changes the outline of the brush, so strokes do not repeat
    // one shape.
    imgEraser->setRotation(static_cast<float>(rng().below(360)));
    imgEraser->setLocalZOrder(kEraserStrokeZ);

    // The sound goes by where the brush last stamped, with its new turn.
    if (meet(imgEraser, mask) && !maskSoundOn) {
        maskSoundOn = true;
        maskSoundId = play(green ? kGreenMaskSound : kPinkMaskSound);
        scheduleOnce([this](float) { setSndMask(); }, kMaskRearm, "setSndMask");
    }

    // A stamp a unit from the current point back towards the previous one,
    // so a fast stroke leaves no gap; drawn at once, for the tests below.
    const float length = current.distance(previous);
    if (length > 1 && maskTexture) {
        const Vec2 offset(kEraserFromStroke.x * d.sx, kEraserFromStroke.y * d.sy);
        // The fraction is dropped: a stroke of 7.6 units gets 7 stamps, at 0 to 6 units from the
        // current point. Going from (100, 0) to (107, 0) they fall at x 107 down to 101, each then
        // shifted by the offset. A move of one unit or less stamps nothing.
        const int stamps = static_cast<int>(length);
        maskTexture->begin();
        for (int i = 0; i < stamps; ++i) {
            imgEraser->setPosition(current + (previous - current) * (static_cast<float>(i) / length) +
                                   offset);
            maskTexture->drawNode(imgEraser.get());
        }
        maskTexture->end();
        Renderer::getInstance().flush();
    }

    // The check points count against the last stamp, not the finger.
    for (int k = 0; k < kCheckPoints; ++k) {
        // The eraser still stands where the loop left it, which is near the previous point since
        // the stamps run backwards. After a move too short to stamp, it is tested at its earlier
        // place.
        if (!meet(imgCheckPoint[k].get(), imgEraser.get())) continue;
        if (mask) {
            mask->setLocalZOrder(kMaskShownZ);
            mask->setOpacity(255);
        }
        hideHint();
        moved = true;
        // Hits add up over moves and strokes, so the mask may be spread piece by piece in any
        // order.
        checkPointHit[k] = true;
    }
    bool spread = true;
    for (bool hit : checkPointHit) spread = spread && hit;
    if (!spread) {
        moved = true;
        return;
    }
    // Both masks share this list, so it has to be emptied before the other pot is used.
    for (bool& hit : checkPointHit) hit = false;
    hideHint();
    if (particleLayer && mask) particleLayer->ResetParticle(false, mask->getPosition(), kMaskBurstDelay);
    // Stops the mask's own sound by its id and leaves other effects alone.
    audio().stopEffect(maskSoundId);
    held = moved = false;
    // The whole mask shows, then fades.
    emptyMaskTexture();
    if (inHandPot) inHandPot->stopAllActions();
    away(inHandPot);
    backToTray(pot);
    if (green) {
        scheduleOnce([this](float) { clearGreenRenderTexture(); }, kMaskFadeAfter, "clearGreenRenderTexture");
    } else {
        // The finished mask stays in full view for 0.5 s, then takes 0.7 s to fade. Each mask has
        // its own key, so one wait does not stand in for the other.
        scheduleOnce([this](float) { clearRenderTexture(); }, kMaskFadeAfter, "clearRenderTexture");
    }
    taskDone[green ? 12 : 11] = true;
    phaseCompleteAfter(kToolTaskCheck);
    if (!green) Appreciation();
}

void InjuryView::clearRenderTexture() {
    // moveMask leaves a touched mask at exactly 255. Once a fade is under way the value is lower,
    // so a second call does not start another.
    if (imgPinkMask && imgPinkMask->getOpacity() == 255) {
        imgPinkMask->stopAllActions();
        imgPinkMask->runAction(
            Sequence::create(FadeTo::create(kMaskFade, 0), CallFunc::create([this] { clear(); }), nullptr));
    }
    log("After imgPinkMask->getOpacity() %d", imgPinkMask ? imgPinkMask->getOpacity() : 0);
}

// Logs the pink mask's opacity, as the pink one does.
void InjuryView::clearGreenRenderTexture() {
    if (imgGreenMask && imgGreenMask->getOpacity() == 255)
        imgGreenMask->runAction(
            Sequence::create(FadeTo::create(kMaskFade, 0), CallFunc::create([this] { clear(); }), nullptr));
    log("After imgPinkMask->getOpacity() %d", imgPinkMask ? imgPinkMask->getOpacity() : 0);
}

// --- completion ---------------------------------------------------------------------------

void InjuryView::PhaseComplete() {
    // Entries 2 to 12 are the real tasks; 0 and 1 are the soap's and towel's round marks, which
    // are cleared again and must stay out of this test.
    for (int t = 2; t <= 12; ++t)
        if (!taskDone[t]) return;
    // Entry 13 records that the closing has played, so a further test after a repeated task does
    // not start the voice, burst and button pulse again.
    if (taskDone[13]) return;
    const DesignScale d = designScale();
    // With no panel or no next button just the pulse is skipped; the closing itself still plays.
    if (MenuItemImage* next = settingPanel ? settingPanel->nextButton() : nullptr)
        next->runAction(
            RepeatForever::create(Sequence::create(ScaleTo::create(kNextPulseHalf, kNextPulseSquash * d.avg),
                                                   ScaleTo::create(kNextPulseHalf, d.avg), nullptr)));
    taskDone[13] = true;
    play(kCompleteVoice);
    play(kCompleteSound);
    // Straight onto the scene, not through the burst layer.
    if (ParticleSystem* burst = ParticleSystem::create(kCompleteParticle)) {
        burst->setScale(d.sx, d.sy);
        burst->setPosition(designPoint(kCompletionBurst));
        addChild(burst, kCompletionZ);
    }
}

// The previous praise is not stopped first.
void InjuryView::Appreciation() {
    // Each call draws afresh, so the same praise can come twice running.
    play(kPraise[rng().below(kPraiseVoices)]);
}

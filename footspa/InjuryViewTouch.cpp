// Injury care's touch handlers: taking a tool up from the tray page in view
// (or a bandage off the legs), putting it back when the finger lifts, and the
// small operations of those two moments. Where the finger is, is kept in the
// scene layer's own space; the scene claims every touch.
#include <algorithm>
#include <cmath>

#include "app/Globals.h"
#include "common/HelperFunctions.h"
#include "common/HintAnimation.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/render/Renderer.h"
#include "footspa/InjuryView.h"
#include "footspa/SettingPanel.h"

using namespace vx;
using namespace injury;

namespace {

// Tray pages lie one window width apart, so this is the step that turns a page number into an x
// offset, both when looking for a tool under the finger and when putting one back.
float windowWidth() {
    return Director::getInstance()->getWinSize().width;
}

AudioEngine& audio() {
    return AudioEngine::getInstance();
}

// The second argument is the loop flag: these sounds play through once, while the shower passes
// true and keeps the returned id so that it can stop the sound later.
void play(const char* sound) {
    audio().playEffect(sound, false, 1.0f, 0.0f, 1.0f);
}

// Only the position changes. Scale, visibility and running actions stay as they are, so a move
// still running on the node would carry it off this spot again.
void park(Node* node) {
    if (node) node->setPosition(kParked);
}

// Stops a ring and takes it away (scale 0), for the next pulse to start clean.
void stopRing(Sprite* ring) {
    if (!ring) return;
    ring->stopAllActions();
    ring->setScale(0);
}

}  // namespace

// --- small pieces ---------------------------------------------------------------------

void InjuryView::hintPulse(Sprite* ring, float first, float low, float high) {
    // Restarts the ring from nothing: scale 0, with earlier actions dropped so that two breathings
    // never pull at the same scale. The three factors are multiplied by the average design scale.
    // Opacity is not reset, so the fade starts from whatever value the ring had.
    if (!ring) return;
    const float avg = designScale().avg;
    ring->setScale(0);
    ring->stopAllActions();
    // Three actions started in this order step exactly as one spawn of them
    // would; a spawn cannot hold the endless breathing.
    ring->runAction(Sequence::create(DelayTime::create(kHintFadeAfter), FadeTo::create(kHintFade, 255),
                                     ScaleTo::create(0, first * avg), nullptr));
    // putBack hides the nail rings by visibility, not by scale; without this they would stay
    // unseen the next time their tool is taken up.
    ring->runAction(Show::create());
    // Each ScaleTo starts from the scale the ring has at that moment. With low 0.3 and high 0.8 at
    // an average scale of 1, the ring grows from 0 to 0.3, rests, swells to 0.8, rests, then
    // shrinks to 0.3 and so on.
    ring->runAction(RepeatForever::create(Sequence::create(
        ScaleTo::create(kHintBreath, low * avg), DelayTime::create(kHintBreathPause),
        ScaleTo::create(kHintBreath, high * avg), DelayTime::create(kHintBreathPause), nullptr)));
}

// Ends the inviting pulse on the soap once the player has reached for a tool. A stopped sprite
// keeps the scale the pulse had reached. putBack starts the pulse again if the soap is let go with
// the foam unfinished.
void InjuryView::soapStop() {
    for (Sprite* soap : {imgSoapBoxBack.get(), imgSoapBoxFront.get(), imgSoap.get()}) {
        if (soap) soap->stopAllActions();
        if (imgIndicationHand) imgIndicationHand->setScale(0);
    }
}

// The caller's flag remembers that the voice was heard. The ear bud and bandage 2 pass the same
// flag, so whichever is taken first speaks and the other then stays silent.
void InjuryView::voiceOnce(int& played, const char* voice) {
    if (played != 0) return;
    play(voice);
    played = 1;
}

// The page offset is in real window widths and the place on the page in design units, so only the
// latter is scaled. On page 2 of a 1000 wide window, a place at x 300 with sx 1 becomes 2300,
// whichever page is in view.
void InjuryView::backToTray(TrayTool tool) {
    Sprite* sprite = trayTool(tool);
    if (!sprite) return;
    const TrayPlace& t = kTray[tool];
    const DesignScale d = designScale();
    sprite->setScale(d.avg);
    sprite->setPosition(static_cast<float>(t.page) * windowWidth() + t.position.x * d.sx,
                        t.position.y * d.sy);
}

// Cuts are numbered from 1 and the table from 0. Earlier actions are not stopped here, so the
// caller must have ended any other movement of the bandage first.
void InjuryView::wiggleOnCut(Sprite* bandage, int cut) {
    if (!bandage) return;
    const BandageRest& r = kBandageRest[cut - 1];
    ActionInterval* shake = Sequence::create(MoveTo::create(kWiggleStep, designPoint(r.wiggle)),
                                             MoveTo::create(kWiggleStep, designPoint(r.rest)), nullptr);
    // The rest comes first, so the bandage lies still before it shakes. Both moves go to fixed
    // points and the last one is the resting place, so repeating them cannot make the bandage
    // drift.
    bandage->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(kWiggleRest), Repeat::create(shake, kWiggles), nullptr)));
}

// --- touch began ----------------------------------------------------------------------

bool InjuryView::onTouchBegan(Touch* touch, Event*) {
    // The same finger gives two points: one in the scene layer, for things on the legs, and one
    // shifted by the page in view, for the tray. With page 2 showing and a 1000 wide window, a
    // touch at x 300 looks for tools at x 2300.
    touchPoint = convertToNodeSpace(touch->getLocation());
    takeUp(touchPoint + Vec2(windowWidth() * static_cast<float>(trayPage), 0), touchPoint);
    // The result of takeUp is not used: a touch that takes nothing is still claimed, so that its
    // lift reaches onTouchEnded and the setting panel.
    return true;
}

// The first tool under the finger, in this order, is taken up. Tray tools are
// found at the tray point; bandages lying on the legs at the touch point.
bool InjuryView::takeUp(const Vec2& tray, const Vec2& p) {
    const DesignScale d = designScale();
    const float x = p.x, y = p.y;

    // 1. The soap (its box counts as the soap).
    if (hits(imgSoapBoxBack, tray) || hits(imgSoapBoxFront, tray) || hits(imgSoap, tray)) {
        play(kClick);
        soapStop();
        // The two flags of a tool are set together but read apart: the held one picks the branch
        // in onTouchMoved, the moved one picks the branch in putBack.
        soapHeld = soapMoved = true;
        return true;
    }
    // 2. The shower, by its invisible touch area; it leaves the tray at once.
    if (hits(imgShowerCopy, tray)) {
        // Opacity is the towel's lock: step 3 takes it only at exactly kAvailable. One visible
        // drop is enough to open it. The drops, like the other numbered sprites here, count from
        // 1.
        for (int k = 1; k <= kDrops; ++k)
            if (imgDrop[k] && imgDrop[k]->isVisible() && imgTowel) imgTowel->setOpacity(kAvailable);
        play(kClick);
        loopSoundId = audio().playEffect(kShowerSound, true, 1.0f, 0.0f, 1.0f);
        if (imgShower) imgShower->stopAllActions();
        soapStop();
        showerHeld = showerMoved = true;
        // The tray's shower vanishes and imgUseTool[2] appears by the finger in its place, so the
        // player sees a single shower move from tray to hand.
        if (imgShower) {
            park(imgShower);
            imgShower->setScale(0);
        }
        if (Sprite* shower = imgUseTool[2].get()) {
            shower->setLocalZOrder(kInHandZ);
            shower->setScale(d.avg);
            shower->setPosition(x + kShowerAtTakeUp.x * d.sx, y + kShowerAtTakeUp.y * d.sy);
        }
        if (showerParticle) {
            showerParticle->setVisible(true);
            // Putting the shower away stops the particle system, and making it visible would not
            // start it emitting again; the reset does.
            showerParticle->resetSystem();
            showerParticle->setPosition(x + kSprayAtTakeUp.x * d.sx, y + kSprayAtTakeUp.y * d.sy);
        }
        return true;
    }
    // 3. The towel, only once it is usable; a dimmed one lets the touch through.
    if (hits(imgTowel, tray) && imgTowel->getOpacity() == kAvailable) {
        play(kClick);
        towelHeld = towelMoved = true;
        return true;
    }
    // 4. The laser; it leaves the tray at once.
    if (hits(imgLaser, tray)) {
        play(kClick);
        // Ring k belongs to injury k, and only injuries that can still be seen get a ring, so the
        // hints point at the work that is left.
        for (int k = 1; k <= kLaserInjuries; ++k)
            if (ImgLegLaserInjury[k] && ImgLegLaserInjury[k]->getOpacity() != 0)
                hintPulse(imgInjuryHint[k].get(), 0.8f, 0.3f, 0.8f);
        soapStop();
        Sprite* device = imgUseTool[4].get();
        Sprite* light = imgUseTool[5].get();
        if (light) light->setScale(d.avg);
        if (device) {
            device->setScale(d.avg);
            device->setLocalZOrder(kInHandZ);
            device->setPosition(x + kLaserInHand.x * d.sx, y + kLaserInHand.y * d.sy);
        }
        if (light) light->setPosition(x + kLightInHand.x * d.sx, y + kLightInHand.y * d.sy);
        park(imgLaser);
        imgLaser->setScale(0);
        laserHeld = laserMoved = true;
        log("touch");
        return true;
    }
    // 5. The ear bud, from its bottle.
    if (hits(imgBottle, tray)) {
        voiceOnce(cutVoicePlayed, kBudVoice);
        play(kClick);
        // The rings run against the cut numbers: 4 is for cut 2 and 5 for cut 1. The bandage rings
        // follow the same order, 6 for cut 2 and 7 for cut 1.
        if (imgCut2Back && imgCut2Back->getOpacity() != 0)
            hintPulse(imgInjuryHint[4].get(), 0.8f, 0.3f, 0.8f);
        if (imgCut1Back && imgCut1Back->getOpacity() != 0)
            hintPulse(imgInjuryHint[5].get(), 0.8f, 0.3f, 0.8f);
        soapStop();
        budHeld = budMoved = true;
        log("touch");
        return true;
    }
    // 6, 7. The bandages share one tray spot; bandage 2 lies on top. Only an
    // open cut makes the bandage one to be placed.
    const bool cut2Open = imgCut2 && imgCut2->getScaleX() != 0;
    // A scale of 0 marks a cut as not open. baindageRemoveAction reads the same mark from the
    // other side, as a condition for hinting that a bandage can come off.
    const bool cut1Open = imgCut1 && imgCut1->getScaleX() != 0;
    // State 1 means a bandage is in hand with a cut waiting for it, and it is what releaseBandage
    // looks for when the finger lifts. With neither cut open the state is left alone and no ring
    // starts.
    auto showCutHints = [&](int& state) {
        if (cut2Open) {
            state = 1;
            if (imgInjuryHint[6]) imgInjuryHint[6]->setLocalZOrder(kInHandZ);
            hintPulse(imgInjuryHint[6].get(), 0.8f, 0.3f, 0.8f);
        }
        if (cut1Open) {
            state = 1;
            if (imgInjuryHint[7]) imgInjuryHint[7]->setLocalZOrder(kInHandZ);
            hintPulse(imgInjuryHint[7].get(), 0.8f, 0.3f, 0.8f);
        }
    };
    if (hits(imgBandage2, tray)) {
        voiceOnce(cutVoicePlayed, kBandageVoice);
        play(kClick);
        showCutHints(bandage2State);
        soapStop();
        // The two bandages share the held and moved flags, so the states alone tell them apart.
        // Were the other one left at 1, releaseBandage would send both back to the plate.
        bandage1State = 0;
        bandageHeld = bandageMoved = true;
        log("touch");
        return true;
    }
    if (hits(imgBandage1, tray)) {
        showCutHints(bandage1State);
        play(kClick);
        soapStop();
        bandage2State = 0;
        bandageHeld = bandageMoved = true;
        log("touch");
        return true;
    }
    // 8, 9. A bandage on the legs, once it may be taken off again.
    auto takeOff = [&](Sprite* bandage, bool& removing) {
        // Cancels a waiting removal hint, which could otherwise start the rings again while the
        // bandage is already in hand. The key must match, letter for letter, the one
        // releaseBandage schedules with.
        unschedule("baindageRemoveAction");
        stopRing(imgInjuryHint[6].get());
        stopRing(imgInjuryHint[7].get());
        if (hintLayer) hintLayer->RoundHint(designPoint(kGiveBackHint), 0);
        TrayAction();
        // Ends the wiggle; its moves go to fixed points and would keep dragging the bandage back
        // to the cut, away from the finger.
        bandage->stopAllActions();
        removing = true;
        bandageHeld = bandageMoved = true;
    };
    if (bandage2Touchable && hits(imgUseTool[8], p)) {
        play(kBandageRelease);
        takeOff(imgUseTool[8].get(), bandage2Removing);
        log("bandageRemove");
        return true;
    }
    if (bandage1Touchable && hits(imgUseTool[7], p)) {
        takeOff(imgUseTool[7].get(), bandage1Removing);
        play(kBandageRelease);
        return true;
    }
    // 10, 11. The remover and the nail file ring every nail they work on.
    auto ringNails = [&](RefPtr<Sprite>* rings, float firstLow) {
        for (int k = 1; k <= kNails; ++k)
            if (rings[k]) rings[k]->setLocalZOrder(kNailHintZ);
        // The first nail gets the large ring, up to 0.5, and the others small ones between 0.1 and
        // 0.2, so the eye goes to nail 1 while the rest are still marked.
        hintPulse(rings[1].get(), 0.5f, firstLow, 0.5f);
        for (int k = 2; k <= kNails; ++k) hintPulse(rings[k].get(), 0.2f, 0.1f, 0.2f);
    };
    if (hits(imgRemover, tray)) {
        voiceOnce(removerVoicePlayed, kRemoverVoice);
        play(kClick);
        removerHeld = removerMoved = true;
        ringNails(imgRemoverHint, 0.4f);
        return true;
    }
    if (hits(imgNailFile, tray)) {
        voiceOnce(fileVoicePlayed, kFileVoice);
        play(kClick);
        fileHeld = fileMoved = true;
        ringNails(imgFileHint, 0.3f);
        return true;
    }
    // 12, 13. A mask pot, only while no mask lies on the legs: the legs as they
    // are now become the picture the brush scratches away.
    const bool noMask =
        imgPinkMask && imgPinkMask->getOpacity() == 0 && imgGreenMask && imgGreenMask->getOpacity() == 0;
    // Both pots share the check points and the snapshot flag, so each take-up starts them afresh.
    // The noMask test keeps one pot from doing this while the other's mask is still showing; it
    // also fails if either mask sprite is missing.
    auto takeMask = [&](int& voicePlayed, bool& held, bool& moved) {
        voiceOnce(voicePlayed, kMaskVoice);
        for (bool& hit : checkPointHit) hit = false;
        if (hintLayer) hintLayer->RoundHint(designPoint(kMaskHint), 0);
        play(kClick);
        held = moved = true;
        // Must be set before the snapshot call that follows in either branch, since
        // setRenderTexture returns at once when no picture is due.
        maskSnapshotDue = true;
    };
    if (noMask && hits(imgScrub1, tray)) {
        takeMask(pinkMaskVoicePlayed, pinkMaskHeld, pinkMaskMoved);
        setRenderTexture();
        return true;
    }
    if (noMask && hits(imgScrub2, tray)) {
        takeMask(greenMaskVoicePlayed, greenMaskHeld, greenMaskMoved);
        setGreenRenderTexture();
        return true;
    }
    return false;
}

// --- touch moved ----------------------------------------------------------------------

void InjuryView::onTouchMoved(Touch* touch, Event*) {
    // The soap and the masks work in mainLayer's space, where a unit is one pixel of the mask
    // texture. The other tools follow touchPoint in the scene layer's space, so it must be
    // refreshed before any of them moves.
    const Vec2 layerPoint = mainLayer->convertToNodeSpace(touch->getLocation());
    touchPoint = convertToNodeSpace(touch->getLocation());
    // One tool a move: the first one held, in this order.
    if (soapHeld) {
        moveSoap(layerPoint);
    } else if (showerHeld) {
        moveShower();
    } else if (towelHeld) {
        moveTowel();
    } else if (laserHeld) {
        moveLaser();
    } else if (budHeld) {
        moveBud();
    } else if (bandageHeld) {
        moveBandage();
    } else if (removerHeld) {
        moveRemover();
    } else if (fileHeld) {
        moveFile();
    } else if (pinkMaskHeld || greenMaskHeld) {
        // The first argument is true for the green mask. Passing the previous point as well as the
        // present one gives both ends of this movement, not just a single spot.
        moveMask(!pinkMaskHeld, mainLayer->convertToNodeSpace(touch->getPreviousLocation()), layerPoint);
    }
}

// --- touch ended ----------------------------------------------------------------------

void InjuryView::onTouchEnded(Touch* touch, Event*) {
    touchPoint = convertToNodeSpace(touch->getLocation());
    if (settingPanel) settingPanel->ShowSettingPanel();
    putBack();
    // A recording aid for point tables.
    log("arrayX[%d]=%0.2f; arrayY[%d]=%0.2f;", temp, touchPoint.x, temp, touchPoint.y);
    ++temp;
}

// The tool whose moved byte comes first goes back to its tray place.
void InjuryView::putBack() {
    // At most one branch runs for a lift, and none if nothing was taken up. Each branch clears its
    // own two flags; a flag left set would let the next lift run that branch again.
    const DesignScale d = designScale();
    // The in-hand sprite is both shrunk to 0 and parked. With stop false its actions go on running
    // unseen.
    auto toolAway = [](Sprite* tool, bool stop) {
        if (!tool) return;
        if (stop) tool->stopAllActions();
        tool->setScale(0);
        park(tool);
    };
    auto hideRings = [](RefPtr<Sprite>* rings) {
        for (int k = 1; k <= kNails; ++k) {
            if (!rings[k]) continue;
            rings[k]->stopAllActions();
            rings[k]->setVisible(false);
        }
    };
    // While a drop is still visible the towel can be taken again. With none showing, its opacity
    // is left as it is.
    auto towelIfDropsShow = [&] {
        for (int k = 1; k <= kDrops; ++k)
            if (imgDrop[k] && imgDrop[k]->isVisible() && imgTowel) imgTowel->setOpacity(kAvailable);
    };
    auto sprayAway = [&] {
        if (!showerParticle) return;
        showerParticle->setVisible(false);
        showerParticle->stopSystem();
        park(showerParticle);
    };

    if (soapMoved) {
        if (hintLayer) hintLayer->HideRoundHint();
        // Full means that every foam sprite exists and has an opacity of exactly 255; a single one
        // at 254 keeps the soap unfinished.
        bool foamFull = true;
        for (int k = 1; k <= kFoam; ++k) foamFull = foamFull && imgFoam[k] && imgFoam[k]->getOpacity() == 255;
        audio().stopAllEffects();
        if (!foamFull && imgIndicationHand) imgIndicationHand->setScale(0);
        soapHeld = soapMoved = false;
        backToTray(kSoap);
        toolAway(imgUseTool[1].get(), false);
        park(imgSoapDot);
        park(bubbleParticle);
        if (!foamFull) {
            // Still to be finished: the soap waits with its pulse again.
            for (Sprite* soap : {imgSoapBoxBack.get(), imgSoapBoxFront.get(), imgSoap.get()}) {
                if (!soap) continue;
                // Each sprite needs a pulse of its own, because an action object can run on only
                // one node at a time. soapStop ended the former pulse at the take-up, so this one
                // is not stacked on top of it.
                Action* pulse = RepeatForever::create(Sequence::create(
                    ScaleTo::create(kSoapPulseHalf, kSoapPulseSquash * d.sx, kSoapPulseSquash * d.sy),
                    ScaleTo::create(kSoapPulseHalf, d.sx, d.sy), nullptr));
                pulse->setTag(kSoapPulseTag);
                soap->runAction(pulse);
            }
        }
    } else if (showerMoved) {
        if (hintLayer) hintLayer->HideRoundHint();
        // Stopping by id ends only the running water and lets other effects play out, unlike the
        // branches that silence everything.
        audio().stopEffect(loopSoundId);
        showerHeld = showerMoved = false;
        backToTray(kShower);
        toolAway(imgUseTool[2].get(), false);
        sprayAway();
        if (imgShowerDummy) imgShowerDummy->stopAllActions();
    } else if (towelMoved) {
        towelIfDropsShow();
        if (hintLayer) hintLayer->HideRoundHint();
        audio().stopAllEffects();
        towelHeld = towelMoved = false;
        backToTray(kTowel);
        toolAway(imgUseTool[3].get(), false);
        park(imgTowelDummy);
    } else if (laserMoved) {
        for (int k = 1; k <= kLaserInjuries; ++k) stopRing(imgInjuryHint[k].get());
        laserSoundOn = 0;
        audio().stopAllEffects();
        laserHeld = laserMoved = false;
        backToTray(kLaser);
        // The light keeps its animation running while it is away.
        toolAway(imgUseTool[4].get(), false);
        toolAway(imgUseTool[5].get(), false);
    } else if (budMoved) {
        stopRing(imgInjuryHint[4].get());
        stopRing(imgInjuryHint[5].get());
        audio().stopAllEffects();
        budHeld = budMoved = false;
        backToTray(kBud);
        toolAway(imgUseTool[6].get(), false);
        park(imgSoapDot);
        park(imgToolDot);
    } else if (bandageMoved) {
        // No flags are cleared here: releaseBandage does that itself, in whichever of its steps
        // applies.
        releaseBandage();
    } else if (removerMoved) {
        park(imgSoapDot);
        audio().stopAllEffects();
        park(pinkNailParticle);
        removerHeld = removerMoved = false;
        toolAway(imgUseTool[9].get(), true);
        backToTray(kRemover);
        hideRings(imgRemoverHint);
    } else if (fileMoved) {
        audio().stopAllEffects();
        park(yellowNailParticle);
        fileHeld = fileMoved = false;
        park(imgFileTip);
        toolAway(imgUseTool[10].get(), true);
        backToTray(kNailFile);
        hideRings(imgFileHint);
    } else if (pinkMaskMoved || greenMaskMoved) {
        // Pink is looked at first, the same preference onTouchMoved has, so the tool put away is
        // the one that was being moved.
        const bool green = !pinkMaskMoved;
        if (hintLayer) hintLayer->HideRoundHint();
        audio().stopEffect(maskSoundId);
        if (green) {
            greenMaskHeld = greenMaskMoved = false;
        } else {
            pinkMaskHeld = pinkMaskMoved = false;
        }
        toolAway(imgUseTool[green ? 12 : 11].get(), true);
        backToTray(green ? kScrub2 : kScrub1);
        // Both pots log the pink mask's opacity.
        log("imgPinkMask->getOpacity() %d", imgPinkMask ? imgPinkMask->getOpacity() : 0);
        Sprite* mask = (green ? imgGreenMask : imgPinkMask).get();
        const char* fadeKey = green ? "clearGreenRenderTexture" : "clearRenderTexture";
        // Drops a clearing still waiting under this key, so a quick second use of the pot leaves
        // at most one pending, and none if the mask is not showing.
        unschedule(fadeKey);
        if (mask && mask->getOpacity() != 0) {
            // Begun and not finished: the mask fades and the picture goes.
            if (green) {
                // A delay of 0 runs the clearing on a following scheduler tick, not inside this
                // touch handler.
                scheduleOnce([this](float) { clearGreenRenderTexture(); }, 0, fadeKey);
            } else {
                scheduleOnce([this](float) { clearRenderTexture(); }, 0, fadeKey);
            }
        } else {
            if (mask) mask->stopAllActions();
            if (green) unschedule("clear");
        }
    }
}

// Four independent steps: a bandage taken from the tray and not placed goes
// back to the plate; one being taken off goes back onto its cut.
void InjuryView::releaseBandage() {
    // Take bandage 2 lifted from the tray over an open cut: its state is 1 and bandage 1's is 0,
    // so the first step returns at once, the second puts bandage 2 back, and the two removal steps
    // find nothing to do.
    const DesignScale d = designScale();
    auto backToPlate = [&](int& state, TrayTool tool, Sprite* inHand) {
        if (state != 1) return;
        state = 2;
        stopRing(imgInjuryHint[6].get());
        stopRing(imgInjuryHint[7].get());
        bandageMoved = bandageHeld = false;
        backToTray(tool);
        if (inHand) {
            park(inHand);
            inHand->setScale(0);
        }
    };
    backToPlate(bandage1State, kBandage1, imgUseTool[7].get());
    backToPlate(bandage2State, kBandage2, imgUseTool[8].get());

    auto backOnCut = [&](bool& removing, Sprite* bandage, int onCut1, int onCut2) {
        if (!removing) return;
        if (hintLayer) hintLayer->HideRoundHint();
        // Takes the place of the hint that taking the bandage off cancelled. When it fires,
        // baindageRemoveAction makes its own tests before any ring shows.
        scheduleOnce([this](float) { baindageRemoveAction(); }, kRemovalHintAgain, "baindageRemoveAction");
        removing = bandageMoved = bandageHeld = false;
        // TrayAction sets this very scale when it brings the hand tray in, so the exact comparison
        // holds and means the tray is out on view. Its slide is stopped first, then tray and dot
        // leave together over the same time.
        if (imgHandTray && imgBandageDot && imgHandTray->getScaleX() == d.avg) {
            imgHandTray->stopAllActions();
            imgBandageDot->stopAllActions();
            imgBandageDot->runAction(MoveTo::create(kHandTraySlide, designPoint(kBandageDotOut)));
            imgHandTray->runAction(MoveTo::create(kHandTraySlide, designPoint(kHandTrayOut)));
        }
        if (!bandage) return;
        // Bandage 2 looks at cut 2 first, bandage 1 at cut 1.
        const int order[2] = {bandage == imgUseTool[8].get() ? 2 : 1, bandage == imgUseTool[8].get() ? 1 : 2};
        for (int cut : order) {
            // For bandage 2 lying on cut 1 the order is 2, 1: cut 2 is passed over because its
            // flag is not 1, and cut 1 gives the place, kBandageRest[0].
            if ((cut == 2 ? onCut2 : onCut1) != 1) continue;
            const BandageRest& r = kBandageRest[cut - 1];
            bandage->setLocalZOrder(kInHandZ);
            wiggleOnCut(bandage, cut);
            // The wiggle opens with a rest, so the bandage can be set down here after it was
            // started without the two working against each other.
            bandage->setPosition(designPoint(r.rest));
            if (r.turned) bandage->setRotation(kBandageTurn);
        }
    };
    backOnCut(bandage2Removing, imgUseTool[8].get(), bandage2OnCut1, bandage2OnCut2);
    backOnCut(bandage1Removing, imgUseTool[7].get(), bandage1OnCut1, bandage1OnCut2);
}

// --- the small operations ---------------------------------------------------------------

void InjuryView::TrayAction() {
    // Brings in the empty hand tray for a bandage being taken off. No starting position is set, so
    // a tray caught halfway through sliding out turns back from where it is. The dot moves for the
    // same time as the tray to keep up with it.
    if (imgHandTrayBandage1) imgHandTrayBandage1->setScale(0);
    if (imgHandTrayBandage2) imgHandTrayBandage2->setScale(0);
    if (!imgHandTray || !imgBandageDot) return;
    imgHandTray->stopAllActions();
    imgBandageDot->stopAllActions();
    imgHandTray->setScale(designScale().avg);
    imgBandageDot->runAction(MoveTo::create(kHandTraySlide, designPoint(kBandageDotIn)));
    imgHandTray->runAction(MoveTo::create(kHandTraySlide, designPoint(kHandTrayIn)));
}

// Takes one picture for each take-up of a pot: the flag is cleared on the way in, so further calls
// do nothing until takeMask sets it again. If there is no texture the flag stays set.
void InjuryView::setRenderTexture() {
    if (!maskSnapshotDue || !maskTexture) return;
    maskSnapshotDue = false;
    maskTexture->clear(0, 0, 0, 0);
    // The order is the drawing order, back to front: the leg first, then the dirt, the cuts with
    // their backs beneath them, and the laser injuries on top.
    Node* legs[] = {imgLeg,
                    imgDirt,
                    imgCut1Back,
                    imgCut1,
                    imgCut2Back,
                    imgCut2,
                    ImgLegLaserInjury[1],
                    ImgLegLaserInjury[2],
                    ImgLegLaserInjury[3]};
    const Rect picture(0, 0, static_cast<float>(maskTexture->getPixelsWide()),
                       static_cast<float>(maskTexture->getPixelsHigh()));
    Rect drawn;
    bool any = false;
    maskTexture->begin();
    for (Node* node : legs) {
        if (!node) continue;
        maskTexture->drawNode(node);
        // What lands in the picture (a parked or shrunk sprite adds nothing).
        const Rect box = node->getBoundingBox();
        if (!node->isVisible() || box.size.width <= 0 || box.size.height <= 0 || !box.intersectsRect(picture))
            continue;
        // The first box is taken as it is. A union with the empty starting Rect would pull in the
        // corner at 0, 0: a box from (200, 100) to (500, 600) would grow to begin at the origin.
        drawn = any ? drawn.unionWithRect(box) : box;
        any = true;
    }
    maskTexture->end();
    // Has the drawing carried out now, so that the picture holds the legs as they stand at the
    // take-up, before the brush changes anything.
    Renderer::getInstance().flush();
    if (any) {
        showMaskSnapshot(drawn);
    } else {
        maskTexture->getSprite()->setVisible(false);
    }
}

// Both masks use the one texture and the same picture of the legs, which works because a pot can
// be taken only while neither mask shows.
void InjuryView::setGreenRenderTexture() {
    setRenderTexture();
}

// Rings a bandage that can come off: its cut is closed, its sprite is at full size and its state
// is 2. A bandage returned to the plate also has state 2, but its in-hand sprite is at scale 0, so
// the size test tells the two apart. Moving on to state 3 keeps later calls from starting the ring
// again.
void InjuryView::baindageRemoveAction() {
    const float avg = designScale().avg;
    if (imgCut2 && imgCut2->getScaleX() == 0 && imgUseTool[8] && imgUseTool[8]->getScaleX() == avg &&
        bandage2State == 2) {
        bandage2State = 3;
        if (imgInjuryHint[6]) imgInjuryHint[6]->setLocalZOrder(kInHandZ);
        hintPulse(imgInjuryHint[6].get(), 0.6f, 0.3f, 0.6f);
    }
    if (imgCut1 && imgCut1->getScaleX() == 0 && imgUseTool[7] && imgUseTool[7]->getScaleX() == avg &&
        bandage1State == 2) {
        bandage1State = 3;
        if (imgInjuryHint[7]) imgInjuryHint[7]->setLocalZOrder(kInHandZ);
        hintPulse(imgInjuryHint[7].get(), 0.8f, 0.3f, 0.6f);
    }
}

// Puts the shower away without waiting for the finger to lift. As both flags are cleared here, the
// lift that follows does not go through putBack's shower branch a second time. The drop animation
// is scheduled with no delay, under its own key.
void InjuryView::showerTouchEnd() {
    audio().stopEffect(loopSoundId);
    scheduleOnce([this](float) { setDropAnimation(); }, 0, kDropAnimationKey);
    foamReady = false;
    showerHeld = showerMoved = false;
    backToTray(kShower);
    if (Sprite* shower = imgUseTool[2].get()) {
        park(shower);
        shower->setScale(0);
    }
    if (showerParticle) {
        showerParticle->setVisible(false);
        showerParticle->stopSystem();
        park(showerParticle);
    }
    if (imgShowerDummy) imgShowerDummy->stopAllActions();
}

void InjuryView::clear() {
    emptyMaskTexture();
}

// Resets the flag only and stops no sound; putBack's laser branch does both.
void InjuryView::laserSoundStop() {
    laserSoundOn = 0;
}

// --- what maskTexture shows -------------------------------------------------------------

void InjuryView::showMaskSnapshot(const Rect& drawn) {
    // Shows just the part of the picture that holds something. In a picture 1000 wide, content
    // from x 200.4 to 499.2 gives 199 to 501: a strip 302 wide, centred at 350. Near an edge the
    // margin is clamped to the picture. The caller must have checked that maskTexture exists.
    Sprite* shown = maskTexture->getSprite();
    const float w = static_cast<float>(maskTexture->getPixelsWide()),
                h = static_cast<float>(maskTexture->getPixelsHigh());
    // A pixel of margin keeps the edge's filtering as it is over the whole picture.
    const float x0 = std::clamp(std::floor(drawn.getMinX()) - 1, 0.0f, w),
                x1 = std::clamp(std::ceil(drawn.getMaxX()) + 1, 0.0f, w);
    const float y0 = std::clamp(std::floor(drawn.getMinY()) - 1, 0.0f, h),
                y1 = std::clamp(std::ceil(drawn.getMaxY()) + 1, 0.0f, h);
    // A region that clamping has squeezed to no width or height has nothing to show, so the sprite
    // is hidden instead of being given an empty rectangle.
    if (x1 <= x0 || y1 <= y0) {
        shown->setVisible(false);
        return;
    }
    // The picture is a texture pixel per unit of mainLayer, and its sprite
    // shows the stored rows flipped, so a region counted from the bottom row
    // is the same rectangle of the texture.
    shown->setTextureRect(Rect(x0, y0, x1 - x0, y1 - y0));
    // The sprite is placed by its centre, so the middle of the region puts the cut-out piece
    // exactly where it would lie in the whole picture.
    shown->setPosition((x0 + x1) / 2, (y0 + y1) / 2);
    shown->setVisible(true);
}

// The texture is kept for the next mask; only its pixels are wiped and its sprite hidden.
// showMaskSnapshot makes the sprite visible again.
void InjuryView::emptyMaskTexture() {
    if (!maskTexture) return;
    maskTexture->clear(0, 0, 0, 0);
    maskTexture->getSprite()->setVisible(false);
}

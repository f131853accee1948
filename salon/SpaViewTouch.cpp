// The spa's tools under the finger: picking one from the panel page on show,
// working with it on every move, putting it back when the finger lifts (or
// when its step finishes mid-drag), the shower's per-frame wash and the
// closing celebration.
#include <algorithm>

#include "app/Globals.h"
#include "common/FxActions.h"
#include "common/HelperFunctions.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Random.h"
#include "engine/input/Touch.h"
#include "engine/scene/Animation.h"
#include "salon/SpaView.h"

using namespace vx;
using namespace salonspa;

namespace {

// Seconds handed to rubSound: however fast the moves arrive, one towel sound has to wait this long
// after another.
constexpr float kTowelThrottle = 0.7f;
constexpr float kBackTime = 0.4f;
// Opacity of the dark circle remover once its step is done. Being below 255, it also makes
// pickDarkCircleRemover refuse the tool.
constexpr uint8_t kDimmed = 150;

// Gives back the sound's id. A caller that asks for a loop must keep it, because stopEffect needs
// that id to end the loop.
unsigned play(const char* file, bool loop = false) {
    return AudioEngine::getInstance().playEffect(file, loop, 1.0f, 0.0f, 1.0f);
}

void tapSound() {
    play("main panel tap.mp3");
}

// Running actions double as a lock: a tool still gliding home under sendBack, or a bottle or jar
// still wobbling, can't be picked. Null counts as not free.
bool isFree(Node* node) {
    return node && node->getNumberOfRunningActions() == 0;
}

// A null on either side simply means no contact, so callers can pass sprites and the probe
// unchecked.
bool meets(Node* a, Node* b) {
    return a && b && a->getBoundingBox().intersectsRect(b->getBoundingBox());
}

// The bottle's and the jar's wobble while lifted.
ActionInterval* wobble() {
    // Each swing lasts a second and the loop has no end of its own, so a lifted bottle or jar
    // stays busy for isFree until something stops its actions.
    return RepeatForever::create(Sequence::create(RotateTo::create(1.0f, 5), RotateTo::create(1.0f, -5)));
}

}  // namespace

// --- touch-began -------------------------------------------------------------------------

bool SpaView::onTouchBegan(Touch* touch, Event* event) {
    // Buttons are tried first, then the tools in a fixed order. The first one that accepts ends
    // the search, so where pictures overlap the earlier one wins. The touch is claimed on every
    // path, even when nothing was hit.
    touchPoint = convertToNodeSpace(touch->getLocation());
    if (hits(homeButton.get(), touchPoint)) {
        homeExit();
        return true;
    }
    if (hits(nextButton.get(), touchPoint)) {
        nextExit();
        return true;
    }
    // No move runs for these two: a bottle is just lifted, and the hand begins to work with the
    // first real drag.
    if (pickBottle() || pickHand()) return true;
    // The tools below work at once: their touch-moved runs with this touch.
    auto thenMove = [&](bool picked) {
        // This first move may already finish a step and call onTouchEnded, so currentTool can be
        // cleared again before touch-began returns.
        if (picked) onTouchMoved(touch, event);
        return picked;
    };
    if (thenMove(pickTowel())) return true;
    if (pickShower()) {
        // The move must come first because it positions the particle system; restarted earlier,
        // the spray would begin where the last drag left it.
        onTouchMoved(touch, event);
        if (showerParticle) {
            showerParticle->resetSystem();
            showerParticle->setVisible(true);
        }
        return true;
    }
    if (thenMove(pickBrush()) || thenMove(pickPimpleRemover()) || thenMove(pickMarkRemover()) ||
        thenMove(pickDarkCircleRemover()) || thenMove(pickTweezer()) || thenMove(pickBlusher()) ||
        thenMove(pickCream()))
        return true;
    pickCucumber();
    return true;
}

// Speaks a tool's hint about half the time, judged by the lowest random bit, and only while the
// step is still open. A negative step means the tool has no step on this page, and it must be
// caught before it indexes stepDone.
void SpaView::voiceFor(int step, const char* voice) {
    if (step < 0 || stepDone[step]) return;
    if ((rng().next() & 1u) == 0) return;
    // Looping sounds are cut off as well, so a tool with a loop has to start it after calling
    // voiceFor.
    AudioEngine::getInstance().stopAllEffects();
    play(voice);
}

// Lifts one face wash bottle at a time. The lifted one is wobbling and so not free, which means a
// second tap on it is ignored while a tap on the other swaps them.
bool SpaView::pickBottle() {
    int picked = -1;
    for (int i = 0; i < 2 && picked < 0; ++i)
        if (hits(faceWashBottles[i].get(), touchPoint) && isFree(faceWashBottles[i].get())) picked = i;
    if (picked < 0) return false;
    // Must run before liftedBottle is overwritten, while it still names the old bottle; -1 stands
    // for none lifted.
    if (liftedBottle != -1) bottleBack();
    if (applicatorHand) applicatorHand->setPosition(lowered(kHandStart));
    Hide_Water_Drops();
    closeEye();
    tapSound();
    // Also chooses the foam: bubbleVisibleFun adds one to this index, so bottle 0 gives
    // Spa_Bubble1.png.
    liftedBottle = picked;
    Sprite* bottle = faceWashBottles[picked].get();
    // The anchor goes to the middle so that the wobble turns the bottle about its centre.
    bottle->setAnchorPoint(Vec2(0.5f, 0.5f));
    bottle->setPositionY(bottle->getPositionY() + 200 * designScale().sy);
    bottle->runAction(wobble());
    return true;
}

// One hand serves two jobs, and the page decides which. On pages 2 to 5 the touch is still
// consumed, but currentTool is left as it was, so the drag does no work.
bool SpaView::pickHand() {
    if (!hits(applicatorHand.get(), touchPoint)) return false;
    if (currentPage < 1)
        currentTool = kFoamHand;
    else if (currentPage == 6 || currentPage == 7)
        currentTool = kCreamHand;
    return true;
}

// Besides being free, the towel must be fully opaque, so a faded towel can't be taken.
bool SpaView::pickTowel() {
    if (!hits(towel.get(), touchPoint) || !isFree(towel.get()) || towel->getOpacity() != 255) return false;
    closeEye();
    voiceFor(towelStepOf(currentPage), "use the towel.mp3");
    tapSound();
    towel->setLocalZOrder(10);
    currentTool = kTowel;
    towel->setTexture("Spa_TowelUse.png");
    // toolProbe is one contact box shared by the tools, so its scale has to be set again at each
    // pick. The towel takes a wide reach of 2, while tools that aim at single spots, such as the
    // tweezer, take 0.1.
    if (toolProbe) toolProbe->setScale(2);
    return true;
}

// Picking the shower also puts away the bottle and the hand.
bool SpaView::pickShower() {
    if (!hits(shower.get(), touchPoint) || !isFree(shower.get())) return false;
    bottleBack();
    parkHand();
    // lastWash says what the water has to remove. If neither foam nor a mask is waiting, the tick
    // count restarts, so the drops need a full spell of water from this pick.
    if (lastWash != kFoamHand && lastWash != kMaskBrush) showerTicks = lastWash = 0;
    closeEye();
    voiceFor(showerStepOf(currentPage), "shower it well.mp3");
    tapSound();
    // Started after voiceFor, whose stopAllEffects would otherwise silence the loop at once. The
    // id is kept for putToolBack and showerCallback.
    loopSoundId = play("Shower.mp3", true);
    shower->setLocalZOrder(10);
    currentTool = kShower;
    shower->setTexture("Spa_ShowerUse.png");
    return true;
}

// Picks the brush of the current mask set and decides whether this stroke begins a new coat or
// carries on with a half-painted one.
bool SpaView::pickBrush() {
    Sprite* brush = currentBrush();
    if (!hits(brush, touchPoint) || !isFree(brush)) return false;
    Hide_Water_Drops();
    closeEye();
    voiceFor(brushStepOf(currentPage), "apply the mask.mp3");
    tapSound();
    if (toolProbe) toolProbe->setScale(1);
    brush->setLocalZOrder(10);
    // Has to be set before maskVisibleFun below, which chooses between the eye and the face probes
    // by the current tool.
    currentTool = kMaskBrush;
    brush->setTexture(getFormatedString("Spa_UseBrushMask%d.png", maskSet + 1));
    int& state = brushState[maskSet == 1 ? 1 : 0];
    // A mask counts as showing only at full opacity, so one that the shower has partly faded
    // counts as not showing.
    const bool neitherShows =
        (!greenMask || greenMask->getOpacity() != 255) && (!blueMask || blueMask->getOpacity() != 255);
    // A new coat starts for a fresh brush, when no mask shows, or when the last coat already
    // covers the whole face. Otherwise this block is skipped, so the parts wiped so far stay
    // wiped. The last test isn't a pure query: it also marks probes that the tool touches.
    if (state == kBrushFresh || neitherShows || maskVisibleFun()) {
        Show_faceDummy();
        state = kBrushPainting;
        if (greenMask) greenMask->setOpacity(0);
        if (blueMask) blueMask->setOpacity(0);
        // The mask is raised to full opacity in one go. What grows under the finger is the wiped
        // part of the character copy captured next, not the mask's opacity.
        if (Sprite* mask = currentMask()) mask->setOpacity(255);
        captureFaceCopy(character.get(), activeTexture, true);
    }
    return true;
}

// Rings appear just around spots still at the pimple stage, so they point out what this tool can
// treat.
bool SpaView::pickPimpleRemover() {
    if (!hits(pimpleRemover.get(), touchPoint) || !isFree(pimpleRemover.get())) return false;
    voiceFor(9, "uh i hate pimples.mp3");
    tapSound();
    if (toolProbe) toolProbe->setScale(0.1f);
    pimpleRemover->setTexture("Spa_UsePimpleRemover.png");
    currentTool = kPimpleRemover;
    pimpleRemover->setLocalZOrder(10);
    for (int i = 0; i < kPimples; ++i)
        if (pimpleStage[i] == kPimpleStage && pimpleRings[i]) pimpleRings[i]->setVisible(true);
    return true;
}

// Works like pickPimpleRemover one stage later: the rings mark spots whose pimple is gone but
// whose mark remains.
bool SpaView::pickMarkRemover() {
    if (!hits(markRemover.get(), touchPoint) || !isFree(markRemover.get())) return false;
    voiceFor(10, "remove the marks.mp3");
    tapSound();
    if (toolProbe) toolProbe->setScale(0.1f);
    markRemover->setTexture("Spa_UsePimpleMarkRemover.png");
    currentTool = kMarkRemover;
    markRemover->setLocalZOrder(10);
    for (int i = 0; i < kPimples; ++i)
        if (pimpleStage[i] == kMarkStage && pimpleRings[i]) pimpleRings[i]->setVisible(true);
    return true;
}

bool SpaView::pickDarkCircleRemover() {
    Sprite* remover = darkCircleRemover.get();
    // The opacity test keeps the tool out of use after its step, when moveDarkCircleRemover has
    // dimmed it.
    if (!hits(remover, touchPoint) || !isFree(remover) || remover->getOpacity() != 255) return false;
    closeEye();
    if (toolProbe) toolProbe->setScale(0.5f);
    voiceFor(12, "no more dark circles.mp3");
    tapSound();
    remover->setLocalZOrder(10);
    currentTool = kDarkCircleRemover;
    remover->setTexture("Spa_UseEye_Dark-CircleRemover.png");
    // Stamps go into whichever target is active, so it is switched to the eyes' own one. The old
    // target is cleared first so that no leftover copy stays on show.
    if (activeTexture != eyeDarkTexture.get()) {
        if (activeTexture) activeTexture->clear(0, 0, 0, 0);
        activeTexture = eyeDarkTexture.get();
    }
    // Copying once matters because a second capture would paint the dark circles back over the
    // parts already wiped.
    if (darkCircleCopied == 0) {
        // The dark circles now show only through their copy, which the
        // remover wipes for the rest of the visit.
        darkCircleCopied = 1;
        if (eyeDarkPart) eyeDarkPart->setLocalZOrder(-1);
        captureFaceCopy(eyeDarkPart.get(), eyeDarkTexture.get(), false);
    }
    return true;
}

bool SpaView::pickTweezer() {
    if (!hits(tweezer.get(), touchPoint) || !isFree(tweezer.get())) return false;
    closeEye();
    voiceFor(13, "use a twizzer.mp3");
    tapSound();
    if (toolProbe) toolProbe->setScale(0.1f);
    tweezer->setLocalZOrder(10);
    currentTool = kTweezer;
    tweezer->setTexture("Spa_UseTweeser_1.png");
    return true;
}

// The jar and the hand are put away first. As with the shower, the loop starts after voiceFor, so
// the hint can't cut it off.
bool SpaView::pickBlusher() {
    if (!hits(blusher.get(), touchPoint) || !isFree(blusher.get())) return false;
    jarBack();
    parkHand();
    closeEye();
    voiceFor(14, "this will glow the face.mp3");
    tapSound();
    loopSoundId = play("Powder.mp3", true);
    if (talkParticle) {
        talkParticle->setLocalZOrder(10);
        talkParticle->resetSystem();
    }
    blusher->setLocalZOrder(10);
    currentTool = kBlusher;
    blusher->setTexture("Spa_UseBlusher.png");
    return true;
}

// Lifts the jar but sets no tool. The cream is spread by the hand, which pickHand turns into
// kCreamHand on a later touch.
bool SpaView::pickCream() {
    if (!hits(creamJar.get(), touchPoint) || !isFree(creamJar.get())) return false;
    creamJar->setAnchorPoint(Vec2(0.5f, 0.5f));
    creamJar->setPositionY(creamJar->getPositionY() + 100 * designScale().sy);
    creamJar->runAction(wobble());
    closeEye();
    voiceFor(15, "apply the cream.mp3");
    tapSound();
    if (toolProbe) toolProbe->setScale(1);
    Show_faceDummy();
    if (applicatorHand) applicatorHand->setPosition(lowered(kHandStart));
    // Same method as the mask brush: the white layer goes to full opacity, a copy of the character
    // is captured, and the hand's strokes wipe that copy.
    if (whiteMask) whiteMask->setOpacity(255);
    captureFaceCopy(character.get(), activeTexture, true);
    return true;
}

// Takes the first free cucumber under the finger that isn't lying on an eye, checking left before
// right within each pair.
bool SpaView::pickCucumber() {
    for (int i = 0; i < kPairs; ++i) {
        for (bool left : {true, false}) {
            Sprite* cucumber = (left ? leftCucumbers : rightCucumbers)[i].get();
            const bool placed = left ? leftPlaced[i] : rightPlaced[i];
            if (!hits(cucumber, touchPoint) || !isFree(cucumber) || placed) continue;
            closeEye();
            tapSound();
            // Stored from 1 upwards to match the picture numbers: index 0 becomes pair 1 and
            // Spa_UseLeftCucumber_1.png. Users of chosenPair check its range and subtract 1.
            chosenPair = i + 1;
            cucumber->setLocalZOrder(10);
            cucumber->setTexture(getFormatedString(
                left ? "Spa_UseLeftCucumber_%d.png" : "Spa_UseRightCucumber_%d.png", i + 1));
            currentTool = left ? kLeftCucumber : kRightCucumber;
            return true;
        }
    }
    return false;
}

// --- touch-moved -------------------------------------------------------------------------

void SpaView::onTouchMoved(Touch* touch, Event* event) {
    // Sends the drag to the handler of the current tool. A handler whose step finishes calls
    // onTouchEnded itself, which clears currentTool, so later moves of the same finger fall
    // through to the default case.
    touchPoint = convertToNodeSpace(touch->getLocation());
    // Compares tool numbers as a range, so a tool added to the enumeration hides the buttons only
    // if it lies between kFoamHand and kBlusher.
    if (currentTool >= kFoamHand && currentTool <= kBlusher) HideUIBtn();
    switch (currentTool) {
        case kFoamHand:
            if (applicatorHand) applicatorHand->setPosition(touchPoint);
            Hide_Water_Drops();
            closeEye();
            // Tells the shower that foam is on the face, so its ticks shrink the bubbles instead
            // of counting towards the water drops.
            lastWash = kFoamHand;
            bubbleVisibleFun();
            break;
        case kTowel:
            moveTowel(touch, event);
            break;
        case kShower:
            if (shower) {
                shower->setPosition(touchPoint);
                if (showerParticle)
                    showerParticle->setPosition(touchPoint.x,
                                                touchPoint.y + shower->getContentSize().height - 35);
            }
            // A callback made anew in a touch first runs a frame later, so
            // restarting it on every move would starve it while the finger
            // keeps moving: it is started only when it is not running.
            if (!isScheduled(kShowerKey)) schedule([this](float) { showerCallback(); }, kShowerKey);
            break;
        case kMaskBrush:
            moveBrush(touch, event);
            break;
        case kPimpleRemover:
            movePimpleRemover(touch, event);
            break;
        case kMarkRemover:
            moveMarkRemover(touch, event);
            break;
        case kLeftCucumber:
        case kRightCucumber:
            moveCucumber(currentTool == kLeftCucumber);
            break;
        case kDarkCircleRemover:
            moveDarkCircleRemover(touch, event);
            break;
        case kTweezer:
            moveTweezer(touch, event);
            break;
        case kCreamHand:
            moveCream(touch, event);
            break;
        case kBlusher:
            moveBlusher(touch, event);
            break;
        default:
            break;
    }
    // Runs after every move, whatever the tool, so the second cucumber starts the return as soon
    // as it lands and not when the finger lifts.
    cucumberCheck();
}

void SpaView::cucumberCheck() {
    if (!leftEyeCovered || !rightEyeCovered) return;
    // Repeated calls do no harm, since ToolCompleteFun ignores a step already marked.
    ToolCompleteFun(11);
    // The engine's schedule-once restarts a pending timer: ask first, so a
    // second request leaves the return where it was.
    if (!isScheduled(kCucumberKey)) scheduleOnce([this](float) { cucumberVisibleFun(); }, 1.0f, kCucumberKey);
}

// Wipes the water drops that the probe touches and ends the drag once the last one is gone.
void SpaView::moveTowel(Touch* touch, Event* event) {
    if (!towel || !toolProbe) return;
    towel->setPosition(touchPoint);
    toolProbe->setPosition(touchPoint.x, touchPoint.y + toolProbe->getContentSize().height + 100);
    if (toolProbe->getBoundingBox().intersectsRect(faceArea())) rubSound("towel RUB.mp3", kTowelThrottle);
    for (RefPtr<Sprite>& drop : dropSprites) {
        // Hidden drops are skipped, so a drop adds to wipedDrops once per showing, however often
        // the towel passes over it.
        if (!drop || !drop->isVisible() || !meets(drop.get(), toolProbe.get())) continue;
        drop->setVisible(false);
        ++wipedDrops;
    }
    if (wipedDrops != kDrops) return;
    Hide_Water_Drops();
    const int step = towelStepOf(currentPage);
    // The towel goes home either way, but the step is credited only if the page has a towel step
    // and the steps it depends on are done.
    if (step >= 0 && prerequisitesMet(step, stepDone)) ToolCompleteFun(step);
    onTouchEnded(touch, event);
}

void SpaView::moveBrush(Touch* touch, Event* event) {
    Sprite* brush = currentBrush();
    if (!brush || !toolProbe) return;
    const Size size = brush->getContentSize();
    // Moves the contact box from the finger to the brush's upper left. With a 100 by 200 picture
    // and the finger at (300, 400), it lands at (270, 580). It must be in place before
    // maskVisibleFun tests it.
    toolProbe->setPosition(touchPoint.x - size.width / 2 + 20, touchPoint.y + size.height - 20);
    brush->setPosition(touchPoint);
    setSmoothRender(touch);
    if (!maskVisibleFun()) return;
    ToolCompleteFun(brushStepOf(currentPage));
    // Clearing what remains of the face copy removes the small unwiped patches between probes, so
    // the finished mask shows whole.
    if (activeTexture) activeTexture->clear(0, 0, 0, 0);
    onTouchEnded(touch, event);
}

// Moves each touched spot from the pimple stage to the mark stage. Several spots can change in one
// move.
void SpaView::movePimpleRemover(Touch* touch, Event* event) {
    if (!pimpleRemover || !toolProbe) return;
    pimpleRemover->setPosition(touchPoint);
    toolProbe->setPosition(touchPoint.x + 10, touchPoint.y + pimpleRemover->getContentSize().height - 5);
    for (int i = 0; i < kPimples; ++i) {
        if (pimpleStage[i] != kPimpleStage || !meets(pimpleSprites[i].get(), toolProbe.get())) continue;
        play("pimple remove.mp3");
        if (pimpleParticle) {
            pimpleParticle->setPosition(scaled(kFacePimplePosition[i]));
            pimpleParticle->resetSystem();
        }
        pimpleStage[i] = kMarkStage;
        pimpleSprites[i]->setTexture("Spa_FacePimple_Mark.png");
        if (pimpleRings[i]) pimpleRings[i]->setVisible(false);
    }
    // Slot 0 doubles as a flag: moveMarkRemover sets it once the marks are finished, and this tool
    // then has nothing left to complete.
    if (pimpleStage[0] == kMarksDoneStage) return;
    if (std::all_of(std::begin(pimpleStage), std::end(pimpleStage), [](int s) { return s == kMarkStage; })) {
        ToolCompleteFun(9);
        onTouchEnded(touch, event);
    }
}

void SpaView::moveMarkRemover(Touch* touch, Event* event) {
    if (!markRemover || !toolProbe) return;
    markRemover->setPosition(touchPoint);
    toolProbe->setPosition(touchPoint.x + 5, touchPoint.y + markRemover->getContentSize().height - 10);
    for (int i = 0; i < kPimples; ++i) {
        if (pimpleStage[i] != kMarkStage || !meets(pimpleSprites[i].get(), toolProbe.get())) continue;
        play("pimple remove.mp3");
        if (pimpleParticle) {
            pimpleParticle->setPosition(scaled(kFacePimplePosition[i]));
            pimpleParticle->resetSystem();
        }
        pimpleStage[i] = kGoneStage;
        // Scale 0 hides the spot, while the new stage keeps both removers from treating it again.
        pimpleSprites[i]->setScale(0);
        if (pimpleRings[i]) {
            pimpleRings[i]->setVisible(false);
            pimpleRings[i]->stopAllActions();
        }
    }
    if (pimpleStage[0] == kMarksDoneStage) return;
    if (std::all_of(std::begin(pimpleStage), std::end(pimpleStage), [](int s) { return s == kGoneStage; })) {
        ToolCompleteFun(10);
        // Written before onTouchEnded so that a later drag returns at the check above instead of
        // finishing the step a second time.
        pimpleStage[0] = kMarksDoneStage;
        onTouchEnded(touch, event);
    }
}

// Carries a cucumber until it touches an uncovered eye, then lays it there. Either cucumber of a
// pair may be dropped on either eye.
void SpaView::moveCucumber(bool left) {
    if (chosenPair < 1 || chosenPair > kPairs) return;
    const int i = chosenPair - 1;
    Sprite* dragged = (left ? leftCucumbers : rightCucumbers)[i].get();
    if (!dragged) return;
    const DesignScale d = designScale();
    // Held I5_Height above the finger, so the cucumber stays visible while it is dragged.
    dragged->setPosition(touchPoint.x, touchPoint.y + static_cast<float>(I5_Height));
    dragged->setLocalZOrder(100);
    const Rect leftEye(kLeftEyeTarget.x * d.sx, kLeftEyeTarget.y * d.sy, kEyeTargetSide, kEyeTargetSide);
    const Rect rightEye(kRightEyeTarget.x * d.sx, kRightEyeTarget.y * d.sy, kEyeTargetSide, kEyeTargetSide);
    const Vec2 leftRest(kLeftEyeRest.x * d.sx - 20, kLeftEyeRest.y * d.sy - 10);
    const Vec2 rightRest(kRightEyeRest.x * d.sx + 20, kRightEyeRest.y * d.sy - 10);
    const Rect box = dragged->getBoundingBox();
    // The left eye is tested first, so a box that overlaps both open eyes goes to the left one. An
    // eye already covered is ignored.
    const bool onLeft = box.intersectsRect(leftEye) && !leftEyeCovered;
    const bool onRight = !onLeft && box.intersectsRect(rightEye) && !rightEyeCovered;
    if (!onLeft && !onRight) return;
    closeEye();
    play("Cucumber put.mp3");
    // Whichever of the pair was dropped, the cucumber for that eye lies on it.
    const bool draggedFits = left == onLeft;
    if (draggedFits) {
        dragged->setPosition(onLeft ? leftRest : rightRest);
    } else {
        Sprite* partner = (left ? rightCucumbers : leftCucumbers)[i].get();
        if (partner) {
            partner->setPosition(onLeft ? leftRest : rightRest);
            partner->setTexture(getFormatedString(
                left ? "Spa_UseRightCucumber_%d.png" : "Spa_UseLeftCucumber_%d.png", i + 1));
        }
        dragged->setTexture(getFormatedString(
            left ? "Spa_PanelLeftCucumber_%d.png" : "Spa_PanelRightCucumber_%d.png", i + 1));
        dragged->setPosition(lowered((left ? kLeftCucumberSlots : kRightCucumberSlots)[i]));
    }
    // The flags follow the eye and not the dragged side, because after a swap it is the partner
    // that lies there. An eye and its placed flag are set together, so a partner being moved can't
    // already be lying on that eye.
    if (onLeft) {
        leftEyeCovered = true;
        leftPlaced[i] = true;
    } else {
        rightEyeCovered = true;
        rightPlaced[i] = true;
    }
    // With no tool set, lifting the finger skips putToolBack, which would send the dragged
    // cucumber back to the panel.
    currentTool = kNoTool;
}

void SpaView::moveDarkCircleRemover(Touch* touch, Event* event) {
    Sprite* remover = darkCircleRemover.get();
    if (!remover || !toolProbe) return;
    const Size size = remover->getContentSize();
    // Must match the stamp offset that setSmoothRender uses for this tool; otherwise probes would
    // be counted where nothing was wiped.
    toolProbe->setPosition(touchPoint.x - size.width / 2.5f, touchPoint.y + size.height - 20);
    remover->setPosition(touchPoint);
    setSmoothRender(touch);
    if (!maskVisibleFun()) return;
    remover->setOpacity(kDimmed);
    if (activeTexture) activeTexture->clear(0, 0, 0, 0);
    ToolCompleteFun(12);
    onTouchEnded(touch, event);
}

// Pulls at most one hair per move and completes the step with the last one.
void SpaView::moveTweezer(Touch* touch, Event* event) {
    if (!tweezer || !toolProbe) return;
    const float raise = static_cast<float>(I5_Height);
    tweezer->setPosition(touchPoint.x, touchPoint.y + raise);
    const Size size = tweezer->getContentSize();
    toolProbe->setPosition(touchPoint.x - size.width / 2, touchPoint.y + size.height / 3 + raise);
    if (hairsPicked == kHairsAllPicked) return;
    for (int i = 0; i < kHairs; ++i) {
        Sprite* hair = eyebrowHairs[i].get();
        // The mark is checked rather than the sprite's position, since a plucked hair is still
        // flying past and could touch the probe again.
        if (hairMark[i] != kHairOnFace || !meets(hair, toolProbe.get())) continue;
        play("eyebrow hair pick.mp3");
        Animation* pluck = Animation::create();
        pluck->addSpriteFrameWithFile("Spa_UseTweeser_1.png");
        pluck->addSpriteFrameWithFile("Spa_UseTweeser_2.png");
        pluck->setDelayPerUnit(0.3f);
        tweezer->runAction(Animate::create(pluck));
        // The hair hops 100 units up while turning once, then drops 2000 units in a second, which
        // carries it away from the face.
        hair->runAction(Sequence::create(
            Spawn::create(JumpBy::create(0.5f, Vec2(0, 0), 100, 1), RotateBy::create(0.5f, 360)),
            MoveBy::create(1.0f, Vec2(0, -2000))));
        hairMark[i] = kHairPulled;
        hair->setTag(kHairPulled);
        ++hairsPicked;
        break;
    }
    if (hairsPicked != kHairs) return;
    ToolCompleteFun(13);
    // Replaces the count with a marker, so a later drag moves the tweezer but leaves at the check
    // above the loop.
    hairsPicked = kHairsAllPicked;
    onTouchEnded(touch, event);
}

void SpaView::moveCream(Touch* touch, Event* event) {
    if (applicatorHand) applicatorHand->setPosition(touchPoint);
    // The cream is stamped right at the finger, so the probe sits there too, without the offset of
    // the other wiping tools.
    if (toolProbe) toolProbe->setPosition(touchPoint);
    setSmoothRender(touch);
    if (!maskVisibleFun()) return;
    ToolCompleteFun(15);
    if (dirtMasks[2]) dirtMasks[2]->setOpacity(0);
    onTouchEnded(touch, event);
}

void SpaView::moveBlusher(Touch* touch, Event* event) {
    if (!blusher) return;
    blusher->setPosition(touchPoint);
    if (talkParticle)
        talkParticle->setPosition(touchPoint.x, touchPoint.y + blusher->getContentSize().height / 2);
    const DesignScale d = designScale();
    const Rect blushArea(kBlushAreaOrigin.x * d.sx, kBlushAreaOrigin.y * d.sy, kBlushAreaSize.width,
                         kBlushAreaSize.height);
    if (!blusher->getBoundingBox().intersectsRect(blushArea)) return;
    // Counts moves that touch the blush area, not time. Equality makes the step fire once, on the
    // move that reaches the target. putToolBack resets the count, so the rubs must come from one
    // drag.
    if (++blushRubs != kBlushRubsForStep) return;
    ToolCompleteFun(14);
    onTouchEnded(touch, event);
}

// --- touch-ended -------------------------------------------------------------------------

void SpaView::onTouchEnded(Touch*, Event*) {
    // Runs when the finger lifts and also from a move handler whose step has just finished. In the
    // second case the real lift comes later, finds no tool and only repeats the checks below.
    ShowUIBtn();
    if (currentTool != kNoTool) {
        putToolBack();
        currentTool = kNoTool;
    }
    // The flag means that the celebration is still owed, so each lift tries again until
    // CompleteView clears it.
    if (stepDone[kCelebrationPending]) CompleteView();
    // With exactly one eye covered neither branch runs, so the eyes stay closed under the first
    // cucumber.
    if (leftEyeCovered && rightEyeCovered)
        cucumberCheck();
    else if (!leftEyeCovered && !rightEyeCovered)
        openEye();
}

void SpaView::sendBack(Sprite* tool, const Vec2& spot, const std::string& picture) {
    if (!tool) return;
    // The panel picture and the layer order of 0 come back after the glide, so the tool keeps its
    // in-use look and stays in front on the way. Until the sequence ends, isFree rejects the tool.
    tool->runAction(Sequence::create(MoveTo::create(kBackTime, lowered(spot)),
                                     FxImageChange::create(picture, 0), FxZorderLocal::create(0)));
}

void SpaView::putToolBack() {
    const int tool = currentTool;
    // The cream hand is handled apart from the table of return spots. Its white layer and face
    // copy are dropped here, so a drag that stops early has to start again from the jar.
    if (tool == kCreamHand) {
        jarBack();
        parkHand();
        openEye();
        if (whiteMask) whiteMask->setOpacity(0);
        if (activeTexture) activeTexture->clear(0, 0, 0, 0);
        return;
    }
    if (tool == kLeftCucumber || tool == kRightCucumber) {
        if (chosenPair < 1 || chosenPair > kPairs) return;
        const int i = chosenPair - 1;
        const bool left = tool == kLeftCucumber;
        sendBack((left ? leftCucumbers : rightCucumbers)[i].get(),
                 (left ? kLeftCucumberSlots : kRightCucumberSlots)[i],
                 getFormatedString(left ? "Spa_PanelLeftCucumber_%d.png" : "Spa_PanelRightCucumber_%d.png",
                                   i + 1));
        return;
    }
    const ReturnSpot* back = returnSpotOf(tool);
    if (!back) return;  // the foam hand stays where it was left
    Sprite* sprite = nullptr;
    std::string picture = back->picture;
    switch (tool) {
        case kTowel:
            openEye();
            if (toolProbe) toolProbe->setPosition(kParked, kParked);
            sprite = towel.get();
            break;
        case kShower:
            parkHand();
            openEye();
            AudioEngine::getInstance().stopEffect(loopSoundId);
            // Without this the wash would go on every frame after the shower is back in the panel.
            unschedule(kShowerKey);
            sprite = shower.get();
            break;
        case kMaskBrush:
            openEye();
            sprite = currentBrush();
            // The brush's table entry is a pattern: mask set 0 fills in the number 1.
            picture = getFormatedString(back->picture, maskSet + 1);
            break;
        case kPimpleRemover:
        case kMarkRemover:
            openEye();
            for (RefPtr<Sprite>& ring : pimpleRings)
                if (ring) ring->setVisible(false);
            sprite = (tool == kPimpleRemover ? pimpleRemover : markRemover).get();
            break;
        case kDarkCircleRemover:
            openEye();
            sprite = darkCircleRemover.get();
            break;
        case kTweezer:
            openEye();
            sprite = tweezer.get();
            break;
        case kBlusher:
            openEye();
            AudioEngine::getInstance().stopEffect(loopSoundId);
            if (talkParticle) talkParticle->stopSystem();
            // Rubs don't add up over several drags; lifting the finger starts the count again.
            blushRubs = 0;
            sprite = blusher.get();
            break;
        default:
            break;
    }
    sendBack(sprite, back->spot, picture);
    if (tool == kShower && showerParticle) {
        showerParticle->stopSystem();
        showerParticle->setVisible(false);
    }
}

// --- the shower's wash and the celebration -----------------------------------------------

void SpaView::showerCallback() {
    // Runs each frame while the shower is held. showerVisibleFun returns true just on the tick
    // that finishes washing off foam or a mask, and the rest of this method ends the drag at that
    // moment.
    if (!showerVisibleFun()) return;
    // The same wash counts for a different step on each page, and only if the foam or mask step it
    // follows is done: step 0 leads to 4, 7 to 5 and 8 to 6.
    if (currentPage == 0 && stepDone[0])
        ToolCompleteFun(4);
    else if (currentPage == 1 && stepDone[7])
        ToolCompleteFun(5);
    else if (currentPage == 3 && stepDone[8])
        ToolCompleteFun(6);
    openEye();
    AudioEngine::getInstance().stopEffect(loopSoundId);
    unschedule(kShowerKey);
    sendBack(shower.get(), kShowerSpot, "Spa_Shower.png");
    if (showerParticle) {
        showerParticle->stopSystem();
        showerParticle->setVisible(false);
    }
    // The finger may still be down. Clearing the tool stops its moves from driving the shower, and
    // the later lift brings back the buttons and tries the celebration.
    currentTool = kNoTool;
}

void SpaView::CompleteView() {
    // These steps are marked without praise before the check, so they can't hold up the
    // celebration.
    for (int step : kSilentSteps) stepDone[step] = true;
    for (int step : kCelebrationSteps)
        if (!stepDone[step]) return;
    // While this action waits or runs, the background counts as busy and rubSound stays quiet, so
    // no rubbing noise covers the closing voice.
    if (background)
        background->runAction(Sequence::create(
            DelayTime::create(1.0f),
            FxSoundAction::create("feeling much better now thank you so much for your  help.mp3", 3.67f, 0)));
    play("PARTICLE.mp3");
    if (phaseCompleteParticle) phaseCompleteParticle->resetSystem();
    if (homeButton) {
        const float sx = homeButton->getScaleX(), sy = homeButton->getScaleY();
        // ScaleBy multiplies: a button at scale 1 shrinks to 0.9. ScaleTo then returns to the
        // remembered scale, so the endless pulse doesn't drift.
        homeButton->runAction(RepeatForever::create(
            Sequence::create(ScaleBy::create(0.5f, sx - 0.1f, sy - 0.1f), ScaleTo::create(0.5f, sx, sy))));
    }
    // Cleared only after the celebration has started. The early return above leaves it set, so a
    // visit with steps missing is tried again at the next lift.
    stepDone[kCelebrationPending] = false;
}

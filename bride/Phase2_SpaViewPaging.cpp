// The face spa's panel paging, completion, leaving and canvas preparation.
#include <algorithm>
#include <cmath>

#include "app/Globals.h"
#include "app/RoundFade.h"
#include "bride/BrideScenes.h"
#include "bride/Phase2_SpaView.h"
#include "common/HelperFunctions.h"
#include "common/HintAnimation.h"
#include "common/ParticleSetup.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/render/Renderer.h"
#include "engine/scene/RenderTarget.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using namespace vx;

namespace {

// Far outside the face and the panel, so a sprite parked here meets nothing in the box tests
// although it is still in the scene and may still be visible.
constexpr float kParked = 100000;

// Plays once and drops the sound's id, so a sound started here can't be stopped singly; it ends by
// itself or with stopAllEffects.
void play(const char* file) {
    AudioEngine::getInstance().playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

// The press squash of a button or arrow: 0.4 s in all, during which an arrow
// does not answer again.
FiniteTimeAction* pressSquash() {
    // Both steps scale to absolute sizes, not by a factor, so a second squash started during the
    // first still ends at the resting size (d.sx, scaleY * d.sy).
    const DesignScale d = designScale();
    return Sequence::create(ScaleTo::create(0.2f, 0.9f * d.sx, 0.9f * scaleY * d.sy),
                            ScaleTo::create(0.2f, d.sx, scaleY * d.sy));
}

}  // namespace

// --- touch-began: buttons and arrows ----------------------------------------------

bool Phase2_SpaView::onTouchBegan(Touch* touch, Event*) {
    // One touch is needed in two spaces: the tool icons are tested in the page layer's space, the
    // buttons, arrows and laid eye masks in this layer's. Buttons and arrows come first and keep
    // the touch from the tools. The result is true even when nothing was hit, so that the moves
    // and the end of the touch arrive too; rubbing with a soap chosen earlier depends on that.
    const Vec2 location = touch->getLocation();
    const Vec2 pagePoint = pageLayer[pageNo]->convertToNodeSpace(location);
    touchPoint = convertToNodeSpace(location);
    restartUpdate();
    if (!buttonsAndArrows(pagePoint)) toolsBegan(pagePoint);
    return true;
}

// Turning a page or finishing a clay mask stops the per-frame update that does the rinsing, so
// each new touch starts it again. Unscheduling first keeps it from being registered twice.
void Phase2_SpaView::restartUpdate() {
    unscheduleUpdate();
    scheduleUpdate();
}

// Returns true when the touch is used up. An arrow that is dimmed or busy does not use it up: the
// tests go on and the touch may still reach a tool.
bool Phase2_SpaView::buttonsAndArrows(const Vec2&) {
    if (homeButton->getBoundingBox().containsPoint(touchPoint)) {
        leaveAfterTap(homeButton, &Phase2_SpaView::navigateToLevel);
        return true;
    }
    if (nextButton->getBoundingBox().containsPoint(touchPoint)) {
        leaveAfterTap(nextButton, &Phase2_SpaView::navigateToNext);
        return true;
    }
    if (panelNextArrow->getBoundingBox().containsPoint(touchPoint) && arrowAnswers(panelNextArrow)) {
        turnPage(+1);
        return true;
    }
    if (panelPrevArrow->getBoundingBox().containsPoint(touchPoint) && arrowAnswers(panelPrevArrow)) {
        turnPage(-1);
        return true;
    }
    return false;
}

// The 0.5 s wait lets the 0.4 s squash finish before the scene goes. Input is switched off
// meanwhile, so a second tap can't start another leave.
void Phase2_SpaView::leaveAfterTap(Sprite* button, void (Phase2_SpaView::*go)()) {
    play("Other button.mp3");
    squash(button);
    Touch_Disable();
    scheduleOnce([this, go](float) { (this->*go)(); }, 0.5f, "leave");
}

void Phase2_SpaView::squash(Node* node) {
    node->runAction(pressSquash());
}

// Dimmed at the ends of the panel, busy while squashing, and locked while a
// tool keeps the background busy.
bool Phase2_SpaView::arrowAnswers(Sprite* arrow) const {
    // The background runs bare delays as a clock: 1.1 s after a painted mark, 1 s after a towel
    // rub, 0.5 s after a plucked hair and 1.5 s after an eye mask comes off. A running delay means
    // the tool is still at work.
    return arrow->getOpacity() == 255 && arrow->getNumberOfRunningActions() == 0 &&
           background->getNumberOfRunningActions() == 0;
}

// The old page's work is reset before pageNo changes, and the icons are shown after it, since
// Next_Previous_Touch reads the new number. Going forward from 2 gives 3 and then 4; going back
// from 4 gives 3 and then 2. Nothing here clamps the number: the dimmed arrows on pages 1 and 8
// keep it in range.
void Phase2_SpaView::turnPage(int delta) {
    EyeOpen();
    resetAllInNextPrev();
    play("Other button.mp3");
    squash(delta > 0 ? panelNextArrow : panelPrevArrow);
    pageNo += delta;
    // Page 3's tools are never offered.
    if (pageNo == 3) pageNo += delta;
    Next_Previous_Touch();
}

// Icons of all pages are shrunk to nothing, which also takes them out of the touch tests, and then
// the icons of the current page grow in. Their actions are stopped first, or an icon still on its
// way back from the hand would grow again on the wrong page.
void Phase2_SpaView::Next_Previous_Touch() {
    const DesignScale d = designScale();
    for (int id = 1; id <= spa::kTools; ++id) {
        toolIcon[id]->stopAllActions();
        toolIcon[id]->setScale(0);
    }
    // kPageTools has rows 0 to 8, so a page beyond 8 would read outside it.
    if (pageNo < 1 || pageNo > spa::kPages) return;
    // Only the end pages and their neighbours touch the arrows: page 1 dims the back arrow and
    // page 2 lights it again, pages 8 and 7 do the same for the forward arrow. This is enough
    // because paging can't jump over a neighbour.
    switch (pageNo) {
        case 1:
            panelPrevArrow->setOpacity(150);
            break;
        case 2:
            panelPrevArrow->setOpacity(255);
            break;
        case 7:
            panelNextArrow->setOpacity(255);
            break;
        case 8:
            panelNextArrow->setOpacity(150);
            break;
        default:
            break;
    }
    const spa::Page& onPage = spa::kPageTools[pageNo];
    for (int id = onPage.firstTool; id <= onPage.lastTool; ++id)
        toolIcon[id]->runAction(ScaleTo::create(0.2f, d.sx, scaleY * d.sy));
    // The eye check runs ten times a second on page 5. Pages 4 and 6 are the ways out of it, so
    // they stop the timer; left running, it would keep opening the eyes that other tools close.
    if (pageNo == 5)
        schedule([this](float) { checkEyeMaskVisible(); }, 0.1f, "checkEyeMaskVisible");
    else if (pageNo == 4 || pageNo == 6)
        unschedule("checkEyeMaskVisible");
}

// Drops work in progress but keeps the done flags, so finished steps survive paging while
// half-finished foam, masks and drops start over.
void Phase2_SpaView::resetAllInNextPrev() {
    const DesignScale d = designScale();
    // With no tool selected, the end of the touch that hit the arrow has nothing to put back.
    selectedTool = 0;
    maskPainted = 0;
    foamReady = 0;
    for (int i = 1; i <= 5; ++i) {
        hint2[i]->HideRoundHint();
        hint[i]->HideRoundHint();
    }
    masksTakenOff = 0;
    eyesOpen->stopAllActions();
    eyesClosed->stopAllActions();
    eyesClosed->setVisible(false);
    eyesOpen->setVisible(true);
    eyeBlink();
    eyeBlink();
    unscheduleUpdate();
    clearCanvas(maskCanvas);
    maskedEyes = 0;
    // The count goes back to full along with the hidden drops. Left at 0, it would let the next
    // towel finish its step without wiping anything.
    dropsLeft = spa::kDrops;
    masksTakenOff = 0;
    hideDrops();
    unscheduleUpdate();
    coveredCount = 0;
    bubbleCount = 0;
    // A towel answers only at opacity 255, so at 150 it waits until a rinse raises it.
    for (int id : {5, 8, 15}) toolIcon[id]->setOpacity(150);
    maskSprite->setVisible(false);
    maskSprite->setOpacity(255);
    glowPack->setOpacity(255);
    // A mark's scale is its state: d.avg means not yet covered, 0 means covered.
    for (Sprite* mark : coverageMarks) mark->setScale(d.avg);
    for (Sprite* bubble : bubbles) {
        bubble->setVisible(false);
        bubble->setOpacity(255);
    }
    eyeMaskLeft->setVisible(false);
    eyeMaskRight->setVisible(false);
    // Pieces laid on an eye have opacity 0 and would be refused at the next pick-up, so the
    // zero-length actions make them opaque again and park them.
    for (int id : spa::kEyePieces) {
        toolIcon[id]->stopAllActions();
        toolInHand[id]->runAction(FadeIn::create(0));
        toolInHand[id]->runAction(Place::create(Vec2(kParked, kParked)));
        toolIcon[id]->runAction(ScaleTo::create(0, 0));
    }
}

void Phase2_SpaView::hideDrops() {
    for (int i = 0; i < spa::kDrops; ++i) {
        Sprite* drop = waterDrops[i];
        drop->setTag(0);
        drop->setOpacity(0);
        drop->setVisible(false);
        // A drop's endless loop contains a Show, which would bring the drop back if it went on
        // running.
        drop->stopAllActions();
        drop->setPosition(dropPoints[i]);
    }
}

void Phase2_SpaView::Hide_Water_Drops() {
    dropsLeft = spa::kDrops;
    hideDrops();
}

// --- completion -------------------------------------------------------------------

Phase2_SpaView::Steps Phase2_SpaView::steps() const {
    // The list is positional and its values are all flags, so two swapped entries would still
    // compile. Keep the order in step with Steps; setSteps copies by name and has no such risk.
    return {soapDone,      shower1Done,     towel1Done,     blueMaskDone, towel2Done,  shower2Done,
            pimplesDone,   marksDone,       orangeMaskDone, towel3Done,   shower3Done, eyeMaskDone,
            noseStripDone, darkCirclesDone, eyebrowsDone,   glowPackDone, powderDone};
}

void Phase2_SpaView::setSteps(const Steps& s) {
    soapDone = s.soapDone;
    shower1Done = s.shower1Done;
    towel1Done = s.towel1Done;
    blueMaskDone = s.blueMaskDone;
    towel2Done = s.towel2Done;
    shower2Done = s.shower2Done;
    pimplesDone = s.pimplesDone;
    marksDone = s.marksDone;
    orangeMaskDone = s.orangeMaskDone;
    towel3Done = s.towel3Done;
    shower3Done = s.shower3Done;
    eyeMaskDone = s.eyeMaskDone;
    noseStripDone = s.noseStripDone;
    darkCirclesDone = s.darkCirclesDone;
    eyebrowsDone = s.eyebrowsDone;
    glowPackDone = s.glowPackDone;
    powderDone = s.powderDone;
}

// Repeats on a timer until every step is done, then unschedules itself, so the burst, the voice
// and the endless pulse of the next button start once and don't pile up.
void Phase2_SpaView::viewComplete() {
    // Earned on page 3, which the panel never opens.
    pimplesDone = true;
    marksDone = true;
    const bool all = soapDone && towel1Done && blueMaskDone && towel2Done && orangeMaskDone && towel3Done &&
                     noseStripDone && darkCirclesDone && eyebrowsDone && glowPackDone && powderDone &&
                     shower1Done && shower2Done && shower3Done && eyeMaskDone && pimplesDone && marksDone;
    if (!all) return;
    prtcl_P2->ResetParticle(true, Vec2(384, 512), 0.1f);
    unschedule("viewComplete");
    play("WOW MY FACE LOOKS SO BEAUTIFUL NOW .mp3");
    const DesignScale d = designScale();
    nextButton->runAction(
        RepeatForever::create(Sequence::create(ScaleTo::create(0.2f, 0.9f * d.sx, 0.9f * d.sy * scaleY),
                                               ScaleTo::create(0.2f, d.sx, scaleY * d.sy))));
}

// --- leaving, sounds, input -----------------------------------------------------------

namespace {

// Takes a function instead of a finished scene, so the next scene is built after the running
// sounds, looped ones included, have been stopped. If no transition comes back, the current scene
// stays.
void replaceWithRoundFade(Scene* (*make)()) {
    AudioEngine::getInstance().stopAllEffects();
    if (Scene* scene = TransitionRoundFade::create(1.0f, make()))
        Director::getInstance()->replaceScene(scene);
}

}  // namespace

void Phase2_SpaView::navigateToLevel() {
    replaceWithRoundFade(&bride::hubScene);
}

void Phase2_SpaView::navigateToNext() {
    replaceWithRoundFade(&bride::makeupScene);
}

void Phase2_SpaView::Start_Vocal() {
    play("IT'S TIME FOR THE SPA TREATMENT.mp3");
}

void Phase2_SpaView::Entry_Sound() {
    play("SELECT YOUR FAVORITE SOAP .mp3");
}

void Phase2_SpaView::Tap_Sound() {
    play("Tap button.mp3");
}

// The early return makes a second call harmless: one listener is kept, and a key release is not
// reported twice.
void Phase2_SpaView::EnabledKeyBack() {
    if (keyListener) return;
    keyListener = EventListenerKeyboard::create();
    keyListener->onKeyReleased = [this](int code, Event* event) { onKeyReleased(code, event); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keyListener, this);
}

void Phase2_SpaView::onKeyReleased(int, Event*) {}

void Phase2_SpaView::Touch_Enable() {
    Director::getInstance()->getEventDispatcher()->setEnabled(true);
}

// Acts on the Director's dispatcher and not on this layer alone. It is a plain switch, not a
// counter: one Touch_Enable undoes any number of calls, so callers schedule that for when their
// animation is over.
void Phase2_SpaView::Touch_Disable() {
    Director::getInstance()->getEventDispatcher()->setEnabled(false);
}

void Phase2_SpaView::hideUI() {
    nextButton->setVisible(false);
    homeButton->setVisible(false);
}

void Phase2_SpaView::showUI() {
    nextButton->setVisible(true);
    homeButton->setVisible(true);
}

// --- the eyes -----------------------------------------------------------------------

void Phase2_SpaView::EyeOpen() {
    // Clearing this count means that opening the eyes starts a new round of taking masks off. Code
    // that needs the count must read it before calling here.
    masksTakenOff = 0;
    eyesOpen->stopAllActions();
    eyesClosed->stopAllActions();
    eyesClosed->setVisible(false);
    eyesOpen->setVisible(true);
    eyeBlink();
}

// The blink loops are stopped first, or within about 3 s they would swap the pictures back.
void Phase2_SpaView::EyeClose() {
    eyesOpen->stopAllActions();
    eyesClosed->stopAllActions();
    eyesClosed->setVisible(true);
    eyesOpen->setVisible(false);
}

// Two loops of equal length, 3.2 s, run opposite each other: at 3.0 s the closed eyes show and the
// open ones hide, at 3.2 s they swap back. They must be started together to stay in step, and the
// caller sets which picture shows at the start.
void Phase2_SpaView::eyeBlink() {
    eyesOpen->stopAllActions();
    eyesClosed->stopAllActions();
    eyesClosed->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(3.0f), Show::create(), DelayTime::create(0.2f), Hide::create())));
    eyesOpen->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(3.0f), Hide::create(), DelayTime::create(0.2f), Show::create())));
}

// --- the canvases -------------------------------------------------------------------

void Phase2_SpaView::reset() {
    prepareCanvas(maskCanvas, maskSprite, true);
}

void Phase2_SpaView::reset2() {
    prepareCanvas(glowCanvas, glowPack, false);
}

// The canvas tag is its state: 1 asks for a new snapshot, 2 means one is in use. Taking the brush
// up again with tag 2 returns early, so strokes already made are kept.
void Phase2_SpaView::prepareCanvas(RenderTarget* canvas, Sprite* revealed, bool withGlow) {
    if (!canvas || canvas->getTag() != 1) return;
    revealed->setOpacity(255);
    canvas->setTag(2);
    canvas->setVisible(true);
    canvas->clear(0, 0, 0, 0);
    // The snapshot is of the face as drawn in the layer, not squashed by the
    // scene's banner room.
    Scene* scene = Director::getInstance()->getRunningScene();
    const float sceneScaleY = scene ? scene->getScaleY() : 1.0f;
    if (scene) scene->setScaleY(1.0f);
    canvas->begin();
    canvas->drawNode(background);
    canvas->drawNode(faceLayer);
    // A glow pack already on the face must be part of the mask's snapshot, or it would seem to
    // vanish when the mask is taken up. Its canvas is drawn after it, to hide the parts not
    // painted yet.
    if (withGlow) {
        canvas->drawNode(glowPack);
        if (glowCanvas) canvas->drawNode(glowCanvas);
    }
    canvas->end();
    Renderer::getInstance().flush();
    if (scene) scene->setScaleY(sceneScaleY);
    showOnlyOver(canvas, revealed);
}

// Outside the picture it reveals, the snapshot only repeats what lies under
// it, so the canvas is drawn over that picture's box alone: a window-sized
// fill less each frame. Painting still goes into the whole canvas.
void Phase2_SpaView::showOnlyOver(RenderTarget* canvas, Sprite* revealed) {
    // Edges are rounded outwards to whole pixels and then clamped to the canvas. A box from 100.4
    // to 299.2 becomes 100 to 300: 200 wide, with its centre at 200, so the cut-out piece stays
    // where it was in the full picture.
    const Rect box = revealed->getBoundingBox();
    const float w = static_cast<float>(canvas->getPixelsWide()),
                h = static_cast<float>(canvas->getPixelsHigh());
    const float x0 = std::clamp(std::floor(box.getMinX()), 0.0f, w),
                x1 = std::clamp(std::ceil(box.getMaxX()), 0.0f, w);
    const float y0 = std::clamp(std::floor(box.getMinY()), 0.0f, h),
                y1 = std::clamp(std::ceil(box.getMaxY()), 0.0f, h);
    if (x1 <= x0 || y1 <= y0) return;
    // The canvas's own sprite shows the stored rows flipped, so a region
    // counted from the bottom row is the same rectangle of the texture.
    Sprite* shown = canvas->getSprite();
    shown->setTextureRect(Rect(x0, y0, x1 - x0, y1 - y0));
    shown->setPosition((x0 + x1) / 2, (y0 + y1) / 2);
}

// Tag 1 makes the next prepareCanvas take a fresh snapshot. With the canvas gone nothing covers
// the picture below, which is how a finished mask comes to show whole.
void Phase2_SpaView::clearCanvas(RenderTarget* canvas) {
    if (!canvas) return;
    canvas->clear(0, 0, 0, 0);
    canvas->setTag(1);
    // Nothing to show until it is prepared again; not drawing it saves two
    // full-window fills a frame.
    canvas->setVisible(false);
}

void Phase2_SpaView::clear() {
    unscheduleUpdate();
    clearCanvas(maskCanvas);
}

void Phase2_SpaView::clear2() {
    unscheduleUpdate();
    clearCanvas(glowCanvas);
}

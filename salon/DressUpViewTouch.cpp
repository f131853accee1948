// The dress-up at play: tools and pages, the hair and sari taps, dragging
// jewellery onto the character, the hue slider, praise and completion.
#include "app/Globals.h"
#include "app/RoundFade.h"
#include "app/demoClass.h"
#include "common/FxActions.h"
#include "common/HelperFunctions.h"
#include "common/HintAnimation.h"
#include "common/ParticleSetup.h"
#include "common/ServiceGlobals.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transition.h"
#include "salon/DressUpView.h"
#include "salon/SalonScenes.h"

using namespace vx;
using namespace salon;
using namespace salon::dressup;

namespace {

AudioEngine& audio() {
    return AudioEngine::getInstance();
}

// The returned id is what stopEffect needs later, so callers keep it for the prompt and praise
// voices and drop it for short taps.
unsigned int play(const char* file) {
    return audio().playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

EventDispatcher* dispatcher() {
    return Director::getInstance()->getEventDispatcher();
}

// Splits the tools by how a piece is put on: these two are worn at once by a tap and get no drag
// hint, while the others go through startDrag.
bool isTapTool(int tool) {
    return tool == kHairTool || tool == kSareeTool;
}

}  // namespace

// --- helpers ---------------------------------------------------------------------------

bool DressUpView::hits(Node* node) const {
    // Scale 0 is how pages hide buttons and thumbnails, so such a node must never take a touch.
    // The test uses _lastTouch, which the touch handlers therefore set before anything else.
    if (!node || node->getScaleX() == 0 || node->getScaleY() == 0) return false;
    return node->getBoundingBox().containsPoint(_lastTouch);
}

void DressUpView::lockTouch(float seconds) {
    // Switches off the Director's dispatcher, not just this layer's listener, so nothing gets
    // touches until EnableTouch runs.
    dispatcher()->setEnabled(false);
    // A new lock replaces a pending one, so the shorter of two never ends the longer early.
    unschedule("EnableTouch");
    scheduleOnce([this](float) { EnableTouch(); }, seconds, "EnableTouch");
}

void DressUpView::wobble(Node* thumbnail) {
    if (!thumbnail) return;
    // Repeats without end, so the thumbnail keeps a running action until stopThumbs ends it.
    // touchThumbnails relies on that to ignore a second tap on the choice already made.
    thumbnail->runAction(RepeatForever::create(Sequence::create(
        RotateTo::create(kWobbleStep, kWobbleLeft), RotateTo::create(kWobbleStep, kWobbleRight), nullptr)));
}

// Both ends of the range are included. The rotation is set back because a wobble can be cut off at
// any angle between -5 and 10 degrees.
void DressUpView::stopThumbs(int tool, int from, int to) {
    for (int s = from; s <= to && s < kRowSlots; ++s)
        if (Sprite* thumbnail = _thumbs[tool - 1][s].get()) {
            thumbnail->stopAllActions();
            thumbnail->setRotation(0);
        }
}

void DressUpView::showWornThumb(int tool) {
    const int worn = _wornByTool[tool];
    // Worn pieces count from 0 while slot 0 is the none thumbnail, so piece 3 sits in slot 4.
    // kNoneWorn (1000) has no thumbnail to bring back.
    if (worn == kNoneWorn || worn + 1 >= kRowSlots) return;
    if (Sprite* thumbnail = _thumbs[tool - 1][worn + 1].get()) thumbnail->setVisible(true);
}

void DressUpView::exitPulse(Sprite* button) {
    if (!button) return;
    // Relative to the button's own scale, so the mirrored next button stays mirrored.
    const float x = button->getScaleX(), y = button->getScaleY();
    button->runAction(RepeatForever::create(Sequence::create(ScaleTo::create(kExitStep, 0.9f * x, 0.9f * y),
                                                             ScaleTo::create(kExitStep, x, y), nullptr)));
}

void DressUpView::resetHue(int tool) {
    // The stored hue is cleared directly as well as through the slider, because valueChanged
    // writes to the slot of _currentTool and not to that of the tool passed here.
    Color_Piker[kTools[tool - 1].slot] = 0;
    if (_hueSlider) _hueSlider->setValue(0);
}

// --- touch -------------------------------------------------------------------------------

bool DressUpView::onTouchBegan(Touch* touch, Event*) {
    _lastTouch = convertToNodeSpace(touch->getLocation());

    if (hits(_menuButton.get())) {
        leave(_menuButton.get(), true);
    } else if (hits(_nextButton.get())) {
        leave(_nextButton.get(), false);
    }

    // An arrow is dimmed at the end of its range, and only a fully lit one reacts. This check is
    // what keeps _toolPage within 1 to 3; turnToolPage itself does not test it.
    if (_toolDownArrow && _toolDownArrow->getOpacity() == kLit && hits(_toolDownArrow.get()))
        turnToolPage(+1);
    else if (_toolUpArrow && _toolUpArrow->getOpacity() == kLit && hits(_toolUpArrow.get()))
        turnToolPage(-1);

    for (int t = 1; t <= kToolCount; ++t)
        if (hits(_toolButtons[t].get())) chooseTool(t);

    if (_thumbDownArrow && _thumbDownArrow->getOpacity() == kLit && hits(_thumbDownArrow.get()))
        turnThumbPage(+1);
    else if (_thumbUpArrow && _thumbUpArrow->getOpacity() == kLit && hits(_thumbUpArrow.get()))
        turnThumbPage(-1);

    // Comes after the tool and arrow checks on purpose. Both chooseTool and turnThumbPage leave
    // the thumbnails at scale 0 until a delayed action raises them, so the same touch cannot also
    // pick a thumbnail that is about to appear.
    touchThumbnails();
    return true;
}

void DressUpView::onTouchMoved(Touch* touch, Event*) {
    _lastTouch = convertToNodeSpace(touch->getLocation());
    if (!_isDragging) return;
    // Held above the finger, so the child sees the piece.
    if (Sprite* drag = dragPicture()) drag->setPosition(_lastTouch.x, _lastTouch.y + I5_Height);
}

void DressUpView::onTouchEnded(Touch* touch, Event*) {
    _lastTouch = convertToNodeSpace(touch->getLocation());
    if (!_isDragging) return;
    _isDragging = false;
    Sprite* drag = dragPicture();
    // What counts is whether the dragged picture covers the resting point of the worn piece, not
    // where the finger is, since the picture is held above the finger. A missing picture counts as
    // a missed drop.
    if (drag && drag->getBoundingBox().containsPoint(_dropPoint))
        all_tool_Last_work();
    else
        failedDrop();
}

void DressUpView::onTouchCancelled(Touch* touch, Event*) {
    _lastTouch = convertToNodeSpace(touch->getLocation());
    if (!_isDragging) return;
    _isDragging = false;
    failedDrop();
}

void DressUpView::leave(Sprite* button, bool home) {
    if (_touchListener) _touchListener->setEnabled(false);
    // Earlier sounds and layer actions are stopped first; done later, this would cut off the
    // button sound and cancel the delayed change to the hub started below.
    audio().stopAllEffects();
    stopAllActions();
    play(kOtherButton);
    exitPulse(button);
    if (!home) {
        if (Scene* photo = photoScene())
            if (Scene* fade = TransitionRoundFade::create(kNextRoundFade, photo))
                Director::getInstance()->replaceScene(fade);
        return;
    }
    // Touches stay off for the 0.4 seconds before the hub is fetched. The dispatcher belongs to
    // the Director and outlives this scene, so the callback has to switch it on again before the
    // next scene takes over.
    dispatcher()->setEnabled(false);
    runAction(Sequence::create(DelayTime::create(kHomeDelay), CallFunc::create([] {
                                   dispatcher()->setEnabled(true);
                                   demoClass::ShowFullScreenAd();
                                   if (Scene* hub = hubScene())
                                       if (Scene* fade = TransitionFade::create(kHomeFade, hub))
                                           Director::getInstance()->replaceScene(fade);
                               }),
                               nullptr));
}

void DressUpView::turnToolPage(int step) {
    Sprite* arrow = step > 0 ? _toolDownArrow.get() : _toolUpArrow.get();
    TapEffect(arrow);
    play(kArrowTap);
    lockTouch(kLongLock);
    play(kTapButton);
    // The page number must change before mainPanleUPDown, which reads it to choose the buttons and
    // dim the arrows.
    _toolPage += step;
    mainPanlescaleZero();
    mainPanleUPDown();
    play(kEntrySound);
}

void DressUpView::mainPanleUPDown() {
    // This method only raises buttons to scale 1 and never lowers any, so the buttons of the page
    // being left must already be at scale 0. A page outside 1 to 3 changes nothing.
    if (_toolPage < 1 || _toolPage > 3) return;
    for (int t = 1; t <= kToolCount; ++t)
        if (kTools[t - 1].page == _toolPage && _toolButtons[t]) _toolButtons[t]->setScale(1.0f);
    if (_toolDownArrow) _toolDownArrow->setOpacity(_toolPage == 3 ? kDimmed : kLit);
    if (_toolUpArrow) _toolUpArrow->setOpacity(_toolPage == 1 ? kDimmed : kLit);
}

void DressUpView::OFfMainbtn() {
    for (int t = 1; t <= kToolCount; ++t)
        if (_toolButtons[t]) _toolButtons[t]->setTexture(kTools[t - 1].normal);
}

void DressUpView::chooseTool(int tool) {
    Sprite* button = _toolButtons[tool].get();
    TapEffect(button);
    play(kMainPanelTap);
    lockTouch(kLongLock);
    // Set before the calls below, because the thumbnails, the hint and valueChanged all work on
    // _currentTool. With the old value, the slider would write this tool's hue into the previous
    // tool's slot.
    _currentTool = tool;
    _thumbPage = 0;
    subZero();
    nextAndPreviwsThumb();
    play(kEntrySound);
    // Puts every button back to its normal picture, so it has to run before the chosen one gets
    // its selected picture further down.
    OFfMainbtn();
    hint_work_hand();
    // Cuts off the previous tool's prompt, so two voices do not talk over each other when tools
    // are changed quickly.
    audio().stopEffect(_promptVoiceId);
    if (tool == kTikkaTool) {
        if (_hueSlider) _hueSlider->setScale(0);
    } else if (_hueSlider) {
        // Sends valueChanged even when the value is already there, which puts
        // the stored hue on the worn picture.
        _hueSlider->setValue(Color_Piker[kTools[tool - 1].slot]);
    }
    if (button) button->setTexture(kTools[tool - 1].selected);
    _promptVoiceId = play(kTools[tool - 1].prompt);
}

void DressUpView::turnThumbPage(int step) {
    Sprite* arrow = step > 0 ? _thumbDownArrow.get() : _thumbUpArrow.get();
    if (step < 0) subZero();
    TapEffect(arrow);
    play(kArrowTap);
    play(kTapButton);
    lockTouch(kShortLock);
    play(kEntrySound);
    _thumbPage += step;
    nextAndPreviwsThumb();
}

void DressUpView::subZero() {
    // Covers the rows of all tools, not just the current one, so changing tools leaves no
    // thumbnail of the old tool on the panel.
    for (auto& row : _thumbs)
        for (auto& thumbnail : row)
            if (thumbnail) thumbnail->setScale(0);
}

void DressUpView::nextAndPreviwsThumb() {
    subZero();
    play(kEntrySound);
    const int tool = _currentTool;
    if (tool < 1 || tool > kToolCount) return;
    const int pages = pageCount(tool);
    // For a page out of range the panel stays empty and the arrows keep their state, since the
    // thumbnails were already scaled to 0 above.
    if (_thumbPage < 0 || _thumbPage >= pages) return;
    const PageRange range = pageRange(tool, _thumbPage);
    // Each thumbnail is at full size after 0.2 + 0.1 = 0.3 seconds. The shortest lock set by the
    // callers is 0.5 seconds, so the page is complete before the next touch arrives.
    for (int s = range.first; s <= range.last; ++s)
        if (Sprite* thumbnail = _thumbs[tool - 1][s].get())
            thumbnail->runAction(
                Sequence::create(DelayTime::create(kThumbInDelay), ScaleTo::create(kThumbIn, 1.0f), nullptr));
    // The frame depends on the tool alone, and chooseTool starts at page 0, so later pages can
    // leave it as it is.
    if (_thumbPage == 0 && _thumbPanelFrame)
        _thumbPanelFrame->setTexture(tool == kSareeTool ? kSareePanelFrame : kThumbPanelFrame);
    // With three pages, page 0 dims the up arrow, page 2 dims the down arrow and page 1 lights
    // both. onTouchBegan ignores dimmed arrows, which keeps _thumbPage in range.
    const bool first = _thumbPage == 0, last = _thumbPage == pages - 1;
    if (_thumbDownArrow) _thumbDownArrow->setOpacity(last ? kDimmed : kLit);
    if (_thumbUpArrow) _thumbUpArrow->setOpacity(first ? kDimmed : kLit);
}

bool DressUpView::touchThumbnails() {
    for (int t = 1; t <= kToolCount; ++t) {
        for (int s = 0; s < kRowSlots; ++s) {
            Sprite* thumbnail = _thumbs[t - 1][s].get();
            // Skips thumbnails that are still moving: the wobbling one is already chosen, and one
            // with its scale-in pending is not ready.
            if (!thumbnail || !hits(thumbnail) || thumbnail->getNumberOfRunningActions() > 0) continue;
            if (isTapTool(t)) {
                if (t == kHairTool)
                    tapHair(s);
                else
                    tapSaree(s);
                return true;
            }
            // The thumbnail of a piece being dragged or worn is hidden with setVisible while its
            // scale stays as it was, so hits alone would still accept it.
            if (!thumbnail->isVisible() || t != _currentTool) continue;
            startDrag(s);
            return true;
        }
    }
    return false;
}

// --- hair and sari -------------------------------------------------------------------------

void DressUpView::tapHair(int j) {
    lockTouch(kShortLock);
    Sprite* thumbnail = _thumbs[kHairTool - 1][j].get();
    TapEffect(thumbnail);
    // Ends the wobble of the earlier choice. It must come before wobble below, or it would stop
    // the new one as well.
    stopThumbs(kHairTool, 0, kThumbRows[kHairTool - 1].last);
    SpriteWithHue* hair = _character.wornHair();
    // Slot 0 takes the hair off without a burst or praise, and it does not mark the tool as used.
    if (j == 0) {
        if (hair) hair->setTexture(kHairNone);
        Menage_ALl_Item[kHairSlot] = kNone;
        wobble(thumbnail);
        TapSound();
    } else {
        const DesignScale d = designScale();
        const ToolRow& tool = kTools[kHairTool - 1];
        TapSound();
        wobble(thumbnail);
        if (_particleLayer)
            _particleLayer->ResetParticle(false, Vec2(tool.burst.x * d.sx, tool.burst.y * d.sy), kBurstDelay);
        // Slot j holds hair j - 1, so a tap on slot 4 stores 3 and loads picture 3.
        Menage_ALl_Item[kHairSlot] = j - 1;
        isToolDone[tool.doneIndex] = true;
        // PhaseDone counts only this per-visit flag, so it must be set before that call.
        // isToolDone is a separate record, which the hint checks.
        _usedThisVisit[kHairTool - 1] = true;
        if (hair) hair->setTexture(getFormatedString(kHairPattern, j - 1));
        Appreciation();
        PhaseDone();
    }
    resetHue(kHairTool);
}

void DressUpView::tapSaree(int j) {
    lockTouch(kShortLock);
    Sprite* thumbnail = _thumbs[kSareeTool - 1][j].get();
    TapEffect(thumbnail);
    stopThumbs(kSareeTool, 0, kThumbRows[kSareeTool - 1].last);
    SpriteWithHue* front = _character.sareeFront();
    SpriteWithHue* back = _character.sareeBack();
    Sprite* hand = _character.handRight();
    if (j == 0) {
        TapSound();
        // Not the "Ch_SAree.png" the character is built with: the none
        // thumbnail has a picture of its own.
        if (front) front->setTexture(kSareeNoneFront);
        if (back) back->setVisible(true);
        // The hand may have been hidden by the sari from slot 7, so taking the sari off has to
        // bring it back.
        if (hand) hand->setVisible(true);
        wobble(thumbnail);
        if (back) back->setTexture(kSareeNoneBack);
        Menage_ALl_Item[kSareeSlot] = kNone;
    } else {
        const DesignScale d = designScale();
        const ToolRow& tool = kTools[kSareeTool - 1];
        // Sari 6 covers the right hand with its own sleeve.
        if (hand) hand->setVisible(j != 7);
        TapSound();
        wobble(thumbnail);
        Menage_ALl_Item[kSareeSlot] = j - 1;
        isToolDone[tool.doneIndex] = true;
        _usedThisVisit[kSareeTool - 1] = true;
        if (front) front->setTexture(getFormatedString(kSareeFrontPattern, j - 1));
        // The sari is two pictures, one behind the character and one in front, and both have to
        // change to the same number.
        if (back) {
            back->setVisible(true);
            back->setTexture(getFormatedString(kSareeBackPattern, j - 1));
        }
        if (_particleLayer)
            _particleLayer->ResetParticle(false, Vec2(tool.burst.x * d.sx, tool.burst.y * d.sy), kBurstDelay);
        Appreciation();
        PhaseDone();
    }
    resetHue(kSareeTool);
}

// --- dragging jewellery ----------------------------------------------------------------------

void DressUpView::startDrag(int j) {
    const int t = _currentTool;
    const ToolRow& tool = kTools[t - 1];
    Sprite* thumbnail = _thumbs[t - 1][j].get();
    TapEffect(thumbnail);
    if (_hintLayer) _hintLayer->HideHint();
    stopThumbs(t, 1, kThumbRows[t - 1].last);
    TapSound();
    SpriteWithHue* worn = wornPicture(t);
    if (j == 0) {
        if (worn) worn->setVisible(false);
        Menage_ALl_Item[tool.slot] = kNone;
        // Must run before _wornByTool is overwritten, as it reads the old value to find the
        // thumbnail that was hidden when the piece was put on.
        showWornThumb(t);
        _wornByTool[t] = kNoneWorn;
        // Taking the up necklace off keeps its hue.
        if (t == kUpNecklaceTool) return;
    } else {
        // Only a candidate until the drop succeeds. The look record and _wornByTool stay
        // untouched, so a missed drop leaves the earlier piece worn.
        _pickedByTool[t] = j - 1;
        if (thumbnail) thumbnail->setVisible(false);
        // A failed drop only hides its picture, so the one from the previous attempt can still be
        // a child with the same tag.
        removeChildByTag(kDragTag);
        _isDragging = true;
        if (Sprite* drag =
                createSprite(this, getFormatedString(tool.wornPattern, j - 1), _lastTouch, kOverlayZ))
            drag->setTag(kDragTag);
        // Remembers where the piece belongs on the character; onTouchEnded checks the drop against
        // this point.
        if (worn) _dropPoint = worn->getPosition();
    }
    resetHue(t);
}

void DressUpView::failedDrop() {
    lockTouch(kLongLock);
    Sprite* drag = dragPicture();
    if (!drag) return;
    hint_work_hand();
    const int t = _currentTool;
    const int slot = _pickedByTool[t] + 1;
    Sprite* thumbnail = slot < kRowSlots ? _thumbs[t - 1][slot].get() : nullptr;
    const Vec2 home = thumbnail ? thumbnail->getPosition() : drag->getPosition();
    // The callback holds its own reference, so the thumbnail still exists when the flight ends.
    RefPtr<Sprite> keep(thumbnail);
    // The thumbnail reappears only once the piece has landed on it. The flight takes 0.2 seconds
    // and the lock above lasts 1 second, so no new drag can begin in between.
    drag->runAction(Sequence::create(MoveTo::create(kFlyBack, home), Hide::create(), CallFunc::create([keep] {
                                         if (keep) keep->setVisible(true);
                                     }),
                                     nullptr));
}

void DressUpView::all_tool_Last_work() {
    const int t = _currentTool;
    // Only jewellery has a drop to finish. Hair and sari have no sparkle pattern, which the code
    // below would otherwise format.
    if (t < kFirstJewelTool || t > kLastTool) {
        removeChildByTag(kDragTag);
        return;
    }
    const ToolRow& tool = kTools[t - 1];
    if (_hintLayer) _hintLayer->HideHint();
    _isDragging = false;
    // Gives back the thumbnail of the piece being replaced, so it must come before _wornByTool
    // changes. With piece 2 worn and piece 5 dropped, slot 3 shows again while slot 6 stays
    // hidden.
    showWornThumb(t);
    if (t == 7 || t == 8 || t == 9) TapSound();
    const int picked = _pickedByTool[t];
    Menage_ALl_Item[tool.slot] = picked;
    _wornByTool[t] = picked;
    isToolDone[tool.doneIndex] = true;
    _usedThisVisit[t - 1] = true;
    if (SpriteWithHue* worn = wornPicture(t)) {
        worn->setVisible(true);
        worn->setTexture(getFormatedString(tool.wornPattern, picked));
    }
    if (Sprite* sparkle = _character.wornSparkle(t))
        sparkle->setTexture(getFormatedString(tool.sparklePattern, picked));
    const DesignScale d = designScale();
    if (_particleLayer)
        _particleLayer->ResetParticle(false, Vec2(tool.burst.x * d.sx, tool.burst.y * d.sy), kBurstDelay);
    Appreciation();
    PhaseDone();
    removeChildByTag(kDragTag);
}

void DressUpView::hint_work_hand() {
    if (!_hintLayer) return;
    _hintLayer->HideHint();
    const int t = _currentTool;
    if (t < 1 || t > kToolCount || isTapTool(t)) return;
    const ToolRow& tool = kTools[t - 1];
    // A tool completed before gets no more hints, even on a later visit when isToolDone is still
    // set, because this is not the per-visit flag.
    if (isToolDone[tool.doneIndex]) return;
    SpriteWithHue* worn = wornPicture(t);
    if (!worn) return;
    const DesignScale d = designScale();
    // The offset is already in layer units and is added as it is, while the starting point is in
    // design units and has to be scaled by sx and sy.
    const Vec2 to = worn->getPosition() + tool.hintOffset;
    _hintLayer->OneWayHintAnimation(kHintDelay, kHintFrom.x * d.sx, kHintFrom.y * d.sy, to.x, to.y, -1,
                                    kHintMove);
}

// --- slider, praise, completion ------------------------------------------------------------------

void DressUpView::valueChanged(Ref*, Slider::EventType) {
    if (!_hueSlider) return;
    const int t = _currentTool;
    if (t < 1 || t > kToolCount) return;
    const float v = _hueSlider->getValue();
    if (SpriteWithHue* worn = wornPicture(t)) worn->setHue(v);
    if (t == kSareeTool)
        if (SpriteWithHue* back = _character.sareeBack()) back->setHue(v);
    // Storing the value is what makes a slider move last: update puts the slider back to the
    // stored hue, and chooseTool reads it when the tool is opened again.
    Color_Piker[kTools[t - 1].slot] = v;
}

void DressUpView::update(float) {
    if (!_hueSlider) return;
    if (_currentTool == kSareeTool) {
        // Visibility is decided here from the current tool, so a scale set on the slider elsewhere
        // lasts only until the next update.
        _hueSlider->setScale(1);
        _hueSlider->setValue(Color_Piker[kSareeSlot]);
    } else {
        _hueSlider->setScale(0);
    }
}

void DressUpView::Appreciation() {
    // The background's own delay is the cool-down.
    if (!_dressBackground || _dressBackground->getNumberOfRunningActions() > 0) return;
    audio().stopEffect(sndVocal);
    // There are 25 draws for 19 voices: 0 to 18 play one, 19 to 24 play nothing, so about a
    // quarter of the picks pass in silence.
    const uint32_t r = rng().next() % kPraiseDraws;
    if (r < kPraiseVoices.size()) sndVocal = play(kPraiseVoices[r]);
    // Started after a silent draw too, so picks within the next 2 seconds neither cut off a voice
    // nor draw again.
    _dressBackground->runAction(DelayTime::create(kPraiseRest));
}

void DressUpView::PhaseDone() {
    // Later picks still call this method, and the flag keeps the celebration to once per visit.
    if (_isPhaseDone) return;
    for (bool used : _usedThisVisit)
        if (!used) return;
    if (_particleLayer) _particleLayer->ResetParticle(true, kBigBurstPoint, kBigBurstDelay);
    // Runs on the layer, so leaving during the half-second delay cancels the voice through
    // stopAllActions in leave.
    runAction(Sequence::create(DelayTime::create(kCelebrationVoiceDelay),
                               FxSoundAction::create(kCelebrationVoice, kCelebrationVoiceLength, 0),
                               nullptr));
    _isPhaseDone = true;
    ScaleInOutEffect(_menuButton.get());
}

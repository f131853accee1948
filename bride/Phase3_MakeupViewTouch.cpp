// What the player's taps do in the makeup scene: the tools of each page, the
// shelf items, the eyes that follow the finger, the praise, the completion
// and the ways out.
#include <string>

#include "app/Globals.h"
#include "app/RoundFade.h"
#include "bride/BrideRecords.h"
#include "bride/BrideScenes.h"
#include "bride/Phase3_MakeupView.h"
#include "common/HelperFunctions.h"
#include "common/HintAnimation.h"
#include "common/ParticleSetup.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/scene/RenderTarget.h"
#include "engine/scene/Scene.h"

using namespace vx;
using namespace makeup;

namespace {

// Opacity doubles as a button's state: 255 means closed and ready to tap, 254 means open. The
// one-step difference is hardly visible, and a button at some other opacity, such as a half-faded
// one, counts as neither.
bool usable(Node* node) {
    return node && node->getOpacity() == 255;
}

bool isOpen(Node* node) {
    return node && node->getOpacity() == 254;
}

// When no transition can be made the current scene simply stays.
void replaceWith(Scene* scene) {
    if (Scene* fade = TransitionRoundFade::create(kLeaveFade, scene))
        Director::getInstance()->replaceScene(fade);
}

}  // namespace

// --- locks, sounds, bursts ------------------------------------------------------------

void Phase3_MakeupView::lockInput(float seconds) {
    // The timer is what releases the lock, so callers need no matching unlock of their own.
    Touch_Disable();
    scheduleOnce([this](float) { Touch_Enable(); }, seconds, "Touch_Enable");
}

void Phase3_MakeupView::toolTap(float lock) {
    TapSound();
    lockInput(lock);
}

// The point is in design coordinates; designPoint converts it before the particles are placed.
void Phase3_MakeupView::burst(const Vec2& point) {
    if (_particles) _particles->ResetParticle(false, designPoint(point), 0);
}

// A missing face sprite is passed over silently. Most callers go on to write their record all the
// same, so the record does not prove that something was drawn.
void Phase3_MakeupView::setFace(Face f, const Look& look) {
    Sprite* sprite = face(f);
    if (!sprite) return;
    sprite->setTexture(look.picture);
    sprite->setVisible(look.shown);
}

void Phase3_MakeupView::PlayVocal() {
    // While the flag is up, further praise requests are dropped, not queued. setVocal lowers it
    // kPraiseLock seconds later.
    if (_praiseBusy) return;
    _praiseBusy = 1;
    AudioEngine& audio = AudioEngine::getInstance();
    audio.stopEffect(_praiseId);
    // The remainder runs from 0 to kPraiseCount - 1 and the voices are numbered from 1, so a
    // remainder of 0 plays voice 1.
    const int number = static_cast<int>(rng().next() % kPraiseCount) + 1;
    _praiseId = audio.playEffect(getFormatedString(kPraiseVoice, number), false, 1.0f, 0.0f, 1.0f);
    scheduleOnce([this](float) { setVocal(); }, kPraiseLock, "setVocal");
}

void Phase3_MakeupView::setVocal() {
    _praiseBusy = 0;
}

void Phase3_MakeupView::CallNext() {
    replaceWith(bride::perfumeScene());
}

void Phase3_MakeupView::CallLevel() {
    replaceWith(bride::hubScene());
}

// --- touch began ------------------------------------------------------------------------

bool Phase3_MakeupView::onTouchBegan(Touch* touch, Event*) {
    const Vec2 world = touch->getLocation();
    _lastTouch = convertToNodeSpace(world);
    // This is a reference, not a copy: p and _lastTouch are the same point in the layer's own
    // space, while world stays untransformed for the page and shelf conversions.
    const Vec2& p = _lastTouch;

    // Leaving does not end the touch: a tool under the finger still answers.
    Sprite* leave = hits(_menu.get(), p) && usable(_menu.get())   ? _menu.get()
                    : hits(_next.get(), p) && usable(_next.get()) ? _next.get()
                                                                  : nullptr;
    if (leave) {
        AudioEngine::getInstance().stopAllEffects();
        Touch_Disable();
        TapEffect(leave);
        TapSound();
        if (leave == _menu.get())
            scheduleOnce([this](float) { CallLevel(); }, kLeaveDelay, "CallLevel");
        else
            scheduleOnce([this](float) { CallNext(); }, kLeaveDelay, "CallNext");
    }

    // Shelf arrows come before paging, and paging before the tools. The first that takes the touch
    // ends it, so one tap cannot both turn a page and use a tool on it.
    if (touchShelfArrows(world)) return true;
    if (touchPaging(p)) return true;
    // The lash, lower-lash and blush pages answer at once and end the touch there.
    if (touchPageTools(world)) return true;
    // Completion is looked at only here. Shelf items are picked when the finger lifts, and pages 4
    // to 9 return early after a hit, so a last step done there is noticed at the next touch that
    // gets this far.
    checkCompletion();
    return true;
}

// Returns true when the tap is finished with, which also skips the completion check, and false
// when the caller should go on. Pages are numbered from 1 but their targets from 0, hence
// _targets[n - 1] beside pageTarget(n, k).
bool Phase3_MakeupView::touchPageTools(const Vec2& world) {
    const int n = _page;
    const Vec2 p = page(n)->convertToNodeSpace(world);
    const int count = static_cast<int>(_targets[n - 1].size());
    auto hitTarget = [&](int k) { return hits(pageTarget(n, k), p); };

    switch (n) {
        case 1:
            if (hitTarget(0)) tapLensCase(pageTarget(1, 0));
            return false;
        case 2:
            for (int k = 0; k < 2; ++k)
                if (hitTarget(k) && usable(pageTarget(2, k))) {
                    // Only a button at 255 gets here, so tapping the liner that is already open
                    // does nothing. The handlers take numbers from 1, so target 0 becomes liner 1.
                    tapLinerButton(k + 1);
                    break;
                }
            return false;
        case 3:
            for (int k = 0; k < 2; ++k)
                if (hitTarget(k) && usable(pageTarget(3, k))) {
                    tapShadowBrush(k + 1);
                    break;
                }
            return false;
        // Page 11 continues page 10's numbering: its first lipstick, k = 0, is number 8 + 0 + 1 =
        // 9. One record can therefore cover both pages.
        case 10:
        case 11:
            // Every lipstick under the finger takes the tap; the last one decides.
            for (int k = 0; k < count; ++k)
                if (hitTarget(k)) tapLipstick(pageTarget(n, k), (n == 11 ? 8 : 0) + k + 1, n == 11);
            return false;
        case 12:
            // No state test here: tapJewelleryButton checks the opacity itself, so an open button
            // still gives its sound and tap effect.
            for (int k = 0; k < 2; ++k)
                if (hitTarget(k)) {
                    tapJewelleryButton(k + 1);
                    break;
                }
            return false;
        default:
            break;
    }
    // Pages 4 to 9: the first tool under the finger alone.
    for (int k = 0; k < count; ++k) {
        if (!hitTarget(k)) continue;
        Sprite* tool = pageTarget(n, k);
        switch (n) {
            case 4:
                tapLashStyle(tool, k + 1);
                break;
            case 5:
                tapLashColour(tool, k + 1);
                break;
            case 6:
                tapLowerLash(tool, k + 1);
                break;
            case 7:
                tapBlush(tool, k + 1);
                break;
            case 8:
                tapBlushSet(tool, k + 1);
                break;
            case 9:
                // Page 9 carries on the overlay numbers of page 8: its first tool, k = 0, is
                // overlay 3.
                tapBlushSet(tool, k + 3);
                break;
        }
        return true;
    }
    return false;
}

void Phase3_MakeupView::tapLensCase(Sprite* kase) {
    toolTap(kLongLock);
    TapEffect(kase);
    // The case toggles its shelf. Opacity and picture change together, because the next tap reads
    // the opacity to tell which way to go.
    if (usable(kase)) {
        kase->setOpacity(254);
        kase->setTexture(kLensCaseOpen);
        slideShelfIn(LensShelf);
        resetShelf(LensShelf);
    } else if (isOpen(kase)) {
        kase->setOpacity(255);
        kase->setTexture(kLensCaseClosed);
        slideShelfOut(LensShelf, kQuickSlideOut);
    }
}

void Phase3_MakeupView::tapLinerButton(int number) {
    Sprite* self = pageTarget(2, number - 1);
    // 2 - number is the other button's index: liner 1 gives index 1, liner 2 gives index 0.
    Sprite* other = pageTarget(2, 2 - number);
    TapSound();
    // Both liners share one colour shelf, so it slides in only when neither is open. Switching
    // liners leaves it standing. The test must come before the opacities are changed below.
    if (!isOpen(self) && !isOpen(other)) slideShelfIn(ColourShelf);
    if (_hint) {
        if (other) _hint->StopRotateEffect(static_cast<Ref*>(other));
        _hint->setRotateEffect(static_cast<Ref*>(self));
    }
    self->setOpacity(254);
    if (other) other->setOpacity(255);
    // pickColour reads this to decide which liner a colour goes on.
    _activeLiner = number;
    // The shelf may still show the mark of the other liner's colour, so that one is hidden: entry
    // 15 belongs to liner 2 and entry 1 to liner 1.
    hideMark(ColourShelf, SelectedItem[number == 1 ? 15 : 1]);
    resetShelf(ColourShelf);
    lockInput(kLinerLock);
}

void Phase3_MakeupView::tapShadowBrush(int number) {
    Sprite* self = pageTarget(3, number - 1);
    Sprite* other = pageTarget(3, 2 - number);
    // Unlike the liners, each brush has its own shelf, so opening one has to send the other's
    // away.
    const int shelfOf[2] = {Shadow1Shelf, Shadow2Shelf};
    toolTap(kToolLock);
    self->setOpacity(254);
    slideShelfIn(shelfOf[number - 1]);
    resetShelf(shelfOf[number - 1]);
    if (isOpen(other)) {
        other->setOpacity(255);
        slideShelfOut(shelfOf[2 - number], kSlideOut);
    }
    // pickShadow ignores items from the shelf of the brush that is not active.
    _activeShadow = number;
    if (_hint) {
        if (Sprite* palette = pageTool(3, number - 1)) _hint->setRotateEffect(static_cast<Ref*>(palette));
        if (Sprite* palette = pageTool(3, 2 - number)) _hint->StopRotateEffect(static_cast<Ref*>(palette));
    }
}

void Phase3_MakeupView::tapLashStyle(Sprite* icon, int style) {
    // The step counts as soon as a tool is tapped, and taking the lashes off again does not undo
    // it.
    _steps[LashStep] = 1;
    toolTap(kToolLock);
    TapEffect(icon);
    if (style == SelectedItem[4]) {
        setFace(Face::Lashes, lookFor(Face::Lashes, 0));
        SelectedItem[4] = 0;
        return;
    }
    // A new style starts in its plain look, colour 0, so the colour in entry 5 is cleared along
    // with recording the style in entry 4.
    setFace(Face::Lashes, lookFor(Face::Lashes, style, 0));
    burst(kEyeBurst);
    PlayVocal();
    SelectedItem[4] = style;
    SelectedItem[5] = 0;
}

void Phase3_MakeupView::tapLashColour(Sprite* icon, int colour) {
    _steps[LashColourStep] = 1;
    toolTap(kToolLock);
    TapEffect(icon);
    // Without a style the colour goes on the first style, and the record says
    // so, or the later scenes would show the default lashes.
    if (SelectedItem[4] == 0) SelectedItem[4] = 1;
    const int style = SelectedItem[4];
    // Tapping the worn colour again removes just the colour: the lashes stay on in the plain look
    // of their style.
    if (colour == SelectedItem[5]) {
        setFace(Face::Lashes, lookFor(Face::Lashes, style, 0));
        SelectedItem[5] = 0;
        return;
    }
    setFace(Face::Lashes, lookFor(Face::Lashes, style, colour));
    burst(kEyeBurst);
    PlayVocal();
    SelectedItem[5] = colour;
}

void Phase3_MakeupView::tapLowerLash(Sprite* icon, int number) {
    // The 6 is the SelectedItem entry that holds the lower-lash number; tapBlush uses entry 7 in
    // the same way.
    toggleRecorded(LowerLashStep, icon, Face::LowerLashes, 6, number, kEyeBurst);
}

void Phase3_MakeupView::tapBlush(Sprite* brush, int number) {
    toggleRecorded(BlushStep, brush, Face::Blush1, 7, number, kBlushBurst);
}

// Tapping what the record already holds takes it off; anything else puts it on.
void Phase3_MakeupView::toggleRecorded(int step, Sprite* tool, Face overlay, int index, int number,
                                       const Vec2& burstAt) {
    _steps[step] = 1;
    toolTap(kToolLock);
    TapEffect(tool);
    // The record holds tool numbers from 1, and 0 stands for nothing worn, so a tool can never
    // match an empty record.
    if (number == SelectedItem[index]) {
        setFace(overlay, lookFor(overlay, 0));
        SelectedItem[index] = 0;
        return;
    }
    setFace(overlay, lookFor(overlay, number));
    burst(burstAt);
    PlayVocal();
    SelectedItem[index] = number;
}

void Phase3_MakeupView::tapBlushSet(Sprite* brush, int overlay) {
    _steps[BlushStep] = 1;
    toolTap(kToolLock);
    TapEffect(brush);
    // Overlays are numbered from 1 and mapped by adding to Face::Blush2_1, so their Face values
    // must stay consecutive and in this order.
    Sprite* layer = face(static_cast<Face>(static_cast<int>(Face::Blush2_1) + overlay - 1));
    if (!layer) return;
    // These overlays are independent: each one's visibility is its own on/off state, and several
    // can be worn at once.
    if (!layer->isVisible()) {
        layer->setVisible(true);
        burst(kBlushBurst);
        PlayVocal();
        // Each overlay has its own entry: overlay 1 writes entry 11, overlay 3 writes 13. A fifth
        // overlay would land on entry 15, which holds the second liner's colour.
        SelectedItem[10 + overlay] = 1;
    } else {
        layer->setVisible(false);
        SelectedItem[10 + overlay] = 0;
    }
}

void Phase3_MakeupView::tapLipstick(Sprite* lipstick, int number, bool secondPage) {
    // Either page's lipstick counts as the lipstick step.
    _steps[LipStep] = 1;
    toolTap(kToolLock);
    TapEffect(lipstick);
    // Entry 8 is shared by both lipstick pages, so a lipstick from one replaces a lipstick from
    // the other.
    if (number == SelectedItem[8]) {
        setFace(Face::Lips, lookFor(Face::Lips, 0));
        SelectedItem[8] = 0;
        return;
    }
    setFace(Face::Lips, lookFor(Face::Lips, number));
    burst(kLipBurst);
    PlayVocal();
    SelectedItem[8] = number;
}

void Phase3_MakeupView::tapJewelleryButton(int number) {
    Sprite* self = pageTarget(kPageCount, number - 1);
    Sprite* other = pageTarget(kPageCount, 2 - number);
    const int shelfOf[2] = {EarringShelf, NecklaceShelf};
    TapSound();
    // An open button is not closed by a second tap. Its shelf goes away when the other button is
    // tapped.
    if (usable(self)) {
        self->setOpacity(254);
        slideShelfIn(shelfOf[number - 1]);
        resetShelf(shelfOf[number - 1]);
    }
    if (isOpen(other)) {
        other->setOpacity(255);
        slideShelfOut(shelfOf[2 - number], kSlideOut);
    }
    TapEffect(self);
}

void Phase3_MakeupView::checkCompletion() {
    // One unset flag is enough to stop; the steps may be done in any order.
    for (int flag : _steps)
        if (!flag) return;
    // Once the pulse runs, the button has a running action, which keeps later taps from stacking
    // another pulse and repeating the burst.
    if (!_next || _next->getNumberOfRunningActions() > 0) return;
    const DesignScale d = designScale();
    // The scales are multiplied by the design scale, as the sprite's normal size on this screen is
    // d and not 1. One shrink and return takes a second.
    _next->runAction(RepeatForever::create(Sequence::create(ScaleTo::create(0.5f, 0.9f * d.sx, 0.9f * d.sy),
                                                            ScaleTo::create(0.5f, d.sx, d.sy), nullptr)));
    if (_particles) _particles->ResetParticle(true, designPoint(kCompleteBurst), 0);
}

// --- touch moved and ended: the eyes and the shelves ------------------------------------

void Phase3_MakeupView::followFinger(const Vec2& point) {
    Sprite* eyeball = face(Face::Eyeball);
    // At or below either limit the eyes keep their present place instead of returning to rest.
    if (!eyeball || point.x <= kEyeFollowMinX || point.y <= kEyeFollowMinY) return;
    const Size win = Director::getInstance()->getWinSize();
    // The offset is measured from the screen centre and added to the rest position, not to the
    // current one, so repeated moves do not add up. A finger 100 units right of the centre shifts
    // the eyes by 100 * kEyeFollow.
    eyeball->setPosition(_eyeRest + (point - Vec2(win.width / 2, win.height / 2)) * kEyeFollow);
}

void Phase3_MakeupView::onTouchMoved(Touch* touch, Event*) {
    _lastTouch = convertToNodeSpace(touch->getLocation());
    followFinger(_lastTouch);
}

// The point passed in is ignored; the last recorded touch is used.
void Phase3_MakeupView::Eye_Rotate(const Vec2&) {
    followFinger(_lastTouch);
}

void Phase3_MakeupView::onTouchEnded(Touch* touch, Event*) {
    const Vec2 world = touch->getLocation();
    _lastTouch = convertToNodeSpace(world);
    if (Sprite* eyeball = face(Face::Eyeball)) eyeball->setPosition(_eyeRest);
    // Items are chosen on the lift, at the place where the finger leaves the screen. A cancelled
    // touch rests the eyes but picks nothing.
    touchShelfItems(world);
    log("Vec2(POSX*%.0f,POSY*%.0f)", _lastTouch.x, _lastTouch.y);
}

void Phase3_MakeupView::onTouchCancelled(Touch* touch, Event*) {
    _lastTouch = convertToNodeSpace(touch->getLocation());
    if (Sprite* eyeball = face(Face::Eyeball)) eyeball->setPosition(_eyeRest);
}

void Phase3_MakeupView::touchShelfItems(const Vec2& world) {
    // -1 marks an unused place; a page has at most two shelves.
    int shelves[2] = {-1, -1};
    switch (_page) {
        case 1:
            shelves[0] = LensShelf;
            break;
        case 2:
            shelves[0] = ColourShelf;
            break;
        case 3:
            shelves[0] = Shadow1Shelf, shelves[1] = Shadow2Shelf;
            break;
        case kPageCount:
            shelves[0] = EarringShelf, shelves[1] = NecklaceShelf;
            break;
        default:
            return;
    }
    for (int s : shelves) {
        if (s < 0) continue;
        // Each shelf is a node of its own that slides, so the point is converted anew for each
        // one.
        const Vec2 p = shelf(s)->convertToNodeSpace(world);
        // Every item under the finger is taken, not only the first.
        for (int i = 0; i < _shelves[s].count; ++i)
            if (hits(shelfItem(s, i), p)) pickItem(s, i);
    }
}

void Phase3_MakeupView::pickItem(int s, int i) {
    TapSound();
    // The lock and sound come before the pick, so they also happen when the pick itself is
    // refused, as for an inactive shadow brush.
    lockInput(kLongLock);
    TapEffect(shelfItem(s, i));
    switch (s) {
        case LensShelf:
            pickLens(i);
            break;
        case ColourShelf:
            pickColour(i);
            break;
        case Shadow1Shelf:
            pickShadow(1, i);
            break;
        case Shadow2Shelf:
            pickShadow(2, i);
            break;
        default:
            pickJewellery(s, i);
            break;
    }
}

// Takes the recorded value, counted from 1, while showMarkLater takes the item index, counted from
// 0. A value of 3 hides mark 2; 0, nothing worn, falls out at the range test.
void Phase3_MakeupView::hideMark(int s, int value) {
    if (value < 1 || value > _shelves[s].count) return;
    if (Sprite* mark = shelfMark(s, value - 1)) mark->setVisible(false);
}

void Phase3_MakeupView::showMarkLater(int s, int i) {
    if (Sprite* mark = shelfMark(s, i))
        mark->runAction(Sequence::create(DelayTime::create(kMarkDelay), Show::create(), nullptr));
}

void Phase3_MakeupView::pickLens(int i) {
    _steps[LensStep] = 1;
    // Lens records do not follow the i + 1 rule of the other shelves, so they are compared and
    // written through lensRecordFor, with kNoLens for none.
    if (SelectedItem[bride::kLensItem] == bride::lensRecordFor(i)) {
        hideMark(LensShelf, i + 1);
        setFace(Face::Eyeball, lookFor(Face::Eyeball, 0));
        SelectedItem[bride::kLensItem] = bride::kNoLens;
        return;
    }
    hideMark(LensShelf, bride::lensPicture());
    showMarkLater(LensShelf, i);
    burst(kLensBurst);
    PlayVocal();
    setFace(Face::Eyeball, lookFor(Face::Eyeball, i + 1));
    SelectedItem[bride::kLensItem] = bride::lensRecordFor(i);
}

void Phase3_MakeupView::pickColour(int i) {
    _steps[LinerStep] = 1;
    if (_activeLiner != 1 && _activeLiner != 2) return;
    // Entry 1 keeps liner 1's colour and entry 15 liner 2's.
    const int entry = _activeLiner == 1 ? 1 : 15;
    const Face liner = _activeLiner == 1 ? Face::Liner1 : Face::Liner2;
    if (SelectedItem[entry] == i + 1) {
        hideMark(ColourShelf, i + 1);
        // Taking a liner off swaps in its off picture and leaves the sprite visible, where shadows
        // and jewellery are hidden instead.
        setFace(liner, {kLinerOff[_activeLiner - 1], true});
        SelectedItem[entry] = 0;
        return;
    }
    // The old mark must go while the record still names it. Changing from the second colour to the
    // fifth hides mark 1 here, and only then does the record turn from 2 to 5.
    hideMark(ColourShelf, SelectedItem[entry]);
    showMarkLater(ColourShelf, i);
    setFace(liner, lookFor(liner, i + 1));
    burst(kLinerBurst);
    PlayVocal();
    SelectedItem[entry] = i + 1;
}

void Phase3_MakeupView::pickShadow(int set, int i) {
    // A refused item leaves the step unset too, as this test comes first.
    if (_activeShadow != set) return;
    _steps[ShadowStep] = 1;
    const int entry = set == 1 ? 2 : 3;
    const int s = set == 1 ? Shadow1Shelf : Shadow2Shelf;
    const Face shadow = set == 1 ? Face::Shadow1 : Face::Shadow2;
    if (SelectedItem[entry] == i + 1) {
        // Hiding is enough: the next pick goes through setFace, which sets both picture and
        // visibility.
        if (Sprite* sprite = face(shadow)) sprite->setVisible(false);
        hideMark(s, i + 1);
        SelectedItem[entry] = 0;
        return;
    }
    hideMark(s, SelectedItem[entry]);
    showMarkLater(s, i);
    SelectedItem[entry] = i + 1;
    setFace(shadow, lookFor(shadow, i + 1));
    burst(kEyeBurst);
    PlayVocal();
}

void Phase3_MakeupView::pickJewellery(int s, int i) {
    // Both jewellery shelves share this routine; everything that differs, step, entry, face and
    // burst point, follows from this flag.
    const bool earrings = s == EarringShelf;
    _steps[earrings ? EarringStep : NecklaceStep] = 1;
    const int entry = earrings ? 9 : 10;
    const Face worn = earrings ? Face::Earrings : Face::Necklace;
    if (SelectedItem[entry] == i + 1) {
        hideMark(s, i + 1);
        if (Sprite* sprite = face(worn)) sprite->setVisible(false);
        SelectedItem[entry] = 0;
        return;
    }
    hideMark(s, SelectedItem[entry]);
    showMarkLater(s, i);
    setFace(worn, lookFor(worn, i + 1));
    burst(earrings ? kLipBurst : kNecklaceBurst);
    PlayVocal();
    SelectedItem[entry] = i + 1;
}

// --- offered routines ---------------------------------------------------------------------

void Phase3_MakeupView::Jumping(Sprite* sprite) {
    if (!sprite) return;
    const DesignScale d = designScale();
    // The jump has no displacement, so the sprite ends where it started.
    sprite->runAction(EaseBounceOut::create(JumpBy::create(1.0f, Vec2(0, 0), 50 * d.sy, 1)));
}

Sprite* Phase3_MakeupView::maskedSpriteWithSprite(Sprite* picture, Sprite* mask, float x, float y) {
    if (!picture || !mask) return nullptr;
    const Vec2 pictureHome = picture->getPosition();
    const Vec2 maskHome = mask->getPosition();
    // The layer is drawn with the picture at this place, so it must be moved before the capture.
    picture->setPosition(x, y);

    RenderTarget* whole = RenderTarget::create(1024, 768);
    if (!whole) return nullptr;
    whole->begin();
    whole->drawNode(this);
    whole->end();
    whole->saveToFile("FullIMage.png", true);

    const Size maskSize = mask->getContentSize();
    const int w = static_cast<int>(maskSize.width), h = static_cast<int>(maskSize.height);
    // A mask with no area gives no cut: the result stays null, but both sprites are still sent
    // home below.
    RenderTarget* cut = w > 0 && h > 0 ? RenderTarget::create(w, h) : nullptr;
    Sprite* result = nullptr;
    if (cut) {
        // The capture, upright, shifted so that what stood under the mask fills
        // the cut; the layer was captured with its own squash.
        const Vec2 under = getNodeToParentTransform().apply(maskHome);
        Sprite* capture = Sprite::createWithTexture(whole->getTexture());
        // A render target's texture comes out upside down, so it is flipped here, and again for
        // the result.
        capture->setFlippedY(true);
        // With a 200 by 100 mask over (600, 400), the capture's centre goes to (512 - 600 + 100,
        // 384 - 400 + 50) = (12, 34), which brings (600, 400) to (100, 50), the middle of the cut.
        capture->setPosition(Vec2(1024 / 2.0f, 768 / 2.0f) - under + Vec2(w / 2.0f, h / 2.0f));
        capture->setBlendFunc(BlendFunc::DISABLE);
        mask->setPosition(w / 2.0f, h / 2.0f);
        const BlendFunc maskBlend = mask->getBlendFunc();
        // This blend multiplies what is already in the cut by the mask's colour and alpha, so the
        // capture must be drawn first. Where the mask is empty, nothing remains.
        mask->setBlendFunc({GL_DST_COLOR, GL_ZERO});
        cut->begin();
        cut->drawNode(capture);
        cut->drawNode(mask);
        cut->end();
        mask->setBlendFunc(maskBlend);
        cut->saveToFile("Character_BDay.png", true);
        log("%s", FileUtils::getInstance()->getWritablePath().c_str());
        result = Sprite::createWithTexture(cut->getTexture());
        if (result) {
            result->setFlippedY(true);
            result->setPosition(maskHome);
        }
    }
    // The moves home run as actions in a later frame, so on return both sprites still stand at
    // their working positions.
    picture->runAction(Sequence::create(DelayTime::create(0.001f), MoveTo::create(0, pictureHome), nullptr));
    mask->runAction(Sequence::create(DelayTime::create(0.001f), MoveTo::create(0, maskHome), nullptr));
    return result;
}

void Phase3_MakeupView::SetLips() {
    if (!_lipsRender) return;
    Renderer& renderer = Renderer::getInstance();
    _lipsRender->visit(renderer, AffineTransform::identity());
    // The flush makes the queued drawing happen now instead of with the rest of the frame.
    renderer.flush();
}

// The finger on the nail: brush strokes and stamps on undoable layers, prints,
// and picking, dragging, turning, resizing, locking and deleting stickers.
#include <cmath>
#include <string>

#include "app/Globals.h"
#include "common/FxMask.h"
#include "common/HelperFunctions.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/Texture2D.h"
#include "footspa/PlayArea1.h"

using namespace vx;
using namespace toe;

// The first branch that matches takes the touch, so the order of the tests is the priority:
// sticker controls, deleting prints, brush, picking stickers, placing a print, stamping. It
// returns true whichever branch ran, even none.
bool PlayArea1::onTouchBegan(Touch* touch, Event*) {
    touchPoint = convertToNodeSpace(touch->getLocation());
    // The controls are tested in the panel's own coordinates, which hold wherever the panel has
    // slid. Everything on the nail is tested against touchPoint in this layer's coordinates.
    const Vec2 panelPoint = stickerPanel ? stickerPanel->convertToNodeSpace(touch->getLocation()) : Vec2();
    setnailPaintIndex();
    praisePending = 0;

    // The controls act on the selected sticker while it is unlocked; those of
    // a locked one fall through to the cases below.
    Node* selected = selectedStickerId >= kFirstSticker ? getChildByTag(selectedStickerId) : nullptr;
    // A non-null selected implies an id of at least kFirstSticker, so the lock array is not
    // indexed below the sticker range.
    const bool unlocked = selected && stickerLocked[static_cast<std::size_t>(selectedStickerId)] == 0;
    if (unlocked && hits(stickerControls[kRotateRight].get(), panelPoint)) {
        playSFX(kPanelClick);
        log("rotate");
        // Turning and resizing repeat while the finger is down. onTouchEnded stops them by these
        // exact names, so a new repeated action must be added to its list as well.
        schedule([this](float) { rotateClock(); }, "rotateClock");
    } else if (unlocked && hits(stickerControls[kRotateLeft].get(), panelPoint)) {
        playSFX(kPanelClick);
        log("rotate");
        schedule([this](float) { rotateAntiClock(); }, "rotateAntiClock");
    } else if (unlocked && hits(stickerControls[kEnlarge].get(), panelPoint)) {
        log("rotate");
        playSFX(kPanelClick);
        schedule([this](float) { scaleIn(); }, kScaleEvery, "scaleIn");
    } else if (unlocked && hits(stickerControls[kShrink].get(), panelPoint)) {
        log("rotate");
        playSFX(kPanelClick);
        schedule([this](float) { scaleOut(); }, kScaleEvery, "scaleOut");
    } else if (unlocked && hits(stickerControls[kDelete].get(), panelPoint)) {
        playSFX(kDeleteTap);
        Remove();
    } else if (selected && hits(stickerControls[kLock].get(), panelPoint)) {
        // The lock button asks only for a selected sticker, not an unlocked one; otherwise a
        // locked sticker could not be unlocked.
        playSFX(kLockSound);
        uint8_t& lock = stickerLocked[static_cast<std::size_t>(selectedStickerId)];
        lock = lock ? 0 : 1;
        checkLock();
    } else if (printDeleting) {
        log("to delete");
        for (int id = kFirstPrint; id < nextPrintId; ++id) {
            Node* print = getChildByTag(id);
            // A deleted print stays a child with scale 0, so it is passed over here and a touch
            // can reach another print in the same place. The search runs upwards and stops at the
            // first hit: one touch deletes one print, the lowest id.
            if (!print || print->getScale() == 0 || !print->getBoundingBox().containsPoint(touchPoint))
                continue;
            print->setScale(0);
            removeData(isPlayarea_finger_1, id);
            --printCount;
            break;
        }
    } else if (brushMode) {
        openStrokeLayer(brushKind == 1 ? kPure : kSpray, brushKind);
    } else if (stickerPicking) {
        // In increasing order, so the highest id under the finger wins.
        for (int id = kFirstSticker; id < nextStickerId; ++id) {
            Node* sticker = getChildByTag(id);
            if (!sticker || !sticker->isVisible() || !sticker->getBoundingBox().containsPoint(touchPoint))
                continue;
            // The panel is called in only if it is elsewhere and not already moving, so a slide
            // under way is not started twice when stickers overlap.
            if (stickerPanel && stickerPanel->getPositionX() != designPoint(kStickerPanelIn).x &&
                stickerPanel->getNumberOfRunningActions() == 0) {
                stickerPanel->runAction(MoveTo::create(kPanelSlide, designPoint(kStickerPanelIn)));
                if (colourPanel) colourPanel->runAction(MoveTo::create(kPanelSlide, designPoint(kSideOut)));
            }
            // Set for a locked sticker too, so that it can be selected and unlocked; onTouchMoved
            // checks the lock before it moves anything.
            dragging = 1;
            selectedStickerId = id;
            checkLock();
            BeganText();
        }
    } else if (flowerPrinting && nail && nail->getBoundingBox().containsPoint(touchPoint)) {
        CreateFlowerPrint();
    } else if (stampMode) {
        openStrokeLayer(patternKind == 1 ? kPatterns : kGlitter, patternKind);
    }
    schedule([this](float) { setnailPaintIndex(); }, "setnailPaintIndex");
    return true;
}

// Opens a fresh layer for each stroke, which is what makes strokes undoable one by one. The tag
// grows by one each time, while undoDepth stops at kMaxUndoDepth. With four layers kept apart,
// opening tag T + 4 merges tag T into the base and leaves T + 1 to T + 4.
void PlayArea1::openStrokeLayer(int tool, int kind) {
    // onTouchMoved draws a brush stroke only when both flags are set; stamps do not use strokeOpen
    // and go through checkDistance.
    if (brushMode) strokeOpen = 1;
    if (kind == 1 || kind == 2) currentTool = tool;
    isApplyRenderTexture = true;
    ++lastStrokeTag;
    if (undoDepth < kMaxUndoDepth) ++undoDepth;
    // Only the four newest stay apart; the one before them joins the base
    // (only its painted part: the rest is clear), and its picture, cleared,
    // serves the new layer.
    RefPtr<RenderTarget> layer;
    if (lastStrokeTag >= kFlattenFrom) {
        const int oldest = lastStrokeTag - kMaxUndoDepth;
        if (auto* old = dynamic_cast<RenderTarget*>(getChildByTag(oldest))) {
            // A copy, because the entry is erased below while the area is still needed for
            // clearing. A layer that was never painted yields an empty area here and skips the
            // merge.
            const Rect part = painted[oldest];
            if (baseCanvas && part.size.width > 0) {
                showPartOf(old, inLayerTarget(old, part));
                baseCanvas->begin();
                baseCanvas->drawNode(old);
                baseCanvas->end();
                // Key 0 in painted stands for the base canvas, whose area grows with each layer
                // merged into it.
                paintedAdd(0, part);
            }
            // The reference is taken before removeChild gives up the parent's; in the other order
            // the target could be freed before its reuse.
            layer = old;
            removeChild(old);
            log("remove texcher is %d", oldest);
            erase(layer.get(), part);
            painted.erase(oldest);
            // showPartOf narrowed this layer to its old strokes. Without the reset, new paint
            // outside that area would not show.
            showWholeOf(layer.get());
        }
    }
    // Reached while there are too few layers to merge, or when no layer with the oldest tag is
    // found.
    if (!layer) {
        const DesignScale d = designScale();
        layer = RenderTarget::create(static_cast<int>(768 * d.sx), static_cast<int>(1024 * d.sy));
    }
    if (!layer) {
        // The painting methods all test strokeCanvas, so a null one makes them skip. Keeping the
        // old pointer would put the new stroke on the previous layer.
        strokeCanvas = nullptr;
        return;
    }
    layer->setPosition(designPoint(kCanvasAt));
    addChild(layer.get(), kStrokeZ, lastStrokeTag);
    strokeCanvas = layer;
    fitToNail();
}

// Only the painted part needs clearing: a clear quad written over it, not
// blended, costs that part instead of the whole window.
void PlayArea1::erase(RenderTarget* target, const Rect& part) {
    if (!target || part.size.width <= 0 || part.size.height <= 0) return;
    Sprite* clear = Sprite::createWithTexture(Texture2D::getWhite());
    if (!clear) {
        // Clearing the whole target costs more but leaves the same result, so reuse does not
        // depend on the sprite.
        target->clear(0, 0, 0, 0);
        return;
    }
    const Rect pixels = inLayerTarget(target, part);
    clear->setColor(Color3B(0, 0, 0));
    // With blending disabled, the transparent black replaces the colour and alpha underneath.
    // Blended as usual, a quad of opacity 0 would change nothing.
    clear->setOpacity(0);
    clear->setBlendFunc(BlendFunc::DISABLE);
    // The scale serves as the size in pixels. A width of 40.3 is rounded up to 41 and becomes 43,
    // one spare pixel on each side, so that fractional edges leave no fringe of old paint.
    clear->setScale(std::ceil(pixels.size.width) + 2, std::ceil(pixels.size.height) + 2);
    clear->setPosition(pixels.getMidX(), pixels.getMidY());
    target->begin();
    target->drawNode(clear);
    target->end();
}

// Grows the painted area of one layer. An empty stored area is replaced, not joined: uniting an
// empty rectangle at 0,0 with one at 300,400 would stretch the area back to the corner and make
// later clearing and merging cover far too much.
void PlayArea1::paintedAdd(int tag, const Rect& r) {
    auto [it, fresh] = painted.try_emplace(tag, r);
    Rect& into = it->second;
    if (!fresh) into = into.size.width > 0 ? into.unionWithRect(r) : r;
}

// The caller sets the brush position first and puts begin and end around the call. The box
// recorded here is what openStrokeLayer later merges and clears, so anything drawn on a layer
// without paintedAdd could be lost from the base or left behind in the reused picture.
void PlayArea1::stamp() {
    if (!strokeCanvas || !brush) return;
    strokeCanvas->drawNode(brush.get());
    paintedAdd(strokeCanvas->getTag(), brush->getBoundingBox());
    ++brushStamps;
}

// Compares boxes, not outlines, so a brush near a corner of the nail's box already counts.
bool PlayArea1::praiseTouch(Sprite* brushSprite) const {
    return brushSprite && nail && brushSprite->getBoundingBox().intersectsRect(nail->getBoundingBox());
}

// Judged by the finger, not by the brush, which may be elsewhere along the move. It is called for
// every stamp, so paintSoundBusy limits the sound to one start per kPaintSoundRest until
// soundAction clears it. Off the nail, particles and sound stop.
void PlayArea1::startPaintFeedback() {
    if (nail && nail->getBoundingBox().containsPoint(touchPoint)) {
        if (!paintSoundBusy) {
            paintSoundBusy = 1;
            scheduleOnce([this](float) { soundAction(); }, kPaintSoundRest, "soundAction");
            paintSoundId = playSFX(kPaintSound);
        }
        if (brushParticles) {
            brushParticles->resetSystem();
            brushParticles->setPosition(touchPoint);
        }
    } else {
        stopPaintFeedback();
    }
}

void PlayArea1::stopPaintFeedback() {
    if (brushParticles) brushParticles->stopSystem();
    AudioEngine::getInstance().stopEffect(paintSoundId);
}

// Dragging is handled apart from painting: an unlocked sticker follows the finger, held
// kStickerLift above it. The two move points are refreshed at each event and are also what
// checkDistance works from.
void PlayArea1::onTouchMoved(Touch* touch, Event*) {
    touchPoint = convertToNodeSpace(touch->getLocation());
    movePoint = touchPoint;
    previousMovePoint = convertToNodeSpace(touch->getPreviousLocation());

    // 1.
    if (dragging && selectedStickerId >= kFirstSticker &&
        stickerLocked[static_cast<std::size_t>(selectedStickerId)] == 0)
        if (Node* sticker = getChildByTag(selectedStickerId))
            sticker->setPosition(touchPoint + Vec2(0, kStickerLift * designScale().sy));

    auto undoOn = [this] {
        if (!undoButton) return;
        undoButton->setOpacity(255);
        undoButton->setEnabled(true);
    };
    // 2. Once per unit of distance along the move.
    if (brushMode && strokeOpen) {
        undoOn();
        const float d = movePoint.distance(previousMovePoint);
        if (d > 1 && strokeCanvas && brush) {
            // One begin and end pair encloses all the stamps of the move, so the render target is
            // switched once and not for every stamp.
            strokeCanvas->begin();
            // A move of 3.7 units gives three stamps, at 0, 1 and 2 units back from the new point.
            // The stretch up to the old point ends at the first stamp of the move before, so the
            // line stays closed. A move of 1 unit or less draws nothing.
            const int units = static_cast<int>(std::floor(d));
            for (int i = 0; i < units; ++i) {
                // The brush stands at the finger only for the praise test; the next setPosition
                // takes it to the place where it is stamped.
                brush->setPosition(touchPoint);
                if (praiseTouch(brush.get())) praisePending = 1;
                brush->setPosition(movePoint + (previousMovePoint - movePoint) * (static_cast<float>(i) / d));
                startPaintFeedback();
                stamp();
            }
            strokeCanvas->end();
        }
    } else if (stampMode) {
        // 3.
        undoOn();
        // Stamping runs as a scheduled step, not per event, until onTouchEnded unschedules it.
        schedule([this](float) { checkDistance(); }, "checkDistance");
    }
}

// Stamps at the finger when x has changed at all, or when y has changed by more than kStampYMove;
// a move that meets both stamps twice. After each stamp the previous coordinate is set equal to
// the current one, so a resting finger does not go on stamping.
void PlayArea1::checkDistance() {
    startPaintFeedback();
    if (!strokeCanvas || !brush) return;
    auto stampHere = [this] {
        brush->setPosition(touchPoint);
        strokeCanvas->begin();
        stamp();
        strokeCanvas->end();
        if (praiseTouch(brush.get())) praisePending = 1;
    };
    if (movePoint.x != previousMovePoint.x) {
        stampHere();
        previousMovePoint.x = movePoint.x;
    }
    if (std::fabs(movePoint.y - previousMovePoint.y) > kStampYMove) {
        stampHere();
        previousMovePoint.y = movePoint.y;
    }
}

void PlayArea1::onTouchEnded(Touch* touch, Event*) {
    touchPoint = convertToNodeSpace(touch->getLocation());
    dragging = 0;
    if (brushParticles) brushParticles->stopSystem();
    for (const char* key : {"rotateClock", "rotateAntiClock", "scaleIn", "scaleOut", "checkDistance"})
        unschedule(key);
    AudioEngine::getInstance().stopEffect(paintSoundId);
    if (brush) brush->setPosition(kParked);
    // However many stamps touched the nail, the stroke asks for praise once, when the finger
    // lifts.
    if (praisePending) {
        praisePending = 0;
        Appriciation();
    }
    // Static, so it counts touches across all visits to the scene; it is used only in the log.
    static int ended = 0;
    log("touch %f %f", static_cast<double>(touchPoint.x), static_cast<double>(touchPoint.y));
    log("touch %f %f (%d)", static_cast<double>(touchPoint.x), static_cast<double>(touchPoint.y), ++ended);
}

void PlayArea1::setnailPaintIndex() {
    if (fingerPrintOverlay) fingerPrintOverlay->setLocalZOrder(kStrokeZ);
}

void PlayArea1::rotateClock() {
    // One step per scheduled run. The angle is not wrapped, so a long hold takes it past a full
    // turn.
    if (Node* sticker = getChildByTag(selectedStickerId))
        sticker->setRotation(sticker->getRotation() + kRotateStep);
}

void PlayArea1::rotateAntiClock() {
    if (Node* sticker = getChildByTag(selectedStickerId))
        sticker->setRotation(sticker->getRotation() - kRotateStep);
}

// Each step starts from the scale reached so far, so the last may overshoot
// the bound by up to one step while the one before is still running.
void PlayArea1::scaleIn() {
    Node* sticker = getChildByTag(selectedStickerId);
    if (sticker && sticker->getScale() < kLargest * designScale().avg)
        sticker->runAction(ScaleTo::create(kScaleTime, sticker->getScale() + kScaleStep));
}

void PlayArea1::scaleOut() {
    Node* sticker = getChildByTag(selectedStickerId);
    // The limit follows the window through the average scale, as the placed size does, while
    // kScaleStep is the same on every window.
    if (sticker && sticker->getScale() > kSmallest * designScale().avg)
        sticker->runAction(ScaleTo::create(kScaleTime, sticker->getScale() - kScaleStep));
}

void PlayArea1::Remove() {
    Node* sticker = getChildByTag(selectedStickerId);
    if (!sticker) return;
    // A sticker the record still holds would come back on the next visit.
    if (!removeData(isPlayarea_finger_1, selectedStickerId)) return;
    // Comes before the scale is set: a ScaleTo still running from scaleIn or scaleOut would make
    // the sticker grow again from 0. The node stays a child, hidden, so the other ids keep their
    // meaning.
    sticker->stopAllActions();
    sticker->setVisible(false);
    sticker->setScale(0);
    --stickerCount;
    afterRemove();
}

// Moves the selection to the sticker with the id just below if it still shows, otherwise to the
// newest one that does. With stickers F to F + 3, removing F + 3 selects F + 2; removing F selects
// the highest visible one.
void PlayArea1::afterRemove() {
    auto visible = [this](int id) {
        Node* n = getChildByTag(id);
        return n && n->isVisible() && n->getScale() != 0;
    };
    int chosen = 0;
    if (selectedStickerId > kFirstSticker && visible(selectedStickerId - 1)) {
        chosen = selectedStickerId - 1;
    } else {
        for (int id = nextStickerId - 1; id >= kFirstSticker; --id)
            if (visible(id)) {
                chosen = id;
                break;
            }
    }
    // 0 means no sticker is left, so the controls have nothing to act on and slide away.
    if (chosen == 0) {
        if (stickerPanel) stickerPanel->runAction(MoveTo::create(kPanelSlide, designPoint(kSideOut)));
        return;
    }
    selectedStickerId = chosen;
    BeganText();
}

void PlayArea1::checkLock() {
    Sprite* lock = stickerControls[kLock].get();
    // The id is checked before it indexes the lock flags, since no sticker may have been selected
    // yet.
    if (!lock || selectedStickerId < kFirstSticker) return;
    lock->setTexture(stickerLocked[static_cast<std::size_t>(selectedStickerId)] ? kLockIconLocked
                                                                                : kLockIconUnlocked);
}

void PlayArea1::BeganText() {
    log("sticker %d", selectedStickerId);
    // Shows the selected sticker in the preview, where textchange shows the newest one.
    auto* sticker = dynamic_cast<Sprite*>(getChildByTag(selectedStickerId));
    Sprite* preview = stickerControls[kPreview].get();
    if (!sticker || !preview) return;
    if (auto* r = dynamic_cast<ToeItemRecord*>(sticker->getUserObject())) preview->setTexture(r->picture);
}

void PlayArea1::CreateFlowerPrint() {
    // Prints end below the stroke layers' tags.
    if (nextPrintId > kLastPrint) {
        log("print %d refused: the print ids end at %d", nextPrintId, kLastPrint);
        return;
    }
    Appriciation();
    isApplyRenderTexture = true;
    Sprite* print = Sprite::create(printPicture);
    // Leaves before the id is taken or the count raised, so a missing picture makes no gap in the
    // ids.
    if (!print) return;
    const int id = nextPrintId;
    print->setUserObject(ToeItemRecord::create(printPicture, printTint));
    addChild(print, kPrintZ, id);
    print->setScale(kPrintPlaced * designScale().avg);
    // touchPoint is already in this layer's coordinates, the space its children are placed in, so
    // it needs no scaling.
    print->setPosition(touchPoint);
    print->setColor(printTint);
    UserDefault* store = UserDefault::getInstance();
    // The tint is stored as three numbers keyed by colour and id, and the picture under the bare
    // id: print N gives RedN, GreenN, BlueN and N. Stickers store only a picture.
    store->setIntegerForKey(("Red" + std::to_string(id)).c_str(), printTint.r);
    store->setIntegerForKey(("Green" + std::to_string(id)).c_str(), printTint.g);
    store->setIntegerForKey(("Blue" + std::to_string(id)).c_str(), printTint.b);
    store->setStringForKey(std::to_string(id).c_str(), printPicture);
    store->flush();
    ++printCount;
    ++nextPrintId;
    if (undoButton) {
        undoButton->setOpacity(255);
        undoButton->setEnabled(true);
    }
    printUndo = 1;
    fitToNail();
}

void PlayArea1::soundAction() {
    paintSoundBusy = 0;
}

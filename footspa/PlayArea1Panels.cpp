// The panels' buttons: brush sizes, the categories and their item strips,
// the pager, undo, and the closing of the tool panels before a category opens.
#include <string>

#include "app/Globals.h"
#include "common/HelperFunctions.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"
#include "footspa/PlayArea1.h"

using namespace vx;
using namespace toe;

namespace {

// Fades to 150 in 0.2 s and jumps back to 255.
void pressFade(Node* node) {
    if (!node) return;
    // The jump back is itself part of the action, so stopping the node's actions drops it. undo()
    // relies on this to leave its button dimmed.
    node->runAction(Sequence::create(FadeTo::create(kPressFade, kDimmed),
                                     CallFunc::create([node] { node->setOpacity(255); }), nullptr));
}

void opacityOf(Node* node, unsigned char opacity) {
    if (node) node->setOpacity(opacity);
}

// The strip's menu at a design x, at the strip's height.
Vec2 menuAt(float x) {
    return designPoint(Vec2(x, kMenuY));
}

}  // namespace

void PlayArea1::tapSound() {
    AudioEngine& audio = AudioEngine::getInstance();
    // Cuts off the previous tap, so quick presses do not pile up. The panel click keeps an id of
    // its own and is not stopped here.
    audio.stopEffect(tapSoundId);
    tapSoundId = playSFX(kTapButton);
}

void PlayArea1::panelSound() {
    AudioEngine::getInstance().stopEffect(panelSoundId);
    panelSoundId = playSFX(kPanelClick);
}

// Builds the five strips hidden and untouchable; a category opening later only shows, moves and
// enables them. A picture or node that fails to load leaves a null in its slot, which is why the
// other methods test views, menus and highlights before use.
void PlayArea1::create_AllScroll() {
    const DesignScale d = designScale();
    for (Strip s : kBuildOrder) {
        const StripKind& kind = kStrip[s];
        ItemStrip& strip = strips[s];
        // 1.
        strip.view = ScrollView::create(Size(kStripWindow.width * d.sx, kStripWindow.height * d.sy));
        if (!strip.view) continue;
        ScrollView* view = strip.view.get();
        addChild(view, kStripZ);
        view->setPosition(designPoint(kStripAt));
        view->setDirection(ScrollView::Direction::HORIZONTAL);
        // The scroll view is not what pages the row: pageMove() shifts the menu inside it, and the
        // view's own touch stays off when a strip opens too.
        view->setContentSize(Size(kContentWidth * d.sx, kind.contentHeight * d.sy));
        view->setVisible(false);
        view->setTouchEnabled(false);

        // 2.
        std::vector<MenuItem*> items;
        for (int n = 1; n <= kStripItems; ++n) {
            const std::string picture = getFormatedString(kind.itemPicture, n);
            // Item tags start at 1001 again in each strip, so the tag alone cannot tell the strips
            // apart. The captured strip decides which action runs.
            MenuItemImage* item = MenuItemImage::create(picture, picture, [this, s](Ref* sender) {
                // The action names do not match the categories: patterns go to GlitterAction,
                // glitter to FingerPrintAction, spray to GradualAction and clip art to
                // DiamondPasterAction.
                switch (kStrip[s].category) {
                    case kPure:
                        PureAction(sender);
                        break;
                    case kPatterns:
                        GlitterAction(sender);
                        break;
                    case kSpray:
                        GradualAction(sender);
                        break;
                    case kGlitter:
                        FingerPrintAction(sender);
                        break;
                    default:
                        DiamondPasterAction(sender);
                        break;
                }
            });
            // A skipped item leaves a gap in items and highlights but does not renumber the rest:
            // item 7 keeps tag 1007 and slot 6 even when item 6 is absent.
            if (!item) continue;
            item->setScale(d.sx, d.sy * ScaleY);
            item->setTag(kFirstItemTag + n - 1);
            const Size box = item->getContentSize();
            // Children are placed in the item's own unscaled units; the item's scale then applies
            // to them as well.
            const Vec2 centre(box.width / 2, box.height / 2);
            if (Sprite* back = Sprite::create(kItemBack)) {
                back->setPosition(centre);
                item->addChild(back, -1);
                // Under an opaque item picture at least its size it cannot be seen.
                auto* face = dynamic_cast<Sprite*>(item->getNormalImage());
                const Size backSize = back->getContentSize();
                // Only an opaque face that covers the back in both directions hides it; a
                // see-through or smaller face still needs the back behind it.
                if (face && face->getTexture() && face->getTexture()->isOpaque() &&
                    backSize.width <= box.width && backSize.height <= box.height)
                    back->setVisible(false);
            }
            if (Sprite* highlight = Sprite::create(kHighlight)) {
                highlight->setPosition(centre);
                highlight->setVisible(false);
                item->addChild(highlight, -1);
                strip.highlights[n - 1] = highlight;
            }
            strip.items[n - 1] = item;
            items.push_back(item);
        }

        // 3.
        strip.menu = Menu::createWithArray(items);
        if (!strip.menu) continue;
        // This x lasts only until the strip first opens, when the menu is put at -735 to slide in.
        strip.menu->setPosition(menuAt(kind.createdX));
        strip.menu->alignItemsHorizontallyWithPadding(d.sx);
        view->addChild(strip.menu.get(), 3);
    }
}

// Opens the pure colour strip without a button press: the row slides in, the first item is marked
// and the brush takes picture 1. It does not set stripSlid, so the first later opening through the
// category button slides the row in again.
void PlayArea1::scrollonce() {
    ItemStrip& pure = strips[kPureStrip];
    // 1.
    brushKind = 1;
    if (pure.view) {
        pure.view->setVisible(true);
        pure.view->setTouchEnabled(false);
    }
    // 2.
    if (pure.menu) {
        // Touch stays off during the slide, and ExtraTOuch() restores it at the end, so no item
        // can be pressed while the row is moving.
        pure.menu->setTouchEnabled(false);
        pure.menu->setPosition(menuAt(kSlideFrom));
        pure.menu->runAction(Sequence::create(MoveTo::create(kSlide, menuAt(kFirstPage)),
                                              CallFunc::create([this] { ExtraTOuch(); }), nullptr));
    }
    // 3.
    currentTool = kPure;
    for (auto& highlight : pure.highlights)
        if (highlight) highlight->setVisible(false);
    // The marked item has to agree with the brush picture set at the end of this method, which is
    // also number 1.
    if (pure.highlights[0]) pure.highlights[0]->setVisible(true);
    // 4.
    if (colourPanel && colourPanel->getPositionX() == kSideOut.x * designScale().sx)
        colourPanel->runAction(MoveTo::create(kColourPanelInTime, designPoint(kColourPanelIn)));
    // 5.
    brushMode = 1;
    stickerPicking = 0;
    if (brush) brush->setTexture(getFormatedString(kStrip[kPureStrip].brushPicture, 1));
}

// Runs when the slide begun by scrollonce() ends, and turns on touch for both the row and the
// whole layer.
void PlayArea1::ExtraTOuch() {
    if (Menu* menu = strips[kPureStrip].menu.get()) menu->setTouchEnabled(true);
    setTouchEnabled(true);
}

void PlayArea1::check_finger_value() {
    if (toeSprite) toeSprite->setTexture(getFormatedString(kToePicture, fingureColorValue));
}

// Sets the brush's scale from the button's tag: 1003 gives n = 3 and a third of full size. The
// choice lasts until another category opens, since Scrollbefore() puts the brush back to full
// scale.
void PlayArea1::DotAction(Ref* item) {
    const int tag = tagOf(item);
    log("brush size %d", tag);
    pressFade(dynamic_cast<Node*>(item));
    // Unlike tapSound(), this silences each effect that is playing, not just the last tap.
    AudioEngine::getInstance().stopAllEffects();
    playSFX(kTapButton);
    const int n = tag - 1000;
    // An unknown tag still gets the fade and the sound but leaves the brush's scale alone.
    if (n < 1 || n > kBrushSizes || !brush) return;
    const DesignScale d = designScale();
    const float f = kBrushSizeFactor[n - 1];
    brush->setScale(d.sx * f, d.sy * f);
}

// Counts page moves as well as the opening slide, since both run as actions on the strip's menu.
bool PlayArea1::anyStripSliding() const {
    for (const ItemStrip& strip : strips)
        if (strip.menu && strip.menu->getNumberOfRunningActions() > 0) return true;
    return false;
}

// Null whenever currentTool has no strip, as with 1008 after the last stroke was undone; callers
// must test for it.
PlayArea1::ItemStrip* PlayArea1::currentStrip() {
    const int s = stripOf(currentTool);
    return s < 0 ? nullptr : &strips[s];
}

void PlayArea1::ButtonAction(Ref* item) {
    // 1. A press while a strip slides is dropped whole.
    if (anyStripSliding()) return;
    // 2.
    const int tag = tagOf(item);
    patternKind = 0;
    log("ButtonAction %d", tag);
    // 3.
    if (tag >= kFirstCategory && tag < kFirstCategory + kCategories) {
        // Only category tags move the ring; undo, done and apply to all leave the open category
        // marked.
        for (auto& ring : categoryRings)
            if (ring) ring->setVisible(false);
        if (MenuItemImage* ring = categoryRings[tag - kFirstCategory].get()) ring->setVisible(true);
    }
    // 4.
    switch (tag) {
        case kPure:
        case kPatterns:
        case kSpray:
        case kGlitter:
        case kClipArt:
            // Pressing the open category again does nothing. Once undo() has set currentTool to
            // 1008, the same category can be opened anew.
            if (currentTool != tag) openCategory(tag);
            break;
        case kUndo:
            undo();
            break;
        case kDone:
            done();
            break;
        case kApplyAll:
            applyToAll();
            break;
        default:
            // The rings and the parked button do nothing more.
            break;
    }
}

// Switches to a category that has a strip; the result of stripOf() is used unchecked, so the tag
// must be one of the five that ButtonAction() lets through. The order matters: currentTool is set
// before Scrollbefore(), which reads it to decide which side panels leave, and the picking, brush
// and stamp flags are set after it, because it clears them.
void PlayArea1::openCategory(int tag) {
    const DesignScale d = designScale();
    const int s = stripOf(tag);
    ItemStrip& strip = strips[s];
    const bool clipArt = tag == kClipArt, glitter = tag == kGlitter;

    // 1.
    tapSound();
    currentTool = tag;
    if (tag == kPatterns) patternKind = 1;
    if (glitter) patternKind = 2;
    if (tag == kPure) brushKind = 1;
    if (tag == kSpray) brushKind = 2;
    // 2.
    if (brush && (tag == kPure || tag == kPatterns)) brush->setOpacity(255);
    // Glitter and clip art are not covered here and keep the opacity that the previous tool left.
    if (brush && tag == kSpray) brush->setOpacity(10);
    if (glitter || clipArt) opacityOf(undoButton.get(), kDimmed);
    // 3.
    Scrollbefore();
    // 4.
    for (int k = 0; k < kStrips; ++k) stripShown[k] = k == s ? 1 : 0;
    // Must follow Scrollbefore(), which resets this flag.
    if (clipArt) stickerPicking = 1;
    // 5.
    if (strip.view) {
        strip.view->setVisible(true);
        strip.view->setTouchEnabled(false);
    }
    if (Menu* menu = strip.menu.get()) {
        menu->setPosition(menuAt(kSlideFrom));
        // A row slides in only the first time its category opens. After that it stands on the
        // first page at once, whichever page it was left on.
        int& slid = stripSlid[tag - kFirstCategory];
        if (slid) {
            menu->setPosition(menuAt(kFirstPage));
        } else {
            FiniteTimeAction* move = MoveTo::create(kSlide, menuAt(kFirstPage));
            if (glitter || clipArt)
                menu->runAction(Sequence::create(DelayTime::create(0), move, nullptr));
            else
                menu->runAction(move);
            slid = 1;
        }
    }
    // 6.
    if (rightArrow) {
        rightArrow->setNormalImage(kRightArrowNormal);
        rightArrow->setOpacity(255);
    }
    if (leftArrow) {
        leftArrow->setNormalImage(kLeftArrowNormal);
        // Dimmed because the row starts on its first page. The opacity is also the lock:
        // scrollAction() ignores an arrow that is not at 255.
        leftArrow->setOpacity(kDimmed);
    }
    // 7.
    scheduleOnce([this](float) { afterScroll(); }, kAfterScrollDelay, "afterScroll");
    // 8.
    if (!clipArt) {
        const int hidden = tag == kSpray ? kSprayHighlightsHidden : kStripItems;
        for (int n = 0; n < hidden; ++n)
            if (strip.highlights[n]) strip.highlights[n]->setVisible(false);
        if (strip.highlights[0]) strip.highlights[0]->setVisible(true);
    }
    // 9.
    if (colourPanel) {
        // The x test sends the panel in only from its resting place outside; a panel already in is
        // left where it is.
        if ((tag == kPure || tag == kSpray) && colourPanel->getPositionX() == kSideOut.x * d.sx)
            colourPanel->runAction(MoveTo::create(kColourPanelInTime, designPoint(kColourPanelIn)));
        // Scrollbefore() slides this panel out only for tags from 1004 up, so for patterns it is
        // put outside here, without a slide.
        if (tag == kPatterns) colourPanel->setPositionX(kSideOut.x * d.sx);
    }
    // 10.
    if (tag == kPure || tag == kSpray) brushMode = 1;
    // Clip art sets neither mode, so both stay 0 from Scrollbefore().
    if (tag == kPatterns || glitter) stampMode = 1;
    // Clip art has no brush picture in its table row, so the brush keeps the one it had.
    if (brush && kStrip[s].brushPicture) brush->setTexture(getFormatedString(kStrip[s].brushPicture, 1));
}

// Takes back one step, and currentTool decides which kind. The four painting tools drop the newest
// stroke layer; any other value, including 1008, takes back the newest flower print, provided
// printUndo is set.
void PlayArea1::undo() {
    MenuItemImage* button = undoButton.get();
    if (currentTool == kPure || currentTool == kPatterns || currentTool == kSpray ||
        currentTool == kGlitter) {
        tapSound();
        pressFade(button);
        // Example: with newest tag 20003 and depth 2, layer 20003 goes, leaving 20002 and depth 1.
        // At 20000 (kNoStroke) there is no layer to remove.
        if (lastStrokeTag >= kFirstStroke && undoDepth >= 1) {
            // The canvas goes with its layer: later moves paint nothing until
            // a new layer opens.
            if (Node* newest = getChildByTag(lastStrokeTag); newest && newest == strokeCanvas.get())
                strokeCanvas = nullptr;
            // The painted area is kept by tag, so it must go before the tag is lowered; otherwise
            // the next layer with this tag would inherit it.
            painted.erase(lastStrokeTag);
            removeChildByTag(lastStrokeTag);
            --lastStrokeTag;
            --undoDepth;
            log("counter2=%d", undoDepth);
        }
        if (undoDepth == 0) {
            if (button) {
                // Stops the press fade first, as its end would set the button back to 255.
                button->stopAllActions();
                button->setOpacity(kDimmed);
            }
            currentTool = kNothingToUndo;
        }
        return;
    }
    // A running action on the button serves as the lock against a second press.
    if (printUndo != 1 || (button && button->getNumberOfRunningActions() > 0)) return;
    tapSound();
    pressFade(button);
    // Does nothing but keep the button busy for 0.5 s, longer than the 0.2 s fade, so prints go
    // one at a time.
    if (button) button->runAction(DelayTime::create(kPrintUndoLock));
    // nextPrintId is one past the newest print: at 10002 it drops to 10001, and print 10001 is the
    // one removed.
    if (nextPrintId > kFirstPrint) {
        --nextPrintId;
        --printCount;
        // Removed, not only shrunk: the next print takes this id.
        if (Node* print = getChildByTag(nextPrintId)) removeChild(print);
        removeData(isPlayarea_finger_1, nextPrintId);
    }
    if (nextPrintId == kFirstPrint) {
        if (button) {
            // Ends both the fade and the delay, so nothing brightens the button after it is
            // dimmed.
            button->stopAllActions();
            button->setOpacity(kDimmed);
            button->setEnabled(false);
        }
        printUndo = 0;
    }
}

// Moves a strip's menu by one page of 730 design units. The row has four resting places, 1460,
// 730, 0 and -730; the tables pair each with its neighbour and with the opacities the arrows take
// there. False means no menu, no page further that way, or a row that is not standing on a page.
bool PlayArea1::pageMove(Strip s, bool right) {
    struct PageStep {
        float from, to;
        unsigned char rightAfter, leftAfter;
    };
    // Right moves the row a page to the left; the last page dims the right
    // arrow, the first the left one.
    static const PageStep kRight[] = {{kFirstPage, kFirstPage - kPage, 255, 255},
                                      {kFirstPage - kPage, kFirstPage - 2 * kPage, 255, 255},
                                      {kFirstPage - 2 * kPage, kLastPage, kDimmed, 255}};
    // Example: left from 730 lands on 1460, the first page, and dims the left arrow.
    static const PageStep kLeft[] = {{kLastPage, kLastPage + kPage, 255, 255},
                                     {kLastPage + kPage, kLastPage + 2 * kPage, 255, 255},
                                     {kLastPage + 2 * kPage, kFirstPage, 255, kDimmed}};
    Menu* menu = strips[s].menu.get();
    if (!menu) return false;
    const float sx = designScale().sx;
    for (const PageStep& step : right ? kRight : kLeft) {
        // An exact float comparison: it matches only if the row was placed with the same product
        // of design x and sx, so new positions must be computed that way too.
        if (menu->getPositionX() != step.from * sx) continue;
        playSFX(kPanelClick);
        menu->runAction(MoveTo::create(kPageMove, Vec2(step.to * sx, menu->getPositionY())));
        opacityOf(rightArrow.get(), step.rightAfter);
        opacityOf(leftArrow.get(), step.leftAfter);
        const bool normalPictures = s == kPureStrip || s == kPatternsStrip || s == kSprayStrip;
        if (normalPictures && step.rightAfter == kDimmed && rightArrow)
            rightArrow->setNormalImage(kRightArrowNormal);
        if (normalPictures && step.leftAfter == kDimmed && leftArrow)
            leftArrow->setNormalImage(kLeftArrowNormal);
        return true;
    }
    return false;
}

void PlayArea1::scrollAction(Ref* item) {
    auto* arrow = dynamic_cast<Node*>(item);
    // Opacity doubles as the enabled state, so a dimmed arrow at 150 does nothing.
    if (!arrow || arrow->getOpacity() != 255) return;
    const bool right = arrow->getTag() == kRightArrow;
    auto idle = [this](Strip s) {
        // A strip without a menu counts as not idle, so its arrows are ignored.
        return strips[s].menu && strips[s].menu->getNumberOfRunningActions() == 0;
    };
    if (right)
        log("tag =666 %f",
            strips[kPureStrip].menu ? static_cast<double>(strips[kPureStrip].menu->getPositionX()) : 0.0);
    else
        log("555 %d", currentTool);
    switch (currentTool) {
        case kPure:
            if (!idle(kPureStrip)) break;
            if (!right) playSFX(kLeftClick);
            pageMove(kPureStrip, right);
            break;
        case kPatterns:
        case kGlitter:
            // Both rows page together; the glitter one alone decides for glitter.
            if (!idle(kGlitterStrip) || (currentTool == kPatterns && !idle(kPatternsStrip))) break;
            // Each call checks its own row. A glitter row that was never opened still stands at
            // 735, which is no page, so only the patterns row moves.
            pageMove(kPatternsStrip, right);
            pageMove(kGlitterStrip, right);
            break;
        case kSpray:
            if (idle(kSprayStrip)) pageMove(kSprayStrip, right);
            break;
        case kClipArt:
            if (idle(kClipArtStrip)) pageMove(kClipArtStrip, right);
            break;
        // Reached with 1008 after the last stroke was undone: the arrows do nothing until a
        // category opens.
        default:
            break;
    }
}

// Closes whatever was open and resets the tool flags, the print tint and the brush scale. It
// expects currentTool to name the category being opened already, not the one being left.
void PlayArea1::Scrollbefore() {
    const DesignScale d = designScale();
    // 1.
    opacityOf(leftArrow.get(), kDimmed);
    opacityOf(rightArrow.get(), kDimmed);
    // 2.
    flowerPrinting = 0;
    printDeleting = 0;
    printTint = Color3B(0, 0, 0);
    // 3.
    for (Strip s : {kPureStrip, kPatternsStrip, kSprayStrip, kClipArtStrip})
        for (int n = 0; n < kSprayHighlightsHidden; ++n)
            if (strips[s].highlights[n]) strips[s].highlights[n]->setVisible(false);
    stickerPicking = 0;
    // 4.
    log("Menucalled== %d", currentTool);
    // Covers glitter and clip art, which do not use the brush sizes; for pure colour and spray the
    // panel stays.
    if (colourPanel && currentTool >= kNoCategory && currentTool <= kNothingToUndo)
        colourPanel->runAction(MoveTo::create(kColourPanelOutTime, designPoint(kSideOut)));
    // Each category with a strip except clip art sends the sticker panel out.
    if (stickerPanel && currentTool >= kPure && currentTool <= kGlitter)
        stickerPanel->runAction(MoveTo::create(kStickerPanelOutTime, designPoint(kSideOut)));
    // 5.
    brushMode = 0;
    stampMode = 0;
    if (brush) brush->setScale(d.sx, d.sy);
    // 6.
    for (ItemStrip& strip : strips) {
        if (strip.view) {
            strip.view->setContentOffset(Vec2());
            strip.view->setVisible(false);
            strip.view->setTouchEnabled(false);
        }
        // Disables all the rows, the one about to open included; afterScroll() enables that one
        // again.
        if (strip.menu) strip.menu->setEnabled(false);
    }
}

// Runs 0.5 s after a category opens, the same time the slide takes. It looks up the strip from
// currentTool when it fires, so only the row of the tool current at that moment is enabled. The
// left arrow stays dimmed, since the row is on its first page.
void PlayArea1::afterScroll() {
    opacityOf(rightArrow.get(), 255);
    if (ItemStrip* strip = currentStrip())
        if (strip->menu) strip->menu->setEnabled(true);
}

// The makeup scene's moving panels: shelves sliding in and out and scrolling
// four items at a time, and the bottom panel turning its pages.
#include "bride/Phase3_MakeupView.h"

#include "common/HelperFunctions.h"
#include "common/HintAnimation.h"
#include "engine/action/Actions.h"

using namespace vx;
using namespace makeup;

namespace {

// Opacity doubles as the state of a tool: 254 means its shelf is out, 255 that it is closed, a
// difference the eye does not notice. Fading such a tool would lose that state.
bool isOpen(Node* tool) {
    return tool && tool->getOpacity() == 254;
}

// Arrows and paging buttons are dimmed to 150 at the end of their range, and the exact test for
// 255 then turns taps away.
bool usable(Node* node) {
    return node && node->getOpacity() == 255;
}

}  // namespace

// Jumps back to the first view without any animation.
void Phase3_MakeupView::resetShelf(int s) {
    const DesignScale d = designScale();
    ShelfView& v = _shelves[s];
    for (int i = 0; i < v.count; ++i) {
        Sprite* item = v.items[i].get();
        if (!item) continue;
        if (i < v.pageSize)
            item->setScale(d.sx, d.sy);
        else
            item->setScale(0);
    }
    // Index of the first item below the view; the items shown are next - 4 to next - 1.
    v.next = kShelfPageSize;
    if (v.down) v.down->setOpacity(255);
    if (v.up) v.up->setOpacity(150);
}

// What stands out of view is hidden, so a frame draws only what can be seen
// (each placeholder is a draw of its own).
void Phase3_MakeupView::slideShelfIn(int s) {
    // The move is relative, so the shelf must be standing one slide to the left when this is
    // called; a second call would carry it too far.
    const DesignScale d = designScale();
    shelf(s)->setVisible(true);
    shelf(s)->runAction(EaseSineOut::create(MoveBy::create(kSlideIn, Vec2(kShelfSlide * d.sx, 0))));
}

void Phase3_MakeupView::slideShelfOut(int s, float seconds) {
    const DesignScale d = designScale();
    Layer* layer = shelf(s);
    // With sx 1 the shelf ends at -500 and is hidden at -499.5 or less; the half unit absorbs
    // rounding.
    const float away = -kShelfSlide * d.sx;
    layer->runAction(Sequence::create(EaseSineIn::create(MoveBy::create(seconds, Vec2(away, 0))),
                                      CallFunc::create([layer, away] {
                                          // Not when it was called back in meanwhile.
                                          if (layer->getPositionX() <= away + 0.5f) layer->setVisible(false);
                                      }),
                                      nullptr));
}

// Both pages move by the same distance, so the new one must already wait one page width away, on
// the right when going forward. With sx 1, turning from 1 to 2 takes page 1 from 0 to -768 and
// page 2 from 768 to 0.
void Phase3_MakeupView::turnPage(int from, int to, bool forward) {
    const DesignScale d = designScale();
    const float turn = (forward ? -kPageWidth : kPageWidth) * d.sx;
    // Both pages get the same easing, which keeps them edge to edge during the turn.
    auto ease = [forward](ActionInterval* move) -> ActionInterval* {
        return forward ? static_cast<ActionInterval*>(EaseSineIn::create(move)) : EaseSineOut::create(move);
    };
    Layer* leaving = page(from);
    leaving->runAction(Sequence::create(ease(MoveBy::create(kPageTurn, Vec2(turn, 0))),
                                        CallFunc::create([leaving] {
                                            // A page that is back at 0 by now has been turned to
                                            // again and must stay visible.
                                            if (leaving->getPositionX() != 0) leaving->setVisible(false);
                                        }),
                                        nullptr));
    page(to)->setVisible(true);
    page(to)->runAction(ease(MoveBy::create(kPageTurn, Vec2(turn, 0))));
}

// The point is converted for each shelf in turn, because the arrows travel with their shelf. A
// dimmed arrow does not use up the tap, and the search goes on.
bool Phase3_MakeupView::touchShelfArrows(const Vec2& world) {
    for (int s = 0; s < _shelfCount; ++s) {
        const Vec2 p = shelf(s)->convertToNodeSpace(world);
        ShelfView& v = _shelves[s];
        if (hits(v.down.get(), p) && usable(v.down.get())) return scrollDown(s);
        if (hits(v.up.get(), p) && usable(v.up.get())) return scrollUp(s);
    }
    return false;
}

// On the lens shelf of 9, the first tap shrinks items 0 to 3, grows 4 to 7 and sets next to 8; the
// second shrinks 4 to 7, grows item 8 alone and sets next to 12, which dims the arrow.
bool Phase3_MakeupView::scrollDown(int s) {
    const DesignScale d = designScale();
    ShelfView& v = _shelves[s];
    TapEffect(v.down.get());
    TapSound();
    if (v.up) v.up->setOpacity(255);
    // The lock lasts as long as the growing, 0.5 s, so the next scroll does not start on
    // half-grown items.
    lockInput(kLongLock);
    const int n = v.next;
    for (int j = n; j < n + kShelfPageSize; ++j) {
        if (j - kShelfPageSize >= 0 && v.items[j - kShelfPageSize])
            v.items[j - kShelfPageSize]->runAction(EaseSineIn::create(ScaleTo::create(kItemShrink, 0)));
        // The last view may be short, so places past the end are skipped.
        if (j < v.count && v.items[j])
            v.items[j]->runAction(EaseSineOut::create(ScaleTo::create(kItemGrow, d.sx, d.sy)));
    }
    // May pass the count, as 12 does for 9 items. It is not clamped, because scrollUp steps back
    // by whole views.
    v.next = n + kShelfPageSize;
    if (v.next >= v.count) v.down->setOpacity(150);
    return true;
}

bool Phase3_MakeupView::scrollUp(int s) {
    const DesignScale d = designScale();
    ShelfView& v = _shelves[s];
    TapEffect(v.up.get());
    TapSound();
    if (v.down) v.down->setOpacity(255);
    lockInput(kLongLock);
    // First item of the view now showing. From next 12 on the lens shelf this is 8: item 8
    // shrinks, 4 to 7 grow, and next becomes 8.
    const int m = v.next - kShelfPageSize;
    v.next = m;
    for (int j = m; j < m + kShelfPageSize; ++j) {
        if (j >= 0 && j < v.count && v.items[j])
            v.items[j]->runAction(EaseSineIn::create(ScaleTo::create(kItemShrink, 0)));
        // No upper test is needed: these indexes lie below m, which scrollDown keeps below the
        // count.
        if (j - kShelfPageSize >= 0 && v.items[j - kShelfPageSize])
            v.items[j - kShelfPageSize]->runAction(
                EaseSineOut::create(ScaleTo::create(kItemGrow, d.sx, d.sy)));
    }
    // At 4 the first view is showing and there is nothing above it.
    if (m <= kShelfPageSize) v.up->setOpacity(150);
    return true;
}

// The test for a usable button is what keeps the page number in range, since the turning methods
// do not check it themselves.
bool Phase3_MakeupView::touchPaging(const Vec2& point) {
    if (hits(_nextPage.get(), point) && usable(_nextPage.get())) {
        turnToNextPage();
        return true;
    }
    if (hits(_prevPage.get(), point) && usable(_prevPage.get())) {
        turnToPreviousPage();
        return true;
    }
    return false;
}

// The eyeliner colours go away with both buttons closed.
void Phase3_MakeupView::closeLinerShelf(bool stopWiggles) {
    Sprite* first = pageTarget(2, 0);
    Sprite* second = pageTarget(2, 1);
    // With both buttons closed the shelf is already away, and another relative slide would push it
    // further out.
    if (!isOpen(first) && !isOpen(second)) return;
    slideShelfOut(ColourShelf, kQuickSlideOut);
    // The two buttons share one shelf, so both are closed after a single slide.
    for (Sprite* button : {first, second}) {
        if (!button) continue;
        button->setOpacity(255);
        if (stopWiggles && _hint) _hint->StopRotateEffect(static_cast<Ref*>(button));
    }
}

// Each open brush closes with its shelf; the palettes stop wiggling.
void Phase3_MakeupView::closeShadowShelves() {
    // Brush b is target b because the palettes are not targets. Each brush has its own shelf, so
    // both may slide out here.
    for (int b = 0; b < 2; ++b) {
        Sprite* brush = pageTarget(3, b);
        if (!isOpen(brush)) continue;
        brush->setOpacity(255);
        slideShelfOut(b == 0 ? Shadow1Shelf : Shadow2Shelf, kSlideOut);
    }
    if (_hint)
        for (int k = 0; k < 2; ++k)
            if (Sprite* palette = pageTool(3, k)) _hint->StopRotateEffect(static_cast<Ref*>(palette));
}

// What is open on the page being left is closed before the page number changes, as the number
// decides which shelves to look at.
void Phase3_MakeupView::turnToNextPage() {
    TapEffect(_nextPage.get());
    if (_prevPage) _prevPage->setOpacity(255);
    TapSound();
    lockInput(kLongLock);
    if (_page == 1) {
        Sprite* kase = pageTarget(1, 0);
        if (isOpen(kase)) {
            kase->setOpacity(255);
            // The picture goes back together with the opacity, so the case looks closed when the
            // player returns.
            kase->setTexture(kLensCaseClosed);
            slideShelfOut(LensShelf, kQuickSlideOut);
        }
    } else if (_page == 2) {
        closeLinerShelf(true);
    }
    // Runs on every forward turn; closed brushes are passed over, so it moves a shelf only when
    // one is still out.
    closeShadowShelves();
    ++_page;
    turnPage(_page - 1, _page, true);
    // Dimming on page 12 is what stops a turn to a page 13.
    if (_page == kPageCount) _nextPage->setOpacity(150);
}

void Phase3_MakeupView::turnToPreviousPage() {
    TapSound();
    TapEffect(_prevPage.get());
    if (_nextPage) _nextPage->setOpacity(255);
    lockInput(kLongLock);
    if (_page == 2) {
        // The buttons keep wiggling until one of them is tapped again.
        closeLinerShelf(false);
    } else if (_page == kPageCount) {
        // Earrings and necklace are tested separately, so either shelf or both can be put away.
        Sprite* earrings = pageTarget(kPageCount, 0);
        Sprite* necklace = pageTarget(kPageCount, 1);
        if (isOpen(necklace)) {
            necklace->setOpacity(255);
            slideShelfOut(NecklaceShelf, kSlideOut);
        }
        if (isOpen(earrings)) {
            earrings->setOpacity(255);
            slideShelfOut(EarringShelf, kSlideOut);
        }
    } else if (_page == 3) {
        closeShadowShelves();
    }
    --_page;
    turnPage(_page + 1, _page, false);
    // On page 1 the dimmed button stops a further step down to 0.
    if (_page == 1) _prevPage->setOpacity(150);
}

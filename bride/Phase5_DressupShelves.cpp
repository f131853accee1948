// The category bar and the ten shelves: building them, paging the bar,
// opening a category's shelf and paging a shelf.
#include "app/Globals.h"
#include "bride/Phase5_Dressup.h"
#include "common/HelperFunctions.h"
#include "common/HintAnimation.h"
#include "engine/action/Actions.h"
#include "engine/input/Touch.h"

using namespace vx;
using namespace dressup;

namespace {

// An arrow's opacity doubles as its on/off state: usable() compares it with kUsable, so fading an
// arrow for any other reason would also stop it from taking taps.
constexpr uint8_t kUsable = 255;
constexpr uint8_t kDimmed = 150;

bool usable(Sprite* arrow) {
    return arrow && arrow->getOpacity() == kUsable;
}

// Ends at scale zero, which hides the node and also takes it out of hit testing, so no visibility
// flag has to be kept in step with the page.
void shrinkAway(Node* node) {
    if (node) node->runAction(EaseIn::create(ScaleTo::create(kShrink, 0.0f), kEaseRate));
}

// Grows back to the design scale rather than to 1, because that is the size openCategory gives the
// items of a first page.
void growIn(Node* node) {
    if (!node) return;
    const DesignScale d = designScale();
    node->runAction(EaseOut::create(ScaleTo::create(kGrow, d.sx, d.sy), kEaseRate));
}

}  // namespace

// Builds every icon up front and lets paging work by scale alone. _barPageEnd is the index just
// past the page on show, so it starts at 4 and takes the values 4, 8 and 12 as tapBarArrows moves
// it.
void Phase5_Dressup::CreateBottomPannel() {
    const DesignScale d = designScale();
    _barPageEnd = kBarPageSize;
    for (int i = 0; i < kCategoryCount; ++i) {
        const Vec2 at = barIconAt(i);
        _iconPositions[i] = Vec2(at.x * d.sx, at.y * d.sy);
    }

    _barLayer = Layer::create();
    addChild(_barLayer.get(), 5);
    // The whole layer moves, so touches on the bar must be converted into this layer's space
    // before they are compared with its icons and arrows.
    if (isIphone5) _barLayer->setPositionY(kBarLayerY * d.sy);

    Layer* bar = _barLayer.get();
    _barBackdrop = createSprite(bar, kBarBackdrop, kBarBackdropAt.x * d.sx, kBarBackdropAt.y * d.sy, 0);
    _rightArrow = createSprite(bar, kBarArrow, kRightArrowAt.x * d.sx, kRightArrowAt.y * d.sy, 0);
    _leftArrow = createSprite(bar, kBarArrow, kLeftArrowAt.x * d.sx, kLeftArrowAt.y * d.sy, 0);
    if (_leftArrow) {
        _leftArrow->setFlippedX(true);
        _leftArrow->setOpacity(kDimmed);
    }

    for (int i = 0; i < kCategoryCount; ++i) {
        _icons[i] = createSprite(bar, getFormatedString(kBarIcon, i + 1), _iconPositions[i]);
        Sprite* icon = _icons[i].get();
        if (!icon) continue;
        // Only the bar's first page shows; a zero scale also keeps the others from
        // being hit.
        if (i >= kBarPageSize) icon->setScale(0);
        const Size size = icon->getContentSize();
        // The back is a child of its icon, centred on it and drawn behind it, so it shrinks, grows
        // and hides together with the icon when the bar is paged.
        _iconBacks[i] = createSprite(icon, kBarIconBack, size.width / 2, size.height / 2, -1);
    }
}

// Fills the paging figures of all shelves first, because the building loop reads _itemCount,
// _pageSize and _itemSpacing from the members. The shelves are built in their open place and moved
// aside only at the end.
void Phase5_Dressup::CreateSidePannel() {
    const DesignScale d = designScale();
    for (int b = 0; b < kShelfBoards; ++b)
        _boardPositions[b] = Vec2(kShelfBoardAt[b].x * d.sx, kShelfBoardAt[b].y * d.sy);
    for (int n = 1; n <= kCategoryCount; ++n) {
        _pageEnd[n - 1] = kPageSize;
        _pageSize[n - 1] = kPageSize;
        _itemSpacing[n - 1] = static_cast<int>(kItemSpacing);
        _itemCount[n - 1] = shelf(n).items;
    }

    for (int n = 1; n <= kCategoryCount; ++n) {
        const int c = n - 1;
        const Shelf& data = shelf(n);
        _shelves[c] = Layer::create();
        Layer* layer = _shelves[c].get();
        addChild(layer, 4);

        _shelfBacks[c] = createSprite(layer, kShelfBack, kShelfFrameAt.x * d.sx, kShelfFrameAt.y * d.sy, 1);
        _shelfFronts[c] = createSprite(layer, kShelfFront, kShelfFrameAt.x * d.sx, kShelfFrameAt.y * d.sy, 2);
        for (int b = 0; b < kShelfBoards; ++b)
            _boards[c][b] = createSprite(layer, kShelfBoard, _boardPositions[b], 1);
        _downArrows[c] = createSprite(layer, kDownArrow, kDownArrowAt.x * d.sx, kDownArrowAt.y * d.sy, 2);
        _upArrows[c] = createSprite(layer, kUpArrow, kUpArrowAt.x * d.sx, kUpArrowAt.y * d.sy, 2);
        if (_upArrows[c]) _upArrows[c]->setOpacity(kDimmed);

        const float x = data.firstItem.x * d.sx;
        const float y = data.firstItem.y * d.sy;
        // Items of all pages stack on the same four rows. Item 5 of the necklaces has row 1, so
        // its design height is 770 - 130 = 640, the same as item 1.
        for (int i = 0; i < _itemCount[c]; ++i) {
            const float row = static_cast<float>(i % _pageSize[c]);
            Sprite* item = createSprite(layer, getFormatedString(data.thumbnail, i + 1), x,
                                        y - row * static_cast<float>(_itemSpacing[c]) * d.sy, 1);
            _items[c][i] = item;
            if (!item) continue;
            // Items past the first page start at zero scale, the state shrinkAway leaves behind,
            // so pageShelf can grow them without a special case.
            if (i >= _pageSize[c]) item->setScale(0);
            const Size size = item->getContentSize();
            // The marker is a child of its thumbnail and follows its scale. Divisors of 2 and 2
            // put it in the centre; the hair pins' 1.2 for the height puts it at about 83 percent
            // of the way up.
            _markers[c][i] =
                createSprite(item, kMarker, size.width / data.markerX, size.height / data.markerY, 1);
            if (_markers[c][i]) _markers[c][i]->setVisible(false);
            if (data.itemBack)
                _itemBacks[c][i] = createSprite(item, data.itemBack, size.width / 2, size.height / 2, -1);
        }
    }

    _categoryCount = kCategoryCount;
    // A parked shelf is off the screen; not drawing it keeps the frame cheap.
    for (auto& shelfLayer : _shelves) {
        // This shift must equal the distance openCategory slides a shelf by, or an opened shelf
        // would stop beside its frame position.
        shelfLayer->setPositionX(shelfLayer->getPositionX() + kParkOffset * d.sx);
        shelfLayer->setVisible(false);
    }
}

// Checks against the array width, not the shelf's own count, so a position past the last item
// passes the test and yields the empty entry stored there.
Sprite* Phase5_Dressup::shelfItem(int category, int item) const {
    if (category < 1 || category > kCategoryCount || item < 0 || item >= kMaxItems) return nullptr;
    return _items[category - 1][item].get();
}

// Out-of-range positions give null, which lets hideMarker be called with whatever entry the dress
// record holds, without testing it first.
Sprite* Phase5_Dressup::marker(int category, int item) const {
    if (category < 1 || category > kCategoryCount || item < 0 || item >= kMaxItems) return nullptr;
    return _markers[category - 1][item].get();
}

// Pages the ten icons four at a time. Going right from an end of 4 shrinks icons 0 to 3 and grows
// 4 to 7; from 8 it shrinks 4 to 7 and grows only 8 and 9. Returns true when an arrow took the
// tap.
bool Phase5_Dressup::tapBarArrows(const Vec2& point) {
    if (hits(_rightArrow.get(), point) && usable(_rightArrow.get())) {
        TapEffect(_rightArrow.get());
        if (_leftArrow) _leftArrow->setOpacity(kUsable);
        TapSound();
        lockTouch();
        const int p = _barPageEnd;
        for (int i = p; i < p + kBarPageSize; ++i) {
            shrinkAway(_icons[i - kBarPageSize].get());
            if (i < kCategoryCount) growIn(_icons[i].get());
        }
        _barPageEnd = p + kBarPageSize;
        // p is still the old end here. It is 4 on the first step, which keeps the arrow usable,
        // and 8 on the second, which reaches the last page and dims it.
        if (p > 5 && _rightArrow) _rightArrow->setOpacity(kDimmed);
        return true;
    }
    if (hits(_leftArrow.get(), point) && usable(_leftArrow.get())) {
        TapSound();
        TapEffect(_leftArrow.get());
        if (_rightArrow) _rightArrow->setOpacity(kUsable);
        lockTouch();
        // Steps the end back first, so p is the start of the page being left. From 12, p is 8:
        // icons 8 and 9 shrink and 4 to 7 grow back.
        const int p = _barPageEnd - kBarPageSize;
        _barPageEnd = p;
        for (int i = p; i < p + kBarPageSize; ++i) {
            if (i < kCategoryCount) shrinkAway(_icons[i].get());
            growIn(_icons[i - kBarPageSize].get());
        }
        // p is now the new end; 4 means the first page is showing again, so there is nothing
        // further left.
        if (p < 5 && _leftArrow) _leftArrow->setOpacity(kDimmed);
        return true;
    }
    return false;
}

// The icon of the open category is skipped, so tapping it again does not replay the slide. The
// first icon hit wins and ends the search.
void Phase5_Dressup::tapCategoryIcons(const Vec2& point) {
    for (int i = 0; i < kCategoryCount; ++i) {
        if (!hits(_icons[i].get(), point) || i + 1 == _currentCategory) continue;
        openCategory(i + 1);
        return;
    }
}

// Swaps the open shelf for the given one, which must be 1 to 10 and not the one already open.
// _currentCategory is 0 until the first shelf opens, so that time nothing slides out.
void Phase5_Dressup::openCategory(int category) {
    const DesignScale d = designScale();
    TapSound();
    lockTouch();
    if (_currentCategory != 0) {
        // Hide runs once the 0.3 second slide is over. The 0.5 second touch lock is longer than
        // that, so a quick return to this category does not have its shelf hidden by the old
        // sequence.
        _shelves[_currentCategory - 1]->runAction(Sequence::create(
            EaseIn::create(MoveBy::create(kSlideOut, Vec2(kParkOffset * d.sx, 0)), kEaseRate), Hide::create(),
            nullptr));
        // Must come before _currentCategory changes, since the old number is needed to find the
        // icon whose hint effect has to stop.
        if (_hint) _hint->StopRotateEffect(static_cast<Ref*>(_icons[_currentCategory - 1].get()));
    }
    _currentCategory = category;
    const int c = category - 1;
    if (_hint) _hint->setRotateEffect(static_cast<Ref*>(_icons[c].get()));
    TapEffect(_icons[c].get());
    _shelves[c]->setVisible(true);
    _shelves[c]->runAction(
        EaseOut::create(MoveBy::create(kSlideIn, Vec2(-kParkOffset * d.sx, 0)), kEaseRate));

    // Every visit to a shelf starts on its first page.
    for (int i = 0; i < _itemCount[c]; ++i) {
        Sprite* item = _items[c][i].get();
        if (!item) continue;
        // A shrink or grow still running from the last paging would go on changing the scale set
        // just below.
        item->stopAllActions();
        if (i < _pageSize[c])
            item->setScale(d.sx, d.sy);
        else
            item->setScale(0);
    }
    _pageEnd[c] = _pageSize[c];
    // Even the smallest shelves hold 5 items against a page of 4, so there is always a second page
    // to go down to from here.
    if (_downArrows[c]) _downArrows[c]->setOpacity(kUsable);
    if (_upArrows[c]) _upArrows[c]->setOpacity(kDimmed);
}

// Tests each shelf in its own space because shelves sit at different offsets: a parked one is
// shifted right, and its arrows move off the screen with it. One tap pages at most one shelf.
void Phase5_Dressup::tapShelfArrows(Touch* touch) {
    for (int n = 1; n <= kCategoryCount; ++n) {
        const int c = n - 1;
        const Vec2 point = _shelves[c]->convertToNodeSpace(touch->getLocation());
        if (hits(_downArrows[c].get(), point) && usable(_downArrows[c].get())) {
            pageShelf(n, true);
            return;
        }
        if (hits(_upArrows[c].get(), point) && usable(_upArrows[c].get())) {
            pageShelf(n, false);
            return;
        }
    }
}

// Moves one shelf by a page. With 15 items the end runs 4, 8, 12, 16; at 16 it has passed the
// count and the down arrow dims. The last page then shows only items 12 to 14.
void Phase5_Dressup::pageShelf(int category, bool down) {
    const int c = category - 1;
    const int s = _pageSize[c];
    const int count = _itemCount[c];
    Sprite* pressed = down ? _downArrows[c].get() : _upArrows[c].get();
    Sprite* other = down ? _upArrows[c].get() : _downArrows[c].get();
    TapEffect(pressed);
    TapSound();
    if (other) other->setOpacity(kUsable);
    lockTouch();
    // A reference, so stepping e below writes straight back into _pageEnd.
    int& e = _pageEnd[c];
    if (down) {
        for (int k = e; k < e + s; ++k) {
            if (k - s >= 0) shrinkAway(_items[c][k - s].get());
            if (k < count) growIn(_items[c][k].get());
        }
        e += s;
        if (e >= count) pressed->setOpacity(kDimmed);
    } else {
        // Going up, the end is moved before the loop, so k covers the page being left and k - s
        // the page coming back. Going down it is moved after the loop, where k covers the page
        // coming in.
        e -= s;
        for (int k = e; k < e + s; ++k) {
            if (k < count) shrinkAway(_items[c][k].get());
            if (k - s >= 0) growIn(_items[c][k - s].get());
        }
        // An end of one page size means the first page is showing, so the up arrow has nowhere
        // left to go.
        if (e <= s) pressed->setOpacity(kDimmed);
    }
}

// The makeup's panels: the eye button, the category pages, the side lists'
// pages, and the decorations nothing in the scene calls.
#include <algorithm>

#include "app/Globals.h"
#include "common/HelperFunctions.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Random.h"
#include "salon/Makeup_View.h"

using namespace vx;
using namespace salon_makeup;

namespace {

// Turns and slides the makeup's panels in answer to a touch already converted into _touchPoint and
// _sideTouch. Opacity doubles as state: an arrow at kUsable takes a tap and a dimmed one does not,
// while the eye at kUsable stands for a raised bottom panel. The buttons must also have no running
// action, so a tap during a button's own motion is dropped. Category paging keeps _categoryPage
// and _shownEnd in step, side paging keeps each list's pageEnd, and both change pages by scaling
// pictures to and from zero.
bool idle(Node* node) {
    return node->getNumberOfRunningActions() == 0;
}

void play(const char* file) {
    AudioEngine::getInstance().playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

}  // namespace

bool Makeup_View::touchEyeButton() {
    Sprite* eye = _eye.get();
    if (!hits(eye, _touchPoint) || !idle(eye)) return false;
    play(kClick);
    // The eye's opacity remembers which way the panel goes next: 255 slides it down and leaves
    // 250, anything else slides it up and restores 255. The two values must stay different, or the
    // panel could not come back.
    if (eye->getOpacity() == kUsable) {
        eye->setTexture(kEyeClosed);
        eye->setOpacity(kEyeClosedOpacity);
        hide_main_Panle();
    } else {
        eye->setTexture(kEyeOpen);
        eye->setOpacity(kUsable);
        show_main_panle();
    }
    const float s = eye->getScaleX();
    eye->runAction(Sequence::create(ScaleBy::create(0.2f, s - 0.1f), ScaleTo::create(0.2f, s)));
    return true;
}

void Makeup_View::hide_main_Panle() {
    moveBottomPanel(-kPanelTravel);
}

void Makeup_View::show_main_panle() {
    moveBottomPanel(kPanelTravel);
}

// The moves are relative, so hide and show have to alternate: -600 then +600 returns everything to
// its place, while two hides in a row would leave it 1200 down. Thumbnails of other pages are
// moved too, which does no harm because bringThumbnail gives them an absolute position.
void Makeup_View::moveBottomPanel(float dy) {
    auto move = [dy](Node* node) {
        if (node) node->runAction(MoveBy::create(kPanelSlide, Vec2(0, dy)));
    };
    move(_panel.get());
    move(_nextArrow.get());
    move(_prevArrow.get());
    for (int c = 1; c <= kCategories; ++c) move(_thumbs[c].get());
}

bool Makeup_View::touchCategoryArrows() {
    Sprite* next = _nextArrow.get();
    if (hits(next, _touchPoint) && next->getOpacity() == kUsable && idle(next)) {
        // Next_Prv_Item takes no argument and reads _direction, so the direction has to be set
        // before the call.
        _direction = 0;
        Next_Prv_Item();
        return true;
    }
    Sprite* prev = _prevArrow.get();
    if (hits(prev, _touchPoint) && prev->getOpacity() == kUsable && idle(prev)) {
        _direction = 1;
        Next_Prv_Item();
        return true;
    }
    return false;
}

// Clears the old page completely before turnCategoryPage brings the new one. In the other order
// the clearing loop could catch a thumbnail that has just begun to grow.
void Makeup_View::Next_Prv_Item() {
    const bool forward = _direction == 0;
    // The arrows dim at the ends; a call past them does nothing.
    if (forward ? _categoryPage >= kPages - 1 : _categoryPage <= 0) return;
    const DesignScale d = designScale();
    // 1.
    play(kClick);
    play("object Entry.mp3");
    // 2.
    if (Sprite* arrow = forward ? _nextArrow.get() : _prevArrow.get()) {
        arrow->setScale(1.1f * d.sx, 1.1f * d.sy);
        arrow->runAction(EaseBackOut::create(ScaleTo::create(0.3f, d.sx, d.sy)));
    }
    // 3.
    for (int c = 1; c <= kCategories; ++c) {
        Sprite* thumb = _thumbs[c].get();
        // A thumbnail at scale 0 is already put away. The others are shrunk, hidden and parked far
        // off, so that a touch on the panel finds just the current page.
        if (!thumb || thumb->getScaleX() <= 0) continue;
        thumb->setScale(0);
        thumb->setVisible(false);
        thumb->setPosition(kParked, kParked);
    }
    for (auto& dot : _dots)
        if (dot) dot->setTexture(kDot);
    turnCategoryPage(forward);
}

// _shownEnd is the number of the last thumbnail on the current page. With page sizes 2, 2, 2, 2,
// 2, 1, 3, going forward from page 0 (_shownEnd 2) brings 3 and 4 and makes it 4; the last page
// brings 12 to 14.
void Makeup_View::turnCategoryPage(bool forward) {
    if (forward) {
        // 4.
        ++_categoryPage;
        const int size = _pageSizes[_categoryPage];
        for (int i = 0; i < size; ++i)
            bringThumbnail(_shownEnd + i + 1, 0.3f + 0.04f * static_cast<float>(i));
        _shownEnd += size;
        if (_shownEnd > kCategories - 1 && _nextArrow) _nextArrow->setOpacity(kDimmed);
        if (_prevArrow) _prevArrow->setOpacity(kUsable);
    } else {
        // 5.
        _shownEnd -= _pageSizes[_categoryPage];
        // The size of the page being left is subtracted before the page number drops. Going back
        // from page 6, 14 - 3 gives 11, and page 5 with its single thumbnail brings 11.
        --_categoryPage;
        const int size = _pageSizes[_categoryPage];
        for (int i = 0; i < size; ++i) bringThumbnail(_shownEnd - i, 0.3f + 0.04f * static_cast<float>(i));
        play("Tool Entry & Exit 4.mp3");
        if (_categoryPage == 0 && _prevArrow) _prevArrow->setOpacity(kDimmed);
        if (_nextArrow) _nextArrow->setOpacity(kUsable);
    }
    if (_dots[_categoryPage]) _dots[_categoryPage]->setTexture(kDotShown);
}

// The thumbnail is put in place before it grows, since Next_Prv_Item left it parked. The callers
// add 0.04 s for each further one, so a page of three takes 0.30, 0.34 and 0.38 s.
void Makeup_View::bringThumbnail(int c, float seconds) {
    Sprite* thumb = _thumbs[c].get();
    if (!thumb) return;
    const DesignScale d = designScale();
    thumb->setPosition(_thumbPositions[c]);
    thumb->setVisible(true);
    thumb->runAction(EaseBackOut::create(ScaleTo::create(seconds, d.sx, d.sy)));
}

// Each list is tested with the touch in its own layer's coordinates, because the layers slide
// separately and one point would not fit them all.
void Makeup_View::touchSideArrows() {
    for (int c = 1; c <= kCategories; ++c) {
        Side& side = _sides[c];
        const Vec2& point = _sideTouch[c];
        if (hits(side.next.get(), point) && side.next->getOpacity() == kUsable && idle(side.next.get()))
            sideNextPage(c);
        else if (hits(side.prev.get(), point) && side.prev->getOpacity() == kUsable && idle(side.prev.get()))
            sidePrevPage(c);
    }
}

// pageEnd is one past the last slot of the shown page and counts whole pages, so it may exceed
// count. With 11 entries and pages of 4, it goes from 4 to 8 to 12, and at 12 the arrow dims.
void Makeup_View::sideNextPage(int c) {
    Side& side = _sides[c];
    if (side.pageEnd >= side.count) return;
    const DesignScale d = designScale();
    play("Panel Entry.mp3");
    side.next->runAction(Sequence::create(ScaleTo::create(0.2f, 0.9f * d.avg), ScaleTo::create(0.2f, d.avg)));
    play(kClick);
    if (side.prev) side.prev->setOpacity(kUsable);
    // One index serves both pages: n comes in while n - pageSize goes out. From pageEnd 8 with 11
    // entries, 4 to 7 shrink and 8 to 10 grow; 11 does not exist and is skipped. Visibility is
    // left alone, so a worn jewel hidden from the list stays hidden when its page returns.
    for (int n = side.pageEnd; n < side.pageEnd + side.pageSize; ++n) {
        if (Sprite* leaving = entry(c, n - side.pageSize))
            leaving->runAction(EaseSineIn::create(ScaleTo::create(0.2f, 0.0f)));
        if (n < side.count)
            if (Sprite* coming = entry(c, n))
                coming->runAction(EaseSineOut::create(ScaleTo::create(0.5f, d.sx, d.sy)));
    }
    side.pageEnd += side.pageSize;
    if (side.pageEnd >= side.count) side.next->setOpacity(kDimmed);
}

// The mirror of sideNextPage, with pageEnd lowered first so that the loop runs over the page being
// left. From 12 it becomes 8: entries 8 to 10 shrink, 4 to 7 grow, and the arrow stays usable
// because 8 is still above the page size.
void Makeup_View::sidePrevPage(int c) {
    Side& side = _sides[c];
    if (side.pageEnd <= side.pageSize) return;
    const DesignScale d = designScale();
    play("Panel Entry.mp3");
    side.prev->runAction(Sequence::create(ScaleTo::create(0.2f, 1.2f * d.avg), ScaleTo::create(0.2f, d.avg)));
    play(kClick);
    if (side.next) side.next->setOpacity(kUsable);
    side.pageEnd -= side.pageSize;
    for (int n = side.pageEnd; n < side.pageEnd + side.pageSize; ++n) {
        if (n < side.count)
            if (Sprite* leaving = entry(c, n))
                leaving->runAction(EaseSineIn::create(ScaleTo::create(0.2f, 0.0f)));
        if (n >= side.pageSize)
            if (Sprite* coming = entry(c, n - side.pageSize))
                coming->runAction(EaseSineOut::create(ScaleTo::create(0.5f, d.sx, d.sy)));
    }
    if (side.pageEnd <= side.pageSize) side.prev->setOpacity(kDimmed);
}

// Sets the scales at once instead of animating them; chooseCategory calls it just before the list
// slides in, so the list arrives on its first page.
void Makeup_View::firstSidePage(int c) {
    Side& side = _sides[c];
    const DesignScale d = designScale();
    for (int j = 0; j < side.count; ++j)
        if (Sprite* item = entry(c, j)) {
            if (j < side.pageSize)
                item->setScale(d.sx, d.sy);
            else
                item->setScale(0);
        }
    side.pageEnd = side.pageSize;
    if (side.next) side.next->setOpacity(kUsable);
    if (side.prev) side.prev->setOpacity(kDimmed);
}

// --- members nothing in the scene calls ---------------------------------------

void Makeup_View::DoEyeRotation() {
    Sprite* eye = _worn[1].get();
    if (!eye) return;
    const Vec2 p = eye->convertToNodeSpace(convertToWorldSpace(_touchPoint));
    const float k = isIphone5 ? kEyeFollow : kEyeFollowNarrow;
    // The offset is a small share of the distance and is taken from _eyeRest rather than added to
    // the last position: at 0.0075 a difference of 200 units shifts the picture by 1.5.
    eye->setPosition(_eyeRest + (p - _eyeRest) * k);
}

void Makeup_View::StopEyeRotation() {
    if (_worn[1]) _worn[1]->setPosition(_eyeRest);
}

void Makeup_View::show_Item_Particl() {
    Random& random = rng();
    const int n = static_cast<int>(random.below(kCategories + 1));
    // A draw below 8 lights nothing; a draw of 10 lights the thumbnail sparkles of 8, 9 and 10,
    // where that jewel is visible on the character.
    for (int c = kFirstJewel; c <= std::min(n, kCategories); ++c)
        if (_worn[c] && _worn[c]->isVisible() && _thumbSparkles[c]) _thumbSparkles[c]->setVisible(true);
    const float rest = 1.0f + static_cast<float>(random.next() & 1u);
    const float pause = 5.0f + static_cast<float>(random.below(4));
    // The sequence ends by calling this method again, so one call keeps the loop going until the
    // layer's actions are stopped, and a second call would start another loop beside it.
    runAction(Sequence::create(DelayTime::create(1.5f), CallFunc::create([this] {
                                   for (auto& sparkle : _thumbSparkles)
                                       if (sparkle) sparkle->setVisible(false);
                               }),
                               DelayTime::create(rest), DelayTime::create(pause),
                               CallFunc::create([this] { show_Item_Particl(); })));
}

// Takes delay plus five steps and leaves the sprite at the uniform scale d.avg, whatever scale it
// had before.
void Makeup_View::ShakingJelly(Sprite* sprite, float step, float delay) {
    if (!sprite) return;
    const DesignScale d = designScale();
    sprite->runAction(
        Sequence::create(DelayTime::create(delay), ScaleTo::create(step, 1.2f * d.avg),
                         ScaleTo::create(step, d.sx, 1.2f * d.sy), ScaleTo::create(step, 1.2f * d.sx, d.sy),
                         ScaleTo::create(step, d.sx, 1.2f * d.sy), ScaleTo::create(step, d.avg)));
}

// The angle is ignored; the swing is the one wiggle gives.
void Makeup_View::setRotateEffect(Node* node, float) {
    wiggle(node);
}

void Makeup_View::stopRotateEffect(Node* node, float) {
    if (!node) return;
    // This stops every action on the node, not just the swing. The rotation is then cleared
    // because a swing cut short leaves the node tilted.
    node->stopAllActions();
    node->setRotation(0);
}

// startDrag calls this while a jewel is carried, and endDrag calls ShowUIBtn whether the jewel is
// worn or goes back.
void Makeup_View::HideUIBtn() {
    if (_menu) _menu->setVisible(false);
    if (_next) _next->setVisible(false);
}

void Makeup_View::ShowUIBtn() {
    if (_menu) _menu->setVisible(true);
    if (_next) _next->setVisible(true);
}

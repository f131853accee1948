// The left panel (skin tones, leg switch, apply to both), the item strips and
// the pager.
#include <string>
#include <vector>

#include "app/Globals.h"
#include "common/HelperFunctions.h"
#include "common/ParticleSetup.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/platform/UserDefault.h"
#include "footspa/PlayArea.h"

using namespace vx;
using namespace leg;

namespace {

// Every resting place of a strip's menu shares one height, so parked and page positions differ in
// x alone.
Vec2 menuAt(float x) {
    return designPoint(Vec2(x, kMenuY));
}

// A page position as the pager compares it: scaled, then truncated.
int pageX(float designX) {
    // The cast drops the fraction just as pageMove does with the menu's real position. At a scale
    // of 1.5, a page at 301 becomes 451.5 and compares as 451.
    return static_cast<int>(designX * designScale().sx);
}

}  // namespace

void PlayArea::create_AllScroll() {
    const DesignScale d = designScale();
    // Looked up by Strip value, so the order of these callbacks must follow the order of the Strip
    // constants.
    const MenuItem::Callback actions[kStrips] = {
        [this](Ref* item) { Nail_scroll_action(item); },
        [this](Ref* item) { Bracelet_scroll_action(item); },
        [this](Ref* item) { Nailsuit_scroll_action(item); },
        [this](Ref* item) { Ring_scroll_action(item); },
        [this](Ref* item) { Tattoo_scroll_action(item); },
    };
    for (Strip s : kBuildOrder) {
        const StripKind& kind = kStrip[s];
        ItemStrip& strip = strips[s];
        // 1. Finger scrolling stays off: a strip moves only by the arrows.
        strip.view = ScrollView::create(Size(kStripWindow.width * d.sx, kStripWindow.height * d.sy));
        // A strip without a view gets no menu either, which is why the methods below test both
        // before use.
        if (!strip.view) continue;
        ScrollView* view = strip.view.get();
        addChild(view, kStripZ);
        view->setPosition(designPoint(kStripAt));
        view->setDirection(ScrollView::Direction::HORIZONTAL);
        view->setContentSize(Size(kind.content.width * d.sx, kind.content.height * d.sy));
        view->setVisible(false);
        view->setTouchEnabled(false);

        // 2.
        std::vector<MenuItem*> items;
        for (int k = 0; k < kind.items; ++k) {
            // The same number picks the icon and forms the tag. With a firstNumber of 1, the first
            // item uses icon 1 and tag kFirstItemTag + 1, and its action subtracts kFirstItemTag
            // to get 1 back.
            const std::string icon = getFormatedString(kind.icon, k + kind.firstNumber);
            MenuItemImage* item = MenuItemImage::create(icon, icon, actions[s]);
            if (!item) continue;
            item->setScale(d.sx, ScaleY * d.sy);
            item->setTag(kFirstItemTag + kind.firstNumber + k);
            const Size box = item->getContentSize();
            // Children are placed in the item's own coordinates, so half its size is its middle.
            // At z -1 both back and glow lie behind the icon.
            const Vec2 centre(box.width / 2, box.height / 2);
            if (Sprite* back = Sprite::create(kItemBack)) {
                back->setPosition(centre);
                item->addChild(back, -1);
            }
            Sprite* glow = Sprite::create(kItemGlow);
            if (glow) {
                glow->setPosition(centre);
                glow->setVisible(false);
                item->addChild(glow, -1);
            }
            strip.items.emplace_back(item);
            // Stored even when the glow could not be created, so that glows and items keep the
            // same indices. lightGlow skips the null entry.
            strip.glows.emplace_back(glow);
            items.push_back(item);
        }
        // 3. Item 0 counts as picked at the start.
        if (!strip.glows.empty() && strip.glows[0]) strip.glows[0]->setVisible(true);

        // 4.
        strip.menu = Menu::createWithArray(items);
        if (!strip.menu) continue;
        // The menu waits at its parked place until Display_Scroll brings it to the first page.
        strip.menu->setPosition(menuAt(kind.parkedX));
        strip.menu->alignItemsHorizontallyWithPadding(kItemSpacing * d.sx);
        view->addChild(strip.menu.get(), kStripZ);
    }
}

void PlayArea::Display_Scroll() {
    // 1.
    if (leftArrowMenu) leftArrowMenu->setEnabled(false);
    // Both arrows stay off until scroll_touch wakes them, so no page can be turned while the strip
    // is just opening.
    if (rightArrowMenu) rightArrowMenu->setEnabled(false);
    // 2.
    const int s = stripOf(currentCategory);
    // A category without a strip ends here, with the arrows still disabled and no wake-up
    // scheduled.
    if (s < 0) return;
    nailShapeOpen = currentCategory == kNailShapes;
    bigToeDesignOpen = currentCategory == kDesigns;
    ankletOpen = currentCategory == kAnklets;
    slipperOpen = currentCategory == kSlippers;
    tattooOpen = currentCategory == kTattoos;
    ItemStrip& strip = strips[s];
    if (strip.view) strip.view->setVisible(true);
    if (rightArrow) rightArrow->setNormalImage(kRightArrowNormal);
    if (leftArrow) leftArrow->setNormalImage(kLeftArrowNormal);
    // The delayed call also enables the strip's menu, which All_Scroll_Hide switched off, so until
    // then a tap on an item has no effect.
    scheduleOnce([this](float) { scroll_touch(); }, kArrowsWake, "scroll_touch");
    // 3. A strip slides in only the first time it opens in a visit.
    Menu* menu = strip.menu.get();
    if (!menu) return;
    const Vec2 first = menuAt(kStrip[s].pages[0]);
    // Set once the slide has finished. Later openings put the menu straight on its first page,
    // undoing the parking done by All_Scroll_Hide.
    if (strip.menuShown) {
        menu->setPosition(first);
        return;
    }
    ItemStrip* shown = &strip;
    menu->runAction(Sequence::create(MoveTo::create(kSlideIn, first),
                                     CallFunc::create([shown] { shown->menuShown = 1; }), nullptr));
}

void PlayArea::scroll_touch() {
    if (leftArrowMenu) {
        leftArrowMenu->setEnabled(true);
        // A strip opens on its first page, so there is nothing to go back to. nextprev reads the
        // opacity and refuses a dimmed arrow.
        leftArrowMenu->setOpacity(kDimmed);
    }
    if (rightArrowMenu) {
        rightArrowMenu->setEnabled(true);
        rightArrowMenu->setOpacity(255);
    }
    // The category is looked up again when the timer fires, so the menu enabled is that of the
    // category current now, not of the one that scheduled the call.
    const int s = stripOf(currentCategory);
    if (s >= 0 && strips[s].menu) strips[s].menu->setEnabled(true);
}

void PlayArea::All_Scroll_Hide() {
    for (Strip s : kHideOrder) {
        ItemStrip& strip = strips[s];
        if (strip.view) {
            strip.view->setVisible(false);
            strip.view->setTouchEnabled(false);
            // Undoes any scrolling of the view itself, since page positions are measured on the
            // menu and assume an unmoved view.
            strip.view->setContentOffset(Vec2());
        }
        // A hidden strip must not take taps. scroll_touch enables the menu again when its category
        // opens.
        if (strip.menu) strip.menu->setEnabled(false);
    }
    for (Strip s : kHideOrder)
        if (strips[s].menu) strips[s].menu->setPosition(menuAt(kStrip[s].parkedX));
    for (auto& ring : toolSelections)
        if (ring) ring->setVisible(false);
}

// Moves the strip one page and sets the arrows for the page it will reach. Returns false, with
// nothing moved, if the menu is not on a known page or has no page on that side. The caller must
// have checked that the strip has a menu.
bool PlayArea::pageMove(Strip s, bool next) {
    Menu* menu = strips[s].menu.get();
    const StripKind& kind = kStrip[s];
    const int x = static_cast<int>(menu->getPositionX());
    const float sx = designScale().sx;
    // Going to the next page moves the menu left, hence the minus sign. The step is scaled like
    // the page positions, so that the menu lands on a place the next call can recognise.
    const float by = (next ? -kPage : kPage) * sx;
    // The two arrow menus' opacities are the pager's record of where it stands: 255 means usable,
    // dimmed means there is no page that way.
    auto firstPage = [this] {
        if (leftArrow) leftArrow->setNormalImage(kLeftArrowNormal);
        if (leftArrowMenu) leftArrowMenu->setOpacity(kDimmed);
        if (rightArrowMenu) rightArrowMenu->setOpacity(255);
    };
    auto lastPage = [this] {
        if (rightArrow) rightArrow->setNormalImage(kRightArrowNormal);
        if (rightArrowMenu) rightArrowMenu->setOpacity(kDimmed);
        if (leftArrowMenu) leftArrowMenu->setOpacity(255);
    };
    auto move = [&] {
        menu->runAction(MoveTo::create(kPageMove, Vec2(menu->getPositionX() + by, menu->getPositionY())));
    };

    // The nail shapes move whatever their place.
    if (s == kNailStrip) {
        move();
        // Here x is still the place before the move. Going on from the first page counts as
        // arriving at the last one, and going back from the last page counts as arriving at the
        // first.
        if (next && x == pageX(kind.pages[0]))
            lastPage();
        else if (next && leftArrowMenu)
            leftArrowMenu->setOpacity(255);
        if (!next && x == pageX(kind.pages[kind.pageCount - 1]))
            firstPage();
        else if (!next && rightArrowMenu)
            rightArrowMenu->setOpacity(255);
        return true;
    }
    // Stays -1 if the menu rests on none of the strip's pages.
    int from = -1;
    for (int i = 0; i < kind.pageCount; ++i)
        if (x == pageX(kind.pages[i])) from = i;
    const int to = from + (next ? 1 : -1);
    // With three pages, next from page 1 gives 2, the last page, while next from page 2 gives 3
    // and is refused. The test on from is needed as well, since an unknown place of -1 plus 1
    // would pass as page 0.
    if (from < 0 || to < 0 || to >= kind.pageCount) return false;
    // Some page turns, listed by strip, direction and starting page, get a panel click on top of
    // the pager's own sound.
    for (int c = 0; c < kPageClickCount; ++c)
        if (kPageClicks[c].strip == s && kPageClicks[c].next == next && pageX(kPageClicks[c].from) == x)
            playSFX(kPanelClick);
    move();
    if (to == 0)
        firstPage();
    else if (to == kind.pageCount - 1)
        lastPage();
    else {
        if (leftArrowMenu) leftArrowMenu->setOpacity(255);
        if (rightArrowMenu) rightArrowMenu->setOpacity(255);
    }
    return true;
}

void PlayArea::nextprev(Ref* item) {
    // 1.
    if (isMultiLanguagePopupOpen) return;
    // 2. A dimmed arrow is unusable.
    const int tag = tagOf(item);
    const bool next = tag == kNextTag;
    if (tag != kNextTag && tag != kPreviousTag) return;
    Menu* arrowMenu = next ? rightArrowMenu.get() : leftArrowMenu.get();
    // Full opacity is the exact test for a usable arrow, so any code that sets another value also
    // switches the arrow off.
    if (!arrowMenu || arrowMenu->getOpacity() != 255) return;
    // 3.
    playSFX(kPagerClick);
    if (next) {
        if (leftArrow) leftArrow->setNormalImage(kLeftArrowNormal);
        if (rightArrow) rightArrow->setNormalImage(kRightArrowSelected);
    } else {
        if (rightArrow) rightArrow->setNormalImage(kRightArrowNormal);
        if (leftArrow) leftArrow->setNormalImage(kLeftArrowSelected);
    }
    // 4, 5.
    for (Strip s : kPagerOrder) {
        ItemStrip& strip = strips[s];
        // The first strip that is visible and at rest takes the move, and the loop ends there. A
        // strip still sliding is passed over, because its position in between matches no page and
        // a second move would take it off the page grid.
        if (!strip.view || !strip.view->isVisible() || !strip.menu ||
            strip.menu->getNumberOfRunningActions() > 0)
            continue;
        pageMove(s, next);
        return;
    }
}

void PlayArea::Small_Side_Pannel_1(Ref* item) {
    if (isMultiLanguagePopupOpen || welcomeClosed != 1 || !skinPanel) return;
    // Taps during a slide are ignored, so opening and closing moves cannot overlap.
    if (skinPanel->getNumberOfRunningActions() > 0) return;
    switch (tagOf(item)) {
        case kColourTag:
            skinPanelUsed = 1;
            playSFX(kTapButton);
            skinPanel->runAction(
                EaseBounceOut::create(MoveTo::create(kSkinPanelInTime, designPoint(kSkinPanelIn))));
            // The button's tag holds the panel's state: the next tap arrives with kColourOpenTag
            // and closes the panel again.
            if (colourButton) colourButton->setTag(kColourOpenTag);
            break;
        case kColourOpenTag:
            playSFX(kTapButton);
            skinPanel->runAction(MoveTo::create(kSkinPanelOutTime, designPoint(kSkinPanelOut)));
            if (colourButton) colourButton->setTag(kColourTag);
            break;
        default:
            break;
    }
}

void PlayArea::Hand_skin(Ref* item) {
    // Turns the tag into a tone number from 1, so kFirstSkinTag itself is tone 1.
    const int n = tagOf(item) - (kFirstSkinTag - 1);
    if (n < 1 || n > kSkinTones || n == fingureColorValue) return;
    playSFX(kTapButton);
    const std::string picture = getFormatedString(kLegPicture, n);
    // Both legs change, including the hidden one, so switching legs never shows two different
    // tones.
    for (auto& legSprite : legs)
        if (legSprite) legSprite->setTexture(picture);
    UserDefault* store = UserDefault::getInstance();
    store->setIntegerForKey(kBodyKey, n);
    // Written out at once, so the chosen tone is kept even if the app ends soon after.
    store->flush();
    fingureColorValue = n;
    if (particleLayer) particleLayer->ResetParticle(false, designPoint(kCentre), kBurstDelay);
}

// Menu and layer of a leg switch together, and one leg shows at a time. left_finger_1_schedule
// relies on the layers' visibility to tell which leg a painted toe belongs to.
void PlayArea::showLeg(Side side) {
    const bool left = side == kLeft;
    if (leftLegMenu) leftLegMenu->setVisible(left);
    if (rightLegMenu) rightLegMenu->setVisible(!left);
    if (leftLegLayer) leftLegLayer->setVisible(left);
    if (rightLegLayer) rightLegLayer->setVisible(!left);
}

void PlayArea::Small_Side_Pannel_2(Ref* item) {
    if (isMultiLanguagePopupOpen || welcomeClosed != 1) return;
    // 1.
    legSwitchUsed = 1;
    // 2.
    const int tag = tagOf(item);
    if (tag != kLeftLegTag && tag != kRightLegTag) return;
    playSFX(kTapButton);
    // The tag names the leg being left, so a tap with kLeftLegTag brings up the right leg.
    showLeg(tag == kLeftLegTag ? kRight : kLeft);
    // 3. A leg that wears a big-toe design shows no nail shapes.
    for (Side side : {kRight, kLeft})
        if (bigToeDesigns[side] && bigToeDesigns[side]->isVisible()) showNails(side, false);
    // 4.
    closeSkinPanel();
}

void PlayArea::Small_Side_Pannel_3(Ref* item) {
    // The tag check also blocks repeated taps: once the tag is set to 0 below, another tap stops
    // here and opens no second pop-up.
    if (isMultiLanguagePopupOpen || welcomeClosed != 1 || tagOf(item) != kApplyBothTag) return;
    // 1.
    applyBothUsed = 1;
    for (auto& hint : toeHints)
        if (hint) hint->setVisible(false);
    // 2.
    playSFX(kTapButton);
    // 3. Deaf until the pop-up's answer gives the tag back.
    if (applyBothButton) applyBothButton->setTag(0);
    // 4.
    popup_message();
    // 5.
    closeSkinPanel();
}

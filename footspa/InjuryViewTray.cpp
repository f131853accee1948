// Injury care's tool tray: one strip of four screen-wide pages on its own
// layer, paged by two arrows through pages 0, 2 and 3, and the rule that
// ends the drying step whenever the tray is off its first page.
#include "common/HelperFunctions.h"
#include "engine/action/Actions.h"
#include "engine/core/Director.h"
#include "footspa/InjuryView.h"

using namespace vx;
using namespace injury;

namespace {

// Tool placement and the slide both take their page width from here, so one page of layout always
// equals one page of travel.
float windowWidth() {
    return Director::getInstance()->getWinSize().width;
}

}  // namespace

// Lays out the panel, the moving layer, the arrows, then the tools. menu_Action does nothing until
// this has created trayLayer. The panel and the arrows go on the main layer and stay put; only the
// tools are children of the sliding layer.
void InjuryView::buildTray() {
    const DesignScale d = designScale();
    const float offset = static_cast<float>(layoutOffsetY);
    Layer* main = mainLayer.get();

    imgToolPanel = createSprite(main, kToolPanel, designPoint(kToolPanelPosition - Vec2(0, offset)), kTrayZ);
    if (imgToolPanel) imgToolPanel->setScale(d.sx, d.sy);
    trayLayer = Layer::create();
    // menu_Action slides to this same y, so the tray moves only sideways.
    trayLayer->setPosition(0, -offset);
    main->addChild(trayLayer.get(), kTrayZ);

    // The normal and the selected picture are one file: a pressed arrow keeps
    // its look until menu_Action changes it.
    auto arrow = [&](const char* picture, int tag, const Vec2& position, uint8_t opacity) {
        MenuItemImage* item =
            MenuItemImage::create(picture, picture, [this](Ref* sender) { menu_Action(sender); });
        // A picture that fails to load leaves a null arrow, which menu_Action checks for before
        // each use.
        if (!item) return item;
        item->setTag(tag);
        item->setScale(d.sx, d.sy);
        item->setOpacity(opacity);
        if (Menu* menu = Menu::createWithItem(item)) {
            menu->setPosition(designPoint(position));
            main->addChild(menu, kTrayZ);
        }
        return item;
    };
    // Opacity doubles as the arrow's state: menu_Action accepts an arrow only at exactly
    // kAvailable. The layer starts at x 0, with nothing to page back to, so the left one starts
    // dimmed.
    leftArrowItem = arrow(kLeftArrow, kLeftArrowTag, kLeftArrowPosition, kDimmed);
    rightArrowItem = arrow(kRightArrow, kRightArrowTag, kRightArrowPosition, kAvailable);

    const float w = windowWidth();
    for (int k = 0; k < kTrayTools; ++k) {
        const TrayPlace& t = kTray[k];
        // With a 768-wide window, a tool on page 2 stands at 1536 + x * sx; sliding the layer to
        // -1536 brings it to x * sx on screen.
        const Vec2 place(static_cast<float>(t.page) * w + t.position.x * d.sx, t.position.y * d.sy);
        Sprite* tool = createSprite(trayLayer.get(), t.picture, place, kTrayZ);
        // trayMembers and kTray must keep the same order, since index k pairs a table row with the
        // member that receives its sprite. A failed sprite is stored as null.
        this->*trayMembers[k] = tool;
        if (!tool) continue;
        tool->setScale(d.sx);
        if (t.z != kTrayZ) tool->setLocalZOrder(t.z);
    }
    for (Sprite* soap : {imgSoapBoxBack.get(), imgSoapBoxFront.get(), imgSoap.get()}) {
        if (!soap) continue;
        Action* pulse = RepeatForever::create(Sequence::create(
            ScaleTo::create(kSoapPulseHalf, kSoapPulseSquash * d.sx, kSoapPulseSquash * d.sy),
            ScaleTo::create(kSoapPulseHalf, d.sx, d.sy), nullptr));
        // The tag lets the right arrow stop the pulse without touching other actions on the soap.
        pulse->setTag(kSoapPulseTag);
        soap->runAction(pulse);
    }
    if (imgTowel) imgTowel->setOpacity(kDimmed);
    if (imgShowerCopy) imgShowerCopy->setVisible(false);
}

// Can be called repeatedly, and one right-arrow tap does run it twice. The scheduled callback goes
// first, then each drop's actions, so nothing still running changes the drops after they are
// hidden. Drops are numbered from 1.
void InjuryView::endDrying() {
    unschedule(kDropAnimationKey);
    for (int k = 1; k <= kDrops; ++k) {
        Sprite* drop = imgDrop[k].get();
        if (!drop) continue;
        drop->stopAllActions();
        drop->setVisible(false);
        drop->setOpacity(0);
    }
    if (imgTowel) imgTowel->setOpacity(kDimmed);
}

// The arrow must not be null. Its selected picture stays until menu_Action reaches the end page on
// that arrow's side and restores the plain one.
void InjuryView::pressArrow(MenuItemImage* arrow, const char* selectedPicture) {
    const DesignScale d = designScale();
    arrow->setNormalImage(selectedPicture);
    arrow->runAction(
        Sequence::create(ScaleTo::create(kArrowSquashHalf, kArrowSquash * d.sx, kArrowSquash * d.sy),
                         ScaleTo::create(kArrowSquashHalf, d.sx, d.sy), nullptr));
    TapSound();
}

void InjuryView::menu_Action(Ref* item) {
    // 1. One slide at a time.
    if (!trayLayer || trayLayer->getNumberOfRunningActions() > 0) return;
    auto* node = dynamic_cast<Node*>(item);
    const int tag = node ? node->getTag() : Node::kInvalidTag;
    // A missing mask counts as no mask. While either mask shows at all, both arrows are refused,
    // but the tap still falls through to step 4.
    const bool noMask = (!imgPinkMask || imgPinkMask->getOpacity() == 0) &&
                        (!imgGreenMask || imgGreenMask->getOpacity() == 0);

    // 2.
    if (tag == kLeftArrowTag && leftArrowItem && leftArrowItem->getOpacity() == kAvailable && noMask) {
        endDrying();
        if (imgIndicationHand) imgIndicationHand->setScale(0);
        pressArrow(leftArrowItem.get(), kLeftArrowSelected);
        // Page 1 is skipped: from 3 this gives 2, and from 2 it gives 1, which becomes 0.
        if (--trayPage == 1) trayPage = 0;
    }
    // 3. The soap keeps whatever size its pulse had reached.
    if (tag == kRightArrowTag && rightArrowItem && rightArrowItem->getOpacity() == kAvailable && noMask) {
        for (int k = 1; k <= kFoam; ++k)
            if (imgFoam[k]) imgFoam[k]->setOpacity(0);
        for (Sprite* soap : {imgSoapBoxBack.get(), imgSoapBoxFront.get(), imgSoap.get()})
            if (soap) soap->stopActionByTag(kSoapPulseTag);
        endDrying();
        if (imgIndicationHand) imgIndicationHand->setScale(0);
        pressArrow(rightArrowItem.get(), kRightArrowSelected);
        // The way forward skips page 1 too: 0 goes to 2, then 2 to 3. At 3 the arrow is dimmed, so
        // the number goes no higher.
        trayPage = trayPage == 0 ? 2 : trayPage + 1;
    }

    // 4. Every tap ends the drying step and slides, to the same page if need be.
    endDrying();
    // Only the left arrow changes here, because page 0 is reached from page 2, where the right one
    // was already made available.
    if (trayPage <= 0) {
        trayPage = 0;
        if (leftArrowItem) {
            leftArrowItem->setNormalImage(kLeftArrow);
            leftArrowItem->setOpacity(kDimmed);
        }
    } else if (trayPage <= 2) {
        if (leftArrowItem) leftArrowItem->setOpacity(kAvailable);
        if (rightArrowItem) rightArrowItem->setOpacity(kAvailable);
    } else {
        trayPage = 3;
        if (rightArrowItem) {
            rightArrowItem->setNormalImage(kRightArrow);
            rightArrowItem->setOpacity(kDimmed);
        }
    }
    // This action is what the check at the top looks for, so taps are ignored until the slide
    // ends, even a slide to the same page. Page 2 on a 768-wide window gives x = -1536.
    trayLayer->runAction(MoveTo::create(
        kTraySlide, Vec2(-windowWidth() * static_cast<float>(trayPage), -static_cast<float>(layoutOffsetY))));
    // A refused tap leaves the page unchanged and so keeps the mask texture.
    if (trayPage != lastTrayPage) emptyMaskTexture();
    lastTrayPage = trayPage;
}

// Clears the drops on any page but the first. Unlike endDrying, it also shrinks them to 0 and
// leaves the kDropAnimationKey schedule alone.
void InjuryView::touchOn() {
    if (trayPage == 0) return;
    for (int k = 1; k <= kDrops; ++k) {
        Sprite* drop = imgDrop[k].get();
        if (!drop) continue;
        drop->stopAllActions();
        drop->setVisible(false);
        drop->setOpacity(0);
        drop->setScale(0);
    }
    if (imgTowel) imgTowel->setOpacity(kDimmed);
}

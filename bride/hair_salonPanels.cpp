// The salon's two panels: the side panel with the item set of the current
// tool, the bottom tool panel, and what a pick in the side panel changes.
#include "app/Globals.h"
#include "bride/BrideCharacterData.h"
#include "bride/hair_salon.h"
#include "bride/hair_salonData.h"
#include "common/FxActions.h"
#include "common/HelperFunctions.h"
#include "engine/action/Actions.h"

using namespace vx;
using namespace hair_salon_data;

namespace {

Vec2 design(const Vec2& p) {
    const DesignScale d = designScale();
    return {p.x * d.sx, p.y * d.sy};
}

// The shift is added after scaling, so a parked node waits a full 800 to the right at any scale:
// at sx 0.5, home 688 parks at 344 + 800 = 1144.
Vec2 parkedRight(const Vec2& home) {
    return design(home) + Vec2(kPark, 0);
}

// EaseBackIn pulls the node slightly the other way before sending it to the target.
void slideTo(Node* node, const Vec2& to, float seconds) {
    if (node) node->runAction(EaseBackIn::create(MoveTo::create(seconds, to)));
}

void jumpTo(Node* node, const Vec2& to) {
    if (node) node->runAction(MoveTo::create(0, to));
}

// Fades out every slot of the family that shows at all.
void fadeOutShown(skel::SkeletonNode* skeleton, const char* format, int count) {
    if (!skeleton) return;
    for (int s = 1; s <= bride::kStyleCount; ++s)
        for (int v = 1; v <= count; ++v) {
            const std::string name = bride::slotName(format, s, v);
            skel::Slot* slot = skeleton->findSlot(name);
            // Hidden slots, at alpha 0, get no fade, and a name the skeleton lacks is passed over.
            if (slot && slot->getColor().a != 0)
                skeleton->runAction(FxFadeOutSlot::create(kChoiceFadeOut, name.c_str()));
        }
}

}  // namespace

// Creates the item sets with a mark for each item, all parked off the right edge until
// side_all_pnael() slides a set in. A sprite that could not be created is stored as null, hence
// the null checks wherever these arrays are read.
void hair_salon::buildSideItems() {
    const DesignScale d = designScale();
    for (int set = 0; set < kSetCount; ++set) {
        const ItemSet& items = kItemSets[set];
        for (int i = 1; i <= items.count; ++i) {
            Sprite* item =
                createSprite(this, bride::slotName(items.picture, i), parkedRight(itemSlot(i)), kItemZ);
            if (item) item->setScale(items.scale * d.sx, items.scale * d.sy);
            _items[set][i - 1] = item;
            Sprite* mark = createSprite(this, kItemMark, parkedRight(itemSlot(i)), kItemZ);
            if (mark) mark->setVisible(i == items.markedItem);
            _marks[set][i - 1] = mark;
        }
    }
}

// Slides in the side panel for a tool; type is the tool's number and, less one, its row in
// kItemSets. comb() and colour() guard the call with _sidePanelOpen, because calling it on every
// finger move would keep restarting the slides.
void hair_salon::side_all_pnael(int type) {
    if (type < 1 || type > kSetCount) return;
    const DesignScale d = designScale();
    const struct {
        Sprite* node;
        Vec2 home;
    } frame[] = {{_sidePanel.get(), kSidePanel.home},
                 {_sideUp.get(), kSideUpArrow.home},
                 {_sideDown.get(), kSideDownArrow.home}};
    for (const auto& f : frame) {
        if (!f.node) continue;
        // A move still running would fight the new slide over the node's position.
        f.node->stopAllActions();
        slideTo(f.node, design(f.home), kSideSlideTime);
    }
    // Styles and crowns fit the four slots: no paging.
    const float arrowScale = (type == 1 || type == 3) ? kSideArrowScaleGone : (d.sx + d.sy) / 2;
    if (_sideUp) _sideUp->setScale(arrowScale);
    if (_sideDown) _sideDown->setScale(arrowScale);
    // Items 5 and 6 of the longer sets stay parked, as they would land on top of items 1 and 2.
    for (int i = 1; i <= 4 && i <= kItemSets[type - 1].count; ++i)
        for (Sprite* node : {_items[type - 1][i - 1].get(), _marks[type - 1][i - 1].get()}) {
            if (!node) continue;
            if (type <= 2) node->stopAllActions();
            slideTo(node, design(itemSlot(i)), kSideSlideTime);
        }
}

// Parks the panel without a slide and sets the arrows for the opening page of a set: up dimmed,
// down bright. The argument is not used.
void hair_salon::all_side_panel_hide(int) {
    if (_sideUp) _sideUp->setOpacity(kDimmed);
    if (_sideDown) _sideDown->setOpacity(255);
    // With the flags cleared, the next comb() or colour() move slides the panel in again.
    for (bool& open : _sidePanelOpen) open = false;
    jumpTo(_sidePanel.get(), parkedRight(kSidePanel.home));
    jumpTo(_sideUp.get(), parkedRight(kSideUpArrow.home));
    jumpTo(_sideDown.get(), parkedRight(kSideDownArrow.home));
    for (int set = 0; set < kSetCount; ++set)
        for (int i = 1; i <= kItemSets[set].count; ++i) {
            jumpTo(_items[set][i - 1].get(), parkedRight(itemSlot(i)));
            jumpTo(_marks[set][i - 1].get(), parkedRight(itemSlot(i)));
        }
}

// Empties the slots over 0.2 s but leaves the frame, the arrows and the open flags as they are.
void hair_salon::all_panel_img_work() {
    for (int set = 0; set < kSetCount; ++set)
        for (int i = 1; i <= kItemSets[set].count; ++i) {
            slideTo(_items[set][i - 1].get(), parkedRight(itemSlot(i)), kItemsOutTime);
            slideTo(_marks[set][i - 1].get(), parkedRight(itemSlot(i)), kItemsOutTime);
        }
}

// Builds the bottom tool panel and slides it in; movePotion() schedules this 2.5 s into the pour.
// A further call returns at once, so the tools are not created twice.
void hair_salon::panle_come() {
    if (_toolPanel) return;
    const DesignScale d = designScale();
    _toolPanel = Layer::create();
    if (!_toolPanel) return;
    addChild(_toolPanel.get(), kToolPanelZ);
    Layer* panel = _toolPanel.get();

    _toolPanelPicture = createSprite(panel, kToolPanelPicture, design(kToolPanelStart), 0);
    _panelBottle = createSprite(panel, kPanelBottle, parkedRight(kToolSlot), 0);
    // The tools share one parked point because they share one slot on the panel. Below, tool 1
    // alone slides in; the others and the bottle stay off screen.
    for (int k = 1; k <= kToolCount; ++k) {
        Sprite* tool = createSprite(panel, bride::slotName(kToolPicture, k), parkedRight(kToolSlot), kToolZ);
        if (tool) tool->setScale(kToolScale * d.sx, kToolScale * d.sy);
        _tools[k - 1] = tool;
    }
    _leftArrow = createSprite(panel, kLeftToolArrow.picture, parkedRight(kLeftToolArrow.home), 0);
    if (_leftArrow) _leftArrow->setOpacity(kDimmed);
    _rightArrow = createSprite(panel, kRightToolArrow.picture, parkedRight(kRightToolArrow.home), 0);

    if (_toolPanelPicture)
        _toolPanelPicture->runAction(MoveTo::create(kPanelSlideTime, design(kToolPanelEnd)));
    if (_tools[0]) _tools[0]->runAction(MoveTo::create(kPanelSlideTime, design(kToolSlot)));
    if (_leftArrow) _leftArrow->runAction(MoveTo::create(kPanelSlideTime, design(kLeftToolArrow.home)));
    if (_rightArrow) _rightArrow->runAction(MoveTo::create(kPanelSlideTime, design(kRightToolArrow.home)));
    _toolPage = 0;
    _toolPanelReady = true;
}

// Applies a pick to the marks, the bars and the chosen style. index counts from 1 within the set
// of _currentTool, and values out of range are dropped before they can index the arrays.
void hair_salon::seltctd_effect_choise(int index) {
    const int set = _currentTool;
    if (set < 1 || set > kSetCount || index < 1 || index > kItemSets[set - 1].count) return;
    // The set's marks back to their slots, all hidden.
    auto resetMarks = [this](int s) {
        for (int i = 1; i <= kItemSets[s - 1].count; ++i)
            if (Sprite* m = _marks[s - 1][i - 1].get()) {
                m->setPosition(design(itemSlot(i)));
                m->setVisible(false);
            }
    };
    auto showMark = [this](int s, int i) {
        if (Sprite* m = _marks[s - 1][i - 1].get()) m->setVisible(true);
    };

    switch (set) {
        case 1: {
            // Picking the current style again stops here, so combing and colouring already done
            // are not wiped.
            if (index == _lastStyle) return;
            _lastStyle = index;
            resetMarks(1);
            showMark(1, index);
            // Both bars must go back to 0: comb() and colour() add nothing to a full bar, so the
            // new style could not be worked on.
            if (_combBar) _combBar->setPercentage(0);
            if (_colourBar) _colourBar->setPercentage(0);
            all_img_json_hide();
            choise_color_hair = 1;
            // The new style starts in colour 1, so that mark stays and those of the later sets are
            // hidden.
            for (int s = 2; s <= kSetCount; ++s)
                for (int i = 1; i <= kItemSets[s - 1].count; ++i)
                    if (Sprite* m = _marks[s - 1][i - 1].get()) m->setVisible(s == 2 && i == 1);
            if (_tools[1]) _tools[1]->setTexture(kPlainColourTool);
            choise_hair = index;
            if (_style) _style->setPosition(design(index == 3 ? kStyle3At : kStyleAt));
            temp_ex_work = false;
            break;
        }
        case 2:
            resetMarks(2);
            showMark(2, index);
            // Emptying the bar lets colour() fill it again and so reach colouringDone() for
            // another colour.
            if (_colourBar) _colourBar->setPercentage(0);
            break;
        case 3:
            resetMarks(3);
            break;
        default:  // decorations and pins
            resetMarks(set);
            showMark(set, index);
            break;
    }
}

// Swaps the decoration: what shows fades out over 0.5 s while the one named by choise_hair and
// choise_four_hair fades in over 1 s.
void hair_salon::choise_char_used() {
    skel::SkeletonNode* style = _style.get();
    if (!style) return;
    fadeOutShown(style, bride::kDecorationSlot, bride::kDecorationCount);
    // Decoration 0 names no slot, so nothing fades in.
    style->runAction(FxFadeInSlot::create(
        kChoiceFadeIn, bride::slotName(bride::kDecorationSlot, choise_hair, choise_four_hair).c_str()));
}

// Works like choise_char_used(), for pins. fadeOutShown() goes through the pins of every style, so
// one left from an earlier style goes too.
void hair_salon::choise_char_hair_pin() {
    skel::SkeletonNode* style = _style.get();
    if (!style) return;
    fadeOutShown(style, bride::kPinSlot, bride::kPinCount);
    style->runAction(FxFadeInSlot::create(
        kChoiceFadeIn, bride::slotName(bride::kPinSlot, choise_hair, choise_five_hair).c_str()));
}

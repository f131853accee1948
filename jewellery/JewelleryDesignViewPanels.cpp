// The design board's category bar and item panels: building them, opening a
// panel, and choosing a base, a charm or a pendant.
#include <cmath>
#include <cstdio>
#include <string>

#include "app/Globals.h"
#include "common/HelperFunctions.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Random.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/ParticleSystem.h"
#include "jewellery/JewelleryDesignView.h"

using namespace vx;
using namespace jewellery;

namespace {

// Scheduling and cancelling the praise must use this same key, or a pending praise could not be
// dropped.
constexpr const char* kPraiseKey = "Apperication";

// Null and empty names are skipped, so a table row without a voice needs no check at the call.
void playEffect(const char* file) {
    if (file && *file) AudioEngine::getInstance().playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

// The pattern must hold exactly one %d, as it is used as a format string. A name longer than 127
// characters is cut off, not overrun.
std::string numbered(const char* pattern, int n) {
    char name[128];
    std::snprintf(name, sizeof name, pattern, n);
    return name;
}

// 0, not the shared tagOf's invalid tag, for a sender that is no node.
int senderTag(Ref* sender) {
    // A null sender also ends as 0, because dynamic_cast of a null pointer gives null.
    auto* node = dynamic_cast<Node*>(sender);
    return node ? node->getTag() : 0;
}

// Opacity and enabled state change together so that an item that looks dim cannot be tapped. Null
// is accepted because an item whose picture failed leaves its slot empty.
void setAvailable(MenuItem* item, bool available) {
    if (!item) return;
    item->setOpacity(available ? 255 : 100);
    item->setEnabled(available);
}

}  // namespace

// --- building ------------------------------------------------------------------------

void JewelleryDesignView::Create_CrownHorizontalPanel() {
    // Dereferencing is sound here because kBars has a row for each of the three kinds; a new kind
    // needs its row before it gets a function like this one.
    buildBar(*barSpec(kCrown), Crown_Category_Scroll, Crown_Category_Items, Crown_Category_Menus);
}

void JewelleryDesignView::Create_NecklessHorizontalPanel() {
    buildBar(*barSpec(kNecklace), Neckless_Category_Scroll, Neckless_Category_Items, Neckless_Category_Menus);
}

void JewelleryDesignView::Create_BrecletHorizontalPanel() {
    buildBar(*barSpec(kBracelet), Breclet_Category_Scroll, Breclet_Category_Items, Breclet_Category_Menus);
}

// Adds the bar picture and a horizontal scroll view to the board, then one menu per button, which
// starts at parkX and slides to its place within a second. The caller's arrays must have at least
// bar.count slots.
void JewelleryDesignView::buildBar(const BarSpec& bar, RefPtr<ScrollView>& scroll,
                                   RefPtr<MenuItemImage>* items, RefPtr<Menu>* menus) {
    const DesignScale d = designScale();
    Category_Bar = Sprite::create("Horizontal_panel.png");
    if (Category_Bar) {
        Category_Bar->setScale(d.sx, d.sy);
        Category_Bar->setPosition(kBarPosition.x * d.sx, kBarPosition.y * d.sy);
        addChild(Category_Bar.get());
        if (bar.tagged) Category_Bar->setTag(kBarTag);
    }

    scroll = ScrollView::create(Size(kBarViewSize.width * d.sx, kBarViewSize.height * d.sy));
    // Without a scroll view the bar picture stays on the board but has no buttons.
    if (!scroll) return;
    addChild(scroll.get());
    scroll->setPosition(0, kBarScrollY * d.sy);
    scroll->setDirection(ScrollView::Direction::HORIZONTAL);
    scroll->setContentSize(Size(bar.contentWidth * d.sx, kBarContentHeight * d.sy));
    if (bar.tagged) scroll->setTag(kBarScrollTag);

    float x = std::trunc(bar.firstX * d.sx);
    for (std::size_t i = 0; i < bar.count; ++i) {
        const CategoryButton& button = bar.buttons[i];
        const ItemHandler open = panelSpec(button.opens).open;
        // The lambda copies the member pointer, so it stays valid after the loop moves on; it also
        // holds this, so the button must not be used after the board is gone.
        items[i] =
            MenuItemImage::create(button.picture, button.picture, [this, open](Ref* s) { (this->*open)(s); });
        // A button that fails is skipped before x advances, so the following ones close the gap.
        if (!items[i]) continue;
        items[i]->setScale(d.sx, d.sy);
        items[i]->setCascadeOpacityEnabled(true);
        menus[i] = Menu::createWithItem(items[i].get());
        scroll->addChild(menus[i].get());
        menus[i]->stopAllActions();
        menus[i]->setPosition(bar.parkX * d.sx, kBarButtonY * d.sy);
        menus[i]->runAction(MoveTo::create(1.0f, Vec2(x, kBarButtonY * d.sy)));
        // Each place is cut to a whole number before the next step is added, so the loss can add
        // up: with sx = 0.75 the buttons land at 60, 172 and 284, where unrounded steps would give
        // 60, 172.5 and 285.
        x = std::trunc(x + kBarStep * d.sx);
        // Charms wait for a base on the boards that dim them.
        if (bar.dimmed && i > 0) {
            // Index 0 stays live because it leads to the bases; chooseBase restores the others
            // once a base is picked.
            items[i]->setOpacity(150);
            items[i]->setEnabled(false);
        }
    }
}

// Creates a panel parked and hidden, with its ten items already tagged. openPanel only moves,
// shows and enables what is made here, so it has to run afterwards for the panel to have any
// content.
void JewelleryDesignView::buildPanel(Panel panel) {
    const DesignScale d = designScale();
    const PanelSpec& layout = panelSpec(panel);
    Item_Panel& record = panelOf(panel);
    // The background is shared by all panels, so it is parked here and brought back by openPanel.
    if (Vertical_Panel_Bg) Vertical_Panel_Bg->setPosition(kParked, kParked);

    record.Scroll = ScrollView::create(Size(kPanelViewSize.width * d.sx, kPanelViewSize.height * d.sy));
    if (!record.Scroll) return;
    record.Scroll->setPosition(kParked, kParked);
    // A parked panel is not drawn: eleven clipped panels of ten pictures would
    // cost a frame more than the whole rest of the board.
    record.Scroll->setVisible(false);
    record.Scroll->setContentSize(Size(kPanelContentWidth * d.sx, layout.contentHeight * d.sy));
    record.Scroll->setDirection(ScrollView::Direction::VERTICAL);
    addChild(record.Scroll.get(), 21);

    const ItemHandler choose = layout.choose;
    for (int n = 1; n <= kPanelItems; ++n) {
        const std::string picture = numbered(layout.pattern, n);
        MenuItemImage* item =
            MenuItemImage::create(picture, picture, [this, choose](Ref* s) { (this->*choose)(s); });
        // A failed picture leaves null in this slot, which openPanel checks for. The other items
        // keep their places, since each position is worked out from n and not from the item before
        // it.
        if (!item) continue;
        // The average factor is used on both axes, so the pictures keep their proportions on
        // screens of another shape.
        item->setScale(d.avg * layout.scale);
        // The choosing methods subtract tagBase again to get the number: diamond 4 is tagged 2004,
        // and 2004 - 2000 = 4.
        item->setTag(layout.tagBase + n);
        item->setCascadeOpacityEnabled(true);
        record.Items[n - 1] = item;
        Menu* menu = Menu::createWithItem(item);
        record.Menus[n - 1] = menu;
        // These positions are provisional and leave out the design factors; openPanel sets scaled
        // ones before the panel is seen.
        menu->setPosition(kPanelItemX, layout.firstY + kPanelItemStep * (n - 1));
        record.Scroll->addChild(menu, 21);
    }
}

void JewelleryDesignView::CrownVerticalPanel() {
    buildPanel(Panel::Crown);
}
void JewelleryDesignView::NecklessVerticalPanel() {
    buildPanel(Panel::Neckless);
}
void JewelleryDesignView::BrecletVerticalPanel() {
    buildPanel(Panel::Breclet);
}
void JewelleryDesignView::DiamondVerticalPanel() {
    buildPanel(Panel::Diamond);
}
void JewelleryDesignView::FlowerVerticalPanel() {
    buildPanel(Panel::Flower);
}
void JewelleryDesignView::FruitVerticalPanel() {
    buildPanel(Panel::Fruit);
}
void JewelleryDesignView::ShapeVerticalPanel() {
    buildPanel(Panel::Shape);
}
void JewelleryDesignView::AnimalFaceVerticalPanel() {
    buildPanel(Panel::AnimalFace);
}
void JewelleryDesignView::ButtonVerticalPanel() {
    buildPanel(Panel::Button);
}
void JewelleryDesignView::MusicVerticalPanel() {
    buildPanel(Panel::Music);
}
void JewelleryDesignView::PendentVerticalPanel() {
    buildPanel(Panel::Pendent);
}

// --- opening -----------------------------------------------------------------------------

void JewelleryDesignView::openPanel(Panel panel) {
    const DesignScale d = designScale();
    // A praise still waiting from the last choice is dropped, so it does not fire while this panel
    // is opening.
    unschedule(kPraiseKey);
    // The pendant panel leaves the camera buttons as they are; choosing a pendant shows them.
    if (panel != Panel::Pendent) CameraButtonHide();
    switch (panel) {
        case Panel::Crown:
        case Panel::Neckless:
        case Panel::Breclet:
        case Panel::Diamond:
        case Panel::Flower:
        case Panel::Fruit:
            // Must come before the two playEffect calls below, or it would cut off the tap and the
            // spoken line.
            AudioEngine::getInstance().stopAllEffects();
            break;
        default:
            break;
    }
    playEffect(panel == Panel::AnimalFace ? "6.sparcle for different shape.mp3" : "Tapbutton.mp3");
    // These are the panels for which openingVoice has variants; the others ignore n and get 0. A
    // panel given variants there must be added here too, or it would play its first one each time.
    const bool random = panel == Panel::Crown || panel == Panel::Neckless || panel == Panel::Breclet ||
                        panel == Panel::Diamond || panel == Panel::Pendent;
    playEffect(openingVoice(panel, JewelleryNo, random ? rng().next() : 0));

    if (Probe_Dot) Probe_Dot->setScale(d.avg);
    if (Vertical_Panel_Bg)
        Vertical_Panel_Bg->setPosition(kPanelBgOpenPosition.x * d.sx, kPanelBgOpenPosition.y * d.sy);
    // Parks every panel, this one included, so it has to run before the position and visibility
    // are set below.
    AllPanelClose();
    // The charms go as soon as a base panel is opened, before a new base is picked. The current
    // base stays until chooseBase replaces it.
    if (isBasePanel(panel)) clearBoard();

    const PanelSpec& layout = panelSpec(panel);
    Item_Panel& record = panelOf(panel);
    if (record.Scroll) {
        record.Scroll->setPosition(kPanelOpenPosition.x * d.sx, kPanelOpenPosition.y * d.sy);
        record.Scroll->setVisible(true);
    }
    // Item places are cut to whole numbers one by one: with openY 60 and sy = 0.625 they are 37,
    // 99 and 161, from 37.5, 99.5 and 161.5.
    float y = std::trunc(layout.openY * d.sy);
    for (int k = 0; k < kPanelItems; ++k) {
        if (Menu* menu = record.Menus[k].get()) {
            // Reopening a panel within a second would otherwise leave the old slide running
            // against the new one.
            menu->stopAllActions();
            menu->setPosition(kPanelItemX * d.sx, kPanelSlideStartY * d.sy);
            menu->runAction(MoveTo::create(1.0f, Vec2(kPanelItemX * d.sx, y)));
        }
        // Advances even when the slot is empty, so a missing item leaves a gap and the others keep
        // their usual height.
        y = std::trunc(y + kPanelItemStep * d.sy);
    }

    if (needsBase(panel)) {
        // Stays true for a kind that is none of the three. Otherwise only the current kind's own
        // number counts, and 0 means that no base has been chosen.
        bool based = true;
        if (JewelleryNo == kCrown) based = Crown_No != 0;
        if (JewelleryNo == kNecklace) based = Neckless_No != 0;
        if (JewelleryNo == kBracelet) based = Breclet_No != 0;
        for (auto& item : record.Items) setAvailable(item.get(), based);
    }

    if (panel == Panel::Neckless) {
        // Moves the picture far off the screen without removing it, so the sprite can be used
        // again.
        if (Photo_Sprite) Photo_Sprite->setPosition(1e6f, 1e7f);
        if (JewelleryNo == kNecklace)
            for (Sprite* s : {Statue.get(), Neckless_Base.get(), Collision_Body.get()})
                if (s) s->runAction(ScaleTo::create(0.2f, d.avg));
    }
}

// Removes every placed charm and restarts the numbering. Tags run without a break from 9999 to
// Charm_Count, so three charms carry 9999, 10000 and 10001; a tag that no longer has a sprite is
// skipped.
void JewelleryDesignView::clearBoard() {
    if (Charm_Count >= kFirstCharmTag && Design_Layer) {
        for (int tag = kFirstCharmTag; tag <= Charm_Count; ++tag) {
            Sprite* charm = charmWithTag(tag);
            if (!charm) continue;
            // The position is read before the charm is removed, because removal may release the
            // sprite.
            burst("Destroy_Clipart.plist", charm->getPosition());
            charm->setPosition(4555, 5454545);
            Design_Layer->removeChild(charm);
        }
    }
    Held_Tag = 0;
    Last_Drop_Tag = 0;
    // One below the first tag, so the next ++Charm_Count in chooseCharm gives 9999 again.
    Charm_Count = kNoCharmCount;
}

// Closes all panels without tracking which one is open. The shared background is not moved, so
// calling this alone leaves it where it is.
void JewelleryDesignView::AllPanelClose() {
    const DesignScale d = designScale();
    for (const PanelSpec& layout : kPanels)
        if (ScrollView* scroll = panelOf(layout.panel).Scroll.get()) {
            scroll->setPosition(kParked * d.sx, kParked * d.sy);
            scroll->setVisible(false);
        }
}

// Clears the charm numbers and the pendant in memory. The base numbers are left out on purpose of
// the check in openPanel, which reads them to decide whether charms are available.
void JewelleryDesignView::SelectionZero() {
    Diamond_No = Flower_No = Fruit_No = Shape_No = AnimalFace_No = Button_No = Music_No = 0;
    Pendent_selected = 0;
}

void JewelleryDesignView::CrownVerticalPanel_Open(Ref*) {
    openPanel(Panel::Crown);
}
void JewelleryDesignView::NecklessVerticalPanel_Open(Ref*) {
    openPanel(Panel::Neckless);
}
void JewelleryDesignView::BrecletVerticalPanel_Open(Ref*) {
    openPanel(Panel::Breclet);
}
void JewelleryDesignView::DiamondVerticalPanel_Open(Ref*) {
    openPanel(Panel::Diamond);
}
void JewelleryDesignView::FlowerVerticalPanel_Open(Ref*) {
    openPanel(Panel::Flower);
}
void JewelleryDesignView::FruitVerticalPanel_Open(Ref*) {
    openPanel(Panel::Fruit);
}
void JewelleryDesignView::ShapeVerticalPanel_Open(Ref*) {
    openPanel(Panel::Shape);
}
void JewelleryDesignView::AnimalFaceVerticalPanel_Open(Ref*) {
    openPanel(Panel::AnimalFace);
}
void JewelleryDesignView::ButtonVerticalPanel_Open(Ref*) {
    openPanel(Panel::Button);
}
void JewelleryDesignView::MusicVerticalPanel_Open(Ref*) {
    openPanel(Panel::Music);
}
void JewelleryDesignView::PendentVerticalPanel_Open(Ref*) {
    openPanel(Panel::Pendent);
}

// --- choosing ----------------------------------------------------------------------------

void JewelleryDesignView::rearmPraise(bool cancelPending) {
    // One praise is pending at most: the latest schedule times it.
    if (cancelPending) unschedule(kPraiseKey);
    // Waits one second from the latest choice, so quick choices in a row that cancel the pending
    // one lead to a single praise.
    scheduleOnce([this](float) { Apperication(); }, 1.0f, kPraiseKey);
}

// Plays a one-off particle effect and does nothing if the file cannot be loaded. The particles are
// added to the board and not to the design layer, which keeps them out of the layer that is saved
// as a picture.
void JewelleryDesignView::burst(const char* plist, const Vec2& position) {
    ParticleSystem* particles = ParticleSystem::create(plist);
    if (!particles) return;
    const DesignScale d = designScale();
    particles->setScale(d.sx, d.sy);
    particles->setPosition(position);
    // No member keeps the particles, so they have to take themselves off the board when they end.
    particles->setAutoRemoveOnFinish(true);
    addChild(particles);
}

// Swaps the base and its collision body for the chosen number. Tag 1007 gives m = 7, and for the
// crown that loads "CROWN_ (7).png" and "CROWN_B(7).png", so both pictures must exist under the
// same number.
void JewelleryDesignView::chooseBase(int kind, Ref* sender) {
    const DesignScale d = designScale();
    const BaseChoice& choice = baseChoice(kind);
    const int m = senderTag(sender) - 1000;
    rearmPraise(kind != kBracelet);
    playEffect(choice.voice);
    if (Probe_Dot) Probe_Dot->setScale(d.avg);

    // Points at the member that holds this kind's base, so the removal and creation below are
    // written once for all three.
    RefPtr<Sprite>* base = &Crown_Base;
    if (kind == kCrown) Crown_No = m;
    if (kind == kNecklace) {
        Neckless_No = m;
        base = &Neckless_Base;
    }
    if (kind == kBracelet) {
        Breclet_No = m;
        base = &Breclet_Base;
    }
    // The number is already recorded here, so charms count as available even if there is no layer
    // to draw the base on.
    if (!Design_Layer) return;
    // The old sprites are taken off the layer while the members still point to them; once those
    // are overwritten, the old ones could no longer be found for removal.
    if (Collision_Body) Design_Layer->removeChild(Collision_Body.get());
    if (*base) Design_Layer->removeChild(base->get());

    // Returns null when the picture is missing, which leaves the base or body member empty; the
    // code below checks for that.
    auto make = [&](const char* pattern, const Vec2& at, int z) -> Sprite* {
        Sprite* sprite = Sprite::create(numbered(pattern, m));
        if (!sprite) return nullptr;
        if (choice.scale > 0)
            sprite->setScale(d.avg * choice.scale);
        else
            sprite->setScale(d.sx, d.sy);
        sprite->setPosition(at.x * d.sx, at.y * d.sy);
        Design_Layer->addChild(sprite, z);
        return sprite;
    };
    *base = make(choice.base, choice.basePosition, 0);
    Collision_Body = make(choice.body, choice.bodyPosition, choice.bodyZ);
    if (Collision_Body) {
        Collision_Body->setColor(Color3B(255, 255, 0));
        // The value must lie in 0 to 255, since the cast would wrap 256 round to 0.
        Collision_Body->setOpacity(static_cast<uint8_t>(choice.bodyOpacity));
    }

    // Either sprite may be null after a failed load, in which case no burst is shown.
    Sprite* at = choice.burstAtBody ? Collision_Body.get() : base->get();
    if (at) burst("Z_PoofStudent.plist", at->getPosition());

    // Only the crown and bracelet bars are built dimmed, so the necklace needs no step here. Doing
    // it again for a later base changes nothing.
    if (kind == kCrown || kind == kBracelet) {
        RefPtr<MenuItemImage>* items = kind == kCrown ? Crown_Category_Items : Breclet_Category_Items;
        const std::size_t count = barSpec(kind)->count;
        for (std::size_t i = 1; i < count; ++i) {
            if (!items[i]) continue;
            items[i]->setOpacity(255);
            items[i]->setEnabled(true);
        }
    }
}

// Makes a new charm on the design layer and marks it as the held one, ready to be placed. Earlier
// charms stay where they are, because each gets a tag of its own.
void JewelleryDesignView::chooseCharm(Panel panel, Ref* sender) {
    const DesignScale d = designScale();
    const PanelSpec& layout = panelSpec(panel);
    const int m = senderTag(sender) - layout.tagBase;
    if (panel != Panel::Music) rearmPraise();
    playEffect(layout.voice);
    if (Probe_Dot) Probe_Dot->setScale(d.avg);

    // Must run before the switch, which then sets one number, so that no more than one charm kind
    // is selected at a time.
    SelectionZero();
    switch (panel) {
        case Panel::Diamond:
            Diamond_No = m;
            break;
        case Panel::Flower:
            Flower_No = m;
            break;
        case Panel::Fruit:
            Fruit_No = m;
            break;
        case Panel::Shape:
            Shape_No = m;
            break;
        case Panel::AnimalFace:
            AnimalFace_No = m;
            break;
        case Panel::Button:
            Button_No = m;
            break;
        // Any panel without a case of its own would be recorded as music, so a new charm panel
        // needs its own case.
        default:
            Music_No = m;
            break;
    }
    Is_Charm_Held = 1;
    // Counts up even if the picture then fails to load, so a tag can be missing from the layer;
    // clearBoard allows for such gaps.
    ++Charm_Count;
    New_Charm = Sprite::create(numbered(layout.pattern, m));
    if (New_Charm && Design_Layer) {
        New_Charm->setPosition(kCharmStart);
        New_Charm->setScale(d.avg);
        New_Charm->setTag(Charm_Count);
        Design_Layer->addChild(New_Charm.get(), 25);
    }
    // The tag, not the pointer, marks the held charm, so it must match the one set on the sprite
    // above.
    Held_Tag = Charm_Count;
    if (Probe_Dot) Probe_Dot->setPosition(10000, 100000);
}

// Each base panel needs a handler of its own, because tag 1003 is item 3 in all three and does not
// tell the kind.
void JewelleryDesignView::Change_Crown(Ref* sender) {
    chooseBase(kCrown, sender);
}
void JewelleryDesignView::Change_Neckless(Ref* sender) {
    chooseBase(kNecklace, sender);
}
void JewelleryDesignView::Change_Breclet(Ref* sender) {
    chooseBase(kBracelet, sender);
}
void JewelleryDesignView::Change_Diamond(Ref* sender) {
    chooseCharm(Panel::Diamond, sender);
}
void JewelleryDesignView::Change_Flower(Ref* sender) {
    chooseCharm(Panel::Flower, sender);
}
void JewelleryDesignView::Change_Fruit(Ref* sender) {
    chooseCharm(Panel::Fruit, sender);
}
void JewelleryDesignView::Change_Shape(Ref* sender) {
    chooseCharm(Panel::Shape, sender);
}
void JewelleryDesignView::Change_AnimalFace(Ref* sender) {
    chooseCharm(Panel::AnimalFace, sender);
}
void JewelleryDesignView::Change_Button(Ref* sender) {
    chooseCharm(Panel::Button, sender);
}
void JewelleryDesignView::Change_Music(Ref* sender) {
    chooseCharm(Panel::Music, sender);
}

// A pendant is only recorded by number: no charm is created here, Charm_Count stays the same and
// the charm numbers are not reset. Choosing a charm afterwards sets Pendent_selected back to 0 but
// leaves the stored value as it is.
void JewelleryDesignView::Change_Pendent(Ref* sender) {
    rearmPraise();
    CameraButtonShow();
    playEffect(panelSpec(Panel::Pendent).voice);
    Pendent_selected = senderTag(sender) - panelSpec(Panel::Pendent).tagBase;
    UserDefault* store = UserDefault::getInstance();
    store->flush();
    store->setIntegerForKey("b", Pendent_selected);
    store->flush();
}

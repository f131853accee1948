// The design board's set-up: the board of the chosen kind, its buttons and
// its input, and the small switches it offers.
#include "jewellery/JewelleryDesignView.h"

#include "app/Globals.h"
#include "common/HelperFunctions.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Scene.h"

#include <new>

using namespace vx;
using namespace jewellery;

namespace {

// Touch_Method cancels and sets its timer under this one key, so there is never more than one
// pending switch-on.
constexpr const char* kEnableTouchKey = "EnableTouch";

// The design layer is fully transparent: drawing its own quad would blend a
// whole window of nothing every frame, so only its pictures are drawn.
class DesignLayer : public LayerColor {
  public:
    // Nothing else owns the layer until autorelease, so a failed init has to delete it here.
    static DesignLayer* create(float width, float height) {
        auto* layer = new (std::nothrow) DesignLayer();
        if (layer && layer->initWithColor(Color4B(0, 0, 0, 0), width, height)) {
            layer->autorelease();
            return layer;
        }
        delete layer;
        return nullptr;
    }
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override {
        if (getDisplayedOpacity() > 0) LayerColor::draw(renderer, nodeToWorld);
    }
};

// Takes a position in design units and scales both place and size to the window: with sx and sy at
// 2, the point (384, 512) lands on (768, 1024) and the picture is drawn twice as large. Returns
// null and adds nothing when the picture can't be loaded, so callers test the result before using
// it.
Sprite* addSprite(Node* parent, const char* file, const Vec2& position, int z = 0) {
    Sprite* sprite = Sprite::create(file);
    if (!sprite) return nullptr;
    const DesignScale d = designScale();
    sprite->setScale(d.sx, d.sy);
    sprite->setPosition(position.x * d.sx, position.y * d.sy);
    parent->addChild(sprite, z);
    return sprite;
}

}  // namespace

Scene* JewelleryDesignView::createScene() {
    return sceneWithLayer<JewelleryDesignView>();
}

JewelleryDesignView* JewelleryDesignView::create() {
    return createAutoreleased<JewelleryDesignView>();
}

JewelleryDesignView::~JewelleryDesignView() = default;

bool JewelleryDesignView::init() {
    if (!Layer::init()) return false;
    const DesignScale d = designScale();
    const Size win = Director::getInstance()->getWinSize();

    Menu_Sprite = Sprite::create("menu.png");
    if (Menu_Sprite) {
        Menu_Sprite->setPosition(90, win.height - 90);
        addChild(Menu_Sprite.get(), 100);
        Menu_Sprite->setScaleY(0.8f);
    }

    Charm_Count = kNoCharmCount;
    // Both limits follow the window's average scale: with d.avg at 2 they are 4.2 and 1.6.
    Max_Scale = d.avg * 2.1f;
    Min_Scale = d.avg * 0.8f;
    Touch_Mode = Crown_No = Breclet_No = Neckless_No = 0;

    Bg_Sprite = addSprite(this, "jewlery_design_bg.png", Vec2(384, 512));
    Bottom_Panel = addSprite(this, "DesignView_panel.png", Vec2(385.027f, 216.557f));
    Vertical_Panel_Bg = Sprite::create("Vertical_panel.png");
    if (Vertical_Panel_Bg) {
        Vertical_Panel_Bg->setScale(d.sx, d.sy);
        // Parked far outside the window, so the panel's background exists from the start but isn't
        // seen.
        Vertical_Panel_Bg->setPosition(10000000, 100000);
        Vertical_Panel_Bg->setTag(kPanelBgTag);
        addChild(Vertical_Panel_Bg.get());
    }

    // Has to run before the dot below is added, because it creates the Design_Layer that the dot
    // becomes a child of. JewelleryNo, set before this scene opens, picks the kind.
    buildKind(JewelleryNo);

    Probe_Dot = Sprite::create("Black_Dot.png");
    // When the kind is unknown there is no Design_Layer, and the dot is left without a parent.
    if (Probe_Dot && Design_Layer) {
        Probe_Dot->setPosition(20000, 20000);
        Probe_Dot->setScale(d.avg);
        Probe_Dot->setColor(Color3B(255, 255, 0));
        // 5 out of 255 is barely visible, and the dot also starts parked outside the window.
        Probe_Dot->setOpacity(5);
        Design_Layer->addChild(Probe_Dot.get(), 200);
    }

    // These calls are made for every kind, not just for the one being designed.
    CrownVerticalPanel();
    NecklessVerticalPanel();
    BrecletVerticalPanel();
    DiamondVerticalPanel();
    FlowerVerticalPanel();
    FruitVerticalPanel();
    ShapeVerticalPanel();
    AnimalFaceVerticalPanel();
    ButtonVerticalPanel();
    MusicVerticalPanel();
    PendentVerticalPanel();

    // The target is as large as the window, with fractions cut off: a width of 767.6 gives 767. It
    // stays hidden in the scene.
    Test_Texture = RenderTarget::create(static_cast<int>(win.width), static_cast<int>(win.height));
    if (Test_Texture) {
        Test_Texture->setPosition(win.width / 2, win.height / 2);
        Test_Texture->setVisible(false);
        addChild(Test_Texture.get());
    }

    Next_Item = MenuItemImage::create("Setting_6.png", "Setting_6.png", [this](Ref* s) { Next_Action(s); });
    if (Next_Item) Next_Item->setScaleY(0.8f);
    Next_Menu = Menu::createWithItem(Next_Item.get());
    if (Next_Menu) {
        // The x position scales with the window but the distance from the top stays at 90, which
        // keeps this button level with Menu_Sprite.
        Next_Menu->setPosition(225 * d.sx, win.height - 90);
        addChild(Next_Menu.get(), 0, kNextMenuTag);
    }

    Camera_Item = MenuItemImage::create("camera.png", "camera.png", [this](Ref* s) { Camera_backAction(s); });
    if (Camera_Item) Camera_Item->setScale(d.avg);
    Camera_Menu = Menu::createWithItem(Camera_Item.get());
    if (Camera_Menu) {
        Camera_Menu->setPosition(75.644f * d.sx, 411.070f * d.sy);
        addChild(Camera_Menu.get());
    }
    Retake_Item = MenuItemImage::create("retake-icon.png", "retake-icon.png",
                                        [this](Ref* s) { Camera_frontAction(s); });
    if (Retake_Item) Retake_Item->setScale(d.avg);
    Retake_Menu = Menu::createWithItem(Retake_Item.get());
    if (Retake_Menu) {
        Retake_Menu->setPosition(76.616f * d.sx, 512.301f * d.sy);
        addChild(Retake_Menu.get());
    }
    // Must follow the creation of both camera menus and their items. The method skips null
    // members, so an earlier call would do nothing and leave the buttons showing and active.
    CameraButtonHide();

    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    Key_Listener = EventListenerKeyboard::create();
    Key_Listener->onKeyReleased = [this](int code, Event* event) { onKeyReleased(code, event); };
    dispatcher->addEventListenerWithSceneGraphPriority(Key_Listener.get(), this);
    Key_Listener->setEnabled(false);
    scheduleOnce([this](float) { EnableKeyBack(); }, 1.0f, "EnableKeyBack");

    // This listener hands over all the changed touches together as a list, so the handlers can
    // deal with several fingers in one call.
    Touch_Listener = EventListenerTouchAllAtOnce::create();
    Touch_Listener->onTouchesBegan = [this](const std::vector<Touch*>& t, Event* e) { onTouchesBegan(t, e); };
    Touch_Listener->onTouchesMoved = [this](const std::vector<Touch*>& t, Event* e) { onTouchesMoved(t, e); };
    Touch_Listener->onTouchesEnded = [this](const std::vector<Touch*>& t, Event* e) { onTouchesEnded(t, e); };
    Touch_Listener->onTouchesCancelled = [this](const std::vector<Touch*>& t, Event* e) {
        onTouchesCancelled(t, e);
    };
    dispatcher->addEventListenerWithSceneGraphPriority(Touch_Listener.get(), this);
    // The dispatcher belongs to the Director and outlives this layer, so this also lifts a
    // switch-off left behind by an earlier scene.
    dispatcher->setEnabled(true);
    return true;
}

void JewelleryDesignView::buildKind(int kind) {
    const KindParts* parts = kindParts(kind);
    // An unknown kind adds no parts and leaves Design_Layer null, which is why init and
    // charmWithTag test it.
    if (!parts) return;
    const DesignScale d = designScale();
    const Size win = Director::getInstance()->getWinSize();

    Statue = addSprite(this, parts->statue, kStatuePosition);
    // The bracelet's bar lies under the charms dragged over it; the others' above.
    if (kind == kBracelet) Create_BrecletHorizontalPanel();

    Design_Layer = DesignLayer::create(win.width * d.sx, win.height * d.sy);
    if (!Design_Layer) return;
    Design_Layer->setPosition(0, 0);
    addChild(Design_Layer.get());

    // Base and body are made by separate helpers because the kinds add them in different orders,
    // and a later child is drawn over an earlier one at the same z. The crown's body goes in
    // before its base, while the other kinds put the base first. A part the table marks as not
    // visible is still created, so its member can be used.
    auto makeBase = [&]() -> Sprite* {
        Sprite* base = addSprite(Design_Layer.get(), parts->base, parts->basePosition);
        if (base) base->setVisible(parts->baseVisible);
        return base;
    };
    auto makeBody = [&]() -> Sprite* {
        Sprite* body = addSprite(Design_Layer.get(), parts->body, parts->bodyPosition);
        if (body) body->setVisible(parts->bodyVisible);
        return body;
    };
    switch (kind) {
        case kCrown:
            Collision_Body = makeBody();
            Crown_Base = makeBase();
            Create_CrownHorizontalPanel();
            break;
        case kNecklace:
            Neckless_Base = makeBase();
            Collision_Body = makeBody();
            Pendent_Sprite = addSprite(Design_Layer.get(), kPendantStart, Vec2());
            // Replaces the position addSprite gave it, since the parking place is not to be scaled
            // with the window.
            if (Pendent_Sprite) Pendent_Sprite->setPosition(kParked, kParked);
            Create_NecklessHorizontalPanel();
            break;
        default:
            Breclet_Base = makeBase();
            Collision_Body = makeBody();
            // addSprite scaled these by sx and sy separately. This replaces that with one factor
            // for both axes, so the bracelet keeps its proportions: with sx at 2 and sy at 1 it
            // would otherwise come out twice as wide as it should. The positions stay as they
            // were.
            for (Sprite* s : {Statue.get(), Breclet_Base.get(), Collision_Body.get()})
                if (s) s->setScale(d.avg * parts->scale);
            break;
    }
}

void JewelleryDesignView::EnableKeyBack() {
    // Key_Listener is used without a null test, so this and DisableKeyBack may be called only once
    // init has created it.
    Key_Listener->setEnabled(true);
}

void JewelleryDesignView::DisableKeyBack() {
    Key_Listener->setEnabled(false);
}

void JewelleryDesignView::EnableTouch() {
    Touch_Listener->setEnabled(true);
}

void JewelleryDesignView::DisableTouch() {
    Touch_Listener->setEnabled(false);
}

void JewelleryDesignView::Touch_Method(float seconds) {
    DisableTouch();
    // Drops the switch-on of an earlier call, so the latest call alone decides when touch returns,
    // even if it asks for a shorter wait.
    unschedule(kEnableTouchKey);
    scheduleOnce([this](float) { EnableTouch(); }, seconds, kEnableTouchKey);
}

// The menu carries the visibility and the item the enabled state, so both are switched, and
// CameraButtonHide undoes exactly this pair. Buttons that failed to load are skipped.
void JewelleryDesignView::CameraButtonShow() {
    for (Menu* menu : {Camera_Menu.get(), Retake_Menu.get()})
        if (menu) menu->setVisible(true);
    for (MenuItem* item : {Camera_Item.get(), Retake_Item.get()})
        if (item) item->setEnabled(true);
}

void JewelleryDesignView::CameraButtonHide() {
    for (Menu* menu : {Camera_Menu.get(), Retake_Menu.get()})
        if (menu) menu->setVisible(false);
    for (MenuItem* item : {Camera_Item.get(), Retake_Item.get()})
        if (item) item->setEnabled(false);
}

// Returns the member itself, not a copy, so changes made through the result stay in the layer.
JewelleryDesignView::Item_Panel& JewelleryDesignView::panelOf(Panel panel) {
    switch (panel) {
        case Panel::Crown:
            return Crown_Panel;
        case Panel::Neckless:
            return Neckless_Panel;
        case Panel::Breclet:
            return Breclet_Panel;
        case Panel::Diamond:
            return Diamond_Panel;
        case Panel::Flower:
            return Flower_Panel;
        case Panel::Fruit:
            return Fruit_Panel;
        case Panel::Shape:
            return Shape_Panel;
        case Panel::AnimalFace:
            return AnimalFace_Panel;
        case Panel::Button:
            return Button_Panel;
        case Panel::Music:
            return Music_Panel;
        case Panel::Pendent:
            // Leaves the switch for the return below it, which also gives a value outside the enum
            // a valid panel.
            break;
    }
    return Pendent_Panel;
}

Sprite* JewelleryDesignView::charmWithTag(int tag) const {
    // Tag 0 is refused rather than looked up, so it can stand for "no charm".
    if (!Design_Layer || tag == 0) return nullptr;
    // Searches the direct children of Design_Layer, and the cast gives null for a child that is
    // not a sprite.
    return dynamic_cast<Sprite*>(Design_Layer->getChildByTag(tag));
}

ScrollView* JewelleryDesignView::categoryScroll() const {
    switch (JewelleryNo) {
        case kCrown:
            return Crown_Category_Scroll.get();
        case kNecklace:
            return Neckless_Category_Scroll.get();
        // Any value other than crown or necklace falls to the bracelet here, as in categoryItems.
        // The result is null while that scroll has not been built.
        default:
            return Breclet_Category_Scroll.get();
    }
}

// Points at the first element of an array and carries no length, so callers must stop at
// categoryCount().
RefPtr<MenuItemImage>* JewelleryDesignView::categoryItems() {
    switch (JewelleryNo) {
        case kCrown:
            return Crown_Category_Items;
        case kNecklace:
            return Neckless_Category_Items;
        default:
            return Breclet_Category_Items;
    }
}

std::size_t JewelleryDesignView::categoryCount() const {
    const BarSpec* bar = barSpec(JewelleryNo);
    // A kind without a bar counts as 0 entries, so a loop over categoryItems() does nothing even
    // though that method still returns the bracelet's array.
    return bar ? bar->count : 0;
}

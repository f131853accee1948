/*
 * Shows the crown, bracelet and necklace cards on a carousel and turns a tap on one into the
 * choice of a design board. Building the layer parks the cards off the left edge, slides the crown
 * in, and lets timers open touch and key input later. A touch goes to an arrow first, then to a
 * card: arrows move the cards according to Carousel_State, while a card stores the choice in
 * globals and starts a one-second timer that may change the scene. The back and language buttons
 * instead set Nav_Target, which a delayed method_navigation acts on.
 */
#include "jewellery/jewlery_selection_phase.h"

#include "app/Globals.h"
#include "app/demoClass.h"
#include "common/HelperFunctions.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transition.h"
#include "front/LanguageSelection.h"
#include "front/OtherLevelScreen.h"
#include "jewellery/JewelleryDesignView.h"

using namespace vx;

namespace {

constexpr const char* kEnableTouchKey = "EnableTouch";
constexpr const char* kNavigationKey = "method_navigation";
constexpr const char* kTapButton = "Tapbutton.mp3";

// Where the cards stand and go, in the squashed layer's space.
constexpr float kCardInX = 378, kCardLeftX = -378, kCardRightX = 1000;
constexpr float kCardY = 414, kNecklaceInY = 350;

// kNavLanguageOpen means the pop-up has already been asked for; method_navigation does nothing for
// it.
enum Nav { kNavLeave = 3, kNavLanguage = 4, kNavLanguageOpen = 5 };

void playEffect(const char* file) {
    AudioEngine::getInstance().playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

// The back and language items pop in from 1 s to 2 s.
void popIn(MenuItem* item, float avg) {
    // Scale 0 keeps the item unseen during the one-second delay. The full turn at the end leaves
    // its angle unchanged.
    item->setScale(0);
    item->runAction(Sequence::create(DelayTime::create(1.0f), ScaleTo::create(0.5f, avg),
                                     RotateBy::create(0.5f, 360), nullptr));
}

}  // namespace

Scene* jewlery_selection_phase::createScene() {
    return sceneWithLayer<jewlery_selection_phase>();
}

jewlery_selection_phase* jewlery_selection_phase::create() {
    return createAutoreleased<jewlery_selection_phase>();
}

jewlery_selection_phase::~jewlery_selection_phase() = default;

// The height the bracelet card slides to. Both arrow handlers ask here, so the card ends at the
// same height from either side.
float jewlery_selection_phase::braceletY() {
    return var_phase_select == 2 ? 380.0f : kCardY;
}

// Builds the screen with input held back, then schedules the calls that open it. Cards and arrows
// whose picture fails to load are skipped, not treated as a failure.
bool jewlery_selection_phase::init() {
    if (!Layer::init()) return false;
    const DesignScale d = designScale();

    demoClass::QELPromotion_ShowMoreButton();
    setTouchEnabled(false);
    Win_Size = Director::getInstance()->getWinSize();
    const float W = Win_Size.width, H = Win_Size.height;

    Bg_Sprite = Sprite::create("jewlery_select_bg.png");
    if (Bg_Sprite) {
        Bg_Sprite->setScale(1.25f);
        Bg_Sprite->setPosition(W / 2, H / 2);
        addChild(Bg_Sprite.get(), 0);
    }
    // Squashes the whole layer, children included. Touches go through convertToNodeSpace, so they
    // still match the boxes of the cards.
    setScaleY(0.8f);

    const bool design = var_phase_select == 1;
    struct Card {
        // A reference to the layer's own pointer, so the loop below fills Crown_Card and the
        // others directly. The const on the table does not prevent that, because it does not reach
        // through a reference.
        RefPtr<Sprite>& member;
        const char* designPicture;
        const char* createPicture;
        float y;
    };
    const Card cards[] = {
        {Crown_Card, "jewlery_desgin_crown.png", "jewellry_create_crown.png", kCardY},
        {Breslet_Card, "jewlery_design_braclet.png", "jewellry_create_brabracelet.png", kCardY},
        {Neckless_Card, "jewlery_design_nackless.png", "jewellry_create_nackless.png",
         design ? 380.0f : kCardY},
    };
    for (const Card& c : cards) {
        c.member = Sprite::create(design ? c.designPicture : c.createPicture);
        if (!c.member) continue;
        c.member->setScale(d.avg);
        // All three start off the left edge; the crown is then slid in, which matches the
        // Carousel_State of 1 set below.
        c.member->setPosition(kCardLeftX * d.sx, c.y * d.sy);
        addChild(c.member.get(), 0);
    }
    if (Crown_Card) slide(Crown_Card.get(), 1.0f, Vec2(kCardInX, kCardY));

    Next_Arrow = Sprite::create("next_prev_arrow.png");
    if (Next_Arrow) {
        Next_Arrow->setScale(d.avg);
        Next_Arrow->setPosition(709 * d.sx, 339 * d.sy);
        addChild(Next_Arrow.get());
    }
    Prev_Arrow = Sprite::create("next_prev_arrow.png");
    if (Prev_Arrow) {
        // One picture serves both arrows, mirrored for this one. It starts hidden because nothing
        // comes before the crown.
        Prev_Arrow->setFlippedX(true);
        Prev_Arrow->setScale(d.avg);
        Prev_Arrow->setPosition(59 * d.sx, 339 * d.sy);
        Prev_Arrow->setVisible(false);
        addChild(Prev_Arrow.get());
    }

    Back_Item = MenuItemImage::create("Setting_7.png", "Setting_7.png", [this](Ref* s) { method_back(s); });
    Back_Menu = Menu::createWithItem(Back_Item.get());
    if (Back_Menu) {
        // H + 20 would be above the window, but the squashed layer brings it back into view.
        Back_Menu->setPosition(65 * d.sx, H + 20);
        addChild(Back_Menu.get());
        popIn(Back_Item.get(), d.avg);
    }

    Lang_Item =
        MenuItemImage::create("Shop_Close.png", "Shop_Close.png", [this](Ref* s) { method_multilang(s); });
    Lang_Menu = Menu::createWithItem(Lang_Item.get());
    if (Lang_Menu) {
        // Parked: nothing on screen opens the language pop-up.
        Lang_Menu->setPosition(700, 950000);
        addChild(Lang_Menu.get());
        popIn(Lang_Item.get(), d.avg);
    }

    Shine_Particle = ParticleSystem::create("shiny_zari.plist");
    if (Shine_Particle) {
        Shine_Particle->setPosition(384 * d.sx, 512 * d.sy);
        Shine_Particle->setScale(d.sx, d.sy);
        addChild(Shine_Particle.get(), 500);
    }

    // 2.2 s is past the entry animations: the crown arrives after 1 s and the pop-in items are
    // done after 2 s.
    scheduleOnce([this](float) { metohd_set_touch_on(); }, 2.2f, "metohd_set_touch_on");
    Carousel_State = 1;

    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    Key_Listener = EventListenerKeyboard::create();
    Key_Listener->onKeyReleased = [this](int code, Event* event) { onKeyReleased(code, event); };
    dispatcher->addEventListenerWithSceneGraphPriority(Key_Listener.get(), this);
    // The listener exists from the start but ignores keys until EnableKeyBack runs a second later.
    Key_Listener->setEnabled(false);
    scheduleOnce([this](float) { EnableKeyBack(); }, 1.0f, "EnableKeyBack");

    // Kept so that DisableTouch and EnableTouch can switch this listener.
    Touch_Listener = dispatcher->addTouchHandlersOf(this, false);
    return true;
}

// Takes the goal in design units and scales it here, so callers must not scale it themselves. The
// easing pulls back a little at the start and overshoots before it settles. A null card is
// ignored.
void jewlery_selection_phase::slide(Sprite* card, float seconds, const Vec2& to) {
    if (!card) return;
    const DesignScale d = designScale();
    card->runAction(EaseBackInOut::create(MoveTo::create(seconds, Vec2(to.x * d.sx, to.y * d.sy))));
}

bool jewlery_selection_phase::onTouchBegan(Touch* touch, Event*) {
    Touch_Point = convertToNodeSpace(touch->getLocation());
    // Arrows are tested before cards, so an arrow lying over a card wins. A hidden arrow still has
    // a box, hence the visibility test.
    if (Next_Arrow && Next_Arrow->isVisible() && hits(Next_Arrow.get(), Touch_Point)) {
        nextArrow();
    } else if (Prev_Arrow && Prev_Arrow->isVisible() && hits(Prev_Arrow.get(), Touch_Point)) {
        prevArrow();
    } else if (hits(Crown_Card.get(), Touch_Point)) {
        // The number is the kind of jewellery, not the place on the carousel: the bracelet comes
        // second there but is kind 3.
        chooseCard(Crown_Card.get(), 1);
    } else if (hits(Neckless_Card.get(), Touch_Point)) {
        chooseCard(Neckless_Card.get(), 2);
    } else if (hits(Breslet_Card.get(), Touch_Point)) {
        chooseCard(Breslet_Card.get(), 3);
    }
    // Claiming the touch is what makes the move and end calls arrive.
    return true;
}

void jewlery_selection_phase::onTouchMoved(Touch* touch, Event*) {
    Touch_Point = convertToNodeSpace(touch->getLocation());
}

void jewlery_selection_phase::onTouchEnded(Touch* touch, Event*) {
    Touch_Point = convertToNodeSpace(touch->getLocation());
}

// Called from onTouchBegan once Next_Arrow was found and visible, so it is used here without a
// test, while Prev_Arrow may be null.
void jewlery_selection_phase::nextArrow() {
    playEffect(kTapButton);
    if (Prev_Arrow) Prev_Arrow->setVisible(true);
    // Carousel_State tells which card is in the middle: 1 crown, 2 bracelet, 3 necklace. From 1,
    // the crown leaves to x = 1000 in half a second while the bracelet comes from -378 to 378 in
    // one second.
    if (Carousel_State == 1) {
        slide(Crown_Card.get(), 0.5f, Vec2(kCardRightX, kCardY));
        slide(Breslet_Card.get(), 1.0f, Vec2(kCardInX, braceletY()));
        Carousel_State = 2;
        Next_Arrow->setVisible(false);
    } else if (Carousel_State == 2) {
        slide(Neckless_Card.get(), 1.0f, Vec2(kCardInX, kNecklaceInY));
        slide(Breslet_Card.get(), 0.8f, Vec2(kCardRightX, braceletY()));
        Carousel_State = 3;
        Next_Arrow->setVisible(false);
    }
}

// Mirrors nextArrow: the middle card goes back to the left edge and the one before it returns from
// the right. It relies on Prev_Arrow having been tested by onTouchBegan.
void jewlery_selection_phase::prevArrow() {
    playEffect(kTapButton);
    if (Next_Arrow) Next_Arrow->setVisible(true);
    if (Carousel_State == 2) {
        slide(Breslet_Card.get(), 0.8f, Vec2(kCardLeftX, braceletY()));
        slide(Crown_Card.get(), 0.8f, Vec2(kCardInX, kCardY));
        Carousel_State = 1;
        Prev_Arrow->setVisible(false);
    } else if (Carousel_State == 3) {
        slide(Neckless_Card.get(), 0.5f, Vec2(kCardLeftX, kNecklaceInY));
        slide(Breslet_Card.get(), 1.0f, Vec2(kCardInX, braceletY()));
        Carousel_State = 2;
        Prev_Arrow->setVisible(false);
    }
}

// Records the choice and starts the delayed view call. The card must not be null, as its position
// places the stars.
void jewlery_selection_phase::chooseCard(Sprite* card, int kind) {
    demoClass::QELPromotion_HideMoreButton();
    // Only a card that opens a board takes the carousel's input for good; the
    // necklace and the "create" artwork open nothing, and switching input off
    // there would leave the player stuck on the carousel.
    const bool opensBoard = var_phase_select == 1 && kind != 2;
    if (opensBoard) DisableTouch();

    playEffect("particle_small.mp3");
    const DesignScale d = designScale();
    if (ParticleSystem* stars = ParticleSystem::create("fireworkstars.plist")) {
        stars->setScale(d.sx, d.sy);
        stars->setPosition(card->getPosition());
        addChild(stars, 0);
    }

    // Set before the timer starts, because the design board reads JewelleryNo to know what it is
    // decorating. Exactly one of the three flags ends up true for kinds 1 to 3.
    JewelleryNo = kind;
    is_crown = kind == 1;
    is_necklash = kind == 2;
    is_breslate = kind == 3;
    switch (kind) {
        case 1:
            // The one-second wait leaves time for the sound and the stars before the scene goes.
            scheduleOnce([this](float) { Crown_View(); }, 1.0f, "Crown_View");
            break;
        case 2:
            scheduleOnce([this](float) { Neckless_View(); }, 1.0f, "Neckless_View");
            break;
        default:
            scheduleOnce([this](float) { Breslet_View(); }, 1.0f, "Breslet_View");
            break;
    }
}

// The phase is tested again when the timer fires; for values other than 1 the carousel stays.
void jewlery_selection_phase::Crown_View() {
    if (var_phase_select == 1) Director::getInstance()->replaceScene(JewelleryDesignView::createScene());
}

void jewlery_selection_phase::Neckless_View() {}

void jewlery_selection_phase::Breslet_View() {
    // The same scene as for the crown; JewelleryNo makes the difference.
    if (var_phase_select == 1) Director::getInstance()->replaceScene(JewelleryDesignView::createScene());
}

void jewlery_selection_phase::method_back(Ref*) {
    playEffect(kTapButton);
    const DesignScale d = designScale();
    // Disabled at once, so a second tap cannot start the exit again during the one-second wait.
    Back_Item->setEnabled(false);
    Back_Item->runAction(
        Sequence::create(ScaleTo::create(0.2f, 0.9f), ScaleTo::create(0.1f, d.avg), nullptr));
    Nav_Target = kNavLeave;
    scheduleOnce([this](float) { method_navigation(); }, 1.0f, kNavigationKey);
}

void jewlery_selection_phase::method_multilang(Ref*) {
    // Ignores further taps while the pop-up is waiting to open.
    if (Nav_Target == kNavLanguage) return;
    playEffect("Other button.mp3");
    const DesignScale d = designScale();
    // Stops a pop-in that is still running, which would otherwise fight over the scale. With all
    // scales at 1, the item goes to 1.1 by 0.9, then 0.9 by 1.1, and settles at 1.
    Lang_Item->stopAllActions();
    Lang_Item->runAction(Sequence::create(ScaleTo::create(0.1f, 1.1f * d.sx, 0.9f * d.sy),
                                          ScaleTo::create(0.1f, 0.9f * d.sx, 1.1f * d.sy),
                                          ScaleTo::create(0.1f, d.avg), nullptr));
    Nav_Target = kNavLanguage;
    scheduleOnce([this](float) { method_navigation(); }, 1.0f, kNavigationKey);
}

void jewlery_selection_phase::method_navigation() {
    // Nav_Target is read when the timer fires, so the value set last decides where to go.
    switch (Nav_Target) {
        case 1:
        case 2:
            playEffect(kTapButton);
            break;
        case kNavLeave:
            demoClass::ShowFullScreenAd();
            Director::getInstance()->replaceScene(
                TransitionFade::create(0.1f, OtherLevelScreen::createScene()));
            break;
        case kNavLanguage:
            // Moved on before the pop-up is created, so the waiting state ends even if create
            // returns null.
            Nav_Target = kNavLanguageOpen;
            demoClass::QELPromotion_HideMoreButton();
            if (LanguageSelection* popUp = LanguageSelection::create()) {
                popUp->setTag(kLanguageTag);
                addChild(popUp, kLanguageZ);
            }
            break;
        default:
            break;
    }
}

void jewlery_selection_phase::metohd_set_touch_on() {
    setTouchEnabled(true);
}

void jewlery_selection_phase::EnableKeyBack() {
    Key_Listener->setEnabled(true);
}

void jewlery_selection_phase::DisableKeyBack() {
    Key_Listener->setEnabled(false);
}

void jewlery_selection_phase::EnableTouch() {
    Touch_Listener->setEnabled(true);
}

void jewlery_selection_phase::DisableTouch() {
    Touch_Listener->setEnabled(false);
}

// Blocks touches for the given time. The pending timer is cancelled first, so the latest call
// decides: a call for 2 s followed one second later by a call for 3 s reopens input 4 s after the
// first, not 2.
void jewlery_selection_phase::Touch_Method(float seconds) {
    DisableTouch();
    unschedule(kEnableTouchKey);
    scheduleOnce([this](float) { EnableTouch(); }, seconds, kEnableTouchKey);
}

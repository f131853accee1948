/*
 * Shows the finished character with the saved jewellery pictures over a background that a button
 * steps through. init() builds the scene and hooks up the input. From then on, a touch on the menu
 * picture goes back to the selection scene, while the background button calls Change_Bg. That
 * plays a spin whose last step, Bg_Action, starts the button's idle pulse again. Bg_No holds the
 * number of the background on show and must stay in step with the texture of Bg_Sprite.
 */
#include "jewellery/Character_With_Jewellery.h"

#include <string>

#include "app/Globals.h"
#include "common/HelperFunctions.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Scene.h"
#include "jewellery/jewlery_selection_phase.h"

using namespace vx;

namespace {

constexpr const char* kEnableTouchKey = "EnableTouch";

std::string background(int number) {
    return "char_bg" + std::to_string(number) + ".png";
}

// Forever: up to 1.1 and back, 0.3 s each way.
void pulse(Node* node) {
    // The scales are absolute, so the button swings between its design size and 1.1 times that.
    // With d.sx at 2 it moves between 2 and 2.2. The action never ends by itself: stop it before
    // running another scale action on the same node, or the two will fight over its size.
    const DesignScale d = designScale();
    node->runAction(RepeatForever::create(Sequence::create(ScaleTo::create(0.3f, 1.1f * d.sx, 1.1f * d.sy),
                                                           ScaleTo::create(0.3f, d.sx, d.sy), nullptr)));
}

}  // namespace

Scene* Character_With_Jewellery::createScene() {
    return sceneWithLayer<Character_With_Jewellery>();
}

Character_With_Jewellery* Character_With_Jewellery::create() {
    return createAutoreleased<Character_With_Jewellery>();
}

Character_With_Jewellery::~Character_With_Jewellery() = default;

bool Character_With_Jewellery::init() {
    if (!Layer::init()) return false;
    const DesignScale d = designScale();
    const Size win = Director::getInstance()->getWinSize();

    Menu_Sprite = Sprite::create("menu.png");
    if (Menu_Sprite) {
        // Placed 90 units from the left and top edges whatever the window's size, and at z 100 so
        // that it stays above the character and the jewellery.
        Menu_Sprite->setPosition(90, win.height - 90);
        addChild(Menu_Sprite.get(), 100);
        Menu_Sprite->setScaleY(0.8f);
    }
    setTouchEnabled(true);
    Win_Size = win;
    Bg_No = 1;

    Bg_Sprite = Sprite::create(background(1));
    if (Bg_Sprite) {
        Bg_Sprite->setScale(d.sx, d.sy);
        Bg_Sprite->setPosition(384 * d.sx, 512 * d.sy);
        addChild(Bg_Sprite.get(), 0);
    }

    Character = skel::SkeletonNode::create("jewellery.json", "jewellery.atlas", 1);
    if (Character) {
        Character->setAnimation(1, "simple idle", true);
        Character->setScale(1);
        Character->setPosition(374 * d.sx, -100 * d.sy);
        addChild(Character.get(), 0);
    }

    struct Design {
        // A reference to the layer's own field, so storing the sprite through the table in the
        // loop below fills Crown_Image, Neckless_Image or Breclet_Image directly. A design that is
        // skipped leaves its field null.
        RefPtr<Sprite>& member;
        const char* file;
        int flag;
        float scaleX, scaleY;
        Vec2 position;
        int z;
    };
    const Design designs[] = {
        {Crown_Image, "image_crown.png", Homecrown, d.avg, d.avg, {389.025f, 559.829f}, 0},
        {Neckless_Image,
         "image_neckless.png",
         Homeneckless,
         d.avg * 0.47f,
         d.avg * 0.43f,
         {383.080f, 295.238f},
         50},
        {Breclet_Image,
         "image_breclet.png",
         Homebreslet,
         d.avg * 0.4f,
         d.avg * 0.4f,
         {219.799f, 258.335f},
         0},
    };
    FileUtils* files = FileUtils::getInstance();
    for (const Design& design : designs) {
        const std::string path = files->getWritablePath() + design.file;
        log("%s", design.file);
        // A file from an earlier run is not this run's design: the flag decides.
        if (design.flag != 1 || !files->isFileExist(path)) continue;
        design.member = Sprite::create(path);
        if (!design.member) continue;
        design.member->setScale(design.scaleX, design.scaleY);
        design.member->setPosition(design.position.x * d.sx, design.position.y * d.sy);
        addChild(design.member.get(), design.z);
    }

    Bg_Item = MenuItemImage::create("bg-button.png", "bg-button.png", [this](Ref* s) { Change_Bg(s); });
    if (Bg_Item) Bg_Item->setScale(d.sx, d.sy);
    Bg_Menu = Menu::createWithItem(Bg_Item.get());
    if (Bg_Menu) {
        Bg_Menu->setPosition(700, 800);
        addChild(Bg_Menu.get(), 0, kBgMenuTag);
        pulse(Bg_Item.get());
    }

    log("image_breclet done.png");
    if (!files->isFileExist(files->getWritablePath() + "CameraScreenshot.png")) log(" fp");

    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    Key_Listener = EventListenerKeyboard::create();
    Key_Listener->onKeyReleased = [this](int code, Event* event) { onKeyReleased(code, event); };
    dispatcher->addEventListenerWithSceneGraphPriority(Key_Listener.get(), this);
    // The back key is off for the first second of the scene, until the timer calls EnableKeyBack.
    Key_Listener->setEnabled(false);
    scheduleOnce([this](float) { EnableKeyBack(); }, 1.0f, "EnableKeyBack");

    // The listener is kept because EnableTouch and DisableTouch switch it later.
    Touch_Listener = dispatcher->addTouchHandlersOf(this, false);
    return true;
}

void Character_With_Jewellery::Change_Bg(Ref*) {
    if (!Bg_Item) return;
    const DesignScale d = designScale();
    // Ends the pulse, or a spin still under way when the button is tapped again. Stopping a spin
    // also drops its closing Bg_Action call, so two pulses never run together. A spin cut off at
    // 0.15 s leaves the button turned by 180 degrees, which is why the rotation is then set back
    // to 0.
    Bg_Item->stopAllActions();
    Bg_Item->setRotation(0);
    // Two full turns in 0.6 s: the button shrinks to nothing during the first and grows back
    // during the second. It ends upright at the design scale, the size the pulse returns to.
    Bg_Item->runAction(Sequence::create(
        Spawn::create(RotateBy::create(0.3f, 360), ScaleTo::create(0.3f, 0, 0.1f * d.sy), nullptr),
        Spawn::create(RotateBy::create(0.3f, 360), ScaleTo::create(0.3f, d.sx, d.sy), nullptr),
        CallFunc::create([this] { Bg_Action(); }), nullptr));
    AudioEngine::getInstance().playEffect("Tapbutton.mp3", false, 1.0f, 0.0f, 1.0f);
    // Numbers run from 1 to kBackgrounds and wrap: 4 becomes 5, and 5 becomes 1. The picture
    // changes at once, not when the spin ends.
    Bg_No = Bg_No == kBackgrounds ? 1 : Bg_No + 1;
    if (Bg_Sprite) Bg_Sprite->setTexture(background(Bg_No));
}

void Character_With_Jewellery::Bg_Action() {
    if (Bg_Item) pulse(Bg_Item.get());
}

bool Character_With_Jewellery::onTouchBegan(Touch* touch, Event*) {
    // The touch is turned into the layer's space because the bounding box of Menu_Sprite, a child
    // of the layer, is given in that space.
    Touch_Point = convertToNodeSpace(touch->getLocation());
    if (Menu_Sprite && Menu_Sprite->getBoundingBox().containsPoint(Touch_Point))
        Director::getInstance()->replaceScene(jewlery_selection_phase::createScene());
    return true;
}

void Character_With_Jewellery::onTouchMoved(Touch* touch, Event*) {
    Touch_Point = convertToNodeSpace(touch->getLocation());
}

void Character_With_Jewellery::onTouchEnded(Touch* touch, Event*) {
    Touch_Point = convertToNodeSpace(touch->getLocation());
}

void Character_With_Jewellery::EnableKeyBack() {
    Key_Listener->setEnabled(true);
}

void Character_With_Jewellery::DisableKeyBack() {
    Key_Listener->setEnabled(false);
}

void Character_With_Jewellery::EnableTouch() {
    Touch_Listener->setEnabled(true);
}

void Character_With_Jewellery::DisableTouch() {
    Touch_Listener->setEnabled(false);
}

void Character_With_Jewellery::Touch_Method(float seconds) {
    DisableTouch();
    // Without this, an earlier timer could switch touch on too soon. After calls at 0 s and 0.5 s,
    // each asking for 1 s, touch comes back at 1.5 s, not at 1 s.
    unschedule(kEnableTouchKey);
    scheduleOnce([this](float) { EnableTouch(); }, seconds, kEnableTouchKey);
}

void Character_With_Jewellery::method_eye_animation() {
    struct Eye {
        Sprite* sprite;
        const char* prefix;
    };
    for (const Eye& eye : {Eye{Left_Eye.get(), "Lani_"}, Eye{Right_Eye.get(), "Rani_"}}) {
        // An eye that has no sprite is skipped, and the other one still plays.
        if (!eye.sprite) continue;
        // The sequence below ends by hiding the eye, so it has to be shown again before each run.
        eye.sprite->setVisible(true);
        Animation* frames = Animation::create();
        if (!frames) continue;
        // Four frames of 0.05 s make a 0.2 s run that ends on the picture it began with.
        for (int n : {1, 2, 3, 1}) frames->addSpriteFrameWithFile(eye.prefix + std::to_string(n) + ".png");
        frames->setDelayPerUnit(0.05f);
        eye.sprite->runAction(Sequence::create(Animate::create(frames), Hide::create(), nullptr));
    }
}

/*
 * Builds a small interactive scene: a background, a star that sweeps and spins, a button to tap or
 * drag, and a hint where labels are available. createDemoScene() assembles the parts, and
 * listeners do the work afterwards. A picture that cannot be loaded leaves its part out and the
 * rest is still built. The button's handlers share one state object, through which a touch that
 * moved is told from a tap.
 */
#include "desktop/DemoScene.h"

#include <array>
#include <memory>

#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Sprite.h"
#if __has_include("engine/scene/Label.h")
#include "engine/scene/Label.h"
// Defined when the label header exists, so the scene also builds without labels, just lacking the
// hint.
#define DESKTOP_HAVE_LABEL 1
#endif

namespace desktop {

namespace {
constexpr const char* kTag = "demo";
constexpr float kButtonScale = 2.0f;
// Marks the button's scaling action, so a press or release can stop the one still running before
// starting its own. Without that, two actions would set the scale at once.
constexpr int kPressTag = 10;

const std::array<vx::Color3B, 4> kTints = {vx::Color3B(255, 255, 255), vx::Color3B(255, 140, 140),
                                           vx::Color3B(140, 255, 140), vx::Color3B(140, 140, 255)};

void addButton(vx::Scene* scene) {
    vx::Sprite* button = vx::Sprite::create("DemoButton.png");
    if (!button) return;
    button->setPosition(384, 300);
    button->setScale(kButtonScale);
    scene->addChild(button, 2, kDemoButtonTag);

    auto* listener = vx::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // Shared by the handlers: how many taps so far, and whether this touch moved it.
    struct State {
        size_t taps = 0;
        bool dragged = false;
    };
    // The handlers capture this pointer by value, so the state lives as long as they do, well
    // beyond this function.
    auto state = std::make_shared<State>();
    listener->onTouchBegan = [button, state](vx::Touch* touch, vx::Event*) {
        // A touch outside is refused and its later events do not come here. The box is in the
        // parent's coordinates, so the test relies on the scene being neither moved nor scaled.
        if (!button->getBoundingBox().containsPoint(touch->getLocation())) return false;
        state->dragged = false;
        button->stopActionByTag(kPressTag);
        // The target is absolute, 2.0 x 1.2 = 2.4, so quick repeated presses do not make the
        // button grow further.
        vx::Action* press = button->runAction(vx::ScaleTo::create(0.1f, kButtonScale * 1.2f));
        if (press) press->setTag(kPressTag);
        vx::logTag(kTag, "button pressed at %.0f %.0f", touch->getLocation().x, touch->getLocation().y);
        return true;
    };
    listener->onTouchMoved = [button, state](vx::Touch* touch, vx::Event*) {
        const vx::Vec2 delta = touch->getDelta();
        // A move event without displacement leaves the touch a tap; the smallest real movement
        // makes it a drag until the next press.
        if (delta.x == 0 && delta.y == 0) return;
        state->dragged = true;
        // Adding the finger's movement keeps the grabbed point under the finger, where setting the
        // touch position would make the button jump.
        button->setPosition(button->getPosition() + delta);
    };
    // Shared ending for a finished and a cancelled touch. Both bring the scale back to 2.0, but a
    // cancelled one is neither counted nor logged; a button already dragged stays where it is.
    auto release = [button, state](bool counts) {
        button->stopActionByTag(kPressTag);
        vx::Action* back =
            button->runAction(vx::EaseBackOut::create(vx::ScaleTo::create(0.3f, kButtonScale)));
        if (back) back->setTag(kPressTag);
        if (!counts) return;
        if (state->dragged) {
            vx::logTag(kTag, "button dragged to %.0f %.0f", button->getPositionX(), button->getPositionY());
        } else {
            // Counting comes first, so the first tap takes tint 1 and the fourth gives 4 % 4 = 0,
            // white again.
            ++state->taps;
            button->setColor(kTints[state->taps % kTints.size()]);
            vx::logTag(kTag, "button tapped (%zu)", state->taps);
        }
    };
    listener->onTouchEnded = [release](vx::Touch*, vx::Event*) { release(true); };
    listener->onTouchCancelled = [release](vx::Touch*, vx::Event*) { release(false); };
    vx::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                              button);
}

void addMover(vx::Scene* scene) {
    vx::Sprite* mover = vx::Sprite::create("DemoStar.png");
    if (!mover) return;
    mover->setPosition(184, 780);
    scene->addChild(mover, 1, kDemoMoverTag);
    // The two moves cancel out, x going 184 to 584 and back in 4 seconds, so endless repetition
    // does not drift. The spin is a separate action that runs alongside, two full turns per sweep.
    auto* sweep =
        vx::Sequence::create(vx::EaseSineInOut::create(vx::MoveBy::create(2.0f, vx::Vec2(400, 0))),
                             vx::EaseSineInOut::create(vx::MoveBy::create(2.0f, vx::Vec2(-400, 0))));
    mover->runAction(vx::RepeatForever::create(sweep));
    mover->runAction(vx::RepeatForever::create(vx::RotateBy::create(2.0f, 360)));
}

}  // namespace

vx::Scene* createDemoScene() {
    vx::Scene* scene = vx::Scene::create();
    if (!scene) return nullptr;
    const vx::Size win = vx::Director::getInstance()->getWinSize();
    // The z values stack the scene: background 0, star 1, button 2, hint 3.
    if (vx::Sprite* background = vx::Sprite::create("Splash.png")) {
        background->setPosition(win.width / 2, win.height / 2);
        scene->addChild(background, 0);
    }
    addMover(scene);
    addButton(scene);
#if DESKTOP_HAVE_LABEL
    if (vx::Label* hint =
            vx::Label::createWithSystemFont("Tap or drag the button. Esc leaves.", "Arial", 28)) {
        hint->setTextColor(vx::Color4B(60, 40, 40, 255));
        hint->setPosition(win.width / 2, 120);
        scene->addChild(hint, 3);
    }
#endif

    auto* keys = vx::EventListenerKeyboard::create();
    // Acts on release of the back key and ignores other keys. The listener is tied to the scene
    // and captures nothing.
    keys->onKeyReleased = [](int code, vx::Event*) {
        if (code != vx::kKeyBack) return;
        vx::logTag(kTag, "back key: leaving");
        vx::Director::getInstance()->end();
    };
    vx::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, scene);
    return scene;
}

}  // namespace desktop

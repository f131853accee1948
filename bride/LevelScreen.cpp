/*
 * Builds the hub and turns a tap into a move to another scene. init lays out the buttons, trees
 * and home button, starts the cloud timer and switches input off for a moment. onTouchBegan then
 * decides what a tap does, trying home first, then the tree crowns, then the buttons. A button tap
 * stores its number in the global WhichLevel and starts a timer; when that fires, Navigation reads
 * the number and opens the scene listed in hub::kButtons, while home leaves at once. Input is
 * switched on the shared dispatcher, so the order of locking and unlocking matters.
 */
#include "bride/LevelScreen.h"

#include <algorithm>

#include "app/Globals.h"
#include "app/RoundFade.h"
#include "app/demoClass.h"
#include "common/HelperFunctions.h"
#include "common/ParticleSetup.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transition.h"
#include "front/OtherLevelScreen.h"

using namespace vx;

namespace {

// Shared by the timer in SettouchEnableWithDuration and the unschedule in tapButton; with
// differing keys the cancel would miss its timer.
constexpr const char* kTouchEnableKey = "Touch_Enable";
constexpr const char* kNavigationKey = "Navigation";
constexpr int kWaitTag = 0x4b1d;

EventDispatcher* dispatcher() {
    return Director::getInstance()->getEventDispatcher();
}

AudioEngine& audio() {
    return AudioEngine::getInstance();
}

Vec2 placed(const Vec2& design, const DesignScale& d) {
    return Vec2(design.x * d.sx, design.y * d.sy);
}

}  // namespace

Scene* LevelScreen::createScene() {
    return sceneWithLayer<LevelScreen>();
}

LevelScreen* LevelScreen::create() {
    return createAutoreleased<LevelScreen>();
}

LevelScreen::~LevelScreen() = default;

bool LevelScreen::init() {
    if (!Layer::init()) return false;
    const Size win = Director::getInstance()->getWinSize();
    const DesignScale d = designScale();
    const float tallY = scaleY * d.sy;

    // 2. The host's promotion stays hidden here.
    isMainScreen = false;
    demoClass::QELPromotion_ShowHomeScreenPopup(false);
    demoClass::QELPromotion_HideMoreButton();

    // 3.
    scheduleOnce([this](float) { EnabledKeyBack(); }, hub::kKeyBackDelay, "EnabledKeyBack");
    scheduleOnce([this](float) { showAds(); }, hub::kShowAdsDelay, "showAds");

    // 4.
    audio().stopBackgroundMusic();
    audio().playBackgroundMusic(hub::kMusic, true);

    // 5.
    scheduleOnce([this](float) { Start_Vocal(); }, hub::kVocalDelay, "Start_Vocal");
    schedule([this](float) { Cloud_Animation(); }, hub::kCloudTick, "Cloud_Animation");

    // 6. This also ends the lock a scene leaves behind when it opens the hub.
    SettouchEnableWithDuration(hub::kInputOff);

    // 7.
    _particles = ParticleSetup::create();
    if (_particles) {
        _particles->setRemoveFinishedBursts(true);
        addChild(_particles.get(), hub::kBurstLayerZ);
    }

    // 8. Touches do nothing while the background's wait runs.
    _background =
        createSprite(this, hub::kBackground, Vec2(win.width / 2, win.height / 2), hub::kBackgroundZ);
    if (_background) {
        _background->setScale(d.sx, d.sy);
        // A delay with nothing after it serves as a clock: isWaiting finds it by its tag until it
        // has run out. Without a background there is no such wait and taps count as soon as input
        // is on.
        Action* wait = DelayTime::create(hub::kTouchWait);
        wait->setTag(kWaitTag);
        _background->runAction(wait);
    }

    // 9 to 11. The buttons with their outlined labels.
    for (int n = 1; n <= hub::kCount; ++n) {
        const hub::Button& entry = hub::kButtons[n - 1];
        _buttonPositions[n] = placed(entry.position, d);
        Sprite* button = createSprite(this, entry.picture, _buttonPositions[n], hub::kButtonZ);
        _buttons[n] = button;
        if (!button) continue;
        button->setScale(d.sx, tallY);
        if (Label* label = Label::createWithTTF(entry.label, hub::kFont, hub::kFontSize)) {
            label->setPosition(button->getContentSize().width / 2, hub::kLabelDrop);
            button->addChild(label);
            label->enableOutline(Color4B::BLACK, hub::kOutlineWidth);
        }
        if (entry.mirrored) button->setFlippedX(true);
    }

    // 12. Trees; each crown sways after its own wait, the same every time round.
    for (int n = 1; n <= hub::kCount; ++n) {
        _treePositions[n] = placed(hub::kTrees[n - 1], d);
        _trunks[n] = createSprite(this, hub::kTrunk, _treePositions[n], hub::kTreeZ);
        Sprite* crown = createSprite(this, hub::kCrown, _treePositions[n], hub::kTreeZ);
        _crowns[n] = crown;
        if (!crown) continue;
        crown->setScale(d.sx, tallY);
        // Later trees tend to wait longer: with a draw of 0.5, tree 1 waits 0.67 s and tree 3
        // waits 2 s. Each round ends at angle 0, so the next one starts without a jump.
        const float wait = static_cast<float>(n) / (1.0f + rng().unit());
        crown->runAction(RepeatForever::create(
            Sequence::create(DelayTime::create(wait), RotateTo::create(hub::kSwayHalf, -hub::kSwayAngle),
                             RotateTo::create(hub::kSwayHalf, hub::kSwayAngle),
                             RotateTo::create(hub::kSwayHalf, 0.0f), nullptr)));
    }

    // 13. Home pulses, with a rest of 1 to 2 s drawn once.
    _home = createSprite(this, hub::kHome, placed(hub::kHomePosition, d), hub::kHomeZ);
    if (_home) {
        // Dividing by 2^32 as a double turns the draw into a fraction from 0 to 1, where an
        // integer division would lose it. A draw of 2147483648 gives a rest of 1.5 s.
        const float rest = 1.0f + static_cast<float>(rng().next() / 4294967296.0);
        _home->runAction(RepeatForever::create(Sequence::create(
            ScaleTo::create(hub::kPulseHalf, hub::kSquash * d.sx, hub::kSquash * tallY),
            ScaleTo::create(hub::kPulseHalf, d.sx, tallY), DelayTime::create(rest), nullptr)));
    }

    // 14. Touches are not swallowed.
    _touchListener = dispatcher()->addTouchHandlersOf(this, false);
    return true;
}

bool LevelScreen::isWaiting() const {
    return _background && _background->getActionByTag(kWaitTag);
}

void LevelScreen::EnabledKeyBack() {
    if (_keyListener) return;
    _keyListener = EventListenerKeyboard::create();
    _keyListener->onKeyReleased = [this](int code, Event* event) { onKeyReleased(code, event); };
    dispatcher()->addEventListenerWithSceneGraphPriority(_keyListener.get(), this);
}

void LevelScreen::showAds() {
    demoClass::QELPromotion_ShowMoreButton();
}

void LevelScreen::Cloud_Animation() {
    ++_cloudCount;
    // The timer ticks more often than clouds appear: they come kCloudTick times kCloudEvery
    // seconds apart.
    if (_cloudCount % hub::kCloudEvery != 0) return;
    const DesignScale d = designScale();
    const float height = static_cast<float>(rng().next() % hub::kCloudHeights);
    Sprite* cloud = Sprite::create(hub::kCloud);
    if (!cloud) return;
    const Vec2 start = placed(hub::kCloudStart + Vec2(0, height), d);
    cloud->setPosition(start);
    cloud->setScale(d.sx, scaleY * d.sy);
    addChild(cloud, hub::kCloudZ);
    // This keeps hold of the newest cloud alone. Older ones still drifting belong to the layer as
    // children until their own RemoveSelf.
    _cloud = cloud;
    const Vec2 travel = placed(hub::kCloudTravel, d);
    cloud->runAction(MoveBy::create(hub::kCloudDrift, travel));
    // Gone once wholly past the right edge (at the latest when the drift ends);
    // the drift keeps its own pace until then.
    const float rightEdge = Director::getInstance()->getWinSize().width;
    const float halfWidth = cloud->getBoundingBox().size.width / 2;
    const float speed = travel.x / hub::kCloudDrift;
    // With the right edge at 768, half a width of 100, start.x at -100 and a speed of 40, the
    // cloud is out of sight after (768 + 100 + 100) / 40 = 24.2 s. A travel that does not go right
    // falls back on the full drift, and the clamp keeps the time between 0 and that drift.
    float leaves = speed > 0 ? (rightEdge + halfWidth - start.x) / speed : hub::kCloudDrift;
    leaves = std::clamp(leaves, 0.0f, hub::kCloudDrift);
    cloud->runAction(Sequence::create(DelayTime::create(leaves), RemoveSelf::create(), nullptr));
}

void LevelScreen::Navigation() {
    // WhichLevel is a global, so its range is tested before it indexes the table. An entry without
    // an opener leaves the hub on screen.
    if (WhichLevel < 2 || WhichLevel > hub::kCount) return;
    Scene* (*open)() = hub::kButtons[WhichLevel - 1].open;
    if (!open) return;
    if (Scene* scene = TransitionRoundFade::create(hub::kRoundFade, open()))
        Director::getInstance()->replaceScene(scene);
}

void LevelScreen::Touch_Enable() {
    dispatcher()->setEnabled(true);
}

void LevelScreen::Touch_Disable() {
    dispatcher()->setEnabled(false);
}

void LevelScreen::SettouchEnableWithDuration(float duration) {
    Touch_Disable();
    scheduleOnce([this](float) { Touch_Enable(); }, duration, kTouchEnableKey);
}

void LevelScreen::Tap_Sound() {
    audio().playEffect("Other button.mp3", false, 1.0f, 0.0f, 1.0f);
}

void LevelScreen::Start_Vocal() {
    audio().playEffect("", false, 1.0f, 0.0f, 1.0f);
}

void LevelScreen::Entry_Sound() {
    audio().playEffect("", false, 1.0f, 0.0f, 1.0f);
}

bool LevelScreen::onTouchBegan(Touch* touch, Event*) {
    _touchPoint = convertToNodeSpace(touch->getLocation());
    if (isWaiting()) return true;
    // Home answers only at rotation 0, so it is not taken again in mid-turn. Its tap ends the
    // handling here, which keeps a crown or button under the same point from reacting as well.
    if (hits(_home.get(), _touchPoint) && _home->getRotation() == 0) {
        tapHome();
        return true;
    }
    // Crowns must come before buttons. A finger on both first starts the crown's unlock timer,
    // which tapButton then cancels; the other way round, that timer would start after the cancel
    // and give input back while the hub is already leaving.
    for (int n = 1; n <= hub::kCount; ++n)
        if (hits(_crowns[n].get(), _touchPoint)) tapCrown();
    for (int n = 1; n <= hub::kCount; ++n)
        if (hits(_buttons[n].get(), _touchPoint)) tapButton(n);
    return true;
}

// Needs a home sprite, which onTouchBegan has just tested. The scene is replaced within the same
// touch, with no timer in between as for the buttons, so the turn gets no time of its own before
// the fade begins.
void LevelScreen::tapHome() {
    demoClass::QELPromotion_HideMoreButton();
    Touch_Disable();
    _home->runAction(Sequence::create(RotateTo::create(hub::kHomeTurn, 360.0f),
                                      DelayTime::create(hub::kHomeTurn), nullptr));
    TapSound();
    demoClass::ShowFullScreenAd();
    if (Scene* scene = TransitionFade::create(hub::kHomeFade, OtherLevelScreen::createScene()))
        Director::getInstance()->replaceScene(scene);
}

void LevelScreen::tapCrown() {
    // Locking before the particle file is loaded does no harm if loading fails, because the lock's
    // own timer ends it.
    SettouchEnableWithDuration(hub::kLeafLock);
    const DesignScale d = designScale();
    ParticleSystem* sparkle = ParticleSystem::create(hub::kLeafSparkle);
    if (!sparkle) return;
    sparkle->setScale(d.sx, d.sy);
    sparkle->setPosition(_touchPoint);
    sparkle->setAutoRemoveOnFinish(true);
    addChild(sparkle, hub::kLeafSparkleZ);
}

void LevelScreen::tapButton(int n) {
    const DesignScale d = designScale();
    Sprite* button = _buttons[n].get();
    button->runAction(
        Sequence::create(ScaleTo::create(hub::kSquashHalf, hub::kSquash * d.sx, hub::kSquash * scaleY * d.sy),
                         ScaleTo::create(hub::kSquashHalf, d.sx, scaleY * d.sy), nullptr));
    demoClass::QELPromotion_HideMoreButton();
    // Input stays off until the next scene's transition gives it back: a
    // crown's lock under the same finger must not switch it on meanwhile.
    unschedule(kTouchEnableKey);
    Touch_Disable();
    // Navigation takes no argument and reads the number from here once the delay is over. The
    // delay leaves time for the squash and the burst.
    WhichLevel = n;
    if (_particles) _particles->ResetParticle(false, _buttonPositions[n], hub::kBurstDelay);
    scheduleOnce([this](float) { Navigation(); }, hub::kNavigationDelay, kNavigationKey);
}

// Moves and lifts just keep _touchPoint current; what a tap does is settled when the touch begins.
void LevelScreen::onTouchMoved(Touch* touch, Event*) {
    _touchPoint = convertToNodeSpace(touch->getLocation());
}

void LevelScreen::onTouchEnded(Touch* touch, Event*) {
    _touchPoint = convertToNodeSpace(touch->getLocation());
    log("Vec2(POSX*%.0f,POSY*%.0f)", _touchPoint.x, _touchPoint.y);
}

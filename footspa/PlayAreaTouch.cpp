// The scene's own touch (the done button, the tools, the toes), the gear and
// the branches of the settings items the scene does not build, praise, the
// starting voice and the completion check.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/Globals.h"
#include "app/RoundFade.h"
#include "app/demoClass.h"
#include "common/FxActionEffects.h"
#include "common/HelperFunctions.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/input/Touch.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/RenderTarget.h"
#include "engine/scene/Scene.h"
#include "footspa/FootSpaScenes.h"
#include "footspa/PlayArea.h"

using namespace vx;
using namespace leg;

namespace {

// The running count of the touch-ended log line.
int g_touchEnds = 0;

}  // namespace

// Tests its targets in a fixed order, done button, tools, then toes, and the first hit ends the
// search. It returns true on every path, so the touch is claimed even when nothing was hit.
bool PlayArea::onTouchBegan(Touch* touch, Event*) {
    const Vec2 location = touch->getLocation();
    // A bounding box is given in the space of the node's parent. The done button is a child of the
    // scene, so the point is converted to the scene here; the icons below need it in the side
    // panel's space.
    const Vec2 inScene = convertToNodeSpace(location);

    // 1. Inert while the background's wait runs.
    if (doneButton && doneButton->getBoundingBox().containsPoint(inScene) && legBackground &&
        legBackground->getNumberOfRunningActions() == 0) {
        doneBranch();
        return true;
    }

    // 2. The tool of the open category takes the tap and does nothing.
    if (sidePanel) {
        const Vec2 inPanel = sidePanel->convertToNodeSpace(location);
        for (int k = 0; k < kTools; ++k) {
            if (!toolIcons[k] || !toolIcons[k]->getBoundingBox().containsPoint(inPanel)) continue;
            if (kTool[k].category != currentCategory) chooseTool(k);
            return true;
        }
    }

    // 3. A toe of the leg on screen opens its painting.
    const int toe = toeAt(location);
    // A toe answers only after the welcome, with no pop-up open, and while manage_phser3 is 0.
    // doneBranch sets that to 1, which ends toe painting once the legs are finished.
    if (toe == 0 || welcomeClosed != 1 || isMultiLanguagePopupOpen || manage_phser3 != 0) return true;
    playSFX(kTapButton);
    // The toe must be chosen before either way out: both the Nail Lost answer and the direct push
    // below open the painting scene for it.
    footspa::chooseToe(toe);
    if (bigToeDesigns[sideOnScreen()] && bigToeDesigns[sideOnScreen()]->isVisible()) {
        popup_messageLost();
        return true;
    }
    if (Scene* painting = footspa::toePaintingScene()) Director::getInstance()->pushScene(painting);
    return true;
}

void PlayArea::onTouchEnded(Touch* touch, Event*) {
    const Vec2 p = touch->getLocation();
    log("touch ended %d (%.0f, %.0f)", ++g_touchEnds, static_cast<double>(p.x), static_cast<double>(p.y));
}

// Returns the toe's number counted from 1 across both legs, or 0 for no toe. Only the leg on
// screen is searched, and where two enlarged boxes overlap the lower k wins.
int PlayArea::toeAt(const Vec2& windowPoint) const {
    const Side side = sideOnScreen();
    Layer* layer = legLayer(side);
    if (!layer || !layer->isVisible()) return 0;
    const Vec2 p = layer->convertToNodeSpace(windowPoint);
    const float least = kToeTouchSize * designScale().avg;
    for (int k = 0; k < kToesPerLeg; ++k) {
        Sprite* nail = toeNails[side][k].get();
        if (!nail) continue;
        // Hidden nails count: a design covers them, and the toe is still there.
        const Rect box = nail->getBoundingBox();
        // Raises each side to a minimum and keeps the centre, so small toes are easier to hit. A
        // nail of 30 by 50 with a minimum of 40 gives a box of 40 by 50.
        const float w = std::max(box.size.width, least), h = std::max(box.size.height, least);
        const Rect grown(box.getMidX() - w / 2, box.getMidY() - h / 2, w, h);
        // The first nail's tag gives toe 1, which leaves 0 free to mean no toe.
        if (grown.containsPoint(p)) return nail->getTag() - (kFirstNailTag - 1);
    }
    return 0;
}

void PlayArea::chooseTool(int k) {
    // 1 to 4.
    playSFX(kPanelClick);
    All_Scroll_Hide();
    // The category changes between hiding the old strip and showing the new one.
    currentCategory = kTool[k].category;
    Display_Scroll();
    // 5.
    if (currentCategory == kDesigns) selectedItemTag = 0;
    if (currentCategory == kAnklets) selectedItemTag = kFirstItemTag;
    // 6.
    if (toolSelections[k]) toolSelections[k]->setVisible(true);
    // 7, 8.
    closeSkinPanel();
}

// Slides the panel to its outer position and gives the colour button back its first tag. It may be
// called with the panel already out: the move then ends where it began.
void PlayArea::closeSkinPanel() {
    if (skinPanel) {
        const DesignScale d = designScale();
        skinPanel->runAction(
            MoveTo::create(kSkinPanelOutTime, Vec2(kSkinPanelOut.x * d.sx, kSkinPanelOut.y * d.sy)));
    }
    if (colourButton) colourButton->setTag(kColourTag);
}

// Removes one toe's painting in three steps: the texture, the stored record, then the saved flag.
// For toe 3 the flag is "nailPaint3". The flag comes last because it may be cleared only when the
// record is really gone.
void PlayArea::wipeToe(int toe) {
    // Toe 0 has no painting: nothing is wiped and no "nailPaint0" is written.
    if (toe < 1 || toe > kToes) return;
    demoClass::removeTexcher(toe);
    // A record that could not be wiped keeps its painting, and its flag says so.
    if (!demoClass::removeSticker(toe)) return;
    UserDefault* store = UserDefault::getInstance();
    store->setIntegerForKey(getFormatedString("nailPaint%d", toe).c_str(), 0);
    // Writes the flag out now rather than leaving it to a later save.
    store->flush();
}

// Turns the scene into its finished view: tools and panels go, and both legs stand side by side on
// a new background. It uses doneButton without a test, so a caller must check it first, as
// onTouchBegan does.
void PlayArea::doneBranch() {
    const DesignScale d = designScale();
    // 1.
    doneButton->stopAllActions();
    playSFX(kSmallParticleSound);
    playSFX(kDoneVoice);
    if (ParticleSystem* burst = ParticleSystem::create(kDoneParticle)) {
        burst->setPosition(kDoneParticleAt.x * d.sx, kDoneParticleAt.y * d.sy);
        burst->setScale(d.sx, d.sy);
        addChild(burst, kDoneParticleZ);
    }
    playSFX(kOtherButton);
    // 2.
    settingsOpen = 1;
    if (settingsButton)
        settingsButton->runAction(
            RepeatForever::create(Sequence::create(ScaleTo::create(kGearPulseHalf, d.avg * kGearPulseTo),
                                                   ScaleTo::create(kGearPulseHalf, d.avg), nullptr)));
    // 3.
    wipeToe(isPlayarea_finger_1);
    // 4.
    All_Scroll_Hide();
    // Scale 0 also shrinks the done button's bounding box to a point, so taps no longer find it.
    for (Node* node : std::initializer_list<Node*>{doneButton.get(), colourButton.get(), rightLegButton.get(),
                                                   leftLegButton.get(), applyBothButton.get(),
                                                   leftArrow.get(), rightArrow.get()})
        if (node) node->setScale(0);
    for (Node* node : std::initializer_list<Node*>{applyBothLabel.get(), skinPanel.get(), bottomPanel.get(),
                                                   sidePanel.get()})
        if (node) node->setPosition(kParked);
    for (auto& hint : toeHints)
        if (hint) {
            // The loop has to stop before the hand is parked, or its next Place would bring it
            // back over the toes.
            hint->stopAllActions();
            hint->setPosition(kParked);
        }
    if (leftPanel) leftPanel->setPosition(kParked);
    // 5.
    if (leftLegLayer) {
        // From here on both legs are visible, so sideOnScreen() answers right.
        leftLegLayer->setVisible(true);
        leftLegLayer->setPosition(kLeftLegFinished);
    }
    if (rightLegLayer) {
        rightLegLayer->setPosition(kRightLegFinished);
        rightLegLayer->setVisible(true);
    }
    // 6.
    if (legBackground) legBackground->setTexture(kFinishedBackground);
    manage_phser3 = 1;
}

// --- the gear ------------------------------------------------------------------------

void PlayArea::create_SettingPanel() {
    const DesignScale d = designScale();
    settingsButton =
        MenuItemImage::create(kGearPicture, kGearPicture, [this](Ref* item) { ActionOnSettingPanel(item); });
    if (!settingsButton) return;
    settingsButton->setScaleY(kGearScaleY);
    settingsButton->setTag(kGear);
    settingsButton->setPosition(kGearAt.x * d.sx, kGearAt.y * d.sy);
    settingsMenu = Menu::createWithItem(settingsButton.get());
    previousPressed = 0;
    settingsOpen = 0;
    if (!settingsMenu) return;
    addChild(settingsMenu.get(), kSettingsZ);
    // The gear has its own offset inside the menu, so its height on screen is the sum of the two.
    // Moving the menu moves the gear.
    settingsMenu->setPosition(0, kSettingsMenuY * d.sy);
}

void PlayArea::clickPanel() {
    buttonSoundId = playSFX(kPanelClick);
}

// Handles the settings items by tag. While a pop-up is open they are all ignored, the gear
// included.
void PlayArea::ActionOnSettingPanel(Ref* sender) {
    if (isMultiLanguagePopupOpen) return;
    auto* item = dynamic_cast<MenuItemImage*>(sender);
    switch (tagOf(sender)) {
        case kGear:
            if (item) {
                item->stopAllActions();
                FxActionEffects::FxEntryAction(item, kJelly, 0, JellyOnce);
            }
            // Leaving through the gear drops the current toe's painting. The effects are stopped
            // next, before the click, so the click can still be heard.
            wipeToe(isPlayarea_finger_1);
            AudioEngine::getInstance().stopAllEffects();
            clickPanel();
            if (Scene* hub = footspa::hubScene()) Director::getInstance()->replaceScene(hub);
            break;
        case kFan:
            clickPanel();
            openOrCloseFan();
            break;
        case kMusic:
            clickPanel();
            toggleMusic(item);
            break;
        case kEffects:
            clickPanel();
            toggleEffects(item);
            break;
        case kShare:
            clickPanel();
            saveAndShare();
            break;
        case kReset:
            clickPanel();
            // A second tap does nothing until reset_popup_mange lifts the lock after kResetLock.
            if (resetPopupShown) break;
            resetPopupShown = 1;
            popup_message_Reset();
            break;
        case kPrevious:
            previous(item);
            break;
        default:
            break;
    }
}

// The fan's items are not built: each step acts on those that exist.
void PlayArea::openOrCloseFan() {
    const DesignScale d = designScale();
    // The menu is deaf while the fan moves; settingEnable gives it back its touches after
    // kSettingEnableDelay.
    if (settingsMenu) settingsMenu->setTouchEnabled(false);
    scheduleOnce([this](float) { settingEnable(); }, kSettingEnableDelay, "settingEnable");
    // Also taken while the reset lock is on, so the fan folds instead of opening then.
    if (settingsOpen || resetPopupShown) {
        settingsOpen = 0;
        for (auto& fan : settingsItems)
            if (fan)
                fan->runAction(EaseBackOut::create(
                    MoveTo::create(kFanMove, Vec2(kFanHome.x * d.sx, kFanHome.y * d.sy))));
        return;
    }
    settingsOpen = 1;
    const Vec2 gear = settingsButton ? settingsButton->getPosition() : Vec2();
    for (int i = 1; i <= kFanItems; ++i) {
        MenuItemImage* fan = settingsItems[i - 1].get();
        if (!fan) continue;
        // Items stand in a row to the right of the gear. With a width of 80 and a gap of 10, say,
        // they lie 90, 180 and 270 units from it.
        const float step = fan->getContentSize().width + kFanGap;
        fan->runAction(EaseBackOut::create(
            MoveTo::create(kFanMove, Vec2(gear.x + step * static_cast<float>(i), gear.y))));
    }
}

void PlayArea::toggleMusic(MenuItemImage* item) {
    AudioEngine& audio = AudioEngine::getInstance();
    // Any value other than 1 counts as off and turns the music on. Music is muted by volume, so
    // the track is not stopped.
    music = music == 1 ? 0 : 1;
    audio.setBackgroundMusicVolume(music == 1 ? 1.0f : 0.0f);
    if (item) item->setNormalImage(music == 1 ? kMusicOn : kMusicOff);
}

void PlayArea::toggleEffects(MenuItemImage* item) {
    AudioEngine& audio = AudioEngine::getInstance();
    // The click of this button was played before the volume changed, so it sounds even when
    // effects are being switched off.
    effects = effects == 1 ? 0 : 1;
    audio.setEffectsVolume(effects == 1 ? 1.0f : 0.0f);
    if (item) item->setNormalImage(effects == 1 ? kEffectsOn : kEffectsOff);
}

// Draws the running scene into a picture without its controls, saves it and opens the share sheet.
// The pop-up flag is raised first, which keeps the gear items and the toes from answering
// meanwhile.
void PlayArea::saveAndShare() {
    isMultiLanguagePopupOpen = true;
    scheduleOnce([this](float) { sharing_btn(); }, kShareLock, "sharing_btn");
    // Hidden for the picture, then shown as they were.
    std::vector<std::pair<Node*, bool>> hidden;
    auto hide = [&hidden](Node* node) {
        if (!node) return;
        // The old visibility is stored before hiding, because some nodes may be hidden already and
        // must stay so afterwards.
        hidden.emplace_back(node, node->isVisible());
        node->setVisible(false);
    };
    hide(settingsButton.get());
    hide(leftArrow.get());
    hide(rightArrow.get());
    for (ItemStrip& strip : strips) hide(strip.view.get());
    hide(doneButton.get());
    hide(cameraMenu.get());

    const Size win = Director::getInstance()->getWinSize();
    Scene* running = Director::getInstance()->getRunningScene();
    RenderTarget* target = RenderTarget::create(static_cast<int>(win.width), static_cast<int>(win.height));
    if (target && running) {
        // The picture is taken at full height. If an advert has been loaded, the stored scale is
        // put back after the drawing.
        running->setScaleY(1);
        target->begin();
        target->drawNode(running);
        target->end();
    }
    // A failed save is logged and nothing more: the controls still come back and the share sheet
    // still opens.
    if (!target || !target->saveToFile(kShareFile, true)) log("%s not saved", kShareFile);
    UserDefault* store = UserDefault::getInstance();
    if (running && store->getBoolForKey(kAdLoadedKey, false))
        running->setScaleY(store->getFloatForKey(kAdScaleKey, 1.0f));
    for (auto& [node, visible] : hidden) node->setVisible(visible);
    demoClass::Open_Share_Sheet();
}

// Leaves for the injury scene, once only, since a second tap during the fade would replace the
// scene again. The parent's timers are stopped first so that none of them runs while the scene is
// leaving.
void PlayArea::previous(MenuItemImage* item) {
    if (previousPressed) return;
    previousPressed = 1;
    if (Node* owner = getParent()) {
        owner->unscheduleUpdate();
        owner->unscheduleAllCallbacks();
    }
    AudioEngine::getInstance().stopAllEffects();
    if (item) {
        const float avg = designScale().avg;
        item->runAction(Sequence::create(ScaleTo::create(kPreviousHalf, kPreviousSquash * avg),
                                         ScaleTo::create(kPreviousHalf, avg), nullptr));
    }
    playSFX(kOtherButton);
    RunningLevel = 1;
    setKeypadEnabled(false);
    // If the scene cannot be made, the player stays here with the keypad off and this button used
    // up.
    if (Scene* injury = footspa::injuryCareScene())
        Director::getInstance()->replaceScene(TransitionRoundFade::create(kPreviousFade, injury));
}

void PlayArea::settingEnable() {
    if (settingsMenu) settingsMenu->setTouchEnabled(true);
}

void PlayArea::HideSettingPanel() {
    if (settingsButton) settingsButton->setVisible(false);
}

void PlayArea::ShowSettingPanel() {
    if (settingsButton) settingsButton->setVisible(true);
}

// --- completion, praise, voices ----------------------------------------------------------

void PlayArea::all_tool_work_done() {
    if (!(slipperUsed && tattooUsed && ankletUsed && bigToeDesignUsed && nailShapeUsed && skinPanelUsed &&
          legSwitchUsed && applyBothUsed))
        return;
    // Clearing one flag makes the next checks fail, so a new endless pulse is not added at each
    // interval. Using apply to both again would set the flag and let the check pass once more.
    applyBothUsed = 0;
    if (!doneButton) return;
    const float avg = designScale().avg;
    doneButton->runAction(RepeatForever::create(Sequence::create(
        ScaleTo::create(kDonePulseHalf, avg * kDonePulseTo), ScaleTo::create(kDonePulseHalf, avg), nullptr)));
}

// Plays one praise at random, and none while the lock is on, so quick picks do not make the voices
// overlap. Change_Sound_Tag lifts the lock after kPraiseLock.
void PlayArea::Appriciation() {
    if (praiseLock) return;
    praiseLock = 1;
    scheduleOnce([this](float) { Change_Sound_Tag(); }, kPraiseLock, "Change_Sound_Tag");
    // The remainder keeps the index within the table: with 5 praises, a draw of 17 plays entry 2.
    playSFX(kPraise[rng().next() % kPraises]);
}

void PlayArea::Change_Sound_Tag() {
    praiseLock = 0;
}

void PlayArea::Starting_sound() {
    playSFX(kStartingVoice);
}

// The settings gear, the branches of the settings items the scene does not
// build, and the leaving and reset pop-ups.
#include <string>

#include "app/Globals.h"
#include "app/RoundFade.h"
#include "app/demoClass.h"
#include "common/FxActionEffects.h"
#include "common/HelperFunctions.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transition.h"
#include "footspa/FootSpaScenes.h"
#include "footspa/PlayArea1.h"
#include "front/OtherLevelScreen.h"

using namespace vx;
using namespace toe;

namespace {

// A null item is accepted and does nothing, so callers can pass in the result of a failed
// dynamic_cast unchecked.
void jelly(MenuItem* item) {
    if (item) FxActionEffects::FxEntryAction(item, kJelly, 0, JellyOnce);
}

// The answer handlers choose their branch by tag, so giving an answered item a new tag makes a
// second tap on it match nothing. A null sender, or one that is not a Node, fails the cast and is
// ignored.
void setTagOf(Ref* item, int tag) {
    if (auto* node = dynamic_cast<Node*>(item)) node->setTag(tag);
}

// Leaves the scene with `next` alone on the stack: leg decoration pushed this
// scene, and a replace alone would leave it under the new one, one more per trip.
void leaveFor(Scene* next) {
    // Tested before anything is dropped: when the next scene could not be made, the stack stays as
    // it was and the current scene goes on.
    if (!next) return;
    Director* director = Director::getInstance();
    director->dropCoveredScenes();
    director->replaceScene(next);
}

}  // namespace

// --- the gear ------------------------------------------------------------------------

void PlayArea1::create_SettingPanel() {
    // Builds the gear and the menu that holds it. Later code reaches both through settingsButton
    // and settingsMenu and tests them for null, because either creation can fail and end this
    // method early.
    const DesignScale d = designScale();
    settingsButton =
        MenuItemImage::create(kGearPicture, kGearPicture, [this](Ref* item) { ActionOnSettingPanel(item); });
    if (!settingsButton) return;
    settingsButton->setScale(d.avg);
    // ActionOnSettingPanel chooses what to do by tag alone, so without this tag a tap on the gear
    // would do nothing.
    settingsButton->setTag(kGear);
    settingsButton->setPosition(kGearAt.x * d.sx, panelOffset + kGearAt.y * d.sy);
    settingsMenu = Menu::createWithItem(settingsButton.get());
    // previous() sets this guard and does not clear it, so clearing it here is what lets the scene
    // be left that way once.
    previousGuard = 0;
    if (!settingsMenu) return;
    addChild(settingsMenu.get(), kSettingsZ);
    // The menu's offset adds to the gear's own position, so the gear's height on screen is the sum
    // of both.
    settingsMenu->setPosition(0, kSettingsMenuY * d.sy);
    panelOpen = 0;
    settingsButton->setScale(kGearGrow * d.avg);
}

// Common entry for the settings items, told apart by tag. Nothing is answered while saveAndShare
// holds isMultiLanguagePopupOpen. The item may be null if the sender is of another class; the
// branches allow for that.
void PlayArea1::ActionOnSettingPanel(Ref* sender) {
    if (isMultiLanguagePopupOpen) return;
    auto* item = dynamic_cast<MenuItemImage*>(sender);
    switch (tagOf(sender)) {
        case kGear:
            // Ends the endless pulse that Open_Setting_Panel may have started, which would
            // otherwise keep changing the scale during the jelly effect.
            if (item) item->stopAllActions();
            jelly(item);
            // Off until the pop-up's close: a second tap cannot open another.
            if (settingsMenu) settingsMenu->setTouchEnabled(false);
            // Must come before playSFX, or it would cut off the click it is meant to make room
            // for.
            AudioEngine::getInstance().stopAllEffects();
            playSFX(kPanelClick);
            popup_message_Level();
            break;
        case kFan:
            openOrCloseFan();
            break;
        case kMusic:
            toggleMusic(item);
            break;
        case kEffects:
            toggleEffects(item);
            break;
        case kShare:
            saveAndShare(item);
            break;
        case kReset:
            // A second tap before kSaveGuard has passed is dropped, so one burst of taps opens one
            // reset pop-up. touch_on_popup releases the guard.
            if (saveGuard != 0) break;
            saveGuard = 1;
            scheduleOnce([this](float) { touch_on_popup(); }, kSaveGuard, "touch_on_popup");
            jelly(item);
            isApplyRenderTexture = false;
            panelSound();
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
void PlayArea1::openOrCloseFan() {
    const DesignScale d = designScale();
    // Touch is off while the items move, so a quick second tap cannot flip panelOpen halfway.
    // settingEnable turns it on again after the delay.
    if (settingsMenu) settingsMenu->setTouchEnabled(false);
    scheduleOnce([this](float) { settingEnable(); }, kSettingEnableDelay, "settingEnable");
    if (panelOpen) {
        panelSound();
        panelOpen = 0;
        for (int i = 0; i < kFanItems; ++i) {
            MenuItemImage* fan = panelItems[i].get();
            if (!fan) continue;
            // Stops an opening move that may still be running, so that it does not pull against
            // the move home.
            fan->stopAllActions();
            for (auto& any : panelItems)
                if (any) any->setScale(d.avg);
            fan->setEnabled(false);
            fan->runAction(MoveTo::create(kFanMove, Vec2(kFanHome.x, kFanHome.y + panelOffset)));
        }
        return;
    }
    jelly(settingsButton.get());
    panelSound();
    panelOpen = 1;
    scheduleOnce([this](float) { EnabledPanel(); }, kPanelEnableDelay, "EnabledPanel");
    // The items line up from the gear; without a gear they line up from the origin.
    const Vec2 gear = settingsButton ? settingsButton->getPosition() : Vec2();
    // On small layouts the items sit edge to edge: a scale of 0.5 gives no gap, 0.6 gives kFanGap.
    const float gap = d.avg <= 0.5f ? 0 : kFanGap;
    for (int i = 1; i <= kFanItems; ++i) {
        MenuItemImage* fan = panelItems[i - 1].get();
        if (!fan) continue;
        // The index counts from 1 so that the first item lands beside the gear, not on it. With a
        // width of 90, a gap of 10 and the gear at x 50, the step is 100 and the items go to 150,
        // 250 and so on. Each item uses its own width, so even spacing needs equal widths.
        const float step = fan->getContentSize().width + gap;
        fan->runAction(EaseBackOut::create(
            MoveTo::create(kFanMove, Vec2(gear.x + step * static_cast<float>(i), gear.y))));
    }
}

// Music is silenced through its volume and not stopped, so no restart is needed to bring it back.
// Any value of `music` other than 1 counts as off, and the next tap turns it on.
void PlayArea1::toggleMusic(MenuItemImage* item) {
    jelly(item);
    panelSound();
    AudioEngine& audio = AudioEngine::getInstance();
    if (music == 1) {
        music = 0;
        audio.setBackgroundMusicVolume(0);
        if (item) item->setNormalImage(kMusicOff);
    } else {
        music = 1;
        audio.setBackgroundMusicVolume(1.0f);
        if (item) item->setNormalImage(kMusicOn);
    }
}

// Works as toggleMusic does, on the effects volume and its own flag, so the two settings stay
// independent.
void PlayArea1::toggleEffects(MenuItemImage* item) {
    jelly(item);
    panelSound();
    AudioEngine& audio = AudioEngine::getInstance();
    if (effects == 1) {
        effects = 0;
        audio.setEffectsVolume(0);
        if (item) item->setNormalImage(kEffectsOff);
    } else {
        effects = 1;
        audio.setEffectsVolume(1.0f);
        if (item) item->setNormalImage(kEffectsOn);
    }
}

void PlayArea1::saveAndShare(MenuItemImage* item) {
    jelly(item);
    // The flag holds the gear and the pop-ups still while the picture is made;
    // nothing else would clear it, so it ends on its own.
    isMultiLanguagePopupOpen = true;
    scheduleOnce([this](float) { sharing_btn(); }, kShareLock, "sharing_btn");
    panelSound();
    TextureCache::getInstance()->removeAllTextures();

    // Hidden for the picture, then shown as they were.
    std::vector<std::pair<Node*, bool>> hidden;
    // Remembers the earlier state of each node, so that an arrow that was already hidden does not
    // appear after the picture is taken. Empty handles are skipped.
    auto hide = [&hidden](Node* node) {
        if (!node) return;
        hidden.emplace_back(node, node->isVisible());
        node->setVisible(false);
    };
    for (ItemStrip& strip : strips) hide(strip.view.get());
    hide(leftArrow.get());
    hide(rightArrow.get());
    hide(settingsButton.get());

    const Size win = Director::getInstance()->getWinSize();
    Scene* running = Director::getInstance()->getRunningScene();
    RenderTarget* target = RenderTarget::create(static_cast<int>(win.width), static_cast<int>(win.height));
    if (target && running) {
        // The scene is drawn at its full height and then gets its own vertical scale back, so the
        // scale used on screen does not flatten the picture.
        const float squash = running->getScaleY();
        running->setScaleY(1);
        target->begin();
        target->drawNode(running);
        target->end();
        running->setScaleY(squash);
    }
    if (!target || !target->saveToFile(kShareFile, true)) log("%s not saved", kShareFile);
    // Runs whether or not the picture could be made, so the controls are not left hidden after a
    // failure.
    for (auto& [node, visible] : hidden) node->setVisible(visible);
    demoClass::Open_Share_Sheet();
}

// Sets the stored paint value of the current toe to 0. A toe of 0 means there is none, and then no
// key is touched. The flush writes the change out at once, before the scene goes away.
void PlayArea1::clearFingerPrint() {
    const int t = toe();
    if (t == 0) return;
    UserDefault* store = UserDefault::getInstance();
    store->setIntegerForKey(getFormatedString(kNailPaintKey, t).c_str(), 0);
    store->flush();
}

// Discards the painting of this toe and goes back to leg decoration. The guard lets only the first
// call through, since a second would start another transition during the fade.
void PlayArea1::previous(MenuItemImage* item) {
    if (previousGuard) return;
    previousGuard = 1;
    const int t = toe();
    demoClass::removeTexcher(t);
    demoClass::removeSticker(t);
    clearFingerPrint();
    if (Node* owner = getParent()) {
        // This layer lives on during the fade, so the parent's update and timers are stopped to
        // keep them from running on a scene that is leaving.
        owner->unscheduleUpdate();
        owner->unscheduleAllCallbacks();
    }
    if (item) {
        const float avg = designScale().avg;
        item->runAction(Sequence::create(ScaleTo::create(kPreviousHalf, kPreviousSquash * avg),
                                         ScaleTo::create(kPreviousHalf, avg), nullptr));
    }
    AudioEngine::getInstance().stopAllEffects();
    playSFX(kOtherButton);
    log("PREVIOUS");
    // Keys are turned off so that none reaches this layer during the fade.
    setKeypadEnabled(false);
    leaveFor(TransitionRoundFade::create(kPreviousFade, footspa::legDecorationScene()));
}

// Gives touch back to the settings menu, either from the fan's timer or from the close answer of
// the level pop-up.
void PlayArea1::settingEnable() {
    if (settingsMenu) settingsMenu->setTouchEnabled(true);
}

void PlayArea1::sharing_btn() {
    isMultiLanguagePopupOpen = false;
}

void PlayArea1::touch_on_popup() {
    saveGuard = 0;
}

void PlayArea1::ShowSettingPanel() {
    if (settingsButton) settingsButton->setVisible(true);
}

void PlayArea1::HideSettingPanel() {
    if (settingsButton) settingsButton->setVisible(false);
}

void PlayArea1::Open_Setting_Panel() {
    if (!settingsButton) return;
    const float avg = designScale().avg;
    // Runs until the gear's actions are stopped, which a tap on the gear does. One beat lasts
    // twice kPulseHalf and ends at the plain design scale, not at the enlarged one set by
    // create_SettingPanel.
    settingsButton->runAction(RepeatForever::create(Sequence::create(
        ScaleTo::create(kPulseHalf, kPulseTo * avg), ScaleTo::create(kPulseHalf, avg), nullptr)));
}

// Opens the fan without looking at panelOpen first. Unlike openOrCloseFan it leaves touch on and
// uses a fixed gap at all scales.
void PlayArea1::OpenSettingPanel() {
    const DesignScale d = designScale();
    panelSound();
    panelOpen = 1;
    scheduleOnce([this](float) { EnabledPanel(); }, kPanelEnableDelay, "EnabledPanel");
    for (auto& any : panelItems)
        if (any) any->setScale(d.avg);
    const Vec2 gear = settingsButton ? settingsButton->getPosition() : Vec2();
    for (int i = 1; i <= kFanItems; ++i) {
        MenuItemImage* fan = panelItems[i - 1].get();
        if (!fan) continue;
        const float step = fan->getContentSize().width + kOpenPanelGap;
        fan->runAction(EaseBackOut::create(
            MoveTo::create(kFanMove, Vec2(gear.x + step * static_cast<float>(i), gear.y))));
    }
}

void PlayArea1::ReAlignPanel() {
    if (settingsMenu) settingsMenu->setPosition(-150 - panelOffset, 10 * designScale().sy);
}

void PlayArea1::Navigation() {
    AudioEngine::getInstance().stopAllEffects();
}

// Effects are stopped twice: now, and again by Navigation after the delay, which also silences
// those started in between.
void PlayArea1::Redirect() {
    AudioEngine::getInstance().stopAllEffects();
    scheduleOnce([this](float) { Navigation(); }, kRedirectDelay, "Navigation");
}

// --- the pop-ups ---------------------------------------------------------------------

void PlayArea1::openPopup(const PopupLabel* labels, int labelCount, int yesTag, MenuItem::Callback yes,
                          int closeTag, MenuItem::Callback close) {
    // Shared builder for the pop-ups: the caller supplies the labels and a tag and callback for
    // each answer. The parts go into one layer, so retirePopup can move and remove them together.
    const DesignScale d = designScale();
    const Size win = Director::getInstance()->getWinSize();
    // 1, 2.
    popupOpen = 1;
    PopupOpenSound();
    popupLayer = Layer::create();
    if (!popupLayer) return;
    Layer* layer = popupLayer.get();
    addChild(layer, kPopupZ);
    // Starting from 0 makes the pop-up grow into view; parts added below grow with it, as they are
    // its children.
    layer->setScale(0);
    layer->runAction(EaseBackOut::create(ScaleTo::create(kPopupGrow, 1)));

    // 3. The backdrop swallows every tap aimed below the pop-up.
    if (MenuItemImage* backdrop = MenuItemImage::create(kPopupBackdrop, kPopupBackdrop,
                                                        [this](Ref* item) { popup_menuaction(item); })) {
        backdrop->setScale(d.sx, kBackdropStretch * d.sy);
        if (Menu* menu = Menu::createWithItem(backdrop)) {
            menu->setPosition(win.width / 2, win.height / 2);
            menu->setOpacity(kBackdropOpacity);
            layer->addChild(menu);
        }
    }
    // 4.
    Sprite* box = Sprite::create(kPopupBox);
    if (box) {
        box->setPosition(designPoint(Vec2(384, 512)));
        box->setScale(d.sx, d.sy);
        layer->addChild(box);
    }
    // 5.
    auto answer = [&](const char* picture, int tag, MenuItem::Callback action, const Vec2& where) {
        // Each answer gets a menu of its own, so it can be placed by moving the menu while the
        // item stays at the menu's origin. The callback is moved because this is its last use.
        MenuItemImage* item = MenuItemImage::create(picture, picture, std::move(action));
        if (!item) return static_cast<MenuItemImage*>(nullptr);
        item->setScale(d.avg);
        item->setTag(tag);
        if (Menu* menu = Menu::createWithItem(item)) {
            menu->setPosition(designPoint(where));
            layer->addChild(menu);
        }
        return item;
    };
    popupYes = answer(kPopupYes, yesTag, std::move(yes), kPopupYesAt);
    popupClose = answer(kPopupClose, closeTag, std::move(close), kPopupCloseAt);
    // 6.
    const Size boxSize = box ? box->getContentSize() : Size();
    for (int i = 0; i < labelCount; ++i) {
        Label* label = Label::createWithSystemFont(labels[i].text, kFont, labels[i].size,
                                                   Size(boxSize.width - kLabelInset * d.sx, boxSize.height),
                                                   TextHAlignment::CENTER, TextVAlignment::TOP);
        if (!label) continue;
        label->setPosition(designPoint(labels[i].at));
        label->setScale(d.sx, d.sy);
        layer->addChild(label);
    }
}

void PlayArea1::retirePopup() {
    Layer* layer = popupLayer.get();
    if (!layer) return;
    // Has to come before the removal sequence is started, as it would cancel that too. It also
    // ends a growth that is still running.
    layer->stopAllActions();
    layer->setPosition(kPopupParked);
    // Removed on the next step of the actions, so the answer that parked it
    // (an item of the layer) has finished; a later pop-up keeps its handle.
    RefPtr<Layer>* handle = &popupLayer;
    // Clearing the handle does not free the layer, because its parent still holds it; RemoveSelf
    // then takes it out. If another pop-up has opened meanwhile, the comparison fails and the
    // handle stays on the new one.
    layer->runAction(Sequence::create(CallFunc::create([handle, layer] {
                                          if (handle->get() == layer) *handle = nullptr;
                                      }),
                                      RemoveSelf::create(), nullptr));
}

void PlayArea1::popup_message_Level() {
    // Both answers share one handler, which tells them apart by tag.
    openPopup(
        kLevelLabels, 1, kLevelYes, [this](Ref* item) { popup_menuaction_Level(item); }, kLevelClose,
        [this](Ref* item) { popup_menuaction_Level(item); });
}

void PlayArea1::popup_message_Reset() {
    // Only the yes answer has a handler of its own; closing goes through the common
    // popup_menuaction.
    openPopup(
        kResetLabels, 2, kResetYes, [this](Ref* item) { popup_menuaction_reset(item); }, kPopupCloseTag,
        [this](Ref* item) { popup_menuaction(item); });
}

void PlayArea1::popup_menuaction(Ref* item) {
    // The backdrop's tag matches nothing.
    if (tagOf(item) == kApplyAllYes) {
        applyToAllYes(item);
        return;
    }
    if (tagOf(item) != kPopupCloseTag) return;
    PopupCloseSound();
    // With the new tag a second tap no longer passes the test above, so the close sound and the
    // removal run once.
    setTagOf(item, kCloseAnswered);
    playSFX(kTapButton);
    isMultiLanguagePopupOpen = false;
    retirePopup();
    popupOpen = 0;
}

void PlayArea1::popup_menuaction_Level(Ref* item) {
    if (isMultiLanguagePopupOpen) return;
    AudioEngine& audio = AudioEngine::getInstance();
    switch (tagOf(item)) {
        case kLevelYes:
            setTagOf(item, kYesAnswered);
            popupOpen = 0;
            isMultiLanguagePopupOpen = false;
            // The gear stays off: the scene is leaving.
            PopupCloseSound();
            audio.stopAllEffects();
            playSFX(kPanelClick);
            Scrollbefore();
            // These values outlive the scene change, so they are put back to 1 before the next
            // screen is shown.
            CurrentView = fingureColorValue = fingureNailShapeValue = fingureNailGlowValue = 1;
            LeftNail = RightNail = 1;
            demoClass::ShowFullScreenAd();
            leaveFor(TransitionFade::create(kLeaveFade, OtherLevelScreen::createScene()));
            break;
        case kLevelClose:
            setTagOf(item, kLevelCloseAnswered);
            popupOpen = 0;
            audio.stopAllEffects();
            playSFX(kPanelClick);
            // Undoes the switch-off made when the gear was tapped; without it the gear would stay
            // dead after the pop-up closes.
            settingEnable();
            PopupCloseSound();
            retirePopup();
            break;
        default:
            break;
    }
}

void PlayArea1::popup_menuaction_reset(Ref* item) {
    // Any tag but kResetYes is ignored, including the one set below, so the painting is reset once
    // per pop-up.
    if (isMultiLanguagePopupOpen || tagOf(item) != kResetYes) return;
    popupOpen = 0;
    PopupCloseSound();
    setTagOf(item, kYesAnswered);
    isMultiLanguagePopupOpen = false;
    retirePopup();
    const int t = toe();
    demoClass::removeTexcher(t);
    demoClass::removeSticker(t);
    // The painting starts again over the same leg scene.
    if (Scene* fresh = footspa::toePaintingScene()) Director::getInstance()->replaceScene(fresh);
    clearFingerPrint();
}

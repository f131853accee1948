/*
 * Builds a small navigation menu and sends each button's tap through one handler,
 * ActionOnSettingPanel, which picks the action by tag. setSettingPanel has to run after create,
 * since until then there is no menu and no button to act on. The actions that leave the scene
 * silence running effects, switch off the keypad and replace the scene. Page, level, phase and
 * sound states are globals shared with the rest of the program, while _open, _shareBusy and the
 * two pressed flags belong to one panel. Items may be null, so the actions test them before use.
 */
#include "footspa/SettingPanel.h"

#include <vector>

#include "app/Globals.h"
#include "app/RoundFade.h"
#include "app/demoClass.h"
#include "common/HelperFunctions.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/RenderTarget.h"
#include "engine/scene/Scene.h"
#include "footspa/FootSpaScenes.h"
#include "footspa/InjuryViewData.h"

using namespace vx;

namespace {

constexpr const char* kSettingsPicture = "Setting_2.png";
constexpr const char* kBackPicture = "Setting_back.png";
constexpr const char* kNextPicture = "Setting_Next.png";
constexpr const char* kMusicOn = "Setting_3.png";
constexpr const char* kMusicOff = "Setting_sound-off.png";
constexpr const char* kEffectsOn = "Setting_4.png";
constexpr const char* kEffectsOff = "Setting_vocal-off.png";
// Timer keys: unscheduling works only with the same key that the timer was scheduled under.
constexpr const char* kEnabledPanelKey = "EnabledPanel";
constexpr const char* kSharingKey = "sharing_btn";

// A fraction of the normal button scale, not an absolute scale.
constexpr float kPulseSquash = 0.9f;
constexpr float kPulseHalf = 0.1f;
constexpr float kInset = 50;  // the settings button's distance from the edges
constexpr float kOptionMove = 1.0f;
// Seconds after a share during which ActionOnSettingPanel ignores taps.
constexpr float kShareBusy = 2.5f;
constexpr float kNextFade = 1.0f;
constexpr float kPreviousFade = 1.5f;

// A missing node counts as width 0, which leaves only the fixed offsets in placedFrom.
float boxWidth(Node* node) {
    return node ? node->getBoundingBox().size.width : 0;
}

// `place` measured from a button at `origin` whose box is `width` wide.
Vec2 placedFrom(const injury::PanelPlace& place, const Vec2& origin, float width) {
    // Both axes use the button's width, never its height. With origin (100, 50), width 40, widthX
    // 1, unitsX 10, widthY 0, unitsY 5 and both scales 2, the result is (100 + 40 + 20, 50 + 0 +
    // 10) = (160, 60).
    const DesignScale d = designScale();
    return origin +
           Vec2(place.widthX * width + place.unitsX * d.sx, place.widthY * width + place.unitsY * d.sy);
}

// A null scene leaves the running one in place.
void replaceWith(Scene* scene) {
    if (scene) Director::getInstance()->replaceScene(scene);
}

}  // namespace

Scene* SettingPanel::scene() {
    return sceneWithLayer<SettingPanel>();
}

SettingPanel* SettingPanel::create() {
    return createAutoreleased<SettingPanel>();
}

bool SettingPanel::init() {
    if (!Layer::init()) return false;
    setTouchEnabled(true);
    return true;
}

void SettingPanel::setSettingPanel(bool hasBack, bool hasNext, int layout) {
    const Size win = Director::getInstance()->getWinSize();
    const DesignScale d = designScale();
    // The handler holds this without retaining it, so the buttons must not be tapped after the
    // panel is gone.
    auto handler = [this](Ref* sender) { ActionOnSettingPanel(sender); };

    // 1, 2.
    _layout = layout;
    _settings = MenuItemImage::create(kSettingsPicture, kSettingsPicture, handler);
    // Without the settings button nothing else is built and _menu stays null, which
    // HideSettingPanel and ShowSettingPanel allow for.
    if (!_settings) return;
    _settings->setScale(d.avg);
    _settings->setTag(kHomeTag);
    // Compared unsigned, so a negative layout counts as a large one.
    const unsigned kind = static_cast<unsigned>(layout);
    // Layouts 0 and 1 use the top left corner, moved right by I5_Height; the others use the top
    // right. The vertical inset is scaled by sx too, so it equals the horizontal one. In a 1024 by
    // 768 window with sx 1 and I5_Height 0, the places are (50, 718) and (974, 718).
    _settings->setPosition(
        kind <= 1 ? Vec2(kInset * d.sx + static_cast<float>(I5_Height), win.height - kInset * d.sy)
                  : Vec2(win.width - kInset * d.sx, win.height - kInset * d.sy));

    // 3, 4.
    MenuItemImage* back = nullptr;
    // The picture is loaded only when hasBack is set, and back stays null if that fails.
    if (hasBack && (back = MenuItemImage::create(kBackPicture, kBackPicture, handler))) {
        back->setScale(d.avg);
        back->setTag(kPreviousTag);
        // Slot 4 is kept apart from the option row: openOrClose gives it its own resting place
        // when the row closes.
        _options[4] = back;
        if (PageNO == 1) back->setScale(0);
    }
    MenuItemImage* next = nullptr;
    if (hasNext && (next = MenuItemImage::create(kNextPicture, kNextPicture, handler))) {
        next->setScale(d.avg);
        next->setTag(kNextTag);
        _next = next;
        // Page 2 is the one for which previous() opens leg decoration, the same scene that next()
        // leads to, so the button is hidden there by a zero scale.
        if (PageNO == 2) next->setScale(0);
    }

    // 5.
    std::vector<MenuItem*> items{_settings.get()};
    if (back) items.push_back(back);
    if (next) items.push_back(next);
    _menu = Menu::createWithArray(items);
    if (!_menu) return;

    // 6.
    if ((back || next) && kind < injury::kPanelLayouts) {
        const injury::PanelLayout& l = injury::kPanelLayout[kind];
        const Vec2 g = _settings->getPosition();
        const float gw = boxWidth(_settings.get());
        if (back && next) {
            // back has to be placed before next, because next may be measured from back's final
            // position.
            back->setPosition(placedFrom(l.back, g, gw));
            next->setPosition(l.next.fromBack ? placedFrom(l.next, back->getPosition(), boxWidth(back))
                                              : placedFrom(l.next, g, gw));
        } else {
            (back ? static_cast<MenuItem*>(back) : next)->setPosition(placedFrom(l.single, g, gw));
        }
    }

    // 7.
    _menu->setPosition(0, 0);
    // With the menu at (0, 0), positions given to the items are also positions in the panel.
    addChild(_menu.get(), 0);
    _open = 0;
}

void SettingPanel::ActionOnSettingPanel(Ref* item) {
    // While a share is in progress every tap is dropped, including home, next and previous.
    if (_shareBusy) return;
    auto* node = dynamic_cast<Node*>(item);
    // A null sender, or one that is not a Node, gets the invalid tag instead of being
    // dereferenced.
    const int tag = node ? node->getTag() : Node::kInvalidTag;
    log("Which_Pagedsxfvasdf %d", tag);
    switch (tag) {
        case kOpenCloseTag:
            openOrClose();
            break;
        case kHomeTag:
            // Effects are stopped before click(), so that the tap sound itself is not cut off.
            // previous() and next() keep the same order.
            AudioEngine::getInstance().stopAllEffects();
            click();
            setKeypadEnabled(false);
            replaceWith(footspa::hubScene());
            break;
        case kMusicTag:
            toggleMusic();
            break;
        case kEffectsTag:
            toggleEffects();
            break;
        case kShareTag:
            saveAndShare();
            break;
        case kPreviousTag:
            previous();
            break;
        case kNextTag:
            next();
            break;
        default:
            break;
    }
}

void SettingPanel::pulse(Node* item) {
    if (!item) return;
    const float avg = designScale().avg;
    // Both targets are absolute, so repeated pulses cannot make the size drift: with avg 1.2 the
    // item goes to 1.08 and back to 1.2. An item resting at another scale, even 0, also ends at
    // avg.
    item->runAction(Sequence::create(ScaleTo::create(kPulseHalf, kPulseSquash * avg),
                                     ScaleTo::create(kPulseHalf, avg), nullptr));
}

void SettingPanel::click() {
    TapSound();
}

Vec2 SettingPanel::settingsPlace() const {
    return _settings ? _settings->getPosition() : Vec2();
}

// The option row's items are not built here: every step skips the ones
// that are missing.
void SettingPanel::openOrClose() {
    const DesignScale d = designScale();
    pulse(_settings.get());
    // Stopping an action midway could leave the item at an odd size, so its normal scale is put
    // back.
    if (MenuItemImage* first = _options[0].get()) {
        first->stopAllActions();
        first->setScale(d.avg);
    }
    const Vec2 g = settingsPlace();
    // Closing: the row slides back onto the settings button, with its items disabled so that the
    // stack takes no taps.
    if (_open == 1) {
        unschedule(kEnabledPanelKey);
        click();
        _open = 0;
        if (RunningPhase == 2 && _next) _next->setScale(0);
        for (int i = 0; i < 4; ++i) {
            MenuItemImage* option = _options[i].get();
            if (!option) continue;
            option->stopAllActions();
            option->setEnabled(false);
            option->runAction(MoveTo::create(kOptionMove, g));
        }
        // The previous button does not fold away with the row: it moves to its own place beside
        // the settings button and stays enabled.
        if (MenuItemImage* previous = _options[4].get()) {
            previous->stopAllActions();
            previous->setEnabled(true);
            previous->runAction(
                MoveTo::create(kOptionMove, placedFrom(injury::kPreviousHome, g, boxWidth(_settings.get()))));
        }
        return;
    }
    const unsigned kind = static_cast<unsigned>(_layout);
    // A layout outside the table stops here, after the pulse but before the click, so _open stays
    // 0.
    if (kind >= injury::kPanelLayouts) return;
    const injury::PanelLayout& l = injury::kPanelLayout[kind];
    click();
    _open = 1;
    // The settings button is off while the row unfolds; the timer below turns it on again after
    // the layout's reopenDelay. Any older timer under the key is removed first, so the delay
    // counts from this opening.
    if (_settings) _settings->setEnabled(false);
    unschedule(kEnabledPanelKey);
    scheduleOnce([this](float) { EnabledPanel(); }, l.reopenDelay, kEnabledPanelKey);
    // lastMoved is inclusive and must stay below kOptionItems, the size of _options.
    for (int i = 0; i <= l.lastMoved; ++i) {
        if (kind == 1 && RunningPhase == 2 && _next) _next->setScale(0);
        MenuItemImage* option = _options[i].get();
        if (!option) continue;
        option->stopAllActions();
        const Size box = option->getBoundingBox().size;
        const float steps = static_cast<float>(i + 1);
        // Item i lands i + 1 steps from the settings button, each step measured in the item's own
        // box. With stepW 1, stepH 0 and a box 80 wide, item 2 ends 240 to the right.
        const Vec2 place = g + Vec2(l.stepW * box.width * steps, l.stepH * box.height * steps);
        option->runAction(EaseBackOut::create(MoveTo::create(kOptionMove, place)));
    }
}

void SettingPanel::toggleMusic() {
    MenuItemImage* option = _options[1].get();
    pulse(option);
    AudioEngine& audio = AudioEngine::getInstance();
    // Only 1 means on; any other value is treated as off and becomes 1. Music is muted through its
    // volume rather than stopped, so the track is not restarted.
    if (music == 1) {
        music = 0;
        audio.setBackgroundMusicVolume(0);
        click();
        if (option) option->setNormalImage(kMusicOff);
    } else {
        music = 1;
        click();
        audio.setBackgroundMusicVolume(1.0f);
        if (option) option->setNormalImage(kMusicOn);
    }
}

void SettingPanel::toggleEffects() {
    MenuItemImage* option = _options[2].get();
    pulse(option);
    AudioEngine& audio = AudioEngine::getInstance();
    if (effects == 1) {
        effects = 0;
        if (option) option->setNormalImage(kEffectsOff);
        audio.setEffectsVolume(0);
    } else {
        effects = 1;
        if (option) option->setNormalImage(kEffectsOn);
        audio.setEffectsVolume(1.0f);
        // The click comes after the volume is raised, otherwise it would play muted. Switching off
        // plays none.
        click();
    }
}

void SettingPanel::saveAndShare() {
    // Set before the slow work starts, and cleared by sharing_btn when the timer fires.
    _shareBusy = true;
    scheduleOnce([this](float) { sharing_btn(); }, kShareBusy, kSharingKey);
    pulse(_options[3].get());
    click();
    TextureCache::getInstance()->removeAllTextures();

    const Size win = Director::getInstance()->getWinSize();
    RenderTarget* target = RenderTarget::create(static_cast<int>(win.width), static_cast<int>(win.height));
    if (target) target->setPosition(win.width / 2, win.height / 2);
    Scene* running = Director::getInstance()->getRunningScene();
    // The running scene's vertical scale is set to 1 for the capture and put back afterwards, so
    // the saved picture is not stretched by it.
    const float squash = running ? running->getScaleY() : 1.0f;
    if (running) running->setScaleY(1);
    // The panel is a child of the node being drawn, so it is hidden to keep its buttons out of the
    // picture. Nothing may return before setVisible(true) below.
    setVisible(false);
    if (target && getParent()) {
        target->begin();
        target->drawNode(getParent());
        target->end();
    }
    if (running) running->setScaleY(squash);
    // A failed save is only logged; the share sheet opens either way.
    if (!target || !target->saveToFile(kShareFile, false)) log("%s not saved", kShareFile);
    setVisible(true);
    demoClass::Open_Share_Sheet();
}

void SettingPanel::stopOwner() {
    // Acts on the parent, not on this panel, so the owner's callbacks do not go on firing while a
    // transition still shows the old scene.
    if (Node* owner = getParent()) {
        owner->unscheduleUpdate();
        owner->unscheduleAllCallbacks();
    }
}

void SettingPanel::previous() {
    // The flag is never cleared in this class, so a panel accepts one press of this button.
    if (_previousPressed) return;
    _previousPressed = true;
    // Lowered before the target scene is created, so that scene is built with the new page number.
    // 3 becomes 2 and opens leg decoration, 2 becomes 1 and opens injury care, and 1 becomes 0 and
    // is put back to 1.
    --PageNO;
    if (PageNO == 0) {
        // Already on the first page: the button stays pressed and nothing moves.
        PageNO = 1;
        return;
    }
    stopOwner();
    pulse(_options[4].get());
    AudioEngine::getInstance().stopAllEffects();
    click();
    log("PREVIOUS");
    if (_settings) _settings->setEnabled(false);
    if (PageNO == 2) {
        RunningLevel = 2;
        setKeypadEnabled(false);
        replaceWith(TransitionRoundFade::create(kPreviousFade, footspa::legDecorationScene()));
    } else if (PageNO == 1) {
        RunningLevel = 1;
        setKeypadEnabled(false);
        replaceWith(TransitionRoundFade::create(kPreviousFade, footspa::injuryCareScene()));
    }
}

void SettingPanel::next() {
    // Also a one-time flag. Unlike previous(), this leaves PageNO alone and sets only
    // RunningLevel.
    if (_nextPressed) return;
    _nextPressed = true;
    pulse(_next.get());
    stopOwner();
    AudioEngine::getInstance().stopAllEffects();
    click();
    if (_settings) _settings->setEnabled(false);
    log("NEXT");
    RunningLevel = 2;
    setKeypadEnabled(false);
    replaceWith(TransitionRoundFade::create(kNextFade, footspa::legDecorationScene()));
}

void SettingPanel::HideSettingPanel() {
    // Hides the menu alone; the panel stays visible and its timers keep running.
    if (_menu) _menu->setVisible(false);
}

void SettingPanel::ShowSettingPanel() {
    if (_menu) _menu->setVisible(true);
}

void SettingPanel::EnabledPanel() {
    // Also the target of the timer that openOrClose starts.
    if (_settings) _settings->setEnabled(true);
}

void SettingPanel::DisabledPanel() {
    // Affects the settings button only; previous and next can still be tapped.
    if (_settings) _settings->setEnabled(false);
}

void SettingPanel::OpenSettingPanel() {
    if (!_settings) return;
    // Does not unfold the option row: it stops the settings button's actions and gives it scale sx
    // on both axes. A later pulse ends at avg instead.
    _settings->stopAllActions();
    const float sx = designScale().sx;
    _settings->setScale(sx, sx);
}

void SettingPanel::sharing_btn() {
    _shareBusy = false;
}

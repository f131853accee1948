// The six pop-ups: welcome, apply to both, All Lost, Nail Lost, reset and
// level, with their answers.
#include <string>

#include "app/Globals.h"
#include "app/demoClass.h"
#include "common/FxActions.h"
#include "common/HelperFunctions.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transition.h"
#include "footspa/FootSpaScenes.h"
#include "footspa/PlayArea.h"
#include "front/OtherLevelScreen.h"

using namespace vx;
using namespace leg;

namespace {

// The cast skips an item that is null or not a Node. The handlers pick their branch by tag, so
// after a retag a second tap on the same button is tested against the new tag.
void setTagOf(Ref* item, int tag) {
    if (auto* node = dynamic_cast<Node*>(item)) node->setTag(tag);
}

}  // namespace

// Builds the frame the pop-ups share. Shade, box and answers go into one layer in that order, so
// later ones lie over earlier ones and all of them grow together. Callers add their text
// afterwards through popupLabel, which needs the popupLayer made here. The matching end is
// retirePopup.
void PlayArea::openPopup(MenuItem::Callback general, int yesTag, MenuItem::Callback yes, const Vec2& yesAt,
                         bool yesVertical, int closeTag, MenuItem::Callback close) {
    const DesignScale d = designScale();
    // An earlier pop-up may still be on its way out and these members may still point into it. A
    // pop-up without a title or a close button would otherwise keep the old pointers, since
    // nothing below overwrites them.
    popupTitle = nullptr;
    welcomeTitle = nullptr;
    popupText = nullptr;
    popupCloseButton = nullptr;
    popupCloseMenu = nullptr;

    // 2.
    popupLayer = Layer::create();
    // Without a layer no part is built, and popupLabel and retirePopup both return early on the
    // null popupLayer.
    if (!popupLayer) return;
    Layer* layer = popupLayer.get();
    addChild(layer, kPopupZ);
    // Growth starts from nothing. The parts added below are children of the layer, so they scale
    // up with it although they join after the action has been set.
    layer->setScale(0);
    layer->runAction(EaseBackOut::create(ScaleTo::create(kPopupGrow, 1)));

    // 3. The shade takes every tap aimed at what lies below the pop-up.
    popupShade = MenuItemImage::create(kShade, kShade, std::move(general));
    if (popupShade) {
        // A tap on the shade reaches its handler as tag 0, which is how the handler tells it from
        // an answer.
        popupShade->setTag(0);
        // The shade is stretched further in height than the design scale asks for, by the factor
        // kShadeStretch.
        popupShade->setScale(d.sx, kShadeStretch * d.sy);
        popupShadeMenu = Menu::createWithItem(popupShade.get());
        if (popupShadeMenu) {
            popupShadeMenu->setPosition(designPoint(kCentre));
            popupShadeMenu->setOpacity(kShadeOpacity);
            layer->addChild(popupShadeMenu.get());
        }
    }
    // 4.
    popupBox = Sprite::create(kPopupBox);
    if (popupBox) {
        popupBox->setPosition(designPoint(kCentre));
        popupBox->setScale(d.sx, d.sy);
        layer->addChild(popupBox.get());
    }
    // 5. A vertical answer keeps its horizontal scale of 1.
    auto answer = [&](const char* picture, int tag, MenuItem::Callback action, const Vec2& where,
                      RefPtr<MenuItemImage>& button, RefPtr<Menu>& menu) {
        button = MenuItemImage::create(picture, picture, std::move(action));
        if (!button) return;
        // The flag belongs to the whole pop-up: the lambda reads it for the close button as well
        // as for the yes button.
        if (yesVertical)
            button->setScaleY(kVerticalAnswerScale);
        else
            button->setScale(d.avg);
        button->setTag(tag);
        // Each button has a menu to itself, so it is placed by moving the menu. If the menu fails,
        // the button exists but is not shown.
        menu = Menu::createWithItem(button.get());
        if (!menu) return;
        menu->setPosition(designPoint(where));
        layer->addChild(menu.get());
    };
    answer(kPopupYes, yesTag, std::move(yes), yesAt, popupYesButton, popupYesMenu);
    // A null close callback means no close button, and popupCloseButton and popupCloseMenu stay
    // null from the reset at the top.
    if (close) answer(kPopupClose, closeTag, std::move(close), kCloseAt, popupCloseButton, popupCloseMenu);
}

// Adds a text to the pop-up opened last, so it must be called after openPopup. The result can be
// null, and callers store it in popupTitle, welcomeTitle or popupText, which retirePopup later
// clears.
Label* PlayArea::popupLabel(const PopupLabel& label, float size, const Vec2& where) {
    if (!popupLayer) return nullptr;
    const DesignScale d = designScale();
    // The content size is the box before scaling. The label wraps at that width less the inset and
    // is then scaled by sx and sy like the box itself. Top alignment lets short texts start at the
    // upper edge of the area.
    const Size box = popupBox ? popupBox->getContentSize() : Size();
    Label* text =
        Label::createWithSystemFont(label.text, kFont, size, Size(box.width - kLabelInset * d.sx, box.height),
                                    TextHAlignment::CENTER, TextVAlignment::TOP);
    if (!text) return nullptr;
    text->setPosition(designPoint(where));
    text->setScale(d.sx, d.sy);
    popupLayer->addChild(text);
    return text;
}

// Takes the pop-up away in two stages: the layer is parked at once, then a sequence clears the
// members and removes the layer. With shrink set, the layer is first scaled down to nothing over
// kWelcomeShrink seconds, and the clearing waits for that.
void PlayArea::retirePopup(bool shrink) {
    Layer* layer = popupLayer.get();
    if (!layer) return;
    // Ends a growth that is still running, which would otherwise work against the shrink. If this
    // pop-up is already being retired, the earlier sequence is dropped too, so the removal does
    // not run twice.
    layer->stopAllActions();
    layer->setPosition(kPopupParked);
    // Removed on a later step of the actions, so the answer that parked it (an
    // item of the layer) has finished; a later pop-up keeps its members.
    CallFunc* forget = CallFunc::create([this, layer] {
        // The captured pointer is only compared, not followed. Suppose pop-up A is shrinking when
        // B opens: popupLayer is then B, the test fails, and A goes without touching B's members.
        if (popupLayer.get() != layer) return;
        popupShade = popupYesButton = popupCloseButton = nullptr;
        popupShadeMenu = popupYesMenu = popupCloseMenu = nullptr;
        popupBox = nullptr;
        popupText = popupTitle = welcomeTitle = nullptr;
        // The scene still holds the layer as its child, so it outlives this release until
        // RemoveSelf, the next step of the sequence.
        popupLayer = nullptr;
    });
    if (shrink)
        layer->runAction(Sequence::create(EaseBackIn::create(ScaleTo::create(kWelcomeShrink, 0)), forget,
                                          RemoveSelf::create(), nullptr));
    else
        layer->runAction(Sequence::create(forget, RemoveSelf::create(), nullptr));
}

// --- welcome ---------------------------------------------------------------------------

void PlayArea::welcome_message() {
    // 1. The open sound comes half a second after the pop-up starts to grow.
    runAction(Sequence::create(DelayTime::create(kWelcomeSoundDelay),
                               FxSoundAction::create(kPopupOpenSound, kWelcomeSoundLength, 0), nullptr));
    // The shade and the yes button share one handler, which tells them apart by tag.
    auto action = [this](Ref* item) { welcome_message_action(item); };
    // No close callback is given, so the yes button is the one answer that ends the welcome.
    openPopup(action, kWelcomeYes, action, kWelcomeYesAt, true, 0, nullptr);
    // Font sizes depend on the language here, where the other pop-ups use the size stored with
    // each label.
    const WelcomeSizes sizes = welcomeSizes(LanguageID);
    welcomeTitle = popupLabel(kWelcomeTitle, sizes.title, kWelcomeTitle.at);
    // Language 4 has its body text at a lower spot; the title keeps its place in every language.
    popupText = popupLabel(kWelcomeText, sizes.text, LanguageID == 4 ? kWelcomeTextLowered : kWelcomeText.at);
}

// Starts play once the player accepts. A tap on the shade fails the tag test and leaves the pop-up
// open. After a yes, the toes and hints come alive, and the first strip and the starting voice
// follow on timers.
void PlayArea::welcome_message_action(Ref* item) {
    if (tagOf(item) != kWelcomeYes) return;
    // 1.
    setTagOf(item, kWelcomeAnswered);
    PopupCloseSound();
    playSFX(kTapButton);
    // 2.
    isMultiLanguagePopupOpen = false;
    // onTouchBegan ignores toe taps until this is 1.
    welcomeClosed = 1;
    // 3.
    for (auto& hint : toeHints)
        if (hint) hint->setVisible(true);
    // 4.
    retirePopup(true);
    // 5.
    scheduleOnce([this](float) { Display_Scroll(); }, kFirstStripDelay, "Display_Scroll");
    scheduleOnce([this](float) { Starting_sound(); }, kStartingVoiceDelay, "Starting_sound");
}

// --- apply to both ---------------------------------------------------------------------------

void PlayArea::popup_message() {
    // Yes, close and shade all lead to popup_menuaction, which sorts them by tag.
    PopupOpenSound();
    auto action = [this](Ref* item) { popup_menuaction(item); };
    openPopup(action, kApplyYes, action, kYesAt, true, kCloseTag, action);
    popupTitle = popupLabel(kApplyTitle, kApplyTitle.size, kApplyTitle.at);
    popupText = popupLabel(kApplyText, kApplyText.size, kApplyText.at);
}

// Serves several pop-ups. It is the shade handler for all but the welcome, the close handler for
// all but the welcome and the level one, and the yes handler for apply to both. A change to the
// close case therefore shows up in four pop-ups.
void PlayArea::popup_menuaction(Ref* item) {
    // 1. Any answer, the shade included, re-arms the apply-both button.
    if (applyBothButton) applyBothButton->setTag(kApplyBothTag);
    switch (tagOf(item)) {
        case kApplyYes: {
            // 2. The player then sees the leg that has just received the copy.
            setTagOf(item, kYesAnswered);
            isMultiLanguagePopupOpen = false;
            retirePopup();
            PopupCloseSound();
            // Read before showLeg changes which leg is visible. With the left leg on screen, the
            // left is copied to the right, source is kLeft, and the right leg is then shown.
            const bool fromLeft = leftLegLayer && leftLegLayer->isVisible();
            if (fromLeft)
                ApplyLeftToRight();
            else
                ApplyRightToLeft();
            playSFX(kTapButton);
            const Side source = fromLeft ? kLeft : kRight;
            showLeg(fromLeft ? kRight : kLeft);
            Count_Tattoo = tattooNo(source);
            // The global names do not match their contents: Count_Nail_Suit receives the anklet
            // number, and Count_Bracelet, just below, the big-toe design number. Both legs wear
            // the same pieces after the copy, so the source's numbers also fit the leg now shown.
            Count_Nail_Suit = ankletNo(source);
            Count_Bracelet = bigToeDesignNo(source);
            Count_Nail = nailShapeNo(source);
            Apply_Both_Hand();
            break;
        }
        case kCloseTag:
            // 3. Nothing else changes: a nail shape that opened All Lost is not applied.
            setTagOf(item, kCloseAnswered);
            // onTouchBegan opens a toe only while this is 0.
            manage_phser3 = 0;
            PopupCloseSound();
            playSFX(kTapButton);
            isMultiLanguagePopupOpen = false;
            IsPlayArea1 = 0;
            retirePopup();
            break;
        // The shade ends up here: apart from the re-armed button nothing changes, and the pop-up
        // stays open.
        default:
            break;
    }
}

// --- All Lost ------------------------------------------------------------------------------

void PlayArea::popup_messageRenderLost() {
    // allLostStrip and allLostTag must describe the player's pick by the time yes is tapped,
    // because the answer carries out that pick from them.
    PopupOpenSound();
    openPopup([this](Ref* item) { popup_menuaction(item); }, kAllLostYes,
              [this](Ref* item) { popup_menuaction_Renderlost(item); }, kYesAt, false, kCloseTag,
              [this](Ref* item) { popup_menuaction(item); });
    popupText = popupLabel(kAllLostText, kAllLostText.size, kAllLostText.at);
}

void PlayArea::nail_TouchManage() {
    allLostLock = 0;
}

// Carries out the pick that the warning held back. A design is handed to applyDesign; a pick from
// another strip is treated as a nail shape. Both paths wipe the paintings of the leg on screen
// first.
void PlayArea::popup_menuaction_Renderlost(Ref* item) {
    if (tagOf(item) != kAllLostYes) return;
    // 1.
    PopupCloseSound();
    setTagOf(item, kAllLostAnswered);
    isMultiLanguagePopupOpen = false;
    isApplyRenderTexture = false;
    retirePopup();
    big_nil_work = 0;
    // 2.
    const Side side = sideOnScreen();
    // Opened from the design strip: the leg's toes go, as the pop-up warns,
    // and the design picked is put on as though no painting existed.
    if (allLostStrip == kDesignStrip) {
        wipeLegToes(side);
        applyDesign(allLostTag);
        return;
    }
    if (bigToeDesigns[side]) bigToeDesigns[side]->setVisible(false);
    // 3.
    const ItemStrip& nails = strips[kNailStrip];
    // Items and glows are parallel lists. The glow whose item bears the picked tag is lit and the
    // others go out; a missing item leaves its glow dark.
    for (std::size_t k = 0; k < nails.items.size(); ++k)
        if (nails.glows[k])
            nails.glows[k]->setVisible(nails.items[k] && nails.items[k]->getTag() == allLostTag);
    // 4.
    const int n = allLostTag - kFirstItemTag;
    // Shapes count from 1: a tag of kFirstItemTag + 3 gives shape 3, while kFirstItemTag itself
    // gives 0 and stops here. By then the pop-up is closed and the glow has moved, but no toe has
    // been wiped.
    if (n < 1 || n > kStrip[kNailStrip].items) return;
    Appriciation();
    if (side == kRight) playSFX(kTapButton);
    restartNailSparkles(side);
    wipeLegToes(side);
    if (bigToeDesigns[side]) bigToeDesigns[side]->setVisible(false);
    // The nails may have been hidden under a design, so they are shown again before they take the
    // new shape.
    showNails(side, true);
    setNailShape(side, n);
}

// --- Nail Lost -------------------------------------------------------------------------------

void PlayArea::popup_messageLost() {
    // onTouchBegan opens this when a toe is tapped while a big-toe design is worn. The toe has
    // been passed to chooseToe by then, so the yes answer can go straight to the painting scene.
    PopupOpenSound();
    isApplyRenderTexture = false;
    openPopup([this](Ref* item) { popup_menuaction(item); }, kNailLostYes,
              [this](Ref* item) { popup_menuaction_lost(item); }, kYesAt, false, kCloseTag,
              [this](Ref* item) { popup_menuaction(item); });
    popupText = popupLabel(kNailLostText, kNailLostText.size, kNailLostText.at);
}

// Takes the design off the leg, brings the nails under it back, and opens the painting scene.
void PlayArea::popup_menuaction_lost(Ref* item) {
    if (tagOf(item) != kNailLostYes) return;
    // 1.
    setTagOf(item, kNailLostAnswered);
    PopupCloseSound();
    playSFX(kTapButton);
    isMultiLanguagePopupOpen = false;
    retirePopup();
    // 2.
    const Side side = leftLegLayer && leftLegLayer->isVisible() ? kLeft : kRight;
    // The accessor returns a reference, so this clears the leg's stored design number.
    bigToeDesignNo(side) = 0;
    for (int k = 0; k < kToesPerLeg; ++k) {
        // Painted nails lie in one flat list for both legs, at side * kToesPerLeg + k, while
        // toeNails and toeGlows are indexed by side and toe.
        if (Sprite* painted = paintedToeNails[side * kToesPerLeg + k].get()) painted->setVisible(true);
        if (toeNails[side][k]) toeNails[side][k]->setVisible(true);
        if (toeGlows[side][k]) toeGlows[side][k]->setVisible(true);
    }
    if (bigToeDesigns[side]) bigToeDesigns[side]->setVisible(false);
    // 3. Pushed: this scene stays underneath and runs on when the painting pops.
    if (Scene* painting = footspa::toePaintingScene()) Director::getInstance()->pushScene(painting);
}

// --- reset -------------------------------------------------------------------------------------

void PlayArea::popup_message_Reset() {
    // ActionOnSettingPanel sets resetPopupShown before it calls this, and refuses another reset
    // until the timer clears it. The lock runs on time, not on the player's answer.
    scheduleOnce([this](float) { reset_popup_mange(); }, kResetLock, "reset_popup_mange");
    PopupOpenSound();
    openPopup([this](Ref* item) { popup_menuaction(item); }, kResetYes,
              [this](Ref* item) { popup_menuaction_reset(item); }, kYesAt, false, kCloseTag,
              [this](Ref* item) { popup_menuaction(item); });
    popupTitle = popupLabel(kResetTitle, kResetTitle.size, kResetTitle.at);
    popupText = popupLabel(kResetText, kResetText.size, kResetText.at);
}

void PlayArea::reset_popup_mange() {
    resetPopupShown = 0;
}

// Puts both legs back to their starting look. The work depends on the yes tag, but showing the
// nails at the end does not, so a repeat tap after the retag reaches just that last step.
void PlayArea::popup_menuaction_reset(Ref* item) {
    if (tagOf(item) == kResetYes) {
        // 1.
        PopupCloseSound();
        setTagOf(item, kYesAnswered);
        isMultiLanguagePopupOpen = false;
        retirePopup();
        isApplyRenderTexture = false;
        // 2.
        leftNailShapeNo = rightNailShapeNo = 1;
        // Zero stands for nothing worn. Nail shapes differ: they count from 1, so both legs go
        // back to shape 1 above.
        Count_Bracelet = Count_Nail_Suit = Count_Tattoo = Count_Nail = 0;
        leftBigToeDesignNo = rightBigToeDesignNo = leftSlipperNo = rightSlipperNo = 0;
        count_slipper = 0;
        // 3.
        demoClass::removeTexcher();
        // 4, 5.
        for (Side side : {kLeft, kRight}) {
            for (Sprite* piece : {anklets[side].get(), tattoos[side].get(), bigToeDesigns[side].get(),
                                  slipperBacks[side].get(), slipperFronts[side].get()})
                if (piece) piece->setVisible(false);
            // removePainted takes toe numbers from 1, running on from one leg to the other: side 0
            // with k = 0 is toe 1.
            for (int k = 0; k < kToesPerLeg; ++k) removePainted(side * kToesPerLeg + k + 1);
            setNailShape(side, 1);
        }
        // 6.
        for (Strip s : {kDesignStrip, kAnkletStrip, kTattooStrip, kSlipperStrip}) lightGlow(s, 0);
        // The nail strip is not cleared through lightGlow like the four strips above. All its
        // glows go out here, and the first one is lit again below.
        for (auto& glow : strips[kNailStrip].glows)
            if (glow) glow->setVisible(false);
        for (int t = 1; t <= kToes; ++t) demoClass::removeSticker(t);
        // The list is empty if the strip has no glows yet, so the size is tested before element 0
        // is read.
        if (!strips[kNailStrip].glows.empty() && strips[kNailStrip].glows[0])
            strips[kNailStrip].glows[0]->setVisible(true);
    }
    // 7.
    showNails(kLeft, true);
    showNails(kRight, true);
}

// --- level -------------------------------------------------------------------------------------

void PlayArea::popup_message_Level() {
    PopupOpenSound();
    // Yes and close share the level handler, while the shade goes to popup_menuaction, which does
    // no more than re-arm the apply-both button.
    auto action = [this](Ref* item) { popup_menuaction_Level(item); };
    openPopup([this](Ref* item) { popup_menuaction(item); }, kLevelYes, action, kYesAt, false, kLevelClose,
              action);
    popupText = popupLabel(kLevelText, kLevelText.size, kLevelText.at);
}

// Yes leaves for the level screen and does not retire the pop-up, which goes away with the
// replaced scene. Close retires it and stays.
void PlayArea::popup_menuaction_Level(Ref* item) {
    AudioEngine& audio = AudioEngine::getInstance();
    switch (tagOf(item)) {
        case kLevelYes:
            setTagOf(item, kYesAnswered);
            isMultiLanguagePopupOpen = false;
            // Effects are stopped before the click is played; the other way round the click would
            // be cut off.
            audio.stopAllEffects();
            playSFX(kPanelClick);
            All_Scroll_Hide();
            CurrentView = fingureColorValue = fingureNailShapeValue = fingureNailGlowValue = 1;
            LeftNail = RightNail = 1;
            // Keeps the keypad from acting on this scene while the fade is running.
            setKeypadEnabled(false);
            demoClass::ShowFullScreenAd();
            Director::getInstance()->replaceScene(
                TransitionFade::create(kLeaveFade, OtherLevelScreen::createScene()));
            break;
        case kLevelClose:
            // The modal flag is left as it is.
            setTagOf(item, kLevelCloseAnswered);
            audio.stopAllEffects();
            playSFX(kPanelClick);
            PopupCloseSound();
            retirePopup();
            break;
        default:
            break;
    }
}

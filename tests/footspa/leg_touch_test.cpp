// Leg decoration's own touch, gear and timed services: the done branch and
// its 5 s wait, the tools, the praise lock, the completion pulse, the gear's
// way home and the toe it wipes, the shade and the modal flag in front of the
// gear, and the settings branches and members that nothing in the scene
// reaches, called directly.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/Globals.h"
#include "engine/audio/AudioEngine.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Transition.h"
#include "footspa/LevelScreenFootSpa.h"
#include "tests/footspa/LegHarness.h"

namespace {

using vx::Vec2;
using namespace leg;

class LegTouch : public footspa_test::LegHarness {
  protected:
    // A settings item of a tag the scene does not build.
    vx::MenuItemImage* settingsItem(int tag) {
        vx::MenuItemImage* item = vx::MenuItemImage::create("Setting_3.png", "Setting_3.png");
        item->setTag(tag);
        return item;
    }
    static bool anyRunning(vx::Node* node) { return node->getNumberOfRunningActions() > 0; }
};

TEST_F(LegTouch, TheDoneButtonIsInertForFiveSecondsThenEndsTheDecoration) {
    PlayArea* s = enterLegs();
    ASSERT_NE(s, nullptr);
    isPlayarea_finger_1 = 4;
    vx::UserDefault::getInstance()->setIntegerForKey("nailPaint4", 30003);
    // The point lies outside the welcome's shade. The set-up's 5 s wait, which
    // starts stepping a frame after the scene runs, ends with the frame after
    // these five seconds.
    const Vec2 done(71500, 973);
    advance(kDoneLock);
    tap(done);
    EXPECT_EQ(manage_phser3, 0) << "the wait's last frame";
    tap(done);
    ASSERT_EQ(manage_phser3, 1) << "the frame after it";

    EXPECT_EQ(plays("wow my legs look gorgeous.mp3"), 1u);
    EXPECT_EQ(plays("PARTICLE 1.mp3"), 1u);
    EXPECT_EQ(clicks(), 1u);
    EXPECT_EQ(s->settingsOpen, 1);
    EXPECT_TRUE(anyRunning(s->settingsButton.get())) << "the gear pulses";
    EXPECT_EQ(storedInt("nailPaint4"), 0);
    EXPECT_EQ(picture(s->legBackground.get()), "phase_3_Ipad_bg.png");
    for (vx::Node* gone :
         {static_cast<vx::Node*>(s->doneButton.get()), static_cast<vx::Node*>(s->colourButton.get()),
          static_cast<vx::Node*>(s->applyBothButton.get()), static_cast<vx::Node*>(s->leftArrow.get())})
        EXPECT_FLOAT_EQ(gone->getScale(), 0);
    for (vx::Node* parked :
         {static_cast<vx::Node*>(s->sidePanel.get()), static_cast<vx::Node*>(s->skinPanel.get()),
          static_cast<vx::Node*>(s->toeHints[kLeft].get())})
        EXPECT_EQ(parked->getPosition(), kParked);
    EXPECT_FALSE(anyRunning(s->toeHints[kRight].get()));
    EXPECT_TRUE(s->leftLegLayer->isVisible());
    EXPECT_TRUE(s->rightLegLayer->isVisible());
    EXPECT_EQ(s->leftLegLayer->getPosition(), Vec2(-150, 0));
    EXPECT_EQ(s->rightLegLayer->getPosition(), Vec2(150, 0));
    for (const auto& strip : s->strips) EXPECT_FALSE(strip.view->isVisible());
    // The finished scene takes no second done and no toe.
    tap(done);
    tap(toePoint(s, 1));
    EXPECT_EQ(plays("wow my legs look gorgeous.mp3"), 1u);
    EXPECT_EQ(running()->getChildren()[0], s);
}

TEST_F(LegTouch, AToolOpensItsStripOnlyForANewCategoryAndClosesTheSkinPanel) {
    PlayArea* s = enterLegsReady();
    ASSERT_NE(s, nullptr);
    const std::size_t before = plays("0. other button.mp3");
    tapOn(s->toolIcons[0].get());
    EXPECT_EQ(plays("0. other button.mp3"), before) << "the open category's tool does nothing";
    EXPECT_TRUE(s->strips[kNailStrip].view->isVisible());

    struct Case {
        int tool, category;
        Strip strip;
        int selected;  // selectedItemTag afterwards; -1: unchanged
    };
    const Case cases[] = {{2, 2, kDesignStrip, 0},
                          {3, 3, kAnkletStrip, 1000},
                          {4, 6, kTattooStrip, -1},
                          {5, 5, kSlipperStrip, -1},
                          {1, 1, kNailStrip, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        s->selectedItemTag = 77;
        const std::size_t clicksBefore = plays("0. other button.mp3");
        tapOn(s->toolIcons[c.tool - 1].get());
        EXPECT_EQ(plays("0. other button.mp3"), clicksBefore + 1);
        EXPECT_EQ(s->currentCategory, c.category);
        for (int k = 0; k < kStrips; ++k) EXPECT_EQ(s->strips[k].view->isVisible(), k == c.strip) << k;
        for (int k = 0; k < kTools; ++k) EXPECT_EQ(s->toolSelections[k]->isVisible(), k == c.tool - 1) << k;
        EXPECT_EQ(s->selectedItemTag, c.selected < 0 ? 77 : c.selected);
        advance(1.6f);
    }

    // The skin panel out: a tool slides it back in 1.5 s and resets the colour button.
    tapOn(s->colourButton.get());
    advance(0.6f);
    ASSERT_EQ(s->skinPanel->getPosition(), Vec2(153, 571));
    ASSERT_EQ(s->colourButton->getTag(), 111);
    tapOn(s->toolIcons[1].get());
    EXPECT_EQ(s->colourButton->getTag(), 101);
    advance(1.5f - kFrame);
    EXPECT_GT(s->skinPanel->getPositionX(), -500);
    step(2);
    EXPECT_EQ(s->skinPanel->getPosition(), Vec2(-500, 571));
}

TEST_F(LegTouch, PraisesWithinOneAndAHalfSecondsGiveOneVoice) {
    PlayArea* s = enterLegsReady();
    ASSERT_NE(s, nullptr);
    tapItem(s, kNailStrip, 1);
    tapItem(s, kNailStrip, 2);
    EXPECT_EQ(praises(), 1u);
    EXPECT_EQ(s->praiseLock, 1);
    // The lock opens 1.5 s after the first praise (a timer set in a touch starts a frame later).
    advance(1.5f - 2 * kFrame);
    tapItem(s, kNailStrip, 3);
    EXPECT_EQ(praises(), 1u) << "inside the lock";
    step();
    tapItem(s, kNailStrip, 4);
    EXPECT_EQ(praises(), 2u) << "just after it";
    // Rows 7 and 14 are the same voice.
    EXPECT_STREQ(kPraise[7], kPraise[14]);
}

TEST_F(LegTouch, TheEighthUsedFlagStartsThePulseAndClearsApplyBoth) {
    PlayArea* s = enterLegsReady();
    ASSERT_NE(s, nullptr);
    uint8_t* flags[] = {&s->slipperUsed,   &s->tattooUsed,    &s->ankletUsed,    &s->bigToeDesignUsed,
                        &s->nailShapeUsed, &s->skinPanelUsed, &s->legSwitchUsed, &s->applyBothUsed};
    for (int missing = 0; missing < 8; ++missing) {
        SCOPED_TRACE(missing);
        for (int k = 0; k < 8; ++k) *flags[k] = k != missing;
        advance(1.05f);
        EXPECT_FALSE(anyRunning(s->doneButton.get()));
    }
    s->applyBothUsed = 1;
    advance(1.05f);
    EXPECT_TRUE(anyRunning(s->doneButton.get()));
    EXPECT_EQ(s->applyBothUsed, 0);
    // Each later apply to both starts one more pulse.
    s->applyBothUsed = 1;
    advance(1.05f);
    EXPECT_EQ(s->doneButton->getNumberOfRunningActions(), 2u);
}

TEST_F(LegTouch, TheGearGoesHomeAtOnceAndWipesOnlyARealToe) {
    struct Case {
        int toe;
        bool wipes;
    };
    for (const Case c : {Case{3, true}, Case{0, false}, Case{11, false}}) {
        SCOPED_TRACE(c.toe);
        PlayArea* s = enterLegsReady();
        ASSERT_NE(s, nullptr);
        isPlayarea_finger_1 = c.toe;
        vx::UserDefault::getInstance()->setIntegerForKey("nailPaint3", 30001);
        const std::size_t deletes = host.callsTo("deleteFile").size();
        audio().log().clear();
        tapOn(s->settingsButton.get());
        EXPECT_EQ(storedInt("nailPaint3"), c.wipes ? 0 : 30001);
        EXPECT_EQ(host.callsTo("deleteFile").size(), deletes + (c.wipes ? 3u : 0u));
        EXPECT_FALSE(hasKey("nailPaint0"));
        EXPECT_FALSE(hasKey("nailPaint11"));
        // Every effect stops before the click.
        const auto& log = audio().log().entries();
        ASSERT_GE(log.size(), 2u);
        EXPECT_EQ(log[log.size() - 2].kind, vx::AudioLogEntry::Kind::StopAllEffects);
        EXPECT_EQ(log.back().file, "0. other button.mp3");
        step();
        EXPECT_NE(runningLayer<LevelScreenFootSpa>(), nullptr) << "no transition";
        EXPECT_EQ(dynamic_cast<vx::TransitionScene*>(running()), nullptr);
    }
}

TEST_F(LegTouch, AnOpenPopUpsShadeTakesTheGearAndTheToolsAndTheModalFlagStopsTheGear) {
    PlayArea* s = enterLegs();
    ASSERT_NE(s, nullptr);
    advance(0.5f);
    tapOn(s->settingsButton.get());
    tapOn(s->toolIcons[1].get());
    EXPECT_EQ(runningLayer<PlayArea>(), s);
    EXPECT_EQ(s->currentCategory, 1);
    EXPECT_EQ(plays("0. other button.mp3"), 0u);

    closeWelcome(s);
    isMultiLanguagePopupOpen = true;
    tapOn(s->settingsButton.get());
    step();
    EXPECT_EQ(runningLayer<PlayArea>(), s);
    isMultiLanguagePopupOpen = false;
    tapOn(s->settingsButton.get());
    step();
    EXPECT_NE(runningLayer<LevelScreenFootSpa>(), nullptr);
}

TEST_F(LegTouch, SettingsBranchesNoItemCarriesActOnlyOnWhatExists) {
    PlayArea* s = enterLegsReady();
    ASSERT_NE(s, nullptr);
    // The fan: no items to move; the gear's menu is off for 0.8 s.
    s->ActionOnSettingPanel(settingsItem(kFan));
    EXPECT_EQ(s->settingsOpen, 1);
    EXPECT_FALSE(s->settingsMenu->isTouchEnabled());
    advance(0.8f - kFrame);
    EXPECT_FALSE(s->settingsMenu->isTouchEnabled());
    step(2);
    EXPECT_TRUE(s->settingsMenu->isTouchEnabled());
    s->ActionOnSettingPanel(settingsItem(kFan));
    EXPECT_EQ(s->settingsOpen, 0) << "slid back";

    // Music and effects switch, and their item shows it.
    vx::MenuItemImage* musicItem = settingsItem(kMusic);
    s->ActionOnSettingPanel(musicItem);
    EXPECT_EQ(music, 0);
    EXPECT_EQ(normalPicture(musicItem), "Setting_sound-off.png");
    s->ActionOnSettingPanel(musicItem);
    EXPECT_EQ(music, 1);
    EXPECT_EQ(normalPicture(musicItem), "Setting_3.png");
    vx::MenuItemImage* effectsItem = settingsItem(kEffects);
    s->ActionOnSettingPanel(effectsItem);
    EXPECT_EQ(effects, 0);
    EXPECT_EQ(normalPicture(effectsItem), "Setting_vocal-off.png");
    s->ActionOnSettingPanel(effectsItem);
    EXPECT_EQ(effects, 1);

    // Share: the picture, and the modal flag for 0.5 s.
    s->ActionOnSettingPanel(settingsItem(kShare));
    EXPECT_TRUE(std::filesystem::exists(writablePath() + "Image_Save.png"));
    EXPECT_TRUE(isMultiLanguagePopupOpen);
    EXPECT_TRUE(s->settingsButton->isVisible()) << "shown again after the picture";
    advance(0.5f - kFrame);
    EXPECT_TRUE(isMultiLanguagePopupOpen);
    step(2);
    EXPECT_FALSE(isMultiLanguagePopupOpen);

    // Reset: one pop-up until 2 s have passed.
    s->ActionOnSettingPanel(settingsItem(kReset));
    EXPECT_EQ(s->resetPopupShown, 1);
    vx::Layer* first = s->popupLayer.get();
    ASSERT_NE(first, nullptr);
    s->ActionOnSettingPanel(settingsItem(kReset));
    EXPECT_EQ(s->popupLayer.get(), first);
    advance(2.05f);
    EXPECT_EQ(s->resetPopupShown, 0);
    tapOn(s->popupCloseButton.get());

    // Members nothing calls.
    s->HideSettingPanel();
    EXPECT_FALSE(s->settingsButton->isVisible());
    s->ShowSettingPanel();
    EXPECT_TRUE(s->settingsButton->isVisible());
    s->settingsMenu->setTouchEnabled(false);
    s->setTouch();
    EXPECT_TRUE(s->settingsMenu->isTouchEnabled());
    PlayArea::Touches some{vx::RefPtr<vx::Ref>(settingsItem(1))};
    s->settouches(some);
    EXPECT_EQ(s->gettouches().size(), 1u);

    // Previous: once, to injury care with a round fade.
    s->ActionOnSettingPanel(settingsItem(kPrevious));
    s->ActionOnSettingPanel(settingsItem(kPrevious));
    EXPECT_EQ(RunningLevel, 1);
    EXPECT_EQ(plays("Other button.mp3"), 1u);
    EXPECT_FALSE(s->isKeypadEnabled());
    InjuryView* injury = waitFor<InjuryView>(2.0f);
    EXPECT_NE(injury, nullptr);
}

}  // namespace

// The foot-spa road with real taps where things show: the series chooser,
// the hub, injury care and its tray, home, leg decoration (a stand-in for
// now) and back through the hub to the chooser.
#include <gtest/gtest.h>

#include "app/Globals.h"
#include "app/SceneSwitch.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"

#include "footspa/InjuryView.h"
#include "footspa/LevelScreenFootSpa.h"
#include "footspa/PlayArea1.h"
#include "footspa/SettingPanel.h"
#include "front/OtherLevelScreen.h"
#include "front/StandIn.h"
#include "tests/footspa/FootSpaHarness.h"
#include "tests/footspa/InjuryHarness.h"

namespace {

class FootSpaRoad : public footspa_test::FootSpaHarness {
  protected:
    // Squashed for the banner as the main menu leaves every scene, then the
    // chooser's third thumbnail and the fade into the hub. Null (and a
    // failure) when a step does not show.
    LevelScreenFootSpa* hubFromTheChooser() {
        vx::UserDefault::getInstance()->setFloatForKey(kScaleRatioKey, kBannerSquash);
        runScene(vx::Scene::create());
        director()->replaceScene(OtherLevelScreen::createScene());
        step();
        auto* chooser = runningLayer<OtherLevelScreen>();
        if (!chooser) {
            ADD_FAILURE() << "no chooser";
            return nullptr;
        }
        advance(2.3f);
        tapOn(chooser->thumbnail(3));
        LevelScreenFootSpa* hub = waitFor<LevelScreenFootSpa>(1.0f);
        if (!hub) {
            ADD_FAILURE() << "the third thumbnail opens the foot-spa hub";
            return nullptr;
        }
        advance(0.5f);  // the fade
        return hub;
    }
};

TEST_F(FootSpaRoad, ChooserHubInjuryCareTrayHomeLegDecorationAndBack) {
    LevelScreenFootSpa* hub = hubFromTheChooser();
    ASSERT_NE(hub, nullptr);

    tapOn(hub->level(1));
    InjuryView* injury = waitFor<InjuryView>(1.0f);
    ASSERT_NE(injury, nullptr) << "level 1 is injury care";
    EXPECT_FLOAT_EQ(running()->getScaleY(), kBannerSquash);
    advance(0.5f);
    ASSERT_TRUE(dispatcher()->isEnabled());

    for (int page : {2, 3}) {
        tapOn(injury->rightArrowItem);
        advance(0.55f);
        EXPECT_EQ(injury->trayPage, page);
    }
    for (int page : {2, 0}) {
        tapOn(injury->leftArrowItem);
        advance(0.55f);
        EXPECT_EQ(injury->trayPage, page);
    }

    tapOn(injury->settingPanel->settingsButton());
    hub = runningLayer<LevelScreenFootSpa>();
    ASSERT_NE(hub, nullptr) << "home, at once";

    tapOn(hub->level(2));
    auto* legs = waitFor<standin::StandInLayer>(1.0f);
    ASSERT_NE(legs, nullptr) << "level 2 is leg decoration";
    EXPECT_EQ(legs->title(), "PlayArea");
    advance(0.5f);
    ASSERT_TRUE(legs->take("Home"));
    hub = waitFor<LevelScreenFootSpa>(0.1f);
    ASSERT_NE(hub, nullptr);

    tapOn(hub->backButton());
    auto* chooser = waitFor<OtherLevelScreen>(0.6f);
    ASSERT_NE(chooser, nullptr) << "the hub's back button";
    advance(2.3f);
    EXPECT_TRUE(dispatcher()->isEnabled());
    tapOn(chooser->thumbnail(3));
    EXPECT_NE(waitFor<LevelScreenFootSpa>(1.0f), nullptr) << "the chooser takes touches again";
}

// Injury care played to its end by real drags where things show (the
// banner squash included): the cleaning chain, the remover and the file on
// page 2, both masks on page 3, the closing burst, and the pulsing next
// button on to leg decoration.
class InjuryCareRoad : public footspa_test::InjuryHarness {};

TEST_F(InjuryCareRoad, FromTheHubToTheNextButtonByFingerAndOnToLegDecoration) {
    vx::UserDefault::getInstance()->setFloatForKey(kScaleRatioKey, kBannerSquash);
    enter(OtherLevelScreen::createScene());
    auto* chooser = runningLayer<OtherLevelScreen>();
    ASSERT_NE(chooser, nullptr);
    advance(2.3f);
    tapOn(chooser->thumbnail(3));
    LevelScreenFootSpa* hub = waitFor<LevelScreenFootSpa>(1.0f);
    ASSERT_NE(hub, nullptr);
    advance(0.5f);
    tapOn(hub->level(1));
    view = waitFor<InjuryView>(1.0f);
    ASSERT_NE(view, nullptr);
    ASSERT_FLOAT_EQ(running()->getScaleY(), kBannerSquash);
    advance(0.5f);

    cleaningChain();
    for (int t : {2, 3, 4}) EXPECT_TRUE(view->taskDone[t]) << t;
    toPage(2);
    removeEveryPaint();
    fileEveryTip();
    EXPECT_TRUE(view->taskDone[9]);
    EXPECT_TRUE(view->taskDone[10]);
    toPage(3);
    maskAndFade(false);
    EXPECT_TRUE(view->taskDone[11]);
    EXPECT_EQ(completions(), 0u);
    maskAndFade(true);
    EXPECT_TRUE(view->taskDone[12]);
    EXPECT_EQ(completions(), 1u) << "the closing burst";
    EXPECT_TRUE(view->taskDone[13]);
    vx::MenuItemImage* next = view->settingPanel->nextButton();
    EXPECT_GT(next->getNumberOfRunningActions(), 0u) << "the next button pulses";

    tapOn(next);
    auto* legs = waitFor<standin::StandInLayer>(1.5f);
    ASSERT_NE(legs, nullptr) << "on to leg decoration";
    EXPECT_EQ(legs->title(), "PlayArea");
}

// The way into toe painting and out of it: leg decoration's stand-in, toe 3,
// its categories, pages and brush sizes, the gear's pop-up closed and opened
// again, and yes back to the chooser with nothing left under it.
TEST_F(FootSpaRoad, LegsToeThreePaintingPanelsGearAndBackToTheChooser) {
    LevelScreenFootSpa* hub = hubFromTheChooser();
    ASSERT_NE(hub, nullptr);
    tapOn(hub->level(2));
    auto* legs = waitFor<standin::StandInLayer>(1.0f);
    ASSERT_NE(legs, nullptr);
    advance(0.6f);

    // The stand-in's "toe 3", where it shows.
    vx::Node* toe3 = nullptr;
    for (vx::Node* child : legs->getChildren())
        if (auto* menu = dynamic_cast<vx::Menu*>(child))
            for (vx::MenuItem* item : menu->getItems())
                if (auto* way = dynamic_cast<vx::MenuItemLabel*>(item))
                    if (auto* text = dynamic_cast<vx::Label*>(way->getLabel());
                        text && text->getString() == "toe 3")
                        toe3 = way;
    ASSERT_NE(toe3, nullptr);
    tapOn(toe3);
    step();
    auto* toe = runningLayer<PlayArea1>();
    ASSERT_NE(toe, nullptr) << "toe 3 opens the painting over the legs";
    EXPECT_EQ(isPlayarea_finger_1, 3);
    EXPECT_EQ(WhichHand, 0);
    EXPECT_EQ(IsPlayArea1, 1);
    EXPECT_EQ(director()->getSceneStack().size(), 2u);
    advance(1.1f);

    // Categories, pages, sizes.
    tapOn(toe->categoryButtons[toe::kSpray - toe::kFirstCategory].get());
    advance(0.6f);
    EXPECT_EQ(toe->currentTool, toe::kSpray);
    EXPECT_TRUE(toe->strips[toe::kSprayStrip].view->isVisible());
    tapOn(toe->rightArrow.get());
    advance(0.6f);
    EXPECT_FLOAT_EQ(toe->strips[toe::kSprayStrip].menu->getPositionX(), 730);
    tapOn(toe->leftArrow.get());
    advance(0.6f);
    EXPECT_FLOAT_EQ(toe->strips[toe::kSprayStrip].menu->getPositionX(), 1460);
    tapOn(toe->categoryButtons[toe::kClipArt - toe::kFirstCategory].get());
    advance(0.6f);
    EXPECT_EQ(toe->currentTool, toe::kClipArt);
    tapOn(toe->categoryButtons[toe::kPure - toe::kFirstCategory].get());
    advance(0.6f);
    tapOn(toe->brushSizeButtons[2].get());
    EXPECT_FLOAT_EQ(toe->brush->getScaleX(), 1.0f / 3);

    // The gear: close, then again and yes.
    tapOn(toe->settingsButton.get());
    advance(0.4f);
    ASSERT_NE(toe->popupClose, nullptr);
    tapOn(toe->popupClose.get());
    step();
    EXPECT_EQ(toe->popupLayer.get(), nullptr);
    tapOn(toe->settingsButton.get());
    advance(0.4f);
    tapOn(toe->popupYes.get());
    auto* chooser = waitFor<OtherLevelScreen>(0.6f);
    ASSERT_NE(chooser, nullptr) << "yes leaves for the chooser";
    EXPECT_EQ(director()->getSceneStack().size(), 1u) << "nothing under it";
    advance(2.3f);
    tapOn(chooser->thumbnail(3));
    EXPECT_NE(waitFor<LevelScreenFootSpa>(1.0f), nullptr) << "the chooser takes touches again";
}

}  // namespace

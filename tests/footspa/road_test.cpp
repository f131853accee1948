// The foot-spa road with real taps where things show: the series chooser,
// the hub, injury care and its tray, home, leg decoration (a stand-in for
// now) and back through the hub to the chooser.
#include <gtest/gtest.h>

#include "app/SceneSwitch.h"
#include "engine/platform/UserDefault.h"

#include "footspa/InjuryView.h"
#include "footspa/LevelScreenFootSpa.h"
#include "footspa/SettingPanel.h"
#include "front/OtherLevelScreen.h"
#include "front/StandIn.h"
#include "tests/footspa/FootSpaHarness.h"

namespace {

class FootSpaRoad : public footspa_test::FootSpaHarness {};

TEST_F(FootSpaRoad, ChooserHubInjuryCareTrayHomeLegDecorationAndBack) {
    // Squashed for the banner as the main menu leaves every scene.
    vx::UserDefault::getInstance()->setFloatForKey(kScaleRatioKey, kBannerSquash);
    runScene(vx::Scene::create());
    director()->replaceScene(OtherLevelScreen::createScene());
    step();
    auto* chooser = runningLayer<OtherLevelScreen>();
    ASSERT_NE(chooser, nullptr);
    advance(2.3f);
    tapOn(chooser->thumbnail(3));
    LevelScreenFootSpa* hub = waitFor<LevelScreenFootSpa>(1.0f);
    ASSERT_NE(hub, nullptr) << "the third thumbnail opens the foot-spa hub";
    advance(0.5f);  // the fade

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
    chooser = waitFor<OtherLevelScreen>(0.6f);
    ASSERT_NE(chooser, nullptr) << "the hub's back button";
    advance(2.3f);
    EXPECT_TRUE(dispatcher()->isEnabled());
    tapOn(chooser->thumbnail(3));
    EXPECT_NE(waitFor<LevelScreenFootSpa>(1.0f), nullptr) << "the chooser takes touches again";
}

}  // namespace

// The foot-spa road with real taps where things show: the series chooser,
// the hub, injury care and its tray, home, leg decoration (a stand-in for
// now) and back through the hub to the chooser; and toe painting from the
// stand-in to the toes handed back and on to the chooser.
#include <gtest/gtest.h>

#include <string>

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
#include "tests/footspa/ToeHarness.h"

namespace {

class FootSpaRoad : public footspa_test::ToeHarness {
  protected:
    // The stand-in's way with that label, where it shows.
    static vx::Node* wayOf(standin::StandInLayer* legs, const std::string& label) {
        for (vx::Node* child : legs->getChildren())
            if (auto* menu = dynamic_cast<vx::Menu*>(child))
                for (vx::MenuItem* item : menu->getItems())
                    if (auto* way = dynamic_cast<vx::MenuItemLabel*>(item))
                        if (auto* text = dynamic_cast<vx::Label*>(way->getLabel());
                            text && text->getString() == label)
                            return way;
        return nullptr;
    }
    PlayArea1* openToe(standin::StandInLayer* legs, int t) {
        vx::Node* way = wayOf(legs, "toe " + std::to_string(t));
        if (!way) return nullptr;
        tapOn(way);
        step();
        PlayArea1* toe = runningLayer<PlayArea1>();
        advance(1.1f);
        return toe;
    }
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
    vx::Node* toe3 = wayOf(legs, "toe 3");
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

// Toe painting end to end by real touches: toe 3 painted (two colours, a
// spray, a pattern) with two stickers, one turned and locked, and done; toe 8
// with a sticker applied to all; each comes back to the stand-in; toe 3 opens
// again as it was saved; the gear leaves for the chooser with nothing under it.
TEST_F(FootSpaRoad, ToesPaintedStickeredSavedHandedBackReopenedAndOnToTheChooser) {
    LevelScreenFootSpa* hub = hubFromTheChooser();
    ASSERT_NE(hub, nullptr);
    tapOn(hub->level(2));
    auto* legs = waitFor<standin::StandInLayer>(1.0f);
    ASSERT_NE(legs, nullptr);
    advance(0.6f);

    PlayArea1* toe = openToe(legs, 3);
    ASSERT_NE(toe, nullptr);
    const vx::Vec2 first(320, 560), second(440, 560), sprayed(320, 700), patterned(440, 700);
    tapItem(toe, toe::kPureStrip, 2);
    stroke(toe, {first, first + vx::Vec2(12, 0)});
    tapItem(toe, toe::kPureStrip, 4);
    stroke(toe, {second, second + vx::Vec2(12, 0)});
    EXPECT_EQ(picture(toe->brush.get()), "S_Pure_Color_main4.png");
    openCategory(toe, toe::kSpray);
    tapItem(toe, toe::kSprayStrip, 3);
    stroke(toe, {sprayed, sprayed + vx::Vec2(12, 0)});
    openCategory(toe, toe::kPatterns);
    tapItem(toe, toe::kPatternsStrip, 2);
    down(toe, patterned);
    moveTo(toe, patterned + vx::Vec2(6, 0));
    step(2);
    up(toe, patterned + vx::Vec2(6, 0));
    EXPECT_EQ(toe->lastStrokeTag, 20004);

    openCategory(toe, toe::kClipArt);
    ASSERT_NE(placeSticker(toe, 1), nullptr);
    vx::Sprite* turned = placeSticker(toe, 2);
    ASSERT_NE(turned, nullptr);
    advance(0.3f);
    hold(toe->stickerControls[toe::kRotateRight].get(), 8);
    tapOn(toe->stickerControls[toe::kLock].get());
    const float rotation = turned->getRotation();
    ASSERT_GT(rotation, 10);
    EXPECT_EQ(toe->stickerLocked[5001], 1);

    tapOn(toe->doneButton.get());
    step(2);
    ASSERT_EQ(runningLayer<standin::StandInLayer>(), legs) << "done pops back to the legs";
    EXPECT_NE(legs->getChildByTag(footspa::returnedToeTag(3)), nullptr) << "toe 3 back";
    EXPECT_GT(filePixel("Image_Save_Hand_3.png", first).a, 0);
    EXPECT_GT(filePixel("Image_Save_Hand_3.png", sprayed).a, 0);

    toe = openToe(legs, 8);
    ASSERT_NE(toe, nullptr);
    EXPECT_EQ(WhichHand, 1);
    openCategory(toe, toe::kClipArt);
    ASSERT_NE(placeSticker(toe, 5), nullptr);
    tapOn(toe->applyAllButton.get());
    advance(2.1f);
    ASSERT_NE(toe->popupYes, nullptr);
    tapOn(toe->popupYes.get());
    step(2);
    ASSERT_EQ(runningLayer<standin::StandInLayer>(), legs);
    for (int t = 6; t <= 10; ++t) {
        EXPECT_NE(legs->getChildByTag(footspa::returnedToeTag(t)), nullptr) << t;
        EXPECT_EQ(record(t).size(), 1u) << t;
    }

    toe = openToe(legs, 3);
    ASSERT_NE(toe, nullptr);
    ASSERT_NE(toe->savedPainting, nullptr) << "the painting comes back";
    vx::Node* restored = toe->getChildByTag(5001);
    ASSERT_NE(restored, nullptr);
    EXPECT_NE(toe->getChildByTag(5000), nullptr);
    EXPECT_EQ(picture(restored), "clip_art_2.png");
    EXPECT_FLOAT_EQ(restored->getRotation(), static_cast<float>(static_cast<int>(rotation)));
    EXPECT_EQ(toe->stickerLocked[5001], 1);
    EXPECT_EQ(toe->nextStickerId, 5002);

    tapOn(toe->settingsButton.get());
    advance(0.4f);
    ASSERT_NE(toe->popupYes, nullptr);
    tapOn(toe->popupYes.get());
    auto* chooser = waitFor<OtherLevelScreen>(0.6f);
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(director()->getSceneStack().size(), 1u) << "a stack of one";
}

}  // namespace

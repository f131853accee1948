// The foot-spa road with real taps where things show: the series chooser,
// the hub, injury care and its tray, home, leg decoration and back through
// the hub to the chooser; both legs dressed, copied, a toe painted and the
// gear home; toe painting from the legs' toes to the toes handed back and on
// to the chooser; and the painted toes on the legs, copied, wiped and
// painted on a whole foot.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/Globals.h"
#include "app/HostClasses.h"
#include "app/SceneSwitch.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"

#include "footspa/InjuryView.h"
#include "footspa/LevelScreenFootSpa.h"
#include "footspa/PlayArea.h"
#include "footspa/PlayArea1.h"
#include "footspa/SettingPanel.h"
#include "front/OtherLevelScreen.h"
#include "tests/footspa/FootSpaHarness.h"
#include "tests/footspa/InjuryHarness.h"
#include "tests/footspa/ToeHarness.h"

namespace {

class FootSpaRoad : public footspa_test::ToeHarness {
  protected:
    // Leg decoration reached from the hub's level 2, its welcome answered by
    // its yes once grown, and the first strip settled.
    PlayArea* legsFromTheHub(LevelScreenFootSpa* hub) {
        tapOn(hub->level(2));
        auto* legs = waitFor<PlayArea>(1.0f);
        if (!legs) {
            ADD_FAILURE() << "level 2 is leg decoration";
            return nullptr;
        }
        closeWelcome(legs);
        advance(3.6f);
        return legs;
    }
    void closeWelcome(PlayArea* legs) {
        if (legs->popupLayer && legs->popupLayer->getScale() < 1) advance(0.35f);
        tapOn(legs->popupYesButton.get());
        EXPECT_EQ(legs->welcomeClosed, 1);
    }
    // Where toe t's nail shows in the window.
    static vx::Vec2 toePoint(PlayArea* legs, int t) {
        vx::Sprite* nail = legs->toeNails[t > 5 ? 1 : 0][(t - 1) % 5].get();
        return nail->getParent()->convertToWorldSpace(nail->getPosition());
    }
    // Toe t tapped where it shows (the other leg brought on first when
    // needed), and the painting settled.
    PlayArea1* openToe(PlayArea* legs, int t) {
        if (legs->sideOnScreen() != (t > 5 ? leg::kRight : leg::kLeft))
            tapOn(legs->sideOnScreen() == leg::kLeft ? legs->leftLegButton.get()
                                                     : legs->rightLegButton.get());
        tap(toePoint(legs, t));
        step();
        PlayArea1* toe = runningLayer<PlayArea1>();
        advance(1.1f);
        return toe;
    }
    // A tool of the side panel tapped, its strip settled, and item k tapped
    // (one the first page shows: a finger cannot reach past the window).
    void pick(PlayArea* legs, int tool, leg::Strip strip, int k) {
        tapOn(legs->toolIcons[tool - 1].get());
        advance(1.6f);
        vx::MenuItemImage* item = legs->strips[strip].items[k].get();
        const vx::Vec2 where = seen(item);
        EXPECT_TRUE(where.x > 0 && where.x < 768) << "item " << k << " shows";
        tapOn(item);
        step();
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

    PlayArea* legs = legsFromTheHub(hub);
    ASSERT_NE(legs, nullptr);
    tapOn(legs->settingsButton.get());
    hub = waitFor<LevelScreenFootSpa>(0.1f);
    ASSERT_NE(hub, nullptr) << "the gear goes home";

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
    EXPECT_NE(waitFor<PlayArea>(1.5f), nullptr) << "on to leg decoration";
}

// The way into toe painting and out of it: leg decoration's toe 3,
// its categories, pages and brush sizes, the gear's pop-up closed and opened
// again, and yes back to the chooser with nothing left under it.
TEST_F(FootSpaRoad, LegsToeThreePaintingPanelsGearAndBackToTheChooser) {
    LevelScreenFootSpa* hub = hubFromTheChooser();
    ASSERT_NE(hub, nullptr);
    PlayArea* legs = legsFromTheHub(hub);
    ASSERT_NE(legs, nullptr);

    // Toe 3's nail, where it shows.
    tap(toePoint(legs, 3));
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
// with a sticker applied to all; each comes back to the legs; toe 3 opens
// again as it was saved; the gear leaves for the chooser with nothing under it.
TEST_F(FootSpaRoad, ToesPaintedStickeredSavedHandedBackReopenedAndOnToTheChooser) {
    LevelScreenFootSpa* hub = hubFromTheChooser();
    ASSERT_NE(hub, nullptr);
    PlayArea* legs = legsFromTheHub(hub);
    ASSERT_NE(legs, nullptr);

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
    ASSERT_EQ(runningLayer<PlayArea>(), legs) << "done pops back to the legs";
    EXPECT_FALSE(isPlayarea) << "toe 3 taken back";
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
    ASSERT_EQ(runningLayer<PlayArea>(), legs);
    EXPECT_FALSE(isApplyToAll) << "the foot taken back";
    for (int t = 6; t <= 10; ++t) EXPECT_EQ(record(t).size(), 1u) << t;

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

// Leg decoration end to end by real taps: the left leg dressed from every
// strip and a new skin tone, the right leg dressed too (its nail shape asks
// All Lost once a design was tapped), the right leg's look applied to both,
// a toe of the receiving leg (which now wears the design: Nail Lost first)
// painted and done, back on the legs with the done button pulsing, and the
// gear home with the toe wiped.
TEST_F(FootSpaRoad, BothLegsDressedCopiedAToePaintedAndTheGearHome) {
    LevelScreenFootSpa* hub = hubFromTheChooser();
    ASSERT_NE(hub, nullptr);
    PlayArea* legs = legsFromTheHub(hub);
    ASSERT_NE(legs, nullptr);
    using namespace leg;

    ASSERT_EQ(legs->sideOnScreen(), kLeft);
    pick(legs, 1, kNailStrip, 3);
    pick(legs, 3, kAnkletStrip, 2);
    pick(legs, 4, kTattooStrip, 3);
    pick(legs, 5, kSlipperStrip, 4);
    pick(legs, 2, kDesignStrip, 1);
    EXPECT_EQ(legs->leftNailShapeNo, 4);
    EXPECT_EQ(legs->leftAnkletNo, 2);
    EXPECT_EQ(legs->leftTattooNo, 3);
    EXPECT_EQ(legs->leftSlipperNo, 4);
    EXPECT_EQ(legs->leftBigToeDesignNo, 1);
    tapOn(legs->colourButton.get());
    advance(0.6f);
    tapOn(legs->skinButtons[1].get());
    EXPECT_EQ(picture(legs->legs[kLeft].get()), "S_Leg_2.png");
    EXPECT_EQ(picture(legs->legs[kRight].get()), "S_Leg_2.png") << "both legs take the tone";

    tapOn(legs->leftLegButton.get());
    ASSERT_EQ(legs->sideOnScreen(), kRight);
    pick(legs, 1, kNailStrip, 4);
    ASSERT_NE(legs->popupYesButton, nullptr) << "a design was tapped: All Lost asks first";
    advance(0.35f);
    tapOn(legs->popupYesButton.get());
    step();
    EXPECT_EQ(legs->rightNailShapeNo, 5);
    EXPECT_EQ(legs->popupLayer.get(), nullptr) << "the answered pop-up is gone";
    pick(legs, 3, kAnkletStrip, 4);
    pick(legs, 4, kTattooStrip, 1);
    pick(legs, 5, kSlipperStrip, 2);
    pick(legs, 2, kDesignStrip, 3);
    EXPECT_EQ(legs->leftNailShapeNo, 4) << "the left leg kept its own";

    tapOn(legs->applyBothButton.get());
    advance(0.35f);
    ASSERT_NE(legs->popupYesButton, nullptr);
    tapOn(legs->popupYesButton.get());
    step();
    EXPECT_EQ(legs->sideOnScreen(), kLeft) << "the receiving leg on screen";
    EXPECT_EQ(legs->leftNailShapeNo, 5);
    EXPECT_EQ(legs->leftAnkletNo, 4);
    EXPECT_EQ(legs->leftTattooNo, 1);
    EXPECT_EQ(legs->leftSlipperNo, 2);
    EXPECT_EQ(legs->leftBigToeDesignNo, 3);
    advance(0.5f);
    ASSERT_GT(legs->doneButton->getNumberOfRunningActions(), 0u) << "every tool used: the done button pulses";

    tap(toePoint(legs, 3));
    step();
    EXPECT_EQ(director()->getSceneStack().size(), 1u) << "the design asks first";
    advance(0.35f);
    ASSERT_NE(legs->popupYesButton, nullptr);
    tapOn(legs->popupYesButton.get());
    step();
    EXPECT_EQ(legs->leftBigToeDesignNo, 0) << "the design comes off";
    PlayArea1* toe = runningLayer<PlayArea1>();
    ASSERT_NE(toe, nullptr) << "toe 3 pushed over the legs";
    EXPECT_EQ(isPlayarea_finger_1, 3);
    EXPECT_EQ(LeftNail, 5) << "painted in the leg's shape";
    advance(1.1f);
    tapItem(toe, toe::kPureStrip, 2);
    stroke(toe, {vx::Vec2(320, 560), vx::Vec2(332, 560)});
    tapOn(toe->doneButton.get());
    step(2);
    ASSERT_EQ(runningLayer<PlayArea>(), legs) << "done pops back to the legs";
    EXPECT_FALSE(isPlayarea) << "the toe taken back";
    EXPECT_GT(filePixel("Image_Save_Hand_3.png", vx::Vec2(320, 560)).a, 0);
    EXPECT_GT(legs->doneButton->getNumberOfRunningActions(), 0u) << "still pulsing";
    const float praiseLockOpens = 1.6f;
    legs->Appriciation();
    advance(praiseLockOpens);
    EXPECT_EQ(legs->praiseLock, 0) << "the legs' timers run on";

    tapOn(legs->settingsButton.get());
    EXPECT_NE(waitFor<LevelScreenFootSpa>(0.1f), nullptr) << "the gear goes home";
    EXPECT_EQ(storedInt("nailPaint3"), 0) << "the toe chosen last is wiped";
    EXPECT_EQ(director()->getSceneStack().size(), 1u);
}

// Painted toes on the legs by real taps: the big toe painted with a stroke
// and a sticker, done, and shown on its nail; a design asks All Lost, closed;
// apply to both copies the painted toe to the right leg (the left one keeps
// it); a design there asks All Lost, yes wipes the copy and puts the design
// on; a toe of that leg asks Nail Lost, yes, and apply to all paints its five
// toes; the gear goes home, leaving the toe files of the toes still painted.
TEST_F(FootSpaRoad, APaintedToeOnTheLegCopiedWipedAndAFootPaintedWholeThenHome) {
    const std::string folder = writablePath();
    host.answer(hostclass::kBridge, "deleteFile", "(Ljava/lang/String;)V",
                [folder](const vx::host::Args& args) -> vx::host::Result {
                    if (!args.empty()) std::filesystem::remove(folder + args[0].text());
                    return {};
                });
    auto files = [&](int t) {
        int n = 0;
        for (const char* prefix : {"Image_Save_Hand_", "Image_PhotoSave_Hand", "Image_PhotoSave_Sticker"})
            n += std::filesystem::exists(folder + prefix + std::to_string(t) + ".png");
        return n;
    };
    LevelScreenFootSpa* hub = hubFromTheChooser();
    ASSERT_NE(hub, nullptr);
    PlayArea* legs = legsFromTheHub(hub);
    ASSERT_NE(legs, nullptr);
    using namespace leg;

    // The big toe: a stroke and a sticker, done.
    PlayArea1* toe = openToe(legs, 1);
    ASSERT_NE(toe, nullptr);
    tapItem(toe, toe::kPureStrip, 3);
    stroke(toe, {vx::Vec2(330, 640), vx::Vec2(360, 640), vx::Vec2(390, 640)});
    openCategory(toe, toe::kClipArt);
    ASSERT_NE(placeSticker(toe, 2), nullptr);
    tapOn(toe->doneButton.get());
    step(2);
    ASSERT_EQ(runningLayer<PlayArea>(), legs);
    vx::Sprite* painted = legs->paintedToeNails[0].get();
    ASSERT_NE(painted, nullptr) << "the painted toe shows on the leg";
    EXPECT_EQ(painted->getPosition(), legs->toeNails[kLeft][0]->getPosition());
    EXPECT_TRUE(painted->isVisible());
    ASSERT_NE(legs->paintedToeStickers[0], nullptr);
    EXPECT_EQ(files(1), 3);

    // A design asks first; close keeps the painting.
    pick(legs, 2, kDesignStrip, 1);
    ASSERT_NE(legs->popupYesButton, nullptr);
    EXPECT_EQ(legs->popupYesButton->getTag(), kAllLostYes);
    advance(0.35f);
    tapOn(legs->popupCloseButton.get());
    step();
    EXPECT_EQ(legs->leftBigToeDesignNo, 0);
    EXPECT_EQ(legs->paintedToeNails[0].get(), painted);

    // Apply to both: the right leg receives toe 1 as toe 6.
    tapOn(legs->applyBothButton.get());
    advance(0.35f);
    ASSERT_NE(legs->popupYesButton, nullptr);
    tapOn(legs->popupYesButton.get());
    step();
    ASSERT_EQ(legs->sideOnScreen(), kRight);
    ASSERT_NE(legs->paintedToeNails[5], nullptr) << "the copy on the receiving leg";
    EXPECT_EQ(legs->paintedToeNails[5]->getParent(), legs->rightLegLayer.get());
    EXPECT_NE(legs->paintedToeStickers[5], nullptr);
    EXPECT_EQ(files(6), 3);
    tapOn(legs->rightLegButton.get());
    ASSERT_EQ(legs->sideOnScreen(), kLeft);
    EXPECT_EQ(legs->paintedToeNails[0].get(), painted) << "the source leg keeps its toe";
    tapOn(legs->leftLegButton.get());
    ASSERT_EQ(legs->sideOnScreen(), kRight);

    // A design on the right leg: All Lost, yes wipes the copy and puts it on.
    advance(2.0f);
    pick(legs, 2, kDesignStrip, 2);
    ASSERT_NE(legs->popupYesButton, nullptr);
    EXPECT_EQ(legs->popupYesButton->getTag(), kAllLostYes);
    advance(0.35f);
    tapOn(legs->popupYesButton.get());
    step();
    EXPECT_EQ(legs->rightBigToeDesignNo, 2);
    EXPECT_EQ(legs->paintedToeNails[5], nullptr);
    EXPECT_EQ(files(6), 0);
    EXPECT_NE(legs->paintedToeNails[0], nullptr) << "the left leg untouched";

    // Toe 8: Nail Lost (the design), yes, then apply to all.
    tap(toePoint(legs, 8));
    step();
    ASSERT_NE(legs->popupYesButton, nullptr);
    EXPECT_EQ(legs->popupYesButton->getTag(), kNailLostYes);
    advance(0.35f);
    tapOn(legs->popupYesButton.get());
    step();
    toe = runningLayer<PlayArea1>();
    ASSERT_NE(toe, nullptr);
    advance(1.1f);
    tapItem(toe, toe::kPureStrip, 5);
    stroke(toe, {vx::Vec2(340, 600), vx::Vec2(420, 600)});
    tapOn(toe->applyAllButton.get());
    advance(2.1f);
    ASSERT_NE(toe->popupYes, nullptr);
    tapOn(toe->popupYes.get());
    step(2);
    ASSERT_EQ(runningLayer<PlayArea>(), legs);
    for (int t = 6; t <= 10; ++t) {
        SCOPED_TRACE(t);
        ASSERT_NE(legs->paintedToeNails[t - 1], nullptr) << "five painted toes";
        EXPECT_EQ(legs->paintedToeNails[t - 1]->getLocalZOrder(), 2);
        EXPECT_TRUE(legs->paintedToeNails[t - 1]->isVisible());
        EXPECT_EQ(files(t), 3);
    }

    tapOn(legs->settingsButton.get());
    EXPECT_NE(waitFor<LevelScreenFootSpa>(0.1f), nullptr) << "the gear goes home";
    EXPECT_EQ(files(8), 0) << "the toe chosen last is wiped";
    for (int t : {1, 6, 7, 9, 10}) EXPECT_EQ(files(t), 3) << t;
    for (int t : {2, 3, 4, 5}) EXPECT_EQ(files(t), 0) << t;
}

}  // namespace

// The series chooser (its thumbnails, home, the back key and its input
// delays) and the more-apps button with the host's picture.
#include <gtest/gtest.h>

#include <string>

#include "app/RoundFade.h"
#include "bride/LevelScreen.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/scene/Transition.h"
#include "footspa/LevelScreenFootSpa.h"
#include "front/Main_Scren.h"
#include "front/MoreAppBTNCommon.h"
#include "front/OtherLevelScreen.h"
#include "jewellery/jewlery_selection_phase.h"
#include "salon/Level_Screen.h"
#include "tests/front/FrontHarness.h"

namespace {

using vx::Vec2;

// Drives two scenes with simulated taps, key presses and stepped time, then judges them by the
// running scene, the listeners, the audio log and the recorded host calls. One fixture starts the
// series chooser; the other starts the more-apps layer alone and writes the picture files it
// watches. The more-apps tests set isMoreAppShowFromService and MoreAppPath before the layer is
// made, and may change the file afterwards. Delays are checked from both sides, just before and
// just after they end, so keep such pairs of advances in step when a delay changes.
class Chooser : public front_test::FrontHarness {
  protected:
    OtherLevelScreen* start() {
        runScene(OtherLevelScreen::createScene());
        return runningLayer<OtherLevelScreen>();
    }
};

TEST_F(Chooser, TheThumbnailsSitApartAndTapsWaitForTheirDelay) {
    OtherLevelScreen* chooser = start();
    // b starts at a + 1, so each of the six pairs is compared once and no thumbnail with itself.
    for (int a = 1; a <= 4; ++a)
        for (int b = a + 1; b <= 4; ++b)
            EXPECT_FALSE(chooser->thumbnail(a)->getBoundingBox().intersectsRect(
                chooser->thumbnail(b)->getBoundingBox()))
                << a << " and " << b;

    advance(2.0f);
    tapOn(chooser->thumbnail(3));
    EXPECT_TRUE(effectPlays("Other button.mp3").empty()) << "touch is off for 2.2 s";
    // 2.0 + 0.3 = 2.3 s, just past the 2.2 s. The single play counted below also shows that the
    // early tap was dropped, not kept for later.
    advance(0.3f);
    tapOn(chooser->thumbnail(3));
    EXPECT_EQ(effectPlays("Other button.mp3").size(), 1u);
}

TEST_F(Chooser, EachThumbnailAndHomeFadeIntoTheirScene) {
    struct Case {
        int thumbnail;  // 0: home
    };
    const Case cases[] = {{1}, {2}, {3}, {4}, {0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.thumbnail);
        // From the second case on a scene is already running, so the chooser replaces it. The step
        // lets the switch take effect before runningLayer looks.
        director()->replaceScene(OtherLevelScreen::createScene());
        step();
        OtherLevelScreen* chooser = runningLayer<OtherLevelScreen>();
        ASSERT_NE(chooser, nullptr);
        // Each case builds a new chooser with its own 2.2 s touch delay, so the wait is needed
        // every time.
        advance(2.3f);
        vx::Sprite* target = c.thumbnail ? chooser->thumbnail(c.thumbnail) : chooser->homeButton();
        tapOn(target);
        EXPECT_FALSE(dispatcher()->isEnabled()) << "the whole dispatcher is off";
        EXPECT_TRUE(target->getActionByTag(555) != nullptr) << "the tap squash";
        // A second tap on a different thumbnail (2 in the first case, otherwise 1) must not
        // redirect the switch. The scene checks at the end of the loop would show it if it did.
        tapOn(chooser->thumbnail(c.thumbnail == 1 ? 2 : 1));
        advance(0.35f);
        EXPECT_EQ(runningLayer<OtherLevelScreen>(), chooser);
        // The chooser still runs 0.35 s after the tap and the fade is running at 0.45 s, so the
        // switch has to fall between the two.
        advance(0.1f);
        auto* fade = dynamic_cast<vx::TransitionFade*>(running());
        ASSERT_NE(fade, nullptr);
        EXPECT_FLOAT_EQ(fade->getDuration(), 0.5f);
        // Outlasts the 0.5 s fade. Until then the running scene is the transition and runningLayer
        // would not find the target's layer.
        advance(0.55f);
        if (c.thumbnail == 1)
            EXPECT_NE(runningLayer<LevelScreen>(), nullptr) << "the bride hub itself";
        else if (c.thumbnail == 2)
            EXPECT_NE(runningLayer<jewlery_selection_phase>(), nullptr) << "the jewellery selection itself";
        else if (c.thumbnail == 3)
            EXPECT_NE(runningLayer<LevelScreenFootSpa>(), nullptr) << "the foot-spa hub itself";
        else if (c.thumbnail == 4)
            EXPECT_NE(runningLayer<Level_Screen>(), nullptr) << "the fourth series' hub itself";
        else
            EXPECT_NE(runningLayer<Main_Scren>(), nullptr);
        // The bride hub keeps input off for its first second, past the fade.
        if (c.thumbnail == 1) advance(0.5f);
        // The scenes share this dispatcher. If one left it off, the taps of the next case would go
        // nowhere.
        EXPECT_TRUE(dispatcher()->isEnabled());
    }
}

TEST_F(Chooser, TheBackKeyReturnsToTheMainMenuUnderARoundFadeAndStopsTheEffects) {
    OtherLevelScreen* chooser = start();
    // A looping effect does not end by itself, so when it is found silent after the second key
    // press, the key has stopped it.
    const unsigned loop = audio().playEffect("loop.mp3", true);
    pressKey();
    EXPECT_EQ(runningLayer<OtherLevelScreen>(), chooser) << "the key is off for 1 s";
    advance(1.0f);
    pressKey();
    EXPECT_FALSE(audio().isEffectPlaying(loop));
    // With both listeners off, another tap or key press during the one-second fade cannot start a
    // second scene change.
    EXPECT_FALSE(chooser->touchListener()->isEnabled());
    EXPECT_FALSE(chooser->keyListener()->isEnabled());
    auto* fade = dynamic_cast<TransitionRoundFade*>(running());
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->getDuration(), 1.0f);
    advance(1.05f);
    EXPECT_NE(runningLayer<Main_Scren>(), nullptr);
}

TEST_F(Chooser, TheMoreAppsButtonMovesTopRightAfterTwoSeconds) {
    OtherLevelScreen* chooser = start();
    vx::Sprite* button = chooser->moreApps()->imgMoreAppBTN();
    EXPECT_EQ(button->getPosition(), Vec2(MoreAppBTNCommon::kParked, MoreAppBTNCommon::kParked));
    advance(2.0f);
    // (668, 1060) in the coordinates of the button's parent, reached from the parked spot once the
    // 2 s are over.
    EXPECT_EQ(button->getPosition(), Vec2(768 - 100, 1024 + 36));
}

class MoreApps : public front_test::FrontHarness {
  protected:
    MoreAppBTNCommon* start() {
        // Tests that loop call this again while the last layer still runs, so later calls replace
        // the scene.
        if (running()) {
            director()->replaceScene(MoreAppBTNCommon::createScene());
            step();
        } else {
            runScene(MoreAppBTNCommon::createScene());
        }
        MoreAppBTNCommon* layer = runningLayer<MoreAppBTNCommon>();
        // Puts the button at a known point instead of its parked one, so that tests can tap it at
        // (200, 300).
        layer->imgMoreAppBTN()->setPosition(200, 300);
        return layer;
    }
    std::string writePicture(const std::string& name) {
        // The 80 by 60 pixels matter: the button takes its content size from the picture, and
        // tests compare against these numbers.
        const vx::Image image = solidImage(vx::Color4B(20, 200, 40, 255), 80, 60);
        const std::string path = writablePath() + name;
        EXPECT_TRUE(vx::savePNG(path, image.pixels.data(), image.width, image.height, {}));
        return path;
    }
    std::string writeBytes(const std::string& name, const std::string& bytes) {
        const std::string path = writablePath() + name;
        EXPECT_TRUE(vx::FileUtils::getInstance()->writeStringToFile(bytes, path));
        return path;
    }
};

TEST_F(MoreApps, StaysHiddenUntilTheHostAllowsItAndItsFileIsAPicture) {
    const std::string missing = writablePath() + "none.png";
    const std::string notAPicture = writeBytes("broken.png", "not a picture");
    struct Case {
        const char* what;
        bool allowed;
        std::string path;
    };
    // Each row breaks one condition. The first has a good picture without permission; the others
    // have permission without a usable picture file.
    const Case cases[] = {
        {"not allowed", false, writePicture("button.png")},
        {"no path", true, ""},
        {"a missing file", true, missing},
        {"an unreadable file", true, notAPicture},
        {"a packaged name", true, "MultiLanguage.plist"},
        {"a folder", true, writablePath()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        isMoreAppShowFromService = c.allowed;
        MoreAppPath = c.path;
        MoreAppBTNCommon* layer = start();
        step(3);
        EXPECT_FALSE(layer->imgMoreAppBTN()->isVisible());
        EXPECT_EQ(layer->imgMoreAppBTN()->getContentSize(), vx::Size());
        tap(Vec2(200, 300));
        // Host calls are not cleared between rows, so the zero covers the earlier rows too.
        EXPECT_EQ(hostCalls("MoreAppBTNOnClickListenerF"), 0u) << "no size, no tap";
    }
}

TEST_F(MoreApps, ShowsThePictureInTheFirstFrameAfterItExistsAndReportsTaps) {
    isMoreAppShowFromService = true;
    MoreAppPath = writablePath() + "more.png";
    MoreAppBTNCommon* layer = start();
    step(2);
    ASSERT_FALSE(layer->isShown());
    writePicture("more.png");
    // One frame is enough because the layer keeps looking for the file while the button is not
    // shown.
    step();
    ASSERT_TRUE(layer->isShown());
    EXPECT_TRUE(layer->imgMoreAppBTN()->isVisible());
    EXPECT_EQ(layer->imgMoreAppBTN()->getContentSize(), vx::Size(80, 60));

    vx::LogCapture log;
    tap(Vec2(200, 300));
    EXPECT_EQ(hostCalls("MoreAppBTNOnClickListenerF"), 1u);
    EXPECT_TRUE(log.contains("imgMoreAppBTN Touch"));
    // 100 to the right of the centre. The picture is 80 wide, so it ends at 240 and the count
    // stays at 1.
    tap(Vec2(300, 300));
    EXPECT_EQ(hostCalls("MoreAppBTNOnClickListenerF"), 1u);
}

TEST_F(MoreApps, AnUnreadablePictureIsTriedAgainOnlyOnceItChanges) {
    isMoreAppShowFromService = true;
    MoreAppPath = writeBytes("more.png", "half a download");
    vx::LogCapture log;
    MoreAppBTNCommon* layer = start();
    step(5);
    // Five frames and one log line: a file that failed is not read again each frame.
    EXPECT_EQ(log.count("cannot read the button picture"), 1u);
    EXPECT_FALSE(layer->isShown());
    // Overwrites the broken file under the same name, so only its changed contents can prompt the
    // new attempt.
    writePicture("more.png");
    step();
    EXPECT_TRUE(layer->isShown());
}

TEST_F(MoreApps, TheButtonTakesTapsWhereTheSquashedSceneShowsIt) {
    isMoreAppShowFromService = true;
    MoreAppPath = writePicture("more.png");
    runScene(Main_Scren::createScene());
    step(2);
    Main_Scren* menu = runningLayer<Main_Scren>();
    ASSERT_NE(menu, nullptr);
    vx::Sprite* button = menu->moreApps()->imgMoreAppBTN();
    ASSERT_TRUE(menu->moreApps()->isShown());
    const Vec2 onScreen = seen(button);
    // The picture reaches at most 30 below its centre. With the centre above 210, its lower edge
    // is above 180 and the tap at (100, 150) misses.
    EXPECT_GT(onScreen.y, 150 + 60) << "the squashes lift the point (100, 150) on screen";
    tap(Vec2(100, 150));
    EXPECT_EQ(hostCalls("MoreAppBTNOnClickListenerF"), 0u);
    tap(onScreen);
    EXPECT_EQ(hostCalls("MoreAppBTNOnClickListenerF"), 1u);
}

}  // namespace

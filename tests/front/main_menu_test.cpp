// The main menu: the play button's entrance and exits, the tap lock, the
// music switch, the title's timing, the privacy link, the back key, the
// twinkles and the reset of the fourth series' look.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/HostClasses.h"
#include "app/RoundFade.h"
#include "common/ParticleSetup.h"
#include "engine/platform/Application.h"
#include "engine/scene/Transition.h"
#include "front/Main_Scren.h"
#include "front/OtherLevelScreen.h"
#include "tests/front/FrontHarness.h"

namespace {

using vx::Vec2;

// Runs the main menu through its timed entrance and its ways out, reading results from the running
// scene, the audio log, the recorded host calls and the globals music and effects. Tests wait for
// a control to arrive, find it with seen() at that moment and tap there, because entrances and
// squashes move what the player sees. Globals that the menu reads on creation are set before
// start(). Where a test loops, start() replaces the running scene and the menu begins its timings
// anew.
class MainMenu : public front_test::FrontHarness {
  protected:
    // A new main menu, as the first scene or replacing the running one.
    Main_Scren* start() {
        // runScene serves for the first menu only. A later one replaces the running scene and
        // needs a step before runningLayer can find it.
        if (running()) {
            director()->replaceScene(Main_Scren::createScene());
            step();
        } else {
            runScene(Main_Scren::createScene());
        }
        Main_Scren* menu = runningLayer<Main_Scren>();
        EXPECT_NE(menu, nullptr);
        return menu;
    }
    static std::string pictureOf(vx::Sprite* sprite) {
        // A sprite without a texture gives an empty path instead of a null dereference.
        return sprite->getTexture() ? sprite->getTexture()->getPath() : "";
    }
};

TEST_F(MainMenu, PlayCanBeHitOnlyOnceItHasAppeared) {
    Main_Scren* menu = start();
    const Vec2 play = seen(menu->playButton());
    EXPECT_LT(play.y, 300) << "the layer's squash moves the button on screen";

    advance(0.9f);
    tap(play);
    EXPECT_TRUE(effectPlays("Other button.mp3").empty()) << "scale 0: nothing to hit";
    EXPECT_TRUE(menu->touchListener()->isEnabled());

    advance(0.2f);  // 1.1 s: scaling in
    ASSERT_GT(menu->playButton()->getScale(), 0);
    // The position is read again because the button is in the middle of its entrance.
    tap(seen(menu->playButton()));
    EXPECT_EQ(effectPlays("Other button.mp3").size(), 1u);
    EXPECT_FALSE(menu->touchListener()->isEnabled());
    EXPECT_FALSE(menu->keyListener()->isEnabled());
    EXPECT_TRUE(menu->isTapLocked());
    EXPECT_EQ(hostCalls("hideMore"), 3u) << "at creation, by the more-apps layer, and by play";

    advance(0.25f);
    EXPECT_EQ(effectPlays("PARTICLE 1.mp3").size(), 1u) << "the small burst 0.2 s after the tap";
}

TEST_F(MainMenu, PlayLeavesForTheChooserAfterTwoSeconds) {
    struct Case {
        bool fullAd;
        float fade;
        bool roundFade;
    };
    // Without the interstitial the menu leaves under a 0.6 s round fade; with it, under a plain
    // fade of 0.1 s.
    for (const Case c : {Case{false, 0.6f, true}, Case{true, 0.1f, false}}) {
        SCOPED_TRACE(c.fullAd ? "with the interstitial" : "without it");
        // The loop shares one recording host, so the ad count of each case has to start from zero.
        host.clearCalls();
        isshowFullAdAtLevelScreenFromService = c.fullAd;
        Main_Scren* menu = start();
        advance(1.5f);
        tap(seen(menu->playButton()));
        advance(1.95f);
        EXPECT_EQ(runningLayer<Main_Scren>(), menu);
        // 1.95 s after the tap the menu still runs; at 2.05 s the transition must have taken over.
        advance(0.1f);
        auto* transition = dynamic_cast<vx::TransitionScene*>(running());
        ASSERT_NE(transition, nullptr);
        EXPECT_FLOAT_EQ(transition->getDuration(), c.fade);
        // Together these two lines demand one kind of fade and rule out the other, so a wrong
        // choice fails even if its duration fits.
        EXPECT_EQ(dynamic_cast<TransitionRoundFade*>(running()) != nullptr, c.roundFade);
        EXPECT_EQ(dynamic_cast<vx::TransitionFade*>(running()) != nullptr, !c.roundFade);
        // An assertion that ends the test, since the next block reads entry 0 of the calls.
        ASSERT_EQ(hostCalls("showInterstitialAd"), c.fullAd ? 1u : 0u);
        if (c.fullAd) {
            EXPECT_EQ(host.callsTo("showInterstitialAd")[0].key.classPath, hostclass::kPromotion);
        }
        advance(c.fade + 0.05f);
        EXPECT_NE(runningLayer<OtherLevelScreen>(), nullptr);
    }
}

TEST_F(MainMenu, TheTapLockIgnoresASecondTapWithinASecondExceptAfterThePrivacyLink) {
    Main_Scren* menu = start();
    advance(2.5f);  // the switch has slid in
    ASSERT_EQ(music, 1);

    tap(seen(menu->musicSwitch()));
    EXPECT_EQ(music, 0);
    advance(0.5f);
    tap(seen(menu->musicSwitch()));
    EXPECT_EQ(music, 0) << "locked";
    // The locked tap is also silent: the one play belongs to the first tap.
    EXPECT_EQ(effectPlays("Other button.mp3").size(), 1u);

    // 1.1 s after the first tap, but only 0.6 s after the ignored one. That the switch works again
    // below shows that an ignored tap does not renew the lock.
    advance(0.6f);
    tap(seen(menu->privacyLabel()));
    EXPECT_EQ(vx::Application::getOpenedURLs().size(), 1u);
    tap(seen(menu->musicSwitch()));
    EXPECT_EQ(music, 1) << "the privacy link never locks";
}

TEST_F(MainMenu, ThePrivacyLinkAsksForThePolicyPageWithoutOpeningIt) {
    Main_Scren* menu = start();
    // Tapped without any wait: unlike the play button, the link can be used from the first frame.
    tap(seen(menu->privacyLabel()));
    // SetUp turned URL opening off, so the request is only recorded and can be read back here.
    const auto urls = vx::Application::getOpenedURLs();
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_EQ(urls[0], std::string("https://") + VX_PRIVACY_POLICY_HOST + "/home/privacy-policy");
    EXPECT_EQ(Main_Scren::privacyPolicyURL(), urls[0]);
    EXPECT_FALSE(menu->isTapLocked());
}

TEST_F(MainMenu, TheTitleTakesATapOnlyAfterFourSecondsAndAgainAfterItsCycle) {
    Main_Scren* menu = start();
    advance(3.9f);
    tap(seen(menu->title()));
    // The title's opacity doubles as its state: 255 means it takes a tap, 254 means it is waiting
    // or in its cycle.
    EXPECT_EQ(menu->title()->getOpacity(), 254);
    EXPECT_EQ(effectPlays("velmora.mp3").size(), 1u) << "only the voice at 1 s";

    // 3.9 + 0.2 = 4.1 s, just past the four seconds.
    advance(0.2f);
    ASSERT_EQ(menu->title()->getOpacity(), 255);
    const unsigned firstVoice = menu->titleVoiceId();
    tap(seen(menu->title()));
    ASSERT_EQ(effectPlays("velmora.mp3").size(), 2u);
    // Each play has its own ID, so a changed ID shows that the menu now holds the new voice and
    // not the one from its entrance.
    EXPECT_NE(menu->titleVoiceId(), firstVoice);
    EXPECT_EQ(menu->titleVoiceId(), effectPlays("velmora.mp3").back().id);
    EXPECT_EQ(menu->title()->getOpacity(), 254);
    EXPECT_FALSE(menu->touchListener()->isEnabled()) << "off for 2.5 s";
    advance(2.5f);
    EXPECT_TRUE(menu->touchListener()->isEnabled());

    advance(2.5f);  // 5 s after the tap: the cycle lasts 5.8 or 6.8 s
    tap(seen(menu->title()));
    EXPECT_EQ(effectPlays("velmora.mp3").size(), 2u);
    // 7 s after the tap, beyond the longer cycle of 6.8 s, so the title must be ready whichever
    // length was used.
    advance(2.0f);
    EXPECT_EQ(menu->title()->getOpacity(), 255);
    tap(seen(menu->title()));
    EXPECT_EQ(effectPlays("velmora.mp3").size(), 3u);
}

TEST_F(MainMenu, MusicSwitchedOffOnArrivalStartsSilentAndTheSwitchTurnsItOn) {
    music = 0;
    Main_Scren* menu = start();
    EXPECT_EQ(pictureOf(menu->musicSwitch()), Main_Scren::kMusicOffPicture);
    advance(0.8f);
    // With music off the track still plays, at volume 0. The switch then only has to raise the
    // volume, as the checks further down show.
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    EXPECT_EQ(audio().backgroundMusicFile(), "MAIN  SCRREN.mp3");
    EXPECT_EQ(audio().getBackgroundMusicVolume(), 0.0f);
    EXPECT_EQ(hostCalls("mainScreenTrue"), 1u);
    EXPECT_EQ(hostCalls("showMore"), 1u);

    // 0.8 + 1.7 = 2.5 s, the time the tap lock test also allows for the switch to slide in.
    advance(1.7f);
    tap(seen(menu->musicSwitch()));
    EXPECT_EQ(music, 1);
    EXPECT_EQ(audio().getBackgroundMusicVolume(), 1.0f);
    EXPECT_EQ(pictureOf(menu->musicSwitch()), Main_Scren::kMusicOnPicture);
}

TEST_F(MainMenu, EffectsSwitchedOffSilenceTheEffects) {
    // Set before start(), because the menu applies the setting to the effects volume as it is
    // created.
    effects = 0;
    start();
    EXPECT_EQ(audio().getEffectsVolume(), 0.0f);
}

TEST_F(MainMenu, TheBackKeyAsksTheHostFromOneSecondUntilPlay) {
    Main_Scren* menu = start();
    pressKey();
    // The back key's question reaches the host as a getInstance call, so its count tells how often
    // the key was accepted.
    EXPECT_EQ(hostCalls("getInstance"), 0u);
    advance(1.0f);
    pressKey();
    EXPECT_EQ(hostCalls("getInstance"), 1u);
    pressKey(vx::kKeyBack + 1);
    EXPECT_EQ(hostCalls("getInstance"), 1u) << "other keys do nothing";
    // 1.5 s in total, enough for the play button to have appeared. The tap on it turns the key
    // listener off, and the count stays at 1.
    advance(0.5f);
    tap(seen(menu->playButton()));
    pressKey();
    EXPECT_EQ(hostCalls("getInstance"), 1u);
}

TEST_F(MainMenu, OneTwinkleAtATimeInsideItsArea) {
    Main_Scren* menu = start();
    int shown = 0;
    // 720 frames, or 12 s at 60 frames per second, long enough for several twinkles.
    for (int frame = 0; frame < 60 * 12; ++frame) {
        step();
        int visible = 0;
        for (int i = 0; i < Main_Scren::kTwinkleCount; ++i) {
            vx::Sprite* t = menu->twinkle(i);
            if (!t->isVisible()) continue;
            ++visible;
            EXPECT_GE(t->getPositionX(), 100);
            EXPECT_LE(t->getPositionX(), 800);
            EXPECT_GE(t->getPositionY(), 100);
            EXPECT_LE(t->getPositionY(), 1200);
        }
        ASSERT_LE(visible, 1) << "frame " << frame;
        // At most one twinkle is visible per frame, so this sum is the number of frames that
        // showed one.
        shown += visible;
    }
    // At the slowest, 1 s in 3, twelve seconds give about 240 visible frames. The limit of 180
    // leaves room for a late start.
    EXPECT_GT(shown, 60 * 3) << "a twinkle shows for 1 s of every 2 or 3";
}

TEST_F(MainMenu, EachArrivalResetsTheFourthSeriesLook) {
    // The second pass spoils the arrays again, so a reset made only for the first menu would fail.
    for (int arrival = 0; arrival < 2; ++arrival) {
        SCOPED_TRACE(arrival);
        // One entry in each of the four arrays gets a value other than its reset value; otherwise
        // the checks could pass without any reset.
        Menage_ALl_Item[5] = 3;
        Color_Piker[29] = 1.5f;
        isToolDone[49] = true;
        ToolDone[0] = 4;
        director()->replaceScene(Main_Scren::createScene());
        step();
        // The reset value differs by array: 50 here, then 0.2, false and 0. Whole arrays are
        // checked, so a reset that skips an end entry such as isToolDone[49] is noticed.
        EXPECT_TRUE(std::all_of(std::begin(Menage_ALl_Item), std::end(Menage_ALl_Item),
                                [](int v) { return v == 50; }));
        EXPECT_TRUE(
            std::all_of(std::begin(Color_Piker), std::end(Color_Piker), [](float v) { return v == 0.2f; }));
        EXPECT_TRUE(std::none_of(std::begin(isToolDone), std::end(isToolDone), [](bool v) { return v; }));
        EXPECT_TRUE(std::all_of(std::begin(ToolDone), std::end(ToolDone), [](int v) { return v == 0; }));
    }
}

}  // namespace

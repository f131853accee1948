// The road a new player walks from start-up: splash, main menu, the series
// chooser, each series' entry and back, with real taps where things show.
#include <gtest/gtest.h>

#include <string>

#include "app/SalonApp.h"
#include "bride/LevelScreen.h"
#include "engine/platform/UserDefault.h"
#include "footspa/LevelScreenFootSpa.h"
#include "front/Main_Scren.h"
#include "front/OtherLevelScreen.h"
#include "front/SplashScreen.h"
#include "jewellery/jewlery_selection_phase.h"
#include "salon/Level_Screen.h"
#include "tests/front/FrontHarness.h"

namespace {

// Fixture for walking the game by time and taps: scene changes are noticed by polling the running
// layer's type, so a test gives a time limit and not an exact frame.
class Road : public front_test::FrontHarness {
  protected:
    // Steps until the running scene's layer is a T (at most `seconds`).
    template <class T>
    T* waitFor(float seconds) {
        // The look comes before the step, so a layer that is already up is returned without moving
        // time on. The look after the loop covers the last step; null then means the time ran out.
        for (int frame = 0; frame < framesFor(seconds); ++frame) {
            if (T* layer = runningLayer<T>()) return layer;
            step();
        }
        return runningLayer<T>();
    }
    // From the main menu to the series chooser. Null when the chooser is not up within 2.8 s, so
    // callers assert before using it.
    OtherLevelScreen* play(Main_Scren* menu) {
        advance(1.5f);
        tapOn(menu->playButton());
        return waitFor<OtherLevelScreen>(2.8f);
    }
};

TEST_F(Road, SplashMainMenuChooserEveryEntryAndBack) {
    ASSERT_TRUE(startGame());
    step();
    ASSERT_NE(runningLayer<SplashScreen>(), nullptr);
    EXPECT_EQ(running()->getScaleY(), 1.0f);

    Main_Scren* menu = waitFor<Main_Scren>(1.1f);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(running()->getScaleY(), 1.0f) << "arrives with the stored 1.0";
    // The stored ratio changes along with the scene's scale here, and the scenes after this one
    // arrive already squashed, which the loop checks for the chooser and for the entry it opens.
    step();
    EXPECT_FLOAT_EQ(running()->getScaleY(), kBannerSquash) << "squashed one frame later";
    EXPECT_FLOAT_EQ(vx::UserDefault::getInstance()->getFloatForKey(kScaleRatioKey), kBannerSquash);

    OtherLevelScreen* chooser = play(menu);
    ASSERT_NE(chooser, nullptr);
    const char* entries[] = {"LevelScreen", "jewlery_selection_phase", "LevelScreenFootSpa", "Level_Screen"};
    // Thumbnails count from 1 and the trace names from 0, hence n - 1. A round must end with the
    // chooser that is then running, because the next round taps that one.
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(entries[n - 1]);
        EXPECT_FLOAT_EQ(running()->getScaleY(), kBannerSquash);
        advance(2.3f);
        tapOn(chooser->thumbnail(n));
        // A fixed second with no polling: the entry must be the running layer by then.
        advance(1.0f);
        if (n == 1) {
            auto* brideHub = runningLayer<LevelScreen>();
            ASSERT_NE(brideHub, nullptr) << "the bride hub itself";
            EXPECT_FLOAT_EQ(running()->getScaleY(), kBannerSquash);
            advance(2.0f);  // its input wait
            tapOn(brideHub->homeButton());
            chooser = waitFor<OtherLevelScreen>(0.3f);
            ASSERT_NE(chooser, nullptr);
            continue;
        }
        if (n == 2) {
            auto* selection = runningLayer<jewlery_selection_phase>();
            ASSERT_NE(selection, nullptr) << "the jewellery selection itself";
            EXPECT_FLOAT_EQ(running()->getScaleY(), kBannerSquash);
            advance(2.0f);  // its back button pops in
            tapOn(selection->Back_Item.get());
            chooser = waitFor<OtherLevelScreen>(1.2f);
            ASSERT_NE(chooser, nullptr);
            continue;
        }
        if (n == 3) {
            auto* footSpaHub = runningLayer<LevelScreenFootSpa>();
            ASSERT_NE(footSpaHub, nullptr) << "the foot-spa hub itself";
            EXPECT_FLOAT_EQ(running()->getScaleY(), kBannerSquash);
            tapOn(footSpaHub->backButton());  // its touches work at once
            chooser = waitFor<OtherLevelScreen>(0.6f);
            ASSERT_NE(chooser, nullptr);
            continue;
        }
        // Only n == 4 gets here, as the three branches above end in continue.
        auto* salonHub = runningLayer<Level_Screen>();
        ASSERT_NE(salonHub, nullptr) << "the fourth series' hub itself";
        EXPECT_FLOAT_EQ(running()->getScaleY(), kBannerSquash);
        advance(2.0f);  // its input wait
        tapOn(salonHub->homeButton());
        chooser = waitFor<OtherLevelScreen>(0.3f);
        ASSERT_NE(chooser, nullptr);
    }

    advance(2.3f);
    tapOn(chooser->homeButton());
    menu = waitFor<Main_Scren>(1.0f);
    ASSERT_NE(menu, nullptr);
    // The second visit is there for the back key, since the first one left by the home button.
    chooser = play(menu);
    ASSERT_NE(chooser, nullptr);
    advance(1.0f);
    pressKey();
    EXPECT_NE(waitFor<Main_Scren>(1.1f), nullptr) << "the back key";

    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    EXPECT_EQ(audio().backgroundMusicFile(), Main_Scren::kTitleMusic);
}

}  // namespace

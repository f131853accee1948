// Start-up: the init entry, the launch sequence and its stored settings, the
// screen classes, and going to the background and back.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "app/Globals.h"
#include "app/SalonApp.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/platform/UserDefault.h"
#include "engine/platform/host/InProcessHost.h"
#include "front/SplashScreen.h"
#include "tests/support/GLHarness.h"

namespace {

using vx::UserDefault;

// Start-up writes process-wide globals, so they are put back both before and after each test;
// otherwise one test's language or scale would show up in the next.
class Launch : public vx::test::GLHarness {
  protected:
    void SetUp() override {
        GLHarness::SetUp();
        restoreLoadTimeGlobals();
    }
    void TearDown() override {
        GLHarness::TearDown();
        restoreLoadTimeGlobals();
    }
    static UserDefault* store() { return UserDefault::getInstance(); }

    // A member, so it exists before SetUp and is still there while TearDown takes the scenes down.
    vx::host::RecordingHost host;
};

TEST_F(Launch, FirstRunOnAFreshStore) {
    // Marks entries 1 to 3 with values of their own, to tell entries that start-up leaves alone
    // from those it writes.
    SelectedItemDs[1] = 7;
    SelectedItemDs[2] = 8;
    SelectedItemDs[3] = 9;
    ASSERT_TRUE(startGame());

    EXPECT_EQ(LanguageID, 13);
    EXPECT_EQ(Pendent_selected, 0);
    EXPECT_TRUE(isIphone5);
    EXPECT_FALSE(isIphone6);
    EXPECT_EQ(I5_Height, 120);
    EXPECT_FLOAT_EQ(scaleY, 0.82f);
    EXPECT_TRUE(
        std::all_of(std::begin(Color_Piker), std::end(Color_Piker), [](float v) { return v == 0.0f; }));
    EXPECT_TRUE(
        std::all_of(std::begin(Menage_ALl_Item), std::end(Menage_ALl_Item), [](int v) { return v == 50; }));
    // Entries 1 to 3 keep the 7, 8 and 9 set above; the others are start-up's own values, with 0
    // at entry 5 among the 16s.
    const int dress[10] = {10, 7, 8, 9, 16, 0, 16, 16, 16, 16};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(SelectedItemDs[i], dress[i]) << "entry " << i;

    // Fatal checks here and on the type below, because the lines after them dereference the
    // pointer and read the value as a vector.
    ASSERT_NE(towerPositions, nullptr);
    const vx::Value& play = (*towerPositions)["Play"];
    ASSERT_EQ(play.getType(), vx::Value::Type::VECTOR);
    EXPECT_GE(play.asValueVector().size(), 14u);

    EXPECT_FALSE(director()->isDisplayStats());
    EXPECT_DOUBLE_EQ(director()->getAnimationInterval(), 1.0 / 60);
    EXPECT_EQ(director()->getWinSize(), vx::Size(768, 1024));
    // Exact fit stretches the design size over the whole surface, so the window size stays 768 by
    // 1024 whatever the pixels are.
    EXPECT_EQ(view()->getResolutionPolicy(), vx::ResolutionPolicy::ExactFit);

    // Every write was flushed: a restart of the store sees them all.
    UserDefault::reopen();
    EXPECT_EQ(store()->getIntegerForKey("SpineIndex"), 1);
    EXPECT_EQ(store()->getIntegerForKey("SpineResetData"), 1000);
    EXPECT_FLOAT_EQ(store()->getFloatForKey("AdScaleRatio"), 1.0f);
    EXPECT_FLOAT_EQ(store()->getFloatForKey("Scale_Ratio"), 1.0f);
    // False could also be what a missing key reads as, so the key's presence is checked first and
    // the read below passes true as its default.
    ASSERT_TRUE(store()->hasKey("Ad_Gravity_Bottom"));
    EXPECT_FALSE(store()->getBoolForKey("Ad_Gravity_Bottom", true));
}

TEST_F(Launch, MakesItsOwnViewWhenThereIsNone) {
    // Removes the view the harness made, so start-up has to create one.
    vx::GLView::destroyInstance();
    ASSERT_TRUE(startGame());
    vx::GLView* made = vx::GLView::getInstance();
    ASSERT_NE(made, nullptr);
    ASSERT_NE(made->getWindow(), nullptr);
    EXPECT_STREQ(SDL_GetWindowTitle(made->getWindow()), kViewName);
    // The global takes the width of the frame in pixels, not the design width of 768.
    EXPECT_EQ(GlobalSizeX, made->getFrameSize().width);
    EXPECT_EQ(made->getDesignResolutionSize(), vx::Size(768, 1024));
    step();
    EXPECT_NE(director()->getRunningScene(), nullptr);
}

TEST_F(Launch, TheSplashRunsFirstWithoutTransition) {
    ASSERT_TRUE(startGame());
    step();
    vx::Scene* running = director()->getRunningScene();
    ASSERT_NE(running, nullptr);
    EXPECT_FALSE(running->isTransition());
    // Checked fatally before the first child is indexed.
    ASSERT_EQ(running->getChildrenCount(), 1u);
    EXPECT_NE(dynamic_cast<SplashScreen*>(running->getChildren()[0]), nullptr);
    EXPECT_EQ(director()->getSceneStack().size(), 1u);
}

// Atlas names are stored under number keys from 1000 up, and SpineResetData holds the key after
// the last one. With 1003 stored, keys 1000, 1001 and 1002 are read and their flags cleared; key
// 1003 is past the end, so the Witch_story flag stays true. Both counters then return to their
// first-run values, 1000 and 1.
TEST_F(Launch, ClearsTheSkeletonFlagsOfTheAtlasesCachedLastRun) {
    const char* names[] = {"Hair_.atlas", "jewellery.atlas", "Prince.atlas", "Witch_story.atlas"};
    for (int i = 0; i < 4; ++i) {
        store()->setStringForKey(std::to_string(1000 + i), names[i]);
        store()->setBoolForKey(std::string("SpineDataFlag_") + names[i], true);
    }
    store()->setIntegerForKey("SpineResetData", 1003);
    store()->setIntegerForKey("SpineIndex", 4);
    ASSERT_TRUE(startGame());

    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(store()->getBoolForKey(std::string("SpineDataFlag_") + names[i]));
    EXPECT_TRUE(store()->getBoolForKey("SpineDataFlag_Witch_story.atlas")) << "key 1003 is not a cached name";
    EXPECT_EQ(store()->getIntegerForKey("SpineResetData"), 1000);
    EXPECT_EQ(store()->getIntegerForKey("SpineIndex"), 1);
}

TEST_F(Launch, PendantComesFromTheStore) {
    store()->setIntegerForKey("b", 6);
    ASSERT_TRUE(startGame());
    EXPECT_EQ(Pendent_selected, 6);
}

// The stored ID 41 counts only with its flag true. With the flag false, or with nothing stored,
// the language is 13.
TEST_F(Launch, LanguageFollowsTheStoredChoiceOnlyWhenFlagged) {
    struct Case {
        bool stored;
        bool flag;
        int expected;
    };
    for (const Case c : {Case{true, true, 41}, Case{true, false, 13}, Case{false, false, 13}}) {
        director()->reset();
        // The reopened store reads its file, so without this removal the last case would still
        // find the values of the cases before it.
        std::filesystem::remove(store()->getFilePath());
        UserDefault::reopen();
        if (c.stored) {
            store()->setBoolForKey("IsLocalAppLanguage", c.flag);
            store()->setIntegerForKey("MyMultiLanguageID", 41);
        }
        // A value start-up never gives in these cases, so a result left from the previous round
        // cannot pass.
        LanguageID = -1;
        ASSERT_TRUE(startGame());
        EXPECT_EQ(LanguageID, c.expected) << "stored " << c.stored << " flag " << c.flag;
    }
}

TEST_F(Launch, EntryKeepsOneApplicationAndSetsTheContextAttributes) {
    initSalonApp();
    SalonApp* first = salonApp();
    ASSERT_NE(first, nullptr);
    initSalonApp();
    EXPECT_NE(salonApp(), nullptr);
    // After a second entry call the engine and the game still agree on which object is the
    // application.
    EXPECT_EQ(vx::Application::getInstance(), salonApp());

    // Sets a depth of 16 and 4 samples first, so the 24 and 0 expected below can only come from
    // initGLContextAttrs.
    vx::GLContextAttrs other;
    other.depthBits = 16;
    other.multisamplingCount = 4;
    vx::Application::setGLContextAttrs(other);
    salonApp()->initGLContextAttrs();
    const vx::GLContextAttrs a = vx::Application::getGLContextAttrs();
    EXPECT_EQ(a.redBits, 8);
    EXPECT_EQ(a.greenBits, 8);
    EXPECT_EQ(a.blueBits, 8);
    EXPECT_EQ(a.alphaBits, 8);
    EXPECT_EQ(a.depthBits, 24);
    EXPECT_EQ(a.stencilBits, 8);
    EXPECT_EQ(a.multisamplingCount, 0);
}

TEST_F(Launch, BackgroundSilencesAndForegroundFollowsTheSwitches) {
    struct Case {
        // Each switch is 0 or 1 and serves directly as the volume too.
        int music, effects;
    };
    vx::AudioEngine& audio = vx::AudioEngine::getInstance();
    ASSERT_TRUE(startGame());
    for (const Case c : {Case{1, 1}, Case{0, 1}, Case{1, 0}, Case{0, 0}}) {
        SCOPED_TRACE(testing::Message() << "music " << c.music << " effects " << c.effects);
        ::music = c.music;
        ::effects = c.effects;
        audio.setBackgroundMusicVolume(c.music);
        audio.setEffectsVolume(c.effects);
        audio.playBackgroundMusic("MAIN  SCRREN.mp3", true);
        // Looped, so the effect cannot run out by itself before its paused and playing states are
        // checked.
        const unsigned loop = audio.playEffect("Shower.mp3", true);

        salonApp()->applicationDidEnterBackground();
        EXPECT_TRUE(director()->isPaused());
        EXPECT_TRUE(audio.isEffectPaused(loop));
        // Both volumes go to zero whatever the switches say; coming back sets each to 1 or 0 from
        // its own switch.
        EXPECT_EQ(audio.getEffectsVolume(), 0.0f);
        EXPECT_EQ(audio.getBackgroundMusicVolume(), 0.0f);
        EXPECT_TRUE(audio.isBackgroundMusicPlaying()) << "silenced, not stopped";

        salonApp()->applicationWillEnterForeground();
        EXPECT_FALSE(director()->isPaused());
        EXPECT_TRUE(audio.isEffectPlaying(loop));
        EXPECT_EQ(audio.getBackgroundMusicVolume(), c.music ? 1.0f : 0.0f);
        EXPECT_EQ(audio.getEffectsVolume(), c.effects ? 1.0f : 0.0f);
        // Ends this round's loop, so that the next case has only its own effect to look at.
        audio.stopAllEffects();
    }
}

// The surface sizes start-up tells apart, in pixels before the design size.
struct Screen {
    int width, height;
    bool iphone6;
};

// The harness asks for the view size through these overrides, so each parameter gives a surface of
// that size before start-up measures it.
class LaunchOnScreen : public Launch, public testing::WithParamInterface<Screen> {
  protected:
    int viewWidth() const override { return GetParam().width; }
    int viewHeight() const override { return GetParam().height; }
};

TEST_P(LaunchOnScreen, ClassifiesTheSurface) {
    const Screen s = GetParam();
    ASSERT_TRUE(startGame());
    EXPECT_EQ(GlobalSizeX, s.width);
    EXPECT_EQ(GlobalSizeY, s.height);
    EXPECT_EQ(isIphone6, s.iphone6);
    // Only this scale follows the classification: 750 by 1334 gives 0.78 and 751 by 1334 gives
    // 0.82. The iPhone 5 flag and its height of 120 hold for each size here.
    EXPECT_FLOAT_EQ(scaleY, s.iphone6 ? 0.78f : 0.82f);
    EXPECT_TRUE(isIphone5);
    EXPECT_EQ(I5_Height, 120);
    EXPECT_EQ(director()->getWinSize(), vx::Size(768, 1024));
}

// Two sizes count as iPhone 6, each in both orientations. The 751 wide surface is one pixel off,
// which shows that the match is exact and not a range.
INSTANTIATE_TEST_SUITE_P(Sizes, LaunchOnScreen,
                         testing::Values(Screen{750, 1334, true}, Screen{1334, 750, true},
                                         Screen{1242, 2208, true}, Screen{2208, 1242, true},
                                         Screen{1080, 1920, false}, Screen{751, 1334, false}),
                         [](const testing::TestParamInfo<Screen>& info) {
                             // Test names may hold only letters, digits and underscores, hence the
                             // x between the numbers, as in 750x1334.
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace

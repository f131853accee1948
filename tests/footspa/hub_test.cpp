// The foot-spa hub: its pictures and squash, the three tap tests, the wait
// before it leaves, the back button's advertisement and fade, the back key.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/Texture2D.h"
#include "engine/scene/Transition.h"
#include "footspa/InjuryView.h"
#include "footspa/LevelScreenFootSpa.h"
#include "footspa/PlayArea.h"
#include "front/OtherLevelScreen.h"
#include "tests/footspa/FootSpaHarness.h"

namespace {

using vx::Vec2;

class Hub : public footspa_test::FootSpaHarness {
  protected:
    // The 0.4 s wait starts in the frame after the tap: the hub is still
    // shown this many frames after the tap's, and gone one frame later.
    static constexpr int kWaitFrames = 23;

    // Only the end of the path is compared, so the folder in front of the picture's name does not
    // matter. A null sprite, or a sprite without a texture, gives false instead of a crash.
    static bool shows(vx::Sprite* sprite, const std::string& picture) {
        return sprite && sprite->getTexture() && sprite->getTexture()->getPath().ends_with(picture);
    }
    // Whether a fade of that length into anything is running.
    bool fading(float seconds) const {
        // The cast gives null when the running scene is not a fade, so the answer is then false.
        // The length is compared exactly, so callers pass the same float the transition was made
        // with, such as 0.5f or 0.1f.
        auto* fade = dynamic_cast<vx::TransitionFade*>(running());
        return fade && fade->getDuration() == seconds;
    }
};

TEST_F(Hub, FourSpritesInOrderOnALayerSquashedToFourFifths) {
    LevelScreenFootSpa* hub = enterHub();
    ASSERT_NE(hub, nullptr);
    // The layer's squash reaches its children too. The background's own 1.25 undoes it (0.8 * 1.25
    // = 1), so it keeps its full height while the button and the two levels, at scale 1, show at
    // four fifths.
    EXPECT_FLOAT_EQ(hub->getScaleY(), 0.8f);
    EXPECT_EQ(hub->getScaleX(), 1.0f);
    struct Case {
        vx::Sprite* sprite;
        const char* picture;
        Vec2 position;
        float scaleX, scaleY;
    };
    const Case cases[] = {
        {hub->background(), "LevelScreenBg.png", {384, 512}, 1, 1.25f},
        {hub->backButton(), "Setting_7.png", {65, 1044}, 1, 1},
        {hub->level(1), "LevlScreen_Lvl1.png", {394, 744}, 1, 1},
        {hub->level(2), "LevlScreen_Lvl2.png", {394, 256}, 1, 1},
    };
    const auto& children = hub->getChildren();
    // This must stop the test on a wrong count, because the loop below indexes children 0 to 3
    // without a further check.
    ASSERT_EQ(children.size(), 4u);
    for (std::size_t k = 0; k < 4; ++k) {
        const Case& c = cases[k];
        SCOPED_TRACE(c.picture);
        EXPECT_EQ(children[k], c.sprite) << "drawn in this order";
        EXPECT_TRUE(shows(c.sprite, c.picture));
        EXPECT_EQ(c.sprite->getPosition(), c.position);
        EXPECT_EQ(c.sprite->getScaleX(), c.scaleX);
        EXPECT_EQ(c.sprite->getScaleY(), c.scaleY);
        EXPECT_EQ(c.sprite->getLocalZOrder(), 0);
    }
    // With the three boxes apart, a tap on the middle of one picture can answer for that picture
    // alone. The tests that expect exactly one click rest on this.
    for (int a = 1; a <= 2; ++a)
        EXPECT_FALSE(hub->level(a)->getBoundingBox().intersectsRect(hub->backButton()->getBoundingBox()));
    EXPECT_FALSE(hub->level(1)->getBoundingBox().intersectsRect(hub->level(2)->getBoundingBox()));
}

TEST_F(Hub, OnlyLevelOnesHeightFollowsTheWindow) {
    // The taller size has to be in place while the hub is built. It is put back straight after,
    // before the first assertion that can leave the test, so that a failure here does not pass
    // 1280 on to later tests.
    director()->setDesignSize(vx::Size(768, 1280));
    LevelScreenFootSpa* hub = enterHub();
    director()->setDesignSize(vx::Size(768, 1024));
    ASSERT_NE(hub, nullptr);
    EXPECT_FLOAT_EQ(hub->level(1)->getPositionX(), 394);
    // Level 1 moves in proportion: 744 * 1280 / 1024 = 930. The back button keeps its 20 units
    // above the top edge (1044 becomes 1300), the background stays in the middle (1280 / 2 = 640),
    // and level 2 keeps its fixed 256.
    EXPECT_FLOAT_EQ(hub->level(1)->getPositionY(), 744 * 1280 / 1024.0f);
    EXPECT_EQ(hub->level(2)->getPosition(), Vec2(394, 256));
    EXPECT_EQ(hub->backButton()->getPosition(), Vec2(65, 1300));
    EXPECT_EQ(hub->background()->getPosition(), Vec2(384, 640));
}

TEST_F(Hub, AMissPlaysNothingAndLeavesInputOn) {
    LevelScreenFootSpa* hub = enterHub();
    for (const Vec2& miss : {Vec2(720, 500), Vec2(384, 505), Vec2(20, 20)}) {
        SCOPED_TRACE(miss.x);
        tap(miss);
        // The stored point is in the layer's own space, so the window point has to be converted
        // before comparing: the layer is squashed and the two differ.
        EXPECT_EQ(hub->touchPoint(), hub->convertToNodeSpace(miss)) << "the touch is taken all the same";
    }
    EXPECT_EQ(clicks(), 0u);
    EXPECT_TRUE(hub->touchListener()->isEnabled());
    EXPECT_TRUE(dispatcher()->isEnabled());
    // A full second is well past the 0.4 s wait, so a departure wrongly started by one of the
    // misses would have shown by now.
    advance(1.0f);
    EXPECT_EQ(runningLayer<LevelScreenFootSpa>(), hub);
}

TEST_F(Hub, ALevelClicksOnceSquashesAndFadesInFourTenthsLater) {
    struct Case {
        int level;
        bool injuryCare;  // else the leg-decoration stand-in
    };
    for (const Case& c : {Case{1, true}, Case{2, false}}) {
        SCOPED_TRACE(c.level);
        LevelScreenFootSpa* hub = enterHub();
        vx::Sprite* picture = hub->level(c.level);
        tapOn(picture);
        EXPECT_EQ(clicks(), 1u);
        EXPECT_NE(picture->getActionByTag(555), nullptr) << "the tap squash";
        EXPECT_FALSE(hub->touchListener()->isEnabled());
        EXPECT_FALSE(dispatcher()->isEnabled());
        dispatcher()->setEnabled(true);  // a second tap must not get through the listener either
        tapOn(picture);
        // 3 - level names the other picture: 1 gives 2 and 2 gives 1.
        tapOn(hub->level(3 - c.level));
        dispatcher()->setEnabled(false);
        EXPECT_EQ(clicks(), 1u);

        // 0.4 s is 24 frames at 60 a second. The two extra taps used two, these 21 bring the count
        // to 23, and the single step below is the 24th, in which the fade begins.
        step(kWaitFrames - 2);  // the two taps took a frame each
        EXPECT_EQ(runningLayer<LevelScreenFootSpa>(), hub) << "still waiting";
        step();
        ASSERT_TRUE(fading(0.5f));
        if (c.injuryCare) {
            EXPECT_NE(waitFor<InjuryView>(0.55f), nullptr);
        } else {
            EXPECT_NE(waitFor<PlayArea>(0.55f), nullptr);
        }
        EXPECT_TRUE(dispatcher()->isEnabled());
        // The click count is read from the log, so it is emptied for the next round to expect 1
        // again.
        audio().log().clear();
    }
}

TEST_F(Hub, EachPictureIsTestedOnItsOwn) {
    LevelScreenFootSpa* hub = enterHub();
    // Both pictures now lie under one point. The hit tests do not exclude each other, so a single
    // touch gives two clicks and two squashes.
    hub->level(2)->setPosition(hub->level(1)->getPosition());
    tapOn(hub->level(1));
    EXPECT_EQ(clicks(), 2u) << "one touch on two pictures answers for both";
    EXPECT_NE(hub->level(1)->getActionByTag(555), nullptr);
    EXPECT_NE(hub->level(2)->getActionByTag(555), nullptr);
}

TEST_F(Hub, BackAsksForTheAdAndFadesToAChooserThatTakesTouches) {
    LevelScreenFootSpa* hub = enterHub();
    tapOn(hub->backButton());
    EXPECT_EQ(clicks(), 1u);
    step(kWaitFrames);
    EXPECT_EQ(hostCalls("showInterstitialAd"), 0u);
    step();
    // The advertisement is asked for in the very frame the fade starts, not at the tap: nothing
    // after 23 frames, one call after the 24th.
    EXPECT_EQ(hostCalls("showInterstitialAd"), 1u);
    ASSERT_TRUE(fading(0.1f));
    OtherLevelScreen* chooser = waitFor<OtherLevelScreen>(0.2f);
    ASSERT_NE(chooser, nullptr);
    EXPECT_TRUE(dispatcher()->isEnabled()) << "the fade gives input back";
    advance(2.3f);
    tapOn(chooser->thumbnail(3));
    // The log was not cleared on the way, so this is the back button's click plus the thumbnail's.
    EXPECT_EQ(clicks(), 2u);
    EXPECT_NE(waitFor<LevelScreenFootSpa>(1.0f), nullptr) << "and round again";
}

TEST_F(Hub, TheBackKeyDoesNothingBeforeOrAfterTheFirstSecond) {
    LevelScreenFootSpa* hub = enterHub();
    EXPECT_FALSE(hub->keyListener()->isEnabled());
    pressKey();
    // The listener is looked at just before and just after one second, with a couple of frames of
    // slack so that rounding in the summed frame times cannot decide the result.
    advance(1.0f - 2 * kFrame);
    EXPECT_FALSE(hub->keyListener()->isEnabled());
    step(2);
    EXPECT_TRUE(hub->keyListener()->isEnabled());
    pressKey();
    // Half a second outlasts the 0.4 s wait that a tap would have started, so a key press that led
    // anywhere would have left the hub or turned its touches off.
    advance(0.5f);
    EXPECT_EQ(runningLayer<LevelScreenFootSpa>(), hub);
    EXPECT_TRUE(hub->touchListener()->isEnabled());
    EXPECT_EQ(clicks(), 0u);
}

TEST_F(Hub, ItsVoiceIsAnEmptyNameAtOneSecond) {
    enterHub();
    auto voices = [] { return effectPlays("").size(); };
    advance(1.0f - 2 * kFrame);
    EXPECT_EQ(voices(), 0u);
    step(2);
    EXPECT_EQ(voices(), 1u);
    // A second full second shows that the voice is started once and is not repeated.
    advance(1.0f);
    EXPECT_EQ(voices(), 1u);
}

}  // namespace

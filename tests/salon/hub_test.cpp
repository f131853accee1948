// The fourth series' hub: its layout and input waits, the level taps (one
// scene replacement each, everything of the hub switched off), home, the
// parked back button and the members nothing in the hub calls.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/RoundFade.h"
#include "common/ParticleSetup.h"
#include "engine/scene/Transition.h"
#include "front/MoreAppBTNCommon.h"
#include "front/OtherLevelScreen.h"
#include "tests/salon/MakeupHarness.h"

namespace {

using vx::Sprite;
using vx::Vec2;

// Enters the hub, taps its pictures and buttons, and judges the outcome by the scene now running,
// the listeners, the pending timers and the logs of sounds and host calls. The hub opens its input
// in stages over the first two seconds, so tests that tap usually advance 2.1 s first. A level tap
// or home then switches the hub's listeners off and starts a transition. The layer is squashed
// vertically, so points in layer coordinates are converted before they are used as touches.
class Hub : public makeup_test::MakeupHarness {
  protected:
    // Where a node shows in the window for a point of the hub layer.
    Vec2 onScreen(const Vec2& layerPoint) const { return hub->convertToWorldSpace(layerPoint); }
};

TEST_F(Hub, BuildsItsLayoutUnderTheSquashAndMarksTheMainScreen) {
    // Both flags start at the opposite of what is expected, so the checks prove that entering the
    // hub writes them.
    isMainScreen = false;
    isLevelScreen = true;
    enterHub();
    EXPECT_TRUE(isMainScreen);
    EXPECT_FALSE(isLevelScreen);
    EXPECT_FLOAT_EQ(hub->getScaleY(), 0.8f);
    EXPECT_EQ(hub->innerFlowers()->getPosition(), Vec2(384, 442));
    EXPECT_EQ(hub->homeButton()->getPosition(), Vec2(62, 1060));
    // The button's y of 1060 lies above a 1024 high window. Scaled by 0.8 about the middle it
    // shows at 512 + 548 * 0.8 = 950.4.
    EXPECT_GT(seen(hub->homeButton()).y, 900.0f) << "on screen under the squash";
    EXPECT_LT(seen(hub->homeButton()).y, 1024.0f);
    EXPECT_EQ(hub->level(2)->getPosition(), Vec2(381, 434));
    EXPECT_EQ(hub->label(1)->getPosition(), Vec2(583, 803));
    EXPECT_GT(hub->backButton()->getPosition().x, 30000.0f) << "parked where no touch reaches";
    // No two touch targets may overlap in the normal layout, because one tap would then have two
    // meanings.
    for (int a = 1; a <= 3; ++a) {
        EXPECT_FALSE(hub->level(a)->getBoundingBox().intersectsRect(hub->homeButton()->getBoundingBox()))
            << a;
        for (int b = a + 1; b <= 3; ++b)
            EXPECT_FALSE(hub->level(a)->getBoundingBox().intersectsRect(hub->level(b)->getBoundingBox()));
    }
    EXPECT_GE(hostCalls("hideMore"), 1u);
    EXPECT_GE(hostCalls("mainScreenFalse"), 1u);
}

TEST_F(Hub, KeysWaitOneSecondTouchesTwoAndTheMoreAppsButtonComesAtTwo) {
    enterHub();
    Sprite* more = hub->moreApps()->imgMoreAppBTN();
    // Three timers are probed in turn, at 1.0, 1.5 and 2.0 s. Each probe stops two frames short,
    // checks that nothing has happened yet, and then crosses the edge.
    advance(1.0f - 2 * kFrame);
    EXPECT_FALSE(hub->keyListener()->isEnabled());
    advance(2 * kFrame);
    EXPECT_TRUE(hub->keyListener()->isEnabled());
    pressKey();
    EXPECT_EQ(runningLayer<Level_Screen>(), hub) << "the back key does nothing";

    advance(0.5f - 2 * kFrame);
    EXPECT_EQ(hostCalls("showMore"), 0u);
    advance(2 * kFrame);
    EXPECT_EQ(hostCalls("showMore"), 1u);

    advance(0.5f - 2 * kFrame);
    tapOn(hub->level(2));
    EXPECT_EQ(runningLayer<Level_Screen>(), hub) << "a tap just before 2 s does nothing";
    // Until touches open, the button waits far away at kParked on both axes; the next step moves
    // it into the corner at (668, 984).
    EXPECT_EQ(more->getPosition(), Vec2(MoreAppBTNCommon::kParked, MoreAppBTNCommon::kParked));
    step();
    EXPECT_EQ(more->getPosition(), Vec2(768 - 100, 1024 - 40));
    tapOn(hub->level(2));
    EXPECT_NE(dynamic_cast<TransitionRoundFade*>(running()), nullptr) << "one just after it opens the level";
}

TEST_F(Hub, EachLevelTapSwitchesTheHubOffPulsesItsLabelBurstsAndRoundFades) {
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        enterHub();
        advance(2.1f);
        // Entering the hub hides the button too, so the tap is shown by a rise in the count and
        // not by the count alone.
        const std::size_t hides = hostCalls("hideMore");
        tapOn(hub->level(n));
        EXPECT_GT(hostCalls("hideMore"), hides) << "the more-games button shown at 1.5 s hides again";
        EXPECT_FALSE(hub->touchListener()->isEnabled());
        EXPECT_FALSE(hub->keyListener()->isEnabled());
        EXPECT_EQ(hub->particles()->getBurstPosition(), hub->level(n)->getPosition());
        EXPECT_TRUE(effectPlays("Other button.mp3").empty()) << "a level tap does not click";
        auto* fade = dynamic_cast<TransitionRoundFade*>(running());
        ASSERT_NE(fade, nullptr);
        EXPECT_FLOAT_EQ(fade->getDuration(), 1.0f);
        // The label takes 0.2 s down and 0.2 s back, well inside the 1 s fade, so both ends can be
        // seen before the hub goes.
        advance(0.2f);
        EXPECT_NEAR(hub->label(n)->getScaleX(), 0.9f, 0.02f) << "the label pulses down to 0.9";
        advance(0.2f);
        EXPECT_NEAR(hub->label(n)->getScaleX(), 1.0f, 0.02f);
        for (int other = 1; other <= 3; ++other) {
            if (other == n) continue;
            EXPECT_FLOAT_EQ(hub->label(other)->getScaleX(), 1.0f);
        }
        // Brings the time since the tap to 1.1 s, past the end of the fade, so the hub must have
        // been replaced.
        advance(0.7f);
        EXPECT_EQ(runningLayer<Level_Screen>(), nullptr);
        EXPECT_EQ(runningLayer<OtherLevelScreen>(), nullptr);
        // The scene opened is named for level 2 alone; for the other two the test asks just that
        // neither the hub nor the chooser is running.
        if (n == 2) {
            EXPECT_NE(runningLayer<Makeup_View>(), nullptr);
        }
        // The next round again expects no click, so nothing may be carried over in the log.
        audio().log().clear();
    }
}

TEST_F(Hub, ALevelTapCancelsEveryPendingTimerOfTheHub) {
    enterHub();
    // Opens touch by hand so that a tap is taken at 0.5 s, while the timers for touch, keys and
    // the more-games button are all still waiting.
    hub->EnableTouch();  // before any of the hub's timers has run
    advance(0.5f);
    tapOn(hub->level(3));
    EXPECT_FALSE(hub->isScheduled("EnableTouch"));
    EXPECT_FALSE(hub->isScheduled("EnableKeyBack"));
    EXPECT_FALSE(hub->isScheduled("DisplayAdd"));
    advance(0.45f);  // within the fade, past the first second
    // A key timer that survived the tap would switch the back key on again while the fade is
    // running.
    EXPECT_FALSE(hub->keyListener()->isEnabled());
    EXPECT_EQ(hostCalls("showMore"), 0u);
}

TEST_F(Hub, APointInTwoPicturesOpensTheLowerNumberAndNothingElse) {
    enterHub();
    advance(2.1f);
    // Picture 2 over picture 1, home over picture 3.
    hub->level(2)->setPosition(hub->level(1)->getPosition());
    hub->homeButton()->setPosition(hub->level(3)->getPosition());
    tapOn(hub->level(1));
    // Pictures 1 and 2 now share this position, so the burst cannot tell them apart. The labels
    // below do: the first shrinks and the second stays at 1.0.
    EXPECT_EQ(hub->particles()->getBurstPosition(), hub->level(1)->getPosition());
    advance(0.2f);
    EXPECT_LT(hub->label(1)->getScaleX(), 0.92f);
    EXPECT_FLOAT_EQ(hub->label(2)->getScaleX(), 1.0f);

    // The first tap has replaced the scene. A new hub has its buttons in their usual places, so
    // home must be moved again.
    enterHub();
    advance(2.1f);
    hub->homeButton()->setPosition(hub->level(3)->getPosition());
    tapOn(hub->level(3));
    // Home would have left a plain fade running and asked for an advertisement, so the type of the
    // transition shows which handler won.
    EXPECT_NE(dynamic_cast<TransitionRoundFade*>(running()), nullptr) << "home started no second replacement";
    EXPECT_EQ(hostCalls("showInterstitialAd"), 0u);
    EXPECT_TRUE(effectPlays("Other button.mp3").empty());
    advance(1.1f);
    EXPECT_EQ(runningLayer<OtherLevelScreen>(), nullptr);
}

TEST_F(Hub, LabelsAndTheDecorationAreNotHit) {
    enterHub();
    advance(2.1f);
    // The label's right end lies clear of its picture.
    Sprite* label = hub->label(2);
    const vx::Rect box = label->getBoundingBox();
    // The tap lands 10 units inside the label's right end. It tests the label only if that point
    // is outside the picture.
    ASSERT_GT(box.getMaxX() - 10, hub->level(2)->getBoundingBox().getMaxX());
    tap(onScreen(Vec2(box.getMaxX() - 10, box.getMidY())));
    // The decoration's end, clear of the picture it crosses.
    const vx::Rect decoration = hub->decoration()->getBoundingBox();
    ASSERT_GT(decoration.getMaxX() - 10, hub->level(2)->getBoundingBox().getMaxX());
    tap(onScreen(Vec2(decoration.getMaxX() - 10, decoration.getMidY())));
    EXPECT_EQ(runningLayer<Level_Screen>(), hub);
    EXPECT_TRUE(hub->touchListener()->isEnabled());
    EXPECT_FLOAT_EQ(label->getScaleX(), 1.0f);
}

TEST_F(Hub, HomeClicksAsksForAnAdvertisementAndFadesToTheChooser) {
    enterHub();
    advance(2.1f);
    tapOn(hub->homeButton());
    EXPECT_EQ(effectPlays("Other button.mp3").size(), 1u);
    EXPECT_EQ(hostCalls("showInterstitialAd"), 1u);
    EXPECT_FALSE(hub->touchListener()->isEnabled());
    EXPECT_FALSE(hub->keyListener()->isEnabled());
    auto* fade = dynamic_cast<vx::TransitionFade*>(running());
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->getDuration(), 0.1f);
    // Just past the 0.1 s fade, when the chooser is the running scene.
    advance(0.15f);
    EXPECT_NE(runningLayer<OtherLevelScreen>(), nullptr);
}

TEST_F(Hub, TheHomePulseKeepsOneRestPerVisit) {
    // The rest is drawn while the hub is built, so the script must be set before entering. The
    // rest is the drawn number plus one second: 2 gives 3 s, and 4 gives 5 s.
    vx::rng().script({2});
    enterHub();
    EXPECT_FLOAT_EQ(hub->homeRest(), 3.0f);
    advance(3.0f - kFrame);
    EXPECT_FLOAT_EQ(hub->homeButton()->getScaleX(), 1.0f) << "resting for 3 s";
    // The frame at which the squash is deepest is not fixed, so the smallest scale over 30 frames
    // is kept.
    float smallest = 1;
    for (int frame = 0; frame < 30; ++frame) {
        step();
        smallest = std::min(smallest, hub->homeButton()->getScaleX());
    }
    EXPECT_NEAR(smallest, 0.8f, 0.01f) << "then squashing to 0.8 and back";
    vx::rng().script({4});
    enterHub();
    EXPECT_FLOAT_EQ(hub->homeRest(), 5.0f);
}

TEST_F(Hub, TheParkedBackButtonAndTheMembersNothingCalls) {
    enterHub();
    advance(2.1f);
    // Back, brought on screen: click, all input off, the chooser 0.4 s later
    // under a 1 s fade.
    hub->backButton()->setPosition(300, 950);
    tapOn(hub->backButton());
    EXPECT_EQ(effectPlays("Other button.mp3").size(), 1u);
    // Back switches off the whole dispatcher, where home and the level taps disable the hub's own
    // listeners.
    EXPECT_FALSE(dispatcher()->isEnabled());
    advance(0.4f - kFrame);
    EXPECT_EQ(runningLayer<Level_Screen>(), hub);
    advance(2 * kFrame);
    auto* fade = dynamic_cast<vx::TransitionFade*>(running());
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->getDuration(), 1.0f);

    enterHub();
    // The numbers on either side of the valid range must leave the hub running.
    hub->navigation_Method(0);
    hub->navigation_Method(4);
    step();
    EXPECT_EQ(runningLayer<Level_Screen>(), hub) << "only 1 to 3 open a level";
    hub->Tap_Sound();
    EXPECT_EQ(effectPlays("otherbutton.mp3").size(), 1u);
    // The hub's own timer opens touch at 2 s. It has to be over first, or it could end the lock
    // made below early.
    advance(2.1f);
    hub->Touch_Method(0.3f);
    EXPECT_FALSE(hub->touchListener()->isEnabled());
    advance(0.3f + kFrame);
    EXPECT_TRUE(hub->touchListener()->isEnabled());
    Sprite* picture = hub->level(1);
    const Vec2 home = picture->getPosition();
    // Moved 100 aside so that the return has a distance to cover; touch stays off for 0.5 s
    // meanwhile.
    picture->setPosition(home + Vec2(100, 0));
    hub->Touch_End_MovingSprite(picture, home);
    EXPECT_FALSE(hub->touchListener()->isEnabled());
    advance(0.5f + kFrame);
    EXPECT_EQ(picture->getPosition(), home);
    EXPECT_EQ(picture->getLocalZOrder(), 1);
    EXPECT_TRUE(hub->touchListener()->isEnabled());
}

}  // namespace

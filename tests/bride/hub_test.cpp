// The bride hub: its input waits, the buttons' squash, burst, lock and way
// out, the home button, leaf sparkles, and the clouds that must not pile up.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <typeinfo>

#include "app/Globals.h"
#include "app/RoundFade.h"
#include "bride/BrideScenes.h"
#include "bride/LevelScreen.h"
#include "common/ParticleSetup.h"
#include "engine/base/Random.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Transition.h"
#include "front/OtherLevelScreen.h"
#include "tests/bride/BrideHarness.h"

namespace {

using vx::Vec2;

// Opens the hub scene, taps its sprites at chosen moments and checks what has changed a frame
// before and a frame after each deadline. open() enters a hub and notes the director's clock;
// until() and now() measure from that note, so open() has to come first. until() stops within 1e-4
// s of its target and does nothing if that time has passed. Results are read from the global
// WhichLevel, the dispatcher's enabled flag, the running scene, and the recorded sounds and host
// calls. The frame length has to equal one step(), since tests go to a deadline less kFrame and
// then step once.
constexpr float kFrame = 1.0f / 60;
// The first frame past the background's wait: the hub takes touches from here.
constexpr float kTaking = hub::kTouchWait + kFrame;

class Hub : public bride_test::BrideHarness {
  protected:
    // The hook is cleared after the base set-up, so one installed there does not outlast this
    // call.
    void SetUp() override {
        BrideHarness::SetUp();
        // Nothing here reads pixels (the road test draws the hub); long idles
        // stay quick.
        director()->setDrawHook(nullptr);
    }

    // A new hub, entered: the first scene, or in place of the running one.
    LevelScreen* open() {
        // Tests that loop call open() once per round. Only the first round finds nothing running;
        // later ones replace whatever scene the last round ended on.
        if (running()) {
            director()->replaceScene(LevelScreen::createScene());
            step();
        } else {
            runScene(LevelScreen::createScene());
        }
        // Read after the hub is in place, so time zero is this hub's entry even when earlier
        // rounds have already run the clock for several seconds.
        _start = director()->getTotalTime();
        return runningLayer<LevelScreen>();
    }
    // Steps until `seconds` have passed since the hub entered; input given
    // next arrives at that time.
    void until(float seconds) {
        while (director()->getTotalTime() - _start < seconds - 1e-4) step();
    }
    double now() const { return director()->getTotalTime() - _start; }

    // A point of the hub's own space where the player sees it.
    static Vec2 seenAt(LevelScreen* hub, const Vec2& local) { return hub->convertToWorldSpace(local); }

    // Clouds are told from the hub's other sprites by the end of their texture path, and a sprite
    // without a texture is skipped before its path is read. The pointers returned hold no
    // reference: a test that steps past a cloud's removal has to keep its own RefPtr.
    static std::vector<vx::Sprite*> clouds(LevelScreen* hub) {
        std::vector<vx::Sprite*> found;
        for (vx::Sprite* s : childrenOf<vx::Sprite>(hub))
            if (s->getTexture() && s->getTexture()->getPath().ends_with(hub::kCloud)) found.push_back(s);
        return found;
    }

    // Whether the running scene is the one `entry` makes: the same kind of
    // first layer.
    bool showing(vx::Scene* (*entry)()) {
        vx::Node* shown = runningLayer<vx::Node>();
        vx::Scene* reference = entry();
        // Covers a missing layer as well as an entry that gives no scene or an empty one, so the
        // [0] below has a child to read.
        if (!shown || !reference || reference->getChildrenCount() == 0) return false;
        vx::Node* expected = reference->getChildren()[0];
        // Compares the objects' run-time classes, not the pointers' declared type, which is
        // vx::Node on both sides. Two entries whose first layers share a class would count as the
        // same scene.
        return typeid(*shown) == typeid(*expected);
    }

  private:
    double _start = 0;
};

// Two waits overlap. The dispatcher is off for the first second; after that it is on, but the hub
// still ignores taps until kTouchWait, which is why the middle part finds the dispatcher enabled
// and the taps without effect.
TEST_F(Hub, TouchesDoNothingForTwoSecondsAndTheDispatcherIsOffForTheFirst) {
    LevelScreen* hub = open();
    EXPECT_FALSE(dispatcher()->isEnabled());
    until(1.0f - kFrame);
    EXPECT_FALSE(dispatcher()->isEnabled());
    step();
    EXPECT_TRUE(dispatcher()->isEnabled()) << "on at 1.0 s";

    // No button has the number 0, so a tap that got through would show here.
    WhichLevel = 0;
    until(hub::kTouchWait - kFrame);
    EXPECT_TRUE(hub->isWaiting());
    tapOn(hub->button(3));
    tapOn(hub->homeButton());
    EXPECT_EQ(WhichLevel, 0);
    EXPECT_EQ(hub->button(3)->getNumberOfRunningActions(), 0u) << "no squash";
    EXPECT_EQ(hub->homeButton()->getRotation(), 0.0f);
    EXPECT_EQ(runningLayer<LevelScreen>(), hub);
    EXPECT_TRUE(dispatcher()->isEnabled());

    until(kTaking);
    EXPECT_FALSE(hub->isWaiting());
    tapOn(hub->button(3));
    EXPECT_EQ(WhichLevel, 3) << "taken once the wait is over";
}

// Follows one tap along its whole timeline: squash at once, burst at kBurstDelay, button back at
// 0.4 s, scene change at kNavigationDelay. The times are counted from `tapped`, read just before
// the tap, not from the hub's entry.
TEST_F(Hub, AButtonSquashesBurstsAfterATenthLocksInputAndLeavesASecondLater) {
    LevelScreen* hub = open();
    until(2.5f);
    vx::Sprite* button = hub->button(4);
    // A button at rest is scaled 1 across and scaleY up, so this is the height it has to return
    // to.
    const float tall = scaleY;
    const float tapped = static_cast<float>(now());
    tapOn(button);
    EXPECT_EQ(WhichLevel, 4);
    EXPECT_FALSE(dispatcher()->isEnabled());
    step();
    EXPECT_LT(button->getScaleY(), tall) << "squashing";

    // Timers set by a touch start counting with the next frame: each edge is
    // probed a frame either side.
    ParticleSetup* bursts = hub->particles();
    until(tapped + hub::kBurstDelay - kFrame);
    EXPECT_TRUE(childrenOf<vx::ParticleSystem>(bursts).empty());
    EXPECT_TRUE(effectPlays("PARTICLE 1.mp3").empty());
    until(tapped + hub::kBurstDelay + kFrame);
    auto shown = childrenOf<vx::ParticleSystem>(bursts);
    ASSERT_EQ(shown.size(), 1u) << "the burst at 0.1 s";
    // Button numbers start at 1 and the table at 0, so button 4 is kButtons[3].
    EXPECT_EQ(shown[0]->getPosition(), hub::kButtons[3].position);
    EXPECT_EQ(effectPlays("PARTICLE 1.mp3").size(), 1u);

    until(tapped + 0.4f + kFrame);
    EXPECT_FLOAT_EQ(button->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(button->getScaleY(), tall) << "back after 0.4 s";

    // Locked: a tap on another button changes nothing.
    tapOn(hub->button(5));
    EXPECT_EQ(WhichLevel, 4);
    EXPECT_EQ(hub->button(5)->getNumberOfRunningActions(), 0u);

    until(tapped + hub::kNavigationDelay - kFrame);
    EXPECT_EQ(runningLayer<LevelScreen>(), hub);
    until(tapped + hub::kNavigationDelay + kFrame);
    auto* fade = dynamic_cast<TransitionRoundFade*>(running());
    ASSERT_NE(fade, nullptr) << "leaves at 1.0 s";
    EXPECT_FLOAT_EQ(fade->getDuration(), 1.0f);
    EXPECT_FALSE(dispatcher()->isEnabled());
    // Just over the fade's 1.0 s. Until it ends the running scene is the transition itself, and
    // showing() could not find the new layer.
    advance(1.05f);
    EXPECT_TRUE(showing(&bride::dressupScene));
}

TEST_F(Hub, EachButtonOpensItsEntryAndHairSalonOpensThePerfumeScene) {
    struct Case {
        int button;
        vx::Scene* (*entry)();
    };
    const Case cases[] = {
        {2, &bride::faceSpaScene}, {3, &bride::makeupScene},  {4, &bride::dressupScene},
        {5, &bride::showScene},    {6, &bride::perfumeScene},
    };
    // The first advance covers the delay between tap and departure, the second the 1.0 s fade.
    // Each round then ends on another scene, which the next open() replaces with a fresh hub.
    for (const Case& c : cases) {
        SCOPED_TRACE(hub::kButtons[c.button - 1].label);
        LevelScreen* hub = open();
        until(kTaking);
        tapOn(hub->button(c.button));
        advance(1.0f);
        ASSERT_NE(dynamic_cast<TransitionRoundFade*>(running()), nullptr);
        advance(1.05f);
        EXPECT_TRUE(showing(c.entry));
    }
}

TEST_F(Hub, ButtonsTakeTapsUpToTheirEdges) {
    for (int n = 2; n <= hub::kCount; ++n) {
        SCOPED_TRACE(hub::kButtons[n - 1].label);
        LevelScreen* hub = open();
        until(kTaking);
        // The box is in the hub's own space, so each point goes through seenAt() before it is
        // tapped.
        const vx::Rect box = hub->button(n)->getBoundingBox();
        const float midY = box.getMidY();
        // The round before left its own button number here; without the reset the check after the
        // two outside taps would fail.
        WhichLevel = 0;
        tap(seenAt(hub, Vec2(box.getMinX() - 1, midY)));
        tap(seenAt(hub, Vec2(box.getMidX(), box.getMinY() - 1)));
        EXPECT_EQ(WhichLevel, 0) << "just outside";
        // One unit inside the lower left corner, which tries the left and bottom edges with one
        // tap. It can only register if the two taps outside did not lock input.
        tap(seenAt(hub, Vec2(box.getMinX() + 1, box.getMinY() + 1)));
        EXPECT_EQ(WhichLevel, n) << "just inside";
        EXPECT_GT(hub->button(1)->getBoundingBox().getMinY(), 1024) << "the story button is never on screen";
    }
}

// Unlike the level buttons, home has no delay: the checks follow the tap with no time advanced in
// between, and the fade is already running.
TEST_F(Hub, HomeTurnsAsksForAnAdAndFadesToTheChooserAtOnce) {
    LevelScreen* hub = open();
    until(kTaking);
    tapOn(hub->homeButton());
    EXPECT_FALSE(dispatcher()->isEnabled());
    EXPECT_EQ(effectPlays("Other button.mp3").size(), 1u);
    EXPECT_EQ(hostCalls("showInterstitialAd"), 1u);
    auto* fade = dynamic_cast<vx::TransitionFade*>(running());
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->getDuration(), 0.1f);
    advance(0.15f);
    EXPECT_NE(runningLayer<OtherLevelScreen>(), nullptr);
}

TEST_F(Hub, ALeafTapSparklesAtTheFingerLocksForASecondAndTheSparkleGoes) {
    LevelScreen* hub = open();
    until(kTaking);
    vx::Sprite* crown = hub->crown(6);
    const vx::Rect box = crown->getBoundingBox();
    const Vec2 at(box.getMidX(), box.getMidY());
    const float tapped = static_cast<float>(now());
    tap(seenAt(hub, at));
    EXPECT_FALSE(dispatcher()->isEnabled());
    // Sparkles are children of the hub itself, while the buttons' bursts hang under particles(),
    // so each test has to look in the right parent.
    auto sparkles = childrenOf<vx::ParticleSystem>(hub);
    ASSERT_EQ(sparkles.size(), 1u);
    EXPECT_EQ(sparkles[0]->getPlistFile(), hub::kLeafSparkle);
    EXPECT_FALSE(sparkles[0]->isPlaceholder()) << "an authored list";
    // The tap was given in window space, so equality here means the hub turned it back into its
    // own space before placing the sparkle.
    EXPECT_EQ(sparkles[0]->getPosition(), at);
    EXPECT_EQ(sparkles[0]->getLocalZOrder(), hub::kLeafSparkleZ);

    until(tapped + hub::kLeafLock - kFrame);
    EXPECT_FALSE(dispatcher()->isEnabled());
    until(tapped + hub::kLeafLock + kFrame);
    EXPECT_TRUE(dispatcher()->isEnabled()) << "answers again after 1.0 s";
    advance(2.0f);
    EXPECT_TRUE(childrenOf<vx::ParticleSystem>(hub).empty()) << "a finished sparkle removes itself";
    EXPECT_EQ(runningLayer<LevelScreen>(), hub);
}

TEST_F(Hub, TheBurstRemovesItselfWhenFinished) {
    LevelScreen* hub = open();
    until(kTaking);
    ParticleSetup* bursts = hub->particles();
    tapOn(hub->button(2));
    advance(0.2f);
    ASSERT_EQ(childrenOf<vx::ParticleSystem>(bursts).size(), 1u);
    // This ends about 1.7 s after the tap, inside the fade that runs from 1.0 to 2.0 s. Waiting
    // past the fade would let the hub go, and `bursts` with it.
    advance(1.5f);  // the hub is still drawn under the round fade
    EXPECT_TRUE(childrenOf<vx::ParticleSystem>(bursts).empty());
}

TEST_F(Hub, ACloudEveryFiveSecondsWithinItsBandAndNoneLeftOffScreen) {
    // Seven draws for the crowns' sway and the home button's rest, then the
    // clouds' heights: the band's two ends.
    vx::rng().script({0, 0, 0, 0, 0, 0, 0, 880, 881});
    LevelScreen* hub = open();
    until(5.0f - kFrame);
    EXPECT_TRUE(clouds(hub).empty());
    step();
    ASSERT_EQ(clouds(hub).size(), 1u) << "the first at 5 s";
    vx::Sprite* first = clouds(hub)[0];
    EXPECT_EQ(first, hub->lastCloud());
    EXPECT_FLOAT_EQ(first->getPositionY(), 950);
    EXPECT_EQ(first->getLocalZOrder(), hub::kCloudZ);
    EXPECT_FLOAT_EQ(first->getScaleY(), scaleY);

    until(10.0f - kFrame);
    EXPECT_EQ(clouds(hub).size(), 1u);
    step();
    ASSERT_EQ(clouds(hub).size(), 2u) << "the next at 10 s";
    // The two heights fit 70 + draw % 881: a draw of 880 gives 950, and 881 wraps round to 70.
    EXPECT_FLOAT_EQ(hub->lastCloud()->getPositionY(), 70);

    // 1500 units in 30 s: its left edge passes x 768 after (768 + 110 + 80) / 50 s.
    vx::RefPtr<vx::Sprite> held(first);
    // Measured to the cloud's centre, which has to travel from x -80 to half a width past 768. For
    // a cloud 220 wide that is 958 units, or 19.16 s, so the one made at 5 s goes at 24.16 s.
    const float gone = 5.0f + (768 + first->getBoundingBox().size.width / 2 + 80) / 50;
    until(gone - kFrame);
    EXPECT_EQ(held->getParent(), hub) << "still at the edge";
    EXPECT_LT(held->getBoundingBox().getMinX(), 768);
    // `held` keeps the sprite alive after the hub drops it, so its parent can still be read.
    until(gone + kFrame);
    EXPECT_EQ(held->getParent(), nullptr) << "gone once past the edge";

    // A long idle: only clouds on screen remain, one per 5 s of crossing.
    until(240.0f);
    const auto left = clouds(hub);
    // A crossing takes about 19.16 s and a cloud starts every 5 s, so those aged 0, 5, 10 and 15 s
    // can be present together, while one aged 20 s is gone.
    EXPECT_LE(left.size(), 4u);
    for (vx::Sprite* cloud : left) {
        EXPECT_LT(cloud->getBoundingBox().getMinX(), 768);
        EXPECT_GE(cloud->getPositionY(), 70);
        EXPECT_LE(cloud->getPositionY(), 950);
    }
    // Not the number of clouds made, which would be 48: it works out at two counts a second, or
    // ten for each cloud.
    EXPECT_EQ(hub->cloudCount(), 480);
}

TEST_F(Hub, MusicPromotionAndTheSwayingCrowns) {
    // Other music and a set flag go in first, so that the hub's own changes to both can be seen.
    audio().playBackgroundMusic("MAIN  SCRREN.mp3", true);
    isMainScreen = true;
    // Crown 1 waits 1 / (1 + r) s: r = 0 gives the longest wait, 1 s.
    vx::rng().script({0});
    LevelScreen* hub = open();
    EXPECT_FALSE(isMainScreen);
    EXPECT_EQ(audio().backgroundMusicFile(), hub::kMusic);
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());

    until(1.0f - kFrame);
    EXPECT_EQ(hub->crown(1)->getRotation(), 0.0f);
    EXPECT_EQ(hostCalls("showMore"), 0u);
    float widest = 0;
    // Looks at every frame because a swaying crown passes through 0; a single sample could catch
    // it upright. Running to 2.5 s also takes in the request due at 2 s.
    while (now() < 2.5) {
        step();
        widest = std::max(widest, std::abs(hub->crown(1)->getRotation()));
    }
    EXPECT_GT(widest, 1.0f) << "sways after its wait";
    EXPECT_LE(widest, hub::kSwayAngle + 1e-4f);
    EXPECT_EQ(hostCalls("showMore"), 1u) << "the more-games button is asked for at 2 s";
}

}  // namespace

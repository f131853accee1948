// Scene switching with the stored vertical scale, the main menu's one-time
// squash, the round fade, and the road through the foot-spa hub and the
// stand-in scenes.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "app/Globals.h"
#include "app/RoundFade.h"
#include "app/SalonApp.h"
#include "app/SceneSwitch.h"
#include "engine/action/IntervalActions.h"
#include "engine/platform/UserDefault.h"
#include "engine/platform/host/InProcessHost.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "footspa/FootSpaScenes.h"
#include "footspa/LevelScreenFootSpa.h"
#include "front/Main_Scren.h"
#include "front/OtherLevelScreen.h"
#include "salon/Level_Screen.h"
#include "salon/SalonScenes.h"
#include "tests/support/GLHarness.h"
#include "tests/support/Probes.h"

namespace {

using vx::Scene;
using vx::UserDefault;
using vx::test::RecordingAction;

// The scale rules under test live in the wrapper that SetUp installs on the director's replace.
// Each test stores a ratio, replaces a scene through the director, and reads the scales of the
// outgoing and incoming scenes.
class SceneSwitch : public vx::test::GLHarness {
  protected:
    void SetUp() override {
        GLHarness::SetUp();
        restoreLoadTimeGlobals();
        installReplaceWrapper();
    }
    void TearDown() override {
        GLHarness::TearDown();
        restoreLoadTimeGlobals();
    }
    static void storeRatio(float ratio) { UserDefault::getInstance()->setFloatForKey(kScaleRatioKey, ratio); }
    static float storedRatioValue() { return UserDefault::getInstance()->getFloatForKey(kScaleRatioKey); }
    void replace(Scene* scene) { director()->replaceScene(scene); }
    Scene* running() const { return director()->getRunningScene(); }

    vx::host::RecordingHost host;
    // Outlives the scenes: their clean-up in TearDown stops recording actions.
    vx::test::Log log;
};

// With no outgoing scene the stored 0.91 is not applied. Tests that want a squashed scene
// therefore run a plain one first.
TEST_F(SceneSwitch, TheFirstSceneRunsUnscaled) {
    storeRatio(0.91f);
    Scene* first = Scene::create();
    replace(first);
    step();
    EXPECT_EQ(running(), first);
    EXPECT_EQ(first->getScaleY(), 1.0f);
}

TEST_F(SceneSwitch, OutgoingSceneIsResetAndIncomingSquashed) {
    Scene* a = runScene(Scene::create());
    vx::Node* child = vx::Node::create();
    a->addChild(child);
    a->setScaleY(0.91f);
    // Ten seconds is far longer than the test runs, so a stop in the log means the action was cut
    // off and did not finish.
    a->runAction(RecordingAction::create(10, "scene", &log));
    child->runAction(RecordingAction::create(10, "child", &log));
    step();
    storeRatio(0.91f);

    Scene* b = Scene::create();
    // A horizontal scale other than 1 shows that the squash touches the vertical scale alone.
    b->setScaleX(0.5f);
    const vx::Vec2 anchor = b->getAnchorPoint();
    replace(b);
    // Checked before any step: the reset and the squash happen inside the replace call, not when
    // the director later swaps the scenes.
    EXPECT_EQ(a->getScaleY(), 1.0f);
    EXPECT_EQ(vx::test::countIn(log, "scene stop"), 1u);
    EXPECT_EQ(vx::test::countIn(log, "child stop"), 0u) << "only the scene node's own actions stop";
    EXPECT_FLOAT_EQ(b->getScaleY(), 0.91f);
    EXPECT_EQ(b->getScaleX(), 0.5f);
    EXPECT_EQ(b->getAnchorPoint(), anchor);
    step();
    EXPECT_EQ(running(), b);
}

// A second replace with the scene already waiting must not run the scale step again. The ratio,
// the outgoing scale and the action are all changed in between, so a repeated pass would show as
// 0.5 on the incoming scene, 1.0 on the outgoing one and a stop in the log.
TEST_F(SceneSwitch, ReplacingWithThePendingSceneChangesNothing) {
    Scene* a = runScene(Scene::create());
    storeRatio(0.91f);
    Scene* b = Scene::create();
    replace(b);
    ASSERT_EQ(director()->getNextScene(), b);

    storeRatio(0.5f);
    a->setScaleY(0.7f);
    a->runAction(RecordingAction::create(10, "scene", &log));
    replace(b);
    EXPECT_FLOAT_EQ(b->getScaleY(), 0.91f);
    EXPECT_FLOAT_EQ(a->getScaleY(), 0.7f);
    EXPECT_EQ(vx::test::countIn(log, "scene stop"), 0u);
    EXPECT_EQ(director()->getSceneStack().size(), 1u);
}

// A missing, zero, negative or NaN ratio gives 1.0. Positive ones are used as they are, even above
// 1, as 1.2 shows.
TEST_F(SceneSwitch, AnUnusableStoredRatioCountsAsOne) {
    struct Case {
        bool stored;
        float ratio;
        float expected;
    };
    const Case cases[] = {
        {false, 0, 1.0f},     {true, 0.0f, 1.0f},
        {true, -0.91f, 1.0f}, {true, std::numeric_limits<float>::quiet_NaN(), 1.0f},
        {true, 0.91f, 0.91f}, {true, 1.2f, 1.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stored " << c.stored << " ratio " << c.ratio);
        director()->reset();
        // Installed anew after the director's reset, so that each case goes through the wrapper.
        installReplaceWrapper();
        UserDefault::getInstance()->deleteValueForKey(kScaleRatioKey);
        if (c.stored) storeRatio(c.ratio);
        // An outgoing scene is needed, since the first scene is never scaled and each case would
        // then read 1.0.
        runScene(Scene::create());
        Scene* next = Scene::create();
        replace(next);
        EXPECT_FLOAT_EQ(next->getScaleY(), c.expected);
    }
}

TEST_F(SceneSwitch, SplashIsNeverSquashedAndTheMainMenuIsSquashedOneFrameAfterItRuns) {
    ASSERT_TRUE(startGame());
    step();
    Scene* splash = running();
    ASSERT_NE(splash, nullptr);

    int frames = 0;
    // The cap ends the loop if the splash never leaves; the frame count below then fails instead
    // of the test hanging.
    while (running() == splash && frames < 120) {
        EXPECT_EQ(splash->getScaleY(), 1.0f);
        step();
        ++frames;
    }
    EXPECT_EQ(frames, framesFor(1.0f)) << "the splash shows for 1 s";
    Scene* menu = running();
    ASSERT_NE(menu, splash);
    // Start-up stored 1.0, so the replace that brings the menu in scales it by 1. The menu's own
    // squash follows on its next frame, which also stores 0.91 for later replaces.
    EXPECT_EQ(menu->getScaleY(), 1.0f) << "arrives while the ratio is still 1.0";
    EXPECT_FLOAT_EQ(storedRatioValue(), 1.0f);
    EXPECT_FALSE(isFirstTimeScale);

    step();
    EXPECT_FLOAT_EQ(menu->getScaleY(), 0.91f);
    EXPECT_FLOAT_EQ(storedRatioValue(), 0.91f);
    EXPECT_TRUE(isFirstTimeScale);
    UserDefault::reopen();
    EXPECT_FLOAT_EQ(storedRatioValue(), 0.91f) << "flushed";

    // Later arrivals are squashed by the replace itself, not again by the menu.
    menu->setScaleY(1.0f);
    // Were the squash not tied to the flag, one of these frames would bring 0.91 back.
    step(3);
    EXPECT_EQ(menu->getScaleY(), 1.0f);
}

TEST_F(SceneSwitch, AFirstTimeSquashNeedsARunningScene) {
    // A try with no scene running leaves both the flag and the store untouched, so a later try can
    // still do the work. Once one has succeeded, the next returns false.
    EXPECT_FALSE(applyFirstTimeScale());
    EXPECT_FALSE(isFirstTimeScale);
    EXPECT_FALSE(UserDefault::getInstance()->hasKey(kScaleRatioKey));
    Scene* s = runScene(Scene::create());
    EXPECT_TRUE(applyFirstTimeScale());
    EXPECT_FALSE(applyFirstTimeScale());
    EXPECT_FLOAT_EQ(s->getScaleY(), 0.91f);
}

// Follows a round fade of `seconds` frame by frame from the replace.
struct FadeTrace {
    int swapFrame = -1;      // frames after the replace when the incoming scene shows
    float scaleAtSwap = -1;  // the picture's scale in that frame
    int finishFrame = -1;    // frames after the replace when the incoming scene runs
    bool inputOffThroughout = true;
};

class RoundFade : public SceneSwitch {
  protected:
    // Runs a whole fade and notes the frames where its picture changes hands. A fade that never
    // swaps or never ends leaves -1 in the trace, which the callers' frame checks reject.
    FadeTrace run(float seconds) {
        FadeTrace t;
        Scene* out = runScene(Scene::create());
        Scene* in = Scene::create();
        TransitionRoundFade* fade = TransitionRoundFade::create(seconds, in);
        // Not a fatal assertion, because those cannot be used in a function that returns a value;
        // the line after handles null.
        EXPECT_NE(fade, nullptr);
        if (!fade) return t;
        // The director lets go of the transition at the hand-over, but its children are still
        // inspected after the loop.
        vx::RefPtr<TransitionRoundFade> keep(fade);
        replace(fade);
        for (int frame = 1; frame <= 240 && t.finishFrame < 0; ++frame) {
            step();
            // Tested first, because in the hand-over frame the transition no longer runs and input
            // may rightly be on again.
            if (running() == in) {
                t.finishFrame = frame;
                break;
            }
            if (running() == fade && dispatcher()->isEnabled()) t.inputOffThroughout = false;
            // The swap is the first frame in which the incoming scene is visible and the outgoing
            // one is not.
            if (t.swapFrame < 0 && in->isVisible() && !out->isVisible()) {
                t.swapFrame = frame;
                // With no picture loaded, the scale stays at -1.
                if (auto* picture = fade->getChildByTag(TransitionRoundFade::kPictureTag))
                    t.scaleAtSwap = picture->getScale();
            }
        }
        EXPECT_TRUE(dispatcher()->isEnabled()) << "input comes back at the hand-over";
        EXPECT_EQ(fade->getChildByTag(TransitionRoundFade::kPictureTag), nullptr)
            << "the picture goes on exit";
        return t;
    }
};

// At 60 frames a second, half of the 1 s fade is 30 frames and the whole is 60. The frame in which
// the transition enters adds one, giving 31 and 61, with a frame of slack either way.
TEST_F(RoundFade, SwapsAtHalfTimeWithThePictureAtOneAndInputOff) {
    const FadeTrace t = run(1.0f);
    // The transition enters in the replace's frame; its actions count from there.
    EXPECT_NEAR(t.swapFrame, 31, 1);
    EXPECT_NEAR(t.scaleAtSwap, 1.0f, 0.02f);
    EXPECT_NEAR(t.finishFrame, 61, 1);
    EXPECT_TRUE(t.inputOffThroughout);
}

TEST_F(RoundFade, StartsWithThePictureOpenAboveBothScenes) {
    runScene(Scene::create());
    TransitionRoundFade* fade = TransitionRoundFade::create(0.6f, Scene::create());
    replace(fade);
    step();
    vx::Node* picture = fade->getChildByTag(TransitionRoundFade::kPictureTag);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getLocalZOrder(), 2);
    // The middle of the 768 by 1024 design size.
    EXPECT_EQ(picture->getPosition(), vx::Vec2(384, 512));
    // The picture starts at about 17 times its size and has shrunk to 1 by the swap.
    EXPECT_NEAR(picture->getScale(), 17.0f, 0.6f);
}

TEST_F(RoundFade, FinishesWithoutItsPicture) {
    // In strict mode a missing texture makes sprite creation return null, and the next line proves
    // that the picture really is absent. The swap and finish frames stay the same as with it, so
    // the timing does not hang on the picture.
    vx::TextureCache::getInstance()->setStrict(true);
    ASSERT_EQ(vx::Sprite::create(TransitionRoundFade::kPicture), nullptr);
    const FadeTrace t = run(1.0f);
    EXPECT_NEAR(t.swapFrame, 31, 1);
    EXPECT_NEAR(t.finishFrame, 61, 1);
    EXPECT_TRUE(t.inputOffThroughout);
}

TEST_F(RoundFade, KeepsTheStoredSquashThroughTheHandOver) {
    Scene* out = runScene(Scene::create());
    storeRatio(0.91f);
    Scene* in = Scene::create();
    vx::RefPtr<TransitionRoundFade> fade(TransitionRoundFade::create(0.6f, in));
    replace(fade);
    // To the director the transition is the incoming scene, so the wrapper squashes the transition
    // itself. Its inner scene stays at 1.0, or the two would multiply to about 0.83 on screen.
    EXPECT_FLOAT_EQ(fade->getScaleY(), 0.91f);
    EXPECT_EQ(out->getScaleY(), 1.0f);
    EXPECT_EQ(in->getScaleY(), 1.0f) << "drawn under the squashed transition";
    // Long enough for the 0.6 s fade and its entry frame.
    advance(0.7f);
    ASSERT_EQ(running(), in);
    // At the hand-over the squash moves to the incoming scene and the transition goes back to 1.0,
    // so the drawn height does not jump.
    EXPECT_FLOAT_EQ(in->getScaleY(), 0.91f);
    EXPECT_EQ(fade->getScaleY(), 1.0f);
}

// Input at the end of a round fade: the outgoing scene's lock (a button's)
// ends at the hand-over; a lock the incoming scene sets as it is made lasts
// until the scene lifts it, unless it has lifted it already.
TEST_F(RoundFade, GivesInputBackAtTheHandOverUnlessTheIncomingSceneStillLocksIt) {
    struct Case {
        const char* what;
        bool outgoingLock;   // input off before the incoming scene is made
        float incomingLift;  // off as the incoming scene is made, on this long after it enters; 0: no lock
        bool onAtHandOver;
    };
    const Case cases[] = {
        {"no lock", false, 0, true},
        {"the outgoing scene's lock", true, 0, true},
        {"the incoming scene's lock, past the fade", true, 1.0f, false},
        {"the incoming scene's lock, lifted during the fade", false, 0.3f, true},
    };
    runScene(Scene::create());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Gives each case a new outgoing scene in place of the one left by the case before.
        replace(Scene::create());
        step();
        // The order matters: the outgoing lock is set before the incoming scene exists, the
        // incoming one after. In the third case input is already off when it is turned off again,
        // so the on or off state alone does not tell the second case from the third.
        dispatcher()->setEnabled(!c.outgoingLock);
        vx::RefPtr<Scene> in(Scene::create());
        if (c.incomingLift > 0) {
            dispatcher()->setEnabled(false);
            // The wait counts from when the scene enters, which is at the start of the fade. A
            // lift after 0.3 s falls inside the 0.6 s fade; one after 1 s comes about 0.4 s past
            // the hand-over.
            in->scheduleOnce([this](float) { dispatcher()->setEnabled(true); }, c.incomingLift, "lift");
        }
        replace(TransitionRoundFade::create(0.6f, in.get()));
        step();  // the transition and the incoming scene enter
        const double entered = director()->getTotalTime();
        for (int frame = 0; frame < 60 && running() != in.get(); ++frame) step();
        ASSERT_EQ(running(), in.get());
        EXPECT_EQ(dispatcher()->isEnabled(), c.onAtHandOver);
        if (c.onAtHandOver) continue;
        while (director()->getTotalTime() - entered < c.incomingLift - kFrameTime - 1e-4) step();
        EXPECT_FALSE(dispatcher()->isEnabled()) << "a frame before the scene lifts its lock";
        // From one frame before the lift to one frame after it.
        step(2);
        EXPECT_TRUE(dispatcher()->isEnabled()) << "a frame after";
    }

    // A fade cut short: the incoming scene will never lift its lock.
    dispatcher()->setEnabled(false);
    vx::RefPtr<Scene> in(Scene::create());
    // Five seconds is far beyond the cut at 0.3 s, so this lift never comes and only the end of
    // the broken-off fade can turn input on.
    in->scheduleOnce([this](float) { dispatcher()->setEnabled(true); }, 5.0f, "lift");
    replace(TransitionRoundFade::create(0.6f, in.get()));
    advance(0.3f);
    replace(Scene::create());
    step();
    EXPECT_TRUE(dispatcher()->isEnabled());
}

// The running scene's first layer as a T, or null.
template <class T>
T* layerOf(Scene* scene) {
    // Only the first child is looked at; null also comes back for a null or empty scene and for a
    // layer of another type.
    if (!scene || scene->getChildrenCount() == 0) return nullptr;
    return dynamic_cast<T*>(scene->getChildren()[0]);
}

TEST_F(SceneSwitch, TheFourthSeriesHubLeavesByItsHomeButtonSquashedAsEveryScene) {
    storeRatio(0.91f);
    // A plain scene first, so that the hub is a later arrival and gets the squash.
    runScene(Scene::create());
    replace(salon::hubScene());
    advance(0.2f);
    auto* hub = layerOf<Level_Screen>(running());
    ASSERT_NE(hub, nullptr);
    EXPECT_FLOAT_EQ(running()->getScaleY(), 0.91f);
    advance(2.0f);  // its input wait
    vx::Sprite* home = hub->homeButton();
    const vx::Size size = home->getContentSize();
    // The button's centre is converted through its parents, the squashed scene included, so the
    // tap lands where the button is drawn.
    tap(home->convertToWorldSpace(vx::Vec2(size.width / 2, size.height / 2)));
    advance(0.2f);
    ASSERT_NE(layerOf<OtherLevelScreen>(running()), nullptr) << "home leads to the series chooser";
    EXPECT_FLOAT_EQ(running()->getScaleY(), 0.91f);
    // Leaving asks for one advert, not one for each scene passed.
    EXPECT_EQ(host.callsTo("showInterstitialAd").size(), 1u);
}

TEST_F(SceneSwitch, TheFootSpaHubLeavesByItsBackButtonSquashedAsEveryScene) {
    storeRatio(0.91f);
    runScene(Scene::create());
    replace(footspa::hubScene());
    advance(0.2f);
    auto* hub = layerOf<LevelScreenFootSpa>(running());
    ASSERT_NE(hub, nullptr);
    EXPECT_FLOAT_EQ(running()->getScaleY(), 0.91f);
    vx::Sprite* back = hub->backButton();
    const vx::Size size = back->getContentSize();
    tap(back->convertToWorldSpace(vx::Vec2(size.width / 2, size.height / 2)));
    advance(0.6f);
    ASSERT_NE(layerOf<OtherLevelScreen>(running()), nullptr) << "back leads to the series chooser";
    EXPECT_FLOAT_EQ(running()->getScaleY(), 0.91f);
    EXPECT_EQ(host.callsTo("showInterstitialAd").size(), 1u);
}

TEST_F(SceneSwitch, MainMenuBackKeyAsksTheHost) {
    replace(Main_Scren::createScene());
    // Gives the menu time to settle before the key is pressed.
    advance(1.1f);
    pressKey();
    // Fatal, because the next line reads the first recorded call.
    ASSERT_EQ(host.callsTo("getInstance").size(), 1u);
    EXPECT_EQ(host.callsTo("getInstance")[0].key.classPath, "org/vanto2dx/cpp/AppActivity");
}

}  // namespace

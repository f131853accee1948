// Scene switching with the stored vertical scale, the main menu's one-time
// squash, the round fade, and the road through the stand-in scenes.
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
#include "front/Main_Scren.h"
#include "front/OtherLevelScreen.h"
#include "front/StandIn.h"
#include "tests/support/GLHarness.h"
#include "tests/support/Probes.h"

namespace {

using vx::Scene;
using vx::UserDefault;
using vx::test::RecordingAction;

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
    a->runAction(RecordingAction::create(10, "scene", &log));
    child->runAction(RecordingAction::create(10, "child", &log));
    step();
    storeRatio(0.91f);

    Scene* b = Scene::create();
    b->setScaleX(0.5f);
    const vx::Vec2 anchor = b->getAnchorPoint();
    replace(b);
    EXPECT_EQ(a->getScaleY(), 1.0f);
    EXPECT_EQ(vx::test::countIn(log, "scene stop"), 1u);
    EXPECT_EQ(vx::test::countIn(log, "child stop"), 0u) << "only the scene node's own actions stop";
    EXPECT_FLOAT_EQ(b->getScaleY(), 0.91f);
    EXPECT_EQ(b->getScaleX(), 0.5f);
    EXPECT_EQ(b->getAnchorPoint(), anchor);
    step();
    EXPECT_EQ(running(), b);
}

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
        installReplaceWrapper();
        UserDefault::getInstance()->deleteValueForKey(kScaleRatioKey);
        if (c.stored) storeRatio(c.ratio);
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
    while (running() == splash && frames < 120) {
        EXPECT_EQ(splash->getScaleY(), 1.0f);
        step();
        ++frames;
    }
    EXPECT_EQ(frames, framesFor(1.0f)) << "the splash shows for 1 s";
    Scene* menu = running();
    ASSERT_NE(menu, splash);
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
    step(3);
    EXPECT_EQ(menu->getScaleY(), 1.0f);
}

TEST_F(SceneSwitch, AFirstTimeSquashNeedsARunningScene) {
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
    FadeTrace run(float seconds) {
        FadeTrace t;
        Scene* out = runScene(Scene::create());
        Scene* in = Scene::create();
        TransitionRoundFade* fade = TransitionRoundFade::create(seconds, in);
        EXPECT_NE(fade, nullptr);
        if (!fade) return t;
        vx::RefPtr<TransitionRoundFade> keep(fade);
        replace(fade);
        for (int frame = 1; frame <= 240 && t.finishFrame < 0; ++frame) {
            step();
            if (running() == in) {
                t.finishFrame = frame;
                break;
            }
            if (running() == fade && dispatcher()->isEnabled()) t.inputOffThroughout = false;
            if (t.swapFrame < 0 && in->isVisible() && !out->isVisible()) {
                t.swapFrame = frame;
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
    EXPECT_EQ(picture->getPosition(), vx::Vec2(384, 512));
    EXPECT_NEAR(picture->getScale(), 17.0f, 0.6f);
}

TEST_F(RoundFade, FinishesWithoutItsPicture) {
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
    EXPECT_FLOAT_EQ(fade->getScaleY(), 0.91f);
    EXPECT_EQ(out->getScaleY(), 1.0f);
    EXPECT_EQ(in->getScaleY(), 1.0f) << "drawn under the squashed transition";
    advance(0.7f);
    ASSERT_EQ(running(), in);
    EXPECT_FLOAT_EQ(in->getScaleY(), 0.91f);
    EXPECT_EQ(fade->getScaleY(), 1.0f);
}

// The stand-in layer of the running scene.
standin::StandInLayer* standIn(Scene* scene) {
    if (!scene || scene->getChildrenCount() == 0) return nullptr;
    return dynamic_cast<standin::StandInLayer*>(scene->getChildren()[0]);
}

// The running scene's first layer as a T, or null.
template <class T>
T* layerOf(Scene* scene) {
    if (!scene || scene->getChildrenCount() == 0) return nullptr;
    return dynamic_cast<T*>(scene->getChildren()[0]);
}

TEST_F(SceneSwitch, TheRoadThroughTheStandIns) {
    using Factory = Scene* (*)();
    const std::pair<const char*, Factory> hubs[] = {
        {"LevelScreenFootSpa", &standin::createFootSpaHub},
        {"Level_Screen", &standin::createFourthSeriesHub},
    };
    for (const auto& [hub, make] : hubs) {
        SCOPED_TRACE(hub);
        replace(make());
        advance(0.2f);
        ASSERT_NE(standIn(running()), nullptr);
        EXPECT_EQ(standIn(running())->title(), hub);
        ASSERT_TRUE(standIn(running())->take("Back"));
        advance(0.2f);
        EXPECT_NE(layerOf<OtherLevelScreen>(running()), nullptr) << "Back leads to the series chooser";
    }
}

TEST_F(SceneSwitch, MainMenuBackKeyAsksTheHost) {
    replace(Main_Scren::createScene());
    advance(1.1f);
    pressKey();
    ASSERT_EQ(host.callsTo("getInstance").size(), 1u);
    EXPECT_EQ(host.callsTo("getInstance")[0].key.classPath, "org/vanto2dx/cpp/AppActivity");
}

}  // namespace

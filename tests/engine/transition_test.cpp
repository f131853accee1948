/*
 * Checks how the director moves between scenes through a TransitionFade: the order of life-cycle
 * callbacks, when input is off, on which frame the picture swaps and what shows on screen. The
 * TransitionTest cases start with A running, call fadeTo to queue a fade to B and step the frame
 * of the switch, then step on and read the log that the scenes share. Clearing that log marks the
 * start of the stretch a test compares. Frame counts assume 60 frames a second.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/input/EventListener.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Transition.h"
#include "tests/support/GLHarness.h"
#include "tests/support/Probes.h"

using namespace vx;
using namespace vx::test;

namespace {

class TransitionTest : public Harness {
  protected:
    void SetUp() override {
        Harness::SetUp();
        a = RecordingScene::create("A", &log);
        b = RecordingScene::create("B", &log);
        runScene(a);
        log.clear();
    }
    // Replaces with a fade and steps the frame of the switch.
    TransitionFade* fadeTo(Scene* scene, float duration) {
        TransitionFade* fade = TransitionFade::create(duration, scene);
        director()->replaceScene(fade);
        step();
        return fade;
    }
    // The name is captured by value because the lambda outlives this call. Returning false
    // declines the touch, so a tap on the scene leaves a single entry.
    void listenOn(Scene* scene, const std::string& name) {
        auto* l = EventListenerTouchOneByOne::create();
        l->onTouchBegan = [this, name](Touch*, Event*) {
            log.push_back(name + " touched");
            return false;
        };
        dispatcher()->addEventListenerWithSceneGraphPriority(l, scene);
    }

    RefPtr<RecordingScene> a, b;  // b waits across frames before it runs
    Log log;
};

TEST_F(TransitionTest, LifeCyclesRunOnceEachInOrder) {
    TransitionFade* fade = fadeTo(b, 0.5f);
    EXPECT_EQ(director()->getRunningScene(), fade);
    EXPECT_EQ(fade->getOutScene(), a.get());
    EXPECT_EQ(fade->getInScene(), b.get());
    EXPECT_EQ(log, (Log{"A exit-start", "B enter"}));
    EXPECT_FALSE(dispatcher()->isEnabled());

    log.clear();
    advance(0.5f);
    step();
    EXPECT_EQ(director()->getRunningScene(), b.get());
    EXPECT_EQ(log, (Log{"B enter-finished", "A exit", "A cleanup"}));
    EXPECT_TRUE(dispatcher()->isEnabled());
    EXPECT_TRUE(b->isVisible());
    // The log was last cleared before the finish, so a zero count shows that neither the hand-over
    // nor ten more frames enter B again.
    step(10);
    EXPECT_EQ(countIn(log, "B enter"), 0u);
}

TEST_F(TransitionTest, ASceneThatCutsATransitionShortStillEnters) {
    fadeTo(b, 1.0f);
    advance(0.2f);
    RefPtr<RecordingScene> c = RecordingScene::create("C", &log);
    log.clear();
    director()->replaceScene(c);
    step();
    EXPECT_EQ(director()->getRunningScene(), c.get());
    EXPECT_TRUE(c->isRunning());
    EXPECT_EQ(countIn(log, "C enter"), 1u);
    EXPECT_EQ(countIn(log, "C enter-finished"), 1u);
}

TEST_F(TransitionTest, TheFinishGoesThroughTheReplaceWrapper) {
    director()->setReplaceWrapper([this](Scene* incoming) {
        log.push_back(incoming == b.get() ? "wrap B" : "wrap transition");
        // The raw call is needed because replaceScene would lead back into this wrapper. The
        // wrapper sees two replacements: the fade queued by fadeTo, then B when the fade ends.
        director()->replaceSceneRaw(incoming);
    });
    fadeTo(b, 0.1f);
    advance(0.2f);
    EXPECT_EQ(director()->getRunningScene(), b.get());
    EXPECT_EQ(countIn(log, "wrap transition"), 1u);
    EXPECT_EQ(countIn(log, "wrap B"), 1u);
}

TEST_F(TransitionTest, InputIsOffDuringTheTransitionOnly) {
    listenOn(b, "B");
    fadeTo(b, 0.5f);
    log.clear();
    tap({100, 100});
    EXPECT_TRUE(log.empty());
    advance(0.5f);
    EXPECT_TRUE(dispatcher()->isEnabled());
    log.clear();
    tap({100, 100});
    EXPECT_EQ(log, (Log{"B touched"}));

    // A plain replace leaves input as the scene left it.
    dispatcher()->setEnabled(false);
    director()->replaceScene(RecordingScene::create("C", &log));
    step(2);
    EXPECT_FALSE(dispatcher()->isEnabled());
}

class FadeTiming : public TransitionTest, public ::testing::WithParamInterface<float> {};

TEST_P(FadeTiming, SwapsAtHalfTimeAndEndsOnTime) {
    const float duration = GetParam();
    // Half the duration in frames: 0.5 s gives 15, 0.1 s gives 3. Rounding keeps a float product
    // just under a whole number from losing a frame.
    const int half = static_cast<int>(std::lround(duration * 30));
    TransitionFade* fade = fadeTo(b, duration);
    LayerColor* shade = fade->getFadeLayer();
    ASSERT_NE(shade, nullptr);
    EXPECT_EQ(shade->getColor(), Color3B::BLACK);
    EXPECT_EQ(shade->getOpacity(), 0);

    // The first step of the fade starts its clock, so half time is `half`
    // frames after it.
    step(half);
    EXPECT_TRUE(a->isVisible());
    EXPECT_FALSE(b->isVisible());
    EXPECT_LT(shade->getOpacity(), 255);
    // For 0.5 s the fade has run 14 frames before this step and 15 after it, which is the half.
    // The next 14 bring it to 29, still inside the transition, and the last one to 30.
    step();
    EXPECT_FALSE(a->isVisible());
    EXPECT_TRUE(b->isVisible());
    EXPECT_EQ(shade->getOpacity(), 255);
    step(half - 1);
    EXPECT_EQ(director()->getRunningScene(), fade);
    EXPECT_GT(shade->getOpacity(), 0);
    step();
    EXPECT_EQ(director()->getRunningScene(), b.get());
}

INSTANTIATE_TEST_SUITE_P(Transitions, FadeTiming, ::testing::Values(0.1f, 0.5f, 1.0f));

class FirstScene : public Harness {
  protected:
    Log log;  // outlives the scenes, which log until the tear-down
};

TEST_F(FirstScene, CanArriveByTransition) {
    RecordingScene* b = RecordingScene::create("B", &log);
    director()->runWithScene(TransitionFade::create(0.1f, b));
    advance(0.2f);
    EXPECT_EQ(director()->getRunningScene(), b);
    EXPECT_EQ(countIn(log, "B enter"), 1u);
    EXPECT_EQ(countIn(log, "B enter-finished"), 1u);
    EXPECT_TRUE(dispatcher()->isEnabled());
}

// create returns null without an incoming scene, and also when that scene is the one already
// running, so a caller has to check the result.
TEST_F(Harness, ATransitionNeedsAnIncomingScene) {
    EXPECT_EQ(TransitionFade::create(0.5f, nullptr), nullptr);
    Scene* running = runScene(Scene::create());
    EXPECT_EQ(TransitionFade::create(0.5f, running), nullptr);
}

class TransitionPixels : public GLHarness {
  protected:
    static Scene* filled(const Color4B& color) {
        Scene* scene = Scene::create();
        scene->addChild(LayerColor::create(color));
        return scene;
    }
    Color4B centre() { return pixelAtDesign(drawFrame(), {384, 512}); }
};

TEST_F(TransitionPixels, FadesThroughBlackUnderItsOwnTransform) {
    runScene(filled(Color4B(255, 0, 0, 255)));
    TransitionFade* fade = TransitionFade::create(1.0f, filled(Color4B(0, 0, 255, 255)));
    director()->replaceScene(fade);  // kept by the director until the switch
    step();
    EXPECT_TRUE(colorNear(centre(), Color4B(255, 0, 0, 255)));

    // A squash of the transition applies to the scenes it shows.
    fade->setScaleY(0.5f);
    // The design area is 768 x 1024, so halving the height about the middle leaves y 256 to 768:
    // the point at 100 falls outside and is black, the one at 700 is still red.
    const Image squashed = drawFrame();
    EXPECT_TRUE(colorNear(pixelAtDesign(squashed, {384, 100}), Color4B(0, 0, 0, 255)));
    EXPECT_TRUE(colorNear(pixelAtDesign(squashed, {384, 700}), Color4B(255, 0, 0, 255)));
    fade->setScaleY(1);

    // Sixteen steps, because the first only starts the clock. One frame changes the shade by about
    // 255 / 30 = 8.5 levels, so a tolerance of 6 notices a fade that is one frame off.
    step(16);  // a quarter: half-way to black
    EXPECT_TRUE(colorNear(centre(), Color4B(128, 0, 0, 255), 6));
    step(15);
    EXPECT_TRUE(colorNear(centre(), Color4B(0, 0, 0, 255)));
    step(15);  // three quarters: half-way out of black into the new scene
    EXPECT_TRUE(colorNear(centre(), Color4B(0, 0, 128, 255), 6));
    step(15);
    EXPECT_NE(director()->getRunningScene(), fade);
    EXPECT_TRUE(colorNear(centre(), Color4B(0, 0, 255, 255)));
}

}  // namespace

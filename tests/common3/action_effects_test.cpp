// Entry, exit and emphasis effects: where and how big the node is along the
// way and at the end, in the default window and in a window twice the design
// size (so design-scaled values differ from plain ones).
#include <gtest/gtest.h>

#include <algorithm>

#include "app/Globals.h"
#include "common/FxActionEffects.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/support/Harness.h"

namespace {

using namespace vx;
using test::Harness;

// A test makes a node, hands it to FxEntryAction() and steps frames. An effect's action stands at
// time 0 after the first step(), so step(n) reaches (n - 1) / 60 s. The globals are put back
// before and after each test, because the effects read I5_Height and a changed value would move
// the end points.
class ActionEffectsTest : public Harness {
  protected:
    void SetUp() override {
        Harness::SetUp();
        restoreLoadTimeGlobals();
        // This comes after the restore, which would otherwise overwrite it.
        I5_Height = 120;  // as start-up leaves it
        scene = Scene::create();
        runScene(scene);
    }
    void TearDown() override {
        restoreLoadTimeGlobals();
        Harness::TearDown();
    }
    Sprite* node(const Vec2& at) {
        Sprite* s = Sprite::create();
        s->setPosition(at);
        scene->addChild(s);
        return s;
    }
    // A window of 1536 x 2048: sx = sy = avg = 2.
    void doubleWindow() { director()->setDesignSize(Size(1536, 2048)); }

    Scene* scene = nullptr;
};

TEST_F(ActionEffectsTest, EnterFromLeftWaitsOffScreenThenOvershootsBack) {
    Sprite* s = node({300, 400});
    // The arguments are a duration of 0.5 s and a delay of 1 s. The node is moved out by one
    // window width at once, 300 - 768 = -468, so it is not seen in its place during the delay.
    FxActionEffects::FxEntryAction(s, 0.5f, 1.0f, EnterFromLeft);
    EXPECT_EQ(s->getPosition(), Vec2(-468, 400));
    advance(1.0f);
    EXPECT_EQ(s->getPosition(), Vec2(-468, 400)) << "still waiting";
    float furthest = -1e9f;
    // 40 frames are about 0.67 s, enough for the 0.5 s move. The largest x on the way is kept,
    // because the overshoot has gone again by the end.
    for (int i = 0; i < 40; ++i) {
        step();
        furthest = std::max(furthest, s->getPositionX());
    }
    EXPECT_GT(furthest, 300.0f) << "a back-out ease overshoots";
    EXPECT_EQ(s->getPosition(), Vec2(300, 400));
}

TEST_F(ActionEffectsTest, MovesStartAndEndWhereTheTableSays) {
    doubleWindow();  // W 1536, H 2048
    struct Case {
        ActionEffects effect;
        Vec2 start;  // right after the call
        Vec2 end;
        bool mayPassTheEnd;  // ease that overshoots
    };
    const Vec2 at(300, 500);
    // Each path is one window side long: 500 + 2048 = 2548 at the top, 300 - 1536 = -1236 at the
    // left. Only the exit at the bottom goes further, by I5_Height without the design factor: 500
    // - 2048 - 120 = -1668, where a scaled value would give -1788.
    const Case cases[] = {
        {EnterFromTop, {300, 2548}, at, true},
        {EnterFromBottom, {300, -1548}, at, true},
        {EnterFromLeft, {-1236, 500}, at, true},
        {EnterFromRight, {1836, 500}, at, false},  // bounce-out never passes the end
        {ExitToTop, at, {300, 2548}, false},
        {ExitToBottom, at, {300, 500 - 2048 - 120}, false},  // I5_Height as a plain number
        {ExitToLeft, at, {-1236, 500}, false},
        {ExitToRight, at, {1836, 500}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.effect));
        Sprite* s = node(at);
        FxActionEffects::FxEntryAction(s, 0.5f, 0.2f, c.effect);
        EXPECT_EQ(s->getPosition(), c.start);
        // The dot product of the whole path with what is left of it turns negative once the node
        // is past its end. For ExitToRight the path is (1536, 0); at x = 1840 the rest is (-4, 0)
        // and the product -6144. The small margin absorbs rounding.
        const Vec2 direction = c.end - c.start;
        bool passed = false;
        // 60 frames are 1 s and cover the 0.2 s delay and the 0.5 s move.
        for (int i = 0; i < 60; ++i) {
            step();
            const Vec2 left = c.end - s->getPosition();
            passed = passed || left.x * direction.x + left.y * direction.y < -1e-3f;
        }
        EXPECT_EQ(s->getPosition(), c.end);
        // Only the effects that must not pass the end are checked. For the others passing is
        // allowed but not demanded.
        if (!c.mayPassTheEnd) {
            EXPECT_FALSE(passed);
        }
    }
}

TEST_F(ActionEffectsTest, ExitToBottomInTheDesignWindow) {
    Sprite* s = node({200, 500});
    // This overload has no delay. In the plain window the end is 500 - 1024 - 120 = -644.
    FxActionEffects::FxEntryAction(s, 0.3f, ExitToBottom);
    advance(0.5f);
    EXPECT_EQ(s->getPosition(), Vec2(200, -644));
}

TEST_F(ActionEffectsTest, PulsesGoThereAndBackEachInTheDuration) {
    doubleWindow();  // avg 2
    struct Case {
        ActionEffects effect;
        float middle, end;
    };
    // The factors are 0.8 and 1.1 of avg, so 1.6 and 2.2 here, and the node ends at avg. The
    // absolute form leaves avg out and ends at 1.
    const Case cases[] = {
        {PulseSmall, 1.6f, 2.0f},
        {PulseSmallAbsolute, 0.8f, 1.0f},
        {PulseLarge, 2.2f, 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.effect));
        Sprite* s = node({100, 100});
        // The odd start scale shows that the pulse goes to fixed sizes and does not multiply the
        // scale it finds.
        s->setScale(0.3f);
        FxActionEffects::FxEntryAction(s, 0.25f, 0.5f, c.effect);
        step(30);  // 0.4833 s
        EXPECT_FLOAT_EQ(s->getScale(), 0.3f) << "still waiting";
        step(16);  // 0.75 s
        EXPECT_NEAR(s->getScale(), c.middle, 1e-4f);
        // 62 frames are 1.02 s, just past the delay of 0.5 s and the two halves of 0.25 s.
        step(16);
        EXPECT_FLOAT_EQ(s->getScale(), c.end);
        EXPECT_FLOAT_EQ(s->getScaleY(), c.end);
        EXPECT_EQ(s->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(ActionEffectsTest, ShakeVisitsFixedPointsAndEndsExactlyWhereItStarted) {
    doubleWindow();  // offsets x 2
    Sprite* s = node({300, 400});
    FxActionEffects::FxEntryAction(s, 9.0f, 0.1f, Shake);  // the duration is ignored
    // Frame k steps the action to (k - 1) / 60 s.
    step(7);
    EXPECT_NEAR(s->getPositionX(), 300, 1e-3f) << "the delay is over, nothing moved yet";
    step(9);  // 0.15 s: five moves done, the fifth to (+3, +3)
    // The offsets take the design factor: 300 + 3 x 2 = 306, and for the tenth move 300 - 5 x 2 =
    // 290.
    EXPECT_NEAR(s->getPositionX(), 306, 1e-3f);
    EXPECT_NEAR(s->getPositionY(), 406, 1e-3f);
    step(9);  // 0.30 s: ten moves, the tenth to (-5, 0)
    EXPECT_NEAR(s->getPositionX(), 290, 1e-3f);
    EXPECT_NEAR(s->getPositionY(), 400, 1e-3f);
    advance(0.2f);
    // The match is exact and not within a margin, so repeated shakes cannot make a node drift.
    EXPECT_EQ(s->getPosition(), Vec2(300, 400));
    EXPECT_EQ(s->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionEffectsTest, JellyOnceEndsAtTheDesignScaleWhateverTheStart) {
    doubleWindow();  // avg 2
    Sprite* s = node({100, 100});
    s->setScale(0.5f);
    FxActionEffects::FxEntryAction(s, 0.2f, 3.0f, JellyOnce);  // the delay is ignored
    step(13);                                                  // 0.2 s
    // The first step stretches x to 1.2 x 2 = 2.4 and the second does the same to y. Each takes
    // the given 0.2 s. Had the delay of 3 s been kept, the scale would still be 0.5 here.
    EXPECT_NEAR(s->getScaleX(), 2.4f, 1e-4f);
    EXPECT_NEAR(s->getScaleY(), 2.0f, 1e-4f);
    step(12);  // 0.4 s
    EXPECT_NEAR(s->getScaleX(), 2.0f, 1e-4f);
    EXPECT_NEAR(s->getScaleY(), 2.4f, 1e-4f);
    step(40);
    EXPECT_FLOAT_EQ(s->getScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(s->getScaleY(), 2.0f);
    EXPECT_EQ(s->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionEffectsTest, JellyForeverWaitsASecondBeforeEachRoundAndKeepsGoing) {
    Sprite* s = node({100, 100});
    s->setScale(0.5f);
    FxActionEffects::FxEntryAction(s, 0.2f, 5.0f, JellyForever);  // the delay is ignored
    step();                                                       // 0 s
    // One pass steps 30 + 42 + 48 = 120 frames, the 2 s of a whole round, so the second pass
    // begins exactly where the second round does.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        step(30);  // half a second into the round
        // The wait leaves the scale alone: it is the node's own 0.5 in the first round and the avg
        // reached by the last one, 1.0, in the second.
        EXPECT_FLOAT_EQ(s->getScaleX(), round == 0 ? 0.5f : 1.0f) << "waiting";
        step(42);  // 1.2 s: the first step
        EXPECT_NEAR(s->getScaleX(), 1.2f, 1e-4f);
        EXPECT_NEAR(s->getScaleY(), 1.0f, 1e-4f);
        step(48);  // 2.0 s: the round ends at avg
        EXPECT_NEAR(s->getScaleX(), 1.0f, 1e-4f);
        EXPECT_NEAR(s->getScaleY(), 1.0f, 1e-4f);
    }
    // After two full rounds the action is still there, so whoever starts this effect has to stop
    // it.
    EXPECT_EQ(s->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionEffectsTest, UnknownEffectsAndNullNodesDoNothing) {
    Sprite* s = node({300, 400});
    // 14, -1 and 1000 match no effect. Such a value must not even move the node to a start
    // position or leave a bare delay running.
    for (int effect : {14, -1, 1000}) {
        FxActionEffects::FxEntryAction(s, 0.5f, 0.5f, static_cast<ActionEffects>(effect));
        EXPECT_EQ(s->getNumberOfRunningActions(), 0u);
        EXPECT_EQ(s->getPosition(), Vec2(300, 400));
    }
    // The casts choose the overload, since a bare nullptr would fit several pointer types. The
    // second call also takes the form without a duration.
    FxActionEffects::FxEntryAction(static_cast<Sprite*>(nullptr), 0.5f, JellyOnce);
    FxActionEffects::FxEntryAction(static_cast<MenuItem*>(nullptr), JellyOnce);
}

TEST_F(ActionEffectsTest, MenuItemsAndMenusRunTheSameEffects) {
    MenuItem* item = MenuItem::create();
    item->setScale(0.3f);
    Menu* menu = Menu::createWithItem(item);
    scene->addChild(menu);
    FxActionEffects::FxEntryAction(item, 0.2f, 0.0f, JellyOnce);  // the settings-panel use
    FxActionEffects::FxEntryAction(menu, 0.2f, EnterFromTop);
    // The menu rests at the window centre, (384, 512), and starts one window height above it.
    EXPECT_EQ(menu->getPosition(), Vec2(384, 512 + 1024));
    advance(1.1f);
    EXPECT_FLOAT_EQ(item->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(item->getScaleY(), 1.0f);
    EXPECT_EQ(menu->getPosition(), Vec2(384, 512));

    // Duration 0: the steps happen at once.
    menu->setScale(0.3f);
    // The form without times uses a duration of 0, so both halves of the pulse are over within one
    // frame and the scale jumps from 0.3 to avg, 1.0.
    FxActionEffects::FxEntryAction(menu, PulseLarge);
    step();
    EXPECT_FLOAT_EQ(menu->getScale(), 1.0f);
    EXPECT_EQ(menu->getNumberOfRunningActions(), 0u);
}

}  // namespace

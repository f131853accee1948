/*
 * Tests progress bars, sliders and scroll views through their public calls, simulated touches and
 * rendered pixels. In the ControlTest cases the control is a child of a layer that logs the
 * touches it receives, so the log tells whether a touch got past the control. The slider fixture
 * also collects each reported value, which lets a test tell a silent change from an announced one.
 * The pixel tests at the end draw a scene and sample points on both sides of the expected edges.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/action/Actions.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/ScrollView.h"
#include "engine/scene/Slider.h"
#include "tests/support/ClaimingLayerTest.h"
#include "tests/support/GLHarness.h"
#include "tests/support/Probes.h"

using namespace vx;
using namespace vx::test;

namespace {

Sprite* solid(int width, int height, const Color4B& color = Color4B(255, 255, 255, 255)) {
    return Sprite::createWithTexture(GLHarness::solidTexture(color, width, height));
}

using ControlTest = ClaimingLayerTest;

// --- progress bars -----------------------------------------------------------

struct StepCase {
    float step;
    int count;
    float expected;
};

// Each pass reads the percentage back before adding, so a bar that stored a rounded value would
// drift. These whole numbers are exact in a float, which allows plain equality. 20 x 6 would reach
// 120 and must stop at 100.
TEST(ProgressTimerSteps, WholeStepsAddUpExactly) {
    for (StepCase c : {StepCase{2, 50, 100}, StepCase{5, 10, 50}, StepCase{20, 5, 100}, StepCase{14, 7, 98},
                       StepCase{12, 8, 96}, StepCase{20, 6, 100}}) {
        RefPtr<ProgressTimer> bar = ProgressTimer::create(Sprite::create());
        for (int i = 0; i < c.count; ++i) bar->setPercentage(bar->getPercentage() + c.step);
        EXPECT_EQ(bar->getPercentage(), c.expected) << c.step << " x " << c.count;
    }
}

struct FillCase {
    Vec2 midpoint, rate;
    float percentage;
    Rect shown;
};

// Along each axis the expected size is 1 - rate + rate x fraction, and the origin is midpoint x (1
// - size). Midpoint 1, rate 1 and 25 percent give size 0.25 and origin 0.75; with rate 0 the axis
// stays full wherever the midpoint is.
TEST(ProgressTimerShape, MidpointAndRateChooseTheGrowingEdge) {
    for (FillCase c : {FillCase{{0, 0.5f}, {1, 0}, 25, {0, 0, 0.25f, 1}},        // from the left
                       FillCase{{0.5f, 0}, {0, 1}, 50, {0, 0, 1, 0.5f}},         // from the bottom
                       FillCase{{1, 0.5f}, {1, 0}, 25, {0.75f, 0, 0.25f, 1}},    // from the right
                       FillCase{{0.5f, 0.5f}, {1, 0}, 50, {0.25f, 0, 0.5f, 1}},  // both ways
                       FillCase{{0, 0.5f}, {1, 0}, 0, {0, 0, 0, 1}}}) {
        RefPtr<ProgressTimer> bar = ProgressTimer::create(Sprite::create());
        bar->setMidpoint(c.midpoint);
        bar->setBarChangeRate(c.rate);
        bar->setPercentage(c.percentage);
        const Rect r = bar->getShownFraction();
        EXPECT_NEAR(r.origin.x, c.shown.origin.x, 1e-6);
        EXPECT_NEAR(r.origin.y, c.shown.origin.y, 1e-6);
        EXPECT_NEAR(r.size.width, c.shown.size.width, 1e-6);
        EXPECT_NEAR(r.size.height, c.shown.size.height, 1e-6);
    }
}

TEST_F(ControlTest, ProgressToRunsFromTheCurrentPercentage) {
    ProgressTimer* bar = ProgressTimer::create(solid(248, 20));
    layer->addChild(bar);
    EXPECT_EQ(bar->getContentSize(), Size(248, 20));
    bar->setPercentage(40);
    bar->runAction(ProgressTo::create(0.1f, 100));
    step();  // first step: t = 0
    EXPECT_EQ(bar->getPercentage(), 40);
    advance(0.1f);
    EXPECT_EQ(bar->getPercentage(), 100);
    bar->setPercentage(130);
    EXPECT_EQ(bar->getPercentage(), 100);
}

// --- sliders -----------------------------------------------------------------

class SliderTest : public ControlTest {
  public:
    // The callback is attached before the range is set, so anything the set-up reports lands in
    // values. Only setValue(0.2f) does: the allowed limits that follow, 0.2 to 6.5, already
    // contain that value.
    void SetUp() override {
        ControlTest::SetUp();
        slider = Slider::create(solid(200, 20), solid(200, 20), solid(20, 30));
        slider->addTargetWithActionForControlEvents(
            nullptr,
            [this](Ref* sender, Slider::EventType) {
                EXPECT_EQ(sender, slider);
                values.push_back(slider->getValue());
            },
            Slider::EventType::VALUE_CHANGED);
        // The hue slider's set-up, in the game's order.
        slider->setMinimumValue(0);
        slider->setMaximumValue(6.8f);
        slider->setValue(0.2f);
        slider->setMaximumAllowedValue(6.5f);
        slider->setMinimumAllowedValue(0.2f);
        slider->setPosition(384, 512);
        layer->addChild(slider, 90);
    }
    // A point on the track at a fraction of its length, in design space.
    Vec2 along(float fraction) const { return slider->convertToWorldSpace(Vec2(200 * fraction, 10)); }

    Slider* slider = nullptr;
    std::vector<float> values;
};

// Code is held to the full range 0 to 6.8, a finger to the allowed range inside it, so setValue(0)
// gives 0 although the allowed minimum is 0.2. Each setValue reports exactly once, even if the
// value stays the same.
TEST_F(SliderTest, ValuesSetInCodeClampToTheRangeAndReportEverySet) {
    EXPECT_EQ(values, (std::vector<float>{0.2f}));
    struct Set {
        float value, expected;
        bool event;
    };
    for (Set s : {Set{0, 0, true},  // below the allowed range: code may go there
                  Set{0, 0, true},  // the value it holds: still sent, so a stored value re-applies
                  Set{3, 3, true}, Set{10, 6.8f, true}, Set{-1, 0, true}, Set{-5, 0, true}}) {
        values.clear();
        slider->setValue(s.value);
        EXPECT_EQ(slider->getValue(), s.expected);
        EXPECT_EQ(values.size(), s.event ? 1u : 0u) << s.value;
    }
    values.clear();
    slider->setValue(5);
    slider->setMaximumValue(4);  // narrowing the range clamps and reports
    EXPECT_EQ(slider->getValue(), 4);
    EXPECT_EQ(values, (std::vector<float>{5, 4}));
    EXPECT_EQ(slider->getMaximumAllowedValue(), 4);
    values.clear();
    slider->setMaximumValue(6.8f);  // widening keeps the value: nothing to report
    slider->setMinimumValue(0);
    EXPECT_TRUE(values.empty());
    EXPECT_EQ(slider->getValue(), 4);
}

// The finger overshoots both ends: 3.0 track lengths would be 20.4 but stop at 6.5, and -2.0 stops
// at 0.2. A touch at a quarter gives 0.25 x 6.8 = 1.7.
TEST_F(SliderTest, DragsStayWithinTheAllowedRangeAndAreSwallowed) {
    drag(along(0.5f), along(3.0f));
    EXPECT_FLOAT_EQ(slider->getValue(), 6.5f);
    drag(along(0.5f), along(-2.0f));
    EXPECT_FLOAT_EQ(slider->getValue(), 0.2f);
    touchDown(along(0.25f));  // touching sets the value under the finger
    EXPECT_NEAR(slider->getValue(), 1.7f, 1e-4);
    touchUp(along(0.25f));
    EXPECT_TRUE(log.empty());
    EXPECT_GT(values.size(), 4u);
}

TEST_F(SliderTest, ARotatedSliderInASquashedLayerStillFollowsTheTrack) {
    layer->setScale(0.8f);
    slider->setAnchorPoint(Vec2(0.5f, 1.0f));
    slider->setPosition(100, 528);
    slider->setRotation(90);
    const Vec2 from = along(0.1f), to = along(0.9f);
    EXPECT_LT(to.y, from.y);  // the track runs down the screen
    EXPECT_NEAR(from.x, to.x, 1e-3);
    drag(from, to);
    EXPECT_NEAR(slider->getValue(), 0.9f * 6.8f, 1e-3);
    EXPECT_TRUE(log.empty());
}

// One reason a slider may not take a touch; reachesBelow tells whether the layer behind it gets
// the touch instead.
struct SliderBlocker {
    const char* name;
    std::function<void(Slider*)> apply;
    bool reachesBelow;
};

class SliderIgnores : public SliderTest, public ::testing::WithParamInterface<SliderBlocker> {};

TEST_P(SliderIgnores, TouchesItCannotTake) {
    GetParam().apply(slider);
    values.clear();
    // The points are worked out after the blocker is applied: at scale 0 both fractions land on
    // the slider's position, and the layer still sees a touch begin and end there. With the
    // dispatcher off nobody receives it.
    drag(along(0.5f), along(0.9f));
    EXPECT_TRUE(values.empty());
    EXPECT_EQ(log, (GetParam().reachesBelow ? Log{"layer began", "layer ended"} : Log{}));
}

INSTANTIATE_TEST_SUITE_P(
    Sliders, SliderIgnores,
    ::testing::Values(SliderBlocker{"ScaleZero", [](Slider* s) { s->setScale(0); }, true},
                      SliderBlocker{"Invisible", [](Slider* s) { s->setVisible(false); }, true},
                      SliderBlocker{"Disabled", [](Slider* s) { s->setEnabled(false); }, true},
                      SliderBlocker{
                          "DispatcherOff",
                          [](Slider*) { Director::getInstance()->getEventDispatcher()->setEnabled(false); },
                          false}),
    [](const auto& info) { return std::string(info.param.name); });

// --- scroll views ----------------------------------------------------------------

// A 300 x 100 view at (100, 100) onto 900 x 100 of content.
class ScrollTest : public ControlTest {
  public:
    // setContentSize sizes the container behind the window, while the view keeps its 300 x 100.
    // The offset therefore runs from 0 down to 300 - 900 = -600.
    void SetUp() override {
        ControlTest::SetUp();
        view = ScrollView::create(Size(300, 100));
        view->setDirection(ScrollView::Direction::HORIZONTAL);
        view->setContentSize(Size(900, 100));
        view->setPosition(100, 100);
        layer->addChild(view, 3);
    }
    ScrollView* view = nullptr;
};

TEST_F(ScrollTest, DraggingScrollsWithinTheContentAndDoesNotSwallow) {
    EXPECT_EQ(view->getContentSize(), Size(300, 100));
    EXPECT_EQ(view->getContainerSize(), Size(900, 100));
    drag({350, 150}, {250, 170});
    EXPECT_EQ(view->getContentOffset(), Vec2(-100, 0));  // horizontal only
    EXPECT_EQ(log, (Log{"layer began", "layer ended"}));

    view->setContentOffset(Vec2(0, 0));
    drag({150, 150}, {350, 150});  // the content cannot be pulled past its start
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
    drag({390, 150}, {-900, 150}, 2);
    EXPECT_EQ(view->getContentOffset(), Vec2(-600, 0));

    log.clear();
    view->setContentOffset(Vec2(0, 0));
    drag({50, 150}, {0, 150});  // outside the view: nothing scrolls
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
    EXPECT_EQ(log, (Log{"layer began", "layer ended"}));
}

TEST_F(ScrollTest, MenusInsideWorkWhileScrollingIsOff) {
    view->setTouchEnabled(false);
    MenuItem* item =
        MenuItemImage::create("strip-item.png", "strip-item.png", [this](Ref*) { log.push_back("item"); });
    Menu* menu = Menu::create(item, nullptr);
    // On screen the menu's x is view position plus offset plus its own: 100 + 0 + 150 = 250, hence
    // the first tap. With the offset at -100 it is 150.
    menu->setPosition(150, 50);  // inside the content
    view->addChild(menu, 3);
    EXPECT_EQ(menu->getParent(), view->getContainer());
    tap({250, 150});
    EXPECT_EQ(log, (Log{"item"}));
    drag({390, 120}, {200, 120});
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
    view->setContentOffset(Vec2(-100, 0));  // moving the content moves its menus
    log.clear();
    tap({150, 150});
    EXPECT_EQ(log, (Log{"item"}));
}

TEST_F(ScrollTest, AReleasedDragGlidesAndSlowsDown) {
    view->setContentOffset(Vec2(-300, 0));
    drag({350, 150}, {300, 150}, 5);  // 10 per move
    ASSERT_TRUE(view->isDecelerating());
    const Vec2 speed = view->getScrollSpeed();
    EXPECT_LT(speed.x, 0);
    const Vec2 before = view->getContentOffset();
    // The move uses the speed from before the decay. The rate applies per 60th of a second, so 0.1
    // s multiplies the speed by the rate to the power 6.
    view->deaccelerateScrolling(0.1f);  // one step on demand
    EXPECT_NEAR(view->getContentOffset().x, before.x + speed.x * 0.1f, 1e-3);
    EXPECT_NEAR(view->getScrollSpeed().x, speed.x * std::pow(ScrollView::kDecelerationRate, 6.0f), 1e-2);

    float last = view->getContentOffset().x;
    // The limit of 600 frames, 10 s, makes a glide that never settles fail below instead of
    // hanging the run. The offset may not turn back on the way.
    for (int i = 0; i < 600 && view->isDecelerating(); ++i) {
        step();
        EXPECT_LE(view->getContentOffset().x, last);
        last = view->getContentOffset().x;
    }
    EXPECT_FALSE(view->isDecelerating());
    EXPECT_GE(view->getContentOffset().x, -600);
}

class ControlPixels : public GLHarness {};

// The window covers x 100 to 300 and y 100 to 200. The content starts at 100 - 100 = 0 on both
// axes and fills the whole 768 x 1024 area, so without clipping each outside point would be red.
TEST_F(ControlPixels, ScrollViewContentIsClippedToTheView) {
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(0, 0, 0, 255)));
    ScrollView* view = ScrollView::create(Size(200, 100));
    view->setPosition(100, 100);
    view->addChild(LayerColor::create(Color4B(255, 0, 0, 255), 768, 1024));  // far larger than the view
    view->setContentOffset(Vec2(-100, -100));
    scene->addChild(view);
    const Image frame = drawFrame(scene);
    EXPECT_TRUE(colorNear(pixelAtDesign(frame, {150, 150}), Color4B(255, 0, 0, 255)));
    EXPECT_TRUE(colorNear(pixelAtDesign(frame, {299, 199}), Color4B(255, 0, 0, 255)));
    for (Vec2 outside : {Vec2(50, 150), Vec2(310, 150), Vec2(150, 210), Vec2(150, 90)})
        EXPECT_TRUE(colorNear(pixelAtDesign(frame, outside), Color4B(0, 0, 0, 255)))
            << outside.x << "," << outside.y;
}

TEST_F(ControlPixels, AHorizontalBarShowsOnlyItsFilledPart) {
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(0, 0, 0, 255)));
    ProgressTimer* bar = ProgressTimer::create(solid(200, 40, Color4B(0, 255, 0, 255)));
    bar->setMidpoint(Vec2(0, 0.5f));
    bar->setBarChangeRate(Vec2(1, 0));
    // A quarter of 200 is 50, so green runs from x 100 to 150; the samples at 145 and 155 pin that
    // edge to within five units.
    bar->setPercentage(25);
    bar->setPosition(200, 300);  // spans x 100..300
    scene->addChild(bar);
    const Image frame = drawFrame(scene);
    EXPECT_TRUE(colorNear(pixelAtDesign(frame, {120, 300}), Color4B(0, 255, 0, 255)));
    EXPECT_TRUE(colorNear(pixelAtDesign(frame, {145, 300}), Color4B(0, 255, 0, 255)));
    EXPECT_TRUE(colorNear(pixelAtDesign(frame, {155, 300}), Color4B(0, 0, 0, 255)));
    EXPECT_TRUE(colorNear(pixelAtDesign(frame, {250, 300}), Color4B(0, 0, 0, 255)));
}

}  // namespace

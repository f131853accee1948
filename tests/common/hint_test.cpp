// The hint layer: its parked sprites, the hand, ring and blinking-hand hints
// with their timelines, and the effects it runs on other nodes.
#include <gtest/gtest.h>

#include "app/Globals.h"
#include "common/HelperFunctions.h"
#include "common/HintAnimation.h"
#include "engine/action/Actions.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/support/Harness.h"

using namespace vx;

namespace {

// A test that needs another design size sets it before start(), because the sprites already carry
// the design factors when the layer is made. In these tests the first step() runs a new action at
// time 0, so step(n) brings it to (n - 1) / 60 s; this is why many counts are one above a round
// number.
class HintTest : public test::Harness {
  protected:
    void start() {
        scene = Scene::create();
        hint = HintAnimation::create();
        ASSERT_TRUE(hint);
        scene->addChild(hint, 100);
        runScene(scene);
    }
    // The sprite goes into the scene beside the layer, not under it, so the effects are tried on
    // nodes the layer does not own.
    Sprite* icon() {
        Sprite* s = Sprite::create("hint_icon.png");
        scene->addChild(s);
        return s;
    }
    Scene* scene = nullptr;
    HintAnimation* hint = nullptr;
};

}  // namespace

TEST_F(HintTest, SpritesStartInvisibleAndParked) {
    // The flag is a global and matters only while the layer is built, so it is raised just around
    // start() and lowered before any check can end the test early.
    isIphone5 = true;
    // The factors are the size over 768 x 1024: 768 / 768 = 1, 2048 / 1024 = 2, and avg is their
    // mean, 1.5.
    director()->setDesignSize(Size(768, 2048));  // sx 1, sy 2, avg 1.5
    start();
    isIphone5 = false;
    struct Expected {
        Sprite* sprite;
        Vec2 at;
        float scaleX, scaleY;
    };
    // The hand takes avg on both axes and the two blinking hands take sx and sy, while the ring
    // has a narrower x scale with the flag set. The parking places also differ from sprite to
    // sprite, so each row spells out its own.
    const Expected expected[] = {{hint->getHand(), {1000000, 1000000}, 1.5f, 1.5f},
                                 {hint->getRoundMarker(), {1000000, 1000000}, 0.85f, 1.5f},
                                 {hint->getRoundBlinkHand(), {100000, 100000}, 1, 2},
                                 {hint->getBlinkHand(), {100000, 1000000}, 1, 2}};
    ASSERT_EQ(hint->getChildrenCount(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const Expected& e = expected[i];
        EXPECT_EQ(hint->getChildren()[i], e.sprite) << "made in the order hand, ring, round-blink, blink";
        EXPECT_EQ(e.sprite->getPosition(), e.at);
        EXPECT_EQ(e.sprite->getOpacity(), 0);
        EXPECT_EQ(e.sprite->getScaleX(), e.scaleX);
        EXPECT_EQ(e.sprite->getScaleY(), e.scaleY);
    }
}

TEST_F(HintTest, OneWayHintRunsItsTripsAndStaysAtTheStart) {
    start();
    Sprite* hand = hint->getHand();
    // The arguments are a delay of 1 s, the two end points, three trips and 1 s for each trip. The
    // hand is placed at once, 50 to the right of the x that was asked for.
    hint->OneWayHintAnimation(1, 100, 200, 500, 600, 3, 1);
    const Vec2 from(150, 200);
    EXPECT_EQ(hand->getPosition(), from);
    step(60);
    EXPECT_EQ(hand->getOpacity(), 0) << "not before the delay";
    step();  // 1 s
    EXPECT_EQ(hand->getOpacity(), 255);
    EXPECT_TRUE(hand->isVisible());
    step(59);
    EXPECT_TRUE(hand->isVisible());
    // After 59 of 60 frames the hand is already beyond x = 540, though the end was asked for at
    // 500, so the shift of 50 applies to the far end too.
    EXPECT_GT(hand->getPositionX(), 540);
    step();  // 2 s: arrived, hidden and back at the start
    EXPECT_FALSE(hand->isVisible());
    EXPECT_EQ(hand->getPosition(), from);
    // The hand rests unseen for 12 frames, 0.2 s, between trips. Eleven frames leave it hidden and
    // the twelfth shows it again.
    step(11);
    EXPECT_FALSE(hand->isVisible());
    step();  // 2.2 s
    EXPECT_TRUE(hand->isVisible());
    // One round is 60 frames of travel and 12 of rest, so two more rounds take 144 frames and lead
    // from 2.2 s to 4.6 s.
    step(2 * 72);
    EXPECT_TRUE(hand->isVisible());
    EXPECT_EQ(hand->getPosition(), from);
    EXPECT_EQ(hand->getNumberOfRunningActions(), 0u) << "three trips, then it rests";
}

TEST_F(HintTest, EndlessOneWayHintStopsOnHide) {
    start();
    Sprite* hand = hint->getHand();
    // A count of -1 repeats without end, so only HideHint() can stop the hand.
    hint->OneWayHintAnimation(1, 100, 200, 500, 600, -1, 1);
    advance(30);
    EXPECT_GT(hand->getNumberOfRunningActions(), 0u);
    hint->HideHint();
    // Two more seconds pass before the checks, longer than a whole round, so a trip that had
    // survived the hide would show up. The hiding place is not the one the hand was parked at when
    // it was made.
    advance(2);
    EXPECT_EQ(hand->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(hand->getPosition(), Vec2(10000, 100000));
    EXPECT_EQ(hand->getOpacity(), 0);
}

TEST_F(HintTest, TwoWayHintGoesAndComesBack) {
    start();
    Sprite* hand = hint->getHand();
    // With delay 0 the hand shows on the first frame. Unlike the one-way hint, the points are used
    // without a shift.
    hint->TwoWayHintAnimation(0, 100, 200, 300, 400, 2, 1);
    step();
    EXPECT_EQ(hand->getOpacity(), 255);
    step(60);
    EXPECT_EQ(hand->getPosition(), Vec2(300, 400));
    step(60);
    EXPECT_EQ(hand->getPosition(), Vec2(100, 200));
    // The second round takes 60 frames out and 60 back, after which the count of 2 is used up and
    // no action is left.
    step(120);
    EXPECT_EQ(hand->getPosition(), Vec2(100, 200));
    EXPECT_EQ(hand->getNumberOfRunningActions(), 0u);
}

TEST_F(HintTest, RoundHintHiddenAtOnceNeverShows) {
    start();
    Sprite* ring = hint->getRoundMarker();
    hint->RoundHint(Vec2(300, 300), 0.1f);
    EXPECT_EQ(ring->getLocalZOrder(), 100000);
    // The hide comes before any frame has run, while the show is still waiting for its 0.1 s. It
    // must cancel that wait as well as move the ring.
    hint->HideRoundHint();
    // Opacity is read on each of the 60 frames, since a ring that flashed for a moment would be
    // missed by one check at the end.
    for (int i = 0; i < 60; ++i) {
        step();
        EXPECT_EQ(ring->getOpacity(), 0);
    }
    EXPECT_EQ(ring->getPosition(), Vec2(10000, 100000));
    EXPECT_EQ(ring->getNumberOfRunningActions(), 0u);
}

TEST_F(HintTest, RoundHintShowsAfterItsDelayAndPulses) {
    director()->setDesignSize(Size(1536, 2048));  // avg 2
    start();
    Sprite* ring = hint->getRoundMarker();
    hint->RoundHint(Vec2(300, 300), 0.5f);
    EXPECT_EQ(ring->getPosition(), Vec2(300, 300));
    // The pulse starts with the request and not with the showing, so the scale has already moved
    // while the opacity is still 0.
    step(31);  // 0.5 s: the pulse is at its small end; the ring is still unseen
    EXPECT_EQ(ring->getOpacity(), 0);
    EXPECT_NEAR(ring->getScaleX(), 0.6f, 1e-5);
    step();
    EXPECT_EQ(ring->getOpacity(), 255);
    step(30);  // 1.02 s: at its large end
    EXPECT_NEAR(ring->getScaleX(), 1.6f, 1e-5);
    // The action still running after both ends were reached is the pulse, which goes on until the
    // hint is hidden.
    EXPECT_EQ(ring->getNumberOfRunningActions(), 1u);
}

TEST_F(HintTest, DelayedBlinksBlinkAtScaleZeroUntilTheDelay) {
    director()->setDesignSize(Size(768, 2048));  // sx 1, sy 2
    start();
    Sprite* hand = hint->getHand();
    // The delay is carried by the scale and not by the blink: the hand blinks from the start but
    // has no size until 2 s, when it takes sx and sy.
    hint->BlinkHint(Vec2(50, 60), 2.0f);
    step(31);
    EXPECT_EQ(hand->getScaleX(), 0);
    EXPECT_EQ(hand->getOpacity(), 255) << "the blink runs from the start";
    // 31 + 90 = 121 frames, which is 2.0 s.
    step(90);
    EXPECT_EQ(hand->getScaleX(), 1);
    EXPECT_EQ(hand->getScaleY(), 2);
    EXPECT_EQ(hand->getPosition(), Vec2(50, 60));

    hint->RoundBlinkHint(Vec2(10, 20), 0.5f);
    step(31);
    EXPECT_EQ(hint->getRoundBlinkHand()->getOpacity(), 255);
    EXPECT_EQ(hint->getBlinkHand()->getOpacity(), 0) << "the opposite phase";
    // The second hand is drawn at 0.7 of the design scale: 0.7 x 1 across and 0.7 x 2 = 1.4 up.
    EXPECT_EQ(hint->getBlinkHand()->getScaleX(), 0.7f);
    EXPECT_EQ(hint->getBlinkHand()->getScaleY(), 1.4f);
    // One call must put away both hands, so one is checked by its place and the other by its
    // opacity.
    hint->HideRoundBlinkHint();
    EXPECT_EQ(hint->getRoundBlinkHand()->getPosition(), Vec2(10000, 100000));
    EXPECT_EQ(hint->getBlinkHand()->getOpacity(), 0);
}

TEST_F(HintTest, WiggleReplacesAPulseAndStopResetsRotation) {
    start();
    Sprite* pulsing = icon();
    ScaleInOutEffect(pulsing);
    step(10);
    // The Ref form takes the pulse off the node before it starts the wiggle, so the two never run
    // together, and the rotation begins from 0.
    hint->setRotateEffect(static_cast<Ref*>(pulsing));
    EXPECT_FALSE(pulsing->getActionByTag(kPulseTag));
    EXPECT_EQ(pulsing->getRotation(), 0);
    step(31);
    EXPECT_FLOAT_EQ(pulsing->getRotation(), 5);

    Sprite* still = icon();
    still->setRotation(30);
    still->runAction(DelayTime::create(5));
    // The Ref form of the stop clears every action on the node, even the plain delay that no hint
    // started, and turns the node from 30 back to 0.
    hint->StopRotateEffect(static_cast<Ref*>(still));
    EXPECT_EQ(still->getRotation(), 0);
    EXPECT_EQ(still->getNumberOfRunningActions(), 0u);

    // The node form leaves other actions running.
    Sprite* busy = icon();
    busy->runAction(DelayTime::create(5));
    hint->setRotateEffect(busy, 0);
    EXPECT_EQ(busy->getNumberOfRunningActions(), 2u);
    // 25 frames are 0.4 s, by which time this form has reached 5 degrees; the Ref form above is
    // read at 0.5 s.
    step(25);
    EXPECT_FLOAT_EQ(busy->getRotation(), 5);
    hint->stopRotateEffect(busy, 0);
    EXPECT_EQ(busy->getRotation(), 0);
}

TEST_F(HintTest, ScalingEffectsAndToolPutEndAtTheDesignScale) {
    director()->setDesignSize(Size(768, 2048));  // sx 1, sy 2, avg 1.5
    start();
    Sprite* tool = icon();
    tool->setScale(3);
    // The tool starts at 3 and settles at sx and sy within 0.3 s, whatever its scale was before.
    hint->ToolPut(tool);
    step(19);
    EXPECT_FLOAT_EQ(tool->getScaleX(), 1);
    EXPECT_FLOAT_EQ(tool->getScaleY(), 2);

    Sprite* object = icon();
    // The cast picks the overload. A plain Sprite* would go to the Node form, which is the closer
    // base and scales by other factors.
    hint->setScalingEffect(static_cast<Ref*>(object));
    step(19);
    // The Ref form works from avg on both axes: 1.5 x 1.1 = 1.65. The Node form below keeps the
    // axes apart, so y reaches 2 x 1.1 = 2.2.
    EXPECT_FLOAT_EQ(object->getScaleX(), 1.65f);
    hint->StopScalingEffect(static_cast<Ref*>(object));
    EXPECT_EQ(object->getScaleX(), 1.5f);
    EXPECT_EQ(object->getNumberOfRunningActions(), 0u);

    Sprite* node = icon();
    hint->setScalingEffect(node);
    step(19);
    EXPECT_FLOAT_EQ(node->getScaleY(), 2.2f);
    hint->StopScalingEffect(node);
    EXPECT_EQ(node->getScaleY(), 2);
}

TEST_F(HintTest, DelayedPulseStartsLaterOrNotAtAllWhenTheSceneGoes) {
    start();
    Sprite* later = icon();
    hint->setScalingEffect(later, 0.5f);
    // The wait is not an action on the target, so nothing runs on the node until the 0.5 s are
    // over.
    EXPECT_EQ(later->getNumberOfRunningActions(), 0u);
    step(30);
    EXPECT_EQ(later->getNumberOfRunningActions(), 1u);

    // A target that leaves its parent before the delay is still safe to reach.
    Sprite* gone = icon();
    hint->setScalingEffect(gone, 0.5f);
    // The node is not read again after this, as the scene may have held its last reference. The
    // test only asks that the frames past the delay run through.
    gone->removeFromParent();
    step(31);

    Sprite* dropped = icon();
    // The extra reference keeps the sprite alive after its scene is dropped, so that its actions
    // can still be counted.
    RefPtr<Sprite> keep(dropped);
    hint->setScalingEffect(dropped, 0.5f);
    director()->replaceScene(Scene::create());
    // 40 frames go past the 30 of the delay, so a wait that outlived the scene would have started
    // the pulse by now.
    step(40);
    EXPECT_EQ(dropped->getNumberOfRunningActions(), 0u);
}

TEST_F(HintTest, CreateSceneHoldsOneLayer) {
    Scene* s = HintAnimation::createScene();
    ASSERT_EQ(s->getChildrenCount(), 1u);
    EXPECT_TRUE(dynamic_cast<HintAnimation*>(s->getChildren()[0]));
}

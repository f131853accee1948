/*
 * Drives node actions one frame at a time and checks what they did to the node. The Actions
 * fixture supplies an entered node and a store of Records; a test runs an action, calls step for a
 * number of frames, then compares node properties or what a Probe wrote into its Record. Frames
 * last 1/60 s and a new action's first step is at time zero, so an action of d seconds ends on
 * step 60 * d + 1, which is where step counts such as 7 for 0.1 s come from. The ease formulas are
 * also checked alone, without nodes or frames.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "tests/support/Harness.h"

using namespace vx;

namespace {

// What a probe action saw.
struct Record {
    int starts = 0;
    int stops = 0;
    // The value passed to each update call, in order, so its size is also the number of steps the
    // probe received.
    std::vector<float> ts;
};

// An interval action that changes nothing on its target and only logs its start, updates and stop.
// It does not own the Record, which must therefore outlive it: a stop that comes late, as during
// tear-down, still writes through the pointer.
class Probe : public ActionInterval {
  public:
    static Probe* create(float duration, Record* record) {
        return createAutoreleased<Probe>(duration, record);
    }
    bool init(float duration, Record* record) {
        _record = record;
        return initWithDuration(duration);
    }
    void startWithTarget(Node* target) override {
        ActionInterval::startWithTarget(target);
        ++_record->starts;
    }
    void update(float t) override { _record->ts.push_back(t); }
    void stop() override {
        ++_record->stops;
        ActionInterval::stop();
    }
    // A clone shares the record with its source, so the counts of both add up in one place.
    Probe* clone() const override { return create(_duration, _record); }
    Probe* reverse() const override { return clone(); }

  private:
    Record* _record = nullptr;
};

// Stands in for a node that can be mirrored. The flip actions must reach it through Flippable, and
// the public flags let a test read the outcome directly.
class FlipNode : public Node, public Flippable {
  public:
    static FlipNode* create() { return createAutoreleased<FlipNode>(); }
    void setFlippedX(bool f) override { flippedX = f; }
    void setFlippedY(bool f) override { flippedY = f; }
    bool isFlippedX() const override { return flippedX; }
    bool isFlippedY() const override { return flippedY; }
    bool flippedX = false, flippedY = false;
};

// The same idea for progress actions: a node whose percentage is set through PercentageTarget and
// can be preset or read by the test.
class BarNode : public Node, public PercentageTarget {
  public:
    static BarNode* create() { return createAutoreleased<BarNode>(); }
    float getPercentage() const override { return percentage; }
    void setPercentage(float p) override { percentage = p; }
    float percentage = 0;
};

class Actions : public test::Harness {
  protected:
    void SetUp() override {
        Harness::SetUp();
        node = Node::create();
        // Entered by hand because there is no scene here to do it. Without this call the node
        // would stay paused and its actions would be counted but not stepped.
        node->onEnter();
    }
    void TearDown() override {
        node = nullptr;
        Harness::TearDown();  // stops what is still running, so records outlive their probes
        records.clear();
    }
    // Tests keep the returned reference and probes keep its address while further records are
    // added. A deque does not move its elements on emplace_back; a vector could reallocate and
    // leave both dangling.
    Record& record() { return records.emplace_back(); }
    // A running node with no parent.
    template <class T>
    RefPtr<T> entered(T* n) {
        // The caller has to keep the returned RefPtr for as long as it steps frames, since no
        // parent holds the node.
        n->onEnter();
        return RefPtr<T>(n);
    }

    RefPtr<Node> node;
    std::deque<Record> records;
};

}  // namespace

// --- timing and the manager -------------------------------------------------

TEST_F(Actions, StartsWhenRunFirstStepGivesZeroThenElapsedOverDuration) {
    Record& r = record();
    node->runAction(Probe::create(0.1f, &r));
    EXPECT_EQ(r.starts, 1);
    EXPECT_TRUE(r.ts.empty());
    step(7);
    ASSERT_EQ(r.ts.size(), 7u);
    // The values in between may carry rounding, but the last one is compared exactly: a finished
    // action must get 1 itself, or its target would stop just short of the end value.
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(r.ts[i], i / 6.0f, 1e-5f) << i;
    EXPECT_EQ(r.ts[6], 1.0f);
    EXPECT_EQ(r.stops, 1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    // One step more shows that a finished action is not updated again.
    step();
    EXPECT_EQ(r.ts.size(), 7u);
}

TEST_F(Actions, ZeroDurationGetsOneOnceAtTheFirstStep) {
    Record& r = record();
    // No leading 0 is expected here: with nothing to divide by, the first step goes straight to 1
    // and the two steps after it add nothing.
    node->runAction(Probe::create(0, &r));
    step(3);
    EXPECT_EQ(r.ts, std::vector<float>{1.0f});
    EXPECT_EQ(r.stops, 1);
}

TEST_F(Actions, FirstStepComesAtTheNextActionPhase) {
    Record& fromTimer = record();
    Record& fromAction = record();
    RefPtr<Node> other = entered(Node::create());
    bool timerRan = false;
    // Two ways to start an action on another node are compared: from a timer, which runs before
    // the action phase of its frame, and from a callback that is itself an action, when that phase
    // is already under way.
    node->scheduleOnce(
        [&](float) {
            timerRan = true;
            other->runAction(Probe::create(1, &fromTimer));
        },
        0, "run");
    node->runAction(CallFunc::create([&] { other->runAction(Probe::create(1, &fromAction)); }));
    step();
    EXPECT_TRUE(fromAction.ts.empty());  // run during the action phase: waits a frame
    // The frame in which a zero-delay timer fires is left open, so up to three more steps are
    // allowed. For the same reason the last check looks only at the first value of fromAction,
    // whose length depends on how many steps were taken.
    for (int i = 0; i < 3 && !timerRan; ++i) step();
    ASSERT_TRUE(timerRan);
    // Timers come before actions in a frame: same-frame first step.
    EXPECT_EQ(fromTimer.ts, std::vector<float>{0.0f});
    step();
    EXPECT_EQ(fromAction.ts.front(), 0.0f);
}

TEST_F(Actions, NodeThatHasNotEnteredWaitsPausedAndItsActionsCount) {
    RefPtr<Node> fresh(Node::create());
    Record& r = record();
    fresh->runAction(Probe::create(1, &r));
    fresh->runAction(RepeatForever::create(RotateBy::create(1, 90)));
    step(5);
    EXPECT_TRUE(r.ts.empty());
    EXPECT_EQ(fresh->getNumberOfRunningActions(), 2u);
    fresh->onEnter();
    // The five frames spent waiting do not count as elapsed time: the first step after entering
    // still gives 0.
    step();
    EXPECT_EQ(r.ts, std::vector<float>{0.0f});
    fresh->pause();
    step(3);
    EXPECT_EQ(r.ts.size(), 1u);
    fresh->resume();
    step();
    EXPECT_EQ(r.ts.size(), 2u);
}

TEST_F(Actions, RunningCountIncludesForeverRepeatsAndBareDelays) {
    node->runAction(RepeatForever::create(
        Sequence::create(RotateTo::create(0.5f, 5), RotateTo::create(0.5f, -5), nullptr)));
    node->runAction(DelayTime::create(0.5f));
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
    EXPECT_EQ(director()->getActionManager()->getNumberOfRunningActions(), 2u);
    // 31 steps cover the 0.5 s delay, so it drops out of the count. The forever repeat is then
    // still counted after 600 more steps, or ten of its one-second cycles.
    step(31);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    step(600);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    node->stopAllActions();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(Actions, TagsAreFoundOnTopLevelActionsOnly) {
    auto* inner = Sequence::create(ScaleTo::create(0.2f, 0.9f), ScaleTo::create(0.2f, 1.0f), nullptr);
    // The ease is an action of its own and does not take over the tag of what it wraps. Code that
    // wants to find or stop an eased action by tag must set the tag on the outermost action.
    inner->setTag(555);
    auto* eased = EaseBackOut::create(inner);
    auto* delay = DelayTime::create(1);
    delay->setTag(7);
    node->runAction(eased);
    node->runAction(delay);
    EXPECT_EQ(eased->getTag(), Action::kInvalidTag);
    EXPECT_EQ(node->getActionByTag(555), nullptr);
    EXPECT_EQ(node->getActionByTag(7), delay);
    node->stopActionByTag(7);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(Actions, LastActionToStepWinsOnOneProperty) {
    // Actions of a node step in the order they were run; values are set, not added.
    node->runAction(MoveTo::create(1, Vec2(60, 0)));
    node->runAction(MoveTo::create(1, Vec2(0, 120)));
    // Half-way, the first move alone would give (30, 0) and the second (0, 60). Reading (0, 60)
    // shows that the second overwrote the first; adding them would have given (30, 60).
    step(31);
    EXPECT_NEAR(node->getPositionX(), 0, 1e-4f);
    EXPECT_NEAR(node->getPositionY(), 60, 1e-3f);
    step(30);
    EXPECT_EQ(node->getPosition(), Vec2(0, 120));
}

TEST_F(Actions, CleanupStopsEveryActionOfTheSubtree) {
    RefPtr<Node> parent = entered(Node::create());
    Node* child = Node::create();
    Node* grandchild = Node::create();
    parent->addChild(child);
    child->addChild(grandchild);
    Record& a = record();
    Record& b = record();
    child->runAction(Sequence::create(DelayTime::create(0.1f), Probe::create(1, &a), nullptr));
    grandchild->runAction(Probe::create(1, &b));
    // The 0.1 s delay ends on step 7, so by step 10 the sequence is inside its probe and the
    // removal has to stop an inner action, not just the outer one.
    step(10);
    // The child and grandchild pointers are not used after this, because their parent was what
    // kept them alive.
    parent->removeChild(child, true);
    EXPECT_EQ(a.stops, 1);
    EXPECT_EQ(b.stops, 1);
    EXPECT_EQ(director()->getActionManager()->getNumberOfRunningActions(), 0u);
}

// A callback that stops its own node's actions or removes the node, from the
// middle of a sequence, while the node runs another action after it.
TEST_F(Actions, RemovalFromInsideAStepIsSafe) {
    struct Case {
        const char* name;
        // Builds the middle action of the sequence, the one that stops or removes the node it runs
        // on. It gets the node as a plain pointer, so the callback adds no reference that would
        // keep the node alive.
        std::function<FiniteTimeAction*(Node*)> trigger;
        bool leavesParent;
    };
    const Case cases[] = {
        {"stop all from a callback", [](Node* n) { return CallFunc::create([n] { n->stopAllActions(); }); },
         false},
        {"remove from a callback", [](Node* n) { return CallFunc::create([n] { n->removeFromParent(); }); },
         true},
        {"remove-self action", [](Node*) { return RemoveSelf::create(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<Node> parent = entered(Node::create());
        Node* n = Node::create();
        parent->addChild(n);  // the parent holds the only reference
        Record& after = record();
        Record& alongside = record();
        n->runAction(
            Sequence::create(DelayTime::create(0.1f), c.trigger(n), Probe::create(1, &after), nullptr));
        n->runAction(Probe::create(1, &alongside));
        // The delay ends on step 7 and the trigger runs within that same step. The sequence must
        // then not go on to the probe behind it, although a sequence normally hands over at once.
        step(7);
        EXPECT_EQ(after.starts, 0);
        EXPECT_EQ(alongside.stops, 1);
        EXPECT_EQ(alongside.ts.size(), 6u);  // removed before its turn in the removal frame
        // The parent is asked, not n: in the two removal cases n may already be destroyed here.
        EXPECT_EQ(parent->getChildrenCount(), c.leavesParent ? 0u : 1u);
        step(3);
        EXPECT_EQ(director()->getActionManager()->getNumberOfRunningActions(), 0u);
    }
}

// --- the catalogue ----------------------------------------------------------

TEST_F(Actions, CatalogueEndStates) {
    // setUp gives the node its starting state, make builds the action, and check looks at the node
    // after the given number of frames. The frame count decides what is seen: 31 frames finish a
    // 0.5 s action but show a 1 s action at its midpoint.
    struct Case {
        const char* name;
        std::function<void(Node*)> setUp;
        std::function<Action*()> make;
        int frames;
        std::function<void(Node*)> check;
    };
    auto none = [](Node*) {};
    // Some rows settle a choice between two plausible results. Rotating from 0 to 360 must read
    // 180 half-way, where a shortest turn would stay at 0. Tinting (200, 10, 100) by (100, -50, 5)
    // must stop at 255 and 0 instead of wrapping round. Fading out half-way allows 0.6 around
    // 127.5, because opacity may land on 127 or 128.
    const Case cases[] = {
        {"move by", [](Node* n) { n->setPosition(10, 20); },
         [] { return MoveBy::create(0.5f, Vec2(-1000, 70)); }, 31,
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(-990, 90)); }},
        {"move to at once", none, [] { return MoveTo::create(0, Vec2(564654592, 100000)); }, 1,
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(564654592, 100000)); }},
        {"place", none, [] { return Place::create(Vec2(1000000, 5)); }, 1,
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(1000000, 5)); }},
        {"jump by 0 hops is a straight move, half-way", none,
         [] { return JumpBy::create(1, Vec2(100, 40), 50, 0); }, 31,
         [](Node* n) {
             // Half of (100, 40) is (50, 20). With no hops, the jump height of 50 must add nothing
             // to y.
             EXPECT_NEAR(n->getPositionX(), 50, 1e-3f);
             EXPECT_NEAR(n->getPositionY(), 20, 1e-3f);
         }},
        {"jump by (0,0) hops in place, top of the hop", none, [] { return JumpBy::create(1, Vec2(), 30, 1); },
         31, [](Node* n) { EXPECT_NEAR(n->getPositionY(), 30, 1e-3f); }},
        {"jump to ends on the point", [](Node* n) { n->setPosition(5, 5); },
         [] { return JumpTo::create(0.3f, Vec2(240, 130), 50, 1); }, 19,
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(240, 130)); }},
        {"scale to x and y reads back exactly", none, [] { return ScaleTo::create(0.3f, 0.79f, 0.91f); }, 19,
         [](Node* n) {
             EXPECT_EQ(n->getScaleX(), 0.79f);
             EXPECT_EQ(n->getScaleY(), 0.91f);
         }},
        {"scale by keeps a mirrored x", [](Node* n) { n->setScale(-0.5f, 0.5f); },
         [] { return ScaleBy::create(0.2f, 1.2f); }, 13,
         [](Node* n) {
             // The factor multiplies the signed scale: -0.5 * 1.2 = -0.6, so the mirroring
             // survives.
             EXPECT_FLOAT_EQ(n->getScaleX(), -0.6f);
             EXPECT_FLOAT_EQ(n->getScaleY(), 0.6f);
         }},
        {"rotate to 360 makes a full turn", none, [] { return RotateTo::create(1, 360); }, 31,
         [](Node* n) { EXPECT_NEAR(n->getRotation(), 180, 1e-2f); }},
        {"rotate to ends on the angle as given", [](Node* n) { n->setRotation(-5); },
         [] { return RotateTo::create(0.4f, 360); }, 25, [](Node* n) { EXPECT_EQ(n->getRotation(), 360); }},
        {"rotate by", [](Node* n) { n->setRotation(10); }, [] { return RotateBy::create(0.1f, 20); }, 7,
         [](Node* n) { EXPECT_FLOAT_EQ(n->getRotation(), 30); }},
        {"fade in of 0 s is full at once", [](Node* n) { n->setOpacity(0); },
         [] { return FadeIn::create(0); }, 1, [](Node* n) { EXPECT_EQ(n->getOpacity(), 255); }},
        {"fade out half-way", none, [] { return FadeOut::create(1); }, 31,
         [](Node* n) { EXPECT_NEAR(n->getOpacity(), 127.5, 0.6); }},
        {"fade to", [](Node* n) { n->setOpacity(100); }, [] { return FadeTo::create(0.5f, 254); }, 31,
         [](Node* n) { EXPECT_EQ(n->getOpacity(), 254); }},
        {"tint to black at once", none, [] { return TintTo::create(0, 0, 0, 0); }, 1,
         [](Node* n) { EXPECT_EQ(n->getColor(), Color3B::BLACK); }},
        {"tint by stays within a byte", [](Node* n) { n->setColor(Color3B(200, 10, 100)); },
         [] { return TintBy::create(0.1f, 100, -50, 5); }, 7,
         [](Node* n) { EXPECT_EQ(n->getColor(), Color3B(255, 0, 105)); }},
        {"hide", none, [] { return Hide::create(); }, 1, [](Node* n) { EXPECT_FALSE(n->isVisible()); }},
        {"show", [](Node* n) { n->setVisible(false); }, [] { return Show::create(); }, 1,
         [](Node* n) { EXPECT_TRUE(n->isVisible()); }},
        {"toggle visibility", none, [] { return ToggleVisibility::create(); }, 1,
         [](Node* n) { EXPECT_FALSE(n->isVisible()); }},
        {"delay changes nothing", [](Node* n) { n->setPosition(3, 4); },
         [] { return DelayTime::create(0.2f); }, 13,
         [](Node* n) {
             EXPECT_EQ(n->getPosition(), Vec2(3, 4));
             EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<Node> n = entered(Node::create());
        // Must come before runAction, since an action starts as soon as it is run and a relative
        // one takes its start value from the node at that point.
        c.setUp(n);
        n->runAction(c.make());
        step(c.frames);
        c.check(n);
    }
}

TEST_F(Actions, BlinkTogglesAndRestoresVisibility) {
    // One cycle is 36 frames, so 72 steps cover two. Index 0 of seen is time zero: 0 to 17 are the
    // hidden half and 18 to 35 the shown half, and index 36 already belongs to the second cycle.
    node->runAction(RepeatForever::create(Blink::create(0.6f, 1)));
    std::vector<bool> seen;
    for (int i = 0; i < 72; ++i) {
        step();
        seen.push_back(node->isVisible());
    }
    // Hidden for the first half of each 0.6 s cycle, shown for the second.
    for (int f : {0, 17, 36, 53}) EXPECT_FALSE(seen[f]) << f;
    for (int f : {18, 35, 54, 71}) EXPECT_TRUE(seen[f]) << f;
    node->stopAllActions();
    EXPECT_TRUE(node->isVisible());

    node->setVisible(false);
    node->runAction(Blink::create(0.2f, 2));
    // Three steps reach 2/60 s, in the first half of the first 0.1 s blink. The visible node above
    // was hidden in that half, while a node that starts hidden is expected to be shown.
    step(3);
    EXPECT_TRUE(node->isVisible());  // a blink shows a hidden node
    // Stopping part-way puts back the state found at the start, which is hidden this time.
    node->stopAllActions();
    EXPECT_FALSE(node->isVisible());
}

TEST_F(Actions, CallbackFormsPassNothingTheNodeOrAValue) {
    std::vector<std::string> calls;
    node->runAction(Sequence::create(
        CallFunc::create([&] { calls.push_back("plain"); }),
        CallFuncN::create([&](Node* n) { calls.push_back(n == node.get() ? "node" : "other node"); }),
        CallFuncValue<int>::create([&](Node*, const int& level) { calls.push_back(std::to_string(level)); },
                                   2),
        nullptr));
    // All three calls have zero length, so a single step runs them, in sequence order.
    step();
    EXPECT_EQ(calls, (std::vector<std::string>{"plain", "node", "2"}));
}

TEST_F(Actions, FlipAndProgressActOnlyThroughTheirInterfaces) {
    RefPtr<FlipNode> sprite = entered(FlipNode::create());
    sprite->runAction(
        Sequence::create(FlipX::create(true), FlipY::create(true), FlipY::create(false), nullptr));
    node->runAction(FlipX::create(true));  // a plain node: nothing to flip
    RefPtr<BarNode> bar = entered(BarNode::create());
    bar->percentage = 20;
    bar->runAction(ProgressTo::create(0.1f, 70));
    // The plain node offers no percentage, so this only has to run through without harm, like the
    // flip above.
    node->runAction(ProgressTo::create(0.1f, 70));
    // Step 4 is 3/6 of the way from the preset 20 to 70, which gives 45. The start is thus read
    // from the bar and not assumed to be 0.
    step(4);
    EXPECT_NEAR(bar->percentage, 45, 1e-3f);
    step(3);
    EXPECT_TRUE(sprite->flippedX);
    EXPECT_FALSE(sprite->flippedY);
    EXPECT_EQ(bar->percentage, 70);
    // Reversing swaps the two ends, so the bar runs from 0 to 100 whatever it showed before.
    // Without the swap it would end on 0.
    bar->runAction(ProgressFromTo::create(0.1f, 100, 0)->reverse());
    step(7);
    EXPECT_EQ(bar->percentage, 100);
}

// --- containers ---------------------------------------------------------------

TEST_F(Actions, SequenceHandsOverWithinTheStep) {
    Record& a = record();
    Record& b = record();
    std::vector<std::string> events;
    node->runAction(Sequence::create(
        CallFunc::create([&] { events.push_back("first"); }), Probe::create(0.1f, &a),
        CallFunc::create([&] { events.push_back("middle"); }), Probe::create(0.1f, &b), nullptr));
    step();
    EXPECT_EQ(events, std::vector<std::string>{"first"});  // a zero-length action runs when reached
    step(6);
    // Frame 7 ends the first probe, runs the call and gives the second probe t = 0.
    EXPECT_EQ(a.ts.back(), 1.0f);
    EXPECT_EQ(a.stops, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"first", "middle"}));
    EXPECT_EQ(b.ts, std::vector<float>{0.0f});
    // The hand-over costs no frame: two probes of 0.1 s finish on step 13, just as a single action
    // of 0.2 s would.
    step(6);
    EXPECT_EQ(b.ts.back(), 1.0f);
    EXPECT_EQ(b.stops, 1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(Actions, ForeverSequenceDoesNotDriftOverManyCycles) {
    // Sequence(wait a, mark, wait b, mark) forever. Frame 1 is t = 0, so time
    // tau is reached in frame 60 * tau + 1 (rounded up).
    struct Case {
        const char* name;
        float a, b;
        int cycles;
        // True when both marks fall on whole frames, so the expected frame can be named exactly;
        // otherwise it is only bounded from below and above.
        bool frameAligned;
    };
    const Case cases[] = {
        {"eyes shut 5.1 to 5.3 s of every 5.3 s", 5.1f, 0.2f, 60, true},
        {"a cycle of 6.504 frames", 0.0713f, 0.0371f, 200, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> first, second;
        int frame = 0;
        RefPtr<Node> n = entered(Node::create());
        // The callbacks read the loop's current frame by reference, so each list holds the frame
        // numbers in which its mark was reached.
        n->runAction(RepeatForever::create(Sequence::create(
            DelayTime::create(c.a), CallFunc::create([&] { first.push_back(frame); }), DelayTime::create(c.b),
            CallFunc::create([&] { second.push_back(frame); }), nullptr)));
        const double period = double(c.a) + c.b;
        // Enough frames for the last cycle to end: 5.3 * 60 * 60 + 1 = 19081 in the first case,
        // and 1300.8 rounded up plus 1 = 1302 in the second.
        const int frames = static_cast<int>(std::ceil(period * c.cycles * 60)) + 1;
        for (frame = 1; frame <= frames; ++frame) step();
        ASSERT_GE(first.size(), static_cast<std::size_t>(c.cycles));
        ASSERT_GE(second.size(), static_cast<std::size_t>(c.cycles));
        for (int k = 0; k < c.cycles; ++k) {
            // For the first cycle of the first case this gives frames 307 and 319. In the second
            // case it gives 5.278 and 7.504, so the marks are due in frames 6 and 8.
            const double shutAt = (c.a + k * period) * 60 + 1, openAt = (k + 1) * period * 60 + 1;
            if (c.frameAligned) {
                EXPECT_EQ(first[k], std::lround(shutAt)) << k;
                EXPECT_EQ(second[k], std::lround(openAt)) << k;
            } else {
                // A mark may come up to a frame late but must not fall further behind. If each
                // cycle were rounded up to 7 frames, the 0.496 lost per cycle would grow to about
                // 99 frames over 200 cycles. The small allowance below the bound is for float
                // rounding.
                EXPECT_GE(first[k], shutAt - 1e-2) << k;
                EXPECT_LT(first[k], shutAt + 1) << k;
                EXPECT_GE(second[k], openAt - 1e-2) << k;
                EXPECT_LT(second[k], openAt + 1) << k;
            }
        }
        // The callbacks refer to locals of this loop pass, so the endless action must be gone
        // before they are.
        n->stopAllActions();
    }
}

TEST_F(Actions, RepeatCountIsUnsignedAndEachCycleStartsAfresh) {
    // Converting -1 to unsigned gives the largest 32-bit count, and getTimes must hand it back
    // unchanged instead of treating it as negative.
    Repeat* endless = Repeat::create(DelayTime::create(1), static_cast<unsigned>(-1));
    EXPECT_EQ(endless->getTimes(), 4294967295u);

    // By actions capture their start again each cycle.
    node->runAction(Repeat::create(MoveBy::create(0.1f, Vec2(10, 0)), 3));
    // Three cycles of 6 frames plus the first step. Each cycle adds 10 to where the last one
    // ended; with a start captured just once, the node would end at 10.
    step(19);
    EXPECT_FLOAT_EQ(node->getPositionX(), 30);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);

    // Each cycle starts and stops its action again (a sound plays each time).
    Record& r = record();
    node->runAction(Repeat::create(Probe::create(0.1f, &r), 4));
    // Four cycles of 6 frames plus the first step, with no additional frame between one cycle's
    // stop and the next one's start.
    step(25);
    EXPECT_EQ(r.starts, 4);
    EXPECT_EQ(r.stops, 4);
}

// Place returns the node to the origin after each move, so x tells the position within a cycle: 30
// at half and 45 at three quarters. The repeat lasts about 4.29e9 s, a size at which neighbouring
// floats are 256 s or more apart, so times measured from its far end could not resolve a
// one-second cycle.
TEST_F(Actions, PracticallyEndlessRepeatInsideASequenceKeepsItsCycles) {
    // The hint hand: wait, then repeat 4294967295 times: move 1 s, go back.
    node->runAction(Sequence::create(
        DelayTime::create(1.5f),
        Repeat::create(Sequence::create(MoveTo::create(1, Vec2(60, 0)), Place::create(Vec2()), nullptr),
                       static_cast<unsigned>(-1)),
        nullptr));
    step(1 + 60 * 12);  // 12 s: 1.5 s of waiting, 10 cycles, half a cycle
    EXPECT_NEAR(node->getPositionX(), 30, 0.01f);
    step(15);
    EXPECT_NEAR(node->getPositionX(), 45, 0.01f);
}

TEST_F(Actions, ContainersRefuseNullAndForeverActions) {
    LogCapture log;
    auto forever = [] { return RepeatForever::create(RotateBy::create(1, 90)); };
    // A vector knows its length, so a null in it is an error and nothing is built. In the
    // argument-list form below, a null is the end mark: what follows it is dropped, leaving one
    // action.
    EXPECT_EQ(Sequence::create(std::vector<FiniteTimeAction*>{DelayTime::create(1), nullptr}), nullptr);
    EXPECT_EQ(Sequence::create(DelayTime::create(1), forever(), nullptr), nullptr);
    EXPECT_EQ(Spawn::create(forever(), DelayTime::create(1), nullptr), nullptr);
    EXPECT_EQ(Repeat::create(forever(), 2), nullptr);
    EXPECT_EQ(EaseSineIn::create(forever()), nullptr);
    // One message for each of the four refusals above; the null in the vector is not reported with
    // this text.
    EXPECT_EQ(log.count("forever repeat cannot be nested"), 4u);
    // A null ends the argument list.
    Sequence* shortened = Sequence::create(DelayTime::create(1), nullptr, DelayTime::create(1));
    ASSERT_NE(shortened, nullptr);
    EXPECT_EQ(shortened->getActionCount(), 1u);
}

TEST_F(Actions, SpawnLastsAsLongAsItsLongestAction) {
    Record& shortOne = record();
    Record& longOne = record();
    node->runAction(Spawn::create(Probe::create(0.1f, &shortOne), Probe::create(0.3f, &longOne), nullptr));
    step(7);
    EXPECT_EQ(shortOne.ts.back(), 1.0f);
    EXPECT_EQ(shortOne.stops, 1);
    // Step 7 is 6 of the long probe's 18 frames, hence 1/3. The spawn runs on after the short
    // probe has ended, and that probe must get no updates beyond its own 7.
    EXPECT_NEAR(longOne.ts.back(), 1 / 3.0f, 1e-5f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    step(12);
    EXPECT_EQ(longOne.ts.back(), 1.0f);
    EXPECT_EQ(longOne.stops, 1);
    EXPECT_EQ(shortOne.ts.size(), 7u);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(Actions, StoppingAContainerStopsItsRunningInnerAction) {
    struct Case {
        const char* name;
        // Puts the given one-second probe inside a container so that it is already running on the
        // first step. The zero delay in the sequence row ends at once and costs no frame.
        std::function<Action*(Probe*)> wrap;
    };
    const Case cases[] = {
        {"sequence", [](Probe* p) { return Sequence::create(DelayTime::create(0), p, nullptr); }},
        {"spawn", [](Probe* p) { return Spawn::create(p, DelayTime::create(2), nullptr); }},
        {"repeat", [](Probe* p) { return Repeat::create(p, 3); }},
        {"repeat forever", [](Probe* p) { return RepeatForever::create(p); }},
        {"ease", [](Probe* p) { return EaseSineIn::create(p); }},
        {"ease of a sequence", [](Probe* p) { return EaseBackOut::create(Sequence::create(p, nullptr)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Record& r = record();
        node->runAction(c.wrap(Probe::create(1, &r)));
        step(3);
        node->stopAllActions();
        EXPECT_EQ(r.starts, 1);
        // Exactly one stop is expected, even through two layers as in the eased sequence. The step
        // that follows shows that no update reaches the probe after it.
        EXPECT_EQ(r.stops, 1);
        step();
        EXPECT_EQ(r.ts.size(), 3u);
    }
}

TEST_F(Actions, ByActionsFollowedByTheirReverseComeBack) {
    struct Case {
        const char* name;
        std::function<FiniteTimeAction*()> make;
    };
    const Case cases[] = {
        {"move by", [] { return MoveBy::create(0.2f, Vec2(70, -40)); }},
        {"jump by", [] { return JumpBy::create(0.3f, Vec2(0, 40), 8, 1); }},
        {"scale by", [] { return ScaleBy::create(0.2f, 2, 0.5f); }},
        {"rotate by", [] { return RotateBy::create(0.1f, 360); }},
        {"sequence",
         [] {
             return Sequence::create(MoveBy::create(0.1f, Vec2(5, 0)), RotateBy::create(0.2f, 45), nullptr);
         }},
        {"spawn of unequal lengths",
         [] {
             return Spawn::create(MoveBy::create(0.1f, Vec2(5, 0)), MoveBy::create(0.3f, Vec2(0, 9)),
                                  nullptr);
         }},
        {"repeat", [] { return Repeat::create(RotateBy::create(0.1f, 15), 3); }},
        {"eased", [] { return EaseBackIn::create(MoveBy::create(0.2f, Vec2(-30, 0))); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<Node> n = entered(Node::create());
        FiniteTimeAction* a = c.make();
        // The reverse is made before the action has run, so it has to come from the action's own
        // parameters and not from a captured start value.
        n->runAction(Sequence::create(a, a->reverse(), nullptr));
        // The longest pairs, such as two spawns of 0.3 s, need 37 steps, so 61 are enough for
        // every row.
        step(61);
        EXPECT_NEAR(n->getPositionX(), 0, 1e-3f);
        EXPECT_NEAR(n->getPositionY(), 0, 1e-3f);
        EXPECT_NEAR(n->getScaleX(), 1, 1e-5f);
        EXPECT_NEAR(n->getScaleY(), 1, 1e-5f);
        // The remainder accepts any whole number of turns as being back at the start.
        EXPECT_NEAR(std::fmod(n->getRotation(), 360.0f), 0, 1e-3f);
        EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(Actions, CloneRunsLikeTheOriginalFromTheNewStart) {
    auto* original = Sequence::create(MoveBy::create(0.1f, Vec2(10, 0)), ScaleTo::create(0.1f, 2), nullptr);
    RefPtr<Node> a = entered(Node::create());
    RefPtr<Node> b = entered(Node::create());
    b->setPosition(100, 0);
    a->runAction(original);
    // The clone is taken after the original has started on a node at x = 0. It must not bring that
    // start along: ending at 110 and not 10 shows that it began from its own node's 100.
    b->runAction(original->clone());
    step(13);
    EXPECT_FLOAT_EQ(a->getPositionX(), 10);
    EXPECT_FLOAT_EQ(b->getPositionX(), 110);
    EXPECT_EQ(b->getScale(), 2);
}

// --- eases ------------------------------------------------------------------

TEST(EaseCurves, MatchTheirFormulasAtSamplePoints) {
    struct Case {
        const char* name;
        std::function<float(float)> curve;
        float t;
        float expected;
    };
    // The back curves leave the range 0 to 1 on purpose: back in gives about -0.088 at 0.5, and
    // back out about 1.046 at 0.8. The in-out form uses the larger constant s2.
    const double s = 1.70158, s2 = s * 1.525;
    const Case cases[] = {
        {"in rate 2", [](float t) { return ease::in(t, 2); }, 0.5f, 0.25f},
        {"out rate 0.5", [](float t) { return ease::out(t, 0.5f); }, 0.5f, 0.25f},
        {"out rate 2", [](float t) { return ease::out(t, 2); }, 0.25f, 0.5f},
        {"in-out rate 2", [](float t) { return ease::inOut(t, 2); }, 0.25f, 0.125f},
        {"back in", ease::backIn, 0.5f, float(0.25 * ((s + 1) * 0.5 - s))},
        {"back out", ease::backOut, 0.5f, float(0.25 * ((s + 1) * -0.5 + s) + 1)},
        {"back out overshoots", ease::backOut, 0.8f, float(0.04 * ((s + 1) * -0.2 + s) + 1)},
        {"back in-out", ease::backInOut, 0.25f, float(0.25 * ((s2 + 1) * 0.5 - s2) / 2)},
        {"bounce out, second arc", ease::bounceOut, 0.5f, 0.765625f},
        {"bounce out, first arc", ease::bounceOut, 0.2f, float(7.5625 * 0.04)},
        {"bounce in", ease::bounceIn, 0.5f, 0.234375f},
        {"bounce in-out", ease::bounceInOut, 0.25f, 0.1171875f},
        {"elastic out, period 1", [](float t) { return ease::elasticOut(t, 1); }, 0.5f, 1.03125f},
        {"elastic out, period 0.3", [](float t) { return ease::elasticOut(t, 0.3f); }, 0.2f,
         float(std::pow(2, -2) * std::sin((0.2 - 0.075) * 2 * M_PI / 0.3) + 1)},
        {"elastic in, period 1", [](float t) { return ease::elasticIn(t, 1); }, 0.5f, -0.03125f},
        {"sine in", ease::sineIn, 0.5f, float(1 - std::cos(M_PI / 4))},
        {"sine out", ease::sineOut, 0.5f, float(std::sin(M_PI / 4))},
        {"sine in-out", ease::sineInOut, 0.25f, float(0.5 * (1 - std::cos(M_PI / 4)))},
        {"exponential in", ease::exponentialIn, 0.5f, 0.03125f},
        {"exponential out", ease::exponentialOut, 0.5f, 0.96875f},
    };
    // The curves are plain functions of t, so this test needs neither the fixture nor frames.
    for (const Case& c : cases) EXPECT_NEAR(c.curve(c.t), c.expected, 1e-5f) << c.name;
}

TEST_F(Actions, EasedSequenceOvershootsAndEndsOnItsValue) {
    // The tap squash: back-out over the whole sequence scale 0.9, then back to 1.
    node->runAction(EaseBackOut::create(
        Sequence::create(ScaleTo::create(0.2f, 0.9f), ScaleTo::create(0.2f, 1.0f), nullptr)));
    float highest = 0;
    // 25 steps run the whole 0.4 s, and the peak has to be caught on the way because the final
    // value hides it. Back-out peaks near 1.1, which puts the second scale at about 1.2 of its own
    // course: 0.9 + 0.1 * 1.2 = 1.02. If the sequence cut its input off at 1, the scale would not
    // pass 1.0.
    for (int i = 0; i < 25; ++i) {
        step();
        highest = std::max(highest, node->getScaleX());
    }
    EXPECT_GT(highest, 1.005f);
    EXPECT_EQ(node->getScaleX(), 1.0f);
    EXPECT_EQ(node->getScaleY(), 1.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(Actions, EveryEaseEndsExactlyOnTheValue) {
    const std::vector<std::function<ActionInterval*(ActionInterval*)>> eases = {
        [](ActionInterval* a) { return EaseIn::create(a, 2); },
        [](ActionInterval* a) { return EaseOut::create(a, 0.5f); },
        [](ActionInterval* a) { return EaseInOut::create(a, 2); },
        [](ActionInterval* a) { return EaseBackIn::create(a); },
        [](ActionInterval* a) { return EaseBackOut::create(a); },
        [](ActionInterval* a) { return EaseBackInOut::create(a); },
        [](ActionInterval* a) { return EaseBounceIn::create(a); },
        [](ActionInterval* a) { return EaseBounceOut::create(a); },
        [](ActionInterval* a) { return EaseBounceInOut::create(a); },
        [](ActionInterval* a) { return EaseElasticIn::create(a); },
        [](ActionInterval* a) { return EaseElasticOut::create(a, 1.0f); },
        [](ActionInterval* a) { return EaseElasticInOut::create(a); },
        [](ActionInterval* a) { return EaseSineIn::create(a); },
        [](ActionInterval* a) { return EaseSineOut::create(a); },
        [](ActionInterval* a) { return EaseSineInOut::create(a); },
        [](ActionInterval* a) { return EaseExponentialIn::create(a); },
        [](ActionInterval* a) { return EaseExponentialOut::create(a); },
        [](ActionInterval* a) { return EaseExponentialInOut::create(a); },
    };
    for (std::size_t i = 0; i < eases.size(); ++i) {
        RefPtr<Node> n = entered(Node::create());
        n->runAction(eases[i](MoveTo::create(0.5f, Vec2(693, 659))));
        step(31);
        // Compared exactly, since some formulas do not reach 1 by themselves. 1 - 2^(-10t), which
        // matches the exponential-out sample above, gives 0.99902 at t = 1 and would leave x at
        // about 692.3 instead of 693.
        EXPECT_EQ(n->getPosition(), Vec2(693, 659)) << i;
    }
    EXPECT_EQ(EaseIn::create(nullptr, 2), nullptr);
}

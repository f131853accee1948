/*
 * Sends made-up touches and key presses through the dispatcher and compares the log its listeners
 * write with the expected order. A listener belongs to a node or has a fixed priority, and nodes
 * in front are served before those behind. A one-by-one listener claims a touch by returning true
 * from onTouchBegan and then gets its moves and end; an all-at-once listener gets what no claimant
 * swallowed. The fixture's layer is in a running scene from the start, so nodes put on it hear
 * input straight away.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <array>

#include "tests/support/Harness.h"
#include "tests/support/Probes.h"

using namespace vx;
using namespace vx::test;

namespace {

class InputTest : public Harness {
  protected:
    void SetUp() override {
        Harness::SetUp();
        scene = runScene(Scene::create());
        layer = Layer::create();
        scene->addChild(layer);
    }

    Node* child(Node* parent, int z) {
        Node* n = Node::create();
        parent->addChild(n, z);
        return n;
    }

    // With claim left false the listener logs just its began note, as moves and ends go to
    // claimants. A null node returns the listener unregistered, for a caller that adds it with a
    // fixed priority.
    EventListenerTouchOneByOne* listen(Node* node, const std::string& name, bool claim = false,
                                       bool swallow = false) {
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallow);
        l->onTouchBegan = [this, name, claim](Touch*, Event*) {
            log.push_back(name + " began");
            return claim;
        };
        l->onTouchMoved = [this, name](Touch*, Event*) { log.push_back(name + " moved"); };
        l->onTouchEnded = [this, name](Touch*, Event*) { log.push_back(name + " ended"); };
        if (node) dispatcher()->addEventListenerWithSceneGraphPriority(l, node);
        return l;
    }

    // Writes one entry per event with the ids of its touches, so "all began 0 1" means two touches
    // in one call, while two entries would mean two calls.
    EventListenerTouchAllAtOnce* listenAll(Node* node, const std::string& name) {
        auto* l = EventListenerTouchAllAtOnce::create();
        auto note = [this, name](const char* phase) {
            return [this, name, phase](const std::vector<Touch*>& touches, Event*) {
                std::string ids;
                for (Touch* t : touches) ids += " " + std::to_string(t->getId());
                log.push_back(name + " " + phase + ids);
            };
        };
        l->onTouchesBegan = note("began");
        l->onTouchesMoved = note("moved");
        l->onTouchesEnded = note("ended");
        dispatcher()->addEventListenerWithSceneGraphPriority(l, node);
        return l;
    }

    Scene* scene = nullptr;
    Layer* layer = nullptr;
    Log log;
};

TEST_F(InputTest, FrontMostNodesAreServedFirstBetweenTheFixedPriorities) {
    Node* back = child(layer, -1);
    Node* mid = child(layer, 0);
    Node* front = child(layer, 1);
    Node* frontChild = child(front, 0);
    front->setVisible(false);  // visibility does not matter to input
    listen(layer, "layer");
    listen(back, "back");
    listen(mid, "mid");
    listen(front, "front");
    listen(frontChild, "front child");
    listen(Node::create(), "not in the scene");
    listen(mid, "disabled")->setEnabled(false);
    dispatcher()->addEventListenerWithFixedPriority(listen(nullptr, "fixed +1"), 1);
    dispatcher()->addEventListenerWithFixedPriority(listen(nullptr, "fixed -1"), -1);
    // Nobody claims, so each live listener logs once. Scene-graph order is drawing order reversed:
    // a child comes before its parent unless its z is negative, so "back" follows "layer".
    tap({10, 10});
    EXPECT_EQ(log, (Log{"fixed -1 began", "front child began", "front began", "mid began", "layer began",
                        "back began", "fixed +1 began"}));
}

struct ClaimCase {
    // Also becomes the generated test's name, so it has to be made of letters, digits or
    // underscores.
    const char* name;
    bool frontClaims, frontSwallows;
    Log log;
};
// Names the case in test output (the default prints raw bytes).
inline void PrintTo(const ClaimCase& c, std::ostream* os) {
    *os << c.name;
}

class Claims : public InputTest, public ::testing::WithParamInterface<ClaimCase> {};

TEST_P(Claims, DecideWhoGetsTheRestOfTheTouch) {
    const ClaimCase& c = GetParam();
    listenAll(layer, "all");
    // The back listener claims in every case, so the cases differ in the front one alone.
    listen(child(layer, 0), "back", true);
    listen(child(layer, 1), "front", c.frontClaims, c.frontSwallows);
    drag({10, 10}, {20, 20}, 1);
    EXPECT_EQ(log, c.log);
}

// The third case sets swallowing without claiming. Swallowing counts just for a claimed touch, so
// the listeners behind get the whole touch and the front one gets no more than its began.
INSTANTIATE_TEST_SUITE_P(
    Input, Claims,
    ::testing::Values(ClaimCase{"ASwallowedTouchReachesNoLaterListener",
                                true,
                                true,
                                {"front began", "front moved", "front ended"}},
                      ClaimCase{"ClaimantsThatDoNotSwallowShareTheTouch",
                                true,
                                false,
                                {"front began", "back began", "all began 0", "front moved", "back moved",
                                 "all moved 0", "front ended", "back ended", "all ended 0"}},
                      ClaimCase{"AnUnclaimedTouchGetsNoMovesOrEnds",
                                false,
                                true,
                                {"front began", "back began", "all began 0", "back moved", "all moved 0",
                                 "back ended", "all ended 0"}}),
    [](const auto& info) { return info.param.name; });

TEST_F(InputTest, SwitchingTheDispatcherOffDropsTouchesInProgress) {
    Node* button = child(layer, 0);
    listen(button, "button", true);
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [&](int code, Event*) { log.push_back("key " + std::to_string(code)); };
    dispatcher()->addEventListenerWithSceneGraphPriority(keys, layer);

    touchDown({5, 5});
    dispatcher()->setEnabled(false);
    touchMove({6, 6});
    touchUp({6, 6});
    pressKey(kKeyBack);
    touchDown({5, 5}, 1);  // begins while off: none of it is ever ours
    dispatcher()->setEnabled(true);
    touchUp({5, 5}, 1);
    EXPECT_EQ(log, (Log{"button began"}));

    // A handler switching input off stops the very touch it handles.
    log.clear();
    // Returning true claims nothing once the handler has switched input off: no "lock ended"
    // follows, though input is back on before the finger lifts. The button behind hears nothing
    // either, though lock does not swallow.
    auto* lock = listen(child(layer, 1), "lock", true);
    lock->onTouchBegan = [&](Touch*, Event*) {
        log.push_back("lock began");
        dispatcher()->setEnabled(false);
        return true;
    };
    touchDown({5, 5});
    dispatcher()->setEnabled(true);
    touchUp({5, 5});
    pressKey(kKeyBack);
    EXPECT_EQ(log, (Log{"lock began", "key 6"}));
}

TEST_F(InputTest, CoveredScenesAndLeftNodesGetNothing) {
    listen(layer, "A");
    Scene* covering = Scene::create();
    listen(covering, "B");
    director()->pushScene(covering);
    step();
    tap({1, 1});
    director()->popScene();
    step();
    tap({1, 1});
    Node* leaving = child(layer, 1);
    listen(leaving, "leaving", true);
    touchDown({1, 1});
    // The node had claimed the touch, but leaving the scene ends the claim, so touchUp() logs no
    // "leaving ended". The last "A began" comes from the touchDown() before.
    leaving->removeFromParent();
    touchUp({1, 1});
    EXPECT_EQ(log, (Log{"B began", "A began", "leaving began", "A began"}));
}

TEST_F(InputTest, AHandlerMayRemoveItsOwnNode) {
    Node* closer = child(layer, 1);
    auto* l = listen(closer, "close", true);
    // The handler reads its node after removing it, so the node has to outlive the call although
    // the layer has given up its reference. The claim goes with the node, so no "close ended"
    // follows.
    l->onTouchBegan = [&, closer](Touch*, Event*) {
        closer->removeFromParent();
        log.push_back(closer->isRunning() ? "still running" : "removed");
        return true;
    };
    listen(layer, "layer");
    step();  // the layer holds the only reference
    tap({1, 1});
    EXPECT_EQ(log, (Log{"removed", "layer began"}));
}

TEST_F(InputTest, TwoFingersMoveInOneEventAndSwallowedOnesAreLeftOut) {
    listenAll(layer, "all");
    touches(EventTouch::Phase::Began, {{0, {10, 10}}, {1, {50, 50}}});
    touches(EventTouch::Phase::Moved, {{0, {12, 10}}, {1, {48, 50}}});
    touches(EventTouch::Phase::Ended, {{0, {12, 10}}, {1, {48, 50}}});
    EXPECT_EQ(log, (Log{"all began 0 1", "all moved 0 1", "all ended 0 1"}));

    log.clear();
    auto* menu = listen(child(layer, 1), "menu");
    menu->setSwallowTouches(true);
    // Claims and swallows touch 0 alone. The decision is made touch by touch, so the all-at-once
    // listener gets an event with just touch 1 left in it.
    menu->onTouchBegan = [](Touch* t, Event*) { return t->getId() == 0; };
    touches(EventTouch::Phase::Began, {{0, {10, 10}}, {1, {50, 50}}});
    touches(EventTouch::Phase::Moved, {{0, {12, 10}}, {1, {48, 50}}});
    EXPECT_EQ(log, (Log{"all began 1", "menu moved", "all moved 1"}));
}

TEST_F(InputTest, TouchesCarryTheirCurrentPreviousAndStartLocations) {
    std::vector<std::array<Vec2, 5>> seen;
    auto* l = listen(layer, "l", true);
    l->onTouchMoved = [&](Touch* t, Event*) {
        seen.push_back({t->getLocation(), t->getPreviousLocation(), t->getDelta(), t->getStartLocation(),
                        t->getLocationInView()});
    };
    // Makes two moves, to (120, 115) and (140, 130). At the second, the previous location is the
    // first move's point and the delta is (20, 15). The view location counts y from the top of the
    // 1024-point height, so 130 becomes 894.
    drag({100, 100}, {140, 130}, 2);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1][0], Vec2(140, 130));
    EXPECT_EQ(seen[1][1], Vec2(120, 115));
    EXPECT_EQ(seen[1][2], Vec2(20, 15));
    EXPECT_EQ(seen[1][3], Vec2(100, 100));
    EXPECT_EQ(seen[1][4], Vec2(140, 1024 - 130));
}

TEST_F(InputTest, KeyListenersHearTheBackKeyOnceEnabled) {
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [&](int code, Event*) { log.push_back("released " + std::to_string(code)); };
    // Switched off before it is added, and adding it does not switch it back on, so the first
    // press goes unheard.
    keys->setEnabled(false);
    dispatcher()->addEventListenerWithSceneGraphPriority(keys, layer);
    pressKey(kKeyBack);
    keys->setEnabled(true);
    pressKey(kKeyBack);
    EXPECT_EQ(log, (Log{"released 6"}));
}

}  // namespace

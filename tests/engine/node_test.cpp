/*
 * Checks nodes in two settings. Boxes, transforms, drawing order, tags and colour cascades are
 * read from trees outside a running scene, without running a frame. The life-cycle tests put nodes
 * in a running scene and step it, comparing a log that nodes, actions, timers and listeners share.
 * Together these show that entering, pausing and resuming decide whether a node's work advances,
 * while cleanup is what discards it.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "engine/render/Renderer.h"
#include "tests/support/Harness.h"
#include "tests/support/Probes.h"

using namespace vx;
using namespace vx::test;

namespace {

void expectRectNear(const Rect& r, const Rect& expected) {
    EXPECT_NEAR(r.origin.x, expected.origin.x, 1e-3);
    EXPECT_NEAR(r.origin.y, expected.origin.y, 1e-3);
    EXPECT_NEAR(r.size.width, expected.size.width, 1e-3);
    EXPECT_NEAR(r.size.height, expected.size.height, 1e-3);
}

struct BoxCase {
    const char* name;
    Size size;
    Vec2 anchor;
    Vec2 position;
    // Rotation is in degrees, and a positive angle turns clockwise.
    float scaleX, scaleY, rotation;
    // When true, position places the node's corner, while the anchor stays the pivot for scaling.
    bool ignoreAnchor;
    Rect box;
};
// Names the case in test output (the default prints raw bytes).
inline void PrintTo(const BoxCase& c, std::ostream* os) {
    *os << c.name;
}

class BoundingBox : public Harness, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(BoundingBox, IsTheParentSpaceBoxOfTheTransformedContent) {
    const BoxCase& c = GetParam();
    RefPtr<Node> node = Node::create();
    node->setContentSize(c.size);
    node->setAnchorPoint(c.anchor);
    node->setPosition(c.position);
    node->setScale(c.scaleX, c.scaleY);
    node->setRotation(c.rotation);
    node->setIgnoreAnchorPointForPosition(c.ignoreAnchor);
    expectRectNear(node->getBoundingBox(), c.box);
    // Node space and parent space round-trip.
    Vec2 p = node->getParentToNodeTransform().apply(node->getNodeToParentTransform().apply({7, 3}));
    EXPECT_NEAR(p.x, 7, 1e-3);
    EXPECT_NEAR(p.y, 3, 1e-3);
}

// Scaled: twice 100 by 50 is 200 by 100, and half of that to each side of (200, 300) starts at
// (100, 250). MirroredAboutTheCorner flips the content to x 100..200, and the width stays
// positive. RotatedClockwise sends (x, y) to (y, -x), so x spans 0..50 and y spans -100..0.
// LayerScalesAboutItsCentre pivots on (384, 512), and a fifth of each is left free at the low
// side: 76.8 and 102.4.
INSTANTIATE_TEST_SUITE_P(
    Transforms, BoundingBox,
    ::testing::Values(
        BoxCase{"CentreAnchor", {100, 50}, {0.5f, 0.5f}, {200, 300}, 1, 1, 0, false, {150, 275, 100, 50}},
        BoxCase{"Scaled", {100, 50}, {0.5f, 0.5f}, {200, 300}, 2, 2, 0, false, {100, 250, 200, 100}},
        BoxCase{"MirroredAboutTheCentre",
                {100, 50},
                {0.5f, 0.5f},
                {200, 300},
                -1,
                1,
                0,
                false,
                {150, 275, 100, 50}},
        BoxCase{
            "MirroredAboutTheCorner", {100, 50}, {0, 0}, {200, 300}, -1, 1, 0, false, {100, 300, 100, 50}},
        BoxCase{"RotatedClockwise", {100, 50}, {0, 0}, {0, 0}, 1, 1, 90, false, {0, -100, 50, 100}},
        BoxCase{"LayerScalesAboutItsCentre",
                {768, 1024},
                {0.5f, 0.5f},
                {0, 0},
                0.8f,
                0.8f,
                0,
                true,
                {76.8f, 102.4f, 614.4f, 819.2f}},
        BoxCase{"LayerPositionCountsFromItsCorner",
                {768, 1024},
                {0.5f, 0.5f},
                {30, 101},
                1,
                1,
                0,
                true,
                {30, 101, 768, 1024}}),
    [](const auto& info) { return info.param.name; });

class NodeTest : public Harness {
  protected:
    Log log;
};

TEST_F(NodeTest, ScaleZeroGivesABoxNothingHits) {
    for (Vec2 scale : {Vec2(0, 0), Vec2(1, 0), Vec2(0, 1)}) {
        RefPtr<Node> node = Node::create();
        node->setContentSize({50, 50});
        node->setAnchorPoint({0.5f, 0.5f});
        node->setPosition(100, 100);
        node->setScale(scale.x, scale.y);
        Rect box = node->getBoundingBox();
        // One zero axis is enough to empty the whole box: a scale of (1, 0) does not leave a
        // 50-point line. Such a box refuses even the node's own position, (100, 100).
        EXPECT_EQ(box.size, Size());
        for (Vec2 p : {Vec2(100, 100), Vec2(0, 0), Vec2(564654592, 1000000)}) {
            EXPECT_FALSE(box.containsPoint(p));
            EXPECT_FALSE(box.intersectsRect(Rect(p, Size())));
        }
    }
    // Unlike a node of zero size, whose box is a point that touches do meet.
    RefPtr<Node> point = Node::create();
    point->setPosition(100, 100);
    EXPECT_TRUE(point->getBoundingBox().containsPoint({100, 100}));
}

TEST_F(NodeTest, ScenesAndLayersPivotOnTheirCentreButArePlacedByTheirCorner) {
    Scene* scene = Scene::create();
    Layer* layer = Layer::create();
    Node* button = Node::create();
    scene->addChild(layer);
    layer->addChild(button);
    layer->setScale(0.8f);
    button->setPosition(384, 1078);
    EXPECT_EQ(scene->getContentSize(), Size(768, 1024));
    // The layer pivots on (384, 512). The button sits 566 points above that, 452.8 after scaling,
    // so it shows at y 964.8; its x lies on the pivot and stays.
    Vec2 onScreen = button->convertToWorldSpace({0, 0});
    EXPECT_NEAR(onScreen.x, 384, 1e-3);
    EXPECT_NEAR(onScreen.y, 512 + (1078 - 512) * 0.8f, 1e-3);

    // A squash leaves equal bands; moving the anchor to the top edge keeps the
    // scene in place and pins that edge.
    scene->setScaleY(0.91f);
    EXPECT_EQ(scene->getScaleY(), 91 / 100.0f);
    // The squash takes 9% of 1024, or 92.16 points, as 46.08 at each edge. Once the anchor is on
    // the top edge, the whole 92.16 falls at the bottom.
    EXPECT_NEAR(scene->convertToWorldSpace({0, 0}).y, 1024 * 0.045f, 1e-3);
    EXPECT_NEAR(scene->convertToWorldSpace({0, 1024}).y, 1024 - 1024 * 0.045f, 1e-3);
    scene->setAnchorPoint({0.5f, 1.0f});
    EXPECT_EQ(scene->getPosition(), Vec2(0, 0));
    EXPECT_NEAR(scene->convertToWorldSpace({0, 1024}).y, 1024, 1e-3);
    EXPECT_NEAR(scene->convertToWorldSpace({0, 0}).y, 1024 * 0.09f, 1e-3);

    // Touches come back through every squash into the node's space.
    Vec2 back = button->convertToNodeSpace(button->convertToWorldSpace({5, 6}));
    EXPECT_NEAR(back.x, 5, 1e-3);
    EXPECT_NEAR(back.y, 6, 1e-3);
}

TEST_F(NodeTest, DrawsChildrenByStableZWithNegativeOnesBehindTheParent) {
    RecordingNode* parent = RecordingNode::create("P", &log);
    RefPtr<Node> keep = parent;
    auto add = [&](const char* name, int z) {
        RecordingNode* n = RecordingNode::create(name, &log);
        parent->addChild(n, z);
        return n;
    };
    add("a", 0);
    add("b", -1);
    add("c", 0);
    add("d", -1);
    add("e", 2);
    RecordingNode* hidden = add("g", 1);
    hidden->addChild(RecordingNode::create("h", &log));
    hidden->setVisible(false);
    add("f", 0);
    // Ties in z keep the order of adding: b before d, then a, c, f. The hidden g takes its child h
    // out with it, although h itself is not hidden.
    parent->visit(Renderer::getInstance(), AffineTransform::identity());
    EXPECT_EQ(log, (Log{"b draw", "d draw", "P draw", "a draw", "c draw", "f draw", "e draw"}));
}

TEST_F(NodeTest, ChildByTagIsTheFirstAddedWhateverItsZ) {
    RefPtr<Node> parent = Node::create();
    Node* first = Node::create();
    Node* second = Node::create();
    parent->addChild(first, 3, 5);
    parent->addChild(second, -1, 5);
    // Sorting puts second at the front of the child list, yet the tag still finds first, so the
    // lookup cannot simply take the first match in that list. Removal picks the same node and
    // takes out one, leaving second.
    parent->sortAllChildren();
    ASSERT_EQ(parent->getChildren().front(), second);
    EXPECT_EQ(parent->getChildByTag(5), first);
    parent->removeChildByTag(5);
    EXPECT_EQ(parent->getChildByTag(5), second);
    EXPECT_EQ(parent->getChildrenCount(), 1u);
}

TEST_F(NodeTest, OpacityAndColourCascadeOnlyWhereSwitchedOn) {
    RefPtr<Node> parent = Node::create();
    Node* child = Node::create();
    Node* grandchild = Node::create();
    parent->addChild(child);
    child->addChild(grandchild);
    parent->setOpacity(128);
    parent->setColor({255, 0, 128});
    child->setOpacity(200);
    EXPECT_EQ(child->getDisplayedOpacity(), 200);  // off by default

    parent->setCascadeOpacityEnabled(true);
    parent->setCascadeColorEnabled(true);
    EXPECT_EQ(child->getOpacity(), 200);  // reads back as set
    // 200 * 128 / 255 is about 100.4, kept as 100.
    EXPECT_EQ(child->getDisplayedOpacity(), 100);
    EXPECT_EQ(child->getDisplayedColor(), Color3B(255, 0, 128));
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 255);  // the child passes nothing on

    child->setCascadeOpacityEnabled(true);
    parent->setOpacity(0);
    EXPECT_EQ(child->getDisplayedOpacity(), 0);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 0);

    Node* late = Node::create();
    // A node added later takes on the parent's opacity at once, without another setOpacity().
    parent->addChild(late);
    EXPECT_EQ(late->getDisplayedOpacity(), 0);
    // The child falls back to its own 200 and late to its own 255. The grandchild shows 200, not
    // 255, because the child still cascades.
    parent->setCascadeOpacityEnabled(false);
    EXPECT_EQ(child->getDisplayedOpacity(), 200);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 200);
    EXPECT_EQ(late->getDisplayedOpacity(), 255);
}

// Enter and exit left empty, as a node may choose: nothing of it ever runs.
class NeverEnters : public Node {
  public:
    static NeverEnters* create() { return createAutoreleased<NeverEnters>(); }
    // Leaves out Node's own onEnter, so the node does not count as entered and its actions wait
    // even inside a running scene.
    void onEnter() override {}
    void onExit() override {}
};

TEST_F(NodeTest, ActionsTimersAndUpdatesWaitUntilTheNodeEnters) {
    Scene* scene = runScene(Scene::create());
    RecordingNode* node = RecordingNode::create("n", &log);
    node->runAction(RecordingAction::create(1, "act", &log));
    node->scheduleUpdate();
    node->scheduleOnce([&](float) { log.push_back("timer"); }, 0, "t");
    NeverEnters* sticker = NeverEnters::create();
    sticker->runAction(RecordingAction::create(1, "sticker act", &log));
    scene->addChild(sticker);
    // Starting an action logs its start at once, but in ten frames neither one steps: node has no
    // parent yet, and sticker's onEnter does nothing.
    step(10);
    EXPECT_EQ(log, (Log{"act start", "sticker act start"}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);

    log.clear();
    scene->addChild(node);
    // Both enter notes come from addChild() itself. In the frame that follows, the update runs
    // first, then the timer, then the action.
    step();
    EXPECT_EQ(log, (Log{"n enter", "n enter-finished", "n update", "timer", "act step"}));
}

TEST_F(NodeTest, PauseHoldsActionsTimersAndListenersStartedWhilePaused) {
    Scene* scene = runScene(Scene::create());
    Node* node = Node::create();
    scene->addChild(node);
    node->pause();
    node->runAction(RecordingAction::create(1, "act", &log));
    node->scheduleOnce([&](float) { log.push_back("timer"); }, 0, "t");
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch*, Event*) {
        log.push_back("touch");
        return false;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    step(5);
    tap({1, 1});
    EXPECT_EQ(log, (Log{"act start"}));
    node->resume();
    // The held touch listener works again as soon as the node resumes. The tap also runs a frame,
    // so the timer and the action go without a step() call.
    tap({1, 1});
    EXPECT_EQ(log, (Log{"act start", "touch", "timer", "act step"}));
}

TEST_F(NodeTest, RemovalExitsThenCleansUpTheWholeSubtree) {
    Scene* scene = runScene(Scene::create());
    RecordingNode* child = RecordingNode::create("child", &log);
    RecordingNode* grandchild = RecordingNode::create("grandchild", &log);
    child->addChild(grandchild);
    scene->addChild(child);
    child->runAction(RecordingAction::create(5, "a1", &log));
    grandchild->runAction(RecordingAction::create(5, "a2", &log));
    grandchild->scheduleOnce([&](float) { log.push_back("pending timer"); }, 0.5f, "t");
    step();
    // Keeps the subtree alive while it is out of the scene, so the raw pointers stay usable.
    RefPtr<Node> keep = child;

    // Without clean-up the subtree only pauses, and picks up again when re-added.
    log.clear();
    scene->removeChild(child, false);
    // Forty frames would take the timer past its half second, which is 30 frames, yet neither it
    // nor an action step is logged.
    step(40);
    EXPECT_EQ(log, (Log{"child exit-start", "grandchild exit-start", "child exit", "grandchild exit"}));
    EXPECT_EQ(grandchild->getNumberOfRunningActions(), 1u);
    scene->addChild(child);

    log.clear();
    child->removeFromParent();
    // Exit goes through the subtree in two passes, parent first. Cleanup then goes node by node,
    // stopping a node's actions before it moves on to the child.
    EXPECT_EQ(log, (Log{"child exit-start", "grandchild exit-start", "child exit", "grandchild exit",
                        "child cleanup", "a1 stop", "grandchild cleanup", "a2 stop"}));
    EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(grandchild->isScheduled("t"));
    EXPECT_EQ(child->getParent(), nullptr);
    // The timer had run one of its 30 frames before the first removal, so sixty more would have
    // fired it had it survived.
    step(60);
    EXPECT_EQ(countIn(log, "pending timer"), 0u);
}

}  // namespace

/*
 * Keeps a tree of reference-counted nodes and passes transforms, colour, opacity, life-cycle calls
 * and drawing down it. A parent holds one reference per child, while the child points back with a
 * plain pointer that is cleared on removal or when the parent is destroyed. Timers, actions and
 * event listeners live in the Director's scheduler, action manager and event dispatcher, keyed by
 * the node. Entering resumes them, exiting pauses them, and clean-up stops the timers and actions.
 * Changes to child order just set a flag; the next visit sorts the children before it draws them.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "engine/action/Action.h"
#include "engine/action/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Scene.h"

namespace vx {

namespace {
// Stamps draw order among equal z and is renewed by setLocalZOrder. The counter below stamps the
// moment of adding, which later reordering leaves alone.
uint64_t g_lastArrival = 0;
uint64_t g_lastAdded = 0;

// Adding 127 rounds to nearest where plain division would truncate: 100 and 130 give 13127 / 255 =
// 51, not 50. A factor of 255 returns the other value unchanged, so it means "no parent
// influence".
uint8_t multiply(uint8_t a, uint8_t b) {
    return static_cast<uint8_t>((a * b + 127) / 255);
}

// Life-cycle calls can make handlers remove siblings; iterate over a retained copy.
std::vector<RefPtr<Node>> snapshot(const std::vector<Node*>& children) {
    return {children.begin(), children.end()};
}
}  // namespace

Node::Node() = default;

Node::~Node() {
    // A child that someone else still retains outlives this node, so its back pointer must be
    // cleared before the reference is dropped.
    for (Node* child : _children) {
        child->_parent = nullptr;
        child->release();
    }
    _children.clear();
    // Actions retain their target, so only timers and listeners can be left.
    Director* director = Director::getInstance();
    // The timer callbacks hold a raw pointer to this node, so one left behind would run on freed
    // memory.
    director->getScheduler()->forgetTarget(this);
    director->getEventDispatcher()->removeEventListenersForTarget(this);
}

Node* Node::create() {
    Node* node = new (std::nothrow) Node();
    // The node goes to the autorelease pool only after init succeeds; a failed one is deleted here
    // directly.
    if (node && node->init()) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

bool Node::init() {
    return true;
}

// --- transform ------------------------------------------------------------

void Node::setPosition(const Vec2& position) {
    _position = position;
    transformChanged();
}

void Node::setAnchorPoint(const Vec2& anchor) {
    _anchorPoint = anchor;
    transformChanged();
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    _ignoreAnchorPointForPosition = ignore;
    transformChanged();
}

void Node::setScale(float scale) {
    _scaleX = _scaleY = scale;
    transformChanged();
}

void Node::setScale(float sx, float sy) {
    _scaleX = sx;
    _scaleY = sy;
    transformChanged();
}

void Node::setScaleX(float sx) {
    _scaleX = sx;
    transformChanged();
}

void Node::setScaleY(float sy) {
    _scaleY = sy;
    transformChanged();
}

void Node::setRotation(float degrees) {
    _rotation = degrees;
    transformChanged();
}

void Node::setSkewX(float degrees) {
    _skewX = degrees;
    transformChanged();
}

void Node::setSkewY(float degrees) {
    _skewY = degrees;
    transformChanged();
}

void Node::setContentSize(const Size& size) {
    _contentSize = size;
    transformChanged();
}

// Moves the anchor to the origin, then scales, skews, rotates and finally moves to the position,
// so everything pivots on the anchor. For size 100x50, anchor (0.5, 0.5), scale 2 and position
// (200, 100), the corner (0, 0) goes to (-50, -25), (-100, -50) and then (100, 50).
AffineTransform Node::getNodeToParentTransform() const {
    // Recomputed on every call: subclasses may write the protected fields
    // directly, and the arithmetic is cheaper than a stale cache.
    Vec2 anchor = getAnchorPointInPoints();
    AffineTransform m = AffineTransform::translation(-anchor.x, -anchor.y);
    m = m.then(AffineTransform::scaling(_scaleX, _scaleY));
    if (_skewX != 0 || _skewY != 0)
        m = m.then({1, std::tan(degreesToRadians(_skewY)), std::tan(degreesToRadians(_skewX)), 1, 0, 0});
    if (_rotation != 0) m = m.then(AffineTransform::rotationClockwise(_rotation));
    // Adding the anchor back undoes the first step, so an unscaled, unrotated node has its
    // lower-left corner exactly at the position.
    Vec2 origin = _ignoreAnchorPointForPosition ? _position + anchor : _position;
    m = m.then(AffineTransform::translation(origin.x, origin.y));
    _transform = m;
    _transformDirty = false;
    return m;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Goes from the nearest parent outwards; the order matters because transforms do not commute.
    for (const Node* p = _parent; p; p = p->_parent) t = t.then(p->getNodeToParentTransform());
    return t;
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

bool Node::convertToNodeSpaceIfInvertible(const Vec2& worldPoint, Vec2& nodePoint) const {
    AffineTransform m = getNodeToWorldTransform();
    // A zero determinant cannot be inverted. It arises from a zero scale on this node or on any
    // ancestor, since the matrix covers the whole chain. nodePoint is left untouched in that case.
    if (m.a * m.d - m.b * m.c == 0) return false;
    nodePoint = m.inverted().apply(worldPoint);
    return true;
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Rect Node::getBoundingBox() const {
    // The plain transform would give a flat box still lying at the node's position. Only this
    // node's own scale is tested, not that of its ancestors.
    if (_scaleX == 0 || _scaleY == 0) return Rect(kNowhere, Size());
    return getNodeToParentTransform().applyToRect(Rect(0, 0, _contentSize.width, _contentSize.height));
}

// --- tree -----------------------------------------------------------------

void Node::addChild(Node* child) {
    // The short forms fill in the child's current z and tag and end in the three-argument form,
    // which does the work.
    if (child) addChild(child, child->_localZOrder);
}

void Node::addChild(Node* child, int localZOrder) {
    if (child) addChild(child, localZOrder, child->_tag);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!child) return;
    if (child->_parent) {
        logTag("node", "addChild: the child already has a parent");
        return;
    }
    // The walk starts at this node, so adding a node to itself is refused too. A cycle would make
    // the parent walks in this class endless.
    for (const Node* p = this; p; p = p->_parent)
        if (p == child) {
            logTag("node", "addChild: a node cannot become its own descendant");
            return;
        }
    // The reference, links, order and inherited colours are all set before onEnter, so the child's
    // handler finds itself fully in the tree.
    child->retain();
    child->_parent = this;
    child->_tag = tag;
    child->_addedSerial = ++g_lastAdded;
    insertChild(child, localZOrder);
    if (_cascadeOpacityEnabled) child->updateDisplayedOpacity(_displayedOpacity);
    if (_cascadeColorEnabled) child->updateDisplayedColor(_displayedColor);
    if (_running) {
        child->onEnter();
        // If this node's transition is still under way, the child is told later, by this node's
        // own onEnterTransitionDidFinish.
        if (_transitionFinished) child->onEnterTransitionDidFinish();
    }
}

void Node::insertChild(Node* child, int z) {
    child->_localZOrder = z;
    child->_orderOfArrival = ++g_lastArrival;
    _children.push_back(child);
    childOrderChanged();
}

Node* Node::getChildByTag(int tag) const {
    Node* first = nullptr;
    // Sorting by z rearranges _children, so the first match in the vector need not be the first
    // one added; the serials decide.
    for (Node* c : _children)
        if (c->_tag == tag && (!first || c->_addedSerial < first->_addedSerial)) first = c;
    return first;
}

Node* Node::getChildByName(const std::string& name) const {
    Node* first = nullptr;
    for (Node* c : _children)
        if (c->_name == name && (!first || c->_addedSerial < first->_addedSerial)) first = c;
    return first;
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (_parent) _parent->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
    // Searches by pointer value without touching the child, so null or another node's child is
    // ignored.
    if (!child || std::find(_children.begin(), _children.end(), child) == _children.end()) return;
    detachChild(child, cleanup);
}

void Node::detachChild(Node* child, bool cleanup) {
    // Exit and clean-up run while the child is still linked, so its handlers can still reach the
    // parent and scene.
    if (_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    // Without clean-up the child keeps its timers and actions, and onEnter resumes them if it is
    // added again.
    if (cleanup) child->cleanup();
    // The handlers above may already have removed (and freed) it.
    auto it = std::find(_children.begin(), _children.end(), child);
    if (it == _children.end()) return;
    _children.erase(it);
    child->_parent = nullptr;
    // A child kept by someone else goes back to its own colour and opacity. This must come before
    // the release, which may free it.
    if (_cascadeOpacityEnabled) child->updateDisplayedOpacity(255);
    if (_cascadeColorEnabled) child->updateDisplayedColor(Color3B::WHITE);
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    std::vector<Node*> children;
    // Taking the list first protects the loop from handlers: a removeChild call on one of these
    // children finds nothing and so cannot release it twice. A child added by a handler goes into
    // the fresh list and stays.
    children.swap(_children);
    for (Node* child : children) {
        if (_running) {
            child->onExitTransitionDidStart();
            child->onExit();
        }
        if (cleanup) child->cleanup();
        child->_parent = nullptr;
        if (_cascadeOpacityEnabled) child->updateDisplayedOpacity(255);
        if (_cascadeColorEnabled) child->updateDisplayedColor(Color3B::WHITE);
        child->release();
    }
}

void Node::sortAllChildren() {
    if (!_reorderChildDirty) return;
    // std::sort is not stable, so the unique arrival number breaks ties. Children with (z,
    // arrival) of (1, 5), (0, 6) and (1, 7) end up as 6, 5, 7.
    std::sort(_children.begin(), _children.end(), [](const Node* a, const Node* b) {
        if (a->_localZOrder != b->_localZOrder) return a->_localZOrder < b->_localZOrder;
        return a->_orderOfArrival < b->_orderOfArrival;
    });
    _reorderChildDirty = false;
}

void Node::setLocalZOrder(int z) {
    // Setting the same z again keeps the node's place among its equals.
    if (z == _localZOrder) return;
    _localZOrder = z;
    if (_parent) {
        // A moved node goes behind the siblings already at its new z.
        _orderOfArrival = ++g_lastArrival;
        _parent->childOrderChanged();
    }
}

void Node::setUserObject(Ref* object) {
    _userObject = object;
}

// --- visibility, colour, opacity ------------------------------------------

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->_parent)
        if (!n->_visible) return false;
    return true;
}

void Node::setOpacity(uint8_t opacity) {
    _realOpacity = opacity;
    bool inherit = _parent && _parent->_cascadeOpacityEnabled;
    // With a cascading parent displayed at 128, an own opacity of 128 is displayed as 64, while
    // getOpacity still returns 128.
    updateDisplayedOpacity(inherit ? _parent->_displayedOpacity : 255);
}

void Node::setColor(const Color3B& color) {
    _realColor = color;
    bool inherit = _parent && _parent->_cascadeColorEnabled;
    updateDisplayedColor(inherit ? _parent->_displayedColor : Color3B::WHITE);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    _displayedOpacity = multiply(_realOpacity, parentOpacity);
    updateColor();
    // A node that does not cascade ends the recursion, so its descendants are unaffected by
    // changes above it.
    if (_cascadeOpacityEnabled)
        for (Node* c : _children) c->updateDisplayedOpacity(_displayedOpacity);
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
    _displayedColor = {multiply(_realColor.r, parentColor.r), multiply(_realColor.g, parentColor.g),
                       multiply(_realColor.b, parentColor.b)};
    updateColor();
    if (_cascadeColorEnabled)
        for (Node* c : _children) c->updateDisplayedColor(_displayedColor);
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    if (enabled == _cascadeOpacityEnabled) return;
    _cascadeOpacityEnabled = enabled;
    // Children stop inheriting at once when this is switched off: 255 brings back their own
    // opacity.
    uint8_t passed = enabled ? _displayedOpacity : 255;
    for (Node* c : _children) c->updateDisplayedOpacity(passed);
}

void Node::setCascadeColorEnabled(bool enabled) {
    if (enabled == _cascadeColorEnabled) return;
    _cascadeColorEnabled = enabled;
    Color3B passed = enabled ? _displayedColor : Color3B::WHITE;
    for (Node* c : _children) c->updateDisplayedColor(passed);
}

// --- life cycle -------------------------------------------------------------

void Node::onEnter() {
    _transitionFinished = false;
    _running = true;
    resume();
    // A handler may remove a sibling, or remove and re-add it. In the second case addChild has
    // already entered it, and the running test prevents a second onEnter.
    for (auto& child : snapshot(_children))
        if (child->_parent == this && !child->_running) child->onEnter();
}

void Node::onEnterTransitionDidFinish() {
    // Set before the children are told, so that a child added by one of their handlers gets both
    // enter calls from addChild.
    _transitionFinished = true;
    for (auto& child : snapshot(_children))
        if (child->_parent == this) child->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
    for (auto& child : snapshot(_children))
        if (child->_parent == this) child->onExitTransitionDidStart();
}

void Node::onExit() {
    pause();
    // Cleared before the children exit, so a child added by an exit handler is not entered.
    _running = false;
    for (auto& child : snapshot(_children))
        if (child->_parent == this) child->onExit();
}

// Running actions retain their target, so a removed node that skips this can stay alive until they
// end. Event listeners are not dropped here but in the destructor.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    for (auto& child : snapshot(_children))
        if (child->_parent == this) child->cleanup();
}

Scene* Node::getScene() const {
    // Starts at this node, so a scene returns itself.
    for (const Node* n = this; n; n = n->_parent)
        if (n->isScene()) return static_cast<Scene*>(const_cast<Node*>(n));
    return nullptr;
}

// --- actions ----------------------------------------------------------------

ActionManager* Node::getActionManager() const {
    return Director::getInstance()->getActionManager();
}

// On a node that is not running the action is added paused, and the resume in onEnter starts it.
Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    // The scheduler remembers an explicit pause() even when nothing is scheduled.
    getActionManager()->addAction(action, this, !_running || getScheduler()->isTargetPaused(this));
    return action;
}

void Node::stopAllActions() {
    getActionManager()->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    if (action) getActionManager()->removeAction(action);
}

void Node::stopActionByTag(int tag) {
    getActionManager()->removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return getActionManager()->getActionByTag(tag, this);
}

std::size_t Node::getNumberOfRunningActions() const {
    return getActionManager()->getNumberOfRunningActionsInTarget(this);
}

// --- timers -----------------------------------------------------------------

Scheduler* Node::getScheduler() const {
    return Director::getInstance()->getScheduler();
}

namespace {
// The node stays alive until its callback returns, even if the callback removes it.
Node::Callback keepingAlive(Node* node, Node::Callback callback) {
    // The capture is a raw pointer because a retained one would keep the node alive for as long as
    // the timer exists. The reference is taken only for the length of each call.
    return [node, callback = std::move(callback)](float dt) {
        RefPtr<Node> keep(node);
        callback(dt);
    };
}
}  // namespace

// Registered paused while the node is not running, like the keyed timers below; onEnter then
// resumes it.
void Node::scheduleUpdate() {
    getScheduler()->scheduleUpdate(
        this,
        [this](float dt) {
            RefPtr<Node> keep(this);
            update(dt);
        },
        !_running);
}

void Node::unscheduleUpdate() {
    getScheduler()->unscheduleUpdate(this);
}

// An interval of 0 means every frame. The short forms repeat forever with no delay and end in the
// five-argument form, where a repeat of 3 gives four runs.
void Node::schedule(Callback callback, const std::string& key) {
    schedule(std::move(callback), 0, kRepeatForever, 0, key);
}

void Node::schedule(Callback callback, float interval, const std::string& key) {
    schedule(std::move(callback), interval, kRepeatForever, 0, key);
}

void Node::schedule(Callback callback, float interval, unsigned repeat, float delay, const std::string& key) {
    // Tested before wrapping, because the wrapper is never empty itself and would throw on its
    // first run.
    if (!callback) return;
    getScheduler()->schedule(keepingAlive(this, std::move(callback)), this, key, interval, repeat, delay,
                             !_running);
}

void Node::scheduleOnce(Callback callback, float delay, const std::string& key) {
    if (!callback) return;
    getScheduler()->scheduleOnce(keepingAlive(this, std::move(callback)), this, key, delay, !_running);
}

void Node::unschedule(const std::string& key) {
    getScheduler()->unschedule(key, this);
}

void Node::unscheduleAllCallbacks() {
    getScheduler()->unscheduleAllForTarget(this);
}

bool Node::isScheduled(const std::string& key) const {
    return getScheduler()->isScheduled(key, this);
}

// Affects this node only, not its children; onExit reaches them by recursion. An explicit pause
// does not outlast leaving and re-entering the tree, since onEnter resumes without condition.
void Node::pause() {
    getScheduler()->pauseTarget(this);
    getActionManager()->pauseTarget(this);
    Director::getInstance()->getEventDispatcher()->pauseEventListenersForTarget(this);
}

void Node::resume() {
    getScheduler()->resumeTarget(this);
    getActionManager()->resumeTarget(this);
    Director::getInstance()->getEventDispatcher()->resumeEventListenersForTarget(this);
}

// --- drawing ----------------------------------------------------------------

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    // A node squashed to nothing shows nothing of itself or its children;
    // scenes park many pictures that way, so they cost no draw call.
    if (!_visible || _scaleX == 0 || _scaleY == 0) return;
    // The parent's world transform is handed down, so each visited node adds one local step
    // instead of walking up its ancestors.
    AffineTransform toWorld = getNodeToParentTransform().then(parentToWorld);
    sortAllChildren();
    std::size_t i = 0;
    // Relies on the sort above: with z of -1, 0 and 2, this loop stops after the first child, the
    // node draws itself, and the last loop goes on from the same index. A child at z 0 therefore
    // covers its parent.
    for (; i < _children.size() && _children[i]->_localZOrder < 0; ++i)
        _children[i]->visit(renderer, toWorld);
    draw(renderer, toWorld);
    for (; i < _children.size(); ++i) _children[i]->visit(renderer, toWorld);
}

// In a 960x640 window the anchor lies at (480, 320), so position (0, 0) makes the node cover the
// window while scale and rotation pivot on its centre. The size is read once, at the time of the
// call.
void Node::becomeWindowSized() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::getInstance()->getWinSize());
}

}  // namespace vx

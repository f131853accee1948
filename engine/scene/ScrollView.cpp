/*
 * Scrolls a container node by moving its position, and clips drawing to the view rectangle. A
 * touch is tracked from began to ended by its id; each move shifts the container within
 * clampOffset() and stores a speed. A release that is fast enough schedules update(), which runs
 * deaccelerateScrolling() until stopGlide() unschedules it. Size and child calls made on the view
 * are redirected to the container, so code here names the base class when it means the view
 * itself.
 */
#include "engine/scene/ScrollView.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/render/Renderer.h"

namespace vx {

ScrollView* ScrollView::create(const Size& viewSize, Node* container) {
    auto* view = new (std::nothrow) ScrollView();
    if (view && view->initWithViewSize(viewSize, container)) {
        view->autorelease();
        return view;
    }
    if (view) view->release();
    return nullptr;
}

ScrollView* ScrollView::create() {
    return create(Size(200, 200));
}

bool ScrollView::initWithViewSize(const Size& viewSize, Node* container) {
    if (!Layer::init()) return false;
    setViewSize(viewSize);
    if (!container) {
        container = Node::create();
        if (!container) return false;
        // A container as large as the view leaves no room to scroll until setContentSize()
        // enlarges it.
        container->setContentSize(viewSize);
    }
    setContainer(container);
    _direction = Direction::BOTH;
    _scrollEnabled = true;
    Layer::setTouchEnabled(true);

    _touchListener = Director::getInstance()->getEventDispatcher()->addTouchHandlersOf(this, false);
    return true;
}

void ScrollView::setViewSize(const Size& size) {
    _viewSize = size;
    // The base version is named because this class's own setContentSize() resizes the container
    // instead.
    Node::setContentSize(size);
}

void ScrollView::setContentSize(const Size& size) {
    if (_container) _container->setContentSize(size);
}

Size ScrollView::getContainerSize() const {
    return _container ? _container->getContentSize() : Size();
}

void ScrollView::setContainer(Node* container) {
    if (!container || container == _container) return;
    if (_container) Layer::removeChild(_container, true);
    // Assigned before the add, so that any addChild() overload reached from there sees the child
    // is the container and attaches it to the view, not to itself.
    _container = container;
    container->setIgnoreAnchorPointForPosition(false);
    // With the anchor at the lower-left corner, the container's position is the content offset
    // directly, at any scale.
    container->setAnchorPoint(Vec2(0, 0));
    container->setPosition(Vec2(0, 0));
    Layer::addChild(container);
}

void ScrollView::setContentOffset(const Vec2& offset, bool) {
    if (_container) _container->setPosition(offset);
}

Vec2 ScrollView::getContentOffset() const {
    return _container ? _container->getPosition() : Vec2();
}

Vec2 ScrollView::minContainerOffset() const {
    if (!_container) return {};
    // A view 200 wide over content 500 wide at scale 1 gives -300, the offset at which the
    // content's right edge meets the view's. The absolute scale keeps the size positive for
    // mirrored content.
    const Size& c = _container->getContentSize();
    return {_viewSize.width - c.width * std::fabs(_container->getScaleX()),
            _viewSize.height - c.height * std::fabs(_container->getScaleY())};
}

Vec2 ScrollView::maxContainerOffset() const {
    return {0, 0};
}

Vec2 ScrollView::clampOffset(const Vec2& offset) const {
    const Vec2 a = minContainerOffset(), b = maxContainerOffset();
    // Content smaller than the view turns the limits round: 200 over 120 gives a minimum of 80
    // against a maximum of 0. They are sorted because std::clamp requires low <= high, and the
    // content may then move between 0 and 80.
    return {std::clamp(offset.x, std::min(a.x, b.x), std::max(a.x, b.x)),
            std::clamp(offset.y, std::min(a.y, b.y), std::max(a.y, b.y))};
}

void ScrollView::setTouchEnabled(bool enabled) {
    Layer::setTouchEnabled(enabled);
    _scrollEnabled = enabled;
    if (!enabled) {
        // Forgetting the touch means the rest of a drag under way is ignored, even if scrolling is
        // turned on again before the finger lifts.
        _dragging = false;
        _trackedTouch = -1;
    }
}

void ScrollView::addChild(Node* child) {
    if (child) addChild(child, child->getLocalZOrder(), child->getTag());
}

void ScrollView::addChild(Node* child, int localZOrder) {
    if (child) addChild(child, localZOrder, child->getTag());
}

void ScrollView::addChild(Node* child, int localZOrder, int tag) {
    if (_container && child != _container)
        _container->addChild(child, localZOrder, tag);
    else
        Layer::addChild(child, localZOrder, tag);
}

// --- gliding -------------------------------------------------------------------

void ScrollView::deaccelerateScrolling(float dt) {
    // A drag has priority over gliding, and a step without time would move nothing.
    if (!_container || _dragging || dt <= 0) return;
    const Vec2 before = getContentOffset();
    const Vec2 wanted = before + _speed * dt;
    const Vec2 reached = clampOffset(wanted);
    setContentOffset(reached);
    // The exponent makes the decay follow time rather than frame count: a step of 1/30 s squares
    // the factor, so 600 becomes 600 * 0.9025 = 541.5.
    _speed *= std::pow(kDecelerationRate, dt * 60);
    // Stopped by an edge on an axis: nothing more to glide there.
    if (reached.x != wanted.x) _speed.x = 0;
    if (reached.y != wanted.y) _speed.y = 0;
    if (_speed.length() < kStopSpeed) stopGlide();
}

void ScrollView::stopGlide() {
    _speed = Vec2();
    // Unschedules only what onTouchEnded() scheduled, so a call without a glide leaves the node's
    // update state alone.
    if (_decelerating) {
        _decelerating = false;
        unscheduleUpdate();
    }
}

void ScrollView::update(float dt) {
    if (_decelerating) deaccelerateScrolling(dt);
}

// --- drawing -------------------------------------------------------------------

void ScrollView::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    // Leaves before the scissor is pushed, so each push below keeps its matching pop.
    if (!_visible) return;
    const AffineTransform toWorld = getNodeToParentTransform().then(parentToWorld);
    renderer.pushScissor(toWorld.applyToRect(Rect(0, 0, _viewSize.width, _viewSize.height)));
    Layer::visit(renderer, parentToWorld);
    renderer.popScissor();
}

// --- touch ---------------------------------------------------------------------

bool ScrollView::touchInView(Touch* touch, Vec2& local) const {
    if (!touch || !convertToNodeSpaceIfInvertible(touch->getLocation(), local)) return false;
    return Rect(0, 0, _viewSize.width, _viewSize.height).containsPoint(local);
}

bool ScrollView::onTouchBegan(Touch* touch, Event*) {
    // A newer touch takes over, so a touch whose end was never delivered
    // (input switched off meanwhile) cannot block scrolling.
    if (!_scrollEnabled || !isVisibleInTree()) return false;
    Vec2 local;
    if (!touchInView(touch, local)) return false;
    // Touching the content halts a running glide, so it stays under the finger.
    stopGlide();
    _trackedTouch = touch->getId();
    // Kept in the view's space, not the container's, so moving the content does not disturb the
    // next delta.
    _lastLocal = local;
    _dragging = false;
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event*) {
    if (!touch || touch->getId() != _trackedTouch || !_scrollEnabled) return;
    Vec2 local;
    if (!convertToNodeSpaceIfInvertible(touch->getLocation(), local)) return;
    Vec2 delta = local - _lastLocal;
    // Updated before the direction filter, so movement on a locked axis is used up and cannot add
    // to a later step.
    _lastLocal = local;
    if (_direction == Direction::HORIZONTAL || _direction == Direction::NONE) delta.y = 0;
    if (_direction == Direction::VERTICAL || _direction == Direction::NONE) delta.x = 0;
    if (delta == Vec2()) return;
    _dragging = true;
    // The speed comes from the distance actually covered after clamping: 5 units give 300 units
    // per second, while pushing against an edge gives 0 and so no glide.
    const Vec2 before = getContentOffset();
    setContentOffset(clampOffset(before + delta));
    // One move per frame: the last move's distance is the speed to glide on with.
    _speed = (getContentOffset() - before) * 60;
}

void ScrollView::onTouchEnded(Touch* touch, Event*) {
    if (!touch || touch->getId() != _trackedTouch) return;
    _trackedTouch = -1;
    // Worked out before _dragging is cleared, since a touch that never moved the content must not
    // start a glide.
    const bool glide = _dragging && _scrollEnabled && _speed.length() >= kStopSpeed;
    _dragging = false;
    if (glide) {
        _decelerating = true;
        scheduleUpdate();
    } else {
        _speed = Vec2();
    }
}

void ScrollView::onTouchCancelled(Touch* touch, Event*) {
    if (!touch || touch->getId() != _trackedTouch) return;
    _trackedTouch = -1;
    _dragging = false;
    _speed = Vec2();
}

}  // namespace vx

#pragma once
// A window onto a larger content node (the container), scrolled by dragging.
//
// Like a layer it is positioned by its lower-left corner; its own content
// size is the view size, so its bounding box is the visible window. Children
// added to the scroll view go into the container, whose position is the
// content offset ((0, 0): the content's lower-left corner on the view's).
// Drawing is clipped to the view rectangle with the renderer's scissor.
//
// Touch: a one-by-one listener that does not swallow, so menus inside (served
// first, being children) and listeners below keep getting their touches. A
// touch that begins inside the visible view drags the content along the
// scroll direction while touch scrolling is on, kept within the content's
// bounds; on release the content glides on with the last drag speed and slows
// down frame by frame. deaccelerateScrolling(dt) runs one such step on demand.
#include "engine/scene/Layer.h"

namespace vx {

class EventListenerTouchOneByOne;
class Renderer;

class ScrollView : public Layer {
  public:
    enum class Direction { NONE, HORIZONTAL, VERTICAL, BOTH };

    // With no container a plain node is made.
    static ScrollView* create(const Size& viewSize, Node* container = nullptr);
    static ScrollView* create();
    bool init() override { return initWithViewSize(Size(200, 200), nullptr); }
    virtual bool initWithViewSize(const Size& viewSize, Node* container);

    void setViewSize(const Size& size);
    const Size& getViewSize() const { return _viewSize; }
    void setDirection(Direction direction) { _direction = direction; }
    Direction getDirection() const { return _direction; }

    // The container's size (what is scrolled); the scroll view's own content
    // size stays the view size.
    void setContentSize(const Size& size) override;
    Size getContainerSize() const;
    void setContainer(Node* container);
    Node* getContainer() const { return _container; }

    // Moves the container at once (not clamped). Animated offsets are not offered.
    void setContentOffset(const Vec2& offset, bool animated = false);
    Vec2 getContentOffset() const;
    // Offsets the content can be dragged between (scaled container size).
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const;

    // Touch scrolling on or off; the listener stays, so nothing else changes.
    void setTouchEnabled(bool enabled) override;
    bool isTouchEnabled() const { return _scrollEnabled; }
    bool isDragging() const { return _dragging; }

    // One glide step of dt seconds: the content moves by the remaining speed,
    // which then decays; at the bounds or once slow enough the glide ends.
    void deaccelerateScrolling(float dt);
    bool isDecelerating() const { return _decelerating; }
    // Remaining glide speed, design units per second.
    const Vec2& getScrollSpeed() const { return _speed; }

    // Children go into the container.
    void addChild(Node* child) override;
    void addChild(Node* child, int localZOrder) override;
    void addChild(Node* child, int localZOrder, int tag) override;

    void update(float dt) override;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

    // Speed decays by this factor every 1/60 s of gliding.
    static constexpr float kDecelerationRate = 0.95f;
    // Glides end below this speed (design units per second).
    static constexpr float kStopSpeed = 6;

  protected:
    ScrollView() = default;
    bool touchInView(Touch* touch, Vec2& local) const;
    Vec2 clampOffset(const Vec2& offset) const;
    void stopGlide();

    Size _viewSize;
    Node* _container = nullptr;  // child of the scroll view
    Direction _direction = Direction::BOTH;
    bool _scrollEnabled = true;
    bool _dragging = false;
    bool _decelerating = false;
    int _trackedTouch = -1;
    Vec2 _lastLocal;
    Vec2 _speed;
    EventListenerTouchOneByOne* _touchListener = nullptr;  // owned by the dispatcher
};

}  // namespace vx

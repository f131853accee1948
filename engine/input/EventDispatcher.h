#pragma once
// Delivers touches and keys to listeners.
//
// Order: fixed-priority listeners below 0 (lowest first), then scene-graph
// listeners front-most node first (reverse draw order of the running scene;
// several listeners of one node in the order added), then fixed priorities
// of 0 and above. Only nodes of the running scene that are running and not
// paused are served; an invisible node still is.
//
// Switching the dispatcher off drops every touch in progress: none of its
// later phases is delivered, even after switching it on again.
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/input/EventListener.h"

namespace vx {

class Node;

// One finger as the view reports it.
struct TouchInput {
    int id = 0;
    Vec2 location;        // design space, origin lower left
    Vec2 locationInView;  // pixels, origin top left
};

class EventDispatcher : public Ref {
  public:
    EventDispatcher();
    ~EventDispatcher() override;

    // Retains the listener. A listener can be registered once.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // A one-by-one listener at the node's scene-graph priority, bound to the
    // node's own onTouchBegan/Moved/Ended/Cancelled.
    template <class T>
    EventListenerTouchOneByOne* addTouchHandlersOf(T* node, bool swallowTouches) {
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(swallowTouches);
        listener->onTouchBegan = [node](Touch* t, Event* e) { return node->onTouchBegan(t, e); };
        listener->onTouchMoved = [node](Touch* t, Event* e) { node->onTouchMoved(t, e); };
        listener->onTouchEnded = [node](Touch* t, Event* e) { node->onTouchEnded(t, e); };
        listener->onTouchCancelled = [node](Touch* t, Event* e) { node->onTouchCancelled(t, e); };
        addEventListenerWithSceneGraphPriority(listener, node);
        return listener;
    }
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node, bool recursive = false);
    void removeAllEventListeners();
    void pauseEventListenersForTarget(Node* node, bool recursive = false);
    void resumeEventListenersForTarget(Node* node, bool recursive = false);
    std::vector<EventListener*> getListenersForTarget(const Node* node) const;

    void setEnabled(bool enabled);
    bool isEnabled() const { return _enabled; }
    // Every setEnabled counts, even one that changes nothing: whoever notes
    // the count can tell later whether anyone has switched input since.
    unsigned long long getSwitchCount() const { return _switchCount; }

    void dispatchTouchesBegan(const std::vector<TouchInput>& touches);
    void dispatchTouchesMoved(const std::vector<TouchInput>& touches);
    void dispatchTouchesEnded(const std::vector<TouchInput>& touches);
    void dispatchTouchesCancelled(const std::vector<TouchInput>& touches);
    void dispatchKeyPressed(int keyCode);
    void dispatchKeyReleased(int keyCode);

    // Touches between began and ended/cancelled.
    std::size_t getActiveTouchCount() const { return _touches.size(); }

  private:
    struct ActiveTouch {
        RefPtr<Touch> touch;
        std::vector<RefPtr<EventListenerTouchOneByOne>> claimants;  // in claim order
        bool swallowed = false;
    };
    using Phase = EventTouch::Phase;

    void addListener(EventListener* listener);
    bool isServable(const EventListener* listener) const;
    // Listeners of one type in delivery order, retained for the dispatch.
    std::vector<RefPtr<EventListener>> ordered(EventListener::Type type) const;
    void dispatchTouches(Phase phase, const std::vector<TouchInput>& touches);
    void dispatchKey(int keyCode, bool pressed);
    void forEachInTree(Node* node, bool recursive, const std::function<void(EventListener*)>& fn) const;

    std::vector<RefPtr<EventListener>> _listeners;  // in order of registration
    std::unordered_map<const Node*, std::vector<EventListener*>> _byNode;
    std::map<int, std::shared_ptr<ActiveTouch>> _touches;
    unsigned long long _nextSerial = 1;
    unsigned long long _switchCount = 0;
    bool _enabled = true;
};

}  // namespace vx

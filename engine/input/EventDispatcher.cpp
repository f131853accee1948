/*
 * Registers input listeners and hands them touches and keys. _listeners holds the owning
 * references while _byNode indexes the node-bound ones by bare pointer, so both must change
 * together. Each dispatch takes a retained snapshot from ordered() and checks isServable() before
 * a handler is called, because earlier handlers may have removed, paused or disabled listeners. A
 * began touch is offered to the one-by-one listeners, and those that claim it are remembered in
 * _touches for its later phases. Touches that nobody swallowed also go to the all-at-once
 * listeners.
 */
#include "engine/input/EventDispatcher.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace vx {

namespace {
// Visit order of the subtree: children below 0, the node, the other children.
void collectInDrawOrder(Node* node, std::vector<Node*>& out) {
    // The first loop stops at the first child not below 0, so the children must be in order
    // beforehand. Children at -1, 0 and 2 give -1, the node, 0, 2.
    node->sortAllChildren();
    const auto& children = node->getChildren();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        collectInDrawOrder(children[i], out);
    out.push_back(node);
    for (; i < children.size(); ++i) collectInDrawOrder(children[i], out);
}
}  // namespace

EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher() {
    // Listeners that others still hold must not stay marked as registered, or they could not be
    // added anywhere again.
    removeAllEventListeners();
}

// Callers set _node first, since the listener is indexed by it here. The reference in _listeners
// is what keeps the bare pointer in _byNode valid.
void EventDispatcher::addListener(EventListener* listener) {
    listener->_registered = true;
    listener->_paused = false;
    listener->_serial = _nextSerial++;
    _listeners.emplace_back(listener);
    if (listener->_node) _byNode[listener->_node].push_back(listener);
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node) return;
    if (listener->_registered) {
        logTag("input", "listener %p is already registered", static_cast<void*>(listener));
        return;
    }
    listener->_node = node;
    listener->_fixedPriority = 0;
    // Has to come before the pause check below, as addListener() resets _paused to false.
    addListener(listener);
    // A node paused on purpose pauses its new listeners too (the scheduler holds the node's pause state).
    listener->_paused = Director::getInstance()->getScheduler()->isTargetPaused(node);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
    if (!listener) return;
    if (listener->_registered) {
        logTag("input", "listener %p is already registered", static_cast<void*>(listener));
        return;
    }
    // Without a node the listener does not depend on a running node, and the per-target pause,
    // resume and remove calls do not reach it.
    listener->_node = nullptr;
    listener->_fixedPriority = priority;
    addListener(listener);
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener || !listener->_registered) return;
    // Cleared at once because a dispatch in progress may hold this listener in its snapshot, or a
    // touch among its claimants; isServable() rejects it from here on.
    listener->_registered = false;
    if (Node* node = listener->_node) {
        auto it = _byNode.find(node);
        if (it != _byNode.end()) {
            std::erase(it->second, listener);
            if (it->second.empty()) _byNode.erase(it);
        }
        listener->_node = nullptr;
    }
    // Last: this may drop the final reference.
    auto it =
        std::find_if(_listeners.begin(), _listeners.end(), [&](auto& l) { return l.get() == listener; });
    if (it != _listeners.end()) _listeners.erase(it);
}

void EventDispatcher::forEachInTree(Node* node, bool recursive,
                                    const std::function<void(EventListener*)>& fn) const {
    if (!node) return;
    auto it = _byNode.find(node);
    if (it != _byNode.end()) {
        // Copied because fn may be removeEventListener(), which edits this vector or erases its
        // map slot.
        std::vector<EventListener*> listeners = it->second;
        for (EventListener* l : listeners) fn(l);
    }
    if (recursive)
        for (Node* child : node->getChildren()) forEachInTree(child, true, fn);
}

void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive) {
    forEachInTree(node, recursive, [this](EventListener* l) { removeEventListener(l); });
}

void EventDispatcher::pauseEventListenersForTarget(Node* node, bool recursive) {
    forEachInTree(node, recursive, [](EventListener* l) { l->_paused = true; });
}

void EventDispatcher::resumeEventListenersForTarget(Node* node, bool recursive) {
    forEachInTree(node, recursive, [](EventListener* l) { l->_paused = false; });
}

std::vector<EventListener*> EventDispatcher::getListenersForTarget(const Node* node) const {
    auto it = _byNode.find(node);
    return it == _byNode.end() ? std::vector<EventListener*>{} : it->second;
}

void EventDispatcher::removeAllEventListeners() {
    _touches.clear();
    _byNode.clear();
    std::vector<RefPtr<EventListener>> listeners;
    // Swapped out so that the members are already empty when the references drop at the end, and a
    // destructor that calls back in finds no half-cleared lists.
    listeners.swap(_listeners);
    for (auto& l : listeners) {
        l->_registered = false;
        l->_node = nullptr;
    }
}

void EventDispatcher::setEnabled(bool enabled) {
    ++_switchCount;
    _enabled = enabled;
    // Later moves and ends of these touches then carry unknown ids, which dispatchTouches() skips.
    if (!enabled) _touches.clear();
}

bool EventDispatcher::isServable(const EventListener* l) const {
    // Fixed-priority listeners have no node, so the running test applies only to the node-bound
    // ones.
    return l->_registered && l->_enabled && !l->_paused && (!l->_node || l->_node->isRunning());
}

std::vector<RefPtr<EventListener>> EventDispatcher::ordered(EventListener::Type type) const {
    std::vector<EventListener*> fixed;
    // Spares the walk through the scene tree when no listener of this type is bound to a node.
    bool anyInGraph = false;
    for (const auto& l : _listeners) {
        if (l->_type != type) continue;
        if (l->_node)
            anyInGraph = true;
        else
            fixed.push_back(l.get());
    }
    // Stable, so equal priorities keep their registration order. Priorities 3, -1, 0, -5 become
    // -5, -1, 0, 3 and are split before the 0, where the scene-graph listeners go in.
    std::stable_sort(fixed.begin(), fixed.end(),
                     [](auto* a, auto* b) { return a->_fixedPriority < b->_fixedPriority; });

    std::vector<RefPtr<EventListener>> result;
    auto firstNonNegative =
        std::find_if(fixed.begin(), fixed.end(), [](auto* l) { return l->_fixedPriority >= 0; });
    result.insert(result.end(), fixed.begin(), firstNonNegative);
    if (anyInGraph) {
        // Without a running scene the node-bound listeners are left out. So are those whose node
        // is outside its tree, as only the visited nodes are looked up.
        if (Scene* scene = Director::getInstance()->getRunningScene()) {
            std::vector<Node*> nodes;
            collectInDrawOrder(scene, nodes);
            for (auto n = nodes.rbegin(); n != nodes.rend(); ++n) {
                auto it = _byNode.find(*n);
                if (it == _byNode.end()) continue;
                for (EventListener* l : it->second)
                    if (l->_type == type) result.emplace_back(l);
            }
        }
    }
    result.insert(result.end(), firstNonNegative, fixed.end());
    return result;
}

void EventDispatcher::dispatchTouchesBegan(const std::vector<TouchInput>& t) {
    dispatchTouches(Phase::Began, t);
}
void EventDispatcher::dispatchTouchesMoved(const std::vector<TouchInput>& t) {
    dispatchTouches(Phase::Moved, t);
}
void EventDispatcher::dispatchTouchesEnded(const std::vector<TouchInput>& t) {
    dispatchTouches(Phase::Ended, t);
}
void EventDispatcher::dispatchTouchesCancelled(const std::vector<TouchInput>& t) {
    dispatchTouches(Phase::Cancelled, t);
}

void EventDispatcher::dispatchTouches(Phase phase, const std::vector<TouchInput>& inputs) {
    if (!_enabled) return;
    std::vector<std::shared_ptr<ActiveTouch>> states;
    for (const TouchInput& in : inputs) {
        std::shared_ptr<ActiveTouch> state;
        if (phase == Phase::Began) {
            // A repeated id starts over: the old touch's claims are dropped.
            state = std::make_shared<ActiveTouch>();
            Touch* touch = new Touch();
            state->touch = touch;
            // state->touch holds its own reference, so the one that came with new is given back.
            touch->release();
            _touches[in.id] = state;
        } else {
            // Touches that began while input was off (or never began) are not ours.
            auto it = _touches.find(in.id);
            if (it == _touches.end()) continue;
            state = it->second;
        }
        // The Touch made at began is updated in place, so listeners see the same pointer through
        // all phases of a touch.
        state->touch->setTouchInfo(in.id, in.location, in.locationInView);
        states.push_back(std::move(state));
    }
    if (states.empty()) return;

    std::vector<Touch*> all;
    for (auto& s : states) all.push_back(s->touch.get());
    EventTouch event(phase, all);

    // Wraps each touch handler call. One event object is shared by all listeners, so its current
    // target must be set anew every time.
    auto serve = [&](EventListener* l, const auto& call) {
        event.setCurrentTarget(l->_node);
        RefPtr<Node> keepNode(l->_node);  // a handler may remove its own node
        call();
    };

    if (phase == Phase::Began) {
        // Taken once for all touches of this call, so a one-by-one listener added by a handler
        // gets its first chance at the next began event.
        auto listeners = ordered(EventListener::Type::TouchOneByOne);
        for (auto& state : states) {
            for (auto& l : listeners) {
                if (!_enabled) return;  // a handler switched input off
                // The cast relies on ordered() returning listeners of the requested type only.
                auto* one = static_cast<EventListenerTouchOneByOne*>(l.get());
                if (!isServable(one) || !one->onTouchBegan) continue;
                bool claimed = false;
                serve(one, [&] { claimed = one->onTouchBegan(state->touch.get(), &event); });
                if (!claimed) continue;
                // A handler that returned true but removed its own listener gets no later phases,
                // yet it can still swallow the touch below.
                if (one->_registered) state->claimants.emplace_back(one);
                if (one->isSwallowTouches()) {
                    // The flag lives with the touch, so its later phases are withheld from the
                    // all-at-once listeners too. A claim without swallowing lets the following
                    // listeners claim the touch as well.
                    state->swallowed = true;
                    break;
                }
            }
        }
    } else {
        for (auto& state : states) {
            // Later phases go to the claimants alone, in claim order. A claimant that is paused
            // now misses this phase but keeps its claim for the next.
            auto claimants = state->claimants;
            for (auto& one : claimants) {
                if (!_enabled) return;
                if (!isServable(one.get())) continue;
                auto& handler = phase == Phase::Moved   ? one->onTouchMoved
                                : phase == Phase::Ended ? one->onTouchEnded
                                                        : one->onTouchCancelled;
                if (handler) serve(one.get(), [&] { handler(state->touch.get(), &event); });
            }
        }
    }

    // Collected after the pass above, which may just have set swallowed. If touch 1 is swallowed
    // and touch 2 is not, handlers get a vector with touch 2 while event.getTouches() still lists
    // both.
    std::vector<Touch*> unswallowed;
    for (auto& s : states)
        if (!s->swallowed) unswallowed.push_back(s->touch.get());
    if (!unswallowed.empty()) {
        // Ordered afresh, so all-at-once listeners added by the one-by-one handlers are included.
        for (auto& l : ordered(EventListener::Type::TouchAllAtOnce)) {
            // Leaving here skips the erase at the end, but setEnabled(false) has already emptied
            // _touches.
            if (!_enabled) return;
            auto* all = static_cast<EventListenerTouchAllAtOnce*>(l.get());
            if (!isServable(all)) continue;
            auto& handler = phase == Phase::Began   ? all->onTouchesBegan
                            : phase == Phase::Moved ? all->onTouchesMoved
                            : phase == Phase::Ended ? all->onTouchesEnded
                                                    : all->onTouchesCancelled;
            if (handler) serve(all, [&] { handler(unswallowed, &event); });
        }
    }

    if (phase == Phase::Ended || phase == Phase::Cancelled) {
        for (auto& s : states) {
            auto it = _touches.find(s->touch->getId());
            // Erased only if the id still maps to this state. A handler may have begun a new touch
            // under the same id, and that one must stay.
            if (it != _touches.end() && it->second == s) _touches.erase(it);
        }
    }
}

void EventDispatcher::dispatchKeyPressed(int keyCode) {
    dispatchKey(keyCode, true);
}
void EventDispatcher::dispatchKeyReleased(int keyCode) {
    dispatchKey(keyCode, false);
}

// Keys are not claimed or swallowed: press and release each go to the listeners servable at that
// moment, so a release can reach a listener that did not get the press.
void EventDispatcher::dispatchKey(int keyCode, bool pressed) {
    if (!_enabled) return;
    EventKeyboard event(keyCode, pressed);
    for (auto& l : ordered(EventListener::Type::Keyboard)) {
        if (!_enabled) return;
        auto* keys = static_cast<EventListenerKeyboard*>(l.get());
        if (!isServable(keys)) continue;
        auto& handler = pressed ? keys->onKeyPressed : keys->onKeyReleased;
        if (!handler) continue;
        event.setCurrentTarget(keys->_node);
        // Holds the node through the call, since the event points to it and the handler may remove
        // it.
        RefPtr<Node> keepNode(keys->_node);
        handler(keyCode, &event);
    }
}

}  // namespace vx

#include "engine/action/ActionManager.h"

#include <algorithm>
#include <utility>

#include "engine/action/Action.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace vx {

struct ActionManager::Slot {
    Action* action;  // retained; null once removed
    uint64_t addedInUpdate;
};

struct ActionManager::Element {
    Node* target = nullptr;  // retained; null once the element is dead
    std::vector<Slot> actions;
    bool paused = false;
    bool dirty = false;  // has emptied slots; listed in _dirtyElements
};

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() {
    // Releasing may destroy nodes that call back into this manager; let them
    // find it empty.
    std::vector<Element*> elements;
    elements.swap(_elements);
    _byTarget.clear();
    for (Element* e : elements) {
        for (Slot& s : e->actions)
            if (s.action) s.action->release();
    }
    for (Element* e : elements) {
        if (e->target) e->target->release();
        delete e;
    }
}

ActionManager::Element* ActionManager::find(const Node* target) const {
    auto it = _byTarget.find(target);
    return it == _byTarget.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        logTag("actions", "addAction ignored: %s is null", action ? "target" : "action");
        return;
    }
    Element* e = find(target);
    if (!e) {
        e = new Element;
        e->target = target;
        e->paused = paused;
        target->retain();
        _elements.push_back(e);
        _byTarget.emplace(target, e);
    }
    action->retain();
    e->actions.push_back({action, _updating ? _updateCount : 0});
    action->startWithTarget(target);
}

void ActionManager::detach(Element* e, std::size_t index) {
    Action* a = std::exchange(e->actions[index].action, nullptr);
    if (!a) return;
    if (!e->dirty) {
        e->dirty = true;
        _dirtyElements.push_back(e);
    }
    a->stop();
    a->release();
}

void ActionManager::compact() {
    if (_busy > 0 || _dirtyElements.empty()) return;
    std::vector<Element*> dirty;
    dirty.swap(_dirtyElements);
    std::vector<Node*> released;
    for (Element* e : dirty) {
        e->dirty = false;
        std::erase_if(e->actions, [](const Slot& s) { return s.action == nullptr; });
        if (e->actions.empty()) {
            // Dead elements keep their place until enough of them pile up, so
            // cleaning up a big scene is not quadratic.
            _byTarget.erase(e->target);
            released.push_back(std::exchange(e->target, nullptr));
            ++_deadElements;
        }
    }
    if (_deadElements * 2 > _elements.size()) {
        std::erase_if(_elements, [](Element* e) {
            if (e->target) return false;
            delete e;
            return true;
        });
        _deadElements = 0;
    }
    // Last: a released node may be destroyed and call back into this manager.
    for (Node* n : released) n->release();
}

// stop() runs game code, which may remove more actions: elements stay in
// place until the outermost removal is over.
struct ActionManager::Busy {
    explicit Busy(ActionManager& m) : manager(m) { ++manager._busy; }
    ~Busy() {
        --manager._busy;
        manager.compact();
    }
    ActionManager& manager;
};

void ActionManager::removeAllActions() {
    Busy busy(*this);
    for (std::size_t i = 0; i < _elements.size(); ++i) {
        Element* e = _elements[i];
        for (std::size_t j = 0; j < e->actions.size(); ++j) detach(e, j);
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Busy busy(*this);
    if (Element* e = find(target))
        for (std::size_t j = 0; j < e->actions.size(); ++j) detach(e, j);
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    Element* e = find(action->getOriginalTarget());
    if (!e) return;
    auto it =
        std::find_if(e->actions.begin(), e->actions.end(), [&](const Slot& s) { return s.action == action; });
    if (it == e->actions.end()) return;
    Busy busy(*this);
    detach(e, static_cast<std::size_t>(it - e->actions.begin()));
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Element* e = find(target);
    if (!e) return;
    Busy busy(*this);
    for (std::size_t j = 0; j < e->actions.size(); ++j) {
        if (e->actions[j].action && e->actions[j].action->getTag() == tag) {
            detach(e, j);
            break;
        }
    }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (Element* e = find(target)) {
        for (const Slot& s : e->actions)
            if (s.action && s.action->getTag() == tag) return s.action;
    }
    return nullptr;
}

template <class Slots>
static std::size_t countRunning(const Slots& actions) {
    return static_cast<std::size_t>(
        std::count_if(actions.begin(), actions.end(), [](const auto& s) { return s.action != nullptr; }));
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    Element* e = find(target);
    return e ? countRunning(e->actions) : 0;
}

std::size_t ActionManager::getNumberOfRunningActions() const {
    std::size_t n = 0;
    for (Element* e : _elements) n += countRunning(e->actions);
    return n;
}

void ActionManager::pauseTarget(Node* target) {
    if (Element* e = find(target)) e->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Element* e = find(target)) e->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    Element* e = find(target);
    return e && e->paused;
}

void ActionManager::update(float dt) {
    if (_updating) return;  // an action driving the frame loop itself: ignore the nested phase
    _updating = true;
    Busy busy(*this);
    ++_updateCount;
    // Actions added during this phase (new targets too) start stepping next time.
    for (std::size_t i = 0; i < _elements.size(); ++i) {
        Element* e = _elements[i];
        for (std::size_t j = 0; j < e->actions.size() && !e->paused; ++j) {  // none when dead
            Action* a = e->actions[j].action;
            if (!a || e->actions[j].addedInUpdate == _updateCount) continue;
            // Keeps the action alive through a step that removes it.
            a->retain();
            a->step(dt);
            if (e->actions[j].action == a && a->isDone()) detach(e, j);
            a->release();
        }
    }
    _updating = false;
}

}  // namespace vx

#pragma once
// Runs the actions of every node. Actions of a node step in the order they
// were run; a node's actions are paused until it enters (the node resumes them).
// Actions run while the manager updates take their first step at the next
// update. Removing actions or whole targets from inside a step (a callback
// that stops its own node's actions or removes the node) is safe: removed
// actions are stopped at once and released after the update.
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"

namespace vx {

class Action;
class Node;

class ActionManager : public Ref {
  public:
    ActionManager();
    ~ActionManager() override;

    // Retains the action and the target while the action runs; starts it at once.
    // The paused flag applies when the target has no running actions yet;
    // otherwise the target keeps its current paused state.
    void addAction(Action* action, Node* target, bool paused);
    void removeAllActions();
    void removeAllActionsFromTarget(Node* target);  // each action's stop() runs
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    // Top-level actions only: a tag on an action inside a sequence is not seen.
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;
    // Every running top-level action of every target, paused ones included.
    std::size_t getNumberOfRunningActions() const;

    // One action phase of the frame loop.
    void update(float dt);

  private:
    struct Slot;
    struct Element;
    struct Busy;
    Element* find(const Node* target) const;
    // Takes the action out of its slot, stops it and releases it.
    void detach(Element* element, std::size_t index);
    // Drops emptied slots and targets with no actions left, once no update or
    // removal is under way.
    void compact();

    std::vector<Element*> _elements;  // in order of first action per target, dead ones included
    std::unordered_map<const Node*, Element*> _byTarget;
    uint64_t _updateCount = 0;
    std::vector<Element*> _dirtyElements;
    std::size_t _deadElements = 0;
    int _busy = 0;
    bool _updating = false;
};

}  // namespace vx

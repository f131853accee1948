#pragma once
// Runs the actions of every node. Actions of a node step in the order they
// were run; a node's actions are paused until it enters (the node resumes them).
#include <cstddef>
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
    void addAction(Action* action, Node* target, bool paused);
    void removeAllActions();
    void removeAllActionsFromTarget(Node* target);  // each action's stop() runs
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;
    std::size_t getNumberOfRunningActions() const;

    // One action phase of the frame loop.
    void update(float dt);

private:
    struct Element;
    std::vector<Element*> _elements;  // in order of first action per target
    std::unordered_map<const Node*, Element*> _byTarget;
    Element* _current = nullptr;
    bool _currentRemoved = false;
};

}  // namespace vx

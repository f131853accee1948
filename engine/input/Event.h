#pragma once
// What a listener is told besides the touch or key itself.
#include <vector>

namespace vx {

class Node;
class Touch;

class Event {
  public:
    enum class Type { Touch, Keyboard };
    explicit Event(Type type) : _type(type) {}
    virtual ~Event() = default;

    Type getType() const { return _type; }
    // The node of the listener being served (null for fixed-priority listeners).
    Node* getCurrentTarget() const { return _currentTarget; }
    void setCurrentTarget(Node* node) { _currentTarget = node; }

  private:
    Type _type;
    Node* _currentTarget = nullptr;
};

class EventTouch : public Event {
  public:
    enum class Phase { Began, Moved, Ended, Cancelled };
    EventTouch(Phase phase, std::vector<Touch*> touches)
        : Event(Type::Touch), _phase(phase), _touches(std::move(touches)) {}
    Phase getPhase() const { return _phase; }
    // Every touch of the event, swallowed ones included.
    const std::vector<Touch*>& getTouches() const { return _touches; }

  private:
    Phase _phase;
    std::vector<Touch*> _touches;
};

class EventKeyboard : public Event {
  public:
    EventKeyboard(int keyCode, bool pressed) : Event(Type::Keyboard), _keyCode(keyCode), _pressed(pressed) {}
    int getKeyCode() const { return _keyCode; }
    bool isPressed() const { return _pressed; }

  private:
    int _keyCode;
    bool _pressed;
};

}  // namespace vx

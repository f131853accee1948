#pragma once
// Instant actions: applied at their first step, or when a sequence reaches
// them. Every create() returns an autoreleased action.
#include <functional>
#include <utility>

#include "engine/action/Action.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace vx {

class Show : public ActionInstant {
  public:
    static Show* create();
    bool init() { return true; }
    void update(float t) override;
    Show* clone() const override;
    ActionInstant* reverse() const override;  // Hide
};

class Hide : public ActionInstant {
  public:
    static Hide* create();
    bool init() { return true; }
    void update(float t) override;
    Hide* clone() const override;
    ActionInstant* reverse() const override;  // Show
};

class ToggleVisibility : public ActionInstant {
  public:
    static ToggleVisibility* create();
    bool init() { return true; }
    void update(float t) override;
    ToggleVisibility* clone() const override;
    ToggleVisibility* reverse() const override;  // a clone
};

// Mirror the target's picture through Flippable (ActionTargets.h); nothing
// happens on a node that is not Flippable.
class FlipX : public ActionInstant {
  public:
    static FlipX* create(bool flipped);
    bool init(bool flipped);
    void update(float t) override;
    FlipX* clone() const override;
    FlipX* reverse() const override;  // the opposite flag

  protected:
    bool _flipped = false;
};

class FlipY : public ActionInstant {
  public:
    static FlipY* create(bool flipped);
    bool init(bool flipped);
    void update(float t) override;
    FlipY* clone() const override;
    FlipY* reverse() const override;  // the opposite flag

  protected:
    bool _flipped = false;
};

// Sets the position.
class Place : public ActionInstant {
  public:
    static Place* create(const Vec2& position);
    bool init(const Vec2& position);
    void update(float t) override;
    Place* clone() const override;
    Place* reverse() const override;  // a clone

  protected:
    Vec2 _position;
};

// Removes the target from its parent with clean-up, which stops its actions
// (this one and any sequence holding it included).
class RemoveSelf : public ActionInstant {
  public:
    static RemoveSelf* create();
    bool init() { return true; }
    void update(float t) override;
    RemoveSelf* clone() const override;
    RemoveSelf* reverse() const override;  // a clone
};

// Calls a function (a closure, or a member bound into one). The function may
// stop its own target's actions or remove the target.
class CallFunc : public ActionInstant {
  public:
    static CallFunc* create(std::function<void()> function);
    bool init(std::function<void()> function);
    void update(float t) override;
    CallFunc* clone() const override;
    CallFunc* reverse() const override;  // a clone

  protected:
    std::function<void()> _function;
};

// Calls a function with the target node.
class CallFuncN : public ActionInstant {
  public:
    static CallFuncN* create(std::function<void(Node*)> function);
    bool init(std::function<void(Node*)> function);
    void update(float t) override;
    CallFuncN* clone() const override;
    CallFuncN* reverse() const override;  // a clone

  protected:
    std::function<void(Node*)> _function;
};

// Calls a function with the target node and a value fixed at creation
// (CallFuncValue<int>::create(onLevel, 2)).
template <class T>
class CallFuncValue : public ActionInstant {
  public:
    using Function = std::function<void(Node*, const T&)>;
    static CallFuncValue* create(Function function, T value) {
        return createAutoreleased<CallFuncValue>(std::move(function), std::move(value));
    }
    bool init(Function function, T value) {
        _function = std::move(function);
        _value = std::move(value);
        return true;
    }
    void update(float t) override {
        if (_function) _function(_target, _value);
    }
    const T& getValue() const { return _value; }
    CallFuncValue* clone() const override { return create(_function, _value); }
    CallFuncValue* reverse() const override { return clone(); }

  protected:
    Function _function;
    T _value{};
};

}  // namespace vx

#pragma once
// A window-sized grouping node: centre anchor, anchor ignored for position,
// so a layer scales about the window centre while its position counts from
// its lower-left corner.
#include <vector>

#include "engine/scene/Node.h"

namespace vx {

class Event;
class Touch;

class Layer : public Node {
  public:
    static Layer* create();
    bool init() override;
    bool isLayer() const override { return true; }

    // Switches kept for the game's calls. They register nothing: input reaches
    // a layer only through listeners added explicitly, so nothing arrives twice.
    virtual void setTouchEnabled(bool enabled) { _touchEnabled = enabled; }
    bool isTouchEnabled() const { return _touchEnabled; }
    virtual void setKeypadEnabled(bool enabled) { _keypadEnabled = enabled; }
    bool isKeypadEnabled() const { return _keypadEnabled; }

    // Inert defaults, for subclasses to override and bind to their listeners.
    virtual bool onTouchBegan(Touch* touch, Event* event) { return false; }
    virtual void onTouchMoved(Touch* touch, Event* event) {}
    virtual void onTouchEnded(Touch* touch, Event* event) {}
    virtual void onTouchCancelled(Touch* touch, Event* event) {}
    virtual void onTouchesBegan(const std::vector<Touch*>& touches, Event* event) {}
    virtual void onTouchesMoved(const std::vector<Touch*>& touches, Event* event) {}
    virtual void onTouchesEnded(const std::vector<Touch*>& touches, Event* event) {}
    virtual void onTouchesCancelled(const std::vector<Touch*>& touches, Event* event) {}
    virtual void onKeyReleased(int keyCode, Event* event) {}

  protected:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
    Layer();

  private:
    bool _touchEnabled = false;
    bool _keypadEnabled = false;
};

}  // namespace vx

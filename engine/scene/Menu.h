#pragma once
// A group of menu items that handles their taps.
//
// Like a layer it is window-sized with a centre anchor ignored for position,
// and it starts at the window centre; items placed at (0, 0) therefore sit on
// the menu's position, and the alignment helpers centre the row or column on
// it. Opacity and colour cascade to the items; the menu's own values read back
// as set.
//
// Touch: a one-by-one listener at the menu's place in the scene graph that
// swallows what it claims. It claims a touch that begins on an enabled,
// visible item while the menu is enabled, its touch switch is on (the default)
// and it is visible with every ancestor. The
// item shows its selected picture while the finger is on it (moving to
// another item moves the selection), and is activated when the finger comes
// up over it. The menu is kept alive while the callback runs. Switching touch
// off drops a touch it tracks (no item fires) and lets later ones pass on.
//
// Subclasses can change all of this: the handlers are the Layer touch
// virtuals, the state and the selected item are protected, and
// registerTouchListener(swallow) makes the listener an initWithArray override
// needs.
#include <vector>

#include "engine/input/Event.h"
#include "engine/input/Touch.h"
#include "engine/scene/Layer.h"
#include "engine/scene/MenuItem.h"

namespace vx {

class EventListenerTouchOneByOne;

class Menu : public Layer {
  public:
    enum class State { WAITING, TRACKING_TOUCH };

    static Menu* create();
    // A null-terminated list of items: create(a, b, nullptr).
    template <class... Items>
    static Menu* create(MenuItem* item, Items... items) {
        std::vector<MenuItem*> list;
        bool ended = false;
        for (MenuItem* i : {item, static_cast<MenuItem*>(items)...}) {
            ended = ended || i == nullptr;
            if (!ended) list.push_back(i);
        }
        return createWithArray(list);
    }
    static Menu* createWithItem(MenuItem* item);
    static Menu* createWithArray(const std::vector<MenuItem*>& items);

    bool init() override;
    // Items are added as children at z 0, 1, 2, ... in order.
    virtual bool initWithArray(const std::vector<MenuItem*>& items);

    void alignItemsVertically() { alignItemsVerticallyWithPadding(kDefaultPadding); }
    void alignItemsVerticallyWithPadding(float padding);
    void alignItemsHorizontally() { alignItemsHorizontallyWithPadding(kDefaultPadding); }
    void alignItemsHorizontallyWithPadding(float padding);
    static constexpr float kDefaultPadding = 5;

    virtual void setEnabled(bool enabled) { _enabled = enabled; }
    void setTouchEnabled(bool enabled) override;
    bool isEnabled() const { return _enabled; }
    State getState() const { return _state; }
    MenuItem* getSelectedItem() const { return _selectedItem.get(); }
    // Items in the order of children (MenuItem children only).
    std::vector<MenuItem*> getItems() const;

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

    // The front-most enabled, visible item whose box holds the touch, or null.
    virtual MenuItem* getItemForTouch(Touch* touch);

    // A touch in progress is dropped (the item shows its normal picture again).
    void onExit() override;

  protected:
    Menu() = default;
    // Registers a one-by-one listener bound to the four touch virtuals at the
    // menu's place in the scene graph (replacing an earlier one).
    EventListenerTouchOneByOne* registerTouchListener(bool swallowTouches);
    // True when nothing hides the menu or switches it off.
    bool isTakingTouches() const;

    bool _enabled = true;
    State _state = State::WAITING;
    RefPtr<MenuItem> _selectedItem;                        // held so an item removed mid-touch stays valid
    EventListenerTouchOneByOne* _touchListener = nullptr;  // owned by the dispatcher
};

}  // namespace vx

/*
 * Lays menu items out in a row or column and passes one touch at a time to the item under it.
 * initWithArray registers the listener that feeds the touch handlers. A touch that begins on an
 * item moves the state to TRACKING_TOUCH, moves shift the selection, and an end or cancel puts the
 * state back to WAITING before it calls the item. The touch handlers share getItemForTouch, so
 * selecting and activating follow the same hit rules.
 */
#include "engine/scene/Menu.h"

#include <cmath>
#include <new>

#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"

namespace vx {

namespace {
// Owns the new menu's reference: success hands it to the autorelease pool, failure releases it
// here. A null menu gives null, and null items choose init() over initWithArray().
Menu* finish(Menu* menu, const std::vector<MenuItem*>* items) {
    if (menu && (items ? menu->initWithArray(*items) : menu->init())) {
        menu->autorelease();
        return menu;
    }
    if (menu) menu->release();
    return nullptr;
}
}  // namespace

Menu* Menu::create() {
    return finish(new (std::nothrow) Menu(), nullptr);
}

Menu* Menu::createWithItem(MenuItem* item) {
    std::vector<MenuItem*> items;
    if (item) items.push_back(item);
    return createWithArray(items);
}

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
    return finish(new (std::nothrow) Menu(), &items);
}

bool Menu::init() {
    return initWithArray({});
}

bool Menu::initWithArray(const std::vector<MenuItem*>& items) {
    if (!Layer::init()) return false;
    _enabled = true;
    Size win = Director::getInstance()->getWinSize();
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(win);
    setPosition(Vec2(win.width / 2, win.height / 2));
    int z = 0;
    // Null entries use up no z value: {a, null, b} puts a at 0 and b at 1.
    for (MenuItem* item : items)
        if (item) addChild(item, z++);
    _selectedItem = nullptr;
    _state = State::WAITING;
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    Layer::setTouchEnabled(true);
    registerTouchListener(true);
    return true;
}

EventListenerTouchOneByOne* Menu::registerTouchListener(bool swallowTouches) {
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    // Without this removal, registering a second time would leave two listeners delivering the
    // same touch.
    if (_touchListener) dispatcher->removeEventListener(_touchListener);
    _touchListener = dispatcher->addTouchHandlersOf(this, swallowTouches);
    return _touchListener;
}

std::vector<MenuItem*> Menu::getItems() const {
    std::vector<MenuItem*> items;
    for (Node* child : _children)
        if (auto* item = dynamic_cast<MenuItem*>(child)) items.push_back(item);
    return items;
}

void Menu::alignItemsVerticallyWithPadding(float padding) {
    std::vector<MenuItem*> items = getItems();
    // Starting at -padding cancels the gap added after the last item. Heights 40 and 60 with
    // padding 10 give -10 + 50 + 70 = 110, so y starts at 55 and the items land at 35 and -25.
    float height = -padding;
    for (MenuItem* item : items)
        height += item->getContentSize().height * std::fabs(item->getScaleY()) + padding;
    float y = height / 2;
    for (MenuItem* item : items) {
        // The absolute scale lets an item flipped by a negative scale still take up positive room.
        const float h = item->getContentSize().height * std::fabs(item->getScaleY());
        item->setPosition(Vec2(0, y - h / 2));
        y -= h + padding;
    }
}

void Menu::alignItemsHorizontallyWithPadding(float padding) {
    std::vector<MenuItem*> items = getItems();
    float width = -padding;
    for (MenuItem* item : items)
        width += item->getContentSize().width * std::fabs(item->getScaleX()) + padding;
    float x = -width / 2;
    for (MenuItem* item : items) {
        const float w = item->getContentSize().width * std::fabs(item->getScaleX());
        item->setPosition(Vec2(x + w / 2, 0));
        x += w + padding;
    }
}

void Menu::setTouchEnabled(bool enabled) {
    Layer::setTouchEnabled(enabled);
    // isTakingTouches is asked only when a touch begins, so without this cancel a touch already
    // tracked could still activate its item.
    if (!enabled) onTouchCancelled(nullptr, nullptr);
}

bool Menu::isTakingTouches() const {
    return _enabled && isTouchEnabled() && isVisibleInTree();
}

MenuItem* Menu::getItemForTouch(Touch* touch) {
    if (!touch) return nullptr;
    Vec2 local;
    // A transform without an inverse, such as a zero scale, can hit no item.
    if (!convertToNodeSpaceIfInvertible(touch->getLocation(), local)) return nullptr;
    // The order must be current before the backward walk, because the child drawn last lies in
    // front and has to be tested first.
    sortAllChildren();
    for (auto it = _children.rbegin(); it != _children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item && item->isVisible() && item->isEnabled() && item->rect().containsPoint(local)) return item;
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* touch, Event*) {
    // Input switched off mid-touch drops the touch without an end: when no
    // other touch is down, the one being tracked is gone.
    if (_state == State::TRACKING_TOUCH &&
        Director::getInstance()->getEventDispatcher()->getActiveTouchCount() <= 1)
        onTouchCancelled(nullptr, nullptr);
    // A second finger is refused while the first is tracked.
    if (_state != State::WAITING || !isTakingTouches()) return false;
    MenuItem* item = getItemForTouch(touch);
    if (!item) return false;
    _selectedItem = item;
    _state = State::TRACKING_TOUCH;
    item->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch, Event*) {
    if (_state != State::TRACKING_TOUCH) return;
    MenuItem* item = getItemForTouch(touch);
    if (item == _selectedItem.get()) return;
    if (_selectedItem) _selectedItem->unselected();
    // May become null when the finger slides off every item. Tracking goes on, so sliding back
    // onto an item selects it again.
    _selectedItem = item;
    if (item) item->selected();
}

void Menu::onTouchEnded(Touch* touch, Event*) {
    if (_state != State::TRACKING_TOUCH) return;
    RefPtr<Menu> keep(this);
    // The local reference keeps the item valid if its callback removes it, and by then the menu is
    // already WAITING with no selection.
    RefPtr<MenuItem> item = std::move(_selectedItem);
    _selectedItem = nullptr;
    _state = State::WAITING;
    if (!item) return;
    item->unselected();
    // The hit test runs again at the point of release: a finger that came up elsewhere, or an item
    // disabled during the touch, activates nothing.
    if (getItemForTouch(touch) == item.get()) item->activate();
}

void Menu::onTouchCancelled(Touch*, Event*) {
    if (_state != State::TRACKING_TOUCH) return;
    RefPtr<MenuItem> item = std::move(_selectedItem);
    _selectedItem = nullptr;
    _state = State::WAITING;
    if (item) item->unselected();
}

void Menu::onExit() {
    if (_state == State::TRACKING_TOUCH) onTouchCancelled(nullptr, nullptr);
    Layer::onExit();
}

}  // namespace vx

/*
 * Follows a touch from press to release and decides at the end whether the selected item fires.
 * Menu's own began and moved handlers pick the item; the ended and cancelled handlers here do not
 * call Menu, so they clear the selection and the state themselves. The creation functions all go
 * through createWithArray().
 */
#include "common/FxBeganMenu.h"

#include <new>

#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"

using namespace vx;

namespace {
FxBeganMenu* finish(FxBeganMenu* menu, const std::vector<MenuItem*>& items) {
    if (menu && menu->initWithArray(items)) {
        menu->autorelease();
        return menu;
    }
    // The destructor is protected, so a menu that failed to initialise is given up with release(),
    // not delete.
    if (menu) menu->release();
    return nullptr;
}
}  // namespace

FxBeganMenu::~FxBeganMenu() = default;

FxBeganMenu* FxBeganMenu::create() {
    return createWithArray({});
}

FxBeganMenu* FxBeganMenu::createWithItems(MenuItem* first, const std::vector<MenuItem*>& more) {
    std::vector<MenuItem*> items;
    // Null items are skipped here, whereas the variadic create() stops at the first null.
    if (first) items.push_back(first);
    for (MenuItem* item : more)
        if (item) items.push_back(item);
    return createWithArray(items);
}

FxBeganMenu* FxBeganMenu::createWithArray(const std::vector<MenuItem*>& items) {
    return finish(new (std::nothrow) FxBeganMenu(), items);
}

FxBeganMenu* FxBeganMenu::addTo(Node* parent, float x, float y, const std::vector<MenuItem*>& items) {
    FxBeganMenu* menu = createWithArray(items);
    if (!menu) return nullptr;
    menu->setPosition(x, y);
    // With a null parent the menu comes back unattached and autoreleased, so the caller has to
    // retain it to keep it.
    if (parent) parent->addChild(menu, 0);
    return menu;
}

bool FxBeganMenu::initWithArray(const std::vector<MenuItem*>& items) {
    if (!Menu::initWithArray(items)) return false;
    // Touches go on to the strip below.
    registerTouchListener(false);
    return true;
}

bool FxBeganMenu::onTouchBegan(Touch* touch, Event*) {
    _pressPoint = touch->getLocation();
    // Kept apart from _pressPoint, which onTouchMoved() overwrites; the release test needs the
    // original x.
    _pressX = _pressPoint.x;
    return Menu::onTouchBegan(touch, nullptr);
}

void FxBeganMenu::onTouchMoved(Touch* touch, Event*) {
    _pressPoint = touch->getLocation();
    _moveX = _pressPoint.x;
    Menu::onTouchMoved(touch, nullptr);
}

void FxBeganMenu::onTouchEnded(Touch* touch, Event*) {
    _releasePoint = touch->getLocation();
    _releaseX = _releasePoint.x;
    // The item's callback may remove this menu from the scene; the reference keeps it alive until
    // the handler returns. Selection and state are reset before the callback for the same reason.
    RefPtr<FxBeganMenu> keep(this);
    RefPtr<MenuItem> item = std::move(_selectedItem);
    _selectedItem = nullptr;
    _state = State::WAITING;
    if (!item) return;
    item->unselected();
    // Exact on purpose: any horizontal travel means the strip was dragged.
    if (_releaseX == _pressX) item->activate();
}

void FxBeganMenu::onTouchCancelled(Touch*, Event*) {
    RefPtr<MenuItem> item = std::move(_selectedItem);
    _selectedItem = nullptr;
    _state = State::WAITING;
    if (item) item->unselected();
}

#pragma once
// A menu for buttons on scrolling strips: it lets every touch pass on to the
// nodes below (its listener does not swallow) and fires an item only when the
// finger comes up at exactly the x where it went down, so dragging the strip
// over a button does not press it.
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"

class FxBeganMenu : public vx::Menu {
  public:
    static FxBeganMenu* create();
    // A null-terminated list of items: create(a, b, nullptr).
    template <class... Items>
    static FxBeganMenu* create(vx::MenuItem* item, Items... items) {
        return createWithArray(collect(item, items...));
    }
    static FxBeganMenu* createWithItems(vx::MenuItem* first, const std::vector<vx::MenuItem*>& more);
    static FxBeganMenu* createWithArray(const std::vector<vx::MenuItem*>& items);

    // A began-menu of the items at (x, y), added to the parent at z 0.
    template <class... Items>
    static FxBeganMenu* btnAdd(vx::Node* parent, float x, float y, vx::MenuItem* item, Items... items) {
        return addTo(parent, x, y, collect(item, items...));
    }

    bool initWithArray(const std::vector<vx::MenuItem*>& items) override;

    bool onTouchBegan(vx::Touch* touch, vx::Event* event) override;
    void onTouchMoved(vx::Touch* touch, vx::Event* event) override;
    void onTouchEnded(vx::Touch* touch, vx::Event* event) override;
    void onTouchCancelled(vx::Touch* touch, vx::Event* event) override;

    const vx::Vec2& getPressPoint() const { return _pressPoint; }
    const vx::Vec2& getReleasePoint() const { return _releasePoint; }

  protected:
    FxBeganMenu() = default;
    ~FxBeganMenu() override;

  private:
    template <class... Items>
    static std::vector<vx::MenuItem*> collect(vx::MenuItem* item, Items... items) {
        std::vector<vx::MenuItem*> list;
        bool ended = false;
        for (vx::MenuItem* i : {item, static_cast<vx::MenuItem*>(items)...}) {
            ended = ended || i == nullptr;
            if (!ended) list.push_back(i);
        }
        return list;
    }
    static FxBeganMenu* addTo(vx::Node* parent, float x, float y, const std::vector<vx::MenuItem*>& items);

    vx::Vec2 _pressPoint;  // where the finger went down, then where it moved
    vx::Vec2 _releasePoint;
    float _pressX = 0, _releaseX = 0, _moveX = 0;
};

#pragma once
// The language pop-up: a card of eleven language buttons and a close button.
// A choice is stored for the next start-up and takes effect for LanguageID at
// once; the pop-up then closes itself, as the close button does.
//
// The card is laid out for the window it opens in: in a landscape window on
// a 1024 x 768 grid of three rows of four, in a portrait window (the game's)
// with that grid turned a quarter: each row becomes a column, read top to
// bottom, the card upright and the close button at its top right.
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"

namespace vx {
class Scene;
}

class LanguageSelection : public vx::Layer {
  public:
    static constexpr int kLanguageCount = 11;
    static constexpr int kBackgroundTag = 1000;
    static constexpr int kCloseTag = 1001;
    static constexpr float kCloseDelay = 0.3f;
    struct Language {
        vx::Vec2 landscape;  // on the 1024 x 768 grid
        int id;              // the language table's id, stored on choice
    };
    static const Language kLanguages[kLanguageCount];
    static constexpr vx::Vec2 kCloseLandscape{880, 691};
    // A landscape grid point turned into the 768 x 1024 portrait grid.
    static vx::Vec2 portraitPoint(const vx::Vec2& landscape) {
        return {768 - landscape.y, 1024 - landscape.x};
    }
    static constexpr vx::Vec2 kClosePortrait{691, 880};

    static LanguageSelection* create();
    static vx::Scene* createScene();
    ~LanguageSelection() override;
    bool init() override;
    // The card's backdrop is stretched over the whole window, whatever
    // squashes the opener applies, so no tap reaches the scene beneath.
    void onEnter() override;

    void Button_TouchMethod(vx::Ref* sender);
    void removeFromParentTHIS();
    // The step after a choice: the pop-up closes.
    void navigate();

    // Not bound to any listener: they only record the point.
    bool onTouchBegan(vx::Touch* touch, vx::Event* event) override;
    void onTouchEnded(vx::Touch* touch, vx::Event* event) override;
    void onTouchMoved(vx::Touch* touch, vx::Event* event) override;
    void onKeyReleased(int keyCode, vx::Event* event) override {}

    vx::MenuItemImage* backgroundItem() const { return _backgroundItem.get(); }
    vx::Sprite* box() const { return _box.get(); }
    vx::Menu* buttonMenu() const { return _menu.get(); }
    vx::MenuItemImage* closeButton() const { return _closeButton.get(); }
    vx::MenuItemImage* languageButton(int index) const { return _languageButtons[index].get(); }

  private:
    void press(vx::MenuItem* item);

    vx::Size _winSize;
    vx::Vec2 _backgroundScale{1, 1};  // in an unsquashed window
    vx::RefPtr<vx::MenuItemImage> _backgroundItem;
    vx::RefPtr<vx::Sprite> _box;
    vx::RefPtr<vx::Menu> _menu;
    vx::RefPtr<vx::MenuItemImage> _closeButton;
    vx::RefPtr<vx::MenuItemImage> _languageButtons[kLanguageCount];
    vx::Vec2 _touchPoint;
};

// The text of `key` in the language table, in the language LanguageID names
// (refreshed from the stored choice first); the text at 13, the default
// language, when the list is too short for it; "" when the table, the key or
// both texts are missing.
std::string QelMultiLanguageString(const std::string& key);

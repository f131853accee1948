#pragma once
// Tappable entries of a Menu. An item is a node (tag, actions, children) with
// an enabled flag and a callback that receives the item. The menu decides
// hits with the item's bounding box in the item's parent space, so an item at
// scale 0 is never hit. An item without a callback still takes and absorbs the
// taps that land on it.
//
// Picture items show their normal picture, the selected one while pressed and
// the disabled one while disabled (each falls back to the normal picture when
// absent). The pictures are children at the item's origin; the item takes the
// normal picture's size, also when that picture is changed later.
#include <functional>
#include <string>

#include "engine/scene/Node.h"

namespace vx {

class Sprite;
class SpriteFrame;
class Label;

class MenuItem : public Node {
  public:
    using Callback = std::function<void(Ref* sender)>;

    static MenuItem* create();
    static MenuItem* create(Callback callback);
    bool init() override { return initWithCallback(nullptr); }
    bool initWithCallback(Callback callback);

    // Runs the callback when enabled; the item stays alive while it runs.
    virtual void activate();
    // Pressed and released looks.
    virtual void selected() { _selected = true; }
    virtual void unselected() { _selected = false; }
    bool isSelected() const { return _selected; }
    virtual void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    void setCallback(Callback callback) { _callback = std::move(callback); }
    bool hasCallback() const { return static_cast<bool>(_callback); }

    // The hit box: the bounding box in the parent's space.
    Rect rect() const { return getBoundingBox(); }

  protected:
    MenuItem();

    Callback _callback;
    bool _selected = false;
    bool _enabled = true;
};

class MenuItemSprite : public MenuItem {
  public:
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled = nullptr,
                                  Callback callback = nullptr);
    static MenuItemSprite* create(Node* normal, Node* selected, Callback callback) {
        return create(normal, selected, nullptr, std::move(callback));
    }
    bool initWithNormalSprite(Node* normal, Node* selected, Node* disabled, Callback callback);

    // Replaces the picture (the old one is removed); the normal picture also
    // gives the item its size. Null removes a selected or disabled picture.
    virtual void setNormalImage(Node* image);
    virtual void setSelectedImage(Node* image);
    virtual void setDisabledImage(Node* image);
    Node* getNormalImage() const { return _normalImage; }
    Node* getSelectedImage() const { return _selectedImage; }
    Node* getDisabledImage() const { return _disabledImage; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

  protected:
    MenuItemSprite() = default;
    void updateImagesVisibility();
    void replaceImage(Node*& slot, Node* image, int z);

    Node* _normalImage = nullptr;  // children of the item
    Node* _selectedImage = nullptr;
    Node* _disabledImage = nullptr;
};

class MenuItemImage : public MenuItemSprite {
  public:
    static MenuItemImage* create();
    static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                 Callback callback = nullptr);
    static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                 const std::string& disabled, Callback callback = nullptr);
    bool init() override { return initWithNormalImage("", "", "", nullptr); }
    // Pictures by file; an empty name means none. A picture that cannot be
    // had is left out (in strict mode a missing normal picture gives an item
    // of zero size, which no tap hits).
    bool initWithNormalImage(const std::string& normal, const std::string& selected,
                             const std::string& disabled, Callback callback);

    using MenuItemSprite::setDisabledImage;
    using MenuItemSprite::setNormalImage;
    using MenuItemSprite::setSelectedImage;
    // By file; a picture that cannot be had leaves the item as it was.
    void setNormalImage(const std::string& file);
    void setSelectedImage(const std::string& file);
    void setDisabledImage(const std::string& file);
    void setNormalSpriteFrame(SpriteFrame* frame);
    void setSelectedSpriteFrame(SpriteFrame* frame);
    void setDisabledSpriteFrame(SpriteFrame* frame);

  protected:
    MenuItemImage() = default;
};

// A label (or any node) as an item: it takes the label's size, and is greyed
// while disabled.
class MenuItemLabel : public MenuItem {
  public:
    static MenuItemLabel* create(Node* label, Callback callback = nullptr);
    bool initWithLabel(Node* label, Callback callback);

    void setLabel(Node* label);
    Node* getLabel() const { return _label; }
    void setDisabledColor(const Color3B& color);
    const Color3B& getDisabledColor() const { return _disabledColor; }
    void setEnabled(bool enabled) override;

  protected:
    MenuItemLabel() = default;

    Node* _label = nullptr;  // child of the item
    Color3B _disabledColor{126, 126, 126};
    Color3B _enabledColor = Color3B::WHITE;
};

}  // namespace vx

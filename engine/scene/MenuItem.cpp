/*
 * Implements tappable nodes: a base item holds the enabled and selected flags and a callback, and
 * its variants show those flags through child pictures or a label's colour. Picture items pass
 * flag and picture changes on to updateImagesVisibility, which picks the child to show. Setters
 * that take a file or a sprite frame build a sprite and hand it to the node setters. The content
 * size is copied from the normal picture or the label when that child is set.
 */
#include "engine/scene/MenuItem.h"

#include <new>
#include <utility>

#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

namespace vx {

namespace {
// The pictures stand for the item's own picture: children at negative z draw
// behind them, later children at z 0 in front.
constexpr int kNormalZ = 0, kSelectedZ = 0, kDisabledZ = 0;

// An empty name gives null, which creation takes as an empty slot and the setters by file name
// take as no change.
Sprite* spriteFor(const std::string& file) {
    return file.empty() ? nullptr : Sprite::create(file);
}
}  // namespace

// --- MenuItem ------------------------------------------------------------------

MenuItem::MenuItem() {
    _anchorPoint = Vec2(0.5f, 0.5f);
}

MenuItem* MenuItem::create() {
    return create(nullptr);
}

MenuItem* MenuItem::create(Callback callback) {
    return autoreleasedIfInit(new (std::nothrow) MenuItem(),
                              [&](MenuItem* i) { return i->initWithCallback(std::move(callback)); });
}

bool MenuItem::initWithCallback(Callback callback) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    _callback = std::move(callback);
    _enabled = true;
    _selected = false;
    return true;
}

void MenuItem::activate() {
    if (!_enabled || !_callback) return;
    // Holds the item until the callback returns, since the callback may remove it from its menu.
    RefPtr<MenuItem> keep(this);
    Callback callback = _callback;  // the callback may replace itself
    callback(this);
}

// --- MenuItemSprite ------------------------------------------------------------

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, Callback callback) {
    return autoreleasedIfInit(new (std::nothrow) MenuItemSprite(), [&](MenuItemSprite* i) {
        return i->initWithNormalSprite(normal, selected, disabled, std::move(callback));
    });
}

bool MenuItemSprite::initWithNormalSprite(Node* normal, Node* selected, Node* disabled, Callback callback) {
    if (!initWithCallback(std::move(callback))) return false;
    // The menu's opacity and colour reach the pictures through the item.
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    // The normal picture also sets the item's size; the other two change only what is shown.
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

// The slot is a reference to one of the picture pointers, so the assignment below updates the
// member itself. A null image just empties the slot.
void MenuItemSprite::replaceImage(Node*& slot, Node* image, int z) {
    if (image == slot) return;
    // Detached without cleanup because the node stays in use here, while the picture it replaces
    // is removed with cleanup.
    if (image && image->getParent()) image->removeFromParentAndCleanup(false);
    if (slot) removeChild(slot, true);
    slot = image;
    if (image) {
        // The lower-left corner goes to the item's origin so that the normal picture exactly
        // covers the content box. Any anchor or position the caller gave the picture is
        // overwritten.
        image->setAnchorPoint(Vec2(0, 0));
        image->setPosition(Vec2(0, 0));
        addChild(image, z);
    }
}

void MenuItemSprite::setNormalImage(Node* image) {
    replaceImage(_normalImage, image, kNormalZ);
    // The size comes from the normal picture alone, so a larger selected picture does not widen
    // the item. Without a normal picture the size is empty.
    setContentSize(_normalImage ? _normalImage->getContentSize() : Size());
    updateImagesVisibility();
}

void MenuItemSprite::setSelectedImage(Node* image) {
    replaceImage(_selectedImage, image, kSelectedZ);
    updateImagesVisibility();
}

void MenuItemSprite::setDisabledImage(Node* image) {
    replaceImage(_disabledImage, image, kDisabledZ);
    updateImagesVisibility();
}

void MenuItemSprite::selected() {
    // The base call goes first because the visibility update reads the selected flag.
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled) {
    if (_enabled == enabled) return;
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

void MenuItemSprite::updateImagesVisibility() {
    // The normal picture is the fallback when the wanted one is missing. Being disabled outranks
    // being selected: an item that is both shows its disabled picture, or the normal one if it has
    // none, and never the selected one.
    Node* shown = _normalImage;
    if (!_enabled && _disabledImage) shown = _disabledImage;
    if (_enabled && _selected && _selectedImage) shown = _selectedImage;
    for (Node* image : {_normalImage, _selectedImage, _disabledImage})
        if (image) image->setVisible(image == shown);
}

// --- MenuItemImage -------------------------------------------------------------

MenuItemImage* MenuItemImage::create() {
    return autoreleasedIfInit(new (std::nothrow) MenuItemImage(), [](MenuItemImage* i) { return i->init(); });
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     Callback callback) {
    // The empty disabled name leaves that slot null, so a disabled item goes on showing its normal
    // picture.
    return create(normal, selected, "", std::move(callback));
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, Callback callback) {
    return autoreleasedIfInit(new (std::nothrow) MenuItemImage(), [&](MenuItemImage* i) {
        return i->initWithNormalImage(normal, selected, disabled, std::move(callback));
    });
}

bool MenuItemImage::initWithNormalImage(const std::string& normal, const std::string& selected,
                                        const std::string& disabled, Callback callback) {
    return initWithNormalSprite(spriteFor(normal), spriteFor(selected), spriteFor(disabled),
                                std::move(callback));
}

void MenuItemImage::setNormalImage(const std::string& file) {
    // The sprite pointer selects the overload that takes a node, so this is no recursion. An empty
    // name keeps the current picture; clearing it needs that other overload.
    if (Sprite* s = spriteFor(file)) setNormalImage(s);
}
void MenuItemImage::setSelectedImage(const std::string& file) {
    if (Sprite* s = spriteFor(file)) setSelectedImage(s);
}
void MenuItemImage::setDisabledImage(const std::string& file) {
    if (Sprite* s = spriteFor(file)) setDisabledImage(s);
}

void MenuItemImage::setNormalSpriteFrame(SpriteFrame* frame) {
    // A null frame leaves the current picture in place.
    if (frame) setNormalImage(Sprite::createWithSpriteFrame(frame));
}
void MenuItemImage::setSelectedSpriteFrame(SpriteFrame* frame) {
    if (frame) setSelectedImage(Sprite::createWithSpriteFrame(frame));
}
void MenuItemImage::setDisabledSpriteFrame(SpriteFrame* frame) {
    if (frame) setDisabledImage(Sprite::createWithSpriteFrame(frame));
}

// --- MenuItemLabel -------------------------------------------------------------

MenuItemLabel* MenuItemLabel::create(Node* label, Callback callback) {
    return autoreleasedIfInit(new (std::nothrow) MenuItemLabel(),
                              [&](MenuItemLabel* i) { return i->initWithLabel(label, std::move(callback)); });
}

bool MenuItemLabel::initWithLabel(Node* label, Callback callback) {
    if (!initWithCallback(std::move(callback))) return false;
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    setLabel(label);
    return true;
}

void MenuItemLabel::setLabel(Node* label) {
    // Setting the same label again does nothing, so its position and the item's size stay as they
    // are.
    if (label == _label) return;
    if (label && label->getParent()) label->removeFromParentAndCleanup(false);
    if (_label) removeChild(_label, true);
    _label = label;
    if (label) {
        label->setAnchorPoint(Vec2(0, 0));
        label->setPosition(Vec2(0, 0));
        addChild(label);
    }
    // A null label leaves the item with an empty size.
    setContentSize(label ? label->getContentSize() : Size());
}

void MenuItemLabel::setDisabledColor(const Color3B& color) {
    _disabledColor = color;
    // A disabled item takes the new colour at once; an enabled one only stores it until
    // setEnabled(false) applies it.
    if (!_enabled && _label) _label->setColor(color);
}

void MenuItemLabel::setEnabled(bool enabled) {
    // Needed for the saved colour as well: disabling a white label twice would store the disabled
    // colour over the white, and enabling could not bring the white back.
    if (_enabled == enabled) return;
    if (_label) {
        if (!enabled) {
            // Read before the label is recoloured, so that enabling can restore the colour it had
            // at that moment.
            _enabledColor = _label->getColor();
            _label->setColor(_disabledColor);
        } else {
            _label->setColor(_enabledColor);
        }
    }
    MenuItem::setEnabled(enabled);
}

}  // namespace vx

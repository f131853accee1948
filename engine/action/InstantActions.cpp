/*
 * Changes that take no time: each update() ignores its progress value and applies one effect to
 * the target, or calls a function, in full. The values needed are stored by init() and handed on
 * by clone(). Where an opposite exists reverse() returns it, and elsewhere it returns an equal
 * action, since the state before the change is not recorded.
 */
#include "engine/action/InstantActions.h"

#include "engine/action/ActionTargets.h"
#include "engine/scene/Node.h"

namespace vx {

Show* Show::create() {
    return createAutoreleased<Show>();
}
void Show::update(float t) {
    _target->setVisible(true);
}
Show* Show::clone() const {
    return create();
}
// Show and Hide are separate classes, so the return type is the base they share.
ActionInstant* Show::reverse() const {
    return Hide::create();
}

Hide* Hide::create() {
    return createAutoreleased<Hide>();
}
void Hide::update(float t) {
    _target->setVisible(false);
}
Hide* Hide::clone() const {
    return create();
}
ActionInstant* Hide::reverse() const {
    return Show::create();
}

ToggleVisibility* ToggleVisibility::create() {
    return createAutoreleased<ToggleVisibility>();
}
void ToggleVisibility::update(float t) {
    // Reads the visibility when applied, not when created, so a second toggle undoes the first.
    // That is why reverse() is just another toggle.
    _target->setVisible(!_target->isVisible());
}
ToggleVisibility* ToggleVisibility::clone() const {
    return create();
}
ToggleVisibility* ToggleVisibility::reverse() const {
    return create();
}

FlipX* FlipX::create(bool flipped) {
    return createAutoreleased<FlipX>(flipped);
}

bool FlipX::init(bool flipped) {
    _flipped = flipped;
    return true;
}

void FlipX::update(float t) {
    // A cast sideways from the node to an interface its class may also implement; it gives null
    // when the class does not.
    if (auto* f = dynamic_cast<Flippable*>(_target)) f->setFlippedX(_flipped);
}

FlipX* FlipX::clone() const {
    return create(_flipped);
}
// Reverses the flag, not the node's history: the reverse of create(true) unflips a node even if it
// was flipped beforehand.
FlipX* FlipX::reverse() const {
    return create(!_flipped);
}

FlipY* FlipY::create(bool flipped) {
    return createAutoreleased<FlipY>(flipped);
}

bool FlipY::init(bool flipped) {
    _flipped = flipped;
    return true;
}

void FlipY::update(float t) {
    if (auto* f = dynamic_cast<Flippable*>(_target)) f->setFlippedY(_flipped);
}

FlipY* FlipY::clone() const {
    return create(_flipped);
}
FlipY* FlipY::reverse() const {
    return create(!_flipped);
}

Place* Place::create(const Vec2& position) {
    return createAutoreleased<Place>(position);
}

bool Place::init(const Vec2& position) {
    _position = position;
    return true;
}

void Place::update(float t) {
    _target->setPosition(_position);
}
Place* Place::clone() const {
    return create(_position);
}
Place* Place::reverse() const {
    return clone();
}

RemoveSelf* RemoveSelf::create() {
    return createAutoreleased<RemoveSelf>();
}
void RemoveSelf::update(float t) {
    // Clean-up stops this very action while update() is still running, so nothing may use the
    // target after this call.
    _target->removeFromParentAndCleanup(true);
}
RemoveSelf* RemoveSelf::clone() const {
    return create();
}
RemoveSelf* RemoveSelf::reverse() const {
    return create();
}

CallFunc* CallFunc::create(std::function<void()> function) {
    return createAutoreleased<CallFunc>(std::move(function));
}

bool CallFunc::init(std::function<void()> function) {
    _function = std::move(function);
    return true;
}

void CallFunc::update(float t) {
    // Calling an empty std::function throws, so an action created without a function does nothing.
    if (_function) _function();
}

CallFunc* CallFunc::clone() const {
    // Copies the closure, so values captured by value are copied too, while captured references
    // and pointers still lead to the same objects.
    return create(_function);
}
CallFunc* CallFunc::reverse() const {
    return clone();
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> function) {
    return createAutoreleased<CallFuncN>(std::move(function));
}

bool CallFuncN::init(std::function<void(Node*)> function) {
    _function = std::move(function);
    return true;
}

void CallFuncN::update(float t) {
    if (_function) _function(_target);
}

CallFuncN* CallFuncN::clone() const {
    return create(_function);
}
CallFuncN* CallFuncN::reverse() const {
    return clone();
}

}  // namespace vx

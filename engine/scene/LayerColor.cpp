/*
 * Fills a rectangle with one colour by giving the renderer a single quad per draw. Each create
 * function ends in the initWithColor that takes a size, and that one keeps the fill in the node's
 * own colour, opacity and content size. Later changes to those values therefore show in the next
 * draw.
 */
#include "engine/scene/LayerColor.h"

#include <new>

#include "engine/core/Director.h"
#include "engine/render/Renderer.h"

namespace vx {

LayerColor* LayerColor::create() {
    return autoreleasedIfInit(new (std::nothrow) LayerColor(), [](LayerColor* l) { return l->init(); });
}

LayerColor* LayerColor::create(const Color4B& color) {
    return autoreleasedIfInit(new (std::nothrow) LayerColor(),
                              [&](LayerColor* l) { return l->initWithColor(color); });
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    return autoreleasedIfInit(new (std::nothrow) LayerColor(),
                              [&](LayerColor* l) { return l->initWithColor(color, width, height); });
}

bool LayerColor::init() {
    return initWithColor(Color4B(0, 0, 0, 0));
}

bool LayerColor::initWithColor(const Color4B& color) {
    Size win = Director::getInstance()->getWinSize();
    return initWithColor(color, win.width, win.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    if (!Layer::init()) return false;
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    // Replaces the window size that Layer::init has just set, so it has to come after that call.
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::changeWidth(float width) {
    setContentSize(Size(width, _contentSize.height));
}
void LayerColor::changeHeight(float height) {
    setContentSize(Size(_contentSize.width, height));
}
void LayerColor::changeWidthAndHeight(float width, float height) {
    setContentSize(Size(width, height));
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& m) {
    if (_contentSize.width <= 0 || _contentSize.height <= 0) return;
    // The default blend function expects premultiplied colour: a red of 200 at opacity 128 goes in
    // as about 100.
    const Color4B c = premultipliedColor(_displayedColor, _displayedOpacity);
    Quad q;
    // Each corner is transformed on its own, so rotation and skew of the node carry over into the
    // quad.
    q.bl = {m.apply(Vec2(0, 0)), c, {0, 0}};
    q.br = {m.apply(Vec2(_contentSize.width, 0)), c, {1, 0}};
    q.tl = {m.apply(Vec2(0, _contentSize.height)), c, {0, 1}};
    q.tr = {m.apply(Vec2(_contentSize.width, _contentSize.height)), c, {1, 1}};
    renderer.addQuads(nullptr, _blend, nullptr, &q, 1);
}

}  // namespace vx

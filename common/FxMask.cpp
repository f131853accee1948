/*
 * Composes an object and a mask sprite in an off-screen target. All mask operations go through
 * runPass() and differ only in whether they clear first, with which colour, and whether the object
 * is drawn. The two free functions at the end change which part of a target's sprite is shown,
 * never the pixels stored in it.
 */
#include "common/FxMask.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "engine/core/Director.h"
#include "engine/render/Renderer.h"

using namespace vx;

namespace {
// The mask adds nothing of its own and only scales what is there: stored alpha 0.8 under mask
// alpha 0.25 becomes 0.8 x 0.75 = 0.6, and under an opaque mask 0.
const BlendFunc kMaskBlend{GL_ZERO, GL_ONE_MINUS_SRC_ALPHA};
// The pass leaves colours unscaled by the mask, so they have to be weighted by alpha when the
// result is shown.
const BlendFunc kResultBlend{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
}  // namespace

FxMask* FxMask::createMaskForObject(Node* object, Sprite* mask) {
    auto* node = new (std::nothrow) FxMask();
    if (node && node->initWithObject(object, mask)) {
        node->autorelease();
        return node;
    }
    if (node) node->release();
    return nullptr;
}

FxMask::~FxMask() = default;

bool FxMask::initWithObject(Node* object, Sprite* mask) {
    if (!Node::init()) return false;
    _object = object;
    setMask(mask);
    // The size is read once, here; the target does not follow later changes of the window size.
    const Size win = Director::getInstance()->getWinSize();
    RenderTarget* target = RenderTarget::create(static_cast<int>(win.width), static_cast<int>(win.height));
    // A mask node that can hold no result would silently show nothing.
    if (!target) return false;
    _masked = target;
    target->setBlendFunc(kResultBlend);
    target->setPosition(win.width * 0.5f, win.height * 0.5f);
    addChild(target);
    return true;
}

void FxMask::mask() {
    runPass(true, Color4F(0, 0, 0, 0), true);
}

void FxMask::maskWithClear(float r, float g, float b, float a) {
    runPass(true, Color4F(r, g, b, a), true);
}

void FxMask::maskWithoutClear() {
    runPass(false, Color4F(), true);
}

// Repeated calls add up: with mask alpha 0.25, a stored 0.6 drops to 0.45.
void FxMask::reDrawMask() {
    runPass(false, Color4F(), false);
}

void FxMask::runPass(bool clear, const Color4F& clearColor, bool drawObject) {
    RenderTarget* target = _masked.get();
    if (!target) return;
    Renderer& renderer = Renderer::getInstance();
    if (clear)
        target->beginWithClear(clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    else
        target->begin();
    if (drawObject && _object) target->drawNode(_object.get());
    // Must come after the object, which needs its colours written. Without it the mask's blend
    // would darken the colours as well as the alpha.
    renderer.setColorMask(false, false, false, true);
    if (_mask) target->drawNode(_mask.get());
    // This is renderer state, not the target's, so it is restored before later drawing can lose
    // its colours.
    renderer.setColorMask(true, true, true, true);
    target->end();
    renderer.flush();
}

void FxMask::setObject(Node* object) {
    _object = object;
}

void FxMask::setMask(Sprite* mask) {
    _mask = mask;
    // The blend is set on the sprite itself, so it holds wherever else that sprite is drawn.
    if (mask) mask->setBlendFunc(kMaskBlend);
}

void FxMask::setMasked(RenderTarget* masked) {
    if (masked == _masked.get()) return;
    _masked = masked;
}

void FxMask::showOnly(const Rect& rect) {
    showPartOf(_masked.get(), rect);
}

void showPartOf(RenderTarget* target, const Rect& pixels) {
    if (!target || !target->getSprite()) return;
    const float w = static_cast<float>(target->getPixelsWide());
    const float h = static_cast<float>(target->getPixelsHigh());
    // Edges from 10.3 to 20.2 become 10 to 21, so partly covered pixels are included. A range
    // wholly past the right edge clamps to w at both ends and counts as empty below.
    const float x0 = std::clamp(std::floor(pixels.getMinX()), 0.0f, w);
    const float y0 = std::clamp(std::floor(pixels.getMinY()), 0.0f, h);
    const float x1 = std::clamp(std::ceil(pixels.getMaxX()), 0.0f, w);
    const float y1 = std::clamp(std::ceil(pixels.getMaxY()), 0.0f, h);
    // The sprite is flipped, so its rectangle counts rows from the stored first
    // one, which is the picture's bottom row. A part of no size draws nothing.
    const bool none = pixels.size.width <= 0 || pixels.size.height <= 0 || x1 <= x0 || y1 <= y0;
    const Rect part = none ? Rect(0, 0, 0, 0) : Rect(x0, y0, x1 - x0, y1 - y0);
    Sprite* sprite = target->getSprite();
    if (sprite->getTextureRect() == part) return;
    sprite->setTextureRect(part);
    // Moves the sprite's centre with the part, so the pixels stay where the whole picture would
    // show them: columns 10 to 21 are centred at 15.5.
    sprite->setPosition(Vec2(x0 + part.size.width / 2, y0 + part.size.height / 2));
}

void showWholeOf(RenderTarget* target) {
    if (!target || !target->getSprite()) return;
    const float w = static_cast<float>(target->getPixelsWide());
    const float h = static_cast<float>(target->getPixelsHigh());
    Sprite* sprite = target->getSprite();
    const Rect whole(0, 0, w, h);
    if (sprite->getTextureRect() == whole) return;
    sprite->setTextureRect(whole);
    sprite->setPosition(Vec2(w / 2, h / 2));
}

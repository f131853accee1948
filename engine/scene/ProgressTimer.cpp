/*
 * Draws a cut-out of a sprite's quad, sized by a percentage, and builds it afresh on each draw.
 * The setters only clamp and store; draw() gets the visible rectangle from getShownFraction(),
 * maps its corners through the sprite's current quad, then transforms, tints and queues them. A
 * change of the sprite's colour or blend function therefore shows at the next draw.
 */
#include "engine/scene/ProgressTimer.h"

#include <algorithm>
#include <new>

#include "engine/render/Renderer.h"

namespace vx {

namespace {
// Adding 127 before dividing rounds to the nearest value, and 255 acts as one: 255 and 200 give
// 51127 / 255 = 200.
uint8_t multiply(uint8_t a, uint8_t b) {
    return static_cast<uint8_t>((a * b + 127) / 255);
}

Vec2 clamp01(const Vec2& v) {
    return {std::clamp(v.x, 0.0f, 1.0f), std::clamp(v.y, 0.0f, 1.0f)};
}

// A point of the quad at fractions (u, v) from its lower-left corner.
Vertex inside(const Quad& q, float u, float v) {
    // The position spans the two edges that leave the lower-left corner, while the texture
    // coordinates blend all four corners. The colour is left for draw() to fill in.
    Vertex out;
    out.position = q.bl.position + (q.br.position - q.bl.position) * u + (q.tl.position - q.bl.position) * v;
    auto mix = [&](float a, float b, float c, float d) {
        return a * (1 - u) * (1 - v) + b * u * (1 - v) + c * (1 - u) * v + d * u * v;
    };
    out.texCoord = {mix(q.bl.texCoord.u, q.br.texCoord.u, q.tl.texCoord.u, q.tr.texCoord.u),
                    mix(q.bl.texCoord.v, q.br.texCoord.v, q.tl.texCoord.v, q.tr.texCoord.v)};
    return out;
}
}  // namespace

ProgressTimer::ProgressTimer() {
    _anchorPoint = Vec2(0.5f, 0.5f);
}

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    auto* timer = new (std::nothrow) ProgressTimer();
    if (timer && timer->initWithSprite(sprite)) {
        timer->autorelease();
        return timer;
    }
    if (timer) timer->release();
    return nullptr;
}

bool ProgressTimer::initWithSprite(Sprite* sprite) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    _type = Type::BAR;
    _percentage = 0;
    _midpoint = Vec2(0.5f, 0.5f);
    _barChangeRate = Vec2(1, 1);
    setSprite(sprite);
    return true;
}

void ProgressTimer::setSprite(Sprite* sprite) {
    _sprite = sprite;
    // The size is copied here only, so a sprite resized later needs another setSprite() for the
    // node to follow.
    setContentSize(sprite ? sprite->getContentSize() : Size());
}

void ProgressTimer::setPercentage(float percentage) {
    _percentage = std::clamp(percentage, 0.0f, 100.0f);
}

void ProgressTimer::setMidpoint(const Vec2& midpoint) {
    _midpoint = clamp01(midpoint);
}

void ProgressTimer::setBarChangeRate(const Vec2& rate) {
    _barChangeRate = clamp01(rate);
}

Rect ProgressTimer::getShownFraction() const {
    const float alpha = _percentage / 100;
    // An axis that does not change is shown whole; one that does grows from
    // the midpoint, pushed back inside the picture at the edges.
    const Vec2 half((1 - _barChangeRate.x + alpha * _barChangeRate.x) / 2,
                    (1 - _barChangeRate.y + alpha * _barChangeRate.y) / 2);
    Vec2 lo = _midpoint - half, hi = _midpoint + half;
    // Shifts a range back into 0..1 without changing its length. At 25 percent with rate 1 and
    // midpoint 0, half is 0.125, so -0.125..0.125 becomes 0..0.25. The last max removes a tiny
    // negative left by float rounding.
    auto fit = [](float& a, float& b) {
        if (a < 0) {
            b -= a;
            a = 0;
        }
        if (b > 1) {
            a -= b - 1;
            b = 1;
        }
        a = std::max(a, 0.0f);
    };
    fit(lo.x, hi.x);
    fit(lo.y, hi.y);
    return Rect(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y);
}

void ProgressTimer::draw(Renderer& renderer, const AffineTransform& m) {
    if (!_sprite || !_sprite->getTexture()) return;
    const Rect f = getShownFraction();
    // At 0 percent an axis with rate 1 has no width, so nothing is queued.
    if (f.size.width <= 0 || f.size.height <= 0) return;
    const Quad& source = _sprite->getQuad();
    Quad q{inside(source, f.getMinX(), f.getMaxY()), inside(source, f.getMinX(), f.getMinY()),
           inside(source, f.getMaxX(), f.getMaxY()), inside(source, f.getMaxX(), f.getMinY())};
    const Color3B& sc = _sprite->getDisplayedColor();
    const Color3B color(multiply(sc.r, _displayedColor.r), multiply(sc.g, _displayedColor.g),
                        multiply(sc.b, _displayedColor.b));
    const Color4B c = premultipliedColor(color, multiply(_sprite->getDisplayedOpacity(), _displayedOpacity));
    for (Vertex* v : {&q.tl, &q.bl, &q.tr, &q.br}) {
        v->position = m.apply(v->position);
        v->color = c;
    }
    renderer.addQuads(_sprite->getTexture(), _sprite->getBlendFunc(), _sprite->getProgramState(), &q, 1);
}

}  // namespace vx

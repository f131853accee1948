/*
 * Keeps a sprite's picture as one quad in node space and hands a world-space copy of it to the
 * renderer. Every way of choosing a picture, whether file, texture, region or frame, ends in
 * setFrameInternal, which stores the region, sets the content size and has updateQuad rebuild
 * positions, texture coordinates and colour. Flips and colour changes touch only the quad, so the
 * content size stays put. Drawing starts from the stored quad each time, may narrow its copy to
 * the texture's visible content, then transforms the four corners and queues them.
 */
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <new>
#include <utility>

#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

namespace vx {

namespace {
// Reads the texture without a null test, so each caller tests the pointer first.
Rect wholeRect(Texture2D* t) {
    return Rect(0, 0, static_cast<float>(t->getPixelsWide()), static_cast<float>(t->getPixelsHigh()));
}
}  // namespace

Sprite::Sprite() {
    _anchorPoint = Vec2(0.5f, 0.5f);
}
Sprite::~Sprite() = default;

Sprite* Sprite::create() {
    return autoreleasedIfInit(new (std::nothrow) Sprite(), [](Sprite* s) { return s->init(); });
}
Sprite* Sprite::create(const std::string& file) {
    return autoreleasedIfInit(new (std::nothrow) Sprite(), [&](Sprite* s) { return s->initWithFile(file); });
}
Sprite* Sprite::create(const std::string& file, const Rect& rect) {
    return autoreleasedIfInit(new (std::nothrow) Sprite(),
                              [&](Sprite* s) { return s->initWithFile(file, rect); });
}
Sprite* Sprite::createWithTexture(Texture2D* texture) {
    return autoreleasedIfInit(new (std::nothrow) Sprite(),
                              [&](Sprite* s) { return s->initWithTexture(texture); });
}
Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    return autoreleasedIfInit(new (std::nothrow) Sprite(),
                              [&](Sprite* s) { return s->initWithTexture(texture, rect, rotated); });
}
Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return autoreleasedIfInit(new (std::nothrow) Sprite(),
                              [&](Sprite* s) { return s->initWithSpriteFrame(frame); });
}
Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    return frame ? createWithSpriteFrame(frame) : nullptr;
}

// --- initialisation ------------------------------------------------------------

bool Sprite::init() {
    // The three-argument form accepts a null texture, while the one-argument form fails on it;
    // going there directly is what lets an empty sprite initialise successfully.
    return initWithTexture(nullptr, Rect(), false);
}

bool Sprite::initWithFile(const std::string& file) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    return texture && initWithTexture(texture, wholeRect(texture));
}

bool Sprite::initWithFile(const std::string& file, const Rect& rect) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    return texture && initWithTexture(texture, rect);
}

bool Sprite::initWithTexture(Texture2D* texture) {
    if (!texture) return false;
    return initWithTexture(texture, wholeRect(texture));
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect) {
    return initWithTexture(texture, rect, false);
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    if (!Node::init()) return false;
    _flippedX = _flippedY = false;
    _blend = BlendFunc::ALPHA_PREMULTIPLIED;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    _texture = texture;
    // Without a texture the caller's rectangle is ignored, so the sprite gets zero size whatever
    // was passed.
    setFrameInternal(texture, texture ? rect : Rect(), rotated, Vec2(), texture ? rect.size : Size());
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) return false;
    if (!initWithTexture(frame->getTexture(), frame->getRect(), frame->isRotated())) return false;
    // The call above sets the node up but treats the region as untrimmed, with offset zero. The
    // trim offset and original size arrive only here, so this has to come second.
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& name) {
    return initWithSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(name));
}

// --- picture -------------------------------------------------------------------

void Sprite::setTexture(const std::string& file) {
    if (Texture2D* texture = TextureCache::getInstance()->addImage(file)) setTexture(texture);
}

void Sprite::setTexture(Texture2D* texture) {
    if (!texture) {
        _texture = nullptr;
        setFrameInternal(nullptr, Rect(), false, Vec2(), Size());
        return;
    }
    setFrameInternal(texture, wholeRect(texture), false, Vec2(), texture->getContentSize());
}

void Sprite::setTextureRect(const Rect& rect) {
    setTextureRect(rect, false, rect.size);
}

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    // The trim offset is reset to zero, which centres the region in the untrimmed size: a 40 wide
    // region in a 60 wide box runs from x 10 to 50.
    setFrameInternal(_texture.get(), rect, rotated, Vec2(), untrimmedSize);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    setFrameInternal(frame->getTexture(), frame->getRect(), frame->isRotated(), frame->getOffset(),
                     frame->getOriginalSize());
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    setSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName));
}

SpriteFrame* Sprite::getSpriteFrame() const {
    if (!_texture) return nullptr;
    // Builds a new frame on every call, so a caller that wants to restore it later must retain it.
    // Flips are not part of a frame and have to be saved separately.
    return SpriteFrame::createWithTexture(_texture.get(), _rect, _rectRotated, _frameOffset, _untrimmedSize);
}

bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
    return frame && frame->getTexture() == _texture.get() && frame->getRect() == _rect &&
           frame->isRotated() == _rectRotated && frame->getOffset() == _frameOffset;
}

void Sprite::setFrameInternal(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                              const Size& untrimmedSize) {
    _texture = texture;
    _rect = rect;
    _rectRotated = rotated;
    _frameOffset = offset;
    _untrimmedSize = untrimmedSize;
    // updateQuad reads the region, rotation, offset and untrimmed size, so all of them must be
    // stored before it runs.
    setContentSize(untrimmedSize);
    updateQuad();
}

// --- look ----------------------------------------------------------------------

void Sprite::setFlippedX(bool flipped) {
    if (_flippedX == flipped) return;
    _flippedX = flipped;
    updateQuad();
}

void Sprite::setFlippedY(bool flipped) {
    if (_flippedY == flipped) return;
    _flippedY = flipped;
    updateQuad();
}

// Writes colour only and leaves geometry alone, so it can run on its own when colour or opacity
// changes. updateQuad also calls it last, which runs a subclass's override after every geometry
// change.
void Sprite::updateColor() {
    Color4B c = premultipliedColor(_displayedColor, _displayedOpacity);
    _quad.tl.color = _quad.bl.color = _quad.tr.color = _quad.br.color = c;
}

void Sprite::updateQuad() {
    // Positions: the region inside the untrimmed box, moved by the trim offset
    // (mirrored with the picture).
    const float ox = _flippedX ? -_frameOffset.x : _frameOffset.x;
    const float oy = _flippedY ? -_frameOffset.y : _frameOffset.y;
    // With a box 100 wide, a region 60 wide and offset 10, x0 is 20 + 10 = 30 and x1 is 90.
    // Flipped, the offset is -10 and the region covers 10 to 70, the mirror image within the same
    // box.
    const float x0 = (_untrimmedSize.width - _rect.size.width) / 2 + ox;
    const float y0 = (_untrimmedSize.height - _rect.size.height) / 2 + oy;
    const float x1 = x0 + _rect.size.width, y1 = y0 + _rect.size.height;
    _quad.bl.position = Vec2(x0, y0);
    _quad.br.position = Vec2(x1, y0);
    _quad.tl.position = Vec2(x0, y1);
    _quad.tr.position = Vec2(x1, y1);

    if (_texture) {
        const float w = static_cast<float>(_texture->getPixelsWide());
        const float h = static_cast<float>(_texture->getPixelsHigh());
        if (_rectRotated) {
            // Stored turned 90 degrees clockwise: the region is h wide and w high in the texture.
            float left = _rect.origin.x / w, right = (_rect.origin.x + _rect.size.height) / w;
            // The rectangle's size is as shown, so its height is measured along u and its width
            // along v. A region shown 30 wide and 10 high takes 10 pixels across and 30 down in
            // the texture.
            float top = _rect.origin.y / h, bottom = (_rect.origin.y + _rect.size.width) / h;
            // The shown x axis runs along v here, so a horizontal flip swaps top and bottom, the
            // reverse of the unrotated case.
            if (_flippedX) std::swap(top, bottom);
            if (_flippedY) std::swap(left, right);
            // A clockwise turn puts the picture's bottom edge at the left of the stored region and
            // its left edge at the top, hence left and top for the bottom-left corner.
            _quad.bl.texCoord = {left, top};
            _quad.br.texCoord = {left, bottom};
            _quad.tl.texCoord = {right, top};
            _quad.tr.texCoord = {right, bottom};
        } else {
            float left = _rect.origin.x / w, right = (_rect.origin.x + _rect.size.width) / w;
            float top = _rect.origin.y / h, bottom = (_rect.origin.y + _rect.size.height) / h;
            if (_flippedX) std::swap(left, right);
            if (_flippedY) std::swap(top, bottom);
            // Node y grows upwards while picture rows grow downwards, so the lower corners take
            // the larger v.
            _quad.bl.texCoord = {left, bottom};
            _quad.br.texCoord = {right, bottom};
            _quad.tl.texCoord = {left, top};
            _quad.tr.texCoord = {right, top};
        }
    }
    updateColor();
}

// Needs a texture, which draw checks beforehand. Measures from the stored quad and writes to q
// only when something is cut off, so q must come in as a copy of that quad.
bool Sprite::trimToContent(Quad& q) const {
    const Rect keep = _texture->getSampledBounds();
    if (keep.size.width <= 0 || keep.size.height <= 0) return false;
    // Along each side of the box the picture runs along one texture axis, from
    // `start` (picture pixels, at the box's first corner) one pixel per unit,
    // forwards or backwards.
    struct Run {
        bool alongU;
        float start;
        float step;
    };
    const Rect& r = _rect;
    Run runX, runY;
    if (_rectRotated) {
        runX = {false, _flippedX ? r.origin.y + r.size.width : r.origin.y, _flippedX ? -1.0f : 1.0f};
        runY = {true, _flippedY ? r.origin.x + r.size.height : r.origin.x, _flippedY ? -1.0f : 1.0f};
    } else {
        runX = {true, _flippedX ? r.origin.x + r.size.width : r.origin.x, _flippedX ? -1.0f : 1.0f};
        // Unflipped, the box's lower edge shows the region's last row, so the run starts at origin
        // plus height and steps backwards.
        runY = {false, _flippedY ? r.origin.y : r.origin.y + r.size.height, _flippedY ? 1.0f : -1.0f};
    }
    // The part [from, to] of a side of the given length whose picture lies in the kept span.
    auto narrow = [&](const Run& run, float length, float& from, float& to) {
        const float lo = run.alongU ? keep.getMinX() : keep.getMinY();
        const float hi = run.alongU ? keep.getMaxX() : keep.getMaxY();
        // Solves start + step * d for the kept limits. With start 100, length 50 and kept span 110
        // to 200, the result is 10 to 50. Flipped, start is 150 and step -1, giving 40 and -50,
        // which are swapped and clamped to 0 to 40.
        float a = (lo - run.start) * run.step, b = (hi - run.start) * run.step;
        if (a > b) std::swap(a, b);
        from = std::max(0.0f, a);
        to = std::min(length, b);
        return from < to;
    };
    const Vec2 p0 = _quad.bl.position, p1 = _quad.tr.position;
    float fx, tx, fy, ty;
    // An empty overlap on either axis means that nothing of the picture can show.
    if (!narrow(runX, p1.x - p0.x, fx, tx) || !narrow(runY, p1.y - p0.y, fy, ty)) return false;
    // Nothing to cut: q keeps its exact original coordinates instead of recomputed ones.
    if (fx <= 0 && tx >= p1.x - p0.x && fy <= 0 && ty >= p1.y - p0.y) return true;

    const float w = static_cast<float>(_texture->getPixelsWide());
    const float h = static_cast<float>(_texture->getPixelsHigh());
    auto corner = [&](Vertex& v, float x, float y) {
        v.position = Vec2(p0.x + x, p0.y + y);
        const float cx = runX.start + runX.step * x, cy = runY.start + runY.step * y;
        // cx and cy are picture pixels along the box's x and y sides. When the box's x side runs
        // along v, cx is divided by the height and becomes the second coordinate. Colour is not
        // written, so the copy's colour stays.
        v.texCoord = runX.alongU ? Tex2F{cx / w, cy / h} : Tex2F{cy / w, cx / h};
    };
    corner(q.bl, fx, fy);
    corner(q.br, tx, fy);
    corner(q.tl, fx, ty);
    corner(q.tr, tx, ty);
    return true;
}

void Sprite::draw(Renderer& renderer, const AffineTransform& m) {
    if (!_texture || _rect.size.width <= 0 || _rect.size.height <= 0) return;
    // A copy, because the stored quad must stay in node space for the next draw.
    Quad q = _quad;
    // Turned, the smaller quad's interpolation may round a texel coordinate
    // the other way now and then: only upright sprites are trimmed, where
    // the pixels stay exactly the same.
    const bool upright = m.b == 0 && m.c == 0;
    // The tests before trimToContent guard it: a custom program might show something where the
    // texels are clear, and other blends can change the destination there. If trimming finds
    // nothing visible, no quad is queued.
    if (upright && !_programState && _blend.keepsDestinationUnderClearSource() && !trimToContent(q)) return;
    q.bl.position = m.apply(q.bl.position);
    q.br.position = m.apply(q.br.position);
    q.tl.position = m.apply(q.tl.position);
    q.tr.position = m.apply(q.tr.position);
    renderer.addQuads(_texture.get(), _blend, _programState.get(), &q, 1);
}

}  // namespace vx

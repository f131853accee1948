/*
 * Owns a framebuffer and a flipped child sprite that shows its texture in the scene. Drawing calls
 * only record passes with the shared renderer, and _open tells whether one of this target's passes
 * is under way: drawNode() needs it, end() resets it, and clear() behaves differently by it.
 * Reading goes through readPixels(), which flushes the renderer first; newImage() and saveToFile()
 * build on it and turn the rows upright.
 */
#include "engine/scene/RenderTarget.h"

#include <cstring>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

namespace vx {

RenderTarget* RenderTarget::create(int width, int height) {
    auto* t = new (std::nothrow) RenderTarget();
    if (t && t->initWithSize(width, height)) {
        t->autorelease();
        return t;
    }
    if (t) t->release();
    return nullptr;
}

RenderTarget::~RenderTarget() = default;

bool RenderTarget::initWithSize(int width, int height) {
    if (!Node::init()) return false;
    FrameBuffer* buffer = FrameBuffer::create(width, height);
    if (!buffer) return false;
    // Stored before the sprite is made, so a later failure still releases the buffer with the
    // node.
    _buffer = buffer;
    _width = width;
    _height = height;
    Sprite* sprite = Sprite::createWithTexture(buffer->getTexture());
    if (!sprite) return false;
    sprite->setFlippedY(true);
    _sprite = sprite;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Size(static_cast<float>(width), static_cast<float>(height)));
    sprite->setPosition(Vec2(width / 2.0f, height / 2.0f));
    addChild(sprite);
    return true;
}

Texture2D* RenderTarget::getTexture() const {
    return _buffer ? _buffer->getTexture() : nullptr;
}

void RenderTarget::setBlendFunc(const BlendFunc& blend) {
    if (_sprite) _sprite->setBlendFunc(blend);
}

const BlendFunc& RenderTarget::getBlendFunc() const {
    // Without a sprite the caller still gets a reference to a lasting constant, not to a
    // temporary.
    return _sprite ? _sprite->getBlendFunc() : BlendFunc::ALPHA_PREMULTIPLIED;
}

bool RenderTarget::isKnownEmpty() const {
    // What the renderer's recorded passes may have drawn into the picture.
    Texture2D* texture = getTexture();
    return !texture || texture->getContentTexels().empty();
}

void RenderTarget::begin() {
    if (!_buffer) return;
    if (_open) logTag("render", "render target begun twice");
    Renderer::getInstance().beginTarget(_buffer.get());
    _open = true;
}

void RenderTarget::beginWithClear(float r, float g, float b, float a) {
    if (!_buffer) return;
    if (_open) logTag("render", "render target begun twice");
    Renderer::getInstance().beginTarget(_buffer.get(), Color4F(r, g, b, a));
    _open = true;
}

void RenderTarget::drawNode(Node* node) {
    if (!node || !_open) return;
    // Starting from the identity leaves out both the node's scene parent and this target's own
    // transform.
    node->visit(Renderer::getInstance(), AffineTransform::identity());
}

void RenderTarget::end() {
    // An end() without an open pass must not reach the renderer, where it could close a pass that
    // belongs to someone else.
    if (!_open) return;
    Renderer::getInstance().endTarget();
    _open = false;
}

void RenderTarget::clear(float r, float g, float b, float a) {
    if (_open) {
        // Inside a pass a clear may be cut by a scissor or a colour mask: to
        // transparent it empties nothing as far as the renderer keeps count.
        Renderer::getInstance().clear(Color4F(r, g, b, a));
        return;
    }
    beginWithClear(r, g, b, a);
    end();
}

void RenderTarget::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    // The skip below returns before any child is visited, so it may apply only when the sprite is
    // the sole child. Any other child would vanish along with the empty picture.
    const bool onlyTheSprite = _sprite && getChildrenCount() == 1;
    if (isKnownEmpty() && onlyTheSprite && !_sprite->getProgramState() &&
        _sprite->getBlendFunc().keepsDestinationUnderClearSource())
        return;
    Node::visit(renderer, parentToWorld);
}

bool RenderTarget::readPixels(int x, int y, int width, int height, std::vector<uint8_t>& out) {
    if (!_buffer) return false;
    // Passes are only recorded until a flush, so reading without one would return the picture as
    // it was before them.
    Renderer::getInstance().flush();
    return _buffer->readPixels(x, y, width, height, out);
}

bool RenderTarget::newImage(Image& out) {
    std::vector<uint8_t> rows;
    // On failure the caller's image is left as it was.
    if (!readPixels(0, 0, _width, _height, rows)) return false;
    out.width = _width;
    out.height = _height;
    out.pixels.resize(rows.size());
    const std::size_t stride = static_cast<std::size_t>(_width) * 4;
    // Stored rows run from the bottom up, so the copy reads them backwards: with a height of 3,
    // output row 0 comes from stored row 2, and row 2 from stored row 0.
    for (int r = 0; r < _height; ++r)
        std::memcpy(&out.pixels[static_cast<std::size_t>(r) * stride],
                    &rows[static_cast<std::size_t>(_height - 1 - r) * stride], stride);
    return true;
}

bool RenderTarget::saveToFile(const std::string& name, bool withAlpha) {
    if (name.empty()) return false;
    FileUtils* files = FileUtils::getInstance();
    std::string path = files->isAbsolutePath(name) ? name : files->getWritablePath() + name;
    std::vector<uint8_t> rows;
    if (!readPixels(0, 0, _width, _height, rows)) return false;
    PngOptions options;
    // Describes the read-back as it is stored. Without alpha the rows go to the encoder in this
    // form; the alpha branch rearranges the data and must then change both the order and the
    // premultiplied flag to match.
    options.order = RowOrder::BottomFirst;
    options.withAlpha = withAlpha;
    options.premultiplied = true;
    if (withAlpha) {
        // The read-back is ours to change: turned upright and straightened
        // where it lies, it is encoded without a second window-size copy.
        const std::size_t stride = static_cast<std::size_t>(_width) * 4;
        std::vector<uint8_t> row(stride);
        // Swaps rows from the outside in until the two indices meet. With a height of 5 it swaps 0
        // with 4 and 1 with 3, and row 2 stays in place.
        for (int top = 0, bottom = _height - 1; top < bottom; ++top, --bottom) {
            uint8_t* a = &rows[static_cast<std::size_t>(top) * stride];
            uint8_t* b = &rows[static_cast<std::size_t>(bottom) * stride];
            std::memcpy(row.data(), a, stride);
            std::memcpy(a, b, stride);
            std::memcpy(b, row.data(), stride);
        }
        unpremultiplyAlpha(rows.data(), static_cast<std::size_t>(_width) * _height);
        options.order = RowOrder::TopFirst;
        options.premultiplied = false;
    }
    bool ok = savePNG(path, rows.data(), _width, _height, options);
    // The cached texture is dropped whether or not the save succeeded, so the next load goes back
    // to the file.
    TextureCache::getInstance()->removeTextureForKey(path);
    if (!ok) logTag("render", "saving %s failed", path.c_str());
    return ok;
}

}  // namespace vx

/*
 * Keeps texture pixels on the CPU until a draw asks for the GL name, then uploads them and frees
 * the copy. The init paths that start from pixels meet in finishInit, which records opacity and
 * the box of visible texels and may shrink a flat picture to one texel. After that _uploadPending
 * and _pending carry the state: pending with pixels means upload them, pending without means make
 * them again through _remake or start from zeros. getName acts on that state and returns 0 while
 * no context is ready. Stored size and shown size are separate, so content boxes are in storage
 * texels and have to be scaled to picture pixels.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>

#include "engine/base/Log.h"

namespace vx {

namespace {
// Owns t until init succeeds; t is null when the nothrow new fails. A finished texture is
// autoreleased, so a caller that wants to keep it must retain it. A failed one is deleted here,
// and deleting null does nothing.
template <class Init>
Texture2D* makeTexture(Texture2D* t, Init init) {
    if (t && init(t)) {
        t->autorelease();
        return t;
    }
    delete t;
    return nullptr;
}

bool allOpaque(const std::vector<uint8_t>& rgba) {
    for (std::size_t i = 3; i < rgba.size(); i += 4)
        if (rgba[i] != 255) return false;
    // An empty buffer says nothing about opacity, so it counts as not opaque.
    return !rgba.empty();
}

// The smallest box holding every texel that is not all zero.
Texture2D::TexelBox contentOf(const std::vector<uint8_t>& rgba, int width, int height) {
    // Starts inside out, so the first visible texel sets all four sides and a picture without one
    // still reads as empty.
    Texture2D::TexelBox box{width, height, 0, 0};
    const auto* words = rgba.data();
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = words + static_cast<std::size_t>(y) * width * 4;
        int first = -1, last = -1;
        for (int x = 0; x < width; ++x) {
            uint32_t texel;
            // Copying four bytes into a word tests all channels at once without needing the row to
            // be aligned.
            std::memcpy(&texel, row + static_cast<std::size_t>(x) * 4, 4);
            if (texel) {
                first = x;
                break;
            }
        }
        if (first < 0) continue;
        // Scans back from the right and is sure to stop, at the latest on first. With texels 2 and
        // 5 set in a row of 8, first is 2 and last is 5, giving the half-open range 2 to 6.
        for (int x = width - 1; x >= first; --x) {
            uint32_t texel;
            std::memcpy(&texel, row + static_cast<std::size_t>(x) * 4, 4);
            if (texel) {
                last = x;
                break;
            }
        }
        box.x0 = std::min(box.x0, first);
        box.x1 = std::max(box.x1, last + 1);
        box.y0 = std::min(box.y0, y);
        box.y1 = y + 1;
    }
    // The inside-out start value is swapped for the zero box, so clear pictures compare equal to
    // TexelBox{}.
    return box.empty() ? Texture2D::TexelBox{} : box;
}

bool allAlike(const std::vector<uint8_t>& rgba) {
    // Compares each byte with the same channel of the first texel: byte 9 is checked against byte
    // 1.
    for (std::size_t i = 4; i < rgba.size(); ++i)
        if (rgba[i] != rgba[i % 4]) return false;
    return true;
}
}  // namespace

Texture2D* Texture2D::createWithImage(const Image& image) {
    return makeTexture(new (std::nothrow) Texture2D(), [&](Texture2D* t) { return t->initWithImage(image); });
}

Texture2D* Texture2D::createWithImage(Image&& image, int width, int height) {
    return makeTexture(new (std::nothrow) Texture2D(),
                       [&](Texture2D* t) { return t->initWithImage(std::move(image), width, height); });
}

Texture2D* Texture2D::createWithPremultipliedPixels(const uint8_t* rgba, int width, int height) {
    return makeTexture(new (std::nothrow) Texture2D(),
                       [&](Texture2D* t) { return t->initWithPremultipliedPixels(rgba, width, height); });
}

Texture2D* Texture2D::createEmpty(int width, int height) {
    return makeTexture(new (std::nothrow) Texture2D(),
                       [&](Texture2D* t) { return t->initEmpty(width, height); });
}

bool Texture2D::initWithImage(const Image& image) {
    if (image.empty() || image.pixels.size() < static_cast<size_t>(image.width) * image.height * 4)
        return false;
    Image copy;
    copy.width = image.width;
    copy.height = image.height;
    // Copies just the bytes the size calls for, so surplus data at the end of the source is left
    // behind. The check above makes sure that many exist.
    copy.pixels.assign(image.pixels.begin(),
                       image.pixels.begin() + static_cast<std::ptrdiff_t>(image.width) * image.height * 4);
    return initWithImage(std::move(copy));
}

bool Texture2D::initWithImage(Image&& image) {
    const int width = image.width, height = image.height;
    return initWithImage(std::move(image), width, height);
}

bool Texture2D::initWithImage(Image&& image, int width, int height) {
    return adoptImage(std::move(image), width, height, true);
}

bool Texture2D::initWithPremultipliedImage(Image&& image) {
    const int width = image.width, height = image.height;
    return adoptImage(std::move(image), width, height, false);
}

bool Texture2D::adoptImage(Image&& image, int width, int height, bool premultiply) {
    // The shown size may equal or exceed the storage but not fall below it. On refusal the
    // caller's image is still untouched.
    if (image.empty() || image.pixels.size() < static_cast<size_t>(image.width) * image.height * 4 ||
        width < image.width || height < image.height)
        return false;
    _width = width;
    _height = height;
    _storedWidth = image.width;
    _storedHeight = image.height;
    _pending = std::move(image.pixels);
    // Moving the pixels leaves width and height behind, so the whole image is reset. This has to
    // follow the reads of its size above.
    image = Image();
    const size_t texels = static_cast<size_t>(_storedWidth) * _storedHeight;
    // Can only trim, since the size was checked on entry; finishInit then sees exactly the stored
    // texels.
    _pending.resize(texels * 4);
    // Must come before finishInit: a texel with alpha 0 but some colour turns all zero here and so
    // counts as clear in the content box.
    if (premultiply) premultiplyAlpha(_pending.data(), texels);
    finishInit();
    return true;
}

bool Texture2D::initWithPremultipliedPixels(const uint8_t* rgba, int width, int height) {
    if (!rgba || width <= 0 || height <= 0) return false;
    _width = _storedWidth = width;
    _height = _storedHeight = height;
    // Copies width x height x 4 bytes, which the caller must have readable; the source can be
    // freed afterwards.
    _pending.assign(rgba, rgba + static_cast<size_t>(width) * height * 4);
    finishInit();
    return true;
}

void Texture2D::finishInit() {
    _opaque = allOpaque(_pending);
    _content = contentOf(_pending, _storedWidth, _storedHeight);
    // Opacity and content are taken from the full pixels first. A flat opaque 64x64 picture then
    // drops from 16384 pending bytes to 4, and its content box goes from (0,0)-(64,64) to
    // (0,0)-(1,1), while _width and _height stay 64. One-texel pictures have nothing to shrink.
    if (_pending.size() > 4 && allAlike(_pending)) {
        _pending.resize(4);
        _pending.shrink_to_fit();
        _storedWidth = _storedHeight = 1;
        _content = _content.empty() ? TexelBox{} : TexelBox{0, 0, 1, 1};
    }
    _uploadPending = true;
}

bool Texture2D::initEmpty(int width, int height) {
    if (width <= 0 || height <= 0 || !isGLReady()) return false;
    // Starting at 0 refuses every size if the query writes nothing.
    GLint maxSize = 0;
    gl.GetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    if (width > maxSize || height > maxSize) {
        logTag("texture", "%dx%d exceeds the largest texture (%d)", width, height, maxSize);
        return false;
    }
    _width = _storedWidth = width;
    _height = _storedHeight = height;
    // Nothing pending: the upload below starts the storage zeroed.
    _pending.clear();
    _opaque = false;
    _content = TexelBox{};
    _uploadPending = true;
    // Allocates the storage right away, so a render target is ready to attach when this returns
    // true.
    return getName() != 0;
}

bool Texture2D::dropPendingPixels() {
    // The 4-byte limit also guards flat pictures: their storage became 1x1, which a picture made
    // again at its full storage size would not match. Leaving _uploadPending set with _pending
    // empty is what tells getName to call _remake.
    if (!_remake || !_uploadPending || _pending.size() <= 4) return false;
    _pending.clear();
    _pending.shrink_to_fit();
    return true;
}

Rect Texture2D::getSampledBounds() const {
    if (_content.empty() || _storedWidth <= 0 || _storedHeight <= 0) return Rect();
    // A sample within half a texel of the content's edge still blends in its
    // outermost texels; one whole texel keeps clear of that.
    const int x0 = std::max(0, _content.x0 - 1), y0 = std::max(0, _content.y0 - 1);
    const int x1 = std::min(_storedWidth, _content.x1 + 1), y1 = std::min(_storedHeight, _content.y1 + 1);
    if (_storedWidth == _width && _storedHeight == _height)
        return Rect(static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0),
                    static_cast<float>(y1 - y0));
    // Coarse storage is scaled up to picture pixels. For a 128x128 picture stored at 32x32,
    // content (4,4)-(8,8) grows to (3,3)-(9,9) and comes out as origin 12,12 and size 24x24.
    const float sx = static_cast<float>(_width) / static_cast<float>(_storedWidth);
    const float sy = static_cast<float>(_height) / static_cast<float>(_storedHeight);
    return Rect(x0 * sx, y0 * sy, (x1 - x0) * sx, (y1 - y0) * sy);
}

void Texture2D::addContent(float x0, float y0, float x1, float y1) {
    if (_storedWidth <= 0 || _storedHeight <= 0) return;
    // In pixels of the picture; the storage may be coarser.
    const float sx = static_cast<float>(_storedWidth) / static_cast<float>(_width);
    const float sy = static_cast<float>(_storedHeight) / static_cast<float>(_height);
    if (!(x1 > x0 && y1 > y0)) return;  // also NaN
    // Clamps while still a float, because converting a float outside the range of int is
    // undefined.
    auto clampTo = [](float v, int hi) {
        return static_cast<int>(std::clamp(v, 0.0f, static_cast<float>(hi)));
    };
    // Rounds outwards so a texel touched in part counts: at equal scale, 10.2 to 12.6 becomes 10
    // to 13.
    TexelBox add{clampTo(std::floor(x0 * sx), _storedWidth), clampTo(std::floor(y0 * sy), _storedHeight),
                 clampTo(std::ceil(x1 * sx), _storedWidth), clampTo(std::ceil(y1 * sy), _storedHeight)};
    // A rectangle wholly outside the picture clamps to nothing and must not stretch the box.
    if (add.empty()) return;
    // An empty box has to be replaced, not merged, or its zero corner would pull the union to the
    // origin.
    if (_content.empty()) {
        _content = add;
        return;
    }
    _content.x0 = std::min(_content.x0, add.x0);
    _content.y0 = std::min(_content.y0, add.y0);
    _content.x1 = std::max(_content.x1, add.x1);
    _content.y1 = std::max(_content.y1, add.y1);
}

Texture2D::~Texture2D() {
    // A name from an earlier context is left alone, since the same number may belong to another
    // texture in the current one.
    if (_name && isGLReady() && _generation == glContextGeneration()) gl.DeleteTextures(1, &_name);
}

void Texture2D::setFilter(Filter filter) {
    if (_filter == filter) return;
    _filter = filter;
    // Only marks the change, so this works without a context; getName applies it at the next use.
    _filterDirty = true;
}

// Works on whatever is bound to GL_TEXTURE_2D, so bind the texture first. The minifying filter
// must be set even for Linear: GL's default expects mipmaps, and only level 0 is uploaded.
void Texture2D::applyFilter() {
    GLint f = _filter == Filter::Nearest ? GL_NEAREST : GL_LINEAR;
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
    _filterDirty = false;
}

GLuint Texture2D::getName() {
    if (!isGLReady()) return 0;
    // The upload flag is already down here, so later calls keep returning 0.
    if (_name && _generation != glContextGeneration()) {
        // The context that held it is gone; nothing can be re-uploaded.
        _name = 0;
        return 0;
    }
    if (_uploadPending && _pending.empty() && _remake) {
        Image again = _remake();
        const size_t bytes = static_cast<size_t>(_storedWidth) * _storedHeight * 4;
        if (again.width != _storedWidth || again.height != _storedHeight || again.pixels.size() < bytes) {
            // Never expected: a picture that comes out otherwise than it did
            // is shown clear rather than read out of bounds.
            logTag("texture", "%s was not made again at %dx%d", _path.c_str(), _storedWidth, _storedHeight);
            again.pixels.assign(bytes, 0);
        }
        _pending = std::move(again.pixels);
        _pending.resize(bytes);
        // _remake gives straight alpha, as at init, so the pixels need premultiplying again.
        premultiplyAlpha(_pending.data(), static_cast<size_t>(_storedWidth) * _storedHeight);
    }
    if (_uploadPending) {
        if (!_name) {
            gl.GenTextures(1, &_name);
            // Recorded together with the name; the destructor and the check above rely on the pair
            // to tell a live name from a stale one.
            _generation = glContextGeneration();
        }
        // Drawing storage starts transparent even before its first clear. Its
        // zeros come from calloc: a large block is fresh pages, which are not
        // made resident by being read, so the upload costs no second copy.
        std::unique_ptr<uint8_t, decltype(&std::free)> zeros(nullptr, &std::free);
        const uint8_t* pixels = _pending.data();
        if (_pending.empty()) {
            zeros.reset(
                static_cast<uint8_t*>(std::calloc(static_cast<size_t>(_storedWidth) * _storedHeight, 4)));
            pixels = zeros.get();
        }
        gl.BindTexture(GL_TEXTURE_2D, _name);
        // Alignment is shared GL state. Rows are tightly packed, and a leftover setting of 8 would
        // read the 12-byte rows of a 3-pixel-wide picture as 16.
        gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
        gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, _storedWidth, _storedHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                      pixels);
        // Non-power-of-two sizes need clamping in ES 2.0.
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        applyFilter();
        // GL has taken its own copy by the time TexImage2D returns, so the CPU pixels can go.
        _pending.clear();
        _pending.shrink_to_fit();
        _uploadPending = false;
    } else if (_filterDirty && _name) {
        gl.BindTexture(GL_TEXTURE_2D, _name);
        applyFilter();
    }
    return _name;
}

Texture2D* Texture2D::getWhite() {
    // Never destroyed: it may outlive the context, and its GL name dies with it.
    static Texture2D* white = nullptr;
    static unsigned madeFor = 0;
    // Remade when there is none, when getName found its context gone and zeroed the name, or when
    // the name dates from another generation. The pointer can therefore change, so ask again
    // instead of storing it.
    if (!white || (isGLReady() && white->_name == 0 && !white->_uploadPending) ||
        (white->_name && madeFor != glContextGeneration())) {
        if (white) white->release();
        const uint8_t px[4] = {255, 255, 255, 255};
        white = new Texture2D();
        white->initWithPremultipliedPixels(px, 1, 1);
        madeFor = glContextGeneration();
    }
    return white;
}

}  // namespace vx

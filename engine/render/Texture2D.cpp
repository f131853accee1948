#include "engine/render/Texture2D.h"

#include <cstring>
#include <utility>

#include "engine/base/Log.h"

namespace vx {

namespace {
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
    return !rgba.empty();
}

bool allAlike(const std::vector<uint8_t>& rgba) {
    for (std::size_t i = 4; i < rgba.size(); ++i)
        if (rgba[i] != rgba[i % 4]) return false;
    return true;
}
}  // namespace

Texture2D* Texture2D::createWithImage(const Image& image) {
    return makeTexture(new (std::nothrow) Texture2D(), [&](Texture2D* t) { return t->initWithImage(image); });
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
    copy.pixels.assign(image.pixels.begin(),
                       image.pixels.begin() + static_cast<std::ptrdiff_t>(image.width) * image.height * 4);
    return initWithImage(std::move(copy));
}

bool Texture2D::initWithImage(Image&& image) {
    if (image.empty() || image.pixels.size() < static_cast<size_t>(image.width) * image.height * 4)
        return false;
    _width = image.width;
    _height = image.height;
    _pending = std::move(image.pixels);
    image = Image();
    _pending.resize(static_cast<size_t>(_width) * _height * 4);
    premultiplyAlpha(_pending.data(), static_cast<size_t>(_width) * _height);
    finishInit();
    return true;
}

bool Texture2D::initWithPremultipliedPixels(const uint8_t* rgba, int width, int height) {
    if (!rgba || width <= 0 || height <= 0) return false;
    _width = width;
    _height = height;
    _pending.assign(rgba, rgba + static_cast<size_t>(width) * height * 4);
    finishInit();
    return true;
}

void Texture2D::finishInit() {
    _opaque = allOpaque(_pending);
    _storedWidth = _width;
    _storedHeight = _height;
    if (_pending.size() > 4 && allAlike(_pending)) {
        _pending.resize(4);
        _pending.shrink_to_fit();
        _storedWidth = _storedHeight = 1;
    }
    _uploadPending = true;
}

bool Texture2D::initEmpty(int width, int height) {
    if (width <= 0 || height <= 0 || !isGLReady()) return false;
    GLint maxSize = 0;
    gl.GetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    if (width > maxSize || height > maxSize) {
        logTag("texture", "%dx%d exceeds the largest texture (%d)", width, height, maxSize);
        return false;
    }
    _width = _storedWidth = width;
    _height = _storedHeight = height;
    // Zeroed storage so the target starts transparent even before its first clear.
    _pending.assign(static_cast<size_t>(width) * height * 4, 0);
    _opaque = false;
    _uploadPending = true;
    return getName() != 0;
}

Texture2D::~Texture2D() {
    if (_name && isGLReady() && _generation == glContextGeneration()) gl.DeleteTextures(1, &_name);
}

void Texture2D::setFilter(Filter filter) {
    if (_filter == filter) return;
    _filter = filter;
    _filterDirty = true;
}

void Texture2D::applyFilter() {
    GLint f = _filter == Filter::Nearest ? GL_NEAREST : GL_LINEAR;
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
    _filterDirty = false;
}

GLuint Texture2D::getName() {
    if (!isGLReady()) return 0;
    if (_name && _generation != glContextGeneration()) {
        // The context that held it is gone; nothing can be re-uploaded.
        _name = 0;
        return 0;
    }
    if (_uploadPending) {
        if (!_name) {
            gl.GenTextures(1, &_name);
            _generation = glContextGeneration();
        }
        gl.BindTexture(GL_TEXTURE_2D, _name);
        gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
        gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, _storedWidth, _storedHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                      _pending.data());
        // Non-power-of-two sizes need clamping in ES 2.0.
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        applyFilter();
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

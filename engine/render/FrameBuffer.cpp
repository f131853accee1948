/*
 * Creates a framebuffer object that draws into its own texture, and reads pixels back from it. The
 * object remembers the context generation it was made in, and its GL name is used or deleted only
 * while that generation is current. Code that binds the framebuffer puts the previous binding
 * back, so drawing in progress keeps its target.
 */
#include "engine/render/FrameBuffer.h"

#include "engine/base/Log.h"

namespace vx {

FrameBuffer* FrameBuffer::create(int width, int height) {
    auto* f = new (std::nothrow) FrameBuffer();
    if (f && f->init(width, height)) {
        f->autorelease();
        return f;
    }
    // Also covers an init that failed after generating the framebuffer, since the destructor
    // deletes the name.
    delete f;
    return nullptr;
}

bool FrameBuffer::init(int width, int height) {
    if (!isGLReady()) {
        logTag("render", "a render target needs a GL context");
        return false;
    }
    Texture2D* texture = Texture2D::createEmpty(width, height);
    if (!texture) return false;
    _texture = texture;
    _width = width;
    _height = height;

    GLint previous = 0;
    gl.GetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    gl.GenFramebuffers(1, &_name);
    _generation = glContextGeneration();
    gl.BindFramebuffer(GL_FRAMEBUFFER, _name);
    gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture->getName(), 0);
    GLenum status = gl.CheckFramebufferStatus(GL_FRAMEBUFFER);
    // Restored before the status is judged, so the failure path leaves the old binding in place
    // too.
    gl.BindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        logTag("render", "render target %dx%d incomplete (0x%04x)", width, height, status);
        return false;
    }
    return true;
}

FrameBuffer::~FrameBuffer() {
    // After a context change the same number may name another object, so an old name is dropped
    // without a GL call.
    if (_name && isGLReady() && _generation == glContextGeneration()) gl.DeleteFramebuffers(1, &_name);
}

GLuint FrameBuffer::getName() const {
    return (isGLReady() && _generation == glContextGeneration()) ? _name : 0;
}

bool FrameBuffer::readPixels(int x, int y, int width, int height, std::vector<uint8_t>& out) const {
    GLuint name = getName();
    if (!name) return false;
    if (x < 0 || y < 0 || width <= 0 || height <= 0 || x + width > _width || y + height > _height)
        return false;
    int x0 = x, y0 = y, x1 = x + width, y1 = y + height;
    GLint previous = 0;
    gl.GetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    gl.BindFramebuffer(GL_FRAMEBUFFER, name);
    // Four bytes per pixel: a 2x3 rectangle takes 24.
    out.assign(static_cast<size_t>(x1 - x0) * (y1 - y0) * 4, 0);
    // Keeps rows tightly packed to match the size of out; an alignment of 8 would pad a 3-pixel
    // row from 12 to 16 bytes. The setting remains in the context afterwards.
    gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl.ReadPixels(x0, y0, x1 - x0, y1 - y0, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    gl.BindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    return true;
}

}  // namespace vx

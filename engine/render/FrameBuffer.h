#pragma once
// An offscreen colour buffer: a framebuffer object with an RGBA8 texture
// attached (alpha readable by DST_ALPHA blending). Row 0 of the texture is the
// bottom of what was drawn, as GL renders it.
#include <cstdint>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/render/GL.h"
#include "engine/render/Texture2D.h"

namespace vx {

class FrameBuffer : public Ref {
  public:
    // Needs a GL context; null without one or when the size is not usable.
    // The storage starts transparent.
    static FrameBuffer* create(int width, int height);

    int getWidth() const { return _width; }
    int getHeight() const { return _height; }
    Texture2D* getTexture() const { return _texture.get(); }
    // 0 when its context is gone.
    GLuint getName() const;

    // RGBA8 of a rectangle, origin lower-left, rows bottom first, exactly as
    // stored (premultiplied). Reads what has been executed: flush the
    // renderer first. False when the rectangle leaves the buffer.
    bool readPixels(int x, int y, int width, int height, std::vector<uint8_t>& out) const;

    ~FrameBuffer() override;

  private:
    FrameBuffer() = default;
    bool init(int width, int height);

    GLuint _name = 0;
    unsigned _generation = 0;
    int _width = 0, _height = 0;
    RefPtr<Texture2D> _texture;
};

}  // namespace vx

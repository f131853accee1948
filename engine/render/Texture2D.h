#pragma once
// A GL texture of RGBA8 pixels with premultiplied alpha. Pixels are kept on the
// CPU until the first draw needs the texture, so textures (and the sprites
// that use them) can be made before or without a GL context; sizes are known
// at once.
//
// A picture whose pixels are all alike (a flat or fully transparent stand-in)
// is stored as one texel: clamped, it samples the same everywhere, so it draws
// exactly as the full picture would, while its size stays the picture's.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/GL.h"
#include "engine/render/Image.h"

namespace vx {

class Texture2D : public Ref {
  public:
    enum class Filter { Linear, Nearest };

    // From straight-alpha RGBA8 pixels, rows top first: they are premultiplied
    // here. Row 0 becomes texture coordinate v = 0.
    static Texture2D* createWithImage(const Image& image);
    // Pixels already premultiplied (render-target read-backs, generated art).
    static Texture2D* createWithPremultipliedPixels(const uint8_t* rgba, int width, int height);
    // Storage for drawing into (render targets): allocated on the GPU,
    // transparent, needs a GL context.
    static Texture2D* createEmpty(int width, int height);

    bool initWithImage(const Image& image);
    // Takes the pixels over instead of copying them (image is left empty).
    bool initWithImage(Image&& image);
    bool initWithPremultipliedPixels(const uint8_t* rgba, int width, int height);
    bool initEmpty(int width, int height);

    int getPixelsWide() const { return _width; }
    int getPixelsHigh() const { return _height; }
    // One pixel per design unit.
    Size getContentSize() const { return Size(static_cast<float>(_width), static_cast<float>(_height)); }
    bool hasPremultipliedAlpha() const { return true; }
    // Every pixel fully opaque (known from the pixels it was made from; never
    // true for drawing storage), so the renderer may draw it without blending.
    bool isOpaque() const { return _opaque; }

    // Linear by default.
    void setFilter(Filter filter);
    Filter getFilter() const { return _filter; }
    void setAliasTexParameters() { setFilter(Filter::Nearest); }
    void setAntiAliasTexParameters() { setFilter(Filter::Linear); }

    // The GL name, uploading pending pixels first; 0 without a GL context.
    GLuint getName();

    // The cache key this texture was loaded under ("" when not cached).
    const std::string& getPath() const { return _path; }
    void setPath(const std::string& path) { _path = path; }
    // Generated stand-in art for a missing packaged picture.
    bool isPlaceholder() const { return _placeholder; }
    void setPlaceholder(bool placeholder) { _placeholder = placeholder; }

    // A shared 1x1 opaque white texture (solid colour quads).
    static Texture2D* getWhite();

    ~Texture2D() override;

  private:
    friend class TextureCache;
    Texture2D() = default;
    void applyFilter();
    // Called with the premultiplied pixels in _pending.
    void finishInit();

    GLuint _name = 0;
    unsigned _generation = 0;
    int _width = 0, _height = 0;
    int _storedWidth = 0, _storedHeight = 0;  // of the GL storage: 1 x 1 when flat
    Filter _filter = Filter::Linear;
    bool _filterDirty = false;
    std::vector<uint8_t> _pending;  // premultiplied, waiting for upload
    bool _uploadPending = false;
    bool _placeholder = false;
    bool _opaque = false;
    std::string _path;
};

}  // namespace vx

#pragma once
// A GL texture of RGBA8 pixels with premultiplied alpha. Pixels are kept on the
// CPU until the first draw needs the texture, so textures (and the sprites
// that use them) can be made before or without a GL context; sizes are known
// at once.
//
// A picture whose pixels are all alike (a flat or fully transparent stand-in)
// is stored as one texel: clamped, it samples the same everywhere, so it draws
// exactly as the full picture would, while its size stays the picture's. The
// size (pixels wide and high, what sprites and texture coordinates go by) may
// likewise be larger than the storage for a picture made coarse on purpose.
#include <cstdint>
#include <functional>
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
    // Coarser storage shown as width x height pixels (see initWithImage).
    static Texture2D* createWithImage(Image&& image, int width, int height);
    // Pixels already premultiplied (render-target read-backs, generated art).
    static Texture2D* createWithPremultipliedPixels(const uint8_t* rgba, int width, int height);
    // Storage for drawing into (render targets): allocated on the GPU,
    // transparent, needs a GL context.
    static Texture2D* createEmpty(int width, int height);

    bool initWithImage(const Image& image);
    // Takes the pixels over instead of copying them (image is left empty).
    bool initWithImage(Image&& image);
    // As above, shown as width x height pixels: the image is coarser storage
    // stretched over them (a stand-in that needs no detail, say).
    bool initWithImage(Image&& image, int width, int height);
    bool initWithPremultipliedPixels(const uint8_t* rgba, int width, int height);
    // Takes over pixels a file stored premultiplied already (image is left empty).
    bool initWithPremultipliedImage(Image&& image);
    bool initEmpty(int width, int height);

    // Bytes of its pixel storage (on the GPU once drawn, until then pending).
    std::size_t getStoredBytes() const { return static_cast<std::size_t>(_storedWidth) * _storedHeight * 4; }
    // Bytes of pixels held on the CPU for the first upload (none once uploaded,
    // nor while a picture that can be made again waits undrawn).
    std::size_t getPendingBytes() const { return _pending.size(); }
    int getPixelsWide() const { return _width; }
    int getPixelsHigh() const { return _height; }
    // One pixel per design unit.
    Size getContentSize() const { return Size(static_cast<float>(_width), static_cast<float>(_height)); }
    bool hasPremultipliedAlpha() const { return true; }
    // Every pixel fully opaque (known from the pixels it was made from; never
    // true for drawing storage), so the renderer may draw it without blending.
    bool isOpaque() const { return _opaque; }

    // Where the picture has anything to show: the storage texels (columns x,
    // rows y as uploaded, half-open) outside which every texel is clear, all
    // four channels zero. Known from the pixels a picture is made from; for
    // drawing storage it is kept by whoever draws into it (the renderer, for
    // its render-target passes) and may be larger than what was drawn, never
    // smaller.
    struct TexelBox {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool empty() const { return x1 <= x0 || y1 <= y0; }
        bool operator==(const TexelBox&) const = default;
    };
    const TexelBox& getContentTexels() const { return _content; }
    // The part of the picture (in its pixels, x right, y down the uploaded
    // rows) outside which even linear filtering samples nothing but clear
    // texels: the content grown by one storage texel each way, within the
    // picture. Zero size when every texel is clear.
    Rect getSampledBounds() const;
    // Drawing storage: every texel is clear now / anything may be anywhere /
    // the pixel rectangle (x0, y0)-(x1, y1) may have been drawn into.
    void setContentCleared() { _content = TexelBox{}; }
    void setContentWhole() { _content = TexelBox{0, 0, _storedWidth, _storedHeight}; }
    void addContent(float x0, float y0, float x1, float y1);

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
    // Takes the image's pixels over, premultiplying them unless they are already.
    bool adoptImage(Image&& image, int width, int height, bool premultiply);
    // Called with the premultiplied pixels in _pending.
    void finishInit();
    // Pixels that can be made again (a generated stand-in) need not wait in
    // memory for a first draw that may never come: `remake` gives the straight
    // pixels of the same storage size as at init.
    void setRemake(std::function<Image()> remake) { _remake = std::move(remake); }
    // Gives the pending pixels back when they can be made again; true if it did.
    bool dropPendingPixels();

    GLuint _name = 0;
    unsigned _generation = 0;
    int _width = 0, _height = 0;
    int _storedWidth = 0, _storedHeight = 0;  // of the GL storage: 1 x 1 when flat, less when coarse
    Filter _filter = Filter::Linear;
    bool _filterDirty = false;
    std::vector<uint8_t> _pending;  // premultiplied, waiting for upload
    std::function<Image()> _remake;
    bool _uploadPending = false;
    bool _placeholder = false;
    bool _opaque = false;
    TexelBox _content;
    std::string _path;
};

}  // namespace vx

#pragma once
// Pictures in memory (RGBA8) and their PNG/JPEG files. Decoding and encoding go
// through SDL2_image; no GL is needed.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vx {

// RGBA8, four bytes per pixel, rows top first unless a function says otherwise.
struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;

    bool empty() const { return width <= 0 || height <= 0; }
    // Pixel (x, y) counted from the first stored row.
    const uint8_t* at(int x, int y) const { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
};

enum class RowOrder { TopFirst, BottomFirst };

// Decodes any format SDL2_image reads (PNG, JPEG) into straight-alpha RGBA8,
// rows top first. False for empty, truncated or unknown data.
bool decodeImage(const uint8_t* data, std::size_t size, Image& out);
// Width and height from the header of a PNG, JPEG, TIFF, GIF or BMP picture,
// without decoding it (so a picture's size can be checked before its pixels
// are allocated). False for anything else, or a header that is cut short.
bool readImageSize(const uint8_t* data, std::size_t size, int& width, int& height);
// Reads a file (a bare name resolves through FileUtils' asset roots) and
// decodes it. False when missing or undecodable.
bool loadImageFile(const std::string& path, Image& out);

// Scales rgb by alpha in place, rounding to nearest.
void premultiplyAlpha(uint8_t* rgba, std::size_t pixelCount);
// The inverse, for files: PNG stores straight alpha.
void unpremultiplyAlpha(uint8_t* rgba, std::size_t pixelCount);

struct PngOptions {
    RowOrder order = RowOrder::TopFirst;  // how the buffer is laid out; the file is always top first
    bool withAlpha = true;                // false: RGB, keeping the stored channels as they are
    bool premultiplied = false;           // with alpha: undo premultiplication before encoding
};

// Encodes RGBA8 pixels as PNG bytes.
bool encodePNG(const uint8_t* rgba, int width, int height, const PngOptions& options,
               std::vector<uint8_t>& out);
// Encodes and writes atomically (temporary file in the same folder, then a
// rename), so a crash never leaves half a picture. fullPath must be absolute.
bool savePNG(const std::string& fullPath, const uint8_t* rgba, int width, int height,
             const PngOptions& options);

}  // namespace vx

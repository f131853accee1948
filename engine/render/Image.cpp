/*
 * Converts between image files and plain RGBA bytes in memory: decoding and PNG encoding through
 * SDL_image, alpha conversion, and size lookup from file headers without decoding. Decoded pixels
 * are tightly packed, four bytes each, top row first. Loading reads the file into memory and hands
 * it to decodeImage; saving goes through encodePNG, whose surface is written into a vector by a
 * custom SDL_RWops. The functions keep no state between calls and report failure by returning
 * false.
 */
#include "engine/render/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <memory>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace vx {

namespace {

// Lets SurfacePtr free its surface on each return path, early ones included.
struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// SDL_RWops that appends to a vector, so encoding needs no temporary file.
struct VectorWriter {
    // SDL expects the number of objects written, not bytes, so num is returned while size * num
    // bytes are appended.
    static size_t write(SDL_RWops* ctx, const void* ptr, size_t size, size_t num) {
        auto* out = static_cast<std::vector<uint8_t>*>(ctx->hidden.unknown.data1);
        auto* p = static_cast<const uint8_t*>(ptr);
        out->insert(out->end(), p, p + size * num);
        return num;
    }
    // Doubles as the current position in seek, since data is only ever appended.
    static Sint64 size(SDL_RWops* ctx) {
        return static_cast<Sint64>(static_cast<std::vector<uint8_t>*>(ctx->hidden.unknown.data1)->size());
    }
    static Sint64 seek(SDL_RWops* ctx, Sint64 offset, int whence) {
        // The PNG writer only asks for the current position.
        if (offset == 0 && whence == RW_SEEK_CUR) return size(ctx);
        return -1;
    }
    static size_t read(SDL_RWops*, void*, size_t, size_t) { return 0; }
    // Frees the SDL_RWops alone; the vector belongs to the caller of encodeSurface.
    static int close(SDL_RWops* ctx) {
        SDL_FreeRW(ctx);
        return 0;
    }
};

}  // namespace

bool decodeImage(const uint8_t* data, std::size_t size, Image& out) {
    if (!data || size == 0) return false;
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (!rw) return false;
    // The 1 hands rw over: SDL_image closes it whether or not loading succeeds.
    SurfacePtr loaded(IMG_Load_RW(rw, 1));
    if (!loaded) return false;
    // RGBA32 means the byte order R, G, B, A on either endianness, whatever format the file had.
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba || rgba->w <= 0 || rgba->h <= 0) return false;
    out.width = rgba->w;
    out.height = rgba->h;
    out.pixels.resize(static_cast<size_t>(out.width) * out.height * 4);
    SDL_LockSurface(rgba.get());
    for (int y = 0; y < out.height; ++y) {
        // Copied row by row because a surface's pitch can be larger than width * 4, while out has
        // no padding.
        std::memcpy(&out.pixels[static_cast<size_t>(y) * out.width * 4],
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(out.width) * 4);
    }
    SDL_UnlockSurface(rgba.get());
    return true;
}

namespace {

// Handles up to four bytes and checks no bounds, so callers test the length first. Bytes 01 02
// give 0x0102 = 258 here and 0x0201 = 513 in littleEndian.
uint32_t bigEndian(const uint8_t* p, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | p[i];
    return v;
}

uint32_t littleEndian(const uint8_t* p, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

// Refuses zero and whatever does not fit an int, and writes the outputs only on success.
bool positiveSize(uint32_t w, uint32_t h, int& width, int& height) {
    if (w == 0 || h == 0 || w > 0x7fffffff || h > 0x7fffffff) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

bool pngSize(const uint8_t* d, std::size_t n, int& width, int& height) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // 24 bytes cover the signature (8), chunk length (4), chunk type (4), width (4) and height
    // (4).
    if (n < 24 || std::memcmp(d, kSignature, 8) != 0 || std::memcmp(d + 12, "IHDR", 4) != 0) return false;
    return positiveSize(bigEndian(d + 16, 4), bigEndian(d + 20, 4), width, height);
}

bool gifSize(const uint8_t* d, std::size_t n, int& width, int& height) {
    if (n < 10 || (std::memcmp(d, "GIF87a", 6) != 0 && std::memcmp(d, "GIF89a", 6) != 0)) return false;
    return positiveSize(littleEndian(d + 6, 2), littleEndian(d + 8, 2), width, height);
}

bool bmpSize(const uint8_t* d, std::size_t n, int& width, int& height) {
    if (n < 26 || d[0] != 'B' || d[1] != 'M') return false;
    // The size of the info header tells the layouts apart: the 12-byte one has 16-bit dimensions,
    // the others are read as 32-bit.
    const uint32_t header = littleEndian(d + 14, 4);
    if (header == 12) return positiveSize(littleEndian(d + 18, 2), littleEndian(d + 20, 2), width, height);
    // Rows bottom first have a positive height, top first a negative one.
    const uint32_t h = littleEndian(d + 22, 4);
    // Negates in two's complement without signed overflow: 0xFFFFFF9C, which is -100, becomes 0x63
    // + 1 = 100.
    const uint32_t magnitude = (h & 0x80000000u) ? ~h + 1 : h;
    return positiveSize(littleEndian(d + 18, 4), magnitude, width, height);
}

bool jpegSize(const uint8_t* d, std::size_t n, int& width, int& height) {
    if (n < 4 || d[0] != 0xFF || d[1] != 0xD8) return false;
    std::size_t i = 2;
    // At the top of each round i stands where a marker's 0xFF must be, and the condition keeps the
    // marker and its length field readable.
    while (i + 4 <= n) {
        if (d[i] != 0xFF) return false;
        const uint8_t marker = d[i + 1];
        if (marker == 0xFF) {  // fill byte
            ++i;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // no length
            i += 2;
            continue;
        }
        // The length counts its own two bytes but not the marker. A segment at offset 2 with
        // length 16 is therefore followed by the next marker at 2 + 2 + 16 = 20.
        const std::size_t length = bigEndian(d + i + 2, 2);
        if (length < 2) return false;
        // C4, C8 and CC lie inside the range of frame headers but are not frame headers, so they
        // are skipped like other segments.
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (i + 9 > n) return false;
            // Height is stored before width, at offsets 5 and 7 from the marker; hence the swapped
            // order and the check for nine bytes.
            return positiveSize(bigEndian(d + i + 7, 2), bigEndian(d + i + 5, 2), width, height);
        }
        if (marker == 0xD9 || marker == 0xDA) return false;  // no frame header before the data
        i += 2 + length;
    }
    return false;
}

bool tiffSize(const uint8_t* d, std::size_t n, int& width, int& height) {
    if (n < 8) return false;
    const bool little = d[0] == 'I' && d[1] == 'I' && d[2] == 42 && d[3] == 0;
    const bool big = d[0] == 'M' && d[1] == 'M' && d[2] == 0 && d[3] == 42;
    if (!little && !big) return false;
    auto read = [&](std::size_t at, int bytes) {
        return little ? littleEndian(d + at, bytes) : bigEndian(d + at, bytes);
    };
    const std::size_t ifd = read(4, 4);
    // The directory lies after the 8-byte header and needs room for its two-byte entry count.
    // Since n is at least 8, n - 2 cannot wrap.
    if (ifd < 8 || ifd > n - 2) return false;
    const std::size_t entries = read(ifd, 2);
    uint32_t w = 0, h = 0;
    for (std::size_t e = 0; e < entries; ++e) {
        // Entries are 12 bytes each after the count: with the directory at 8, entry 1 starts at 8
        // + 2 + 12 = 22.
        const std::size_t at = ifd + 2 + e * 12;
        if (at + 12 > n) return false;
        const uint32_t tag = read(at, 2), type = read(at + 2, 2);
        // Tag 256 is the width, 257 the height. If either is missing its value stays 0 and
        // positiveSize refuses the image.
        if (tag != 256 && tag != 257) continue;
        uint32_t value;
        if (type == 3)  // SHORT, in the first two bytes of the value field
            value = read(at + 8, 2);
        else if (type == 4)  // LONG
            value = read(at + 8, 4);
        else
            return false;
        (tag == 256 ? w : h) = value;
    }
    return positiveSize(w, h, width, height);
}

}  // namespace

// Each probe checks its own signature first, so data of another format falls through to the next
// one.
bool readImageSize(const uint8_t* data, std::size_t size, int& width, int& height) {
    if (!data) return false;
    return pngSize(data, size, width, height) || jpegSize(data, size, width, height) ||
           tiffSize(data, size, width, height) || gifSize(data, size, width, height) ||
           bmpSize(data, size, width, height);
}

// A missing or empty file returns false without a log line here; a failed decode is logged.
bool loadImageFile(const std::string& path, Image& out) {
    std::vector<uint8_t> data = FileUtils::getInstance()->getDataFromFile(path);
    if (data.empty()) return false;
    if (!decodeImage(data.data(), data.size(), out)) {
        logTag("image", "cannot decode %s: %s", path.c_str(), IMG_GetError());
        return false;
    }
    return true;
}

// n counts pixels, not bytes. Adding 127 rounds to nearest: 200 at alpha 128 gives (25600 + 127) /
// 255 = 100.
void premultiplyAlpha(uint8_t* p, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i, p += 4) {
        unsigned a = p[3];
        if (a == 255) continue;
        p[0] = static_cast<uint8_t>((p[0] * a + 127) / 255);
        p[1] = static_cast<uint8_t>((p[1] * a + 127) / 255);
        p[2] = static_cast<uint8_t>((p[2] * a + 127) / 255);
    }
}

// Reverses premultiplyAlpha up to rounding: 100 at alpha 128 gives (25500 + 64) / 128 = 199, not
// 200. Alpha 0 is skipped to avoid dividing by zero, and the clamp catches colours larger than
// their alpha.
void unpremultiplyAlpha(uint8_t* p, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i, p += 4) {
        unsigned a = p[3];
        if (a == 255 || a == 0) continue;
        for (int c = 0; c < 3; ++c) {
            unsigned v = (p[c] * 255u + a / 2) / a;
            p[c] = static_cast<uint8_t>(v > 255 ? 255 : v);
        }
    }
}

namespace {

// Replaces the contents of out, which has to outlive the call to IMG_SavePNG_RW. The final 1 there
// makes SDL_image close rw, so it is not freed here.
bool encodeSurface(SDL_Surface* surface, std::vector<uint8_t>& out) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return false;
    out.clear();
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &out;
    rw->size = VectorWriter::size;
    rw->seek = VectorWriter::seek;
    rw->read = VectorWriter::read;
    rw->write = VectorWriter::write;
    rw->close = VectorWriter::close;
    if (IMG_SavePNG_RW(surface, rw, 1) != 0) {
        logTag("image", "cannot encode PNG: %s", IMG_GetError());
        return false;
    }
    return !out.empty();
}

}  // namespace

bool encodePNG(const uint8_t* rgba, int width, int height, const PngOptions& options,
               std::vector<uint8_t>& out) {
    if (!rgba || width <= 0 || height <= 0) return false;
    if (options.withAlpha && !options.premultiplied && options.order == RowOrder::TopFirst) {
        // Already as the file stores it: encoded from where it lies, without
        // a second full-size copy (a window-size capture is megabytes).
        SurfacePtr view(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba), width, height, 32,
                                                           width * 4, SDL_PIXELFORMAT_RGBA32));
        // The surface merely refers to the caller's pixels; freeing it leaves them alone.
        return view && encodeSurface(view.get(), out);
    }
    // Without alpha the fourth byte is dropped and the colours are stored as they are, so
    // premultiplied input looks as if drawn over black.
    const int channels = options.withAlpha ? 4 : 3;
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(
        0, width, height, channels * 8, options.withAlpha ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24));
    if (!surface) return false;
    SDL_LockSurface(surface.get());
    for (int y = 0; y < height; ++y) {
        int srcRow = options.order == RowOrder::TopFirst ? y : height - 1 - y;
        const uint8_t* src = rgba + static_cast<size_t>(srcRow) * width * 4;
        uint8_t* dst = static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch;
        if (options.withAlpha) {
            std::memcpy(dst, src, static_cast<size_t>(width) * 4);
            // PNG stores straight alpha. The conversion works on the copied row, leaving the
            // caller's buffer unchanged.
            if (options.premultiplied) unpremultiplyAlpha(dst, static_cast<size_t>(width));
        } else {
            for (int x = 0; x < width; ++x) {
                dst[x * 3 + 0] = src[x * 4 + 0];
                dst[x * 3 + 1] = src[x * 4 + 1];
                dst[x * 3 + 2] = src[x * 4 + 2];
            }
        }
    }
    SDL_UnlockSurface(surface.get());
    return encodeSurface(surface.get(), out);
}

bool savePNG(const std::string& fullPath, const uint8_t* rgba, int width, int height,
             const PngOptions& options) {
    std::vector<uint8_t> bytes;
    // Encoding finishes in memory first, so a failure there does not touch an existing file.
    if (!encodePNG(rgba, width, height, options, bytes)) return false;
    if (!FileUtils::getInstance()->writeDataToFile(bytes, fullPath)) {
        logTag("image", "cannot write %s", fullPath.c_str());
        return false;
    }
    return true;
}

}  // namespace vx

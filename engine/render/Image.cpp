#include "engine/render/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <memory>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace vx {

namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// SDL_RWops that appends to a vector, so encoding needs no temporary file.
struct VectorWriter {
    static size_t write(SDL_RWops* ctx, const void* ptr, size_t size, size_t num) {
        auto* out = static_cast<std::vector<uint8_t>*>(ctx->hidden.unknown.data1);
        auto* p = static_cast<const uint8_t*>(ptr);
        out->insert(out->end(), p, p + size * num);
        return num;
    }
    static Sint64 size(SDL_RWops* ctx) {
        return static_cast<Sint64>(static_cast<std::vector<uint8_t>*>(ctx->hidden.unknown.data1)->size());
    }
    static Sint64 seek(SDL_RWops* ctx, Sint64 offset, int whence) {
        // The PNG writer only asks for the current position.
        if (offset == 0 && whence == RW_SEEK_CUR) return size(ctx);
        return -1;
    }
    static size_t read(SDL_RWops*, void*, size_t, size_t) { return 0; }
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
    SurfacePtr loaded(IMG_Load_RW(rw, 1));
    if (!loaded) return false;
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba || rgba->w <= 0 || rgba->h <= 0) return false;
    out.width = rgba->w;
    out.height = rgba->h;
    out.pixels.resize(static_cast<size_t>(out.width) * out.height * 4);
    SDL_LockSurface(rgba.get());
    for (int y = 0; y < out.height; ++y) {
        std::memcpy(&out.pixels[static_cast<size_t>(y) * out.width * 4],
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(out.width) * 4);
    }
    SDL_UnlockSurface(rgba.get());
    return true;
}

bool loadImageFile(const std::string& path, Image& out) {
    std::vector<uint8_t> data = FileUtils::getInstance()->getDataFromFile(path);
    if (data.empty()) return false;
    if (!decodeImage(data.data(), data.size(), out)) {
        logTag("image", "cannot decode %s: %s", path.c_str(), IMG_GetError());
        return false;
    }
    return true;
}

void premultiplyAlpha(uint8_t* p, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i, p += 4) {
        unsigned a = p[3];
        if (a == 255) continue;
        p[0] = static_cast<uint8_t>((p[0] * a + 127) / 255);
        p[1] = static_cast<uint8_t>((p[1] * a + 127) / 255);
        p[2] = static_cast<uint8_t>((p[2] * a + 127) / 255);
    }
}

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

bool encodePNG(const uint8_t* rgba, int width, int height, const PngOptions& options,
               std::vector<uint8_t>& out) {
    if (!rgba || width <= 0 || height <= 0) return false;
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
    if (IMG_SavePNG_RW(surface.get(), rw, 1) != 0) {
        logTag("image", "cannot encode PNG: %s", IMG_GetError());
        return false;
    }
    return !out.empty();
}

bool savePNG(const std::string& fullPath, const uint8_t* rgba, int width, int height,
             const PngOptions& options) {
    std::vector<uint8_t> bytes;
    if (!encodePNG(rgba, width, height, options, bytes)) return false;
    if (!FileUtils::getInstance()->writeDataToFile(bytes, fullPath)) {
        logTag("image", "cannot write %s", fullPath.c_str());
        return false;
    }
    return true;
}

}  // namespace vx

/*
 * Caches open font faces by path and point size behind one mutex, starting SDL_ttf on the first
 * miss if nobody has. The cache owns the faces, so pointers it handed out become invalid once it
 * closes them.
 */
#include "engine/render/Fonts.h"

#include <map>
#include <mutex>
#include <utility>

#include "engine/base/Log.h"

namespace vx {

namespace {

class FontCache {
  public:
    ~FontCache() { closeAll(); }

    TTF_Font* open(const std::string& path, int pointSize, const char* tag) {
        std::lock_guard<std::mutex> lock(_mutex);
        auto key = std::make_pair(path, pointSize);
        auto it = _fonts.find(key);
        if (it != _fonts.end()) return it->second;
        // If SDL_ttf is already running, _started stays false and closeAll leaves the library
        // running for whoever started it.
        if (!TTF_WasInit()) {
            if (TTF_Init() != 0) {
                logTag(tag, "SDL_ttf cannot start: %s", TTF_GetError());
                return nullptr;
            }
            _started = true;
        }
        TTF_Font* font = TTF_OpenFont(path.c_str(), pointSize);
        if (!font) logTag(tag, "cannot open font %s: %s", path.c_str(), TTF_GetError());
        // A null is stored too, so a font that failed to open is neither retried nor logged again.
        _fonts[key] = font;
        return font;
    }

    void closeAll() {
        std::lock_guard<std::mutex> lock(_mutex);
        for (auto& [key, font] : _fonts)
            if (font) TTF_CloseFont(font);
        _fonts.clear();
        // Comes after the faces are closed, as they must not outlive the library. Clearing
        // _started makes a second closeAll harmless.
        if (_started && TTF_WasInit()) TTF_Quit();
        _started = false;
    }

  private:
    std::mutex _mutex;
    std::map<std::pair<std::string, int>, TTF_Font*> _fonts;
    bool _started = false;  // SDL_ttf is ours to quit
};

FontCache& cache() {
    static FontCache fonts;
    return fonts;
}

}  // namespace

TTF_Font* openFont(const std::string& path, int pointSize, const char* tag) {
    return cache().open(path, pointSize, tag);
}

void closeAllFonts() {
    cache().closeAll();
}

}  // namespace vx

#include "engine/render/TextureCache.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <sstream>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Fonts.h"

namespace vx {

namespace {

// When this font cannot be opened, drawName gives up and the picture keeps its plain fill.
constexpr const char* kPlaceholderFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// "%d" stands for one or more digits; everything else must match exactly.
bool matchPattern(const char* p, const char* s) {
    while (*p) {
        if (p[0] == '%' && p[1] == 'd') {
            // "%d" needs at least one digit, so "a%d.png" does not match "a.png".
            if (!isDigit(*s)) return false;
            // Try every length of the digit run so literal digits after the
            // pattern can still match.
            const char* t = s;
            while (isDigit(*t)) ++t;
            // Goes from the longest run down to a single digit. For "a%d1.png" and "a231.png" the
            // run is "231"; the rest "1.png" fails against ".png", then fits once "%d" gives back
            // the last digit and stands for 23.
            for (; t > s; --t)
                if (matchPattern(p + 2, t)) return true;
            // The recursive call compares through to the end of both strings, so a failure for
            // every length is final.
            return false;
        }
        if (*p != *s) return false;
        ++p;
        ++s;
    }
    return *s == '\0';
}

// A 32-bit FNV-1a hash; the unsigned product wraps on purpose. The result depends on the bytes of
// the name alone, so a picture made again gets the same colours, which std::hash does not promise
// between builds.
uint32_t fnv1a(const std::string& s) {
    uint32_t h = 2166136261u;
    for (unsigned char c : s) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

bool parseSize(const std::string& s, int& out) {
    // Six digits at most keeps the value within int, so atoi cannot overflow. Signs, blanks and 0
    // are refused as well.
    if (s.empty() || s.size() > 6) return false;
    for (char c : s)
        if (!isDigit(c)) return false;
    out = std::atoi(s.c_str());
    return out > 0;
}

std::vector<std::string> splitTabs(const std::string& line) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (true) {
        std::size_t tab = line.find('\t', start);
        // Empty columns are kept, so positions stay meaningful: "a", tab, tab, "b" gives three
        // columns, the middle one empty.
        out.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos) break;
        start = tab + 1;
    }
    return out;
}

TTF_Font* placeholderFont(int pointSize) {
    return openFont(kPlaceholderFont, pointSize, "texture");
}

// Where a placeholder's name is written: a box in picture pixels, rows running down.
struct NameBox {
    int x, y, width, height;
};

// Writes the name in grey, blended over the fill, centred in the box and kept inside the border.
void drawName(Image& image, const std::string& name, int border, const NameBox& box) {
    const int innerW = box.width - 4, innerH = box.height - 2;
    // Also keeps innerW positive for the unsigned wrap width below.
    if (innerW < 16 || innerH < 8 || name.empty()) return;
    // Aims at about three lines of text: a box 32 high has 30 inside and gets 10 points.
    int pointSize = std::clamp(innerH / 3, 6, 12);
    TTF_Font* font = placeholderFont(pointSize);
    if (!font) return;
    SDL_Surface* text = TTF_RenderUTF8_Blended_Wrapped(font, name.c_str(), SDL_Color{128, 128, 128, 255},
                                                       static_cast<Uint32>(innerW));
    if (!text) return;
    // RGBA32 means bytes in the order R, G, B, A on any machine, which the indexing below counts
    // on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(text, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(text);
    if (!rgba) return;
    // Text taller than its box gives a start above it, and the loops then clip to the border. With
    // a box at y 2 and height 20, text 40 high starts at -8, and rows before the border are
    // skipped.
    const int x0 = box.x + (box.width - rgba->w) / 2, y0 = box.y + (box.height - rgba->h) / 2;
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        int iy = y0 + y;
        if (iy < border || iy >= image.height - border) continue;
        // Steps by pitch, since a surface row may be padded beyond its pixels.
        const uint8_t* src = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            int ix = x0 + x;
            if (ix < border || ix >= image.width - border) continue;
            unsigned a = src[x * 4 + 3];
            if (!a) continue;
            uint8_t* dst = &image.pixels[(static_cast<size_t>(iy) * image.width + ix) * 4];
            // Adding 127 rounds to nearest: grey 128 at coverage 128 over 200 gives (16384 + 25400
            // + 127) / 255 = 164. The picture's own alpha is left as it was.
            for (int c = 0; c < 3; ++c)
                dst[c] = static_cast<uint8_t>((src[x * 4 + c] * a + dst[c] * (255 - a) + 127) / 255);
        }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
}

}  // namespace

TextureCache* TextureCache::getInstance() {
    // Never destroyed: textures must not be freed in a static destructor.
    static TextureCache* cache = new TextureCache();
    return cache;
}

// Returns a borrowed pointer, or null for an empty name, a texture that could not be made, or an
// unreadable file when the path is absolute or strict mode is on. In the other cases a missing
// file gives a placeholder.
Texture2D* TextureCache::addImage(const std::string& file, bool premultipliedFile) {
    if (file.empty()) return nullptr;
    FileUtils* files = FileUtils::getInstance();
    const bool fullPath = files->isAbsolutePath(file);
    std::string path = fullPath ? file : files->fullPathForFilename(file);

    // Counted before the lookup, so a cache hit and a new entry both carry the number of this
    // call.
    ++_asks;
    if (!path.empty()) {
        // The same file read as straight or as premultiplied gives different pixels, so the two
        // uses are kept under separate keys.
        const std::string key = premultipliedFile ? path + kPremultipliedKeySuffix : path;
        auto it = _textures.find(key);
        if (it != _textures.end()) {
            it->second.asked = _asks;
            return it->second.texture.get();
        }
        Image image;
        if (loadImageFile(path, image)) {
            auto* texture = new (std::nothrow) Texture2D();
            // Moved, not copied: a second full-size buffer is what a large
            // picture's load would otherwise peak at.
            const bool made =
                texture && (premultipliedFile ? texture->initWithPremultipliedImage(std::move(image))
                                              : texture->initWithImage(std::move(image)));
            if (!made) {
                delete texture;
                return nullptr;
            }
            // Set without the suffix, so for a premultiplied file getPath differs from the map
            // key.
            texture->setPath(path);
            return keep(key, texture);
        }
        if (fullPath || _strict) return nullptr;
        logTag("texture", "cannot read %s, using a placeholder", path.c_str());
    } else if (fullPath || _strict) {
        return nullptr;
    }
    // Keyed by the name as asked for, since there may be no path to use.
    return makePlaceholder(file);
}

Texture2D* TextureCache::keep(const std::string& key, Texture2D* texture) {
    // The entry must take hold of the texture before the creator's reference is released below, or
    // the texture would be freed. An older entry under the same key is replaced.
    _textures[key] = Entry{texture, _asks};
    texture->release();  // the cache's handle keeps it
    return texture;
}

Texture2D* TextureCache::makePlaceholder(const std::string& name) {
    auto it = _textures.find(name);
    if (it != _textures.end()) {
        it->second.asked = _asks;
        return it->second.texture.get();
    }
    PlaceholderEntry entry = placeholderFor(name);
    Image image = makePlaceholderImage(name, entry.width, entry.height, entry.rule);
    auto* texture = new (std::nothrow) Texture2D();
    // The shown size comes from the table, while the image may be coarser storage. The lower limit
    // of 1 matches the one in makePlaceholderImage, so the shown size does not fall below the
    // storage.
    if (!texture ||
        !texture->initWithImage(std::move(image), std::max(1, entry.width), std::max(1, entry.height))) {
        delete texture;
        return nullptr;
    }
    texture->setPath(name);
    texture->setPlaceholder(true);
    if (texture->getPendingBytes() > 4) {
        // Captures copies, because this runs at some later draw, when entry is gone and the table
        // may have been replaced.
        texture->setRemake([name, w = entry.width, h = entry.height, rule = entry.rule] {
            return makePlaceholderImage(name, w, h, rule);
        });
        _madeNow.push_back(name);
    }
    keep(name, texture);
    // Names stay in _logged after their texture is removed, so each is reported once however often
    // it is made.
    if (_logged.insert(name).second)
        logTag("texture", "placeholder %dx%d for missing picture \"%s\"", entry.width, entry.height,
               name.c_str());
    return texture;
}

// Only looks: it neither loads a file nor updates the ask number, so it does not protect an entry
// from removeUnusedTextures. The key is tried as given first, which finds placeholders and full
// paths, then as a resolved path. A premultiplied entry is found only by a key that includes its
// suffix.
Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
    auto it = _textures.find(key);
    if (it != _textures.end()) return it->second.texture.get();
    FileUtils* files = FileUtils::getInstance();
    if (!files->isAbsolutePath(key)) {
        std::string path = files->fullPathForFilename(key);
        if (!path.empty()) {
            it = _textures.find(path);
            if (it != _textures.end()) return it->second.texture.get();
        }
    }
    return nullptr;
}

void TextureCache::removeTexture(Texture2D* texture) {
    if (!texture) return;
    for (auto it = _textures.begin(); it != _textures.end(); ++it) {
        if (it->second.texture.get() == texture) {
            // Erasing invalidates the iterator, so the loop must end here.
            _textures.erase(it);
            return;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& key) {
    // The resolved path is tried only if nothing went by the literal key, so a placeholder stored
    // under the name goes first and a file's entry stays for another call.
    if (_textures.erase(key)) return;
    FileUtils* files = FileUtils::getInstance();
    if (!files->isAbsolutePath(key)) {
        std::string path = files->fullPathForFilename(key);
        if (!path.empty()) _textures.erase(path);
    }
}

void TextureCache::removeAllTextures() {
    // Textures retained elsewhere live on outside the cache. The names left in _madeBefore and
    // _madeNow do no harm, as dropUndrawnPixels skips those it cannot find.
    _textures.clear();
}

void TextureCache::removeUnusedTextures(uint64_t askedUpTo) {
    for (auto it = _textures.begin(); it != _textures.end();) {
        // A count of 1 is the cache's own handle. The ask number spares textures just handed out
        // that nobody has retained yet: with askedUpTo 10, an entry last asked for in call 11
        // stays.
        if (it->second.texture->getReferenceCount() == 1 && it->second.asked <= askedUpTo)
            it = _textures.erase(it);
        else
            ++it;
    }
}

void TextureCache::dropUndrawnPixels() {
    for (const std::string& key : _madeBefore) {
        auto it = _textures.find(key);
        if (it != _textures.end()) it->second.texture->dropPendingPixels();
    }
    _madeBefore.swap(_madeNow);
    // After the swap this holds the names just dealt with.
    _madeNow.clear();
}

std::size_t TextureCache::getStoredBytes() const {
    std::size_t bytes = 0;
    for (const auto& [key, entry] : _textures) bytes += entry.texture->getStoredBytes();
    return bytes;
}

// --- placeholder table ---------------------------------------------------------

void TextureCache::resetPlaceholderTable() {
    // A false flag makes the next lookup read the packaged table again, unless the caller sets it.
    // _exactIndex holds positions in _exact, so the two must be cleared together.
    _tableLoaded = false;
    _exact.clear();
    _patterns.clear();
    _exactIndex.clear();
}

void TextureCache::setPlaceholderTable(const std::string& text) {
    resetPlaceholderTable();
    // Set even if no line turns out usable, so ensureTable does not replace this text with the
    // packaged table.
    _tableLoaded = true;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // getline leaves the carriage return of a CRLF line, which would otherwise end up in the
        // last column.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        auto cols = splitTabs(line);
        PlaceholderEntry e;
        if (cols.size() < 3 || !parseSize(cols[1], e.width) || !parseSize(cols[2], e.height)) {
            // A heading that starts with "name" is passed over silently on the first line only;
            // comment and blank lines count towards the number.
            if (number > 1 || cols.empty() || cols[0] != "name")
                logTag("texture", "placeholder table line %d skipped: \"%s\"", number, line.c_str());
            continue;
        }
        e.name = cols[0];
        // Joins the remaining columns with tabs again, because makePlaceholderImage splits the
        // rule at them. A row "door", 64, 32, "disc", "coarse 2" keeps the last two as its rule.
        for (std::size_t i = 3; i < cols.size(); ++i) {
            if (i > 3) e.rule += '\t';
            e.rule += cols[i];
        }
        if (e.name.find("%d") != std::string::npos) {
            // Patterns keep the order of the table, and placeholderFor takes the first that fits,
            // so narrower ones belong higher up.
            _patterns.push_back(std::move(e));
        } else {
            // A later line for the same name replaces the earlier one.
            auto found = _exactIndex.find(e.name);
            if (found != _exactIndex.end()) {
                _exact[found->second] = std::move(e);
            } else {
                // Stores the position the entry is about to take; this must come before the move
                // below empties its name.
                _exactIndex[e.name] = _exact.size();
                _exact.push_back(std::move(e));
            }
        }
    }
}

void TextureCache::loadPlaceholderTable(const std::string& path) {
    std::string text;
    if (!FileUtils::getInstance()->readFile(path, text)) {
        // An unreadable table counts as a loaded empty one, so it is not read again for each
        // missing picture.
        resetPlaceholderTable();
        _tableLoaded = true;
        return;
    }
    setPlaceholderTable(text);
}

void TextureCache::ensureTable() {
    if (_tableLoaded) return;
    std::string path = FileUtils::getInstance()->fullPathForFilename(kPlaceholderTableName);
    if (path.empty()) {
        // Same here: without a table the search is made once, and lookups use the default size.
        _tableLoaded = true;
        return;
    }
    loadPlaceholderTable(path);
}

// An exact name beats a pattern, and a name that fits neither gets a square of the default size
// with no rule. The result is a copy, and one from a pattern still carries "%d" in its name, so
// use the requested name for drawing.
PlaceholderEntry TextureCache::placeholderFor(const std::string& name) {
    ensureTable();
    auto it = _exactIndex.find(name);
    if (it != _exactIndex.end()) return _exact[it->second];
    for (const auto& p : _patterns)
        if (matchPattern(p.name.c_str(), name.c_str())) return p;
    PlaceholderEntry e;
    e.name = name;
    e.width = e.height = kDefaultPlaceholderSize;
    return e;
}

// Reads the rule's clauses first, then sizes the storage, fills it, writes the name and finally
// cuts shapes out. Clauses can come in any order because cutting waits for the end, though a later
// colour or coarse value replaces an earlier one. The pixels have straight alpha, and the same
// arguments must keep giving the same size, since getName checks a remade picture against its
// storage.
Image TextureCache::makePlaceholderImage(const std::string& name, int width, int height,
                                         const std::string& rule) {
    Image image;
    image.width = std::max(1, width);
    image.height = std::max(1, height);
    int coarse = 1;  // stored at 1/coarse of the size each way; clauses still measure the full size
    // The three low bytes each pick one channel: a byte of 200 gives 160 + 200 % 96 = 168.
    const uint32_t h = fnv1a(name);
    // 160..255 inside; the border is 32 darker, so nothing drops below 128.
    uint8_t fill[3] = {static_cast<uint8_t>(160 + (h & 0xff) % 96),
                       static_cast<uint8_t>(160 + ((h >> 8) & 0xff) % 96),
                       static_cast<uint8_t>(160 + ((h >> 16) & 0xff) % 96)};
    uint8_t alpha = 255;
    // A colour given by the rule also switches off the border and the name.
    bool fixedColour = false;
    const auto setColour = [&](int r, int g, int b, int a) {
        fill[0] = static_cast<uint8_t>(std::clamp(r, 0, 255));
        fill[1] = static_cast<uint8_t>(std::clamp(g, 0, 255));
        fill[2] = static_cast<uint8_t>(std::clamp(b, 0, 255));
        alpha = static_cast<uint8_t>(std::clamp(a, 0, 255));
        fixedColour = true;
    };

    // An oval in picture pixels (rows run down): its centre and half axes.
    struct Oval {
        float x, y, rx, ry;
        // Divides by the half axes, so they must be above zero; the clauses below push no other
        // ovals.
        bool contains(float px, float py) const {
            const float ox = (px - x) / rx, oy = (py - y) / ry;
            return ox * ox + oy * oy <= 1;
        }
    };
    const float cx = image.width / 2.0f, cy = image.height / 2.0f;
    std::vector<Oval> holes;  // cleared inside
    std::vector<Oval> shown;  // cleared outside
    int nameOval = -1;        // the name goes where the last "oval" shows, else across the picture
    // Rectangles in picture pixels (rows run down), cleared outside.
    struct Box {
        int x0, y0, x1, y1;
        bool contains(float px, float py) const { return px >= x0 && px < x1 && py >= y0 && py < y1; }
    };
    std::vector<Box> rects;
    bool transparent = false;
    // Each tab-separated column is one clause; a pixel that any clause cuts is clear.
    std::istringstream columns(rule);
    std::string clause;
    // Unknown clause names are ignored, and a shape whose numbers are missing or not positive is
    // dropped.
    while (std::getline(columns, clause, '\t')) {
        std::istringstream words(clause);
        std::string kind;
        words >> kind;
        if (kind == "fill") {
            int r = 0, g = 0, b = 0;
            if (words >> r >> g >> b) setColour(r, g, b, 255);
        } else if (kind == "ellipse") {
            // The oval counts even when no colour follows; the four numbers are optional, but only
            // work as a full set.
            shown.push_back({cx, cy, cx, cy});
            int r = 0, g = 0, b = 0, a = 0;
            if (words >> r >> g >> b >> a) setColour(r, g, b, a);
        } else if (kind == "round-hole") {
            float diameter = 0;
            if (words >> diameter && diameter > 0) holes.push_back({cx, cy, diameter / 2, diameter / 2});
        } else if (kind == "oval-hole" || kind == "oval") {
            // W x H centred DX right of and DY above the picture's centre (a
            // face's eyes, say, or hair drawn well away from where it is placed).
            float w = 0, hh = 0, dx = 0, dy = 0;
            if (words >> w >> hh >> dx >> dy && w > 0 && hh > 0) {
                // DY points up while rows run down, hence the minus. In a 100x100 picture "oval 20
                // 10 30 25" is centred at 80,25 with half axes 10 and 5.
                const Oval oval{cx + dx, cy - dy, w / 2, hh / 2};
                if (kind == "oval-hole") {
                    holes.push_back(oval);
                } else {
                    nameOval = static_cast<int>(shown.size());
                    shown.push_back(oval);
                }
            }
        } else if (kind == "disc") {
            const float radius = std::min(image.width, image.height) / 2.0f;
            shown.push_back({cx, cy, radius, radius});
        } else if (kind == "transparent") {
            transparent = true;
        } else if (kind == "coarse") {
            int n = 0;
            // The cap bounds the cutting pass, which tests coarse x coarse points for each texel.
            if (words >> n && n > 1) coarse = std::min(n, 64);
        } else if (kind == "rect") {
            // W x H with its lower-left corner X right of and Y above the picture's.
            int x = 0, y = 0, w = 0, hh = 0;
            if (words >> x >> y >> w >> hh && w > 0 && hh > 0) {
                const int x0 = std::clamp(x, 0, image.width), x1 = std::clamp(x + w, 0, image.width);
                // Turns the lower-left origin into rows from the top: in a picture 100 high, "rect
                // 10 20 30 40" covers columns 10 to 40 and rows 40 to 80. A rectangle wholly
                // outside becomes empty, and since it then holds no pixel, the whole picture is
                // cleared.
                const int y0 = std::clamp(image.height - (y + hh), 0, image.height);
                const int y1 = std::clamp(image.height - y, 0, image.height);
                rects.push_back({x0, y0, x1, y1});
                // The latest rectangle takes the name back from an earlier oval; a later oval can
                // claim it again.
                nameOval = -1;
            }
        }
    }
    // From here on the image is its storage; a coarse one gets neither
    // border nor name, which would be lost at that size.
    image.width = (image.width + coarse - 1) / coarse;
    image.height = (image.height + coarse - 1) / coarse;
    image.pixels.resize(static_cast<size_t>(image.width) * image.height * 4);
    const int border = fixedColour || coarse > 1 ? 0 : 2;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            bool edge = x < border || y < border || x >= image.width - border || y >= image.height - border;
            uint8_t* p = &image.pixels[(static_cast<size_t>(y) * image.width + x) * 4];
            // The darker edge cannot wrap below zero: a border exists only with hashed colours,
            // which start at 160. With a rule's own colour the border is 0 and edge is false
            // throughout.
            for (int c = 0; c < 3; ++c) p[c] = edge ? static_cast<uint8_t>(fill[c] - 32) : fill[c];
            p[3] = alpha;
        }
    }
    if (!fixedColour && coarse == 1) {
        NameBox box{border, border, image.width - 2 * border, image.height - 2 * border};
        if (!rects.empty() && nameOval < 0) {
            const Box& r = rects.back();
            // Cuts the rectangle to the area inside the border; the outer max turns a negative
            // overlap into zero, which drawName then ignores.
            box = {std::max(border, r.x0), std::max(border, r.y0),
                   std::max(0, std::min(image.width - border, r.x1) - std::max(border, r.x0)),
                   std::max(0, std::min(image.height - border, r.y1) - std::max(border, r.y0))};
        } else if (nameOval >= 0) {
            // About the largest box inside the oval, kept within the border.
            const Oval& o = shown[static_cast<std::size_t>(nameOval)];
            // A corner at 0.7 of both half axes gives 0.49 + 0.49 = 0.98, just inside the oval's
            // limit of 1.
            const float halfW = o.rx * 0.7f, halfH = o.ry * 0.7f;
            const int x0 = std::max(border, static_cast<int>(o.x - halfW));
            const int y0 = std::max(border, static_cast<int>(o.y - halfH));
            const int x1 = std::min(image.width - border, static_cast<int>(o.x + halfW));
            const int y1 = std::min(image.height - border, static_cast<int>(o.y + halfH));
            box = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
        }
        drawName(image, name, border, box);
    }
    // Cut after the name is written, so no text lands in a hole.
    const auto clearAt = [&](float px, float py) {
        // Holes add up, but shown shapes narrow each other: a pixel must lie inside every oval and
        // rectangle listed, so two ovals that do not overlap leave nothing.
        bool clear = transparent;
        for (const Oval& hole : holes) clear = clear || hole.contains(px, py);
        for (const Oval& oval : shown) clear = clear || !oval.contains(px, py);
        for (const Box& r : rects) clear = clear || !r.contains(px, py);
        return clear;
    };
    // A coarse texel keeps the share of its coarse x coarse picture pixels that
    // stay, so a cut edge stays smooth when stretched rather than stepped.
    const int samples = coarse * coarse;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            // Tests the centre of each picture pixel under the texel. Without a coarse clause that
            // is a single test, so kept is 0 or 1 and the partial case below does not arise.
            int kept = 0;
            for (int sy = 0; sy < coarse; ++sy)
                for (int sx = 0; sx < coarse; ++sx)
                    kept += clearAt(x * coarse + sx + 0.5f, y * coarse + sy + 0.5f) ? 0 : 1;
            uint8_t* p = &image.pixels[(static_cast<size_t>(y) * image.width + x) * 4];
            // Clears colour as well as alpha, so the texel is all zero.
            if (kept == 0)
                std::fill(p, p + 4, uint8_t{0});
            else if (kept < samples)
                p[3] = static_cast<uint8_t>((p[3] * kept + samples / 2) / samples);
        }
    }
    return image;
}

}  // namespace vx

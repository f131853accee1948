#pragma once
// Textures by file. A bare name is packaged art (FileUtils' asset roots); a
// full path is used as given (writable folder, host pictures).
//
// Missing art: a bare name that no asset root holds becomes a generated
// placeholder (unless strict mode is on): opaque, bright (every channel at
// least 128, so tinted pixel checks still see colour), coloured from a hash of
// the name, with a 2-pixel darker border and the name written on it. Its size
// comes from the placeholder table ("placeholder-sizes.tsv" among the asset
// roots), else 96 x 96. Each name is logged once. A full path is never replaced:
// missing means null. Real art in an asset root always wins.
//
// Placeholder table: one entry a line, tab-separated
//     name  width  height  [rule ...]
// '#' starts a comment line; a line whose width is not a number (the header)
// is skipped. "%d" in a name matches any run of digits. An exact name wins over
// patterns; patterns are tried in file order. Columns after the height are
// kept as the entry's rule, tab-separated (the pixel rules below).
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"

namespace vx {

struct PlaceholderEntry {
    std::string name;  // as written, maybe with %d
    int width = 0, height = 0;
    std::string rule;  // the remaining columns, tab-separated
};

class TextureCache {
  public:
    static TextureCache* getInstance();

    static constexpr int kDefaultPlaceholderSize = 96;
    static constexpr const char* kPlaceholderTableName = "placeholder-sizes.tsv";
    // Appended to a file's path to key its premultiplied load.
    static constexpr const char* kPremultipliedKeySuffix = "#premultiplied";

    // The cached texture, loading it on first use; null when it cannot be had.
    // A file that stores its colours premultiplied already (an atlas page
    // marked so) is kept apart from a straight load of the same file, so
    // neither is premultiplied twice nor left straight.
    Texture2D* addImage(const std::string& file, bool premultipliedFile = false);
    // Cached only: by the name given to addImage or by the resolved full path.
    Texture2D* getTextureForKey(const std::string& key) const;
    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& key);
    // The next addImage of any name reads the disk again. Textures that sprites
    // still hold stay valid for them.
    void removeAllTextures();
    // Drops the textures that nothing but the cache holds. With a mark (an
    // ask count taken earlier), those asked for after it stay: a picture read
    // just now may still be on its way to a sprite through a plain pointer.
    void removeUnusedTextures(uint64_t askedUpTo = UINT64_MAX);
    std::size_t getTextureCount() const { return _textures.size(); }
    // How many times addImage has been called so far (a mark for the above).
    uint64_t getAskCount() const { return _asks; }
    // Bytes of pixel storage the cached textures take (flat ones count one texel).
    std::size_t getStoredBytes() const;
    // Once a frame, after its draw: a placeholder not drawn by the end of the
    // frame after the one it was made in gives its pixels back (a hidden
    // piece, a button's pressed look); they are made again for its first draw.
    void dropUndrawnPixels();

    // Strict: a missing packaged picture gives null, like a missing full path.
    void setStrict(bool strict) { _strict = strict; }
    bool isStrict() const { return _strict; }

    // The table is read from the asset roots when first needed; these replace it.
    void loadPlaceholderTable(const std::string& path);
    void setPlaceholderTable(const std::string& text);
    // Forgets the table so the next placeholder reads it again.
    void resetPlaceholderTable();
    // Size of the placeholder for a name (the table, else the default) and its rule.
    PlaceholderEntry placeholderFor(const std::string& name);
    // The picture the placeholder of this name and size shows (straight alpha).
    // A rule shapes the picture where the game relies on its pixels, or where
    // a plain box would read wrong in the scene:
    //   "round-hole D"  a transparent disc of diameter D at the centre
    //   "oval-hole W H DX DY"  a transparent oval W x H centred DX right of and
    //                   DY above the centre (design units, y up)
    //   "oval W H DX DY"  only that oval shows (the name is written in it), for
    //                   a part drawn well away from the point it is placed at
    //   "disc"          only the inscribed disc is opaque
    //   "ellipse R G B A"  only the inscribed ellipse shows, flat in that colour
    //                   at alpha A (no name written; a shadow, say); without the
    //                   colour, the inscribed ellipse in the name's colour
    //   "transparent"   fully transparent
    //   "fill R G B"    that colour instead of the name's (no name written)
    //   "coarse N"      made at 1/N of the size each way, with no border or
    //                   name; the texture keeps the full size and stretches
    //                   it (a large frame that needs no detail)
    // Each tab-separated column is one clause and they add up: a colour from one,
    // cuts from the others; a pixel any clause cuts is clear. Unknown clauses are
    // ignored (other readers, e.g. particles, use the column too).
    static Image makePlaceholderImage(const std::string& name, int width, int height,
                                      const std::string& rule = "");

  private:
    TextureCache() = default;
    void ensureTable();
    Texture2D* makePlaceholder(const std::string& name);

    struct Entry {
        RefPtr<Texture2D> texture;
        uint64_t asked = 0;  // the ask count when addImage last returned it
    };
    Texture2D* keep(const std::string& key, Texture2D* texture);

    // key: the full path of a loaded file, or the bare name of a placeholder
    std::unordered_map<std::string, Entry> _textures;
    uint64_t _asks = 0;
    bool _strict = false;
    bool _tableLoaded = false;
    std::vector<PlaceholderEntry> _exact, _patterns;
    std::unordered_map<std::string, std::size_t> _exactIndex;
    std::unordered_set<std::string> _logged;
    // Placeholders made this frame and in the one before, by key.
    std::vector<std::string> _madeNow, _madeBefore;
};

}  // namespace vx

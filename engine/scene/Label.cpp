/*
 * Lays out text, draws it into one picture on the CPU and shows that as a single textured quad. A
 * setter that changes the look ends in updateContent, which finds a font file, wraps the text,
 * sets the content size, blends outline and fill line by line into an Image and makes a new
 * texture from it. Text and outline colours are baked into those pixels, while the node's own
 * colour and opacity go into the quad's vertices through updateColor. draw only transforms the
 * finished quad and hands it to the renderer.
 */
#include "engine/scene/Label.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <new>
#include <set>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Fonts.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"

namespace vx {

namespace {

// The whole line is the key, so rebuilding a label again and again repeats no message, while
// another font name still gets its own.
void logOnce(const std::string& line) {
    static std::set<std::string> logged;
    if (logged.insert(line).second) logTag("label", "%s", line.c_str());
}

bool existsReadable(const std::string& path) {
    return FileUtils::getInstance()->isFileExist(path);
}

// Length in bytes of the UTF-8 sequence starting with this byte (1 for stray bytes).
std::size_t utf8Length(unsigned char lead) {
    // Tested from the highest range down: 0xE2 gives 3, and a continuation byte such as 0x80 falls
    // through to 1.
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

// Measures with the font's current style and outline, so both must be set on the font before wrap
// or width is called.
struct Layout {
    TTF_Font* font;
    int width(const std::string& text) const {
        int w = 0, h = 0;
        // A failed measurement counts as width 0, which the wrapping takes as "fits".
        if (text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
        return w;
    }

    // Greedy word wrap; a word wider than the line is broken between characters.
    std::vector<std::string> wrap(const std::string& text, int maxWidth) const {
        // Each newline ends a line and empty ones are kept: "a\n\nb" gives three lines, and a
        // trailing newline adds an empty last one.
        std::vector<std::string> lines;
        std::size_t start = 0;
        while (true) {
            std::size_t end = text.find('\n', start);
            std::string paragraph =
                text.substr(start, end == std::string::npos ? std::string::npos : end - start);
            if (!paragraph.empty() && paragraph.back() == '\r') paragraph.pop_back();
            wrapParagraph(paragraph, maxWidth, lines);
            if (end == std::string::npos) break;
            start = end + 1;
        }
        return lines;
    }

    // Appends at least one line, even for an empty paragraph. A maxWidth of 0 or less means no
    // wrapping.
    void wrapParagraph(const std::string& paragraph, int maxWidth, std::vector<std::string>& lines) const {
        if (maxWidth <= 0) {
            lines.push_back(paragraph);
            return;
        }
        std::string current;
        bool first = true;
        std::size_t start = 0;
        while (true) {
            std::size_t end = paragraph.find(' ', start);
            std::string word =
                paragraph.substr(start, end == std::string::npos ? std::string::npos : end - start);
            // Two spaces in a row yield an empty word between them, so joining with " " restores
            // both spaces; only the space at a line break is dropped.
            std::string candidate = first ? word : current + " " + word;
            if (first || width(candidate) <= maxWidth) {
                current = std::move(candidate);
            } else {
                lines.push_back(current);
                current = word;
            }
            first = false;
            // Break what still does not fit between characters.
            while (width(current) > maxWidth) {
                // cut grows by whole UTF-8 sequences to the longest prefix that fits. If two
                // characters of "abcd" fit, "ab" becomes a line and "cd" is measured again. The
                // first character is taken even when too wide, so the loop moves on.
                std::size_t cut = 0;
                for (std::size_t i = 0; i < current.size();) {
                    std::size_t next = std::min(current.size(), i + utf8Length(current[i]));
                    if (cut > 0 && width(current.substr(0, next)) > maxWidth) break;
                    cut = i = next;
                }
                // A lone character wider than the line stays in current; cutting it off would
                // leave an empty rest that is pushed as an extra line.
                if (cut >= current.size()) break;
                lines.push_back(current.substr(0, cut));
                current.erase(0, cut);
            }
            if (end == std::string::npos) break;
            start = end + 1;
        }
        lines.push_back(current);
    }
};

// Straight-alpha "over" of a coverage mask in one colour.
void composite(Image& image, SDL_Surface* coverage, int x0, int y0, const Color4B& color) {
    // RGBA32 means the bytes lie in the order R, G, B, A on any machine, so the coverage is at
    // offset 3 below.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(coverage, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return;
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        // Pixels outside the image are skipped, so callers may pass negative or overhanging
        // positions.
        const int iy = y0 + y;
        if (iy < 0 || iy >= image.height) continue;
        const uint8_t* src =
            static_cast<const uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            const int ix = x0 + x;
            if (ix < 0 || ix >= image.width) continue;
            const float sa = src[x * 4 + 3] / 255.0f * (color.a / 255.0f);
            // Besides saving work, this keeps oa above zero for the division below.
            if (sa <= 0) continue;
            uint8_t* dst = &image.pixels[(static_cast<std::size_t>(iy) * image.width + ix) * 4];
            const float da = dst[3] / 255.0f;
            // White at coverage 128 over opaque black gives sa = 0.502 and oa = 1, so each channel
            // becomes 128 and alpha 255. Over a clear pixel, da = 0 and the colour is taken
            // unchanged.
            const float oa = sa + da * (1 - sa);
            const uint8_t sc[3] = {color.r, color.g, color.b};
            for (int c = 0; c < 3; ++c)
                dst[c] = static_cast<uint8_t>(std::lround((sc[c] * sa + dst[c] * da * (1 - sa)) / oa));
            dst[3] = static_cast<uint8_t>(std::lround(oa * 255));
        }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
}

}  // namespace

Label::Label() {
    _anchorPoint = Vec2(0.5f, 0.5f);
}
Label::~Label() = default;

Label* Label::create() {
    return autoreleasedIfInit(new (std::nothrow) Label(), [](Label* l) { return l->init(); });
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment h, TextVAlignment v) {
    return autoreleasedIfInit(new (std::nothrow) Label(), [&](Label* l) {
        return l->init(text, fontFile, fontSize, dimensions, h, v, false);
    });
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                   const Size& dimensions, TextHAlignment h, TextVAlignment v) {
    return autoreleasedIfInit(new (std::nothrow) Label(), [&](Label* l) {
        return l->init(text, fontName, fontSize, dimensions, h, v, true);
    });
}

bool Label::init() {
    return init("", "", 12, Size(), TextHAlignment::LEFT, TextVAlignment::TOP, true);
}

// The fields are set directly, not through the setters, so the text is rendered once.
bool Label::init(const std::string& text, const std::string& font, float fontSize, const Size& dimensions,
                 TextHAlignment hAlignment, TextVAlignment vAlignment, bool systemFont) {
    if (!Node::init()) return false;
    _text = text;
    _fontName = font;
    _systemFont = systemFont;
    _fontSize = fontSize;
    _dimensions = dimensions;
    _hAlignment = hAlignment;
    _vAlignment = vAlignment;
    updateContent();
    return true;
}

namespace {

struct ResolvedFont {
    std::string path;
    bool boldFace = false;  // the file is a bold face; no synthetic emboldening needed
    bool packaged = false;  // found among the files, not chosen in its place
};

// The font's name as the stand-in table writes it: no folder, no ".ttf"/".otf".
std::string bareFontName(const std::string& font) {
    // Without a slash, npos + 1 wraps to 0 and the whole name is kept. "fonts/Foo.TTF" gives
    // "Foo", while a dot before any other ending stays part of the name.
    std::string name = font.substr(font.find_last_of('/') + 1);
    const std::size_t dot = name.find_last_of('.');
    if (dot != std::string::npos) {
        std::string ext = name.substr(dot);
        std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
        if (ext == ".ttf" || ext == ".otf") name.erase(dot);
    }
    return name;
}

// Compares without regard to ASCII case; the casts are needed because tolower is undefined for
// negative char values.
bool sameName(const std::string& a, const char* b) {
    const std::size_t n = std::strlen(b);
    if (a.size() != n) return false;
    for (std::size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

ResolvedFont resolveFontFile(const std::string& font, bool systemFont, bool bold) {
    FileUtils* files = FileUtils::getInstance();
    if (!font.empty()) {
        std::vector<std::string> candidates;
        if (systemFont) {
            candidates = {font + ".ttf", "fonts/" + font + ".ttf"};
        } else {
            candidates = {font};
            if (!files->isAbsolutePath(font)) candidates.push_back("fonts/" + font);
        }
        for (const std::string& c : candidates) {
            std::string path = files->fullPathForFilename(c);
            // boldFace is false here whatever the file's name says, so enableBold emboldens a
            // packaged font synthetically.
            if (!path.empty() && existsReadable(path)) return {path, false, true};
        }
    }
    const bool boldFace = bold || font.find("Bold") != std::string::npos;
    const char* standIn = boldFace ? Label::kDefaultBoldFont : Label::kDefaultFont;
    bool standInIsBold = boldFace;
    const std::string name = bareFontName(font);
    // A match in the table replaces the default chosen above and counts as a bold face, even if
    // bold was not asked for.
    for (const Label::FontStandIn& s : Label::kFontStandIns) {
        if (sameName(name, s.name)) {
            standIn = s.file;
            standInIsBold = true;
            break;
        }
    }
    if (existsReadable(standIn)) return {standIn, standInIsBold, false};
    const char* fallback = boldFace ? Label::kFallbackBoldFont : Label::kFallbackFont;
    if (existsReadable(fallback)) return {fallback, boldFace, false};
    // Reached for bold text when no bold fallback exists; boldFace stays false so that
    // updateContent emboldens the regular face.
    if (existsReadable(Label::kFallbackFont)) return {Label::kFallbackFont, false, false};
    return {};
}

}  // namespace

std::string Label::resolveFont(const std::string& font, bool systemFont, bool bold) {
    return resolveFontFile(font, systemFont, bold).path;
}

void Label::setString(const std::string& text) {
    // Unchanged values return early here and in most setters below, because updateContent renders
    // the whole text and makes a new texture.
    if (text == _text) return;
    _text = text;
    updateContent();
}

void Label::setTextColor(const Color4B& color) {
    if (color == _textColor) return;
    _textColor = color;
    updateContent();
}

void Label::setAlignment(TextHAlignment h) {
    setAlignment(h, _vAlignment);
}

void Label::setAlignment(TextHAlignment h, TextVAlignment v) {
    if (h == _hAlignment && v == _vAlignment) return;
    _hAlignment = h;
    _vAlignment = v;
    updateContent();
}

void Label::setHorizontalAlignment(TextHAlignment h) {
    setAlignment(h, _vAlignment);
}
void Label::setVerticalAlignment(TextVAlignment v) {
    setAlignment(_hAlignment, v);
}

void Label::setDimensions(float width, float height) {
    // Negative sizes become 0, which means that side follows the text.
    Size size(std::max(0.0f, width), std::max(0.0f, height));
    if (size == _dimensions) return;
    _dimensions = size;
    updateContent();
}

void Label::enableOutline(const Color4B& color, int width) {
    _outlineColor = color;
    _outlineWidth = std::max(0, width);
    updateContent();
}

void Label::disableEffect() {
    if (_outlineWidth == 0) return;
    _outlineWidth = 0;
    updateContent();
}

void Label::enableBold() {
    if (_bold) return;
    _bold = true;
    updateContent();
}

void Label::setFontSize(float size) {
    if (size == _fontSize) return;
    _fontSize = size;
    updateContent();
}

// Rebuilds everything derived from the fields. The content size is set even when there is nothing
// to draw, so layout code can rely on it.
void Label::updateContent() {
    const ResolvedFont resolved = resolveFontFile(_fontName, _systemFont, _bold);
    _fontPath = resolved.path;
    if (_fontPath.empty()) logOnce("no font for \"" + _fontName + "\" and no fallback font installed");

    // Rounded to whole points and at least 1: 12.5 becomes 13.
    const int pointSize = std::max(1, static_cast<int>(std::lround(_fontSize)));
    TTF_Font* font = _fontPath.empty() ? nullptr : openFont(_fontPath, pointSize, "label");
    if (!resolved.packaged && !_fontPath.empty() && !_fontName.empty())
        logOnce("font \"" + _fontName + "\" is not packaged; using " + _fontPath);

    std::vector<std::string> lines;
    int pitch = 0, blockWidth = 0;
    if (font) {
        // A real bold face needs no synthetic emboldening.
        const bool synthetic = _bold && !resolved.boldFace;
        // Style and outline are state kept in the font handle, so both are set before anything is
        // measured.
        TTF_SetFontStyle(font, synthetic ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
        TTF_SetFontOutline(font, 0);
        Layout layout{font};
        // The outline takes room on both sides: a width of 200 with outline 2 wraps at 196. The
        // minimum is 1 because 0 would switch wrapping off.
        const int wrapWidth =
            _dimensions.width > 0 ? std::max(1, static_cast<int>(_dimensions.width) - 2 * _outlineWidth) : 0;
        // wrap returns one empty line for empty text, so it is skipped here to get a line count of
        // 0.
        if (!_text.empty()) lines = layout.wrap(_text, wrapWidth);
        // With a line skip of 20 and an outline of 2 the pitch is 24, so three lines make a block
        // 72 high.
        pitch = TTF_FontLineSkip(font) + 2 * _outlineWidth;
        for (const std::string& line : lines)
            blockWidth = std::max(blockWidth, layout.width(line) + 2 * _outlineWidth);
    }
    _lineCount = static_cast<int>(lines.size());
    const int blockHeight = pitch * _lineCount;

    const float boxW = _dimensions.width > 0 ? _dimensions.width : static_cast<float>(blockWidth);
    const float boxH = _dimensions.height > 0 ? _dimensions.height : static_cast<float>(blockHeight);
    setContentSize(Size(boxW, boxH));

    Image image;
    image.width = static_cast<int>(std::ceil(boxW));
    image.height = static_cast<int>(std::ceil(boxH));
    // Dropped before the early return, so a label whose text was cleared stops showing its old
    // picture.
    _texture = nullptr;
    if (!font || lines.empty() || image.empty()) {
        updateColor();
        return;
    }
    image.pixels.assign(static_cast<std::size_t>(image.width) * image.height * 4, 0);

    // May go negative when the block is taller than the box: 72 in 40 gives -16 centred and -32 at
    // the bottom, and composite clips the overhang.
    int top = 0;
    if (_vAlignment == TextVAlignment::CENTER) top = (image.height - blockHeight) / 2;
    if (_vAlignment == TextVAlignment::BOTTOM) top = image.height - blockHeight;
    const SDL_Color white{255, 255, 255, 255};
    for (int i = 0; i < _lineCount; ++i) {
        const std::string& line = lines[static_cast<std::size_t>(i)];
        // An empty line draws nothing but keeps its slot, as y comes from the line index.
        if (line.empty()) continue;
        TTF_SetFontOutline(font, 0);
        SDL_Surface* fill = TTF_RenderUTF8_Blended(font, line.c_str(), white);
        if (!fill) continue;
        const int lineWidth = fill->w + 2 * _outlineWidth;
        int x = 0;
        if (_hAlignment == TextHAlignment::CENTER) x = (image.width - lineWidth) / 2;
        if (_hAlignment == TextHAlignment::RIGHT) x = image.width - lineWidth;
        const int y = top + i * pitch;
        // The outline goes in first so that the fill covers its middle. Its surface reaches
        // _outlineWidth further out on each side, hence the same shift for the fill below.
        if (_outlineWidth > 0) {
            TTF_SetFontOutline(font, _outlineWidth);
            if (SDL_Surface* outline = TTF_RenderUTF8_Blended(font, line.c_str(), white)) {
                composite(image, outline, x, y, _outlineColor);
                SDL_FreeSurface(outline);
            }
            TTF_SetFontOutline(font, 0);
        }
        composite(image, fill, x + _outlineWidth, y + _outlineWidth, _textColor);
        SDL_FreeSurface(fill);
    }

    _texture = Texture2D::createWithImage(image);
    // Anchored to the top of the box, where the layout starts.
    _textRect = Rect(0, boxH - static_cast<float>(image.height), static_cast<float>(image.width),
                     static_cast<float>(image.height));
    // A box 50.5 high has a 51-pixel image, so the quad runs from -0.5 to 50.5: the odd part hangs
    // below the box and pixels keep their size.
    const float x0 = _textRect.getMinX(), y0 = _textRect.getMinY();
    const float x1 = _textRect.getMaxX(), y1 = _textRect.getMaxY();
    _quad.bl.position = Vec2(x0, y0);
    _quad.br.position = Vec2(x1, y0);
    _quad.tl.position = Vec2(x0, y1);
    _quad.tr.position = Vec2(x1, y1);
    // Row 0 of the image is the top of the text, so v = 0 belongs to the upper corners although y
    // points up.
    _quad.tl.texCoord = {0, 0};
    _quad.tr.texCoord = {1, 0};
    _quad.bl.texCoord = {0, 1};
    _quad.br.texCoord = {1, 1};
    updateColor();
}

// Touches only the vertices, so a change of node colour or opacity needs no new rendering of the
// text. Opacity 128 turns a channel of 255 into 128.
void Label::updateColor() {
    const Color4B c = premultipliedColor(_displayedColor, _displayedOpacity);
    _quad.tl.color = _quad.bl.color = _quad.tr.color = _quad.br.color = c;
}

void Label::draw(Renderer& renderer, const AffineTransform& m) {
    if (!_texture) return;
    // A copy is transformed; _quad stays in the label's own space for the next draw.
    Quad q = _quad;
    q.bl.position = m.apply(_quad.bl.position);
    q.br.position = m.apply(_quad.br.position);
    q.tl.position = m.apply(_quad.tl.position);
    q.tr.position = m.apply(_quad.tr.position);
    renderer.addQuads(_texture.get(), _blend, nullptr, &q, 1);
}

}  // namespace vx

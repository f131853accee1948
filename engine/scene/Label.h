#pragma once
// A line or block of text drawn like a sprite: the text is rendered with
// SDL2_ttf into a texture (premultiplied) and shown as one quad with the
// node's displayed colour and opacity.
//
// Fonts: a TrueType file is looked up through FileUtils (as given, then under
// "fonts/"); system fonts are looked up the same way by name with ".ttf". A
// font the game names but that is not packaged is drawn with an installed face
// of the same character and width class (kFontStandIns, matched by the name
// without folder and extension, ignoring case); any other name with DejaVu
// Sans Condensed (its bold face for bold labels and for font names that say
// "Bold"), so texts keep about the width they were laid out for and pixels stay
// the same on every machine. When that face is not installed, DejaVu Sans (or
// DejaVu Sans Bold) is used instead. Each name's choice is logged once.
//
// Size: without dimensions the content size is the rendered text (widest line
// by the lines' height). With dimensions the content size is the box: text
// wraps at the box width (a width of 0 never wraps), is aligned inside the box
// and cut off at its edges (a height of 0 grows with the text).
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/Texture2D.h"
#include "engine/render/Types.h"
#include "engine/scene/Node.h"

namespace vx {

class Renderer;

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

class Label : public Node {
  public:
    struct FontStandIn {
        const char* name;  // as the game names it, without ".ttf"
        const char* file;  // always a bold face
    };
    static constexpr FontStandIn kFontStandIns[] = {
        {"Marker Felt", "/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf"},
        {"Arial Rounded MT Bold", "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf"},
    };
    static constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed.ttf";
    static constexpr const char* kDefaultBoldFont =
        "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf";
    // When neither the stand-in nor the default face is installed.
    static constexpr const char* kFallbackFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kFallbackBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    static Label* create();
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size(),
                                TextHAlignment hAlignment = TextHAlignment::LEFT,
                                TextVAlignment vAlignment = TextVAlignment::TOP);
    static Label* createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                       const Size& dimensions = Size(),
                                       TextHAlignment hAlignment = TextHAlignment::LEFT,
                                       TextVAlignment vAlignment = TextVAlignment::TOP);

    bool init() override;
    bool init(const std::string& text, const std::string& font, float fontSize, const Size& dimensions,
              TextHAlignment hAlignment, TextVAlignment vAlignment, bool systemFont);

    // UTF-8.
    void setString(const std::string& text);
    const std::string& getString() const { return _text; }

    // The colour the glyphs are rendered in; the node colour tints on top.
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return _textColor; }

    void setAlignment(TextHAlignment hAlignment);
    void setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment);
    void setHorizontalAlignment(TextHAlignment hAlignment);
    void setVerticalAlignment(TextVAlignment vAlignment);
    TextHAlignment getHorizontalAlignment() const { return _hAlignment; }
    TextVAlignment getVerticalAlignment() const { return _vAlignment; }

    // (0, 0): no box.
    void setDimensions(float width, float height);
    void setDimensions(const Size& size) { setDimensions(size.width, size.height); }
    const Size& getDimensions() const { return _dimensions; }
    void setWidth(float width) { setDimensions(width, _dimensions.height); }
    void setHeight(float height) { setDimensions(_dimensions.width, height); }

    // An outline of the given width in pixels around every glyph; a width of
    // 0 or less removes it.
    void enableOutline(const Color4B& color, int width = 1);
    void disableEffect();
    int getOutlineSize() const { return _outlineWidth; }
    void enableBold();
    bool isBold() const { return _bold; }

    void setFontSize(float size);
    float getFontSize() const { return _fontSize; }
    // The font as asked for, and the file actually used ("" when none could be opened).
    const std::string& getFontName() const { return _fontName; }
    const std::string& getResolvedFontPath() const { return _fontPath; }
    bool isSystemFont() const { return _systemFont; }

    void setBlendFunc(const BlendFunc& blend) { _blend = blend; }
    const BlendFunc& getBlendFunc() const { return _blend; }
    // The rendered text (null while there is nothing to show).
    Texture2D* getTexture() const { return _texture.get(); }
    int getLineCount() const { return _lineCount; }

    void updateColor() override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

    // The file a font name resolves to (what getResolvedFontPath reports).
    static std::string resolveFont(const std::string& font, bool systemFont, bool bold);

  protected:
    Label();
    ~Label() override;
    // Renders the text again and updates the content size.
    void updateContent();

  private:
    std::string _text;
    std::string _fontName;
    std::string _fontPath;
    bool _systemFont = true;
    float _fontSize = 12;
    Size _dimensions;
    TextHAlignment _hAlignment = TextHAlignment::LEFT;
    TextVAlignment _vAlignment = TextVAlignment::TOP;
    Color4B _textColor = Color4B::WHITE;
    Color4B _outlineColor = Color4B::BLACK;
    int _outlineWidth = 0;
    bool _bold = false;
    int _lineCount = 0;

    RefPtr<Texture2D> _texture;
    Rect _textRect;  // where the texture sits in node space
    Quad _quad;
    BlendFunc _blend = BlendFunc::ALPHA_PREMULTIPLIED;
};

}  // namespace vx

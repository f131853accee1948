#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/platform/FileUtils.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "tests/support/GLHarness.h"

using namespace vx;
using namespace vx::test;

namespace {

// Width and line height of a text as SDL_ttf measures it in the given face.
Size measured(const std::string& text, int pointSize, const std::string& face) {
    if (!TTF_WasInit()) TTF_Init();
    TTF_Font* font = TTF_OpenFont(face.c_str(), pointSize);
    EXPECT_NE(font, nullptr);
    if (!font) return {};
    int w = 0, h = 0;
    TTF_SizeUTF8(font, text.c_str(), &w, &h);
    Size size(static_cast<float>(w), static_cast<float>(TTF_FontLineSkip(font)));
    TTF_CloseFont(font);
    return size;
}

constexpr const char* kComicNeueBold = "/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf";
constexpr const char* kQuicksandBold = "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf";
constexpr const char* kSerif = "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf";

struct FontCase {
    const char* font;
    bool systemFont;
    bool bold;
    const char* expected;
};
// Names the case in test output (the default prints raw bytes).
inline void PrintTo(const FontCase& c, std::ostream* os) {
    *os << c.font << (c.bold ? " (bold)" : "");
}

class LabelFonts : public Harness, public ::testing::WithParamInterface<FontCase> {};

TEST_P(LabelFonts, UnpackagedFontsGetAnInstalledStandIn) {
    const FontCase& c = GetParam();
    Label* label = c.systemFont ? Label::createWithSystemFont("Privacy Policy", c.font, 32)
                                : Label::createWithTTF("Privacy Policy", c.font, 32);
    ASSERT_NE(label, nullptr);
    if (c.bold) label->enableBold();
    EXPECT_EQ(label->getResolvedFontPath(), c.expected);
    EXPECT_GT(label->getContentSize().width, 0);
}

INSTANTIATE_TEST_SUITE_P(Labels, LabelFonts,
                         ::testing::Values(FontCase{"Marker Felt.ttf", false, false, kComicNeueBold},
                                           FontCase{"Marker Felt.ttf", false, true, kComicNeueBold},
                                           FontCase{"fonts/marker felt.TTF", false, false, kComicNeueBold},
                                           FontCase{"Marker Felt", true, false, kComicNeueBold},
                                           FontCase{"Arial Rounded MT Bold", true, false, kQuicksandBold},
                                           FontCase{"Arial Rounded MT Bold.ttf", false, false,
                                                    kQuicksandBold},
                                           // Not the stand-in's name, only a part of it.
                                           FontCase{"Marker", true, false, Label::kDefaultFont},
                                           FontCase{"Arial", true, false, Label::kDefaultFont},
                                           FontCase{"Arial", true, true, Label::kDefaultBoldFont},
                                           FontCase{"Helvetica-Bold", true, false, Label::kDefaultBoldFont},
                                           FontCase{"", true, false, Label::kDefaultFont},
                                           // A font file given by full path that exists is used as it is.
                                           FontCase{kSerif, false, false, kSerif}));

// A real font file dropped among the assets wins over the stand-in, whichever
// way the game names it.
TEST_F(Harness, PackagedFontFileWinsOverItsStandIn) {
    const std::string assets = writablePath() + "assets/";
    std::filesystem::create_directories(assets + "fonts");
    std::filesystem::copy_file(kSerif, assets + "Marker Felt.ttf");
    std::filesystem::copy_file(kSerif, assets + "fonts/Arial Rounded MT Bold.ttf");
    FileUtils::getInstance()->addSearchPath(assets, true);

    Label* file = Label::createWithTTF("Privacy Policy", "Marker Felt.ttf", 32);
    EXPECT_EQ(file->getResolvedFontPath(), assets + "Marker Felt.ttf");
    EXPECT_EQ(file->getContentSize(), measured("Privacy Policy", 32, kSerif));
    Label* system = Label::createWithSystemFont("Horse Charlie", "Arial Rounded MT Bold", 30);
    EXPECT_EQ(system->getResolvedFontPath(), assets + "fonts/Arial Rounded MT Bold.ttf");

    // A bold label in a packaged regular face is emboldened, so it grows.
    Label* bold = Label::createWithTTF("Privacy Policy", "Marker Felt.ttf", 32);
    bold->enableBold();
    EXPECT_GT(bold->getContentSize().width, file->getContentSize().width);
}

// The stand-ins are bold faces already: a bold label in one is not emboldened
// again (that would widen the text past where it was laid out).
TEST_F(Harness, StandInBoldFacesAreNotEmboldenedTwice) {
    Label* plain = Label::createWithTTF("Privacy Policy", "Marker Felt.ttf", 32);
    Label* bold = Label::createWithTTF("Privacy Policy", "Marker Felt.ttf", 32);
    bold->enableBold();
    EXPECT_EQ(bold->getContentSize(), plain->getContentSize());
    EXPECT_EQ(plain->getContentSize(), measured("Privacy Policy", 32, kComicNeueBold));
}

TEST_F(Harness, LabelContentSizeIsTheRenderedTextOrTheBox) {
    Label* plain = Label::createWithTTF("Hello Bride", "Marker Felt.ttf", 50);
    const std::string face = plain->getResolvedFontPath();
    EXPECT_EQ(plain->getContentSize(), measured("Hello Bride", 50, face));
    EXPECT_EQ(plain->getLineCount(), 1);

    // UTF-8 is measured as text, not bytes.
    const std::string accented = "Grüße, ça va? ✓";
    Label* utf8 = Label::createWithSystemFont(accented, "Arial", 20);
    EXPECT_EQ(utf8->getContentSize(), measured(accented, 20, utf8->getResolvedFontPath()));

    // A box keeps its size whatever the text, and the text wraps at its width.
    const std::string caption = "Your beautiful bride is ready for the photo show now";
    Label* boxed = Label::createWithSystemFont(caption, "Arial Rounded MT Bold", 24, Size(200, 150),
                                               TextHAlignment::CENTER, TextVAlignment::CENTER);
    EXPECT_EQ(boxed->getContentSize(), Size(200, 150));
    EXPECT_GT(boxed->getLineCount(), 2);
    boxed->setDimensions(60, 75);
    EXPECT_EQ(boxed->getContentSize(), Size(60, 75));

    // Outline widens each side by its width.
    Label* outlined = Label::createWithTTF("Hello Bride", "Marker Felt.ttf", 50);
    outlined->enableOutline(Color4B::BLACK, 2);
    const Size m = measured("Hello Bride", 50, face);
    EXPECT_EQ(outlined->getContentSize(), Size(m.width + 4, m.height + 4));

    // Empty text has no size and draws nothing; setString brings both back.
    plain->setString("");
    EXPECT_EQ(plain->getContentSize(), Size());
    EXPECT_EQ(plain->getTexture(), nullptr);
    plain->setString("Hi\nthere");
    EXPECT_EQ(plain->getLineCount(), 2);
    EXPECT_EQ(plain->getContentSize().height, 2 * measured("Hi", 50, face).height);
}

// Ink of a frame: the bounding rectangle of pixels brighter than the background, in view pixels.
struct Ink {
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
    int maxRed = 0, maxGreen = 0, maxBlue = 0;
    bool empty() const { return maxX < 0; }
};

Ink inkOf(const Image& frame) {
    Ink ink;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x) {
            const uint8_t* p = frame.at(x, y);
            if (p[0] + p[1] + p[2] < 60) continue;
            ink.minX = std::min(ink.minX, x);
            ink.maxX = std::max(ink.maxX, x);
            ink.minY = std::min(ink.minY, y);
            ink.maxY = std::max(ink.maxY, y);
            ink.maxRed = std::max<int>(ink.maxRed, p[0]);
            ink.maxGreen = std::max<int>(ink.maxGreen, p[1]);
            ink.maxBlue = std::max<int>(ink.maxBlue, p[2]);
        }
    return ink;
}

class LabelPixels : public GLHarness {
  protected:
    // A black scene with the label's lower-left corner at (100, 500).
    Image draw(Label* label) {
        Scene* scene = Scene::create();
        scene->addChild(LayerColor::create(Color4B(0, 0, 0, 255)));
        label->setAnchorPoint(Vec2(0, 0));
        label->setPosition(100, 500);
        scene->addChild(label);
        return drawFrame(scene);
    }
    // The label's box in view pixels (rows from the top).
    static Rect boxInView(const Size& size) {
        return Rect(100, 1024 - 500 - size.height, size.width, size.height);
    }
};

struct AlignCase {
    TextHAlignment h;
    TextVAlignment v;
};

TEST_F(LabelPixels, TextIsAlignedInsideItsBoxAndNeverLeavesIt) {
    for (AlignCase c : {AlignCase{TextHAlignment::LEFT, TextVAlignment::TOP},
                        AlignCase{TextHAlignment::CENTER, TextVAlignment::CENTER},
                        AlignCase{TextHAlignment::RIGHT, TextVAlignment::BOTTOM}}) {
        SCOPED_TRACE(static_cast<int>(c.h));
        Label* label = Label::createWithSystemFont("Apply to\nall", "Arial", 30, Size(300, 200), c.h, c.v);
        const Ink ink = inkOf(draw(label));
        ASSERT_FALSE(ink.empty());
        const Rect box = boxInView(label->getContentSize());
        EXPECT_GE(ink.minX, box.getMinX());
        EXPECT_LE(ink.maxX, box.getMaxX());
        EXPECT_GE(ink.minY, box.getMinY());
        EXPECT_LE(ink.maxY, box.getMaxY());
        const float left = ink.minX - box.getMinX(), right = box.getMaxX() - 1 - ink.maxX;
        const float top = ink.minY - box.getMinY(), bottom = box.getMaxY() - 1 - ink.maxY;
        switch (c.h) {
            case TextHAlignment::LEFT:
                EXPECT_LT(left, 6);
                EXPECT_GT(right, 20);
                break;
            case TextHAlignment::CENTER:
                EXPECT_NEAR(left, right, 3);
                break;
            case TextHAlignment::RIGHT:
                EXPECT_LT(right, 6);
                EXPECT_GT(left, 20);
                break;
        }
        switch (c.v) {
            case TextVAlignment::TOP:
                EXPECT_LT(top, 15);
                break;
            case TextVAlignment::CENTER:
                EXPECT_NEAR(top, bottom, 12);  // glyph ink is not centred in its line
                break;
            case TextVAlignment::BOTTOM:
                EXPECT_LT(bottom, 15);
                EXPECT_GT(top, 60);
                break;
        }
    }
}

TEST_F(LabelPixels, TextColourNodeColourAndOutlineShow) {
    Label* red = Label::createWithTTF("Marker", "Marker Felt.ttf", 40);
    red->setTextColor(Color4B(255, 0, 0, 255));
    Ink ink = inkOf(draw(red));
    EXPECT_GE(ink.maxRed, 250);
    EXPECT_LE(ink.maxGreen, 2);

    // The node colour tints the rendered text.
    Label* tinted = Label::createWithTTF("Marker", "Marker Felt.ttf", 40);
    tinted->setColor(Color3B(0, 255, 0));
    ink = inkOf(draw(tinted));
    EXPECT_LE(ink.maxRed, 2);
    EXPECT_GE(ink.maxGreen, 250);

    // A white outline around black text: the ink reaches beyond the plain glyphs.
    const Ink plain = inkOf(draw(Label::createWithTTF("Marker", "Marker Felt.ttf", 40)));
    Label* outlined = Label::createWithTTF("Marker", "Marker Felt.ttf", 40);
    outlined->setTextColor(Color4B(0, 0, 0, 255));
    outlined->enableOutline(Color4B(255, 255, 255, 255), 3);
    ink = inkOf(draw(outlined));
    ASSERT_FALSE(ink.empty());
    EXPECT_GE(ink.maxX - ink.minX, plain.maxX - plain.minX + 5);
    EXPECT_GE(ink.maxY - ink.minY, plain.maxY - plain.minY + 5);
}

}  // namespace

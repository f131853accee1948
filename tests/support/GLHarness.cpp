/*
 * Gives each test an offscreen GL view with renderer and caches put back to a known state, plus
 * helpers to draw a frame, read it back, build test images and compare results. SetUp prepares the
 * environment before the base harness and the view, because SDL and the GL driver read those
 * variables when they start. Images hold four bytes per pixel in the order r, g, b, a, row after
 * row; pixel is the bounds-checked reader that pixelAtDesign and sameFrames go through.
 */
#include "tests/support/GLHarness.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Director.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrame.h"

namespace vx::test {

void GLHarness::SetUp() {
    // What CI sets; a test program started by hand gets the same.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // The last argument, 0, keeps a value that is already set, so a run can choose another driver
    // from outside.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("MESA_GLES_VERSION_OVERRIDE", "2.0", 0);
    Harness::SetUp();

    GLView* v = GLView::getInstance();
    // An existing view is kept if it is offscreen and has the wanted frame size; otherwise a new
    // one is made.
    if (!v || !v->isOffscreen() ||
        v->getFrameSize() != Size(static_cast<float>(viewWidth()), static_cast<float>(viewHeight())))
        v = GLView::createOffscreen(viewWidth(), viewHeight());
    // On failure this returns from SetUp, so the calls on v below are not reached with null.
    ASSERT_NE(v, nullptr) << "no offscreen GL view";

    // These are shared instances that outlive a test, so settings and textures from the previous
    // one would otherwise leak into this one.
    Renderer::getInstance().reset();
    Renderer::getInstance().resetStats();
    Renderer::getInstance().setHidingCovered(true);
    TextureCache* textures = TextureCache::getInstance();
    textures->removeAllTextures();
    textures->setStrict(false);
    textures->resetPlaceholderTable();
    SpriteFrameCache::getInstance()->removeSpriteFrames();

    v->setDesignResolutionSize(768, 1024, ResolutionPolicy::ExactFit);
    v->setFrameCapture(false);
    // Stepped frames go through the whole draw path but fill one screen pixel:
    // no test reads them, and filling them was most of the suite's time. A
    // test that reads the screen draws the real frame (drawFrame, a frame capture).
    v->setFillScreen(false);
    v->clearEndRequest();
    v->installDrawHook();
}

void GLHarness::TearDown() {
    Harness::TearDown();
    // The view may serve later code, so filling is switched back on. It can be null here, since
    // TearDown also runs after a SetUp that failed to get a view.
    if (GLView* v = view()) v->setFillScreen(true);
    Renderer::getInstance().reset();
    TextureCache::getInstance()->removeAllTextures();
    SpriteFrameCache::getInstance()->removeSpriteFrames();
}

// A null root draws the running scene. Without a view the result is a default Image rather than a
// crash.
Image GLHarness::drawFrame(Node* root) {
    Image frame;
    GLView* v = view();
    if (!v) return frame;
    v->drawScene(root ? root : director()->getRunningScene());
    v->readFramePixels(frame);
    return frame;
}

Color4B GLHarness::pixel(const Image& image, int x, int y) {
    // A position outside the image reads as transparent black, so it shows up as a wrong colour
    // instead of reading beyond the pixels.
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) return Color4B(0, 0, 0, 0);
    const uint8_t* p = image.at(x, y);
    return Color4B(p[0], p[1], p[2], p[3]);
}

// Needs a view. The cast drops the fraction, so a view position of 10.9 reads column 10.
Color4B GLHarness::pixelAtDesign(const Image& frame, const Vec2& design) const {
    Vec2 v = view()->convertDesignToView(design);
    return pixel(frame, static_cast<int>(v.x), static_cast<int>(v.y));
}

::testing::AssertionResult GLHarness::colorNear(const Color4B& a, const Color4B& e, int tolerance) {
    // The limit is inclusive and applies to each channel separately: with tolerance 3, 100 against
    // 103 passes and 104 fails. Taking int keeps the difference from wrapping round.
    auto off = [&](int x, int y) { return std::abs(x - y) > tolerance; };
    if (off(a.r, e.r) || off(a.g, e.g) || off(a.b, e.b) || off(a.a, e.a))
        return ::testing::AssertionFailure()
               << "got (" << int(a.r) << ", " << int(a.g) << ", " << int(a.b) << ", " << int(a.a)
               << "), expected (" << int(e.r) << ", " << int(e.g) << ", " << int(e.b) << ", " << int(e.a)
               << ") within " << tolerance;
    return ::testing::AssertionSuccess();
}

Texture2D* GLHarness::solidTexture(const Color4B& c, int width, int height) {
    return Texture2D::createWithImage(solidImage(c, width, height));
}

Image GLHarness::solidImage(const Color4B& c, int width, int height) {
    Image image;
    image.width = width;
    image.height = height;
    // The cast comes first so that the whole product is computed as size_t and not as int.
    image.pixels.resize(static_cast<std::size_t>(width) * height * 4);
    for (std::size_t i = 0; i < image.pixels.size(); i += 4) {
        image.pixels[i] = c.r;
        image.pixels[i + 1] = c.g;
        image.pixels[i + 2] = c.b;
        image.pixels[i + 3] = c.a;
    }
    return image;
}

// The caller must pass four colours: low x and low y, high x and low y, low x and high y, then
// high x and high y. With an odd size the extra column or row goes to the higher half: a width of
// 5 gives columns 0-1 and 2-4.
Image GLHarness::quadrantImage(int width, int height, const Color4B colors[4]) {
    Image image;
    image.width = width;
    image.height = height;
    image.pixels.resize(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Color4B& c = colors[(y < height / 2 ? 0 : 2) + (x < width / 2 ? 0 : 1)];
            // Offset of the pixel in bytes: at width 4, x 1 and y 2 give (2 * 4 + 1) * 4 = 36.
            uint8_t* p = &image.pixels[(static_cast<std::size_t>(y) * width + x) * 4];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
    }
    return image;
}

bool GLHarness::saveScreenshot(const Image& frame, const std::string& name) const {
    if (frame.empty()) return false;
    return savePNG(writablePath() + name, frame.pixels.data(), frame.width, frame.height, PngOptions{});
}

::testing::AssertionResult GLHarness::sameFrames(const Image& a, const Image& b) {
    // Checked first because the loops use the size of a for both images.
    if (a.width != b.width || a.height != b.height) return ::testing::AssertionFailure() << "sizes differ";
    int differing = 0;
    std::string first;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const Color4B p = pixel(a, x, y), q = pixel(b, x, y);
            if (p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a) continue;
            // Counts every differing pixel but describes only the first in row order, so the
            // message stays short. Colours must match exactly here, unlike in colorNear.
            if (differing++ == 0) {
                // Two ints of up to 11 characters and eight channels of up to 3 digits fit with
                // room to spare.
                char text[128];
                std::snprintf(text, sizeof text, "first at (%d, %d): %d %d %d %d vs %d %d %d %d", x, y, p.r,
                              p.g, p.b, p.a, q.r, q.g, q.b, q.a);
                first = text;
            }
        }
    if (differing == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << differing << " pixels differ, " << first;
}

}  // namespace vx::test

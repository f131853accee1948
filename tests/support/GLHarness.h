#pragma once
// The headless harness with offscreen GL: an SDL offscreen view on Mesa's
// llvmpipe, made once per test program (and remade only when a fixture asks
// for another pixel size), with the director's draw hook installed. Before each
// test the renderer, texture cache and sprite-frame cache are emptied, strict
// mode is off and the placeholder table is read again.
//
// Frames that stepping time draws fill only one pixel of the screen (render
// targets keep every pixel): a test that reads the screen says so by drawing
// the real frame with drawFrame(), or by turning frame capture on. Pixel
// helpers read what was drawn (before any swap) with a tolerance.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Color.h"
#include "engine/render/GLView.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "tests/support/Harness.h"

namespace vx::test {

class GLHarness : public Harness {
  public:
    // A picture or texture of one straight-alpha colour (any test may use them).
    static Image solidImage(const Color4B& color, int width, int height);
    static Texture2D* solidTexture(const Color4B& color, int width = 32, int height = 32);

  protected:
    void SetUp() override;
    void TearDown() override;

    // Pixel size of the offscreen view; the design size is always 768 x 1024
    // with exact fit, so the default gives one pixel per design unit.
    virtual int viewWidth() const { return 768; }
    virtual int viewHeight() const { return 1024; }

    GLView* view() const { return GLView::getInstance(); }
    Renderer& renderer() const { return Renderer::getInstance(); }

    // Clears the frame, visits the node (the running scene when null) and
    // reads the frame back, rows top first.
    Image drawFrame(Node* root = nullptr);
    // A pixel of a frame in design coordinates (origin lower left), for a
    // view of any size.
    Color4B pixelAtDesign(const Image& frame, const Vec2& design) const;
    static Color4B pixel(const Image& image, int x, int y);  // x, y from the first stored row
    static ::testing::AssertionResult colorNear(const Color4B& actual, const Color4B& expected,
                                                int tolerance = 2);
    // Every pixel the same; else how many differ and the first of them.
    static ::testing::AssertionResult sameFrames(const Image& a, const Image& b);
    // A picture whose quadrants (top-left, top-right, bottom-left, bottom-right
    // as seen) have the four colours.
    static Image quadrantImage(int width, int height, const Color4B colors[4]);

    // PNG of the last drawn frame in the writable folder (for looking at a failure).
    bool saveScreenshot(const Image& frame, const std::string& name) const;
};

}  // namespace vx::test

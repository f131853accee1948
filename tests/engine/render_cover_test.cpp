// Hiding what is covered: a quad under a later opaque upright quad of the
// same target is not drawn, one it only partly covers is drawn around it,
// and every frame has the same pixels as with nothing hidden. Whatever could
// show through, or could be read before the cover lands, is drawn as usual.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/RenderTarget.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/support/GLHarness.h"

namespace vx {
namespace {

using test::GLHarness;

constexpr double kScreen = 768.0 * 1024;

// Opaque texels that differ from each other, so that a piece sampled from
// the wrong place shows.
Texture2D* patterned(int width, int height) {
    Image image;
    image.width = width;
    image.height = height;
    image.pixels.resize(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* p = &image.pixels[(static_cast<std::size_t>(y) * width + x) * 4];
            p[0] = static_cast<uint8_t>(x * 7 + y * 3);
            p[1] = static_cast<uint8_t>(x * 2 + y * 9);
            p[2] = static_cast<uint8_t>(250 - x - y);
            p[3] = 255;
        }
    return Texture2D::createWithImage(image);
}

// Draws what `run` records (a node's draw), in its place among the scene's.
class Recorder : public Node {
  public:
    static Recorder* create(std::function<void(Renderer&)> run) {
        auto* r = new Recorder();
        r->_run = std::move(run);
        r->autorelease();
        return r;
    }
    void draw(Renderer& renderer, const AffineTransform&) override { _run(renderer); }

  private:
    std::function<void(Renderer&)> _run;
};

class CoverTest : public GLHarness {
  protected:
    struct Drawn {
        Image frame;
        double filled = 0;
    };
    Drawn draw(Scene* scene, bool hiding) {
        renderer().setHidingCovered(hiding);
        renderer().resetStats();
        Drawn d;
        d.frame = drawFrame(scene);
        d.filled = renderer().getFilledPixels();
        renderer().setHidingCovered(true);
        return d;
    }

    // Draws the scene hiding and not: the pixels must agree, and hiding must
    // take that much fill away.
    void expectHides(Scene* scene, double hidden) {
        const Drawn shown = draw(scene, true);
        const Drawn whole = draw(scene, false);
        EXPECT_TRUE(sameFrames(shown.frame, whole.frame));
        EXPECT_NEAR(whole.filled - shown.filled, hidden, 2.0);
    }

    static Sprite* add(Node* parent, Texture2D* texture, float x, float y, float scale = 1) {
        Sprite* s = Sprite::createWithTexture(texture);
        s->setPosition(x, y);
        s->setScale(scale);
        parent->addChild(s);
        return s;
    }
};

// A patterned background at a fractional scale and place, under a cover.
// `hidden` is how much of the background's fill the cover takes away.
TEST_F(CoverTest, CoveredPartsAreNotDrawnAndThePixelsStayTheSame) {
    struct Case {
        const char* what;
        std::function<void(Scene*)> cover;
        double hidden;
    } cases[] = {
        {"the whole window",
         [](Scene* s) { add(s, solidTexture(Color4B(9, 80, 20, 255), 800, 1100), 384, 512); }, kScreen},
        // Bands above and below it, pieces left and right between them.
        {"the middle",
         [](Scene* s) { add(s, solidTexture(Color4B(200, 10, 10, 255), 300, 200), 384.5f, 500); }, 300 * 200},
        {"the middle, turned by a rounding error",
         [](Scene* s) {
             add(s, solidTexture(Color4B(200, 10, 10, 255), 300, 200), 384.5f, 500)->setRotation(0.00002f);
         },
         300 * 200},
        {"the bottom edge across",
         [](Scene* s) { add(s, solidTexture(Color4B(200, 10, 10, 255), 900, 150), 384, 40); }, 768 * 115},
        {"a corner, turned upside down",
         [](Scene* s) {
             Sprite* c = add(s, patterned(200, 300), 60, 900);
             c->setFlippedY(true);
         },
         160 * 274},  // within the window
        {"two covers, the second over the first's edge",
         [](Scene* s) {
             add(s, solidTexture(Color4B(30, 30, 200, 255), 200, 200), 200, 300);
             add(s, solidTexture(Color4B(200, 200, 30, 255), 200, 200), 300, 350);
         },
         // The first cover's own corner under the second is hidden too.
         200 * 200 + 200 * 200},
        {"copied in, clear texels and all",
         [](Scene* s) {
             add(s, GLHarness::solidTexture(Color4B(0, 0, 0, 0), 100, 100), 600, 200)
                 ->setBlendFunc(BlendFunc::DISABLE);
         },
         100 * 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene* scene = Scene::create();
        add(scene, patterned(350, 470), 384.3f, 512.6f, 2.2f);
        c.cover(scene);
        expectHides(scene, c.hidden);
    }
}

// Nothing is hidden where something could show through the cover, where the
// cover draws less than its quad, or where what is under it could be read
// before it lands.
TEST_F(CoverTest, WhatCouldShowOrBeReadIsDrawn) {
    auto cover = [](Node* parent) {
        return add(parent, solidTexture(Color4B(200, 10, 10, 255), 300, 200), 384, 500);
    };
    struct Case {
        const char* what;
        std::function<void(Scene*)> over;
    } cases[] = {
        {"texels below full alpha",
         [](Scene* s) { add(s, solidTexture(Color4B(200, 10, 10, 254), 300, 200), 384, 500); }},
        {"less than full opacity", [&](Scene* s) { cover(s)->setOpacity(250); }},
        {"turned", [&](Scene* s) { cover(s)->setRotation(0.5f); }},
        {"added on", [&](Scene* s) { cover(s)->setBlendFunc(BlendFunc::ADDITIVE); }},
        {"under a scissor",
         [&](Scene* s) {
             s->addChild(Recorder::create([](Renderer& r) { r.pushScissor(Rect(0, 0, 768, 1024)); }));
             cover(s);
             s->addChild(Recorder::create([](Renderer& r) { r.popScissor(); }));
         }},
        {"under a colour mask",
         [&](Scene* s) {
             s->addChild(Recorder::create([](Renderer& r) { r.setColorMask(true, true, true, false); }));
             cover(s);
             s->addChild(Recorder::create([](Renderer& r) { r.setColorMask(true, true, true, true); }));
         }},
        {"after a function that may read the screen",
         [&](Scene* s) {
             s->addChild(Recorder::create([](Renderer& r) { r.addCustom([] {}); }));
             cover(s);
         }},
        {"in a render-target pass",
         [&](Scene* s) {
             RenderTarget* target = RenderTarget::create(768, 1024);
             target->setPosition(384, 512);
             target->setVisible(false);
             s->addChild(target);
             target->beginWithClear(0, 0, 0, 0);
             target->end();
             s->addChild(Recorder::create([target](Renderer& r) {
                 r.beginTarget(target->getFrameBuffer());
                 r.addQuad(GLHarness::solidTexture(Color4B(200, 10, 10, 255), 4, 4),
                           BlendFunc::ALPHA_PREMULTIPLIED, nullptr,
                           Quad{{{234, 600}, {255, 255, 255, 255}, {0, 1}},
                                {{234, 400}, {255, 255, 255, 255}, {0, 0}},
                                {{534, 600}, {255, 255, 255, 255}, {1, 1}},
                                {{534, 400}, {255, 255, 255, 255}, {1, 0}}});
                 r.endTarget();
             }));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene* scene = Scene::create();
        add(scene, patterned(350, 470), 384.3f, 512.6f, 2.2f);
        c.over(scene);
        expectHides(scene, 0);
    }
}

// Inside a pass the same holds for the pass's own draws; the picture the pass
// leaves is the same.
TEST_F(CoverTest, ACoverInAPassHidesWhatWentBeforeItThere) {
    RenderTarget* target = RenderTarget::create(256, 256);
    Image pictures[2];
    double filled[2] = {0, 0};
    for (bool hiding : {true, false}) {
        renderer().setHidingCovered(hiding);
        renderer().resetStats();
        target->beginWithClear(0, 0, 0, 0);
        Sprite* under = Sprite::createWithTexture(patterned(100, 80));
        under->setPosition(100.5f, 90);
        under->setScale(1.7f);
        under->visit(renderer(), AffineTransform::identity());
        Sprite* over = Sprite::createWithTexture(solidTexture(Color4B(20, 200, 90, 255), 120, 60));
        over->setPosition(120, 100);
        over->visit(renderer(), AffineTransform::identity());
        target->end();
        renderer().flush();
        filled[hiding ? 0 : 1] = renderer().getFilledPixels();
        target->newImage(pictures[hiding ? 0 : 1]);
    }
    renderer().setHidingCovered(true);
    EXPECT_TRUE(sameFrames(pictures[0], pictures[1]));
    EXPECT_NEAR(filled[1] - filled[0], 120 * 60, 1.0);
}

}  // namespace
}  // namespace vx

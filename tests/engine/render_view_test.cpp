// The GL view: frame sizes, exact-fit conversion from view pixels to design
// space, platform events as touches and keys, and frame read-back.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <vector>

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/render/GLView.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "tests/support/GLHarness.h"

namespace vx {
namespace {

// The frame size is a template argument, handed to the harness through the two virtual overrides,
// so the same checks can run at different aspect ratios.
template <int W, int H>
class ViewAt : public test::GLHarness {
  protected:
    int viewWidth() const override { return W; }
    int viewHeight() const override { return H; }

    // Checks the mapping both ways. View y grows downwards and design y upwards, so y is flipped
    // as well as scaled: a quarter across and three quarters down gives x = 0.25 * 768 = 192 and y
    // = 1024 - 0.75 * 1024 = 256, whatever W and H are.
    void checkExactFit() {
        GLView* v = view();
        EXPECT_EQ(v->getFrameSize(), Size(W, H));
        EXPECT_FLOAT_EQ(v->getScaleX(), W / 768.0f);
        EXPECT_FLOAT_EQ(v->getScaleY(), H / 1024.0f);
        EXPECT_EQ(director()->getWinSize(), Size(768, 1024));
        struct Case {
            Vec2 view, design;
        } cases[] = {
            {{0, 0}, {0, 1024}},
            {{W, H}, {768, 0}},
            {{W / 2.0f, H / 2.0f}, {384, 512}},
            {{W / 4.0f, H * 0.75f}, {192, 256}},
        };
        for (const auto& c : cases) {
            Vec2 d = v->convertViewToDesign(c.view);
            EXPECT_NEAR(d.x, c.design.x, 1e-3) << c.view.x << "," << c.view.y;
            EXPECT_NEAR(d.y, c.design.y, 1e-3) << c.view.x << "," << c.view.y;
            // The way back compounds two float conversions, so its tolerance is ten times looser.
            Vec2 back = v->convertDesignToView(d);
            EXPECT_NEAR(back.x, c.view.x, 1e-2);
            EXPECT_NEAR(back.y, c.view.y, 1e-2);
        }
    }

    // The top-left design corner (96 x 96) red: where it lands in the frame.
    void checkFrameOrientation() {
        Scene* scene = Scene::create();
        LayerColor* corner = LayerColor::create(Color4B(255, 0, 0, 255), 96, 96);
        // The position is the layer's lower-left corner, so y = 928 puts its top edge at 1024, the
        // design's top.
        corner->setPosition(0, 1024 - 96);
        scene->addChild(corner);
        Image frame = drawFrame(scene);
        // The size is asserted before any pixel is read, since the coordinates below are derived
        // from W and H.
        ASSERT_EQ(frame.width, W);
        ASSERT_EQ(frame.height, H);
        // Row 0 of the image is the top of the frame. An upside-down read-back would show black
        // here.
        EXPECT_TRUE(colorNear(pixel(frame, 2, 2), Color4B(255, 0, 0, 255)));
        EXPECT_TRUE(colorNear(pixel(frame, W - 3, H - 3), Color4B(0, 0, 0, 255)));
        // For 1334 x 750 the square ends at 166.75 and 70.3, cut to 166 and 70. Sampling two
        // pixels to either side keeps clear of that rounding.
        const int edgeX = static_cast<int>(96 * W / 768.0f), edgeY = static_cast<int>(96 * H / 1024.0f);
        EXPECT_TRUE(colorNear(pixel(frame, edgeX - 2, edgeY - 2), Color4B(255, 0, 0, 255)));
        EXPECT_TRUE(colorNear(pixel(frame, edgeX + 2, edgeY + 2), Color4B(0, 0, 0, 255)));
    }
};

using WideView = ViewAt<1334, 750>;
using TallView = ViewAt<1080, 1920>;

TEST_F(WideView, FrameSizeIsKnownBeforeTheDesignSize) {
    GLView* fresh = GLView::createOffscreen(1334, 750);
    ASSERT_NE(fresh, nullptr);
    // Asked before any design size is set, so the answer can only rest on the size given at
    // creation.
    EXPECT_EQ(fresh->getFrameSize(), Size(1334, 750));
    fresh->setDesignResolutionSize(768, 1024, ResolutionPolicy::ExactFit);
    checkExactFit();
    checkFrameOrientation();
}

TEST_F(TallView, ExactFitStretchesEachAxis) {
    checkExactFit();
    checkFrameOrientation();
}

TEST_F(WideView, MouseIsTouchZeroAndEscapeIsTheBackKey) {
    Scene* scene = runScene(Scene::create());
    view()->installInputPump();
    std::vector<std::pair<char, Vec2>> seen;
    auto* touch = EventListenerTouchOneByOne::create();
    touch->onTouchBegan = [&](Touch* t, Event*) {
        seen.emplace_back('b', t->getLocation());
        EXPECT_EQ(t->getId(), 0);
        // Returning true claims the touch, so that its move and end come to this listener too.
        return true;
    };
    touch->onTouchMoved = [&](Touch* t, Event*) { seen.emplace_back('m', t->getLocation()); };
    touch->onTouchEnded = [&](Touch* t, Event*) { seen.emplace_back('e', t->getLocation()); };
    dispatcher()->addEventListenerWithSceneGraphPriority(touch, scene);
    std::vector<int> keys;
    auto* keyboard = EventListenerKeyboard::create();
    keyboard->onKeyReleased = [&](int code, Event*) { keys.push_back(code); };
    dispatcher()->addEventListenerWithSceneGraphPriority(keyboard, scene);

    // Only the union member that matches the type is filled in. A motion event is given no button
    // state, so whether it counts as a drag has to follow from the press queued before it.
    auto mouse = [](Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        // SDL copies the event into its queue, so the local may go out of scope.
        SDL_PushEvent(&e);
    };
    auto key = [](SDL_Keycode code) {
        SDL_Event e{};
        e.type = SDL_KEYUP;
        e.key.keysym.sym = code;
        SDL_PushEvent(&e);
    };
    mouse(SDL_MOUSEMOTION, 10, 10);  // not pressed: nothing
    // Integer division makes this pixel (333, 562), about (191.7, 256.7) in design space. The
    // expected value repeats the same division, so the two agree.
    mouse(SDL_MOUSEBUTTONDOWN, 1334 / 4, 750 * 3 / 4);
    mouse(SDL_MOUSEMOTION, 667, 375);
    mouse(SDL_MOUSEBUTTONUP, 1334, 750);
    key(SDLK_ESCAPE);
    key(SDLK_BACKSPACE);
    key(SDLK_a);
    // A single step has to handle all seven queued events, in the order they were pushed.
    step();

    // Fatal on a mismatch, because the loop below indexes three entries. The unpressed motion
    // would have made a fourth.
    ASSERT_EQ(seen.size(), 3u);
    auto design = [](int x, int y) { return Vec2(x * 768.0f / 1334, 1024 - y * 1024.0f / 750); };
    const std::pair<char, Vec2> expected[] = {
        {'b', design(1334 / 4, 750 * 3 / 4)}, {'m', {384, 512}}, {'e', {768, 0}}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(seen[i].first, expected[i].first);
        EXPECT_NEAR(seen[i].second.x, expected[i].second.x, 1e-3);
        EXPECT_NEAR(seen[i].second.y, expected[i].second.y, 1e-3);
    }
    // Escape and Backspace both arrive as the back key, and the letter adds nothing.
    EXPECT_EQ(keys, (std::vector<int>{kKeyBack, kKeyBack}));

    EXPECT_FALSE(view()->isEndRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    step();
    EXPECT_TRUE(view()->isEndRequested());
}

TEST_F(WideView, TheDrawHookCapturesFramesBeforeTheSwap) {
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(0, 0, 255, 255)));
    // Must come before runScene, which already draws a frame: no step follows it, so the image
    // read below is from that frame.
    view()->setFrameCapture(true);
    runScene(scene);
    const Image& frame = view()->getLastFrame();
    ASSERT_EQ(frame.width, 1334);
    EXPECT_TRUE(colorNear(pixel(frame, 600, 300), Color4B(0, 0, 255, 255)));
}

// Resident memory of this process, in MB.
double residentMB() {
    // The first two fields are total and resident size, counted in pages: 25600 resident pages of
    // 4096 bytes give 100 MB. If the file can't be opened both stay 0, and so does the result.
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

using DesignView = ViewAt<768, 1024>;

TEST_F(DesignView, MemoryStaysFlatOverALongHeadlessRun) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer keeps freed memory aside, so resident size says nothing here";
#endif
    Scene* scene = Scene::create();
    for (int i = 0; i < 40; ++i) {
        LayerColor* square = LayerColor::create(Color4B(255, 255, 255, 128), 40, 40);
        // The multipliers scatter the squares, and the remainders keep each one, 40 wide and high,
        // inside the 768 x 1024 design area.
        square->setPosition(static_cast<float>(i * 13 % 568), static_cast<float>(i * 29 % 824));
        scene->addChild(square);
    }
    runScene(scene);
    step(120);  // caches and the driver warm up
    const double settled = residentMB();
    // 10 s of game time: with frames left unfinished this grew by some 25 MB.
    step(600);
    // Compares growth since the warm-up, not total size, which depends on the driver. The 8 MB
    // leaves room for allocator noise yet stays well below the growth noted above.
    EXPECT_LT(residentMB() - settled, 8.0) << "settled at " << settled << " MB";
}

}  // namespace
}  // namespace vx

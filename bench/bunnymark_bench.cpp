// Many moving, blended 32x32 sprites in a 768x1024 offscreen view: frames per
// second of the engine's renderer, and of SDL's own GLES2 renderer drawing the
// same sprites on the same kind of context as the peer. Each frame ends with a
// one-pixel read-back so both measure finished GPU work. The ratio of the two
// is printed at the end (engine / SDL; at least 1 is the goal). Both sample
// the texture linearly and blend with straight alpha over an opaque clear.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Random.h"
#include "engine/base/Ref.h"
#include "engine/render/GL.h"
#include "engine/render/GLView.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr int kWidth = 768, kHeight = 1024, kSize = 32;

// A soft disc, so blending does real work.
std::vector<uint8_t> discPixels() {
    std::vector<uint8_t> px(kSize * kSize * 4);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // The half-pixel offset measures from pixel centres, which keeps the disc symmetric:
            // columns 15 and 16 give -0.5 and 0.5.
            float dx = x + 0.5f - kSize / 2.0f, dy = y + 0.5f - kSize / 2.0f;
            // Alpha falls linearly to 0 at radius 16. A corner pixel lies about 21.9 from the
            // centre, so its negative result is clamped to 0.
            float a = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy) / (kSize / 2.0f), 0.0f, 1.0f);
            uint8_t* p = &px[(y * kSize + x) * 4];
            p[0] = 255;
            // With x and y up to 31, green runs from 128 to 252 and blue from 255 down to 131. A
            // kSize above 32 would overflow the green byte.
            p[1] = static_cast<uint8_t>(128 + x * 4);
            p[2] = static_cast<uint8_t>(255 - y * 4);
            p[3] = static_cast<uint8_t>(a * 255);
        }
    return px;
}

// The sprite's centre, with y pointing up, and its step in pixels per frame. The step is not
// scaled by time, so a slow frame moves sprites as far as a fast one.
struct Bunny {
    float x, y, vx, vy;
};

std::vector<Bunny> makeBunnies(int n) {
    // Reseeding gives both renderers, and every repetition, the same positions and speeds for the
    // same n.
    vx::rng().seed(7);
    std::vector<Bunny> b(static_cast<std::size_t>(n));
    for (auto& e : b) {
        e.x = vx::rng().range(0, kWidth);
        e.y = vx::rng().range(0, kHeight);
        e.vx = vx::rng().range(-5, 5);
        e.vy = vx::rng().range(-5, 5);
    }
    return b;
}

void move(std::vector<Bunny>& bunnies) {
    for (auto& b : bunnies) {
        b.x += b.vx;
        b.y += b.vy;
        // The position is not pulled back to the edge: from 766 with speed 5 a sprite reaches 771,
        // turns, and is at 766 on the next frame.
        if (b.x < 0 || b.x > kWidth) b.vx = -b.vx;
        if (b.y < 0 || b.y > kHeight) b.vy = -b.vy;
    }
}

// Keyed by the full run name, aggregate suffix included; FpsReporter fills it and main looks up
// the medians.
std::map<std::string, double> g_fps;
SDL_GLContext g_engineContext = nullptr;  // SDL's renderer makes its own context current

void BM_Engine(benchmark::State& state) {
    vx::GLView* view = vx::GLView::getInstance();
    // A preceding SDL run leaves the peer's context current, and the texture created below must
    // belong to the engine's context.
    SDL_GL_MakeCurrent(view->getWindow(), g_engineContext);
    const int n = static_cast<int>(state.range(0));
    std::vector<uint8_t> px = discPixels();
    vx::RefPtr<vx::Texture2D> texture = vx::Texture2D::createWithPremultipliedPixels(px.data(), kSize, kSize);
    vx::RefPtr<vx::Scene> scene = vx::Scene::create();
    std::vector<vx::Sprite*> sprites;
    for (int i = 0; i < n; ++i) {
        vx::Sprite* s = vx::Sprite::createWithTexture(texture.get());
        scene->addChild(s);
        sprites.push_back(s);
    }
    // Settles the releases pending from creation before timing starts. The texture and scene live
    // on through their RefPtr and the sprites through the scene, which keeps the raw pointers
    // usable.
    vx::ReleasePool::instance().drain();
    std::vector<Bunny> bunnies = makeBunnies(n);
    uint8_t probe[4];
    for (auto _ : state) {
        move(bunnies);
        for (int i = 0; i < n; ++i) sprites[i]->setPosition(bunnies[i].x, bunnies[i].y);
        view->drawScene(scene.get());
        vx::gl.ReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, probe);
    }
    // A rate counter is divided by the elapsed time, so 120 iterations in 2 seconds report 60.
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    // The renderer's count is a total over the loop, hence the division; the max keeps the divisor
    // above zero.
    state.counters["draw_calls"] =
        static_cast<double>(vx::Renderer::getInstance().getDrawCalls()) /
        static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    // The benchmark function is entered again for further runs, and calls left over from this one
    // would inflate their average.
    vx::Renderer::getInstance().resetStats();
}

struct Peer {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
};

// Built on the first call and then reused. If the window fails, the next call tries again; if a
// later step fails, the window stays set and texture stays null, with no further attempt.
Peer& peer() {
    static Peer p;
    if (!p.window) {
        // Both hints are read when the renderer is created, so they have to be set before that.
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        p.window = SDL_CreateWindow("peer", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL);
        p.renderer = p.window ? SDL_CreateRenderer(p.window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
        if (p.renderer) {
            std::vector<uint8_t> px = discPixels();
            // The surface borrows px instead of copying it, so it must be freed before px leaves
            // scope. The texture holds its own copy.
            SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), kSize, kSize, 32, kSize * 4,
                                                                SDL_PIXELFORMAT_RGBA32);
            p.texture = SDL_CreateTextureFromSurface(p.renderer, s);
            SDL_FreeSurface(s);
            SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
            // The engine samples linearly by default; SDL's default is nearest.
            SDL_SetTextureScaleMode(p.texture, SDL_ScaleModeLinear);
        }
    }
    return p;
}

void BM_SDLRenderer(benchmark::State& state) {
    Peer& p = peer();
    // A null texture covers a failed window, renderer or texture alike.
    if (!p.texture) {
        state.SkipWithError("no SDL GLES2 renderer");
        return;
    }
    const int n = static_cast<int>(state.range(0));
    std::vector<Bunny> bunnies = makeBunnies(n);
    uint8_t probe[4];
    SDL_Rect one{0, 0, 1, 1};
    for (auto _ : state) {
        move(bunnies);
        SDL_SetRenderDrawColor(p.renderer, 0, 0, 0, 255);
        SDL_RenderClear(p.renderer);
        for (const auto& b : bunnies) {
            // SDL wants the top-left corner with y pointing down. A centre at (100, 1000) becomes
            // left 84 and top 1024 - 1000 - 16 = 8.
            SDL_FRect dst{b.x - kSize / 2.0f, kHeight - b.y - kSize / 2.0f, kSize, kSize};
            SDL_RenderCopyF(p.renderer, p.texture, nullptr, &dst);
        }
        // Reading back also flushes the batched copies, so the frame is drawn without a present.
        // The pitch of 4 is one RGBA pixel.
        SDL_RenderReadPixels(p.renderer, &one, SDL_PIXELFORMAT_RGBA32, probe, 4);
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// Interleaved and repeated, compared by the median: the machine's load drifts.
#define VX_BUNNIES(fn, n)               \
    BENCHMARK(fn)                       \
        ->Arg(n)                        \
        ->Unit(benchmark::kMillisecond) \
        ->UseRealTime()                 \
        ->Repetitions(5)                \
        ->ReportAggregatesOnly(true)
VX_BUNNIES(BM_Engine, 2000);
VX_BUNNIES(BM_SDLRenderer, 2000);
VX_BUNNIES(BM_Engine, 10000);
VX_BUNNIES(BM_SDLRenderer, 10000);

// Keeps the frames-per-second of every run for the ratio.
class FpsReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs) {
            auto it = run.counters.find("fps");
            // A skipped run records nothing, so main finds no median for it and prints no ratio.
            if (it != run.counters.end() && !run.error_occurred)
                g_fps[run.benchmark_name()] = it->second.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv) {
    // The final 0 keeps a value already set in the environment. Both variables must be in place
    // before the view is created.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("MESA_GLES_VERSION_OVERRIDE", "2.0", 0);
    benchmark::Initialize(&argc, argv);
    vx::GLView* view = vx::GLView::createOffscreen(kWidth, kHeight);
    if (!view) {
        std::fprintf(stderr, "no offscreen GL view\n");
        return 1;
    }
    // Design size equals view size, so one unit is one pixel, as on the SDL side.
    view->setDesignResolutionSize(kWidth, kHeight, vx::ResolutionPolicy::ExactFit);
    // Taken before peer() runs, because creating the SDL renderer changes the current context.
    g_engineContext = SDL_GL_GetCurrentContext();
    peer();  // made now so that both contexts exist before timing

    FpsReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* count : {"2000", "10000"}) {
        // The name is assembled from the argument, the repetitions and the real-time setting in
        // VX_BUNNIES. Changing any of them there without changing these strings makes the lookup
        // miss and the ratio disappear.
        auto ours = g_fps.find(std::string("BM_Engine/") + count + "/repeats:5/real_time_median");
        auto sdl = g_fps.find(std::string("BM_SDLRenderer/") + count + "/repeats:5/real_time_median");
        // A command-line filter can leave either side out; the ratio needs both, and a divisor
        // above zero.
        if (ours != g_fps.end() && sdl != g_fps.end() && sdl->second > 0)
            std::printf("%s sprites: engine %.1f fps, SDL renderer %.1f fps, ratio %.2f\n", count,
                        ours->second, sdl->second, ours->second / sdl->second);
    }
    benchmark::Shutdown();
    // The last run may have left the peer's context current; the view's GL objects have to be
    // released in their own.
    SDL_GL_MakeCurrent(view->getWindow(), g_engineContext);
    vx::GLView::destroyInstance();
    return 0;
}

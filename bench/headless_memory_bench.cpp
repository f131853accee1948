// Resident memory over a long headless run: a minute of game time at
// 768 x 1024 on the offscreen surface, drawn and swapped as the desktop
// program does. The counters are the figure: resident size after the first
// second and after the minute, and the growth between them (flat is right;
// with frames left unfinished it grew by some 15 MB a second).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "engine/core/Director.h"
#include "engine/render/GLView.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"

using namespace vx;

namespace {

constexpr float kFrame = 1.0f / 60;

double residentMB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

void HeadlessMinute(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("MESA_GLES_VERSION_OVERRIDE", "2.0", 0);
    GLView* view = GLView::createOffscreen(768, 1024);
    if (!view) {
        state.SkipWithError("no offscreen GL view");
        return;
    }
    Director* director = Director::getInstance();
    director->reset();
    view->setDesignResolutionSize(768, 1024, ResolutionPolicy::ExactFit);
    view->installDrawHook();
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(40, 40, 90, 255)));
    for (int i = 0; i < 40; ++i) {
        LayerColor* square = LayerColor::create(Color4B(255, 255, 255, 128), 120, 120);
        square->setPosition(static_cast<float>(i * 13 % 648), static_cast<float>(i * 29 % 904));
        scene->addChild(square);
    }
    director->runWithScene(scene);
    double first = 0, last = 0;
    for (auto _ : state) {
        for (int f = 0; f < 60; ++f) director->stepFrame(kFrame);
        first = residentMB();
        for (int f = 60; f < 3600; ++f) director->stepFrame(kFrame);
        last = residentMB();
    }
    state.counters["rss_after_1s_MB"] = first;
    state.counters["rss_after_60s_MB"] = last;
    state.counters["growth_MB"] = last - first;
    director->reset();
    GLView::destroyInstance();
}

}  // namespace

BENCHMARK(HeadlessMinute)->Iterations(1)->Unit(benchmark::kSecond);

BENCHMARK_MAIN();

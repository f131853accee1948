// Resident memory along the whole bride road: the desktop program plays
// docs/screenshots/bride-road.txt headless (seed 1, a fresh writable folder)
// exactly as `velmora --headless --script` does, and the resident size is
// read after the frame of each of the script's screenshots (which are not
// written) and every frame in between. One line a scene (with the pixel
// storage of the textures cached then), then the peak (the process's
// high-water mark, start-up included) and the hub on the way back against
// the hub on the way in.
//
// The goal: a peak under 150 MB, and the hub on the way back within 5 MB of
// the hub on the way in (pictures no scene holds any more must not pile up,
// nor may the driver's own bookkeeping).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "desktop/DesktopApp.h"
#include "desktop/GameHost.h"
#include "desktop/InputScript.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/render/TextureCache.h"

namespace fs = std::filesystem;

namespace {

double residentMB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

// VmHWM: the most the process has ever had resident.
double peakResidentMB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024;
    return 0;
}

struct Sample {
    std::string scene;  // the screenshot's name without "bride-road-" and ".png"
    int64_t frame = 0;  // the desktop frame (from 0) that takes the screenshot
    double mb = -1;
    double textureMB = -1;
};

// The script without its screenshot lines, and one sample for each of them.
// The copy runs elsewhere: its includes name the scripts beside the original.
std::string withoutScreenshots(const std::string& text, const fs::path& folder,
                               std::vector<Sample>& samples) {
    std::istringstream in(text);
    std::ostringstream out;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string time, command, file;
        words >> time >> command >> file;
        double seconds = 0;
        if (command == "screenshot" && desktop::parseNumber(time, seconds)) {
            std::string name = fs::path(file).stem().string();
            if (name.rfind("bride-road-", 0) == 0) name.erase(0, 11);
            samples.push_back({name, desktop::shownFrameFor(seconds)});
            continue;
        }
        if (command == "include" && fs::path(file).is_relative()) {
            out << time << " include " << (folder / file).string() << '\n';
            continue;
        }
        out << line << '\n';
    }
    return out.str();
}

// Runs once a frame, early in it (the main-thread queue), paused or not: the
// frame before has finished, its release pool drained.
struct Sampler {
    std::vector<Sample>* samples = nullptr;
    size_t next = 0;
    double peak = 0;        // the high-water mark, which also sees inside frames
    int64_t peakFrame = 0;  // the frame in which it last rose
    size_t peakAfter = 0;   // how many scenes had been sampled by then

    void post() {
        vx::MainThreadQueue::instance().post([this] { sample(); });
    }
    void sample() {
        // The director counts the frame being stepped from 1: the desktop
        // frame k is its frame k + 1, so frame k is over once it shows k + 2.
        const auto done = static_cast<int64_t>(vx::Director::getInstance()->getTotalFrames()) - 2;
        const double mb = residentMB(), high = std::max(peakResidentMB(), mb);
        if (high > peak + 0.05) {
            peak = high;
            peakFrame = done;
            peakAfter = next;
        }
        const double textures =
            static_cast<double>(vx::TextureCache::getInstance()->getStoredBytes()) / (1 << 20);
        for (; next < samples->size() && (*samples)[next].frame <= done; ++next) {
            (*samples)[next].mb = mb;
            (*samples)[next].textureMB = textures;
        }
        post();
    }
};

void BrideRoadMemory(benchmark::State& state) {
    const fs::path script = fs::path(VX_SOURCE_DIR) / "docs/screenshots/bride-road.txt";
    std::ifstream in(script, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!in || text.str().empty()) {
        state.SkipWithError("cannot read docs/screenshots/bride-road.txt");
        return;
    }
    std::error_code ec;
    const fs::path work = fs::temp_directory_path() / ("bride-road-memory-" + std::to_string(getpid()));
    fs::remove_all(work, ec);
    fs::create_directories(work / "writable", ec);

    std::vector<Sample> samples;
    {
        std::ofstream out(work / "bride-road.txt", std::ios::binary);
        out << withoutScreenshots(text.str(), script.parent_path(), samples);
    }
    if (samples.empty()) {
        state.SkipWithError("the script takes no screenshots to sample at");
        return;
    }
    // The game logs a lot; only the figures are wanted here.
    vx::setLogSink([](std::string_view, std::string_view) {});
    Sampler sampler;
    sampler.samples = &samples;
    // Without its screenshots the script would end at its last touch: run on
    // past the last screenshot's frame so that it is sampled too.
    int64_t lastFrame = 0;
    for (const Sample& s : samples) lastFrame = std::max(lastFrame, s.frame);
    const std::string seconds = std::to_string(static_cast<double>(lastFrame + 3) / desktop::kFrameRate);
    int status = -1;
    for (auto _ : state) {
        status = desktop::runWithArgs(
            {"--headless", "--seed", "1", "--seconds", seconds, "--script",
             (work / "bride-road.txt").string(), "--writable", (work / "writable").string()},
            [&] {
                sampler.post();
                return desktop::launchGame();
            });
    }
    vx::setLogSink(nullptr);
    vx::MainThreadQueue::instance().clear();
    fs::remove_all(work, ec);
    if (status != desktop::kExitOk) {
        state.SkipWithError("the bride road did not play to its end");
        return;
    }

    double hubIn = -1, hubBack = -1;
    for (const Sample& s : samples) {
        std::printf("%-12s %6.1f MB (textures %5.1f MB)\n", s.scene.c_str(), s.mb, s.textureMB);
        if (s.scene.find("hub") != std::string::npos) (hubIn < 0 ? hubIn : hubBack) = s.mb;
    }
    // The kernel's high-water mark lags a little behind the resident size.
    const double peak = std::max(peakResidentMB(), sampler.peak);
    const std::string where =
        sampler.peakAfter == 0 ? "before " + samples.front().scene
        : sampler.peakAfter >= samples.size()
            ? "after " + samples.back().scene
            : "between " + samples[sampler.peakAfter - 1].scene + " and " + samples[sampler.peakAfter].scene;
    std::printf("%-12s %6.1f MB (reached %s, frame %lld)\n", "peak", peak, where.c_str(),
                static_cast<long long>(sampler.peakFrame));
    state.counters["peak_MB"] = peak;
    state.counters["hub_in_MB"] = hubIn;
    state.counters["hub_back_MB"] = hubBack;
    state.counters["hub_growth_MB"] = hubBack - hubIn;
}

}  // namespace

BENCHMARK(BrideRoadMemory)->Iterations(1)->Unit(benchmark::kSecond);

BENCHMARK_MAIN();

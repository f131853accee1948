// Resident memory along a whole road: the desktop program plays a road script
// of docs/screenshots headless at 768 x 1024 (seed 1, a fresh writable
// folder) exactly as `velmora --headless --script` does, and the resident
// size is read after the frame of each of the script's screenshots (which are
// not written) and every frame in between. Three roads, each in a process of its
// own so that none inherits another's high-water mark or caches:
//
//   bride-road.txt    the bride series from the chooser and back to it
//   whole-game.txt    every series, one after another, from start-up to the end
//   footspa-road.txt  the foot spa alone, the series with the largest pictures
//
// Each prints one line a screenshot (with the pixel storage of the textures
// cached then); one line a series (a top-level include of a "-road-steps"
// script): the resident size on the chooser just before its thumbnail is
// tapped against the chooser once the series is over (just before the next
// top-level command, or at its last screenshot when the road ends with it);
// a scene seen twice, first against last; and the peak (the process's
// high-water mark, start-up included).
//
// The goal: a peak under 150 MB, and no series and no scene seen twice
// leaving more than 5 MB behind (pictures no scene holds any more must not
// pile up, nor may the driver's own bookkeeping).
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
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
using desktop::ScriptCommand;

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
    std::string name;   // a screenshot's name without the road's prefix and ".png", or a series' edge
    int64_t frame = 0;  // the desktop frame (from 0) after which it is read
    double mb = -1;
    double textureMB = -1;
};

struct Series {
    std::string name;              // the steps script, without "-road-steps.txt"
    size_t before = 0, after = 0;  // samples
};

struct Road {
    std::string script;           // flattened, without screenshots
    std::vector<Sample> samples;  // in frame order once sorted
    std::vector<size_t> shots;    // the screenshots' samples, in script order
    std::vector<Series> series;
};

std::string number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", v);
    return text;
}

std::string point(const vx::Vec2& p) {
    return number(p.x) + " " + number(p.y);
}

// The command as a script line (times absolute: includes are already resolved).
std::string lineOf(const ScriptCommand& c) {
    const std::string t = number(c.time) + " ", finger = " touch " + std::to_string(c.touch);
    switch (c.kind) {
        case ScriptCommand::Kind::Tap:
            return t + "tap " + point(c.from) + finger;
        case ScriptCommand::Kind::Down:
            return t + "down " + point(c.from) + finger;
        case ScriptCommand::Kind::Move:
            return t + "move " + point(c.from) + finger;
        case ScriptCommand::Kind::Up:
            return t + "up " + point(c.from) + finger;
        case ScriptCommand::Kind::Drag:
            return t + "drag " + point(c.from) + " " + point(c.to) + " " + number(c.duration) + finger;
        case ScriptCommand::Kind::KeyBack:
            return t + "key back";
        case ScriptCommand::Kind::Background:
            return t + "background";
        case ScriptCommand::Kind::Foreground:
            return t + "foreground";
        case ScriptCommand::Kind::Screenshot:
        case ScriptCommand::Kind::Include:
            break;
    }
    return "# " + t;
}

// The road with every include resolved (nested ones too) and its screenshots
// taken out, each becoming a sample; the series are the top level's includes
// of "-road-steps" scripts. Empty `error` on success.
Road loadRoad(const fs::path& path, std::string& error) {
    Road road;
    const desktop::ParsedScript flat = desktop::loadScript(path.string());
    std::string text;
    desktop::ParsedScript top;
    if (desktop::readScriptFile(path.string(), text)) top = desktop::parseScript(text);
    if (!flat.errors.empty() || !top.errors.empty() || flat.commands.empty()) {
        error = flat.errors.empty() ? "cannot read " + path.string()
                                    : desktop::formatErrors(path.string(), flat.errors);
        return road;
    }
    const std::string prefix = path.stem().string() + "-";
    std::ostringstream out;
    for (const ScriptCommand& c : flat.commands) {
        if (c.kind != ScriptCommand::Kind::Screenshot) {
            out << lineOf(c) << '\n';
            continue;
        }
        std::string name = fs::path(c.file).stem().string();
        if (name.rfind(prefix, 0) == 0) name.erase(0, prefix.size());
        road.shots.push_back(road.samples.size());
        road.samples.push_back({name, desktop::shownFrameFor(c.time)});
    }
    road.script = out.str();

    // A series runs from its include to the next top-level command after it
    // (the next series, or whatever the road does on the chooser at its end).
    const auto& cs = top.commands;
    for (size_t i = 0; i < cs.size(); ++i) {
        const std::string steps = fs::path(cs[i].file).filename().string();
        const std::string suffix = "-road-steps.txt";
        if (cs[i].kind != ScriptCommand::Kind::Include || steps.size() <= suffix.size() ||
            steps.compare(steps.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        double end = -1;
        for (size_t j = 0; j < cs.size(); ++j)
            if (cs[j].kind != ScriptCommand::Kind::Screenshot && cs[j].time > cs[i].time &&
                (end < 0 || cs[j].time < end))
                end = cs[j].time;
        Series s{steps.substr(0, steps.size() - suffix.size())};
        // The frame before the one that takes the tap: the chooser as it is.
        s.before = road.samples.size();
        road.samples.push_back({s.name + " (before)", desktop::inputFrameFor(cs[i].time) - 1});
        if (end >= 0) {
            s.after = road.samples.size();
            road.samples.push_back({s.name + " (after)", desktop::inputFrameFor(end) - 1});
        } else {
            // The road ends with the series: its last screenshot is after it.
            s.after = road.shots.front();
            for (size_t k : road.shots)
                if (road.samples[k].frame >= road.samples[s.after].frame) s.after = k;
        }
        road.series.push_back(s);
    }
    return road;
}

// Runs once a frame, early in it (the main-thread queue), paused or not: the
// frame before has finished, its release pool drained.
struct Sampler {
    std::vector<Sample>* samples = nullptr;
    std::vector<size_t> order;  // samples by frame
    size_t next = 0;
    double peak = 0;        // the high-water mark, which also sees inside frames
    int64_t peakFrame = 0;  // the frame in which it last rose
    size_t peakAfter = 0;   // how many samples (by frame) had been read by then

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
        for (; next < order.size() && (*samples)[order[next]].frame <= done; ++next) {
            (*samples)[order[next]].mb = mb;
            (*samples)[order[next]].textureMB = textures;
        }
        post();
    }
};

// The figures a road's process hands back, one "key value" a line.
using Figures = std::map<std::string, double>;

// Plays the road and prints its report; in the child process.
int playRoad(const std::string& file, Figures& figures) {
    const fs::path script = fs::path(VX_SOURCE_DIR) / "docs/screenshots" / file;
    std::string error;
    Road road = loadRoad(script, error);
    if (!error.empty() || road.shots.empty()) {
        std::fprintf(stderr, "%s: %s\n", file.c_str(),
                     error.empty() ? "the script takes no screenshots to sample at" : error.c_str());
        return 1;
    }
    std::error_code ec;
    const fs::path work = fs::temp_directory_path() / ("road-memory-" + std::to_string(getpid()));
    fs::remove_all(work, ec);
    fs::create_directories(work / "writable", ec);
    std::ofstream(work / file, std::ios::binary) << road.script;

    // The game logs a lot; only the figures are wanted here.
    vx::setLogSink([](std::string_view, std::string_view) {});
    Sampler sampler;
    sampler.samples = &road.samples;
    for (size_t i = 0; i < road.samples.size(); ++i) sampler.order.push_back(i);
    std::stable_sort(sampler.order.begin(), sampler.order.end(),
                     [&](size_t a, size_t b) { return road.samples[a].frame < road.samples[b].frame; });
    // Without its screenshots the script would end at its last input: run on
    // past the last sample's frame so that it is read too (a road that ends
    // the game stops there, and what was not reached stays unread).
    const int64_t lastFrame = road.samples[sampler.order.back()].frame;
    const std::string seconds = std::to_string(static_cast<double>(lastFrame + 3) / desktop::kFrameRate);
    const int status =
        desktop::runWithArgs({"--headless", "--size", "768x1024", "--seed", "1", "--seconds", seconds,
                              "--script", (work / file).string(), "--writable", (work / "writable").string()},
                             [&] {
                                 sampler.post();
                                 return desktop::launchGame();
                             });
    vx::setLogSink(nullptr);
    vx::MainThreadQueue::instance().clear();
    fs::remove_all(work, ec);
    if (status != desktop::kExitOk) {
        std::fprintf(stderr, "%s did not play to its end (exit code %d)\n", file.c_str(), status);
        return 1;
    }

    std::printf("--- %s\n", file.c_str());
    for (size_t i : road.shots) {
        const Sample& s = road.samples[i];
        if (s.mb < 0)
            std::printf("%-28s    not reached\n", s.name.c_str());
        else
            std::printf("%-28s %6.1f MB (textures %5.1f MB)\n", s.name.c_str(), s.mb, s.textureMB);
    }
    double worst = 0;
    for (const Series& s : road.series) {
        const Sample &in = road.samples[s.before], &out = road.samples[s.after];
        if (s.before == s.after || in.mb < 0 || out.mb < 0) continue;
        std::printf("series %-21s %6.1f MB -> %6.1f MB (%+.1f MB)\n", s.name.c_str(), in.mb, out.mb,
                    out.mb - in.mb);
        figures["series_" + s.name + "_growth_MB"] = out.mb - in.mb;
        worst = std::max(worst, out.mb - in.mb);
    }
    // A scene seen twice ("3-hub" and "10-hub"): the first against the last.
    std::map<std::string, std::vector<size_t>> seen;
    for (size_t i : road.shots) {
        const std::string& name = road.samples[i].name;
        const size_t dash = name.find('-');
        seen[dash == std::string::npos ? name : name.substr(dash + 1)].push_back(i);
    }
    for (const auto& [scene, at] : seen) {
        const Sample &first = road.samples[at.front()], &last = road.samples[at.back()];
        if (at.size() < 2 || first.mb < 0 || last.mb < 0) continue;
        std::printf("again %-22s %6.1f MB -> %6.1f MB (%+.1f MB)\n", scene.c_str(), first.mb, last.mb,
                    last.mb - first.mb);
        figures[scene + "_growth_MB"] = last.mb - first.mb;
        worst = std::max(worst, last.mb - first.mb);
    }
    // The kernel's high-water mark lags a little behind the resident size.
    const double peak = std::max(peakResidentMB(), sampler.peak);
    const auto name = [&](size_t k) { return road.samples[sampler.order[k]].name; };
    const size_t n = sampler.order.size();
    const std::string where = sampler.peakAfter == 0   ? "before " + name(0)
                              : sampler.peakAfter >= n ? "after " + name(n - 1)
                                                       : "between " + name(sampler.peakAfter - 1) + " and " +
                                                             name(sampler.peakAfter);
    std::printf("%-28s %6.1f MB (reached %s, frame %lld)\n", "peak", peak, where.c_str(),
                static_cast<long long>(sampler.peakFrame));
    figures["peak_MB"] = peak;
    figures["worst_growth_MB"] = worst;
    return 0;
}

// The road in a child process; its figures come back through a pipe.
bool playInChild(const std::string& file, Figures& figures) {
    int fds[2];
    if (pipe(fds) != 0) return false;
    std::fflush(stdout);
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        close(fds[0]);
        Figures mine;
        const int code = playRoad(file, mine);
        std::string text;
        for (const auto& [key, value] : mine) text += key + " " + number(value) + "\n";
        if (write(fds[1], text.data(), text.size()) != static_cast<ssize_t>(text.size())) _exit(1);
        std::fflush(stdout);
        _exit(code);
    }
    close(fds[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t got; (got = read(fds[0], buffer, sizeof buffer)) > 0;) text.append(buffer, got);
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    std::istringstream in(text);
    std::string key;
    double value = 0;
    while (in >> key >> value) figures[key] = value;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void RoadMemory(benchmark::State& state, const char* file) {
    Figures figures;
    bool played = false;
    for (auto _ : state) played = playInChild(file, figures);
    if (!played) {
        state.SkipWithError((std::string(file) + " did not play to its end").c_str());
        return;
    }
    for (const auto& [key, value] : figures) state.counters[key] = value;
}

}  // namespace

BENCHMARK_CAPTURE(RoadMemory, bride_road, "bride-road.txt")->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(RoadMemory, whole_game, "whole-game.txt")->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(RoadMemory, footspa_road, "footspa-road.txt")->Iterations(1)->Unit(benchmark::kSecond);

BENCHMARK_MAIN();

// A seeded random player: the desktop program, headless, plays a series'
// opening script and then a few hundred random gestures aimed mostly at what
// the running scene shows (its buttons, tools and thumbnails, found in its
// node tree each time), with taps, drags, two-finger gestures, back keys and
// trips to the background among them.
//
//     desktop_monkey --opening FILE --seed N --events N --record FILE [--size WxH]
//
// Every gesture is also written to the record as input-script lines (flushed
// as it goes, so a crash leaves it whole up to the crash): `velmora --headless
// --seed N --script RECORD` plays the same run again. The player draws its
// choices from a random source of its own, so the game's random numbers are
// the same in the replay. The exit code is the program's.
#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <typeinfo>
#include <vector>

#include "desktop/DesktopApp.h"
#include "desktop/GameHost.h"
#include "desktop/InputScript.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/Application.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/render/GLView.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "front/Main_Scren.h"

namespace {

namespace fs = std::filesystem;

constexpr float kWidth = 768, kHeight = 1024;
// What a finger can aim at: nodes of a button's or tool's size.
constexpr float kSmallest = 12, kLargest = 420;

struct Target {
    vx::Vec2 centre;
    vx::Vec2 half;  // half the size on screen
};

void collect(vx::Node* node, std::vector<Target>& out) {
    if (!node || !node->isVisible()) return;
    const vx::Size size = node->getContentSize();
    if (size.width > 0 && size.height > 0) {
        const vx::Vec2 a = node->convertToWorldSpace(vx::Vec2(0, 0));
        const vx::Vec2 b = node->convertToWorldSpace(vx::Vec2(size.width, size.height));
        const vx::Vec2 half(std::fabs(b.x - a.x) / 2, std::fabs(b.y - a.y) / 2);
        const vx::Vec2 centre((a.x + b.x) / 2, (a.y + b.y) / 2);
        const bool onScreen = centre.x >= 0 && centre.x <= kWidth && centre.y >= 0 && centre.y <= kHeight;
        const bool fingerSized = half.x * 2 >= kSmallest && half.y * 2 >= kSmallest &&
                                 half.x * 2 <= kLargest && half.y * 2 <= kLargest;
        if (onScreen && fingerSized && node->getOpacity() > 0) out.push_back({centre, half});
    }
    for (vx::Node* child : node->getChildren()) collect(child, out);
}

std::string sceneName(vx::Node* layer) {
    int status = 0;
    char* name = abi::__cxa_demangle(typeid(*layer).name(), nullptr, nullptr, &status);
    std::string out = status == 0 && name ? name : typeid(*layer).name();
    std::free(name);
    return out;
}

// One gesture spread over frames, as the input script's timeline spreads its
// commands, so the record replays it frame for frame.
struct Step {
    int64_t frame;
    enum class Kind { Began, Moved, Ended, Back, Background, Foreground } kind;
    std::vector<vx::TouchInput> touches;
};

class Monkey {
  public:
    Monkey(uint32_t seed, int events, int64_t startFrame, std::ofstream& record)
        : _random(seed), _eventsLeft(events), _nextFrame(startFrame), _record(record) {}

    // Once a frame, early in it.
    void tick() {
        const int64_t frame = _frame++;
        deliver(frame);
        if (_steps.empty() && frame >= _nextFrame) {
            if (_eventsLeft-- <= 0) {
                std::fprintf(stderr, "[monkey] every event played by frame %lld\n",
                             static_cast<long long>(frame));
                _done = true;
                // Ends the run as the game's own end would: every scene exits, then the program.
                vx::Director::getInstance()->end();
                return;
            } else {
                plan(frame);
            }
        }
        vx::MainThreadQueue::instance().post([this] { tick(); });
    }

  private:
    float uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(_random); }
    int integer(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(_random); }
    // Whole design units, so the record's numbers read back as the same floats.
    static vx::Vec2 whole(vx::Vec2 p) {
        return vx::Vec2(std::round(std::clamp(p.x, 0.0f, kWidth)),
                        std::round(std::clamp(p.y, 0.0f, kHeight)));
    }
    vx::Vec2 anywhere() { return whole(vx::Vec2(uniform(0, kWidth), uniform(0, kHeight))); }
    vx::Vec2 aimed(const std::vector<Target>& targets) {
        if (targets.empty()) return anywhere();
        const Target& t = targets[static_cast<size_t>(integer(0, static_cast<int>(targets.size()) - 1))];
        return whole(t.centre + vx::Vec2(uniform(-0.6f, 0.6f) * t.half.x, uniform(-0.6f, 0.6f) * t.half.y));
    }
    // A time that the script's timeline puts in `frame`.
    static double timeOf(int64_t frame) { return (static_cast<double>(frame) - 0.5) / desktop::kFrameRate; }
    void line(const char* format, ...) __attribute__((format(printf, 2, 3))) {
        char text[256];
        va_list args;
        va_start(args, format);
        std::vsnprintf(text, sizeof text, format, args);
        va_end(args);
        _record << text << '\n';
        _record.flush();
    }

    vx::TouchInput touch(int id, vx::Vec2 at) const {
        vx::GLView* view = vx::GLView::getInstance();
        return {id, at, view ? view->convertDesignToView(at) : at};
    }
    // Fingers from `from` to `to` over `moves` frames, moved exactly as the
    // timeline moves a drag.
    void drag(int64_t frame, const std::vector<std::pair<vx::Vec2, vx::Vec2>>& fingers, int moves) {
        std::vector<vx::TouchInput> down, up;
        for (size_t i = 0; i < fingers.size(); ++i) {
            down.push_back(touch(static_cast<int>(i), fingers[i].first));
            up.push_back(touch(static_cast<int>(i), fingers[i].second));
        }
        _steps.push_back({frame, Step::Kind::Began, down});
        for (int i = 1; i < moves; ++i) {
            const float f = static_cast<float>(static_cast<double>(i) / static_cast<double>(moves));
            std::vector<vx::TouchInput> moved;
            for (size_t k = 0; k < fingers.size(); ++k) {
                const auto& [a, b] = fingers[k];
                moved.push_back(touch(static_cast<int>(k), a + (b - a) * f));
            }
            _steps.push_back({frame + i, Step::Kind::Moved, moved});
        }
        // The last frame: each finger's last move and lift in turn, as the
        // timeline orders two drags that end together.
        for (size_t k = 0; k < fingers.size(); ++k) {
            _steps.push_back({frame + moves, Step::Kind::Moved, {up[k]}});
            _steps.push_back({frame + moves, Step::Kind::Ended, {up[k]}});
        }
        for (size_t i = 0; i < fingers.size(); ++i) {
            const auto& [a, b] = fingers[i];
            line("%.6f drag %g %g %g %g %.6f touch %zu", timeOf(frame), a.x, a.y, b.x, b.y,
                 moves / desktop::kFrameRate, i);
        }
    }

    void plan(int64_t frame) {
        std::vector<Target> targets;
        vx::Scene* scene = vx::Director::getInstance()->getRunningScene();
        collect(scene, targets);
        if (scene && !scene->getChildren().empty()) {
            // Which scenes a run reached, for whoever reads its log.
            const std::string shown = sceneName(scene->getChildren()[0]);
            if (shown != _lastScene)
                std::fprintf(stderr, "[monkey] frame %lld: %s\n", static_cast<long long>(frame),
                             shown.c_str());
            if (shown.rfind("vx::", 0) != 0) _lastScene = shown;  // a transition's own layers aside
        }
        const bool onMainMenu = scene && !scene->getChildren().empty() &&
                                dynamic_cast<Main_Scren*>(scene->getChildren()[0]) != nullptr;
        const int roll = integer(0, 99);
        int64_t last = frame;
        if (roll < 55) {  // a tap on something shown
            const vx::Vec2 at = aimed(targets);
            _steps.push_back({frame, Step::Kind::Began, {touch(0, at)}});
            _steps.push_back({frame, Step::Kind::Ended, {touch(0, at)}});
            line("%.6f tap %g %g", timeOf(frame), at.x, at.y);
        } else if (roll < 72) {  // a tool or a piece dragged onto something
            const int moves = integer(3, 40);
            const vx::Vec2 to = integer(0, 1) ? aimed(targets) : anywhere();
            drag(frame, {{aimed(targets), to}}, moves);
            last = frame + moves;
        } else if (roll < 82) {  // a tap anywhere
            const vx::Vec2 at = anywhere();
            _steps.push_back({frame, Step::Kind::Began, {touch(0, at)}});
            _steps.push_back({frame, Step::Kind::Ended, {touch(0, at)}});
            line("%.6f tap %g %g", timeOf(frame), at.x, at.y);
        } else if (roll < 88) {  // a scrub anywhere
            const int moves = integer(1, 30);
            drag(frame, {{anywhere(), anywhere()}}, moves);
            last = frame + moves;
        } else if (roll < 94) {  // two fingers pinching or twisting about a point
            const vx::Vec2 c = aimed(targets);
            const float r0 = uniform(10, 120), r1 = uniform(10, 160), a0 = uniform(0, 6.283f),
                        a1 = a0 + uniform(-1.5f, 1.5f);
            auto at = [&](float r, float a, float sign) {
                return whole(c + vx::Vec2(std::cos(a), std::sin(a)) * (r * sign));
            };
            const int moves = integer(4, 30);
            drag(frame, {{at(r0, a0, 1), at(r1, a1, 1)}, {at(r0, a0, -1), at(r1, a1, -1)}}, moves);
            last = frame + moves;
        } else if (roll < 97 && !onMainMenu) {  // the back key (not where it ends the game)
            _steps.push_back({frame, Step::Kind::Back, {}});
            line("%.6f key back", timeOf(frame));
        } else {  // away and back
            const int away = integer(5, 90);
            _steps.push_back({frame, Step::Kind::Background, {}});
            _steps.push_back({frame + away, Step::Kind::Foreground, {}});
            line("%.6f background", timeOf(frame));
            line("%.6f foreground", timeOf(frame + away));
            last = frame + away;
        }
        _nextFrame = last + integer(2, 24);
    }

    void deliver(int64_t frame) {
        vx::EventDispatcher* d = vx::Director::getInstance()->getEventDispatcher();
        vx::Application* app = vx::Application::getInstance();
        while (!_steps.empty() && _steps.front().frame <= frame) {
            const Step step = _steps.front();
            _steps.erase(_steps.begin());
            switch (step.kind) {
                case Step::Kind::Began:
                    d->dispatchTouchesBegan(step.touches);
                    break;
                case Step::Kind::Moved:
                    d->dispatchTouchesMoved(step.touches);
                    break;
                case Step::Kind::Ended:
                    d->dispatchTouchesEnded(step.touches);
                    break;
                case Step::Kind::Back:
                    d->dispatchKeyReleased(vx::kKeyBack);
                    break;
                case Step::Kind::Background:
                    if (app) app->applicationDidEnterBackground();
                    break;
                case Step::Kind::Foreground:
                    if (app) app->applicationWillEnterForeground();
                    break;
            }
        }
    }

    std::mt19937 _random;
    int _eventsLeft;
    int64_t _nextFrame;
    int64_t _frame = 0;
    bool _done = false;
    std::vector<Step> _steps;
    std::ofstream& _record;
    std::string _lastScene;
};

int usage() {
    std::fputs("usage: desktop_monkey --opening FILE --seed N --events N --record FILE [--size WxH]\n",
               stderr);
    return desktop::kExitUsage;
}

}  // namespace

int main(int argc, char** argv) {
    std::string opening, recordPath, size = "192x256";
    long seed = -1, events = -1;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i], value = argv[i + 1];
        if (key == "--opening")
            opening = value;
        else if (key == "--seed")
            seed = std::strtol(value.c_str(), nullptr, 10);
        else if (key == "--events")
            events = std::strtol(value.c_str(), nullptr, 10);
        else if (key == "--record")
            recordPath = value;
        else if (key == "--size")
            size = value;
        else
            return usage();
    }
    if (opening.empty() || recordPath.empty() || seed < 0 || seed > 4294967295L || events < 0 ||
        argc % 2 == 0)
        return usage();

    // The opening's own commands decide when the player starts: two seconds after its last.
    desktop::ParsedScript parsed = desktop::loadScript(opening);
    if (!parsed.errors.empty()) {
        std::fputs(desktop::formatErrors(opening, parsed.errors).c_str(), stderr);
        return desktop::kExitUsage;
    }
    double openingEnd = 0;
    for (const desktop::ScriptCommand& c : parsed.commands)
        openingEnd = std::max(openingEnd, c.time + c.duration);
    const int64_t start = desktop::inputFrameFor(openingEnd + 2.0);

    std::ofstream record(recordPath);
    if (!record) {
        std::fprintf(stderr, "cannot write %s\n", recordPath.c_str());
        return desktop::kExitUsage;
    }
    record << "# desktop_monkey --seed " << seed << " --events " << events
           << "; replay with: velmora --headless --seed " << seed << " --size " << size << " --script "
           << fs::path(recordPath).filename().string() << "\n";
    record << "0 include " << fs::absolute(opening).lexically_normal().string() << "\n";
    record.flush();

    Monkey monkey(static_cast<uint32_t>(seed), static_cast<int>(events), start, record);
    // Runs side by side keep apart: each its own writable folder beside its record.
    const fs::path recordFile(recordPath);
    const std::string writable =
        (recordFile.parent_path() / (recordFile.stem().string() + "-writable")).string();
    return desktop::runWithArgs({"--headless", "--seed", std::to_string(seed), "--size", size, "--script",
                                 opening, "--writable", writable, "--seconds", "100000"},
                                [&] {
                                    vx::MainThreadQueue::instance().post([&] { monkey.tick(); });
                                    return desktop::launchGame();
                                });
}

/*
 * Turns parsed options into a finished run and an exit code. The input script is read and checked
 * first; then the seed, folders, host and view are set up, and the launcher puts up the first
 * scene. Two hooks given to the director do the work around each step: the input pump brings in
 * real and scripted input, and the draw hook draws, takes the screenshots that are due and swaps
 * buffers. Both read one frame counter, which moves on only after stepFrame returns. They hold
 * references to locals of run(), so the closing part clears them before it returns.
 */
#include "desktop/DesktopApp.h"

#include <SDL.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "desktop/DemoScene.h"
#include "desktop/DesktopHost.h"
#include "desktop/InputScript.h"
#include "desktop/MouseGestures.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Fonts.h"
#include "engine/render/GLView.h"
#include "engine/render/Image.h"

namespace desktop {

namespace fs = std::filesystem;

namespace {

constexpr const char* kTag = "desktop";
constexpr float kFixedStep = 1.0f / 60;
// Caps a measured step: after a stall of 2 s the game moves on by 0.1 s, not by the whole gap.
constexpr double kMaxStep = 0.1;

void complain(const std::string& text) {
    std::fprintf(stderr, "velmora: %s\n", text.c_str());
}

std::string withSlash(std::string path) {
    if (path.empty() || path.back() != '/') path += '/';
    return path;
}

// Candidates that are not existing folders are dropped, and so are those that resolve to a path
// already listed, so no root appears twice. The error_code forms keep a bad path from throwing.
std::vector<std::string> assetRoots() {
    std::vector<std::string> roots;
    auto add = [&](const fs::path& p) {
        std::error_code ec;
        if (!fs::is_directory(p, ec)) return;
        std::string s = withSlash(fs::weakly_canonical(p, ec).string());
        for (const auto& r : roots)
            if (r == s) return;
        roots.push_back(s);
    };
    // Art dropped beside the program wins over the source tree's.
    if (char* base = SDL_GetBasePath()) {
        add(fs::path(base) / "assets");
        SDL_free(base);
    }
    add(VX_SOURCE_ASSETS);
    return roots;
}

// The fingers and the back key as a script plays them: one event, its
// touches all of one phase.
void deliver(const std::vector<FrameStep>& event, vx::GLView* view) {
    vx::EventDispatcher* d = vx::Director::getInstance()->getEventDispatcher();
    std::vector<vx::TouchInput> touch;
    for (const FrameStep& s : event)
        touch.push_back({s.touch, s.location, view->convertDesignToView(s.location)});
    // Needs a non-empty event. eventsOf() ensures that, and also that a touch event holds a single
    // phase, so the first step's kind speaks for the whole group.
    switch (event.front().kind) {
        case FrameStep::Kind::TouchBegan:
            d->dispatchTouchesBegan(touch);
            break;
        case FrameStep::Kind::TouchMoved:
            d->dispatchTouchesMoved(touch);
            break;
        case FrameStep::Kind::TouchEnded:
            d->dispatchTouchesEnded(touch);
            break;
        case FrameStep::Kind::KeyBack:
            d->dispatchKeyReleased(vx::kKeyBack);
            break;
        case FrameStep::Kind::Background:
            if (vx::Application* app = vx::Application::getInstance()) app->applicationDidEnterBackground();
            break;
        case FrameStep::Kind::Foreground:
            if (vx::Application* app = vx::Application::getInstance()) app->applicationWillEnterForeground();
            break;
        // Nothing to do here: the timeline keeps screenshots apart from input, and the draw hook
        // takes them.
        case FrameStep::Kind::Screenshot:
            break;
    }
}

bool saveScreenshot(vx::GLView* view, const std::string& file) {
    vx::Image frame;
    if (!view->readFramePixels(frame)) {
        complain("screenshot " + file + ": the frame cannot be read");
        return false;
    }
    std::error_code ec;
    // A relative name is resolved against the current directory.
    const std::string path = fs::absolute(file, ec).string();
    vx::PngOptions png;
    png.withAlpha = false;  // the window has no transparency to keep
    if (ec || !vx::savePNG(path, frame.pixels.data(), frame.width, frame.height, png)) {
        complain("screenshot " + file + " could not be written");
        return false;
    }
    vx::logTag(kTag, "screenshot %s (%dx%d)", file.c_str(), frame.width, frame.height);
    return true;
}

// The window going to and coming back from the task bar, seen as the SDL
// events arrive (the view's own event loop consumes them).
struct WindowState {
    bool hidden = false;
    bool hiddenChanged = false;
};

// Called by SDL with the WindowState given at registration. It only records the change; the input
// pump tells the application later, at a fixed point in the frame.
int watchWindow(void* data, SDL_Event* e) {
    auto* state = static_cast<WindowState*>(data);
    if (e->type != SDL_WINDOWEVENT) return 0;
    const auto ev = e->window.event;
    bool hidden = state->hidden;
    if (ev == SDL_WINDOWEVENT_MINIMIZED || ev == SDL_WINDOWEVENT_HIDDEN) hidden = true;
    if (ev == SDL_WINDOWEVENT_RESTORED || ev == SDL_WINDOWEVENT_SHOWN) hidden = false;
    if (hidden != state->hidden) {
        state->hidden = hidden;
        // Toggled rather than set, so that two changes between two polls cancel out: minimized
        // then restored goes true, then false, and the application hears of neither.
        state->hiddenChanged = !state->hiddenChanged;
    }
    return 0;
}

}  // namespace

// The result ends in a slash, or is empty when no home folder is found, which run() reports as a
// failure.
std::string defaultWritablePath() {
    // A relative XDG_DATA_HOME is ignored; "/data" gives "/data/velmora/".
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
        return withSlash(xdg) + "velmora/";
    const char* home = std::getenv("HOME");
    // With HOME unset or empty, the user database is asked instead.
    if (!home || !home[0]) {
        const passwd* pw = getpwuid(getuid());
        home = pw ? pw->pw_dir : nullptr;
    }
    if (!home || !home[0]) return {};
    return withSlash(home) + ".local/share/velmora/";
}

bool launchDemo() {
    vx::Scene* scene = createDemoScene();
    if (!scene) return false;
    vx::Director::getInstance()->runWithScene(scene);
    return true;
}

int run(const Options& options, const Launcher& launch) {
    if (options.help) {
        std::fputs(usageText().c_str(), stdout);
        return kExitOk;
    }

    // Everything that can be wrong with the input is found before a window opens.
    std::vector<ScriptCommand> commands;
    if (!options.scriptPath.empty()) {
        std::string text;
        // Read once here to report an unreadable file with a plain message; loadScript() then
        // reads it again to parse it and expand its includes.
        if (!readScriptFile(options.scriptPath, text)) {
            complain("cannot read the script " + options.scriptPath);
            return kExitUsage;
        }
        ParsedScript parsed = loadScript(options.scriptPath);
        if (!parsed.errors.empty()) {
            std::fputs(formatErrors(options.scriptPath, parsed.errors).c_str(), stderr);
            return kExitUsage;
        }
        commands = std::move(parsed.commands);
    }
    // Built even without a script, as command-line screenshots go into it too. It finds what
    // single lines cannot show, such as an up with no down before it.
    std::vector<ScriptError> timingErrors;
    Timeline timeline(commands, timingErrors);
    if (!timingErrors.empty()) {
        std::fputs(formatErrors(options.scriptPath, timingErrors).c_str(), stderr);
        return kExitUsage;
    }
    for (const auto& shot : options.screenshots) timeline.addScreenshot(shot.time, shot.file);
    size_t screenshotsWanted = options.screenshots.size();
    // Adds 1 for each screenshot command, 0 for the others. The total is compared at the end with
    // the number really saved.
    for (const auto& c : commands) screenshotsWanted += c.kind == ScriptCommand::Kind::Screenshot;

    if (options.headless) {
        // Must be set before SDL starts its drivers. The video driver is forced, while an audio
        // driver already named in the environment is kept (last argument 0).
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        // No one listens to a headless run; a real device could also fail it.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }

    uint32_t seed = 1;
    // A given seed wins. Otherwise a fixed-step run keeps seed 1, so that it can be repeated, and
    // a real-time run takes its seed from the clock.
    if (options.seed)
        seed = *options.seed;
    else if (!options.fixedStep())
        seed = static_cast<uint32_t>(SDL_GetPerformanceCounter());
    vx::rng().seed(seed);
    vx::logTag(kTag, "random seed %u", seed);

    std::string writable = options.writablePath.empty() ? defaultWritablePath() : options.writablePath;
    std::error_code ec;
    // Made absolute so that a later change of the current directory cannot move it, and ended with
    // a slash so that file names can be appended directly.
    if (!writable.empty()) writable = withSlash(fs::absolute(writable, ec).string());
    vx::FileUtils* files = vx::FileUtils::getInstance();
    if (writable.empty() || ec || !files->createDirectory(writable)) {
        complain("no writable folder" + (writable.empty() ? std::string() : " at " + writable) +
                 " (choose one with --writable DIR)");
        return kExitFailure;
    }
    files->setWritablePath(writable);
    files->setSearchPaths(assetRoots());
    for (const auto& root : files->getSearchPaths()) vx::logTag(kTag, "assets: %s", root.c_str());
    vx::logTag(kTag, "writable folder: %s", writable.c_str());

    vx::Application::setOpenURLEnabled(options.openURLs);
    installDesktopHost();

    vx::GLView* view = options.headless
                           ? vx::GLView::createOffscreen(options.width, options.height)
                           : vx::GLView::createWithWindow("velmora", options.width, options.height);
    if (!view) {
        complain(options.headless ? "the offscreen surface cannot start"
                                  : "no window can be opened (no display?); --headless runs without one");
        SDL_Quit();
        return kExitFailure;
    }
    const vx::Size design = vx::Director::kDefaultDesignSize;
    view->setDesignResolutionSize(design.width, design.height, vx::ResolutionPolicy::ExactFit);

    vx::Director* director = vx::Director::getInstance();
    director->setAnimationInterval(1.0 / 60);
    director->setDisplayStats(false);

    WindowState windowState;
    SDL_AddEventWatch(watchWindow, &windowState);
    MouseGestures gestures;  // two fingers from the mouse, and touch-screen fingers
    gestures.install();

    int64_t frame = 0;  // the frame being stepped, from 0
    size_t screenshotsTaken = 0;
    bool screenshotFailed = false;
    // The order matters: polling feeds the gestures and the window watch, so both are looked at
    // after it. Scripted steps come last, after the real input of the same frame.
    director->setInputPump([&] {
        vx::GLView* v = vx::GLView::getInstance();
        if (!v) return;
        v->pollEvents();
        gestures.deliver(vx::Director::getInstance()->getEventDispatcher());
        if (windowState.hiddenChanged) {
            windowState.hiddenChanged = false;
            if (vx::Application* app = vx::Application::getInstance()) {
                if (windowState.hidden)
                    app->applicationDidEnterBackground();
                else
                    app->applicationWillEnterForeground();
            }
        }
        for (const auto& event : eventsOf(timeline.inputAt(frame))) deliver(event, v);
    });
    director->setDrawHook([&](vx::Scene* scene) {
        vx::GLView* v = vx::GLView::getInstance();
        if (!v) return;
        v->drawScene(scene);
        // Taken after drawing and before the swap, since the back buffer's contents cannot be
        // relied on once it has been swapped.
        for (const auto& shot : timeline.screenshotsAt(frame)) {
            if (saveScreenshot(v, shot.file))
                ++screenshotsTaken;
            else
                screenshotFailed = true;
        }
        v->swapBuffers();
    });

    int status = kExitOk;
    // A failed launch skips the frame loop but still goes through the whole closing sequence
    // below.
    if (!launch()) {
        complain("the first scene could not be started");
        status = kExitFailure;
    }

    int64_t frameLimit = -1;  // none
    // An explicit length wins even if it cuts the script short: 2 s is 120 frames. Without one, a
    // headless run with a script or screenshots stops after the last frame they need; other runs
    // have no limit.
    if (options.seconds)
        frameLimit = inputFrameFor(*options.seconds);
    else if (options.headless && !timeline.empty())
        frameLimit = timeline.framesNeeded();

    const bool fixed = options.fixedStep();
    // Open the device up front; the frame loop then advances its clock.
    vx::AudioEngine::getInstance();
    const bool paced = !options.headless;
    const double ticks = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    while (status == kExitOk && !view->isEndRequested() && !director->isEnding() &&
           (frameLimit < 0 || frame < frameLimit)) {
        const Uint64 start = SDL_GetPerformanceCounter();
        float dt = kFixedStep;
        // The first frame has no earlier one to measure from, so it takes the fixed step even in
        // real time.
        if (!fixed && frame > 0) dt = static_cast<float>(std::min(kMaxStep, (start - last) / ticks));
        last = start;
        director->stepFrame(dt);
        ++frame;
        if (paced) {
            // Waits out the rest of the 1/60 s. The sleep is cut to whole milliseconds and kept
            // short of the goal: with 16.2 ms left it asks for 15, and with 1.4 ms left for 0,
            // looping until the time is reached.
            const Uint64 due = start + static_cast<Uint64>(ticks * kFixedStep);
            for (Uint64 now = SDL_GetPerformanceCounter(); now < due; now = SDL_GetPerformanceCounter())
                SDL_Delay(static_cast<Uint32>(std::max(0.0, (due - now) * 1000.0 / ticks - 0.5)));
        }
    }
    vx::logTag(kTag, "%lld frames, %.3f s of game time", static_cast<long long>(frame),
               director->getTotalTime());
    // The timeline counts frames, not indexes: a last step on frame 60 needs 61 frames to have
    // run.
    if (timeline.framesNeeded() > frame)
        vx::logTag(kTag, "the run ended at %.3f s, before the last scripted step", frame * kFixedStep);
    // A shot that could not be saved was already reported, so the count of missing ones is given
    // only when no save failed.
    if (screenshotFailed) {
        status = kExitFailure;
    } else if (screenshotsTaken < screenshotsWanted) {
        complain(std::to_string(screenshotsWanted - screenshotsTaken) +
                 " screenshot(s) not taken: the run ended first");
        status = kExitFailure;
    }

    // Closing: stop time, let every scene exit, then the services below them.
    director->pause();
    director->end();
    // From here on the director no longer refers to the locals captured by the hooks.
    director->setInputPump(nullptr);
    director->setDrawHook(nullptr);
    director->resume();  // a later run in this process starts with time going
    // Objects waiting in the pool are released while the audio engine and the view still exist.
    vx::ReleasePool::instance().drain();
    gestures.uninstall();
    // SDL holds a pointer to windowState, a local, so the watch must go before run() returns.
    SDL_DelEventWatch(watchWindow, &windowState);
    vx::AudioEngine::shutdown();
    vx::GLView::destroyInstance();
    // Fonts before the font library, the font library before SDL.
    vx::closeAllFonts();
    SDL_Quit();
    return status;
}

// A bad command line ends here with kExitUsage, before anything is set up.
int runWithArgs(const std::vector<std::string>& args, const Launcher& launch) {
    OptionsResult parsed = parseOptions(args);
    if (!parsed.error.empty()) {
        complain(parsed.error);
        return kExitUsage;
    }
    return run(parsed.options, launch);
}

}  // namespace desktop

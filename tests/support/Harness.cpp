/*
 * Implements a test fixture that resets the engine's shared singletons around each test and drives
 * them one fixed frame at a time. Input calls don't dispatch directly: they queue a closure and
 * step the director, whose input pump, installed by SetUp, runs the queue during that frame. A
 * touch or key call therefore returns only after its frame has been stepped. Anything queued
 * beforehand goes out first, in the same frame.
 */
#include "tests/support/Harness.h"

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Random.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/UserDefault.h"

namespace vx::test {

namespace {
std::string assetRoot() {
    // Three parent steps climb from tests/support/Harness.cpp through tests/support and tests to
    // the project root, so assets are found whatever the working directory, provided the source
    // tree is still at its build-time path.
    return (std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "assets").string();
}
}  // namespace

void Harness::SetUp() {
    MainThreadQueue::instance().clear();
    director()->reset();
    rng().clearScript();
    rng().seed(1);

    std::string pattern = (std::filesystem::temp_directory_path() / "vx-test-XXXXXX").string();
    // mkdtemp overwrites the X's in place, so the string must be mutable. On failure the assertion
    // leaves SetUp with _writablePath still empty, which TearDown checks before removing anything.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr) << "cannot make a temporary folder";
    _writablePath = pattern + "/";
    FileUtils::getInstance()->setWritablePath(_writablePath);
    FileUtils::getInstance()->setSearchPaths({assetRoot()});
    // Reopened only after the writable path has changed, so settings don't come from the previous
    // test's folder.
    UserDefault::reopen();
    // Sounds and their log start afresh; ids keep counting so a stale id from
    // an earlier test never matches a new play.
    if (AudioEngine* audio = AudioEngine::existingInstance()) audio->reset();

    director()->setInputPump([this] {
        std::vector<std::function<void()>> work;
        // Swapping the queue out first lets a handler call queueInput safely: the new work waits
        // for the next pump run instead of growing the vector being iterated.
        work.swap(_pendingInput);
        for (auto& w : work) w();
    });
}

void Harness::TearDown() {
    _pendingInput.clear();
    director()->reset();
    MainThreadQueue::instance().clear();
    if (!_writablePath.empty()) {
        // With an error_code, a failed removal is ignored rather than thrown.
        std::error_code ignored;
        std::filesystem::remove_all(_writablePath, ignored);
    }
}

Scene* Harness::runScene(Scene* scene) {
    director()->runWithScene(scene);
    step();
    return scene;
}

void Harness::step(int frames) {
    for (int i = 0; i < frames; ++i) director()->stepFrame(kFrameTime);
}

int Harness::framesFor(float seconds) {
    // 0.1f is slightly above 0.1, so times 60 it gives about 6.0000001; taking off 0.001 first
    // makes ceil return 6, not 7. 0.51 s gives 30.6 and still rounds up to 31.
    return static_cast<int>(std::ceil(static_cast<double>(seconds) * 60.0 - 1e-3));
}

void Harness::advance(float seconds) {
    step(framesFor(seconds));
}

Vec2 Harness::toView(const Vec2& location) {
    return {location.x, Director::getInstance()->getWinSize().height - location.y};
}

void Harness::touches(EventTouch::Phase phase, const std::vector<Finger>& fingers) {
    std::vector<TouchInput> inputs;
    for (const auto& [id, location] : fingers) inputs.push_back({id, location, toView(location)});
    queueInput([this, phase, inputs] {
        EventDispatcher* d = dispatcher();
        switch (phase) {
            case EventTouch::Phase::Began:
                d->dispatchTouchesBegan(inputs);
                break;
            case EventTouch::Phase::Moved:
                d->dispatchTouchesMoved(inputs);
                break;
            case EventTouch::Phase::Ended:
                d->dispatchTouchesEnded(inputs);
                break;
            case EventTouch::Phase::Cancelled:
                d->dispatchTouchesCancelled(inputs);
                break;
        }
    });
    step();
}

void Harness::touchDown(const Vec2& location, int id) {
    touches(EventTouch::Phase::Began, {{id, location}});
}
void Harness::touchMove(const Vec2& location, int id) {
    touches(EventTouch::Phase::Moved, {{id, location}});
}
void Harness::touchUp(const Vec2& location, int id) {
    touches(EventTouch::Phase::Ended, {{id, location}});
}
void Harness::touchCancel(const Vec2& location, int id) {
    touches(EventTouch::Phase::Cancelled, {{id, location}});
}

void Harness::tap(const Vec2& location, int id) {
    std::vector<TouchInput> input{{id, location, toView(location)}};
    // Both phases share one closure, so no frame update can come between them.
    queueInput([this, input] {
        dispatcher()->dispatchTouchesBegan(input);
        dispatcher()->dispatchTouchesEnded(input);
    });
    step();
}

void Harness::drag(const Vec2& from, const Vec2& to, int moves, int id) {
    touchDown(from, id);
    // From x = 0 to 80 with 8 moves, the touch goes to 10, 20 and so on up to 80, taking 10 frames
    // with down and up. With zero moves the loop is skipped and the touch is released at the end
    // point.
    for (int i = 1; i <= moves; ++i) touchMove(from + (to - from) * (static_cast<float>(i) / moves), id);
    touchUp(to, id);
}

void Harness::pressKey(int keyCode) {
    queueInput([this, keyCode] {
        dispatcher()->dispatchKeyPressed(keyCode);
        dispatcher()->dispatchKeyReleased(keyCode);
    });
    step();
}

}  // namespace vx::test

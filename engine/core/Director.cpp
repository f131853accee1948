#include "engine/core/Director.h"

#include <algorithm>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/action/ActionManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Memory.h"
#include "engine/core/Scheduler.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"

namespace vx {

Director* Director::getInstance() {
    // Never destroyed: nodes released during process exit still reach it.
    static Director* instance = new Director();
    return instance;
}

Director::Director()
    : _scheduler(new Scheduler()),
      _actionManager(new ActionManager()),
      _eventDispatcher(new EventDispatcher()) {
#if defined(__GLIBC__)
    // glibc raises its mmap threshold each time a large block is freed (up to
    // 32 MB), after which pictures and texture storage come from the heap,
    // whose freed holes stay resident. Kept at its starting value, each large
    // block is its own mapping and goes back to the system when freed.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

void Director::runWithScene(Scene* scene) {
    if (!scene) return;
    _ending = false;
    _stack.emplace_back(scene);
    _next = scene;
}

void Director::replaceScene(Scene* scene) {
    if (_replaceWrapper) {
        ReplaceWrapper wrapper = _replaceWrapper;  // it may replace itself
        wrapper(scene);
    } else {
        replaceSceneRaw(scene);
    }
}

void Director::replaceSceneRaw(Scene* scene) {
    if (!scene) return;
    // Checked first so that no scene is stacked twice.
    if (scene == _next.get()) return;
    if (!_running) {
        runWithScene(scene);
        return;
    }
    if (_next) {
        RefPtr<Scene> leaving = std::move(_next);
        _next = nullptr;
        if (leaving->isRunning()) leaving->onExit();
        leaving->cleanup();
    }
    if (_stack.empty())
        _stack.emplace_back(scene);
    else
        _stack.back() = scene;
    _next = scene;
}

void Director::pushScene(Scene* scene) {
    if (!scene) return;
    _stack.emplace_back(scene);
    _next = scene;
}

void Director::popScene() {
    if (_stack.empty()) return;
    _stack.pop_back();  // the running scene stays alive through _running until the switch
    if (_stack.empty())
        end();
    else
        _next = _stack.back();
}

void Director::dropCoveredScenes() {
    if (_stack.size() <= 1) return;
    std::vector<RefPtr<Scene>> covered(_stack.begin(), _stack.end() - 1);
    _stack.erase(_stack.begin(), _stack.end() - 1);
    for (RefPtr<Scene>& scene : covered) {
        if (scene.get() == _running.get()) continue;  // no longer stacked, so its switch cleans it up
        if (scene->isRunning()) {
            scene->onExitTransitionDidStart();
            scene->onExit();
        }
        scene->cleanup();
    }
    _sceneLeft = true;
}

void Director::end() {
    _ending = true;
    if (_inFrame)
        _endPending = true;
    else
        finishEnding();
}

void Director::finishEnding() {
    _endPending = false;
    std::vector<RefPtr<Scene>> scenes;
    auto note = [&](Scene* s) {
        if (s && std::find(scenes.begin(), scenes.end(), s) == scenes.end()) scenes.emplace_back(s);
    };
    note(_running.get());
    note(_next.get());
    for (auto it = _stack.rbegin(); it != _stack.rend(); ++it) note(it->get());
    if (!scenes.empty()) _sceneLeft = true;
    _running = nullptr;
    _next = nullptr;
    _stack.clear();
    for (auto& scene : scenes) {
        if (scene->isRunning()) {
            scene->onExitTransitionDidStart();
            scene->onExit();
        }
        scene->cleanup();
    }
}

void Director::switchToNextScene() {
    RefPtr<Scene> incoming = std::move(_next);
    _next = nullptr;
    RefPtr<Scene> outgoing = _running;
    bool kept = outgoing && std::find(_stack.begin(), _stack.end(), outgoing) != _stack.end();
    bool fromTransition = outgoing && outgoing->isTransition();
    bool toTransition = incoming->isTransition();

    auto leave = [&] {
        outgoing->onExitTransitionDidStart();
        outgoing->onExit();
        if (!kept) outgoing->cleanup();
    };
    if (outgoing && !fromTransition && !toTransition) leave();
    // Before the incoming scene (or a transition's own pictures) is entered:
    // what nothing has held since an earlier frame can go now rather than
    // sit beside the pictures about to be drawn for the first time. Pictures
    // read in this frame wait for the drain (they may be on their way to a
    // sprite through a plain pointer).
    TextureCache::getInstance()->removeUnusedTextures(_asksBeforeFrame);
    _sceneLeft = true;
    _running = incoming;
    if (fromTransition && incoming->isRunning()) {
        // The transition entered its incoming scene when it started.
        incoming->onEnterTransitionDidFinish();
        leave();
    } else if (fromTransition) {
        // Some other scene replaced the transition before it finished.
        leave();
        incoming->onEnter();
        incoming->onEnterTransitionDidFinish();
    } else {
        incoming->onEnter();
        incoming->onEnterTransitionDidFinish();
    }
}

void Director::stepFrame(float dt) {
    _inFrame = true;
    ++_totalFrames;
    _asksBeforeFrame = TextureCache::getInstance()->getAskCount();
    _scheduler->beginFrame();
    if (_inputPump) {
        auto pump = _inputPump;
        pump();
    }
    MainThreadQueue::instance().runPending();
    // Sounds run on frame time; paused effects don't advance, but the frame
    // count in the audio log stays in step with the director's.
    if (AudioEngine* audio = AudioEngine::existingInstance()) audio->update(dt);
    if (!_paused) {
        _scheduler->update(dt);
        _actionManager->update(dt);
        _totalTime += dt;
    }
    if (_endPending)
        finishEnding();
    else if (_next)
        switchToNextScene();
    if (_drawHook) {
        auto draw = _drawHook;
        draw(_running.get());
    }
    _inFrame = false;
    ReleasePool::instance().drain();
    TextureCache::getInstance()->dropUndrawnPixels();
    // Only now is a scene that left really gone: until the drain it could
    // still be held by the pool (and, until the draw, by the renderer).
    if (_sceneLeft) releaseUnusedResources();
}

void Director::releaseUnusedResources() {
    _sceneLeft = false;
    TextureCache::getInstance()->removeUnusedTextures();
    // The driver's texture storage among what the heap keeps for later use.
    returnFreedMemory();
}

void Director::reset() {
    _replaceWrapper = nullptr;
    _inputPump = nullptr;
    _drawHook = nullptr;
    _inFrame = false;
    finishEnding();
    _sceneLeft = false;
    _scheduler->unscheduleAll();
    _actionManager->removeAllActions();
    _eventDispatcher->removeAllEventListeners();
    _eventDispatcher->setEnabled(true);
    _paused = false;
    _ending = false;
    _totalFrames = 0;
    _totalTime = 0;
    _designSize = kDefaultDesignSize;
    _animationInterval = 1.0 / 60;
    _displayStats = false;
    ReleasePool::instance().drain();
}

}  // namespace vx

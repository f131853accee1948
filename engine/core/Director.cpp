#include "engine/core/Director.h"

#include <algorithm>

#include "engine/action/ActionManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Scheduler.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/MainThreadQueue.h"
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
      _eventDispatcher(new EventDispatcher()) {}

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
}

void Director::reset() {
    _replaceWrapper = nullptr;
    _inputPump = nullptr;
    _drawHook = nullptr;
    _inFrame = false;
    finishEnding();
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

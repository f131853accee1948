#include "engine/scene/Transition.h"

#include <new>

#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/LayerColor.h"

namespace vx {

namespace {
template <class T, class Init>
T* finishCreate(T* object, Init&& init) {
    if (object && init(object)) {
        object->autorelease();
        return object;
    }
    if (object) object->release();
    return nullptr;
}

EventDispatcher* dispatcher() {
    return Director::getInstance()->getEventDispatcher();
}
}  // namespace

// --- TransitionScene -------------------------------------------------------------

TransitionScene* TransitionScene::create(float duration, Scene* scene) {
    return finishCreate(new (std::nothrow) TransitionScene(),
                        [&](TransitionScene* t) { return t->initWithDuration(duration, scene); });
}

bool TransitionScene::initWithDuration(float duration, Scene* scene) {
    if (!scene) {
        logTag("transition", "no incoming scene");
        return false;
    }
    if (!Scene::init()) return false;
    _duration = duration > 0 ? duration : 0;
    _inScene = scene;
    _outScene = Director::getInstance()->getRunningScene();
    if (!_outScene) _outScene = Scene::create();
    if (_outScene == _inScene) {
        logTag("transition", "the incoming scene is already running");
        return false;
    }
    return true;
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    EventDispatcher* input = dispatcher();
    // Off since the incoming scene was made: the scene locked input as it was
    // built and lifts the lock itself. An older lock (the outgoing scene's
    // button) is the transition's to lift at the hand-over.
    _inSceneLocked = !input->isEnabled() && input->getSwitchCount() > _inScene->getInputSwitchesAtCreation();
    input->setEnabled(false);
    _switchesAtStart = input->getSwitchCount();
    _outScene->onExitTransitionDidStart();
    _inScene->onEnter();
}

void TransitionScene::hideOutShowIn() {
    _inScene->setVisible(true);
    _outScene->setVisible(false);
}

void TransitionScene::finish() {
    if (_finished) return;
    _finished = true;
    _inScene->setVisible(true);
    // The outgoing scene goes, but a scene object the game keeps should not stay hidden.
    _outScene->setVisible(true);
    RefPtr<TransitionScene> keep(this);
    Director::getInstance()->replaceScene(_inScene.get());
}

void TransitionScene::onExit() {
    Scene::onExit();
    if (_outScene->isRunning()) _outScene->onExit();
    // Left before it finished (the director ended, or another replace came
    // first): the incoming scene will not run either.
    if (!_finished && _inScene->isRunning()) _inScene->onExit();
    // The incoming scene's own lock stays until it lifts it, unless input was
    // switched meanwhile (the lock already lifted, or a later one that the
    // hand-over ends as it always has).
    EventDispatcher* input = dispatcher();
    const bool keepInSceneLock = _finished && _inSceneLocked && input->getSwitchCount() == _switchesAtStart;
    if (!keepInSceneLock) input->setEnabled(true);
}

void TransitionScene::cleanup() {
    Scene::cleanup();
    if (!_outSceneLeft) {
        _outSceneLeft = true;
        _outScene->cleanup();
        if (!_finished) _inScene->cleanup();
    }
}

void TransitionScene::draw(Renderer& renderer, const AffineTransform& m) {
    Scene* first = isInSceneOnTop() ? _outScene.get() : _inScene.get();
    Scene* second = isInSceneOnTop() ? _inScene.get() : _outScene.get();
    first->visit(renderer, m);
    second->visit(renderer, m);
}

// --- TransitionFade --------------------------------------------------------------

TransitionFade* TransitionFade::create(float duration, Scene* scene) {
    return create(duration, scene, Color3B::BLACK);
}

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color) {
    return finishCreate(new (std::nothrow) TransitionFade(),
                        [&](TransitionFade* t) { return t->initWithDuration(duration, scene, color); });
}

bool TransitionFade::initWithDuration(float duration, Scene* scene, const Color3B& color) {
    if (!TransitionScene::initWithDuration(duration, scene)) return false;
    _color = color;
    return true;
}

void TransitionFade::onEnter() {
    TransitionScene::onEnter();
    _inScene->setVisible(false);
    if (!_fadeLayer) {
        _fadeLayer = LayerColor::create(Color4B(_color, 0));
        addChild(_fadeLayer, 2, kFadeLayerTag);
    }
    const float half = _duration / 2;
    _fadeLayer->runAction(
        Sequence::create(FadeIn::create(half), CallFunc::create([this] { hideOutShowIn(); }),
                         FadeOut::create(half), CallFunc::create([this] { finish(); }), nullptr));
}

}  // namespace vx

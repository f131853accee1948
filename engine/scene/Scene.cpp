/*
 * Makes a window-sized root node and records the dispatcher's input switch count during init, so
 * that later switches can be told apart.
 */
#include "engine/scene/Scene.h"

#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"

namespace vx {

Scene::Scene() = default;

Scene* Scene::create() {
    return createAutoreleased<Scene>();
}

bool Scene::init() {
    if (!Node::init()) return false;
    becomeWindowSized();
    _inputSwitchesAtCreation = Director::getInstance()->getEventDispatcher()->getSwitchCount();
    return true;
}

}  // namespace vx

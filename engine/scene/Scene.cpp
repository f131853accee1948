#include "engine/scene/Scene.h"

namespace vx {

Scene::Scene() = default;

Scene* Scene::create() {
    return createAutoreleased<Scene>();
}

bool Scene::init() {
    if (!Node::init()) return false;
    becomeWindowSized();
    return true;
}

}  // namespace vx

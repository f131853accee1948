/*
 * Builds autoreleased layers whose init makes them window-sized once the node itself is ready.
 */
#include "engine/scene/Layer.h"

namespace vx {

Layer::Layer() = default;

Layer* Layer::create() {
    return createAutoreleased<Layer>();
}

bool Layer::init() {
    if (!Node::init()) return false;
    becomeWindowSized();
    return true;
}

}  // namespace vx

/*
 * Each factory hands its concrete type to createAutoreleased; that type's constructor fixes the
 * listener's kind, and its callbacks start out empty.
 */
#include "engine/input/EventListener.h"

namespace vx {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    return createAutoreleased<EventListenerTouchOneByOne>();
}

EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::create() {
    return createAutoreleased<EventListenerTouchAllAtOnce>();
}

EventListenerKeyboard* EventListenerKeyboard::create() {
    return createAutoreleased<EventListenerKeyboard>();
}

}  // namespace vx

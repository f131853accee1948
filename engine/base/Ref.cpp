#include "engine/base/Ref.h"

#include <algorithm>
#include <cassert>

namespace vx {

Ref::~Ref() = default;

void Ref::retain() {
    ++_referenceCount;
}

void Ref::release() {
    assert(_referenceCount > 0);
    if (--_referenceCount == 0) delete this;
}

Ref* Ref::autorelease() {
    ReleasePool::instance().add(this);
    return this;
}

ReleasePool& ReleasePool::instance() {
    // Never destroyed: what still waits for a drain when the process ends is
    // the pool's, and releasing it from a static destructor would run node
    // destructors after the services they use are gone.
    static ReleasePool* pool = new ReleasePool();
    return *pool;
}

void ReleasePool::add(Ref* object) {
    _objects.push_back(object);
}

void ReleasePool::drain() {
    // Releasing can destroy objects whose destructors autorelease others; those
    // wait for the next drain.
    std::vector<Ref*> objects;
    objects.swap(_objects);
    for (Ref* object : objects) object->release();
}

bool ReleasePool::contains(const Ref* object) const {
    return std::find(_objects.begin(), _objects.end(), object) != _objects.end();
}

}  // namespace vx

/*
 * Hands out scripted values front to back, then the generator's own; seeding drops the script, so
 * seed before scripting.
 */
#include "engine/base/Random.h"

namespace vx {

Random& Random::instance() {
    static Random r;
    return r;
}

void Random::seed(uint32_t seed) {
    _engine.seed(seed);
    _scripted.clear();
}

uint32_t Random::next() {
    if (!_scripted.empty()) {
        uint32_t v = _scripted.front();
        _scripted.pop_front();
        return v;
    }
    return static_cast<uint32_t>(_engine());
}

}  // namespace vx

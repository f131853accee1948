#pragma once
// The one random source behind every random choice in the game, so that a
// seed (or a scripted sequence in tests) makes a run repeatable.
#include <cstdint>
#include <deque>
#include <random>

namespace vx {

class Random {
  public:
    static Random& instance();

    void seed(uint32_t seed);
    uint32_t next();  // uniform over 0..2^32-1
    // next() % n; n == 0 gives 0.
    uint32_t below(uint32_t n) { return n ? next() % n : 0; }
    // Uniform in [0, 1].
    float unit() { return static_cast<float>(next() / 4294967295.0); }
    // Uniform in [lo, hi].
    float range(float lo, float hi) { return lo + (hi - lo) * unit(); }

    // Values handed out before the generator's own, in order (tests).
    void script(std::initializer_list<uint32_t> values) { _scripted.insert(_scripted.end(), values); }
    void clearScript() { _scripted.clear(); }

  private:
    std::mt19937 _engine{5489u};
    std::deque<uint32_t> _scripted;
};

inline Random& rng() {
    return Random::instance();
}

}  // namespace vx

#pragma once
// The shared way a scene celebrates: a transparent layer that plays one
// particle burst with its sound a short time after it is asked. A big burst
// ("PhaseCompleteParticle.plist", "PARTICLE.mp3") shows at the top centre at
// z-order 9990 for a finished phase; a small one ("ToolCompleteParticle.plist",
// "PARTICLE 1.mp3") at the given point at z-order 10000 for a finished step.
// Each burst is a new particle node that stays a child until the scene goes,
// unless the scene asks that finished bursts remove themselves (one that can
// sit idle for long would otherwise keep every burst it ever played).
//
// At most one burst is pending: a request while one waits replaces its kind
// and point and restarts the wait. The wait is a timer of the layer, so a
// burst still pending when the scene is replaced never plays.
#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"

namespace vx {
class Scene;
}

class ParticleSetup : public vx::Layer {
  public:
    static ParticleSetup* create();
    // A new scene holding one burst layer at z-order 0.
    static vx::Scene* createScene();
    bool init() override;

    // One burst `delay` seconds from now (delay 0: the next frame).
    void ResetParticle(bool big, const vx::Vec2& position, float delay);
    // Plays the pending burst; the layer's timer calls it.
    void ResetTimer();

    // Off by default.
    void setRemoveFinishedBursts(bool remove) { removeFinished = remove; }
    bool isRemoveFinishedBursts() const { return removeFinished; }

    int getBig() const { return big; }
    const vx::Vec2& getBurstPosition() const { return burstPosition; }

    static constexpr int kBigZOrder = 9990;
    static constexpr int kSmallZOrder = 10000;

  private:
    int big = 0;             // kind of the pending burst: 1 big, 0 small
    vx::Vec2 burstPosition;  // where a small burst shows, in the layer's space
    bool removeFinished = false;
};

/*
 * Plays a celebration burst in two steps: ResetParticle stores the kind and point and starts a
 * timer, and ResetTimer reads them back when it fires. A later request therefore changes what a
 * waiting timer plays.
 */
#include "common/ParticleSetup.h"

#include "common/HelperFunctions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"

using namespace vx;

ParticleSetup* ParticleSetup::create() {
    return createAutoreleased<ParticleSetup>();
}

Scene* ParticleSetup::createScene() {
    return sceneWithLayer<ParticleSetup>();
}

bool ParticleSetup::init() {
    return Layer::init();
}

void ParticleSetup::ResetParticle(bool isBig, const Vec2& position, float delay) {
    big = isBig ? 1 : 0;
    burstPosition = position;
    scheduleOnce([this](float) { ResetTimer(); }, delay, "ResetTimer");
}

void ParticleSetup::ResetTimer() {
    const bool isBig = big == 1;
    AudioEngine::getInstance().playEffect(isBig ? "PARTICLE.mp3" : "PARTICLE 1.mp3", false, 1.0f, 0.0f, 1.0f);
    ParticleSystem* burst =
        ParticleSystem::create(isBig ? "PhaseCompleteParticle.plist" : "ToolCompleteParticle.plist");
    // The sound has already started here, so a missing particle file still leaves the sound.
    if (!burst) return;
    burst->setAutoRemoveOnFinish(removeFinished);
    const DesignScale d = designScale();
    burst->setScale(d.sx, d.sy);
    // A big burst ignores the stored point and sits in the middle of the window's top edge.
    if (isBig) {
        const Size win = Director::getInstance()->getWinSize();
        burst->setPosition(win.width * 0.5f, win.height);
    } else {
        burst->setPosition(burstPosition);
    }
    addChild(burst, isBig ? kBigZOrder : kSmallZOrder);
}

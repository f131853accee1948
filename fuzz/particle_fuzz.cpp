// Particle lists from untrusted bytes: whatever the list says, the system it
// makes must be bounded (particles, picture) and step and build its quads
// without undefined behaviour. No GL: the system steps and lays out its
// quads without drawing.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Ref.h"
#include "engine/platform/PropertyList.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ParticleSystem.h"

namespace {

// Its constructor is the engine's own to call; the fuzzer makes one directly.
class FuzzedSystem : public vx::ParticleSystem {
  public:
    static FuzzedSystem* fromDictionary(const vx::ValueMap& dictionary) {
        auto* system = new FuzzedSystem();
        if (!system->initWithDictionary(dictionary, "")) {
            system->release();
            return nullptr;
        }
        system->autorelease();
        return system;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static vx::LogCapture quiet;  // keeps the refusals off stderr
    quiet.clear();
    vx::rng().seed(1);
    const vx::ValueMap dictionary =
        vx::valueMapFromString(std::string_view(reinterpret_cast<const char*>(data), size));
    if (FuzzedSystem* system = FuzzedSystem::fromDictionary(dictionary)) {
        if (system->getTotalParticles() < 0 ||
            system->getTotalParticles() > vx::ParticleSystem::kMaxParticles)
            std::abort();
        if (vx::Texture2D* texture = system->getTexture()) {
            if (texture->getPixelsWide() > vx::ParticleSystem::kMaxEmbeddedSide ||
                texture->getPixelsHigh() > vx::ParticleSystem::kMaxEmbeddedSide)
                std::abort();
        }
        vx::Renderer& renderer = vx::Renderer::getInstance();
        for (float dt : {0.0f, 1.0f / 60, 1.0f / 60, 0.5f, 1.0f / 60, 2.0f}) {
            system->update(dt);
            if (system->getParticleCount() > system->getTotalParticles()) std::abort();
            system->draw(renderer, vx::AffineTransform::identity());
        }
        system->stopSystem();
        system->update(1.0f / 60);
        system->resetSystem();
        system->update(1.0f / 60);
        renderer.reset();
    }
    vx::ReleasePool::instance().drain();
    return 0;
}

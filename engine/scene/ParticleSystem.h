#pragma once
// A particle emitter drawn as one batch of textured quads.
//
// Configuration comes from the usual particle property-list keys
// (maxParticles, duration, emitterType 0 gravity / 1 radius, gravityx/y,
// speed, angle, particleLifespan, start/finish colours and sizes, rotation,
// radial and tangential acceleration, max/minRadius, rotatePerSecond, source
// position and its variance, blend factors, textureFileName or the embedded
// textureImageData, positionType, emissionRate; each "...Variance" spread
// too). The list is read through PropertyList; the source position in the
// file becomes the node's position, which the caller usually replaces.
//
// Defaults of our own:
//   create()           an empty system: a small continuous white sparkle;
//   a missing list     a small one-shot burst (about half a second), logged;
//                      "continuous" in the list's placeholder-table rule
//                      makes it a continuous sparkle instead.
// The texture is the named file when it exists (beside the list, else as a
// packaged name), else the embedded picture (base64, gzip or zlib; inflated
// with the system's zlib when it can be loaded), else a built-in soft dot.
//
// Lists come from outside, so what they hold is bounded: at most
// kMaxParticles particles (more is logged and cut), a number that is not
// finite is refused for its key's default (logged once per list), numbers
// that become whole ones are brought into range first, and an embedded
// picture larger than kMaxEmbeddedSide on a side is refused before it is
// decoded.
//
// Simulation runs in the node's per-frame update with the frame time and
// vx::rng() as the only random source, so a seed repeats a run exactly.
// Particles of a FREE system stay where they were born when the emitter
// moves; RELATIVE ones stay with the parent; GROUPED ones move with the
// emitter. The bounding box is the empty rectangle at the node's position.
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Value.h"
#include "engine/render/Texture2D.h"
#include "engine/render/Types.h"
#include "engine/scene/Node.h"

namespace vx {

class Renderer;

class ParticleSystem : public Node {
  public:
    enum class Mode { GRAVITY, RADIUS };
    enum class PositionType { FREE, RELATIVE, GROUPED };
    static constexpr float DURATION_INFINITY = -1;
    static constexpr float START_SIZE_EQUAL_TO_END_SIZE = -1;
    static constexpr float START_RADIUS_EQUAL_TO_END_RADIUS = -1;
    // Far above any list the game ships (the largest asks for a few hundred).
    static constexpr int kMaxParticles = 10000;
    static constexpr int kMaxEmbeddedSide = 2048;

    // Everything that shapes the emission; angles in degrees (counter-
    // clockwise from +x), times in seconds, colours 0..1.
    struct Settings {
        int totalParticles = 0;
        float duration = DURATION_INFINITY;
        float emissionRate = 0;  // particles per second
        Mode mode = Mode::GRAVITY;
        PositionType positionType = PositionType::FREE;
        float life = 0, lifeVar = 0;
        float angle = 0, angleVar = 0;
        Vec2 posVar;
        Color4F startColor, startColorVar, endColor, endColorVar;
        float startSize = 0, startSizeVar = 0, endSize = START_SIZE_EQUAL_TO_END_SIZE, endSizeVar = 0;
        float startSpin = 0, startSpinVar = 0, endSpin = 0, endSpinVar = 0;
        // gravity mode
        Vec2 gravity;
        float speed = 0, speedVar = 0;
        float radialAccel = 0, radialAccelVar = 0;
        float tangentialAccel = 0, tangentialAccelVar = 0;
        bool rotationIsDir = false;
        // radius mode
        float startRadius = 0, startRadiusVar = 0;
        float endRadius = START_RADIUS_EQUAL_TO_END_RADIUS, endRadiusVar = 0;
        float rotatePerSecond = 0, rotatePerSecondVar = 0;
        BlendFunc blend = BlendFunc::ALPHA_PREMULTIPLIED;
    };

    struct Particle {
        Vec2 pos;    // relative to where it is anchored (see positionType)
        Vec2 start;  // emitter origin at birth: world (FREE) or parent space (RELATIVE)
        Color4F color, deltaColor;
        float size = 0, deltaSize = 0;
        float rotation = 0, deltaRotation = 0;
        float timeToLive = 0;
        Vec2 dir;
        float radialAccel = 0, tangentialAccel = 0;
        float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0;
    };

    static ParticleSystem* create();
    // filename: a bare name (packaged) or a full path.
    static ParticleSystem* create(const std::string& plistFile);
    static ParticleSystem* createWithTotalParticles(int count);

    bool init() override;
    virtual bool initWithFile(const std::string& plistFile);
    // dirname: where textureFileName is looked up first ("" for none).
    virtual bool initWithDictionary(const ValueMap& dictionary, const std::string& dirname);
    virtual bool initWithSettings(const Settings& settings);

    // Emission stops at once; living particles finish their lives.
    void stopSystem();
    // Starts over: emission on, elapsed time 0, every particle gone.
    void resetSystem();
    bool isActive() const { return _active; }
    bool isFull() const { return static_cast<int>(_particles.size()) >= _settings.totalParticles; }
    int getParticleCount() const { return static_cast<int>(_particles.size()); }
    const std::vector<Particle>& getParticles() const { return _particles; }
    float getElapsed() const { return _elapsed; }

    // Off by default: a finished system stays a child until removed.
    void setAutoRemoveOnFinish(bool remove) { _autoRemoveOnFinish = remove; }
    bool isAutoRemoveOnFinish() const { return _autoRemoveOnFinish; }

    const Settings& getSettings() const { return _settings; }
    int getTotalParticles() const { return _settings.totalParticles; }
    float getDuration() const { return _settings.duration; }
    float getEmissionRate() const { return _settings.emissionRate; }
    Mode getEmitterMode() const { return _settings.mode; }
    void setPositionType(PositionType type) { _settings.positionType = type; }
    PositionType getPositionType() const { return _settings.positionType; }
    void setBlendFunc(const BlendFunc& blend) { _settings.blend = blend; }
    const BlendFunc& getBlendFunc() const { return _settings.blend; }

    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return _texture.get(); }
    // The list it was made from, as given ("" for none), and whether it was
    // missing (the default burst stands in).
    const std::string& getPlistFile() const { return _plistFile; }
    bool isPlaceholder() const { return _placeholder; }

    Rect getBoundingBox() const override { return Rect(_position, Size()); }

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

    // Defaults described above.
    static Settings defaultSparkle();
    static Settings defaultBurst();
    // A small soft white disc (straight alpha), the texture of last resort.
    static Texture2D* makeDotTexture();

  protected:
    ParticleSystem() = default;
    void addParticle(const AffineTransform& nodeToWorld);
    // Where the particle's pos is measured from, in the node's space now.
    Vec2 anchorOf(const Particle& p, const AffineTransform& worldToNode,
                  const AffineTransform& parentToNode) const;

    Settings _settings;
    std::vector<Particle> _particles;
    bool _active = true;
    float _elapsed = 0;
    float _emitCounter = 0;
    bool _autoRemoveOnFinish = false;
    RefPtr<Texture2D> _texture;
    std::string _plistFile;
    bool _placeholder = false;
    std::vector<Quad> _quads;  // reused between draws
};

}  // namespace vx

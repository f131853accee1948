/*
 * Checks a particle system from three sides: how a list file becomes Settings, how particles are
 * born, move and die, and how they draw. Loading tests build the XML text, write it to the
 * writable folder, load it with ParticleSystem::create and compare the settings, picture and log.
 * Motion tests put the system in a running scene, then move time on with step() in frames or
 * advance() in seconds. A LogCapture has to exist before the load whose messages it checks. Births
 * draw on the shared rng(), so a test that compares whole runs seeds it before each one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "tests/support/GLHarness.h"

using namespace vx;
using namespace vx::test;

namespace {

// A 3 x 2 red PNG, gzipped and base64-encoded as particle editors embed pictures.
constexpr const char* kEmbeddedPicture =
    "H4sIAAAAAAACA+sM8HPn5ZLiYmBg4PX0cAkC0sxAzMTBBiTnlqRJASlBTxfHkIo5yT/OH/"
    "gg3yY5wZJhdh3316INO22Akgyern4u65wSmgBWTa6wSgAAAA==";

// Entries go in as they are, with no escaping, so the caller supplies well-formed key and value
// pairs.
std::string plist(const std::string& entries) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\"><dict>\n" +
           entries + "</dict></plist>\n";
}

// std::to_string writes six decimals, so 0.8f becomes 0.800000. Values such as nan or 1e300 are
// written by hand in the tests that need them.
std::string real(const char* key, float value) {
    return std::string("<key>") + key + "</key><real>" + std::to_string(value) + "</real>\n";
}

// A small gravity emitter with every key we read.
std::string fixture(bool embedded) {
    std::string e;
    e += "<key>maxParticles</key><integer>40</integer>\n";
    // No emissionRate is written anywhere in this list, so the loader has to derive one.
    e += real("duration", 2) + "<key>emitterType</key><integer>0</integer>\n";
    e += real("gravityx", 0) + real("gravityy", -100);
    e += real("speed", 100) + real("speedVariance", 10) + real("angle", 90) + real("angleVariance", 20);
    e += real("particleLifespan", 0.8f) + real("particleLifespanVariance", 0.1f);
    e += real("startColorRed", 1) + real("startColorGreen", 0.5f) + real("startColorBlue", 0.25f) +
         real("startColorAlpha", 1);
    e += real("startColorVarianceRed", 0) + real("startColorVarianceGreen", 0.1f) +
         real("startColorVarianceBlue", 0) + real("startColorVarianceAlpha", 0);
    e += real("finishColorRed", 0) + real("finishColorGreen", 0) + real("finishColorBlue", 1) +
         real("finishColorAlpha", 0);
    e += real("startParticleSize", 20) + real("startParticleSizeVariance", 4) + real("finishParticleSize", 5);
    e += real("rotationStart", 0) + real("rotationEnd", 90) + real("rotationEndVariance", 10);
    e += real("radialAcceleration", 5) + real("tangentialAcceleration", -7);
    e += real("sourcePositionx", 160) + real("sourcePositiony", 240);
    e += real("sourcePositionVariancex", 8) + real("sourcePositionVariancey", 2);
    // ReadsTheParticleListKeys expects this pair to load as BlendFunc::ADDITIVE, and the
    // positionType 2 below as GROUPED.
    e += "<key>blendFuncSource</key><integer>770</integer>\n";
    e += "<key>blendFuncDestination</key><integer>1</integer>\n";
    e += "<key>positionType</key><integer>2</integer>\n";
    e += "<key>textureFileName</key><string>spark-not-shipped.png</string>\n";
    // The picture name above stays in both variants, so the flag alone decides whether the loader
    // has anything to fall back on.
    if (embedded) e += std::string("<key>textureImageData</key><string>") + kEmbeddedPicture + "</string>\n";
    return plist(e);
}

// Most checks here read numbers, so the plain Harness is enough. Each test gets a new fixture
// object, and with it a new scene.
class ParticleTest : public Harness {
  protected:
    void SetUp() override {
        Harness::SetUp();
        scene = runScene(Scene::create());
    }
    std::string write(const std::string& name, const std::string& text) {
        const std::string path = writablePath() + name;
        // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and this
        // method returns the path. After a failed write the test is marked failed but goes on to
        // load.
        EXPECT_TRUE(FileUtils::getInstance()->writeStringToFile(text, path));
        return path;
    }
    // Adds the system to a running scene so its update runs.
    ParticleSystem* run(ParticleSystem* system) {
        scene->addChild(system);
        return system;
    }
    Scene* scene = nullptr;
};

// The list is loaded but never run, so these are the values as read, before any frame. Key names
// and field names differ: finishColor fills endColor, rotationEnd fills endSpin.
TEST_F(ParticleTest, ReadsTheParticleListKeys) {
    ParticleSystem* p = ParticleSystem::create(write("fixture.plist", fixture(true)));
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->isPlaceholder());
    const ParticleSystem::Settings& s = p->getSettings();
    EXPECT_EQ(s.totalParticles, 40);
    EXPECT_FLOAT_EQ(s.duration, 2);
    EXPECT_EQ(s.mode, ParticleSystem::Mode::GRAVITY);
    EXPECT_EQ(s.positionType, ParticleSystem::PositionType::GROUPED);
    EXPECT_EQ(s.gravity, Vec2(0, -100));
    EXPECT_FLOAT_EQ(s.speed, 100);
    EXPECT_FLOAT_EQ(s.speedVar, 10);
    EXPECT_FLOAT_EQ(s.angle, 90);
    EXPECT_FLOAT_EQ(s.life, 0.8f);
    // 40 / 0.8 is 50 births a second.
    EXPECT_FLOAT_EQ(s.emissionRate, 40 / 0.8f);  // none given: max particles over the lifespan
    EXPECT_EQ(s.startColor, Color4F(1, 0.5f, 0.25f, 1));
    EXPECT_FLOAT_EQ(s.startColorVar.g, 0.1f);
    EXPECT_EQ(s.endColor, Color4F(0, 0, 1, 0));
    EXPECT_FLOAT_EQ(s.startSize, 20);
    EXPECT_FLOAT_EQ(s.endSize, 5);
    EXPECT_FLOAT_EQ(s.endSpin, 90);
    EXPECT_FLOAT_EQ(s.radialAccel, 5);
    EXPECT_FLOAT_EQ(s.tangentialAccel, -7);
    EXPECT_EQ(s.posVar, Vec2(8, 2));
    EXPECT_EQ(s.blend, BlendFunc::ADDITIVE);
    EXPECT_EQ(p->getPosition(), Vec2(160, 240));
    // The embedded picture, since the named file is not shipped.
    ASSERT_NE(p->getTexture(), nullptr);
    // The 3 x 2 size tells the embedded picture from the built-in dot, which is 16 wide.
    EXPECT_EQ(p->getTexture()->getPixelsWide(), 3);
    EXPECT_EQ(p->getTexture()->getPixelsHigh(), 2);

    // Without embedded data a missing picture becomes the built-in dot, logged.
    LogCapture logs;
    ParticleSystem* dots = ParticleSystem::create(write("dots.plist", fixture(false)));
    EXPECT_EQ(dots->getTexture()->getPixelsWide(), 16);
    EXPECT_TRUE(logs.contains("spark-not-shipped.png"));
}

TEST_F(ParticleTest, RadiusModeKeys) {
    std::string e =
        "<key>maxParticles</key><integer>10</integer><key>emitterType</key><integer>1</integer>\n";
    e += real("duration", -1) + real("particleLifespan", 2) + real("maxRadius", 100) + real("minRadius", 20) +
         real("rotatePerSecond", 90) + real("emissionRate", 30);
    ParticleSystem* p = run(ParticleSystem::create(write("ring.plist", plist(e))));
    const ParticleSystem::Settings& s = p->getSettings();
    EXPECT_EQ(s.mode, ParticleSystem::Mode::RADIUS);
    // The list has no positionType key, so FREE is the default.
    EXPECT_EQ(s.positionType, ParticleSystem::PositionType::FREE);
    EXPECT_FLOAT_EQ(s.emissionRate, 30);
    EXPECT_FLOAT_EQ(s.startRadius, 100);
    EXPECT_FLOAT_EQ(s.endRadius, 20);
    // 30 frames of 1/60 s make half a second. The oldest particle is then a quarter through its 2
    // s, with its radius near 100 - 80 * 0.25 = 80, so every radius should lie strictly between
    // the two ends.
    step(30);
    ASSERT_GT(p->getParticleCount(), 0);
    for (const auto& particle : p->getParticles()) {
        EXPECT_NEAR(particle.pos.length(), particle.radius, 1e-3);
        // Strictly below 100 also means that a particle born in the last frame has already moved
        // once.
        EXPECT_LT(particle.radius, 100);
        EXPECT_GT(particle.radius, 20);
    }
}

// Pins the order of integration: velocity takes the frame's gravity first, then position takes the
// new velocity. After n frames y is the sum -100 * dt * dt * (1 + 2 + ... + n).
TEST_F(ParticleTest, GravityMotionFollowsTheFrameSteps) {
    ParticleSystem::Settings s;
    s.totalParticles = 1;
    // About 16 births fall due in the first 1/60 s, so the single slot fills at once. The life of
    // 10 s outlasts the test.
    s.emissionRate = 1000;
    s.life = 10;
    s.speed = 100;
    s.angle = 0;
    s.gravity = Vec2(0, -100);
    s.startColor = s.endColor = Color4F(1, 1, 1, 1);
    s.startSize = 10;
    ParticleSystem* p = run(ParticleSystem::createWithTotalParticles(1));
    p->initWithSettings(s);
    step();  // born and moved once
    ASSERT_EQ(p->getParticleCount(), 1);
    step(59);
    const auto& particle = p->getParticles()[0];
    const double dt = 1.0 / 60, n = 60;
    EXPECT_NEAR(particle.pos.x, 100 * n * dt, 1e-2);
    // For n = 60 this is -50.83. The continuous formula gives -50, and moving before accelerating
    // gives -49.17, both far outside the tolerance.
    EXPECT_NEAR(particle.pos.y, -100 * dt * dt * n * (n + 1) / 2, 1e-2);
}

TEST_F(ParticleTest, TheSameSeedRepeatsARun) {
    const std::string file = write("fixture.plist", fixture(false));
    // Seeds before the system is created, so that every random draw of the run starts from the
    // same state.
    auto runOnce = [&](uint32_t seed) {
        rng().seed(seed);
        ParticleSystem* p = run(ParticleSystem::create(file));
        step(40);
        // A copy by value, because the system leaves the scene before the particles are compared.
        auto particles = p->getParticles();
        p->removeFromParent();
        return particles;
    };
    // The three runs happen in the order written, since each declarator is complete before the
    // next begins.
    const auto first = runOnce(7), again = runOnce(7), other = runOnce(8);
    // 40 frames at 50 births a second give about 33 particles, and the shortest life, 0.7 s, is
    // just longer than the run.
    ASSERT_GT(first.size(), 10u);
    ASSERT_EQ(first.size(), again.size());
    bool differs = false;
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].pos, again[i].pos);
        EXPECT_EQ(first[i].size, again[i].size);
        EXPECT_EQ(first[i].color, again[i].color);
        // The size check comes first: it counts a shorter run as different and keeps the index
        // inside other.
        differs = differs || i >= other.size() || first[i].pos != other[i].pos;
    }
    EXPECT_TRUE(differs);
}

TEST_F(ParticleTest, AMissingListGivesAShortBurstThatStaysUnlessAskedToGo) {
    LogCapture logs;
    ParticleSystem* burst = run(ParticleSystem::create("MissingBurstParticle.plist"));
    EXPECT_TRUE(burst->isPlaceholder());
    EXPECT_TRUE(logs.contains("MissingBurstParticle.plist"));
    // Six frames are 0.1 s, while the burst still emits. By 0.35 s emission has ended, and by 0.75
    // s the last particle is gone.
    step(6);
    EXPECT_GT(burst->getParticleCount(), 0);
    EXPECT_TRUE(burst->isActive());
    advance(0.25f);
    EXPECT_FALSE(burst->isActive());
    advance(0.4f);
    EXPECT_EQ(burst->getParticleCount(), 0);
    EXPECT_EQ(burst->getParent(), scene);  // auto-remove is off by default

    ParticleSystem* gone = run(ParticleSystem::create("MissingFinaleParticle.plist"));
    gone->setAutoRemoveOnFinish(true);
    advance(0.7f);
    // The check goes through the scene and not through gone, which should have been removed by
    // now. The one child left is the first burst.
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    EXPECT_EQ(scene->getChildren()[0], burst);
}

TEST_F(ParticleTest, StopIsImmediateAndResetStartsOver) {
    ParticleSystem* p = run(ParticleSystem::create());  // the empty system: continuous
    advance(5);
    EXPECT_TRUE(p->isActive());
    const int alive = p->getParticleCount();
    EXPECT_GT(alive, 0);
    p->stopSystem();
    step();
    EXPECT_FALSE(p->isActive());
    // Stopping ends births but lets living particles run out their time, so the count may fall but
    // must not rise.
    EXPECT_LE(p->getParticleCount(), alive);
    advance(1.5f);
    EXPECT_EQ(p->getParticleCount(), 0);
    p->resetSystem();
    // Active again at once, before any frame has run.
    EXPECT_TRUE(p->isActive());
    step(3);
    EXPECT_GT(p->getParticleCount(), 0);
    // Reset also clears what is alive.
    p->resetSystem();
    EXPECT_EQ(p->getParticleCount(), 0);
}

TEST_F(ParticleTest, TheBoxIsTheEmitterPointAndPositionTypesAnchorParticles) {
    ParticleSystem* p = run(ParticleSystem::create());
    p->setPosition(187, 586);
    p->setScale(2, 3);
    EXPECT_EQ(p->getBoundingBox(), Rect(187, 586, 0, 0));
    // An empty rectangle still has to count as intersecting when its point lies inside: 187 is
    // within 150..250 and 586 within 550..650.
    EXPECT_TRUE(Rect(150, 550, 100, 100).intersectsRect(p->getBoundingBox()));

    // Born at x 100: FREE particles stay there in the world when the emitter
    // moves, GROUPED ones move with it.
    for (auto type : {ParticleSystem::PositionType::FREE, ParticleSystem::PositionType::GROUPED}) {
        ParticleSystem* e = run(ParticleSystem::create());
        ParticleSystem::Settings s = ParticleSystem::defaultSparkle();
        s.totalParticles = 1;
        // With no speed and no spread the particle is born exactly at the emitter, so its world x
        // depends on the position type alone.
        s.speed = s.speedVar = 0;
        s.posVar = Vec2();
        s.life = 10;
        s.lifeVar = 0;
        s.positionType = type;
        e->initWithSettings(s);
        e->setPosition(100, 100);
        step(2);
        ASSERT_EQ(e->getParticleCount(), 1);
        e->setPosition(300, 100);
        // The particle's world position, as draw places it.
        struct Exposed : ParticleSystem {
            static Vec2 anchor(const ParticleSystem* s, const Particle& p) {
                // Naming the member through a derived class is how C++ lets a subclass reach a
                // protected method. The pointer's type belongs to ParticleSystem, so it works on a
                // plain system and no Exposed object is made.
                return (s->*&Exposed::anchorOf)(p, s->getWorldToNodeTransform(),
                                                s->getParentToNodeTransform());
            }
        };
        const Vec2 world = e->convertToWorldSpace(Exposed::anchor(e, e->getParticles()[0]));
        EXPECT_NEAR(world.x, type == ParticleSystem::PositionType::FREE ? 100 : 300, 1e-3);
    }
}

TEST_F(ParticleTest, HostileNumbersMakeABoundedSystem) {
    std::string e;
    e += "<key>maxParticles</key><real>1e9</real>\n";
    e += "<key>emissionRate</key><real>1e30</real>\n";
    e += "<key>particleLifespan</key><real>5</real>\n";
    e += "<key>particleLifespanVariance</key><real>nan</real>\n";
    e += "<key>speed</key><real>inf</real>\n";
    e += "<key>startParticleSize</key><real>1e300</real>\n";  // too large for a float
    e += "<key>emitterType</key><real>1e20</real>\n";
    e += "<key>positionType</key><integer>-9223372036854775808</integer>\n";
    e += "<key>blendFuncSource</key><integer>18446744073709551615</integer>\n";
    e += "<key>blendFuncDestination</key><real>-1e30</real>\n";
    e += "<key>startColorRed</key><real>-inf</real>\n";
    e += "<key>sourcePositionx</key><real>nan</real>\n";
    LogCapture log;
    ParticleSystem* p = run(ParticleSystem::create(write("hostile.plist", plist(e))));
    ASSERT_NE(p, nullptr);
    const ParticleSystem::Settings& s = p->getSettings();
    EXPECT_EQ(s.totalParticles, ParticleSystem::kMaxParticles);
    EXPECT_TRUE(log.contains("1000000000 particles asked for, kept to 10000"));
    // Refused numbers take their key's default, named in one line.
    EXPECT_EQ(log.count("not finite refused"), 1u);
    for (const char* key :
         {"particleLifespanVariance", "speed", "startParticleSize", "startColorRed", "sourcePositionx"})
        EXPECT_TRUE(log.contains(key)) << key;
    EXPECT_FLOAT_EQ(s.lifeVar, 0);
    EXPECT_FLOAT_EQ(s.speed, 0);
    EXPECT_FLOAT_EQ(s.startSize, 0);
    EXPECT_EQ(p->getPosition(), Vec2(0, 0));
    // Out-of-range whole numbers come to the nearest end, not to whatever a cast gives.
    EXPECT_EQ(s.mode, ParticleSystem::Mode::GRAVITY);
    EXPECT_EQ(s.positionType, ParticleSystem::PositionType::FREE);
    // Blend factors are held to 16 bits: the huge source ends at 0xFFFF and the negative
    // destination at 0.
    EXPECT_EQ(s.blend.src, 0xFFFFu);
    EXPECT_EQ(s.blend.dst, 0u);
    // The system fills to its bound and no further, frame after frame.
    step(3);
    EXPECT_EQ(p->getParticleCount(), ParticleSystem::kMaxParticles);
    for (const auto& particle : p->getParticles()) {
        // ASSERT stops at the first bad particle instead of reporting up to 10000 of them.
        ASSERT_TRUE(std::isfinite(particle.pos.x) && std::isfinite(particle.pos.y));
        ASSERT_TRUE(std::isfinite(particle.timeToLive));
    }

    // Counts given in code are bounded the same way; a negative lifespan makes particles that never live.
    EXPECT_EQ(ParticleSystem::createWithTotalParticles(50000)->getTotalParticles(),
              ParticleSystem::kMaxParticles);
    // The rate is given because one derived from this lifespan would be 20 / -2 = -10. At 100 a
    // second about 16 births fall due in the ten frames below.
    ParticleSystem* stillborn = run(
        ParticleSystem::create(write("negative.plist", plist("<key>maxParticles</key><integer>20</integer>"
                                                             "<key>emissionRate</key><real>100</real>"
                                                             "<key>particleLifespan</key><real>-2</real>"))));
    step(10);
    EXPECT_EQ(stillborn->getParticleCount(), 0);
}

TEST_F(ParticleTest, AnEmbeddedPictureTooLargeIsRefusedBeforeItIsDecoded) {
    // A PNG header naming 100000 x 100000 pixels (40 GB decoded), and nothing after it.
    const std::string huge = "iVBORw0KGgoAAAANSUhEUgABhqAAAYagCAYAAACoUgvI";
    LogCapture log;
    ParticleSystem* p = ParticleSystem::create(write(
        "huge.plist", plist("<key>maxParticles</key><integer>5</integer><key>textureImageData</key><string>" +
                            huge + "</string>")));
    // A refused picture does not refuse the list: the system is still created.
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(log.contains("the embedded picture is 100000x100000, larger than 2048x2048"));
    EXPECT_EQ(p->getTexture()->getPixelsWide(), 16);  // the dot stands in
    // Data that is no picture at all is refused too.
    ParticleSystem* q = ParticleSystem::create(
        write("junk.plist", plist("<key>maxParticles</key><integer>5</integer><key>textureImageData</key>"
                                  "<string>AAAAAAAAAAAAAAAA</string>")));
    EXPECT_TRUE(log.contains("of no kind we read"));
    EXPECT_EQ(q->getTexture()->getPixelsWide(), 16);
}

// A separate fixture because this test reads pixels, and gtest wants one fixture class per test
// suite.
class ParticlePixels : public GLHarness {};

TEST_F(ParticlePixels, ParticlesDrawAsOneBatch) {
    Scene* scene = runScene(Scene::create());
    scene->addChild(LayerColor::create(Color4B(0, 0, 0, 255)));
    ParticleSystem* p = ParticleSystem::create();
    p->setPosition(384, 512);
    scene->addChild(p);
    advance(0.5f);
    ASSERT_GT(p->getParticleCount(), 5);
    // Reset after the frames of advance(), so that only the draw below is counted.
    renderer().resetStats();
    // Draws the system alone, without the scene's black layer. The background keeps alpha 0, which
    // lets the loop count a pixel as lit by its alpha.
    const Image frame = drawFrame(p);
    EXPECT_EQ(renderer().getDrawCalls(), 1u);
    // White sparkles around the emitter point on the transparent frame.
    int lit = 0;
    // A 100 x 100 square centred on the emitter at (384, 512).
    for (int y = 462; y < 562; ++y)
        for (int x = 334; x < 434; ++x) lit += pixel(frame, x, y).a > 0;
    EXPECT_GT(lit, 20);
}

}  // namespace

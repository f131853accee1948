// The particle burst layer: one pending burst per layer, re-armed by a new
// request, dropped with its scene; the kinds, places, sounds and z-orders.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/HelperFunctions.h"
#include "common/ParticleSetup.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "tests/support/Harness.h"

using namespace vx;

namespace {

// Names are compared whole, so "PARTICLE.mp3" does not count plays of "PARTICLE 1.mp3". The count
// covers everything logged since the audio engine was last reset.
int playsOf(const std::string& file) {
    int n = 0;
    for (const AudioLogEntry& e : AudioEngine::getInstance().log().entries())
        if (e.kind == AudioLogEntry::Kind::PlayEffect && e.file == file) ++n;
    return n;
}

// Only direct children are looked at. The pointers are borrowed from the layer, so the list is
// taken afresh after frames have run.
std::vector<ParticleSystem*> burstsIn(Node* layer) {
    std::vector<ParticleSystem*> bursts;
    for (Node* child : layer->getChildren())
        if (auto* p = dynamic_cast<ParticleSystem*>(child)) bursts.push_back(p);
    return bursts;
}

// Tests ask the layer for a burst, step frames and then look at its children and the sound log.
// The wait for a burst is counted in whole frames from the request, so 0.1 s is over on the 6th
// frame and 0.5 s on the 30th.
class ParticleSetupTest : public test::Harness {
  protected:
    // A scene carrying the layer as scenes do, at the scene's own z-order.
    void start() {
        Scene* scene = Scene::create();
        layer = ParticleSetup::create();
        ASSERT_TRUE(layer);
        scene->addChild(layer, 100);
        runScene(scene);
    }
    // A counted reference and not a plain pointer: one test replaces the scene and then still
    // looks for children of this layer.
    RefPtr<ParticleSetup> layer;
};

}  // namespace

TEST_F(ParticleSetupTest, ALaterRequestReplacesThePendingOneAndRestartsTheWait) {
    start();
    layer->ResetParticle(true, Vec2(10, 10), 0.1f);
    advance(0.05f);
    layer->ResetParticle(false, Vec2(300, 400), 0.1f);
    // The first request is now about 0.13 s old, past its own 0.1 s, yet nothing may have played.
    // The second is only 5 frames old.
    step(5);
    EXPECT_TRUE(burstsIn(layer).empty()) << "the wait counts from the second request";
    step(1);
    auto bursts = burstsIn(layer);
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_EQ(bursts[0]->getPlistFile(), "ToolCompleteParticle.plist");
    EXPECT_EQ(bursts[0]->getPosition(), Vec2(300, 400));
    // The kind, place and sound must all come from the second request; the big burst's sound would
    // show that the first one had played too.
    EXPECT_EQ(playsOf("PARTICLE 1.mp3"), 1);
    EXPECT_EQ(playsOf("PARTICLE.mp3"), 0);
    // A further second gives a leftover wait time to fire; the count must stay at one.
    advance(1);
    EXPECT_EQ(burstsIn(layer).size(), 1u);
}

// The rows below fill the fields by position, so a new field needs a value at the same place in
// every row.
struct BurstCase {
    const char* name;
    Size design;
    bool big;
    Vec2 asked;
    float delay;
    int frames;  // until it plays
    Vec2 shownAt;
    Vec2 scale;
    int z;
    const char* plist;
    const char* sound;
};

TEST_F(ParticleSetupTest, BurstKindsPlacesAndTimes) {
    // A big burst ignores the asked point and sits at half the design width and the full height:
    // (384, 1024), or (384, 2048) in the taller window. Both kinds use the design factors as their
    // scale, but only the big one is tried where they differ from 1. The small burst is drawn
    // above the big one, 10000 against 9990.
    const BurstCase cases[] = {
        {"small after 0.1 s",
         {768, 1024},
         false,
         {120, 80},
         0.1f,
         6,
         {120, 80},
         {1, 1},
         10000,
         "ToolCompleteParticle.plist",
         "PARTICLE 1.mp3"},
        {"delay 0 plays next frame",
         {768, 1024},
         false,
         {50, 60},
         0,
         1,
         {50, 60},
         {1, 1},
         10000,
         "ToolCompleteParticle.plist",
         "PARTICLE 1.mp3"},
        {"small at the origin",
         {768, 1024},
         false,
         {0, 0},
         0,
         1,
         {0, 0},
         {1, 1},
         10000,
         "ToolCompleteParticle.plist",
         "PARTICLE 1.mp3"},
        {"big ignores the point",
         {768, 1024},
         true,
         {300, 400},
         0.5f,
         30,
         {384, 1024},
         {1, 1},
         9990,
         "PhaseCompleteParticle.plist",
         "PARTICLE.mp3"},
        {"scaled by the design factors",
         {768, 2048},
         true,
         {1, 1},
         0,
         1,
         {384, 2048},
         {1, 2},
         9990,
         "PhaseCompleteParticle.plist",
         "PARTICLE.mp3"},
    };
    for (const BurstCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row starts from a fresh director and an empty sound log, or the plays of one row
        // would be counted in the next. The design size is set after the reset and before the
        // layer is made.
        director()->reset();
        director()->setDesignSize(c.design);
        AudioEngine::getInstance().reset();
        start();
        layer->ResetParticle(c.big, c.asked, c.delay);
        // For delay 0 this steps no frame at all, so the checks below also show that the request
        // itself never plays the burst at once.
        step(c.frames - 1);
        EXPECT_TRUE(burstsIn(layer).empty());
        EXPECT_EQ(playsOf(c.sound), 0);
        step(1);
        auto bursts = burstsIn(layer);
        ASSERT_EQ(bursts.size(), 1u);
        ParticleSystem* burst = bursts[0];
        EXPECT_EQ(burst->getPlistFile(), c.plist);
        EXPECT_FALSE(burst->isPlaceholder()) << "the packaged list is read";
        EXPECT_EQ(burst->getPosition(), c.shownAt);
        EXPECT_EQ(burst->getScaleX(), c.scale.x);
        EXPECT_EQ(burst->getScaleY(), c.scale.y);
        EXPECT_EQ(burst->getLocalZOrder(), c.z);
        // The burst is not set to remove itself, so it stays a child of the layer after its last
        // particle has gone.
        EXPECT_FALSE(burst->isAutoRemoveOnFinish());
        EXPECT_EQ(playsOf(c.sound), 1);
        const auto played = AudioEngine::getInstance().log().lastPlayOf(c.sound);
        EXPECT_FALSE(played->loop);
    }
}

TEST_F(ParticleSetupTest, APendingBurstNeverPlaysAfterItsSceneIsReplaced) {
    start();
    // Both kinds are asked for, one after the other, so the sum of both sounds at the end covers
    // the replaced request as well as the pending one.
    layer->ResetParticle(false, Vec2(100, 100), 0.5f);
    layer->ResetParticle(true, Vec2(100, 100), 0.5f);
    // The scene goes halfway through the wait, and the second that follows runs well past the 0.5
    // s.
    advance(0.25f);
    director()->replaceScene(Scene::create());
    advance(1);
    EXPECT_TRUE(burstsIn(layer).empty());
    EXPECT_EQ(playsOf("PARTICLE 1.mp3") + playsOf("PARTICLE.mp3"), 0);
}

TEST_F(ParticleSetupTest, EachBurstStaysAChildAndTheListsAreOneShots) {
    start();
    for (int i = 0; i < 3; ++i) {
        // The middle burst is the big one. Each request is made after the last burst has played,
        // so it adds to the children and replaces nothing.
        layer->ResetParticle(i == 1, Vec2(100.0f * i, 200), 0);
        advance(0.1f);
        auto bursts = burstsIn(layer);
        ASSERT_EQ(bursts.size(), static_cast<std::size_t>(i + 1));
        EXPECT_GT(bursts.back()->getParticleCount(), 0) << "it emits";
    }
    // Five seconds outlast the emission and the life of the particles in both lists. The systems
    // are then idle and empty but still attached.
    advance(5);
    auto bursts = burstsIn(layer);
    EXPECT_EQ(bursts.size(), 3u) << "finished bursts are not removed";
    for (ParticleSystem* burst : bursts) {
        EXPECT_FALSE(burst->isActive());
        EXPECT_EQ(burst->getParticleCount(), 0);
    }
}

TEST_F(ParticleSetupTest, SetParticleAddsALayerOfItsOwnWithOneBurst) {
    Scene* scene = Scene::create();
    runScene(scene);
    // The helper makes the layer, adds it to the given scene at z-order 1000 and asks for a small
    // burst in one call. It returns the layer, which the scene owns as its parent.
    ParticleSetup* own = setParticle(scene, Vec2(40, 50), 0.1f, false);
    ASSERT_TRUE(own);
    EXPECT_EQ(own->getParent(), scene);
    EXPECT_EQ(own->getLocalZOrder(), 1000);
    // The helper passes its delay on unchanged, so 0.1 s is again 6 frames.
    step(6);
    auto bursts = burstsIn(own);
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_EQ(bursts[0]->getPosition(), Vec2(40, 50));
}

TEST_F(ParticleSetupTest, CreateSceneHoldsOneLayer) {
    // The scene is never run: what it holds is settled when it is made, with the layer at z-order
    // 0 and not at the 100 used by start().
    Scene* scene = ParticleSetup::createScene();
    ASSERT_EQ(scene->getChildrenCount(), 1u);
    EXPECT_TRUE(dynamic_cast<ParticleSetup*>(scene->getChildren()[0]));
    EXPECT_EQ(scene->getChildren()[0]->getLocalZOrder(), 0);
}

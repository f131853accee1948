#pragma once
// A running scene with a layer whose own listener claims every touch and logs
// it, for tests of nodes that must (or must not) take touches before it.
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "tests/support/Harness.h"
#include "tests/support/Probes.h"

namespace vx::test {

class ClaimingLayerTest : public Harness {
  public:
    void SetUp() override {
        Harness::SetUp();
        scene = runScene(Scene::create());
        layer = Layer::create();
        scene->addChild(layer);
        auto* below = EventListenerTouchOneByOne::create();
        below->onTouchBegan = [this](Touch*, Event*) {
            log.push_back("layer began");
            return true;
        };
        below->onTouchEnded = [this](Touch*, Event*) { log.push_back("layer ended"); };
        dispatcher()->addEventListenerWithSceneGraphPriority(below, layer);
    }

    Scene* scene = nullptr;
    Layer* layer = nullptr;
    Log log;
};

}  // namespace vx::test

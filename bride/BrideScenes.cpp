#include "bride/BrideScenes.h"

#include <string>
#include <utility>
#include <vector>

#include "app/RoundFade.h"
#include "bride/LevelScreen.h"
#include "bride/Phase5_Dressup.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"
#include "front/StandIn.h"

namespace bride {

namespace {

using Factory = vx::Scene* (*)();

// A scene not built yet: its name, the way to the next scene and back to the hub.
vx::Scene* standInScene(const std::string& name, Factory next) {
    auto go = [](Factory make) {
        return [make] {
            if (vx::Scene* scene = TransitionRoundFade::create(1.0f, make()))
                vx::Director::getInstance()->replaceScene(scene);
        };
    };
    std::vector<standin::StandInLayer::Way> ways;
    if (next) ways.push_back({"Next", go(next)});
    ways.push_back({"Menu", go(&hubScene)});
    vx::Scene* scene = vx::Scene::create();
    if (scene) {
        if (auto* layer = standin::StandInLayer::create(name, std::move(ways))) scene->addChild(layer);
    }
    return scene;
}

}  // namespace

vx::Scene* hubScene() {
    return LevelScreen::createScene();
}

vx::Scene* faceSpaScene() {
    return standInScene("Phase2_SpaView", &makeupScene);
}

vx::Scene* makeupScene() {
    return standInScene("Phase3_MakeupView", &perfumeScene);
}

vx::Scene* perfumeScene() {
    return standInScene("parfum_popup", &dressupScene);
}

vx::Scene* hairSalonScene() {
    return standInScene("hair_salon", &dressupScene);
}

vx::Scene* dressupScene() {
    return Phase5_Dressup::createScene();
}

vx::Scene* showScene() {
    return standInScene("Phase6_Show", nullptr);
}

}  // namespace bride

#include "bride/BrideScenes.h"

#include <string>
#include <utility>
#include <vector>

#include "app/RoundFade.h"
#include "bride/LevelScreen.h"
#include "bride/Phase2_SpaView.h"
#include "bride/Phase3_MakeupView.h"
#include "bride/Phase5_Dressup.h"
#include "bride/Phase6_Show.h"
#include "bride/hair_salon.h"
#include "bride/parfum_popup.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"
#include "front/StandIn.h"

namespace bride {

namespace {

using Factory = vx::Scene* (*)();

// A scene not built yet: its name, the way to the next scene and back to the hub.
[[maybe_unused]] vx::Scene* standInScene(const std::string& name, Factory next) {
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
    return Phase2_SpaView::createScene();
}

vx::Scene* makeupScene() {
    return Phase3_MakeupView::createScene();
}

vx::Scene* perfumeScene() {
    return parfum_popup::createScene();
}

vx::Scene* hairSalonScene() {
    return hair_salon::createScene();
}

vx::Scene* dressupScene() {
    return Phase5_Dressup::createScene();
}

vx::Scene* showScene() {
    return Phase6_Show::createScene();
}

}  // namespace bride

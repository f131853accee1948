#include "footspa/FootSpaScenes.h"

#include "engine/core/Director.h"
#include "engine/scene/Scene.h"
#include "footspa/InjuryView.h"
#include "footspa/LevelScreenFootSpa.h"
#include "front/StandIn.h"

namespace footspa {

vx::Scene* hubScene() {
    return LevelScreenFootSpa::createScene();
}

vx::Scene* injuryCareScene() {
    return InjuryView::scene();
}

vx::Scene* legDecorationScene() {
    // Home leaves at once, as the scene's own home button will.
    auto home = [] {
        if (vx::Scene* hub = hubScene()) vx::Director::getInstance()->replaceScene(hub);
    };
    vx::Scene* scene = vx::Scene::create();
    if (!scene) return nullptr;
    if (auto* layer = standin::StandInLayer::create("PlayArea", {{"Home", home}})) scene->addChild(layer);
    return scene;
}

}  // namespace footspa

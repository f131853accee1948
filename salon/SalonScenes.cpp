#include "salon/SalonScenes.h"

#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/scene/Scene.h"
#include "front/StandIn.h"

namespace salon {

namespace {

// A scene of the series not built yet: its name and the way back to the hub.
vx::Scene* standInScene(const std::string& title) {
    vx::Scene* scene = vx::Scene::create();
    if (!scene) return nullptr;
    std::vector<standin::StandInLayer::Way> ways;
    ways.push_back({"Home", [] {
                        if (vx::Scene* hub = hubScene()) vx::Director::getInstance()->replaceScene(hub);
                    }});
    if (auto* layer = standin::StandInLayer::create(title, std::move(ways))) scene->addChild(layer);
    return scene;
}

}  // namespace

vx::Scene* hubScene() {
    return standin::createFourthSeriesHub();
}

vx::Scene* spaScene() {
    return standInScene("SpaView");
}

vx::Scene* makeupScene() {
    return standInScene("Makeup_View");
}

vx::Scene* dressupScene() {
    return standInScene("DressUpView");
}

vx::Scene* photoScene() {
    return standInScene("Camera_fnal_main");
}

}  // namespace salon

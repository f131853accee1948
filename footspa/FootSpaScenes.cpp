#include "footspa/FootSpaScenes.h"

#include <string>
#include <vector>

#include "app/Globals.h"
#include "app/demoClass.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "footspa/InjuryView.h"
#include "footspa/LevelScreenFootSpa.h"
#include "footspa/PlayArea1.h"
#include "footspa/PlayArea1Data.h"
#include "front/StandIn.h"

namespace footspa {

namespace {
constexpr float kStandInPadding = 6;
constexpr float kStandInMenuHeight = 0.4f;  // of the window, where the stand-in's ways are centred
}  // namespace

vx::Scene* hubScene() {
    return LevelScreenFootSpa::createScene();
}

vx::Scene* injuryCareScene() {
    return InjuryView::scene();
}

vx::Scene* legDecorationScene() {
    // Leg decoration starts with clean toes, as its own set-up will.
    for (int t = toe::kFirstToe; t <= toe::kLastToe; ++t) demoClass::removeSticker(t);
    // Home leaves at once, as the scene's own home button will.
    std::vector<standin::StandInLayer::Way> ways;
    for (int t = toe::kFirstToe; t <= toe::kLastToe; ++t)
        ways.push_back({"toe " + std::to_string(t), [t] { paintToe(t); }});
    ways.push_back({"Home", [] {
                        if (vx::Scene* hub = hubScene()) vx::Director::getInstance()->replaceScene(hub);
                    }});
    vx::Scene* scene = vx::Scene::create();
    if (!scene) return nullptr;
    auto* layer = standin::StandInLayer::create("PlayArea", std::move(ways));
    if (!layer) return scene;
    scene->addChild(layer);
    // Eleven ways: packed closer, below the title.
    for (vx::Node* child : layer->getChildren())
        if (auto* menu = dynamic_cast<vx::Menu*>(child)) {
            menu->alignItemsVerticallyWithPadding(kStandInPadding);
            menu->setPositionY(vx::Director::getInstance()->getWinSize().height * kStandInMenuHeight);
        }
    return scene;
}

vx::Scene* toePaintingScene() {
    return PlayArea1::scene();
}

bool chooseToe(int toe) {
    if (!toe::isToe(toe)) {
        vx::log("chooseToe: no toe %d", toe);
        return false;
    }
    isPlayarea_finger_1 = toe;
    WhichHand = toe::footOf(toe);
    IsPlayArea1 = 1;
    return true;
}

bool paintToe(int toe) {
    if (!chooseToe(toe)) return false;
    vx::Scene* scene = toePaintingScene();
    if (!scene) return false;
    vx::Director::getInstance()->pushScene(scene);
    return true;
}

}  // namespace footspa

#include "footspa/FootSpaScenes.h"

#include <cstdio>
#include <string>
#include <vector>

#include "app/Globals.h"
#include "app/demoClass.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "footspa/InjuryView.h"
#include "footspa/LevelScreenFootSpa.h"
#include "footspa/PlayArea1.h"
#include "footspa/PlayArea1Data.h"
#include "front/StandIn.h"

namespace footspa {

namespace {
constexpr float kStandInPadding = 6;
constexpr float kStandInMenuHeight = 0.4f;  // of the window, where the stand-in's ways are centred
constexpr float kReturnedScale = 0.25f;     // a returned toe's picture, small
// Where a returned toe's nail shows: toes 1..5 in a row at the top, 6..10 at
// the bottom, each with its number under it.
constexpr float kReturnedFirstX = 144, kReturnedGap = 120;
constexpr float kReturnedTopY = 930, kReturnedBottomY = 120;
const vx::Vec2 kReturnedNail(383, 630);  // the nail in the picture, design units
constexpr float kReturnedLabelBelow = 50;
constexpr int kReturnedTagBase = 700;       // + toe number: the shown picture of that toe
constexpr int kReturnedLabelTagBase = 720;  // + toe number: its number under it
constexpr const char* kReturnedPicture = "Image_PhotoSave_Hand%d.png";

// The toes the painting handed back: the foot's five after apply to all,
// else the one painted; none when nothing waits.
std::vector<int> returnedToes() {
    std::vector<int> toes;
    if (isApplyToAll && (WhichHand == 0 || WhichHand == 1)) {
        const int first = WhichHand == 1 ? toe::kToesPerFoot + 1 : toe::kFirstToe;
        for (int t = first; t < first + toe::kToesPerFoot; ++t) toes.push_back(t);
    } else if (isPlayarea && toe::isToe(isPlayarea_finger_1)) {
        toes.push_back(isPlayarea_finger_1);
    }
    return toes;
}

// Leg decoration's per-frame step, as far as the stand-in goes: each toe
// handed back shows its picture with the finger print, small, in a row.
void takeToesBack(vx::Node* layer) {
    if (!isPlayarea && !isApplyToAll) return;
    const std::vector<int> toes = returnedToes();
    isPlayarea = false;
    isApplyToAll = false;
    for (int t : toes) {
        char name[64];
        std::snprintf(name, sizeof name, kReturnedPicture, t);
        const std::string path = vx::FileUtils::getInstance()->getWritablePath() + name;
        if (!vx::FileUtils::getInstance()->isFileExist(path)) {
            vx::log("toe %d handed back without %s", t, name);
            continue;
        }
        layer->removeChildByTag(kReturnedTagBase + t);
        layer->removeChildByTag(kReturnedLabelTagBase + t);
        vx::Sprite* picture = vx::Sprite::create(path);
        if (!picture) continue;
        // The picture is the whole window with the painting where the nail
        // was: placed so that its nail lands in the toe's slot.
        const int slot = (t - 1) % toe::kToesPerFoot;
        const vx::Vec2 nail(kReturnedFirstX + kReturnedGap * static_cast<float>(slot),
                            t <= toe::kToesPerFoot ? kReturnedTopY : kReturnedBottomY);
        const vx::Size size = picture->getContentSize();
        const vx::Vec2 fromCentre = kReturnedNail - vx::Vec2(size.width / 2, size.height / 2);
        picture->setScale(kReturnedScale);
        picture->setPosition(nail - fromCentre * kReturnedScale);
        layer->addChild(picture, 1, kReturnedTagBase + t);
        if (vx::Label* number = vx::Label::createWithSystemFont("toe " + std::to_string(t), toe::kFont, 18)) {
            number->setPosition(nail - vx::Vec2(0, kReturnedLabelBelow));
            layer->addChild(number, 1, kReturnedLabelTagBase + t);
        }
    }
}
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
    layer->schedule([layer](float) { takeToesBack(layer); }, "takeToesBack");
    // Eleven ways: packed closer, below the title.
    for (vx::Node* child : layer->getChildren())
        if (auto* menu = dynamic_cast<vx::Menu*>(child)) {
            menu->alignItemsVerticallyWithPadding(kStandInPadding);
            menu->setPositionY(vx::Director::getInstance()->getWinSize().height * kStandInMenuHeight);
        }
    return scene;
}

int returnedToeTag(int toe) {
    return kReturnedTagBase + toe;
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

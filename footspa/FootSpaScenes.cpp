/*
 * Forwards each scene request to the class that builds the scene, and passes the toe to paint
 * through globals rather than arguments.
 */
#include "footspa/FootSpaScenes.h"

#include "app/Globals.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"
#include "footspa/InjuryView.h"
#include "footspa/LevelScreenFootSpa.h"
#include "footspa/PlayArea.h"
#include "footspa/PlayArea1.h"
#include "footspa/PlayArea1Data.h"

namespace footspa {

vx::Scene* hubScene() {
    return LevelScreenFootSpa::createScene();
}

vx::Scene* injuryCareScene() {
    return InjuryView::scene();
}

vx::Scene* legDecorationScene() {
    return PlayArea::scene();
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
    // Choosing comes before building, because the painting scene is for the toe chosen last.
    if (!chooseToe(toe)) return false;
    vx::Scene* scene = toePaintingScene();
    // On this path the toe stays chosen although nothing is pushed.
    if (!scene) return false;
    vx::Director::getInstance()->pushScene(scene);
    return true;
}

}  // namespace footspa

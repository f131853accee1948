/*
 * Forwards each scene entry to the createScene of one screen class. The screen headers are
 * gathered here, so a caller depends on a vx::Scene pointer alone and not on the class behind it.
 */
#include "bride/BrideScenes.h"

#include "bride/LevelScreen.h"
#include "bride/Phase2_SpaView.h"
#include "bride/Phase3_MakeupView.h"
#include "bride/Phase5_Dressup.h"
#include "bride/Phase6_Show.h"
#include "bride/hair_salon.h"
#include "bride/parfum_popup.h"

namespace bride {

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

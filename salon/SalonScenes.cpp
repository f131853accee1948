/*
 * Forwards each scene entry to the createScene of its view class, so the view headers are needed
 * here and callers depend on plain functions alone.
 */
#include "salon/SalonScenes.h"

#include "engine/scene/Scene.h"
#include "salon/Camera_fnal_main.h"
#include "salon/DressUpView.h"
#include "salon/Level_Screen.h"
#include "salon/Makeup_View.h"
#include "salon/SpaView.h"

namespace salon {

vx::Scene* hubScene() {
    return Level_Screen::createScene();
}

vx::Scene* spaScene() {
    return SpaView::createScene();
}

vx::Scene* makeupScene() {
    return Makeup_View::createScene();
}

vx::Scene* dressupScene() {
    return DressUpView::createScene();
}

vx::Scene* photoScene() {
    return Camera_fnal_main::createScene();
}

}  // namespace salon

#pragma once
// The fourth series' scene entries. Every way into or across the series goes
// through these, so no scene includes another's header.
namespace vx {
class Scene;
}

namespace salon {

vx::Scene* hubScene();      // "Level_Screen"
vx::Scene* spaScene();      // "SpaView"
vx::Scene* makeupScene();   // "Makeup_View"
vx::Scene* dressupScene();  // "DressUpView"
vx::Scene* photoScene();    // "Camera_fnal_main"

}  // namespace salon

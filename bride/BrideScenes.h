#pragma once
// The bride series' scene entries. Scenes reach one another only through
// these, so no scene includes another's header.
namespace vx {
class Scene;
}

namespace bride {

vx::Scene* hubScene();        // "LevelScreen"
vx::Scene* faceSpaScene();    // "Phase2_SpaView"
vx::Scene* makeupScene();     // "Phase3_MakeupView"
vx::Scene* perfumeScene();    // "parfum_popup"
vx::Scene* hairSalonScene();  // "hair_salon"
vx::Scene* dressupScene();    // "Phase5_Dressup"
vx::Scene* showScene();       // "Phase6_Show"

}  // namespace bride

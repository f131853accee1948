#pragma once
// The bride series' scene entries. Scenes reach one another only through
// these, so a scene that is not built yet can stand in without its callers
// knowing; each entry opens the real scene once it exists.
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

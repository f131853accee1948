#include "bride/LevelScreenData.h"

#include "bride/BrideScenes.h"

namespace hub {

// The story button is parked far above the window: never seen, never touched.
// "Hair Salon" opens the perfume scene, which leads on to the salon itself.
const Button kButtons[kCount] = {
    {"Story", "LevelScreen_story.png", {317, 146000}, false, nullptr},
    {"Face Spa", "LevelScreen_spa.png", {672, 296}, true, &bride::faceSpaScene},
    {"Makeup", "LevelScreen_makeup.png", {154, 446}, true, &bride::makeupScene},
    {"Dressup", "LevelScreen_dressup.png", {191, 667}, false, &bride::dressupScene},
    {"Photo Shoot", "LevelScreen_show.png", {394, 857}, false, &bride::showScene},
    {"Hair Salon", "LevelScreen_hair-salon.png", {547, 527}, false, &bride::perfumeScene},
};

// The fourth tree is parked; it keeps its number so the crowns' sway delays
// stay as they are.
const vx::Vec2 kTrees[kCount] = {
    {153, 865}, {636, 853}, {766, 621}, {100000, 100000}, {589, 99}, {107, 156},
};

}  // namespace hub

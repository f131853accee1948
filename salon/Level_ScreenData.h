#pragma once
// Where the fourth series' hub puts things and how long its waits last
// (design units before the design factors; levels count 1 spa, 2 makeup,
// 3 dress-up as the hub does).
#include "engine/base/Geometry.h"

namespace salon_hub {

constexpr int kLevels = 3;

struct Level {
    const char* picture;
    vx::Vec2 position;  // times (sx, sy)
    const char* label;
    vx::Vec2 labelPosition;  // times (sx, sy), then 20 left and down
};
inline constexpr Level kLevelTable[kLevels] = {
    {"Spa_Main_img.png", {381, 723}, "Spa_Levle.png", {603, 823}},
    {"Makerup_main_img.png", {381, 434}, "MAkup_Level.png", {602, 529}},
    {"Dressup_Main_img.png", {379, 157}, "Dressup_Levle.png", {599, 252}},
};
constexpr float kLabelShift = 20;

constexpr const char* kBackground = "Level_BG.png";
constexpr const char* kBackgroundNarrow = "level_ipad_Bg.png";
constexpr const char* kOuterFlowers = "Flower_out.png";
constexpr const char* kInnerFlowers = "Flower_in.png";
constexpr const char* kDecoration = "Levle_Screen_Mirri_1.png";
constexpr const char* kBackButton = "Setting_6.png";
constexpr const char* kHomeButton = "Setting_7.png";

// Above the window centre.
constexpr float kOuterFlowersRise = 230;
constexpr float kInnerFlowersRise = 50;  // less I5_Height
constexpr float kNarrowOuterRise = 100;
constexpr float kNarrowInnerRise = -75;
const vx::Vec2 kDecorationPosition(384, 512);  // times (sx, sy)
// Parked where no touch reaches it: x as written, y below the top.
constexpr float kBackX = 37800;
constexpr float kBackBelowTop = 80;
const vx::Vec2 kHomePosition(62, 940);  // times (sx, sy), y plus I5_Height
// The more-apps button's place, from the top right.
constexpr float kMoreAppsFromRight = 100;
constexpr float kMoreAppsBelowTop = 40;

constexpr int kParticleZ = 100;
constexpr int kFlowersZ = 50;
constexpr int kBackZ = 10;
constexpr int kLabelZ = 2;
constexpr int kHomeZ = 200;
constexpr int kMoreAppsZ = 100;

constexpr float kLayerSquash = 0.8f;
constexpr float kHomeSquash = 0.8f;  // times the mean scale
constexpr float kHomeSquashHalf = 0.2f;
constexpr unsigned kHomeRests = 5;  // the pulse rests 1..5 whole seconds
constexpr float kLabelPulseHalf = 0.2f;
constexpr float kLabelPulseDepth = 0.1f;

// Times in seconds.
constexpr float kKeyBackDelay = 1.0f;
constexpr float kDisplayAddDelay = 1.5f;
constexpr float kTouchDelay = 2.0f;
constexpr float kMoreAppsDelay = 2.0f;
constexpr float kLevelFade = 1.0f;  // round fade
constexpr float kHomeFade = 0.1f;
constexpr float kBackDelay = 0.4f;
constexpr float kBackFade = 1.0f;
constexpr float kMovingSpriteLock = 0.5f;
constexpr float kMovingSpriteBack = 0.45f;

}  // namespace salon_hub

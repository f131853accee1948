#pragma once
// Where the foot-spa hub puts things and how long its waits last (design
// units; the level pictures are numbered 1 and 2 as the hub counts them).
#include "engine/base/Geometry.h"

namespace footspa_hub {

constexpr int kLevels = 2;
constexpr const char* kBackground = "LevelScreenBg.png";
constexpr const char* kBackButton = "Setting_7.png";
constexpr const char* kLevelPattern = "LevlScreen_Lvl%d.png";

// Level 1's y follows the window's vertical factor and its x does not;
// level 2 and the back button stand where they are written.
constexpr float kLevelX = 394;
constexpr float kLevel1Y = 744;  // times sy
const vx::Vec2 kLevel2Position(394, 256);
constexpr float kBackX = 65;
constexpr float kBackAboveTop = 20;  // y = H + 20

constexpr float kBackgroundStretch = 1.25f;  // makes up for the layer's squash
constexpr float kLayerSquash = 0.8f;

// Times in seconds.
constexpr float kKeyBackDelay = 1.0f;
constexpr float kVocalDelay = 1.0f;
constexpr float kLeaveDelay = 0.4f;
constexpr float kLevelFade = 0.5f;
constexpr float kBackFade = 0.1f;

}  // namespace footspa_hub

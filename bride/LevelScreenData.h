#pragma once
// Where the bride hub puts things and how long its waits last. Positions are
// design units; each button and tree is numbered 1..6 as the hub counts them.
#include "engine/base/Geometry.h"

namespace vx {
class Scene;
}

namespace hub {

constexpr int kCount = 6;  // buttons, and trees

struct Button {
    const char* label;
    const char* picture;
    vx::Vec2 position;
    bool mirrored;
    vx::Scene* (*open)();  // null: the button opens nothing
};
// Entry n - 1 is button n.
extern const Button kButtons[kCount];
// Entry n - 1 is tree n; trunk and crown share the point.
extern const vx::Vec2 kTrees[kCount];

constexpr const char* kBackground = "LevelScreen_bg.png";
constexpr const char* kTrunk = "LevelScreen_tree_Wood.png";
constexpr const char* kCrown = "LevelScreen_tree_Leaf.png";
constexpr const char* kCloud = "LevelScreen_cloud.png";
constexpr const char* kHome = "Setting_7.png";
constexpr const char* kLeafSparkle = "Tree_Touch.plist";
constexpr const char* kMusic = "LEVEL SCREEN.mp3";
constexpr const char* kFont = "Marker Felt.ttf";
constexpr float kFontSize = 50;
constexpr int kOutlineWidth = 2;
constexpr float kLabelDrop = -15;  // label centre below the button's lower edge

const vx::Vec2 kHomePosition(56, 964);

// z-orders
constexpr int kBackgroundZ = 0;
constexpr int kButtonZ = 2;
constexpr int kTreeZ = 3;
constexpr int kCloudZ = 6;
constexpr int kHomeZ = 10;
constexpr int kBurstLayerZ = 5000;
constexpr int kLeafSparkleZ = 10000;

// Times in seconds.
constexpr float kInputOff = 1.0f;   // the dispatcher's wait after creation
constexpr float kTouchWait = 2.0f;  // the background's wait; touches do nothing before
constexpr float kKeyBackDelay = 1.0f;
constexpr float kShowAdsDelay = 2.0f;
constexpr float kVocalDelay = 1.0f;
constexpr float kCloudTick = 0.5f;  // a cloud starts every tenth tick
constexpr int kCloudEvery = 10;
constexpr float kCloudDrift = 30.0f;
const vx::Vec2 kCloudStart(-80, 70);
constexpr unsigned kCloudHeights = 881;  // start heights 70..950
const vx::Vec2 kCloudTravel(1500, 0);
constexpr float kSquash = 0.9f;
constexpr float kSquashHalf = 0.2f;
constexpr float kBurstDelay = 0.1f;
constexpr float kNavigationDelay = 1.0f;
constexpr float kRoundFade = 1.0f;
constexpr float kLeafLock = 1.0f;
constexpr float kSwayHalf = 0.5f;
constexpr float kSwayAngle = 1.5f;
constexpr float kPulseHalf = 0.5f;
constexpr float kHomeTurn = 1.0f;
constexpr float kHomeFade = 0.1f;

}  // namespace hub

#pragma once
// The perfume scene's layout and names: where the bottles, caps, targets and
// drops stand, the hit rectangles of the bowl, and the pictures and sounds.
// Positions are design units before the design factors; `off` marks the
// tall-screen offset (44) taken off or added on.
#include <string>

#include "engine/base/Geometry.h"

namespace parfum_data {

constexpr int kBottleCount = 8;
constexpr int kTargetCount = 3;
constexpr float kTallOffset = 44;

// A design point and how many tall-screen offsets it takes (+1, -1, +2, 0).
struct Spot {
    float x, y;
    int offsets = 0;
};

// Bottle n (1..8) at index n - 1: its rest position and its cap's.
extern const Spot kBottleHome[kBottleCount];
extern const Spot kCapHome[kBottleCount];
// Where the three drops start for bottle n (index n - 1), in the panel.
extern const vx::Vec2 kDropStart[kBottleCount];
// The three target icons in the top panel.
extern const Spot kTargetSpot[kTargetCount];

// Panel nodes.
extern const Spot kTopPanel;
extern const Spot kWood;
extern const Spot kBoilingLiquid;
extern const Spot kBowl;
extern const vx::Vec2 kDropRest;     // the drops before any pour
extern const vx::Vec2 kDropProcess;  // DropProcess() puts them here
extern const vx::Vec2 kPourSpot;     // a bottle pours from here
extern const vx::Vec2 kNewBottle;    // the finale's bottle

// Scene-layer nodes.
extern const Spot kBackdrop;
extern const Spot kNextButton;
extern const Spot kMenuButton;
extern const vx::Vec2 kPark;      // far away, out of sight
extern const vx::Vec2 kWandRest;  // where the wand waits to be taken
extern const vx::Vec2 kBarRest;   // bar and its back once the wand is in
extern const vx::Vec2 kBarSparkleStart;
extern const vx::Vec2 kFireSpot;
extern const vx::Vec2 kLiquidStart;  // the finale's liquid leaves the bowl...
extern const vx::Vec2 kLiquidEnd;    // ...and lands in the new bottle

// Offsets.
extern const vx::Vec2 kCapOpenOffset;     // from its home while the bottle is open
extern const vx::Vec2 kHeldBottleOffset;  // above the finger
extern const vx::Vec2 kWandTipOffset;     // above the finger
extern const vx::Vec2 kDropFall;

// Hit rectangles, compared with rectangles at the finger: size and origin.
constexpr float kPourSize = 50;
extern const vx::Vec2 kPourOrigin;
constexpr float kWrongSize = 30;
extern const vx::Vec2 kWrongOrigin;
constexpr float kStirSize = 30;
extern const vx::Vec2 kStirOrigin;

constexpr float kStirStep = 2;        // percent of the bar per stirring move
constexpr float kSparkleRise = 5.6f;  // the bar sparkle's climb per move
constexpr float kSparkleX = 94;

// Pictures.
extern const char* const kBackdropPicture;
extern const char* const kTopPanelPicture;
extern const char* const kNextPicture;
extern const char* const kMenuPicture;
extern const char* const kShadowFormat;  // (n)
extern const char* const kBottleFormat;  // (n, frame): 1 full, 2 and 3 pouring, 4 empty
extern const char* const kCapFormat;     // (n, n)
extern const char* const kDropFormat;    // (colour)
extern const char* const kDropPicture;
extern const char* const kWoodPicture;
extern const char* const kLiquidFormat;  // boiling frames 1..3
extern const char* const kBowlBackPicture;
extern const char* const kBowlInsidePicture;
extern const char* const kBowlFrontPicture;
extern const char* const kWandPicture;
extern const char* const kWandTipPicture;
extern const char* const kBarBackPicture;
extern const char* const kBarPicture;
extern const char* const kNewBottlePicture;

// Particle lists.
extern const char* const kFireParticle;
extern const char* const kBarSparkleParticle;
extern const char* const kLiquidParticle;
extern const char* const kBottleSparkleParticle;

// Sounds.
extern const char* const kStartVoice;
extern const char* const kTapSound;
extern const char* const kLidOpenSound;
extern const char* const kLidCloseSound;
extern const char* const kPutSound;
extern const char* const kDropSound;
extern const char* const kMagicSound;
extern const char* const kFireSound;
extern const char* const kStirSound;
extern const char* const kLiquidSound;
extern const char* const kPraise[3];

// printf-style name with the given numbers.
std::string formatName(const char* format, int a);
std::string formatName(const char* format, int a, int b);

}  // namespace parfum_data

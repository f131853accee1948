#pragma once
// The crown puzzle's layout and its four crowns: where each piece lies on
// the tray and where it belongs on the crown. Points are design units,
// placed at (x * sx, y * sy).
#include "engine/base/Geometry.h"

namespace crown_puzzle_data {

constexpr int kCrownCount = 4;
constexpr int kMaxPieces = 8;

struct Crown {
    int pieces;
    vx::Vec2 target[kMaxPieces];  // where piece k + 1 belongs
    vx::Vec2 start[kMaxPieces];   // where it waits on the tray
    float sparkleStep;            // the bar sparkle's step per piece
};
// Crown b at index b - 1.
const Crown& crown(int band);

// --- layout ---------------------------------------------------------------------
inline constexpr const char* kBackground = "Background_2.png";
inline constexpr const char* kTable = "HairSalon_Table.png";
constexpr vx::Vec2 kTableAt{389, 412};
inline constexpr const char* kBackButton = "PreBtn.png";
constexpr vx::Vec2 kBackAt{65, 954};
constexpr float kBackScaleY = 0.8f;
inline constexpr const char* kBarBack = "progressBar_back_2.png";
inline constexpr const char* kBarFront = "progressBar_front_2.png";
constexpr vx::Vec2 kBarAt{413, 962};
inline constexpr const char* kBarSparkle = "progress_bar_particl.plist";
constexpr vx::Vec2 kBarSparkleAt{289, 953};
constexpr float kBarSparkleY = 960;
inline constexpr const char* kBase = "HairSalon_Base.png";  // crowns 1 and 2
constexpr vx::Vec2 kBaseAt{387, 492};
inline constexpr const char* kPillow = "HairSalon_Pillow.png";  // crowns 3 and 4
constexpr vx::Vec2 kPillowAt{395, 471};
inline constexpr const char* kCrownPicture = "HairSalon_Crown%d.png";  // crowns 3 and 4
constexpr vx::Vec2 kCrownPictureAt{391, 653};
constexpr vx::Vec2 kCrown4PictureAt{443, 712};
inline constexpr const char* kTray = "Phase2_SpaView_Panel_Base.png";
constexpr vx::Vec2 kTrayAt{384, 105};
inline constexpr const char* kSilhouette = "HairSalon_DimImg_Crown%d_%d.png";  // (crown, piece)
inline constexpr const char* kPiece = "HairSalon_Crown%d_%d.png";              // (crown, piece)
constexpr int kFirstTag = 101;
constexpr int kPieceZ = 5;
constexpr int kTopZ = 100;
constexpr int kSparkleZ = 100000;
constexpr float kShadowDrop = 10;
constexpr int kShadowOpacity = 150;

// --- play -------------------------------------------------------------------------
constexpr float kLift = 120;     // a held piece rides this far above the finger
constexpr float kSnapSize = 25;  // the snap rectangle at a piece's place
constexpr float kSnapMove = 0.2f;
constexpr float kPlacedScale = 0.7f;
constexpr float kPlacedGrow = 0.5f;
constexpr float kPlacedWait = 1.1f;
constexpr float kColourSwap = 0.7f;  // the silhouette shows the coloured piece
constexpr float kPutSoundTime = 1.0f;
constexpr float kBarFillTime = 0.1f;
constexpr float kPlaceLock = 1.0f;
constexpr float kReturnTime = 0.5f;
constexpr float kOpenDelay = 1.0f;  // Start_Vocal and the back key
constexpr float kBackSquash = 0.1f;
constexpr float kBackNavigate = 0.2f;
constexpr float kDoneNavigate = 3.0f;
constexpr float kSparkleEvery = 0.5f;
constexpr float kFirstSparkle = 1.0f;
constexpr float kHandBack = 1.0f;  // the salon's char_scal after the puzzle closes
constexpr vx::Vec2 kCompletionSparkles[4] = {{134, 836}, {556, 605}, {209, 296}, {621, 122}};
inline constexpr const char* kCompletionSparkle = "sparkel%d.plist";

inline constexpr const char* kPickSound = "Flower pick.mp3";
inline constexpr const char* kPutSound = "Flower put.mp3";
inline constexpr const char* kTapSound = "tap button.mp3";
inline constexpr const char* kSparkleSound = "Magic Sparkle Effect Tools Tap.mp3";
inline constexpr const char* kDoneVoices[2] = {"PERFECT .mp3", "GOOD 1.mp3"};

}  // namespace crown_puzzle_data

#pragma once
// The hair salon's layout and the slot names its skeleton files must carry.
// Points are design units, placed at (x * sx, y * sy); "parked" points are
// their home shifted 800 off screen.
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace hair_salon_data {

constexpr float kTallOffset = 44;  // the scene's tall-screen offset
constexpr float kPark = 800;       // how far a parked node waits off screen
constexpr float kTallLayerScaleY = 0.8f;
constexpr float kBackgroundScaleY = 1.3f;
constexpr float kLoadingScaleY = 1.25f;

// --- timeline (seconds after creation) -------------------------------------------
constexpr float kKeyBackDelay = 1.0f;
constexpr float kLoadingTime = 3.0f;  // loading picture off, skeletons built, input on
constexpr float kStartVocalDelay = 1.0f;
constexpr float kLeaveDelay = 1.0f;  // after a tap on next or menu
constexpr float kRoundFadeTime = 1.0f;
constexpr float kPotionSlideTime = 0.2f;

// --- buttons and the loading picture ----------------------------------------------
inline constexpr const char* kNextButton = "Setting_next.png";
inline constexpr const char* kMenuButton = "Setting_menu.png";
constexpr vx::Vec2 kNextAt{710, 960 + 2 * kTallOffset};
constexpr vx::Vec2 kMenuAt{60, 960 + 2 * kTallOffset};
constexpr int kButtonZ = 100;
inline constexpr const char* kLoadingPicture = "loding_wrook_Ipad.png";
constexpr int kLoadingZ = 100;
constexpr int kParticleLayerZ = 200;
inline constexpr const char* kBackground = "Make_Up_bg.png";

// --- the bride's unstyled hair and shadow (character layer) ------------------------
inline constexpr const char* kBackHair = "fist_use_hair_back.png";
constexpr vx::Vec2 kBackHairAt{285, 392};
inline constexpr const char* kGrownOverlay = "fist_Front (2).png";
constexpr vx::Vec2 kGrownOverlayAt[2] = {{290, 638}, {286, 619}};
constexpr float kGrownOverlayScaleX = 0.9f;
constexpr int kGrownOverlayZ = 20;
inline constexpr const char* kFrontHair = "fist_use_hair_Front.png";
constexpr vx::Vec2 kFrontHairAt{286, 361};
constexpr int kFrontHairZ = 5;
inline constexpr const char* kShadow = "Char_Shadow.png";
constexpr vx::Vec2 kShadowAt{382, 174};
constexpr float kShadowScale = 1.3f;
constexpr int kShadowZ = 1;

// --- potion --------------------------------------------------------------------------
inline constexpr const char* kPotion = "Base copy.png";
inline constexpr const char* kPotionGlow = "Z_doorGlow.plist";
constexpr vx::Vec2 kPotionStart{381 + kPark, 452};
constexpr vx::Vec2 kPotionHome{551, 463};
constexpr int kPotionZ = 5;

// --- side panel frame ------------------------------------------------------------------
struct PanelPiece {
    const char* picture;
    vx::Vec2 home;
};
inline constexpr PanelPiece kSidePanel{"new_side_panel_.png", {695, 526}};
inline constexpr PanelPiece kSideUpArrow{"arrow_Up.png", {691, 813}};
inline constexpr PanelPiece kSideDownArrow{"arrow_Down.png", {691, 244}};
constexpr int kSidePanelZ = 5;

// --- bars, comb and sparkles ---------------------------------------------------------------
inline constexpr const char* kBarBack = "progressBar_back.png";
inline constexpr const char* kBarFront = "progressBar_front.png";
constexpr vx::Vec2 kBarAt{99, 422};  // on screen; parked 800 to the left
constexpr int kBarZ = 100;
// Where the tool on show stands on the bottom tool panel.
constexpr vx::Vec2 kToolSlot{381, 110 - 2 * kTallOffset};
constexpr float kCarryLift = 80;  // carried tools ride this far above the finger, unscaled
inline constexpr const char* kCombInHand = "used_Comb_In_Use.png";
constexpr int kCombZ = 100;
inline constexpr const char* kHairSparkle = "hair_partical.plist";
constexpr vx::Vec2 kHairSparkleAt{409, 467};
constexpr vx::Vec2 kHairSparkleWorkAt{419, 467};
constexpr int kHairSparkleZ = 100;
inline constexpr const char* kPourSparkle = "dress_partilc.plist";
constexpr vx::Vec2 kPourSparkleFrom{369, 880};
constexpr vx::Vec2 kPourSparkleTo{364, 215};
constexpr int kPourSparkleZ = 50;
inline constexpr const char* kBarSparkle = "progress_bar_particl.plist";
constexpr vx::Vec2 kBarSparkleRest{97, 268};
constexpr int kBarSparkleZ = 100;
constexpr float kSparkleTime = 1.0f;

// --- sounds ------------------------------------------------------------------------------
inline constexpr const char* kClick = "Other button.mp3";
inline constexpr const char* kHairParticleSound = "hair particle.mp3";
inline constexpr const char* kMagicVoice = "OH MY GOD THE MAGIC IS SO POWERFUL .mp3";
inline constexpr const char* kPourSound = "Magic Liquid Pour On Princess Hair.mp3";
constexpr float kMagicVoiceLock = 3.0f;

// --- skeletons (built 3 s after creation) ---------------------------------------------------
inline constexpr const char* kGrowJson = "Hair_Psd.json";
inline constexpr const char* kGrowAtlas = "Hair_Psd.atlas";
constexpr vx::Vec2 kGrowAt{304, 20};
constexpr vx::Vec2 kSecondGrowAt{294, 28};
constexpr float kGrowScale = 0.8f;  // times (sx, sy)
constexpr int kGrowZ = 5;
constexpr int kSecondGrowZ = 0;
constexpr vx::Vec2 kStyleAt{393, 137};
constexpr vx::Vec2 kStyle3At{392, 137};
constexpr int kStyleZ = 5;
constexpr int kIdleTrack = 1;
inline constexpr const char* kCrown = "HairSalon_Crown_2.png";
constexpr vx::Vec2 kCrownAt{390, 899};
constexpr int kCrownZ = 20;
inline constexpr const char* kExtraBackHair = "img_back_ex_hair.png";
constexpr vx::Vec2 kExtraBackHairAt{303, 506};
constexpr float kExtraBackHairScale = 0.7f;
inline constexpr const char* kSecondBackHair = "second_time_back.png";
constexpr vx::Vec2 kSecondBackHairAt{298, 471};
constexpr float kSecondBackHairScale = 0.8f;

// The grow skeleton's slots, in the order they are hidden: the four
// "2_Hair_%d", then "Hair_2_", "Hair_1", "Hair_2", "Hair_3", "Hair".
const std::vector<std::string>& growSlots();
// The four grown pieces that fade in together.
inline constexpr const char* kGrownPieces[4] = {"Hair_2_", "Hair_1", "Hair_2", "Hair_3"};
inline constexpr const char* kCombedHair = "Hair";

// The style skeleton's 149 slots, each once, in the order the salon hides
// them: per style its pins, decorations, coloured styles and whole style,
// then the plain parts, then the coloured parts.
const std::vector<std::string>& styleSlots();
// True for the whole-style slots "%d_D".
bool isWholeStyleSlot(const std::string& slot);

// Fade times of the hair operations.
constexpr float kStyleFinishFade = 1.0f;
constexpr float kStyleResetFade = 0.3f;
constexpr float kGrowBackFade = 0.2f;
constexpr float kOverlayFade = 1.0f;

}  // namespace hair_salon_data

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
// The extra coloured pieces that no slot list above holds (those of colours
// 3 and 4), each once: a colouring fades them in, and only clearing them by
// name takes an earlier colour's piece off the hair.
const std::vector<std::string>& colourExtraSlots();

// Fade times of the hair operations.
constexpr float kStyleFinishFade = 1.0f;
constexpr float kStyleResetFade = 0.3f;
constexpr float kGrowBackFade = 0.2f;
constexpr float kOverlayFade = 1.0f;

// --- side panel items ---------------------------------------------------------------------
// The four item slots, the top one first; items 5 and 6 of a set share slots 1 and 2.
constexpr vx::Vec2 kSideSlots[4] = {{688, 710}, {688, 582}, {688, 445}, {688, 320}};
constexpr int kSetCount = 5;  // one per tool
constexpr int kMaxItems = 6;
struct ItemSet {
    const char* picture;  // "%d" = item 1..count
    int count;
    float scale;     // times (sx, sy)
    int markedItem;  // the item whose mark shows at creation, 0 none
};
inline constexpr ItemSet kItemSets[kSetCount] = {
    {"fist_hair_%d.png", 4, 1.0f, 1},         // styles
    {"second_color_%d.png", 6, 1.0f, 1},      // colours
    {"third_side_panel_%d.png", 4, 0.5f, 0},  // crowns (bands)
    {"third_%d.png", 5, 1.0f, 0},             // decorations
    {"five_%d.png", 6, 1.0f, 0},              // pins
};
inline constexpr const char* kItemMark = "Icon_Selected1.png";
constexpr int kItemZ = 50;
// Slot of item i (1-based).
constexpr vx::Vec2 itemSlot(int i) {
    return kSideSlots[(i - 1) % 4];
}
constexpr float kSideSlideTime = 0.1f;
constexpr float kItemsOutTime = 0.2f;
constexpr float kSideArrowScaleGone = 0;

// --- the bottom tool panel ----------------------------------------------------------------------
constexpr int kToolPanelZ = 50;
inline constexpr const char* kToolPanelPicture = "hair_view_Panel.png";
constexpr vx::Vec2 kToolPanelStart{385 + kPark, 37};
constexpr vx::Vec2 kToolPanelEnd{385, 37 - 2 * kTallOffset};
inline constexpr const char* kPanelBottle = "Bottle.png";
inline constexpr const char* kToolPicture = "fist_panel_img_%d.png";  // 1 comb .. 5 pin
constexpr int kToolCount = 5;
constexpr float kToolScale = 0.8f;
constexpr int kToolZ = 50;
inline constexpr PanelPiece kLeftToolArrow{"Left_Arrow.png", {49, 11}};
inline constexpr PanelPiece kRightToolArrow{"Right_Arrow.png", {729, 11}};
constexpr float kPanelSlideTime = 0.5f;
constexpr float kToolPageTime = 0.5f;
constexpr int kDimmed = 150;
constexpr int kLastPage = 4;

// --- picks ----------------------------------------------------------------------------------
inline constexpr const char* kPlainColourTool = "fist_panel_img_2.png";
inline constexpr const char* kColourTool = "color_combo_%d.png";
constexpr float kSquashTime = 0.2f;
constexpr float kSquashDown = 0.9f;  // times avg
constexpr float kBandRest = 0.5f, kBandSquash = 0.4f;
constexpr float kToolArrowLock = 2.0f;
constexpr float kSideArrowLock = 1.0f;
constexpr float kChoiceLock = 1.5f;
constexpr float kChoiceSparkleDelay = 0.2f;
constexpr vx::Vec2 kPinBurstAt{425, 213};
constexpr float kBurstDelay = 0.2f;
constexpr float kChoiceFadeOut = 0.5f;
constexpr float kChoiceFadeIn = 1.0f;
constexpr int kCrownPuzzleZ = 100;
constexpr float kCrownPuzzleScaleY = 1.25f;  // undoes the salon's own 0.8

// Praise for a new decoration, pin or a won crown, by a random number mod 6.
inline constexpr const char* kPraise[6] = {
    "PERFECT .mp3",        "GOING GREAT .mp3",        "GOOD 1.mp3",
    "AMAZING CHOICE .mp3", "THAT WAS BEAUTIFUL .mp3", "OH MY GOD THE MAGIC IS SO POWERFUL .mp3"};
constexpr float kPraiseLock = 2.5f;

// --- the crown put on the bride ------------------------------------------------------------------
constexpr float kZoomDelay = 1.0f;
constexpr float kZoomTime = 1.0f;
constexpr vx::Vec2 kZoomTo{0, -362};  // unscaled: brings her head into view
constexpr float kZoomScale = 1.3f;    // times avg
constexpr vx::Vec2 kCrownBurstAt{383, 620};
constexpr float kZoomBackDelay = 1.5f;

// --- potion ------------------------------------------------------------------------------
constexpr vx::Rect kPourRect{442, 775, 20, 20};  // unscaled
constexpr vx::Vec2 kPourAt{524, 786};
constexpr float kPourMoveTime = 0.2f;
inline constexpr float kPourTilts[8] = {-20, 20, -5, 20, -5, 20, -5, 20};
constexpr float kTiltTime = 0.2f;
constexpr float kPotionLeaveShift = 900;  // off the right edge, unscaled
constexpr float kPotionLeaveTime = 0.5f;
inline constexpr const char* kPourZing = "Magic_zing.mp3";
constexpr float kZingTime = 1.0f;
constexpr float kPourSparkleDelay = 2.2f;
constexpr float kGrowDelay = 1.5f;
constexpr float kGrowSlotFade = 1.0f;
constexpr float kGrowPictureFade = 2.0f;
constexpr float kPourLock = 3.5f;
constexpr float kPanelComeDelay = 2.5f;

// --- combing and colouring ------------------------------------------------------------------
constexpr vx::Vec2 kHairRectOrigin{378, 509};               // times (sx, sy)
constexpr float kHairRectWidth = 30, kHairRectHeight = 90;  // times sx, sy
constexpr float kCombStep = 2;
constexpr float kColourStep = 5;
constexpr float kHalfWay = 50;
constexpr float kFull = 100;
constexpr float kCombSparkleX = 92, kCombSparkleRise = 5.6f;    // x times sx; rise unscaled
constexpr float kColourSparkleX = 97, kColourSparkleRise = 14;  // x times sx; rise unscaled
inline constexpr const char* kWorkSound = "comb.mp3";
constexpr float kWorkSoundGap = 0.4f;
constexpr float kHalfWayFade = 1.0f;
constexpr float kDoneFade = 1.0f;
constexpr float kPartFade = 0.5f;
constexpr float kDoneLock = 1.5f;
constexpr float kWorkSparkleDelay = 0.2f;
inline constexpr const char* kStylePraise[4] = {"NICE .mp3", "PERFECT .mp3", "LOOKS AMAZING.mp3",
                                                "GREAT DESIGN .mp3"};
constexpr float kStylePraiseLock = 2.0f;
inline constexpr const char* kColourPraise[2] = {"AMAZING COLOR .mp3", "LOOKS AMAZING.mp3"};
constexpr float kColourPraiseLock = 3.0f;
constexpr float kOldColourFade = 0.4f;
constexpr float kOldColourPartFade = 0.1f;
constexpr float kColourExtraFade = 1.0f;
constexpr float kPlainUnderColourFade = 1.0f;
constexpr float kColouredStyleFade = 0.5f;
constexpr float kPlainPartsOutFade = 1.0f;
constexpr float kPlainStyleOutFade = 0.2f;

}  // namespace hair_salon_data

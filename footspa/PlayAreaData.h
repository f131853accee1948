#pragma once
// Leg decoration's tables: the pictures, where the scene's children stand
// (design units, placed at (x * sx, y * sy)), the two legs' layers and what
// they hold, the side panel's tools, the item strips and their pages, the
// praise voices, the pop-ups and the sounds.
#include "engine/base/Geometry.h"
#include "footspa/FootSpaPraise.h"

namespace leg {

// --- toes ------------------------------------------------------------------------------
constexpr int kToesPerLeg = 5;
constexpr int kToes = 10;
constexpr int kFirstNailTag = 9001;  // 9001..9005 left, 9006..9010 right
constexpr int kFirstGlowTag = 8001;
// A nail's box is grown to at least this (leg layer units) for a finger.
constexpr float kToeTouchSize = 50;

// --- the scene's pictures and places ----------------------------------------------------
constexpr const char* kBackground = "S_Background_i-pad.png";
constexpr const char* kFinishedBackground = "phase_3_Ipad_bg.png";
constexpr float kDoneLock = 5.0f;  // the background's wait
const vx::Vec2 kCentre(384, 512);
constexpr const char* kCompletionSparkle = "New_Event_Complete.plist";
constexpr int kCompletionSparkles = 5;
extern const vx::Vec2 kCompletionSparkleAt[kCompletionSparkles - 1];  // the fifth stays at (0, 0)

constexpr const char* kSidePanel = "S_side_panel.png";
const vx::Vec2 kSidePanelAt(678, 540);
constexpr const char* kLeftPanel = "S_Panel_Back.png";
const vx::Vec2 kLeftPanelAt(60, 570);
constexpr const char* kBottomPanel = "S_down_Panel.png";
const vx::Vec2 kBottomPanelAt(385, 28);
constexpr const char* kSkinPanel = "S_other_Panel_Back.png";
const vx::Vec2 kSkinPanelOut(-500, 571);
const vx::Vec2 kSkinPanelIn(153, 571);
constexpr float kSkinPanelInTime = 0.5f;
constexpr float kSkinPanelOutTime = 1.5f;
constexpr int kPanelZ = 10;
constexpr int kBottomZ = 1;
const vx::Vec2 kParked(100000, 100000);

// The left panel's buttons and the skin tones.
constexpr int kColourTag = 101, kColourOpenTag = 111, kLeftLegTag = 102, kRightLegTag = 103,
              kApplyBothTag = 104;
struct Button {
    const char* normal;
    const char* selected;
    vx::Vec2 at;  // the menu
};
const Button kColourButton{"S_Color_Icon.png", "S_Color_Icon_Selected.png", {60, 670}};
const Button kRightLegButton{"S_Right_Leg_Icon.png", "S_Right_Leg_Icon_Selected.png", {60, 570}};
const Button kLeftLegButton{"S_Left_Leg_Icon.png", "S_Left_Leg_Icon_Selected.png", {60, 570}};
const Button kApplyBothButton{"S_Icon.png", "S_Icon_Selected.png", {60, 470}};
constexpr const char* kApplyBothText = "APPLY TO BOTH";
constexpr float kApplyBothFontSize = 13;
const vx::Vec2 kApplyBothLabelAt(40, 25);
const vx::Size kApplyBothLabelBox(60, 75);
constexpr int kSkinTones = 4;
constexpr int kFirstSkinTag = 101;
constexpr const char* kSkinButton = "hand_skin_%d.png";
constexpr const char* kSkinButtonSelected = "hand_skin_%d_Selected.png";
extern const vx::Vec2 kSkinButtonAt[kSkinTones];  // in the skin panel
constexpr const char* kLegPicture = "S_Leg_%d.png";
constexpr const char* kBodyKey = "Body_No";

// The pager.
constexpr int kPreviousTag = 555, kNextTag = 666;
constexpr const char* kLeftArrowPicture = "S_Left_Arrow.png";
constexpr const char* kRightArrowPicture = "S_Right_Arrow.png";
constexpr const char* kLeftArrowNormal = "InjuryView_Left_Arrow.png";
constexpr const char* kRightArrowNormal = "InjuryView_Right_Arrow.png";
constexpr const char* kLeftArrowSelected = "InjuryView_Left_Arrow_Selected.png";
constexpr const char* kRightArrowSelected = "InjuryView_Right_Arrow_Selected.png";
const vx::Vec2 kLeftArrowAt(25, 141);
const vx::Vec2 kRightArrowAt(740, 141);
constexpr int kArrowZ = 20;
constexpr unsigned char kDimmed = 150;
constexpr float kArrowsWake = 1.5f;
constexpr float kPage = 730;
constexpr float kPageMove = 0.5f;

// The camera items and the photo frame behind the hidden one.
constexpr const char* kCameraPicture = "Camera-Button.png";
constexpr int kHiddenCameraTag = 5000, kCameraTag = 50001, kFrameSaveTag = 50005, kFrameBackTag = 50006;
const vx::Vec2 kCameraMenuAt(50, 850);
constexpr int kCameraZ = 9;
constexpr float kCameraScale = 0.8f;
constexpr const char* kImageNoKey = "Img_No";
constexpr const char* kTagNoKey = "Tag_No";
constexpr int kTouchesCapacity = 10;
constexpr int kFrameZ = 100;
constexpr int kFrameButtonZ = 9;
constexpr const char* kFrameBackground = "black-images.png";
constexpr const char* kFrameStickerClose = "Icon-114.png";
constexpr const char* kFrameLegPicture = "Hand_1.png";
constexpr const char* kFrameSavePicture = "Setting_yes.png";
constexpr const char* kFrameBackPicture = "setting_back.png";
// Each leg's photo: where it stands at set-up and once captured, its scale of (sx, sy) then, and its turn.
struct FrameLegPhoto {
    vx::Vec2 at, capturedAt;
    float scale, capturedScale, rotation;
    const char* file;
};
const FrameLegPhoto kFrameLegPhoto[2] = {
    {{384 + 270, 170}, {384 + 225, 260}, 0.6f, 0.45f, -60, "Left_Hand_Image_Save.png"},
    {{384 - 270, 170}, {384 - 225, 260}, 0.6f, 0.45f, 60, "Right_Hand_Image_Save.png"},
};
const vx::Vec2 kFrameSaveAt(720, 975);
const vx::Vec2 kFrameBackAt(630, 975);
constexpr const char* kHostPhoto = "Camera_Screen_Full_main.png";
constexpr const char* kFramePhoto = "Full_Image_Save_%d.png";
constexpr int kFramePhotoNumbers = 100000;  // 1..this

constexpr const char* kDonePicture = "Setting_yes.png";
const vx::Vec2 kDoneAt(71500, 973);
constexpr int kDoneZ = 3;
constexpr const char* kDoneParticle = "PhaseCompleteParticle.plist";
const vx::Vec2 kDoneParticleAt(137, 573);
constexpr int kDoneParticleZ = 10000;
const vx::Vec2 kLeftLegFinished(-150, 0);  // unscaled
const vx::Vec2 kRightLegFinished(150, 0);
constexpr float kDonePulseTo = 0.9f;
constexpr float kDonePulseHalf = 0.5f;
constexpr float kGearPulseTo = 0.85f;
constexpr float kGearPulseHalf = 0.3f;

// --- the side panel's tools ---------------------------------------------------------------
constexpr int kTools = 5;
constexpr const char* kToolBack = "S_Icon_Back.png";
constexpr const char* kToolIcon = "S_theme_tool_%d.png";
constexpr const char* kToolRing = "Icon_Selection.png";
struct Tool {
    vx::Vec2 at;  // in the side panel
    int category;
};
extern const Tool kTool[kTools];

// --- the legs ------------------------------------------------------------------------------
constexpr float kLegScale = 0.85f;
constexpr float kLeftLegOffset = 30, kRightLegOffset = -10, kLegLift = 100;
enum Side { kLeft, kRight };
// A leg's own sprites, both sides: picture, point on each side, z.
struct LegPiece {
    const char* picture;
    vx::Vec2 left, right;
    int z;
    int leftTag, rightTag;  // 0: none
};
const LegPiece kSlipperBack{"slipper_back_main_1.png", {374, 395}, {374, 390}, 0, 0, 0};
const LegPiece kLegSprite{nullptr, {377, 391}, {374, 379}, 1, 0, 0};  // kLegPicture
const LegPiece kTattooPiece{"img_tattoo_main_%d.png", {376, 411}, {373, 379}, 1, 1511, 1502};
const LegPiece kDesignPiece{"S_lage_nail_main_%d.png", {378, 388}, {374, 378}, 1, 1512, 1503};
const LegPiece kAnkletPiece{"bracelet_main_%d.png", {378, 385}, {373, 370}, 1, 1510, 1501};
const LegPiece kSlipperFront{"slipper_frot_main_1.png", {373, 388}, {374, 378}, 10, 0, 0};
constexpr const char* kSlipperBackPicture = "slipper_back_main_%d.png";
constexpr const char* kSlipperFrontPicture = "slipper_frot_main_%d.png";
constexpr const char* kNailPicture = "S_shpes_%d.png";
constexpr const char* kGlowPicture = "S_glow_%d.png";
constexpr int kNailZ = 1, kGlowZ = 3, kSparkleZ = 10, kHintZ = 10;
constexpr const char* kNailSparkle = "New_Event_Complete(Small)_1.plist";

struct ToeSpot {
    vx::Vec2 at;
    float scale;  // of avg
};
extern const ToeSpot kToeSpot[2][kToesPerLeg];  // by side, toe 1..5
extern const vx::Vec2 kHintAt[2][kToesPerLeg];  // by side
constexpr const char* kHintPicture = "Common_Indication_Hand.png";
constexpr float kHintRotation = -120;
constexpr float kHintLift = 80;
constexpr float kHintFade = 0.5f;
constexpr float kHintPress = 0.8f;

// --- painted toes ---------------------------------------------------------------------
// A toe's painting is cut out of the full-window picture the painting scene
// saved, with the leg's nail shape as the outline, and laid on the nail; its
// stickers' picture is shown whole near the nail.
constexpr int kPaintedPictureZ = 90000000;
constexpr int kNailMaskZ = 900000001;
// Where the painting picture stands while it is cut; the cut does not depend on it.
const vx::Vec2 kPaintedPictureLeft(384, 512);
const vx::Vec2 kPaintedPictureRight(512, 384);
constexpr const char* kMaskedFile = "MyImage.png";  // a by-product nothing reads
// How a painted toe came onto the leg.
enum Painting { kOneToe, kAllFive, kCopied };
struct PaintedLayout {
    int nailZ;
    int stickerZ[2];                         // by side
    vx::Vec2 stickerOffset[2][kToesPerLeg];  // from the nail, design units, by side and toe 1..5
    bool stickerTurns;                       // the sticker also takes the nail's rotation
};
extern const PaintedLayout kPainted[3];  // by Painting

// --- categories and strips --------------------------------------------------------------
constexpr int kNailShapes = 1, kDesigns = 2, kAnklets = 3, kSlippers = 5, kTattoos = 6;
enum Strip { kNailStrip, kDesignStrip, kAnkletStrip, kSlipperStrip, kTattooStrip };
constexpr int kStrips = 5;
constexpr int kMaxItems = 20;
constexpr int kMaxPages = 4;
struct StripKind {
    int category;
    const char* icon;
    int items;
    int firstNumber;  // icon and tag of item 0: icon number, tag 1000 + firstNumber
    float parkedX;
    float pages[kMaxPages];  // menu x of each page, first to last
    int pageCount;
    vx::Size content;
};
extern const StripKind kStrip[kStrips];
extern const Strip kBuildOrder[kStrips];
extern const Strip kHideOrder[kStrips];
extern const Strip kPagerOrder[kStrips];
// The strip of a category, or -1.
int stripOf(int category);
constexpr int kFirstItemTag = 1000;
constexpr const char* kItemBack = "S_Icon_Nail.png";
constexpr const char* kItemGlow = "Icon_Selected_Glow.png";
const vx::Size kStripWindow(730, 130);
const vx::Vec2 kStripAt(15, 25);
constexpr int kStripZ = 3;
constexpr float kMenuY = 50;
constexpr float kItemSpacing = 0.5f;
constexpr float kSlideIn = 1.0f;
constexpr float kFirstStripDelay = 2.0f;

// Page moves that give the second click.
struct PageClick {
    Strip strip;
    float from;
    bool next;
};
extern const PageClick kPageClicks[];
extern const int kPageClickCount;

// --- items ------------------------------------------------------------------------------
const vx::Vec2 kAnkletBurstAt(386, 307);
const vx::Vec2 kDesignBurstAt(365, 862);
constexpr float kBurstDelay = 0.1f;

// --- praise and sounds ------------------------------------------------------------------
constexpr int kPraises = footspa::kPraiseVoiceCount;
inline constexpr const char* const (&kPraise)[kPraises] = footspa::kPraiseVoices;
constexpr float kPraiseLock = 1.5f;
constexpr const char* kStartingVoice = "TIME TO DECORATE THE NAILS .mp3";
constexpr const char* kDoneVoice = "wow my legs look gorgeous.mp3";
constexpr const char* kTapButton = "tap button.mp3";
constexpr const char* kPanelClick = "0. other button.mp3";
constexpr const char* kPagerClick = "other_button.mp3";
constexpr const char* kOtherButton = "Other button.mp3";
constexpr const char* kParticleSound = "PARTICLE.mp3";
constexpr const char* kSmallParticleSound = "PARTICLE 1.mp3";
constexpr const char* kBackgroundSparkle = "background change sparkle.mp3";
constexpr const char* kPopupOpenSound = "window pop up open.mp3";
constexpr const char* kThemeBackground = "theme_ipad_bg_%d.png";

// --- settings ---------------------------------------------------------------------------
constexpr const char* kGearPicture = "Setting_2.png";
constexpr int kFan = 1000, kGear = 1001, kMusic = 1002, kEffects = 1003, kShare = 1004, kReset = 10005,
              kPrevious = 10006;
constexpr int kFanItems = 5;
const vx::Vec2 kGearAt(50, 700);
const vx::Vec2 kFanHome(45, 700);
constexpr float kSettingsMenuY = 270;
constexpr float kGearScaleY = 0.8f;
constexpr int kSettingsZ = 10;
constexpr float kJelly = 0.2f;
constexpr float kFanMove = 1.0f;
constexpr float kFanGap = 15;
constexpr float kSettingEnableDelay = 0.8f;
constexpr float kShareLock = 0.5f;
constexpr float kPreviousSquash = 0.9f;
constexpr float kPreviousHalf = 0.1f;
constexpr float kPreviousFade = 1.5f;
constexpr const char* kMusicOn = "Setting_3.png";
constexpr const char* kMusicOff = "Setting_sound-off.png";
constexpr const char* kEffectsOn = "Setting_4.png";
constexpr const char* kEffectsOff = "Setting_vocal-off.png";
constexpr const char* kShareFile = "Image_Save.png";
constexpr const char* kAdLoadedKey = "isAdLoaded";
constexpr const char* kAdScaleKey = "AdScaleRatio";
constexpr float kKeypadDelay = 1.0f;
constexpr float kCompletionCheck = 1.0f;

// --- pop-ups ----------------------------------------------------------------------------
constexpr const char* kShade = "black-images.png";
constexpr const char* kPopupBox = "popup.png";
constexpr const char* kPopupYes = "Setting_yes.png";
constexpr const char* kPopupClose = "Setting_close.png";
constexpr const char* kFont = "Arial Rounded MT Bold";
constexpr int kPopupZ = 10;
constexpr float kPopupGrow = 0.3f;
constexpr float kWelcomeShrink = 0.8f;
constexpr float kWelcomeSoundDelay = 0.5f;
constexpr float kWelcomeSoundLength = 1.0f;
constexpr float kShadeStretch = 1.5f;
constexpr unsigned char kShadeOpacity = 150;
constexpr float kLabelInset = 100;
constexpr float kVerticalAnswerScale = 0.8f;
const vx::Vec2 kPopupParked(564654592, 56456456);  // unscaled
const vx::Vec2 kWelcomeYesAt(380, 360);
const vx::Vec2 kYesAt(180, 390);
const vx::Vec2 kCloseAt(590, 390);
constexpr float kAllLostLock = 2.0f;
constexpr float kResetLock = 2.0f;
constexpr float kLeaveFade = 0.1f;
constexpr float kStartingVoiceDelay = 0.2f;

constexpr int kWelcomeYes = 5555, kApplyYes = 101, kCloseTag = 102, kAllLostYes = 121, kNailLostYes = 111,
              kResetYes = 108, kLevelYes = 108, kLevelClose = 109;
// Tags an answered button takes, which no action handles.
constexpr int kWelcomeAnswered = 5555555, kYesAnswered = 555555, kCloseAnswered = 222222,
              kAllLostAnswered = 1111221111, kNailLostAnswered = 111111111, kLevelCloseAnswered = 55555555;

struct PopupLabel {
    const char* text;
    float size;
    vx::Vec2 at;
};
const PopupLabel kWelcomeTitle{"welcome", 80, {370, 480}};
const PopupLabel kWelcomeText{"welcome Play", 70, {370, 350}};
const PopupLabel kApplyTitle{"APPLY TO BOTH LAGS", 90, {370, 490}};
const PopupLabel kApplyText{"Apply Both Lags", 60, {370, 38000}};
const PopupLabel kAllLostText{"All Lost", 50, {370, 420}};
const PopupLabel kNailLostText{"Nail Lost", 50, {370, 420}};
const PopupLabel kResetTitle{"Reset Title", 80, {370, 490}};
const PopupLabel kResetText{"Reset Message", 90, {370, 380}};
const PopupLabel kLevelText{"Reset Levelscreen", 40, {370, 400}};
// The welcome's sizes by language: text, title, and whether the text moves.
struct WelcomeSizes {
    float text, title;
};
WelcomeSizes welcomeSizes(int languageId);
const vx::Vec2 kWelcomeTextLowered(370, 330);  // LanguageID 4

}  // namespace leg

#pragma once
// Toe painting's tables: the pictures, where the scene's children stand
// (design units, placed at (x * sx, y * sy)), where children stand inside
// their panels (raw units of the panel), the categories and their strips, the
// brush sizes, the pager's pages, the toe record's names and id ranges, the
// pop-ups and the settings items. Categories are known by their button tags
// 1001..1006.
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "footspa/FootSpaPraise.h"

namespace toe {

// --- toes and the record -------------------------------------------------------------
constexpr int kFirstToe = 1;
constexpr int kLastToe = 10;
constexpr int kToesPerFoot = 5;
constexpr bool isToe(int t) {
    return t >= kFirstToe && t <= kLastToe;
}
// The foot of a toe: 0 for toes 1..5, 1 for 6..10.
constexpr int footOf(int t) {
    return t > kToesPerFoot ? 1 : 0;
}

constexpr const char* kRecordFile = "NailPaintData%d.plist";
constexpr const char* kRecordEntry = "image%d";
constexpr int kRecordValues = 11;
constexpr const char* kSavedPainting = "Image_Save_Hand_%d.png";
constexpr const char* kNailPaintKey = "nailPaint%d";

// Item ids: each kind has a range of its own, so an id read back names its kind
// and indexes the lock flags safely.
constexpr int kFirstSticker = 5000;
constexpr int kLastSticker = 9999;
constexpr int kFirstPrint = 10000;
constexpr int kLastPrint = 19999;
constexpr int kFirstStroke = 20001;
constexpr int kNoStroke = kFirstStroke - 1;
constexpr int kStickerZ = 4;
constexpr int kPrintZ = 2;
constexpr int kStrokeZ = 1;
constexpr int kFingerPrintBase = 30000;

// The pictures a recorded item may name.
extern const char* const kStickerPictures[3];
constexpr const char* kPrintPicture = "greyscaleImage_flowerPrint_%d.png";

// --- the toe and the nail ------------------------------------------------------------
constexpr const char* kBackground = "S_Background_i-pad.png";  // at the window centre
constexpr const char* kToePicture = "S_play1_Finger_0%d.png";  // with fingureColorValue
constexpr const char* kNailShape = "S_nail_shapes%d.png";
constexpr const char* kNailGlow = "S_nail_Glow%d.png";
constexpr const char* kFingerPrint = "theme_%d_fingerPrint_%d.png";  // CurrentView, print number
constexpr const char* kBrush = "Chalk_Brush.png";
const vx::Vec2 kToeAt(385, 200);
// Where the nail is drawn and saved in the painting; leg decoration cuts a
// painted toe out of the saved picture around the same point.
const vx::Vec2 kNailAt(383, 630);
const vx::Vec2 kOverlayAt(381, 635);
const vx::Vec2 kCanvasAt(384, 512);  // also the saved painting, unscaled
constexpr float kSquashDelay = 1.0f;
constexpr float kKeypadDelay = 1.0f;

// --- the panels ------------------------------------------------------------------------
constexpr const char* kColourPanel = "S_color_Back.png";
constexpr const char* kToolPanel = "S_right_Panel_back.png";
constexpr const char* kStickerPanel = "S_resize_panel_Back.png";
constexpr const char* kLeftPanel = "S_Panel_Back.png";
constexpr const char* kBottomPanel = "S_down_Panel.png";
constexpr const char* kIconBack = "S_Icon_Back.png";
constexpr const char* kRing = "Icon_Selection.png";
const vx::Vec2 kSideOut(1073, 559);  // the colour and sticker panels, off the right edge
const vx::Vec2 kColourPanelIn(156, 563);
const vx::Vec2 kToolPanelFrom(1227, 541);
const vx::Vec2 kToolPanelTo(683, 572);
const vx::Vec2 kLeftPanelFrom(-300, 562);
const vx::Vec2 kLeftPanelTo(60, 562);
const vx::Vec2 kBottomPanelAt(384, 27);
const vx::Vec2 kParticlesAt(187, 586);
constexpr float kToolPanelSlide = 0.5f;
constexpr float kLeftPanelWait = 0.5f;
constexpr float kLeftPanelSlide = 0.5f;
constexpr float kColourPanelInTime = 0.25f;
constexpr float kColourPanelOutTime = 0.2f;
constexpr float kStickerPanelOutTime = 0.5f;
constexpr float kRingLift = 2;

constexpr int kBrushSizes = 6;
constexpr const char* kBrushSize = "Brush_size_%d.png";
constexpr const char* kBrushSizeSelected = "Brush_size_%d_Selected.png";
extern const vx::Vec2 kBrushSizeAt[kBrushSizes];  // in the colour panel; the largest at the bottom
constexpr float kPressFade = 0.2f;
constexpr unsigned char kDimmed = 150;

// The sticker edit panel's controls, in the panel at z 5.
enum StickerControl { kCentre, kLock, kRotateRight, kEnlarge, kShrink, kRotateLeft, kDelete, kPreview };
constexpr int kStickerControls = 8;
struct PanelChild {
    const char* picture;
    vx::Vec2 at;
    float scale;
};
extern const PanelChild kStickerControl[kStickerControls];
constexpr const char* kStickerPreview = "clip_art_%d.png";  // with CurrentView
constexpr const char* kLocked = "theme_%d_Locked.png";
constexpr const char* kUnlocked = "theme_%d_Unlocked.png";

// --- categories and their strips -------------------------------------------------------
constexpr int kFirstCategory = 1001;
constexpr int kCategories = 6;  // 1001..1006
constexpr int kPure = 1001, kPatterns = 1002, kSpray = 1003, kNoCategory = 1004, kGlitter = 1005,
              kClipArt = 1006;
constexpr int kUndo = 1010, kDone = 1011, kApplyAll = 1012;
constexpr int kNothingToUndo = 1008;

struct CategoryButton {
    const char* picture;
    vx::Vec2 at;  // the button's menu in the tool panel
};
extern const CategoryButton kCategoryButton[kCategories];
extern const vx::Vec2 kIconBackAt[kCategories - 1];  // the sixth stays at the panel's origin
const vx::Vec2 kParked(100000, 100000);

// The five strips, in the order of the strip-shown flags.
enum Strip { kGlitterStrip, kPureStrip, kSprayStrip, kPatternsStrip, kClipArtStrip };
constexpr int kStrips = 5;
constexpr int kStripItems = 20;
constexpr int kFirstItemTag = 1001;
struct StripKind {
    int category;
    const char* itemPicture;   // item n (1..20)
    const char* brushPicture;  // with 1 on opening; null: the brush stays
    float createdX;            // the menu's x at creation
    float contentHeight;
};
extern const StripKind kStrip[kStrips];
// The order the strips are built in.
extern const Strip kBuildOrder[kStrips];
constexpr const char* kItemBack = "S_Icon_Nail.png";
constexpr const char* kHighlight = "clip_art_iconIcon_Selected.png";
const vx::Size kStripWindow(730, 130);
const vx::Vec2 kStripAt(15, 25);
constexpr float kContentWidth = 1460;
constexpr float kMenuY = 50;
constexpr float kSlideFrom = -735;
constexpr float kSlide = 0.5f;
constexpr float kAfterScrollDelay = 0.5f;
constexpr int kSprayHighlightsHidden = 14;  // spray and the closing of the panels hide only these
constexpr int kStripZ = 101;

// The strip of a category tag, or -1.
int stripOf(int category);

// --- the pager -----------------------------------------------------------------------
constexpr int kLeftArrow = 555, kRightArrow = 666;
constexpr const char* kLeftArrowPicture = "S_Left_Arrow.png";
constexpr const char* kRightArrowPicture = "S_Right_Arrow.png";
constexpr const char* kLeftArrowNormal = "InjuryView_Left_Arrow.png";
constexpr const char* kRightArrowNormal = "InjuryView_Right_Arrow.png";
const vx::Vec2 kLeftArrowAt(26, 180);
const vx::Vec2 kRightArrowAt(740, 180);
constexpr int kArrowZ = 120;
constexpr float kPage = 730;
constexpr float kFirstPage = 1460;
constexpr float kLastPage = -730;
constexpr float kPageMove = 0.5f;

// --- left panel ------------------------------------------------------------------------
struct LeftButton {
    int tag;
    const char* picture;
    vx::Vec2 at;
};
extern const LeftButton kLeftButton[3];  // undo, done, apply to all
constexpr const char* kApplyAllText = "APPLY TO All";
constexpr const char* kFont = "Arial Rounded MT Bold";
constexpr float kApplyAllFontSize = 13;
const vx::Vec2 kApplyAllLabelAt(40, 25);
const vx::Size kApplyAllLabelBox(60, 75);
constexpr float kPrintUndoLock = 0.5f;

// --- brush sizes -----------------------------------------------------------------------
// The brush's scale for brush-size tags 1001..1006, times (sx, sy).
extern const float kBrushSizeFactor[kBrushSizes];

// --- sounds ----------------------------------------------------------------------------
constexpr const char* kTapButton = "tap button.mp3";
constexpr const char* kPanelClick = "0. other button.mp3";
constexpr const char* kLeftClick = "other_button.mp3";
constexpr const char* kOtherButton = "Other button.mp3";

// --- settings and pop-ups ----------------------------------------------------------------
constexpr const char* kGearPicture = "Setting_2.png";
constexpr int kFan = 1000, kGear = 1001, kMusic = 1002, kEffects = 1003, kShare = 1004, kReset = 10005,
              kPrevious = 10006;
// The items of the settings panel beyond the gear: the five of the fan (the
// first has no branch of its own), then previous. The scene builds none.
constexpr int kFanItems = 5;
constexpr int kPanelItems = 6;
const vx::Vec2 kGearAt(50, 700);  // in the settings menu
const vx::Vec2 kFanHome(45, 700);
constexpr float kSettingsMenuY = 270;
constexpr float kGearGrow = 1.1f;
constexpr int kSettingsZ = 10;
constexpr float kJelly = 0.2f;
constexpr float kSettingEnableDelay = 0.8f;
constexpr float kPanelEnableDelay = 1.0f;
constexpr float kFanMove = 1.0f;
constexpr float kFanGap = 15;
constexpr float kOpenPanelGap = 5;
constexpr float kShareLock = 0.5f;
constexpr float kSaveGuard = 2.0f;
constexpr float kPreviousSquash = 0.9f;
constexpr float kPreviousHalf = 0.1f;
constexpr float kPreviousFade = 1.0f;
constexpr float kLeaveFade = 0.1f;
constexpr float kPulseTo = 0.95f;
constexpr float kPulseHalf = 0.3f;
constexpr float kRedirectDelay = 3.0f;
constexpr const char* kMusicOn = "Setting_3.png";
constexpr const char* kMusicOff = "Setting_sound-off.png";
constexpr const char* kEffectsOn = "Setting_4.png";
constexpr const char* kEffectsOff = "Setting_vocal-off.png";
constexpr const char* kShareFile = "Image_Save.png";

constexpr const char* kPopupBackdrop = "black-images.png";
constexpr const char* kPopupBox = "popup.png";
constexpr const char* kPopupYes = "Setting_yes.png";
constexpr const char* kPopupClose = "Setting_close.png";
constexpr int kPopupZ = 10;
constexpr float kPopupGrow = 0.3f;
constexpr float kBackdropStretch = 1.5f;
constexpr unsigned char kBackdropOpacity = 150;
const vx::Vec2 kPopupYesAt(180, 390);
const vx::Vec2 kPopupCloseAt(590, 390);
constexpr float kLabelInset = 100;
const vx::Vec2 kPopupParked(564654592, 56456456);  // unscaled
// Tags an answered item takes, which no action handles.
constexpr int kYesAnswered = 555555, kCloseAnswered = 222222, kLevelCloseAnswered = 55555555;
constexpr int kApplyAllYes = 101, kPopupCloseTag = 102, kLevelYes = 108, kLevelClose = 109, kResetYes = 108;

// --- painting, stamps and stickers ------------------------------------------------------
constexpr int kMaxUndoDepth = 4;                            // stroke layers that stay separate
constexpr int kFlattenFrom = kFirstStroke + kMaxUndoDepth;  // 20005 flattens tag - 4
constexpr float kStickerLift = 50;                          // a dragged sticker sits above the finger
constexpr float kRotateStep = 2.5f;                         // degrees a frame while a rotate control is held
constexpr float kScaleStep = 0.05f;
constexpr float kScaleTime = 0.3f;
constexpr float kScaleEvery = 0.2f;
constexpr float kLargest = 1.0f, kSmallest = 0.25f;  // of the mean scale
constexpr float kStickerPlaced = 0.25f;              // a new sticker's scale, of the mean
constexpr float kPrintPlaced = 1.0f;
constexpr float kPanelSlide = 0.25f;
const vx::Vec2 kStickerPanelIn(573, 559);
constexpr float kStampYMove = 0.5f;
constexpr float kPaintSoundRest = 1.0f;
constexpr float kPraiseRest = 1.5f;
constexpr unsigned char kSprayOpacity = 10;
// Where a new sticker lands: x 315 + r2 mod 146, y 400 + r1 mod 363.
constexpr int kStickerXFrom = 315, kStickerXSpan = 146, kStickerYFrom = 400, kStickerYSpan = 363;
constexpr const char* kBrushParticles = "ToePaint_Brush.plist";
constexpr const char* kPaintSound = "Nail paint.mp3";
constexpr const char* kDeleteTap = "delete tap.mp3";
constexpr const char* kLockSound = "Object lock.mp3";
constexpr const char* kSparkleSound = "Object sparkle %d.mp3";  // 1..5
constexpr int kSparkleSounds = 5;
constexpr const char* kLockIconLocked = "S_resize_panel_Locked.png";
constexpr const char* kLockIconUnlocked = "S_unlocked.png";

// The items' pictures (n = item number, tag - 1000).
constexpr const char* kClipArtPicture = "clip_art_%d.png";
constexpr const char* kDiamondPicture = "theme_%d_diamond_%d.png";   // CurrentView, n
constexpr const char* kClayPicture = "theme_%d_polymerClay_%d.png";  // CurrentView, n
constexpr int kThemeItems = 14;                                      // diamonds, clay, flower prints
constexpr int kPrintEraser = 1000;                                   // the flower strip's eraser tag
constexpr int kTintBack = 1000;                                      // the tint strip's back tag
constexpr int kTints = 13;                                           // 1001..1013
constexpr int kFlowerTool = 1009, kFlowerBackTool = 1004;
constexpr float kTintSlideTo = 645, kFlowerSlideFrom = -785, kFlowerSlideTo = 785;
extern const vx::Color3B kTint[kTints];

// The praise voices, shared with leg decoration.
constexpr int kPraises = footspa::kPraiseVoiceCount;
inline constexpr const char* const (&kPraise)[kPraises] = footspa::kPraiseVoices;

// --- saving ----------------------------------------------------------------------------
constexpr const char* kPhotoSave = "Image_PhotoSave_Hand%d.png";       // with the finger print
constexpr const char* kStickerSave = "Image_PhotoSave_Sticker%d.png";  // stickers and prints alone
constexpr float kStickerPanelLeave = 0.25f;

struct PopupLabel {
    const char* text;
    float size;
    vx::Vec2 at;
};
extern const PopupLabel kLevelLabels[1];
extern const PopupLabel kResetLabels[2];
extern const PopupLabel kApplyAllLabels[2];

}  // namespace toe

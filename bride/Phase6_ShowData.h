#pragma once
// The photo show as data: where everything stands, what it shows, what it
// plays and how long the waits are. Points are design units, placed at
// (x * sx, y * sy) in the scene layer unless said otherwise.
#include "engine/base/Geometry.h"

namespace show {

constexpr float kTallOffset = 44;  // the tall-screen offset of the heights and the drag limits
constexpr float kTallLayerScaleY = 0.82f;
constexpr float kTallBackgroundScaleY = 1.23f;
constexpr float kCaptureFrameScale = 1.18f;

// --- z-orders in the scene layer ------------------------------------------------
constexpr int kParticleLayerZ = 101;
constexpr int kMenuZ = 100;
constexpr int kPopupZ = 100;
constexpr int kCharacterZ = 4;
constexpr int kCompanionZ = 3;
constexpr int kButtonZ = 40;
constexpr int kEffectZ = 10;
constexpr int kCaptureFrameZ = 10;
constexpr int kPhotoPopupZ = 4;
constexpr int kSparkleZ = 100000;

// --- pictures -----------------------------------------------------------------------
inline constexpr const char* kBackground = "Phase_6_Bg_1.png";
inline constexpr const char* kBackgroundChoice = "Phase_6_Bg_%d.png";  // 1..3
inline constexpr const char* kMenuButton = "Setting_menu.png";
inline constexpr const char* kBrideTouchArea = "Phase6_frame_2-(5)2.png";
inline constexpr const char* kPopupBack = "Complete_PopupBg.png";
inline constexpr const char* kPhotoFrame = "Phase6_frame_2-(5)2.png";
// The frame laid over the picture while it is taken.
inline constexpr const char* kCaptureFrame = "Phase6_Capture_Frame.png";
inline constexpr const char* kEffectButton = "phase_6_partical_buttons_%d.png";
inline constexpr const char* kEffectButtonOn = "phase_6_partical_buttons_%dS.png";

constexpr vx::Vec2 kMenuAt{60, 960 + 2.8f * kTallOffset};
constexpr vx::Vec2 kCharacterAt{175, 2};
constexpr vx::Vec2 kBrideTouchAt{514, 547};
constexpr vx::Vec2 kScreenCentre{384, 512};

// The side buttons, top to bottom; the camera is parked far off the screen.
enum SideButton { kBackgroundButton, kCameraButton, kCompanionButton, kEffectsButton, kSideButtonCount };
struct Placed {
    const char* file;
    vx::Vec2 at;
};
extern const Placed kSideButtons[kSideButtonCount];

// --- companions ---------------------------------------------------------------------
enum Companion { kNone = 0, kBride = 1, kPrince = 2, kWitch = 3, kHorse = 4 };
struct CompanionSkeleton {
    const char* json;
    const char* atlas;
    vx::Vec2 at;
    float scaleX, scaleY;  // times (sx, sy); a negative x mirrors
};
extern const CompanionSkeleton kHorseSkeleton, kPrinceSkeleton, kWitchSkeleton;
inline constexpr const char* kSkin = "default";
inline constexpr const char* kIdle = "Idle";
inline constexpr const char* kIdleEB = "Idle_EB";
inline constexpr const char* kLaugh = "Laugh";
// The idle moves by the draw r = 0..4: horse, witch, prince.
extern const char* const kHorseMoves[5];
extern const char* const kWitchMoves[5];
extern const char* const kPrinceMoves[5];

// --- effects ------------------------------------------------------------------------
constexpr int kEffectCount = 6;
constexpr int kSparkleEffect = 3;
constexpr vx::Vec2 kEffectsParked{1000, 177};
// Where effect button i slides to, at index i - 1.
extern const vx::Vec2 kEffectSlots[kEffectCount];
constexpr float kSlideStep = 0.15f, kSlideTime = 0.5f;

// The seven particle systems, in the order they are made.
enum EffectSystem {
    kStarFall,
    kGoldenPowder,
    kFirefly,
    kFireworks1,
    kFireworks2,
    kFireworks3,
    kButterfly,
    kSystemCount
};
struct EffectParticles {
    const char* plist;
    vx::Vec2 at;
    bool scaled;  // by (sx, sy)
};
extern const EffectParticles kSystems[kSystemCount];

inline constexpr const char* kSparklePlist = "sparkel%d.plist";  // 1..4
constexpr int kSparkleCount = 4;
extern const vx::Vec2 kSparkleAt[kSparkleCount];
constexpr float kSparkleFirst = 1.0f, kSparkleEvery = 0.5f;

// --- pop-ups -----------------------------------------------------------------------
inline constexpr const char* kBgFrame = "phase_6_BG_selection_Frame.png";
inline constexpr const char* kBgTitle = "phase_6_BG_selection_Text.png";
inline constexpr const char* kBgClose = "phase_6_BG_selection_Close.png";
constexpr vx::Vec2 kBgFrameAt{388, 502};
constexpr vx::Vec2 kBgTitleAt{393, 658};
constexpr vx::Vec2 kBgCloseAt{716, 723};
constexpr int kBackgroundChoices = 3;
// Choice k at index k - 1.
extern const Placed kBgChoices[kBackgroundChoices];

inline constexpr const char* kCardFrame = "phase_6_BG_selection_Frame1.png";
inline constexpr const char* kNoneButton = "phase_6_Charcter_selection_None.png";
constexpr vx::Vec2 kNoneAt{687, 935};
constexpr float kCompanionBackScaleY = 1.2f;
// Prince, witch, horse.
struct Card {
    const char* file;
    vx::Vec2 at;
    vx::Vec2 frameAt;
    const char* caption;
    vx::Vec2 captionAt;
};
extern const Card kCards[3];
inline constexpr const char* kCaptionFont = "Arial Rounded MT Bold";
constexpr float kCaptionSize = 30;
constexpr vx::Size kCaptionBox{400, 200};
constexpr float kPopupGrow = 0.5f;
constexpr float kPopupBob = 30, kPopupBobTime = 2.0f;
constexpr float kPopupCloseWait = 0.5f, kPopupShrink = 0.5f;

// --- sounds ------------------------------------------------------------------------
inline constexpr const char* kClick = "Other button.mp3";
inline constexpr const char* kSparkleTap = "Magic Sparkle Effect Tools Tap.mp3";
inline constexpr const char* kWelcome =
    "I WANT TO CREAT SOME GOOD MEMORIES CAN YOU CHOOSE THE BACKGROUND FOR THE SAME .mp3";
inline constexpr const char* kChooseBackground = "SELECT YOUR FAVORITE ONE .mp3";
inline constexpr const char* kChooseCompanion = "CHOOSE YOUR FAVORITE ONE .mp3";
inline constexpr const char* kWitchLaugh = "HA HA HA YOU CAN'T BIT MY POWERS .mp3";
inline constexpr const char* kHorseSound = "Horse.mp3";
inline constexpr const char* kCameraClick = "Camera Click.mp3";
inline constexpr const char* kPraiseVoice = "Phase5_Appretiation%d.mp3";
constexpr int kPraiseVoices = 7;
constexpr float kPraiseRest = 1.5f;
extern const char* const kRepeatingVoices[4];
constexpr float kAskDelay = 1.0f, kAskLength = 2.0f;    // the pop-ups' "choose" voices
constexpr float kLoopDelay = 0.5f, kLoopLength = 3.0f;  // the witch's laugh, the horse

// --- timing ------------------------------------------------------------------------
constexpr float kWelcomeAt = 1.0f;
constexpr float kKeyBackAt = 1.0f;
constexpr float kInputOnAt = 7.0f;
constexpr float kIdleFirst = 5.0f, kIdleEvery = 10.0f;
constexpr float kVoiceFirst = 10.0f, kVoiceEvery = 8.0f;
constexpr float kVoiceAfterPopup = 12.0f;  // every 12 s once a pop-up has closed
constexpr float kVoiceAfterChoice = 10.0f, kVoiceAfterNone = 12.0f;
constexpr float kChoiceLock = 1.0f, kHorseLock = 0.5f, kButtonLock = 1.0f, kRowLock = 2.0f,
                kEffectLock = 0.5f;
constexpr float kShowCompanionAfter = 0.5f;
constexpr float kLeaveAfter = 0.3f;
constexpr float kRoundFade = 1.0f;

// --- dragging (design units, strict bounds) ----------------------------------------
constexpr float kDragMinX = 150, kDragMaxX = 600;
constexpr float kDragMinY = 420 - kTallOffset, kDragMaxY = 650;
constexpr float kBrideFromFingerX = 284, kBrideFromFingerY = 512;  // the character layer under the finger
constexpr float kTouchAreaAboveFinger = 30;
constexpr float kCompanionFromFingerY = 412;

// --- the camera -----------------------------------------------------------------------
constexpr int kPhotoWidth = 768, kPhotoHeight = 1024;
inline constexpr const char* kPhotoFile = "Image_Save.png";
constexpr float kPhotoFrameScale = 0.7f;
constexpr float kPhotoShown = 3.0f, kPhotoGrow = 0.5f, kPhotoShrink = 0.5f;
constexpr float kPhotoLock = 4.0f, kPhotoDismissLock = 0.5f;

}  // namespace show

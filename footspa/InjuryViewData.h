#pragma once
// Injury care's tables: where the legs, nails, tools, foam, drops, hints and
// check points stand (design units, placed at (x * sx, y * sy) unless said),
// the tray's pages, and the settings panel's layouts. Numbered members count
// from 1 as the scene does; the check points count from 0.
#include "engine/base/Geometry.h"

namespace injury {

constexpr int kLaserInjuries = 3;
constexpr int kCuts = 2;
constexpr int kNails = 5;
constexpr int kUseTools = 12;
constexpr int kFoam = 13;
constexpr int kDrops = 25;
constexpr int kCheckPoints = 73;
constexpr int kCheckPointRoom = 100;  // the table has room for more than it uses
constexpr int kInjuryHintCount = 7;
constexpr int kTasks = 14;
constexpr int kTrayPages = 4;

// A picture and where it stands.
struct Placed {
    const char* picture;
    vx::Vec2 position;
};

// --- the legs -------------------------------------------------------------------
constexpr const char* kBackground = "InjuryView_Background_i-pad.png";  // at the window centre
constexpr const char* kLegPattern = "Common_Leg_%d.png";                // with CommonLegNo
const vx::Vec2 kLegPosition(371, 506);
extern const Placed kCut1Back, kCut1, kCut2Back, kCut2, kDirt;
extern const Placed kLaserInjury[kLaserInjuries];  // "InjuryView_LaserInjury%d.png"
// Every set of nails is numbered alike: toe k of each set sits on the same toe.
constexpr const char* kNailPart1 = "InjuryView_Part1Nail%d.png";
constexpr const char* kNailPart2 = "InjuryView_Part2Nail%d.png";
constexpr const char* kNailPart3 = "InjuryView_Part3Nail%d.png";
extern const vx::Vec2 kNailRowA[kNails];  // parts 2 and 1
extern const vx::Vec2 kNailRowB[kNails];  // part 3, the tips

// --- tools, effects and hints ----------------------------------------------------
const vx::Vec2 kParked(100000, 100000);  // unscaled
constexpr const char* kIndicationHand = "Indication_Hand.png";
const vx::Vec2 kHandStart(191, 200);
const vx::Vec2 kHandEnd(191, 170);
constexpr float kHandRotation = 250;
constexpr float kHandWait = 1.5f;
constexpr float kHandSlide = 1.0f;
constexpr float kHandRest = 0.2f;
constexpr unsigned kHandRepeats = 4294967295u;

constexpr const char* kUseTool = "InjuryView_UseTool%d.png";
constexpr const char* kShowerDummy = "DummyForShower.png";
const vx::Vec2 kShowerDummyAnchor(0.5f, 0.8f);
constexpr float kShowerDummyRotation = 45;
constexpr const char* kDot = "black-dot.png";
constexpr const char* kWaterDrop = "phase3_waterDrops.png";  // drops, the towel's and the eraser's area
constexpr const char* kBubbles = "bubbleParticle.plist";
constexpr const char* kFoamPicture = "InjuryView_Saop_Foam.png";
extern const float kFoamX[kFoam];
extern const float kFoamY[kFoam];
constexpr const char* kShowerSpray = "shower_view1_particle.plist";
extern const vx::Vec2 kDropPoints[kDrops];

constexpr const char* kHandTray = "Injury_Trey_Hand.png";
const vx::Vec2 kHandTrayPosition(-385, 379);
constexpr const char* kHandTrayBandage = "Injury_HandTray_Bandaid_%d.png";
extern const vx::Vec2 kHandTrayBandages[2];  // raw, in the hand tray's own space

constexpr const char* kRing = "Round_Indication.png";
extern const vx::Vec2 kRemoverHints[kNails];
extern const vx::Vec2 kFileHints[kNails];
// Laser injuries 1 to 3, then cut 2, cut 1 (the ear bud), cut 2, cut 1 (the bandages).
extern const vx::Vec2 kInjuryHints[kInjuryHintCount];

constexpr const char* kPinkNails = "Pink_Nails.plist";
constexpr const char* kYellowNails = "Yellow_nails.plist";
constexpr const char* kFileTip = "Phase7_dummy_sharper.png";
const vx::Vec2 kFileTipPosition(6470, 183);
const vx::Vec2 kFileTipAnchor(0.5f, 0);
constexpr float kFileTipRotation = -85;
extern const Placed kPinkMask;   // "Injury_Scrub_1_On_Leg.png"
extern const Placed kGreenMask;  // "Injury_Scrub_2_On_Leg.png"

constexpr const char* kCheckPointMarker = "fire.png";
extern const vx::Vec2 kCheckPointTable[kCheckPoints];

constexpr const char* kWelcomeVoice = "NEED TREATMENT FOR MY LEGS.mp3";

// z-orders under mainLayer unless said.
constexpr int kLegZ = 0;
constexpr int kNailZ = 31;
constexpr int kTrayZ = 31;
constexpr int kRaisedToolZ = 32;
constexpr int kHandZ = 50;
constexpr int kDotZ = -1;
constexpr int kBubblesZ = 48;
constexpr int kSprayZ = 32;
constexpr int kRingZ = 8;
constexpr int kNailParticleZ = 2000000;
constexpr int kFileTipZ = 100;
constexpr int kLegMaskZ = -30;
constexpr int kMaskTextureZ = 30;
constexpr int kEraserZ = -50;
constexpr int kBurstLayerZ = 100;
// Under the scene layer.
constexpr int kCheckPointZ = 1000;
constexpr int kHintLayerZ = 15;
constexpr int kPanelZ = 1000;
constexpr float kPanelSquash = 0.8f;
constexpr float kPanelLift = 80;  // unscaled

// Times in seconds.
constexpr float kTouchOnDelay = 2.0f;  // setTouchON and key_back_stop
constexpr float kWelcomeDelay = 1.0f;
constexpr float kDropMinDelay = 0.1f;
constexpr float kDropDelaySpread = 0.4f;
constexpr float kDropTrickle = 1.0f;
constexpr float kDropDrop = 5;  // units the drop trickles down, times sy
constexpr float kDropPause = 0.2f;
constexpr float kDropShrinkAfter = 0.5f;
constexpr float kDropShrink = 0.5f;

// --- the tray ----------------------------------------------------------------------
// Tools in the order they join the tray layer (it decides the drawing order
// among equal z); a tool on page p at (x, y) stands at (p W + x sx, y sy).
enum TrayTool {
    kSoapBoxBack,
    kSoapBoxFront,
    kSoap,
    kShower,
    kTowel,
    kLaser,
    kBottle,
    kBud,
    kPlate,
    kPlateShadow,
    kBandage1,
    kBandage2,
    kRemover,
    kNailFile,
    kScrub1,
    kScrub2,
    kShowerCopy,
    kTrayTools
};
struct TrayPlace {
    const char* picture;
    int page;
    vx::Vec2 position;
    int z;  // after joining at the tray's z
};
extern const TrayPlace kTray[kTrayTools];

constexpr const char* kToolPanel = "InjuryViewPanel.png";
const vx::Vec2 kToolPanelPosition(385, 27);
constexpr const char* kLeftArrow = "InjuryView_Left_Arrow.png";
constexpr const char* kLeftArrowSelected = "InjuryView_Left_Arrow_Selected.png";
constexpr const char* kRightArrow = "InjuryView_Right_Arrow.png";
constexpr const char* kRightArrowSelected = "InjuryView_Right_Arrow_Selected.png";
constexpr int kLeftArrowTag = 100;
constexpr int kRightArrowTag = 101;
const vx::Vec2 kLeftArrowPosition(33, 76);
const vx::Vec2 kRightArrowPosition(738, 76);
constexpr unsigned char kDimmed = 150;
constexpr unsigned char kAvailable = 255;
constexpr float kSoapPulseHalf = 0.7f;
constexpr float kSoapPulseSquash = 0.85f;
constexpr float kArrowSquash = 0.9f;
constexpr float kArrowSquashHalf = 0.1f;
constexpr float kTraySlide = 0.5f;

constexpr int kSoapPulseTag = 0x50a9;  // the soap's waiting pulse

// --- the tools at work ---------------------------------------------------------------
// Where a tool in the hand and its contact sprite stand from the finger
// (design units, times (sx, sy)).
const vx::Vec2 kSoapInHand(0, 55);  // the soap and its contact dot
const vx::Vec2 kBubblesFromFinger(0, 80);
const vx::Vec2 kShowerAtTakeUp(120, -450);
const vx::Vec2 kSprayAtTakeUp(-34, 125);
const vx::Vec2 kShowerInHand(120, -450);
const vx::Vec2 kSprayInHand(-80, 155);
const vx::Vec2 kSprayAreaFromFinger(-100, 0);
constexpr float kHeadLine = 900;  // above it the head stays at kHeadHigh
constexpr float kHeadHigh = 430;
constexpr float kSprayAreaLine = 370;  // at or below it the spray area stays put
const vx::Vec2 kTowelInHand(0, 100);
const vx::Vec2 kTowelAreaFromFinger(0, 120);
const vx::Vec2 kLaserInHand(-100, -450);
const vx::Vec2 kLightInHand(-195, 125);
constexpr float kLightSmallPhoneY = 95;  // in place of kLightInHand's y
constexpr float kLightHigh = 1005;       // the light's y above kHeadLine
constexpr float kLightHighSmallPhone = 975;
const vx::Vec2 kBudTip1(-20, 95);
const vx::Vec2 kBudTip2(20, -105);
const vx::Vec2 kBandageFromTray(0, 70);
const vx::Vec2 kBandageTakenOff(0, 80);
const vx::Vec2 kRemoverInHand(0, -60);
const vx::Vec2 kRemoverDot(0, -100);
const vx::Vec2 kFileInHand(-100, 50);
const vx::Vec2 kFileTipFromFinger(-80, 55);
const vx::Vec2 kMaskPotInHand(-80, 0);
const vx::Vec2 kEraserFromStroke(-110, 50);

constexpr int kInHandZ = 50;
constexpr int kLightZ = 49;
constexpr int kBandageOffZ = 51;
constexpr int kNailHintZ = 49;
constexpr int kMaskShownZ = 29;  // just below maskTexture
constexpr int kEraserStrokeZ = -30;
constexpr int kCompletionZ = 10000;  // under the scene layer

// Nails, injuries and cuts fade by this a touching move; a nail below
// kNailLastStep goes on the next one.
constexpr int kFadeStep = 5;
constexpr int kNailLastStep = 51;

// Cut 2 answers the ear bud only inside this square (unscaled size) at its
// hint point, whatever the size of its picture.
const vx::Vec2 kCut2Square(387, 264);
constexpr float kCut2SquareSize = 20;

constexpr const char* kLightFrames[2] = {"Injury_Light_2.png", "InjuryView_UseTool5.png"};
constexpr float kLightFrame = 0.1f;
constexpr int kLightTag = 0x1a5e;

// Burst points.
const vx::Vec2 kCleanBurst(352, 533);  // soap, shower, towel
extern const vx::Vec2 kLaserHeal[kLaserInjuries];
extern const vx::Vec2 kCutClean[kCuts];  // cut 1, cut 2
const vx::Vec2 kBandageOffBurst(248, 405);
const vx::Vec2 kCompletionBurst(137, 573);

// The round hint where a mask goes and where a bandage is given back.
const vx::Vec2 kMaskHint(359, 513);
const vx::Vec2 kGiveBackHint(248, 405);
// The hand tray in and out, and its dot where a bandage is dropped.
const vx::Vec2 kHandTrayIn(185, 379);
const vx::Vec2 kBandageDotIn(248, 405);
const vx::Vec2 kHandTrayOut(-385, 379);
const vx::Vec2 kBandageDotOut(-385, 405);

// A bandage lying on cut 1 or 2: its rest place, the point its wiggle goes to
// and its turn.
struct BandageRest {
    vx::Vec2 rest, wiggle;
    bool turned;
};
extern const BandageRest kBandageRest[kCuts];
constexpr float kBandageTurn = -20;
// Placing bandage 1 or 2 on cut 1 or 2: the flag it sets is the scene's;
// bandage 1 also asks for it to be taken off again.
struct BandagePlacement {
    int bandage, cut;
    bool removeVoice;
    vx::Vec2 burst;
};
extern const BandagePlacement kBandagePlacements[4];

// Sounds and voices.
constexpr const char* kClick = "tap button.mp3";
constexpr const char* kShowerSound = "shower.mp3";
constexpr const char* kLaserSound = "laser.mp3";
constexpr const char* kSoapRub = "soap rub.mp3";
constexpr const char* kTowelRub = "towel.mp3";
constexpr const char* kBudRub = "ear bud clean.mp3";
constexpr const char* kPolishRub = "cleaning brush.mp3";
constexpr const char* kFileRub = "nail file.mp3";
constexpr const char* kPinkMaskSound = "pink mask.mp3";
constexpr const char* kGreenMaskSound = "green mask.mp3";
constexpr const char* kBandageApply = "bandage tap apply.mp3";
constexpr const char* kBandageRelease = "bandage tap release.mp3";
constexpr const char* kBudVoice = "CLEAN THE SCARS.mp3";
constexpr const char* kBandageVoice = "APPLAY BANDADE .mp3";
constexpr const char* kRemoveBandageVoice = "REMOVE THE BANDADE .mp3";
constexpr const char* kRemoverVoice = "REMOVE THE NAIL PAINT .mp3";
constexpr const char* kFileVoice = "FILE THE NAILS PROPERLY .mp3";
constexpr const char* kMaskVoice = "mask for the leg.mp3";
constexpr const char* kSoapDoneVoice = "NICE SOAP .mp3";
constexpr const char* kShowerDoneVoice = "GREAT SHOWER .mp3";
constexpr const char* kCompleteVoice = "WOW MY LEGS LOOKS MUCH CLEAN NOW .mp3";
constexpr const char* kCompleteSound = "PARTICLE 1.mp3";
constexpr const char* kCompleteParticle = "PhaseCompleteParticle.plist";
constexpr int kPraiseVoices = 4;
extern const char* const kPraise[kPraiseVoices];

// Re-arm times of the rubbing sounds (s).
constexpr float kSoapRearm = 0.7f;
constexpr float kTowelRearm = 0.9f;
constexpr float kBudRearm = 0.4f;
constexpr float kPolishRearm = 0.5f;
constexpr float kFileRearm = 0.3f;
constexpr float kMaskRearm = 0.8f;

// Other times (s).
constexpr float kToolTaskCheck = 0.2f;       // completion test after a cleaning, nail or mask task
constexpr float kTreatmentTaskCheck = 1.0f;  // after the laser, the ear bud or a bandage taken off
constexpr float kHealCheck = 0.3f;
constexpr float kDirtFade = 1.0f;
constexpr float kSetShowerAfter = 0.5f;
constexpr float kShowerEndAfter = 0.25f;
constexpr float kBurstDelay = 0.1f;
constexpr float kMaskBurstDelay = 0.2f;
constexpr float kMaskFadeAfter = 0.5f;
constexpr float kMaskFade = 0.7f;
constexpr float kBandageTouchableAfter = 2.0f;
constexpr float kWiggleRest = 2.0f;
constexpr float kWiggleStep = 0.1f;
constexpr unsigned kWiggles = 4;
constexpr float kHandTraySlide = 0.2f;
constexpr float kHandTrayLeaveAfter = 0.5f;
constexpr float kRemovalHintAgain = 0.1f;
constexpr float kPraiseAfter = 0.1f;
constexpr float kHintFadeAfter = 0.1f;
constexpr float kHintFade = 0.01f;
constexpr float kHintBreath = 0.5f;
constexpr float kHintBreathPause = 0.01f;
constexpr float kNextPulseHalf = 0.3f;
constexpr float kNextPulseSquash = 0.85f;

// --- the settings panel --------------------------------------------------------------
// A button's place from another's: origin + (widthX * w + unitsX * sx,
// widthY * w + unitsY * sy), w being the origin's bounding-box width.
struct PanelPlace {
    bool fromBack;  // from the back button, else from the settings button
    float widthX, unitsX, widthY, unitsY;
};
struct PanelLayout {
    PanelPlace back, next;  // both buttons
    PanelPlace single;      // back only or next only
    // Opening the option row: the settings button comes back after
    // reopenDelay; items 0 to lastMoved move to the settings button's place
    // + (stepW * w, stepH * h) * (i + 1), w and h the item's own box.
    float reopenDelay;
    int lastMoved;
    float stepW, stepH;
};
constexpr int kPanelLayouts = 4;
extern const PanelLayout kPanelLayout[kPanelLayouts];
// Where closing the option row puts the previous button, from the settings button.
extern const PanelPlace kPreviousHome;

}  // namespace injury

#pragma once
// The face spa's tables: the points on the face where foam, probes, pimples,
// drops and stray hairs sit, the panel spots the tools return to, the tool
// ids, the step voices and the steps' prerequisites. Design units in the
// scene layer's space; a `lowered` spot has the tall-screen offset taken off
// after scaling.
#include <array>

#include "engine/base/Geometry.h"

namespace salonspa {

constexpr int kBubbles = 46;
constexpr int kFaceProbes = 27;
constexpr int kEyeDirtProbes = 15;
constexpr int kPimples = 8;
constexpr int kDrops = 25;
constexpr int kHairs = 8;
constexpr int kDirtMasks = 3;
constexpr int kPairs = 3;
constexpr int kPages = 7;
constexpr int kSteps = 17;
constexpr int kCelebrationPending = 16;

extern const std::array<vx::Vec2, kBubbles> kBubblePosition;
extern const std::array<vx::Vec2, kFaceProbes> kFaceDummyPosition;
extern const std::array<vx::Vec2, kEyeDirtProbes> kFaceDummyEyeDirtSprite;
extern const std::array<vx::Vec2, kPimples> kFacePimplePosition;
extern const std::array<vx::Vec2, kDrops> kDropPoint;
// Raised by kHairRaise after scaling.
extern const std::array<vx::Vec2, kHairs> kHairPosition;
constexpr float kHairRaise = 40;

// Panel spots; the tall-screen offset comes off y after scaling.
extern const std::array<vx::Vec2, 2> kFaceWashSlots;
extern const std::array<vx::Vec2, kPairs> kLeftCucumberSlots;
extern const std::array<vx::Vec2, kPairs> kRightCucumberSlots;
extern const std::array<vx::Vec2, kPairs> kPlateSpots;

// Tool ids, as currentTool holds them.
enum Tool : int {
    kNoTool = 0,
    kFoamHand = 201,
    kTowel = 202,
    kShower = 203,
    kMaskBrush = 204,
    kPimpleRemover = 205,
    kMarkRemover = 206,
    kLeftCucumber = 207,
    kRightCucumber = 208,
    kDarkCircleRemover = 209,
    kTweezer = 210,
    kCreamHand = 211,
    kBlusher = 212,
};

// Where a tool goes back at touch-ended, and the picture it shows there
// ("%d": the brush of the mask set on show, 1 or 2).
struct ReturnSpot {
    int tool;
    vx::Vec2 spot;  // lowered
    const char* picture;
};
extern const std::array<ReturnSpot, 8> kReturnSpots;  // towel .. blusher, not cucumbers or hands
const ReturnSpot* returnSpotOf(int tool);

constexpr vx::Vec2 kTowelSpot{477, 35};
constexpr vx::Vec2 kShowerSpot{641, 39};
constexpr vx::Vec2 kBrushSpot{306, 43};
constexpr vx::Vec2 kMaskSpot{240, 11};
constexpr vx::Vec2 kPimpleRemoverSpot{259, 31};
constexpr vx::Vec2 kMarkRemoverSpot{528, 35};
constexpr vx::Vec2 kDarkCircleRemoverSpot{242, 27};
constexpr vx::Vec2 kTweezerSpot{540, 32};
constexpr vx::Vec2 kCreamSpot{285, 38};
constexpr vx::Vec2 kBlusherBoxSpot{571, 33};
constexpr vx::Vec2 kBlusherSpot{498, 28};
constexpr vx::Vec2 kPanelBarSpot{385, 50};
constexpr vx::Vec2 kPageMenuSpot{384, 90};
constexpr float kArrowGap = 610;
constexpr vx::Vec2 kYellowDotSpot{321, 12.5f};
constexpr vx::Vec2 kWhiteDotSpot{322, 12};
constexpr float kDotPitch = 31;
// Where a lifted bottle or jar brings the hand (lowered).
constexpr vx::Vec2 kHandStart{341, 447};

// Unscaled areas, origin lower left, from a scaled origin.
constexpr vx::Vec2 kLeftEyeTarget{305, 607}, kRightEyeTarget{466, 607};
constexpr float kEyeTargetSide = 10;
constexpr vx::Vec2 kLeftEyeRest{301, 566}, kRightEyeRest{477, 566};  // then -20 / +20 and -10
constexpr vx::Vec2 kBlushAreaOrigin{274, 418};
constexpr vx::Size kBlushAreaSize{275, 324};
constexpr vx::Vec2 kShowerAreaOrigin{316, 742};
constexpr vx::Size kShowerAreaSize{452, 282};

// The step a towel or shower marks on a page, or -1 off its pages.
int towelStepOf(int page);
int showerStepOf(int page);
// The step a brush marks on a page, or -1.
int brushStepOf(int page);
// Whether the steps a step needs are marked (only the towels and showers need any).
bool prerequisitesMet(int step, const bool* stepDone);

// The steps the celebration waits for, in the order it tests them.
extern const std::array<int, 12> kCelebrationSteps;
// The steps the first lift of a finger marks without praise.
extern const std::array<int, 4> kSilentSteps;

constexpr int kShowerTicksForDrops = 50;
constexpr int kMaskFadePerTick = 3;
constexpr int kMaskGoneAt = 4;
constexpr float kFoamShrinkPerTick = 0.04f;
constexpr float kFoamGoneBelow = 0.2f;
constexpr int kBlushRubsForStep = 100;
constexpr int kHairsAllPicked = 9;  // one past the eighth: the step is marked

// Tags of the per-sprite marks and the pimple stages.
constexpr int kHairOnFace = 10;
constexpr int kHairPulled = 0;
constexpr int kPimpleStage = 1, kMarkStage = 2, kGoneStage = 3, kMarksDoneStage = 4;
constexpr int kBrushFresh = 1, kBrushPainting = 2;

constexpr float kParked = 100000;

}  // namespace salonspa

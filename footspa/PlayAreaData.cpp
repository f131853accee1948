/*
 * Supplies the scene's fixed layout and paging values as constant tables, read by position: side,
 * toe, painting kind or strip. Row order is therefore part of the contract with the header's
 * enums. A tool's category leads to its strip through a search, since category numbers are not row
 * numbers.
 */
#include "footspa/PlayAreaData.h"

namespace leg {

const vx::Vec2 kCompletionSparkleAt[kCompletionSparkles - 1] = {
    {100, 300}, {650, 300}, {650, 900}, {100, 900}};

const vx::Vec2 kSkinButtonAt[kSkinTones] = {{36, 260}, {36, 190}, {36, 120}, {36, 50}};

// The category is not the tool's position: the fourth tool is kTattoos (6), the fifth kSlippers
// (5).
const Tool kTool[kTools] = {
    {{78, 650}, kNailShapes}, {{79, 522}, kDesigns}, {{76, 364}, kAnklets},
    {{76, 220}, kTattoos},    {{77, 91}, kSlippers},
};

// The sides mirror each other: the x values of matching toes add up to 750 or 751.
const ToeSpot kToeSpot[2][kToesPerLeg] = {
    {{{454, 792}, 0.22f}, {{385, 788}, 0.12f}, {{338, 762}, 0.11f}, {{292, 735}, 0.1f}, {{254, 680}, 0.085f}},
    {{{296, 786}, 0.21f},
     {{365, 778}, 0.12f},
     {{413, 752}, 0.11f},
     {{459, 723}, 0.09f},
     {{497, 668}, 0.085f}},
};

// Rows follow Painting: kOneToe, kAllFive, kCopied.
const PaintedLayout kPainted[3] = {
    {1,
     {10, 3},
     {{{-3, -25}, {-4, -25}, {-6, -25}, {-8, -25}, {-18, -25}},
      {{8, -25}, {8, -25}, {8, -25}, {8, -25}, {16, -25}}},
     false},
    {2,
     {10, 2},
     {{{-3, -15}, {-4, -15}, {-6, -15}, {-7, -15}, {-15, -15}},
      {{8, -32}, {8, -32}, {8, -32}, {8, -32}, {8, -32}}},
     false},
    {1,
     {10, 10},
     {{{-3, -28}, {-4, -28}, {-6, -28}, {-7, -28}, {-15, -28}},
      {{8, -25}, {8, -25}, {8, -25}, {8, -25}, {16, -25}}},
     true},
};

// Each hint shares its toe's x and stands 96 to 102 higher, so moving a toe means moving its hint.
const vx::Vec2 kHintAt[2][kToesPerLeg] = {
    {{454, 894}, {385, 888}, {338, 862}, {292, 831}, {254, 777}},
    {{296, 886}, {365, 878}, {413, 852}, {459, 823}, {497, 768}},
};

// Rows follow the Strip enum. Unused page slots hold 0, which is also a real page of the longer
// strips, so pageCount must bound any search.
const StripKind kStrip[kStrips] = {
    {kNailShapes, "S_Nail%d.png", 10, 1, -735, {735, 5}, 2, {1460, 700}},
    {kDesigns, "S_lage_nail_%d.png", 20, 0, -785, {1460, 730, 0, -730}, 4, {1565, 700}},
    {kAnklets, "bracelet_icon_%d.png", 20, 0, -785, {1460, 730, 0, -730}, 4, {1565, 700}},
    {kSlippers, "slipper_icon_%d.png", 10, 0, -785, {740, 10}, 2, {1565, 700}},
    {kTattoos, "img_tattoo_icon_%d.png", 15, 0, -785, {1100, 370, -360}, 3, {1565, 700}},
};
const Strip kBuildOrder[kStrips] = {kSlipperStrip, kTattooStrip, kAnkletStrip, kDesignStrip, kNailStrip};
const Strip kHideOrder[kStrips] = {kNailStrip, kAnkletStrip, kTattooStrip, kSlipperStrip, kDesignStrip};
const Strip kPagerOrder[kStrips] = {kDesignStrip, kAnkletStrip, kNailStrip, kSlipperStrip, kTattooStrip};

// kTattoos (6) gives 4; category 4 has no strip and gives -1, to be checked before indexing.
int stripOf(int category) {
    for (int s = 0; s < kStrips; ++s)
        if (kStrip[s].category == category) return s;
    return -1;
}

// Each from value is a page x in kStrip; change both together.
const PageClick kPageClicks[] = {
    {kDesignStrip, 1460, true},  {kDesignStrip, 730, true},  {kDesignStrip, 0, true},
    {kDesignStrip, -730, false}, {kDesignStrip, 0, false},   {kAnkletStrip, 1460, true},
    {kAnkletStrip, 730, true},   {kAnkletStrip, 0, true},    {kAnkletStrip, -730, false},
    {kAnkletStrip, 0, false},    {kTattooStrip, 1100, true}, {kTattooStrip, 370, true},
    {kTattooStrip, 370, false},  {kSlipperStrip, 740, true},
};
const int kPageClickCount = static_cast<int>(sizeof kPageClicks / sizeof kPageClicks[0]);

WelcomeSizes welcomeSizes(int languageId) {
    if (languageId == 1 || languageId == 2) return {30, 42};
    if (languageId == 4) return {28, 40};
    return {kWelcomeText.size, kWelcomeTitle.size};
}

}  // namespace leg

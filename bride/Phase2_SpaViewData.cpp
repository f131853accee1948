/*
 * Supplies the fixed data the spa runs on: the pictures and places of the tools, the run of tools
 * that belongs to a page, and the points on the face. A page number picks a row of kPageTools,
 * whose first and last id bound the loop over that page's icons; row 0 is {0, -1}, so such a loop
 * makes no pass. A tool's id is its index in kToolTable plus one, which holds only while the rows
 * stay in id order without gaps. The two functions sort eye-mask pieces from other tools and tell
 * which pieces match.
 */
#include "bride/Phase2_SpaViewData.h"

namespace spa {

// clang-format off
const Tool kToolTable[kTools] = {
    {1, 1, "Phase2_SoapTube_Tool_1.png", {103, 12}, true, 255, nullptr, false, 0},
    {2, 1, "Phase2_SoapTube_Tool_2.png", {206, 12}, true, 255, nullptr, false, 0},
    {3, 1, "Phase2_SoapTube_Tool_3.png", {315, 12}, true, 255, nullptr, false, 0},
    {4, 1, "Phase2_SpaView_Shower_Panel.png", {652, 116}, false, 255, "Phase2_SpaView_Shower_Use.png", false, 0},
    {5, 1, "Phase2_Towel.png", {482, 48}, false, 150, "Phase2_SpaView_Towel_on_Use.png", false, 0},
    {6, 2, "Phase2_SpaView_BlueMaskBottle.png", {193, 86}, false, 255, nullptr, false, 0},
    {7, 2, "Phase2_SpaView_blue_Brush.png", {180, 92}, false, 255, "Phase2_SpaView_blue_Brush.png", false, 0},
    {8, 2, "Phase2_Towel.png", {406, 46}, false, 150, "Phase2_SpaView_Towel_on_Use.png", false, 0},
    {9, 2, "Phase2_SpaView_Shower_Panel.png", {618, 126}, false, 255, "Phase2_SpaView_Shower_Use.png", false, 0},
    {10, 3, "Phase2_SpaView_PimpleRemover_Panel.png", {227, 54}, false, 255, "Phase2_SpaView_PimpleRemover_Use.png", false, 0},
    {11, 3, "Phase2_SpaView_PimpleMarkRemove_Bottle.png", {523, 93}, false, 255, nullptr, false, 0},
    {12, 3, "Phase2_SpaView_Bud.png", {525, 94}, false, 255, "Phase2_SpaView_Bud_Use.png", false, 0},
    {13, 4, "Phase2_SpaView_OrangeMaskBottle.png", {176, 119}, false, 255, nullptr, false, 0},
    {14, 4, "Phase2_SpaView_Orange_Brush.png", {188, 120}, false, 255, "Phase2_SpaView_Orange_Brush.png", true, 0},
    {15, 4, "Phase2_Towel.png", {406, 46}, false, 150, "Phase2_SpaView_Towel_on_Use.png", false, 0},
    {16, 4, "Phase2_SpaView_Shower_Panel.png", {618, 126}, false, 255, "Phase2_SpaView_Shower_Use.png", false, 0},
    {17, 5, "Phase2_SpaView_PlateBase.png", {138, 69}, false, 255, nullptr, false, 0},
    {18, 5, "Phase2_SpaView_EyeMask1.png", {105, 106}, false, 255, "Phase2_SpaView_EyeMask_Use1.png", false, 0},
    {19, 5, "Phase2_SpaView_EyeMask1.png", {169, 109}, false, 255, "Phase2_SpaView_EyeMask_Use1.png", false, 0},
    {20, 5, "Phase2_SpaView_PlateBase.png", {300, 112}, false, 255, nullptr, false, 0},
    {21, 5, "Phase2_SpaView_EyeMask2.png", {270, 145}, false, 255, "Phase2_SpaView_EyeMask_Use2.png", false, 0},
    {22, 5, "Phase2_SpaView_EyeMask2.png", {324, 142}, false, 255, "Phase2_SpaView_EyeMask_Use2.png", false, 0},
    {23, 5, "Phase2_SpaView_PlateBase.png", {466, 70}, false, 255, nullptr, false, 0},
    {24, 5, "Phase2_SpaView_EyeMask3.png", {438, 109}, false, 255, "Phase2_SpaView_EyeMask_Use3.png", false, 0},
    {25, 5, "Phase2_SpaView_EyeMask3.png", {497, 111}, false, 255, "Phase2_SpaView_EyeMask_Use3.png", false, 0},
    {26, 5, "Phase2_SpaView_PlateBase.png", {632, 112}, false, 255, nullptr, false, 0},
    {27, 5, "Phase2_SpaView_EyeMask4.png", {611, 149}, false, 255, "Phase2_SpaView_EyeMask_Use4.png", false, 0},
    {28, 5, "Phase2_SpaView_EyeMask4.png", {653, 149}, false, 255, "Phase2_SpaView_EyeMask_Use4.png", false, 0},
    {29, 6, "Phase2_SpaView_NoseBox.png", {380, 87}, false, 255, nullptr, false, 0},
    {30, 6, "Phase2_SpaView_NoSeTool.png", {382, 82}, false, 255, "Phase2_SpaView_NoseTool_Use.png", false, 0},
    {31, 7, "Phase2_DarkRemover_Panel.png", {235, 63}, false, 255, "Phase2_DarkRemover_Use.png", false, 70},
    {32, 7, "Phase2_Twizzers_Pannel.png", {528, 66}, false, 255, "Phase2_Twizzers_open.png", false, 0},
    {33, 8, "Phase2_Glow_Bottle.png", {278, 66}, false, 255, nullptr, false, 0},
    {34, 8, "Phase2_Glow_Brush.png", {200, 114}, false, 0, "Phase2_SpaView_hand.png", false, 0},
    {35, 8, "Phase2_Powder_Bottle.png", {580, 73}, false, 255, nullptr, false, 0},
    {36, 8, "Phase2_Powder_Cover.png", {573, 74}, false, 255, "Phase2_Powder_Cover.png", false, 0},
};
// clang-format on

const Page kPageTools[kPages + 1] = {{0, -1},  {1, 5},   {6, 9},   {10, 12}, {13, 16},
                                     {17, 28}, {29, 30}, {31, 32}, {33, 36}};

// Leans on eyeMaskPair, so the two can't disagree about an id. Id 17 is a plate and gives pair 0,
// hence false; id 18 gives pair 1, hence true. Zero, the value for no tool in the hand, also gives
// false, so callers may pass selectedTool without testing it first.
bool isEyePiece(int id) {
    return eyeMaskPair(id) != 0;
}

// Two neighbouring ids share a pair because their table rows show the same mask picture. The
// number is used in two ways: it completes the picture name laid on the eye, and it decides
// whether the masks taken off both eyes match. Ids 20, 23 and 26 lie between the pairs but are
// plates, so they fall to the default. A change to the piece ids must be made here, in kEyePieces
// and in the table rows together.
int eyeMaskPair(int id) {
    switch (id) {
        case 18:
        case 19:
            return 1;
        case 21:
        case 22:
            return 2;
        case 24:
        case 25:
            return 3;
        case 27:
        case 28:
            return 4;
        default:
            return 0;
    }
}

// The touch code counts pimples from 0 but hints from 1, so pimple i lights hint i + 1. The hints
// are hidden in loops over 1 to 5, so a sixth pimple would need those loops widened as well.
const vx::Vec2 kPimplePoints[kPimples] = {{326, 711}, {446, 695}, {270, 536}, {344, 422}, {466, 493}};

// One point for each drop. dropsLeft is refilled from the same kDrops, and a towel step ends only
// when that count reaches 0, so the number of points and the number of drops to wipe must change
// together.
const vx::Vec2 kDropPoints[kDrops] = {
    {328, 712}, {384, 691}, {454, 697}, {390, 625}, {503, 565}, {437, 548}, {470, 509}, {440, 464},
    {261, 551}, {316, 526}, {289, 490}, {371, 569}, {326, 448}, {381, 434}, {304, 715},
};

// Rows over the face oval, a bubble's width apart, so a finger rubbing across
// the face meets every one.
const vx::Vec2 kBubblePoints[kBubbles] = {
    {307, 719}, {331, 724}, {333, 691}, {360, 707}, {365, 730}, {326, 718}, {357, 718}, {388, 718},
    {419, 718}, {280, 688}, {310, 688}, {342, 688}, {372, 688}, {404, 688}, {434, 688}, {466, 688},
    {264, 656}, {295, 656}, {326, 656}, {357, 656}, {419, 656}, {450, 656}, {481, 656}, {248, 626},
    {280, 626}, {310, 626}, {342, 626}, {372, 626}, {404, 626}, {434, 626}, {466, 626}, {496, 626},
    {264, 594}, {295, 594}, {326, 594}, {388, 594}, {419, 594}, {450, 594}, {481, 594}, {512, 594},
    {248, 564}, {280, 564}, {310, 564}, {342, 564}, {372, 564}, {404, 564}, {434, 564}, {466, 564},
    {496, 564}, {264, 532}, {326, 532}, {357, 532}, {388, 532}, {419, 532}, {450, 532}, {481, 532},
    {512, 532}, {248, 502}, {280, 502}, {310, 502}, {342, 502}, {372, 502}, {404, 502}, {434, 502},
    {466, 502}, {264, 470}, {295, 470}, {326, 470}, {357, 470}, {388, 470}, {419, 470}, {450, 470},
    {481, 470}, {310, 440}, {342, 440}, {372, 440}, {404, 440}, {434, 440}, {466, 440}, {357, 408},
    {416, 529},
};

// Rows over the face a little closer than the brush is wide. Mark 81 sits far
// above the face, off the canvas: it is never covered.
const vx::Vec2 kCoveragePoints[kCoverageMarks] = {
    {300, 720},  {324, 730}, {344, 732}, {364, 733}, {383, 733}, {343, 720}, {368, 720}, {393, 720},
    {418, 720},  {306, 692}, {330, 692}, {356, 692}, {380, 692}, {406, 692}, {430, 692}, {456, 692},
    {293, 666},  {318, 666}, {343, 666}, {368, 666}, {393, 666}, {443, 666}, {468, 666}, {280, 638},
    {306, 638},  {330, 638}, {356, 638}, {380, 638}, {406, 638}, {430, 638}, {456, 638}, {480, 638},
    {268, 612},  {293, 612}, {318, 612}, {343, 612}, {368, 612}, {418, 612}, {443, 612}, {468, 612},
    {493, 612},  {256, 584}, {280, 584}, {306, 584}, {330, 584}, {356, 584}, {380, 584}, {406, 584},
    {430, 584},  {456, 584}, {480, 584}, {506, 584}, {268, 558}, {318, 558}, {343, 558}, {368, 558},
    {393, 558},  {418, 558}, {443, 558}, {468, 558}, {493, 558}, {256, 530}, {280, 530}, {306, 530},
    {330, 530},  {356, 530}, {380, 530}, {406, 530}, {430, 530}, {480, 530}, {268, 504}, {293, 504},
    {318, 504},  {343, 504}, {368, 504}, {393, 504}, {418, 504}, {443, 504}, {468, 504}, {493, 504},
    {324, 4100}, {280, 476}, {306, 476}, {330, 476}, {356, 476}, {380, 476}, {430, 476}, {456, 476},
    {480, 476},  {293, 450}, {318, 450}, {343, 450}, {368, 450}, {393, 450}, {418, 450}, {443, 450},
    {468, 450},  {330, 422}, {356, 422}, {380, 422}, {406, 422}, {263, 499},
};

// Both brow lists run from the middle of the face outwards: x falls from 340 to 263 here and rises
// from 424 to 510 on the right. Index i is therefore roughly the same hair on either side, and the
// tweezers code uses one index, and one hint i + 1, for both.
const vx::Vec2 kBrowHairsLeft[kBrowHairs] = {{340, 649}, {322, 659}, {302, 663}, {285, 664}, {263, 656}};
// Keep this in step with the left list: index 0 holds the innermost hairs, 84 units apart in x,
// and index 4 the outermost, 247 apart.
const vx::Vec2 kBrowHairsRight[kBrowHairs] = {{424, 647}, {444, 661}, {466, 666}, {489, 665}, {510, 656}};

}  // namespace spa

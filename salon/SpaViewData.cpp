/*
 * Holds the spa's fixed coordinates and the rules that order its steps. A page number goes through
 * towelStepOf, showerStepOf or brushStepOf to become a step number, and prerequisitesMet then
 * tests that step against the caller's stepDone flags. returnSpotOf finds the panel spot and
 * picture for a tool id. Nothing here changes at run time, so all progress lives with the caller.
 */
#include "salon/SpaViewData.h"

namespace salonspa {

// The array sizes come from the header's counts. Extra points fail to compile, but missing ones
// are silently default-filled, so change the count and the list together.
const std::array<vx::Vec2, kBubbles> kBubblePosition = {{
    {303, 717}, {326, 725}, {355, 741}, {388, 746}, {415, 751}, {434, 747}, {459, 730}, {481, 717},
    {352, 713}, {394, 715}, {421, 716}, {371, 701}, {391, 686}, {391, 649}, {388, 625}, {386, 605},
    {390, 573}, {462, 540}, {513, 548}, {495, 548}, {498, 510}, {481, 514}, {494, 476}, {470, 451},
    {452, 441}, {429, 425}, {412, 421}, {388, 414}, {366, 421}, {364, 408}, {399, 400}, {438, 425},
    {339, 424}, {328, 431}, {318, 445}, {305, 461}, {293, 477}, {288, 487}, {277, 515}, {293, 512},
    {300, 520}, {302, 532}, {321, 545}, {265, 552}, {253, 569}, {285, 549},
}};

const std::array<vx::Vec2, kFaceProbes> kFaceDummyPosition = {{
    {288, 708}, {340, 735}, {396, 748}, {461, 735}, {506, 702}, {376, 684}, {435, 687},
    {259, 643}, {257, 577}, {332, 628}, {404, 626}, {479, 622}, {529, 600}, {519, 548},
    {467, 563}, {411, 560}, {357, 558}, {304, 547}, {271, 508}, {305, 457}, {353, 497},
    {412, 493}, {471, 485}, {460, 433}, {416, 424}, {349, 429}, {385, 412},
}};

// The first eight points ring the eye at the lower x, the last seven the other one.
const std::array<vx::Vec2, kEyeDirtProbes> kFaceDummyEyeDirtSprite = {{
    {267, 615},
    {296, 611},
    {328, 611},
    {358, 603},
    {335, 579},
    {306, 571},
    {278, 576},
    {252, 589},
    {433, 613},
    {463, 610},
    {492, 610},
    {521, 607},
    {501, 579},
    {469, 576},
    {439, 580},
}};

const std::array<vx::Vec2, kPimples> kFacePimplePosition = {{
    {348, 714},
    {434, 730},
    {272, 556},
    {286, 485},
    {448, 554},
    {489, 494},
    {389, 416},
    {368, 567},
}};

const std::array<vx::Vec2, kDrops> kDropPoint = {{
    {307, 721}, {362, 741}, {422, 749}, {483, 718}, {369, 697}, {423, 696}, {389, 644},
    {381, 592}, {419, 567}, {335, 565}, {287, 557}, {252, 542}, {274, 491}, {318, 520},
    {300, 465}, {346, 431}, {389, 424}, {428, 440}, {432, 444}, {430, 441}, {464, 474},
    {447, 524}, {461, 568}, {499, 568}, {496, 519},
}};

const std::array<vx::Vec2, kHairs> kHairPosition = {{
    {339, 641},
    {321, 650},
    {298, 662},
    {263, 654},
    {444, 649},
    {462, 650},
    {489, 649},
    {516, 649},
}};

// An index means the same pair in the next three tables: plate 1 at x 397 lies between cucumbers
// at 372 and 425.
const std::array<vx::Vec2, 2> kFaceWashSlots = {{{149, 39}, {323, 39}}};
const std::array<vx::Vec2, kPairs> kLeftCucumberSlots = {{{153, 49}, {372, 45}, {581, 38}}};
const std::array<vx::Vec2, kPairs> kRightCucumberSlots = {{{202, 49}, {425, 45}, {640, 38}}};
const std::array<vx::Vec2, kPairs> kPlateSpots = {{{182, 25}, {397, 25}, {612, 25}}};

// The brush picture still holds "%d" and must be formatted before use; the others are complete
// names.
const std::array<ReturnSpot, 8> kReturnSpots = {{
    {kTowel, kTowelSpot, "Spa_Towel.png"},
    {kShower, kShowerSpot, "Spa_Shower.png"},
    {kMaskBrush, kBrushSpot, "Spa_BrushMask%d.png"},
    {kPimpleRemover, kPimpleRemoverSpot, "Spa_PimpleRemover.png"},
    {kMarkRemover, kMarkRemoverSpot, "Spa_PimpleMarkRemover.png"},
    {kDarkCircleRemover, kDarkCircleRemoverSpot, "Spa_Eye_Dark-CircleRemover.png"},
    {kTweezer, kTweezerSpot, "Spa_Tweeser.png"},
    {kBlusher, kBlusherSpot, "Spa_Blusher.png"},
}};

// Returns a pointer into the table, or null for kNoTool, the hands and the cucumbers, so check it
// before use.
const ReturnSpot* returnSpotOf(int tool) {
    for (const ReturnSpot& r : kReturnSpots)
        if (r.tool == tool) return &r;
    return nullptr;
}

// Page 3 gives step 3, while page 2 has no towel step and gives -1.
int towelStepOf(int page) {
    return page == 0 ? 1 : page == 1 ? 2 : page == 3 ? 3 : -1;
}

int showerStepOf(int page) {
    return page == 0 ? 4 : page == 1 ? 5 : page == 3 ? 6 : -1;
}

int brushStepOf(int page) {
    return page == 1 ? 7 : page == 3 ? 8 : -1;
}

// On page 1 the order is brush 7, shower 5, towel 2; the towel tests both earlier flags. stepDone
// is read up to index 8.
bool prerequisitesMet(int step, const bool* stepDone) {
    switch (step) {
        case 1:
            return stepDone[0] && stepDone[4];
        case 2:
            return stepDone[5] && stepDone[7];
        case 3:
            return stepDone[6] && stepDone[8];
        case 4:
            return stepDone[0];
        case 5:
            return stepDone[7];
        case 6:
            return stepDone[8];
        // This also accepts -1, so a page without a step is not turned away here.
        default:
            return true;
    }
}

// Together with kSilentSteps this covers steps 0 to 15 once each; 16 is kCelebrationPending.
const std::array<int, 12> kCelebrationSteps = {0, 2, 3, 5, 6, 7, 8, 11, 12, 13, 14, 15};
const std::array<int, 4> kSilentSteps = {1, 4, 9, 10};

}  // namespace salonspa

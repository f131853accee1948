#include "footspa/InjuryViewData.h"

namespace injury {

const Placed kCut1Back{"InjuryView_Cut_1_Back.png", {421, 709}};
const Placed kCut1{"InjuryView_Cut_1.png", {411, 718}};
const Placed kCut2Back{"InjuryView_Cut_2_Back.png", {394, 247}};
const Placed kCut2{"InjuryView_Cut_2.png", {406, 249}};
const Placed kDirt{"InjuryView_Dirt.png", {351, 436}};
const Placed kLaserInjury[kLaserInjuries] = {
    {"InjuryView_LaserInjury1.png", {317, 353}},
    {"InjuryView_LaserInjury2.png", {380, 477}},
    {"InjuryView_LaserInjury3.png", {307, 645}},
};

const vx::Vec2 kNailRowA[kNails] = {{447, 909}, {379, 901}, {332, 874}, {286, 847}, {250, 796}};
const vx::Vec2 kNailRowB[kNails] = {{447, 941}, {379, 915}, {333, 890}, {285, 859}, {250, 805}};

const float kFoamX[kFoam] = {274.26f, 373.03f, 449,     292.2f,  409.02f, 298.25f, 408.04f,
                             293.17f, 401.99f, 307.22f, 405.99f, 293.17f, 394.97f};
const float kFoamY[kFoam] = {641.67f, 674.74f, 706.73f, 568.84f, 591.97f, 494.06f, 508.97f,
                             414.10f, 420.15f, 329.37f, 333.26f, 242.49f, 260.43f};

const vx::Vec2 kDropPoints[kDrops] = {
    {252, 687}, {300, 714}, {374, 739}, {464, 759}, {264, 628}, {339, 637}, {397, 684},
    {460, 696}, {275, 563}, {342, 588}, {446, 645}, {292, 512}, {369, 538}, {440, 592},
    {289, 447}, {388, 475}, {282, 378}, {354, 397}, {441, 402}, {283, 318}, {399, 327},
    {451, 343}, {276, 268}, {375, 264}, {431, 278},
};

const vx::Vec2 kHandTrayBandages[2] = {{279, 85}, {219, 86}};

const vx::Vec2 kRemoverHints[kNails] = {{448, 908}, {379, 894}, {330, 871}, {284, 849}, {248, 798}};
const vx::Vec2 kFileHints[kNails] = {{444, 936}, {377, 911}, {331, 888}, {283, 858}, {251, 804}};
const vx::Vec2 kInjuryHints[kInjuryHintCount] = {{336, 353}, {396, 473}, {321, 653}, {387, 264},
                                                 {418, 702}, {397, 239}, {418, 702}};

const Placed kPinkMask{"Injury_Scrub_1_On_Leg.png", {354, 589}};
const Placed kGreenMask{"Injury_Scrub_2_On_Leg.png", {380, 565}};

// The points a mask's brush must pass over before the mask counts as spread.
const vx::Vec2 kCheckPointTable[kCheckPoints] = {
    {244, 727}, {292, 756}, {342, 778}, {387, 796}, {446, 810}, {475, 811}, {480, 769}, {443, 771},
    {391, 754}, {343, 729}, {295, 714}, {252, 697}, {242, 636}, {269, 659}, {310, 669}, {350, 687},
    {390, 696}, {421, 701}, {446, 716}, {469, 710}, {484, 671}, {452, 665}, {413, 662}, {383, 645},
    {345, 639}, {305, 622}, {275, 615}, {254, 586}, {263, 521}, {283, 539}, {283, 572}, {326, 561},
    {341, 584}, {375, 597}, {367, 548}, {315, 594}, {418, 604}, {464, 605}, {446, 551}, {409, 553},
    {344, 524}, {313, 497}, {282, 470}, {276, 421}, {323, 447}, {290, 504}, {377, 452}, {356, 479},
    {406, 491}, {384, 497}, {433, 496}, {429, 440}, {356, 400}, {309, 387}, {348, 419}, {388, 401},
    {438, 384}, {280, 368}, {278, 331}, {334, 341}, {361, 370}, {384, 340}, {423, 351}, {313, 348},
    {308, 304}, {278, 290}, {349, 302}, {385, 306}, {422, 304}, {442, 320}, {435, 628}, {434, 569},
    {389, 557},
};

const vx::Vec2 kLaserHeal[kLaserInjuries] = {{334, 342}, {396, 477}, {314, 654}};
const vx::Vec2 kCutClean[kCuts] = {{424, 708}, {398, 241}};

const BandageRest kBandageRest[kCuts] = {
    {{420, 706}, {426, 706}, false},  // cut 1
    {{394, 249}, {394, 255}, true},   // cut 2
};
// In the order the placements are told: bandage 2 tries cut 2 first, bandage 1 cut 1.
const BandagePlacement kBandagePlacements[4] = {
    {2, 2, false, {401, 260}},
    {2, 1, false, {420, 706}},
    {1, 1, true, {418, 708}},
    {1, 2, true, {394, 249}},
};

const char* const kPraise[kPraiseVoices] = {"GOOD .mp3", "SO NATURAL .mp3", "THAT'S NICE .mp3",
                                            "THIS 1 IS VERY NICE .mp3"};

// Page 1 (laser, ear bud, bandages) is never paged to: its tasks start done.
const TrayPlace kTray[kTrayTools] = {
    {"Injury_Soap_Box_Back.png", 0, {149, 29}, kTrayZ},
    {"Injury_Soap_Box_Front.png", 0, {150, 29}, kRaisedToolZ},
    {"Injury_Soap.png", 0, {151, 29}, kTrayZ},
    {"Injury_Shower_Kept.png", 0, {434, -45}, kTrayZ},
    {"Injury_towel.png", 0, {571, 53}, kTrayZ},
    {"Injury_Laser_Kept.png", 1, {149, 29}, kTrayZ},
    {"Injury_Bottle.png", 1, {370, 80}, kTrayZ},
    {"Injury_Bud.png", 1, {370, 80}, kTrayZ},
    {"Injury_Plate.png", 1, {571, 53}, kRaisedToolZ},
    {"Injury_Shadow.png", 1, {571, 25}, kTrayZ},
    {"Injury_Bandaid_1.png", 1, {571, 53}, kRaisedToolZ},
    {"Injury_Bandaid_2.png", 1, {571, 53}, kRaisedToolZ},
    {"Injury_Remover_Kept.png", 2, {180, 53}, kTrayZ},
    {"Injury_File_Kept.png", 2, {520, 53}, kTrayZ},
    {"Injury_Scrub_1_Kept.png", 3, {220, 83}, kTrayZ},
    {"Injury_Scrub_2_Kept.png", 3, {520, 83}, kTrayZ},
    {"Injury_Shower_Kept copy.png", 0, {393, 63}, kTrayZ},
};

// Layout 1 puts next 750 units past the settings button's left edge: with a
// button narrower than about 190 units it lies past the right edge.
const PanelLayout kPanelLayout[kPanelLayouts] = {
    // 0: a row to the right of the settings button, the option row below it.
    {{false, 1, 10, 0, 0}, {true, 1, 10, 0, 0}, {false, 1, 10, 0, 0}, 1.0f, 3, 0, -1},
    // 1: back and next along the top; one button alone goes below.
    {{false, -1, 190, 0, 0}, {false, -1, 750, 0, 0}, {false, 0, 0, -1, -10}, 2.0f, 4, 1.1f, 0},
    // 2: a row to the left, the option row below.
    {{false, -1, -10, 0, 0}, {true, -1, -10, 0, 0}, {false, -1, -10, 0, 0}, 1.0f, 3, 0, -1},
    // 3: placed as layout 1, the option row to the left.
    {{false, -1, 190, 0, 0}, {false, -1, 750, 0, 0}, {false, 0, 0, -1, -10}, 2.0f, 3, -1, 0},
};

const PanelPlace kPreviousHome{false, -1, 190, 0, 0};

}  // namespace injury

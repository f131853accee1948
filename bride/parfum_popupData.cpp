/*
 * Holds the constants that the perfume scene's touch and finale code reads: places, offsets, hit
 * origins and the names of pictures, particles and sounds, plus formatName(), which writes one or
 * two numbers into a name pattern. The per-bottle tables share one index, n - 1 for bottle n, so
 * their rows must stay in the same order. The header include must stay: a const at namespace scope
 * is private to its file unless an extern declaration comes first.
 */
#include "bride/parfum_popupData.h"

#include <cstdio>

namespace parfum_data {

// Bottles 1..4 stand on the lower shelf, 5..8 on the upper one.
const Spot kBottleHome[kBottleCount] = {
    {191, 675},     {324, 686},     {432, 688},     {577, 684},
    {189, 485, -1}, {330, 501, -1}, {466, 500, -1}, {593, 496, -1},
};
const Spot kCapHome[kBottleCount] = {
    {164, 744},     {288, 760},     {432, 760},     {578, 746},
    {182, 556, -1}, {313, 562, -1}, {445, 561, -1}, {574, 559, -1},
};
// The three drops of a pour share their bottle's one start point and are told apart only by their
// delays.
const vx::Vec2 kDropStart[kBottleCount] = {
    {410, 409}, {429, 439}, {439, 439}, {395, 439}, {429, 430}, {419, 439}, {422, 409}, {439, 439},
};
const Spot kTargetSpot[kTargetCount] = {{240, 900, 2}, {414, 898, 2}, {572, 896, 2}};

const Spot kTopPanel = {393, 898, 2};
const Spot kWood = {364, 130};
const Spot kBoilingLiquid = {370, 208};
const Spot kBowl = {396, 238};
const vx::Vec2 kDropRest = {554, 413};
const vx::Vec2 kDropProcess = {522, 366};
const vx::Vec2 kPourSpot = {514, 448};
const vx::Vec2 kNewBottle = {640, 228};

const Spot kBackdrop = {384, 492};
const Spot kNextButton = {710, 960};
const Spot kMenuButton = {60, 960};
const vx::Vec2 kPark = {100000, 100000};
const vx::Vec2 kWandRest = {648, 204};
const vx::Vec2 kBarRest = {84, 227};
const vx::Vec2 kBarSparkleStart = {84, 90};
const vx::Vec2 kFireSpot = {351, 319};
const vx::Vec2 kLiquidStart = {365, 340};
const vx::Vec2 kLiquidEnd = {642, 276};

const vx::Vec2 kCapOpenOffset = {50, -110};
const vx::Vec2 kHeldBottleOffset = {0, 80};
const vx::Vec2 kWandTipOffset = {0, 100};
const vx::Vec2 kDropFall = {0, -100};

// The finger's square has its origin, not its centre, at the finger. With sides of 50, the pour
// squares meet while the finger is at about 314 to 414 across and 282 to 382 up. The wrong-bottle
// squares, with sides of 30, need 334 to 394 and 302 to 362, which lies wholly inside the pour
// range.
const vx::Vec2 kPourOrigin = {364, 332};
const vx::Vec2 kWrongOrigin = {364, 332};
const vx::Vec2 kStirOrigin = {366, 230};

// The odd spellings and the spaces before some extensions are part of the names asked for.
const char* const kBackdropPicture = "hair_i5_iPhone.png";
const char* const kTopPanelPicture = "view4_up-panel.pn.png";
const char* const kNextPicture = "Setting_next.png";
const char* const kMenuPicture = "Setting_menu.png";
const char* const kShadowFormat = "%d_bottle_shadow.png";
const char* const kBottleFormat = "%d_bottle_0%d.png";
const char* const kCapFormat = "%d_cap_%d.png";
const char* const kDropFormat = "view3_drops-0%d.png";
const char* const kDropPicture = "view3_drops-01.png";
const char* const kWoodPicture = "liquid_Wood.png";
const char* const kLiquidFormat = "liquid_%d.png";
const char* const kBowlBackPicture = "liuid_Bowl_Back.png";
const char* const kBowlInsidePicture = "liuid_Inside.png";
const char* const kBowlFrontPicture = "liuid_Front.png";
const char* const kWandPicture = "Waand.png";
const char* const kWandTipPicture = "close.png";
const char* const kBarBackPicture = "progressBar_back.png";
const char* const kBarPicture = "progressBar_front.png";
const char* const kNewBottlePicture = "Base.png";

const char* const kFireParticle = "mw_smoke_wrok.plist";
const char* const kBarSparkleParticle = "progress_bar_particl.plist";
const char* const kLiquidParticle = "bottel_paritcl.plist";
const char* const kBottleSparkleParticle = "spare_particl.plist";

const char* const kStartVoice = "I NEED TO VISIT THE SALON FOR MY LONG HAIR .mp3";
const char* const kTapSound = "Other button.mp3";
const char* const kLidOpenSound = "Lid open.mp3";
const char* const kLidCloseSound = "lid close.mp3";
const char* const kPutSound = "Put sound.mp3";
const char* const kDropSound = "view3_color drop.mp3";
const char* const kMagicSound = "magic.mp3";
const char* const kFireSound = "fire sound.mp3";
const char* const kStirSound = "Magic Stick Move.mp3";
const char* const kLiquidSound = "Magic Liquid Move To New Bottle.mp3";
const char* const kPraise[3] = {"PERFECT .mp3", "GOING GREAT .mp3", "GOOD 1.mp3"};

std::string formatName(const char* format, int a) {
    char name[96];
    // snprintf cuts a longer result to 95 characters and still ends it with a null.
    std::snprintf(name, sizeof name, format, a);
    return name;
}

// formatName(kBottleFormat, 3, 4) gives "3_bottle_04.png". The 0 in that pattern is plain text,
// not padding, so a frame of 10 would give 010.
std::string formatName(const char* format, int a, int b) {
    char name[96];
    std::snprintf(name, sizeof name, format, a, b);
    return name;
}

}  // namespace parfum_data

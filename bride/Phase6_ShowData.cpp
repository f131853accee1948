/*
 * Fills in the tables the show is built from: picture and skeleton names, design-unit points,
 * particle systems, captions and voice files. The rows carry no keys, so their order is the
 * contract: the SideButton and EffectSystem values index their tables directly, while backgrounds,
 * effects and sparkles are numbered from 1 and read at number minus one. Heights with kTallOffset
 * move with that constant; star fall, for example, stands at 1010 + 2 * 44 = 1098.
 */
#include "bride/Phase6_ShowData.h"

namespace show {

const Placed kSideButtons[kSideButtonCount] = {
    {"Phase_6_Buttons_BG.png", {712, 410}},
    {"Phase_6_Buttons_Cam.png", {712000, 58}},
    {"Phase_6_Buttons_Charactrer.png", {712, 296}},
    {"Phase_6_Buttons_Glitter.png", {712, 177}},
};

// Both scales of a row have the same size, so the mirrored horse and prince keep their
// proportions.
const CompanionSkeleton kHorseSkeleton{"Horse_Sitting.json", "Horse_Sitting.atlas", {189, 87}, -1, 1};
const CompanionSkeleton kPrinceSkeleton{"Prince.json", "Prince.atlas", {199, 93}, -0.8f, 0.8f};
const CompanionSkeleton kWitchSkeleton{"Witch_story.json", "Witch_story.atlas", {212, 175}, 0.95f, 0.95f};

const char* const kHorseMoves[5] = {"Down", "Left", "Right", "Up", "Happy"};
const char* const kWitchMoves[5] = {"Down", "Left", "Right", "Up", "Angry"};
const char* const kPrinceMoves[5] = {"Down", "Left", "Right", "Up", "Happy"};

// Effect 1 gets the rightmost slot and effect 6 the leftmost, 100 units apart. The height of 177
// matches kEffectsParked, so the row slides level.
const vx::Vec2 kEffectSlots[kEffectCount] = {{609, 177}, {509, 177}, {409, 177},
                                             {309, 177}, {209, 177}, {109, 177}};

// The first two start above the top edge and the firefly below the bottom;
// the third fireworks system stands without the offset.
const EffectParticles kSystems[kSystemCount] = {
    {"photo_star_fall.plist", {361, 1010 + 2 * kTallOffset}, true},
    {"photo_golden powder.plist", {361, 1010 + 2 * kTallOffset}, false},
    {"photo_firefly.plist", {364, 51 - 2 * kTallOffset}, true},
    {"photo_fireworks_downup.plist", {217, 28}, true},
    {"photo_fireworks_downup.plist", {377, 28}, true},
    {"photo_fireworks_downup.plist", {520, 116}, true},
    {"photo_butterfly.plist", {359, 134}, true},
};

const vx::Vec2 kSparkleAt[kSparkleCount] = {{134, 836}, {556, 605}, {209, 296}, {621, 122}};

// Row k - 1 belongs to background file number k, so swapping rows here changes which picture a
// button brings.
const Placed kBgChoices[kBackgroundChoices] = {
    {"phase_6_BG_selection_Flower_1.png", {624, 479}},
    {"phase_6_BG_selection_Flower_2.png", {386, 479}},
    {"phase_6_BG_selection_Flower_3.png", {142, 479}},
};

const Card kCards[3] = {
    {"phase_6_Charcter_selection_Prince.png",
     {378, 801},
     {378, 770},
     "Prince Alex, the finance of princess Emma.",
     {521, 714}},
    {"phase_6_Charcter_selection_Whitch.png",
     {416, 510},
     {416, 480},
     "Witch Luna , the enemy of princess Emma.",
     {311, 420}},
    {"phase_6_Charcter_selection_Horse.png",
     {375, 239},
     {375, 209},
     "Horse Charlie, the beloved pet of princess Emma.",
     {492, 133}},
};

const char* const kRepeatingVoices[4] = {
    "WE ARE READY FOR THE PERFECT PICTURE CAN YOU HELP ME .mp3",
    "TAKE A BEAUTIFUL PICTURE.mp3",
    "LET'S TAKE THE PICTURE .mp3",
    "LET'S CAPTURE THE GOOD MOMENTS.mp3",
};

}  // namespace show

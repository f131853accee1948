/*
 * Holds the constant tables that the character build and the dressing pass read. The tables are
 * tied together by CharacterLayer values, and their flags must agree: a slot that takes a hue
 * needs a layer whose row is a hue sprite, and a makeup slot on a layer hidden at build must have
 * its show flag set.
 */
#include "salon/SalonCharacterData.h"

namespace salon {

// Indexed by CharacterLayer, so the rows must keep the enum's order; a row out of place would give
// a layer another one's picture and sprite type. Layers of equal z draw in the order they are
// added, while z 1 lifts the nose pin over z 0 layers added after it, such as the lips and the
// hair.
const std::array<CharacterRow, kCharacterLayerCount> kCharacterRows{{
    {"DV_shadow.png", false, {353.05f, 106.67f}, true, 0},
    {"Saree_def_Back.png", true, {435.41f, 452.27f}, true, 0},
    {"DV_eyebackpart.png", false, {380.01f, 898.37f}, true, 0},
    {"DV_eyeball.png", false, {382, 896.37f}, true, 0},
    {"DV_body.png", false, {408, 523}, true, 0},
    {"shoes_dressup.png", false, {298.94f, 112.66f}, true, 0},
    {"Ch_SAree.png", true, {437, 453}, true, 0},
    {"Dressup_Used_Kandoro_0.png", true, {386.99f, 550.92f}, false, 0},
    {"DV_hand_R.png", false, {475, 654.77f}, true, 0},
    {"DV_hand_L.png", false, {315.11f, 593.87f}, true, 0},
    {"Defult_eye_Brow.png", false, {381, 912.34f}, true, 0},
    {"Dressup_Used_Up_Nacklash_0.png", true, {384, 828.48f}, false, 0},
    {"Dressup_Used_Middal_Nacklash_0.png", true, {386, 792.54f}, false, 0},
    {"Dressup_Used_Long_Nacklash_0.png", true, {384, 732.64f}, false, 0},
    {"Dressup_Used_nosepin_0.png", true, {400.97f, 880.39f}, false, 1},
    {"CH_lips.png", false, {381, 866.42f}, true, 0},
    {"Dressup_Used_Bindi_0.png", true, {382, 917.33f}, false, 0},
    {"Dressup_Used_Blush_0.png", true, {380.01f, 880.39f}, false, 0},
    {"Dressup_Used_eye_shadow_1.png", true, {382, 899.36f}, false, 0},
    {"Ch_Eye_Linerdefult.png", false, {383, 897.37f}, true, 0},
    {"Dressup_Used_Eye_Lash_0.png", false, {381, 900.36f}, false, 0},
    {"Dressup_Used_eye_Hair_9.png", true, {365.03f, 826.48f}, true, 0},
    {"Dressup_Used_earring_0.png", true, {382, 862.42f}, false, 0},
    {"Dress_Used_tikko_0.png", true, {386.99f, 958.27f}, false, 0},
    {"Dressup_Used_Bangels_0.png", true, {409.96f, 622.82f}, false, 0},
    {"Dressup_Used_Bajubandh_0.png", true, {291.15f, 684.72f}, false, 0},
}};

// The tool numbers cover 3 to 11 once each, so wornSparkle has an entry for its whole range; a
// repeated number would overwrite the earlier handle.
const std::array<SparkleRow, 9> kSparkleRows{{
    {kWornKandoro, 9, "Dressup_Used_Kandoro_P_0.png"},
    {kWornUpNecklace, 6, "Dressup_Used_Up_Nacklash_P_0.png"},
    {kWornMiddleNecklace, 5, "Dressup_Used_Middal_Nacklash_P_0.png"},
    {kWornLongNecklace, 4, "Dressup_Used_Long_Nacklash_P_0.png"},
    {kWornNosePin, 10, "Dressup_Used_nosepin_P_0.png"},
    {kWornEarring, 3, "Dressup_Used_earring_P_0.png"},
    // The tikka sparkles with the nose pin's picture.
    {kWornTikka, 11, "Dressup_Used_nosepin_P_0.png"},
    {kWornBangles, 8, "Dressup_Used_Bangels_P_0.png"},
    {kWornBajubandh, 7, "Dressup_Used_Bajubandh_P_0.png"},
}};

// Blush sits on a hue sprite but has no hue flag here, so its recorded colour is not applied.
const std::array<MakeupSlot, 7> kMakeupSlots{{
    {0, kEyeBall, "Dressup_Used_eyeball_%d.png", false, false},
    {5, kLipsOverlay, "Dressup_Used_Lips_%d.png", false, false},
    {8, kBindiOverlay, "Dressup_Used_Bindi_%d.png", true, true},
    {2, kBlushOverlay, "Dressup_Used_Blush_%d.png", true, false},
    {4, kEyeShadowOverlay, "Dressup_Used_eye_shadow_%d.png", true, true},
    {1, kEyeLinerOverlay, "Dressup_Used_eyeliner_%d.png", false, false},
    {6, kEyeLashOverlay, "Dressup_Used_Eye_Lash_%d.png", true, false},
}};

// Slots index the look record and are not the sparkle tool numbers: the earring is slot 7 here but
// tool 3 above. The array order is also the order of the afterSlot calls.
const std::array<DressSlot, 9> kJewelSlots{{
    {7, kWornEarring, "Dressup_Used_earring_%d.png", true},
    {11, kWornLongNecklace, "Dressup_Used_Long_Nacklash_%d.png", true},
    {12, kWornMiddleNecklace, "Dressup_Used_Middal_Nacklash_%d.png", true},
    {13, kWornUpNecklace, "Dressup_Used_Up_Nacklash_%d.png", true},
    {15, kWornBajubandh, "Dressup_Used_Bajubandh_%d.png", true},
    {16, kWornBangles, "Dressup_Used_Bangels_%d.png", true},
    {18, kWornKandoro, "Dressup_Used_Kandoro_%d.png", true},
    {10, kWornNosePin, "Dressup_Used_nosepin_%d.png", true},
    {9, kWornTikka, "Dress_Used_tikko_%d.png", false},
}};

}  // namespace salon

/*
 * Turns a look into plain data that the scene code then draws: a placement row per stage, a file
 * name and visibility per part, and an ordered list of hair slots. bridePictures reads the look
 * globals when called, so a later change needs another call. hairRebuildPlan works from its
 * arguments alone, and both build their names through slotName.
 */
#include "bride/BrideCharacterData.h"

#include <cstdio>

#include "app/Globals.h"
#include "bride/BrideRecords.h"

namespace bride {

namespace {

// placementFor indexes this table by the enum's value, so the rows must keep the order of
// BrideStage. The salon's zero hair and crown points go unused in build, which skips the hair
// there.
const BridePlacement kPlacements[] = {
    // hair salon: the salon grows and crowns the hair itself
    {{0, 0}, 4, false, false, false, 0, 4, false, false, {0, 0}, {0, 0}, true},
    // dress-up
    {{0, 0}, 4, false, false, true, 0, 6, true, true, {393, 137}, {387, 906}, false},
    // photo show
    {{175, 2}, 4, true, true, false, -5, 6, true, false, {388, 137}, {387, 906}, false},
};

std::string numbered(const char* format, int n) {
    return slotName(format, n);
}

// A dress-record picture: the entry's value plus one; 16 keeps the picture
// numbered 16 (the empty choice, or for gloves and handbag a hidden picture).
std::string dressPicture(const char* format, int value) {
    // Value 3 gives picture 4, while 16 stays 16 and does not become 17.
    return numbered(format, value == kNothingWorn ? kNothingWorn : value + 1);
}

// A makeup overlay: the value as its number, else picture 1 hidden.
BridePicture overlay(const char* format, int value) {
    // The hidden case still names a real picture number, so the sprite can be created and shown
    // later.
    return value != 0 ? BridePicture{numbered(format, value), true}
                      : BridePicture{numbered(format, 1), false};
}

}  // namespace

const BridePlacement& placementFor(BrideStage stage) {
    return kPlacements[static_cast<int>(stage)];
}

std::string slotName(const char* format, int a) {
    char name[64];
    // Names longer than 63 characters would be cut off here, and the format must take exactly one
    // int.
    std::snprintf(name, sizeof name, format, a);
    return name;
}

std::string slotName(const char* format, int a, int b) {
    char name[64];
    std::snprintf(name, sizeof name, format, a, b);
    return name;
}

BridePictures bridePictures() {
    const int* dress = SelectedItemDs;
    const int* makeup = SelectedItem;
    BridePictures p;
    p.body = {kBodyPicture, true};
    p.shoes = {dressPicture(kShoesPicture, dress[kShoesEntry]), true};
    // One entry drives both glove pictures, so they appear and vanish together on either side of
    // the hand.
    const bool gloves = dress[kGlovesEntry] != kNothingWorn;
    p.lowerGlove = {dressPicture(kLowerGlovePicture, dress[kGlovesEntry]), gloves};
    p.upperGlove = {dressPicture(kUpperGlovePicture, dress[kGlovesEntry]), gloves};
    p.fullDress = {dressPicture(kFullDressPicture, dress[kFullDressEntry]), isDress == 0};
    p.bottom = {dressPicture(kBottomPicture, dress[kBottomEntry]), isDress != 0};
    // With no top chosen the top's place shows the empty full dress.
    p.top = {dress[kTopEntry] == kNothingWorn ? numbered(kFullDressPicture, kNothingWorn)
                                              : numbered(kTopPicture, dress[kTopEntry] + 1),
             isDress != 0};
    p.hand = {kHandPicture, true};
    p.handBag = {dressPicture(kHandBagPicture, dress[kHandBagEntry]), dress[kHandBagEntry] != kNothingWorn};

    p.faceWhite = {"Phase5_Dressup_Face_white_part.png", true};
    const int lens = lensPicture();
    p.eyeBalls = {lens ? numbered("Phase5_Dressup_EyeBall%d.png", lens) : "Phase5_Dressup_EyeBalldf.png",
                  true};
    p.face = {"Phase5_Dressup_Face.png", true};
    p.blush = overlay("Phase5_Dressup_Blusha%d.png", makeup[kBlushIndex]);
    // Four separate flags at indexes 11 to 14, not one picked number: several can show at once,
    // and only the value 1 shows a picture.
    for (int k = 0; k < 4; ++k)
        p.blushSet2[k] = {numbered("Phase5_Dressup_Blushun%d.png", k + 1), makeup[kBlushSet2Index + k] == 1};
    p.eyeShadow = overlay("Phase5_Dressup_shadow%d.png", makeup[kShadowIndex]);
    // The 1 before %d is part of the name, so value 3 gives "Phase5_Dressup_shadow13.png".
    p.eyeShadow2 = overlay("Phase5_Dressup_shadow1%d.png", makeup[kShadow2Index]);
    p.eyeLiner2 = overlay("Phase5_Dressup_Liner1%d.png", makeup[kLiner2Index]);
    p.eyeLiner = overlay("Phase5_Dressup_Liner%d.png", makeup[kLinerIndex]);
    p.eyeLashes = {makeup[kLashIndex] == 0 ? std::string("Phase5_Dressup_EyeLashDF.png")
                                           : slotName("Phase5_Dressup_EyeLash%d_%d.png", makeup[kLashIndex],
                                                      makeup[kLashColourIndex]),
                   true};
    p.lowerLashes = overlay("Phase5_Dressup_EyeLashUn%d.png", makeup[kLowerLashIndex]);
    p.earRings = overlay("Phase5_Dressup_EarRing%d.png", makeup[kEarRingsIndex]);
    p.necklace = overlay("Phase5_Dressup_Neckless%d.png", makeup[kNecklaceIndex]);
    // Lips are never hidden; 0 falls back to picture 1.
    p.lips = {numbered("Phase5_Dressup_Lips%d.png", makeup[kLipsIndex] == 0 ? 1 : makeup[kLipsIndex]), true};
    return p;
}

// For style 2, colour 1 gives "1_C2_1" and colour 4 gives "4_C2_4", while colour 3 gives "3_C_3"
// for any style. The leading digit here is the colour, unlike in the other slot names, where it is
// the style.
std::string colourExtraSlot(int style, int colour) {
    switch (colour) {
        case 1:
            return style != 4 ? slotName(kColour1Extra, style, 1) : std::string();
        case 3:
            return slotName(kColour3Extra, 3);
        case 4:
            return slotName(kColour4Extra, style, 4);
        default:
            return {};
    }
}

std::vector<SlotFade> hairRebuildPlan(int style, int colour, int decoration, int pin, bool coloured) {
    std::vector<SlotFade> plan;
    if (decoration != 0) plan.push_back({slotName(kDecorationSlot, style, decoration), 0});
    if (pin != 0) plan.push_back({slotName(kPinSlot, style, pin), 0});
    // Style 2 with colour 1 adds "1_C2_1" over 1 second, then "2_C1" over 0.5, and returns before
    // the plain slots. A colour without the coloured flag falls through to the plain style.
    if (colour != 0 && coloured) {
        if (std::string extra = colourExtraSlot(style, colour); !extra.empty()) plan.push_back({extra, 1.0f});
        plan.push_back({slotName(kColouredStyleSlot, style, colour), 0.5f});
        return plan;
    }
    // The range check protects the two array lookups. Style 3 adds "3_D_1" to "3_D_3" and then
    // "3_D"; a style out of range adds only its whole-style name.
    if (style >= 1 && style <= kStyleCount)
        for (int k = 1; k <= kStylePartCount[style - 1]; ++k)
            plan.push_back({slotName(kStylePartSlot[style - 1], k), 0.5f});
    plan.push_back({slotName(kStyleSlot, style), 0.5f});
    return plan;
}

}  // namespace bride

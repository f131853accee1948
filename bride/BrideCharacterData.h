#pragma once
// The dressed bride as data: which picture each part shows for a given look,
// where each part stands, and how the three scenes that show her place her.
// Points are design units, placed at (x * sx, y * sy).
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace bride {

// The scenes that build the dressed bride.
enum class BrideStage { HairSalon, Dressup, Show };

// Where the layers and the stage-dependent parts go in one scene.
struct BridePlacement {
    vx::Vec2 characterAt;  // the character layer in the scene layer
    int characterZ;
    bool fadeIn;       // the character layer starts transparent and fades in
    bool bodyLayer;    // the body parts go into a body layer of their own
    bool faceInScene;  // the face layer (and the earrings) go into the scene layer
    float faceShiftX;  // design units, times sx
    int necklaceZ;     // in the body parts' parent
    bool hair;         // the style skeleton and the crown are built with her
    bool hairInScene;  // ... in the scene layer, else in the character layer
    vx::Vec2 hairAt;
    vx::Vec2 crownAt;
    bool lashColourRewrite;  // makeup index 5 at 0 becomes 1 before the lashes
};
const BridePlacement& placementFor(BrideStage stage);

constexpr float kFadeInTime = 0.5f;
constexpr int kFaceLayerZ = 4;
constexpr int kHairZ = 5;
constexpr int kCrownZ = 6;
constexpr float kHairScale = 0.72f;  // not times the design factors
inline constexpr const char* kHairJson = "Hair_.json";
inline constexpr const char* kHairAtlas = "Hair_.atlas";
inline constexpr const char* kIdle = "Idle";
inline constexpr const char* kCrownPicture = "HairSalon_Crown_%d.png";
constexpr int kCrownPlaceholderBand = 2;  // the picture the crown is made with

// --- pictures ------------------------------------------------------------------

// One part: its file, place and z-order in its parent.
struct BridePart {
    vx::Vec2 at;
    int z;
};
// Body parts, in the order they are added.
inline constexpr BridePart kBody{{340, 548}, 0};
inline constexpr BridePart kShoes{{382, 210}, 0};
inline constexpr BridePart kLowerGlove{{341, 550}, 5};  // "Gloves1": under the hand
inline constexpr BridePart kFullDress{{381, 452}, 0};
inline constexpr BridePart kBottom{{373, 461}, 5};
inline constexpr BridePart kTop{{375, 451}, 5};
inline constexpr BridePart kHand{{341, 546}, 5};
inline constexpr BridePart kUpperGlove{{340, 549}, 5};  // "Gloves2": over the hand
inline constexpr BridePart kHandBag{{171, 535}, 5};
// Face parts stand at the face point; the overlays' z-orders.
constexpr vx::Vec2 kFacePoint{380, 840};
constexpr int kFaceZ = 0;
constexpr int kLinerZ = 1;
constexpr int kLashZ = 2;
constexpr int kLipsZ = 4;
constexpr int kEarRingsZ = 6;
constexpr vx::Vec2 kEarRingsAt{379, 805};
constexpr float kEarRingsScaleX = 0.93f, kEarRingsScaleY = 0.85f, kEarRingsRotation = 5;
constexpr vx::Vec2 kNecklaceAt{375, 753};

inline constexpr const char* kBodyPicture = "Phase5_Dressup_Body.png";
inline constexpr const char* kHandPicture = "Phase5_Dressup_Hand.png";
inline constexpr const char* kShoesPicture = "Phase5_Dressup_Shoes%d.png";
inline constexpr const char* kLowerGlovePicture = "Phase5_Dressup_Gloves1%d.png";
inline constexpr const char* kUpperGlovePicture = "Phase5_Dressup_Gloves2%d.png";
inline constexpr const char* kFullDressPicture = "Phase5_Dressup_FullDress%d.png";
inline constexpr const char* kBottomPicture = "Phase5_Dressup_USe_Bottom%d.png";
inline constexpr const char* kTopPicture = "Phase5_Dressup_Top%d.png";
inline constexpr const char* kHandBagPicture = "Phase5_Dressup_HandBag%d.png";

// Dress-record entries and the value that means nothing is worn.
constexpr int kNothingWorn = 16;
constexpr int kFullDressEntry = 4, kTopEntry = 5, kBottomEntry = 6, kGlovesEntry = 7, kShoesEntry = 8,
              kHandBagEntry = 9;
// Makeup-record indexes the bride reads.
constexpr int kLensIndex = 0, kLinerIndex = 1, kShadowIndex = 2, kShadow2Index = 3, kLashIndex = 4,
              kLashColourIndex = 5, kLowerLashIndex = 6, kBlushIndex = 7, kLipsIndex = 8, kEarRingsIndex = 9,
              kNecklaceIndex = 10, kBlushSet2Index = 11, kLiner2Index = 15;

struct BridePicture {
    std::string file;
    bool visible = true;
};

// What every part shows for a look, the dress switch applied.
struct BridePictures {
    BridePicture body, shoes, lowerGlove, fullDress, bottom, top, hand, upperGlove, handBag;
    BridePicture faceWhite, eyeBalls, face, blush, blushSet2[4], eyeShadow, eyeShadow2, eyeLiner2, eyeLiner,
        eyeLashes, lowerLashes, earRings, necklace, lips;
};

// From the dress record, the makeup record (as it stands, after any rewrite
// the scene makes first) and the dress switch.
BridePictures bridePictures();

// --- hair ------------------------------------------------------------------------

// Slot names of the style skeleton (s style 1..4, c colour 1..6, k part,
// d decoration 1..5, p pin 1..6).
inline constexpr const char* kStyleSlot = "%d_D";
inline constexpr const char* kStylePartSlot[4] = {"1_D_%d", "2_D_%d", "3_D_%d", "4_D_%d"};
inline constexpr const char* kColouredStyleSlot = "%d_C%d";
inline constexpr const char* kColouredPartSlot[4] = {"1_C%d_%d", "2_C%d_%d", "3_C%d_%d", "4_C%d_%d"};
inline constexpr const char* kDecorationSlot = "%d_De_%d";
inline constexpr const char* kPinSlot = "%d_%d";
// The extra coloured pieces: colour 1 ("1_C%d_%d" with (s, 1), not style 4),
// colour 3 ("3_C_%d" with 3) and colour 4 ("4_C%d_%d" with (s, 4)).
inline constexpr const char* kColour1Extra = "1_C%d_%d";
inline constexpr const char* kColour3Extra = "3_C_%d";
inline constexpr const char* kColour4Extra = "4_C%d_%d";
constexpr int kStyleCount = 4, kColourCount = 6, kDecorationCount = 5, kPinCount = 6;
// Parts of style s at index s - 1.
inline constexpr int kStylePartCount[4] = {2, 4, 3, 2};

std::string slotName(const char* format, int a);
std::string slotName(const char* format, int a, int b);

// One step of the hair rebuild: the slot shown at once (fade 0) or faded in.
struct SlotFade {
    std::string slot;
    float seconds;
    bool operator==(const SlotFade&) const = default;
};

// The hair the choices select, in the order the slots are shown: decoration
// and pin at once, then the coloured style with its extra piece, or the
// plain style's parts and the whole style.
std::vector<SlotFade> hairRebuildPlan(int style, int colour, int decoration, int pin, bool coloured);

// The extra coloured piece that goes with colour c on style s; empty for none.
std::string colourExtraSlot(int style, int colour);

}  // namespace bride
